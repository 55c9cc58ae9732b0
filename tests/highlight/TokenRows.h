#pragma once
// Table-driven tokenizer checks: a row is a sequence of lines (states carried from line to
// line), each written as pieces of text with the attribute every byte of the piece must get,
// and the expected end state of every line.
#include "SchemeBuilders.h"

#include <gtest/gtest.h>
#include <utility>

namespace lumatype::test {

using Pieces = std::vector<std::pair<std::string, int>>;  // text and its attribute

struct Row {
    const char* name;
    std::vector<Pieces> lines;
    std::vector<uint32_t> states;
};

inline void checkRows(TSyntaxParser& parser, const std::vector<Row>& rows)
{
    for (const Row& row : rows) {
        std::vector<std::string> texts;
        std::vector<std::string> expected;
        for (const Pieces& pieces : row.lines) {
            std::string text, attrs;
            for (const auto& [piece, attr] : pieces) {
                text += piece;
                attrs.append(piece.size(), static_cast<char>(attr));
            }
            texts.push_back(text);
            expected.push_back(attrs);
        }
        Parsed got = ParseLines(parser, texts);
        for (size_t i = 0; i < texts.size(); ++i) {
            std::vector<int> want(expected[i].begin(), expected[i].end());
            EXPECT_EQ(Digits(got.attrs[i]), Digits(want)) << row.name << ", line " << i << ": " << texts[i];
        }
        EXPECT_EQ(got.states, row.states) << row.name;
    }
}

}  // namespace lumatype::test
