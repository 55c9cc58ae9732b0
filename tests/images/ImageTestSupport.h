#pragma once
// Driving the image writers in tests: engines set up as the application sets them up, small
// rich texts, and the independent readers (PIL through image_probe.py, pngcheck, jpeginfo,
// ImageMagick, xmllint, rsvg-convert) that check what they write.
#include "engine/gtCstDocEng.h"
#include "support/TestPaths.h"

#include <memory>
#include <string>
#include <vector>

namespace lumatype::test {

// Pixels, the file `dir`/name.<ext>, no setup dialog, nothing opened after.
template <class Engine> std::unique_ptr<Engine> MakeImageEngine(const TempDir& dir, const std::string& name = "code")
{
    auto engine = std::make_unique<Engine>();
    engine->SetMeasurementUnit(muPixels);
    engine->Preferences().ShowSetupDialog = false;
    engine->Preferences().OpenAfterCreate = false;
    engine->SetFileName(dir.file(name + "." + engine->FileExtension));
    return engine;
}

// A small rich text: `lines` lines of black Courier New 10 pt text.
std::string SmallRtf(int lines = 1, const std::string& text = "Hello page image");

// BeginDoc, the application's RenderRichTextString call, EndDoc.
void RenderRtf(TgtCustomDocumentEngine& engine, const std::string& rtf);

// One item document: BeginDoc, `item` added to page 1, EndDoc.
void RenderItem(TgtCustomDocumentEngine& engine, std::shared_ptr<TgtDocumentItem> item);

lumatype::Font Courier(int points = 10);
std::shared_ptr<TgtTextItem> Text(
    const std::u16string& text, double x, double y, lumatype::Brush brush = lumatype::Brush::clear());

// image_probe.py with arguments; its output without the final line end. Fails the test when
// the probe fails.
std::string Probe(const std::vector<std::string>& args);
bool HaveImageReaders();

// Chunks of a PNG file: type and data, in file order (empty when the file is not a PNG).
struct PngChunk {
    std::string type, data;
};
std::vector<PngChunk> PngChunks(const std::string& png);

}  // namespace lumatype::test
