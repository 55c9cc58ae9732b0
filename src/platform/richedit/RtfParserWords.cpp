// The RTF control words and symbols the rich-text control understands; all others are ignored.
#include "platform/richedit/RtfParser.h"

#include "platform/CodePage.h"
#include "platform/Font.h"
#include "platform/PageLanguage.h"
#include "platform/SystemInfo.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_map>

namespace lumatype::rtf {

namespace {

enum class W : std::uint8_t {
    // destinations
    FontTable,
    ColorTable,
    Picture,
    Content,
    Skip,
    // document
    Ansi,
    AnsiCpg,
    Mac,
    Pc,
    Pca,
    Deff,
    DefTab,
    DefLangFe,
    Uc,
    U,
    // character formatting
    Plain,
    F,
    Fs,
    B,
    I,
    Ul,
    UlNone,
    Strike,
    Cf,
    Cb,
    Highlight,
    Sub,
    Super,
    NoSupSub,
    Up,
    Dn,
    V,
    // paragraph formatting and breaks
    Pard,
    Par,
    Line,
    Page,
    Tab,
    Cell,
    Ql,
    Qc,
    Qr,
    Qj,
    Li,
    Ri,
    Fi,
    Sb,
    Sa,
    Sl,
    SlMult,
    Tx,
    PageBB,
    // characters
    EmDash,
    EnDash,
    Bullet,
    LQuote,
    RQuote,
    LDblQuote,
    RDblQuote,
    EmSpace,
    EnSpace,
    QmSpace,
    ZeroWidth,
    // font table
    FontFamily,
    FCharset,
    Fprq,
    Cpg,
    // colour table
    Red,
    Green,
    Blue,
    // picture
    PicWGoal,
    PicHGoal,
    PicScaleX,
    PicScaleY,
};

const std::unordered_map<std::string_view, W>& words()
{
    static const std::unordered_map<std::string_view, W> table = [] {
        std::unordered_map<std::string_view, W> t = {
            { "fonttbl", W::FontTable },
            { "colortbl", W::ColorTable },
            { "pict", W::Picture },
            { "shppict", W::Content },
            { "ansi", W::Ansi },
            { "ansicpg", W::AnsiCpg },
            { "mac", W::Mac },
            { "pc", W::Pc },
            { "pca", W::Pca },
            { "deff", W::Deff },
            { "deftab", W::DefTab },
            { "deflangfe", W::DefLangFe },
            { "uc", W::Uc },
            { "u", W::U },
            { "plain", W::Plain },
            { "f", W::F },
            { "fs", W::Fs },
            { "b", W::B },
            { "i", W::I },
            { "ulnone", W::UlNone },
            { "strike", W::Strike },
            { "striked", W::Strike },
            { "cf", W::Cf },
            { "cb", W::Cb },
            { "chcbpat", W::Cb },
            { "highlight", W::Highlight },
            { "sub", W::Sub },
            { "super", W::Super },
            { "nosupersub", W::NoSupSub },
            { "up", W::Up },
            { "dn", W::Dn },
            { "v", W::V },
            { "pard", W::Pard },
            { "par", W::Par },
            { "sect", W::Par },
            { "row", W::Par },
            { "nestrow", W::Par },
            { "line", W::Line },
            { "column", W::Line },
            { "page", W::Page },
            { "tab", W::Tab },
            { "cell", W::Cell },
            { "nestcell", W::Cell },
            { "ql", W::Ql },
            { "qc", W::Qc },
            { "qr", W::Qr },
            { "qj", W::Qj },
            { "qd", W::Qj },
            { "li", W::Li },
            { "lin", W::Li },
            { "ri", W::Ri },
            { "rin", W::Ri },
            { "fi", W::Fi },
            { "sb", W::Sb },
            { "sa", W::Sa },
            { "sl", W::Sl },
            { "slmult", W::SlMult },
            { "tx", W::Tx },
            { "tb", W::Tx },
            { "pagebb", W::PageBB },
            { "emdash", W::EmDash },
            { "endash", W::EnDash },
            { "bullet", W::Bullet },
            { "lquote", W::LQuote },
            { "rquote", W::RQuote },
            { "ldblquote", W::LDblQuote },
            { "rdblquote", W::RDblQuote },
            { "emspace", W::EmSpace },
            { "enspace", W::EnSpace },
            { "qmspace", W::QmSpace },
            { "zwj", W::ZeroWidth },
            { "zwnj", W::ZeroWidth },
            { "zwbo", W::ZeroWidth },
            { "zwnbo", W::ZeroWidth },
            { "ltrmark", W::ZeroWidth },
            { "rtlmark", W::ZeroWidth },
            { "fcharset", W::FCharset },
            { "fprq", W::Fprq },
            { "cpg", W::Cpg },
            { "red", W::Red },
            { "green", W::Green },
            { "blue", W::Blue },
            { "picwgoal", W::PicWGoal },
            { "pichgoal", W::PicHGoal },
            { "picscalex", W::PicScaleX },
            { "picscaley", W::PicScaleY },
        };
        for (std::string_view w : { "fnil", "froman", "fswiss", "fmodern", "fscript", "fdecor", "ftech", "fbidi" })
            t.emplace(w, W::FontFamily);
        // Every underline style but \ulnone (and \ulc, a colour) turns underlining on.
        for (std::string_view w : { "ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth",
                 "ulthd", "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave" })
            t.emplace(w, W::Ul);
        // Destinations whose text is not part of the document.
        for (std::string_view w : { "info", "stylesheet", "header", "headerl", "headerr", "headerf", "footer",
                 "footerl", "footerr", "footerf", "footnote", "annotation", "atnid", "atnauthor", "atntime", "atnref",
                 "atndate", "atnicn", "atnparent", "fldinst", "pn", "pntxta", "pntxtb", "listtable",
                 "listoverridetable", "revtbl", "rsidtbl", "filetbl", "xmlnstbl", "themedata", "colorschememapping",
                 "datastore", "latentstyles", "generator", "fchars", "lchars", "template", "userprops", "docvar",
                 "nonshppict", "objdata", "objclass", "objname", "bkmkstart", "bkmkend", "txe", "xe", "tc", "tcn",
                 "pgdsctbl", "mmathPr", "private", "comment", "keywords", "doccomm", "operator", "author", "title",
                 "subject", "creatim", "revtim", "printim", "buptim", "shpinst", "sp", "sn", "sv", "do", "listpicture",
                 "pnseclvl", "ftnsep", "ftnsepc", "ftncn", "aftnsep", "aftnsepc", "aftncn", "falt", "panose", "company",
                 "manager", "category", "hlinkbase", "ud", "blipuid", "picprop", "factoidname", "rxe" })
            t.emplace(w, W::Skip);
        return t;
    }();
    return table;
}

// The table's entry for a word, or null. A highlighted page repeats a handful of words hundreds
// of thousands of times: the last word seen in each of a few slots is answered without hashing.
const std::pair<const std::string_view, W>* findWord(std::string_view word)
{
    struct Slot {
        std::string_view key;  // the table's own key
        const std::pair<const std::string_view, W>* entry = nullptr;
    };
    thread_local std::array<Slot, 64> recent;
    const std::size_t hash = word.empty()
        ? 0
        : word.size() * 31 + static_cast<unsigned char>(word.front()) * 7 + static_cast<unsigned char>(word.back());
    Slot& slot = recent[hash % recent.size()];
    if (slot.entry && slot.key == word)
        return slot.entry;
    const auto it = words().find(word);
    if (it == words().end())
        return nullptr;
    slot = Slot { it->first, &*it };
    return slot.entry;
}

int twips(int v) { return ClampTwips(v); }
bool on(const RtfToken& t) { return !t.hasParam || t.param != 0; }

}  // namespace

void RtfParser::skipDestination()
{
    // Drops the group that this destination word opened. A destination word in the middle of a
    // group is malformed: ignoring it keeps the text around it.
    if (!groupStart_)
        return;
    if (!tok_.skipGroup())
        return;
    if (!stack_.empty()) {
        st_ = std::move(stack_.back());
        stack_.pop_back();
    }
}

void RtfParser::word(const RtfToken& t)
{
    bool ignorable = ignorableNext_;
    ignorableNext_ = false;
    struct GroupStartReset {
        bool& flag;
        ~GroupStartReset() { flag = false; }
    } reset { groupStart_ };
    if (t.malformed)
        return;
    const auto* known = findWord(t.word);
    if (!known) {
        if (ignorable)
            skipDestination();
        return;
    }
    W w = known->second;
    int p = t.param;
    switch (w) {
    case W::Skip:
        skipDestination();
        return;
    case W::FontTable:
        st_.dest = Destination::FontTable;
        return;
    case W::ColorTable:
        st_.dest = Destination::ColorTable;
        colors_.clear();
        red_ = green_ = blue_ = -1;
        return;
    case W::Picture:
        st_.dest = Destination::Picture;
        pict_ = PictureBox {};
        return;
    case W::Content:
        return;
    default:
        break;
    }
    if (ignorable) {  // a known word that is not a destination after \*: drop the group
        skipDestination();
        return;
    }
    if (st_.dest == Destination::FontTable) {
        switch (w) {
        case W::F:
            endFontEntry();
            if (doc_.fonts.size() < 32768) {
                fontEntry_ = int(doc_.fonts.size());
                doc_.fonts.push_back(FontEntry {});
                fontByNumber_[p] = fontEntry_;
                fontNameDone_ = false;
            }
            return;
        case W::FCharset:
            if (fontEntry_ >= 0)
                doc_.fonts[std::size_t(fontEntry_)].charset = std::uint8_t(std::clamp(p, 0, 255));
            return;
        case W::FontFamily:
            if (fontEntry_ >= 0) {
                static const std::unordered_map<std::string_view, std::uint8_t> families = { { "fnil", FF_DONTCARE },
                    { "froman", FF_ROMAN }, { "fswiss", FF_SWISS }, { "fmodern", FF_MODERN }, { "fscript", FF_SCRIPT },
                    { "fdecor", FF_DECORATIVE }, { "ftech", FF_DECORATIVE }, { "fbidi", FF_DONTCARE } };
                auto& pf = doc_.fonts[std::size_t(fontEntry_)].pitchAndFamily;
                pf = std::uint8_t((pf & 0x0F) | families.at(t.word));
            }
            return;
        case W::Fprq:
            if (fontEntry_ >= 0) {
                auto& pf = doc_.fonts[std::size_t(fontEntry_)].pitchAndFamily;
                pf = std::uint8_t((pf & 0xF0) | std::clamp(p, 0, 2));
            }
            return;
        case W::Cpg:
            if (fontEntry_ >= 0 && IsSupportedCodePage(p))
                doc_.fonts[std::size_t(fontEntry_)].codePage = p;
            return;
        default:
            return;
        }
    }
    if (st_.dest == Destination::ColorTable) {
        int v = std::clamp(p, 0, 255);
        if (w == W::Red)
            red_ = v;
        else if (w == W::Green)
            green_ = v;
        else if (w == W::Blue)
            blue_ = v;
        return;
    }
    if (st_.dest == Destination::Picture) {
        if (w == W::PicWGoal)
            pict_.goalWidth = p;
        else if (w == W::PicHGoal)
            pict_.goalHeight = p;
        else if (w == W::PicScaleX)
            pict_.scaleX = p;
        else if (w == W::PicScaleY)
            pict_.scaleY = p;
        return;
    }

    CharFormat& c = st_.chr;
    ParaFormat& para = st_.para;
    auto ch = [this](char16_t code) {
        if (st_.dest == Destination::Text && !st_.hidden)
            out_.append(code, st_.chr);  // also the break characters, which text may not carry
    };
    switch (w) {
    case W::Ansi:
        docCodePage_ = ansiCodePage();
        break;
    case W::AnsiCpg:
        if (IsSupportedCodePage(p))
            docCodePage_ = p;
        break;
    case W::Mac:
        docCodePage_ = 10000;
        break;
    case W::Pc:
        docCodePage_ = 437;
        break;
    case W::Pca:
        docCodePage_ = 850;
        break;
    case W::Deff:
        deffNumber_ = p;
        break;
    case W::DefTab:
        doc_.defaultTabWidth = p >= 15 ? std::min(p, kMaxTwips) : 720;
        break;
    case W::DefLangFe:
        doc_.hanCharset = FarEastCharset(p);
        break;
    case W::Uc:
        st_.uc = std::clamp(p, 0, 255);
        break;
    case W::U:
        appendUnicode(p);
        break;
    case W::Plain:
        c = CharFormat {};
        st_.hidden = false;
        break;
    case W::F:
        c.font = fontIndex(p);
        break;
    case W::Fs:
        c.halfPoints = FontHalfPoints(p);
        break;
    case W::B:
        c.bold = on(t);
        break;
    case W::I:
        c.italic = on(t);
        break;
    case W::Ul:
        c.underline = on(t);
        break;
    case W::UlNone:
        c.underline = false;
        break;
    case W::Strike:
        c.strike = on(t);
        break;
    case W::Cf:
        c.color = colorAt(p, false);
        break;
    case W::Cb:
    case W::Highlight:
        c.background = colorAt(p, true);
        break;
    case W::Sub:
        c.vertical = VerticalPosition::Subscript;
        break;
    case W::Super:
        c.vertical = VerticalPosition::Superscript;
        break;
    case W::NoSupSub:
        c.vertical = VerticalPosition::Normal;
        break;
    case W::Up:
        c.vertical = p > 0 ? VerticalPosition::Superscript : VerticalPosition::Normal;
        break;
    case W::Dn:
        c.vertical = p > 0 ? VerticalPosition::Subscript : VerticalPosition::Normal;
        break;
    case W::V:
        st_.hidden = on(t);
        break;
    case W::Pard:
        para = ParaFormat {};
        break;
    case W::Par:
        if (!st_.hidden)
            out_.endParagraph(para, c);
        break;
    case W::Line:
        ch(u'\v');
        break;
    case W::Page:
        ch(u'\f');
        break;
    case W::Tab:
    case W::Cell:
        ch(u'\t');
        break;
    case W::Ql:
        para.align = ParaAlign::Left;
        break;
    case W::Qc:
        para.align = ParaAlign::Center;
        break;
    case W::Qr:
        para.align = ParaAlign::Right;
        break;
    case W::Qj:
        para.align = ParaAlign::Justify;
        break;
    case W::Li:
        para.leftIndent = twips(p);
        break;
    case W::Ri:
        para.rightIndent = twips(p);
        break;
    case W::Fi:
        para.firstIndent = twips(p);
        break;
    case W::Sb:
        para.spaceBefore = std::max(0, twips(p));
        break;
    case W::Sa:
        para.spaceAfter = std::max(0, twips(p));
        break;
    case W::Sl:
        para.lineSpacing = twips(p);
        break;
    case W::SlMult:
        para.lineMultiple = on(t);
        break;
    case W::PageBB:
        para.pageBreakBefore = on(t);
        break;
    case W::Tx:
        AddTabStop(para, twips(p));
        break;
    case W::EmDash:
        ch(u'\u2014');
        break;
    case W::EnDash:
        ch(u'\u2013');
        break;
    case W::Bullet:
        ch(u'\u2022');
        break;
    case W::LQuote:
        ch(u'\u2018');
        break;
    case W::RQuote:
        ch(u'\u2019');
        break;
    case W::LDblQuote:
        ch(u'\u201C');
        break;
    case W::RDblQuote:
        ch(u'\u201D');
        break;
    case W::EmSpace:
        ch(u'\u2003');
        break;
    case W::EnSpace:
        ch(u'\u2002');
        break;
    case W::QmSpace:
        ch(u'\u2005');
        break;
    default:
        break;
    }
}

void RtfParser::symbol(char c)
{
    switch (c) {
    case '*':
        ignorableNext_ = true;
        break;
    case '\\':
    case '{':
    case '}': {
        char16_t ch = static_cast<char16_t>(c);
        if (st_.dest == Destination::FontTable) {
            if (fontEntry_ >= 0 && !fontNameDone_)
                fontName_ += c;
        } else {
            appendChars(std::u16string_view(&ch, 1));
        }
        break;
    }
    case '~':
        appendChars(u"\u00A0");
        break;
    case '_':
        appendChars(u"-");
        break;
    default:
        break;  // \- (optional hyphen), \: \| and unknown symbols
    }
}

}  // namespace lumatype::rtf
