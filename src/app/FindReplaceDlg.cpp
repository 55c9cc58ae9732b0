#include "app/FindReplaceDlg.h"

#include "app/Mnemonics.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lumatype::app {

TFindReplaceDlg::TFindReplaceDlg(Mode mode, const SearchOptions& initial, SearchHandler handler, QWidget* parent)
    : QDialog(parent)
    , handler_(std::move(handler))
{
    const bool replace = mode == Mode::Replace;
    setObjectName(replace ? "ReplaceDlg" : "FindDlg");
    setWindowTitle(replace ? "Replace" : "Find");
    auto* fields = new QGridLayout;
    FindEdit = new QLineEdit(initial.text, this);
    auto* findLbl = new QLabel("Fi&nd what:", this);
    findLbl->setBuddy(FindEdit);
    fields->addWidget(findLbl, 0, 0);
    fields->addWidget(FindEdit, 0, 1);
    if (replace) {
        ReplaceEdit = new QLineEdit(initial.replaceWith, this);
        auto* replaceLbl = new QLabel("Re&place with:", this);
        replaceLbl->setBuddy(ReplaceEdit);
        fields->addWidget(replaceLbl, 1, 0);
        fields->addWidget(ReplaceEdit, 1, 1);
    }
    MatchCase = new QCheckBox("Match &case", this);
    MatchCase->setChecked(initial.matchCase);
    WholeWord = new QCheckBox("Match &whole word only", this);
    WholeWord->setChecked(initial.wholeWord);
    auto* direction = new QGroupBox("Direction", this);
    Up = new QRadioButton("&Up", direction);
    Down = new QRadioButton("&Down", direction);
    (initial.forward ? Down : Up)->setChecked(true);
    auto* directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(Up);
    directionLayout->addWidget(Down);
    auto* checks = new QVBoxLayout;
    checks->addWidget(WholeWord);
    checks->addWidget(MatchCase);
    auto* optionRow = new QHBoxLayout;
    optionRow->addLayout(checks);
    optionRow->addWidget(direction);
    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addLayout(optionRow);

    auto* buttons = new QVBoxLayout;
    FindNextBtn = new QPushButton("&Find Next", this);
    FindNextBtn->setDefault(true);
    buttons->addWidget(FindNextBtn);
    connect(FindNextBtn, &QPushButton::clicked, this, [this] { act(SearchAction::FindNext); });
    if (replace) {
        ReplaceBtn = new QPushButton("&Replace", this);
        ReplaceAllBtn = new QPushButton("Replace &All", this);
        buttons->addWidget(ReplaceBtn);
        buttons->addWidget(ReplaceAllBtn);
        connect(ReplaceBtn, &QPushButton::clicked, this, [this] { act(SearchAction::Replace); });
        connect(ReplaceAllBtn, &QPushButton::clicked, this, [this] { act(SearchAction::ReplaceAll); });
    }
    CancelBtn = new QPushButton("Cancel", this);
    buttons->addWidget(CancelBtn);
    buttons->addStretch();
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    connect(FindEdit, &QLineEdit::textChanged, this, &TFindReplaceDlg::updateButtons);
    updateButtons();
    FindEdit->selectAll();
    FindEdit->setFocus();
    MakeMnemonicsUnique(*this);
}

SearchOptions TFindReplaceDlg::options() const
{
    SearchOptions o;
    o.text = FindEdit->text();
    o.replaceWith = ReplaceEdit ? ReplaceEdit->text() : QString();
    o.matchCase = MatchCase->isChecked();
    o.wholeWord = WholeWord->isChecked();
    o.forward = Down->isChecked();
    return o;
}

QPushButton* TFindReplaceDlg::button(SearchAction action) const
{
    switch (action) {
    case SearchAction::FindNext:
        return FindNextBtn;
    case SearchAction::Replace:
        return ReplaceBtn;
    case SearchAction::ReplaceAll:
        return ReplaceAllBtn;
    }
    return nullptr;
}

void TFindReplaceDlg::act(SearchAction action)
{
    if (!FindEdit->text().isEmpty() && handler_)
        handler_(action, options());
}

void TFindReplaceDlg::updateButtons()
{
    const bool any = !FindEdit->text().isEmpty();
    for (QPushButton* b : { FindNextBtn, ReplaceBtn, ReplaceAllBtn })
        if (b)
            b->setEnabled(any);
}

}  // namespace lumatype::app
