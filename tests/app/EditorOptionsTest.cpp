#include "AppTestSupport.h"
#include "app/EditorOptionsDlg.h"
#include "app/QtColor.h"
#include "app/SourceEditor.h"
#include "platform/IniFile.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>
#include <gtest/gtest.h>

using namespace lumatype;
using namespace lumatype::app;
using namespace lumatype::test;

namespace {

TTextStyle& styleNamed(EditorTextStyles& v, const std::string& name)
{
    for (TTextStyle& s : v.styles)
        if (s.Name == name)
            return s;
    throw std::runtime_error("no style " + name);
}

TTextStyle defaultStyle(const std::string& name)
{
    EditorTextStyles v = DefaultTextStyles();
    return styleNamed(v, name);
}

// The colour an editor shows the text at `needle` in.
QColor colourAt(SourceEditor* ed, const char* needle)
{
    ed->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0, -1);
    long pos = ed->text().toUtf8().indexOf(needle);
    long style = ed->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, pos);
    long bgr = ed->SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, style);
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

}  // namespace

TEST(EditorOptions, NewStylesShowInBothEditorsAtOnceAndComeBackNextRun)
{
    TestDataFolder data;
    const char* page = "<p class=\"x\">text</p>\n";
    {
        Window w;
        w.form->inputEditor()->setText(page);
        w.form->outputEditor()->setText(page);
        const QColor before = colourAt(w.form->inputEditor(), "p class");
        ASSERT_NE(before, QColor(255, 0, 0));
        EXPECT_EQ(w.form->action("EditorOptions")->shortcut().toString().toStdString(), "Shift+F8");

        // Cancel changes nothing and writes nothing.
        w.trigger("EditorOptions");
        EXPECT_EQ(colourAt(w.form->inputEditor(), "p class"), before);
        EXPECT_FALSE(std::filesystem::exists(data.file("EditorOptions.ini")));

        w.dialogs->editStyles = [](EditorTextStyles& v) {
            styleNamed(v, "Html tags").FontColor = RGBColor(255, 0, 0);
            return true;
        };
        w.trigger("EditorOptions");
        EXPECT_EQ(colourAt(w.form->inputEditor(), "p class"), QColor(255, 0, 0));
        EXPECT_EQ(colourAt(w.form->outputEditor(), "p class"), QColor(255, 0, 0));
        EXPECT_NE(colourAt(w.form->inputEditor(), "text"), QColor(255, 0, 0));
        EXPECT_TRUE(w.errors.empty());
    }
    // The global styles go back to their defaults; the next window restores the saved ones.
    ApplyTextStyles(DefaultTextStyles());
    Window again;
    again.form->inputEditor()->setText(page);
    EXPECT_EQ(colourAt(again.form->inputEditor(), "p class"), QColor(255, 0, 0));
    ApplyTextStyles(DefaultTextStyles());
}

TEST(EditorOptions, SavedValuesRoundTripAndUnreadableOnesKeepTheirDefaults)
{
    TempDir dir;
    const std::string path = dir.file("EditorOptions.ini");
    EXPECT_TRUE(LoadTextStyles(path) == DefaultTextStyles());  // no file yet

    EditorTextStyles v = DefaultTextStyles();
    v.font.name = "DejaVu Sans Mono";
    v.font.setSize(12);
    v.backColor = RGBColor(1, 2, 3);
    TTextStyle& comment = styleNamed(v, "Comment");
    comment.FontColor = RGBColor(10, 20, 30);
    comment.FontStyle = fsBold | fsUnderline;
    comment.UseMemoColor = false;
    comment.Color = clWindow;  // a system colour survives as such
    SaveTextStyles(v, path);
    EXPECT_TRUE(LoadTextStyles(path) == v);

    IniFile ini(path);
    ini.WriteString("Style Comment", "Font Color", "red");
    ini.WriteString("Font", "Size", "-3");
    ini.WriteString("Style Nobody", "Font Color", "$00000000");
    EditorTextStyles read = LoadTextStyles(path);
    EXPECT_EQ(styleNamed(read, "Comment").FontColor, defaultStyle("Comment").FontColor);
    EXPECT_EQ(read.font.size(), DefaultTextStyles().font.size());
    EXPECT_EQ(styleNamed(read, "Comment").FontStyle, fsBold | fsUnderline);
    EXPECT_EQ(read.styles.size(), DefaultTextStyles().styles.size());
}

TEST(EditorOptions, DialogEditsTheChosenStyle)
{
    TestDataFolder data;
    std::vector<ScriptedDialogs::Asked> q, n;
    std::vector<QString> e, f;
    ScriptedDialogs dialogs(&q, &n, &e, &f);
    TEditorOptionsDlg dialog(dialogs, DefaultTextStyles());
    QListWidget* list = dialog.styleList();
    ASSERT_EQ(static_cast<size_t>(list->count()), DefaultTextStyles().styles.size());
    auto found = list->findItems("Comment", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    list->setCurrentItem(found[0]);
    EXPECT_TRUE(dialog.fontStyleBox(fsItalic)->isChecked());
    EXPECT_FALSE(dialog.backColorButton()->isEnabled());  // the editor's background is used

    dialog.fontStyleBox(fsBold)->click();
    dialog.fontStyleBox(fsItalic)->click();
    dialogs.colorAnswers.push_back(QColor(0, 128, 255));
    dialog.textColorButton()->click();
    dialogs.colorAnswers.push_back(QColor());  // cancelled: no change
    dialog.textColorButton()->click();
    dialog.memoColorBox()->click();
    EXPECT_TRUE(dialog.backColorButton()->isEnabled());
    dialogs.colorAnswers.push_back(QColor(255, 255, 0));
    dialog.backColorButton()->click();

    EditorTextStyles v = dialog.styles();
    const TTextStyle& c = styleNamed(v, "Comment");
    EXPECT_EQ(c.FontStyle, fsBold);
    EXPECT_EQ(c.FontColor, RGBColor(0, 128, 255));
    EXPECT_FALSE(c.UseMemoColor);
    EXPECT_EQ(c.Color, RGBColor(255, 255, 0));
    EXPECT_EQ(styleNamed(v, "String").FontColor, defaultStyle("String").FontColor);
    EXPECT_EQ(dialog.sample()->palette().color(QPalette::WindowText), QColor(0, 128, 255));

    dialog.defaultsButton()->click();
    EXPECT_TRUE(dialog.styles() == DefaultTextStyles());
    EXPECT_TRUE(dialog.fontStyleBox(fsItalic)->isChecked());
}

// A colour theme chosen in the dialog shows at once in its list of styles; on OK both editors take
// its background, colours, line numbers and selection, and the next run keeps them.
TEST(EditorOptions, AThemeChosenInTheDialogIsPreviewedAppliedAndKept)
{
    TestDataFolder data;
    const TTheme vampire = *FindTheme(data.path(), "Vampire");
    const char* page = "<p class=\"x\">Grüße aus Köln</p>\n";
    {
        Window w;
        w.form->inputEditor()->setText(page);
        w.dialogs->editStyles = [&](EditorTextStyles& v) {
            std::vector<ScriptedDialogs::Asked> q, n;
            std::vector<QString> e, f;
            ScriptedDialogs dialogs(&q, &n, &e, &f);
            TEditorOptionsDlg dialog(dialogs, v);
            const int index = dialog.themeBox()->findText("Vampire");
            EXPECT_GT(index, 0);
            dialog.themeBox()->setCurrentIndex(index);
            emit dialog.themeBox()->activated(index);
            // The preview: each style's row in its colours on the theme's background.
            QListWidgetItem* tags = dialog.styleList()->findItems("Html tags", Qt::MatchExactly).front();
            EditorTextStyles shown = dialog.styles();
            EXPECT_EQ(tags->foreground().color(), ToQColor(styleNamed(shown, "Html tags").FontColor));
            EXPECT_EQ(tags->background().color(), ToQColor(vampire.BackColor));
            EXPECT_EQ(dialog.styles().font, v.font);  // the font stays
            v = dialog.styles();
            return true;
        };
        w.trigger("EditorOptions");
        SourceEditor* ed = w.form->inputEditor();
        const TTextStyle* tags = nullptr;
        for (const TTextStyle& s : vampire.Styles)
            tags = s.Name == "Html tags" ? &s : tags;
        ASSERT_NE(tags, nullptr);
        EXPECT_EQ(colourAt(ed, "p class"), ToQColor(tags->FontColor));
        const long style = ed->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, 1L);
        const long paper = ed->SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, style);
        EXPECT_EQ(QColor(paper & 0xFF, (paper >> 8) & 0xFF, (paper >> 16) & 0xFF), ToQColor(vampire.BackColor));
        // Past the ends of the lines too.
        const long beyond = ed->SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, long(QsciScintillaBase::STYLE_DEFAULT));
        EXPECT_EQ(QColor(beyond & 0xFF, (beyond >> 8) & 0xFF, (beyond >> 16) & 0xFF), ToQColor(vampire.BackColor));
        const long numbers = ed->SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, 33L);  // the line-number margin
        EXPECT_EQ(QColor(numbers & 0xFF, (numbers >> 8) & 0xFF, (numbers >> 16) & 0xFF), ToQColor(vampire.LineNumberColor));
        EXPECT_EQ(CurrentTextStyles().lineNumberColor, vampire.LineNumberColor);
    }
    ApplyTextStyles(DefaultTextStyles());
    Window again;
    EXPECT_EQ(CurrentTextStyles().backColor, vampire.BackColor);
    EXPECT_EQ(CurrentTextStyles().lineNumberColor, vampire.LineNumberColor);
    ApplyTextStyles(DefaultTextStyles());
}
