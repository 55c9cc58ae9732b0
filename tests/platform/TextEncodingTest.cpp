#include "platform/TextEncoding.h"

#include <gtest/gtest.h>

using namespace lumatype;

TEST(TextEncoding, DecodeAndEncodeRoundTrip)
{
    struct Row {
        std::string bytes;
        TTextEncoding encoding;
        std::string utf8;
    } rows[] = {
        { "caf\xC3\xA9", TTextEncoding::Utf8, "caf\xC3\xA9" },
        { "\xEF\xBB\xBF"
          "caf\xC3\xA9",
            TTextEncoding::Utf8Bom, "caf\xC3\xA9" },
        { "caf\xE9 \x80", TTextEncoding::Ansi, "caf\xC3\xA9 \xE2\x82\xAC" },  // code page 1252
        { "\xEF\xBB\xBF"
          "caf\xE9",
            TTextEncoding::Ansi,
            "\xC3\xAF\xC2\xBB\xC2\xBF"
            "caf\xC3\xA9" },
        { "", TTextEncoding::Utf8, "" },
    };
    for (const auto& r : rows) {
        DecodedText d = DecodeText(r.bytes);
        EXPECT_EQ(d.encoding, r.encoding) << r.bytes;
        EXPECT_EQ(d.utf8, r.utf8) << r.bytes;
        // Handed over rather than viewed: the same reading.
        DecodedText moved = DecodeText(std::string(r.bytes));
        EXPECT_EQ(moved.encoding, r.encoding) << r.bytes;
        EXPECT_EQ(moved.utf8, r.utf8) << r.bytes;
        EXPECT_EQ(moved.charset, d.charset) << r.bytes;
        TTextEncoding e = d.encoding;
        EXPECT_EQ(EncodeText(d.utf8, e), r.bytes);
        EXPECT_EQ(e, r.encoding);
    }
}

TEST(TextEncoding, AnsiTextThatCannotHoldTheCharactersIsSavedAsUtf8)
{
    TTextEncoding e = TTextEncoding::Ansi;
    std::string typed = "caf\xC3\xA9 \xD0\x96";  // "café Ж": Ж is not in code page 1252
    EXPECT_EQ(EncodeText(typed, e), typed);
    EXPECT_EQ(e, TTextEncoding::Utf8);
}
