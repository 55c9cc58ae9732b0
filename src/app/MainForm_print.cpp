// The print commands of the main window: Page Setup, Print Preview and Print of the focused
// editor's highlighted text, and the command line's Print.
#include "app/MainForm.h"
#include "app/RichTextPrinter.h"
#include "app/SourceEditor.h"
#include "convert/PageDecoration.h"
#include "highlight/dcGlobalOptions.h"
#include "export/dcExport.h"
#include "export/dcMemo.h"
#include "platform/AppPaths.h"

#include <QApplication>
#include <QFileInfo>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>

namespace lumatype::app {

RichTextPrinter& TMainForm::printer()
{
    if (!printer_)
        printer_ = std::make_unique<RichTextPrinter>(
            QString::fromStdString(DataFolder() + "Properties.ini"), dialogs().printDialogs());
    return *printer_;
}

bool TMainForm::preparePrinting(SourceEditor* editor)
{
    // The highlighted text goes to the control in memory: each print run has its own, and no
    // scratch file of the data folder is left or read back.
    if (cxPageControl->currentIndex() != 0 || !editor)
        return false;
    TDCMemo memo;
    memo.SetSyntaxParser(editor == DCMemo1 ? SyntaxParser1.get() : SyntaxParser.get());
    const QByteArray utf8 = editor->text().toUtf8();
    memo.SetText(std::string(utf8.constData(), std::size_t(utf8.size())));
    const PageDecoration decoration = OptionsPageDecoration();
    TDCExportOptions options;
    options.LineNumbers = decoration.LineNumbers;
    printer().richEdit().loadFromString(ExportRTFToString(memo, options));
    // A colour theme's page and plain-text colour, as the exports have them.
    printer().setDecoration({ decoration, editor == DCMemo ? currentFile().toStdString() : std::string(),
        GlobalOptions().BackColor, GlobalOptions().PlainTextColor() });
    return true;
}

void TMainForm::PageSetupClick()
{
    guarded([&] {
        if (preparePrinting(focusedEditor()))
            printer().PageSetup(this);
    });
}

void TMainForm::PrintPreviewClick()
{
    guarded([&] {
        if (preparePrinting(focusedEditor()))
            printer().Preview(this);
    });
}

void TMainForm::PrintClick()
{
    guarded([&] {
        if (preparePrinting(focusedEditor()))
            printer().Print(this);
    });
}

void TMainForm::printFromCommandLine()
{
    // No editor has the focus yet: the file just loaded is previewed.
    guarded([&] {
        if (preparePrinting(DCMemo))
            printer().Preview(this);
    });
}

void TMainForm::printCommandLineToFile()
{
    const QStringList& a = arguments_;
    QString message;
    const QString action = a.size() > 1 ? a[1].trimmed() : QString();
    const QString file = a.size() > 2 ? a[2].trimmed() : QString();
    if (action.compare("Print", Qt::CaseInsensitive) != 0)
        message = "--print-to-file needs the command line <caller> Print <file>";
    else if (!QFileInfo(file).isFile())
        message = "cannot read the file " + file;
    if (message.isEmpty()) {
        try {
            loadInput(file);
            if (!preparePrinting(DCMemo))
                message = "nothing to print";
            else
                printer().PrintToFile(printToFile_);
        } catch (const std::exception& e) {
            message = QString::fromStdString(e.what());
        }
    }
    if (!message.isEmpty())
        std::fprintf(stderr, "lumatype: %s\n", message.toLocal8Bit().constData());
    const int code = message.isEmpty() ? 0 : 1;
    QTimer::singleShot(0, qApp, [code] { QCoreApplication::exit(code); });
}

}  // namespace lumatype::app
