#include "engine/gtFlateFilter.h"

#include "platform/Adler32.h"
#include "platform/Error.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace lumatype {
namespace {

int zlibLevel(TgtCompressionLevel level)
{
    switch (level) {
    case TgtCompressionLevel::clNone:
        return 0;
    case TgtCompressionLevel::clFastest:
        return 1;
    case TgtCompressionLevel::clDefault:
        return Z_DEFAULT_COMPRESSION;
    case TgtCompressionLevel::clMax:
        return 9;
    }
    return Z_DEFAULT_COMPRESSION;
}

constexpr size_t kBlock = 10240;
// zlib's own default, which deflateInit uses.
constexpr int kMemLevel = 8;

// The two bytes that open a zlib stream of a 32 KiB window at `level`, as zlib writes them: the
// method and window, the level's class, and a check that makes the pair a multiple of 31.
std::string zlibHeader(TgtCompressionLevel level)
{
    const int zl = zlibLevel(level) == Z_DEFAULT_COMPRESSION ? 6 : zlibLevel(level);
    const int levelClass = zl < 2 ? 0 : zl < 6 ? 1 : zl == 6 ? 2 : 3;
    unsigned header = ((Z_DEFLATED + ((MAX_WBITS - 8) << 4)) << 8) | (unsigned(levelClass) << 6);
    header += 31 - header % 31;
    return { char(header >> 8), char(header & 0xFF) };
}
constexpr size_t kKeptScratch = size_t(1) << 20;

// A thread's deflate streams, one per level, started once and reset between sources: a
// thousand-page document compresses a thousand page contents, and starting zlib afresh for each
// costs more than the reset. A reset stream writes the same bytes as a new one.
class DeflateStreams {
public:
    static DeflateStreams& ofThread()
    {
        thread_local DeflateStreams streams;
        return streams;
    }

    z_stream& at(TgtCompressionLevel level)
    {
        Slot& slot = slots_[static_cast<size_t>(level)];
        if (!slot.started) {
            slot.zs = z_stream {};
            // A raw stream: the zlib header and checksum are added by Encode (see there).
            if (deflateInit2(&slot.zs, zlibLevel(level), Z_DEFLATED, -MAX_WBITS, kMemLevel, Z_DEFAULT_STRATEGY) != Z_OK)
                throw Error("Cannot start compression");
            slot.started = true;
        }
        return slot.zs;
    }

    // Readies the stream for the next source; one that cannot be reset is ended, and the next
    // source starts a new one.
    void reset(TgtCompressionLevel level)
    {
        Slot& slot = slots_[static_cast<size_t>(level)];
        if (slot.started && deflateReset(&slot.zs) != Z_OK) {
            deflateEnd(&slot.zs);
            slot.started = false;
        }
    }

    ~DeflateStreams()
    {
        for (Slot& slot : slots_)
            if (slot.started)
                deflateEnd(&slot.zs);
    }

    std::vector<char>& scratch() { return scratch_; }

private:
    struct Slot {
        z_stream zs {};
        bool started = false;
    };
    std::array<Slot, 4> slots_ {};
    std::vector<char> scratch_;
};

}  // namespace

std::string TgtFlateFilter::Encode(std::string_view source, TgtCompressionLevel level) const
{
    DeflateStreams& streams = DeflateStreams::ofThread();
    z_stream& zs = streams.at(level);
    // However this ends, the stream is kept for the next source as if started afresh.
    struct ResetAfter {
        DeflateStreams& streams;
        TgtCompressionLevel level;
        ~ResetAfter() { streams.reset(level); }
    } resetAfter { streams, level };
    // The stream is written into the thread's scratch, grown to zlib's bound for the source
    // once, and copied out at its own length.
    std::vector<char>& scratch = streams.scratch();
    const uLong bound = deflateBound(&zs, static_cast<uLong>(std::min<size_t>(source.size(), 1u << 30)));
    if (scratch.size() < bound)
        scratch.resize(bound);
    // A raw deflate stream between the header and the checksum zlib would write: the bytes of
    // zlib's own stream, with the checksum taken sixteen bytes a step instead of one.
    std::string out = zlibHeader(level);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(source.data()));
    zs.avail_in = 0;
    int rc = Z_OK;
    size_t left = source.size();
    do {
        // zlib counts input in 32-bit units: feed very large sources in slices.
        if (zs.avail_in == 0 && left > 0) {
            uInt chunk = left > (1u << 30) ? (1u << 30) : static_cast<uInt>(left);
            zs.avail_in = chunk;
            left -= chunk;
        }
        zs.next_out = reinterpret_cast<Bytef*>(scratch.data());
        zs.avail_out = static_cast<uInt>(scratch.size());
        rc = deflate(&zs, left == 0 ? Z_FINISH : Z_NO_FLUSH);
        out.append(scratch.data(), scratch.size() - zs.avail_out);
    } while (rc != Z_STREAM_END && rc != Z_STREAM_ERROR);
    // A large picture's room is not kept for the rest of the thread's life.
    if (scratch.size() > kKeptScratch)
        std::vector<char>().swap(scratch);
    if (rc != Z_STREAM_END)
        throw Error("Compression failed");
    const std::uint32_t adler
        = Adler32(1, reinterpret_cast<const unsigned char*>(source.data()), source.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char((adler >> shift) & 0xFF);
    return out;
}

std::string TgtFlateFilter::Decode(std::string_view source) const
{
    z_stream zs {};
    if (inflateInit(&zs) != Z_OK)
        throw Error("Cannot start decompression");
    std::string out;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(source.data()));
    size_t left = source.size();
    char buf[kBlock];
    for (;;) {
        if (zs.avail_in == 0 && left > 0) {
            uInt chunk = left > (1u << 30) ? (1u << 30) : static_cast<uInt>(left);
            zs.avail_in = chunk;
            left -= chunk;
        }
        zs.next_out = reinterpret_cast<Bytef*>(buf);
        zs.avail_out = sizeof buf;
        int rc = inflate(&zs, Z_NO_FLUSH);
        out.append(buf, sizeof buf - zs.avail_out);
        if (rc == Z_STREAM_END || (rc != Z_OK && rc != Z_BUF_ERROR))
            break;
        // No progress possible: input used up and the output block came back short.
        if (rc == Z_BUF_ERROR || (zs.avail_in == 0 && left == 0 && zs.avail_out != 0))
            break;
    }
    inflateEnd(&zs);
    return out;
}

}  // namespace lumatype
