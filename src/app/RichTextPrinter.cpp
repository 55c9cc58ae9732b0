#include "app/RichTextPrinter.h"

#include "app/PainterCanvas.h"
#include "platform/Error.h"
#include "platform/richedit/RichTextPages.h"

#include <QPainter>
#include <QPrinter>
#include <filesystem>

namespace lumatype::app {

int PaintRichTextPages(RichEdit& edit, QPrinter& printer)
{
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error("The printer could not be started: " + printer.printerName().toStdString());
    PainterCanvas canvas(painter);
    const PrintPageSetup setup { printer.pageLayout() };
    const Rect rect = setup.TextRectTwips(canvas.deviceResolution());
    int pages = FormatRichTextPages(edit, rect, 0, -1, [&](int n) -> Canvas* {
        if (n > 1 && !printer.newPage())
            return nullptr;
        return &canvas;
    });
    painter.end();
    return std::max(pages, 1);
}

RichTextPrinter::RichTextPrinter(const QString& propertiesPath, std::unique_ptr<PrintDialogs> dialogs)
    : propertiesPath_(propertiesPath)
    , dialogs_(dialogs ? std::move(dialogs) : std::make_unique<WidgetPrintDialogs>())
    , setup_(PrintPageSetup::Load(propertiesPath))
{
}

RichTextPrinter::~RichTextPrinter() = default;

void RichTextPrinter::applySetup(QPrinter& printer) const
{
    printer.setFullPage(true);
    printer.setPageLayout(setup_.layout);
}

void RichTextPrinter::PageSetup(QWidget* parent)
{
    QPageLayout layout = setup_.layout;
    if (!dialogs_->pageSetup(parent, layout))
        return;
    setup_.layout = layout;
    try {
        setup_.Save(propertiesPath_);
    } catch (const std::exception&) {
        // A read-only data folder keeps the page setup for this run only.
    }
}

void RichTextPrinter::Preview(QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    applySetup(printer);
    dialogs_->preview(parent, printer, [this](QPrinter* target) { PaintRichTextPages(richEdit_, *target); });
}

bool RichTextPrinter::Print(QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    applySetup(printer);
    if (!dialogs_->print(parent, printer))
        return false;
    PaintRichTextPages(richEdit_, printer);
    return true;
}

int RichTextPrinter::PrintToFile(const QString& pdfPath)
{
    QPrinter printer(QPrinter::HighResolution);
    applySetup(printer);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // Written under a temporary name and renamed, so a failed job leaves no half file.
    const std::filesystem::path target = pdfPath.toStdString();
    const std::filesystem::path part = target.string() + ".part";
    printer.setOutputFileName(QString::fromStdString(part.string()));
    int pages = 0;
    try {
        pages = PaintRichTextPages(richEdit_, printer);
        std::filesystem::rename(part, target);
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove(part, ignored);
        throw;
    }
    return pages;
}

}  // namespace lumatype::app
