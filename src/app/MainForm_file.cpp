// The single-file workflow of the main window: open, save, close, paste, save output, preview,
// the Convert dispatch and the help commands.
#include "app/MainForm.h"

#include "app/BackgroundJob.h"
#include "app/CommandTable.h"
#include "app/SourceEditor.h"
#include "buildinfo/BuildInfo.h"
#include "convert/TargetName.h"
#include "export/EditorSetup.h"
#include "platform/AppPaths.h"
#include "platform/Error.h"
#include "platform/IniFile.h"
#include "platform/ShellOpen.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTabWidget>
#include <QTimer>

namespace lumatype::app {
namespace {

// The filter for saving the input, which alternates a description and its patterns, separated by
// '|'.
const char* kSaveFilter
    = "HTML Documents (*.htm*;*.php*;*.asp;*.aspx;*.shtm*)|*.htm*;*.php*;*.asp;*.aspx;*.shtm*|All Files (*.*)|*.*";
// The filter for saving output that came from a convert. Its PHP and ASP patterns differ from
// those of the input's filter.
const char* kSaveOutputHtmlFilter
    = "HTML Documents (*.htm*;*.php;*.asp*;*.shtm*)|*.htm*;*.php;*.asp*;*.shtm*|All Files (*.*)|*.*";
const char* kHomePage = "https://lumatype.example.org/";
const char* kSupportMail = "mailto:support@lumatype.example.org";

// Adds the extension only when the name has none, so "page" becomes "page.html" while "page.php"
// stays as it is. The extension passed in carries its own dot.
QString withExtension(QString name, const QString& extension)
{
    if (QFileInfo(name).suffix().isEmpty())
        name += extension;
    return name;
}

// The preview goes beside the current file: "/work/site/index.php" gives
// "/work/site/~preview.html". Text with no file goes to the data folder. Each folder has one
// preview name, so each preview overwrites the last.
QString previewPathFor(const QString& currentFile)
{
    QString folder
        = currentFile.isEmpty() ? QString::fromStdString(DataFolder()) : QFileInfo(currentFile).absolutePath() + "/";
    return folder + "~preview.html";
}

}  // namespace

// Returns false and leaves both editors as they were if the save question or the reading job is
// cancelled. The lambda fills text by reference, and it is only read once RunBackgroundJob has
// returned. After that, the scheme is chosen from the path, the text is shown, the output is
// cleared and CurrentFile is set, in that order.
bool TMainForm::loadInput(const QString& path)
{
    if (!offerToSaveInput())
        return false;
    // Reading and decoding run off the window's thread; the editor then takes the text whole and
    // styles only what is shown.
    DecodedText text;
    auto outcome = RunBackgroundJob(this, "Opening " + QFileInfo(path).fileName(), [&](JobProgress& progress) {
        progress.setText("Reading " + path);
        text = SourceEditor::readFile(path);
    });
    // Only Cancelled is checked, so any other outcome goes on to show the text.
    if (outcome == JobOutcome::Cancelled)
        return false;
    useInputScheme(QString::fromStdString(SchemeFileForSource(path.toStdString())));
    DCMemo->showText(text);
    // The output belonged to the previous file.
    DCMemo1->clear();
    // The flag is reset explicitly, so the emptied output is not counted as changed.
    DCMemo1->setModifiedFlag(false);
    CurrentFile = path;
    updateWindowTitle();
    return true;
}

// The " *" follows only the input editor's modified flag.
void TMainForm::updateWindowTitle()
{
    QString title = CurrentFile.isEmpty() ? QString(kAppTitle) : QString(kAppTitle) + " - [" + CurrentFile + "]";
    if (DCMemo->modified())
        title += " *";
    setWindowTitle(title);
}

// Arguments from another launch are queued rather than acted on at once. The zero-delay timer runs
// them from the event loop once this call has returned. Hand-overs that arrive together keep their
// order in the queue.
void TMainForm::handOver(const QStringList& arguments)
{
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    pendingHandOvers_.append(arguments);
    QTimer::singleShot(0, this, &TMainForm::actOnHandOvers);
}

// While a job or a modal dialog is up, it tries again every 200 ms. Once the window is free, it
// works through the whole queue in arrival order, so later timers find the queue empty.
void TMainForm::actOnHandOvers()
{
    // A job or a question in progress: come back when the window is free.
    if (BackgroundJobRunning() || QApplication::activeModalWidget()) {
        QTimer::singleShot(200, this, &TMainForm::actOnHandOvers);
        return;
    }
    while (!pendingHandOvers_.isEmpty())
        actOnCommandLine(pendingHandOvers_.takeFirst());
}

// The HTML scheme in the data folder is the fallback. If even that file is missing, or the
// resolved scheme is already loaded, nothing changes. inputScheme_ is set only after loadScheme
// returns.
void TMainForm::useInputScheme(const QString& scheme)
{
    // A scheme missing from the data folder leaves the text in the HTML scheme.
    QString path = QFileInfo::exists(scheme) ? scheme : QString::fromStdString(DataFolder()) + "html.sch";
    if (path == inputScheme_ || !QFileInfo::exists(path))
        return;
    loadScheme(*SyntaxParser, path);
    inputScheme_ = path;
    tickInputLanguage();
}

// Works only on the first tab. Only the first chosen file is used, and only if it exists.
void TMainForm::OpenFileClick()
{
    if (cxPageControl->currentIndex() != 0)
        return;
    auto files = dialogs().openFiles(this, dialogFolder(), kOpenSourceFilter, false);
    if (!files || files->isEmpty() || !QFileInfo::exists(files->first()))
        return;
    rememberDialogFolder(files->first());
    guarded([&] { loadInput(files->first()); });
}

// A save that throws is shown as an error and returns false. Callers use the result, and Preview,
// for one, opens nothing after a failed save.
bool TMainForm::saveTextTo(SourceEditor* editor, const QString& path)
{
    try {
        editor->saveToFile(path);
        return true;
    } catch (const std::exception& e) {
        dialogs().error(this, QString::fromStdString(e.what()));
        return false;
    }
}

// Uses the folder last chosen in a dialog if it is still a folder, then the current file's folder,
// then an empty string.
QString TMainForm::dialogFolder() const
{
    if (!dialogFolder_.isEmpty() && QFileInfo(dialogFolder_).isDir())
        return dialogFolder_;
    return CurrentFile.isEmpty() ? QString() : QFileInfo(CurrentFile).absolutePath();
}

void TMainForm::rememberDialogFolder(const QString& file)
{
    if (!file.isEmpty())
        dialogFolder_ = QFileInfo(file).absolutePath();
}

// With no current file, only the folder is returned, and the dialog picks the name. Otherwise
// BatchTargetName builds the name from the current file's name and the extension, in the dialog
// folder or else the file's own folder.
QString TMainForm::conversionTargetName(std::string_view extension) const
{
    const QString folder = dialogFolder();
    if (CurrentFile.isEmpty())
        return folder;
    const std::string name = BatchTargetName(QFileInfo(CurrentFile).fileName().toStdString(), std::string(extension));
    return QDir(folder.isEmpty() ? QFileInfo(CurrentFile).absolutePath() : folder)
        .filePath(QString::fromStdString(name));
}

// An empty result means the dialog was cancelled.
QString TMainForm::askSaveName(const QString& filter, const QString& defaultExtension)
{
    auto name = dialogs().saveFile(this, dialogFolder(), filter);
    if (!name)
        return {};
    rememberDialogFolder(*name);
    return withExtension(*name, defaultExtension);
}

// Saves in place only while the file still exists on disk. Otherwise it asks for a name, as for
// untitled text, and the chosen name is not put in CurrentFile.
void TMainForm::SaveFileClick()
{
    if (!CurrentFile.isEmpty() && QFileInfo::exists(CurrentFile)) {
        saveTextTo(DCMemo, CurrentFile);
        return;
    }
    QString name = askSaveName(kSaveFilter, ".html");
    if (!name.isEmpty())
        saveTextTo(DCMemo, name);
}

bool TMainForm::saveInputForQuestion()
{
    // Text that was never opened from a file has no name yet: ask for one as Save File does.
    QString target = CurrentFile.isEmpty() ? askSaveName(kSaveFilter, ".html") : CurrentFile;
    if (target.isEmpty())
        return false;
    return saveTextTo(DCMemo, target);
}

// Returns true when the input may be discarded: it is unmodified, the answer was No, or the save
// worked. Cancel, a cancelled name dialog or a failed save returns false, and the caller stops.
bool TMainForm::offerToSaveInput()
{
    if (!DCMemo->modified())
        return true;
    // The question names the file it is about.
    const QString text = CurrentFile.isEmpty()
        ? QString("This text has been modified, would you like to save it before?")
        : "Save changes to " + QFileInfo(CurrentFile).fileName() + "?";
    auto answer = dialogs().question(
        this, "Save this file?", text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::Cancel)
        return false;
    // A failed or cancelled save keeps the text: nothing the user typed is lost.
    return answer != QMessageBox::Yes || saveInputForQuestion();
}

// The preview beside the current file is deleted before CurrentFile is cleared, since
// previewPathFor needs that path. The scheme goes back to HTML.
void TMainForm::CloseThisFileClick()
{
    if (!offerToSaveInput())
        return;
    DCMemo->clear();
    DCMemo->setModifiedFlag(false);
    DCMemo1->clear();
    DCMemo1->setModifiedFlag(false);
    QString preview = previewPathFor(CurrentFile);
    if (QFile::exists(preview))
        QFile::remove(preview);
    CurrentFile.clear();
    updateWindowTitle();
    guarded([this] { useInputScheme(QString::fromStdString(DataFolder()) + "html.sch"); });
}

// Asks about clearing only when there is text. On Yes, it runs the save question and then Close
// File, and if text is still there afterwards, the paste is dropped.
void TMainForm::PasteFromClipBoardClick()
{
    if (!DCMemo->isEmptyText()) {
        auto clear = dialogs().question(this, "Clear Content?", "Would you like to clear the editor content before?",
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (clear == QMessageBox::Yes) {
            if (!offerToSaveInput())
                return;
            CloseThisFileClick();
            if (!DCMemo->isEmptyText())
                return;  // Close File was cancelled
        }
    }
    // The pasted text takes the selection's place; the cursor ends after it, on its last line.
    DCMemo->replaceSelectedText(QApplication::clipboard()->text());
}

// Empty output is first converted to HTML. If it is still empty, nothing is saved. The filter
// depends on the "fromConvert" property that the converters set.
void TMainForm::SaveOutputClick()
{
    if (DCMemo1->isEmptyText())
        runConvertCommand("ConvertToHTML");
    if (DCMemo1->isEmptyText())
        return;
    bool converted = DCMemo1->property("fromConvert").toBool();
    QString name = askSaveName(converted ? kSaveOutputHtmlFilter : kDefaultHtmlFilter, ".html");
    if (!name.isEmpty())
        saveTextTo(DCMemo1, name);
}

// The preview is opened with the system's handler only if writing it worked.
void TMainForm::PreviewClick()
{
    if (DCMemo1->isEmptyText())
        return;
    QString path = previewPathFor(CurrentFile);
    if (saveTextTo(DCMemo1, path))
        shellOpen(path.toStdString());
}

// Reads "Default Export Format" from Options.ini and uses it as an index into convertGroup(), so 2
// picks the third command. 0, a value out of range or a missing section gives ConvertToHTML.
QString TMainForm::defaultConvertCommand() const
{
    int format = 0;
    IniFile options(DataFolder() + "Options.ini");
    if (options.SectionExists("General"))
        format = options.ReadInteger("General", "Default Export Format", 0);
    // The Options dialog's list of default formats is the convert commands' own order.
    const auto commands = convertGroup();
    return format >= 1 && format < static_cast<int>(commands.size())
        ? QString::fromUtf8(commands[format].data(), qsizetype(commands[format].size()))
        : QString("ConvertToHTML");
}

void TMainForm::ExportSingleFileClick() { runConvertCommand(defaultConvertCommand()); }

// '&' goes after "Con", so "Convert To PDF" becomes "Con&vert To PDF". Captions that do not start
// with "Convert" get no mnemonic.
void TMainForm::showDefaultConvertCaption()
{
    // F5's menu item says what it converts to ("Con&vert To PDF"), keeping its own mnemonic.
    if (QAction* format = action(defaultConvertCommand())) {
        QString caption = format->text().remove('&');
        if (caption.startsWith("Convert"))
            caption.insert(3, '&');
        action("ExportSingleFile")->setText(caption);
    }
}

// The last year shown follows the system date.
void TMainForm::AboutBtnClick()
{
    dialogs().information(this, "About",
        QString(kAppTitle) + "\n\nVersion " + QString::fromStdString(BuildDescription()) + "\n\nCopyright \u00A9 2026-"
            + QString::number(QDate::currentDate().year()) + " the Lumatype developers. All rights reserved.");
}

void TMainForm::HomePageClick() { shellOpen(kHomePage); }
// Check for Updates only opens the home page.
void TMainForm::CheckForUpdatesClick() { shellOpen(kHomePage); }
void TMainForm::TechnicalSupportClick() { shellOpen(kSupportMail); }
void TMainForm::ExitBtnClick() { close(); }

}  // namespace lumatype::app
