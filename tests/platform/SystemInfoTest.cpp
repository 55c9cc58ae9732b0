#include "platform/SystemInfo.h"
#include "platform/AppPaths.h"
#include "support/TestPaths.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace lumatype;
using lumatype::test::TempDir;
using lumatype::test::writeFile;

TEST(SystemInfo, DefaultsAndInjection)
{
    EXPECT_EQ(screenPPI(), 96);
    setScreenPPI(120);
    EXPECT_EQ(screenPPI(), 120);
    setScreenPPI(96);
    EXPECT_EQ(ansiCodePage(), 1252);

    LocaleInfo german;
    german.decimalSeparator = ',';
    german.thousandSeparator = '.';
    LocaleInfo::inject(german);
    EXPECT_EQ(LocaleInfo::current().decimalSeparator, ',');
    LocaleInfo::inject(std::nullopt);

    injectTimeZoneBias(-60);
    EXPECT_EQ(timeZoneBiasMinutes(), -60);
    injectTimeZoneBias(std::nullopt);
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(timeZoneBiasMinutes(), 0);
}

TEST(AppPaths, DataFolderOverrideAndDefaultConfigName)
{
    TempDir dir;
    SetDataFolder(dir.path().string());
    EXPECT_EQ(DataFolder(), dir.path().string() + "/");

    struct Row {
        const char* options;
        const char* expected;
    } rows[] = {
        { nullptr, "standard" },                           // no Options.ini
        { "[Layout]\nx=1\n", "standard" },                 // no General section
        { "[General]\nDefault Config=\n", "standard" },    // empty value
        { "[General]\nStart Minimized=1\n", "standard" },  // key missing
        { "[general]\ndefault config=compact\n", "compact" },
    };
    for (const auto& r : rows) {
        std::filesystem::remove(dir.file("Options.ini"));
        if (r.options)
            writeFile(dir.file("Options.ini"), r.options);
        EXPECT_EQ(GetDefaultConfigName(), r.expected) << (r.options ? r.options : "(none)");
    }
    SetDataFolder("");
}

TEST(AppPaths, AppFolderEndsWithSlash)
{
    std::string app = GetAppFolder();
    ASSERT_FALSE(app.empty());
    EXPECT_EQ(app.back(), '/');
}

TEST(AppPaths, FileInFolderRefusesNamesThatLeaveIt)
{
    EXPECT_EQ(FileInFolder("/d", "standard.ini"), "/d/standard.ini");
    EXPECT_EQ(FileInFolder("/d/", "a b.ini"), "/d/a b.ini");
    for (const char* bad : { "", ".", "..", "../x.ini", "a/b.ini", "/etc/passwd", "a\\b" })
        EXPECT_EQ(FileInFolder("/d", bad), "") << bad;
}
