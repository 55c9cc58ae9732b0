#include "app/PrintPageSetup.h"

#include "platform/IniFile.h"
#include "platform/richedit/RichTextPages.h"

#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <cmath>

namespace lumatype::app {
namespace {

const char* kSection = "ComponentPrinter";
constexpr double kMmPerPixel = 25.4 / 96.0;

// Margins are stored in hundredths of a millimetre.
int hundredths(double mm) { return int(std::lround(mm * 100)); }

}  // namespace

QPageLayout PrintPageSetup::DefaultLayout()
{
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    const QMarginsF margins(
        25 * kMmPerPixel, 25 * kMmPerPixel, a4.width() - 600 * kMmPerPixel, a4.height() - 800 * kMmPerPixel);
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, margins, QPageLayout::Millimeter);
}

Rect PrintPageSetup::TextRectTwips(int dpi) const
{
    const QRectF full = layout.fullRect(QPageLayout::Inch);
    const QMarginsF m = layout.margins(QPageLayout::Inch);
    return RichTextRectTwips(
        m.left() * dpi, m.top() * dpi, (full.width() - m.right()) * dpi, (full.height() - m.bottom()) * dpi, dpi);
}

PrintPageSetup PrintPageSetup::Load(const QString& iniPath)
{
    PrintPageSetup setup;
    IniFile ini(iniPath.toStdString());
    const QString key = QString::fromStdString(ini.ReadString(kSection, "Paper", ""));
    QPageSize size;
    for (int id = 0; id <= int(QPageSize::LastPageSize) && !key.isEmpty(); ++id)
        if (QPageSize::key(QPageSize::PageSizeId(id)) == key)
            size = QPageSize(QPageSize::PageSizeId(id));
    const int width = ini.ReadInteger(kSection, "Paper Width", 0);
    const int height = ini.ReadInteger(kSection, "Paper Height", 0);
    if (!size.isValid() && width > 0 && height > 0)
        size = QPageSize(QSizeF(width / 100.0, height / 100.0), QPageSize::Millimeter);
    if (size.isValid())
        setup.layout.setPageSize(size);
    setup.layout.setOrientation(
        ini.ReadInteger(kSection, "Orientation", 0) == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
    const QMarginsF d = setup.layout.margins(QPageLayout::Millimeter);
    auto margin = [&](const char* name, double fallback) {
        const int v = ini.ReadInteger(kSection, name, -1);
        return v >= 0 ? v / 100.0 : fallback;
    };
    const QMarginsF m(margin("Margin Left", d.left()), margin("Margin Top", d.top()), margin("Margin Right", d.right()),
        margin("Margin Bottom", d.bottom()));
    // Margins that leave no room for text on this paper keep the defaults.
    const QSizeF paper = setup.layout.fullRect(QPageLayout::Millimeter).size();
    if (m.left() + m.right() < paper.width() && m.top() + m.bottom() < paper.height())
        setup.layout.setMargins(m);
    return setup;
}

void PrintPageSetup::Save(const QString& iniPath) const
{
    IniFile ini(iniPath.toStdString());
    ini.BeginUpdate();
    const QPageSize size = layout.pageSize();
    const QSizeF mm = size.size(QPageSize::Millimeter);
    ini.WriteString(kSection, "Paper", size.id() == QPageSize::Custom ? "" : size.key().toStdString());
    ini.WriteInteger(kSection, "Paper Width", hundredths(mm.width()));
    ini.WriteInteger(kSection, "Paper Height", hundredths(mm.height()));
    ini.WriteInteger(kSection, "Orientation", layout.orientation() == QPageLayout::Landscape ? 1 : 0);
    const QMarginsF m = layout.margins(QPageLayout::Millimeter);
    ini.WriteInteger(kSection, "Margin Left", hundredths(m.left()));
    ini.WriteInteger(kSection, "Margin Top", hundredths(m.top()));
    ini.WriteInteger(kSection, "Margin Right", hundredths(m.right()));
    ini.WriteInteger(kSection, "Margin Bottom", hundredths(m.bottom()));
    ini.EndUpdate();
}

}  // namespace lumatype::app
