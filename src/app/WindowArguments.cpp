#include "app/WindowArguments.h"

#include <QFileInfo>

namespace lumatype::app {

WindowArguments ParseWindowArguments(const QStringList& arguments)
{
    WindowArguments out;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == "--print-to-file" || a.startsWith("--print-to-file=")) {
            out.printToFile
                = a == "--print-to-file" ? (i + 1 < arguments.size() ? arguments[++i] : QString()) : a.mid(16);
            if (out.printToFile.isEmpty()) {
                out.error = "option --print-to-file needs a file name";
                return out;
            }
            out.printToFile = QFileInfo(out.printToFile).absoluteFilePath();
            continue;
        }
        if (a != "--data" && !a.startsWith("--data=")) {
            out.commandLine << a;
            continue;
        }
        QString folder = a == "--data" ? (i + 1 < arguments.size() ? arguments[++i] : QString()) : a.mid(7);
        if (folder.isEmpty()) {
            out.error = "option --data needs a folder";
            return out;
        }
        QFileInfo info(folder);
        if (!info.isDir()) {
            out.error = "data folder \"" + folder + "\" does not exist";
            return out;
        }
        out.dataFolder = info.absoluteFilePath();
    }
    return out;
}

}  // namespace lumatype::app
