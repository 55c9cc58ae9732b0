#pragma once
// The window program's command line: its own options (--data DIR and --print-to-file PDF, or
// --data=DIR and --print-to-file=PDF, anywhere on the line) taken out, the rest being the command
// line the window acts on: <caller> <action> <file>.
#include <QString>
#include <QStringList>

namespace lumatype::app {

struct WindowArguments {
    QStringList commandLine;  // without the options
    QString dataFolder;       // absolute; empty when --data was not given
    QString printToFile;      // the PDF a command-line Print writes; empty when not given
    QString error;            // a usage error; empty when the line is sound
};

WindowArguments ParseWindowArguments(const QStringList& arguments);

}  // namespace lumatype::app
