/*
 * Builds a private copy of the formatter data folder: the html configuration tree, tdy_config.txt
 * and a tidy symlink.
 */
#include "FormatterTestData.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace lumatype::test {

FormatterDataFolder::FormatterDataFolder(const std::string& formatter)
    : path_(dir_.path().string() + "/")
{
    fs::create_directories(path_ + "config");
    fs::copy(dataDir() + "config/html", path_ + "config/html", fs::copy_options::recursive);
    fs::copy_file(dataDir() + "tdy_config.txt", path_ + "tdy_config.txt");
    // With no formatter given, the link points where the built folder's tidy link points, so that
    // link must be a symlink.
    fs::create_symlink(formatter.empty() ? fs::read_symlink(dataDir() + "tidy") : fs::path(formatter), path_ + "tidy");
}

void writeScript(const std::string& path, const std::string& body)
{
    writeFile(path, "#!/bin/sh\n" + body + "\n");
    fs::permissions(path, fs::perms::owner_all);
}

}  // namespace lumatype::test
