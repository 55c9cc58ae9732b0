#include "AppTestSupport.h"

#include "app/BackgroundJob.h"
#include "platform/AppPaths.h"

#include <QProgressDialog>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

namespace lumatype::test {

QApplication& application()
{
    static int argc = 1;
    static char name[] = "test_app";
    static char* argv[] = { name, nullptr };
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: Qt's objects must not be torn down by static destructors at exit.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

TestDataFolder::TestDataFolder(bool withConfigList)
{
    application();
    // The formatter, its configurations and the conversion's fixed configuration, as installed.
    namespace fs = std::filesystem;
    fs::create_symlink(dataDir() + "tidy", dir_.file("tidy"));
    fs::copy(dataDir() + "config", dir_.file("config"), fs::copy_options::recursive);
    fs::copy(dataDir() + "themes", dir_.file("themes"), fs::copy_options::recursive);
    fs::copy_file(dataDir() + "tdy_config.txt", dir_.file("tdy_config.txt"));
    fs::remove(dir_.file("config/html/config-files.txt"));
    if (withConfigList)
        writeFile(dir_.file("config/html/config-files.txt"), "standard\ncompact\n");
    // The scheme the window loads at start-up, from the source tree's data folder.
    writeFile(dir_.file("html.sch"), readFile(sourceDir() + "/data/html.sch"));
    SetDataFolder(dir_.path().string());
}

TestDataFolder::~TestDataFolder() { SetDataFolder(""); }

Window::Window(QStringList args)
{
    auto d = std::make_unique<ScriptedDialogs>(&questions, &notices, &errors, &saveFilters);
    dialogs = d.get();
    form = std::make_unique<app::TMainForm>(args, std::move(d));
    QObject::connect(
        form.get(), &app::TMainForm::commandUnavailable, [this](const QString& n) { unavailable.push_back(n); });
    form->show();
    // The one-shot timer acts on the command line; queued notices run.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !form->commandLinePending(); }, 5000));
    QTest::qWait(5);
}

std::unique_ptr<app::PrintDialogs> ScriptedDialogs::printDialogs()
{
    struct Cancelled : app::PrintDialogs {
        std::vector<QString>& shown;
        explicit Cancelled(std::vector<QString>& s)
            : shown(s)
        {
        }
        bool pageSetup(QWidget*, QPageLayout&) override { return shown.push_back("PageSetup"), false; }
        void preview(QWidget*, QPrinter&, const std::function<void(QPrinter*)>&) override
        {
            shown.push_back("Preview");
        }
        bool print(QWidget*, QPrinter&) override { return shown.push_back("Print"), false; }
    };
    return std::make_unique<Cancelled>(printDialogsShown);
}

void Window::focus(QWidget* w)
{
    form->activateWindow();
    w->setFocus();
    // On a real display the window turns active, and the focus arrives, some events later.
    EXPECT_TRUE(QTest::qWaitFor([w] { return w->hasFocus(); }, 3000));
}

QProgressDialog* visibleJobDialog()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == app::kJobDialogName && w->isVisible())
            return qobject_cast<QProgressDialog*>(w);
    return nullptr;
}

}  // namespace lumatype::test
