#include "AppTestSupport.h"
#include "X11Input.h"
#include "app/ClipboardDocument.h"
#include "app/HotKeyManager.h"
#include "app/OptionsDlg.h"
#include "app/SourceEditor.h"
#include "platform/IniFile.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QKeySequenceEdit>
#include <QMenu>
#include <QMimeData>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace lumatype;
using namespace lumatype::app;
using namespace lumatype::test;

namespace {

// Text in several scripts stays itself in every form.
const char* const kSnippet
    = "<html><body><p class=\"x\">hello &amp; <b>bold</b> caf\u00e9 \u03a9\u043c\u0435\u0433\u0430</p></body></html>\n";

}  // namespace

TEST(ClipboardHotKeys, ConvertPutsRtfHtmlAndAPictureOnTheClipboard)
{
    TestDataFolder data;
    // The user's "open after export" and setup dialog preferences do not reach the clipboard's picture.
    writeFile(data.file("Options.ini"), "[General]\nOpen After Export=1\nShow Setup Dialog=1\n");
    Window w;
    QApplication::clipboard()->setText(kSnippet);
    w.form->ConvertClipboard();
    EXPECT_TRUE(w.errors.empty()) << (w.errors.empty() ? "" : w.errors[0].toStdString());
    EXPECT_EQ(w.form->inputEditor()->text().toStdString(), kSnippet);

    const QMimeData* clip = QApplication::clipboard()->mimeData();
    ASSERT_NE(clip, nullptr);
    for (const char* format : { "text/rtf", "text/html", "image/png", "text/plain" })
        EXPECT_TRUE(clip->hasFormat(format)) << format << ": " << clip->formats().join(", ").toStdString();
    const QByteArray rtf = clip->data("text/rtf");
    EXPECT_TRUE(rtf.startsWith("{\\rtf1")) << rtf.left(40).toStdString();
    EXPECT_TRUE(rtf.trimmed().endsWith('}'));
    EXPECT_TRUE(rtf.contains("\\cf"));  // coloured runs
    EXPECT_TRUE(clip->html().contains("bold"));
    for (const char* word : { "caf\u00e9", "\u03a9\u043c\u0435\u0433\u0430" })
        EXPECT_TRUE(clip->html().contains(QString::fromUtf8(word))) << word;
    // The RTF writes each letter outside ASCII as a \u escape, with é in the ANSI code page after it
    // and "?" after the Greek and Cyrillic letters.
    EXPECT_TRUE(rtf.contains("caf\\u233\\'E9")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\u937\\'3F\\u1084\\'3F")) << rtf.toStdString();
    EXPECT_TRUE(clip->html().contains("color")) << clip->html().left(300).toStdString();
    EXPECT_EQ(clip->text().toStdString(), kSnippet);

    // The picture is a PNG file an independent checker accepts, of a page with dark text on it.
    const QByteArray png = clip->data("image/png");
    const std::string pngFile = data.file("clip.png");
    writeFile(pngFile, std::string(png.constData(), size_t(png.size())));
    if (haveProgram("pngcheck")) {
        auto check = runProgram("pngcheck", { pngFile });
        EXPECT_EQ(check.status, 0) << check.out;
    }
    QImage image = QImage::fromData(png, "PNG");
    ASSERT_FALSE(image.isNull());
    bool dark = false;
    for (int y = 0; y < image.height() && !dark; y += 2)
        for (int x = 0; x < image.width() && !dark; ++x)
            dark = qGray(image.pixel(x, y)) < 100;
    EXPECT_TRUE(dark);
    // The RTF is readable by an independent reader and holds the text.
    if (haveProgram("unrtf")) {
        const std::string rtfFile = data.file("clip.rtf");
        writeFile(rtfFile, std::string(rtf.constData(), size_t(rtf.size())));
        auto text = runProgram("unrtf", { "--text", rtfFile });
        EXPECT_EQ(text.status, 0);
        EXPECT_NE(text.out.find("hello"), std::string::npos) << text.out;
    }
}

TEST(ClipboardHotKeys, IndentPutsTheIndentedTextBackOnTheClipboard)
{
    TestDataFolder data;
    Window w;
    w.form->pageControl()->setCurrentIndex(1);  // the hot key works whichever tab is shown
    QApplication::clipboard()->setText("<html><head><title>t</title></head><body><p>one<p>two</body></html>");
    w.form->IndentClipboard();
    EXPECT_TRUE(w.errors.empty()) << (w.errors.empty() ? "" : w.errors[0].toStdString());
    EXPECT_EQ(w.form->pageControl()->currentIndex(), 0);
    const QString indented = QApplication::clipboard()->text();
    EXPECT_EQ(indented, w.form->outputEditor()->text());
    EXPECT_TRUE(indented.contains("</p>")) << indented.toStdString();  // the formatter closed the paragraphs
    EXPECT_TRUE(indented.contains('\n'));
}

TEST(ClipboardHotKeys, TheInputIsReplacedEvenWhenTheSaveQuestionIsCancelled)
{
    TestDataFolder data;
    const std::string page = data.file("page.html");
    writeFile(page, "<p>mine</p>\n");
    Window w;
    w.form->loadInput(QString::fromStdString(page));
    w.form->inputEditor()->append("<p>changed</p>\n");
    w.dialogs->answers = { QMessageBox::Cancel };
    QApplication::clipboard()->setText("<p>from the clipboard</p>");
    w.form->ConvertClipboard();
    ASSERT_EQ(w.questions.size(), 1u);
    EXPECT_EQ(w.form->inputEditor()->text().toStdString(), "<p>from the clipboard</p>");
    EXPECT_EQ(readFile(page), "<p>mine</p>\n");
    // The pasted text is a new, unnamed document: saving it asks for a name.
    EXPECT_EQ(w.form->currentFile(), "");
    w.trigger("SaveFile");
    EXPECT_EQ(readFile(page), "<p>mine</p>\n");
    // The emptying and the paste are undoable.
    w.form->inputEditor()->undo();
    w.form->inputEditor()->undo();
    EXPECT_TRUE(w.form->inputEditor()->text().contains("changed"));
}

// The formatter's wait turns the event loop: a second press meanwhile is ignored, not a run
// started inside the first that replaces its input.
TEST(ClipboardHotKeys, ASecondPressDuringAnIndentIsIgnored)
{
    TestDataFolder data;
    const std::string runs = data.file("runs.log");
    std::filesystem::remove(data.file("tidy"));
    writeFile(data.file("tidy"), "#!/bin/sh\necho run >> " + runs + "\nsleep 1\nexec /usr/bin/tidy \"$@\"\n");
    ASSERT_EQ(chmod(data.file("tidy").c_str(), 0755), 0);
    Window w;
    QApplication::clipboard()->setText("<p>first");
    bool pressedDuringRun = false;
    QTimer::singleShot(300, w.form.get(), [&] {
        pressedDuringRun = true;
        QApplication::clipboard()->setText("<p>second");
        w.form->IndentClipboard();
        w.form->ConvertClipboard();
    });
    w.form->IndentClipboard();
    EXPECT_TRUE(pressedDuringRun);
    EXPECT_EQ(readFile(runs), "run\n");
    EXPECT_EQ(w.form->inputEditor()->text().toStdString(), "<p>first");
    EXPECT_TRUE(w.form->outputEditor()->text().contains("first"));
}

TEST(ClipboardHotKeys, EmptyClipboardLeavesTheClipboardAlone)
{
    TestDataFolder data;
    Window w;
    QApplication::clipboard()->clear();
    w.form->ConvertClipboard();
    w.form->IndentClipboard();
    EXPECT_TRUE(w.errors.empty());
    EXPECT_TRUE(w.form->inputEditor()->isEmptyText());
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
}

TEST(TrayIcon, MinimizeToTrayAndBack)
{
    TestDataFolder data;
    Window w;
    QMenu* menu = w.form->menu("TrayMenu");
    ASSERT_NE(menu, nullptr);
    QStringList entries;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            entries << a->text();
    EXPECT_EQ(entries, (QStringList { "&Restore", "&Indent Clipboard", "&Convert Clipboard", "E&xit" }));
    EXPECT_EQ(w.form->action("MinimizeToSystemTray")->shortcut().toString().toStdString(), "Esc");
    w.trigger("MinimizeToSystemTray");
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        EXPECT_TRUE(w.form->trayIcon()->isVisible());
        EXPECT_FALSE(w.form->isVisible());
    } else {
        EXPECT_TRUE(w.form->isMinimized());  // nowhere to come back from: only minimized
    }
    w.form->CoolTrayIconClick();
    EXPECT_TRUE(w.form->isVisible());
    EXPECT_FALSE(w.form->isMinimized());
    // Without system-wide keys the tray menu stays, as the place of their actions.
    EXPECT_EQ(w.form->trayIcon()->isVisible(), !HotKeyManager::available() && QSystemTrayIcon::isSystemTrayAvailable());
}

namespace {

constexpr unsigned controlL = 0xFFE3, shiftL = 0xFFE1, asterisk = '*';

}  // namespace

// The default indent key "Ctrl+*" is the chord a user types for it (Ctrl+Shift+8 on a US
// keyboard), never Ctrl+8, which other programs use.
TEST(X11HotKeys, TheDefaultIndentKeyIsTheChordAsTyped)
{
    TestDataFolder data;
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs an X server (run by the app_x11 test under Xvfb)";
    Window w;
    ASSERT_NE(w.form->indentHotKeyId(), 0);
    const unsigned eight = '8';
    ASSERT_EQ(X11Keycode(eight), X11Keycode(asterisk)) << "a keyboard where * is Shift+8";
    QApplication::clipboard()->setText("<p>one<p>two");
    x11Press({ controlL, eight });
    QTest::qWait(300);
    EXPECT_TRUE(w.form->outputEditor()->isEmptyText()) << "Ctrl+8 was taken";
    x11Press({ controlL, shiftL, asterisk });
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.form->outputEditor()->isEmptyText(); }, 10000));
}

// Under an X server (the app_x11 test runs this binary under Xvfb), a key changed in the
// Options dialog indents the clipboard at once, and the old key no longer does.
TEST(X11HotKeys, AChangedIndentKeyWorksAtOnce)
{
    TestDataFolder data;
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs an X server (run by the app_x11 test under Xvfb)";
    Window w;
    ASSERT_NE(w.form->indentHotKeyId(), 0);
    const int oldId = w.form->indentHotKeyId();
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TOptionsDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->HotKey1->setKeySequence(QKeySequence("Ctrl+Shift+F12"));
        dialog->OKBtnClick();
    });
    w.trigger("Options");
    EXPECT_NE(w.form->indentHotKeyId(), 0);
    EXPECT_NE(w.form->indentHotKeyId(), oldId);
    EXPECT_EQ(IniFile(data.file("Options.ini")).ReadString("General", "Indent HotKey", ""), "Ctrl+Shift+F12");

    const unsigned f12 = 0xFFC9;
    QApplication::clipboard()->setText("<p>one<p>two");
    // The old key (Ctrl+*) does nothing now.
    x11Press({ controlL, X11Keycode(asterisk) ? asterisk : f12 });
    QTest::qWait(300);
    EXPECT_TRUE(w.form->outputEditor()->isEmptyText());
    // The new one indents.
    x11Press({ controlL, shiftL, f12 });
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.form->outputEditor()->isEmptyText(); }, 10000));
    EXPECT_EQ(w.form->inputEditor()->text().toStdString(), "<p>one<p>two");
    EXPECT_TRUE(QApplication::clipboard()->text().contains("</p>")) << QApplication::clipboard()->text().toStdString();
}
