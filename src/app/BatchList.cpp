#include "app/BatchList.h"

#include <QDirIterator>
#include <QListWidget>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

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

QStringList AcceptedFilesIn(const QString& folder, bool subfolders)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::NoDotAndDotDot,
        subfolders ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) {
        const QString path = it.next();
        if (IsAcceptedFile(path))
            files << path;
    }
    std::sort(files.begin(), files.end(),
        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return files;
}

}  // namespace lumatype::app
