#include "app/SourceEditor.h"

#include "platform/CodePage.h"
#include "platform/Error.h"
#include "platform/SystemInfo.h"
#include "platform/TextFile.h"

#include <QFont>
#include <QFontMetrics>

namespace lumatype::app {

SourceEditor::SourceEditor(QWidget* parent)
    : QsciScintilla(parent)
{
    QFont font("Tahoma", 8);
    setFont(font);
    setUtf8(true);
    setWrapMode(WrapWord);
    setTabWidth(8);
    setIndentationsUseTabs(true);
    setMarginType(0, NumberMargin);
    setMarginLineNumbers(0, true);
    setMarginsFont(font);
    setMarginWidth(0, QFontMetrics(font).horizontalAdvance("000000"));
    setMarginWidth(1, 0);
    SendScintilla(SCI_SETHSCROLLBAR, 0);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setEolMode(EolUnix);
}

void SourceEditor::loadFromFile(const QString& path)
{
    auto bytes = ReadFileBytes(path.toStdString());
    if (!bytes)
        throw Error("Cannot open file \"" + path.toStdString() + "\".");
    std::string text = std::move(*bytes);
    ansi_ = !IsValidUtf8(text);
    if (ansi_)
        text = Utf16ToUtf8(CodePageToUnicode(text, ansiCodePage()));
    setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    setModified(false);
}

std::string SourceEditor::textBytes() const
{
    QByteArray utf8 = text().toUtf8();
    std::string bytes(utf8.constData(), static_cast<size_t>(utf8.size()));
    if (ansi_) {
        // Text the code page cannot hold (typed after loading) is kept by saving UTF-8 instead.
        bool lost = false;
        std::string ansi = UnicodeToCodePage(Utf8ToUtf16(bytes), ansiCodePage(), &lost);
        if (!lost)
            return ansi;
    }
    return bytes;
}

void SourceEditor::setTextBytes(const std::string& utf8)
{
    ansi_ = false;
    setText(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

void SourceEditor::saveToFile(const QString& path)
{
    WriteFileAtomically(path.toStdString(), textBytes());
    setModified(false);
}

void SourceEditor::focusInEvent(QFocusEvent* event)
{
    QsciScintilla::focusInEvent(event);
    emit focused(this);
}

} // namespace lumatype::app
