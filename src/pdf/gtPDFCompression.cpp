#include "pdf/gtPDFCompression.h"

#include "engine/gtFlateFilter.h"

namespace lumatype::pdf {

std::string Compress(std::string_view source, const TgtCompression& compression)
{
    if (!compression.Enabled)
        return std::string(source);
    // The writer's levels index the filter's level table from its start: none, fastest, default.
    static const TgtCompressionLevel levels[]
        = { TgtCompressionLevel::clNone, TgtCompressionLevel::clFastest, TgtCompressionLevel::clDefault };
    return TgtFlateFilter().Encode(source, levels[compression.Level]);
}

}  // namespace lumatype::pdf
