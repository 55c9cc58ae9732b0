#include "app/SingleInstance.h"
#include "AppTestSupport.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QSignalSpy>
#include <QTest>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace lumatype::app;
using namespace lumatype::test;

TEST(SingleInstance, SecondStartHandsItsArgumentsToTheFirst)
{
    application();
    const QString exe = QString::fromStdString(TempDir().file("my app/lumatype"));
    SingleInstance first(exe);
    ASSERT_TRUE(first.claim({}));
    QSignalSpy activated(&first, &SingleInstance::activated);

    SingleInstance second(exe);
    EXPECT_FALSE(second.claim({ "x", "Print", "/w/a.html" }));
    ASSERT_TRUE(activated.wait(2000));
    EXPECT_EQ(activated.at(0).at(0).toStringList(), (QStringList { "x", "Print", "/w/a.html" }));

    // Another installation (another path) is another program.
    SingleInstance other(exe + "2");
    EXPECT_TRUE(other.claim({}));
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
    EXPECT_TRUE(fresh.claim({}));
}

TEST(SingleInstance, NameHasNoSlashesOrBlanks)
{
    QString name = SingleInstance::serverName("/opt/my apps/lumatype");
    EXPECT_FALSE(name.contains('/'));
    EXPECT_FALSE(name.contains(' '));
    EXPECT_NE(name, SingleInstance::serverName("/opt/my apps/lumatype2"));
}
