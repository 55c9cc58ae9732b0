#include "app/PainterCanvas.h"

#include "app/QtColor.h"
#include "platform/FontManager.h"
#include "platform/TextShaping.h"

#include <QFont>
#include <QGlyphRun>
#include <QPaintDevice>
#include <QPainter>
#include <QRawFont>
#include <algorithm>
#include <vector>

namespace lumatype::app {
namespace {

QRectF rectF(const Rect& r)
{
    const Rect n = r.normalized();
    return QRectF(n.left, n.top, n.width(), n.height());
}

}  // namespace

PainterCanvas::PainterCanvas(QPainter& painter)
    : PainterCanvas(painter, painter.device() ? painter.device()->logicalDpiY() : 96)
{
}

PainterCanvas::PainterCanvas(QPainter& painter, int resolution)
    : painter_(painter)
    , resolution_(resolution)
{
}

QRawFont PainterCanvas::rawFont(const FontFace& face, int pixelSize)
{
    const QString key = QString::fromStdString(face.path) + '#' + QString::number(pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end())
        return *it;
    // The face through the desktop's font database, so that a PDF printer knows its file and
    // embeds it (with the text readers extract); the file itself when the database gives another.
    QFont font(QString::fromStdString(face.family));
    font.setStyleName(QString::fromStdString(face.style));
    font.setPixelSize(pixelSize);
    font.setHintingPreference(QFont::PreferNoHinting);
    QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid() || raw.familyName().compare(font.family(), Qt::CaseInsensitive) != 0
        || raw.styleName().compare(font.styleName(), Qt::CaseInsensitive) != 0)
        raw = QRawFont(QString::fromStdString(face.path), pixelSize, QFont::PreferNoHinting);
    return *fonts_.insert(key, raw);
}

void PainterCanvas::doExtTextOut(
    Point at, std::uint32_t options, const Rect* rect, std::u16string_view text, std::span<const int> dx)
{
    const DeviceContextState& st = state();
    if (rect && (options & ETO_OPAQUE))
        painter_.fillRect(rectF(*rect), ToQColor(st.backgroundColor));
    if (text.empty())
        return;

    FontManager& fonts = FontManager::instance();
    const TextMetrics tm = fonts.metrics(st.font);
    // The text as glyphs of each face it is drawn in, in visual order, shaped.
    std::vector<double> advances(dx.begin(), dx.end());
    const ShapedText shaped = fonts.shape(st.font, text, advances, options & ETO_RTLREADING);
    const double width = shaped.width;

    const Point ref = (st.textAlign & TA_UPDATECP) ? st.currentPosition : at;
    double x0 = 0;
    if ((st.textAlign & TA_HORZ_MASK) == TA_RIGHT)
        x0 = -width;
    else if ((st.textAlign & TA_HORZ_MASK) == TA_CENTER)
        x0 = -width / 2.0;
    double baseline = tm.ascent;
    if ((st.textAlign & TA_VERT_MASK) == TA_BASELINE)
        baseline = 0;
    else if ((st.textAlign & TA_VERT_MASK) == TA_BOTTOM)
        baseline = -tm.descent;

    painter_.save();
    if (rect && (options & ETO_CLIPPED))
        painter_.setClipRect(rectF(*rect), Qt::IntersectClip);
    painter_.translate(ref.x, ref.y);
    if (st.font.escapement != 0)
        painter_.rotate(-st.font.escapement / 10.0);
    if (st.backgroundMode == OPAQUE)
        painter_.fillRect(QRectF(x0, baseline - tm.ascent, width, tm.height), ToQColor(st.backgroundColor));

    painter_.setPen(ToQColor(st.textColor));
    for (std::size_t f = 0; f < shaped.faces.size(); ++f) {
        const FontFace& face = shaped.faces[f].face;
        const TextMetrics m = fonts.metrics(shaped.faces[f].font);
        const int em = std::max(1, m.height - m.internalLeading);
        QRawFont raw = rawFont(face, em);
        if (!raw.isValid())
            continue;
        QList<quint32> glyphs;
        QList<QPointF> positions;
        for (const ShapedGlyph& g : shaped.glyphs)
            if (g.face == f) {
                glyphs.push_back(g.glyph);
                positions.push_back(QPointF(x0 + g.x, baseline - g.y));
            }
        if (glyphs.isEmpty())
            continue;
        QGlyphRun glyphRun;
        glyphRun.setRawFont(raw);
        glyphRun.setGlyphIndexes(glyphs);
        glyphRun.setPositions(positions);
        painter_.save();
        if (face.syntheticItalic)
            painter_.setTransform(QTransform(1, 0, -0.2, 1, 0.2 * baseline, 0), true);
        painter_.drawGlyphRun(QPointF(0, 0), glyphRun);
        if (face.syntheticBold)
            painter_.drawGlyphRun(QPointF(std::max(1, em / 24), 0), glyphRun);
        painter_.restore();
    }
    if (st.font.underline || st.font.strikeOut) {
        const OutlineMetrics om = fonts.outlineMetrics(st.font);
        const QColor color = ToQColor(st.textColor);
        if (st.font.underline)
            painter_.fillRect(
                QRectF(x0, baseline - om.underscorePosition, width, std::max(1, om.underscoreSize)), color);
        if (st.font.strikeOut)
            painter_.fillRect(QRectF(x0, baseline - om.strikeoutPosition, width, std::max(1, om.strikeoutSize)), color);
    }
    painter_.restore();
}

void PainterCanvas::doFillRect(const Rect& r, const Brush& brush)
{
    if (!brush.isNull())
        painter_.fillRect(rectF(r), ToQColor(brush.color));
}

void PainterCanvas::doRectangle(const Rect& r)
{
    const DeviceContextState& st = state();
    painter_.save();
    painter_.setPen(st.pen.isNull() ? QPen(Qt::NoPen) : QPen(ToQColor(st.pen.color), std::max(1, st.pen.width)));
    painter_.setBrush(st.brush.isNull() ? QBrush(Qt::NoBrush) : QBrush(ToQColor(st.brush.color)));
    painter_.drawRect(rectF(r));
    painter_.restore();
}

void PainterCanvas::doLineTo(Point p)
{
    const DeviceContextState& st = state();
    if (st.pen.isNull())
        return;
    painter_.save();
    painter_.setPen(QPen(ToQColor(st.pen.color), std::max(1, st.pen.width)));
    painter_.drawLine(QPointF(st.currentPosition.x, st.currentPosition.y), QPointF(p.x, p.y));
    painter_.restore();
}

}  // namespace lumatype::app
