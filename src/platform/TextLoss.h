#pragma once
// What a conversion could not keep of the user's text, counted so that it is reported and never
// silent: characters no installed face has a glyph for (drawn as a visible replacement), and
// characters a format's code page cannot hold, and control characters an XML format cannot hold.
#include <map>
#include <string>
#include <vector>

namespace lumatype {

struct TextLoss {
    long long missingGlyphs = 0;
    std::map<int, long long> unencodable;  // code page → characters it could not hold
    long long droppedControls = 0;         // control characters XML 1.0 cannot hold, left out

    void addUnencodable(int codePage, long long count = 1);
    void add(const TextLoss& other);
    bool empty() const;
    void clear();
    // One line per kind: "3 characters had no glyph", "2 characters could not be written in
    // code page 1251", "1 control character was left out (XML cannot hold it)".
    std::vector<std::string> messages() const;
};

}  // namespace lumatype
