#include "app/MainForm.h"

namespace lumatype::app {

TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName("MainForm");
    setWindowTitle(kAppTitle);
    resize(900, 640);
}

} // namespace lumatype::app
