/*
 * Resolves the program's folders. GetAppFolder reads the executable's link. DataFolder picks among
 * a process-wide override, an environment variable, the folder beside the executable and the
 * installed share folder. withSlash gives every returned folder a trailing slash.
 */
#include "platform/AppPaths.h"

#include "platform/IniFile.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace lumatype {
namespace {

std::string& dataOverride()
{
    // Process-wide; an empty text means no override, so SetDataFolder with an empty text removes
    // it.
    static std::string folder;
    return folder;
}

std::string withSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

}  // namespace

std::string GetAppFolder()
{
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // When the link cannot be read, the current working folder stands in.
    if (ec)
        return withSlash(std::filesystem::current_path(ec).string());
    return withSlash(exe.parent_path().string());
}

std::string DataFolder()
{
    if (!dataOverride().empty())
        return dataOverride();
    // An empty LUMATYPE_DATA is treated as unset.
    if (const char* env = std::getenv("LUMATYPE_DATA"); env && *env)
        return withSlash(env);
    std::string beside = GetAppFolder() + "data/";
    std::error_code ec;
    // The installed folder is chosen only when the one beside the executable is missing and the
    // installed one exists; otherwise the beside path is returned even if it is missing.
    if (!std::filesystem::is_directory(beside, ec)) {
        std::string installed = InstalledDataFolder();
        if (std::filesystem::is_directory(installed, ec))
            return installed;
    }
    return beside;
}

std::string InstalledDataFolder()
{
    // Example: app folder "/usr/bin/" gives "/usr/bin" at the first parent, because the trailing
    // slash leaves an empty last part. The second parent is "/usr", so the result is
    // "/usr/share/lumatype/data/".
    auto share = std::filesystem::path(GetAppFolder()).parent_path().parent_path() / "share" / "lumatype" / "data";
    return withSlash(share.lexically_normal().string());
}

void SetDataFolder(const std::string& folder) { dataOverride() = withSlash(folder); }

std::string GetDefaultConfigName() { return GetDefaultConfigName(DataFolder()); }

std::string GetDefaultConfigName(const std::string& dataFolder)
{
    IniFile ini(dataFolder + "Options.ini");
    // A missing file reads as having no sections, so it also yields "standard".
    if (!ini.SectionExists("General"))
        return "standard";
    std::string name = ini.ReadString("General", "Default Config", "standard");
    return name.empty() ? "standard" : name;
}

std::string FileInFolder(const std::string& folder, const std::string& name)
{
    // The NUL test stops a name from being cut short when it is later passed as a C string.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos
        || name.find('\\') != std::string::npos || name.find('\0') != std::string::npos)
        return {};
    return withSlash(folder) + name;
}

}  // namespace lumatype
