#include "cli/CliArgs.h"

#include <charconv>

namespace lumatype::cli {

std::optional<std::string> CliArgs::option(const std::string& name)
{
    std::optional<std::string> value;
    for (size_t i = 0; i < args_.size();) {
        const std::string& a = args_[i];
        if (a == "--")
            break;
        if (a == name) {
            if (i + 1 >= args_.size())
                throw UsageError("option " + name + " needs a value");
            value = args_[i + 1];
            args_.erase(args_.begin() + static_cast<long>(i), args_.begin() + static_cast<long>(i) + 2);
            continue;
        }
        if (a.size() > name.size() && a.compare(0, name.size(), name) == 0 && a[name.size()] == '=') {
            value = a.substr(name.size() + 1);
            args_.erase(args_.begin() + static_cast<long>(i));
            continue;
        }
        ++i;
    }
    return value;
}

std::optional<long> CliArgs::intOption(const std::string& name)
{
    auto text = option(name);
    if (!text)
        return std::nullopt;
    long v = 0;
    auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), v);
    if (ec != std::errc() || end != text->data() + text->size())
        throw UsageError("option " + name + " takes a whole number, not \"" + *text + "\"");
    return v;
}

std::optional<double> CliArgs::numberOption(const std::string& name)
{
    auto text = option(name);
    if (!text)
        return std::nullopt;
    double v = 0;
    auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), v);
    if (ec != std::errc() || end != text->data() + text->size())
        throw UsageError("option " + name + " takes a number, not \"" + *text + "\"");
    return v;
}

bool CliArgs::flag(const std::string& name)
{
    bool found = false;
    for (size_t i = 0; i < args_.size();) {
        if (args_[i] == "--")
            break;
        if (args_[i] == name) {
            found = true;
            args_.erase(args_.begin() + static_cast<long>(i));
            continue;
        }
        ++i;
    }
    return found;
}

std::optional<std::string> CliArgs::next()
{
    for (size_t i = 0; i < args_.size(); ++i) {
        const std::string& a = args_[i];
        if (a == "--")
            return std::nullopt;
        if (a.size() > 1 && a[0] == '-')
            continue;
        std::string v = a;
        args_.erase(args_.begin() + static_cast<long>(i));
        return v;
    }
    return std::nullopt;
}

std::vector<std::string> CliArgs::positionals()
{
    std::vector<std::string> out;
    bool literal = false;
    for (const auto& a : args_) {
        if (!literal && a == "--") {
            literal = true;
            continue;
        }
        if (!literal && a.size() > 1 && a[0] == '-')
            throw UsageError("unknown option " + a);
        out.push_back(a);
    }
    args_.clear();
    return out;
}

std::vector<std::string> CliArgs::positionals(size_t min, size_t max, const std::string& what)
{
    auto out = positionals();
    if (out.size() < min)
        throw UsageError("missing " + what);
    if (out.size() > max)
        throw UsageError("too many arguments: " + out[max]);
    return out;
}

}  // namespace lumatype::cli
