#include "app/RichTextPrinter.h"

#include "app/PainterCanvas.h"
#include "platform/Error.h"
#include "platform/SystemInfo.h"
#include "platform/richedit/RichTextPages.h"

#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <filesystem>
#include <string>

namespace lumatype::app {

std::vector<int> PrintedPages(int pageCount, int from, int to, int copies, bool collate)
{
    if (from <= 0 && to <= 0) {
        from = 1;
        to = pageCount;
    }
    from = std::max(from, 1);
    to = to <= 0 ? pageCount : std::min(to, pageCount);
    copies = std::max(copies, 1);
    std::vector<int> order;
    if (from > to)
        return order;
    for (int outer = 0; outer < (collate ? copies : to - from + 1); ++outer)
        for (int inner = 0; inner < (collate ? to - from + 1 : copies); ++inner)
            order.push_back(from + (collate ? inner : outer));
    return order;
}

int PaintRichTextPages(RichEdit& edit, QPrinter& printer, const PrintDecoration& bands)
{
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error("The printer could not be started: " + printer.printerName().toStdString());
    // Drawn in the engines' screen pixels, scaled to the printer: the pages break where an
    // export's do.
    const int ppi = screenPPI();
    painter.scale(double(printer.logicalDpiX()) / ppi, double(printer.logicalDpiY()) / ppi);
    PainterCanvas canvas(painter, ppi);
    const PrintPageSetup setup { printer.pageLayout() };
    const Rect rect = setup.TextRectTwips();
    // The pages are laid out once to know where each begins ("<%PgCnt%>" on the first page needs
    // the count too); then those the print dialog asked for are drawn, each from its start.
    std::vector<int> starts;
    FormatRichTextPages(
        edit, rect, 0, -1, [&](int) { return &canvas; }, false, &starts);
    if (starts.empty())
        starts.push_back(0);
    const int pageCount = int(starts.size());
    // A printer of the print system makes the copies itself; a PDF file gets them drawn.
    const int copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
    const std::vector<int> order
        = PrintedPages(pageCount, printer.fromPage(), printer.toPage(), copies, printer.collateCopies());
    if (order.empty()) {
        printer.abort();
        painter.end();
        edit.releaseLayoutCache();
        throw Error("The pages chosen (from " + std::to_string(printer.fromPage()) + " to "
            + std::to_string(printer.toPage()) + ") are not in the document, which has " + std::to_string(pageCount)
            + (pageCount == 1 ? " page" : " pages"));
    }
    auto px = [ppi](int twips) { return int(std::int64_t(twips) * ppi / 1440); };
    const Rect area { px(rect.left), px(rect.top), px(rect.right), px(rect.bottom) };
    const int pageHeight = int(printer.pageLayout().fullRect(QPageLayout::Inch).height() * ppi);
    int sheets = 0;
    for (int page : order) {
        if (sheets > 0 && !printer.newPage())
            break;
        PaintPageBands(painter, bands, area, pageHeight, ppi, page, pageCount);
        edit.formatRange(canvas, rect, rect, starts[std::size_t(page - 1)], -1, true);
        ++sheets;
    }
    edit.releaseLayoutCache();
    painter.end();
    return sheets;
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
