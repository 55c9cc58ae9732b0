#include "app/SingleInstance.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QLocalSocket>

namespace lumatype::app {

SingleInstance::SingleInstance(const QString& executablePath, QObject* parent)
    : QObject(parent)
    , name_(serverName(executablePath))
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

bool SingleInstance::claim(const QStringList& arguments)
{
    QLocalSocket probe;
    probe.connectToServer(name_);
    if (probe.waitForConnected(500)) {
        QByteArray payload;
        QDataStream out(&payload, QIODevice::WriteOnly);
        out << arguments;
        probe.write(payload);
        probe.waitForBytesWritten(1000);
        probe.disconnectFromServer();
        return false;
    }
    QLocalServer::removeServer(name_);  // nobody answered: a stale socket of a crashed instance
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_.listen(name_))
        return true;  // run anyway, without the single-instance guard
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = server_.nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
                QStringList args;
                QByteArray bytes = peer->readAll();
                QDataStream in(bytes);
                in >> args;
                emit activated(args);
            });
        }
    });
    return true;
}

}  // namespace lumatype::app
