#include "app/Mnemonics.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>

#include <functional>
#include <map>
#include <vector>

namespace lumatype::app {
namespace {

// A caption that can carry a mnemonic, read and written.
struct Caption {
    std::function<QString()> get;
    std::function<void(const QString&)> set;
};

std::optional<Caption> captionOf(QWidget* w)
{
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return Caption { [button] { return button->text(); }, [button](const QString& t) { button->setText(t); } };
    if (auto* label = qobject_cast<QLabel*>(w); label && label->textFormat() != Qt::RichText)
        return Caption { [label] { return label->text(); }, [label](const QString& t) { label->setText(t); } };
    if (auto* group = qobject_cast<QGroupBox*>(w))
        return Caption { [group] { return group->title(); }, [group](const QString& t) { group->setTitle(t); } };
    return std::nullopt;
}

// The tab page a widget lies on (the nearest), or the dialog itself.
QWidget* pageOf(QWidget* w, QWidget* dialog)
{
    for (QWidget* p = w->parentWidget(); p && p != dialog; p = p->parentWidget())
        if (p->parentWidget() && qobject_cast<QStackedWidget*>(p->parentWidget())
            && qobject_cast<QTabWidget*>(p->parentWidget()->parentWidget()))
            return p;
    return dialog;
}

// The captions with a mnemonic, by the group they are shown with: the dialog's own first (tab
// captions leading), then each page's, in the order they were made.
std::map<QWidget*, std::vector<Caption>> captionGroups(QWidget& dialog)
{
    std::map<QWidget*, std::vector<Caption>> groups;
    for (QTabWidget* tabs : dialog.findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            groups[pageOf(tabs, &dialog)].push_back(
                { [tabs, i] { return tabs->tabText(i); }, [tabs, i](const QString& t) { tabs->setTabText(i, t); } });
    for (QWidget* w : dialog.findChildren<QWidget*>())
        if (auto caption = captionOf(w); caption && !w->isHidden())
            groups[pageOf(w, &dialog)].push_back(*caption);
    for (auto& [page, captions] : groups)
        std::erase_if(captions, [](const Caption& c) { return MnemonicOf(c.get()).isNull(); });
    return groups;
}

// The caption with its mark on the first letter not taken; unmarked when every letter is.
QString remarked(const QString& caption, const QSet<QChar>& taken)
{
    QString plain;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size() && caption[i + 1] != '&')
            continue;
        if (caption[i] == '&' && i + 1 < caption.size())
            ++i;  // "&&": a plain '&'
        plain += caption[i];
    }
    for (qsizetype i = 0; i < plain.size(); ++i)
        if (plain[i].isLetterOrNumber() && !taken.contains(plain[i].toLower())) {
            QString marked = plain;
            marked.replace("&", "&&");
            // Where the letter lands once the plain '&'s are doubled.
            const qsizetype at = i + plain.left(i).count('&');
            return marked.insert(at, '&');
        }
    return QString(plain).replace("&", "&&");
}

void settle(std::vector<Caption>& captions, QSet<QChar>& taken)
{
    for (Caption& c : captions) {
        const QString text = c.get();
        const QChar letter = MnemonicOf(text);
        if (taken.contains(letter)) {
            const QString moved = remarked(text, taken);
            c.set(moved);
            if (const QChar now = MnemonicOf(moved); !now.isNull())
                taken.insert(now);
        } else {
            taken.insert(letter);
        }
    }
}

}  // namespace

QChar MnemonicOf(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i)
        if (caption[i] == '&') {
            if (caption[i + 1] == '&') {
                ++i;
                continue;
            }
            return caption[i + 1].toLower();
        }
    return {};
}

QStringList MarkedOnFreeLetters(const QStringList& captions)
{
    QSet<QChar> taken;
    QStringList marked;
    for (const QString& caption : captions) {
        marked << remarked(caption, taken);
        if (const QChar letter = MnemonicOf(marked.back()); !letter.isNull())
            taken.insert(letter);
    }
    return marked;
}

void MakeMnemonicsUnique(QWidget& dialog)
{
    auto groups = captionGroups(dialog);
    QSet<QChar> own;
    settle(groups[&dialog], own);
    for (auto& [page, captions] : groups)
        if (page != &dialog) {
            QSet<QChar> taken = own;
            settle(captions, taken);
        }
}

QStringList MnemonicClashes(QWidget& dialog)
{
    QStringList clashes;
    auto groups = captionGroups(dialog);
    auto report = [&](const std::vector<const Caption*>& shown) {
        std::map<QChar, QStringList> byLetter;
        for (const Caption* c : shown)
            byLetter[MnemonicOf(c->get())] << c->get();
        for (const auto& [letter, texts] : byLetter)
            if (texts.size() > 1)
                clashes << "Alt+" + QString(letter) + ": " + texts.join(", ");
    };
    std::vector<const Caption*> own;
    for (const Caption& c : groups[&dialog])
        own.push_back(&c);
    report(own);
    for (const auto& [page, captions] : groups)
        if (page != &dialog) {
            std::vector<const Caption*> shown = own;
            for (const Caption& c : captions)
                shown.push_back(&c);
            report(shown);
        }
    return clashes;
}

}  // namespace lumatype::app
