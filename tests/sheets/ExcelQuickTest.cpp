// temporary smoke test
#include "SheetSupport.h"

#include <gtest/gtest.h>

using namespace lumatype;
using namespace lumatype::test;

TEST(ExcelSmoke, Writes)
{
    TempDir dir;
    auto engine = MakeSheetEngine<TgtExcelEngine>(dir);
    RenderRtf(*engine, RtfOfLines({"<html>", "  <body class=\"x\">Hello 12 world</body>", "", "", "</html>"}));
    auto read = ReadWorkbook(OutputOf(*engine));
    std::cerr << "status " << read.status << " err " << read.error << "\nstreams " << read.streams << " cp " << read.codePage << "\n";
    for (auto& l : read.log) std::cerr << "LOG " << l << "\n";
    for (auto& s : read.sheets) for (auto& [k, v] : s) std::cerr << k.first << "," << k.second << " = " << v << "\n";
    std::string msg;
    auto sheets = SsconvertSheets(OutputOf(*engine), msg);
    std::cerr << "ssconvert: " << msg << "\n";
    for (auto& row : sheets[0]) { for (auto& f : row) std::cerr << "[" << f << "]"; std::cerr << "\n"; }
}
