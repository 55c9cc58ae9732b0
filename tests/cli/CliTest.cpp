#include "support/TestPaths.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace lumatype::test;

TEST(Cli, HelpVersionAndUsageErrors)
{
    struct Row {
        std::vector<std::string> args;
        int status;
        const char* needle;
        bool onStderr;
    } rows[] = {
        { { "--help" }, 0, "Commands:", false },
        { { "--version" }, 0, "lumatype-cli 1.0.0 (commit ", false },
        { {}, 2, "no command given", true },
        { { "frobnicate" }, 2, "unknown command frobnicate", true },
        { { "--bogus" }, 2, "unknown option --bogus", true },
        { { "--data" }, 2, "--data needs a folder", true },
        { { "settings", "get" }, 2, "missing arguments", true },
        { { "settings", "--what", "get", "a.ini", "S", "K" }, 2, "unknown option --what", true },
        { { "settings", "get", "../x.ini", "S", "K" }, 2, "plain file names", true },
    };
    for (const auto& r : rows) {
        RunOutput out = runProgram(cliPath(), r.args);
        EXPECT_EQ(out.status, r.status) << r.needle;
        const std::string& text = r.onStderr ? out.err : out.out;
        EXPECT_NE(text.find(r.needle), std::string::npos) << text;
        if (r.onStderr) {
            EXPECT_EQ(std::count(out.err.begin(), out.err.end(), '\n'), 1) << out.err;
        }
    }
}

TEST(Cli, DataOptionPointsAtAnotherFolder)
{
    TempDir dir;
    RunOutput set = runProgram(
        cliPath(), { "--data", dir.path().string(), "settings", "set", "Options.ini", "General", "Last Tab", "1" });
    ASSERT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(readFile(dir.file("Options.ini")), "[General]\nLast Tab=1\n");
    RunOutput get = runProgram(
        cliPath(), { "--data=" + dir.path().string(), "settings", "get", "Options.ini", "general", "last tab" });
    EXPECT_EQ(get.status, 0);
    EXPECT_EQ(get.out, "1\n");
}

TEST(Cli, ConvertedFilesGetTheUsualPermissions)
{
    // Written through scratch files, the results still get what a plain create gives.
    TempDir dir;
    writeFile(dir.file("page.html"), "<p>mode</p>\n");
    mode_t old = umask(022);
    for (const char* format : { "html", "rtf", "html-raw" }) {
        std::string target = dir.file(std::string("out-") + format);
        RunOutput out
            = runProgram(cliPath(), { "convert", "--to", format, "--out", target + ".x", dir.file("page.html") });
        ASSERT_EQ(out.status, 0) << format << out.err;
        struct stat st { };
        ASSERT_EQ(stat((target + ".x").c_str(), &st), 0) << format;
        EXPECT_EQ(st.st_mode & 0777, 0644u) << format;
    }
    umask(old);
}

// The window's "Open After Export" opens a viewer after its conversions; a command-line conversion,
// run from scripts, never does (here a viewer on PATH records that it was started).
TEST(Cli, ConvertNeverOpensAViewer)
{
    TempDir dir;
    const std::string data = dir.file("data");
    copyDataFolder(data);
    writeFile(data + "/Options.ini", "[General]\nOpen After Export=1\n");
    const std::string opened = dir.file("opened");
    writeFile(dir.file("bin/xdg-open"), "#!/bin/sh\necho \"$@\" >> " + opened + "\n");
    ASSERT_EQ(chmod(dir.file("bin/xdg-open").c_str(), 0755), 0);
    writeFile(dir.file("page.html"), "<p>Grüße, 世界</p>\n");
    for (const char* format : { "pdf", "rtf", "png" }) {
        RunOutput out = runProgram("/usr/bin/env",
            { "PATH=" + dir.file("bin") + ":/usr/bin:/bin", cliPath(), "--data", data, "convert", "--to", format,
                "--out", dir.file(std::string("page.") + format), dir.file("page.html") });
        ASSERT_EQ(out.status, 0) << format << out.err;
    }
    // Whatever was started is given time to write.
    usleep(300 * 1000);
    EXPECT_FALSE(std::filesystem::exists(opened)) << readFile(opened);
}

TEST(Cli, EmfItemsIsTheItemsCommand)
{
    std::string fixture = fixturesDir() + "/emf/lo_text.emf";
    RunOutput viaEmf = runProgram(cliPath(), { "emf", "items", fixture, "--text-separate" });
    RunOutput direct = runProgram(cliPath(), { "items", fixture, "--text-separate" });
    ASSERT_EQ(viaEmf.status, 0) << viaEmf.err;
    EXPECT_EQ(viaEmf.out, direct.out);
    EXPECT_NE(viaEmf.out.find("TgtTextItem"), std::string::npos);
}
