#pragma once
// The rich-text control: holds a document loaded from RTF (or plain text) and formats ranges
// of it into rectangles on a Canvas, as the document engine's rich-text rendering asks:
// formatRange() lays out lines from a character position until the next line does not fit,
// draws them, and returns the first character it did not lay out.
//
// Character positions count every character of the text once; a paragraph end counts as one
// character. textLength() adds one for the end of the text (the control's final paragraph
// mark), except that an empty document has length 0: so the engine's page loop, which stops
// when the returned position reaches textLength() - 1, stops exactly when nothing but the end
// of the text is left, and a text that fits exactly makes no extra page.
#include "platform/Geometry.h"
#include "platform/richedit/RtfDocument.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

namespace lumatype {

class Canvas;
class FontManager;

class RichEdit {
public:
    // Measures with `fonts` (FontManager::instance() of the calling thread when null).
    explicit RichEdit(FontManager* fonts = nullptr);
    ~RichEdit();
    RichEdit(const RichEdit&) = delete;
    RichEdit& operator=(const RichEdit&) = delete;

    // Replace the content: RTF when the bytes start with "{\rtf", plain text otherwise.
    // loadFromFile throws lumatype::Error naming the file when it cannot be read.
    void loadFromFile(const std::string& path);
    void loadFromStream(std::istream& in);
    void loadFromString(std::string_view bytes);
    // Replace the content with a document built elsewhere (as the RTF reader would build it).
    void loadDocument(RtfDocument&& doc);
    void clear();

    int textLength() const;
    // The characters laid out (see RtfDocument for '\r', '\v', '\f', '\t', U+FFFC).
    const std::u16string& text() const { return doc_.text; }
    const RtfDocument& document() const { return doc_; }

    // Lays out and (when `draw`) draws the characters from `from` up to `to` (-1: the end)
    // into `rect` on `canvas`; `rect` and `pageRect` are in twips (the device's logical units
    // are its pixels at canvas.deviceResolution()). Lines are placed from the top of `rect`
    // until the next one would pass its bottom; the first line is always placed, so every
    // call that has text to lay out advances. A page break ends the call, and a paragraph that
    // asks to start a page (\pagebb) starts the next one. Returns the first
    // character not laid out (the text's length in characters when all of it was).
    int formatRange(Canvas& canvas, const Rect& rect, const Rect& pageRect, int from, int to, bool draw);

    // Measures from now on with `fonts` (of the thread that lays out; null: the calling
    // thread's), forgetting what was measured with the previous ones.
    void useFonts(FontManager* fonts);
    FontManager* fonts() const { return fonts_; }

    // Forgets the fonts and widths measured for layout (the format-range request without a
    // range). The next formatRange measures afresh.
    void releaseLayoutCache();

private:
    struct Layout;
    void loaded();
    Layout& layout(int ppi);

    FontManager* fonts_;
    RtfDocument doc_;
    std::unique_ptr<Layout> layout_;
};

}  // namespace lumatype
