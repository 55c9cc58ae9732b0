#include "AppTestSupport.h"

#include "platform/AppPaths.h"

#include <filesystem>

namespace lumatype::test {

QApplication& application()
{
    static int argc = 1;
    static char name[] = "test_app";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: Qt's objects must not be torn down by static destructors at exit.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

TestDataFolder::TestDataFolder(bool withConfigList)
{
    application();
    // The formatter, its configurations and the conversion's fixed configuration, as installed.
    namespace fs = std::filesystem;
    fs::create_symlink(dataDir() + "tidy", dir_.file("tidy"));
    fs::copy(dataDir() + "config", dir_.file("config"), fs::copy_options::recursive);
    fs::copy_file(dataDir() + "tdy_config.txt", dir_.file("tdy_config.txt"));
    fs::remove(dir_.file("config/html/config-files.txt"));
    if (withConfigList)
        writeFile(dir_.file("config/html/config-files.txt"), "standard\ncompact\n");
    // The scheme the window loads at start-up, from the source tree's data folder.
    writeFile(dir_.file("html.sch"), readFile(sourceDir() + "/data/html.sch"));
    SetDataFolder(dir_.path().string());
}

TestDataFolder::~TestDataFolder()
{
    SetDataFolder("");
}

} // namespace lumatype::test
