#include "sheets/gtSheetLabels.h"

#include "platform/CodePage.h"
#include "sheets/gtSheetRecords.h"

#include <algorithm>

namespace lumatype::sheets {

namespace {

constexpr unsigned kPendingLabel = 0xFFF0;  // no spreadsheet record has this type

unsigned u16At(std::string_view s, std::size_t i)
{
    return unsigned(std::uint8_t(s[i])) | (unsigned(std::uint8_t(s[i + 1])) << 8);
}

}  // namespace

std::string CutToBytes(std::u16string_view text, int codePage, std::size_t maxBytes, std::size_t* kept)
{
    std::string bytes = UnicodeToCodePage(text, codePage);
    if (kept)
        *kept = text.size();
    if (bytes.size() <= maxBytes)
        return bytes;
    // Cut whole characters until the bytes fit (a double-byte character is never split).
    std::size_t n = std::min(text.size(), maxBytes);
    for (;;) {
        if (n > 0 && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF)
            --n;
        bytes = UnicodeToCodePage(text.substr(0, n), codePage);
        if (kept)
            *kept = n;
        if (bytes.size() <= maxBytes || n == 0)
            return bytes;
        n -= std::max<std::size_t>(1, (bytes.size() - maxBytes) / 2);
    }
}

std::string CutHeldToBytes(
    std::u16string_view text, int codePage, std::size_t maxBytes, const TgtCodePageCoverage& coverage, long long& lost)
{
    std::vector<bool> replaced;
    const std::u16string held = coverage.Held(text, codePage, replaced);
    std::size_t kept = 0;
    std::string bytes = CutToBytes(held, codePage, maxBytes, &kept);
    lost += std::count(replaced.begin(), replaced.begin() + static_cast<std::ptrdiff_t>(kept), true);
    return bytes;
}

void AppendPendingLabel(std::string& out, const TgtLabelForm& form, std::string_view head, std::u16string_view text)
{
    // A label never holds more characters than bytes, so the rest of a long text can go now.
    if (text.size() > form.MaxBytes)
        text = text.substr(0, form.MaxBytes);
    std::string data;
    PutU16(data, form.Type);
    PutU16(data, static_cast<unsigned>(form.MaxBytes));
    PutU8(data, (form.LengthPrefix ? 1 : 0) | (form.TrailingZero ? 2 : 0));
    PutU16(data, static_cast<unsigned>(head.size()));
    data.append(head);
    data += Utf16ToUtf8(text);  // compact while it waits: most text is ASCII
    WriteRecord(out, kPendingLabel, data);
}

std::string ResolvePendingLabels(std::string_view records, const TgtLabelEncoder& encode)
{
    std::string out;
    out.reserve(records.size());
    std::size_t at = 0;
    unsigned type = 0, length = 0;
    while (ReadRecordHeader(records, at, type, length)) {
        const std::string_view data = records.substr(at + 4, length);
        at += 4 + length;
        if (type != kPendingLabel) {
            out.append(records.data() + at - 4 - length, 4 + length);
            continue;
        }
        const unsigned finalType = u16At(data, 0), maxBytes = u16At(data, 2);
        const unsigned flags = std::uint8_t(data[4]);
        const unsigned headSize = u16At(data, 5);
        std::string record(data.substr(7, headSize));
        const std::u16string text = Utf8ToUtf16(data.substr(7 + headSize));
        const std::string bytes = encode(record, text, maxBytes);
        if (flags & 1)
            PutU16(record, static_cast<unsigned>(bytes.size()));
        record += bytes;
        if (flags & 2)
            record += '\0';
        WriteRecord(out, finalType, record);
    }
    return out;
}

}  // namespace lumatype::sheets
