/*
 * Keeps a text as lines, each a TDCMemoLine whose text and attribute bytes share one block, and
 * colours them on demand through the TSyntaxParser it listens to. SetText and the load functions
 * split the whole text and place every line in the one block held by room_, while SetLine and
 * InsertLine give the new line a block of its own. Every edit clears per-line parsed flags and
 * lowers firstStale_. The attribute and state getters call UpdateLines, which carries end states
 * forward from firstStale_ and re-parses only lines whose flag or start state no longer hold; with
 * underlines, neighbours of an edit are invalidated too and adjacent pairs recoloured.
 */
#include "export/dcMemo.h"

#include "export/SourceLines.h"
#include "highlight/dcUnderlines.h"

#include "platform/TextEncoding.h"

#include "platform/CodePage.h"
#include "platform/Error.h"
#include "platform/SystemInfo.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cstring>

namespace lumatype {

namespace {

// Line breaks: CR LF, LF or CR.
size_t countLineBreaks(std::string_view text)
{
    // Each LF that memchr finds counts once, and a CR LF pair is counted here by its LF; the loop
    // below adds only CRs with no LF after them. Example: "a\r\nb\rc" has one LF and one lone CR,
    // so 2 breaks.
    size_t breaks = 0;
    const char* const end = text.data() + text.size();
    for (const char* at = text.data(); at < end; ++at, ++breaks) {
        at = static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(end - at)));
        if (!at)
            break;
    }
    for (size_t at = text.find('\r'); at != std::string_view::npos; at = text.find('\r', at + 1))
        if (at + 1 == text.size() || text[at + 1] != '\n')
            ++breaks;  // a CR alone
    return breaks;
}

bool isContinuationByte(unsigned char ch) { return (ch & 0xC0) == 0x80; }

}  // namespace

TDCMemo::TDCMemo()
{
    Font = MakeFont("Tahoma", 8, clWindowText);
    Font.charset = DEFAULT_CHARSET;
}

TDCMemo::~TDCMemo()
{
    if (parser_)
        parser_->RemoveListener(this);
}

void TDCMemo::SetText(std::string_view utf8)
{
    // Swapping with an empty vector gives back the capacity too, and the lines are emptied before
    // room_ is replaced, so none still points into the block being freed.
    std::vector<LineData>().swap(lines_);
    const size_t breaks = countLineBreaks(utf8);
    lines_.reserve(breaks + 1);  // exactly the room the lines need
    // Every line's text and attributes in one block, taken in order: no allocation a line.
    room_ = std::make_unique_for_overwrite<char[]>((breaks + 1) * sizeof(size_t) + 2 * utf8.size());
    // Each line needs Room(length) bytes, a size_t plus twice its text, and the line lengths add
    // up to at most utf8.size() because breaks are left out, so the block covers every line; room
    // moves on by each line's share.
    char* room = room_.get();
    std::string_view firstBreak;
    ForEachLine(utf8, [&](std::string_view line, std::string_view lineBreak) {
        // LineBreak becomes the first non-empty break met. Example: "a\r\nb\n" gives "\r\n", so
        // Text() then writes "a\r\nb\r\n".
        if (firstBreak.empty())
            firstBreak = lineBreak;
        lines_.push_back(LineData { .text = TDCMemoLine(line, room) });
        room += TDCMemoLine::Room(line.size());
    });
    // A final break is kept as this flag rather than as an extra empty line, and Text() writes it
    // back.
    trailingBreak_ = !utf8.empty() && (utf8.back() == '\n' || utf8.back() == '\r');
    LineBreak = firstBreak.empty() ? std::string("\n") : std::string(firstBreak);
    // parsed_ holds one flag per line; Invalidate(0) also drops firstStale_ to 0.
    parsed_.assign(lines_.size(), false);
    Invalidate(0);
}

std::string TDCMemo::Text() const
{
    std::string out;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (i > 0)
            out += LineBreak;
        out += lines_[i].text.Text();
    }
    if (trailingBreak_ && !lines_.empty())
        out += LineBreak;
    return out;
}

bool TDCMemo::Empty() const
{
    // A single empty line counts as empty only without a remembered final break, because Text()
    // would otherwise still write one LineBreak.
    return lines_.empty() || (lines_.size() == 1 && lines_[0].text.Text().empty() && !trailingBreak_);
}

void TDCMemo::Clear()
{
    // lines_ goes before room_ is reset, for the same reason as in SetText.
    std::vector<LineData>().swap(lines_);
    room_.reset();
    std::vector<bool>().swap(parsed_);
    trailingBreak_ = false;
    Invalidate(0);
}

std::string TDCMemo::Expand(std::string_view text, const std::string_view* attrs) const
{
    // A TabSize below 1 is treated as 1, which keeps the modulo below from dividing by zero.
    const int tab = std::max(TabSize, 1);
    std::string out;
    long column = 0;
    for (size_t k = 0; k < text.size(); ++k) {
        unsigned char ch = static_cast<unsigned char>(text[k]);
        // With attrs, each text byte is replaced by the attribute byte at the same index, so attrs
        // must be at least as long as text.
        char shown = attrs ? (*attrs)[k] : static_cast<char>(ch);
        if (ch == '\t') {
            // Spaces reach the next multiple of tab: with TabSize 8, "ab\tc" has its tab at column
            // 2, gets 6 spaces, and c lands at column 8.
            long spaces = tab - column % tab;
            out.append(static_cast<size_t>(spaces), attrs ? shown : ' ');
            column += spaces;
            continue;
        }
        out += shown;
        // UTF-8 continuation bytes are copied without moving the column, so a multi-byte character
        // takes one column.
        if (!isContinuationByte(ch))
            ++column;
    }
    return out;
}

std::string TDCMemo::DisplayLine(int i) const
{
    const std::string_view text = Line(i);
    // A line without a tab is copied as it is, skipping Expand.
    return text.find('\t') == std::string_view::npos ? std::string(text) : Expand(text, nullptr);
}

std::string TDCMemo::DisplayLineAttrs(int i) { return DisplayLineAttrs(i, LineAttrs(i)); }

std::string TDCMemo::DisplayLineAttrs(int i, std::string_view attrs) const
{
    const std::string_view text = Line(i);
    // Without a tab the display attributes are the given bytes unchanged.
    return text.find('\t') == std::string_view::npos ? std::string(attrs) : Expand(text, &attrs);
}

void TDCMemo::SetLine(int i, std::string_view text)
{
    if (i < 0 || static_cast<size_t>(i) >= lines_.size())
        throw Error("Line index out of range");
    // The new line owns its block; only lines set together by SetText share room_.
    lines_[static_cast<size_t>(i)] = LineData { .text = TDCMemoLine(text) };
    parsed_[static_cast<size_t>(i)] = false;
    Invalidate(static_cast<size_t>(i));
}

void TDCMemo::InsertLine(int i, std::string_view text)
{
    if (i < 0 || static_cast<size_t>(i) > lines_.size())
        throw Error("Line index out of range");
    lines_.insert(lines_.begin() + i, LineData { .text = TDCMemoLine(text) });
    // parsed_ is inserted and erased alongside lines_, so both keep one entry per line.
    parsed_.insert(parsed_.begin() + i, false);
    Invalidate(static_cast<size_t>(i));
}

void TDCMemo::DeleteLine(int i)
{
    if (i < 0 || static_cast<size_t>(i) >= lines_.size())
        throw Error("Line index out of range");
    lines_.erase(lines_.begin() + i);
    parsed_.erase(parsed_.begin() + i);
    // After erasing, index i holds the line that followed the deleted one, whose start state may
    // now differ; when the last line was deleted, i equals the count and Invalidate only lowers
    // firstStale_.
    Invalidate(static_cast<size_t>(i));
}

void TDCMemo::LoadFromFile(const std::string& path)
{
    std::optional<std::string> bytes = ReadFileBytes(path);
    if (!bytes)
        throw Error("Cannot open file \"" + path + "\"");
    LoadFromBytes(*bytes);
    // FileName is set only after the bytes were read and loaded, so a failed load keeps the old
    // name.
    FileName = path;
}

void TDCMemo::LoadFromBytes(std::string_view bytes)
{
    DecodedText decoded = DecodeText(bytes);
    SetText(decoded.utf8);
    // Recorded after SetText; SaveToFile hands both to EncodeText.
    Encoding = decoded.encoding;
    Charset = decoded.charset;
}

void TDCMemo::SetInitialState(uint32_t state)
{
    // An unchanged state returns early, sparing a full re-parse.
    if (state == initialState_)
        return;
    initialState_ = state;
    InvalidateAll();
}

void TDCMemo::SaveToFile(const std::string& path)
{
    std::string bytes = EncodeText(Text(), Encoding, Charset);
    WriteFileAtomically(path, bytes);
    FileName = path;
}

void TDCMemo::SetSyntaxParser(TSyntaxParser* parser)
{
    if (parser_ == parser)
        return;
    // The old parser stops calling this memo before the new one starts; the destructor removes the
    // last registration.
    if (parser_)
        parser_->RemoveListener(this);
    parser_ = parser;
    if (parser_)
        parser_->AddListener(this);
    InvalidateAll();
}

void TDCMemo::ParserChanged(TSyntaxParser&) { InvalidateAll(); }

void TDCMemo::ParserDestroyed(TSyntaxParser&)
{
    // No RemoveListener here, as the parser is going away; the next UpdateLines gives every line
    // zero attributes.
    parser_ = nullptr;
    InvalidateAll();
}

void TDCMemo::InvalidateAll()
{
    parsed_.assign(lines_.size(), false);
    firstStale_ = 0;
}

void TDCMemo::Invalidate(size_t from)
{
    if (from < lines_.size())
        parsed_[from] = false;
    // With underlines a line's colours hang on its neighbours' text: they are parsed again too.
    if (hasUnderlines()) {
        if (from + 1 < lines_.size())
            parsed_[from + 1] = false;
        if (from > 0 && from - 1 < lines_.size()) {
            parsed_[from - 1] = false;
            --from;
        }
    }
    firstStale_ = std::min(firstStale_, from);
}

bool TDCMemo::hasUnderlines() const { return parser_ && HasUnderlines(parser_->SyntaxScheme().Compiled()); }

void TDCMemo::colourUnderlinePair(size_t i)
{
    // Needs i of at least 1 and a parser; both callers check i > 0 and underlines, which implies a
    // parser. parsing_ serves as scratch for the pair's attribute bytes.
    LineData& title = lines_[i - 1];
    LineData& underline = lines_[i];
    const int attr = UnderlinePairAttr(parser_->SyntaxScheme().Compiled(), title.text.Text(), title.startState,
        title.endState, underline.text.Text());
    // A negative attribute means the two lines are no pair, and their parsed attributes stay.
    if (attr < 0)
        return;
    for (LineData* line : { &title, &underline }) {
        ColourUnderlinePairLine(parsing_, line->text.Text().size(), attr);
        line->text.SetAttrs(parsing_);
    }
}

void TDCMemo::UpdateLines(int last)
{
    if (lines_.empty() || last < 0)
        return;
    // With underlines a line is known once the line after it has been read.
    const bool underlines = hasUnderlines();
    const size_t end = std::min(static_cast<size_t>(last) + (underlines ? 2 : 1), lines_.size());
    if (firstStale_ >= end)
        return;
    // The walk starts from the state the last known line ended in.
    uint32_t state = firstStale_ == 0 ? initialState_ : lines_[firstStale_ - 1].endState;
    for (size_t i = firstStale_; i < end; ++i) {
        LineData& line = lines_[i];
        // A line still flagged parsed and reached in the state it was parsed in keeps its
        // attributes; only its end state is carried on.
        if (parsed_[i] && line.startState == state) {
            state = line.endState;
            if (underlines && i > 0)
                colourUnderlinePair(i);  // the line above may have been parsed anew
            continue;
        }
        // A title's start state decides the pair with the line under it, which is read again.
        if (underlines && line.startState != state && i + 1 < lines_.size())
            parsed_[i + 1] = false;
        const std::string_view text = line.text.Text();
        if (parser_) {
            // PrepareLineAttrs readies parsing_ for the line, then ParseLine, from the incoming
            // state, writes the line's attributes there and returns the state the next line starts
            // in.
            parser_->PrepareLineAttrs(static_cast<int>(i), text, parsing_);
            line.startState = state;
            parser_->SetLinePos(static_cast<int>(i));
            line.endState = parser_->ParseLine(text, state, parsing_);
            line.text.SetAttrs(parsing_);
            ++parseCount_;
        } else {
            // Without a parser the state passes through unchanged, so every line carries
            // initialState_.
            line.text.SetAttrs({});  // all zero
            line.startState = line.endState = state;
        }
        parsed_[i] = true;
        state = line.endState;
        if (underlines && i > 0)
            colourUnderlinePair(i);
    }
    // Lines before end are now current; firstStale_ drops again only through Invalidate or
    // InvalidateAll.
    firstStale_ = end;
}

std::string_view TDCMemo::LineAttrs(int i)
{
    UpdateLines(i);
    // at() throws std::out_of_range for an index past the lines, after UpdateLines has clipped its
    // walk to the lines that exist.
    return lines_.at(static_cast<size_t>(i)).text.Attrs();
}

uint32_t TDCMemo::LineStartState(int i)
{
    UpdateLines(i);
    return lines_.at(static_cast<size_t>(i)).startState;
}

uint32_t TDCMemo::LineEndState(int i)
{
    UpdateLines(i);
    return lines_.at(static_cast<size_t>(i)).endState;
}

}  // namespace lumatype
