#include "AppTestSupport.h"

#include "platform/AppPaths.h"

namespace lumatype::test {

QApplication& application()
{
    static int argc = 1;
    static char name[] = "test_app";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

TestDataFolder::TestDataFolder(bool withConfigList)
{
    application();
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
