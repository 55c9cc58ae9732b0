#pragma once
// The formatter-run dialog: a small modal window with a progress bar (0..150) that runs one
// formatter command when it is shown and closes itself when the run ends. Cancel (or Esc) does
// not stop the run: the dialog stays until the run has ended, then closes with the OK result.
#include <QDialog>
#include <exception>
#include <functional>

class QProgressBar;
class QPushButton;
class QTimer;

namespace lumatype::app {

class TWait2Dlg : public QDialog {
    Q_OBJECT
public:
    // `Command` receives a progress callback (the pass number) and runs the work.
    explicit TWait2Dlg(QWidget* parent = nullptr);
    std::function<void(const std::function<void(int)>& progress)> Command;
    QProgressBar* progressBar() const { return ProgressBar; }
    QPushButton* cancelButton() const { return Button; }
    // What the command threw, if anything; rethrown by RunModal.
    std::exception_ptr Failure;
    // Shows the dialog modally (it runs the command and closes), then rethrows a failure.
    void RunModal();

    // While the run goes on, Cancel only greys the button.
    void reject() override;

private:
    void TimerTimer();
    bool running_ = false;

    QPushButton* Button = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QTimer* Timer = nullptr;
};

}  // namespace lumatype::app
