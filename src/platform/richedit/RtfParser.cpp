#include "platform/richedit/RtfParser.h"

#include "platform/CodePage.h"
#include "platform/Font.h"
#include "platform/SystemInfo.h"
#include "platform/richedit/SymbolFonts.h"

#include <algorithm>
#include <array>
#include <map>
#include <mutex>

namespace lumatype::rtf {

namespace {

// Deeper groups are dropped whole: the state stack stays small whatever the input.
constexpr std::size_t kMaxGroupDepth = 512;

bool isSingleByteCodePage(int cp) { return !IsDoubleByteCodePage(cp); }

// The upper half of a single-byte code page, converted once.
const std::array<char16_t, 128>& upperHalf(int cp)
{
    static std::mutex lock;
    static std::map<int, std::array<char16_t, 128>> tables;
    std::lock_guard guard(lock);
    auto [it, added] = tables.try_emplace(cp);
    if (added) {
        for (int b = 0; b < 128; ++b) {
            char byte = static_cast<char>(b + 128);
            std::u16string u = CodePageToUnicode(std::string_view(&byte, 1), cp);
            it->second[std::size_t(b)] = u.size() == 1 ? u[0] : u'\uFFFD';
        }
    }
    return it->second;
}

std::u16string decode(std::string_view bytes, int cp)
{
    std::u16string out(bytes.size(), u'\0');
    bool ascii = true;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        auto b = static_cast<unsigned char>(bytes[i]);
        ascii = ascii && b < 0x80;
        out[i] = b;
    }
    if (ascii)
        return out;
    if (!isSingleByteCodePage(cp))
        return CodePageToUnicode(bytes, cp);
    const auto& table = upperHalf(cp);
    for (char16_t& c : out)
        if (c >= 0x80)
            c = table[c - 0x80];
    return out;
}

}  // namespace

RtfParser::RtfParser(std::string_view input, RtfDocument& doc)
    : tok_(input)
    , doc_(doc)
    , out_(doc)
    , docCodePage_(ansiCodePage())
    , deffNumber_(0)
{
    doc_.fonts.clear();
    doc_.defaultFont = -1;
    doc_.defaultTabWidth = 720;
    doc_.hanCharset = 0;
}

void RtfParser::run()
{
    for (;;) {
        RtfToken t = tok_.next();
        if (t.kind != RtfToken::Word && t.kind != RtfToken::Text) {
            bool star = t.kind == RtfToken::Symbol && t.symbol == '*';
            ignorableNext_ = ignorableNext_ && star;
            groupStart_ = (groupStart_ && star) || t.kind == RtfToken::GroupOpen;
        }
        switch (t.kind) {
        case RtfToken::End:
            flushBytes();
            endFontEntry();
            doc_.defaultFont = fontIndex(deffNumber_);
            // The last paragraph has the format in force where the document's group ended.
            if (rootClosed_)
                out_.finish(final_.para, final_.chr);
            else
                out_.finish(st_.para, st_.chr);
            return;
        case RtfToken::GroupOpen:
            flushBytes();
            skipCount_ = 0;
            openGroup();
            break;
        case RtfToken::GroupClose:
            flushBytes();
            skipCount_ = 0;
            closeGroup();
            break;
        case RtfToken::Word:
            if (!skipping()) {
                flushBytes();
                word(t);
            }
            break;
        case RtfToken::Symbol:
            if (!skipping()) {
                flushBytes();
                symbol(t.symbol);
            }
            break;
        case RtfToken::HexByte:
            if (!skipping())
                hexByte(t.byte);
            break;
        case RtfToken::Text:
            ignorableNext_ = groupStart_ = false;
            text(t.word);
            break;
        case RtfToken::Binary:
            skipping();  // binary data is never text
            break;
        }
    }
}

bool RtfParser::skipping()
{
    if (skipCount_ <= 0)
        return false;
    --skipCount_;
    return true;
}

void RtfParser::openGroup()
{
    if (stack_.size() >= kMaxGroupDepth) {
        tok_.skipGroup();
        return;
    }
    stack_.push_back(st_);
}

void RtfParser::closeGroup()
{
    if (stack_.empty())
        return;  // a brace too many: ignore it, keep reading
    GroupState closing = std::move(st_);
    st_ = std::move(stack_.back());
    stack_.pop_back();
    if (stack_.empty() && !rootClosed_) {
        final_ = closing;
        rootClosed_ = true;
    }
    if (closing.dest == Destination::FontTable)
        endFontEntry();
    if (closing.dest == Destination::Picture && st_.dest != Destination::Picture && st_.dest == Destination::Text
        && !st_.hidden) {
        auto scaled = [](int goal, int scale) {
            long long v = static_cast<long long>(goal) * (scale > 0 ? scale : 100) / 100;
            return static_cast<int>(std::clamp<long long>(v, 0, 31680));
        };
        out_.appendObject(scaled(pict_.goalWidth, pict_.scaleX), scaled(pict_.goalHeight, pict_.scaleY), st_.chr);
    }
}

int RtfParser::codePageOf(const CharFormat& f) const
{
    int index = f.font >= 0 ? f.font : fontIndex(deffNumber_);
    if (index >= 0 && std::size_t(index) < doc_.fonts.size() && doc_.fonts[std::size_t(index)].codePage > 0)
        return doc_.fonts[std::size_t(index)].codePage;
    return docCodePage_;
}

void RtfParser::text(std::string_view bytes)
{
    if (skipCount_ > 0) {
        std::size_t n = std::min<std::size_t>(std::size_t(skipCount_), bytes.size());
        bytes.remove_prefix(n);
        skipCount_ -= int(n);
    }
    if (bytes.empty())
        return;
    switch (st_.dest) {
    case Destination::Text: {
        if (st_.hidden)
            return;
        int cp = codePageOf(st_.chr);
        if (!pending_.empty() && cp != pendingCodePage_)
            flushBytes();
        pendingCodePage_ = cp;
        pending_.append(bytes);
        // Decode in slices so one huge line does not hold two copies of itself.
        if (pending_.size() >= (1u << 20) && isSingleByteCodePage(cp))
            flushBytes();
        break;
    }
    case Destination::FontTable:
        for (char c : bytes) {
            if (fontEntry_ < 0 || fontNameDone_)
                break;
            if (c == ';')
                fontNameDone_ = true;
            else if (fontName_.size() < 256)
                fontName_ += c;
        }
        break;
    case Destination::ColorTable:
        for (char c : bytes) {
            if (c != ';')
                continue;
            colors_.push_back(red_ < 0 && green_ < 0 && blue_ < 0
                    ? kAutoColor
                    : RGBColor(std::uint8_t(std::max(red_, 0)), std::uint8_t(std::max(green_, 0)),
                        std::uint8_t(std::max(blue_, 0))));
            red_ = green_ = blue_ = -1;
        }
        break;
    case Destination::Picture:
        break;  // the picture's data
    }
}

void RtfParser::hexByte(std::uint8_t b)
{
    char c = static_cast<char>(b);
    if (st_.dest == Destination::FontTable) {
        if (fontEntry_ >= 0 && !fontNameDone_ && fontName_.size() < 256)
            fontName_ += c;
        return;
    }
    if (st_.dest != Destination::Text || st_.hidden)
        return;
    int cp = codePageOf(st_.chr);
    if (!pending_.empty() && cp != pendingCodePage_)
        flushBytes();
    pendingCodePage_ = cp;
    pending_ += c;
}

void RtfParser::flushBytes()
{
    if (pending_.empty())
        return;
    std::u16string chars = decode(pending_, pendingCodePage_);
    pending_.clear();
    appendChars(chars);
}

void RtfParser::appendChars(std::u16string_view chars)
{
    if (st_.dest != Destination::Text || st_.hidden)
        return;
    std::u16string mapped;
    int index = st_.chr.font >= 0 ? st_.chr.font : fontIndex(deffNumber_);
    if (index >= 0 && std::size_t(index) < doc_.fonts.size()
        && doc_.fonts[std::size_t(index)].codePage == kSymbolCodePage) {
        mapped.assign(chars);
        for (char16_t& c : mapped)
            c = SymbolFontChar(doc_.fonts[std::size_t(index)].name, c);
        chars = mapped;
    }
    // Control characters other than tab carry no text (line and page breaks come from words).
    std::size_t start = 0;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        char16_t c = chars[i];
        if (c < 0x20 && c != u'\t') {
            out_.append(chars.substr(start, i - start), st_.chr);
            start = i + 1;
        }
    }
    out_.append(chars.substr(start), st_.chr);
}

void RtfParser::appendUnicode(std::int32_t value)
{
    if (value < 0)
        value += 65536;
    char16_t c = value < 0 || value > 0xFFFF ? u'\uFFFD' : static_cast<char16_t>(value);
    appendChars(std::u16string_view(&c, 1));
    skipCount_ = st_.uc;
}

int RtfParser::fontIndex(int number) const
{
    auto it = fontByNumber_.find(number);
    return it == fontByNumber_.end() ? -1 : it->second;
}

Color RtfParser::colorAt(int index, bool isBackground) const
{
    if (index < 0 || std::size_t(index) >= colors_.size() || colors_[std::size_t(index)] == kAutoColor)
        return isBackground ? kNoBackground : kAutoColor;
    return colors_[std::size_t(index)];
}

void RtfParser::endFontEntry()
{
    if (fontEntry_ < 0)
        return;
    FontEntry& e = doc_.fonts[std::size_t(fontEntry_)];
    if (e.codePage <= 0 || !IsSupportedCodePage(e.codePage)) {
        switch (e.charset) {
        case ANSI_CHARSET:
            e.codePage = 1252;
            break;
        case SYMBOL_CHARSET:
            e.codePage = kSymbolCodePage;
            break;
        case SHIFTJIS_CHARSET:
        case HANGEUL_CHARSET:
        case JOHAB_CHARSET:
        case GB2312_CHARSET:
        case CHINESEBIG5_CHARSET:
        case GREEK_CHARSET:
        case TURKISH_CHARSET:
        case VIETNAMESE_CHARSET:
        case HEBREW_CHARSET:
        case ARABIC_CHARSET:
        case BALTIC_CHARSET:
        case RUSSIAN_CHARSET:
        case THAI_CHARSET:
        case EASTEUROPE_CHARSET:
            e.codePage = CharsetCodePage(e.charset);
            break;
        default:
            e.codePage = docCodePage_;
        }
    }
    std::u16string name = decode(fontName_, e.codePage);
    std::size_t b = name.find_first_not_of(u' '), t = name.find_last_not_of(u' ');
    e.name = b == std::u16string::npos ? std::string() : Utf16ToUtf8(name.substr(b, t - b + 1));
    fontEntry_ = -1;
    fontName_.clear();
}

}  // namespace lumatype::rtf
