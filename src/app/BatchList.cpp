#include "app/BatchList.h"

#include <QListWidget>
#include <QRegularExpression>
#include <QSet>

namespace lumatype::app {
namespace {

const QList<QRegularExpression>& acceptedExpressions()
{
    static const QList<QRegularExpression> expressions = [] {
        QList<QRegularExpression> list;
        for (const QString& pattern : QString(kAcceptedPatterns).split(';', Qt::SkipEmptyParts)) {
            // "*" matches any run of characters, folder separators included.
            QString regex = "^" + QRegularExpression::escape(pattern).replace("\\*", ".*") + "$";
            list.append(QRegularExpression(regex, QRegularExpression::CaseInsensitiveOption));
        }
        return list;
    }();
    return expressions;
}

}  // namespace

bool IsAcceptedFile(const QString& path)
{
    for (const auto& expression : acceptedExpressions())
        if (expression.match(path).hasMatch())
            return true;
    return false;
}

int AddFilesToList(QListWidget& list, const QStringList& paths)
{
    QSet<QString> held;
    for (int i = 0; i < list.count(); ++i)
        held.insert(list.item(i)->text().toCaseFolded());
    int added = 0;
    list.setUpdatesEnabled(false);
    for (const QString& entry : paths) {
        const QString path = entry.trimmed();
        if (path.isEmpty() || !IsAcceptedFile(path) || held.contains(path.toCaseFolded()))
            continue;
        held.insert(path.toCaseFolded());
        list.addItem(path);
        ++added;
    }
    list.setUpdatesEnabled(true);
    return added;
}

QStringList BatchEntries(const QListWidget& list)
{
    QStringList entries;
    for (int i = 0; i < list.count(); ++i)
        entries << list.item(i)->text();
    return entries;
}

}  // namespace lumatype::app
