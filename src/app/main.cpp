// Program entry of the desktop application.
#include "app/MainForm.h"
#include "app/SingleInstance.h"
#include "app/WindowArguments.h"
#include "platform/AppPaths.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(lumatype::app::kAppTitle);
    auto parsed = lumatype::app::ParseWindowArguments(QApplication::arguments().mid(1));
    if (!parsed.error.isEmpty()) {
        std::fprintf(stderr, "lumatype: %s\n", parsed.error.toLocal8Bit().constData());
        return 2;
    }
    // --data points at another data folder (LUMATYPE_DATA does the same from the environment).
    if (!parsed.dataFolder.isEmpty())
        lumatype::SetDataFolder(parsed.dataFolder.toStdString());
    const QStringList& arguments = parsed.commandLine;

    // A second start hands its command line to the running window and ends; a print-to-file
    // run is a job of its own and never hands over.
    lumatype::app::SingleInstance instance(QApplication::applicationFilePath());
    if (parsed.printToFile.isEmpty() && !instance.claim(arguments))
        return 0;

    lumatype::app::TMainForm window(arguments);
    window.setPrintToFile(parsed.printToFile);
    QObject::connect(&instance, &lumatype::app::SingleInstance::activated, &window, [&window](const QStringList&) {
        if (window.isMinimized())
            window.showNormal();
        window.raise();
        window.activateWindow();
    });
    window.show();
    return app.exec();
}
