#include "platform/richedit/RtfTokenizer.h"

#include <array>
#include <limits>

namespace lumatype {

namespace {

// Bytes that end a text token.
constexpr std::array<bool, 256> kSpecial = [] {
    std::array<bool, 256> t {};
    t['\\'] = t['{'] = t['}'] = t['\r'] = t['\n'] = true;
    return t;
}();

constexpr std::size_t kMaxWordLength = 32;
constexpr int kMaxParamDigits = 10;

RtfToken token(RtfToken::Kind kind)
{
    RtfToken t;
    t.kind = kind;
    return t;
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

RtfToken RtfTokenizer::next()
{
    while (pos_ < in_.size()) {
        char c = in_[pos_];
        switch (c) {
        case '{':
            ++pos_;
            return token(RtfToken::GroupOpen);
        case '}':
            ++pos_;
            return token(RtfToken::GroupClose);
        case '\\':
            return readControl();
        case '\r':
        case '\n':
            ++pos_;  // line ends in RTF source carry no meaning
            continue;
        default: {
            std::size_t start = pos_;
            while (pos_ < in_.size() && !kSpecial[static_cast<unsigned char>(in_[pos_])])
                ++pos_;
            RtfToken t = token(RtfToken::Text);
            t.word = in_.substr(start, pos_ - start);
            return t;
        }
        }
    }
    return token(RtfToken::End);
}

RtfToken RtfTokenizer::readControl()
{
    ++pos_;  // the backslash
    if (pos_ >= in_.size())
        return token(RtfToken::End);
    char c = in_[pos_];
    if (!isLetter(c)) {
        ++pos_;
        if (c == '\r' || c == '\n') {  // a backslash before a line end is a paragraph end
            RtfToken t = token(RtfToken::Word);
            t.word = "par";
            return t;
        }
        if (c == '\'') {
            int hi = pos_ < in_.size() ? hexValue(in_[pos_]) : -1;
            int lo = pos_ + 1 < in_.size() ? hexValue(in_[pos_ + 1]) : -1;
            if (hi >= 0 && lo >= 0) {
                pos_ += 2;
                RtfToken t = token(RtfToken::HexByte);
                t.byte = static_cast<std::uint8_t>(hi * 16 + lo);
                return t;
            }
        }
        RtfToken t = token(RtfToken::Symbol);
        t.symbol = c;
        return t;
    }
    RtfToken t = token(RtfToken::Word);
    std::size_t start = pos_;
    while (pos_ < in_.size() && isLetter(in_[pos_]))
        ++pos_;
    t.word = in_.substr(start, pos_ - start);
    t.malformed = t.word.size() > kMaxWordLength;
    bool negative = false;
    if (pos_ + 1 < in_.size() && in_[pos_] == '-' && isDigit(in_[pos_ + 1])) {
        negative = true;
        ++pos_;
    }
    if (pos_ < in_.size() && isDigit(in_[pos_])) {
        std::int64_t value = 0;
        int digits = 0;
        while (pos_ < in_.size() && isDigit(in_[pos_])) {
            if (digits++ < kMaxParamDigits)
                value = value * 10 + (in_[pos_] - '0');
            ++pos_;
        }
        if (negative)
            value = -value;
        if (value > std::numeric_limits<std::int32_t>::max())
            value = std::numeric_limits<std::int32_t>::max();
        if (value < std::numeric_limits<std::int32_t>::min())
            value = std::numeric_limits<std::int32_t>::min();
        t.hasParam = true;
        t.param = static_cast<std::int32_t>(value);
    }
    if (pos_ < in_.size() && in_[pos_] == ' ')
        ++pos_;  // the delimiter belongs to the word
    if (t.word == "bin" && !t.malformed) {
        std::size_t n = t.param > 0 ? static_cast<std::size_t>(t.param) : 0;
        if (n > in_.size() - pos_)
            n = in_.size() - pos_;
        RtfToken b = token(RtfToken::Binary);
        b.word = in_.substr(pos_, n);
        pos_ += n;
        return b;
    }
    return t;
}

bool RtfTokenizer::skipGroup()
{
    std::size_t depth = 1;
    while (pos_ < in_.size()) {
        char c = in_[pos_];
        if (c == '{') {
            ++depth;
            ++pos_;
        } else if (c == '}') {
            ++pos_;
            if (--depth == 0)
                return true;
        } else if (c == '\\') {
            if (pos_ + 1 < in_.size() && in_[pos_ + 1] == 'b') {
                RtfToken t = readControl();  // may be \bin, whose data must not be scanned
                (void)t;
            } else {
                pos_ += 2;
            }
        } else {
            ++pos_;
        }
    }
    pos_ = in_.size();
    return false;
}

}  // namespace lumatype
