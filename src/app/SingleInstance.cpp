#include "app/SingleInstance.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QLocalSocket>

namespace lumatype::app {
namespace {

// The first instance's answer once it has read the whole command line.
constexpr char kReceived = '\x06';

}  // namespace

SingleInstance::SingleInstance(const QString& executablePath, QObject* parent, int answerTimeoutMs)
    : QObject(parent)
    , name_(serverName(executablePath))
    , answerTimeoutMs_(answerTimeoutMs)
{
}

QString SingleInstance::serverName(const QString& executablePath)
{
    QString name = executablePath;
    name.remove('/').remove('\\').remove(' ');
    // Socket paths are short: keep a readable tail and make it unique with a hash of the whole.
    QByteArray hash = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    return "lumatype-" + name.right(40) + "-" + QString::fromLatin1(hash);
}

SingleInstance::Claim SingleInstance::claim(const QStringList& arguments)
{
    QLocalSocket probe;
    probe.connectToServer(name_);
    if (probe.waitForConnected(500)) {
        QByteArray payload;
        QDataStream out(&payload, QIODevice::WriteOnly);
        out << arguments;
        probe.write(payload);
        // The running instance may be busy: wait for its confirmation, up to the limit.
        QDeadlineTimer deadline(answerTimeoutMs_);
        bool confirmed = false;
        while (!confirmed && !deadline.hasExpired() && probe.state() == QLocalSocket::ConnectedState) {
            if (probe.bytesAvailable() > 0 || probe.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
                confirmed = probe.readAll().contains(kReceived);
        }
        probe.abort();
        return confirmed ? Claim::HandedOver : Claim::NotDelivered;
    }
    QLocalServer::removeServer(name_);  // nobody answered: a stale socket of a crashed instance
    listen();
    return Claim::First;
}

void SingleInstance::listen()
{
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_.listen(name_))
        return;  // run anyway, without the single-instance guard
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = server_.nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
                // The command line may arrive in pieces: act once it is whole.
                QDataStream in(peer);
                in.startTransaction();
                QStringList args;
                in >> args;
                if (!in.commitTransaction())
                    return;
                peer->write(&kReceived, 1);
                peer->flush();
                emit activated(args);
            });
        }
    });
}

}  // namespace lumatype::app
