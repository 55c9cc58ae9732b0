// The SVG writer's pages, read back by xmllint and rsvg-convert.
#include "ImageTestSupport.h"
#include "images/gtSVGEng.h"
#include "platform/Bitmap.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <regex>

using namespace lumatype;
using namespace lumatype::test;
namespace fs = std::filesystem;

namespace {

// Both readers are needed together: each test skips, or leaves out its read-back step, when either
// program is not installed.
bool HaveSvgReaders() { return haveProgram("xmllint") && haveProgram("rsvg-convert"); }

// xmllint accepts the page, and rsvg-convert draws it (with its side images) into a PNG.
void ExpectReadable(const std::string& svg, const TempDir& dir)
{
    RunOutput lint = runProgram("xmllint", { "--noout", svg });
    EXPECT_EQ(lint.status, 0) << lint.err;
    // The drawn PNG is named after the page file with ".png" added, so later probes read names
    // such as "code1.svg.png".
    const std::string png = svg + ".png";
    RunOutput draw = runProgram("rsvg-convert", { "-o", png, svg });
    EXPECT_EQ(draw.status, 0) << draw.err;
    EXPECT_TRUE(fs::exists(png));
}

// The search restarts one character after each hit, so overlapping matches count: "aa" occurs
// twice in "aaa".
int Count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// Each call gives the same pen and the same hatch style and colour, with only the position
// differing, so two rectangles carry equal brushes for the engine to share.
std::shared_ptr<TgtShapeItem> HatchedRect(double x)
{
    auto shape = std::make_shared<TgtShapeItem>();
    shape->Kind = TgtShapeKind::skRectangle;
    shape->Points = { { x, 100 }, { x + 50, 150 } };
    shape->Pen = lumatype::Pen { PS_SOLID, 1, clBlack };
    shape->Brush = lumatype::Brush::hatched(HS_DIAGCROSS, clRed);
    return shape;
}

// Bounds repeat X, Y, Width and Height as corners; for x = 100 they span 100..120 across and
// 200..210 down. The JPEG output format is why the side files end in ".jpg".
std::shared_ptr<TgtImageItem> ImageItem(int index, double x)
{
    auto item = std::make_shared<TgtImageItem>();
    item->ImageIndex = index;
    item->X = x;
    item->Y = 200;
    item->Width = 20;
    item->Height = 10;
    item->Bounds = RectF { x, 200, x + 20, 210 };
    item->Brush = lumatype::Brush::solid(clWhite);
    item->Pen = lumatype::Pen { PS_SOLID, 1, clBlack };
    item->ImageSettings.OutputImageFormat = TgtOutputImageFormat::ifJPEG;
    return item;
}

// A document with two uses of one 20 x 10 blue picture.
void RenderTwoImages(TgtSVGEngine& engine)
{
    // AddImage is called once and both items reuse its index, so the engine is given one picture
    // used twice.
    auto blue = std::make_shared<Bitmap>(20, 10);
    blue->fill(clBlue);
    auto graphic = std::make_shared<TgtGraphic>();
    graphic->Image = blue;
    graphic->Width = 20;
    graphic->Height = 10;
    engine.BeginDoc();
    const int index = engine.AddImage(graphic);
    engine.CurrentItems().push_back(ImageItem(index, 100));
    engine.CurrentItems().push_back(ImageItem(index, 300));
    engine.EndDoc();
}

}  // namespace

TEST(SvgEngine, APageFileOfA4InTheSvgNamespace)
{
    TempDir dir;
    auto engine = MakeImageEngine<TgtSVGEngine>(dir, "code");
    EXPECT_EQ(engine->FileExtension, "svg");
    engine->DocInfo.Title = u"Fish & <chips>";
    RenderRtf(*engine, SmallRtf());
    ASSERT_TRUE(fs::exists(dir.file("code1.svg")));
    // SmallRtf fills a single page, so the numbering stops at 1.
    EXPECT_FALSE(fs::exists(dir.file("code2.svg")));
    const std::string svg = readFile(dir.file("code1.svg"));
    EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
                        "xmlns:xlink=\"http://www.w3.org/1999/xlink\"",
                  0),
        0u)
        << svg.substr(0, 200);
    // rsvg-convert rounds this size up to whole pixels, 794 x 1123, which the info probe checks at
    // the end.
    EXPECT_NE(svg.find(" width=\"793.6992\" height=\"1122.5184\">\r\n"), std::string::npos);
    // The document title is XML-escaped inside <title>, and the empty description still gets its
    // element.
    EXPECT_NE(svg.find("<title> Fish &amp; &lt;chips&gt; </title>\r\n<desc>  </desc>\r\n"), std::string::npos);
    // The file ends with the closing tag and no line break after it.
    EXPECT_EQ(svg.substr(svg.size() - 6), "</svg>");
    EXPECT_NE(svg.find(">Hello page image</text>"), std::string::npos);
    if (!HaveSvgReaders())
        GTEST_SKIP();
    ExpectReadable(dir.file("code1.svg"), dir);
    if (HaveImageReaders()) {
        EXPECT_EQ(Probe({ "info", dir.file("code1.svg.png") }), "PNG RGBA 794 1123");
    }
}

TEST(SvgEngine, TransparentTextIsAnUnfilledBoxAndATextOnItsBaseline)
{
    TempDir dir;
    auto engine = MakeImageEngine<TgtSVGEngine>(dir, "t");
    RenderItem(*engine, Text(u"a<b & c 'q' \"d\"", 25, 40));
    const std::string svg = readFile(dir.file("t1.svg"));
    // The box starts at the item's own position (25, 40), while the text below sits on its
    // baseline at y 53.3333, 13.3333 lower.
    const std::size_t rect = svg.find("<rect x=\"25.0000\" y=\"40.0000\" width=\"");
    // Inside text content the apostrophes are escaped but the double quotes are left as they are.
    const std::size_t text = svg.find("<text x=\"25.0000\" y=\"53.3333\" style=\"font-family: Courier New; "
                                      "font-size: 10pt; fill: #000000\">a&lt;b &amp; c &apos;q&apos; \"d\"</text>\r\n");
    ASSERT_NE(rect, std::string::npos) << svg;
    ASSERT_NE(text, std::string::npos) << svg;
    EXPECT_LT(rect, text);
    // The unfilled rectangle comes directly before its text element.
    EXPECT_NE(svg.find("fill=\"none\" />\r\n<text"), std::string::npos);
    if (HaveSvgReaders())
        ExpectReadable(dir.file("t1.svg"), dir);
}

TEST(SvgEngine, TextInAnyScriptIsWrittenAsUtf8)
{
    TempDir dir;
    auto engine = MakeImageEngine<TgtSVGEngine>(dir, "u");
    RenderItem(*engine, Text(u"\u201cquoted\u201d \u041f\u0440\u0438\u0432\u0435\u0442 \u65e5\u672c \u20ac", 25, 40));
    const std::string svg = readFile(dir.file("u1.svg"));
    // These bytes are the same UTF-16 text as above, written out in UTF-8 with no character
    // references.
    EXPECT_NE(svg.find("\xe2\x80\x9cquoted\xe2\x80\x9d \xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82 "
                       "\xe6\x97\xa5\xe6\x9c\xac \xe2\x82\xac</text>"),
        std::string::npos)
        << svg;
    if (HaveSvgReaders())
        ExpectReadable(dir.file("u1.svg"), dir);
}

TEST(SvgEngine, AddressesBecomeLinks)
{
    struct Case {
        const char16_t* text;
        const char* anchor;
    } cases[] = {
        { u"see www.example.com now", "see <a xlink:href=\"http://www.example.com\">www.example.com</a> now" },
        { u"go http://example.com/a?x=1&y=2 now",
            "go <a xlink:href=\"http://example.com/a?x=1&amp;y=2\">http://example.com/a?x=1&amp;y=2</a> now" },
        { u"<a href=\"http://x.org/\">", "&lt;a href=\"<a xlink:href=\"http://x.org/\">http://x.org/</a>\"&gt;" },
    };
    for (const Case& c : cases) {
        TempDir dir;
        auto engine = MakeImageEngine<TgtSVGEngine>(dir, "l");
        RenderItem(*engine, Text(c.text, 25, 40));
        const std::string svg = readFile(dir.file("l1.svg"));
        EXPECT_NE(svg.find(std::string(">") + c.anchor + "</text>"), std::string::npos) << svg;
        if (HaveSvgReaders())
            ExpectReadable(dir.file("l1.svg"), dir);
    }
    // Without ActiveHyperLinks the text carries no link.
    TempDir dir;
    auto engine = MakeImageEngine<TgtSVGEngine>(dir, "n");
    engine->Preferences().ActiveHyperLinks = false;
    RenderItem(*engine, Text(u"see www.example.com now", 25, 40));
    // Not a single "<a " element appears anywhere in the file.
    EXPECT_EQ(readFile(dir.file("n1.svg")).find("<a "), std::string::npos);
}

TEST(SvgEngine, ShapesWithOneHatchShareOnePattern)
{
    TempDir dir;
    auto engine = MakeImageEngine<TgtSVGEngine>(dir, "h");
    engine->BeginDoc();
    engine->CurrentItems().push_back(HatchedRect(100));
    engine->CurrentItems().push_back(HatchedRect(300));
    engine->EndDoc();
    const std::string svg = readFile(dir.file("h1.svg"));
    // Two rectangles with equal hatched brushes produce one pattern inside one <defs>, and both
    // fill from it by the same id.
    EXPECT_EQ(Count(svg, "<pattern "), 1);
    EXPECT_EQ(Count(svg, "<defs>"), 1);
    EXPECT_EQ(Count(svg, "fill=\"url(#gtPattern0)\"  style=\"stroke:#000000; stroke-width:1;\" />"), 2) << svg;
    // The pattern is drawn as a red diamond within a 5-unit tile, and the <defs> block closes the
    // file just before </svg>.
    EXPECT_NE(svg.find("<path fill=\"none\" stroke=\"#FF0000\" d=\"M 2.5 0 L 0 2.5 L 2.5 5 L 5 2.5 z\" />\r\n"
                       "</pattern>\r\n\r\n</defs>\r\n</svg>"),
        std::string::npos)
        << svg;
    // The definitions come after the shapes that use them.
    EXPECT_LT(svg.find("<rect"), svg.find("<defs>"));
    if (HaveSvgReaders())
        ExpectReadable(dir.file("h1.svg"), dir);
}

TEST(SvgEngine, AnImageUsedTwiceIsOneSideFileAndNumberingGoesOnAcrossDocuments)
{
    TempDir dir;
    auto engine = MakeImageEngine<TgtSVGEngine>(dir, "code");
    RenderTwoImages(*engine);
    const std::string svg = readFile(dir.file("code1.svg"));
    // Both items point to one side file, so a picture used twice is written only once.
    EXPECT_EQ(Count(svg, "xlink:href=\"code_1_I.jpg\""), 2) << svg;
    EXPECT_TRUE(fs::exists(dir.file("code_1_I.jpg")));
    EXPECT_FALSE(fs::exists(dir.file("code_2_I.jpg")));
    // The side file is no page file.
    RenderTwoImages(*engine);
    EXPECT_TRUE(fs::exists(dir.file("code_2_I.jpg")));
    // The rewritten page now refers to the second document's side file.
    EXPECT_EQ(Count(readFile(dir.file("code1.svg")), "xlink:href=\"code_2_I.jpg\""), 2);
    if (!HaveSvgReaders() || !HaveImageReaders())
        GTEST_SKIP();
    // The JPEG keeps the picture's own 20 x 10 size rather than the size of either item.
    EXPECT_EQ(Probe({ "info", dir.file("code_2_I.jpg") }), "JPEG RGB 20 10");
    ExpectReadable(dir.file("code1.svg"), dir);
    // rsvg-convert found the side file: its blue is on the drawn page.
    EXPECT_EQ(Probe({ "pixel", dir.file("code1.svg.png"), "110", "205" }), "0 0 254");
}

TEST(SvgEngine, OnlyJpegAndPngImages)
{
    // The engine is created directly here because only its settings are checked and no pages are
    // written.
    TgtSVGEngine engine;
    std::string message;
    engine.OnErrorMessage = [&](TgtCustomDocumentEngine&, const std::exception& e) { message = e.what(); };
    EXPECT_EQ(engine.ImageSettings.OutputImageFormat, TgtOutputImageFormat::ifJPEG);
    EXPECT_TRUE(engine.SetOutputImageFormat(TgtOutputImageFormat::ifPNG));
    // A refused format is reported through OnErrorMessage, returns false, and leaves the PNG set
    // just before in place.
    EXPECT_FALSE(engine.SetOutputImageFormat(TgtOutputImageFormat::ifBMP));
    EXPECT_EQ(message, "The SVG supports only JPEG and PNG image formats");
    EXPECT_EQ(engine.ImageSettings.OutputImageFormat, TgtOutputImageFormat::ifPNG);
}
