// lumatype-cli tokenize: runs the highlighter over a text and prints, per line, the state at its
// end (8 hex digits) and the attribute byte of every byte of the line, states carried along.
#include "cli/CliArgs.h"
#include "export/EditorSetup.h"
#include "export/SourceLines.h"
#include "highlight/dcSyntaxParser.h"
#include "highlight/dcUnderlines.h"
#include "platform/Error.h"
#include "platform/TextEncoding.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

namespace lumatype::cli {

namespace {

uint32_t parseState(const std::string& text)
{
    std::string digits = text.rfind("$", 0) == 0 ? text.substr(1) : text.rfind("0x", 0) == 0 ? text.substr(2) : text;
    if (digits.empty() || digits.size() > 8 || digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        throw UsageError("--start-state takes up to 8 hexadecimal digits: " + text);
    return static_cast<uint32_t>(std::stoul(digits, nullptr, 16));
}

}  // namespace

int RunTokenize(CliArgs& args)
{
    std::optional<std::string> scheme = args.option("--scheme");
    std::optional<std::string> start = args.option("--start-state");
    auto files = args.positionals(0, 1, "arguments: [FILE|-]");
    const bool fromInput = files.empty() || files[0] == "-";

    std::string bytes;
    if (fromInput) {
        bytes.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        std::optional<std::string> read = ReadFileBytes(files[0]);
        if (!read)
            throw Error("Cannot open file \"" + files[0] + "\"");
        bytes = std::move(*read);
    }
    // The scheme of the source's language (by extension, then by content) unless --scheme names one.
    if (!scheme)
        scheme = fromInput ? SchemeFileForText(bytes) : SchemeFileForSource(files[0]);

    TSyntaxParser parser;
    parser.BeginUpdate();
    try {
        parser.SyntaxScheme().LoadFromFile(*scheme);
    } catch (const SchemeReadError& e) {
        throw Error(std::string(e.what()) + " (" + e.Detail() + ")");
    }
    parser.EndUpdate();  // loading compiled the scheme

    // The lines are parsed as the editor model parses them, one after the other with the state
    // carried, without keeping a model of the whole text.
    const DecodedText decoded = DecodeText(std::move(bytes));

    // " 0" … " 255", written for every byte of the text: up to four characters and their count.
    struct Number {
        char text[4];
        size_t size;
    };
    std::array<Number, 256> numbers {};
    for (size_t a = 0; a < numbers.size(); ++a) {
        const std::string text = ' ' + std::to_string(a);
        numbers[a].size = text.size();
        std::memcpy(numbers[a].text, text.data(), text.size());
    }
    // The dump is written into a buffer that is sent on whenever it holds more than 64 KiB; it
    // only grows (for a long line), and never clears what it is about to overwrite.
    constexpr size_t kFlushAt = size_t(1) << 16;
    std::string out(2 * kFlushAt, '\0');
    size_t used = 0;
    // One line of the dump: its end state and the attribute of each of its bytes.
    auto emit = [&](std::string_view text, std::string_view attrs, uint32_t state) {
        // The line's room at most: 8 digits, a colon, four characters a byte and the break.
        const size_t room = 10 + 4 * text.size();
        if (out.size() - used < room)
            out.resize(used + room);
        char* at = out.data() + used;
        for (int digit = 0; digit < 8; ++digit)
            *at++ = "0123456789ABCDEF"[state >> (28 - 4 * digit) & 0xF];
        *at++ = ':';
        const size_t known = std::min(text.size(), attrs.size());
        const unsigned char* attr = reinterpret_cast<const unsigned char*>(attrs.data());
        for (size_t i = 0; i < known; ++i) {
            const Number& n = numbers[attr[i]];
            std::memcpy(at, n.text, 4);
            at += n.size;
        }
        for (size_t i = known; i < text.size(); ++i) {
            std::memcpy(at, numbers[0].text, 4);
            at += numbers[0].size;
        }
        *at++ = '\n';
        used = static_cast<size_t>(at - out.data());
        if (used > kFlushAt) {
            std::cout.write(out.data(), static_cast<std::streamsize>(used));
            used = 0;
        }
    };
    std::string attrs;
    uint32_t state = start ? parseState(*start) : 0;
    int line = 0;
    // With underlines (a title over "==="), a line is written once the line after it is known.
    const TCompiledScheme& compiled = parser.SyntaxScheme().Compiled();
    const bool underlines = HasUnderlines(compiled);
    struct Held {
        std::string_view text;
        std::string attrs;
        uint32_t startState = 0, endState = 0;
    };
    std::optional<Held> held;
    ForEachLine(decoded.utf8, [&](std::string_view text, std::string_view) {
        parser.PrepareLineAttrs(line, text, attrs);
        parser.SetLinePos(line++);
        const uint32_t lineStart = state;
        state = parser.ParseLine(text, state, attrs);
        if (!underlines) {
            emit(text, attrs, state);
            return;
        }
        if (held) {
            const int attr = UnderlinePairAttr(compiled, held->text, held->startState, held->endState, text);
            if (attr >= 0) {
                ColourUnderlinePairLine(held->attrs, held->text.size(), attr);
                ColourUnderlinePairLine(attrs, text.size(), attr);
            }
            emit(held->text, held->attrs, held->endState);
        } else {
            held.emplace();
        }
        held->text = text;
        held->attrs.swap(attrs);  // the next line's attributes are made afresh
        held->startState = lineStart;
        held->endState = state;
    });
    if (held)
        emit(held->text, held->attrs, held->endState);
    std::cout.write(out.data(), static_cast<std::streamsize>(used));
    std::cout.flush();
    return 0;
}

}  // namespace lumatype::cli
