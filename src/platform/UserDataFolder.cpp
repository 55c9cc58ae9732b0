#include "platform/UserDataFolder.h"

#include "platform/Error.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

namespace lumatype {
namespace {

namespace fs = std::filesystem;

bool writable(const std::string& folder) { return ::access(folder.c_str(), W_OK) == 0; }

// Copies what `to` lacks from `from`; files already there are the user's and stay as they are.
void seed(const fs::path& from, const fs::path& to)
{
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from)) {
        const fs::path target = to / entry.path().filename();
        std::error_code ec;
        if (fs::exists(fs::symlink_status(target, ec)))
            continue;
        if (entry.is_symlink())
            fs::copy_symlink(entry.path(), target);
        else if (entry.is_directory())
            seed(entry.path(), target);
        else
            fs::copy_file(entry.path(), target);
        // The copy can be changed by its user even though the installed file could not.
        fs::permissions(target, fs::perms::owner_write, fs::perm_options::add | fs::perm_options::nofollow, ec);
    }
}

std::string homeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return "/";
}

}  // namespace

void SeedDataFolder(const std::string& from, const std::string& to)
{
    try {
        seed(fs::path(from), fs::path(to));
    } catch (const fs::filesystem_error& e) {
        throw Error("Cannot prepare the settings folder \"" + to + "\": " + e.what());
    }
}

std::string UserDataFolder()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    fs::path base = config && *config == '/' ? fs::path(config) : fs::path(homeFolder()) / ".config";
    std::string folder = (base / "lumatype").lexically_normal().string();
    if (folder.back() != '/')
        folder += '/';
    return folder;
}

std::string WritableDataFolder(const std::string& dataFolder)
{
    if (writable(dataFolder))
        return dataFolder;
    const std::string user = UserDataFolder();
    SeedDataFolder(dataFolder, user);
    return user;
}

}  // namespace lumatype
