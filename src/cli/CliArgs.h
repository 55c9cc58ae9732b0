#pragma once
// The arguments of one lumatype-cli subcommand. Options are taken by name ("--out FILE" or
// "--out=FILE"); what is left are the positional arguments. Any misuse throws UsageError,
// which main() reports as one line on stderr with exit status 2.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace lumatype::cli {

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CliArgs {
public:
    explicit CliArgs(std::vector<std::string> args)
        : args_(std::move(args))
    {
    }

    // Takes "--name VALUE" / "--name=VALUE"; nothing when absent. The last one given wins.
    std::optional<std::string> option(const std::string& name);
    // Like option(), parsed as an integer or a number; a bad value is a UsageError.
    std::optional<long> intOption(const std::string& name);
    std::optional<double> numberOption(const std::string& name);
    // Takes "--name"; true when present.
    bool flag(const std::string& name);
    // Takes the first positional argument (a sub-subcommand such as "dump").
    std::optional<std::string> next();
    // The positional arguments left; any option not taken by now is a UsageError.
    // A lone "-" is positional (standard input); after "--" everything is.
    std::vector<std::string> positionals();
    // Like positionals(), requiring between `min` and `max` of them.
    std::vector<std::string> positionals(size_t min, size_t max, const std::string& what);

private:
    std::vector<std::string> args_;
};

}  // namespace lumatype::cli
