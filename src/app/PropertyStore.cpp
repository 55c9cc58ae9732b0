#include "app/PropertyStore.h"

#include "app/MainForm.h"
#include "platform/IniFile.h"

#include <QAction>
#include <QFile>
#include <QSplitter>

namespace lumatype::app {
namespace {

enum WindowStateValue { wsNormal = 0, wsMinimized = 1, wsMaximized = 2 };

}  // namespace

void PropertyStore::save(TMainForm& form, const QString& path)
{
    // The store recreates the file each time.
    QFile::remove(path);
    IniFile ini(path.toStdString());
    ini.BeginUpdate();
    QWidget* output = form.outputPanel();
    auto* splitter = qobject_cast<QSplitter*>(output->parentWidget());
    bool bottom = splitter && splitter->orientation() == Qt::Vertical;
    ini.WriteString("JzOutput", "Align", bottom ? "alBottom" : "alRight");
    ini.WriteInteger("JzOutput", "Height", output->height());
    ini.WriteInteger("JzOutput", "Width", output->width());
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
    int outWidth = ini.ReadInteger("JzOutput", "Width", 0);
    int outHeight = ini.ReadInteger("JzOutput", "Height", 0);
    if (auto* splitter = qobject_cast<QSplitter*>(form.outputPanel()->parentWidget())) {
        bool bottom = ini.ReadString("JzOutput", "Align", "alRight") == "alBottom";
        int size = bottom ? outHeight : outWidth;
        int total = bottom ? splitter->height() : splitter->width();
        if (size > 0 && size < total)
            splitter->setSizes({ total - size, size });
    }
    for (const char* name : { "MaximizeInputPanel2", "SplitHorizontal", "SplitVertical" })
        if (ini.ValueExists(name, "Down"))
            form.action(name)->setChecked(ini.ReadBool(name, "Down", false));
}

}  // namespace lumatype::app
