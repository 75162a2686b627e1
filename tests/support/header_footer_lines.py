#!/usr/bin/python3
"""Prints, as JSON, the lines that the headers and footers of a .docx draw, as python-docx reads
them: for each section, each of its six headers and footers (primary, first-page, even-page; the
section's own or the previous section's) as one "text|edges" string per paragraph, tables and
all, where edges are the sides on which the paragraph draws a line, from its own w:pBdr or else its
style chain's. A story that the section does not show at all reads as "-".

Usage: header_footer_lines.py FILE.docx
"""
import json, sys, docx
from docx.oxml.ns import qn
d = docx.Document(sys.argv[1])
styles = {s.get(qn("w:styleId")): s for s in d.styles.element.findall(qn("w:style"))}
default = [s for s in styles.values()
           if s.get(qn("w:type")) == "paragraph" and s.get(qn("w:default")) in ("1", "true")]


def borders(p):
    own = p.find(qn("w:pPr") + "/" + qn("w:pBdr"))
    if own is not None:
        return own
    ps = p.find(qn("w:pPr") + "/" + qn("w:pStyle"))
    style = styles.get(ps.get(qn("w:val"))) if ps is not None else (default[0] if default else None)
    seen = set()
    while style is not None and id(style) not in seen:
        seen.add(id(style))
        b = style.find(qn("w:pPr") + "/" + qn("w:pBdr"))
        if b is not None:
            return b
        based = style.find(qn("w:basedOn"))
        style = styles.get(based.get(qn("w:val"))) if based is not None else None
    return None


def lines(p):
    b = borders(p)
    if b is None:
        return ""
    return ",".join(e for e in ("top", "left", "bottom", "right")
                    if b.find(qn("w:" + e)) is not None
                    and b.find(qn("w:" + e)).get(qn("w:val")) not in ("none", "nil"))

def story(sections, index, name):
    kind = "header" if "header" in name else "footer"
    tag = qn("w:headerReference" if kind == "header" else "w:footerReference")
    wanted = {"first": "first", "even": "even"}.get(name.split("_")[0], "default")
    # Shown when this section or an earlier one has a reference of this type.
    if not any(r.get(qn("w:type")) == wanted
               for s in sections[: index + 1] for r in s._sectPr.findall(tag)):
        return "-"
    out = []
    for p in getattr(sections[index], name)._element.iter(qn("w:p")):
        if any(a.tag == qn("w:txbxContent") for a in p.iterancestors()):
            continue
        text = "".join(t.text or "" for t in p.iter(qn("w:t")))
        out.append(text + "|" + lines(p))
    return out


names = ["header", "footer", "first_page_header", "first_page_footer",
         "even_page_header", "even_page_footer"]
sections = list(d.sections)
print(json.dumps([{n: story(sections, i, n) for n in names} for i in range(len(sections))],
                 ensure_ascii=False))
