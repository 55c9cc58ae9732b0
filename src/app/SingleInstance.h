#pragma once
// Keeps one running instance per installed program. The first instance listens on a local
// socket named from the executable's path; a later start connects, hands over its command line
// and ends, and the first window comes to the front. A crashed instance leaves nothing behind
// that blocks the next start (a stale socket is removed when nobody answers on it).
#include <QLocalServer>
#include <QObject>
#include <QStringList>

namespace lumatype::app {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& executablePath, QObject* parent = nullptr);

    // True when this is the first instance (it then listens); false after handing `arguments`
    // to the running one.
    bool claim(const QStringList& arguments);

    // The socket name for an executable path: its characters without '/', '\' and blanks.
    static QString serverName(const QString& executablePath);

signals:
    // A later start asked for the window, with its command line.
    void activated(const QStringList& arguments);

private:
    QString name_;
    QLocalServer server_;
};

}  // namespace lumatype::app
