// The summary of a batch: the counts, where the targets went, and every file not converted named
// with why.
#include "convert/BatchExportSummary.h"

#include <gtest/gtest.h>

using namespace lumatype;

namespace {

using enum BatchFileStatus;

BatchReport reportOf(std::vector<std::pair<std::string, BatchFileStatus>> files)
{
    BatchReport report;
    size_t position = 0;
    for (auto& [source, status] : files) {
        BatchFileResult file;
        file.source = source;
        file.position = ++position;
        file.status = status;
        file.target = source.substr(0, source.rfind('.')) + ".pdf";
        if (status == Failed)
            file.error = "Cannot create file " + file.target;
        report.files.push_back(file);
    }
    return report;
}

}  // namespace

TEST(BatchExportSummary, CountsTheOutcomesAndNamesEveryFileNotConverted)
{
    struct Case {
        std::vector<std::pair<std::string, BatchFileStatus>> files;
        std::string outputFolder;
        std::string expected;
    } cases[] = {
        { { { "/w/a.html", Converted }, { "/w/b.html", Converted } }, "", "2 converted, 0 skipped, 0 failed \u2014 in /w" },
        { { { "/w/a.html", Converted }, { "/w/gone.html", Missing }, { "/v/ünïcode.php", Failed } }, "/out",
            "1 converted, 1 skipped (missing), 1 failed \u2014 in /out\n"
            "Skipped (missing): /w/gone.html\n"
            "Failed: /v/ünïcode.php: Cannot create file /v/ünïcode.pdf" },
        { { { "/w/e.html", Empty }, { "/v/m.html", Missing }, { "/v/n.html", Missing }, { "/v/s.pdf", SelfTarget } },
            "",
            "0 converted, 4 skipped (2 missing, 1 empty, 1 target is a file of the list), 0 failed \u2014 beside "
            "their sources\n"
            "Skipped (empty): /w/e.html\n"
            "Skipped (missing): /v/m.html\n"
            "Skipped (missing): /v/n.html\n"
            "Skipped (target is a file of the list): /v/s.pdf  \u2192  /v/s.pdf" },
        { { { "/w/a.html", Converted }, { "/w/big.html", NotReached }, { "/w/c.html", NotReached } }, "",
            "1 converted, 0 skipped, 0 failed, 2 not converted (stopped) \u2014 in /w\n"
            "Not converted (stopped): /w/big.html\n"
            "Not converted (stopped): /w/c.html" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(BatchSummary(reportOf(c.files), c.outputFolder), c.expected);
}

TEST(BatchExportSummary, SaysWhyThePagesAreNotTidied)
{
    BatchReport report = reportOf({ { "/w/a.php", Converted } });
    report.tidyError = "Stopped before the formatter tidied the pages";
    EXPECT_EQ(BatchSummary(report, ""),
        "1 converted, 0 skipped, 0 failed \u2014 in /w\n\nThe pages are not tidied: Stopped before the formatter "
        "tidied the pages");
}
