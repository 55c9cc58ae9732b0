#include "app/PrintPageBands.h"

#include "app/QtColor.h"
#include "engine/gtVariables.h"
#include "platform/CodePage.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>

namespace lumatype::app {

namespace {

void paintBand(QPainter& painter, const std::string& templ, const QRect& box, int ruleY, int textLeft, int textRight,
    const TgtVariableValues& values)
{
    if (templ.empty())
        return;
    const auto parts = SplitBandTemplate(templ);
    const Qt::Alignment aligns[] = { Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight };
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].empty())
            continue;
        const std::u16string text = ExpandTextVariables(Utf8ToUtf16(parts[i]), values);
        painter.drawText(box, int(aligns[i] | Qt::AlignVCenter) | Qt::TextSingleLine,
            QString::fromUtf16(text.data(), qsizetype(text.size())));
    }
    painter.save();
    painter.setPen(QPen(ToQColor(kBandRuleColor), 0));
    painter.drawLine(textLeft, ruleY, textRight, ruleY);
    painter.restore();
}

}  // namespace

void PaintPageBands(QPainter& painter, const PrintDecoration& bands, const Rect& textArea, int pageHeight, int ppi,
    int page, int pageCount)
{
    if (ResolveColor(bands.background) != clWhite) {
        const QRectF device(0, 0, painter.device()->width(), painter.device()->height());
        painter.fillRect(painter.transform().inverted().mapRect(device), ToQColor(bands.background));
    }
    if (!bands.decoration.HasBands())
        return;
    painter.save();
    QFont font(QString::fromLatin1(kBandFontName));
    font.setPixelSize(std::max(1, kBandFontSize * ppi / 72));
    painter.setFont(font);
    painter.setPen(ToQColor(bands.text));
    const int lineHeight = QFontMetrics(font, painter.device()).height();
    const BandBoxes boxes = PlaceBandBoxes(textArea, pageHeight, lineHeight, ppi);
    TgtVariableValues values;
    values.withPageVariables = true;
    values.page = page;
    values.pageCount = pageCount;
    values.calc = SourceVariables(bands.sourcePath);
    auto qrect = [](const Rect& r) { return QRect(r.left, r.top, r.width(), r.height()); };
    paintBand(painter, bands.decoration.Header, qrect(boxes.header), boxes.headerRuleY, textArea.left, textArea.right,
        values);
    paintBand(painter, bands.decoration.Footer, qrect(boxes.footer), boxes.footerRuleY, textArea.left, textArea.right,
        values);
    painter.restore();
}

}  // namespace lumatype::app
