#pragma once
// The table of lumatype-cli subcommands. Each subcommand lives in its own cmd_*.cpp file and is
// listed once in Commands.cpp.
#include "cli/CliArgs.h"

#include <span>
#include <string_view>

namespace lumatype::cli {

struct Command {
    std::string_view name;
    std::string_view usage;    // the arguments, for --help
    std::string_view summary;  // one line, for --help
    int (*run)(CliArgs& args);
};

std::span<const Command> commands();

}  // namespace lumatype::cli
