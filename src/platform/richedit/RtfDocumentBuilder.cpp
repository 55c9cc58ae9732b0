#include "platform/richedit/RtfDocumentBuilder.h"

#include <algorithm>

namespace lumatype {

RtfDocumentBuilder::RtfDocumentBuilder(RtfDocument& doc)
    : doc_(doc)
{
    doc_.text.clear();
    doc_.runs.clear();
    doc_.formats.clear();
    doc_.paragraphs.clear();
    doc_.paraFormats.clear();
    doc_.objects.clear();
}

std::uint32_t RtfDocumentBuilder::formatId(const CharFormat& format)
{
    // The colour first: highlighted runs mostly differ in it alone.
    for (std::size_t i = 0; i < recentCount_; ++i)
        if (recentFormats_[i].format.color == format.color && recentFormats_[i].format == format)
            return recentFormats_[i].id;
    auto [it, added] = formatIds_.try_emplace(format, std::uint32_t(doc_.formats.size()));
    if (added)
        doc_.formats.push_back(format);
    recentFormats_[recentNext_] = { format, it->second };
    recentNext_ = (recentNext_ + 1) % recentFormats_.size();
    recentCount_ = std::min(recentCount_ + 1, recentFormats_.size());
    return it->second;
}

std::uint32_t RtfDocumentBuilder::paraFormatId(const ParaFormat& para)
{
    auto [it, added] = paraIds_.try_emplace(para, std::uint32_t(doc_.paraFormats.size()));
    if (added)
        doc_.paraFormats.push_back(para);
    return it->second;
}

void RtfDocumentBuilder::useFormat(const CharFormat& format)
{
    if (haveRun_ && format == runFormat_)
        return;
    std::uint32_t id = formatId(format);
    runFormat_ = format;
    haveRun_ = true;
    if (!doc_.runs.empty() && doc_.runs.back().start == doc_.text.size())
        doc_.runs.back().format = id;  // the previous run got no text
    else
        doc_.runs.push_back(TextRun { std::uint32_t(doc_.text.size()), id });
}

void RtfDocumentBuilder::append(std::u16string_view text, const CharFormat& format)
{
    if (text.empty() || full_)
        return;
    std::size_t room = kMaxTextLength - doc_.text.size();
    if (text.size() > room) {
        text = text.substr(0, room);
        full_ = true;
    }
    useFormat(format);
    doc_.text.append(text);
}

void RtfDocumentBuilder::appendObject(int width, int height, const CharFormat& format)
{
    if (full_ || doc_.text.size() >= kMaxTextLength) {
        full_ = true;
        return;
    }
    doc_.objects.push_back(ObjectBox { std::uint32_t(doc_.text.size()), width, height });
    append(u'\uFFFC', format);
}

void RtfDocumentBuilder::closeParagraph(const ParaFormat& para)
{
    doc_.paragraphs.push_back(
        Paragraph { std::uint32_t(paraStart_), std::uint32_t(doc_.text.size()), paraFormatId(para) });
}

void RtfDocumentBuilder::endParagraph(const ParaFormat& para, const CharFormat& markFormat)
{
    if (full_ || doc_.text.size() + 1 >= kMaxTextLength) {
        full_ = true;
        return;
    }
    closeParagraph(para);
    useFormat(markFormat);
    doc_.text.push_back(u'\r');
    paraStart_ = doc_.text.size();
}

void RtfDocumentBuilder::finish(const ParaFormat& para, const CharFormat& format)
{
    closeParagraph(para);
    if (doc_.runs.empty())
        useFormat(format);
    // Surrogates must come in pairs: the layout measures and draws whole characters.
    std::u16string& t = doc_.text;
    for (std::size_t i = 0; i < t.size(); ++i) {
        char16_t c = t[i];
        if ((c & 0xF800) != 0xD800)
            continue;  // not a surrogate (the most of any text)
        if (c <= 0xDBFF) {
            if (i + 1 < t.size() && t[i + 1] >= 0xDC00 && t[i + 1] <= 0xDFFF)
                ++i;
            else
                t[i] = u'\uFFFD';
        } else {
            t[i] = u'\uFFFD';
        }
    }
}

}  // namespace lumatype
