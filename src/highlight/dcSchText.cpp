/*
 * Reads the scheme text form into an Object tree with a recursive-descent Parser, and writes
 * string values back in the same quoted form. ParseText builds a Parser that moves one cursor
 * (pos_) and a line counter (line_) through the text. parseRoot reads one object whose property
 * values may nest through collections, lists and child objects, up to kMaxDepth levels. Any
 * grammar error throws GrammarError through fail, tagged with the current line. QuoteString writes
 * bytes in a form that stringValue reads back to the same bytes.
 */
#include "highlight/dcSchText.h"

#include "highlight/dcCharSet.h"

#include <cstdlib>
#include <limits>

namespace lumatype::sch {

namespace {

// Nesting deeper than this (collections in items in collections…) is refused, so hostile
// files cannot exhaust the stack.
constexpr int kMaxDepth = 32;

// Only ASCII letters and underscore can start an identifier, so bytes of 128 and above never do.
bool isIdentStart(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool isIdentChar(unsigned char c) { return isIdentStart(c) || (c >= '0' && c <= '9'); }
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
// Returns 0..15 for a hexadecimal digit in either case and -1 for anything else. A decimal digit
// gives its own value, which lets stringValue use this one function for #codes in both bases.
int hexValue(unsigned char c)
{
    if (isDigit(c))
        return c - '0';
    c = LowerAscii(c);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Encodes a code point as 1 to 4 UTF-8 bytes; the caller keeps the code at or below 0x10FFFF. For
// example, 1024 (0x400) takes the two-byte branch and gives 0xD0 0x80.
void appendUtf8(std::string& out, uint32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

class Parser {
public:
    explicit Parser(std::string_view text)
        : s_(text)
    {
    }

    Object parseRoot()
    {
        skipSpace();
        // A UTF-8 byte order mark is skipped only when it forms the first three bytes of the text.
        if (pos_ + 3 <= s_.size() && s_.substr(0, 3) == "\xEF\xBB\xBF")
            pos_ += 3;
        Object obj;
        parseObject(obj, 0);
        skipSpace();
        // Anything but blanks after the root's 'end' is an error, so a text holds exactly one root
        // object.
        if (pos_ < s_.size())
            fail("text after the final 'end'");
        return obj;
    }

private:
    [[noreturn]] void fail(const std::string& why) const
    {
        throw GrammarError("line " + std::to_string(line_) + ": " + why);
    }

    // Every byte from 0 to 32 counts as a blank, control characters included. line_ grows once for
    // each line feed passed, and only this function moves it.
    void skipSpace()
    {
        while (pos_ < s_.size()) {
            unsigned char c = static_cast<unsigned char>(s_[pos_]);
            if (c == '\n')
                ++line_;
            if (c > 32)
                break;
            ++pos_;
        }
    }

    // Blanks are skipped before the test, so a caller that then does ++pos_ consumes exactly the
    // character just seen.
    bool peekIs(char c)
    {
        skipSpace();
        return pos_ < s_.size() && s_[pos_] == c;
    }

    void expect(char c)
    {
        if (!peekIs(c))
            fail(std::string("'") + c + "' expected");
        ++pos_;
    }

    std::string ident()
    {
        skipSpace();
        if (pos_ >= s_.size() || !isIdentStart(static_cast<unsigned char>(s_[pos_])))
            fail("identifier expected");
        size_t start = pos_;
        while (pos_ < s_.size() && isIdentChar(static_cast<unsigned char>(s_[pos_])))
            ++pos_;
        return std::string(s_.substr(start, pos_ - start));
    }

    // A dotted path of identifiers.
    std::string path()
    {
        std::string p = ident();
        // The dot must directly follow an identifier, while ident skips blanks after it. So "Font.
        // Name" reads as Font.Name, but "Font .Name" stops at Font.
        while (pos_ < s_.size() && s_[pos_] == '.') {
            ++pos_;
            p += '.';
            p += ident();
        }
        return p;
    }

    // Matches without consuming anything. The comparison lowercases the text, so word must be
    // given in lowercase. The match must end at a byte that cannot continue an identifier: "End"
    // matches "end", but "EndChars" does not.
    bool keywordAhead(std::string_view word)
    {
        skipSpace();
        if (s_.size() - pos_ < word.size())
            return false;
        for (size_t i = 0; i < word.size(); ++i)
            if (LowerAscii(static_cast<unsigned char>(s_[pos_ + i])) != static_cast<unsigned char>(word[i]))
                return false;
        size_t after = pos_ + word.size();
        return after >= s_.size() || !isIdentChar(static_cast<unsigned char>(s_[after]));
    }

    // The header is a keyword, then either ClassName or Name: ClassName, then an optional [index]
    // that is read and dropped. Properties and nested objects follow until 'end'.
    void parseObject(Object& obj, int depth)
    {
        if (depth > kMaxDepth)
            fail("nesting too deep");
        if (!keywordAhead("object") && !keywordAhead("inherited") && !keywordAhead("inline"))
            fail("'object' expected");
        // Consumes the keyword that keywordAhead matched above.
        ident();
        obj.className = ident();
        if (peekIs(':')) {
            ++pos_;
            // In the form "Name: Class", the first identifier read was the name.
            obj.name = obj.className;
            obj.className = ident();
        }
        if (peekIs('[')) {
            ++pos_;
            integerValue();
            expect(']');
        }
        while (!keywordAhead("end")) {
            // keywordAhead has already skipped blanks, so reaching the end of the text here means
            // the 'end' is missing.
            if (pos_ >= s_.size())
                fail("'end' expected");
            if (keywordAhead("object") || keywordAhead("inherited") || keywordAhead("inline")) {
                Object child;  // nested components are read and not used
                // Child objects are parsed at depth + 1, so nested objects count against kMaxDepth
                // as well.
                parseObject(child, depth + 1);
                continue;
            }
            obj.props.push_back(property(depth));
        }
        ident();  // end
    }

    Property property(int depth)
    {
        Property p;
        // The loop's keywordAhead calls have already skipped the blanks, so line_ is the line on
        // which the path starts.
        p.line = line_;
        p.path = path();
        expect('=');
        p.value = value(depth);
        return p;
    }

    int64_t integerValue()
    {
        // Passing kMaxDepth lets a plain value through but makes any nested list or collection
        // fail as too deep. Any kind other than Integer also fails.
        Value v = value(kMaxDepth);
        if (v.kind != Value::Integer)
            fail("integer expected");
        return v.integer;
    }

    Value value(int depth)
    {
        if (depth > kMaxDepth)
            fail("nesting too deep");
        skipSpace();
        if (pos_ >= s_.size())
            fail("value expected");
        unsigned char c = static_cast<unsigned char>(s_[pos_]);
        Value v;
        // The first byte chooses the kind: a quote or # starts a string, and a sign, $ or digit
        // starts a number. A letter starts an identifier path, and [ , < , { and ( start a set, a
        // collection, bytes and a list.
        if (c == '\'' || c == '#') {
            v.kind = Value::String;
            v.text = stringValue();
        } else if (c == '-' || c == '+' || c == '$' || isDigit(c)) {
            numberValue(v);
        } else if (isIdentStart(c)) {
            v.kind = Value::Ident;
            v.text = path();
        } else if (c == '[') {
            ++pos_;
            v.kind = Value::Set;
            if (!peekIs(']')) {
                for (;;) {
                    skipSpace();
                    // Set elements are identifiers or unsigned integers, and integers are stored
                    // as decimal text. So [007, A] stores "7" and "A", and [] gives an empty set.
                    if (pos_ < s_.size() && isDigit(static_cast<unsigned char>(s_[pos_])))
                        v.set.push_back(std::to_string(integerValue()));
                    else
                        v.set.push_back(ident());
                    if (!peekIs(','))
                        break;
                    ++pos_;
                }
            }
            expect(']');
        } else if (c == '<') {
            ++pos_;
            v.kind = Value::Collection;
            // Each item is 'item', an optional [index] that is read and dropped, its properties,
            // then 'end'. An immediate '>' gives an empty collection, as in '<>'.
            while (!peekIs('>')) {
                if (!keywordAhead("item"))
                    fail("'item' or '>' expected");
                ident();
                if (peekIs('[')) {
                    ++pos_;
                    integerValue();
                    expect(']');
                }
                Item item;
                while (!keywordAhead("end")) {
                    if (pos_ >= s_.size())
                        fail("'end' of item expected");
                    // Each level of collection adds one to depth, so deeply nested collections hit
                    // kMaxDepth.
                    item.props.push_back(property(depth + 1));
                }
                ident();
                v.items.push_back(std::move(item));
            }
            // Consumes the '>' that peekIs found.
            ++pos_;
        } else if (c == '{') {
            ++pos_;
            v.kind = Value::Binary;
            // high stays -1 while no high nibble is pending. Digits pair up high nibble first, and
            // blanks may fall anywhere, so {0A F F} gives the bytes 0x0A and 0xFF.
            int high = -1;
            for (;;) {
                skipSpace();
                if (pos_ >= s_.size())
                    fail("'}' expected");
                if (s_[pos_] == '}')
                    break;
                int h = hexValue(static_cast<unsigned char>(s_[pos_++]));
                if (h < 0)
                    fail("hexadecimal digit expected");
                if (high < 0) {
                    high = h;
                } else {
                    v.text += static_cast<char>(high << 4 | h);
                    high = -1;
                }
            }
            if (high >= 0)
                fail("odd number of hexadecimal digits");
            ++pos_;
        } else if (c == '(') {
            ++pos_;
            v.kind = Value::List;
            // List values stand one after another with no separators.
            while (!peekIs(')')) {
                if (pos_ >= s_.size())
                    fail("')' expected");
                v.list.push_back(value(depth + 1));
            }
            ++pos_;
        } else {
            fail("value expected");
        }
        return v;
    }

    void numberValue(Value& v)
    {
        bool negative = false;
        if (s_[pos_] == '-' || s_[pos_] == '+') {
            negative = s_[pos_] == '-';
            ++pos_;
        }
        v.kind = Value::Integer;
        uint64_t magnitude = 0;
        auto add = [&](int base, int digit) {
            // This check runs before every digit. Below max>>5, the product with 16 plus 15 still
            // fits in 64 bits, and base 10 uses the same bound.
            if (magnitude > (std::numeric_limits<uint64_t>::max() >> 5))
                fail("number too large");
            magnitude = magnitude * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
        };
        if (pos_ < s_.size() && s_[pos_] == '$') {
            ++pos_;
            size_t start = pos_;
            while (pos_ < s_.size() && hexValue(static_cast<unsigned char>(s_[pos_])) >= 0)
                add(16, hexValue(static_cast<unsigned char>(s_[pos_++])));
            if (pos_ == start)
                fail("hexadecimal digits expected");
        } else {
            size_t start = pos_;
            while (pos_ < s_.size() && isDigit(static_cast<unsigned char>(s_[pos_])))
                add(10, s_[pos_++] - '0');
            if (pos_ == start)
                fail("digits expected");
            if (pos_ < s_.size() && (s_[pos_] == '.' || s_[pos_] == 'e' || s_[pos_] == 'E')) {
                // A floating-point number: read it whole; no scheme property takes one.
                while (pos_ < s_.size()
                    && (isDigit(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '.' || s_[pos_] == 'e'
                        || s_[pos_] == 'E'
                        || ((s_[pos_] == '-' || s_[pos_] == '+') && (s_[pos_ - 1] == 'e' || s_[pos_ - 1] == 'E'))))
                    ++pos_;
                // Only the digits before '.' or the exponent reach number, so 2.5e3 stores 2.0.
                v.kind = Value::Number;
                v.number = static_cast<double>(magnitude);
                return;
            }
        }
        // The limit of 2^62 applies to both signs, so the negation below cannot overflow.
        // $4000000000000000 passes, and one more than that fails.
        if (magnitude > (uint64_t(1) << 62))
            fail("number too large");
        v.integer = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
    }

    // Pieces 'quoted text' and #code, joined directly or across lines with '+'.
    std::string stringValue()
    {
        std::string out;
        for (;;) {
            // Two quotes in a row inside a quoted piece stand for one quote, so 'it''s' gives
            // it's.
            if (pos_ < s_.size() && s_[pos_] == '\'') {
                ++pos_;
                for (;;) {
                    // The run up to the next quote or line end is copied whole.
                    size_t end = pos_;
                    while (end < s_.size() && s_[end] != '\'' && s_[end] != '\n' && s_[end] != '\r')
                        ++end;
                    // A quoted run may not cross a line end.
                    if (end == s_.size() || s_[end] != '\'')
                        fail("unterminated string");
                    out.append(s_.substr(pos_, end - pos_));
                    pos_ = end;
                    if (pos_ + 1 < s_.size() && s_[pos_ + 1] == '\'') {
                        out += '\'';
                        pos_ += 2;
                        continue;
                    }
                    ++pos_;
                    break;
                }
            } else if (pos_ < s_.size() && s_[pos_] == '#') {
                ++pos_;
                uint32_t code = 0;
                size_t start = pos_;
                // #$41 is read as hexadecimal and #65 as decimal; both give byte 65.
                bool hex = pos_ < s_.size() && s_[pos_] == '$';
                if (hex)
                    start = ++pos_;
                while (pos_ < s_.size()
                    && (hex ? hexValue(static_cast<unsigned char>(s_[pos_])) >= 0
                            : isDigit(static_cast<unsigned char>(s_[pos_])))) {
                    code = code * (hex ? 16 : 10)
                        + static_cast<uint32_t>(hexValue(static_cast<unsigned char>(s_[pos_++])));
                    // The check runs after each digit, so a long code fails before it can overflow
                    // 32 bits.
                    if (code > 0x10FFFF)
                        fail("character code too large");
                }
                if (pos_ == start)
                    fail("character code expected");
                // Codes up to 255 are stored as one raw byte, not encoded as UTF-8. So #233 gives
                // the single byte 0xE9, while #256 gives two UTF-8 bytes.
                if (code <= 255)
                    out += static_cast<char>(code);  // a byte of the text
                else
                    appendUtf8(out, code);
            } else {
                break;
            }
            // A '+' joins the next run of pieces, possibly on the next line.
            size_t save = pos_;
            int saveLine = line_;
            if (peekIs('+')) {
                ++pos_;
                skipSpace();
                if (pos_ < s_.size() && (s_[pos_] == '\'' || s_[pos_] == '#'))
                    continue;
                fail("string piece expected after '+'");
            }
            pos_ = save;
            line_ = saveLine;
            // Without '+', the next piece must touch the previous one directly, as in
            // 'a'#13#10'b'.
            if (pos_ < s_.size() && (s_[pos_] == '\'' || s_[pos_] == '#'))
                continue;
            break;
        }
        return out;
    }

    std::string_view s_;
    size_t pos_ = 0;
    int line_ = 1;
};

}  // namespace

// A new parser is made for each call; the view is only read while ParseText runs.
Object ParseText(std::string_view text) { return Parser(text).parseRoot(); }

// Printable ASCII goes into quoted runs with any quote doubled, and every other byte becomes #n in
// decimal, so "a\tb" gives 'a'#9'b'. Because stringValue reads codes up to 255 as single bytes, it
// gets the input back unchanged. Empty input gives ''.
std::string QuoteString(std::string_view bytes, const std::string& indent)
{
    if (bytes.empty())
        return "''";
    constexpr size_t kPieceWidth = 64;
    std::string out, run;
    bool quoted = false;
    size_t width = 0;
    for (unsigned char c : bytes) {
        // After 64 bytes, the open piece is closed, and the next piece continues after " +" on a
        // new line starting with indent. A doubled quote counts as one byte of width.
        if (width >= kPieceWidth) {
            if (quoted)
                out += '\'';
            quoted = false;
            out += " +\n" + indent;
            width = 0;
        }
        if (c >= 32 && c < 127) {
            if (!quoted)
                out += '\'';
            quoted = true;
            out += static_cast<char>(c);
            if (c == '\'')
                out += '\'';
        } else {
            if (quoted)
                out += '\'';
            quoted = false;
            out += '#' + std::to_string(c);
        }
        ++width;
    }
    if (quoted)
        out += '\'';
    return out;
}

}  // namespace lumatype::sch
