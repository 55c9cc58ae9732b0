#include "app/SingleInstance.h"
#include "AppTestSupport.h"
#include "app/MainForm.h"
#include "app/SourceEditor.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace lumatype::app;
using namespace lumatype::test;

namespace {

// The window program under a path of the test's own, so that its single-instance name is the
// test's alone (a hard link where the file system allows it, else a copy).
QString privateProgram(const TempDir& dir)
{
    namespace fs = std::filesystem;
    const fs::path program = dir.file("lumatype");
    std::error_code ec;
    fs::create_hard_link(binDir() + "/lumatype", program, ec);
    if (ec)
        fs::copy_file(binDir() + "/lumatype", program);
    return QString::fromStdString(program.string());
}

}  // namespace

TEST(SingleInstance, SecondStartHandsItsArgumentsToTheFirstWhichConfirms)
{
    // The first instance is this test; the second is the window program started with a command
    // line: it ends with success only once the first has confirmed it took the command line.
    TestDataFolder data;
    TempDir dir;
    const QString exe = privateProgram(dir);
    SingleInstance first(exe);
    ASSERT_EQ(first.claim({}), SingleInstance::Claim::First);
    QSignalSpy activated(&first, &SingleInstance::activated);

    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    second.setProcessEnvironment(env);
    second.start(exe, { "--data", QString::fromStdString(data.path()), "x", "Print", "/w/a.html" });
    ASSERT_TRUE(second.waitForStarted(5000));
    // The event loop turns while the second start waits for its answer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 15000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    ASSERT_EQ(activated.size(), 1);
    EXPECT_EQ(activated.at(0).at(0).toStringList(), (QStringList { "x", "Print", "/w/a.html" }));

    // Another installation (another path) is another program.
    SingleInstance other(exe + "2");
    EXPECT_EQ(other.claim({}), SingleInstance::Claim::First);
}

// A file manager's "open with" on a running window: the second start hands its one file over, and
// the window opens it.
TEST(SingleInstance, AFileGivenToASecondStartOpensInTheRunningWindow)
{
    TestDataFolder data;
    TempDir dir;
    const QString exe = privateProgram(dir);
    SingleInstance first(exe);
    ASSERT_EQ(first.claim({}), SingleInstance::Claim::First);
    Window w;
    QObject::connect(&first, &SingleInstance::activated, w.form.get(), &TMainForm::handOver);
    const std::string file = dir.file("opened.html");
    writeFile(file, "<p>opened by a second start: Grüße</p>\n");

    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    second.setProcessEnvironment(env);
    second.setWorkingDirectory(QString::fromStdString(dir.path().string()));
    second.start(exe, { "--data", QString::fromStdString(data.path()), "opened.html" });
    ASSERT_TRUE(second.waitForStarted(5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 15000));
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.form->currentFile() == QString::fromStdString(file); }, 10000));
    EXPECT_EQ(w.form->inputEditor()->text().toStdString(), "<p>opened by a second start: Grüße</p>\n");
}

TEST(SingleInstance, AFirstInstanceThatNeverAnswersMakesTheHandOverFail)
{
    application();
    const QString exe = QString::fromStdString(TempDir().file("hung/lumatype"));
    // A hung first instance: its socket takes connections, but nothing ever reads them.
    QLocalServer hung;
    ASSERT_TRUE(hung.listen(SingleInstance::serverName(exe)));
    SingleInstance second(exe, nullptr, 300);
    auto begin = std::chrono::steady_clock::now();
    EXPECT_EQ(second.claim({ "x", "Convert", "/w/a.html" }), SingleInstance::Claim::NotDelivered);
    EXPECT_GE(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(250));
}

TEST(SingleInstance, StaleSocketOfACrashedInstanceDoesNotBlock)
{
    application();
    const QString exe = QString::fromStdString(TempDir().file("crashed/lumatype"));
    // A crashed instance leaves its socket file behind with nobody listening on it.
    QString path = QDir::tempPath() + "/" + SingleInstance::serverName(exe);
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr {};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path.toUtf8().constData(), sizeof addr.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(path));
    SingleInstance fresh(exe);
    EXPECT_EQ(fresh.claim({}), SingleInstance::Claim::First);
}

TEST(SingleInstance, NameHasNoSlashesOrBlanks)
{
    QString name = SingleInstance::serverName("/opt/my apps/lumatype");
    EXPECT_FALSE(name.contains('/'));
    EXPECT_FALSE(name.contains(' '));
    EXPECT_NE(name, SingleInstance::serverName("/opt/my apps/lumatype2"));
}
