#pragma once
// The page model of printing and preview: paper, orientation and margins, kept by the window for
// the run and saved in Properties.ini (convert/PageSetup, which the paged exports read too, so a
// preview shows the pages an export writes). A setup nobody has chosen is A4 portrait within the
// default printer's printable area, or with small margins when no printer is known.
#include "convert/PageSetup.h"
#include "platform/Geometry.h"

#include <QPageLayout>
#include <QString>

namespace lumatype::app {

struct PrintPageSetup {
    QPageLayout layout = DefaultLayout();

    static QPageLayout DefaultLayout();
    // The text rectangle in twips (full-page coordinates), that of the paged exports.
    Rect TextRectTwips() const;
    // The same page for the exports.
    PageSetup Plain() const;
    static QPageLayout ToLayout(const PageSetup& setup);

    // Properties.ini, section "ComponentPrinter": a missing or unreadable entry keeps the default.
    static PrintPageSetup Load(const QString& iniPath);
    void Save(const QString& iniPath) const;
};

}  // namespace lumatype::app
