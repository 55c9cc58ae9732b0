// Crafted broken metafiles: every damaged record is reported with its reason and skipped,
// the records after it are still read where their position is known, and nothing is read out
// of bounds (the sanitizer build runs these same cases).
#include "emf/EmfTestFiles.h"
#include "platform/TraceCanvas.h"
#include "platform/emf/EmfDump.h"
#include "platform/emf/EmfPlayer.h"
#include "platform/emf/EmfReader.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

namespace lumatype::emf {
namespace {

using test::kFirstRecord;
using test::makeEmf;
using test::poke;

// A record of `type` with 32-bit values after the type and size.
auto rec(std::uint32_t type, std::initializer_list<std::uint32_t> values)
{
    return [=](EmfWriter& w) { w.record(type, values); };
}

// An EXTTEXTOUTW record of "Hi" whose string and advance offsets may be changed.
void text(EmfWriter& w, std::uint32_t chars, std::uint32_t offString, std::uint32_t offDx)
{
    w.begin(EMR_EXTTEXTOUTW);
    w.rect({ 0, 0, 10, 10 });
    w.u32(1);
    w.f32(0);
    w.f32(0);
    w.point({ 5, 5 });
    w.u32(chars);
    w.u32(offString);
    w.u32(0);
    w.rect({ 0, 0, -1, -1 });
    w.u32(offDx);
    w.wide(u"Hi");
    w.i32(7);
    w.i32(8);
    w.end();
}

// A STRETCHDIBITS record with a 24-bit bitmap header of the given size and `bitsBytes` bytes.
void stretchDib(EmfWriter& w, std::int32_t width, std::int32_t height, std::uint32_t bitsBytes,
    std::uint32_t offBmi = 80, std::uint32_t offBits = 120)
{
    w.begin(EMR_STRETCHDIBITS);
    w.rect({ 0, 0, 10, 10 });
    w.zeros(6 * 4);
    w.u32(offBmi);
    w.u32(40);
    w.u32(offBits);
    w.u32(bitsBytes);
    w.u32(0);
    w.u32(0x00CC0020);
    w.size({ 10, 10 });
    w.u32(40);
    w.i32(width);
    w.i32(height);
    w.u16(1);
    w.u16(24);
    w.zeros(24);
    w.zeros(bitsBytes);
    w.end();
}

struct Case {
    const char* name;
    std::function<std::vector<std::uint8_t>()> make;
    const char* reason;  // part of the problem reported for the damaged record
    bool eofStillRead;   // the end-of-file record after it is still found
};

std::vector<std::uint8_t> withRecord(std::function<void(EmfWriter&)> body) { return makeEmf(body); }

const Case kCases[] = {
    { "truncated file",
        [] {
            auto b = withRecord(rec(EMR_RECTANGLE, { 0, 0, 10, 10 }));
            b.resize(b.size() - 26);
            return b;
        },
        "runs past the end of the data", false },
    { "record cut inside its size field",
        [] {
            auto b = withRecord(rec(EMR_SAVEDC, {}));
            b.resize(kFirstRecord + 5);
            return b;
        },
        "record cut off after 5 bytes", false },
    { "size zero",
        [] {
            auto b = withRecord(rec(EMR_SAVEDC, {}));
            poke(b, kFirstRecord + 4, 0);
            return b;
        },
        "below 8", false },
    { "size not a multiple of 4",
        [] {
            auto b = withRecord(rec(EMR_SETBKMODE, { 1, 0 }));
            poke(b, kFirstRecord + 4, 13);
            return b;
        },
        "not a multiple of 4", false },
    { "oversized record",
        [] {
            auto b = withRecord(rec(EMR_SETBKMODE, { 1 }));
            poke(b, kFirstRecord + 4, 0xFFFFFFF0u);
            return b;
        },
        "runs past the end of the data", false },
    { "unknown record type",
        [] {
            return withRecord(rec(200, { 1, 2 }));
        },
        "unknown record type 200", true },
    { "record type zero", [] { return withRecord(rec(0, {})); }, "unknown record type 0", true },
    { "second header", [] { return withRecord(rec(EMR_HEADER, {})); }, "a second header", true },
    { "short fixed part",
        [] {
            return withRecord(rec(EMR_RECTANGLE, { 1, 2 }));
        },
        "shorter than its fixed part", true },
    { "huge point count",
        [] {
            return withRecord(rec(EMR_POLYGON16, { 0, 0, 9, 9, 0x40000000u, 0 }));
        },
        "points run past the record", true },
    { "negative point count",
        [] {
            return withRecord(rec(EMR_POLYLINE, { 0, 0, 9, 9, 0xFFFFFFFFu, 0, 0 }));
        },
        "points run past the record", true },
    { "poly counts that do not add up",
        [] {
            return withRecord(rec(EMR_POLYPOLYGON16, { 0, 0, 9, 9, 2, 3, 2, 2, 0, 0, 0, 0 }));
        },
        "add up to 4, not 3", true },
    { "poly counts overflowing 32 bits",
        [] {
            return withRecord(rec(EMR_POLYPOLYLINE16, { 0, 0, 9, 9, 2, 2, 0xFFFFFFFFu, 3 }));
        },
        "add up to 4294967298, not 2", true },
    { "huge count of poly counts",
        [] {
            return withRecord(rec(EMR_POLYPOLYGON, { 0, 0, 9, 9, 0x7FFFFFFFu, 0 }));
        },
        "point counts run past the record", true },
    { "poly-draw types missing",
        [] {
            return withRecord(rec(EMR_POLYDRAW16, { 0, 0, 9, 9, 2, 0, 0 }));
        },
        "point types run past the record", true },
    { "text string beyond the record", [] { return withRecord([](EmfWriter& w) { text(w, 2, 400, 80); }); },
        "lies outside the record's data", true },
    { "text string inside the fixed part", [] { return withRecord([](EmfWriter& w) { text(w, 2, 20, 80); }); },
        "lies outside the record's data", true },
    { "huge character count", [] { return withRecord([](EmfWriter& w) { text(w, 0x80000000u, 76, 80); }); },
        "lies outside the record's data", true },
    { "advances overlapping the string", [] { return withRecord([](EmfWriter& w) { text(w, 2, 76, 78); }); }, "overlap",
        true },
    { "advances beyond the record", [] { return withRecord([](EmfWriter& w) { text(w, 2, 76, 0xFFFFFFFCu); }); },
        "advance array", true },
    { "font record too short",
        [] {
            return withRecord(rec(EMR_EXTCREATEFONTINDIRECTW, { 1, 12, 0 }));
        },
        "shorter than its fixed part of 104", true },
    { "pen style entries beyond the record",
        [] {
            return withRecord(rec(EMR_EXTCREATEPEN, { 1, 0, 0, 0, 0, 0x10000, 1, 0, 0, 0, 0x20000000u }));
        },
        "pen style entries run past the record", true },
    { "huge bitmap dimensions", [] { return withRecord([](EmfWriter& w) { stretchDib(w, 100000, 100000, 4); }); },
        "is too large", true },
    { "bitmap bits shorter than its rows", [] { return withRecord([](EmfWriter& w) { stretchDib(w, 8, 8, 16); }); },
        "192 needed", true },
    { "bitmap header beyond the record",
        [] { return withRecord([](EmfWriter& w) { stretchDib(w, 1, 1, 4, 0x7FFFFFF0u, 120); }); },
        "bitmap header lies outside", true },
    { "bitmap header inside the fixed part",
        [] { return withRecord([](EmfWriter& w) { stretchDib(w, 1, 1, 4, 40, 120); }); }, "bitmap header lies outside",
        true },
    { "bitmap header and bits overlapping",
        [] { return withRecord([](EmfWriter& w) { stretchDib(w, 1, 1, 4, 80, 100); }); }, "overlap", true },
    { "negative bitmap width", [] { return withRecord([](EmfWriter& w) { stretchDib(w, -4, 4, 16); }); },
        "bitmap has no pixels", true },
    { "region of too many rectangles",
        [] {
            return withRecord(
                rec(EMR_EXTSELECTCLIPRGN, { 48, RGN_COPY, 32, 1, 0x10000000u, 16, 0, 0, 9, 9, 0, 0, 9, 9 }));
        },
        "rectangles runs past its data", true },
    { "region larger than the record",
        [] {
            return withRecord(rec(EMR_EXTSELECTCLIPRGN, { 0x1000, RGN_COPY, 32, 1 }));
        },
        "region data runs past the record", true },
    { "comment larger than the record",
        [] {
            return withRecord(rec(EMR_COMMENT, { 0xFFFFFFF0u, 1 }));
        },
        "comment data runs past the record", true },
    { "scaled extent with zero denominator",
        [] {
            return withRecord(rec(EMR_SCALEWINDOWEXTEX, { 1, 0, 1, 1 }));
        },
        "zero denominator", true },
    { "palette entries beyond the record",
        [] {
            return withRecord(rec(EMR_CREATEPALETTE, { 1, 0x03000300u }));
        },
        "palette entries run past the record", true },
};

// The one-at-a-time stream gives the records the reader lists, with the same decoding and
// the same problems (its one record is reused, so nothing of the one before may stay).
void expectStreamAsReader(const std::vector<std::uint8_t>& bytes)
{
    EmfReader reader { Bytes(bytes) };
    EmfRecordStream stream { Bytes(bytes) };
    ASSERT_EQ(stream.isEmf(), reader.isEmf());
    EXPECT_EQ(stream.error(), reader.error());
    std::size_t i = 0;
    while (const EmfRecord* r = stream.next()) {
        ASSERT_LT(i, reader.records().size());
        const EmfRecord& listed = reader.records()[i++];
        EXPECT_EQ(r->index, listed.index);
        EXPECT_EQ(r->offset, listed.offset);
        EXPECT_EQ(r->type, listed.type);
        EXPECT_EQ(r->bytes.data(), listed.bytes.data());
        EXPECT_EQ(r->bytes.size(), listed.bytes.size());
        EXPECT_EQ(r->problem, listed.problem);
        EXPECT_EQ(r->value.index(), listed.value.index()) << "record " << listed.index;
    }
    EXPECT_EQ(i, reader.records().size());
}

class MalformedRecord : public ::testing::TestWithParam<Case> { };

TEST_P(MalformedRecord, IsReportedWithItsReasonAndSkipped)
{
    const Case& c = GetParam();
    auto bytes = c.make();
    EmfReader reader { Bytes(bytes) };
    ASSERT_TRUE(reader.isEmf()) << reader.error();
    ASSERT_GE(reader.records().size(), 2u);
    const EmfRecord& bad = reader.records()[1];
    EXPECT_TRUE(bad.malformed());
    EXPECT_NE(bad.problem.find(c.reason), std::string::npos) << bad.problem;
    // A record whose size cannot be trusted may leave the records after it misread as well.
    if (c.eofStillRead) {
        EXPECT_EQ(reader.malformedCount(), 1u);
    }
    const EmfRecord& last = reader.records().back();
    EXPECT_EQ(!last.malformed() && last.type == EMR_EOF, c.eofStillRead);
    // The listing flags it, and a player skips it without harm.
    EXPECT_NE(dumpMetafile(reader).find("MALFORMED: "), std::string::npos);
    TraceCanvas canvas;
    EmfPlayer player(reader);
    player.play(canvas);
    EXPECT_GE(player.skipped(), 1u);
    expectStreamAsReader(bytes);
}

INSTANTIATE_TEST_SUITE_P(Table, MalformedRecord, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return n;
});

TEST(EmfReader, RefusesDataThatIsNotAMetafile)
{
    const std::vector<std::vector<std::uint8_t>> inputs = {
        {}, { 1, 0, 0, 0 },
        [] {
            auto b = makeEmf([](EmfWriter&) {});
            poke(b, 40, 0x12345678);
            return b;
        }(),  // signature
        [] {
            auto b = makeEmf([](EmfWriter&) {});
            poke(b, 4, 40);
            return b;
        }(),  // header size
        [] {
            auto b = makeEmf([](EmfWriter&) {});
            poke(b, 4, 0x7FFFFFFC);
            return b;
        }(),  // header size
        [] {
            auto b = makeEmf([](EmfWriter&) {});
            poke(b, 0, EMR_EOF);
            return b;
        }(),  // first record
        [] {
            auto b = makeEmf([](EmfWriter&) {});
            poke(b, 60, 5);
            poke(b, 64, 200);
            return b;
        }(),  // description
    };
    for (const auto& bytes : inputs) {
        EmfReader reader { Bytes(bytes) };
        EXPECT_FALSE(reader.isEmf());
        EXPECT_NE(reader.error().find("not an enhanced metafile"), std::string::npos) << reader.error();
        EXPECT_TRUE(reader.records().empty());
        expectStreamAsReader(bytes);
    }
}

TEST(EmfReader, NotesHarmlessDisagreementsWithoutCallingThemMalformed)
{
    auto bytes = makeEmf(rec(EMR_SAVEDC, {}));
    poke(bytes, 52, 2);  // one record fewer than present, as LibreOffice writes
    bytes.insert(bytes.end(), { 1, 2, 3, 4 });
    EmfReader reader { Bytes(bytes) };
    ASSERT_TRUE(reader.isEmf());
    EXPECT_EQ(reader.malformedCount(), 0u);
    ASSERT_EQ(reader.notes().size(), 3u);
    EXPECT_EQ(reader.notes()[0], "4 bytes after the end-of-file record");
    EXPECT_EQ(reader.notes()[1], "header counts 2 records, 3 found");
    EXPECT_NE(reader.notes()[2].find("the data has"), std::string::npos);

    auto noEof = makeEmf(rec(EMR_SAVEDC, {}), false);
    EmfReader open { Bytes(noEof) };
    EXPECT_EQ(open.malformedCount(), 0u);
    EXPECT_EQ(open.notes().at(0), "no end-of-file record");
}

TEST(EmfReader, ResumesAtTheNextRecordAfterAContentProblem)
{
    auto bytes = makeEmf([](EmfWriter& w) {
        w.record(EMR_POLYGON16, { 0, 0, 9, 9, 1000, 0 });
        w.record(EMR_SETBKMODE, { 1 });
        w.record(EMR_MOVETOEX, { 3, 4 });
    });
    EmfReader reader { Bytes(bytes) };
    ASSERT_EQ(reader.records().size(), 5u);
    EXPECT_TRUE(reader.records()[1].malformed());
    EXPECT_EQ(parsePoint(reader.records()[3])->point, (PointL { 3, 4 }));
    EXPECT_EQ(reader.records()[3].offset, kFirstRecord + 32 + 12);
    expectStreamAsReader(bytes);
}

}  // namespace
}  // namespace lumatype::emf

namespace lumatype::emf {
namespace {

// Real files with words overwritten at random (a fixed seed): reading, listing and playing
// them never fails harder than skipping records.
TEST(EmfReader, SurvivesDamagedRealFiles)
{
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed;
    };
    const std::uint32_t extremes[] = { 0, 1, 0x7FFFFFFF, 0x80000000u, 0xFFFFFFFFu, 0xFFFF, 8, 0x10000 };
    for (const char* name : { "lo_shapes.emf", "lo_text.emf", "ink_shapes.emf", "ink_text.emf" }) {
        std::string original = lumatype::test::readFile(lumatype::test::fixturesDir() + "/emf/" + name);
        ASSERT_FALSE(original.empty()) << name;
        for (int round = 0; round < 120; ++round) {
            std::vector<std::uint8_t> bytes(original.begin(), original.end());
            for (int k = 0; k < 3; ++k) {
                std::size_t at = (next() % (bytes.size() / 4)) * 4;
                poke(bytes, at, next() % 2 ? extremes[next() % 8] : next());
            }
            EmfReader reader { Bytes(bytes) };
            (void)dumpMetafile(reader);
            TraceCanvas canvas;
            EmfPlayer(reader).play(canvas);
            expectStreamAsReader(bytes);
        }
    }
}

}  // namespace
}  // namespace lumatype::emf

namespace lumatype::emf {

TEST(EmfReader, MonoBrushWithPaletteIndicesHasNoColourTable)
{
    // EMR_CREATEMONOBRUSH with DIB_PAL_INDICES: an 8 x 8 one-bit header without colour table
    // and its bits, as plotting programs write them.
    auto bytes = test::makeEmf([](EmfWriter& w) {
        w.record(EMR_CREATEMONOBRUSH,
            { 1, DIB_PAL_INDICES, 32, 40, 72, 32,              // brush, usage, header and bits
                40, 8, 8, 1u | (1u << 16), 0, 32, 0, 0, 0, 0,  // BITMAPINFOHEADER, 1 bit
                0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55 });
        w.record(EMR_SELECTOBJECT, { 1 });
        w.record(EMR_RECTANGLE, { 0, 0, 8, 8 });
    });
    EmfReader reader { Bytes(bytes) };
    ASSERT_TRUE(reader.isEmf()) << reader.error();
    EXPECT_EQ(reader.malformedCount(), 0u) << dumpMetafile(reader);
    TraceCanvas canvas;
    EmfPlayer player(reader);
    player.play(canvas);
    EXPECT_EQ(player.skipped(), 0u);

    const auto brush = parseCreateDibBrush(reader.records()[1]);
    ASSERT_TRUE(brush) << brush.error();
    BitmapResult bmp = ReadDib(brush->dib.header, brush->dib.bits, brush->usage);
    ASSERT_TRUE(bmp) << bmp.error;
    EXPECT_EQ(bmp.bitmap->width(), 8);
}

}  // namespace lumatype::emf
