// lumatype-cli draw-demo: the demonstration document in the format asked for, its files listed
// on standard output; formats without an engine and a target that cannot be written fail.
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace lumatype::test;

TEST(DrawDemoCommand, WritesTheDocumentInEachFormat)
{
    struct Row {
        const char* format;
        const char* out;
        std::vector<std::string> files;
        const char* magic;
    } rows[] = {
        { "pdf", "demo", { "demo.pdf" }, "%PDF-" },
        { "png", "demo.png", { "demo1.png", "demo2.png", "demo3.png", "demo4.png" }, "\x89PNG" },
        { "svg", "demo.svg", { "demo1.svg", "demo2.svg", "demo3.svg", "demo4.svg" }, "<?xml" },
        { "bmp", "demo.bmp", { "demo1.bmp", "demo2.bmp", "demo3.bmp", "demo4.bmp" }, "BM" },
        { "jpg", "demo.jpg", { "demo1.jpg", "demo2.jpg", "demo3.jpg", "demo4.jpg" }, "\xFF\xD8" },
        { "xls", "demo.xls", { "demo.xls" }, "\xD0\xCF\x11\xE0" },
    };
    for (const Row& r : rows) {
        TempDir dir;
        const RunOutput out = runProgram(cliPath(), { "draw-demo", "--to", r.format, dir.file(r.out) });
        ASSERT_EQ(out.status, 0) << r.format << ": " << out.err;
        std::string listed;
        for (const auto& f : r.files) {
            listed += dir.file(f) + "\n";
            EXPECT_EQ(readFile(dir.file(f)).rfind(r.magic, 0), 0u) << f;
        }
        EXPECT_EQ(out.out, listed);
    }
}

TEST(DrawDemoCommand, RefusesFormatsWithoutAnEngineAndReportsUnwritableTargets)
{
    TempDir dir;
    writeFile(dir.file("plain"), "a file, not a folder");
    struct Row {
        std::vector<std::string> args;
        int status;
        const char* message;
    } rows[] = {
        { { "draw-demo", dir.file("x.pdf") }, 2, "draw-demo needs --to FORMAT" },
        { { "draw-demo", "--to", "rtf", dir.file("x.rtf") }, 2, "draw-demo cannot write rtf" },
        { { "draw-demo", "--to", "nope", dir.file("x") }, 2, "draw-demo cannot write nope" },
        { { "draw-demo", "--to", "pdf" }, 2, "missing arguments" },
        { { "draw-demo", "--to", "pdf", dir.file("plain/x.pdf") }, 1, "File could not be created!" },
    };
    for (const Row& r : rows) {
        const RunOutput out = runProgram(cliPath(), r.args);
        EXPECT_EQ(out.status, r.status) << r.message;
        EXPECT_NE(out.err.find(r.message), std::string::npos) << out.err;
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);  // nothing was written
}
