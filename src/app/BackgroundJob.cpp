#include "app/BackgroundJob.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>
#include <QWindow>
#include <thread>

namespace lumatype::app {
namespace {

constexpr int kDialogDelayMs = 300;
constexpr int kRefreshMs = 50;

std::atomic<int> runningJobs { 0 };

// The progress dialog: Esc and the window's close button ask the work to stop, like Cancel; the
// dialog stays, saying so, until the work has stopped.
class JobDialog : public QProgressDialog {
public:
    using QProgressDialog::QProgressDialog;
    void reject() override { emit canceled(); }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        emit canceled();
    }
};

// "0:07", "12:30", "1:02:03".
QString elapsedText(qint64 ms)
{
    const qint64 s = ms / 1000;
    const QString minSec = QString("%1:%2").arg(s / 60 % 60).arg(s % 60, 2, 10, QChar('0'));
    return s >= 3600 ? QString("%1:%2").arg(s / 3600).arg(minSec.rightJustified(5, '0')) : minSec;
}

// Holds back the user's input to every window but the progress dialog while a job runs, and
// keeps windows from closing under it.
class InputBlocker : public QObject {
public:
    explicit InputBlocker(QProgressDialog* dialog)
        : dialog_(dialog)
    {
        qApp->installEventFilter(this);
    }
    ~InputBlocker() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::Close:
            break;
        default:
            return false;
        }
        // Input reaches the dialog's window first, then its widgets, and Esc its shortcut object:
        // all of them are let through.
        if (dialog_ && belongsToDialog(watched))
            return false;
        if (event->type() == QEvent::Close)
            event->ignore();
        return true;
    }

private:
    bool belongsToDialog(QObject* object) const
    {
        for (; object; object = object->parent())
            if (object == dialog_ || object == dialog_->windowHandle())
                return true;
        return false;
    }

    QPointer<QProgressDialog> dialog_;
};

}  // namespace

void JobProgress::setText(const QString& text)
{
    std::lock_guard lock(mutex_);
    text_ = text;
}

QString JobProgress::text() const
{
    std::lock_guard lock(mutex_);
    return text_;
}

void JobProgress::setFraction(long long done, long long total)
{
    permille_ = total <= 0 ? -1 : static_cast<int>(std::clamp(done * 1000 / total, 0LL, 1000LL));
}

void JobProgress::checkCancelled() const
{
    if (cancelled_)
        throw JobCancelled();
}

bool BackgroundJobRunning() { return runningJobs.load() > 0; }

void RunOnWorkerThread(const std::function<void()>& work)
{
    std::exception_ptr failure;
    std::atomic<bool> finished { false };
    ++runningJobs;
    QEventLoop loop;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        finished = true;
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    if (!finished)
        loop.exec();
    worker.join();
    --runningJobs;
    if (failure)
        std::rethrow_exception(failure);
}

JobOutcome RunBackgroundJob(QWidget* parent, const QString& title, const std::function<void(JobProgress&)>& work)
{
    JobProgress progress;
    bool cancelled = false;

    JobDialog dialog(title, "&Cancel", 0, 0, parent);
    dialog.setObjectName(kJobDialogName);
    dialog.setWindowTitle(title);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setAutoReset(false);
    dialog.setAutoClose(false);
    dialog.setMinimumWidth(360);
    dialog.setMinimumDuration(kDialogDelayMs);
    dialog.setValue(0);  // the dialog shows once the delay has passed
    // Cancel asks the work to stop; the dialog stays, saying so, until the work has stopped.
    QObject::disconnect(&dialog, SIGNAL(canceled()), &dialog, SLOT(cancel()));
    QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [&] {
        progress.cancel();
        dialog.setLabelText("Cancelling...");
    });
    InputBlocker blocker(&dialog);

    QElapsedTimer elapsed;
    elapsed.start();
    QTimer refresh;
    refresh.setInterval(kRefreshMs);
    QObject::connect(&refresh, &QTimer::timeout, &dialog, [&] {
        if (!progress.cancelled()) {
            const QString doing = progress.text();
            const QString text = (doing.isEmpty() ? title : doing) + "\nElapsed " + elapsedText(elapsed.elapsed());
            if (text != dialog.labelText())
                dialog.setLabelText(text);
        }
        int permille = progress.permille();
        int maximum = permille < 0 ? 0 : 1000;
        if (dialog.maximum() != maximum)
            dialog.setMaximum(maximum);
        if (permille >= 0 && dialog.value() != permille)
            dialog.setValue(permille);
    });
    refresh.start();
    RunOnWorkerThread([&] {
        try {
            work(progress);
        } catch (const JobCancelled&) {
            cancelled = true;
        }
    });
    return cancelled ? JobOutcome::Cancelled : JobOutcome::Done;
}

}  // namespace lumatype::app
