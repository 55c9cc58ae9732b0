#pragma once
// The main window of Lumatype: editors, commands and the single-file workflow.
#include <QMainWindow>

namespace lumatype::app {

inline constexpr const char* kAppTitle = "HTML Lumatype v1.0.0";

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
};

} // namespace lumatype::app
