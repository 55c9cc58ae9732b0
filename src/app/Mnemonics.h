#pragma once
// Each letter Alt reaches in a dialog reaches one control: the mnemonics of the controls shown
// together (the dialog's own controls and tab captions, and the controls of one tab page) are made
// unique once the dialog is built. A control whose letter is taken moves its mark to the next free
// letter of its caption, or loses it when none is left.
#include <QChar>
#include <QString>
#include <QStringList>

class QWidget;

namespace lumatype::app {

// Tab captions keep their letters first, then the dialog's own controls, then each page's
// controls in the order they were made.
void MakeMnemonicsUnique(QWidget& dialog);

// Each letter two controls shown together share: "Alt+t: Render &text, &Title".
QStringList MnemonicClashes(QWidget& dialog);

// Captions shown together that are made from data (a menu's entries): each marked on its first
// letter or digit no caption before it took, unmarked when none is left.
QStringList MarkedOnFreeLetters(const QStringList& captions);

// The letter a caption's '&' marks (lower case), or a null character ("&&" is a plain '&').
QChar MnemonicOf(const QString& caption);

}  // namespace lumatype::app
