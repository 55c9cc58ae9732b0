#pragma once
// Long work off the window's thread. The work runs on a worker thread while the window's event
// loop keeps turning (it repaints, can be moved, answers a second start); after a short delay a
// modal progress dialog shows what is happening, with a Cancel that asks the work to stop. Input
// to the window is held back while a job runs, so no second command starts on the same data.
#include <QString>
#include <atomic>
#include <exception>
#include <functional>
#include <mutex>

class QWidget;

namespace lumatype::app {

// Thrown inside the work (by JobProgress::checkCancelled) once Cancel was pressed.
struct JobCancelled : std::exception {
    const char* what() const noexcept override { return "Cancelled"; }
};

// What the work sees: it says what it is doing and how far it is, and asks whether to stop.
// Every call is safe from the worker thread.
class JobProgress {
public:
    void setText(const QString& text);
    // `total` 0 shows a busy bar.
    void setFraction(long long done, long long total);
    bool cancelled() const { return cancelled_.load(); }
    // Throws JobCancelled when Cancel was pressed.
    void checkCancelled() const;

    // The dialog's side.
    void cancel() { cancelled_ = true; }
    QString text() const;
    int permille() const { return permille_.load(); }

private:
    mutable std::mutex mutex_;
    QString text_;
    std::atomic<int> permille_ { -1 };  // -1: busy
    std::atomic<bool> cancelled_ { false };
};

enum class JobOutcome { Done, Cancelled };

// Runs `work` on a worker thread and returns when it has ended: Cancelled when the user pressed
// Cancel and the work stopped by throwing JobCancelled. Any other exception of the work is
// rethrown here, on the window's thread. `title` is the progress dialog's caption.
JobOutcome RunBackgroundJob(QWidget* parent, const QString& title, const std::function<void(JobProgress&)>& work);

// The worker side alone, for work whose dialog is its caller's own: runs `work` on a worker
// thread while the event loop keeps turning, counted as a running job, and returns when it has
// ended. An exception of the work is rethrown here, on the window's thread.
void RunOnWorkerThread(const std::function<void()>& work);

// True while a job runs (commands that arrive meanwhile wait for it to end).
bool BackgroundJobRunning();

// The progress dialog's object name (tests find it by this name).
inline constexpr const char* kJobDialogName = "BackgroundJobDialog";

}  // namespace lumatype::app
