#pragma once
// The help of a program, kept once as data: `--help` prints it as text (HelpText) and the build
// turns the same page into the program's manual page (ManPage), so the two cannot drift apart.
#include <string>
#include <vector>

namespace lumatype::help {

// One item of a section: a term ("--data DIR", a command with its arguments, an exit status) and
// what it means. An empty term makes a plain paragraph.
struct HelpEntry {
    std::string term;
    std::string text;
};

struct HelpSection {
    std::string title;  // "Options", "Exit status"; upper-cased for the manual page
    std::vector<HelpEntry> entries;
};

struct HelpPage {
    std::string program;                // "lumatype-cli"
    std::string summary;                // one line, the manual page's NAME
    std::vector<std::string> synopsis;  // argument lines after the program name
    std::string description;            // paragraphs separated by "\n\n"
    std::vector<HelpSection> sections;
};

// What both programs' pages share: --help and --version; the environment and the files of the data
// folder.
std::vector<HelpEntry> StandardOptions();
std::vector<HelpSection> DataFolderSections();

// The page as `--help` prints it: usage lines, the description and each section, wrapped to
// `width` columns.
std::string HelpText(const HelpPage& page, size_t width = 79);

// The page as a manual page in section 1 (man(7) macros), titled with the version and date.
std::string ManPage(const HelpPage& page, const std::string& version, const std::string& date);

}  // namespace lumatype::help
