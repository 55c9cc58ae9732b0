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

// The accepted files of a folder (and of its subfolders, when asked; links to folders are not
// followed), sorted by path whatever the case.
QStringList AcceptedFilesIn(const QString& folder, bool subfolders);

}  // namespace lumatype::app
