/*
 * Compares the in-process formatter with the external program on the same pages. IsSystemTidy
 * decides whether a data folder's tidy can run in process. TidyPagesInProcess tidies listed pages
 * with a configuration file. TidyConvertedPages runs a set of pages and reports one exit status
 * with the collected messages.
 */
#include "formatter/InProcessTidy.h"
#include "FormatterTestData.h"
#include "formatter/ConvertRun.h"
#include "formatter/FormatterFiles.h"
#include "platform/Error.h"
#include "platform/ScratchFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace lumatype;
using namespace lumatype::test;
namespace fs = std::filesystem;

namespace {

// Only the data folder is set; every other setting keeps its default.
FormatterSetup setupFor(const FormatterDataFolder& data)
{
    FormatterSetup setup;
    setup.dataFolder = data.path();
    return setup;
}

// Pages the writer could hand over, and worse: clean, with warnings, with errors.
const char* const kPages[] = {
    "<!DOCTYPE html><html><head><title>t</title></head><body><pre><span style=\"color:#0000FF\">&lt;p&gt;</span>"
    "caf\xC3\xA9 &amp; x</pre></body></html>",
    "<HTML><BODY><P>one<P>two<TABLE><TR><TD>cell</TABLE><FONT color=red>red</FONT></BODY></HTML>",
    "<html><body><foo>x</foo><p>y</body></html>",
};

}  // namespace

TEST(InProcessTidy, OnlyTheSystemTidyRunsInProcess)
{
    FormatterDataFolder system;
    EXPECT_TRUE(IsSystemTidy(system.path()));
    // other's tidy links to a script that is written only afterwards. Any formatter but the built
    // one is not run in process.
    FormatterDataFolder other(system.file("other-formatter"));
    writeScript(other.file("other-formatter"), "exit 0");
    EXPECT_FALSE(IsSystemTidy(other.path()));
    // A folder that does not exist is not the system tidy either.
    EXPECT_FALSE(IsSystemTidy(system.path() + "missing/"));
}

// The library run gives what the program gives: the same bytes, exit status and messages.
TEST(InProcessTidy, PagesComeOutAsTheProgramWritesThem)
{
    FormatterDataFolder data;
    const FormatterSetup setup = setupFor(data);
    for (const char* text : kPages) {
        SCOPED_TRACE(text);
        // Each run gets its own scratch folder and copy of the page, since both tidy the page in
        // place.
        ScratchFolder program(data.path(), "p-"), library(data.path(), "l-");
        writeFile(program.file("page.html"), text);
        writeFile(library.file("page.html"), text);
        const FormatterRunResult external = RunFormatter(setup, program.path(), ConvertConfigFile(data.path()),
            { program.file("page.html") }, ErrorFileUse::WaitAndDelete, true, false);
        const FormatterRunResult internal
            = TidyPagesInProcess(ConvertConfigFile(data.path()), { library.file("page.html") });
        EXPECT_EQ(internal.exitCode, external.exitCode);
        EXPECT_EQ(internal.messages, external.messages);
        EXPECT_EQ(readFile(library.file("page.html")), readFile(program.file("page.html")));
    }
}

TEST(InProcessTidy, APageWithErrorsIsLeftAsItWasAndTheWorstStatusIsGiven)
{
    FormatterDataFolder data;
    ScratchFolder run(data.path(), "r-");
    writeFile(run.file("clean.html"), kPages[0]);
    writeFile(run.file("errors.html"), kPages[2]);
    // One clean page and one with an unknown element, in a single call.
    const auto result = TidyConvertedPages({ run.file("clean.html"), run.file("errors.html") }, setupFor(data), true);
    ASSERT_TRUE(result);
    // The pair reports 2, the status of the page with errors.
    EXPECT_EQ(result->exitCode, 2);
    EXPECT_NE(result->messages.find("Error: <foo> is not recognized!"), std::string::npos) << result->messages;
    // The page with errors keeps its bytes while the clean one is rewritten.
    EXPECT_EQ(readFile(run.file("errors.html")), kPages[2]);
    EXPECT_NE(readFile(run.file("clean.html")), kPages[0]);  // tidied
    EXPECT_FALSE(fs::exists(data.file("err.txt")));
}

TEST(InProcessTidy, AnUnreadableConfigurationOrPageIsAnError)
{
    FormatterDataFolder data;
    ScratchFolder run(data.path(), "r-");
    writeFile(run.file("page.html"), kPages[0]);
    // Both failures throw Error, and page.html keeps what was written, as the last check confirms.
    EXPECT_THROW(TidyPagesInProcess(run.file("no-config.txt"), { run.file("page.html") }), Error);
    EXPECT_THROW(TidyPagesInProcess(ConvertConfigFile(data.path()), { run.file("no-page.html") }), Error);
    EXPECT_EQ(readFile(run.file("page.html")), kPages[0]);
}
