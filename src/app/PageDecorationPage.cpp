#include "app/PageDecorationPage.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace lumatype::app {

PageDecorationPage::PageDecorationPage(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("PageDecorationPage");
    auto* form = new QFormLayout(this);
    Edit_Header = new QLineEdit(this);
    Edit_Header->setObjectName("Edit_Header");
    Edit_Footer = new QLineEdit(this);
    Edit_Footer->setObjectName("Edit_Footer");
    cbLineNumbers = new QCheckBox("Print And Export &Line Numbers", this);
    cbLineNumbers->setObjectName("cbLineNumbers");
    form->addRow("&Header :", Edit_Header);
    form->addRow("&Footer :", Edit_Footer);
    auto* help = new QLabel("Left|Center|Right parts (\\| for a |). Variables: <%Pg#%>, <%PgCnt%>, "
                            "<%ShortDate%>, <%LongDate%>, <%ShortTime%>, <%FileName%>, <%FilePath%>.",
        this);
    help->setTextFormat(Qt::PlainText);
    help->setWordWrap(true);
    form->addRow(help);
    form->addRow(cbLineNumbers);
}

void PageDecorationPage::setDecoration(const PageDecoration& decoration)
{
    Edit_Header->setText(QString::fromStdString(decoration.Header));
    Edit_Footer->setText(QString::fromStdString(decoration.Footer));
    cbLineNumbers->setChecked(decoration.LineNumbers);
}

PageDecoration PageDecorationPage::decoration() const
{
    PageDecoration d;
    d.Header = Edit_Header->text().toStdString();
    d.Footer = Edit_Footer->text().toStdString();
    d.LineNumbers = cbLineNumbers->isChecked();
    return d;
}

}  // namespace lumatype::app
