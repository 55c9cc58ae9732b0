#pragma once
// Where tests find their inputs, and scratch folders that clean up after themselves.
#include <filesystem>
#include <string>
#include <vector>

namespace lumatype::test {

std::string sourceDir();    // the repository
std::string fixturesDir();  // tests/fixtures
std::string corpusDir();    // the shared corpus of real files (web pages, spreadsheets)
std::string binDir();       // where lumatype-cli and the data folder are built
std::string dataDir();      // the built data folder, with a trailing '/'
std::string cliPath();      // the built lumatype-cli

// Copies the built data folder to `target` as it ships: without what runs of other tests
// leave there meanwhile (formatter scratch folders "run-*", the kept error file and page).
void copyDataFolder(const std::string& target);

// A fresh empty folder, removed with everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

// Runs a program with arguments (no shell), capturing standard output and the exit status.
// A sanitizer report in the program's error output fails the calling test (a sanitizer build
// instruments the programs the tests start, and such a death must not pass for an expected failure).
struct RunOutput {
    int status = -1;
    std::string out;
    std::string err;
    long peakKb = 0;  // the program's peak resident memory, in KiB
};
RunOutput runProgram(const std::string& program, const std::vector<std::string>& args, const std::string& input = {});
// A program's own error output, without the table of leak suppressions a sanitizer build adds.
std::string ownErrors(const std::string& err);

// True when a program can be found on PATH (for tests that call independent readers).
bool haveProgram(const std::string& name);

}  // namespace lumatype::test
