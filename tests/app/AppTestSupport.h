#pragma once
// Shared pieces of the window tests: the application object (offscreen), a data folder per
// test, and dialogs that answer from a script instead of a person.
#include "app/UserDialogs.h"
#include "support/TestPaths.h"

#include <QApplication>
#include <deque>
#include <string>
#include <vector>

namespace lumatype::test {

QApplication& application();

class ScriptedDialogs : public app::UserDialogs {
public:
    struct Asked {
        QString caption;
        QString text;
    };
    std::deque<QMessageBox::StandardButton> answers;  // next answers to questions
    std::deque<std::optional<QStringList>> openAnswers;
    std::deque<std::optional<QString>> saveAnswers;
    std::vector<Asked>* questions;  // every question asked
    std::vector<Asked>* notices;    // every information box
    std::vector<QString>* errors;   // every error box
    std::vector<QString>* saveFilters;

    ScriptedDialogs(std::vector<Asked>* q, std::vector<Asked>* n, std::vector<QString>* e, std::vector<QString>* f)
        : questions(q), notices(n), errors(e), saveFilters(f) {}

    QMessageBox::StandardButton question(QWidget*, const QString& caption, const QString& text,
                                         QMessageBox::StandardButtons, QMessageBox::StandardButton def) override
    {
        questions->push_back({caption, text});
        if (answers.empty())
            return def;
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
    void information(QWidget*, const QString& caption, const QString& text) override { notices->push_back({caption, text}); }
    void error(QWidget*, const QString& text) override { errors->push_back(text); }
    std::optional<QStringList> openFiles(QWidget*, const QString&, const QString&, bool) override
    {
        if (openAnswers.empty())
            return std::nullopt;
        auto a = openAnswers.front();
        openAnswers.pop_front();
        return a;
    }
    std::optional<QString> saveFile(QWidget*, const QString&, const QString& filter) override
    {
        saveFilters->push_back(filter);
        if (saveAnswers.empty())
            return std::nullopt;
        auto a = saveAnswers.front();
        saveAnswers.pop_front();
        return a;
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

} // namespace lumatype::test
