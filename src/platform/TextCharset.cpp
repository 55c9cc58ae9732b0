#include "platform/TextCharset.h"

#include <uchardet.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <iconv.h>
#include <memory>

namespace lumatype {

namespace {

// Runs iconv over all of `in`; nothing on an invalid or unconvertible sequence.
std::optional<std::string> convert(std::string_view in, const std::string& to, const std::string& from)
{
    iconv_t cd = iconv_open(to.c_str(), from.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::unique_ptr<void, int (*)(iconv_t)> guard(cd, iconv_close);
    std::string out;
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buf[4096];
    for (;;) {
        char* dst = buf;
        size_t dstLeft = sizeof buf;
        const size_t r = iconv(cd, srcLeft ? &src : nullptr, &srcLeft, &dst, &dstLeft);
        out.append(buf, size_t(dst - buf));
        if (r != size_t(-1)) {
            if (srcLeft == 0)
                break;
            continue;
        }
        if (errno != E2BIG)
            return std::nullopt;
    }
    return out;
}

bool knownToIconv(const std::string& charset)
{
    iconv_t cd = iconv_open("UTF-8", charset.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    iconv_close(cd);
    return true;
}

// The name in a charset declaration: letters, digits and - _ . : after optional quotes.
std::string nameAt(std::string_view s, size_t pos)
{
    while (pos < s.size() && (s[pos] == ' ' || s[pos] == '=' || s[pos] == '"' || s[pos] == '\''))
        ++pos;
    size_t end = pos;
    while (end < s.size()
        && (std::isalnum(static_cast<unsigned char>(s[end])) || s[end] == '-' || s[end] == '_' || s[end] == '.'
            || s[end] == ':'))
        ++end;
    return std::string(s.substr(pos, end - pos));
}

// The detector is sure only of text with enough of its own letters: at least 16 bytes above
// 127, and a quarter of the letters (a Latin page with a few accents is left to the ANSI code
// page, where a guess between the European sets would often be wrong).
bool enoughToDetect(std::string_view bytes)
{
    size_t high = 0, letters = 0;
    for (unsigned char c : bytes) {
        high += c >= 0x80;
        letters += c >= 0x80 || std::isalpha(c);
    }
    return high >= 16 && high * 4 >= letters;
}

std::optional<std::string> usable(const std::string& name)
{
    const std::string l = AsciiLower(name);
    if (name.empty() || l == "utf-8" || l == "utf8" || l.rfind("utf-16", 0) == 0 || l.rfind("utf-32", 0) == 0
        || l.rfind("ucs", 0) == 0 || !knownToIconv(name))
        return std::nullopt;
    return name;
}

}  // namespace

std::optional<std::string> DeclaredCharset(std::string_view bytes)
{
    const std::string head = AsciiLower(bytes.substr(0, 4096));
    // <?xml version="1.0" encoding="…"?>
    if (head.rfind("<?xml", 0) == 0) {
        const size_t end = head.find("?>");
        const size_t enc = head.find("encoding", 0);
        if (enc != std::string::npos && (end == std::string::npos || enc < end))
            if (auto name = usable(nameAt(bytes, enc + 8)))
                return name;
    }
    // <meta charset="…"> and <meta http-equiv="Content-Type" content="text/html; charset=…">
    for (size_t meta = head.find("<meta"); meta != std::string::npos; meta = head.find("<meta", meta + 5)) {
        const size_t close = head.find('>', meta);
        const size_t cs = head.find("charset", meta);
        if (cs == std::string::npos || (close != std::string::npos && cs > close))
            continue;
        if (auto name = usable(nameAt(bytes, cs + 7)))
            return name;
    }
    return std::nullopt;
}

std::optional<std::string> DetectedCharset(std::string_view bytes)
{
    if (!enoughToDetect(bytes))
        return std::nullopt;
    std::unique_ptr<uchardet, void (*)(uchardet_t)> ud(uchardet_new(), uchardet_delete);
    if (!ud || uchardet_handle_data(ud.get(), bytes.data(), bytes.size()) != 0)
        return std::nullopt;
    uchardet_data_end(ud.get());
    const char* found = uchardet_get_charset(ud.get());
    if (!found || !*found || AsciiLower(found) == "ascii")
        return std::nullopt;
    auto name = usable(found);
    if (name && !CharsetToUtf8(bytes, *name))
        return std::nullopt;
    return name;
}

std::optional<std::string> CharsetToUtf8(std::string_view bytes, const std::string& charset)
{
    return convert(bytes, "UTF-8", charset);
}

std::optional<std::string> Utf8ToCharset(std::string_view utf8, const std::string& charset)
{
    return convert(utf8, charset, "UTF-8");
}

std::string AsciiLower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

}  // namespace lumatype
