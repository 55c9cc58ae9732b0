#include "engine/gtFlateFilter.h"

#include "platform/Error.h"

#include <zlib.h>

#include <algorithm>
#include <array>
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
            if (deflateInit(&slot.zs, zlibLevel(level)) != Z_OK)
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
    std::string out;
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
