#include "app/Wait.h"

#include "app/PrintPageSetup.h"
#include "app/UserDialogs.h"
#include "platform/AppPaths.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace lumatype::app {

TWaitDlg::TWaitDlg(const ExportFormat& format, QStringList entries, UserDialogs& dialogs, QWidget* parent)
    : QDialog(parent)
    , ExportType(format.number)
    , format_(format)
    , entries_(std::move(entries))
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
    Label_Count = new QLabel("0", this);
    Label_Count->setObjectName("Label_Count");
    layout->addWidget(Label_Count, 1, 1);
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
    QApplication::setOverrideCursor(Qt::WaitCursor);
    running_ = true;
    ExportFiles();
    running_ = false;
    QApplication::restoreOverrideCursor();

    QString failure;
    for (const auto& file : report_.files)
        if (file.status == BatchFileStatus::Failed)
            failure = QString::fromStdString(file.source + ": " + file.error);
    if (!report_.tidyError.empty())
        failure += (failure.isEmpty() ? "" : "\n\n") + QString::fromStdString(report_.tidyError);
    if (failure.isEmpty()) {
        done(QDialog::Accepted);
        return;
    }
    dialogs_.error(this, failure);
    waitingForStop_ = true;
}

void TWaitDlg::ExportFiles()
{
    BatchOptions options;
    options.formats = { &format_ };
    options.stopAtFailure = true;
    options.started = [this](const BatchFileResult& file) {
        Label_File->setText(QString::fromStdString(file.source));
        emit fileStarted(int(file.position));
        QApplication::processEvents();
    };
    options.finished = [this](const BatchFileResult& file) {
        if (file.status == BatchFileStatus::Missing || file.status == BatchFileStatus::SelfTarget
            || file.status == BatchFileStatus::SameTarget)
            return;
        Label_Count->setText(QString::number(file.position));
        QApplication::processEvents();
    };
    options.stopRequested = [this] { return StopRequested; };
    // The page the window prints on, as its single-file exports use it.
    options.page = PrintPageSetup::Load(QString::fromStdString(DataFolder() + "Properties.ini")).Plain();
    FormatterSetup formatter = FormatterSetup::Default();
    formatter.callbacks.processMessages = [] { QApplication::processEvents(); };
    std::vector<std::string> list;
    for (const QString& entry : entries_)
        list.push_back(entry.toStdString());
    report_ = RunBatchExport(list, options, formatter);
}

}  // namespace lumatype::app

namespace lumatype::app {

void RunBatchConvert(QWidget* owner, UserDialogs& dialogs, const QStringList& entries, const ExportFormat& format)
{
    TWaitDlg dialog(format, entries, dialogs, owner);
    dialog.exec();
    QStringList skipped;
    for (const auto& file : dialog.Report().files)
        if (file.status == BatchFileStatus::SelfTarget || file.status == BatchFileStatus::SameTarget)
            skipped << QString::fromStdString(file.source + "  →  " + file.target);
    if (!skipped.isEmpty())
        dialogs.information(owner, "Exporting Files...",
            "These files were skipped: their target is a file of the list, or another file of the list writes it:\n\n"
                + skipped.join('\n'));
}

}  // namespace lumatype::app
