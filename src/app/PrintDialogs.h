#pragma once
// The modal dialogs of printing: page setup, print preview and the system print dialog. The
// window asks through this interface so that tests can answer instead of a person.
#include <QPageLayout>
#include <functional>

class QPrinter;
class QWidget;

namespace lumatype::app {

class PrintDialogs {
public:
    virtual ~PrintDialogs() = default;
    // The page-setup dialog on `layout`; true on OK, with `layout` holding the choice.
    virtual bool pageSetup(QWidget* parent, QPageLayout& layout) = 0;
    // The print preview of `printer`'s pages, maximised and modal; `paint` draws the pages onto
    // the printer it is given (the preview's, or the one chosen when printing from the preview).
    virtual void preview(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter*)>& paint) = 0;
    // The system print dialog; true when the user chose to print.
    virtual bool print(QWidget* parent, QPrinter& printer) = 0;
};

// The dialogs a person sees (Qt Print Support).
class WidgetPrintDialogs : public PrintDialogs {
public:
    bool pageSetup(QWidget* parent, QPageLayout& layout) override;
    void preview(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter*)>& paint) override;
    bool print(QWidget* parent, QPrinter& printer) override;
};

}  // namespace lumatype::app
