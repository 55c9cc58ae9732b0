/*
 * Renders a HelpPage as plain text for --help: usage lines with the program name, then the
 * description, then each section. A term sits on its own line indented by two spaces and its text
 * is wrapped at six; a plain paragraph is wrapped at two. Everything passes through wrap, which
 * re-flows each paragraph word by word, so line breaks inside a paragraph are not kept.
 */
#include "help/HelpPage.h"

#include <sstream>

namespace lumatype::help {
namespace {

// Appends `text` word-wrapped at `width`, every line indented by `indent` spaces; a paragraph
// break ("\n\n") stays a blank line.
void wrap(std::ostringstream& out, const std::string& text, size_t indent, size_t width)
{
    size_t start = 0;
    // Using <= means text ending in "\n\n" runs once more for its empty last part, which writes
    // only a newline.
    while (start <= text.size()) {
        size_t end = text.find("\n\n", start);
        if (end == std::string::npos)
            end = text.size();
        std::istringstream words(text.substr(start, end - start));
        std::string word;
        size_t column = 0;
        while (words >> word) {
            // Checking column > indent means the first word of a line is always written, even when
            // it is longer than width, so a long path is never split. Example: indent 6, width 79,
            // column 75 and a four-letter word: 75+1+4=80 > 79, so the word starts a new line.
            if (column > indent && column + 1 + word.size() > width) {
                out << "\n";
                column = 0;
            }
            if (column == 0) {
                out << std::string(indent, ' ');
                column = indent;
            } else {
                out << ' ';
                ++column;
            }
            out << word;
            column += word.size();
        }
        // Ends the paragraph's last line; the extra newline written below makes the blank line
        // between paragraphs.
        out << "\n";
        if (end == text.size())
            break;
        out << "\n";
        // Steps past the two newlines of the break.
        start = end + 2;
    }
}

}  // namespace

std::string HelpText(const HelpPage& page, size_t width)
{
    std::ostringstream out;
    for (size_t i = 0; i < page.synopsis.size(); ++i)
        out << (i == 0 ? "Usage: " : "       ") << page.program << " " << page.synopsis[i] << "\n";
    out << "\n";
    wrap(out, page.description, 0, width);
    for (const auto& section : page.sections) {
        out << "\n" << section.title << ":\n";
        for (const auto& entry : section.entries) {
            if (entry.term.empty()) {
                wrap(out, entry.text, 2, width);
                continue;
            }
            out << "  " << entry.term << "\n";
            wrap(out, entry.text, 6, width);
        }
    }
    return out.str();
}

}  // namespace lumatype::help
