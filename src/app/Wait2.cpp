#include "app/Wait2.h"

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace lumatype::app {

TWait2Dlg::TWait2Dlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("Wait2Dlg");
    setWindowTitle("Executing Task...Please wait");
    setFixedSize(238, 112);
    auto* layout = new QVBoxLayout(this);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setRange(0, 150);
    ProgressBar->setTextVisible(false);
    ProgressBar->setStyleSheet("QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
                               " stop:0 white, stop:1 #ff7f00); }");
    Button = new QPushButton("&Cancel", this);
    Button->setDefault(true);
    connect(Button, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(ProgressBar);
    layout->addWidget(Button, 0, Qt::AlignHCenter);
    Timer = new QTimer(this);
    Timer->setSingleShot(true);
    Timer->setInterval(1);
    connect(Timer, &QTimer::timeout, this, &TWait2Dlg::TimerTimer);
    Timer->start();
}

void TWait2Dlg::RunModal()
{
    exec();
    if (Failure)
        std::rethrow_exception(Failure);
}

void TWait2Dlg::reject()
{
    if (running_) {
        Button->setEnabled(false);
        return;
    }
    QDialog::reject();
}

void TWait2Dlg::TimerTimer()
{
    Timer->stop();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ProgressBar->setValue(0);
    if (Command) {
        running_ = true;
        try {
            Command([this](int pass) { ProgressBar->setValue(std::min(pass, 150)); });
        } catch (...) {
            // Exceptions must not cross the event loop: the caller rethrows it after exec().
            Failure = std::current_exception();
        }
        running_ = false;
    }
    QApplication::restoreOverrideCursor();
    done(QDialog::Accepted);
}

}  // namespace lumatype::app
