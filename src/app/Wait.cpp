#include "app/Wait.h"

#include "app/BackgroundJob.h"
#include "app/PrintPageSetup.h"
#include "app/UserDialogs.h"
#include "convert/BatchExportSummary.h"
#include "platform/AppPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace lumatype::app {

TWaitDlg::TWaitDlg(
    const ExportFormat& format, QStringList entries, UserDialogs& dialogs, QWidget* parent, QString outputFolder)
    : QDialog(parent)
    , ExportType(format.number)
    , format_(format)
    , entries_(std::move(entries))
    , outputFolder_(std::move(outputFolder))
    , dialogs_(dialogs)
{
    setObjectName("WaitDlg");
    setWindowTitle("Exporting Files...");
    setFixedSize(337, 110);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("Current File :", this), 0, 0);
    Label_File = new QLabel(this);
    Label_File->setObjectName("Label_File");
    Label_File->setTextFormat(Qt::PlainText);
    Label_File->setMinimumWidth(200);
    layout->addWidget(Label_File, 0, 1);
    layout->addWidget(new QLabel("Files Exported:", this), 1, 0);
    Label_Count = new QLabel(this);
    Label_Count->setObjectName("Label_Count");
    layout->addWidget(Label_Count, 1, 1);
    showCount(0);
    CancelBtn = new QPushButton("&Stop", this);
    CancelBtn->setObjectName("CancelBtn");
    CancelBtn->setDefault(true);
    layout->addWidget(CancelBtn, 2, 0, 1, 2, Qt::AlignHCenter);
    connect(CancelBtn, &QPushButton::clicked, this, &TWaitDlg::CancelBtnClick);
    Timer = new QTimer(this);
    Timer->setSingleShot(true);
    Timer->setInterval(1);
    connect(Timer, &QTimer::timeout, this, &TWaitDlg::TimerTimer);
    Timer->start();
}

void TWaitDlg::showCount(size_t position)
{
    Label_Count->setText(QString("%1 of %2").arg(position).arg(entries_.size()));
}

void TWaitDlg::CancelBtnClick()
{
    StopRequested = true;
    // After an error the dialog stays until Stop.
    if (waitingForStop_)
        done(QDialog::Accepted);
}

void TWaitDlg::reject()
{
    if (running_)
        StopRequested = true;
    else
        CancelBtnClick();
}

void TWaitDlg::TimerTimer()
{
    Timer->stop();
    setCursor(Qt::BusyCursor);
    running_ = true;
    // The page the window prints on, as its single-file exports use it; read here, on the
    // window's thread.
    page_ = PrintPageSetup::Load(QString::fromStdString(DataFolder() + "Properties.ini")).Plain();
    QString failure;
    try {
        RunOnWorkerThread([this] { ExportFiles(); });
    } catch (const std::exception& e) {
        failure = QString::fromStdString(e.what());
    }
    running_ = false;
    unsetCursor();

    for (const auto& file : report_.files)
        if (file.status == BatchFileStatus::Failed)
            failure = QString::fromStdString(file.source + ": " + file.error);
    // After a Stop the untidied pages are said in the summary; they are no error.
    if (!report_.tidyError.empty() && !StopRequested)
        failure += (failure.isEmpty() ? "" : "\n\n") + QString::fromStdString(report_.tidyError);
    if (failure.isEmpty()) {
        done(QDialog::Accepted);
        return;
    }
    dialogs_.error(this, failure);
    waitingForStop_ = true;
}

// Runs on the worker; what the dialog shows goes to the window's thread.
void TWaitDlg::ExportFiles()
{
    BatchOptions options;
    options.formats = { &format_ };
    options.outputFolder = outputFolder_.toStdString();
    options.stopAtFailure = true;
    options.started = [this](const BatchFileResult& file) {
        const QString source = QString::fromStdString(file.source);
        const int position = int(file.position);
        QMetaObject::invokeMethod(
            this,
            [this, source, position] {
                Label_File->setText(source);
                emit fileStarted(position);
            },
            Qt::BlockingQueuedConnection);
    };
    options.finished = [this](const BatchFileResult& file) {
        if (file.status == BatchFileStatus::NotReached)
            return;  // stopped part-way
        QMetaObject::invokeMethod(this, [this, position = file.position] { showCount(position); });
    };
    options.stopRequested = [this] { return StopRequested.load(); };
    options.page = page_;
    FormatterSetup formatter = FormatterSetup::Default();
    // Off the window's thread a big page may take longer than the short limit that kept the
    // window from freezing: up to 5 minutes, as for a single file; Stop kills the formatter.
    formatter.limits.maxPasses = 3000;
    std::vector<std::string> list;
    for (const QString& entry : entries_)
        list.push_back(entry.toStdString());
    report_ = RunBatchExport(list, options, formatter);
}

}  // namespace lumatype::app

namespace lumatype::app {

void RunBatchConvert(
    QWidget* owner, UserDialogs& dialogs, const QStringList& entries, const ExportFormat& format, const QString& outputFolder)
{
    if (!outputFolder.isEmpty() && (!QDir::isAbsolutePath(outputFolder) || !QFileInfo(outputFolder).isDir())) {
        dialogs.error(owner, "The output folder \"" + outputFolder + "\" is not an existing folder given by its full path.");
        return;
    }
    TWaitDlg dialog(format, entries, dialogs, owner, outputFolder);
    dialog.exec();
    dialogs.information(owner, "Exporting Files...",
        QString::fromStdString(BatchSummary(dialog.Report(), outputFolder.toStdString())));
}

}  // namespace lumatype::app
