#pragma once
// The main window of Lumatype: the two tabs (Single File with the input and output editors,
// Multiple Files with the batch list), menus and bars built from the command table, the
// start-up and shutdown sequences, and the single-file workflow.
#include "app/LockKeys.h"
#include "app/UserDialogs.h"

#include <QHash>
#include <QMainWindow>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QSplitter;
class QSystemTrayIcon;
class QTabWidget;
class QTimer;
class QToolBar;
class QWidget;

namespace lumatype {
class DocumentExporter;
struct ExportFormat;
class TDCMemo;
class TSyntaxParser;
struct FormatterSetup;
}  // namespace lumatype

namespace lumatype::app {

class HotKeyManager;
class JobProgress;
class RichTextPrinter;
class SchemeLexer;
class TMultipleFilesTab;
class SourceEditor;

inline constexpr const char* kAppTitle = "HTML Lumatype v1.0.0";

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    // `arguments` are the command line after the program name: <caller> <action> <file>.
    explicit TMainForm(
        QStringList arguments = {}, std::unique_ptr<UserDialogs> dialogs = nullptr, QWidget* parent = nullptr);
    ~TMainForm() override;

    QAction* action(const QString& name) const;
    QMenu* menu(const QString& name) const;
    QToolBar* toolbar(const QString& name) const;
    SourceEditor* inputEditor() const { return DCMemo; }
    SourceEditor* outputEditor() const { return DCMemo1; }
    QTabWidget* pageControl() const { return cxPageControl; }
    QWidget* outputPanel() const { return JzOutput; }
    QListWidget* batchList() const { return ListBox; }
    TMultipleFilesTab* multipleFiles() const { return MultipleFiles; }
    QString currentFile() const { return CurrentFile; }
    QString statusHint() const;
    // Puts a message (a hint, what a command did) in the status bar's hint panel; empty: the caption.
    void showStatus(const QString& message);
    // Where open and save dialogs start: the folder last used in one, else the open file's.
    QString dialogFolder() const;
    // Called with each file a dialog gave: the next dialog starts in its folder.
    void rememberDialogFolder(const QString& file);
    void setDialogFolder(const QString& folder) { dialogFolder_ = folder; }
    // Beside the message, links that open what a conversion wrote (its first file) and its folder;
    // the next message takes them away.
    void showSavedLinks(const std::vector<std::string>& written);
    QStringList indentConfigurations() const { return IndentConfigurations; }
    TSyntaxParser& inputParser() { return *SyntaxParser; }
    UserDialogs& dialogs() { return *dialogs_; }
    // True until the one-shot timer has acted on the command line.
    bool commandLinePending() const;
    // Hot-key identifiers, 0 when registration failed.
    int activationHotKeyId() const { return ActivationHotKeyId; }
    int indentHotKeyId() const { return IndentHotKeyId; }
    int convertHotKeyId() const { return ConvertHotKeyId; }

    // Commands (also called by other parts of the window).
    void OpenFileClick();
    void SaveFileClick();
    void CloseThisFileClick();
    void PasteFromClipBoardClick();
    void SaveOutputClick();
    void PreviewClick();
    void ExportSingleFileClick();
    void SplitVerticalClick();
    void SplitHorizontalClick();
    void MaximizeInputPanelClick();
    void MaximizeInputPanel2Click();
    void ToogleFocusClick();
    // The Convert command's caption: that of the default export format's command.
    void showDefaultConvertCaption();
    void UndoClick();
    void RedoClick();
    void CutClick();
    void CopyBtnClick();
    void PasteClick();
    void SelectAllClick();
    void DeleteClick();
    void FindClick();
    void FindNextClick();
    void ReplaceClick();
    void EditorOptionsClick();
    void AboutBtnClick();
    void HomePageClick();
    void CheckForUpdatesClick();
    void TechnicalSupportClick();
    void ExitBtnClick();
    void cxPageControlChange();
    // The convert command the Convert dispatch runs, from Options.ini "Default Export Format".
    QString defaultConvertCommand() const;
    // Runs the named convert command ("ConvertToHTML", "ConvertToPDF", ...).
    void runConvertCommand(const QString& name);

    // Indent with the chosen configuration (the list's choice is kept for later Indents;
    // empty: the last choice, else the default configuration).
    void IndentConfigurationsClick(const QString& chosen = {});
    void IndentWithConfiguration(const QString& name);
    void ConvertToHTMLClick();
    void ConvertToRTFClick();
    // RTF, Word and OpenDocument text: the highlighted text's own writers.
    void ConvertTextDocument(const ExportFormat& format);
    // The Convert To commands of the formats written by a document engine (PDF, the spreadsheets,
    // the images), as the format table describes each.
    void ConvertThroughEngine(const ExportFormat& format);
    void ConfigureSourceCodeFormatterClick();
    // Printing of the focused editor's text (MainForm_print.cpp).
    void PageSetupClick();
    void PrintPreviewClick();
    void PrintClick();
    // The printing component, made on the first print command and kept for the run.
    RichTextPrinter& printer();
    // A command-line Print writes its pages into this PDF file instead of showing the print
    // dialog, and the program ends (set before the window is shown).
    void setPrintToFile(const QString& pdfPath) { printToFile_ = pdfPath; }

    // Options dialog, system-wide hot keys and tray icon.
    void OptionsClick();
    void HotKeyManagerHotKeyPressed(int id);
    // The hot keys' work, also offered by the tray icon's menu: the clipboard's text indented
    // with the default configuration, or highlighted as RTF, HTML and a picture, back on the
    // clipboard; the window brought forward.
    void IndentClipboard();
    void ConvertClipboard();
    void BringForward();
    void MinimizeToSystemTrayClick();
    void CoolTrayIconClick();
    QSystemTrayIcon* trayIcon() const { return CoolTrayIcon; }

    // Loads a file into the input editor and makes it the current file, after offering to save a
    // modified input; false when the user cancelled or the file could not be read.
    bool loadInput(const QString& path);
    // A later start's command line: acted on once the window is free (no job, no modal dialog).
    void handOver(const QStringList& arguments);
    // Acts on a command line as start-up does: <caller> <action> <file>.
    void actOnCommandLine(const QStringList& arguments);

signals:
    // Emitted with the name of a command that has no implementation in this window yet.
    void commandUnavailable(const QString& name);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Minimizing sends the window to the tray where there is one.
    void changeEvent(QEvent* event) override;

private:
    void buildActions();
    void buildLayout();
    void buildMenusAndBars();
    void connectCommands();
    void FormCreate();
    void FormDestroy();
    void TimerTimer();
    void applyLookAndFeel(const QString& name);
    void buildTrayIcon();
    // Close File, then the clipboard's text into the emptied input editor (on the Single File tab).
    void takeClipboardIntoInput();
    // Replaces the three system-wide keys with the texts of Options.ini.
    void registerHotKeys(const QString& activation, const QString& indent, const QString& convert);
    // Reads config-files.txt into IndentConfigurations and its menu; throws when it cannot be read.
    void loadConfigurationList();
    // Loads a scheme into a highlighter; its editor follows through the highlighter's lexer.
    void loadScheme(TSyntaxParser& parser, const QString& path);
    // Highlights the input with the scheme file, unless it already is, and ticks its language.
    void useInputScheme(const QString& scheme);
    // The Language menu: one entry per language scheme; choosing one highlights the open text
    // with it until another file is opened.
    void buildLanguageMenu();
    void tickInputLanguage();
    void applyMaximizeInput();
    void DCMemo1Enter(SourceEditor* editor);
    void showReadOnlyMessage();
    // Shows the lock keys' state; `pressedKey` is the key just pressed (0 for none).
    void updateLockKeys(int pressedKey);
    // Puts the window in the middle of its screen (first start: no stored position).
    void centreOnScreen();
    // The focused editor, or none.
    SourceEditor* focusedEditor() const;
    // A button of the Find or Replace dialog, acting on the editor; tells the user when nothing
    // was found, when the search wrapped round, and how many Replace All replaced.
    void search(SourceEditor* editor, SearchAction action, const SearchOptions& options);
    // The editors' global options, kept between runs.
    static QString editorOptionsPath();
    // The convert commands' keys work in the whole window, except a key another command has.
    void settleConvertShortcuts();
    // A command this window does not offer yet: says so in a notice (and to listeners).
    void notAvailable(const QString& name);
    // Runs an editing command on the input editor; on the output editor shows the read-only message.
    void inputOnly(const std::function<void()>& body);
    // Runs a command body; an exception reaches the standard error box and stops the command.
    template <typename F> void guarded(F&& body);
    // The save question for a modified input; false when the command should stop (Cancel, or a
    // save that failed or was cancelled).
    bool offerToSaveInput();
    // Saves the input to CurrentFile (the Yes answer of the save question). False when cancelled.
    bool saveInputForQuestion();
    bool saveTextTo(SourceEditor* editor, const QString& path);
    // The formatter's data folder and limits, pumping the window's messages while it runs.
    FormatterSetup formatterSetup() const;
    // The input editor's text and highlighter in a text model, for the writers.
    void fillMemo(TDCMemo& memo);
    QString askSaveName(const QString& filter, const QString& defaultExtension);
    // The name a conversion's save dialog offers: the open file's, in the folder last used.
    QString conversionTargetName(std::string_view extension) const;
    // The hand-overs that arrived while the window was busy, in order.
    void actOnHandOvers();
    // The caption: the program, the current file and a mark while the input has unsaved edits.
    void updateWindowTitle();
    // Runs `work` off the window's thread on a copy of the input (text and highlighter), with a
    // progress dialog; false when it was cancelled. Exceptions of the work reach the caller.
    bool runOnInput(const QString& title, const std::function<void(TDCMemo&, JobProgress&)>& work);
    // A Convert To command on the Multiple Files tab: the batch over the list, into the tab's
    // output folder.
    void runBatch(const ExportFormat& format);
    // The formatter setup of a job: its waits stop with JobCancelled once Cancel was pressed.
    FormatterSetup jobFormatterSetup(JobProgress& progress) const;
    // The print commands' preparation: the editor's text into the printer's rich-text control.
    // False when there is nothing to print (Multiple Files tab, no editor).
    bool preparePrinting(SourceEditor* editor);
    // The command line's Print: Print Preview of the file it loaded into the input editor.
    void printFromCommandLine();
    // A print-to-file run: prints the command line's file into the PDF and ends the program
    // (exit code 0 when printed, 1 with a message on standard error otherwise).
    void printCommandLineToFile();

    QStringList arguments_;
    std::unique_ptr<UserDialogs> dialogs_;
    QHash<QString, QAction*> actions_;
    QHash<QString, QMenu*> menus_;
    QHash<QString, QToolBar*> toolbars_;

    // Components, with their design names.
    QTabWidget* cxPageControl = nullptr;
    QSplitter* cxSplitter = nullptr;
    QWidget* JzInput = nullptr;
    QWidget* JzOutput = nullptr;
    QWidget* JzMultiple = nullptr;
    SourceEditor* DCMemo = nullptr;
    SourceEditor* DCMemo1 = nullptr;
    QListWidget* ListBox = nullptr;
    TMultipleFilesTab* MultipleFiles = nullptr;  // the tab's folder panes, list commands and projects
    // The hint panel's text; empty: the caption.
    void showHint(const QString& text);
    QLabel* hintPanel_ = nullptr;
    QLabel* savedLinks_ = nullptr;
    QString savedFile_;
    QString dialogFolder_;
    QLabel* keyStatePanel_ = nullptr;
    QLabel* capsPanel_ = nullptr;
    QLabel* numPanel_ = nullptr;
    QLabel* scrollPanel_ = nullptr;
    LockKeyState lockKeys_;
    QTimer* Timer = nullptr;
    HotKeyManager* HotKeys = nullptr;
    QSystemTrayIcon* CoolTrayIcon = nullptr;
    // The clipboard's picture comes from the PNG engine of an exporter of its own.
    std::unique_ptr<DocumentExporter> clipboardExporter_;
    bool clipboardRunning_ = false;  // a clipboard indent or conversion is going on
    // The editors' highlighters, each with its scheme, and the lexers that show their colours.
    std::unique_ptr<TSyntaxParser> SyntaxParser;
    std::unique_ptr<TSyntaxParser> SyntaxParser1;
    SchemeLexer* inputLexer_ = nullptr;
    SchemeLexer* outputLexer_ = nullptr;
    // The engine road; each format's engine is created on first use and kept for the run.
    std::unique_ptr<DocumentExporter> documentExporter_;
    std::unique_ptr<RichTextPrinter> printer_;
    QString printToFile_;

    // Window state.
    QString CurrentFile;
    QString inputScheme_;  // the scheme file the input highlighter holds
    QList<QAction*> languageActions_;  // the Language menu's entries, data: the scheme file name
    QStringList IndentConfigurations;
    QString chosenConfiguration_;
    SearchOptions lastSearch_;  // the last search, for Find Next and the dialogs' fields
    int IndentHotKeyId = 0;
    int ConvertHotKeyId = 0;
    int ActivationHotKeyId = 0;
    bool startupComplete_ = false;
    QList<QStringList> pendingHandOvers_;
};

template <typename F> void TMainForm::guarded(F&& body)
{
    try {
        body();
    } catch (const std::exception& e) {
        dialogs().error(this, QString::fromStdString(e.what()));
    }
}

}  // namespace lumatype::app
