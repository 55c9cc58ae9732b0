// Every input kept under tests/fixtures/malformed/<harness>/ (what the fuzzers found, and crafted
// cases) goes through its parser again: each must end normally or with the parser's own error.
#include "FuzzHarness.h"
#include "support/TestPaths.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace lumatype;
using namespace lumatype::test;
namespace fs = std::filesystem;

TEST(MalformedInputs, KeptInputsEndNormally)
{
    for (const auto& harness : fuzz::Harnesses()) {
        const fs::path folder = fs::path(fixturesDir()) / "malformed" / std::string(harness.name);
        if (!fs::is_directory(folder))
            continue;
        for (const auto& entry : fs::directory_iterator(folder)) {
            SCOPED_TRACE(entry.path().string());
            fuzz::Run(harness, readFile(entry.path().string()));
        }
    }
}
