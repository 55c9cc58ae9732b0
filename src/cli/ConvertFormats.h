#pragma once
// The target formats `lumatype-cli convert --to X` knows. Each writer adds one row in
// ConvertFormats.cpp; `lumatype-cli formats` lists them.
#include "cli/CliArgs.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lumatype::cli {

// Converts one source file into one target. Made once per run from the command's options.
class Converter {
public:
    virtual ~Converter() = default;
    // Writes `target` (or, for page images, files named from it); returns the files written.
    virtual std::vector<std::string> convert(const std::string& source, const std::string& target) = 0;
};

struct ConvertFormat {
    std::string_view name;       // the --to value
    std::string_view extension;  // of the written file, with the dot
    // Takes the format's own options from `args` and makes the converter.
    std::unique_ptr<Converter> (*make)(CliArgs& args);
};

std::span<const ConvertFormat> convertFormats();

} // namespace lumatype::cli
