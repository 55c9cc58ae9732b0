// The formatter commands and the conversions of the single-file road: Indent, Convert To HTML,
// Convert To RTF and the conversions through a document engine.
#include "app/MainForm.h"

#include "app/BackgroundJob.h"
#include "app/BatchList.h"
#include "app/BatchOutputFolder.h"
#include "app/CodeIndentDlg.h"
#include "app/EngineSetupDialogs.h"
#include "app/MultipleFilesTab.h"
#include "app/PageProgress.h"
#include "app/RichTextPrinter.h"
#include "app/SavedMessage.h"
#include "app/SourceEditor.h"
#include "app/Wait.h"
#include "app/Wait2.h"
#include "convert/ConvertToHtml.h"
#include "convert/DocumentExport.h"
#include "convert/ExportFormats.h"
#include "convert/ExportText.h"
#include "convert/OfficeSetup.h"
#include "convert/PageDecoration.h"
#include "convert/TargetName.h"
#include "export/dcExport.h"
#include "export/dcMemo.h"
#include "export/dcOfficeExport.h"
#include "formatter/FormatterRun.h"
#include "formatter/IndentRun.h"
#include "highlight/dcSyntaxParser.h"
#include "platform/AppPaths.h"
#include "platform/IniFile.h"

#include <QApplication>
#include <QListWidget>
#include <QStatusBar>
#include <QTabWidget>

namespace lumatype::app {

FormatterSetup TMainForm::formatterSetup() const
{
    FormatterSetup setup = FormatterSetup::Default();
    setup.callbacks.processMessages = [] { QApplication::processEvents(); };
    return setup;
}

void TMainForm::fillMemo(TDCMemo& memo)
{
    memo.SetSyntaxParser(SyntaxParser.get());
    memo.SetText(DCMemo->utf8Bytes());
    memo.FileName = currentFile().toStdString();  // the page's title
}

FormatterSetup TMainForm::jobFormatterSetup(JobProgress& progress) const
{
    FormatterSetup setup = FormatterSetup::Default();
    setup.callbacks.processMessages = [&progress] { progress.checkCancelled(); };
    // The window answers and Cancel works while a job waits for the formatter, so a big page
    // may take longer than the short limit that kept the window from freezing: up to 5 minutes.
    setup.limits.maxPasses = 3000;
    return setup;
}

bool TMainForm::runOnInput(const QString& title, const std::function<void(TDCMemo&, JobProgress&)>& work)
{
    // The job gets its own highlighter with the input's scheme: the editor goes on styling with
    // the window's one while the job runs.
    auto parser = std::make_shared<TSyntaxParser>();
    parser->BeginUpdate();
    parser->SetSyntaxScheme(SyntaxParser->SyntaxScheme());
    parser->SetDefaultAttr(SyntaxParser->DefaultAttr());
    parser->SetUseGlobalOptions(SyntaxParser->UseGlobalOptions());
    parser->EndUpdate();
    std::string text = DCMemo->utf8Bytes();
    const std::string fileName = currentFile().toStdString();
    return RunBackgroundJob(this, title, [&](JobProgress& progress) {
        TDCMemo memo;
        memo.SetSyntaxParser(parser.get());
        memo.SetText(text);
        memo.FileName = fileName;  // the page's title
        work(memo, progress);
    }) == JobOutcome::Done;
}

void TMainForm::runBatch(const ExportFormat& format)
{
    RunBatchConvert(this, dialogs(), BatchEntries(*ListBox), format, MultipleFiles->OutputFolder->Folder());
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
        if (files.empty()) {
            showStatus("Nothing to indent: the list of files is empty");
            return;
        }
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
    std::optional<IndentResult> result;
    // The formatter reads UTF-8: it gets the editor's text, whatever the file's encoding.
    std::string text = DCMemo->utf8Bytes();
    auto outcome = RunBackgroundJob(this, "Indent", [&](JobProgress& progress) {
        progress.setText("Indenting with the configuration " + name + "...");
        result = IndentText(text, name.toStdString(), jobFormatterSetup(progress));
    });
    if (outcome == JobOutcome::Done && result)
        DCMemo1->setTextBytes(result->text);
}

void TMainForm::ConvertToHTMLClick()
{
    if (cxPageControl->currentIndex() == 1) {
        runBatch(*FindExportCommand("ConvertToHTML"));
        return;
    }
    if (DCMemo->isEmptyText())
        return;
    guarded([&] {
        std::optional<std::string> page;
        std::string errors;
        bool done = runOnInput("Convert To HTML", [&](TDCMemo& memo, JobProgress& progress) {
            progress.setText("Writing and tidying the HTML page...");
            // A page with errors is shown as the formatter left it.
            page = ConvertMemoToHtml(memo, jobFormatterSetup(progress), &errors);
            progress.checkCancelled();  // pressed while the last step ran: the output stays as it was
            if (page) {
                progress.setText("Showing the page...");
                DCMemo1->setTextBytesFromWorker(*page);
            }
        });
        if (done && page) {
            DCMemo1->setProperty("fromConvert", true);
            showStatus(QString::fromStdString(errors).replace('\n', "  "));
        }
    });
}

void TMainForm::ConvertToRTFClick() { ConvertTextDocument(*FindExportCommand("ConvertToRTF")); }

void TMainForm::ConvertTextDocument(const ExportFormat& format)
{
    const QString command = QString::fromUtf8(format.command.data(), qsizetype(format.command.size()));
    if (cxPageControl->currentIndex() == 1) {
        runBatch(format);
        return;
    }
    if (DCMemo->isEmptyText())
        return;
    auto name = dialogs().saveFile(this, conversionTargetName(format.extension),
        QString::fromUtf8(format.filter.data(), qsizetype(format.filter.size())));
    if (!name)
        return;
    rememberDialogFolder(*name);
    std::string target = WithDefaultExtension(name->toStdString(), std::string(format.extension));
    guarded([&] {
        // The word processors' page is the print preview's; their title and author the PDF setup's.
        const PageSetup page = printer().pageSetup().Plain();
        TgtDocInfo info;
        if (documentExporter_)
            if (const TgtCustomDocumentEngine* pdf = documentExporter_->ExistingEngine("pdf"))
                info = pdf->DocInfo;
        TextLoss loss;
        QAction* caption = action(command);
        const bool done = runOnInput(caption ? caption->text().remove('&') : command, [&](TDCMemo& memo, JobProgress& progress) {
            progress.setText("Writing " + QString::fromStdString(target) + "...");
            const PageDecoration decoration = OptionsPageDecoration();
            if (format.road == ExportRoad::Rtf) {
                TDCExportOptions options;
                options.LineNumbers = decoration.LineNumbers;
                ExportRTF(memo, target, options);
                return;
            }
            const TDCOfficeSetup setup = MakeOfficeSetup(page, decoration, memo.FileName, info);
            loss.droppedControls = ExportOfficeDocument(
                memo, target, format.road == ExportRoad::Docx ? TDCOfficeFormat::Docx : TDCOfficeFormat::Odt, setup);
        });
        if (!done) {
            showStatus("Cancelled; nothing written");
            return;
        }
        // Where it was saved, and what the document could not keep of the text, never silent.
        QStringList said { SavedMessage({ target }, 0) };
        for (const std::string& message : loss.messages())
            said << QString::fromStdString(message);
        showStatus(said.join("; "));
        showSavedLinks({ target });
    });
}

void TMainForm::ConvertThroughEngine(const ExportFormat& format)
{
    const QString command = QString::fromUtf8(format.command.data(), qsizetype(format.command.size()));
    if (cxPageControl->currentIndex() != 0) {
        runBatch(format);
        return;
    }
    if (DCMemo->isEmptyText())
        return;
    auto name = dialogs().saveFile(this, conversionTargetName(format.extension),
        QString::fromUtf8(format.filter.data(), qsizetype(format.filter.size())));
    if (!name)
        return;
    rememberDialogFolder(*name);
    guarded([&] {
        if (!documentExporter_)
            documentExporter_ = std::make_unique<DocumentExporter>();
        DocumentExporter& exporter = *documentExporter_;
        // The pages of the print preview: the window's page setup, whatever it could save.
        exporter.Page = printer().pageSetup().Plain();
        // The setup dialog is answered here, on the window's thread, before the job starts: the job's
        // progress dialog would otherwise come up over it.
        bool askedOpenAfterCreate = false;
        if (IniFile(DataFolder() + "Options.ini").ReadBool("General", "Show Setup Dialog", false)) {
            TgtCustomDocumentEngine& engine = exporter.Engine(format);
            engine.Preferences().OpenAfterCreate
                = IniFile(DataFolder() + "Options.ini").ReadBool("General", "Open After Export", false);
            if (ShowEngineSetupDialog(engine, this) == TgtModalResult::mrCancel)
                return;
            askedOpenAfterCreate = engine.Preferences().OpenAfterCreate;
        }
        std::vector<std::string> written;
        int pages = 0;
        // The progress window is titled with the command as the user knows it ("Convert To PNG").
        QAction* caption = action(command);
        const bool done = runOnInput(caption ? caption->text().remove('&') : command, [&](TDCMemo& memo, JobProgress& progress) {
            progress.setText("Laying out the pages...");
            // Each page says how far the run is and is where Cancel stops it.
            TgtCustomDocumentEngine* hooked = nullptr;
            exporter.Configure = [&](const ExportFormat&, TgtCustomDocumentEngine& engine) {
                if (engine.Preferences().ShowSetupDialog) {
                    engine.Preferences().ShowSetupDialog = false;  // answered above
                    engine.Preferences().OpenAfterCreate = askedOpenAfterCreate;
                }
                hooked = &engine;
                engine.OnAfterBeginPage = [&progress, &pages](TgtCustomDocumentEngine& sender) {
                    pages = sender.CurrentPage();
                    progress.checkCancelled();
                    ReportPageProgress(progress, pages, sender.LayoutProgress());
                };
            };
            try {
                written = exporter.ExportMemo(memo, format, name->toStdString());
            } catch (...) {
                exporter.Configure = nullptr;  // the exporter drops an engine that failed
                throw;
            }
            exporter.Configure = nullptr;
            if (hooked)
                hooked->OnAfterBeginPage = nullptr;
        });
        if (!done) {
            // The exporter has removed what the document had put in place.
            showStatus("Cancelled; nothing written");
            return;
        }
        // The document is written: the status bar says where, and what it could not keep of the
        // text, never silent.
        QStringList said;
        if (!written.empty())
            said << SavedMessage(written, pages);
        for (const std::string& message : exporter.LastTextLoss().messages())
            said << QString::fromStdString(message);
        showStatus(said.join("; "));
        showSavedLinks(written);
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
    else if (format->road == ExportRoad::Rtf || format->road == ExportRoad::Docx || format->road == ExportRoad::Odt)
        ConvertTextDocument(*format);
    else
        ConvertThroughEngine(*format);
}

}  // namespace lumatype::app
