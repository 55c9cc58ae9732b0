// The libFuzzer entry of one harness, chosen when the target is built (LUMATYPE_FUZZ_HARNESS).
#include "FuzzHarness.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

const lumatype::fuzz::Harness& harness()
{
    static const lumatype::fuzz::Harness* chosen = [] {
        for (const auto& h : lumatype::fuzz::Harnesses())
            if (h.name == LUMATYPE_FUZZ_HARNESS)
                return &h;
        std::abort();
    }();
    return *chosen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    lumatype::fuzz::Run(harness(), std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
