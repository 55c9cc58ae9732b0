#include "app/PropertyStore.h"

#include "app/MainForm.h"
#include "app/SplitRestore.h"
#include "platform/IniFile.h"

#include <QAction>
#include <QSplitter>

namespace lumatype::app {
namespace {

enum WindowStateValue { wsNormal = 0, wsMinimized = 1, wsMaximized = 2 };

const char* const kOwnSections[]
    = { "JzOutput", "MainForm", "MaximizeInputPanel2", "SplitHorizontal", "SplitVertical", "MultipleFilesList",
    "Dialogs" };

// The Multiple Files tab's splitter: the folder panes, then the list of files to convert.
QSplitter* listSplitter(TMainForm& form) { return form.findChild<QSplitter*>("MultipleFilesSplitter"); }

}  // namespace

void PropertyStore::save(TMainForm& form, const QString& path)
{
    // The store rewrites its own sections; the others are the printing components' (Page Setup's).
    IniFile ini(path.toStdString());
    ini.BeginUpdate();
    for (const char* section : kOwnSections)
        ini.EraseSection(section);
    QWidget* output = form.outputPanel();
    auto* splitter = qobject_cast<QSplitter*>(output->parentWidget());
    bool bottom = splitter && splitter->orientation() == Qt::Vertical;
    // A restore that has not been applied yet (the splitter never shown) keeps what was restored.
    const int pending = splitter ? SplitRestore::Pending(*splitter) : -1;
    ini.WriteString("JzOutput", "Align", bottom ? "alBottom" : "alRight");
    ini.WriteInteger("JzOutput", "Height", bottom && pending >= 0 ? pending : output->height());
    ini.WriteInteger("JzOutput", "Width", !bottom && pending >= 0 ? pending : output->width());
    QRect g = form.normalGeometry().isValid() ? form.normalGeometry() : form.geometry();
    ini.WriteInteger("MainForm", "Height", g.height());
    ini.WriteInteger("MainForm", "Left", g.left());
    ini.WriteInteger("MainForm", "Top", g.top());
    ini.WriteInteger("MainForm", "Width", g.width());
    ini.WriteInteger("MainForm", "WindowState",
        form.isMinimized()       ? wsMinimized
            : form.isMaximized() ? wsMaximized
                                 : wsNormal);
    for (const char* name : { "MaximizeInputPanel2", "SplitHorizontal", "SplitVertical" })
        ini.WriteBool(name, "Down", form.action(name)->isChecked());
    if (QSplitter* list = listSplitter(form); list && list->count() == 2) {
        const int listPending = SplitRestore::Pending(*list);
        ini.WriteInteger("MultipleFilesList", "Width", listPending >= 0 ? listPending : list->widget(1)->width());
    }
    if (!form.dialogFolder().isEmpty())
        ini.WriteString("Dialogs", "Last Folder", form.dialogFolder().toStdString());
    ini.EndUpdate();
}

void PropertyStore::restore(TMainForm& form, const QString& path)
{
    IniFile ini(path.toStdString());
    QRect g = form.geometry();
    int w = ini.ReadInteger("MainForm", "Width", g.width());
    int h = ini.ReadInteger("MainForm", "Height", g.height());
    int left = ini.ReadInteger("MainForm", "Left", g.left());
    int top = ini.ReadInteger("MainForm", "Top", g.top());
    if (w > 100 && h > 100)
        form.setGeometry(left, top, w, h);
    switch (ini.ReadInteger("MainForm", "WindowState", wsNormal)) {
    case wsMinimized:
        form.setWindowState(Qt::WindowMinimized);
        break;
    case wsMaximized:
        form.setWindowState(Qt::WindowMaximized);
        break;
    default:
        break;
    }
    for (const char* name : { "MaximizeInputPanel2", "SplitHorizontal", "SplitVertical" })
        if (ini.ValueExists(name, "Down"))
            form.action(name)->setChecked(ini.ReadBool(name, "Down", false));
    form.setDialogFolder(QString::fromStdString(ini.ReadString("Dialogs", "Last Folder", "")));
}

void PropertyStore::restoreSplit(TMainForm& form, const QString& path)
{
    // After the split's orientation is set: the stored size is across the split it was saved in.
    IniFile ini(path.toStdString());
    auto* splitter = qobject_cast<QSplitter*>(form.outputPanel()->parentWidget());
    if (!splitter)
        return;
    const bool bottom = ini.ReadString("JzOutput", "Align", "alRight") == "alBottom";
    const int size = ini.ReadInteger("JzOutput", bottom ? "Height" : "Width", 0);
    if (bottom == (splitter->orientation() == Qt::Vertical) && size > 0)
        SplitRestore::Restore(*splitter, size);
    // The list of files to convert, as wide as it was left (never a sliver).
    const int listWidth = ini.ReadInteger("MultipleFilesList", "Width", 0);
    if (QSplitter* list = listSplitter(form); list && listWidth > 0)
        SplitRestore::Restore(*list, listWidth);
}

}  // namespace lumatype::app
