#include "platform/CodePage.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <map>
#include <memory>
#include <mutex>

namespace lumatype {
namespace {

const char* iconvName(int cp)
{
    switch (cp) {
    case 437:
        return "IBM437";
    case 850:
        return "IBM850";
    case 874:
        return "CP874";
    case 932:
        return "CP932";
    case 936:
        return "CP936";
    case 949:
        return "CP949";
    case 950:
        return "BIG5";
    case 1250:
        return "CP1250";
    case 1251:
        return "CP1251";
    case 1252:
        return "CP1252";
    case 1253:
        return "CP1253";
    case 1254:
        return "CP1254";
    case 1255:
        return "CP1255";
    case 1256:
        return "CP1256";
    case 1257:
        return "CP1257";
    case 1258:
        return "CP1258";
    case 1361:
        return "JOHAB";
    default:
        return nullptr;
    }
}

// One converter handle per direction and code page, opened once. The program runs on one
// thread, but tests and tools may not: the handles are used under a lock.
struct Converter {
    iconv_t cd = reinterpret_cast<iconv_t>(-1);
    std::mutex lock;
    ~Converter()
    {
        if (cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(cd);
    }
};

Converter* converter(int cp, bool toUnicode)
{
    static std::mutex mapLock;
    static std::map<std::pair<int, bool>, std::unique_ptr<Converter>> converters;
    std::lock_guard guard(mapLock);
    auto& slot = converters[{ cp, toUnicode }];
    if (!slot) {
        slot = std::make_unique<Converter>();
        const char* name = iconvName(cp);
        if (name)
            slot->cd = toUnicode ? iconv_open("UTF-16LE", name) : iconv_open(name, "UTF-16LE");
    }
    return slot->cd == reinterpret_cast<iconv_t>(-1) ? nullptr : slot.get();
}

// Runs iconv over one piece; returns bytes consumed, output appended. Stops at the first error.
size_t convertPiece(iconv_t cd, const char* in, size_t inLen, std::string& out, int& err)
{
    char buf[4096];
    char* inp = const_cast<char*>(in);
    size_t left = inLen;
    err = 0;
    while (left > 0) {
        char* outp = buf;
        size_t outLeft = sizeof buf;
        size_t r = iconv(cd, &inp, &left, &outp, &outLeft);
        out.append(buf, static_cast<size_t>(outp - buf));
        if (r == static_cast<size_t>(-1) && errno != E2BIG) {
            err = errno;
            break;
        }
    }
    // Flush any shift state.
    char* outp = buf;
    size_t outLeft = sizeof buf;
    iconv(cd, nullptr, nullptr, &outp, &outLeft);
    out.append(buf, static_cast<size_t>(outp - buf));
    return inLen - left;
}

std::u16string fromUtf16le(const std::string& bytes)
{
    std::u16string s(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<char16_t>(
            static_cast<unsigned char>(bytes[2 * i]) | (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    return s;
}

}  // namespace

bool IsSupportedCodePage(int codePage) { return iconvName(codePage) != nullptr; }

bool IsDoubleByteCodePage(int codePage)
{
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950 || codePage == 1361;
}

std::u16string CodePageToUnicode(std::string_view bytes, int codePage)
{
    Converter* c = converter(codePage, true);
    if (!c) {
        std::u16string latin(bytes.size(), u'\0');
        for (size_t i = 0; i < bytes.size(); ++i)
            latin[i] = static_cast<unsigned char>(bytes[i]);
        return latin;
    }
    std::lock_guard guard(c->lock);
    std::string out;
    size_t pos = 0;
    while (pos < bytes.size()) {
        int err = 0;
        pos += convertPiece(c->cd, bytes.data() + pos, bytes.size() - pos, out, err);
        if (pos >= bytes.size())
            break;
        // An undefined byte (or a lead byte without its trail): keep its number and go on.
        unsigned char b = static_cast<unsigned char>(bytes[pos]);
        out += static_cast<char>(b);
        out += '\0';
        ++pos;
    }
    return fromUtf16le(out);
}

std::string UnicodeToCodePage(std::u16string_view text, int codePage, bool* lost)
{
    // Text in ASCII, most of what is converted, is itself in the Windows single-byte code pages.
    const bool asciiIsItself
        = codePage == 437 || codePage == 850 || codePage == 874 || (codePage >= 1250 && codePage <= 1258);
    if (asciiIsItself && std::all_of(text.begin(), text.end(), [](char16_t ch) { return ch < 0x80; }))
        return std::string(text.begin(), text.end());
    Converter* c = converter(codePage, false);
    std::string out;
    if (!c) {
        for (char16_t ch : text) {
            bool fits = ch < 256;
            if (!fits && lost)
                *lost = true;
            out += fits ? static_cast<char>(ch) : '?';
        }
        return out;
    }
    std::string in;
    in.reserve(text.size() * 2);
    for (char16_t ch : text) {
        in += static_cast<char>(ch & 0xFF);
        in += static_cast<char>(ch >> 8);
    }
    std::lock_guard guard(c->lock);
    size_t pos = 0;
    while (pos < in.size()) {
        int err = 0;
        pos += convertPiece(c->cd, in.data() + pos, in.size() - pos, out, err);
        if (pos >= in.size())
            break;
        // Unmappable: one '?' for the character (a surrogate pair counts as one).
        out += '?';
        if (lost)
            *lost = true;
        char16_t ch = static_cast<char16_t>(
            static_cast<unsigned char>(in[pos]) | (static_cast<unsigned char>(in[pos + 1]) << 8));
        pos += (ch >= 0xD800 && ch < 0xDC00 && pos + 4 <= in.size()) ? 4 : 2;
    }
    return out;
}

bool CodePageHolds(char16_t ch, int codePage)
{
    bool lost = false;
    UnicodeToCodePage(std::u16string_view(&ch, 1), codePage, &lost);
    return !lost;
}

namespace {

// Decodes one UTF-8 sequence at s[i]; returns the code point or -1, and its length in `len`.
long decodeUtf8(std::string_view s, size_t i, size_t& len)
{
    unsigned char c = static_cast<unsigned char>(s[i]);
    len = 1;
    if (c < 0x80)
        return c;
    int need;
    long cp;
    if (c >= 0xC2 && c <= 0xDF) {
        need = 1;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        need = 2;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        need = 3;
        cp = c & 0x07;
    } else
        return -1;
    if (i + need >= s.size())
        return -1;
    for (int k = 1; k <= need; ++k) {
        unsigned char t = static_cast<unsigned char>(s[i + k]);
        if ((t & 0xC0) != 0x80)
            return -1;
        cp = (cp << 6) | (t & 0x3F);
    }
    if ((need == 2 && cp < 0x800) || (need == 3 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
        return -1;
    len = static_cast<size_t>(need) + 1;
    return cp;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes)
{
    for (size_t i = 0; i < bytes.size();) {
        // ASCII, most of a source text: eight bytes at a time while none has its high bit.
        if (i + 8 <= bytes.size()) {
            uint64_t eight;
            std::memcpy(&eight, bytes.data() + i, 8);
            if ((eight & 0x8080808080808080u) == 0) {
                i += 8;
                continue;
            }
        }
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        size_t len;
        if (decodeUtf8(bytes, i, len) < 0)
            return false;
        i += len;
    }
    return true;
}

std::u16string Utf8ToUtf16(std::string_view bytes)
{
    std::u16string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        size_t len;
        long cp = decodeUtf8(bytes, i, len);
        i += len;
        if (cp < 0)
            cp = 0xFFFD;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned long cp = text[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp < 0xE000) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

}  // namespace lumatype
