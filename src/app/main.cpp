// Program entry of the desktop application.
#include "app/MainForm.h"
#include "app/SingleInstance.h"
#include "app/WindowArguments.h"
#include "app/WindowHelp.h"
#include "buildinfo/BuildInfo.h"
#include "platform/AppPaths.h"
#include "platform/UserDataFolder.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <string_view>

int main(int argc, char** argv)
{
    // Answered before the application object exists, so they need no display.
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(lumatype::help::HelpText(lumatype::app::WindowHelp()).c_str(), stdout);
            return 0;
        }
        if (a == "--version") {
            std::printf("lumatype %s\n", lumatype::BuildDescription().c_str());
            return 0;
        }
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(lumatype::app::kAppTitle);
    QApplication::setDesktopFileName("lumatype");
    QApplication::setWindowIcon(QIcon::fromTheme("lumatype"));
    auto parsed = lumatype::app::ParseWindowArguments(QApplication::arguments().mid(1));
    if (!parsed.error.isEmpty()) {
        std::fprintf(stderr, "lumatype: %s\n", parsed.error.toLocal8Bit().constData());
        return 2;
    }
    // --data points at another data folder (LUMATYPE_DATA does the same from the environment).
    if (!parsed.dataFolder.isEmpty()) {
        lumatype::SetDataFolder(parsed.dataFolder.toStdString());
    } else {
        // An installed, read-only data folder: settings go to the user's own copy of it.
        try {
            const std::string data = lumatype::DataFolder();
            const std::string writable = lumatype::WritableDataFolder(data);
            if (writable != data)
                lumatype::SetDataFolder(writable);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "lumatype: %s\n", e.what());
        }
    }
    QStringList arguments = parsed.commandLine;
    // One argument naming a file is the desktop's "open with": the window opens with the file
    // loaded, as without arguments otherwise; a running window is handed the file to open.
    QString openFile;
    if (arguments.size() == 1 && QFileInfo(arguments[0]).isFile()) {
        openFile = QFileInfo(arguments[0]).absoluteFilePath();
        arguments = QStringList { openFile };
    }

    // A second start hands its command line to the running window and ends; the running window
    // acts on it as soon as it is free. A print-to-file run is a job of its own and never hands over.
    lumatype::app::SingleInstance instance(QApplication::applicationFilePath());
    switch (parsed.printToFile.isEmpty() ? instance.claim(arguments) : lumatype::app::SingleInstance::Claim::First) {
    case lumatype::app::SingleInstance::Claim::HandedOver:
        return 0;
    case lumatype::app::SingleInstance::Claim::NotDelivered: {
        const QString message = "Lumatype is already running but does not answer; the command line was not "
                                "passed on. Try again when the running window responds, or close it.";
        std::fprintf(stderr, "lumatype: %s\n", message.toLocal8Bit().constData());
        QMessageBox::critical(nullptr, lumatype::app::kAppTitle, message);
        return 1;
    }
    case lumatype::app::SingleInstance::Claim::First:
        break;
    }

    lumatype::app::TMainForm window(openFile.isEmpty() ? arguments : QStringList {});
    window.setPrintToFile(parsed.printToFile);
    QObject::connect(
        &instance, &lumatype::app::SingleInstance::activated, &window, &lumatype::app::TMainForm::handOver);
    window.show();
    if (!openFile.isEmpty())
        QTimer::singleShot(0, &window, [&window, openFile] {
            try {
                window.loadInput(openFile);
            } catch (const std::exception& e) {
                window.dialogs().error(&window, QString::fromStdString(e.what()));
            }
        });
    return app.exec();
}
