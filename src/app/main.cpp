// Program entry of the desktop application.
#include "app/MainForm.h"
#include "platform/AppPaths.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(lumatype::app::kAppTitle);
    lumatype::app::TMainForm window;
    window.show();
    return app.exec();
}
