#pragma once
// The Multiple Files tab's output folder: where a batch conversion writes its targets (empty:
// each beside its source, as lumatype-cli without --out-dir). Kept in Options.ini.
#include <QWidget>

class QLineEdit;

namespace lumatype::app {

class TBatchOutputFolder : public QWidget {
    Q_OBJECT
public:
    // Shows the folder Options.ini keeps; an edit is kept when it is finished.
    explicit TBatchOutputFolder(QWidget* parent = nullptr);

    QLineEdit* OutputFolderEdit = nullptr;

    // The folder as typed, trimmed; empty: beside the sources.
    QString Folder() const;

private:
    void save();
};

}  // namespace lumatype::app
