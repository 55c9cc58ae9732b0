#include "AppTestSupport.h"
#include "app/SourceEditor.h"
#include "platform/AppPaths.h"
#include "platform/UserDataFolder.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace lumatype;
using namespace lumatype::app;
using namespace lumatype::test;
namespace fs = std::filesystem;

namespace {

// Runs a program with a clean environment of our choosing; as root, as the unprivileged user
// "nobody", for whom the installed files are read-only.
QProcess* start(const QString& program, const QStringList& args, const QString& home)
{
    auto* process = new QProcess;
    QProcessEnvironment env;
    env.insert("PATH", "/usr/bin:/bin");
    env.insert("HOME", home);
    env.insert("XDG_CONFIG_HOME", home + "/config");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    process->setProcessEnvironment(env);
    if (geteuid() == 0)
        process->start("setpriv", QStringList { "--reuid=65534", "--regid=65534", "--clear-groups", program } + args);
    else
        process->start(program, args);
    return process;
}

void setWritable(const fs::path& root, bool on)
{
    const auto w = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    fs::permissions(root, w, on ? fs::perm_options::add : fs::perm_options::remove);
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (!e.is_symlink())
            fs::permissions(e.path(), w, on ? fs::perm_options::add : fs::perm_options::remove);
}

}  // namespace

TEST(Install, IntoAPrefixTheProgramsFindTheirReadOnlyDataFolder)
{
    application();
    TempDir dir;
    fs::permissions(dir.path(), fs::perms::all);  // the unprivileged user reaches into it
    const fs::path prefix = dir.path() / "prefix";
    const std::string build = fs::path(binDir()).parent_path().string();
    auto install = runProgram("cmake", { "--install", build, "--prefix", prefix.string() });
    ASSERT_EQ(install.status, 0) << install.out << install.err;

    const fs::path data = prefix / "share/lumatype/data";
    for (const char* file : { "bin/lumatype", "bin/lumatype-cli", "share/applications/lumatype.desktop",
             "share/icons/hicolor/scalable/apps/lumatype.svg", "share/icons/hicolor/48x48/apps/lumatype.png",
             "share/lumatype/data/html.sch", "share/lumatype/data/config/html/config-files.txt",
             "share/lumatype/data/tdy_config.txt", "share/man/man1/lumatype.1.gz", "share/man/man1/lumatype-cli.1.gz",
             "share/bash-completion/completions/lumatype-cli", "share/metainfo/org.example.lumatype.metainfo.xml",
             "share/doc/lumatype/copyright" })
        EXPECT_TRUE(fs::exists(prefix / file)) << file;
    EXPECT_TRUE(fs::is_symlink(data / "tidy"));
    EXPECT_FALSE(fs::exists(data / "CMakeLists.txt"));
    if (haveProgram("desktop-file-validate")) {
        auto valid = runProgram("desktop-file-validate", { (prefix / "share/applications/lumatype.desktop").string() });
        EXPECT_EQ(valid.status, 0) << valid.out << valid.err;
        EXPECT_EQ(valid.out.find("error"), std::string::npos) << valid.out;
    }

    const fs::path home = dir.path() / "home";
    fs::create_directories(home);
    fs::permissions(home, fs::perms::all);
    const std::string source = (home / "page.html").string();
    std::string page = "<html><body><p>installed</p>\n";
    for (int line = 0; line < 200; ++line)
        page += "<p>line " + std::to_string(line) + "</p>\n";
    writeFile(source, page + "</body></html>\n");
    fs::permissions(source, fs::perms::all);
    setWritable(prefix, false);
    // A setting the user made in the window: the command-line tool reads it too.
    const fs::path settings = home / "config/lumatype";
    writeFile((settings / "Options.ini").string(), "[General]\nMax Pages=1\n");
    for (const fs::path& p : { home / "config", settings, settings / "Options.ini" })
        fs::permissions(p, fs::perms::all);

    // The command-line tool converts through the user's copy of the installed data folder, which
    // it cannot write: the user's page limit holds, and the option overrides it.
    auto convert = [&](const QStringList& options) {
        QProcess* cli = start(QString::fromStdString((prefix / "bin/lumatype-cli").string()),
            QStringList { "convert", "--to", "pdf", "--out", QString::fromStdString((home / "page.pdf").string()) }
                + options + QStringList { QString::fromStdString(source) },
            QString::fromStdString(home.string()));
        EXPECT_TRUE(cli->waitForFinished(60000));
        std::pair<int, std::string> result { cli->exitCode(), cli->readAllStandardError().toStdString() };
        delete cli;
        return result;
    };
    const auto [limited, limitError] = convert({});
    EXPECT_EQ(limited, 1);
    EXPECT_NE(limitError.find("more than 1 pages"), std::string::npos) << limitError;
    const auto [status, error] = convert({ "--max-pages", "0" });
    EXPECT_EQ(status, 0) << error;
    EXPECT_EQ(readFile((home / "page.pdf").string()).rfind("%PDF-", 0), 0u);
    EXPECT_TRUE(fs::exists(settings / "html.sch")) << "the user's folder was not seeded";

    // The window starts, and keeps its settings in the user's folder seeded from the installed one.
    QProcess* window
        = start(QString::fromStdString((prefix / "bin/lumatype").string()), {}, QString::fromStdString(home.string()));
    const fs::path seeded = home / "config/lumatype";
    EXPECT_TRUE(QTest::qWaitFor([&] { return fs::exists(seeded / "config/html/config-files.txt"); }, 20000));
    QTest::qWait(500);
    EXPECT_EQ(window->state(), QProcess::Running) << window->readAllStandardError().toStdString();
    EXPECT_TRUE(fs::is_symlink(seeded / "tidy"));
    EXPECT_TRUE(fs::exists(seeded / "html.sch"));
    window->kill();
    window->waitForFinished();
    delete window;
    setWritable(prefix, true);
}

TEST(Install, TheSeededFolderKeepsTheUsersFilesAndServesTheWindow)
{
    TestDataFolder installed;
    TempDir user;
    const QString to = QString::fromStdString(user.file("lumatype") + "/");
    writeFile(user.file("lumatype/Options.ini"), "[General]\nDefault Config=compact\n");
    SeedDataFolder(installed.path(), to.toStdString());
    EXPECT_EQ(readFile(user.file("lumatype/Options.ini")), "[General]\nDefault Config=compact\n");
    EXPECT_EQ(readFile(user.file("lumatype/config/html/config-files.txt")), "standard\ncompact\n");
    EXPECT_TRUE(fs::is_symlink(user.file("lumatype/tidy")));
    // A writable folder is used as it is.
    EXPECT_EQ(WritableDataFolder(to.toStdString()), to.toStdString());

    // The window converts from the seeded folder.
    SetDataFolder(to.toStdString());
    const std::string page = user.file("page.html");
    writeFile(page, "<p>seeded</p>\n");
    {
        Window w({ "x", "Convert", QString::fromStdString(page) });
        EXPECT_TRUE(w.errors.empty()) << (w.errors.empty() ? "" : w.errors[0].toStdString());
        EXPECT_TRUE(w.form->outputEditor()->text().contains("seeded"));
    }
    SetDataFolder(installed.path());
}
