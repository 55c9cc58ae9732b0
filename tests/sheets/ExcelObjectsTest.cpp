// Drawing objects of the Excel writer: shapes, a text box and pictures anchored to cells, read
// cleanly next to the cells by xlrd and ssconvert.
#include "SheetSupport.h"

#include "platform/Bitmap.h"

#include <gtest/gtest.h>

using namespace lumatype;
using namespace lumatype::test;

namespace {

unsigned u16(const std::string& s, size_t at)
{
    return static_cast<unsigned char>(s[at]) | (static_cast<unsigned char>(s[at + 1]) << 8);
}

std::shared_ptr<TgtShapeItem> Shape(TgtShapeKind kind, std::vector<PointF> points)
{
    auto shape = std::make_shared<TgtShapeItem>();
    shape->Kind = kind;
    shape->Points = std::move(points);
    shape->Pen = lumatype::Pen { PS_SOLID, 1, clRed };
    shape->Brush = lumatype::Brush::solid(clYellow);
    return shape;
}

}  // namespace

TEST(ExcelObjects, ShapesTextBoxAndPicturesNextToCells)
{
    if (!HaveWorkbookReaders() || !HaveSsconvert())
        GTEST_SKIP() << "xlrd, olefile or ssconvert missing";
    TempDir dir;
    auto engine = MakeSheetEngine<TgtExcelEngine>(dir);
    engine->ItemsToRender.irShape = true;
    auto background = std::make_shared<TgtGraphic>();
    auto tile = std::make_shared<Bitmap>(8, 8);
    tile->fill(clAqua);
    background->Image = tile;
    background->Width = background->Height = 8;
    engine->BackgroundImage = background;
    engine->BeginDoc();
    AddText(*engine, u"before", 0, 0);
    engine->CurrentItems().push_back(Shape(TgtShapeKind::skLine, { { 10, 40 }, { 300, 60 } }));
    engine->CurrentItems().push_back(Shape(TgtShapeKind::skRectangle, { { 10, 80 }, { 200, 120 } }));
    engine->CurrentItems().push_back(Shape(TgtShapeKind::skEllipse, { { 10, 80 }, { 200, 120 } }));
    engine->CurrentItems().push_back(Shape(TgtShapeKind::skPolygon, { { 10, 150 }, { 90, 150 }, { 50, 190 } }));
    auto box = std::make_shared<TgtTextBoxItem>();
    box->X = 300;
    box->Y = 100;
    box->Width = 120;
    box->Height = 40;
    box->Lines = { u"boxed ", u" text" };
    box->Brush = lumatype::Brush::solid(clWhite);
    engine->CurrentItems().push_back(box);
    auto picture = std::make_shared<Bitmap>(120, 50);  // larger than one IMDATA record
    picture->fill(clBlue);
    auto graphic = std::make_shared<TgtGraphic>();
    graphic->Image = picture;
    graphic->Width = 120;
    graphic->Height = 50;
    auto image = std::make_shared<TgtImageItem>();
    image->ImageIndex = engine->AddImage(graphic);
    image->X = 50;
    image->Y = 300;
    image->Width = 120;
    image->Height = 50;
    engine->CurrentItems().push_back(image);
    AddText(*engine, u"after", 0, 400);
    engine->EndDoc();

    const std::string file = OutputOf(*engine);
    WorkbookRead read = ReadWorkbook(file);
    ASSERT_EQ(read.status, 0) << read.error;
    EXPECT_TRUE(read.log.empty()) << read.log.front();
    ASSERT_EQ(read.sheets.size(), 1u);
    EXPECT_EQ(read.sheets[0].size(), 2u);
    std::string messages;
    auto csv = SsconvertSheets(file, messages);
    EXPECT_EQ(messages, "");
    EXPECT_EQ(CsvCells(csv[0]).size(), 2u);

    std::vector<unsigned> objects;
    int continues = 0;
    for (const auto& [type, data] : Records(BookStream(file))) {
        if (type == 0x005D)
            objects.push_back(u16(data, 4));
        if (type == 0x003C)
            ++continues;
    }
    // The background first, then the objects in the order they were drawn.
    EXPECT_EQ(objects, (std::vector<unsigned> { 8, 1, 2, 3, 9, 6, 8 }));
    EXPECT_GE(continues, 8);  // 120 × 50 pixels of 3 bytes in 2068-byte pieces
}
