#include "convert/TargetName.h"

#include <algorithm>
#include <cctype>

namespace lumatype {
namespace {

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Position of the file name within the path, and of its extension's dot (npos when none).
void splitName(const std::string& path, size_t& nameStart, size_t& dot)
{
    size_t slash = path.find_last_of('/');
    nameStart = slash == std::string::npos ? 0 : slash + 1;
    dot = path.find_last_of('.');
    if (dot == std::string::npos || dot < nameStart || dot == nameStart)
        dot = std::string::npos;
}

}  // namespace

std::string BatchTargetName(const std::string& source, const std::string& extension)
{
    size_t nameStart, dot;
    splitName(source, nameStart, dot);
    if (dot == std::string::npos)
        return source + extension;
    std::string name = source.substr(nameStart);
    std::string ext = lower(source.substr(dot));
    size_t at = lower(name).find(ext);
    return source.substr(0, nameStart) + name.substr(0, at) + extension + name.substr(at + ext.size());
}

std::string WithDefaultExtension(const std::string& target, const std::string& extension)
{
    size_t nameStart, dot;
    splitName(target, nameStart, dot);
    return dot == std::string::npos ? target + extension : target;
}

}  // namespace lumatype
