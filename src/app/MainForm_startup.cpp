// Start-up and shutdown of the main window: the settings it reads and writes, and the
// command-line action run at the first idle moment.
#include "app/MainForm.h"

#include "app/CommandTable.h"
#include "app/EditorTextStyles.h"
#include "app/HotKeyManager.h"
#include "app/LookAndFeel.h"
#include "app/PropertyStore.h"
#include "app/SourceEditor.h"
#include "app/WindowPlacement.h"
#include "highlight/dcSyntaxParser.h"
#include "platform/AppPaths.h"
#include "platform/Error.h"
#include "platform/IniFile.h"
#include "platform/TextFile.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

namespace lumatype::app {
namespace {

QString dataPath(const char* name) { return QString::fromStdString(DataFolder()) + name; }

QString arg(const QStringList& args, int i) { return i < args.size() ? args[i].trimmed() : QString(); }

}  // namespace

void TMainForm::FormCreate()
{
    // In the middle of the screen, unless the stored position is restored below.
    centreOnScreen();
    // The editors' global text styles, as the user left them.
    ApplyTextStyles(LoadTextStyles(editorOptionsPath().toStdString()));
    // 1. The Excel group is hidden (its commands are not in this window at all).
    // 2. Toolbar layout.
    if (QFileInfo::exists(dataPath("Layout.ini"))) {
        IniFile layout(dataPath("Layout.ini").toStdString());
        QByteArray state = QByteArray::fromBase64(QByteArray::fromStdString(layout.ReadString("Layout", "State", "")));
        if (!state.isEmpty())
            restoreState(state);
    }
    try {
        // 3. The formatter configuration list.
        loadConfigurationList();
    } catch (const std::exception& e) {
        // The remaining steps are skipped; the window still opens.
        QString message = QString::fromStdString(e.what());
        QTimer::singleShot(0, this, [this, message] { dialogs().error(this, message); });
        return;
    }
    // 4. Title.
    setWindowTitle(kAppTitle);
    // 5. The HTML scheme into both highlighters (the output one without an existence test).
    QString scheme = dataPath("html.sch");
    try {
        if (QFileInfo::exists(scheme)) {
            loadScheme(*SyntaxParser, scheme);
            inputScheme_ = scheme;
            tickInputLanguage();
        }
        loadScheme(*SyntaxParser1, scheme);
    } catch (const std::exception& e) {
        QString message = QString::fromStdString(e.what());
        QTimer::singleShot(0, this, [this, message] { dialogs().error(this, message); });
    }
    // 6. Menus of the current tab.
    cxPageControlChange();
    // 7. Options.ini.
    {
        IniFile options(dataPath("Options.ini").toStdString());
        if (options.ReadBool("General", "Start Minimized", false))
            setWindowState(windowState() | Qt::WindowMinimized);
        int lastTab = options.ReadInteger("General", "Last Tab", 0);
        if (lastTab >= 0 && lastTab < cxPageControl->count())
            cxPageControl->setCurrentIndex(lastTab);
        // System-wide hot keys; one that cannot be registered (no X11 display, key taken, text
        // naming no key) gives 0 and is skipped.
        auto text = [&](const char* key, const char* def) {
            return QString::fromStdString(options.ReadString("General", key, def));
        };
        registerHotKeys(text("Activation HotKey", kDefaultActivationHotKey),
            text("Indent HotKey", kDefaultIndentHotKey), text("Convert HotKey", kDefaultConvertHotKey));
        applyLookAndFeel(QString::fromStdString(options.ReadString("Layout", "Look And Feel", "Office 2003")));
    }
    // 8. Window properties, unless a command line was given.
    QString propertiesPath = dataPath("Properties.ini");
    if (arg(arguments_, 0).isEmpty() && QFileInfo::exists(propertiesPath)) {
        PropertyStore::restore(*this, propertiesPath);
        if (action("MaximizeInputPanel2")->isChecked())
            applyMaximizeInput();
        if (action("SplitHorizontal")->isChecked())
            SplitHorizontalClick();
        else if (action("SplitVertical")->isChecked())
            SplitVerticalClick();
        PropertyStore::restoreSplit(*this, propertiesPath);
    }
    // 9. Shortcuts of the convert commands.
    if (QFileInfo::exists(dataPath("HotKeys.ini"))) {
        IniFile hotKeys(dataPath("HotKeys.ini").toStdString());
        for (auto name : convertGroup()) {
            std::string key(name);
            std::string text = hotKeys.ReadString("HotKeys", key, "");
            if (!text.empty())
                action(QString::fromStdString(key))->setShortcut(QKeySequence(QString::fromStdString(text)));
        }
        settleConvertShortcuts();
    }
    showDefaultConvertCaption();
    // 10. The command line is acted on at the first idle moment.
    startupComplete_ = true;
    Timer->start();
}

void TMainForm::centreOnScreen()
{
    QScreen* on = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!on)
        return;
    const FirstStartPlacement placement = PlaceOnFirstStart(on->availableGeometry());
    setMinimumSize(placement.minimumSize);
    setGeometry(placement.geometry);
}

void TMainForm::loadConfigurationList()
{
    const std::string path = DataFolder() + "config/html/config-files.txt";
    auto list = ReadFileBytes(path);
    if (!list)
        throw Error("Cannot open file \"" + path + "\". No such file or directory.");
    IndentConfigurations.clear();
    for (const QString& line : QString::fromStdString(*list).split('\n')) {
        QString name = line.trimmed();
        if (!name.isEmpty())
            IndentConfigurations << name;
    }
    QMenu* configs = menu("IndentConfigurationsMenu");
    configs->clear();
    for (const QString& name : IndentConfigurations)
        configs->addAction(name, this, [this, name] { IndentConfigurationsClick(name); });
}

void TMainForm::loadScheme(TSyntaxParser& parser, const QString& path)
{
    parser.BeginUpdate();
    try {
        parser.SyntaxScheme().LoadFromFile(path.toStdString());
    } catch (...) {
        parser.EndUpdate();
        throw;
    }
    parser.SetUseGlobalOptions(true);  // the loaded scheme is compiled already
    parser.EndUpdate();
}

void TMainForm::applyLookAndFeel(const QString& name)
{
    // Bars, panels, tabs and status bar follow one look; the flat ones use flat tabs and a
    // status bar without the size grip.
    const QString look = LookOf(name);
    ApplyLook(look);
    const bool office2003 = look == "Office 2003";
    cxPageControl->setDocumentMode(!office2003);
    statusBar()->setSizeGripEnabled(office2003);
    setProperty("lookAndFeel", look);
}

void TMainForm::TimerTimer()
{
    Timer->stop();
    if (!printToFile_.isEmpty()) {
        printCommandLineToFile();
        return;
    }
    actOnCommandLine(arguments_);
}

void TMainForm::actOnCommandLine(const QStringList& arguments)
{
    // One argument naming a file (a file manager's "open with", handed over by a second start):
    // the file is opened for the user, after the question about unsaved edits.
    if (arguments.size() == 1 && QFileInfo(arguments[0]).isFile()) {
        cxPageControl->setCurrentIndex(0);
        guarded([&] { loadInput(QFileInfo(arguments[0]).absoluteFilePath()); });
        return;
    }
    QString caller = arg(arguments, 0);
    if (caller.isEmpty() || caller.compare("IDE", Qt::CaseInsensitive) == 0)
        return;
    QString actionName = arg(arguments, 1);
    QString file = arg(arguments, 2);
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return;
    // The command is about this one file, whichever tab the window came back with.
    cxPageControl->setCurrentIndex(0);
    bool loaded = false;
    guarded([&] { loaded = loadInput(file); });
    if (!loaded || DCMemo->isEmptyText())
        return;
    if (actionName.compare("Print", Qt::CaseInsensitive) == 0)
        printFromCommandLine();
    else if (actionName.compare("Indent", Qt::CaseInsensitive) == 0)
        IndentConfigurationsClick();
    else
        ExportSingleFileClick();
}

void TMainForm::FormDestroy()
{
    qApp->removeEventFilter(this);
    try {
        IniFile layout(dataPath("Layout.ini").toStdString());
        layout.WriteString("Layout", "State", saveState().toBase64().toStdString());
        PropertyStore::save(*this, dataPath("Properties.ini"));
        IniFile options(dataPath("Options.ini").toStdString());
        options.BeginUpdate();
        options.WriteInteger("General", "Last Tab", cxPageControl->currentIndex());
        int state = isMinimized() ? 1 : isMaximized() ? 2 : 0;
        options.WriteInteger("General", "Windows State", state);
        options.EndUpdate();
    } catch (const std::exception&) {
        // A read-only data folder loses the window layout, nothing else.
    }
}

}  // namespace lumatype::app
