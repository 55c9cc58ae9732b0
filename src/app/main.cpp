// Program entry of the desktop application.
#include "app/MainForm.h"
#include "app/SingleInstance.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(lumatype::app::kAppTitle);
    QStringList arguments = QApplication::arguments().mid(1);

    // A second start hands its command line to the running window and ends.
    lumatype::app::SingleInstance instance(QApplication::applicationFilePath());
    if (!instance.claim(arguments))
        return 0;

    lumatype::app::TMainForm window(arguments);
    QObject::connect(&instance, &lumatype::app::SingleInstance::activated, &window,
                     [&window](const QStringList&) {
                         if (window.isMinimized())
                             window.showNormal();
                         window.raise();
                         window.activateWindow();
                     });
    window.show();
    return app.exec();
}
