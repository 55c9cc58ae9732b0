#pragma once
// A Canvas on a QPainter: the printing and preview device. Logical units are pixels at the
// resolution given (the device's unless said): printing gives the engines' screen resolution on a
// painter scaled to the printer, so the rich-text layout measures its fonts as the document
// engines do, breaks lines and pages where they do, and places every glyph at their advances. Text is drawn as
// glyph runs of the face FontManager matched; fills, lines and rectangles cover what the text
// layout and page backgrounds draw.
#include "platform/Canvas.h"

#include <QHash>
#include <QRawFont>
#include <QString>

class QPainter;

namespace lumatype {
struct FontFace;
}

namespace lumatype::app {

class PainterCanvas : public Canvas {
public:
    // Draws on `painter` (already begun on its device); the resolution is the device's.
    explicit PainterCanvas(QPainter& painter);
    // Logical units of `resolution` pixels per inch; the painter is already scaled to them.
    PainterCanvas(QPainter& painter, int resolution);

protected:
    int doDeviceResolution() const override { return resolution_; }
    void doExtTextOut(
        Point p, std::uint32_t options, const Rect* rect, std::u16string_view text, std::span<const int> dx) override;
    void doFillRect(const Rect& r, const Brush& brush) override;
    void doRectangle(const Rect& r) override;
    void doLineTo(Point p) override;

private:
    // The face at an em size, loaded once per canvas (a print job asks for few of them).
    QRawFont rawFont(const FontFace& face, int pixelSize);

    QPainter& painter_;
    QHash<QString, QRawFont> fonts_;
    int resolution_;
};

}  // namespace lumatype::app
