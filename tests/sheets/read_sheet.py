#!/usr/bin/env python3
"""Reads a workbook with olefile and xlrd and prints what they found, for the sheet tests.

Output lines: "OLE <stream names>", "CODEPAGE <n>", "SHEET <name>", then
"COLW <col> <width in 1/256 characters>" per column given a width,
"CELL <row> <col> <n|s> <value>" per non-empty cell (tabs between fields, the value escaped),
and "LOG <line>" for every line either reader wrote as a warning.

xlrd decodes every text cell in the workbook's code page and ignores the character sets of the
fonts. LibreOffice and Gnumeric read a cell in its font's character set: a text cell whose font
names another character set than the workbook's page is given as that reading of its bytes.
"""
import codecs
import io
import sys
import warnings

import olefile
import xlrd


# Windows character sets of FONT records and the codecs of their code pages.
CHARSET_CODECS = {
    128: "cp932", 129: "cp949", 134: "gbk", 136: "cp950", 161: "cp1253", 162: "cp1254", 163: "cp1258",
    177: "cp1255", 178: "cp1256", 186: "cp1257", 204: "cp1251", 222: "cp874", 238: "cp1250",
}


def in_font_charset(book, cell, text):
    """The cell's text as a reader that takes it in its font's character set reads it."""
    font = book.font_list[book.xf_list[cell.xf_index].font_index]
    codec = CHARSET_CODECS.get(font.character_set)
    if codec is None or codecs.lookup(codec).name == codecs.lookup(book.encoding).name:
        return text
    return text.encode(book.encoding).decode(codec)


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
            for col, info in sorted(sheet.colinfo_map.items()):
                print("COLW\t%d\t%d" % (col, info.width))
            for r in range(sheet.nrows):
                for c in range(sheet.ncols):
                    cell = sheet.cell(r, c)
                    if cell.ctype == xlrd.XL_CELL_EMPTY or cell.ctype == xlrd.XL_CELL_BLANK:
                        continue
                    if cell.ctype == xlrd.XL_CELL_NUMBER:
                        print("CELL\t%d\t%d\tn\t%r" % (r, c, cell.value))
                    else:
                        text = in_font_charset(book, cell, str(cell.value))
                        print("CELL\t%d\t%d\ts\t%s" % (r, c, escape(text)))
        for w in caught:
            print("LOG\t" + escape(str(w.message)))
    for line in log.getvalue().splitlines():
        if line.strip():
            print("LOG\t" + escape(line))


if __name__ == "__main__":
    main(sys.argv[1])
