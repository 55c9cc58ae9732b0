#include "app/MainForm.h"

#include "app/BackgroundJob.h"
#include "app/BatchListBox.h"
#include "app/CaretPanel.h"
#include "app/CommandTable.h"
#include "app/Mnemonics.h"
#include "app/EngineSetupDialogs.h"
#include "app/HotKeyManager.h"
#include "app/LockKeys.h"
#include "app/MultipleFilesTab.h"
#include "app/RichTextPrinter.h"
#include "app/SchemeLexer.h"
#include "app/SourceEditor.h"
#include "convert/DocumentExport.h"
#include "highlight/SchemeChoice.h"
#include "highlight/dcSyntaxParser.h"
#include "platform/AppPaths.h"
#include "platform/ShellOpen.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace lumatype::app {
namespace {

QString hintOf(const CommandInfo& c)
{
    if (!c.hint.empty())
        return QString::fromUtf8(c.hint.data(), static_cast<qsizetype>(c.hint.size()));
    QString caption = QString::fromUtf8(c.caption.data(), static_cast<qsizetype>(c.caption.size()));
    return caption.remove('&');
}

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Standard icons for the commands that have an obvious one.
QIcon iconFor(std::string_view name, QStyle* style)
{
    struct Row {
        std::string_view name;
        QStyle::StandardPixmap pixmap;
    };
    static const Row rows[] = {
        { "OpenFile", QStyle::SP_DialogOpenButton },
        { "SaveFile", QStyle::SP_DialogSaveButton },
        { "SaveOutput", QStyle::SP_DialogSaveButton },
        { "ExitBtn", QStyle::SP_DialogCloseButton },
        { "ExportSingleFile", QStyle::SP_ArrowRight },
        { "IndentCode", QStyle::SP_FileDialogDetailedView },
        { "Design", QStyle::SP_FileDialogContentsView },
        { "Preview", QStyle::SP_FileDialogInfoView },
        { "PasteFromClipBoard", QStyle::SP_FileDialogNewFolder },
        { "Undo", QStyle::SP_ArrowBack },
        { "Redo", QStyle::SP_ArrowForward },
        { "Delete", QStyle::SP_TrashIcon },
        { "Find", QStyle::SP_FileDialogContentsView },
        { "MaximizeInputPanel", QStyle::SP_TitleBarMaxButton },
        { "AddFile", QStyle::SP_FileIcon },
        { "DeleteFileBtn", QStyle::SP_TrashIcon },
        { "EditSelectedItem", QStyle::SP_FileDialogInfoView },
        { "NewProject", QStyle::SP_FileDialogNewFolder },
        { "OpenProject", QStyle::SP_DirOpenIcon },
        { "SaveProject", QStyle::SP_DriveFDIcon },
        { "Cut", QStyle::SP_DialogDiscardButton },
        { "CopyBtn", QStyle::SP_FileDialogListView },
        { "Paste", QStyle::SP_DialogApplyButton },
        { "Replace", QStyle::SP_BrowserReload },
    };
    for (const auto& r : rows)
        if (r.name == name)
            return style->standardIcon(r.pixmap);
    return {};
}

QWidget* titleBar(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet("QLabel { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #dbe6f6, stop:1 #a9c3e6);"
                         " color: #15428b; font-weight: bold; padding: 3px 6px; }");
    return label;
}

}  // namespace

TMainForm::TMainForm(QStringList arguments, std::unique_ptr<UserDialogs> dialogs, QWidget* parent)
    : QMainWindow(parent)
    , arguments_(std::move(arguments))
    , dialogs_(dialogs ? std::move(dialogs) : std::make_unique<WidgetDialogs>())
    , SyntaxParser(std::make_unique<TSyntaxParser>())
    , SyntaxParser1(std::make_unique<TSyntaxParser>())
{
    setObjectName("MainForm");
    setWindowTitle(kAppTitle);
    setFont(QFont("Tahoma", 8));
    resize(774, 581);
    buildActions();
    buildLayout();
    buildMenusAndBars();
    connectCommands();
    MultipleFiles = new TMultipleFilesTab(*this, *static_cast<TBatchListBox*>(ListBox));
    // The document writers show their setup dialogs over this window, on the window's thread even
    // when the conversion runs on a worker (the worker waits for the answer).
    SetSetupDialogProvider([this](TgtCustomDocumentEngine& engine) {
        if (QThread::currentThread() == thread())
            return ShowEngineSetupDialog(engine, this);
        TgtModalResult result = TgtModalResult::mrCancel;
        QMetaObject::invokeMethod(
            this, [&] { result = ShowEngineSetupDialog(engine, this); }, Qt::BlockingQueuedConnection);
        return result;
    });
    FormCreate();
}

TMainForm::~TMainForm()
{
    SetSetupDialogProvider({});
    FormDestroy();
}

QAction* TMainForm::action(const QString& name) const { return actions_.value(name); }
QMenu* TMainForm::menu(const QString& name) const { return menus_.value(name); }
QToolBar* TMainForm::toolbar(const QString& name) const { return toolbars_.value(name); }
QString TMainForm::statusHint() const { return hintPanel_->text(); }

void TMainForm::showStatus(const QString& message)
{
    showHint(message);
    savedLinks_->hide();
}

void TMainForm::showHint(const QString& text)
{
    hintPanel_->setText(text.isEmpty() ? QString("HTML Lumatype") : text);
}

void TMainForm::showSavedLinks(const std::vector<std::string>& written)
{
    if (written.empty())
        return;
    savedFile_ = QString::fromStdString(written.front());
    savedLinks_->show();
}
bool TMainForm::commandLinePending() const { return Timer->isActive(); }

void TMainForm::buildActions()
{
    for (const auto& c : mainCommands()) {
        auto* a = new QAction(qs(c.caption), this);
        a->setObjectName(qs(c.name));
        a->setStatusTip(hintOf(c));
        a->setToolTip(hintOf(c) + (c.shortcut.empty() ? QString() : " (" + qs(c.shortcut) + ")"));
        if (!c.shortcut.empty())
            a->setShortcut(QKeySequence(qs(c.shortcut)));
        a->setCheckable(c.checkable);
        a->setIcon(iconFor(c.name, style()));
        if (c.bold) {
            QFont f = a->font();
            f.setWeight(QFont::Bold);
            a->setFont(f);
        }
        actions_.insert(qs(c.name), a);
        addAction(a);
    }
    settleConvertShortcuts();
    action("SplitVertical")->setChecked(true);
}

void TMainForm::settleConvertShortcuts()
{
    // Two commands on one key make it ambiguous and neither runs. A convert command whose key
    // another command takes (Convert To HTML's F5: the toolbar's Convert) only shows it in its
    // menu; any other key it has works in the whole window.
    for (auto name : convertGroup()) {
        QAction* convert = action(qs(name));
        const QKeySequence key = convert->shortcut();
        bool taken = false;
        for (QAction* other : std::as_const(actions_))
            taken = taken
                || (other != convert && !key.isEmpty() && other->shortcut() == key
                    && other->shortcutContext() != Qt::WidgetShortcut);
        convert->setShortcutContext(taken ? Qt::WidgetShortcut : Qt::WindowShortcut);
    }
}

void TMainForm::buildLayout()
{
    cxPageControl = new QTabWidget(this);
    cxPageControl->setObjectName("cxPageControl");
    cxPageControl->setTabPosition(QTabWidget::South);

    // Single File: the input panel and the output panel with a splitter between them.
    cxSplitter = new QSplitter(Qt::Horizontal);
    cxSplitter->setObjectName("cxSplitter");
    JzInput = new QWidget;
    JzInput->setObjectName("JzInput");
    auto* inLayout = new QVBoxLayout(JzInput);
    inLayout->setContentsMargins(0, 0, 0, 0);
    inLayout->setSpacing(0);
    inLayout->addWidget(titleBar(QString::fromUtf8("» Input"), JzInput));
    DCMemo = new SourceEditor(JzInput);
    DCMemo->setObjectName("DCMemo");

    JzOutput = new QWidget;
    JzOutput->setObjectName("JzOutput");
    auto* outLayout = new QVBoxLayout(JzOutput);
    outLayout->setContentsMargins(0, 0, 0, 0);
    outLayout->setSpacing(0);
    outLayout->addWidget(titleBar(QString::fromUtf8("» Output"), JzOutput));
    DCMemo1 = new SourceEditor(JzOutput);
    DCMemo1->setObjectName("DCMemo1");
    DCMemo1->setReadOnly(true);
    inputLexer_ = new SchemeLexer(*SyntaxParser, DCMemo);
    outputLexer_ = new SchemeLexer(*SyntaxParser1, DCMemo1);
    DCMemo->setLexer(inputLexer_);
    DCMemo1->setLexer(outputLexer_);

    cxSplitter->addWidget(JzInput);
    cxSplitter->addWidget(JzOutput);
    // A larger window widens both editors alike, so that neither wraps its lines at a few words.
    cxSplitter->setStretchFactor(0, 1);
    cxSplitter->setStretchFactor(1, 1);
    cxSplitter->setSizes({ 401, 373 });
    cxPageControl->addTab(cxSplitter, "Sin&gle File");

    // Multiple Files: the batch list.
    JzMultiple = new QWidget;
    JzMultiple->setObjectName("JzMultiple");
    auto* multiLayout = new QVBoxLayout(JzMultiple);
    multiLayout->setContentsMargins(0, 0, 0, 0);
    multiLayout->setSpacing(0);
    multiLayout->addWidget(titleBar(QString::fromUtf8("» Files"), JzMultiple));
    ListBox = new TBatchListBox(JzMultiple);
    ListBox->setObjectName("ListBox");
    ListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cxPageControl->addTab(JzMultiple, "M&ultiple Files");
    setCentralWidget(cxPageControl);

    hintPanel_ = new QLabel("HTML Lumatype");
    keyStatePanel_ = new QLabel("INS");
    statusBar()->setObjectName("dxStatusBar");
    statusBar()->addWidget(hintPanel_, 1);
    savedLinks_ = new QLabel("<a href=\"file\">Open</a> &nbsp; <a href=\"folder\">Open Folder</a>", this);
    savedLinks_->setObjectName("SavedLinks");
    savedLinks_->setTextFormat(Qt::RichText);
    savedLinks_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    savedLinks_->hide();
    connect(savedLinks_, &QLabel::linkActivated, this, [this](const QString& link) {
        const QFileInfo file(savedFile_);
        shellOpen((link == "folder" ? file.absolutePath() : file.absoluteFilePath()).toStdString());
    });
    statusBar()->addWidget(savedLinks_);
    statusBar()->addPermanentWidget(keyStatePanel_);
    auto* caretPanel = new CaretPanel(this);
    statusBar()->addPermanentWidget(caretPanel);
    for (auto* editor : { DCMemo, DCMemo1 })
        caretPanel->follow(editor);
    // The encoding the input file was read in.
    auto* encodingPanel = new QLabel("UTF-8", this);
    encodingPanel->setObjectName("EncodingPanel");
    statusBar()->addPermanentWidget(encodingPanel);
    connect(DCMemo, &SourceEditor::encodingChanged, encodingPanel, &QLabel::setText);
    // The lock keys' panels: the key's name while it is on, empty while it is off.
    for (auto [panel, name] :
        { std::pair { &capsPanel_, "CapsPanel" }, { &numPanel_, "NumPanel" }, { &scrollPanel_, "ScrollPanel" } }) {
        *panel = new QLabel(this);
        (*panel)->setObjectName(name);
        (*panel)->setAlignment(Qt::AlignCenter);
        (*panel)->setMinimumWidth((*panel)->fontMetrics().horizontalAdvance("SCRL") + 8);
        statusBar()->addPermanentWidget(*panel);
    }
    updateLockKeys(0);
    // Messages (hints, what a command did) go to the hint panel; the bar's own message area is
    // cleared without telling this handler again, which would put the caption back at once.
    // A hint leaves the links to the last conversion's file in place.
    connect(statusBar(), &QStatusBar::messageChanged, this, [this](const QString& m) {
        showHint(m);
        const QSignalBlocker quiet(statusBar());
        statusBar()->clearMessage();
    });

    Timer = new QTimer(this);
    Timer->setObjectName("Timer");
    Timer->setSingleShot(true);
    Timer->setInterval(1);
    connect(Timer, &QTimer::timeout, this, &TMainForm::TimerTimer);
    HotKeys = new HotKeyManager(this);
    connect(HotKeys, &HotKeyManager::hotKeyPressed, this, &TMainForm::HotKeyManagerHotKeyPressed);
    buildTrayIcon();
}

void TMainForm::buildLanguageMenu()
{
    auto* menu = new QMenu("&Language", this);
    menu->setObjectName("LanguageMenu");
    menuBar()->insertMenu(menus_.value("ToolsMenu")->menuAction(), menu);
    menus_.insert("LanguageMenu", menu);
    auto* group = new QActionGroup(menu);
    QStringList names;
    for (const LanguageScheme& scheme : LanguageSchemes())
        names << QString::fromStdString(scheme.language);
    const QStringList captions = MarkedOnFreeLetters(names);
    for (const LanguageScheme& scheme : LanguageSchemes()) {
        QAction* entry = menu->addAction(captions[languageActions_.size()]);
        entry->setCheckable(true);
        entry->setData(QString::fromStdString(scheme.file));
        group->addAction(entry);
        languageActions_.append(entry);
        connect(entry, &QAction::triggered, this, [this, entry] {
            guarded([&] { useInputScheme(QString::fromStdString(DataFolder()) + entry->data().toString()); });
            tickInputLanguage();  // a scheme that could not be loaded leaves the tick where it was
        });
    }
}

void TMainForm::tickInputLanguage()
{
    const QString file = QFileInfo(inputScheme_).fileName();
    for (QAction* entry : languageActions_)
        entry->setChecked(entry->data().toString() == file);
}

void TMainForm::buildMenusAndBars()
{
    auto fill = [this](auto* target, std::span<const std::string_view> entries) {
        for (auto e : entries) {
            if (e == "-")
                target->addSeparator();
            else
                target->addAction(action(qs(e)));
        }
    };
    for (const auto& m : mainMenus()) {
        QMenu* menu = menuBar()->addMenu(qs(m.caption));
        menu->setObjectName(qs(m.name));
        fill(menu, m.entries);
        menus_.insert(qs(m.name), menu);
    }
    buildLanguageMenu();

    // Drop-downs of the standard toolbar.
    auto* convertMenu = new QMenu(this);
    convertMenu->setObjectName("ConvertDropDown");
    static const std::string_view convertEntries[]
        = { "ConvertToHTML", "ConvertToPDF", "ConvertToRTF", "ConvertToLotus", "-", "ConvertToBitmap", "ConvertToPNG",
              "ConvertToJPG", "-", "ConvertToSVG", "-", "ConvertToQuattroPro", "ConvertToExcel",
              "ConvertToExcelWorkbook", "-", "ConvertToWord", "ConvertToOpenDocument" };
    fill(convertMenu, convertEntries);
    menus_.insert("ConvertDropDown", convertMenu);
    auto* indentMenu = new QMenu(this);
    indentMenu->setObjectName("IndentDropDown");
    indentMenu->addAction(action("ConfigureSourceCodeFormatter"));
    indentMenu->addSeparator();
    QMenu* configs = indentMenu->addMenu(action("IndentConfigurations")->text());
    configs->setObjectName("IndentConfigurationsMenu");
    menus_.insert("IndentConfigurationsMenu", configs);
    auto* printMenu = new QMenu(this);
    static const std::string_view printEntries[] = { "PrintPreview", "PageSetup", "Print" };
    fill(printMenu, printEntries);
    auto* panelMenu = new QMenu(this);
    static const std::string_view panelEntries[] = { "MaximizeInputPanel2", "-", "SplitVertical", "SplitHorizontal" };
    fill(panelMenu, panelEntries);
    const QHash<QString, QMenu*> dropDowns { { "ExportSingleFile", convertMenu }, { "IndentCode", indentMenu },
        { "Design", printMenu }, { "MaximizeInputPanel", panelMenu } };

    for (const auto& b : mainToolbars()) {
        auto* bar = new QToolBar(qs(b.caption), this);
        bar->setObjectName(qs(b.name));
        bar->setIconSize(QSize(16, 16));
        bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        fill(bar, b.entries);
        for (auto it = dropDowns.begin(); it != dropDowns.end(); ++it)
            if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action(it.key())))) {
                button->setMenu(it.value());
                button->setPopupMode(QToolButton::MenuButtonPopup);
            }
        toolbars_.insert(qs(b.name), bar);
    }
    addToolBar(Qt::TopToolBarArea, toolbar("StandardToolbar"));
    addToolBar(Qt::TopToolBarArea, toolbar("EditToolbar"));
    for (auto* bar : { toolbar("SingleFileToolbar"), toolbar("OutputToolbar"), toolbar("MultipleFilesToolbar") })
        bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    static_cast<QVBoxLayout*>(JzInput->layout())->addWidget(toolbar("SingleFileToolbar"));
    static_cast<QVBoxLayout*>(JzInput->layout())->addWidget(DCMemo, 1);
    static_cast<QVBoxLayout*>(JzOutput->layout())->addWidget(toolbar("OutputToolbar"));
    static_cast<QVBoxLayout*>(JzOutput->layout())->addWidget(DCMemo1, 1);
    static_cast<QVBoxLayout*>(JzMultiple->layout())->addWidget(toolbar("MultipleFilesToolbar"));
    static_cast<QVBoxLayout*>(JzMultiple->layout())->addWidget(ListBox, 1);

    // The editors' context menu.
    auto* context = new QMenu(this);
    context->setObjectName("EditorContextMenu");
    fill(context, editorContextMenu());
    menus_.insert("EditorContextMenu", context);
    for (auto* editor : { DCMemo, DCMemo1 })
        connect(editor, &QWidget::customContextMenuRequested, this,
            [context, editor](const QPoint& p) { context->popup(editor->mapToGlobal(p)); });
}

void TMainForm::connectCommands()
{
    const QHash<QString, void (TMainForm::*)()> handlers {
        { "OpenFile", &TMainForm::OpenFileClick },
        { "SaveFile", &TMainForm::SaveFileClick },
        { "CloseThisFile", &TMainForm::CloseThisFileClick },
        { "PasteFromClipBoard", &TMainForm::PasteFromClipBoardClick },
        { "SaveOutput", &TMainForm::SaveOutputClick },
        { "Preview", &TMainForm::PreviewClick },
        { "ExportSingleFile", &TMainForm::ExportSingleFileClick },
        { "SplitVertical", &TMainForm::SplitVerticalClick },
        { "SplitHorizontal", &TMainForm::SplitHorizontalClick },
        { "MaximizeInputPanel", &TMainForm::MaximizeInputPanelClick },
        { "MaximizeInputPanel2", &TMainForm::MaximizeInputPanel2Click },
        { "ToogleFocus", &TMainForm::ToogleFocusClick },
        { "Undo", &TMainForm::UndoClick },
        { "Redo", &TMainForm::RedoClick },
        { "Cut", &TMainForm::CutClick },
        { "CopyBtn", &TMainForm::CopyBtnClick },
        { "Paste", &TMainForm::PasteClick },
        { "SelectAll", &TMainForm::SelectAllClick },
        { "Delete", &TMainForm::DeleteClick },
        { "Find", &TMainForm::FindClick },
        { "FindNext", &TMainForm::FindNextClick },
        { "Replace", &TMainForm::ReplaceClick },
        { "AboutBtn", &TMainForm::AboutBtnClick },
        { "HomePage", &TMainForm::HomePageClick },
        { "CheckForUpdates", &TMainForm::CheckForUpdatesClick },
        { "TechnicalSupport", &TMainForm::TechnicalSupportClick },
        { "ExitBtn", &TMainForm::ExitBtnClick },
        { "EditorOptions", &TMainForm::EditorOptionsClick },
    };
    connect(action("ConfigureSourceCodeFormatter"), &QAction::triggered, this,
        &TMainForm::ConfigureSourceCodeFormatterClick);
    connect(action("IndentCode"), &QAction::triggered, this, [this] { IndentConfigurationsClick(); });
    for (auto it = handlers.begin(); it != handlers.end(); ++it)
        connect(action(it.key()), &QAction::triggered, this, it.value());
    for (auto name : convertGroup()) {
        QString n = qs(name);
        connect(action(n), &QAction::triggered, this, [this, n] { runConvertCommand(n); });
    }
    connect(cxPageControl, &QTabWidget::currentChanged, this, &TMainForm::cxPageControlChange);
    for (auto* editor : { DCMemo, DCMemo1 })
        connect(editor, &SourceEditor::focused, this, &TMainForm::DCMemo1Enter);
    connect(DCMemo, &QsciScintilla::modificationChanged, this, &TMainForm::updateWindowTitle);
    connect(action("Options"), &QAction::triggered, this, &TMainForm::OptionsClick);
    connect(action("MinimizeToSystemTray"), &QAction::triggered, this, &TMainForm::MinimizeToSystemTrayClick);
    connect(action("PageSetup"), &QAction::triggered, this, &TMainForm::PageSetupClick);
    for (const char* name : { "Design", "PrintPreview" })
        connect(action(name), &QAction::triggered, this, &TMainForm::PrintPreviewClick);
    connect(action("Print"), &QAction::triggered, this, &TMainForm::PrintClick);
    // Commands that do nothing by design.
    for (auto name : { "EmailOutput", "FindPrevious" })
        action(name)->setEnabled(true);
    qApp->installEventFilter(this);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Insert && event->type() == QEvent::KeyPress && watched == DCMemo)
            keyStatePanel_->setText(keyStatePanel_->text() == "INS" ? "OVR" : "INS");
        // A lock key's event reaches the focused widget first, then its parents: count it once.
        const bool lockKey
            = key->key() == Qt::Key_CapsLock || key->key() == Qt::Key_NumLock || key->key() == Qt::Key_ScrollLock;
        QWidget* first = QApplication::focusWidget();
        if (lockKey && first && watched == first && first->window() == this)
            updateLockKeys(event->type() == QEvent::KeyPress ? key->key() : 0);
    } else if (event->type() == QEvent::WindowActivate && watched == this) {
        updateLockKeys(0);
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::updateLockKeys(int pressedKey)
{
    if (auto state = QueryLockKeys()) {
        lockKeys_ = *state;
    } else {
        // No display server to ask: follow the lock keys pressed in this window.
        if (pressedKey == Qt::Key_CapsLock)
            lockKeys_.caps = !lockKeys_.caps;
        else if (pressedKey == Qt::Key_NumLock)
            lockKeys_.num = !lockKeys_.num;
        else if (pressedKey == Qt::Key_ScrollLock)
            lockKeys_.scroll = !lockKeys_.scroll;
    }
    capsPanel_->setText(lockKeys_.caps ? "CAPS" : "");
    numPanel_->setText(lockKeys_.num ? "NUM" : "");
    scrollPanel_->setText(lockKeys_.scroll ? "SCRL" : "");
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // Unsaved edits are never dropped: a modified input and a modified project are offered for
    // saving first, and a window busy with a job stays until the job has ended.
    if (BackgroundJobRunning() || !offerToSaveInput() || !multipleFiles()->offerToSaveProject()) {
        event->ignore();
        return;
    }
    event->accept();
}

}  // namespace lumatype::app
