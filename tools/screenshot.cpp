// Opens the main window on a source file under a real display, runs a command on it, and saves
// a picture of the window: `lumatype-screenshot OUT.png FILE [COMMAND]` (COMMAND: the name of a
// window command, default ConvertToHTML).
#include "app/MainForm.h"
#include "app/SourceEditor.h"

#include <QAction>
#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStringList args = QApplication::arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: lumatype-screenshot OUT.png FILE [COMMAND]\n");
        return 2;
    }
    const QString out = args[1];
    const QString command = args.size() > 3 ? args[3] : "ConvertToHTML";
    lumatype::app::TMainForm window;
    window.resize(1200, 760);
    window.show();
    window.loadInput(args[2]);
    QTimer::singleShot(300, &window, [&] {
        window.action(command)->trigger();
        window.inputEditor()->setFocus();
        QTimer::singleShot(700, &window, [&] {
            QPixmap shot = window.grab();
            int status = shot.save(out) ? 0 : 1;
            std::printf("%s\n", qPrintable(out));
            QApplication::exit(status);
        });
    });
    return app.exec();
}
