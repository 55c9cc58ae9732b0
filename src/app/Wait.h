#pragma once
// The batch dialog: converts every file of the batch list to one format when it is shown,
// showing the current file and the count, with a Stop button that takes effect between files.
// An error shows the standard error box and the dialog then waits for Stop; otherwise it closes
// itself when the batch ends.
#include "convert/BatchExport.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;
class QTimer;

namespace lumatype::app {

class UserDialogs;

class TWaitDlg : public QDialog {
    Q_OBJECT
public:
    TWaitDlg(const ExportFormat& format, QStringList entries, UserDialogs& dialogs, QWidget* parent = nullptr);

    // The batch dialog's format number (0 HTML … 9 Excel).
    int ExportType = 0;
    bool StopRequested = false;
    // What the batch did, once it has run.
    const BatchReport& Report() const { return report_; }

    QLabel* Label_File = nullptr;
    QLabel* Label_Count = nullptr;
    QPushButton* CancelBtn = nullptr;

    void CancelBtnClick();
    // Esc is Stop.
    void reject() override;

signals:
    // Before each file is converted, with its position in the list (from 1).
    void fileStarted(int position);

private:
    void TimerTimer();
    void ExportFiles();

    const ExportFormat& format_;
    QStringList entries_;
    UserDialogs& dialogs_;
    BatchReport report_;
    QTimer* Timer = nullptr;
    bool running_ = false;
    bool waitingForStop_ = false;
};

}  // namespace lumatype::app

namespace lumatype::app {

// A Convert To command on the Multiple Files tab: the batch dialog over `entries`, then a notice
// listing the files skipped because their target is a file of the list (which the export would
// have overwritten) or is written by an earlier file.
void RunBatchConvert(QWidget* owner, UserDialogs& dialogs, const QStringList& entries, const ExportFormat& format);

}  // namespace lumatype::app
