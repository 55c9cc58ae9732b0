/*
 * Builds and converts 256-bit byte sets: plain ranges, the default identifier sets, a fixed
 * punctuation set, and the scheme-file text form that CharSetFromString parses and CharSetToString
 * writes. It also splits keyword lists on commas and blanks, honouring double-quoted items, and
 * lower-cases ASCII letters in a string through the single-byte overload from the header. Every
 * function is independent; only SymbolChars keeps state, a set built once on its first call.
 */
#include "highlight/dcCharSet.h"

namespace lumatype {

TCharSet CharRange(unsigned char first, unsigned char last)
{
    TCharSet set;
    // The counter is unsigned rather than unsigned char so that last = 255 ends the loop instead
    // of wrapping; first > last yields an empty set.
    for (unsigned c = first; c <= last; ++c)
        set.set(c);
    return set;
}

TCharSet DefaultFirstIdentChars()
{
    TCharSet set = CharRange('A', 'Z') | CharRange('a', 'z');
    set.set('_');
    return set;
}

TCharSet DefaultOtherIdentChars() { return DefaultFirstIdentChars() | CharRange('0', '9'); }

const TCharSet& SymbolChars()
{
    // A function-local static, built by the lambda on the first call; C++ makes that
    // initialisation happen once even with concurrent callers.
    static const TCharSet set = [] {
        TCharSet s = CharRange(33, 47) | CharRange(58, 64) | CharRange(91, 94) | CharRange(123, 127);
        s.set(96);
        return s;
    }();
    return set;
}

TCharSet CharSetFromString(std::string_view text)
{
    TCharSet set;
    // previous starts at 0, so a leading range such as "-z" covers bytes 0..'z'.
    unsigned char previous = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '-' && i + 1 < text.size()) {
            unsigned char upper = static_cast<unsigned char>(text[++i]);
            // A reversed range is dropped without error: "z-a" sets only 'z'. The range branch
            // leaves previous unchanged.
            if (upper >= previous)
                set |= CharRange(previous, upper);
        } else if (c == '\\' && i + 1 < text.size()) {
            // An escaped byte is set literally and becomes the start of any following range:
            // "\--/" gives '-' through '/'.
            previous = static_cast<unsigned char>(text[++i]);
            set.set(previous);
        } else {
            // A lone '-' or '\' at the very end stands for itself.
            set.set(c);
            previous = c;
        }
    }
    return set;
}

std::string CharSetToString(const TCharSet& set)
{
    std::string out;
    unsigned c = 0;
    while (c < 256) {
        // Consecutive members are written as runs: {a,b,c,x} becomes "a-cx".
        if (!set[c]) {
            ++c;
            continue;
        }
        unsigned last = c;
        while (last + 1 < 256 && set[last + 1])
            ++last;
        // Only a run's first byte is escaped, since that is the position where the parser would
        // take '-' or '\' as a range marker or an escape.
        if (c == '\\' || c == '-')
            out += '\\';
        out += static_cast<char>(c);
        if (last > c) {
            out += '-';
            out += static_cast<char>(last);
        }
        c = last + 1;
    }
    return out;
}

std::vector<std::string> SplitCommaText(std::string_view text)
{
    std::vector<std::string> items;
    size_t i = 0, n = text.size();
    auto skipBlanks = [&] {
        // Blanks are bytes 1..32. NUL is not a blank, so it stays inside an unquoted item.
        while (i < n && static_cast<unsigned char>(text[i]) >= 1 && static_cast<unsigned char>(text[i]) <= 32)
            ++i;
    };
    skipBlanks();
    while (i < n) {
        std::string item;
        // Inside quotes a doubled quote gives one quote; without a closing quote the item takes
        // the rest of the text. Example: "a""b", c gives a"b and c.
        if (text[i] == '"') {
            ++i;
            while (i < n) {
                if (text[i] == '"') {
                    if (i + 1 < n && text[i + 1] == '"') {
                        item += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
        } else {
            size_t start = i;
            // An unquoted item ends at a blank, a comma or the end. "a,,b" gives "a", "", "b",
            // because the loop stops at once on the second comma.
            while (i < n && (static_cast<unsigned char>(text[i]) > 32 || text[i] == '\0') && text[i] != ',')
                ++i;
            item.assign(text.substr(start, i - start));
        }
        items.push_back(std::move(item));
        skipBlanks();
        if (i < n && text[i] == ',') {
            ++i;
            skipBlanks();
            // Text made only of blanks, or empty text, gives no items at all.
            if (i >= n)
                items.emplace_back();  // a comma with nothing after it
        }
        // Anything else (a blank-separated item) simply starts the next item.
    }
    return items;
}

std::string LowerAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(LowerAscii(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace lumatype
