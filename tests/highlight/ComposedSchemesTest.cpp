// The languages embedded in data/html.sch are copies of their own schemes that
// scripts/compose_schemes.py makes; the committed file must be what the script makes now, so a
// hand edit of a copy (or a language scheme changed without running the script) is noticed.
#include "support/TestPaths.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace lumatype::test;

namespace {

namespace fs = std::filesystem;

RunOutput composeCheck(const std::string& dataDir)
{
    const std::string python = fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    return runProgram(python, { sourceDir() + "/scripts/compose_schemes.py", "--check", "--data", dataDir });
}

}  // namespace

TEST(ComposedSchemes, CommittedSchemesAreWhatTheScriptMakes)
{
    const RunOutput run = composeCheck(sourceDir() + "/data");
    EXPECT_EQ(run.status, 0) << run.out << run.err << "run: python3 scripts/compose_schemes.py";
}

TEST(ComposedSchemes, AHandEditedCopyIsNoticed)
{
    TempDir dir;
    for (const fs::directory_entry& e : fs::directory_iterator(sourceDir() + "/data"))
        if (e.path().extension() == ".sch")
            fs::copy_file(e.path(), dir.path() / e.path().filename());
    std::string html = readFile(dir.file("html.sch"));
    const size_t at = html.find("Name = 'JavaScript [js.sch]'");
    ASSERT_NE(at, std::string::npos);
    const size_t keywords = html.find("Keywords = 'abstract", at);
    ASSERT_NE(keywords, std::string::npos);
    html.replace(keywords, std::string("Keywords = 'abstract").size(), "Keywords = 'abstrakt");
    writeFile(dir.file("html.sch"), html);
    const RunOutput run = composeCheck(dir.path().string());
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_NE(run.out.find("html.sch differs"), std::string::npos) << run.out;
}
