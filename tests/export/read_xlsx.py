"""Prints as JSON what a workbook reader that shares no code with Corvalda finds in .xlsx files:
for each file its sheet names and, for the first sheet, every cell (type, value or formula,
stored value, number format, bold), the frozen pane, the filter range and the column widths."""
import json
import sys

import openpyxl


def describe(path):
    with_formulas = openpyxl.load_workbook(path, data_only=False)
    with_values = openpyxl.load_workbook(path, data_only=True)
    sheet = with_formulas.worksheets[0]
    stored = with_values.worksheets[0]
    rows = []
    for formula_row, value_row in zip(sheet.iter_rows(), stored.iter_rows()):
        rows.append([{
            "type": f.data_type,
            "value": f.value,
            "stored": v.value,
            "format": f.number_format,
            "bold": bool(f.font and f.font.b),
        } for f, v in zip(formula_row, value_row)])
    return {
        "sheets": with_formulas.sheetnames,
        "rows": rows,
        "freeze": sheet.freeze_panes,
        "filter": sheet.auto_filter.ref,
        "widths": {letter: d.width for letter, d in sheet.column_dimensions.items() if d.customWidth},
    }


print(json.dumps([describe(path) for path in sys.argv[1:]], ensure_ascii=False))
