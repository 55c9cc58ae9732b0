#pragma once
// Builds an RtfDocument front to back: text with its character format, paragraph ends with their
// paragraph format. Equal formats are stored once; a run starts only where the format changes.
#include "platform/richedit/RtfDocument.h"

#include <array>
#include <string_view>
#include <unordered_map>

namespace lumatype {

class RtfDocumentBuilder {
public:
    // Starts `doc` afresh (fonts and tables are left to the caller).
    explicit RtfDocumentBuilder(RtfDocument& doc);

    void append(std::u16string_view text, const CharFormat& format);
    void append(char16_t ch, const CharFormat& format) { append(std::u16string_view(&ch, 1), format); }
    // An embedded object: one U+FFFC character with a box of that size (twips).
    void appendObject(int width, int height, const CharFormat& format);
    // Ends the current paragraph with a '\r' mark in `markFormat`.
    void endParagraph(const ParaFormat& para, const CharFormat& markFormat);
    // Ends the last paragraph (it has no mark) and tidies the text: a lone surrogate becomes U+FFFD.
    void finish(const ParaFormat& para, const CharFormat& format);

    // True once the text reached kMaxTextLength; further text is dropped.
    bool full() const { return full_; }
    std::size_t length() const { return doc_.text.size(); }

private:
    std::uint32_t formatId(const CharFormat& format);
    std::uint32_t paraFormatId(const ParaFormat& para);
    void useFormat(const CharFormat& format);
    void closeParagraph(const ParaFormat& para);

    RtfDocument& doc_;
    std::unordered_map<CharFormat, std::uint32_t, CharFormatHash> formatIds_;
    // The last formats looked up, with their ids: highlighted text alternates among a few
    // formats, and comparing with these costs less than hashing. Ids never change once given.
    struct RecentFormat {
        CharFormat format;
        std::uint32_t id = 0;
    };
    std::array<RecentFormat, 8> recentFormats_ {};
    std::size_t recentCount_ = 0;  // how many of recentFormats_ hold a format
    std::size_t recentNext_ = 0;   // the one to replace next
    std::unordered_map<ParaFormat, std::uint32_t, ParaFormatHash> paraIds_;
    CharFormat runFormat_;
    bool haveRun_ = false;
    std::size_t paraStart_ = 0;
    bool full_ = false;
};

}  // namespace lumatype
