#pragma once
// A small page with a line in each of several scripts, for the tests that check text in any
// script reaches every output.
#include <string>
#include <vector>

namespace lumatype::test {

// One word or phrase of each script, as the page holds them.
inline const std::vector<std::string> kScriptWords = {
    "Привет", "мир",            // Russian
    "Γειά", "σου", "κόσμε",     // Greek
    "Zażółć", "gęślą", "jaźń",  // Polish
    "שלום", "עולם",             // Hebrew
    "こんにちは世界",           // Japanese
    "你好世界",                 // Chinese
    "안녕하세요",               // Korean
};

// An English line, then a line for each script above (page lines 3 to 9).
inline const char* kScriptsPage = "<html><body>\n<p>English line</p>\n<p>Привет мир</p>\n<p>Γειά σου κόσμε</p>\n"
                                  "<p>Zażółć gęślą jaźń</p>\n<p>שלום עולם</p>\n<p>こんにちは世界</p>\n<p>你好世界</p>\n"
                                  "<p>안녕하세요</p>\n</body></html>\n";

}  // namespace lumatype::test
