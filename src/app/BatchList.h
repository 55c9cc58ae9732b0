#pragma once
// The rules of the Multiple Files tab's batch list: which paths it accepts (web pages, matched
// against the whole path without regard to case) and how paths are added (trimmed, each at most
// once whatever its case, in the order given).
#include <QString>
#include <QStringList>

class QListWidget;

namespace lumatype::app {

// "*" any run of characters, patterns separated by ";".
inline constexpr const char* kAcceptedPatterns = "*.htm*;*.php*;*.asp;*.aspx;*.shtm*";

// True when the whole path matches one of the accepted patterns.
bool IsAcceptedFile(const QString& path);

// Appends the accepted paths of `paths` the list does not hold yet; gives the number added.
int AddFilesToList(QListWidget& list, const QStringList& paths);

// The list's entries, in order.
QStringList BatchEntries(const QListWidget& list);

}  // namespace lumatype::app
