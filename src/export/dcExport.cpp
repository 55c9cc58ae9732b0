#include "export/dcExport.h"

#include "export/dcHTMLExporter.h"
#include "export/dcParseAhead.h"
#include "export/dcRTFExporter.h"
#include "highlight/dcGlobalOptions.h"
#include "platform/AtomicFile.h"
#include "platform/PageLanguage.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

namespace lumatype {
namespace {

// The formatting groups of a run (and of the outer formatting), in the order they open.
enum : unsigned {
    gFont = 1,
    gSize = 2,
    gBold = 4,
    gItalic = 8,
    gUnderline = 16,
    gStrikeOut = 32,
    gColor = 64,
    gBack = 128,
};

unsigned styleGroups(const Font& f)
{
    return (f.bold() ? gBold : 0u) | (f.italic ? gItalic : 0u) | (f.underline ? gUnderline : 0u)
        | (f.strikeOut ? gStrikeOut : 0u);
}

// Opens the chosen groups in their fixed order (`size`: f's size in points); `open` records each
// as it opens.
void openGroups(TDCExporter& w, unsigned groups, const Font& f, int size, Color back, unsigned& open)
{
    auto begin = [&](unsigned g, auto&& call) {
        if (groups & g) {
            call();
            open |= g;
        }
    };
    begin(gFont, [&] { w.BeginFont(f.name, f.charset); });
    begin(gSize, [&] { w.BeginFontSize(size); });
    begin(gBold, [&] { w.BeginBold(); });
    begin(gItalic, [&] { w.BeginItalic(); });
    begin(gUnderline, [&] { w.BeginUnderline(); });
    begin(gStrikeOut, [&] { w.BeginStrikeOut(); });
    begin(gColor, [&] { w.BeginColor(f.color); });
    begin(gBack, [&] { w.BeginBackColor(back); });
}

// Closes what is open in reverse order. A group counts as closed before its closing is
// written, so a failure while closing never closes it twice.
void closeGroups(TDCExporter& w, unsigned& open)
{
    auto end = [&](unsigned g, auto&& call) {
        if (open & g) {
            open &= ~g;
            call();
        }
    };
    end(gBack, [&] { w.EndBackColor(); });
    end(gColor, [&] { w.EndColor(); });
    end(gStrikeOut, [&] { w.EndStrikeOut(); });
    end(gUnderline, [&] { w.EndUnderline(); });
    end(gItalic, [&] { w.EndItalic(); });
    end(gBold, [&] { w.EndBold(); });
    end(gSize, [&] { w.EndFontSize(); });
    end(gFont, [&] { w.EndFont(); });
}

// The resolved look of attribute numbers: through the highlighter, or the editor's own font
// and background when there is none. What a run needs of an attribute is worked out once per
// attribute and kept, so runs compare small keys rather than fonts.
class Looks {
public:
    explicit Looks(const TDCMemo& memo)
        : memo_(memo)
        , parser_(memo.SyntaxParser())
    {
    }

    // An attribute's look as a run uses it.
    struct Look {
        const Font* font = nullptr;
        int size = 0;           // points
        Color back = 0;         // the run's background
        unsigned groups = 0;    // its style groups, and gBack when its background is not the memo's
        bool editorName = false;   // the font's name is the editor font's
        bool editorSize = false;   // so is its size
        bool editorColor = false;  // and its colour
    };

    const Look& look(unsigned char a)
    {
        Look& known = looks_[a];
        if (!known.font) {
            const Font& f = font(a);
            const Font& editor = memo_.Font;
            known.size = f.size();
            known.back = back(a);
            known.groups = styleGroups(f) | (known.back != memo_.Color ? gBack : 0u);
            known.editorName = f.name == editor.name;
            known.editorSize = known.size == editor.size();
            known.editorColor = f.color == editor.color;
            known.font = &f;
        }
        return known;
    }
    // Same background, and fonts equal in name, size, style, character set and colour.
    bool same(unsigned char a, unsigned char b)
    {
        if (a == b)
            return true;
        std::unique_ptr<std::array<signed char, 256>>& row = same_[a];
        if (!row) {
            row = std::make_unique<std::array<signed char, 256>>();
            row->fill(-1);
        }
        signed char& known = (*row)[b];
        if (known < 0) {
            const Font& f = font(a);
            const Font& g = font(b);
            known = back(a) == back(b) && f.name == g.name && f.size() == g.size() && styleGroups(f) == styleGroups(g)
                && f.charset == g.charset && f.color == g.color;
        }
        return known != 0;
    }

private:
    const Font& font(unsigned char a) const { return parser_ ? parser_->GetAttrFont(a) : memo_.Font; }
    Color back(unsigned char a) const
    {
        Color c = memo_.Color;
        if (!parser_ || !parser_->GetAttrBackColor(a, c) || c == Color(0xFFFFFFFF))
            c = memo_.Color;
        return c;
    }

    const TDCMemo& memo_;
    const TSyntaxParser* parser_;
    // Per pair, -1: not yet known; a row is made when its attribute is first compared (a text
    // uses a few of the 256).
    std::array<std::unique_ptr<std::array<signed char, 256>>, 256> same_;
    std::array<Look, 256> looks_ {};                                           // font null: not yet known
};

// A run's opening and closing through the writer. A writer that repeats its formatting writes
// each look's opening (per attribute and the font, size and colour groups the run before decides)
// and each set of groups' closing once; later runs get the recorded bytes.
class RunGroups {
public:
    explicit RunGroups(TDCExporter& w)
        : w_(w)
    {
    }

    // `text`: the run's; one holding a tab is opened and closed group by group.
    void open(unsigned char a, unsigned groups, const Looks::Look& look, std::string_view text, unsigned& open)
    {
        byGroups_ = !w_.FormattingRepeats() || text.find('\t') != std::string_view::npos;
        if (byGroups_)
            return openGroups(w_, groups, *look.font, look.size, look.back, open);
        const unsigned varying = (groups & gFont ? 1u : 0u) | (groups & gSize ? 2u : 0u) | (groups & gColor ? 4u : 0u);
        std::optional<std::string>& known = openings_[a * 8u + varying];
        if (!known) {
            known = record([&] { openGroups(w_, groups, *look.font, look.size, look.back, open); });
            return;
        }
        w_.WriteFormatting(*known);
        open |= groups;
    }

    void close(unsigned& open)
    {
        if (byGroups_)
            return closeGroups(w_, open);
        std::optional<std::string>& known = closings_[open & 0xFF];
        if (!known) {
            known = record([&] { closeGroups(w_, open); });
            return;
        }
        open = 0;
        w_.WriteFormatting(*known);
    }

private:
    template <class Write> std::string record(const Write& write)
    {
        std::string bytes;
        w_.RecordFormatting(&bytes);
        try {
            write();
        } catch (...) {
            w_.RecordFormatting(nullptr);
            throw;
        }
        w_.RecordFormatting(nullptr);
        return bytes;
    }

    TDCExporter& w_;
    bool byGroups_ = true;  // the run open now was opened group by group
    std::vector<std::optional<std::string>> openings_ = std::vector<std::optional<std::string>>(256 * 8);
    std::array<std::optional<std::string>, 256> closings_ {};
};

bool isUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Starts source line `i`: the break after the line before, and the line's number when asked.
void startLine(TDCExporter& w, int i, bool numbers)
{
    if (i > 0)
        w.NewLine();
    if (numbers)
        w.WriteLineNumber(i + 1);
}

// The lines with colouring on: runs of equal appearance, each with its own groups. The font,
// size and colour groups are left out only where a run and the one before it both keep the
// editor's; lines without tabs are taken as they are stored (as displayed they are the same).
void exportColoured(TDCMemo& memo, TDCExporter& w, bool raw, bool numbers, unsigned& runOpen)
{
    Looks looks(memo);
    RunGroups runs(w);
    TDCParseAhead parsed(memo);
    const int count = memo.LineCount();
    const Looks::Look* previous = nullptr;
    std::string displayed, displayedAttrs;
    for (int i = 0; i < count; ++i) {
        std::string_view text = memo.Line(i);
        const bool expand = !raw && text.find('\t') != std::string_view::npos;
        if (expand) {
            displayed = memo.DisplayLine(i);
            text = displayed;
        }
        startLine(w, i, numbers);
        if (text.empty())
            continue;
        std::string_view attrs = parsed.LineAttrs(i);
        if (expand) {
            displayedAttrs = memo.DisplayLineAttrs(i, attrs);
            attrs = displayedAttrs;
        }
        auto attrAt = [&](size_t k) { return k < attrs.size() ? static_cast<unsigned char>(attrs[k]) : 0; };
        size_t col = 0;
        while (col < text.size()) {
            const unsigned char a = attrAt(col);
            size_t end = col + 1;
            // A character keeps the attribute of its first byte. Bytes of the same attribute
            // are passed first without looking further.
            const size_t sameEnd = std::min(text.size(), attrs.size());
            while (end < sameEnd && static_cast<unsigned char>(attrs[end]) == a)
                ++end;
            while (end < text.size() && (isUtf8Continuation(text[end]) || looks.same(a, attrAt(end))))
                ++end;
            const Looks::Look& look = looks.look(a);
            const bool first = col == 0;
            unsigned groups = look.groups;
            if (first || !(look.editorName && previous->editorName))
                groups |= gFont;
            if (first || !(look.editorSize && previous->editorSize))
                groups |= gSize;
            if (first || !(look.editorColor && previous->editorColor))
                groups |= gColor;
            const std::string_view run = text.substr(col, end - col);
            runs.open(a, groups, look, run, runOpen);
            w.WriteEscapedText(run);
            if (end == text.size()) {
                // Empty lines after this one break inside the run's groups.
                while (i + 1 < count && memo.Line(i + 1).empty()) {
                    ++i;
                    startLine(w, i, numbers);
                }
            }
            runs.close(runOpen);
            previous = &look;
            col = end;
        }
    }
}

// The lines with colouring off: the whole text in the outer formatting.
void exportPlain(TDCMemo& memo, TDCExporter& w, bool raw, bool numbers)
{
    for (int i = 0; i < memo.LineCount(); ++i) {
        startLine(w, i, numbers);
        std::string displayed;
        const std::string_view line = raw ? memo.Line(i) : std::string_view(displayed = memo.DisplayLine(i));
        if (!line.empty())
            w.WriteEscapedText(line);
    }
}

void finishDocument(TDCExporter& w, unsigned& runOpen, unsigned& outerOpen)
{
    closeGroups(w, runOpen);
    closeGroups(w, outerOpen);
    w.EndDocumentColor();
    w.EndDocument();
}

// The numbers in a fixed-pitch face at the size of the text, in the editor's line-number colour.
TDCLineNumbers lineNumbersLook(const TDCMemo& memo)
{
    TDCLineNumbers look;
    look.lastNumber = std::max(1, memo.LineCount());
    const TSyntaxParser* parser = memo.SyntaxParser();
    const Font& textFont = parser && memo.ColoringOn() ? parser->GetAttrFont(0) : memo.Font;
    look.fontSize = std::max(1, textFont.size());
    look.color = GlobalOptions().LineNumberColor;
    return look;
}

// The page's language, from its first lines and the charset the file was read in.
std::string memoLanguage(const TDCMemo& memo)
{
    constexpr std::size_t kHead = 8192;
    std::string head;
    for (int i = 0; i < memo.LineCount() && head.size() < kHead; ++i) {
        head += memo.Line(i);
        head += '\n';
    }
    return PageLanguage(head, memo.Encoding == TTextEncoding::Charset ? memo.Charset : std::string());
}

}  // namespace

void ExportMemo(TDCMemo& memo, TDCExporter& w, const TDCExportOptions& options)
{
    const bool raw = w.WantsRawLines();
    w.BeginDocument(memo.FileName.empty() ? memo.Name : memo.FileName);
    w.DeclareLanguage(memoLanguage(memo));
    if (options.LineNumbers)
        w.BeginLineNumbers(lineNumbersLook(memo));
    // The page is the editors' global background (a colour theme's) when the highlighter follows
    // the global options and the memo has no colour of its own.
    const TSyntaxParser* parser = memo.SyntaxParser();
    const Color page = parser && parser->UseGlobalOptions() && memo.Color == clWindow ? GlobalOptions().BackColor : memo.Color;
    w.BeginDocumentColor(page);
    unsigned outerOpen = 0, runOpen = 0;
    try {
        const bool coloured = memo.ColoringOn();
        unsigned outer = gFont | gSize | gColor | (coloured ? 0u : styleGroups(memo.Font));
        openGroups(w, outer, memo.Font, memo.Font.size(), memo.Color, outerOpen);
        if (coloured)
            exportColoured(memo, w, raw, options.LineNumbers, runOpen);
        else
            exportPlain(memo, w, raw, options.LineNumbers);
    } catch (...) {
        // Close the document around what was written; the first failure is the one reported.
        try {
            finishDocument(w, runOpen, outerOpen);
        } catch (...) {
        }
        throw;
    }
    finishDocument(w, runOpen, outerOpen);
}

void ExportWithWriter(
    TDCMemo& memo, const std::string& fileName, TDCExporterClass writerClass, const TDCExportOptions& options)
{
    ExportWithWriter(memo, fileName, std::function<std::unique_ptr<TDCExporter>(std::ostream&)>(writerClass), options);
}

void ExportWithWriter(TDCMemo& memo, const std::string& fileName,
    const std::function<std::unique_ptr<TDCExporter>(std::ostream&)>& makeWriter, const TDCExportOptions& options)
{
    AtomicFile file(fileName);
    {
        std::unique_ptr<TDCExporter> writer = makeWriter(file.Stream());
        try {
            ExportMemo(memo, *writer, options);
        } catch (...) {
            // The closed document written so far still becomes the file.
            writer.reset();
            try {
                file.Commit();
            } catch (...) {
            }
            throw;
        }
    }
    file.Commit();
}

void ExportRTF(TDCMemo& memo, const std::string& fileName, const TDCExportOptions& options)
{
    ExportWithWriter(memo, fileName, TDCRTFExporter::Create, options);
}

void ExportHTML(TDCMemo& memo, const std::string& fileName, const TDCExportOptions& options)
{
    // The page keeps the encoding its text was read in.
    ExportWithWriter(memo, fileName,
        memo.Encoding == TTextEncoding::Ansi ? TDCHTMLExporter::CreateAnsi : TDCHTMLExporter::Create, options);
}

std::string ExportRTFToString(TDCMemo& memo, const TDCExportOptions& options)
{
    std::ostringstream unused;
    std::string rtf;
    TDCRTFExporter writer(unused);
    writer.WriteInto(rtf);
    writer.TabColumns = memo.TabSize;
    ExportMemo(memo, writer, options);
    return rtf;
}

}  // namespace lumatype
