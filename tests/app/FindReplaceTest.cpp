#include "AppTestSupport.h"
#include "app/EditorSearch.h"
#include "app/FindReplaceDlg.h"
#include "app/SourceEditor.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace lumatype;
using namespace lumatype::app;
using namespace lumatype::test;

namespace {

SearchOptions options(
    const char* text, const char* with = "", bool matchCase = false, bool wholeWord = false, bool forward = true)
{
    SearchOptions o;
    o.text = QString::fromUtf8(text);
    o.replaceWith = QString::fromUtf8(with);
    o.matchCase = matchCase;
    o.wholeWord = wholeWord;
    o.forward = forward;
    return o;
}

struct Editor {
    QApplication& app = application();  // before the editor
    SourceEditor ed;
    explicit Editor(const char* text)
    {
        ed.setText(QString::fromUtf8(text));
        ed.setCursorPosition(0, 0);
    }
    std::string text() const { return ed.text().toStdString(); }
    std::string selected() const { return ed.selectedText().toStdString(); }
    long selectionStart() const { return ed.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART); }
};

}  // namespace

TEST(EditorSearch, ReplaceAllNeverSearchesItsOwnReplacements)
{
    struct Row {
        const char* text;
        SearchOptions o;
        int count;
        const char* result;
    } rows[] = {
        // Replacements that contain what is searched for: each occurrence is replaced once.
        { "<div><div>x</div></div>", options("div", "DIV"), 4, "<DIV><DIV>x</DIV></DIV>" },
        { "a{color:red}\nb{color:blue}", options("color", "background-color"), 2,
            "a{background-color:red}\nb{background-color:blue}" },
        { "aaa", options("a", "aa"), 3, "aaaaaa" },
        { "Div div DIV", options("div", "span", true), 1, "Div span DIV" },
        { "col color col-x", options("col", "C", false, true), 2, "C color C-x" },
        { "caf\xC3\xA9 caf\xC3\xA9!", options("caf\xC3\xA9", "bar"), 2, "bar bar!" },
        { "nothing here", options("div", "x"), 0, "nothing here" },
        { "abc", options("b", ""), 1, "ac" },
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        Editor e(r.text);
        EXPECT_EQ(ReplaceAllMatches(e.ed, r.o), r.count);
        EXPECT_EQ(e.text(), r.result);
    }
}

TEST(EditorSearch, ReplaceAllIsOneUndoableEdit)
{
    Editor e("div div div");
    ASSERT_EQ(ReplaceAllMatches(e.ed, options("div", "DIV")), 3);
    e.ed.undo();
    EXPECT_EQ(e.text(), "div div div");
}

TEST(EditorSearch, FindNextGoesBothWaysAndWrapsOnce)
{
    Editor e("ab xx ab xx ab");
    auto down = options("ab");
    std::vector<std::pair<long, bool>> seen;
    for (int i = 0; i < 4; ++i) {
        SearchOutcome r = FindNextMatch(e.ed, down);
        ASSERT_TRUE(r.found);
        EXPECT_EQ(e.selected(), "ab");
        seen.emplace_back(e.selectionStart(), r.wrapped);
    }
    EXPECT_EQ(seen, (std::vector<std::pair<long, bool>> { { 0, false }, { 6, false }, { 12, false }, { 0, true } }));

    auto up = options("ab", "", false, false, false);
    seen.clear();
    for (int i = 0; i < 3; ++i) {
        SearchOutcome r = FindNextMatch(e.ed, up);
        ASSERT_TRUE(r.found);
        seen.emplace_back(e.selectionStart(), r.wrapped);
    }
    EXPECT_EQ(seen, (std::vector<std::pair<long, bool>> { { 12, true }, { 6, false }, { 0, false } }));

    EXPECT_FALSE(FindNextMatch(e.ed, options("zz")).found);
    EXPECT_FALSE(FindNextMatch(e.ed, options("AB", "", true)).found);
}

TEST(EditorSearch, ReplaceReplacesTheMatchThenSelectsTheNextBeyondIt)
{
    Editor e("color; color;");
    auto o = options("color", "background-color");
    // The first press finds; the selection is not yet a match.
    ReplaceOutcome r = ReplaceAndFindNext(e.ed, o);
    EXPECT_FALSE(r.replaced);
    EXPECT_EQ(e.selectionStart(), 0);
    r = ReplaceAndFindNext(e.ed, o);
    EXPECT_TRUE(r.replaced);
    EXPECT_FALSE(r.next.wrapped);
    EXPECT_EQ(e.text(), "background-color; color;");
    EXPECT_EQ(e.selectionStart(), 18);  // the second "color", not the one inside the replacement
    r = ReplaceAndFindNext(e.ed, o);
    EXPECT_TRUE(r.replaced);
    EXPECT_EQ(e.text(), "background-color; background-color;");
    EXPECT_TRUE(r.next.wrapped);  // the next match lies in the first replacement, past the end
}

TEST(FindReplaceWindow, ReplaceAllThroughTheDialogTellsHowMany)
{
    TestDataFolder data;
    Window w;
    w.form->inputEditor()->setText("<div class=\"a\"><div>x</div></div>\n");
    w.focus(w.form->inputEditor());
    w.dialogs->searchSteps.push_back({ SearchAction::ReplaceAll, options("div", "DIV") });
    w.trigger("Replace");
    ASSERT_EQ(w.dialogs->searchDialogs, (std::vector<QString> { "Replace" }));
    EXPECT_EQ(w.form->inputEditor()->text().toStdString(), "<DIV class=\"a\"><DIV>x</DIV></DIV>\n");
    ASSERT_EQ(w.notices.size(), 1u);
    EXPECT_EQ(w.notices[0].text.toStdString(), "4 occurrences of \"div\" replaced.");

    // The next dialog opens with the last search; Find Next (F3) repeats it.
    w.dialogs->searchSteps.push_back({ SearchAction::ReplaceAll, options("nowhere", "x") });
    w.trigger("Replace");
    EXPECT_EQ(w.dialogs->searchDialogFields.back().text.toStdString(), "div");
    EXPECT_EQ(w.dialogs->searchDialogFields.back().replaceWith.toStdString(), "DIV");
    EXPECT_EQ(w.notices.back().text.toStdString(), "Search string \"nowhere\" not found.");
}

TEST(FindReplaceWindow, FindWorksOnBothEditorsAndSaysWhenItWraps)
{
    TestDataFolder data;
    Window w;
    w.form->outputEditor()->setText("one two one");
    w.focus(w.form->outputEditor());
    // Find Next with nothing searched yet opens the Find dialog.
    w.dialogs->searchSteps.push_back({ SearchAction::FindNext, options("one") });
    w.trigger("FindNext");
    ASSERT_EQ(w.dialogs->searchDialogs, (std::vector<QString> { "Find" }));
    EXPECT_EQ(w.form->outputEditor()->selectedText().toStdString(), "one");
    w.trigger("FindNext");
    EXPECT_TRUE(w.notices.empty());
    w.trigger("FindNext");
    ASSERT_EQ(w.notices.size(), 1u);
    EXPECT_EQ(w.notices[0].caption.toStdString(), "Find");
    EXPECT_EQ(w.notices[0].text.toStdString(), "The search passed the end of the text and went on from the beginning.");
    EXPECT_EQ(w.form->outputEditor()->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART), 0);

    // Replace refuses the read-only output.
    w.trigger("Replace");
    EXPECT_EQ(w.dialogs->searchDialogs.size(), 1u);
}

TEST(FindReplaceDialog, ButtonsActWithTheFieldsAndStayOpen)
{
    application();
    std::vector<std::pair<SearchAction, SearchOptions>> pressed;
    TFindReplaceDlg dialog(TFindReplaceDlg::Mode::Replace, options("div", "DIV", true),
        [&](SearchAction a, const SearchOptions& o) { pressed.emplace_back(a, o); });
    dialog.show();
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Replace");
    dialog.replaceBox()->setText("span");
    dialog.button(SearchAction::Replace)->click();
    dialog.button(SearchAction::ReplaceAll)->click();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(pressed.size(), 2u);
    EXPECT_EQ(pressed[0].first, SearchAction::Replace);
    EXPECT_EQ(pressed[1].first, SearchAction::ReplaceAll);
    EXPECT_EQ(pressed[1].second.text.toStdString(), "div");
    EXPECT_EQ(pressed[1].second.replaceWith.toStdString(), "span");
    EXPECT_TRUE(pressed[1].second.matchCase);
    EXPECT_TRUE(pressed[1].second.forward);
    // Nothing to find: the buttons are off.
    dialog.findBox()->clear();
    EXPECT_FALSE(dialog.button(SearchAction::FindNext)->isEnabled());

    TFindReplaceDlg find(TFindReplaceDlg::Mode::Find, options("x", "", false, true, false), {});
    EXPECT_EQ(find.replaceBox(), nullptr);
    EXPECT_EQ(find.button(SearchAction::Replace), nullptr);
    EXPECT_TRUE(find.options().wholeWord);
    EXPECT_FALSE(find.options().forward);
}
