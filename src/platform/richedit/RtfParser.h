#pragma once
// The RTF reader's machinery (private to the rich-text library): the group state stack, the
// destinations, the pending 8-bit text and the dispatch of control words.
#include "platform/richedit/RtfDocument.h"
#include "platform/richedit/RtfDocumentBuilder.h"
#include "platform/richedit/RtfTokenizer.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace lumatype::rtf {

enum class Destination : std::uint8_t { Text, FontTable, ColorTable, Picture };

struct GroupState {
    Destination dest = Destination::Text;
    CharFormat chr;
    ParaFormat para;
    int uc = 1;           // bytes to skip after \uN
    bool hidden = false;  // \v
};

// The sizes a \pict group declares (twips, percent).
struct PictureBox {
    int goalWidth = 0, goalHeight = 0;
    int scaleX = 100, scaleY = 100;
};

class RtfParser {
public:
    RtfParser(std::string_view input, RtfDocument& doc);
    void run();

private:
    // RtfParser.cpp: the token loop, groups, text.
    void openGroup();
    void closeGroup();
    void text(std::string_view bytes);
    void hexByte(std::uint8_t b);
    void flushBytes();
    void appendUnicode(std::int32_t value);
    void appendChars(std::u16string_view chars);
    int codePageOf(const CharFormat& f) const;
    bool skipping();
    // RtfParserWords.cpp: control words and symbols.
    void word(const RtfToken& t);
    void symbol(char c);
    void skipDestination();
    void endFontEntry();
    int fontIndex(int number) const;
    Color colorAt(int index, bool isBackground) const;

    RtfTokenizer tok_;
    RtfDocument& doc_;
    RtfDocumentBuilder out_;
    std::vector<GroupState> stack_;
    GroupState st_;
    GroupState final_;  // the state inside the outermost group when it closed
    bool rootClosed_ = false;
    bool ignorableNext_ = false;  // \* seen: skip the group unless its word is known
    bool groupStart_ = false;     // nothing but \* read since the last '{'
    int skipCount_ = 0;           // bytes still to skip after \uN
    std::string pending_;         // 8-bit text waiting to be decoded
    int pendingCodePage_ = 0;
    int docCodePage_;
    int deffNumber_ = -1;
    // Font table
    std::unordered_map<int, int> fontByNumber_;
    int fontEntry_ = -1;  // entry being read
    bool fontNameDone_ = false;
    std::string fontName_;  // its raw name bytes
    // Colour table
    std::vector<Color> colors_;
    int red_ = -1, green_ = -1, blue_ = -1;
    PictureBox pict_;
};

}  // namespace lumatype::rtf
