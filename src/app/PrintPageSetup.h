#pragma once
// The page model of printing and preview: paper, orientation and margins, kept by the window for
// the run and saved in Properties.ini. The first setup lays the text into the same rectangle as
// the document export (25 px from the top left corner to 600 × 800 px of an A4 page at 96 px
// per inch), so a preview shows the pages a PDF export writes.
#include "platform/Geometry.h"

#include <QPageLayout>
#include <QString>

namespace lumatype::app {

struct PrintPageSetup {
    QPageLayout layout = DefaultLayout();

    static QPageLayout DefaultLayout();
    // The text rectangle in twips on a page at `dpi` (full-page coordinates).
    Rect TextRectTwips(int dpi) const;

    // Properties.ini, section "ComponentPrinter": a missing or unreadable entry keeps the default.
    static PrintPageSetup Load(const QString& iniPath);
    void Save(const QString& iniPath) const;
};

}  // namespace lumatype::app
