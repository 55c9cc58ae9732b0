// Pages that are not UTF-8: read in the charset they declare, else in the one the detector is
// sure of, else in the ANSI code page; written back in the same bytes.
#include "platform/CodePage.h"
#include "platform/TextEncoding.h"

#include <gtest/gtest.h>

#include <iconv.h>

using namespace lumatype;

namespace {

// UTF-8 text in a charset, for building the fixtures.
std::string in(const std::string& charset, const std::string& utf8)
{
    iconv_t cd = iconv_open(charset.c_str(), "UTF-8");
    std::string out(utf8.size() * 4, '\0');
    char* src = const_cast<char*>(utf8.data());
    size_t srcLeft = utf8.size(), dstLeft = out.size();
    char* dst = out.data();
    iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    out.resize(out.size() - dstLeft);
    return out;
}

const std::string kRussian = "Съешь же ещё этих мягких французских булок, да выпей чаю. Широкая электрификация "
                             "южных губерний даст мощный толчок подъёму сельского хозяйства.";
const std::string kJapanese = "こんにちは世界、これは日本語のテキストです。今日はいい天気ですね。";

}  // namespace

TEST(TextCharset, PagesAreReadInTheirCharsetAndWrittenBackInIt)
{
    struct Row {
        std::string utf8;
        std::string charset;  // the bytes of the file
        TTextEncoding encoding;
        std::string named;  // what the file is read as
    } rows[] = {
        { "<meta charset=\"windows-1251\"><p>Привет</p>", "windows-1251", TTextEncoding::Charset, "windows-1251" },
        { "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=koi8-r\"><p>Привет</p>", "KOI8-R",
            TTextEncoding::Charset, "koi8-r" },
        { "<?xml version=\"1.0\" encoding=\"ISO-8859-7\"?><p>Γειά σου</p>", "ISO-8859-7", TTextEncoding::Charset,
            "ISO-8859-7" },
        { "<meta charset='iso-8859-2'><p>Zażółć gęślą jaźń</p>", "ISO-8859-2", TTextEncoding::Charset, "iso-8859-2" },
        { "<p>" + kRussian + "</p>", "CP1251", TTextEncoding::Charset, "WINDOWS-1251" },   // detected
        { "<p>" + kJapanese + "</p>", "SHIFT_JIS", TTextEncoding::Charset, "SHIFT_JIS" },  // detected
        { "<p>café</p>", "CP1252", TTextEncoding::Ansi, "" },                              // too little to detect
        { "<meta charset=\"utf-8\"><p>café</p>", "CP1252", TTextEncoding::Ansi, "" },      // declared wrongly
        { "<meta charset=\"no-such-set\"><p>café</p>", "CP1252", TTextEncoding::Ansi, "" },
    };
    for (const Row& r : rows) {
        const std::string bytes = in(r.charset, r.utf8);
        ASSERT_FALSE(IsValidUtf8(bytes)) << r.utf8;
        DecodedText d = DecodeText(bytes);
        EXPECT_EQ(d.encoding, r.encoding) << r.utf8;
        EXPECT_EQ(d.charset, r.named) << r.utf8;
        EXPECT_EQ(d.utf8, r.utf8);
        TTextEncoding e = d.encoding;
        EXPECT_EQ(EncodeText(d.utf8, e, d.charset), bytes) << r.utf8;
        EXPECT_EQ(e, r.encoding);
    }
}

TEST(TextCharset, TextTheCharsetCannotHoldIsSavedAsUtf8)
{
    TTextEncoding e = TTextEncoding::Charset;
    const std::string typed = "Привет 世界";
    EXPECT_EQ(EncodeText(typed, e, "windows-1251"), typed);
    EXPECT_EQ(e, TTextEncoding::Utf8);
    EXPECT_EQ(EncodingName(TTextEncoding::Charset, "KOI8-R"), "KOI8-R");
    EXPECT_EQ(EncodingName(TTextEncoding::Utf8, ""), "UTF-8");
}

TEST(TextCharset, PagesKeepTheirEncodingWithReferencesForWhatItCannotHold)
{
    struct Row {
        TTextEncoding encoding;
        std::string charset;
        std::string utf8;
        std::string bytes;
    } rows[] = {
        { TTextEncoding::Ansi, "", "café Ж", "caf\xE9 &#1046;" },
        { TTextEncoding::Charset, "windows-1251", "Ж é 😀", "\xC6 &#233; &#128512;" },
        { TTextEncoding::Utf8, "", "Ж", "Ж" },
    };
    for (const Row& r : rows)
        EXPECT_EQ(EncodeTextWithReferences(r.utf8, r.encoding, r.charset), r.bytes) << r.utf8;
}
