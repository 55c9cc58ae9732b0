// lumatype-cli tokenize: runs the highlighter over a text and prints, per line, the state at its
// end (8 hex digits) and the attribute byte of every byte of the line, states carried along.
#include "cli/CliArgs.h"
#include "export/dcMemo.h"
#include "highlight/dcSyntaxParser.h"
#include "platform/AppPaths.h"

#include <array>
#include <cstdio>
#include <iostream>
#include <iterator>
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
    std::string scheme = args.option("--scheme").value_or(DataFolder() + "html.sch");
    std::optional<std::string> start = args.option("--start-state");
    auto files = args.positionals(0, 1, "arguments: [FILE|-]");

    TSyntaxParser parser;
    parser.BeginUpdate();
    try {
        parser.SyntaxScheme().LoadFromFile(scheme);
    } catch (const SchemeReadError& e) {
        throw Error(std::string(e.what()) + " (" + e.Detail() + ")");
    }
    parser.Rebuild();
    parser.EndUpdate();

    TDCMemo memo;
    if (files.empty() || files[0] == "-") {
        std::string bytes { std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>() };
        memo.LoadFromBytes(bytes);
    } else {
        memo.LoadFromFile(files[0]);
    }
    memo.SetSyntaxParser(&parser);
    if (start)
        memo.SetInitialState(parseState(*start));

    // " 0" … " 255", written for every byte of the text.
    std::array<std::string, 256> numbers;
    for (size_t a = 0; a < numbers.size(); ++a)
        numbers[a] = ' ' + std::to_string(a);
    std::string out;
    char hex[16];
    for (int i = 0; i < memo.LineCount(); ++i) {
        const std::string_view attrs = memo.LineAttrs(i);
        std::snprintf(hex, sizeof hex, "%08X:", memo.LineEndState(i));
        out += hex;
        for (unsigned char a : attrs)
            out += numbers[a];
        out += '\n';
        if (out.size() > (1 << 16)) {
            std::cout << out;
            out.clear();
        }
    }
    std::cout << out << std::flush;
    return 0;
}

}  // namespace lumatype::cli
