#pragma once
// The batch dialog: converts every file of the batch list to one format when it is shown. The
// batch runs on a worker thread, so the dialog repaints and its Stop answers at once: Stop ends
// the file in progress at its next page or formatter pass, keeps nothing of it and starts no
// other. The dialog shows the current file and how far the run is through the list ("8 of 11").
// An error shows the standard error box and the dialog then waits for Stop; otherwise it closes
// itself when the batch ends.
#include "convert/BatchExport.h"

#include <QDialog>
#include <QStringList>
#include <atomic>
#include <optional>

class QLabel;
class QPushButton;
class QTimer;

namespace lumatype::app {

class UserDialogs;

class TWaitDlg : public QDialog {
    Q_OBJECT
public:
    // `outputFolder` empty: each target beside its source.
    TWaitDlg(const ExportFormat& format, QStringList entries, UserDialogs& dialogs, QWidget* parent = nullptr,
        QString outputFolder = {});

    // The batch dialog's format number (0 HTML … 9 Excel).
    int ExportType = 0;
    // Set by Stop on the window's thread, read by the batch on its worker.
    std::atomic<bool> StopRequested { false };
    // What the batch did, once it has run.
    const BatchReport& Report() const { return report_; }
    const QString& OutputFolder() const { return outputFolder_; }

    QLabel* Label_File = nullptr;
    QLabel* Label_Count = nullptr;
    QPushButton* CancelBtn = nullptr;

    void CancelBtnClick();
    // Esc is Stop.
    void reject() override;

signals:
    // Before each file is converted, with its position in the list (from 1); the batch waits
    // until the signal has been handled.
    void fileStarted(int position);

private:
    void TimerTimer();
    void ExportFiles();
    void showCount(size_t position);

    const ExportFormat& format_;
    QStringList entries_;
    QString outputFolder_;
    UserDialogs& dialogs_;
    BatchReport report_;
    std::optional<PageSetup> page_;
    QTimer* Timer = nullptr;
    bool running_ = false;
    bool waitingForStop_ = false;
};

}  // namespace lumatype::app

namespace lumatype::app {

// A Convert To command on the Multiple Files tab: the batch dialog over `entries`, writing into
// `outputFolder` (empty: beside the sources), then a notice with the batch's summary naming every
// file not converted. An output folder that is not an existing folder is refused with an error.
void RunBatchConvert(QWidget* owner, UserDialogs& dialogs, const QStringList& entries, const ExportFormat& format,
    const QString& outputFolder = {});

}  // namespace lumatype::app
