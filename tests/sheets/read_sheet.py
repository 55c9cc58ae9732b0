#!/usr/bin/env python3
"""Reads a workbook with olefile and xlrd and prints what they found, for the sheet tests.

Output lines: "OLE <stream names>", "CODEPAGE <n>", "SHEET <name>", then
"CELL <row> <col> <n|s> <value>" per non-empty cell (tabs between fields, the value escaped),
and "LOG <line>" for every line either reader wrote as a warning.
"""
import io
import sys
import warnings

import olefile
import xlrd


def escape(text):
    return text.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n").replace("\r", "\\r")


def main(path):
    log = io.StringIO()
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        ole = olefile.OleFileIO(path, raise_defects=olefile.DEFECT_INCORRECT)
        print("OLE\t" + ",".join("/".join(e) for e in ole.listdir()))
        for defect in ole.parsing_issues:
            print("LOG\t" + escape(str(defect)))
        ole.close()
        book = xlrd.open_workbook(path, logfile=log, formatting_info=True)
        print("CODEPAGE\t%s" % book.codepage)
        for sheet in book.sheets():
            print("SHEET\t" + escape(sheet.name))
            for r in range(sheet.nrows):
                for c in range(sheet.ncols):
                    cell = sheet.cell(r, c)
                    if cell.ctype == xlrd.XL_CELL_EMPTY or cell.ctype == xlrd.XL_CELL_BLANK:
                        continue
                    if cell.ctype == xlrd.XL_CELL_NUMBER:
                        print("CELL\t%d\t%d\tn\t%r" % (r, c, cell.value))
                    else:
                        print("CELL\t%d\t%d\ts\t%s" % (r, c, escape(str(cell.value))))
        for w in caught:
            print("LOG\t" + escape(str(w.message)))
    for line in log.getvalue().splitlines():
        if line.strip():
            print("LOG\t" + escape(line))


if __name__ == "__main__":
    main(sys.argv[1])
