#!/usr/bin/python3
"""Writes report.docx beside this script: a made-up annual financial analysis of a fictional
company, laid out the way such reports usually arrive before anyone has tidied them up.

The report has numbered headings as plain text (第一章, 一、, （一）, 1、, （1）, 1.), body text,
and tables of figures in the shapes Tabulo has to cope with: a table with ordinary grid lines, a
table without any lines that only places text, a table with merged title cells (across and down),
a table whose bottom-left cell reads 合计, a table ending in empty rows, and figures with and
without decimals, without thousands separators, with stray blanks, as percentages and as dashes.
An appendix in a section of its own gives the clean-ups their work: a section break, a header
with the header style's rule under it, a footer with a line and a PAGE field, page numbers that
start again at 1, and a DATE field in the text.

Run with Debian's python-docx:  /usr/bin/python3 examples/make_report.py
"""

import datetime
import io
import os
import struct
import zipfile
import zlib

from docx import Document
from docx.enum.section import WD_ORIENT, WD_SECTION
from docx.enum.table import WD_TABLE_ALIGNMENT
from docx.enum.text import WD_ALIGN_PARAGRAPH
from docx.opc.constants import RELATIONSHIP_TYPE as RT
from docx.opc.packuri import PackURI
from docx.opc.part import Part
from docx.oxml import OxmlElement, parse_xml
from docx.oxml.ns import qn
from docx.shared import Cm, Pt

COMPANY = "某某精密制造股份有限公司"
HERE = os.path.dirname(os.path.abspath(__file__))


def set_font(run, east_asian, size=None, bold=None, latin="Times New Roman"):
    """Gives a run a Chinese font for its Chinese text and a Latin font for digits and letters."""
    run.font.name = latin
    run._element.get_or_add_rPr().get_or_add_rFonts().set(qn("w:eastAsia"), east_asian)
    if size is not None:
        run.font.size = Pt(size)
    if bold is not None:
        run.font.bold = bold


def paragraph(doc, text, font="仿宋_GB2312", size=12, bold=False, indent=True,
              align=WD_ALIGN_PARAGRAPH.JUSTIFY, before=0, after=0):
    p = doc.add_paragraph()
    p.alignment = align
    fmt = p.paragraph_format
    fmt.space_before = Pt(before)
    fmt.space_after = Pt(after)
    fmt.line_spacing = 1.5
    if indent:
        fmt.first_line_indent = Pt(size * 2)
    set_font(p.add_run(text), font, size, bold)
    return p


def body(doc, text):
    return paragraph(doc, text)


def chapter(doc, text):
    return paragraph(doc, text, "黑体", 16, True, False, WD_ALIGN_PARAGRAPH.LEFT, 12, 6)


def heading1(doc, text):
    return paragraph(doc, text, "黑体", 14, False, True, WD_ALIGN_PARAGRAPH.LEFT, 6, 0)


def heading2(doc, text):
    return paragraph(doc, text, "楷体", 12, True, True, WD_ALIGN_PARAGRAPH.LEFT)


def heading3(doc, text):
    return paragraph(doc, text, "仿宋_GB2312", 12, True, True, WD_ALIGN_PARAGRAPH.LEFT)


def caption(doc, title, unit):
    paragraph(doc, title, "黑体", 10.5, False, False, WD_ALIGN_PARAGRAPH.CENTER, 6, 0)
    paragraph(doc, unit, "宋体", 9, False, False, WD_ALIGN_PARAGRAPH.RIGHT)


def fill(table, rows, first_row=0):
    for r, values in enumerate(rows, start=first_row):
        for c, value in enumerate(values):
            if value is None:
                continue
            cell = table.cell(r, c)
            cell.text = ""
            set_font(cell.paragraphs[0].add_run(value), "宋体", 10.5)


def grid_table(doc, rows):
    table = doc.add_table(rows=len(rows), cols=len(rows[0]))
    table.style = doc.styles["Table Grid"]
    table.alignment = WD_TABLE_ALIGNMENT.CENTER
    fill(table, rows)
    return table


def direct_borders(table, size=4):
    """Lines written on the table itself rather than through a style, as WPS writes them."""
    tbl_pr = table._tbl.tblPr
    borders = OxmlElement("w:tblBorders")
    for edge in ("top", "left", "bottom", "right", "insideH", "insideV"):
        line = OxmlElement("w:" + edge)
        line.set(qn("w:val"), "single")
        line.set(qn("w:sz"), str(size))
        line.set(qn("w:space"), "0")
        line.set(qn("w:color"), "000000")
        borders.append(line)
    # tblBorders follows tblW and jc and comes before tblLayout, tblCellMar and tblLook.
    anchor = tbl_pr.find(qn("w:tblLayout"))
    if anchor is None:
        anchor = tbl_pr.find(qn("w:tblCellMar"))
    if anchor is None:
        anchor = tbl_pr.find(qn("w:tblLook"))
    if anchor is None:
        tbl_pr.append(borders)
    else:
        anchor.addprevious(borders)


def key_figures(doc):
    caption(doc, "表1  主要财务指标", "单位：万元")
    grid_table(doc, [
        ["项目", "2025年", "2024年", "增减额", "增减率"],
        ["营业收入", "128,456.32", "112,387.65", "16,068.67", "14.30%"],
        ["营业成本", "96,215.48", "85,902.11", "10313.37", "12.01%"],
        ["毛利率", "25.10%", "23.57%", "—", "1.53个百分点"],
        ["利润总额", "11,502.16", "9,318.40", "2,183.76", "23.43%"],
        ["净利润", "9,876.54", "8,012.30", "1 864.24", "23.27%"],
        ["总资产", "256,789", "231,456", "25,333", "10.95%"],
        ["资产负债率", "46.82%", "49.15%", "—", "-2.33个百分点"],
        ["经营活动现金净流量", "15,234.87", "11,046.52", "4188.35", "37.92%"],
    ])


def revenue_mix(doc):
    caption(doc, "表2  营业收入构成", "单位：万元")
    table = doc.add_table(rows=7, cols=6)
    table.style = doc.styles["Table Grid"]
    table.alignment = WD_TABLE_ALIGNMENT.CENTER
    # Title cells merged down (产品类别, 同比增长) and across (the two years).
    table.cell(0, 0).merge(table.cell(1, 0))
    table.cell(0, 1).merge(table.cell(0, 2))
    table.cell(0, 3).merge(table.cell(0, 4))
    table.cell(0, 5).merge(table.cell(1, 5))
    fill(table, [["产品类别", "2025年度", None, "2024年度", None, "同比增长"],
                 [None, "金额", "占比", "金额", "占比", None]])
    fill(table, [
        ["精密轴承", "56,234.18", "43.78%", "48,765.02", "43.39%", "15.32%"],
        ["传动部件", "38,917.45", "30.30%", "34,120.88", "30.36%", "14.06%"],
        ["液压元件", "24,602.7", "19.15%", "21,955.13", "19.54%", "12.06%"],
        ["其他业务", "8701.99", "6.77%", "7 546.62", "6.71%", "15.31%"],
        ["合计", "128,456.32", "100.00%", "112,387.65", "100.00%", "14.30%"],
    ], first_row=2)


def expenses(doc):
    caption(doc, "表3  期间费用明细", "单位：元")
    table = doc.add_table(rows=8, cols=4)
    direct_borders(table)
    fill(table, [
        ["费用项目", "本年发生额", "上年发生额", "占营业收入比重"],
        ["销售费用", "45678901.23", "41 235 678.90", "3.56%"],
        ["管理费用", "61,234,567.80", "57,890,123.45", "4.77%"],
        ["研发费用", "78923456", "65,432,100", "6.14%"],
        ["财务费用", "5,432,109.87", "6123456.78", "0.42%"],
        ["  其中：利息支出", "6 012 345.00", "6,789,012.34", "0.47%"],
        ["        汇兑损益", "-", "-", "-"],
        ["合计", "191,269,034.90", "170,681,358.69", "14.89%"],
    ])


def balance_sheet(doc):
    caption(doc, "表4  资产负债简表", "单位：万元")
    grid_table(doc, [
        ["项目", "2025年末", "2024年末", "变动率"],
        ["货币资金", "32,456.78", "27,890.12", "16.37%"],
        ["应收账款", "41,203.55", "38,764.09", "6.29%"],
        ["存货", "29,874", "31,025", "-3.71%"],
        ["固定资产", "98,765.43", "90,123.45", "9.59%"],
        ["短期借款", "18,500.00", "22,000.00", "-15.91%"],
        ["应付账款", "27,345.6", "25,112.87", "8.89%"],
        ["所有者权益", "136,560.21", "117,694.34", "16.03%"],
        # Rows left over from the template the table was copied from.
        ["", "", "", ""],
        ["  ", "", " ", ""],
    ])


def sign_off(doc):
    """A table without lines that only places the sign-off texts side by side."""
    doc.add_paragraph()
    table = doc.add_table(rows=2, cols=2)
    fill(table, [["编制单位：" + COMPANY + "财务部", "报告日期：2026年3月16日"],
                 ["编制人：李某某", "审核人：王某某"]])


def worksheet_xlsx():
    """A small workbook as Excel saves it: the quarterly sales, in the shape reports paste in."""
    rows = [["季度", "销售收入", "销售成本", "毛利率"],
            ["一季度", 41235.6, 30712.4, 0.2552],
            ["二季度", 45890.2, 33825.1, 0.2629],
            ["三季度", 43118.9, 32001.7, 0.2578],
            ["四季度", 51904.3, 37891.0, 0.2700]]
    cells = []
    for r, row in enumerate(rows, 1):
        xml = []
        for c, value in enumerate(row):
            ref = "ABCD"[c] + str(r)
            if isinstance(value, str):
                style = ' s="1"' if r == 1 else ""
                xml.append('<c r="%s" t="inlineStr"%s><is><t>%s</t></is></c>' % (ref, style, value))
            else:
                style = "3" if c == 3 else "2"
                xml.append('<c r="%s" s="%s"><v>%s</v></c>' % (ref, style, value))
        cells.append('<row r="%d">%s</row>' % (r, "".join(xml)))
    main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
    rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
    parts = {
        "[Content_Types].xml":
            '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
            '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.'
            'relationships+xml"/><Default Extension="xml" ContentType="application/xml"/>'
            '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-'
            'officedocument.spreadsheetml.sheet.main+xml"/><Override PartName="/xl/worksheets/'
            'sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.'
            'worksheet+xml"/><Override PartName="/xl/styles.xml" ContentType="application/vnd.'
            'openxmlformats-officedocument.spreadsheetml.styles+xml"/></Types>',
        "_rels/.rels":
            '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            '<Relationship Id="rId1" Type="%s/officeDocument" Target="xl/workbook.xml"/>'
            '</Relationships>' % rel,
        "xl/workbook.xml":
            '<workbook xmlns="%s" xmlns:r="%s"><sheets><sheet name="销售" sheetId="1" r:id="rId1"/>'
            '</sheets></workbook>' % (main, rel),
        "xl/_rels/workbook.xml.rels":
            '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            '<Relationship Id="rId1" Type="%s/worksheet" Target="worksheets/sheet1.xml"/>'
            '<Relationship Id="rId2" Type="%s/styles" Target="styles.xml"/></Relationships>'
            % (rel, rel),
        "xl/styles.xml":
            '<styleSheet xmlns="%s"><numFmts count="1"><numFmt numFmtId="164" '
            'formatCode="#,##0.00"/></numFmts><fonts count="2"><font><sz val="11"/><name '
            'val="宋体"/></font><font><b/><sz val="11"/><name val="宋体"/></font></fonts>'
            '<fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill '
            'patternType="gray125"/></fill></fills><borders count="1"><border/></borders>'
            '<cellStyleXfs count="1"><xf/></cellStyleXfs><cellXfs count="4"><xf/>'
            '<xf fontId="1" applyFont="1"><alignment horizontal="center"/></xf>'
            '<xf numFmtId="164" applyNumberFormat="1"/><xf numFmtId="10" applyNumberFormat="1"/>'
            '</cellXfs></styleSheet>' % main,
        "xl/worksheets/sheet1.xml":
            '<worksheet xmlns="%s"><dimension ref="A1:D5"/><sheetData>%s</sheetData></worksheet>'
            % (main, "".join(cells)),
    }
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        for name, xml in parts.items():
            info = zipfile.ZipInfo(name, (2026, 3, 16, 9, 0, 0))
            z.writestr(info, '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n' + xml)
    return out.getvalue()


def preview_png(width=96, height=40):
    """The picture Word shows for the object until it is opened: grid lines on white."""
    raw = b""
    for y in range(height):
        raw += b"\0" + b"".join(b"\x99\x99\x99" if y % 8 == 0 or x % 24 == 0 else b"\xff\xff\xff"
                                for x in range(width))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def embedded_worksheet(doc):
    """An Excel worksheet pasted into the report as an embedded object, as Word writes one: the
    workbook in word/embeddings, a preview picture, and a w:object in its own paragraph."""
    package = doc.part.package
    workbook = Part(PackURI("/word/embeddings/Microsoft_Excel_Worksheet.xlsx"),
                    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
                    worksheet_xlsx(), package)
    image = Part(PackURI("/word/media/worksheet_preview.png"), "image/png", preview_png(), package)
    workbook_id = doc.part.relate_to(workbook, RT.PACKAGE)
    image_id = doc.part.relate_to(image, RT.IMAGE)
    p = doc.add_paragraph()
    p.alignment = WD_ALIGN_PARAGRAPH.CENTER
    p._p.append(parse_xml(
        '<w:r xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" '
        'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" '
        'xmlns:v="urn:schemas-microsoft-com:vml" xmlns:o="urn:schemas-microsoft-com:office:office">'
        '<w:object w:dxaOrig="5760" w:dyaOrig="2400"><v:shape id="_x0000_i1025" '
        'type="#_x0000_t75" style="width:288pt;height:120pt" o:ole=""><v:imagedata r:id="%s" '
        'o:title=""/></v:shape><o:OLEObject Type="Embed" ProgID="Excel.Sheet.12" '
        'ShapeID="_x0000_i1025" DrawAspect="Content" ObjectID="_1800000001" r:id="%s"/>'
        '</w:object></w:r>' % (image_id, workbook_id)))


def chapter_one(doc):
    chapter(doc, "第一章 总体经营情况")
    heading1(doc, "一、公司基本情况")
    body(doc, COMPANY + "成立于2003年，主要从事精密轴承、传动部件和液压元件的研发、生产与销售，"
         "现有员工2,386人，在华东、华南设有四个生产基地。2025年，面对原材料价格波动和外部需求"
         "放缓的局面，公司坚持以市场为导向，优化产品结构，加快海外市场布局，全年经营业绩稳中有升。")
    body(doc, "本报告以公司2025年度经审计的财务报表为基础，结合行业数据和内部管理资料，"
         "从盈利能力、营运能力、财务状况和现金流量等方面进行分析，并提出改进建议，供管理层决策参考。")
    heading1(doc, "二、主要财务指标")
    body(doc, "2025年公司实现营业收入128,456.32万元，同比增长14.30%；实现净利润9876.54万元，"
         "同比增长23.27%，净利润增幅高于收入增幅，盈利质量有所提高。主要指标见表1。")
    key_figures(doc)
    heading2(doc, "（一）盈利能力")
    body(doc, "全年综合毛利率为25.10%，较上年提高1.53个百分点，主要得益于高附加值产品占比上升"
         "和集中采购带来的成本下降。销售净利率为7.69%，净资产收益率为7.77%，均处于同行业中上水平。")
    heading2(doc, "（二）营运能力")
    body(doc, "应收账款周转率为3.22次，较上年的3.05次有所加快；存货周转率为3.16次，存货余额"
         "较年初减少1,151万元，库存结构进一步优化。总资产周转率为0.53次，与上年基本持平。")


def chapter_two(doc):
    chapter(doc, "第二章 收入与成本分析")
    heading1(doc, "一、营业收入分析")
    heading2(doc, "（一）收入构成")
    body(doc, "分产品看，精密轴承仍是公司第一大业务，收入占比43.78%；传动部件和液压元件分别占"
         "30.30%和19.15%。各类产品收入均实现两位数增长，具体构成见表2。")
    revenue_mix(doc)
    heading3(doc, "1、精密轴承业务")
    body(doc, "精密轴承实现收入56,234.18万元，同比增长15.32%，其中新能源汽车配套产品收入"
         "增长超过30%，成为拉动增长的主要力量。")
    heading3(doc, "（1）国内市场")
    body(doc, "国内市场实现收入41,865.3万元，同比增长11.8%。公司新增主机厂客户6家，"
         "在长三角地区的市场占有率提高至18.5%。")
    heading3(doc, "（2）海外市场")
    body(doc, "海外市场实现收入14,368.88万元，同比增长26.9%，东南亚和欧洲两个区域合计贡献"
         "海外收入的72%。汇率波动对海外收入的影响约为-312万元。")
    heading3(doc, "2、传动部件业务")
    body(doc, "传动部件实现收入38,917.45万元，同比增长14.06%。受工程机械行业景气度回升带动，"
         "下半年订单明显增加，四季度收入占全年的31.2%。")
    heading2(doc, "（二）成本构成")
    body(doc, "营业成本96,215.48万元，同比增长12.01%，低于收入增速2.29个百分点。其中直接材料"
         "占61.4%，直接人工占14.2%，制造费用占24.4%。钢材平均采购单价同比下降4.6%，"
         "降低材料成本约2,870万元。")
    heading1(doc, "二、期间费用分析")
    body(doc, "2025年期间费用合计191,269,034.90元，占营业收入的14.89%，较上年下降0.30个百分点。"
         "研发费用同比增长20.62%，体现了公司持续加大技术投入的战略。明细见表3。")
    expenses(doc)


def chapter_three(doc):
    chapter(doc, "第三章 财务状况分析")
    heading1(doc, "一、资产状况")
    body(doc, "年末资产总额256,789万元，较年初增长10.95%。货币资金32,456.78万元，能够满足"
         "日常经营和到期债务的支付需要；固定资产增加8,641.98万元，主要为华南基地二期厂房"
         "投入使用。主要资产负债项目见表4。")
    balance_sheet(doc)
    heading1(doc, "二、负债与偿债能力")
    body(doc, "年末资产负债率为46.82%，较年初下降2.33个百分点；流动比率为1.68，速动比率为1.21，"
         "短期偿债能力有所增强。公司全年归还短期借款3,500万元，利息支出同比减少11.4%。")
    heading1(doc, "三、现金流量")
    body(doc, "经营活动产生的现金流量净额为15,234.87万元，是净利润的1.54倍，盈利的现金保障程度"
         "较高；投资活动现金净流出12,108.6万元，主要用于设备更新和产线自动化改造；筹资活动"
         "现金净流出1,980.55万元。")


def chapter_four(doc):
    chapter(doc, "第四章 存在的问题及建议")
    heading1(doc, "一、存在的问题")
    body(doc, "1. 应收账款规模仍然较大，账龄一年以上的款项占比为8.7%，回款压力不容忽视。")
    body(doc, "2. 海外业务受汇率影响较大，尚未建立系统的汇率风险管理机制。")
    body(doc, "3. 研发投入快速增长，但研发成果转化为收入的周期较长，投入产出有待评估。")
    heading1(doc, "二、改进建议")
    heading2(doc, "（一）加强应收账款管理")
    body(doc, "建立客户信用分级制度，对账龄超过180天的款项实行专人催收，将回款情况纳入销售人员考核，"
         "力争2026年应收账款周转率提高到3.5次以上。")
    heading2(doc, "（二）完善汇率风险管理")
    body(doc, "在审慎原则下适度开展远期结售汇业务，扩大人民币结算比例，"
         "将汇兑损益对利润的影响控制在1%以内。")
    heading2(doc, "（三）提高研发投入效率")
    body(doc, "实行研发项目全周期管理，按季度评估项目进度和市场前景，集中资源支持成熟度高的项目。")


def complex_field(paragraph, instruction, result, east_asian="仿宋_GB2312", size=12):
    """A field written as field characters (begin, code, separate, result, end), with the result
    Word showed when it last updated the field."""
    def char(kind):
        run = paragraph.add_run()
        mark = OxmlElement("w:fldChar")
        mark.set(qn("w:fldCharType"), kind)
        run._r.append(mark)

    char("begin")
    code = OxmlElement("w:instrText")
    code.set(qn("xml:space"), "preserve")
    code.text = " %s " % instruction
    paragraph.add_run()._r.append(code)
    char("separate")
    set_font(paragraph.add_run(result), east_asian, size)
    char("end")


def rule(p_pr, edge, size):
    """A single line on one edge of a paragraph, at w:pBdr's place in w:pPr (before w:shd, w:tabs,
    spacing and the rest)."""
    borders = p_pr.find(qn("w:pBdr"))
    if borders is None:
        borders = OxmlElement("w:pBdr")
        anchor = None
        for name in ("w:shd", "w:tabs", "w:suppressAutoHyphens", "w:spacing", "w:ind", "w:jc"):
            anchor = p_pr.find(qn(name))
            if anchor is not None:
                break
        if anchor is None:
            p_pr.append(borders)
        else:
            anchor.addprevious(borders)
    line = OxmlElement("w:" + edge)
    line.set(qn("w:val"), "single")
    line.set(qn("w:sz"), str(size))
    line.set(qn("w:space"), "1")
    line.set(qn("w:color"), "auto")
    borders.append(line)


def appendix(doc):
    """A second section, as reports often end: its own header with the header style's rule under
    it, a footer with the page number and a line above it, page numbers that start again at 1,
    and a date field in its text. What the clean-ups tidy: the section break, the rules, the
    restarted numbering and the field."""
    section = doc.add_section(WD_SECTION.NEW_PAGE)
    section.header.is_linked_to_previous = False
    section.footer.is_linked_to_previous = False
    rule(doc.styles["Header"].element.get_or_add_pPr(), "bottom", 6)

    header = section.header.paragraphs[0]
    header.style = doc.styles["Header"]
    header.alignment = WD_ALIGN_PARAGRAPH.CENTER
    set_font(header.add_run(COMPANY + "2025年度财务分析报告（附录）"), "宋体", 9)

    footer = section.footer.paragraphs[0]
    footer.style = doc.styles["Footer"]
    footer.alignment = WD_ALIGN_PARAGRAPH.CENTER
    rule(footer._p.get_or_add_pPr(), "top", 4)
    set_font(footer.add_run("第 "), "宋体", 9)
    complex_field(footer, "PAGE", "1", "宋体", 9)
    set_font(footer.add_run(" 页"), "宋体", 9)

    # The appendix numbers its pages from 1 again.
    numbering = OxmlElement("w:pgNumType")
    numbering.set(qn("w:start"), "1")
    anchor = section._sectPr.find(qn("w:cols"))
    if anchor is None:
        section._sectPr.append(numbering)
    else:
        anchor.addprevious(numbering)

    chapter(doc, "附录 报告说明")
    body(doc, "本报告数据截至2025年12月31日，金额单位除特别注明外均为人民币万元。")
    dated = body(doc, "本报告编制日期：")
    complex_field(dated, 'DATE \\@ "yyyy年M月d日"', "2026年3月16日")


def setup(doc):
    section = doc.sections[0]
    section.orientation = WD_ORIENT.PORTRAIT
    section.page_width, section.page_height = Cm(21), Cm(29.7)
    section.left_margin = section.right_margin = Cm(3.17)
    section.top_margin = section.bottom_margin = Cm(2.54)
    normal = doc.styles["Normal"]
    normal.font.name = "Times New Roman"
    normal.font.size = Pt(12)
    normal.element.get_or_add_rPr().get_or_add_rFonts().set(qn("w:eastAsia"), "宋体")
    props = doc.core_properties
    props.title = COMPANY + "2025年度财务分析报告"
    props.author = "财务部"
    props.created = props.modified = datetime.datetime(2026, 3, 16, 9, 0, 0)
    props.revision = 1
    # The template's thumbnail shows an empty page; a report without one gets none shown.
    rels = doc.part.package.rels
    for r_id in [r_id for r_id, rel in rels.items() if rel.reltype.endswith("/thumbnail")]:
        del rels[r_id]


def main():
    doc = Document()
    setup(doc)
    paragraph(doc, COMPANY, "黑体", 18, True, False, WD_ALIGN_PARAGRAPH.CENTER, 0, 0)
    paragraph(doc, "2025年度财务分析报告", "黑体", 18, True, False, WD_ALIGN_PARAGRAPH.CENTER, 0, 18)
    chapter_one(doc)
    chapter_two(doc)
    chapter_three(doc)
    chapter_four(doc)
    embedded_worksheet(doc)
    sign_off(doc)
    appendix(doc)
    doc.save(os.path.join(HERE, "report.docx"))


if __name__ == "__main__":
    main()
