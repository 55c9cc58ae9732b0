#include "app/RichTextPrinter.h"

#include "app/PainterCanvas.h"
#include "platform/Error.h"
#include "platform/richedit/RichTextPages.h"

#include <QPainter>
#include <QPrinter>
#include <filesystem>

namespace lumatype::app {

int PaintRichTextPages(RichEdit& edit, QPrinter& printer, const PrintDecoration& bands)
{
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error("The printer could not be started: " + printer.printerName().toStdString());
    PainterCanvas canvas(painter);
    const PrintPageSetup setup { printer.pageLayout() };
    const int ppi = canvas.deviceResolution();
    const Rect rect = setup.TextRectTwips(ppi);
    // "<%PgCnt%>" on the first page needs the count: the pages are laid out once before drawing.
    int pageCount = 0;
    if (bands.decoration.HasBands())
        pageCount = std::max(1,
            FormatRichTextPages(
                edit, rect, 0, -1, [&](int) { return &canvas; }, false));
    auto px = [ppi](int twips) { return int(std::int64_t(twips) * ppi / 1440); };
    const Rect area { px(rect.left), px(rect.top), px(rect.right), px(rect.bottom) };
    const int pageHeight = int(printer.pageLayout().fullRect(QPageLayout::Inch).height() * ppi);
    int pages = FormatRichTextPages(edit, rect, 0, -1, [&](int n) -> Canvas* {
        if (n > 1 && !printer.newPage())
            return nullptr;
        PaintPageBands(painter, bands, area, pageHeight, ppi, n, std::max(pageCount, n));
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
    dialogs_->preview(parent, printer, [this](QPrinter* target) { PaintRichTextPages(richEdit_, *target, bands_); });
}

bool RichTextPrinter::Print(QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    applySetup(printer);
    if (!dialogs_->print(parent, printer))
        return false;
    PaintRichTextPages(richEdit_, printer, bands_);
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
        pages = PaintRichTextPages(richEdit_, printer, bands_);
        std::filesystem::rename(part, target);
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove(part, ignored);
        throw;
    }
    return pages;
}

}  // namespace lumatype::app
