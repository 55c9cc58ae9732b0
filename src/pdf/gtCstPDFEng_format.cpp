#include "pdf/gtCstPDFEng_format.h"

#include "pdf/gtPDFBuffer.h"

#include "platform/SystemInfo.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <type_traits>

namespace lumatype::pdf {

std::string FormatPdfNumber(double x)
{
    std::string out;
    AppendPdfNumber(out, x);
    return out;
}

namespace {

// "00" to "99": the digits of a number are written two at a time.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs {};
    for (int i = 0; i < 100; ++i) {
        pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

char* putPair(char* out, unsigned long long v)
{
    std::memcpy(out, &kDigitPairs[static_cast<std::size_t>(2 * v)], 2);
    return out + 2;
}

// The whole part of a number, without leading zeros.
char* putWhole(char* out, unsigned long long v)
{
    if (v < 10) {
        *out = static_cast<char>('0' + v);
        return out + 1;
    }
    if (v < 100)
        return putPair(out, v);
    if (v < 1000) {
        *out = static_cast<char>('0' + v / 100);
        return putPair(out + 1, v % 100);
    }
    if (v < 10000)
        return putPair(putPair(out, v / 100), v % 100);
    return std::to_chars(out, out + 24, v).ptr;
}

// The number of ten-thousandths q as "[-]whole.dddd" (zero without a sign).
std::size_t formatTenThousandths(char (&digits)[32], long long q)
{
    const unsigned long long a = static_cast<unsigned long long>(q < 0 ? -q : q);
    char* end = digits;
    if (q < 0)
        *end++ = '-';
    end = putWhole(end, a / 10000);
    const unsigned long long frac = a % 10000;
    *end++ = '.';
    end = putPair(putPair(end, frac / 100), frac % 100);
    return static_cast<std::size_t>(end - digits);
}

// The text of the usual value (see AppendPdfNumber), or 0 when it takes the exact road.
std::size_t formatUsual(char (&digits)[32], double x)
{
    const double scaled = x * 10000.0;
    if (std::fabs(scaled) >= 1e15)
        return 0;
    const double nearest = std::nearbyint(scaled);
    if (0.5 - std::fabs(scaled - nearest) <= 1e-9 * (std::fabs(scaled) + 1.0))
        return 0;
    return formatTenThousandths(digits, static_cast<long long>(nearest));
}

// The texts of the usual values formatted last, by the bits of the value, one per slot. A page's
// numbers repeat: the baseline of every run of a line, its character spacing, the corrections
// of its text (mostly zero), the margins and columns of its runs; a repeated value is copied
// rather than formatted again. One per thread, since batch workers write pages side by side.
class RecentNumbers {
public:
    struct Text {
        char digits[32];
        std::size_t size = 0;  // 0: an empty slot (every text holds at least "0.0000")
    };
    // The text of `x`, formatted now unless its slot holds it; null for the exact road.
    const Text* find(double x)
    {
        std::uint64_t bits;
        std::memcpy(&bits, &x, sizeof bits);
        Slot& slot = slots_[(bits * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits)];
        if (slot.text.size == 0 || slot.bits != bits) {
            slot.text.size = formatUsual(slot.text.digits, x);
            slot.bits = bits;
        }
        return slot.text.size ? &slot.text : nullptr;
    }

private:
    static constexpr int kSlotBits = 8;
    struct Slot {
        std::uint64_t bits = 0;
        Text text;
    };
    std::array<Slot, std::size_t(1) << kSlotBits> slots_ {};
};

}  // namespace

template <class Out> void AppendPdfNumber(Out& out, double x)
{
    // A non-finite value would make the file unreadable; it can only come from a broken item.
    if (!std::isfinite(x))
        x = 0.0;
    // Every coordinate and colour of a page goes through here. The usual value is written from
    // its nearest ten-thousandth in integers; a value too large, or so close to halfway between
    // two ten-thousandths that the product's rounding could decide it, takes the exact road.
    thread_local RecentNumbers recent;
    if (const RecentNumbers::Text* text = recent.find(x)) {
        if constexpr (std::is_same_v<Out, PdfBuffer>)
            out.appendFrom(text->digits, text->size);
        else
            out.append(text->digits, text->size);
        return;
    }
    // Room for the largest double in fixed notation (309 digits) and four decimals.
    char buf[330];
    // to_chars never consults the locale, so the decimal point is always ".".
    auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, 4);
    if (res.ec != std::errc()) {
        out += "0.0000";  // cannot happen with the room above
        return;
    }
    std::string_view s(buf, static_cast<std::size_t>(res.ptr - buf));
    if (s == "-0.0000")
        s.remove_prefix(1);
    out += s;
}

namespace {

template <class Out> void appendColorRGB(Out& out, uint8_t red, uint8_t green, uint8_t blue)
{
    // Every run of text sets its colour: the 256 components are formatted once, each with the
    // blank that follows it ("0.5020 ").
    struct Component {
        char text[8];
        std::uint8_t size;
    };
    static const std::array<Component, 256> components = [] {
        std::array<Component, 256> all {};
        for (std::size_t v = 0; v < all.size(); ++v) {
            const std::string s = FormatPdfNumber(static_cast<double>(v) / 255.0) + ' ';
            s.copy(all[v].text, sizeof all[v].text);
            all[v].size = static_cast<std::uint8_t>(s.size());
        }
        return all;
    }();
    if constexpr (std::is_same_v<Out, PdfBuffer>) {
        // Each component's eight bytes are copied at once, and only its text counted.
        out.appendFrom(components[red].text, components[red].size);
        out.appendFrom(components[green].text, components[green].size);
        out.appendFrom(components[blue].text, components[blue].size - 1u);
    } else {
        out.append(components[red].text, components[red].size);
        out.append(components[green].text, components[green].size);
        out.append(components[blue].text, components[blue].size - 1u);
    }
}

}  // namespace

std::string PdfColorRGB(uint8_t red, uint8_t green, uint8_t blue)
{
    std::string out;
    out.reserve(24);
    appendColorRGB(out, red, green, blue);
    return out;
}

std::string PdfColor(Color color)
{
    std::string out;
    out.reserve(24);
    AppendPdfColor(out, color);
    return out;
}

template <class Out> void AppendPdfColor(Out& out, Color color)
{
    const Color c = ResolveColor(color);
    appendColorRGB(out, GetRValue(c), GetGValue(c), GetBValue(c));
}

std::string EscapePdfString(std::string_view s)
{
    std::string out;
    out.reserve(s.size() + 8);
    AppendEscapedPdfString(out, s);
    return out;
}

template <class Out> void AppendEscapedPdfString(Out& out, std::string_view s)
{
    int column = 0;
    for (char c : s) {
        switch (c) {
        case '\t': {
            int blanks = 8 - column % 8;
            out.append(static_cast<size_t>(blanks), ' ');
            column = 0;
            continue;
        }
        case '\b':
            out += "\\b";
            continue;
        case '\f':
            out += "\\f";
            continue;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '(':
            out += "\\(";
            break;
        case ')':
            out += "\\)";
            break;
        case '\\':
            out += "\\\\";
            break;
        default:
            out += c;
            break;
        }
        ++column;
    }
}

std::string Hex4(std::uint32_t value)
{
    static const char digits[] = "0123456789ABCDEF";
    return { digits[(value >> 12) & 15], digits[(value >> 8) & 15], digits[(value >> 4) & 15], digits[value & 15] };
}

std::string HexString(std::string_view bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::string Utf16BEWithMark(std::u16string_view text)
{
    std::string out("\xFE\xFF");
    out.reserve(2 + text.size() * 2);
    for (char16_t ch : text) {
        out += static_cast<char>(ch >> 8);
        out += static_cast<char>(ch & 0xFF);
    }
    return out;
}

std::string CreationDateString(const std::tm& local, int biasMinutes)
{
    // The sign comes from the bias itself so that zones less than an hour from Greenwich keep
    // theirs (a bias of 30 west is -00'30', not +00'-30').
    char sign = biasMinutes > 0 ? '-' : '+';
    int magnitude = std::abs(biasMinutes);
    char buf[64];
    std::snprintf(buf, sizeof buf, "D:%04d%02d%02d%02d%02d%02d%c%02d'%02d'", local.tm_year + 1900, local.tm_mon + 1,
        local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, sign, magnitude / 60, magnitude % 60);
    return buf;
}

std::string CreationDateString()
{
    std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    return CreationDateString(local, timeZoneBiasMinutes());
}

std::string PdfRef(int number) { return std::to_string(number) + " 0 R"; }

template void AppendPdfNumber(std::string&, double);
template void AppendPdfNumber(PdfBuffer&, double);
template void AppendPdfColor(std::string&, Color);
template void AppendPdfColor(PdfBuffer&, Color);
template void AppendEscapedPdfString(std::string&, std::string_view);
template void AppendEscapedPdfString(PdfBuffer&, std::string_view);

}  // namespace lumatype::pdf
