#include "app/SourceEditor.h"

#include "platform/Error.h"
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
    setIndentationWidth(4);  // block indent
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
    DecodedText text = DecodeText(*bytes);
    encoding_ = text.encoding;
    charset_ = text.charset;
    setText(QString::fromUtf8(text.utf8.data(), static_cast<qsizetype>(text.utf8.size())));
    setModified(false);
}

std::string SourceEditor::textBytes() const
{
    QByteArray utf8 = text().toUtf8();
    TTextEncoding encoding = encoding_;
    return EncodeText(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())), encoding, charset_);
}

void SourceEditor::setTextBytes(const std::string& utf8)
{
    encoding_ = TTextEncoding::Utf8;
    charset_.clear();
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

}  // namespace lumatype::app
