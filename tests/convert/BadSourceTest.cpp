// Sources that are no text page: each ends with a one-line error naming the source, or with a
// correct file; never with success and nothing written.
#include "support/TestPaths.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace lumatype::test;
namespace fs = std::filesystem;

TEST(BadSources, EndWithAnErrorOrACorrectFile)
{
    TempDir dir;
    fs::create_directory(dir.file("folder.html"));
    writeFile(dir.file("nul.html"), std::string(4096, '\0'));
    struct Case {
        const char* source;
        const char* format;
        bool converts;
    } cases[] = {
        { "folder.html", "pdf", false },
        { "folder.html", "rtf", false },
        { "missing.html", "pdf", false },
        { "nul.html", "pdf", true },
        { "nul.html", "rtf", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " " + c.format);
        const std::string target = dir.file(std::string("out-") + c.format + "." + c.format);
        fs::remove(target);
        RunOutput r = runProgram(cliPath(), { "convert", "--to", c.format, "--out", target, dir.file(c.source) });
        if (c.converts) {
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.out, target + "\n");
            EXPECT_GT(fs::file_size(target), 0u);
        } else {
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
            EXPECT_NE(r.err.find(c.source), std::string::npos) << r.err;
            EXPECT_FALSE(fs::exists(target));
        }
    }
}
