#pragma once
// Stream filters shared by the writers. TgtFlateFilter compresses and inflates in the zlib
// stream format (the PDF writer's streams, PNG image data and text chunks).
#include <string>
#include <string_view>

namespace lumatype {

// Compression levels of Encode: none, fastest, the library default, maximum.
enum class TgtCompressionLevel { clNone = 0, clFastest = 1, clDefault = 2, clMax = 3 };

class TgtFilter {
public:
    virtual ~TgtFilter() = default;
    // The base filter passes nothing through.
    virtual std::string Encode(std::string_view /*source*/, TgtCompressionLevel /*level*/) const { return {}; }
    virtual std::string Decode(std::string_view /*source*/) const { return {}; }
    std::string EncodeText(std::string_view text, TgtCompressionLevel level) const
    {
        return text.empty() ? std::string() : Encode(text, level);
    }
    std::string DecodeText(std::string_view text) const { return text.empty() ? std::string() : Decode(text); }
};

class TgtFlateFilter : public TgtFilter {
public:
    // The whole source as one zlib stream.
    std::string Encode(std::string_view source, TgtCompressionLevel level) const override;
    // Inflates the source; damaged or truncated data yields what could be inflated before it.
    std::string Decode(std::string_view source) const override;
};

}  // namespace lumatype
