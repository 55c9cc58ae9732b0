#include "platform/richedit/RichStyles.h"

#include "platform/FontManager.h"
#include "platform/ScriptCharset.h"

#include <algorithm>
#include <cmath>

namespace lumatype {

struct RichStyles::Entry {
    RichStyle style;
    std::array<int, 128> ascii;  // -1: not measured yet
    std::unordered_map<char32_t, int> others;
};

namespace {

// A document without a font table (or naming a font it lacks) is shown in this face.
constexpr const char* kFallbackFace = "Times New Roman";

}  // namespace

RichStyles::RichStyles(const RtfDocument& doc, FontManager& fonts)
    : doc_(doc)
    , fonts_(fonts)
{
}
RichStyles::~RichStyles() = default;

void RichStyles::setResolution(int ppi, bool force)
{
    if (ppi <= 0)
        ppi = 96;
    if (ppi != ppi_ || force) {
        ppi_ = ppi;
        clear();
    }
}

void RichStyles::clear()
{
    entries_.clear();
    scripts_.clear();
    distinctFonts_.clear();
    lastEntry_ = nullptr;
}

int RichStyles::pixels(long long twips) const
{
    long long num = twips * ppi_;
    return int(num >= 0 ? (num + 720) / 1440 : -((-num + 720) / 1440));
}

RichStyles::Entry& RichStyles::entry(std::uint32_t key)
{
    if (lastEntry_ && key == lastKey_)
        return *lastEntry_;
    Entry& found = lookUp(key);
    // A format the document does not have yet stands in format 0's entry until it has it:
    // only an answer that cannot change is kept.
    if (StyleFormat(key) < entries_.size()) {
        lastKey_ = key;
        lastEntry_ = &found;
        lastAscii_ = &found.ascii;
    }
    return found;
}

RichStyles::Entry& RichStyles::lookUp(std::uint32_t key)
{
    const std::uint8_t charset = std::uint8_t(key & 0xFF);
    // A format in its own font, measured already: a line alternates among a few of these.
    if (charset == 0 && StyleFormat(key) < entries_.size() && entries_[StyleFormat(key)])
        return *entries_[StyleFormat(key)];
    Entry& base = formatEntry(StyleFormat(key));
    if (charset == 0 || charset == base.style.font.charset)
        return base;
    auto& slot = scripts_[key];
    if (!slot) {
        slot = std::make_unique<Entry>();
        slot->ascii.fill(-1);
        slot->style = base.style;
        bindScript(slot->style, charset);
        slot->style.fontId = fontIdOf(slot->style.font);
    }
    return *slot;
}

void RichStyles::bindScript(RichStyle& s, std::uint8_t charset)
{
    // The run keeps its face: a character it lacks is drawn in a face that has it, on the run's
    // baseline (FontManager). The line is made tall enough for the script's face.
    s.font.charset = charset;
    const TextMetrics own = fonts_.metrics(s.font);
    TextMetrics m = own;
    const std::u32string_view sample = ScriptSample(charset);
    if (!sample.empty() && !fonts_.hasGlyphs(s.font, sample)) {
        std::string family = fonts_.fallbackFamily(s.font, sample);
        if (!family.empty()) {
            Font script = s.font;
            script.name = std::move(family);
            m = fonts_.metrics(script);
        }
    }
    s.cellAscent = own.ascent;
    s.ascent = std::max(0, std::max(own.ascent, m.ascent) + s.raise);
    s.descent = std::max(0, std::max(own.descent, m.descent) - s.raise);
}

RichStyles::Entry& RichStyles::formatEntry(std::uint32_t format)
{
    if (entries_.size() < doc_.formats.size())
        entries_.resize(doc_.formats.size());
    if (format >= entries_.size())
        format = 0;
    auto& slot = entries_[format];
    if (slot)
        return *slot;
    slot = std::make_unique<Entry>();
    slot->ascii.fill(-1);
    const CharFormat& f = doc_.formats[format];
    RichStyle& s = slot->style;
    const FontEntry* fe = doc_.fontOf(f);
    s.font.name = fe && !fe->name.empty() ? fe->name : kFallbackFace;
    s.font.charset = fe ? fe->charset : std::uint8_t(DEFAULT_CHARSET);
    s.font.pitchAndFamily = fe ? fe->pitchAndFamily : std::uint8_t(DEFAULT_PITCH);
    const long long fullEm = std::max(1LL, (static_cast<long long>(f.halfPoints) * ppi_ + 72) / 144);
    long long em = fullEm;
    if (f.vertical != VerticalPosition::Normal)
        em = std::max(1LL, fullEm * 2 / 3);
    s.font.height = -int(em);
    s.font.weight = f.bold ? FW_BOLD : FW_NORMAL;
    s.font.italic = f.italic;
    s.font.underline = f.underline;
    s.font.strikeOut = f.strike;
    s.font.color = clWindowText;
    s.textColor = ResolveColor(f.color == kAutoColor ? clWindowText : f.color);
    s.background = f.background == kNoBackground ? kNoBackground : ResolveColor(f.background);
    TextMetrics m = fonts_.metrics(s.font);
    if (f.vertical == VerticalPosition::Superscript)
        s.raise = int(fullEm / 3);
    else if (f.vertical == VerticalPosition::Subscript)
        s.raise = -int(fullEm / 5);
    s.cellAscent = m.ascent;
    s.ascent = std::max(0, m.ascent + s.raise);
    s.descent = std::max(0, m.descent - s.raise);
    s.fontId = fontIdOf(s.font);
    return *slot;
}

int RichStyles::fontIdOf(const Font& font)
{
    const auto known = std::find(distinctFonts_.begin(), distinctFonts_.end(), font);
    if (known != distinctFonts_.end())
        return int(known - distinctFonts_.begin());
    distinctFonts_.push_back(font);
    return int(distinctFonts_.size() - 1);
}

const RichStyle& RichStyles::style(std::uint32_t key) { return entry(key).style; }

const std::array<int, 128>& RichStyles::asciiAdvances(std::uint32_t key) { return entry(key).ascii; }

std::vector<int> RichStyles::shapedAdvances(std::uint32_t key, std::u16string_view word)
{
    return fonts_.shapedAdvances(entry(key).style.font, word);
}

int RichStyles::measure(std::uint32_t key, char32_t ch)
{
    Entry& e = entry(key);
    if (ch < 128) {
        int& w = e.ascii[ch];
        if (w < 0)
            w = fonts_.charWidth(e.style.font, ch);
        return w;
    }
    auto [it, added] = e.others.try_emplace(ch, 0);
    if (added)
        it->second = fonts_.charWidth(e.style.font, ch);
    return it->second;
}

}  // namespace lumatype
