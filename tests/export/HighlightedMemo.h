#pragma once
// A text model highlighted with a scheme file, set up as the application sets up its own.
#include "export/EditorSetup.h"
#include "export/dcMemo.h"

#include <string>
#include <string_view>

namespace lumatype::test {

struct HighlightedMemo {
    TSyntaxParser parser;
    TDCMemo memo;
    HighlightedMemo(const std::string& schemeFile, std::string_view text)
    {
        SetupSyntaxParser(parser, schemeFile);
        memo.SetSyntaxParser(&parser);
        memo.SetText(text);
    }
    ~HighlightedMemo() { memo.SetSyntaxParser(nullptr); }
    HighlightedMemo(const HighlightedMemo&) = delete;
    HighlightedMemo& operator=(const HighlightedMemo&) = delete;
};

}  // namespace lumatype::test
