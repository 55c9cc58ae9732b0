#pragma once
// Printing of rich text: the window's hidden rich-text control, the page setup kept for the run,
// and the three print commands' dialogs. The control's text is laid into pages by the same
// format-range loop as the document export, drawn by a QPainter canvas at the printer's
// resolution; preview and print draw the same pages.
#include "app/PrintDialogs.h"
#include "app/PrintPageBands.h"
#include "app/PrintPageSetup.h"
#include "platform/richedit/RichEdit.h"

#include <QString>
#include <memory>
#include <vector>

class QPrinter;
class QWidget;

namespace lumatype::app {

// The pages printed, in order, for a document of `pageCount` pages: `from`..`to` (both 0: all;
// `to` 0: to the end), `copies` times, collated (1 2 3 1 2 3) or not (1 1 2 2 3 3). Empty when the
// range holds no page of the document.
std::vector<int> PrintedPages(int pageCount, int from, int to, int copies, bool collate);

// Draws the control's text onto `printer`'s pages with the printer's page layout (full-page
// coordinates, margins ours), and the header and footer of `bands` in the margins: the pages of
// the printer's range (its print dialog's), and its copies when the printer does not make them
// itself (a PDF file). Returns the number of sheets drawn; throws lumatype::Error when the printer
// cannot be started or the range holds no page of the document.
int PaintRichTextPages(RichEdit& edit, QPrinter& printer, const PrintDecoration& bands = {});

class RichTextPrinter {
public:
    // The page setup is read from, and kept in, the Properties.ini at `propertiesPath`.
    RichTextPrinter(const QString& propertiesPath, std::unique_ptr<PrintDialogs> dialogs);
    ~RichTextPrinter();

    RichEdit& richEdit() { return richEdit_; }
    PrintPageSetup& pageSetup() { return setup_; }
    void setDialogs(std::unique_ptr<PrintDialogs> dialogs) { dialogs_ = std::move(dialogs); }
    // The header and footer of the next print runs (the control's text carries the line numbers).
    void setDecoration(PrintDecoration bands) { bands_ = std::move(bands); }

    // Page Setup: on OK the choice is kept for the run and saved.
    void PageSetup(QWidget* parent);
    // Print Preview of the control's text, printing from the preview allowed.
    void Preview(QWidget* parent);
    // Print with the system print dialog (its range and copies). False when the dialog was cancelled.
    bool Print(QWidget* parent);
    // Print into a PDF file without a printer or a dialog, all pages once. Returns the number of pages.
    int PrintToFile(const QString& pdfPath);

private:
    void applySetup(QPrinter& printer) const;

    QString propertiesPath_;
    std::unique_ptr<PrintDialogs> dialogs_;
    RichEdit richEdit_;
    PrintPageSetup setup_;
    PrintDecoration bands_;
};

}  // namespace lumatype::app
