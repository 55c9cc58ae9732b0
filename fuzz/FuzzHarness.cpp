#include "FuzzHarness.h"

#include "convert/ProjectFile.h"
#include "engine/gtMetafileProcessor.h"
#include "engine/gtMetafileTarget.h"
#include "formatter/ConfigurationText.h"
#include "highlight/dcSyntaxParser.h"
#include "pdf/gtPDFFont_subset.h"
#include "platform/Dib.h"
#include "platform/Error.h"
#include "platform/FontFaceData.h"
#include "platform/IniFile.h"
#include "platform/RasterCanvas.h"
#include "platform/TextCharset.h"
#include "platform/TextEncoding.h"
#include "platform/emf/EmfDump.h"
#include "platform/emf/EmfPlayer.h"
#include "platform/emf/EmfReader.h"
#include "platform/emf/EmfRecorder.h"
#include "platform/richedit/RichEdit.h"
#include "platform/richedit/RichTextPages.h"

#include <cstdint>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace lumatype::fuzz {
namespace {

std::span<const std::uint8_t> bytesOf(std::string_view data)
{
    return { reinterpret_cast<const std::uint8_t*>(data.data()), data.size() };
}

// A file of this process that holds the input, for the readers that take a path.
std::string asFile(std::string_view data)
{
    static const std::string path = "/tmp/lumatype-fuzz-" + std::to_string(::getpid()) + ".ini";
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(data.data(), std::streamsize(data.size()));
    return path;
}

// The lines of the input, at most `most` of them.
std::vector<std::string> linesOf(std::string_view data, size_t most)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= data.size() && lines.size() < most) {
        size_t end = data.find('\n', start);
        if (end == std::string_view::npos)
            end = data.size();
        lines.emplace_back(data.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

void iniFile(std::string_view data)
{
    IniFile ini(asFile(data));
    for (const auto& section : ini.ReadSections()) {
        ini.ReadSectionValues(section);
        for (const auto& key : ini.ReadSection(section)) {
            ini.ReadInteger(section, key, 0);
            ini.ReadBool(section, key, false);
        }
    }
    int value;
    IniFile::ParseInteger(std::string(data), value);
}

void formatterConfiguration(std::string_view data) { FormatterConfigurationText(IniFile(asFile(data))); }

void schemeFile(std::string_view data)
{
    TSyntaxParser parser;
    try {
        parser.BeginUpdate();
        parser.SyntaxScheme().LoadFromText(data);
        parser.Rebuild();
        parser.EndUpdate();
    } catch (const Error&) {
        return;
    }
    // The scheme at work on its own text.
    std::uint32_t state = 0;
    for (const auto& line : linesOf(data, 64)) {
        std::string attrs(line.size(), '\0');
        state = parser.ParseLine(line, state, attrs);
    }
}

void rtfDocument(std::string_view data)
{
    RichEdit edit;
    edit.loadFromString(data);
    std::vector<std::unique_ptr<emf::EmfRecorder>> pages;
    FormatRichTextPages(edit, RichTextRectTwips(25, 25, 600, 800, 96), 0, -1, [&](int n) -> Canvas* {
        if (n > 8)
            return nullptr;
        pages.push_back(std::make_unique<emf::EmfRecorder>(794, 1123));
        return pages.back().get();
    });
    for (auto& page : pages)
        page->finish();
}

void metafile(std::string_view data)
{
    emf::EmfReader reader(bytesOf(data));
    emf::dumpMetafile(reader);
    RasterCanvas canvas(64, 64);
    emf::EmfPlayer(reader).play(canvas);
    TgtItemList items, texts;
    std::vector<TgtGraphicPtr> images;
    TgtMetafileTarget target { items, texts, images };
    TgtMetafileProcessor(target).Process(bytesOf(data), 0, 0);
}

void dib(std::string_view data)
{
    ParseDibHeader(bytesOf(data));
    ReadPackedDib(bytesOf(data));
}

void trueTypeFont(std::string_view data)
{
    static FT_Library library = [] {
        FT_Library made = nullptr;
        FT_Init_FreeType(&made);
        return made;
    }();
    try {
        FontFaceData face(library, asFile(data), 0);
        face.outlineMetrics(12);
    } catch (const Error&) {
    }
    std::set<std::uint16_t> glyphs { 0, 1, 2, 3, 36, 68, 100, 1000 };
    pdf::SubsetTrueTypeFont(data, glyphs);
}

// What a page's bytes are read as: the declared charset, the detector's, and the text written
// back in the encoding it was read in.
void charsetSniffing(std::string_view data)
{
    if (auto declared = DeclaredCharset(data))
        if (auto utf8 = CharsetToUtf8(data, *declared))
            Utf8ToCharset(*utf8, *declared);
    DetectedCharset(data);
    const DecodedText decoded = DecodeText(data);
    EncodeTextWithReferences(decoded.utf8, decoded.encoding, decoded.charset);
    TTextEncoding encoding = decoded.encoding;
    EncodeText(decoded.utf8, encoding, decoded.charset);
}

void projectFile(std::string_view data)
{
    const std::string path = asFile(data);
    LoadProjectFile(path);
    RecentProjects recent(path);
}

}  // namespace

std::span<const Harness> Harnesses()
{
    static const Harness table[] = {
        { "ini", iniFile },
        { "config", formatterConfiguration },
        { "scheme", schemeFile },
        { "rtf", rtfDocument },
        { "emf", metafile },
        { "dib", dib },
        { "truetype", trueTypeFont },
        { "charset", charsetSniffing },
        { "project", projectFile },
    };
    return table;
}

void Run(const Harness& harness, std::string_view bytes)
{
    try {
        harness.run(bytes);
    } catch (const Error&) {
    }
}

}  // namespace lumatype::fuzz
