"""Reads one number-format oracle of the shared corpus and prints its rows as JSON.

Each row: {"where", "format", "format_id", "kind" ("number", "text", "bool", "is_date",
"valid"), "value", "text", "bool", "date1904", "expected", "flags"}. "format_id" is set when
the cell names a built-in format by id only, so that the test looks the code up itself. The
readers are Debian's python3 with openpyxl's neighbours zipfile/ElementTree and xlrd, so the
C++ test never depends on our own workbook readers.

Usage: corpus_rows.py CORPUS_DIR SOURCE (the test passes the corpus it found, see
tests/support/corpus.h)
"""
import csv
import io
import json
import re
import sys
import zipfile
import xml.etree.ElementTree as ET

import xlrd

NS = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"


def row(where, fmt, expected, kind="number", value=None, text=None, flag=None, date1904=False,
        format_id=None, flags=()):
    out = {"where": where, "format": fmt, "kind": kind, "expected": expected,
           "date1904": date1904, "flags": list(flags)}
    if format_id is not None:
        out["format_id"] = format_id
    if kind == "number":
        out["value"] = value
    elif kind == "text":
        out["text"] = text
    elif kind == "bool":
        out["bool"] = flag
    return out


def value_row(where, fmt, value, expected, **kw):
    """A row for a JSON value of SSF's tables: a number, a boolean or a string."""
    if isinstance(value, bool):
        return row(where, fmt, expected, kind="bool", flag=value, **kw)
    if isinstance(value, str):
        return row(where, fmt, expected, kind="text", text=value, **kw)
    return row(where, fmt, expected, value=float(value), **kw)


def format_of(fmt):
    """SSF names built-in formats by number."""
    if isinstance(fmt, int):
        return "", fmt
    return fmt, None


# ---------------------------------------------------------------- SheetJS SSF tables

def ssf_tsv(corpus, name):
    lines = open(f"{corpus}/numfmt/ssf/{name}", encoding="utf-8").read().splitlines()
    formats = lines[0].split("\t")[1:]
    rows = []
    for n, line in enumerate(lines[1:], start=2):
        if not line.strip():
            continue
        cells = line.split("\t")
        value = float(cells[0])
        for fmt, expected in zip(formats, cells[1:]):
            flags = []
            if expected.startswith("|"):
                flags.append("ssf-known-mismatch")
                expected = expected[1:]
            rows.append(row(f"{name}:{n}", fmt, expected, value=value, flags=flags))
    return rows


def ssf_json(corpus, name):
    return json.load(open(f"{corpus}/numfmt/ssf/{name}", encoding="utf-8"))


def ssf_triples(corpus, name):
    rows = []
    for n, entry in enumerate(ssf_json(corpus, name)):
        value, fmt, expected = entry
        code, fid = format_of(fmt)
        rows.append(value_row(f"{name}[{n}]", code, value, expected, format_id=fid))
    return rows


def ssf_implied(corpus):
    rows = []
    for n, entry in enumerate(ssf_json(corpus, "implied.json")):
        if len(entry) == 3:  # [value, id, expected]
            value, fid, expected = entry
            rows.append(value_row(f"implied.json[{n}]", "", value, expected, format_id=fid))
            continue
        value, pairs = entry
        for fid, expected in pairs:
            rows.append(value_row(f"implied.json[{n}] id {fid}", "", value, expected,
                                  format_id=fid))
    return rows


def ssf_oddities(corpus):
    rows = []
    for n, entry in enumerate(ssf_json(corpus, "oddities.json")):
        code, fid = format_of(entry[0])
        for m, case in enumerate(entry[1:]):
            where = f"oddities.json[{n}][{m + 1}]"
            if len(case) == 2:
                rows.append(value_row(where, code, case[0], case[1], format_id=fid))
            elif len(case) == 3 and case[2] == "#":
                rows.append(value_row(where, code, case[0], case[1], format_id=fid,
                                      flags=["ssf-known-mismatch"]))
            else:  # SSF throws: a code Excel refuses
                rows.append(value_row(where, code, case[0], "", format_id=fid,
                                      flags=["ssf-refused"]))
    return rows


def excel_serial(year, month, day, date1904):
    import datetime
    d = datetime.date(year, month, day)
    if date1904:
        return (d - datetime.date(1904, 1, 1)).days
    serial = (d - datetime.date(1899, 12, 30)).days
    return serial - 1 if d < datetime.date(1900, 3, 1) else serial


def ssf_dates(corpus):
    rows = []
    for n, (expr, expected, date1904) in enumerate(ssf_json(corpus, "date.json")):
        y, m, d = (int(x) for x in re.findall(r"\d+", expr))
        serial = excel_serial(y, m + 1, d, date1904)
        rows.append(row(f"date.json[{n}] {expr}", "yyyy-mm-dd hh:mm:ss", expected,
                        value=float(serial), date1904=date1904))
    return rows


def ssf_is_date(corpus):
    return [row(f"is_date.json[{n}]", fmt, "true" if flag else "false", kind="is_date")
            for n, (fmt, flag) in enumerate(ssf_json(corpus, "is_date.json"))]


def ssf_valid(corpus):
    lines = open(f"{corpus}/numfmt/ssf/valid.tsv", encoding="utf-8").read().splitlines()
    return [row(f"valid.tsv:{n}", line, "true", kind="valid")
            for n, line in enumerate(lines, start=1) if line]


# ---------------------------------------------------------------- .xlsx reading

class Xlsx:
    """Cells, formulas and number formats of an .xlsx, read straight from its XML."""

    def __init__(self, path):
        self.zip = zipfile.ZipFile(path)
        self.strings = []
        if "xl/sharedStrings.xml" in self.zip.namelist():
            for si in ET.fromstring(self.zip.read("xl/sharedStrings.xml")).findall(NS + "si"):
                # The text is the <t> of the item or of its runs; phonetic runs are not shown.
                parts = si.findall(NS + "t") + si.findall(f"{NS}r/{NS}t")
                self.strings.append("".join(t.text or "" for t in parts))
        book = ET.fromstring(self.zip.read("xl/workbook.xml"))
        pr = book.find(NS + "workbookPr")
        self.date1904 = pr is not None and pr.get("date1904") in ("1", "true")
        rels = ET.fromstring(self.zip.read("xl/_rels/workbook.xml.rels"))
        targets = {r.get("Id"): r.get("Target") for r in rels}
        rid = "{http://schemas.openxmlformats.org/officeDocument/2006/relationships}id"
        self.sheet_parts = []
        for sheet in book.iter(NS + "sheet"):
            target = targets[sheet.get(rid)]
            self.sheet_parts.append(target.lstrip("/") if target.startswith("/")
                                    else "xl/" + target)
        styles = ET.fromstring(self.zip.read("xl/styles.xml"))
        self.codes = {int(n.get("numFmtId")): n.get("formatCode")
                      for n in styles.iter(NS + "numFmt")}
        self.xf_ids = [int(x.get("numFmtId") or 0)
                       for x in styles.find(NS + "cellXfs").findall(NS + "xf")]

    def cells(self, sheet_index):
        """{(row, col): (kind, value, formula, format code or None, format id)} of one sheet."""
        out = {}
        xml = ET.fromstring(self.zip.read(self.sheet_parts[sheet_index]))
        for c in xml.iter(NS + "c"):
            ref = c.get("r")
            col_letters = re.match(r"[A-Z]+", ref).group()
            col = 0
            for ch in col_letters:
                col = col * 26 + ord(ch) - 64
            r = int(ref[len(col_letters):])
            t = c.get("t")
            v = c.find(NS + "v")
            f = c.find(NS + "f")
            fid = self.xf_ids[int(c.get("s") or 0)]
            code = self.codes.get(fid)
            if t == "s":
                kind, value = "text", self.strings[int(v.text)]
            elif t in ("str", "inlineStr"):
                kind = "text"
                value = v.text if v is not None else "".join(
                    x.text or "" for x in c.iter(NS + "t"))
                value = value or ""
            elif t == "b":
                kind, value = "bool", v is not None and v.text == "1"
            elif t == "e":
                kind, value = "error", v.text if v is not None else ""
            elif v is not None:
                kind, value = "number", float(v.text)
            else:
                kind, value = "empty", None
            out[(r, col)] = (kind, value, f.text if f is not None else None, code, fid)
        return out


def cell_row(where, kind, value, code, fid, expected, date1904, flags=()):
    fmt = code if code is not None else ""
    format_id = None if code is not None else fid
    if kind == "number":
        return row(where, fmt, expected, value=value, date1904=date1904, format_id=format_id,
                   flags=flags)
    if kind == "bool":
        return row(where, fmt, expected, kind="bool", flag=value, date1904=date1904,
                   format_id=format_id, flags=flags)
    return row(where, fmt, expected, kind="text", text=value, date1904=date1904,
               format_id=format_id, flags=flags)


# ---------------------------------------------------------------- Apache POI tables

def poi_tests(corpus, name):
    """Sheet 2: A = TEXT(C, B) cached by Excel, B = format, C = value."""
    book = Xlsx(f"{corpus}/numfmt/poi/{name}")
    cells = book.cells(1)
    # TextFormatTests formats its text through the fourth section: TEXT(C, ";;;" & B). Only the
    # first formula of a shared group carries its text, so one is enough for the sheet.
    fourth = any(cell[2] and ";;;" in cell[2] for (r, col), cell in cells.items() if col == 1)
    rows = []
    for r in sorted({r for r, _ in cells}):
        if r == 1:
            continue
        a, b, c = cells.get((r, 1)), cells.get((r, 2)), cells.get((r, 3))
        if not a or not b or not c or a[0] != "text" or b[0] != "text" or c[0] == "empty":
            continue
        fmt = ";;;" + b[1] if fourth else b[1]
        kind, value = c[0], c[1]
        if kind == "bool":  # TEXT() reads a boolean as its text
            kind, value = "text", "TRUE" if value else "FALSE"
        rows.append(cell_row(f"{name}!A{r}", kind, value, fmt, None, a[1], book.date1904))
    return rows


def poi_km(corpus):
    book = Xlsx(f"{corpus}/numfmt/poi/FormatKM.xlsx")
    cells = book.cells(0)
    rows = []
    for (r, col), (kind, value, _, code, fid) in sorted(cells.items()):
        if r == 1 or col not in (2, 4) or kind != "number":
            continue
        expected = cells[(r, col + 1)][1]
        rows.append(cell_row(f"FormatKM.xlsx!{chr(64 + col)}{r}", kind, value, code, fid,
                             expected, book.date1904))
    return rows


def poi_fractions(corpus):
    """54686_fraction_formats: the .xls holds values and formats, the .txt Excel's text."""
    base = f"{corpus}/numfmt/poi/54686_fraction_formats"
    book = xlrd.open_workbook(base + ".xls", formatting_info=True,
                              logfile=open("/dev/null", "w"))
    sheet = book.sheet_by_index(0)
    lines = open(base + ".txt", encoding="utf-8").read().split("\n")
    rows = []
    for r in range(1, sheet.nrows):
        truths = lines[r].rstrip("\r").split("\t") if r < len(lines) else []
        for c in range(3, sheet.ncols):
            if c >= len(truths):
                continue
            cell = sheet.cell(r, c)
            if cell.ctype not in (xlrd.XL_CELL_NUMBER, xlrd.XL_CELL_DATE):
                continue
            fmt = book.format_map[book.xf_list[cell.xf_index].format_key].format_str
            rows.append(row(f"54686 row {r + 1} col {c + 1}", fmt, truths[c],
                            value=float(cell.value)))
    return rows


# ---------------------------------------------------------------- easyexcel (Chinese)

def easyexcel(corpus):
    """Column A dates and E numbers under Chinese formats; B/F zh-CN text, D/G en-US text."""
    book = Xlsx(f"{corpus}/numfmt/easyexcel/dataformat.xlsx")
    cells = book.cells(0)
    rows = []
    for (r, col), (kind, value, _, code, fid) in sorted(cells.items()):
        if r == 1 or col not in (1, 5) or kind != "number":
            continue
        english = cells.get((r, col + 3 if col == 1 else col + 2))
        chinese = cells.get((r, col + 1))
        if not english or english[0] != "text":
            continue
        flags = ["zh-cn-builtins"]
        if chinese and chinese[0] == "text":
            flags.append("chinese-text:" + chinese[1])
        rows.append(cell_row(f"dataformat.xlsx!{chr(64 + col)}{r}", kind, value, code, fid,
                             english[1], book.date1904, flags))
    return rows


# ---------------------------------------------------------------- Excel 2016 CSV exports

CSV_BOOKS = {
    "NumberFormatCondition.xls": "numfmt/sheetjs-excel-csv/NumberFormatCondition.xls",
    "RkNumber.xls": "xls/sheetjs/RkNumber.xls",
    "apachepoi_1900DateWindowing.xls": "xls/poi/1900DateWindowing.xls",
    "apachepoi_1904DateWindowing.xls": "xls/poi/1904DateWindowing.xls",
    "apachepoi_NumberFormatApproxTests.xlsx": "numfmt/poi/NumberFormatApproxTests.xlsx",
    "apachepoi_NumberFormatTests.xlsx": "numfmt/poi/NumberFormatTests.xlsx",
    "apachepoi_50299.xlsx": "xlsx/poi/50299.xlsx",
    "merge_cells.xls": "xls/sheetjs/merge_cells.xls",
    "number_format.xls": "numfmt/sheetjs-excel-csv/number_format.xls",
    "number_format.xlsm": "numfmt/sheetjs-excel-csv/number_format.xlsm",
    "roo_1904_base.xls": "xls/exceldatareader/roo_1904_base.xls",
    "sheet_visibility.xls": "xls/sheetjs/sheet_visibility.xls",
    "xlrd_Formate.xls": "xls/xlrd/Formate.xls",
    "xlrd_profiles.xls": "xls/xlrd/profiles.xls",
}

# Ids an .xls names without a FORMAT record of its own; xlrd fills in its own English codes.
XLS_IMPLIED_IDS = set(range(0, 5)) | set(range(9, 23)) | set(range(27, 41)) | set(range(45, 59))


def xls_cells(path, sheet_index):
    book = xlrd.open_workbook(path, formatting_info=True, logfile=open("/dev/null", "w"))
    explicit = {f.format_key for f in book.format_list}
    sheet = book.sheet_by_index(sheet_index)
    out = {}
    for r in range(sheet.nrows):
        for c in range(sheet.ncols):
            cell = sheet.cell(r, c)
            key = book.xf_list[cell.xf_index].format_key
            code = book.format_map[key].format_str
            if key in XLS_IMPLIED_IDS and key not in explicit:
                code = None
            kind = {xlrd.XL_CELL_NUMBER: "number", xlrd.XL_CELL_DATE: "number",
                    xlrd.XL_CELL_TEXT: "text", xlrd.XL_CELL_BOOLEAN: "bool"}.get(cell.ctype)
            if kind is None:
                continue
            value = cell.value
            if kind == "bool":
                value = bool(value)
            out[(r + 1, c + 1)] = (kind, value, None, code, key)
    return out, book.datemode == 1


# The exports are Windows-1252 (the manifest says MacRoman, but "¥" is byte A5 and "€" byte 80);
# characters the code page lacks became "_".
CP1252_UPPER = "".join(bytes([b]).decode("cp1252", errors="ignore") for b in range(128, 256))


def excel_csv(corpus, name):
    """name: "<book>.<sheet index>.csv"; every non-empty cell of the sheet against the CSV."""
    book_name, sheet_index = re.match(r"(.*)\.(\d+)\.csv$", name).groups()
    source = f"{corpus}/{CSV_BOOKS[book_name]}"
    if source.endswith(".xls"):
        cells, date1904 = xls_cells(source, int(sheet_index))
    else:
        book = Xlsx(source)
        cells, date1904 = book.cells(int(sheet_index)), book.date1904
    raw = open(f"{corpus}/numfmt/sheetjs-excel-csv/excel2016/{name}", "rb").read()
    table = list(csv.reader(io.StringIO(raw.decode("cp1252", errors="replace"), newline="")))
    # The export covers the sheet's used range, which need not start at A1.
    used = list(cells)
    top = min((r for r, _ in used), default=1)
    left = min((c for _, c in used), default=1)
    rows = []
    for (r, col), (kind, value, _, code, fid) in sorted(cells.items()):
        if kind not in ("number", "text", "bool"):
            continue
        line = table[r - top] if r - top < len(table) else []
        expected = line[col - left] if col - left < len(line) else ""
        flags = ["csv-cp1252:" + CP1252_UPPER]
        if kind == "text" and value == "":
            flags.append("empty-cached-text")
        rows.append(cell_row(f"{name} R{r}C{col}", kind, value, code, fid, expected, date1904,
                             flags))
    return rows


SOURCES = {
    "ssf/comma.tsv": lambda s: ssf_tsv(s, "comma.tsv"),
    "ssf/exp.tsv": lambda s: ssf_tsv(s, "exp.tsv"),
    "ssf/fraction.json": lambda s: ssf_triples(s, "fraction.json"),
    "ssf/general.json": lambda s: ssf_triples(s, "general.json"),
    "ssf/implied.json": ssf_implied,
    "ssf/oddities.json": ssf_oddities,
    "ssf/date.json": ssf_dates,
    "ssf/is_date.json": ssf_is_date,
    "ssf/valid.tsv": ssf_valid,
    "poi/FormatKM.xlsx": poi_km,
    "poi/54686_fraction_formats": poi_fractions,
    "easyexcel/dataformat.xlsx": easyexcel,
}


def main():
    corpus, source = sys.argv[1], sys.argv[2]
    if source in SOURCES:
        rows = SOURCES[source](corpus)
    elif source.startswith("poi/"):
        rows = poi_tests(corpus, source[4:])
    elif source.startswith("csv/"):
        rows = excel_csv(corpus, source[4:])
    else:
        raise SystemExit(f"unknown source {source}")
    json.dump(rows, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
