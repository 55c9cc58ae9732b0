// The Options dialog of the main window and what its OK changes at once: the configuration
// list, the three system-wide keys and the look.
#include "app/MainForm.h"

#include "app/CommandTable.h"
#include "app/HotKeyManager.h"
#include "app/OptionsDlg.h"
#include "platform/AppPaths.h"
#include "platform/IniFile.h"

#include <QComboBox>

namespace lumatype::app {

void TMainForm::registerHotKeys(const QString& activation, const QString& indent, const QString& convert)
{
    // Each replacement releases the old key first, so a key kept as it was is grabbed again.
    for (auto [id, text] : { std::pair { &ActivationHotKeyId, &activation }, std::pair { &IndentHotKeyId, &indent },
             std::pair { &ConvertHotKeyId, &convert } }) {
        HotKeys->unregisterHotKey(*id);
        *id = HotKeys->registerHotKey(*text);
    }
}

void TMainForm::OptionsClick()
{
    QList<QAction*> convertCommands;
    for (auto name : convertGroup())
        convertCommands << action(QString::fromUtf8(name.data(), qsizetype(name.size())));
    TOptionsDlg dialog(dialogs(), IndentConfigurations, convertCommands, HotKeyManager::available(), this);
    dialog.Combo_UI->setCurrentText(property("lookAndFeel").toString());
    const bool ok = dialog.exec() == QDialog::Accepted;
    // Delete, Add and Copy have changed the list on disk whatever the answer: the menu follows.
    guarded([this] { loadConfigurationList(); });
    // Assign gave its key at once, whatever the answer: a key two commands now share is settled.
    settleConvertShortcuts();
    if (!ok)
        return;
    showDefaultConvertCaption();
    registerHotKeys(TOptionsDlg::shortcutText(dialog.HotKey3), TOptionsDlg::shortcutText(dialog.HotKey1),
        TOptionsDlg::shortcutText(dialog.HotKey2));
    applyLookAndFeel(dialog.Combo_UI->currentText());
    guarded([&] {
        IniFile options(DataFolder() + "Options.ini");
        options.WriteString("Layout", "Look And Feel", dialog.Combo_UI->currentText().toStdString());
    });
}

}  // namespace lumatype::app
