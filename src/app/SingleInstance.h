#pragma once
// Keeps one running instance per installed program. The first instance listens on a local
// socket named from the executable's path; a later start connects, hands over its command line,
// waits until the first instance confirms it has taken it, and ends; the first window comes to
// the front. A crashed instance leaves nothing behind that blocks the next start (a stale socket
// is removed when nobody answers on it); a first instance that takes the connection but never
// confirms makes the hand-over fail rather than vanish.
#include <QLocalServer>
#include <QObject>
#include <QStringList>

namespace lumatype::app {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Claim {
        First,         // this is the first instance: it now listens
        HandedOver,    // the running instance confirmed it has the command line
        NotDelivered,  // a running instance took the connection but did not confirm in time
    };

    // `answerTimeoutMs`: how long a later start waits for the running instance's confirmation.
    explicit SingleInstance(const QString& executablePath, QObject* parent = nullptr, int answerTimeoutMs = 10000);

    Claim claim(const QStringList& arguments);

    // The socket name for an executable path: its characters without '/', '\' and blanks.
    static QString serverName(const QString& executablePath);

signals:
    // A later start asked for the window, with its command line.
    void activated(const QStringList& arguments);

private:
    void listen();

    QString name_;
    int answerTimeoutMs_;
    QLocalServer server_;
};

}  // namespace lumatype::app
