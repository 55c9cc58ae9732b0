#include "app/LookAndFeel.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace lumatype::app {
namespace {

struct Look {
    const char* name;
    const char* style;
    QRgb face;       // windows and buttons
    QRgb highlight;  // selected items
    QRgb highlightedText;
};

// Office 97 and 2000 are the classic bevelled style on their grey; Office XP is flat and light
// with a pale blue selection; Office 2003 has the blue face the window is designed with;
// Windows XP the beige face and strong blue selection of that desktop.
const Look kLooks[] = {
    { "Office 97", "Windows", 0xc0c0c0, 0x000080, 0xffffff },
    { "Office 2000", "Windows", 0xd4d0c8, 0x0a246a, 0xffffff },
    { "Office XP", "Fusion", 0xf7f6f3, 0xb6bdd2, 0x000000 },
    { "Office 2003", "Fusion", 0xd5e4f7, 0xffd88a, 0x000000 },
    { "Windows XP", "Fusion", 0xece9d8, 0x316ac5, 0xffffff },
};

const Look& lookNamed(const QString& name)
{
    for (const Look& l : kLooks)
        if (name == l.name)
            return l;
    return kLooks[3];
}

}  // namespace

QString LookOf(const QString& name) { return lookNamed(name).name; }

QString LookStyleName(const QString& look) { return lookNamed(look).style; }

QPalette LookPalette(const QString& look)
{
    const Look& l = lookNamed(look);
    const QColor face(l.face);
    QPalette p(face, face);  // button and window colours; Qt derives light, dark and mid
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, face.lighter(106));
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::ButtonText, Qt::black);
    p.setColor(QPalette::Highlight, QColor(l.highlight));
    p.setColor(QPalette::HighlightedText, QColor(l.highlightedText));
    p.setColor(QPalette::ToolTipBase, QColor(0xffffe1));
    p.setColor(QPalette::ToolTipText, Qt::black);
    return p;
}

void ApplyLook(const QString& look)
{
    const QString styleName = LookStyleName(look);
    if (QApplication::style()->name().compare(styleName, Qt::CaseInsensitive) != 0)
        if (QStyle* style = QStyleFactory::create(styleName))
            QApplication::setStyle(style);
    QApplication::setPalette(LookPalette(look));
}

}  // namespace lumatype::app
