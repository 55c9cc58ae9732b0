// The three system-wide hot keys and the tray icon: the clipboard indented or converted, and
// the window brought forward or sent to the tray.
#include "app/MainForm.h"

#include "app/ClipboardDocument.h"
#include "app/HotKeyManager.h"
#include "app/SourceEditor.h"
#include "convert/DocumentExport.h"
#include "export/dcMemo.h"
#include "formatter/FormatterRun.h"
#include "formatter/IndentRun.h"
#include "platform/AppPaths.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QMenu>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTimer>

namespace lumatype::app {
namespace {

// Without system-wide keys (Wayland) the tray menu is where their actions are: the icon stays.
bool keepTrayIcon() { return !HotKeyManager::available() && QSystemTrayIcon::isSystemTrayAvailable(); }

// True while a dialog of the window is open (a formatter run waiting, a question): a hot key
// pressed then must not start a second run inside the first.
bool busy() { return QApplication::activeModalWidget() != nullptr; }

}  // namespace

void TMainForm::HotKeyManagerHotKeyPressed(int id)
{
    if (id == 0)
        return;
    if (id == IndentHotKeyId)
        IndentClipboard();
    else if (id == ConvertHotKeyId)
        ConvertClipboard();
    BringForward();
}

void TMainForm::takeClipboardIntoInput()
{
    const QString text = QApplication::clipboard()->text();
    cxPageControl->setCurrentIndex(0);
    CloseThisFileClick();
    // Emptied and pasted even when the save question was cancelled. The pasted text is a new,
    // unnamed document: a save must never put it over the file that was open.
    DCMemo->selectAll();
    DCMemo->removeSelectedText();
    DCMemo->replaceSelectedText(text);
    CurrentFile.clear();
    updateWindowTitle();
}

void TMainForm::IndentClipboard()
{
    // One clipboard run at a time: the formatter's wait turns the event loop, where a second
    // press (or the tray's command) would otherwise start a run inside this one.
    if (busy() || clipboardRunning_)
        return;
    const QScopedValueRollback running(clipboardRunning_, true);
    takeClipboardIntoInput();
    if (DCMemo->isEmptyText())
        return;
    guarded([this] {
        auto result = IndentText(DCMemo->utf8Bytes(), GetDefaultConfigName(), formatterSetup());
        if (!result)
            return;
        DCMemo1->setTextBytes(result->text);
        DCMemo1->setProperty("fromConvert", false);
        QApplication::clipboard()->setText(DCMemo1->text());
    });
}

void TMainForm::ConvertClipboard()
{
    if (busy() || clipboardRunning_)
        return;
    const QScopedValueRollback running(clipboardRunning_, true);
    takeClipboardIntoInput();
    if (DCMemo->isEmptyText())
        return;
    guarded([this] {
        if (!clipboardExporter_) {
            clipboardExporter_ = std::make_unique<DocumentExporter>();
            // The picture is for the clipboard: no setup dialog, no viewer opened.
            clipboardExporter_->Configure = [](const ExportFormat&, TgtCustomDocumentEngine& engine) {
                engine.Preferences().ShowSetupDialog = false;
                engine.Preferences().OpenAfterCreate = false;
            };
        }
        TDCMemo memo;
        fillMemo(memo);
        QApplication::clipboard()->setMimeData(HighlightedClipboardData(memo, *clipboardExporter_).release());
    });
}

void TMainForm::BringForward()
{
    if (!keepTrayIcon())
        CoolTrayIcon->hide();
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void TMainForm::buildTrayIcon()
{
    CoolTrayIcon = new QSystemTrayIcon(
        windowIcon().isNull() ? style()->standardIcon(QStyle::SP_ComputerIcon) : windowIcon(), this);
    CoolTrayIcon->setObjectName("CoolTrayIcon");
    CoolTrayIcon->setToolTip(kAppTitle);
    auto* menu = new QMenu(this);
    menu->setObjectName("TrayMenu");
    menu->addAction("&Restore", this, &TMainForm::CoolTrayIconClick);
    menu->addSeparator();
    menu->addAction("&Indent Clipboard", this, [this] {
        IndentClipboard();
        CoolTrayIconClick();
    });
    menu->addAction("&Convert Clipboard", this, [this] {
        ConvertClipboard();
        CoolTrayIconClick();
    });
    menu->addSeparator();
    menu->addAction(action("ExitBtn"));
    CoolTrayIcon->setContextMenu(menu);
    menus_.insert("TrayMenu", menu);
    connect(CoolTrayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            CoolTrayIconClick();
    });
    if (keepTrayIcon())
        CoolTrayIcon->show();
}

void TMainForm::MinimizeToSystemTrayClick()
{
    // Without a tray to come back from, the window is only minimized.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        showMinimized();
        return;
    }
    CoolTrayIcon->show();
    hide();
}

void TMainForm::CoolTrayIconClick() { BringForward(); }

void TMainForm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized() && isVisible()
        && QSystemTrayIcon::isSystemTrayAvailable())
        QTimer::singleShot(0, this, [this] {
            if (isMinimized())
                MinimizeToSystemTrayClick();
        });
}

}  // namespace lumatype::app
