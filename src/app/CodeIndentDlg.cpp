#include "app/CodeIndentDlg.h"

#include "app/Mnemonics.h"

#include "app/UserDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <climits>

namespace lumatype::app {
namespace {

constexpr int kRowRole = Qt::UserRole + 1;

}  // namespace

TCodeIndentDlg::TCodeIndentDlg(UserDialogs& dialogs, std::string dataFolder, QWidget* parent)
    : QDialog(parent)
    , dialogs_(dialogs)
    , model_(std::move(dataFolder))
{
    setObjectName("CodeIndentDlg");
    setWindowTitle("Code Formatting Options");
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(551, 560);
    auto* layout = new QGridLayout(this);
    auto* nameLbl = new QLabel("&Name :", this);
    Edit = new QLineEdit(this);
    Edit->setMinimumWidth(390);
    nameLbl->setBuddy(Edit);
    OKBtn = new QPushButton("&OK", this);
    OKBtn->setDefault(true);
    OKBtn->setEnabled(false);
    CancelBtn = new QPushButton("&Cancel", this);
    auto* settingsLbl = new QLabel("&Settings:", this);
    cxVerticalGrid = new QTreeWidget(this);
    cxVerticalGrid->setObjectName("cxVerticalGrid");
    cxVerticalGrid->setColumnCount(2);
    // Whole descriptions: the text wraps in a column the user can widen, rows grow to fit.
    cxVerticalGrid->setHeaderLabels({ "Option", "Value" });
    cxVerticalGrid->setWordWrap(true);
    cxVerticalGrid->setUniformRowHeights(false);
    cxVerticalGrid->setTextElideMode(Qt::ElideNone);
    cxVerticalGrid->header()->setSectionResizeMode(0, QHeaderView::Interactive);
    cxVerticalGrid->header()->setStretchLastSection(true);
    cxVerticalGrid->header()->resizeSection(0, 278);
    connect(cxVerticalGrid->header(), &QHeaderView::sectionResized, cxVerticalGrid,
        [this] { cxVerticalGrid->doItemsLayout(); });
    cxVerticalGrid->setMinimumSize(430, 483);
    settingsLbl->setBuddy(cxVerticalGrid);
    layout->addWidget(nameLbl, 0, 0);
    layout->addWidget(Edit, 0, 1);
    layout->addWidget(OKBtn, 0, 2);
    layout->addWidget(CancelBtn, 1, 2, Qt::AlignTop);
    layout->addWidget(settingsLbl, 1, 0, 1, 2);
    layout->addWidget(cxVerticalGrid, 2, 0, 1, 2);

    connect(Edit, &QLineEdit::textChanged, this, &TCodeIndentDlg::EditChange);
    connect(OKBtn, &QPushButton::clicked, this, &TCodeIndentDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TCodeIndentDlg::CancelBtnClick);
    connect(cxVerticalGrid, &QTreeWidget::currentItemChanged, this,
        [this](QTreeWidgetItem* current, QTreeWidgetItem*) { cxVerticalGridItemChanged(current); });
    MakeMnemonicsUnique(*this);
}

void TCodeIndentDlg::LoadConfiguration(const QString& argument)
{
    try {
        model_.LoadConfiguration(argument.toStdString());
    } catch (const std::exception& e) {
        fillGrid();
        dialogs_.error(this, QString::fromStdString(e.what()));
        return;
    }
    fillGrid();
}

void TCodeIndentDlg::UnlockName()
{
    model_.SetNameEnabled(true);
    Edit->setEnabled(true);
    Edit->clear();
}

void TCodeIndentDlg::fillGrid()
{
    filling_ = true;
    Edit->setText(QString::fromStdString(model_.Name()));
    Edit->setEnabled(model_.NameEnabled());
    EditChange();
    cxVerticalGrid->clear();
    const auto& rows = model_.Rows();
    editors_.assign(rows.size(), nullptr);
    std::vector<QTreeWidgetItem*>& items = items_;
    items.assign(rows.size(), nullptr);
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        QTreeWidgetItem* parent = row.parent >= 0 ? items[static_cast<size_t>(row.parent)] : nullptr;
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(cxVerticalGrid);
        items[i] = item;
        item->setText(0, QString::fromStdString(row.caption));
        if (!row.isCategory && row.tag >= 0) {
            // The option's name beside its description (descriptions alone often read alike), and
            // both whole in the tip, however narrow the column.
            const QString name = QString::fromStdString(model_.SectionNames()[static_cast<size_t>(row.tag)]);
            item->setText(0, name + ": " + QString::fromStdString(row.caption));
            const QString tip = name + "\n\n" + QString::fromStdString(row.caption);
            item->setToolTip(0, tip);
            item->setToolTip(1, tip);
        }
        item->setData(0, kRowRole, static_cast<qulonglong>(i));
        if (row.isCategory) {
            QFont f = item->font(0);
            f.setBold(true);
            item->setFont(0, f);
            item->setFirstColumnSpanned(true);
            continue;
        }
        QWidget* editor = nullptr;
        const QString value = QString::fromStdString(row.value);
        switch (row.editor) {
        case OptionEditor::Boolean: {
            auto* box = new QCheckBox;
            box->setChecked(value == "1");
            connect(box, &QCheckBox::toggled, this, [this, i](bool on) { EditValueChanged(i, on ? "1" : "0"); });
            editor = box;
            break;
        }
        case OptionEditor::Numeric: {
            auto* spin = new QSpinBox;
            spin->setRange(INT_MIN, INT_MAX);
            spin->setAlignment(Qt::AlignHCenter);
            spin->setValue(value.toInt());
            if (value.isEmpty())
                spin->clear();
            connect(spin, &QSpinBox::valueChanged, this, [this, i](int v) { EditValueChanged(i, QString::number(v)); });
            editor = spin;
            break;
        }
        case OptionEditor::Text: {
            if (!row.choices.empty()) {
                // The formatter's choices in a list; other text can still be typed.
                auto* combo = new QComboBox;
                combo->setEditable(true);
                for (const auto& choice : row.choices)
                    combo->addItem(QString::fromStdString(choice));
                combo->setCurrentText(value);
                connect(combo, &QComboBox::currentTextChanged, this,
                    [this, i](const QString& text) { EditValueChanged(i, text); });
                editor = combo;
                break;
            }
            auto* line = new QLineEdit(value);
            connect(line, &QLineEdit::editingFinished, this, [this, i, line] {
                if (line->isModified())
                    EditValueChanged(i, line->text());
                line->setModified(false);
            });
            editor = line;
            break;
        }
        }
        cxVerticalGrid->setItemWidget(item, 1, editor);
        editors_[i] = editor;
    }
    cxVerticalGrid->expandAll();
    filling_ = false;
}

QWidget* TCodeIndentDlg::editorOf(size_t row) const { return row < editors_.size() ? editors_[row] : nullptr; }

void TCodeIndentDlg::EditChange()
{
    model_.SetName(Edit->text().trimmed().toStdString());
    OKBtn->setEnabled(model_.OKEnabled());
}

void TCodeIndentDlg::EditValueChanged(size_t row, const QString& value)
{
    if (filling_)
        return;
    try {
        model_.SetValue(row, value.toStdString());
    } catch (const std::exception& e) {
        dialogs_.error(this, QString::fromStdString(e.what()));
    }
}

void TCodeIndentDlg::cxVerticalGridItemChanged(QTreeWidgetItem* current)
{
    if (!current)
        return;
    size_t row = current->data(0, kRowRole).toULongLong();
    if (auto text = model_.CodeExample(row))
        example_ = QString::fromStdString(*text);
}

void TCodeIndentDlg::OKBtnClick()
{
    std::vector<std::string> none;
    try {
        saved_ = model_.OK(ConfigurationList ? *ConfigurationList : none) || saved_;
    } catch (const std::exception& e) {
        dialogs_.error(this, QString::fromStdString(e.what()));
        return;  // the dialog stays open so nothing typed is lost
    }
    accept();
}

void TCodeIndentDlg::CancelBtnClick()
{
    std::vector<std::string> none;
    auto ask = [this] {
        auto answer = dialogs_.question(this, kSaveConfigurationCaption, kSaveConfigurationQuestion,
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
        return answer == QMessageBox::Yes ? SaveAnswer::Yes
            : answer == QMessageBox::No   ? SaveAnswer::No
                                          : SaveAnswer::Cancel;
    };
    try {
        saved_ = model_.Cancel(ask, ConfigurationList ? *ConfigurationList : none) || saved_;
    } catch (const std::exception& e) {
        dialogs_.error(this, QString::fromStdString(e.what()));
    }
    QDialog::reject();
}

void TCodeIndentDlg::reject() { CancelBtnClick(); }

void TCodeIndentDlg::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    QWidget* focused = focusWidget();
    if (enter && event->modifiers() == Qt::NoModifier && focused
        && (focused == cxVerticalGrid || cxVerticalGrid->isAncestorOf(focused))) {
        focusNextCell();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

int TCodeIndentDlg::rowOfFocus() const
{
    QWidget* focused = focusWidget();
    for (size_t i = 0; i < editors_.size(); ++i)
        if (editors_[i] && focused && (editors_[i] == focused || editors_[i]->isAncestorOf(focused)))
            return static_cast<int>(i);
    QTreeWidgetItem* current = cxVerticalGrid->currentItem();
    return current ? static_cast<int>(current->data(0, kRowRole).toULongLong()) : -1;
}

void TCodeIndentDlg::focusNextCell()
{
    // The option row below in the grid's order, round to the first after the last.
    int row = rowOfFocus();
    QTreeWidgetItem* item = row >= 0 ? items_[static_cast<size_t>(row)] : nullptr;
    for (size_t step = 0; step <= items_.size(); ++step) {
        item = item ? cxVerticalGrid->itemBelow(item) : nullptr;
        if (!item)
            item = cxVerticalGrid->topLevelItemCount() > 0 ? cxVerticalGrid->topLevelItem(0) : nullptr;
        if (!item)
            return;
        if (QWidget* editor = editorOf(item->data(0, kRowRole).toULongLong())) {
            cxVerticalGrid->setCurrentItem(item);
            editor->setFocus();
            if (auto* line = qobject_cast<QLineEdit*>(editor))
                line->selectAll();
            return;
        }
    }
}

}  // namespace lumatype::app
