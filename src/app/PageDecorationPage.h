#pragma once
// The Options dialog's "Pages" page: the header and footer templates of printed and exported
// pages and the line-number switch (Options.ini [Page Decoration], convert/PageDecoration.h).
#include "convert/PageDecoration.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;

namespace lumatype::app {

class PageDecorationPage : public QWidget {
    Q_OBJECT
public:
    explicit PageDecorationPage(QWidget* parent = nullptr);

    void setDecoration(const PageDecoration& decoration);
    PageDecoration decoration() const;

    // Components, with their design names.
    QLineEdit* Edit_Header = nullptr;
    QLineEdit* Edit_Footer = nullptr;
    QCheckBox* cbLineNumbers = nullptr;
};

}  // namespace lumatype::app
