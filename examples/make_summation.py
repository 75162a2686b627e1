#!/usr/bin/python3
"""Writes summation/ beside this script: a summary workbook 汇总表.xlsx and, in 自动汇总 beside
it, the monthly figures of four branch offices with the same layout, to try `tabulo sum` and
`tabulo paper` on. The summary sheet is saved active with its region B4:E9 selected, so the
commands need no --sheet or --range. One branch keeps its figures with three decimals under a
two-decimal format (the sum takes them as displayed), one has a figure typed as text, and one is
an Excel 97-2003 .xls file when LibreOffice is there to convert it.

Run with Debian's openpyxl:  /usr/bin/python3 examples/make_summation.py
"""

import os
import shutil
import subprocess
import tempfile

import openpyxl
from openpyxl.styles import Alignment, Font

HERE = os.path.dirname(os.path.abspath(__file__))
FOLDER = os.path.join(HERE, "summation")
SOURCES = os.path.join(FOLDER, "自动汇总")
ITEMS = ["营业收入", "营业成本", "销售费用", "管理费用", "财务费用", "利润总额"]
QUARTERS = ["一季度", "二季度", "三季度", "四季度"]


def layout(ws, title):
    """The layout every workbook shares: a title, quarter headings, item names in column A."""
    ws["A1"] = title
    ws["A1"].font = Font(name="黑体", size=14, bold=True)
    ws["A3"] = "项目"
    for j, quarter in enumerate(QUARTERS):
        cell = ws.cell(row=3, column=2 + j, value=quarter)
        cell.alignment = Alignment(horizontal="center")
    for i, item in enumerate(ITEMS):
        ws.cell(row=4 + i, column=1, value=item)
    ws.column_dimensions["A"].width = 14
    for col in "BCDE":
        ws.column_dimensions[col].width = 13


def branch(name, seed, decimals=2, text_cell=None):
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "利润表"
    layout(ws, name + "利润表（万元）")
    for i in range(len(ITEMS)):
        for j in range(len(QUARTERS)):
            value = round((seed * 37 + i * 113 + j * 29) % 900 + 100 + (seed + i + j) * 0.1237, decimals)
            cell = ws.cell(row=4 + i, column=2 + j, value=value)
            cell.number_format = "#,##0.00"
    if text_cell:
        ws[text_cell] = str(int(ws[text_cell].value))  # typed as text, as some branches do
    notes = wb.create_sheet("说明")
    notes["A1"] = "数据来源：" + name
    return wb


def main():
    shutil.rmtree(FOLDER, ignore_errors=True)
    os.makedirs(SOURCES)
    summary = openpyxl.Workbook()
    ws = summary.active
    ws.title = "汇总"
    layout(ws, "各分公司利润汇总表（万元）")
    for row in ws.iter_rows(min_row=4, max_row=9, min_col=2, max_col=5):
        for cell in row:
            cell.number_format = "#,##0.00"
    ws.sheet_view.selection[0].activeCell = "B4"
    ws.sheet_view.selection[0].sqref = "B4:E9"
    summary.create_sheet("说明")["A1"] = "汇总区域 B4:E9；分公司文件放在“自动汇总”文件夹中。"
    summary.active = 0
    summary.save(os.path.join(FOLDER, "汇总表.xlsx"))

    branch("北京分公司", 1).save(os.path.join(SOURCES, "北京分公司.xlsx"))
    branch("上海分公司", 2, decimals=3).save(os.path.join(SOURCES, "上海分公司.xlsx"))
    branch("广州分公司", 3, text_cell="C5").save(os.path.join(SOURCES, "广州分公司.xlsx"))
    shenzhen = os.path.join(SOURCES, "深圳分公司.xlsx")
    branch("深圳分公司", 4).save(shenzhen)
    soffice = shutil.which("soffice")
    if soffice:
        with tempfile.TemporaryDirectory() as profile:
            subprocess.run([soffice, "-env:UserInstallation=file://" + profile, "--headless",
                            "--convert-to", "xls", "--outdir", SOURCES, shenzhen],
                           check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.remove(shenzhen)


if __name__ == "__main__":
    main()
