#include "pdf/gtPDFFont_subset.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace lumatype::pdf {
namespace {

uint32_t Be32(std::string_view s, size_t at)
{
    auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(s[at + i])); };
    return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

uint16_t Be16(std::string_view s, size_t at)
{
    return static_cast<uint16_t>(static_cast<unsigned char>(s[at]) << 8 | static_cast<unsigned char>(s[at + 1]));
}

void Put32(std::string& s, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        s += static_cast<char>((v >> shift) & 0xFF);
}

void Put16(std::string& s, uint16_t v)
{
    s += static_cast<char>(v >> 8);
    s += static_cast<char>(v & 0xFF);
}

void Set32(std::string& s, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s[at + static_cast<size_t>(i)] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
}

// The sum of the data as big-endian 32-bit words, the last one padded with zeros.
uint32_t TableChecksum(std::string_view data)
{
    uint32_t sum = 0;
    size_t i = 0;
    for (; i + 4 <= data.size(); i += 4)
        sum += Be32(data, i);
    if (i < data.size()) {
        std::string last(data.substr(i));
        last.resize(4, '\0');
        sum += Be32(last, 0);
    }
    return sum;
}

struct Table {
    std::string_view tag;
    uint32_t checksum = 0;
    std::string_view data;  // inside the font
    bool present = false;
};

constexpr std::array<std::string_view, 10> kTags
    = { "cmap", "cvt ", "fpgm", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "prep" };
enum { tCmap, tCvt, tFpgm, tGlyf, tHead, tHhea, tHmtx, tLoca, tMaxp, tPrep };

// The ten tables from the table directory; nothing when the directory does not fit the file
// or a table the glyph rebuild needs is missing.
std::optional<std::array<Table, 10>> ReadDirectory(std::string_view font)
{
    if (font.size() < 12 || Be32(font, 0) == 0x74746366 /* 'ttcf' */)
        return std::nullopt;
    const size_t count = Be16(font, 4);
    if (12 + count * 16 > font.size())
        return std::nullopt;
    std::array<Table, 10> tables;
    for (size_t i = 0; i < kTags.size(); ++i)
        tables[i].tag = kTags[i];
    for (size_t r = 0; r < count; ++r) {
        const size_t rec = 12 + r * 16;
        const std::string_view tag = font.substr(rec, 4);
        const uint32_t offset = Be32(font, rec + 8), length = Be32(font, rec + 12);
        if (offset > font.size() || length > font.size() - offset)
            return std::nullopt;
        for (auto& t : tables)
            if (t.tag == tag) {
                t.checksum = Be32(font, rec + 4);
                t.data = font.substr(offset, length);
                t.present = true;
            }
    }
    for (int required : { tGlyf, tHead, tLoca, tMaxp })
        if (!tables[static_cast<size_t>(required)].present)
            return std::nullopt;
    if (tables[tHead].data.size() < 54 || tables[tMaxp].data.size() < 6)
        return std::nullopt;
    return tables;
}

struct Glyphs {
    std::string glyf;
    std::string loca;
};

// Composite glyph flags: argument size, the three kinds of scale, more components.
constexpr uint16_t kArgsAreWords = 0x0001, kScale = 0x0008, kMoreComponents = 0x0020, kXYScale = 0x0040,
                   kTwoByTwo = 0x0080;

// The glyph data with only the kept outlines (with the components of composite glyphs, to any
// depth), and its location table; nothing when the location table does not fit the glyph data.
std::optional<Glyphs> RebuildGlyphs(const std::array<Table, 10>& t, const std::set<uint16_t>& used)
{
    const std::string_view glyf = t[tGlyf].data, loca = t[tLoca].data;
    const size_t count = Be16(t[tMaxp].data, 4);
    const bool shortFormat = static_cast<int16_t>(Be16(t[tHead].data, 50)) == 0;
    if (loca.size() < (count + 1) * (shortFormat ? 2 : 4))
        return std::nullopt;
    auto location = [&](size_t g) -> size_t { return shortFormat ? 2u * Be16(loca, g * 2) : Be32(loca, g * 4); };
    std::set<uint16_t> keep;
    std::vector<uint16_t> work(used.begin(), used.end());
    while (!work.empty()) {
        const uint16_t g = work.back();
        work.pop_back();
        if (g >= count || !keep.insert(g).second)
            continue;
        const size_t from = location(g), to = location(g + 1);
        if (from > to || to > glyf.size())
            return std::nullopt;
        if (to - from < 10 || static_cast<int16_t>(Be16(glyf, from)) >= 0)
            continue;
        for (size_t at = from + 10; at + 4 <= to;) {
            const uint16_t flags = Be16(glyf, at);
            work.push_back(Be16(glyf, at + 2));
            at += 4 + ((flags & kArgsAreWords) ? 4 : 2)
                + ((flags & kScale)           ? 2
                        : (flags & kXYScale)  ? 4
                        : (flags & kTwoByTwo) ? 8
                                              : 0);
            if (!(flags & kMoreComponents))
                break;
        }
    }
    Glyphs out;
    auto putLocation = [&] {
        if (shortFormat)
            Put16(out.loca, static_cast<uint16_t>(out.glyf.size() / 2));
        else
            Put32(out.loca, static_cast<uint32_t>(out.glyf.size()));
    };
    for (size_t g = 0; g < count; ++g) {
        putLocation();
        if (!keep.count(static_cast<uint16_t>(g)))
            continue;
        const size_t from = location(g), to = location(g + 1);
        if (from > to || to > glyf.size())
            return std::nullopt;
        out.glyf.append(glyf.substr(from, to - from));
        if (shortFormat && out.glyf.size() % 2)
            out.glyf += '\0';
    }
    putLocation();
    return out;
}

}  // namespace

SubsetResult SubsetTrueTypeFont(std::string_view font, const std::set<uint16_t>& glyphs)
{
    SubsetResult whole { std::string(font), false };
    auto tables = ReadDirectory(font);
    if (!tables)
        return whole;
    auto rebuilt = RebuildGlyphs(*tables, glyphs);
    if (!rebuilt)
        return whole;

    std::vector<size_t> kept;
    for (size_t i = 0; i < tables->size(); ++i)
        if ((*tables)[i].present)
            kept.push_back(i);
    const uint16_t n = static_cast<uint16_t>(kept.size());
    uint16_t selector = 0;
    while ((2u << selector) <= n)
        ++selector;
    const uint16_t searchRange = static_cast<uint16_t>(16u << selector);

    std::string out;
    Put32(out, 0x00010000);
    Put16(out, n);
    Put16(out, searchRange);
    Put16(out, selector);
    Put16(out, static_cast<uint16_t>(n * 16 - searchRange));
    const size_t records = out.size();
    out.resize(records + n * 16u, '\0');

    // Table data: the copied tables, then the new glyph data and location table.
    std::vector<size_t> order;
    for (size_t i : kept)
        if (i != tGlyf && i != tLoca)
            order.push_back(i);
    order.push_back(tGlyf);
    order.push_back(tLoca);
    size_t headAt = 0;
    for (size_t i : order) {
        const Table& t = (*tables)[i];
        std::string_view data = i == tGlyf ? std::string_view(rebuilt->glyf)
            : i == tLoca                   ? std::string_view(rebuilt->loca)
                                           : t.data;
        const uint32_t checksum = (i == tGlyf || i == tLoca) ? TableChecksum(data) : t.checksum;
        const size_t rec = records + 16 * static_cast<size_t>(std::find(kept.begin(), kept.end(), i) - kept.begin());
        out.replace(rec, 4, t.tag);
        Set32(out, rec + 4, checksum);
        Set32(out, rec + 8, static_cast<uint32_t>(out.size()));
        Set32(out, rec + 12, static_cast<uint32_t>(data.size()));
        if (i == tHead)
            headAt = out.size();
        out.append(data);
        out.append((4 - out.size() % 4) % 4, '\0');
    }
    // The whole-font checksum is taken with the adjustment zeroed, then stored in it.
    Set32(out, headAt + 8, 0);
    Set32(out, headAt + 8, 0xB1B0AFBAu - TableChecksum(out));

    if (out.size() >= font.size())
        return whole;
    return { std::move(out), true };
}

}  // namespace lumatype::pdf
