#include "help/HelpPage.h"

#include <cctype>
#include <sstream>

namespace lumatype::help {
namespace {

// Text as roff reads it literally: backslashes and hyphens escaped (a bare "-" may be set as a
// hyphen, which breaks copying an option), a line starting with "." or "'" guarded.
std::string escape(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    return out;
}

// Paragraphs of `text` (separated by "\n\n"), each on its own lines, the first without a macro
// before it and the next ones after `between`.
void paragraphs(std::ostringstream& out, const std::string& text, const char* between)
{
    size_t start = 0;
    bool first = true;
    while (start <= text.size()) {
        size_t end = text.find("\n\n", start);
        if (end == std::string::npos)
            end = text.size();
        std::string paragraph = text.substr(start, end - start);
        for (char& c : paragraph)
            if (c == '\n')
                c = ' ';
        if (!first)
            out << between << "\n";
        const std::string line = escape(paragraph);
        out << (line.starts_with(".") || line.starts_with("'") ? "\\&" : "") << line << "\n";
        first = false;
        if (end == text.size())
            break;
        start = end + 2;
    }
}

std::string upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::string ManPage(const HelpPage& page, const std::string& version, const std::string& date)
{
    std::ostringstream out;
    out << ".\\\" Made by the build from the help text of " << page.program << "; change that text, not this file.\n";
    out << ".TH " << escape(upper(page.program)) << " 1 \"" << date << "\" \"Lumatype " << version
        << "\" \"User Commands\"\n";
    // Option names and paths stay whole: no hyphenation, no stretched spaces.
    out << ".nh\n.ad l\n";
    out << ".SH NAME\n" << escape(page.program) << " \\- " << escape(page.summary) << "\n";
    out << ".SH SYNOPSIS\n";
    for (size_t i = 0; i < page.synopsis.size(); ++i)
        out << (i ? ".br\n" : "") << ".B " << escape(page.program) << "\n" << escape(page.synopsis[i]) << "\n";
    out << ".SH DESCRIPTION\n";
    paragraphs(out, page.description, ".PP");
    for (const auto& section : page.sections) {
        out << ".SH \"" << escape(upper(section.title)) << "\"\n";
        for (const auto& entry : section.entries) {
            if (entry.term.empty()) {
                out << ".PP\n";
            } else {
                out << ".TP\n\\fB" << escape(entry.term) << "\\fR\n";
            }
            paragraphs(out, entry.text, entry.term.empty() ? ".PP" : ".IP");
        }
    }
    return out.str();
}

}  // namespace lumatype::help
