// Program entry of the desktop application.
#include "app/MainForm.h"
#include "app/SingleInstance.h"
#include "app/WindowArguments.h"
#include "platform/AppPaths.h"

#include <QApplication>
#include <QMessageBox>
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

    // A second start hands its command line to the running window and ends; the running window
    // acts on it as soon as it is free.
    lumatype::app::SingleInstance instance(QApplication::applicationFilePath());
    switch (instance.claim(arguments)) {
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

    lumatype::app::TMainForm window(arguments);
    QObject::connect(
        &instance, &lumatype::app::SingleInstance::activated, &window, &lumatype::app::TMainForm::handOver);
    window.show();
    return app.exec();
}
