#pragma once
// Shared pieces of the window tests: the application object (offscreen), a data folder per
// test, and dialogs that answer from a script instead of a person.
#include "app/EditorTextStyles.h"
#include "app/MainForm.h"
#include "app/PrintDialogs.h"
#include "app/UserDialogs.h"
#include "support/TestPaths.h"

#include <QApplication>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QProgressDialog;

namespace lumatype::test {

// Stop and Cancel are seen at a large page's next page. The sanitizer build lays pages out many
// times slower (a check every page is the same, the page takes longer): there it has more time.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 kStopWithinMs = 20000;
#else
constexpr qint64 kStopWithinMs = 1000;
#endif

// The progress dialog of the running background job, while it shows.
QProgressDialog* visibleJobDialog();

QApplication& application();

class ScriptedDialogs : public app::UserDialogs {
public:
    struct Asked {
        QString caption;
        QString text;
    };
    // A button pressed in a Find or Replace dialog, with the fields as the user left them.
    struct SearchStep {
        app::SearchAction action;
        app::SearchOptions options;
    };
    std::deque<QMessageBox::StandardButton> answers;  // next answers to questions
    std::deque<QStringList> openAnswers;              // an empty list cancels
    std::deque<QString> saveAnswers;                  // an empty name cancels
    std::deque<SearchStep> searchSteps;               // pressed, in order, in the next search dialog
    std::deque<QColor> colorAnswers;                  // an invalid colour cancels
    std::deque<app::FolderChoice> folderAnswers;      // an empty folder cancels
    // Plays the Editor Options dialog: changes the values and returns true for OK. None: Cancel.
    std::function<bool(app::EditorTextStyles&)> editStyles;
    std::vector<QString> searchDialogs;                  // "Find" or "Replace", for each dialog shown
    std::vector<app::SearchOptions> searchDialogFields;  // the fields each search dialog opened with
    std::vector<Asked>* questions;                       // every question asked
    std::vector<Asked>* notices;                         // every information box
    std::vector<QString>* errors;                        // every error box
    std::vector<QString>* saveFilters;
    std::vector<QString> dialogStarts;  // where each open or save dialog was asked to start

    ScriptedDialogs(std::vector<Asked>* q, std::vector<Asked>* n, std::vector<QString>* e, std::vector<QString>* f)
        : questions(q)
        , notices(n)
        , errors(e)
        , saveFilters(f)
    {
    }

    QMessageBox::StandardButton question(QWidget*, const QString& caption, const QString& text,
        QMessageBox::StandardButtons, QMessageBox::StandardButton def) override
    {
        questions->push_back({ caption, text });
        if (answers.empty())
            return def;
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
    void information(QWidget*, const QString& caption, const QString& text) override
    {
        notices->push_back({ caption, text });
    }
    void error(QWidget*, const QString& text) override { errors->push_back(text); }
    std::optional<app::FolderChoice> chooseFolder(QWidget*, const QString&) override
    {
        if (folderAnswers.empty())
            return std::nullopt;
        app::FolderChoice choice = folderAnswers.front();
        folderAnswers.pop_front();
        if (choice.folder.isEmpty())
            return std::nullopt;
        return choice;
    }
    std::optional<QStringList> openFiles(QWidget*, const QString& start, const QString&, bool) override
    {
        dialogStarts.push_back(start);
        QStringList a = take(openAnswers);
        if (a.isEmpty())
            return std::nullopt;
        return a;
    }
    std::optional<QString> saveFile(QWidget*, const QString& start, const QString& filter) override
    {
        dialogStarts.push_back(start);
        saveFilters->push_back(filter);
        QString a = take(saveAnswers);
        if (a.isEmpty())
            return std::nullopt;
        return a;
    }
    void find(QWidget*, app::SearchOptions& options, const app::SearchHandler& act) override
    {
        playSearch("Find", options, act);
    }
    void replace(QWidget*, app::SearchOptions& options, const app::SearchHandler& act) override
    {
        playSearch("Replace", options, act);
    }
    QColor chooseColor(QWidget*, const QColor&) override { return take(colorAnswers); }
    bool editorOptions(QWidget*, app::EditorTextStyles& styles) override { return editStyles && editStyles(styles); }
    // Print dialogs that show nothing: each is counted by name ("PageSetup", "Preview", "Print")
    // in printDialogsShown and cancelled.
    std::vector<QString> printDialogsShown;
    std::unique_ptr<app::PrintDialogs> printDialogs() override;

private:
    template <typename T> static T take(std::deque<T>& queue)
    {
        if (queue.empty())
            return T();
        T a = queue.front();
        queue.pop_front();
        return a;
    }
    void playSearch(const QString& name, app::SearchOptions& options, const app::SearchHandler& act)
    {
        searchDialogs.push_back(name);
        searchDialogFields.push_back(options);
        while (!searchSteps.empty()) {
            SearchStep step = take(searchSteps);
            options = step.options;
            act(step.action, step.options);
        }
    }
};

// A data folder for one test: the built data folder's configuration list, plus given files.
class TestDataFolder {
public:
    TestDataFolder(bool withConfigList = true);
    ~TestDataFolder();
    std::string path() const { return dir_.path().string() + "/"; }
    std::string file(const std::string& name) const { return dir_.file(name); }

private:
    TempDir dir_;
};

// The main window with scripted dialogs, shown and past its start-up.
struct Window {
    std::vector<ScriptedDialogs::Asked> questions, notices;
    std::vector<QString> errors, saveFilters;
    ScriptedDialogs* dialogs;
    std::unique_ptr<app::TMainForm> form;
    std::vector<QString> unavailable;  // commands that said they are not available

    explicit Window(QStringList args = {});
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    void trigger(const char* name) { form->action(name)->trigger(); }
    // Gives the widget the keyboard focus in the active window.
    void focus(QWidget* w);
};

}  // namespace lumatype::test
