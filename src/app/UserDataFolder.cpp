#include "app/UserDataFolder.h"

#include "platform/Error.h"

#include <QDir>
#include <QFileInfo>
#include <filesystem>
#include <unistd.h>

namespace lumatype::app {
namespace {

namespace fs = std::filesystem;

bool writable(const QString& folder) { return ::access(QFile::encodeName(folder).constData(), W_OK) == 0; }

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

}  // namespace

void SeedDataFolder(const QString& from, const QString& to)
{
    try {
        seed(fs::path(QFile::encodeName(from).toStdString()), fs::path(QFile::encodeName(to).toStdString()));
    } catch (const fs::filesystem_error& e) {
        throw Error("Cannot prepare the settings folder \"" + to.toStdString() + "\": " + e.what());
    }
}

QString UserDataFolder()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || !QDir::isAbsolutePath(config))
        config = QDir::homePath() + "/.config";
    return QDir::cleanPath(config + "/lumatype") + "/";
}

QString WritableDataFolder(const QString& dataFolder)
{
    if (writable(dataFolder))
        return dataFolder;
    const QString user = UserDataFolder();
    SeedDataFolder(dataFolder, user);
    return user;
}

}  // namespace lumatype::app
