#include "app/EditorOptionsDlg.h"

#include "app/Mnemonics.h"

#include "app/QtColor.h"
#include "app/UserDialogs.h"
#include "platform/AppPaths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace lumatype::app {
namespace {

void showSwatch(QPushButton* button, TColor color)
{
    QPixmap swatch(14, 14);
    swatch.fill(ToQColor(color));
    button->setIcon(QIcon(swatch));
}

// Marks the dialog's fields as being filled from the values for the life of the object.
class Showing {
public:
    explicit Showing(bool& flag)
        : flag_(flag)
        , old_(flag)
    {
        flag_ = true;
    }
    ~Showing() { flag_ = old_; }
    Showing(const Showing&) = delete;
    Showing& operator=(const Showing&) = delete;

private:
    bool& flag_;
    bool old_;
};

}  // namespace

TEditorOptionsDlg::TEditorOptionsDlg(UserDialogs& dialogs, EditorTextStyles values, QWidget* parent)
    : QDialog(parent)
    , dialogs_(dialogs)
    , values_(std::move(values))
{
    setObjectName("EditorOptionsDlg");
    setWindowTitle("Editor Options");

    // A theme lays its colours over the values; the font stays.
    themes_ = ListThemes(DataFolder());
    ThemeBox = new QComboBox(this);
    ThemeBox->addItem("(as set)");
    for (const TTheme& theme : themes_)
        ThemeBox->addItem(QString::fromStdString(theme.Name));
    auto* themeLbl = new QLabel("T&heme:", this);
    themeLbl->setBuddy(ThemeBox);
    auto* themeRow = new QHBoxLayout;
    themeRow->addWidget(themeLbl);
    themeRow->addWidget(ThemeBox, 1);

    auto* fontGroup = new QGroupBox("Editor font", this);
    FontName = new QFontComboBox(fontGroup);
    FontSize = new QSpinBox(fontGroup);
    FontSize->setRange(4, 72);
    EditorBackBtn = new QPushButton("&Background...", fontGroup);
    auto* fontLayout = new QHBoxLayout(fontGroup);
    auto* nameLbl = new QLabel("&Font:", fontGroup);
    nameLbl->setBuddy(FontName);
    auto* sizeLbl = new QLabel("Si&ze:", fontGroup);
    sizeLbl->setBuddy(FontSize);
    fontLayout->addWidget(nameLbl);
    fontLayout->addWidget(FontName, 1);
    fontLayout->addWidget(sizeLbl);
    fontLayout->addWidget(FontSize);
    fontLayout->addWidget(EditorBackBtn);

    StyleList = new QListWidget(this);
    for (const TTextStyle& s : values_.styles)
        StyleList->addItem(QString::fromStdString(s.Name));
    auto* listLbl = new QLabel("Text &styles:", this);
    listLbl->setBuddy(StyleList);

    auto* styleGroup = new QGroupBox("Style", this);
    TextColorBtn = new QPushButton("&Text colour...", styleGroup);
    BoldBox = new QCheckBox("B&old", styleGroup);
    ItalicBox = new QCheckBox("&Italic", styleGroup);
    UnderlineBox = new QCheckBox("&Underline", styleGroup);
    StrikeOutBox = new QCheckBox("Stri&ke out", styleGroup);
    UseMemoColor = new QCheckBox("Use editor bac&kground", styleGroup);
    BackColorBtn = new QPushButton("Back&ground colour...", styleGroup);
    Sample = new QLabel("AaBbYyZz <p class=\"x\">", styleGroup);
    Sample->setTextFormat(Qt::PlainText);
    Sample->setAutoFillBackground(true);
    Sample->setMinimumHeight(40);
    Sample->setAlignment(Qt::AlignCenter);
    Sample->setFrameShape(QFrame::StyledPanel);
    auto* styleLayout = new QVBoxLayout(styleGroup);
    for (QWidget* w : std::initializer_list<QWidget*> {
             TextColorBtn, BoldBox, ItalicBox, UnderlineBox, StrikeOutBox, UseMemoColor, BackColorBtn, Sample })
        styleLayout->addWidget(w);
    styleLayout->addStretch();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    DefaultsBtn = buttons->addButton("&Defaults", QDialogButtonBox::ResetRole);

    auto* layout = new QGridLayout(this);
    layout->addLayout(themeRow, 0, 0, 1, 2);
    layout->addWidget(fontGroup, 1, 0, 1, 2);
    layout->addWidget(listLbl, 2, 0);
    layout->addWidget(StyleList, 3, 0);
    layout->addWidget(styleGroup, 3, 1);
    layout->addWidget(buttons, 4, 0, 1, 2);
    connect(ThemeBox, &QComboBox::activated, this, &TEditorOptionsDlg::chooseTheme);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(DefaultsBtn, &QPushButton::clicked, this, [this] {
        values_ = DefaultTextStyles();
        showFont();
        showStyle();
    });
    connect(FontName, &QFontComboBox::currentFontChanged, this, [this](const QFont& f) {
        if (!showing_)
            values_.font.name = f.family().toStdString();
        showStyle();
    });
    connect(FontSize, &QSpinBox::valueChanged, this, [this](int points) {
        if (!showing_)
            values_.font.setSize(points);
        showStyle();
    });
    connect(EditorBackBtn, &QPushButton::clicked, this, [this] { pickColor(values_.backColor); });
    connect(StyleList, &QListWidget::currentRowChanged, this, &TEditorOptionsDlg::showStyle);
    connect(TextColorBtn, &QPushButton::clicked, this, [this] {
        if (TTextStyle* s = currentStyle())
            pickColor(s->FontColor);
    });
    connect(BackColorBtn, &QPushButton::clicked, this, [this] {
        if (TTextStyle* s = currentStyle())
            pickColor(s->Color);
    });
    for (QCheckBox* box : { BoldBox, ItalicBox, UnderlineBox, StrikeOutBox, UseMemoColor })
        connect(box, &QCheckBox::toggled, this, &TEditorOptionsDlg::styleEdited);

    showFont();
    StyleList->setCurrentRow(0);
    MakeMnemonicsUnique(*this);
}

QCheckBox* TEditorOptionsDlg::fontStyleBox(TFontStyle style) const
{
    switch (style) {
    case fsBold:
        return BoldBox;
    case fsItalic:
        return ItalicBox;
    case fsUnderline:
        return UnderlineBox;
    case fsStrikeOut:
        return StrikeOutBox;
    }
    return nullptr;
}

TTextStyle* TEditorOptionsDlg::currentStyle()
{
    int row = StyleList->currentRow();
    return row >= 0 && static_cast<size_t>(row) < values_.styles.size() ? &values_.styles[static_cast<size_t>(row)]
                                                                        : nullptr;
}

void TEditorOptionsDlg::showFont()
{
    Showing showing(showing_);
    FontName->setCurrentFont(QFont(QString::fromStdString(values_.font.name)));
    FontSize->setValue(values_.font.size());
    showSwatch(EditorBackBtn, values_.backColor);
}

void TEditorOptionsDlg::showStyle()
{
    const TTextStyle* s = currentStyle();
    Showing showing(showing_);
    for (QWidget* w : std::initializer_list<QWidget*> {
             TextColorBtn, BoldBox, ItalicBox, UnderlineBox, StrikeOutBox, UseMemoColor, BackColorBtn })
        w->setEnabled(s != nullptr);
    if (s) {
        BoldBox->setChecked(s->FontStyle & fsBold);
        ItalicBox->setChecked(s->FontStyle & fsItalic);
        UnderlineBox->setChecked(s->FontStyle & fsUnderline);
        StrikeOutBox->setChecked(s->FontStyle & fsStrikeOut);
        UseMemoColor->setChecked(s->UseMemoColor);
        BackColorBtn->setEnabled(!s->UseMemoColor);
        showSwatch(TextColorBtn, s->FontColor);
        showSwatch(BackColorBtn, s->Color);
        // The sample shows the style as the editors will.
        QFont f(QString::fromStdString(values_.font.name));
        f.setPointSize(std::max(values_.font.size(), 1));
        f.setBold(s->FontStyle & fsBold);
        f.setItalic(s->FontStyle & fsItalic);
        f.setUnderline(s->FontStyle & fsUnderline);
        f.setStrikeOut(s->FontStyle & fsStrikeOut);
        Sample->setFont(f);
        QPalette p = Sample->palette();
        p.setColor(QPalette::WindowText, ToQColor(s->FontColor));
        p.setColor(QPalette::Window, ToQColor(s->UseMemoColor ? values_.backColor : s->Color));
        Sample->setPalette(p);
    }
    showPreview();
}

void TEditorOptionsDlg::chooseTheme(int index)
{
    if (index < 1 || static_cast<size_t>(index) > themes_.size())
        return;
    values_ = WithTheme(values_, themes_[static_cast<size_t>(index - 1)]);
    showFont();
    showStyle();
}

void TEditorOptionsDlg::showPreview()
{
    for (int row = 0; row < StyleList->count() && static_cast<size_t>(row) < values_.styles.size(); ++row) {
        const TTextStyle& s = values_.styles[static_cast<size_t>(row)];
        QListWidgetItem* item = StyleList->item(row);
        item->setForeground(ToQColor(s.FontColor));
        item->setBackground(ToQColor(s.UseMemoColor ? values_.backColor : s.Color));
        QFont f = StyleList->font();
        f.setBold(s.FontStyle & fsBold);
        f.setItalic(s.FontStyle & fsItalic);
        f.setUnderline(s.FontStyle & fsUnderline);
        item->setFont(f);
    }
}

void TEditorOptionsDlg::styleEdited()
{
    TTextStyle* s = currentStyle();
    if (showing_ || !s)
        return;
    TFontStyles style = 0;
    for (TFontStyle bit : { fsBold, fsItalic, fsUnderline, fsStrikeOut })
        if (fontStyleBox(bit)->isChecked())
            style |= bit;
    s->FontStyle = style;
    s->UseMemoColor = UseMemoColor->isChecked();
    showStyle();
}

void TEditorOptionsDlg::pickColor(TColor& target)
{
    QColor chosen = dialogs_.chooseColor(this, ToQColor(target));
    if (!chosen.isValid())
        return;
    target = FromQColor(chosen);
    showFont();
    showStyle();
}

}  // namespace lumatype::app
