#pragma once
// TDCMemo: the editor's text model without a view. Holds the lines as UTF-8, and per line the
// attribute bytes the highlighter wrote (one per byte of text), the start and end state and a
// parsed flag. Lines are brought up to date on demand and re-parsed incrementally: after an
// edit, parsing walks on only until a line's stored start state matches again. The desktop
// view sits on this model; the export writers and the command line use it headless.
//
//   TDCMemo memo;
//   memo.SetSyntaxParser(&parser);      // a TSyntaxParser with its scheme loaded
//   memo.LoadFromFile(path);            // or memo.SetText(utf8)
//   for (int i = 0; i < memo.LineCount(); ++i)
//       use(memo.Line(i), memo.LineAttrs(i));   // or DisplayLine / DisplayLineAttrs
#include "export/dcMemoLine.h"
#include "highlight/dcGraphics.h"
#include "highlight/dcSyntaxParser.h"
#include "platform/TextEncoding.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lumatype {

class TDCMemo : private TParserListener {
public:
    TDCMemo();
    ~TDCMemo();
    TDCMemo(const TDCMemo&) = delete;
    TDCMemo& operator=(const TDCMemo&) = delete;

    // --- text ---
    // Replaces the text; lines end at CR LF, LF or CR. A final line break does not start a
    // further line (it is remembered and written back).
    void SetText(std::string_view utf8);
    // The lines joined with the line break that was read ("\n" for text set afresh).
    std::string Text() const;
    // Text() is empty.
    bool Empty() const;
    // No lines left (their memory given back).
    void Clear();
    int LineCount() const { return static_cast<int>(lines_.size()); }
    // Stored form (UTF-8, tabs kept). Index must be in range.
    std::string_view Line(int i) const { return lines_[static_cast<size_t>(i)].text.Text(); }
    // Displayed form: tabs expanded to spaces up to the next multiple of TabSize columns
    // (a column is one character, however many bytes it takes).
    std::string DisplayLine(int i) const;
    void SetLine(int i, std::string_view text);
    void InsertLine(int i, std::string_view text);  // i == LineCount() appends
    void DeleteLine(int i);

    // Reads the file: UTF-8 when it is valid UTF-8 (with or without BOM), otherwise text in the
    // ANSI code page, converted. Throws lumatype::Error when it cannot be read.
    void LoadFromFile(const std::string& path);
    // The same from bytes already read (standard input, memory).
    void LoadFromBytes(std::string_view bytes);
    // Writes the text in the encoding it was read in (as UTF-8 when the ANSI code page cannot
    // hold it, see EncodeText), through a temporary file. Throws lumatype::Error on failure.
    void SaveToFile(const std::string& path);
    TTextEncoding Encoding = TTextEncoding::Utf8;
    std::string Charset;  // the charset's name when Encoding is Charset
    std::string LineBreak = "\n";
    std::string FileName;  // the file last loaded or saved ("" when none)
    std::string Name = "DCMemo";

    // --- highlighting ---
    // The highlighter whose attributes the lines get (none: no colouring). The model listens to
    // it and re-parses everything when it is refreshed or rebuilt; a highlighter that is
    // destroyed first is dropped (the lines then have no colouring).
    void SetSyntaxParser(TSyntaxParser* parser);
    TSyntaxParser* SyntaxParser() const { return parser_; }
    // Attribute bytes of line i, one per byte of Line(i); lines up to i are parsed first.
    // All zero when there is no highlighter.
    std::string_view LineAttrs(int i);
    // Attribute bytes matching DisplayLine(i): a tab's attribute repeated over its spaces.
    std::string DisplayLineAttrs(int i);
    // The same for attribute bytes `attrs` of line i already in hand.
    std::string DisplayLineAttrs(int i, std::string_view attrs) const;
    // The attribute bytes of line i as they stand, without parsing anything: for a reader whose
    // lines another thread has brought up to date (TDCParseAhead).
    std::string_view LineAttrsAsParsed(int i) const { return lines_.at(static_cast<size_t>(i)).text.Attrs(); }
    uint32_t LineStartState(int i);
    uint32_t LineEndState(int i);
    // The state line 0 starts in (0 unless set); a change re-parses everything.
    void SetInitialState(uint32_t state);
    uint32_t InitialState() const { return initialState_; }
    // Brings lines 0..last up to date (the editor's walk from the first changed line).
    void UpdateLines(int last);
    // How many lines have been tokenized so far (to observe incremental re-parsing).
    long ParsedLineCount() const { return parseCount_; }

    // --- look ---
    lumatype::Font Font;      // the editor's own font: "Tahoma" 8 pt, window text colour
    TColor Color = clWindow;  // the editor's background
    int TabSize = 8;
    bool ColorSyntax = true;  // the editor option moColorSyntax
    bool HighlightUrls = false;
    // Colouring is on: a highlighter is set and ColorSyntax, or HighlightUrls.
    bool ColoringOn() const { return (parser_ && ColorSyntax) || HighlightUrls; }

private:
    struct LineData {
        TDCMemoLine text;  // with its attributes
        uint32_t startState = 0;
        uint32_t endState = 0;
    };
    void ParserChanged(TSyntaxParser& parser) override;
    void ParserDestroyed(TSyntaxParser& parser) override;
    // The line as displayed (tabs to the next tab stop), or with `attrs` the attribute bytes
    // that go with it (a tab's attribute over its spaces).
    std::string Expand(std::string_view text, const std::string_view* attrs) const;
    void Invalidate(size_t from);
    void InvalidateAll();
    bool hasUnderlines() const;
    // Lines i - 1 and i in the colour of a title and its underline when they are such a pair.
    void colourUnderlinePair(size_t i);

    std::unique_ptr<char[]> room_;  // the lines' blocks of the last text set whole
    std::vector<LineData> lines_;
    std::vector<bool> parsed_;  // by line: its attributes are those of its start state
    bool trailingBreak_ = false;
    TSyntaxParser* parser_ = nullptr;
    size_t firstStale_ = 0;  // lines before it are known to be up to date
    long parseCount_ = 0;
    uint32_t initialState_ = 0;
    std::string parsing_;  // the attributes of the line being parsed
};

}  // namespace lumatype
