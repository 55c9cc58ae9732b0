// The formatter commands and the conversions of the single-file road: Indent, Convert To HTML,
// Convert To RTF and the conversions through a document engine.
#include "app/MainForm.h"

#include "app/CodeIndentDlg.h"
#include "app/SourceEditor.h"
#include "app/Wait2.h"
#include "convert/ConvertToHtml.h"
#include "convert/DocumentExport.h"
#include "convert/ExportFormats.h"
#include "convert/ExportText.h"
#include "convert/TargetName.h"
#include "export/dcExport.h"
#include "export/dcMemo.h"
#include "formatter/FormatterRun.h"
#include "formatter/IndentRun.h"
#include "highlight/dcSyntaxParser.h"
#include "platform/AppPaths.h"

#include <QApplication>
#include <QListWidget>
#include <QStatusBar>
#include <QTabWidget>

namespace lumatype::app {
namespace {

// Shows the hourglass over the window for the life of the object.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

std::string bytesOf(const QString& text)
{
    QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), static_cast<size_t>(utf8.size()));
}

}  // namespace

FormatterSetup TMainForm::formatterSetup() const
{
    FormatterSetup setup = FormatterSetup::Default();
    setup.callbacks.processMessages = [] { QApplication::processEvents(); };
    return setup;
}

void TMainForm::fillMemo(TDCMemo& memo)
{
    memo.SetSyntaxParser(SyntaxParser.get());
    memo.SetText(bytesOf(DCMemo->text()));
    memo.FileName = currentFile().toStdString();  // the page's title
}

void TMainForm::IndentConfigurationsClick(const QString& chosen)
{
    if (!chosen.isEmpty())
        chosenConfiguration_ = chosen;
    QString name
        = chosenConfiguration_.isEmpty() ? QString::fromStdString(GetDefaultConfigName()) : chosenConfiguration_;
    DCMemo1->setProperty("fromConvert", false);
    guarded([&] { IndentWithConfiguration(name); });
}

void TMainForm::IndentWithConfiguration(const QString& name)
{
    if (cxPageControl->currentIndex() == 1) {
        std::vector<std::string> files;
        for (int i = 0; i < ListBox->count(); ++i)
            files.push_back(ListBox->item(i)->text().toStdString());
        TWait2Dlg dialog(this);
        IndentFilesResult result;
        dialog.Command = [&](const std::function<void(int)>& progress) {
            FormatterSetup setup = formatterSetup();
            setup.callbacks.progress = progress;
            result = IndentFiles(files, name.toStdString(), setup);
        };
        dialog.RunModal();
        // Files that are not text were left as they are rather than have their bytes mangled.
        if (!result.skipped.empty()) {
            QStringList names;
            for (const auto& f : result.skipped)
                names << QString::fromStdString(f);
            dialogs().information(
                this, "Indent", "These files were left unchanged because they are not text:\n\n" + names.join('\n'));
        }
        return;
    }
    if (DCMemo->isEmptyText())
        return;
    // The formatter reads UTF-8: it gets the editor's text, whatever the file's encoding.
    auto result = IndentText(DCMemo->text().toUtf8().toStdString(), name.toStdString(), formatterSetup());
    if (result)
        DCMemo1->setTextBytes(result->text);
}

void TMainForm::ConvertToHTMLClick()
{
    WaitCursor wait;
    if (cxPageControl->currentIndex() == 1) {
        notAvailable("BatchConvert:ConvertToHTML");
        return;
    }
    if (DCMemo->isEmptyText())
        return;
    guarded([&] {
        TDCMemo memo;
        fillMemo(memo);
        // A page with errors is shown as the formatter left it.
        std::string errors;
        if (auto page = ConvertMemoToHtml(memo, formatterSetup(), &errors)) {
            DCMemo1->setTextBytes(*page);
            DCMemo1->setProperty("fromConvert", true);
            if (!errors.empty())
                statusBar()->showMessage(QString::fromStdString(errors).replace('\n', "  "));
        }
    });
}

void TMainForm::ConvertToRTFClick()
{
    WaitCursor wait;
    if (cxPageControl->currentIndex() == 1) {
        notAvailable("BatchConvert:ConvertToRTF");
        return;
    }
    if (DCMemo->isEmptyText())
        return;
    const ExportFormat& format = *FindExportCommand("ConvertToRTF");
    auto name = dialogs().saveFile(this, {}, QString::fromUtf8(format.filter.data(), qsizetype(format.filter.size())));
    if (!name)
        return;
    std::string target = WithDefaultExtension(name->toStdString(), std::string(format.extension));
    guarded([&] {
        TDCMemo memo;
        fillMemo(memo);
        ExportRTF(memo, target);
    });
}

void TMainForm::ConvertThroughEngine(const ExportFormat& format)
{
    WaitCursor wait;
    const QString command = QString::fromUtf8(format.command.data(), qsizetype(format.command.size()));
    if (cxPageControl->currentIndex() != 0) {
        notAvailable("BatchConvert:" + command);
        return;
    }
    if (DCMemo->isEmptyText())
        return;
    auto name = dialogs().saveFile(this, {}, QString::fromUtf8(format.filter.data(), qsizetype(format.filter.size())));
    if (!name)
        return;
    guarded([&] {
        if (!documentExporter_)
            documentExporter_ = std::make_unique<DocumentExporter>();
        TDCMemo memo;
        fillMemo(memo);
        documentExporter_->ExportMemo(memo, format, name->toStdString());
    });
}

void TMainForm::ConfigureSourceCodeFormatterClick()
{
    TCodeIndentDlg dialog(dialogs(), DataFolder(), this);
    std::vector<std::string> list;
    for (const QString& name : IndentConfigurations)
        list.push_back(name.toStdString());
    dialog.ConfigurationList = &list;
    dialog.LoadConfiguration(QString::fromStdString(GetDefaultConfigName()));
    dialog.exec();
    if (dialog.Saved())
        guarded([this] { loadConfigurationList(); });
}

void TMainForm::runConvertCommand(const QString& name)
{
    const ExportFormat* format = FindExportCommand(name.toStdString());
    if (!format)
        notAvailable(name);
    else if (format->road == ExportRoad::TidiedHtml)
        ConvertToHTMLClick();
    else if (format->road == ExportRoad::Rtf)
        ConvertToRTFClick();
    else
        ConvertThroughEngine(*format);
}

}  // namespace lumatype::app
