#include "app/PrintPageSetup.h"

#include "platform/IniFile.h"
#include "platform/SystemInfo.h"
#include "platform/richedit/RichTextPages.h"

#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRectF>
#include <QSizeF>

namespace lumatype::app {
namespace {

// The default printer's unprintable margins on A4; none when no printer is known or it reports none.
std::optional<QMarginsF> printableMargins()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return std::nullopt;
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const QMarginsF m = printer.pageLayout().minimumMargins();
    const QMarginsF mm = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, m, printer.pageLayout().units())
                             .margins(QPageLayout::Millimeter);
    if (mm.left() <= 0 && mm.top() <= 0 && mm.right() <= 0 && mm.bottom() <= 0)
        return std::nullopt;
    return mm;
}

}  // namespace

QPageLayout PrintPageSetup::DefaultLayout()
{
    // Looked up once: the printer system is asked only by the first setup of the run.
    static const QMarginsF margins = printableMargins().value_or(QMarginsF(PageSetup::kDefaultMarginMm,
        PageSetup::kDefaultMarginMm, PageSetup::kDefaultMarginMm, PageSetup::kDefaultMarginMm));
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, margins, QPageLayout::Millimeter);
}

Rect PrintPageSetup::TextRectTwips() const
{
    // In whole screen pixels, as a document engine takes it: a printed page holds the lines of the
    // exported one, whatever the printer's resolution.
    const int ppi = screenPPI();
    const Rect px = Plain().TextAreaPx(ppi);
    return RichTextRectTwips(px.left, px.top, px.right, px.bottom, ppi);
}

PageSetup PrintPageSetup::Plain() const
{
    PageSetup s;
    const QPageSize size = layout.pageSize();
    const QSizeF mm = size.size(QPageSize::Millimeter);
    s.paper = size.id() == QPageSize::Custom ? std::string() : size.key().toStdString();
    s.paperWidthMm = std::min(mm.width(), mm.height());
    s.paperHeightMm = std::max(mm.width(), mm.height());
    s.landscape = layout.orientation() == QPageLayout::Landscape;
    const QMarginsF m = layout.margins(QPageLayout::Millimeter);
    s.marginLeftMm = m.left();
    s.marginTopMm = m.top();
    s.marginRightMm = m.right();
    s.marginBottomMm = m.bottom();
    return s;
}

QPageLayout PrintPageSetup::ToLayout(const PageSetup& s)
{
    QPageSize size;
    const QString key = QString::fromStdString(s.paper);
    for (int id = 0; id <= int(QPageSize::LastPageSize) && !key.isEmpty(); ++id)
        if (QPageSize::key(QPageSize::PageSizeId(id)) == key)
            size = QPageSize(QPageSize::PageSizeId(id));
    if (!size.isValid())
        size = QPageSize(QSizeF(s.paperWidthMm, s.paperHeightMm), QPageSize::Millimeter);
    return QPageLayout(size, s.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(s.marginLeftMm, s.marginTopMm, s.marginRightMm, s.marginBottomMm), QPageLayout::Millimeter);
}

PrintPageSetup PrintPageSetup::Load(const QString& iniPath)
{
    PrintPageSetup setup;
    const PageSetup defaults = setup.Plain();
    if (const auto saved = PageSetup::Read(IniFile(iniPath.toStdString()), defaults))
        setup.layout = ToLayout(*saved);
    return setup;
}

void PrintPageSetup::Save(const QString& iniPath) const
{
    IniFile ini(iniPath.toStdString());
    Plain().Write(ini);
}

}  // namespace lumatype::app
