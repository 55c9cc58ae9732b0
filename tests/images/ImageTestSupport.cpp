/*
 * Implements the image-test helpers: small Courier rich texts, one-call rendering of a rich text
 * or a single item between BeginDoc and EndDoc, Courier text items, the Python image_probe.py
 * runner and a PNG chunk splitter. Engines are expected to be prepared by MakeImageEngine before
 * these render into them.
 */
#include "ImageTestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace lumatype::test {

std::string SmallRtf(int lines, const std::string& text)
{
    std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fmodern Courier New;}}"
                      "{\\colortbl;\\red0\\green0\\blue0;}\\f0\\fs20\\cf1 ";
    // With more than one line, each line gets its number, so lines differ: "Hello page image 1",
    // "Hello page image 2".
    for (int i = 0; i < lines; ++i)
        rtf += text + (lines > 1 ? " " + std::to_string(i + 1) : "") + "\\par\n";
    return rtf + "}";
}

void RenderRtf(TgtCustomDocumentEngine& engine, const std::string& rtf)
{
    engine.BeginDoc();
    engine.RenderRichTextString(rtf, 0, -1, clWhite, 25, 25, 600, 800);
    engine.EndDoc();
}

void RenderItem(TgtCustomDocumentEngine& engine, std::shared_ptr<TgtDocumentItem> item)
{
    engine.BeginDoc();
    // The item joins the page opened by BeginDoc, which EndDoc then writes.
    engine.CurrentItems().push_back(std::move(item));
    engine.EndDoc();
}

lumatype::Font Courier(int points)
{
    lumatype::Font font = lumatype::Font::make("Courier New", points);
    font.charset = ANSI_CHARSET;
    font.color = clBlack;
    return font;
}

std::shared_ptr<TgtTextItem> Text(const std::u16string& text, double x, double y, lumatype::Brush brush)
{
    auto item = std::make_shared<TgtTextItem>();
    item->X = x;
    item->Y = y;
    item->Lines = { text };
    item->Font = Courier();
    item->Brush = brush;
    return item;
}

namespace {

// Debian's interpreter, where the python3-pil package installs PIL (another python3 may come
// first on PATH).
std::string Python()
{
    // Chosen once and kept for every later call.
    static const std::string python = std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    return python;
}

}  // namespace

std::string Probe(const std::vector<std::string>& args)
{
    std::vector<std::string> all = { sourceDir() + "/tests/images/image_probe.py" };
    all.insert(all.end(), args.begin(), args.end());
    RunOutput r = runProgram(Python(), all);
    EXPECT_EQ(r.status, 0) << r.err;
    // Trailing CR and LF are stripped so callers can compare output exactly.
    while (!r.out.empty() && (r.out.back() == '\n' || r.out.back() == '\r'))
        r.out.pop_back();
    return r.out;
}

bool HaveImageReaders()
{
    return runProgram(Python(), { "-c", "import PIL" }).status == 0 && haveProgram("pngcheck")
        && haveProgram("jpeginfo") && haveProgram("identify");
}

std::vector<PngChunk> PngChunks(const std::string& png)
{
    std::vector<PngChunk> chunks;
    // Anything without the eight-byte PNG signature yields no chunks.
    if (png.size() < 8 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0)
        return chunks;
    std::size_t at = 8;
    // Each chunk is a 4-byte big-endian length, a 4-byte type, the data and a 4-byte CRC, hence 12
    // bytes of framing; the CRC is skipped unchecked, and the loop stops at the first truncated
    // chunk.
    while (at + 12 <= png.size()) {
        const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(png[i])); };
        const std::uint32_t length = byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
        if (at + 12 + length > png.size())
            break;
        chunks.push_back({ png.substr(at + 4, 4), png.substr(at + 8, length) });
        at += 12 + length;
    }
    return chunks;
}

}  // namespace lumatype::test
