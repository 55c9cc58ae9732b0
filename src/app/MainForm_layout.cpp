// Panel layout and tab switching of the main window.
#include "app/MainForm.h"

#include "app/SourceEditor.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>

namespace lumatype::app {

void TMainForm::cxPageControlChange()
{
    bool single = cxPageControl->currentIndex() == 0;
    menu("MultipleFilesMenu")->menuAction()->setVisible(!single);
    menu("SingleFileMenu")->menuAction()->setVisible(single);
    menu("EditMenu")->menuAction()->setVisible(single);
    toolbar("EditToolbar")->setVisible(single);
}

void TMainForm::SplitVerticalClick()
{
    if (cxPageControl->currentIndex() != 0) {
        action("SplitVertical")->setChecked(!action("SplitVertical")->isChecked());  // undo the toggle
        return;
    }
    setUpdatesEnabled(false);
    cxSplitter->setOrientation(Qt::Horizontal);
    setUpdatesEnabled(true);
    DCMemo->update();
    action("SplitVertical")->setChecked(true);
    action("SplitHorizontal")->setChecked(false);
}

void TMainForm::SplitHorizontalClick()
{
    setUpdatesEnabled(false);
    cxSplitter->setOrientation(Qt::Vertical);
    setUpdatesEnabled(true);
    DCMemo->update();
    action("SplitVertical")->setChecked(false);
    action("SplitHorizontal")->setChecked(true);
}

void TMainForm::applyMaximizeInput()
{
    setUpdatesEnabled(false);
    JzOutput->setVisible(!action("MaximizeInputPanel2")->isChecked());
    setUpdatesEnabled(true);
    DCMemo->update();
}

void TMainForm::MaximizeInputPanel2Click() { applyMaximizeInput(); }

void TMainForm::MaximizeInputPanelClick()
{
    QAction* button = action("MaximizeInputPanel2");
    button->setChecked(!button->isChecked());
    applyMaximizeInput();
}

void TMainForm::ToogleFocusClick()
{
    QWidget* focused = QApplication::focusWidget();
    if (cxPageControl->currentIndex() == 0) {
        if (focused == DCMemo)
            DCMemo1->setFocus();
        else if (focused == DCMemo1)
            DCMemo->setFocus();
        return;
    }
    // The folder tree and folder file list join this cycle with the batch tab's browser.
    if (focused == ListBox)
        ListBox->setFocus();
}

}  // namespace lumatype::app
