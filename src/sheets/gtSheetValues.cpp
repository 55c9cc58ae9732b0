#include "sheets/gtSheetValues.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace lumatype {

namespace {

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// A plain floating-point number: sign, digits with one decimal separator, optional exponent.
std::optional<double> parseFloat(const std::u16string& text, char16_t decimal)
{
    const std::u16string t = TrimText(text);
    std::string ascii;
    size_t i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ascii += static_cast<char>(t[i++]);
    int digits = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        if (isDigit(t[i])) {
            ascii += static_cast<char>(t[i]);
            ++digits;
        } else if (t[i] == decimal && !point) {
            ascii += '.';
            point = true;
        } else
            break;
    }
    if (digits == 0)
        return std::nullopt;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        ascii += 'e';
        ++i;
        if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
            ascii += static_cast<char>(t[i++]);
        int expDigits = 0;
        for (; i < t.size() && isDigit(t[i]); ++i, ++expDigits)
            ascii += static_cast<char>(t[i]);
        if (expDigits == 0)
            return std::nullopt;
    }
    if (i != t.size())
        return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(ascii.c_str(), &end);
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

// A time of day: H:MM[:SS[.zzz]] with an optional AM or PM.
bool isTime(const std::u16string& text, char16_t separator)
{
    std::u16string t = TrimText(text);
    bool ampm = false;
    if (t.size() > 2) {
        std::u16string tail = t.substr(t.size() - 2);
        for (auto& c : tail)
            c = static_cast<char16_t>(c >= u'a' && c <= u'z' ? c - 32 : c);
        if (tail == u"AM" || tail == u"PM") {
            ampm = true;
            t = TrimText(t.substr(0, t.size() - 2));
        }
    }
    int parts[3] = { -1, -1, -1 };
    int n = 0;
    size_t i = 0;
    while (n < 3) {
        int value = 0, digits = 0;
        for (; i < t.size() && isDigit(t[i]) && digits < 3; ++i, ++digits)
            value = value * 10 + (t[i] - u'0');
        if (digits == 0 || digits > 2)
            return false;
        parts[n++] = value;
        if (i == t.size())
            break;
        if (t[i] == u'.' && n == 3)  // milliseconds
            break;
        if (t[i] != separator)
            return false;
        ++i;
    }
    if (i < t.size()) {
        if (t[i] != u'.' || n != 3)
            return false;
        for (++i; i < t.size(); ++i)
            if (!isDigit(t[i]))
                return false;
    }
    if (n < 2)
        return false;
    const int hourLimit = ampm ? 12 : 23;
    return parts[0] <= hourLimit && parts[1] <= 59 && (n < 3 || parts[2] <= 59);
}

}  // namespace

std::u16string TrimText(const std::u16string& text)
{
    size_t b = 0, e = text.size();
    while (b < e && text[b] <= u' ')
        ++b;
    while (e > b && text[e - 1] <= u' ')
        --e;
    return text.substr(b, e - b);
}

std::u16string TrimTextRight(const std::u16string& text)
{
    size_t e = text.size();
    while (e > 0 && text[e - 1] <= u' ')
        --e;
    return text.substr(0, e);
}

std::u16string ParenthesesToMinus(const std::u16string& text)
{
    if (text.size() >= 2 && text.front() == u'(' && text.back() == u')')
        return u"-" + text.substr(1, text.size() - 2);
    return text;
}

CellValueKind DetectValueKind(const std::u16string& original, const LocaleInfo& locale)
{
    std::u16string text = TrimText(original);
    if (text.empty())
        return cvkText;
    const char16_t ds = static_cast<unsigned char>(locale.decimalSeparator);
    const char16_t ts = static_cast<unsigned char>(locale.thousandSeparator);
    const char16_t dates = static_cast<unsigned char>(locale.dateSeparator);
    if (ts != ds) {
        bool passed = true;
        const size_t lastTs = text.rfind(ts);
        if (lastTs != std::u16string::npos) {
            const size_t dec = text.find(ds);
            if (dec != std::u16string::npos && lastTs > dec)
                passed = false;
            else {
                int digits = 0;
                for (size_t i = lastTs + 1; i < text.size() && isDigit(text[i]); ++i)
                    ++digits;
                passed = digits == 3;
            }
            if (passed)
                std::erase(text, ts);
        }
        if (dates != ts) {
            bool leaveAlone = false;
            if (dates == ds)
                leaveAlone = std::count(text.begin(), text.end(), dates) >= 2;
            if (passed && !leaveAlone)
                text = ParenthesesToMinus(text);
        }
    }
    if (parseFloat(text, ds)) {
        const char16_t last = text.back();
        if (last == u'+' || last == u'-' || last == u'e' || last == u'E')
            return cvkText;
        if (text.find(ds) != std::u16string::npos || text.find_first_of(u"eE") != std::u16string::npos)
            return cvkDecimal;
        return cvkInteger;
    }
    const std::u16string symbol(locale.currencySymbol.begin(), locale.currencySymbol.end());
    if (symbol.size() == 1 && text.size() > 1 && text.front() == symbol.front()) {
        if (auto v = parseFloat(text.substr(1), ds); v && std::fabs(*v) < 922337203685477.0)
            return cvkCurrency;
    }
    if (isTime(text, static_cast<unsigned char>(locale.timeSeparator)))
        return cvkTime;
    return cvkText;
}

std::optional<double> NumberTextValue(const std::u16string& original, const LocaleInfo& locale)
{
    const std::u16string text = TrimText(original);
    const char16_t ds = static_cast<unsigned char>(locale.decimalSeparator);
    std::u16string kept;
    size_t i = 0;
    if (!text.empty() && (text[0] == u'+' || text[0] == u'-'))
        kept += text[i++];
    for (; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'+' || c == u'-' || isDigit(c) || c == u'E' || c == u'e' || c == ds)
            kept += c;
    }
    std::u16string signed_;
    for (size_t k = 0; k < kept.size(); ++k) {
        signed_ += kept[k];
        if ((kept[k] == u'E' || kept[k] == u'e')
            && (k + 1 >= kept.size() || (kept[k + 1] != u'+' && kept[k + 1] != u'-')))
            signed_ += u'+';
    }
    return parseFloat(signed_, ds);
}

}  // namespace lumatype
