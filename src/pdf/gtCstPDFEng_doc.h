#pragma once
// The PDF writer's per-document state: made when document output begins, released when it
// ends. Private to the writer's source files.
#include "engine/gtDocTypes.h"
#include "pdf/gtCstPDFEng_objects.h"
#include "pdf/gtCstPDFEng_output.h"
#include "pdf/gtPDFContent.h"
#include "pdf/gtPDFCrypt.h"
#include "pdf/gtPDFFont.h"

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace lumatype::pdf {

struct TgtPageInfo {
    int ObjectNumber = 0;
    double Width = 0, Height = 0;  // points
};

// The state of the page being written, made afresh for each page.
struct PdfPage {
    PdfContent content;
    std::string sideObjects;                            // image objects, written after the page's content stream
    std::vector<std::pair<uint64_t, int>> sideOffsets;  // offset inside sideObjects, number
    std::string annotRefs;
    int pageObject = 0, contentsObject = 0, lengthObject = 0;
    int clipDepth = 0;    // clips opened with " q " and not yet closed
    bool inPath = false;  // between begin-path and the item that paints or drops the path
    bool figureClosed = false;
    PdfContent pathData;  // geometry collected inside a path bracket

    // Closes the open clips (" Q " each).
    void closeClips()
    {
        for (; clipDepth > 0; --clipDepth)
            content.raw(" ").op("Q").raw(" ");
    }
};

// One written variant of an image of the engine's image list.
struct TgtPDFImageSettings {
    TgtOutputImageFormat Format = TgtOutputImageFormat::ifBMP;
    int JPEGQuality = 0;
    TgtPixelFormat PixelFormat = TgtPixelFormat::pf24bit;
    int Width = 0, Height = 0;
    std::string Name;  // image index + variant index
    int Number = 0;
};

struct PdfDocument {
    explicit PdfDocument(std::unique_ptr<ByteSink> out)
        : sink(std::move(out))
        , objects(*sink)
    {
    }

    std::unique_ptr<ByteSink> sink;
    PdfObjectWriter objects;
    std::vector<TgtPageInfo> pages;
    std::vector<std::unique_ptr<TgtPDFFont>> fonts;
    // FontIndex's last answer: the key it matched, the list's length then, the index.
    struct FontIndexAnswer {
        std::string name;
        std::uint8_t charset = 0;
        bool bold = false, italic = false, glyphAddressed = false;
        std::size_t listSize = 0;
        int index = -1;
    } lastFontIndex;
    std::vector<std::pair<std::string, int>> patterns;  // name, object number
    std::map<int, std::vector<TgtPDFImageSettings>> imageVariants;
    std::set<std::string> imageNames;  // the names of imageVariants, each used once
    // The tiling patterns of a tiled background picture, one per page height: the picture's
    // size and the pattern's vertical offset (tiles start at the page's top left), in points.
    struct TilePattern {
        std::string name;
        double width = 0, height = 0, offsetY = 0;
    };
    std::vector<TilePattern> tilePatterns;
    std::string creationDate;
    std::unique_ptr<TgtPDFEncryption> crypt;
    std::string fileName;  // with extension, for the file identifier
    int outlineRoot = 0;
    std::string catalog;  // the catalog body as written (empty until it is)
    std::map<int, int> reservedPages;  // page number -> object number, for pages not begun yet
    std::map<std::string, std::string> fontSpelling;  // item font name -> installed spelling
    std::unordered_map<uint64_t, double> charWidths;  // (font index, character) -> pixels
    // The same for characters below 256, by font index; NaN where not measured yet.
    std::vector<std::array<double, 256>> lowCharWidths;
    // The font size the last text object set, and the number as written: most text of a
    // document is in one size, formatted once here instead of for every text item.
    struct WrittenSize {
        double size = -1;
        PdfContent text;
    } lastTextSize;
    // The starts of plain text objects written lately (from "q" to the character spacing), by
    // what they are made of; a page's runs take turns between a few colours and fonts, and the
    // start of each is copied rather than written operand by operand again. A slot per hash
    // of its key, the last start of that hash kept.
    struct TextStart {
        int font = -1;  // -1: an empty slot
        int renderMode = 0, rise = 0;
        Color color = 0;  // resolved
        std::uint64_t sizeBits = 0, spacingBits = 0;
        std::string text;
        bool operator==(const TextStart& o) const
        {
            return font == o.font && renderMode == o.renderMode && rise == o.rise && color == o.color
                && sizeBits == o.sizeBits && spacingBits == o.spacingBits;
        }
    };
    std::array<TextStart, 32> textStarts;

    PdfPage page;  // the page being written

    PdfOutput output(const TgtCompression& compression) { return PdfOutput { objects, compression, crypt.get() }; }
    // The object number of page n (1-based): the written page's, else one reserved now for a page
    // not begun yet, so that links and actions may name a later page.
    int pageObject(int n)
    {
        if (n < 1)
            return 0;
        if (static_cast<size_t>(n) <= pages.size() && pages[static_cast<size_t>(n - 1)].ObjectNumber > 0)
            return pages[static_cast<size_t>(n - 1)].ObjectNumber;
        auto [it, added] = reservedPages.try_emplace(n, 0);
        if (added)
            it->second = objects.allocate();
        return it->second;
    }
    // The number page n is written under: the one reserved for it, else a new one.
    int takePageObject(int n)
    {
        auto it = reservedPages.find(n);
        if (it == reservedPages.end())
            return objects.allocate();
        const int number = it->second;
        reservedPages.erase(it);
        return number;
    }
    int patternNumber(const std::string& name)
    {
        for (const auto& [n, number] : patterns)
            if (n == name)
                return number;
        patterns.emplace_back(name, objects.allocate());
        return patterns.back().second;
    }
};

}  // namespace lumatype::pdf
