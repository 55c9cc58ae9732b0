#include "app/SourceEditor.h"

#include "app/QtColor.h"
#include "highlight/dcGlobalOptions.h"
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
    // Word wrap asks for a layout cache of the whole document, and every styling step then walks
    // all of it (cost growing with the square of the page): keep only the shown page's layouts.
    SendScintilla(SCI_SETLAYOUTCACHE, SC_CACHE_PAGE);
    // With annotations shown, inserted text is laid out line by line at once to size them; these
    // editors show none, so a big text is wrapped as it is shown and in idle time instead.
    SendScintilla(SCI_ANNOTATIONSETVISIBLE, ANNOTATION_HIDDEN);
    setTabWidth(8);
    setIndentationWidth(4);  // block indent
    setIndentationsUseTabs(true);
    setMarginType(0, NumberMargin);
    setMarginLineNumbers(0, true);
    setMarginsFont(font);
    // Numbered exports and print use the same colour (the editors' global options).
    setMarginsForegroundColor(ToQColor(GlobalOptions().LineNumberColor));
    setMarginWidth(0, QFontMetrics(font).horizontalAdvance("000000"));
    setMarginWidth(1, 0);
    SendScintilla(SCI_SETHSCROLLBAR, 0);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setEolMode(EolUnix);
}

DecodedText SourceEditor::readFile(const QString& path)
{
    auto bytes = ReadFileBytes(path.toStdString());
    if (!bytes)
        throw Error("Cannot open file \"" + path.toStdString() + "\".");
    return DecodeText(*bytes);
}

void SourceEditor::showText(const DecodedText& text)
{
    encoding_ = text.encoding;
    charset_ = text.charset;
    replaceAllText(text.utf8);
    setModified(false);
    emit encodingChanged(QString::fromStdString(EncodingName(encoding_, charset_)));
}

void SourceEditor::beginReplace()
{
    // The bytes go to the editor as they are (no round trip through a QString), and the old
    // text is not kept for Undo: for a page of many megabytes both would cost seconds.
    readOnlyBeforeReplace_ = isReadOnly();
    setReadOnly(false);
    SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
    SendScintilla(SCI_CLEARALL);
}

void SourceEditor::appendBytes(const char* data, size_t size)
{
    SendScintilla(SCI_APPENDTEXT, static_cast<uintptr_t>(size), data);  // NUL bytes too
}

void SourceEditor::endReplace()
{
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_SETUNDOCOLLECTION, 1UL);
    setReadOnly(readOnlyBeforeReplace_);
}

void SourceEditor::replaceAllText(const std::string& utf8)
{
    beginReplace();
    appendBytes(utf8.data(), utf8.size());
    endReplace();
}

void SourceEditor::setTextBytesFromWorker(const std::string& utf8)
{
    // Each step runs on the window's thread, which turns its event loop between the slices.
    auto onWindowThread = [this](const std::function<void()>& step) {
        QMetaObject::invokeMethod(this, step, Qt::BlockingQueuedConnection);
    };
    constexpr size_t kSlice = 512 * 1024;
    onWindowThread([this] {
        encoding_ = TTextEncoding::Utf8;
        beginReplace();
    });
    for (size_t from = 0; from < utf8.size();) {
        // Slices end after a line break where there is one, so no character is cut in two.
        size_t to = std::min(utf8.size(), from + kSlice);
        if (to < utf8.size())
            if (size_t nl = utf8.rfind('\n', to - 1); nl != std::string::npos && nl >= from)
                to = nl + 1;
        onWindowThread([&] { appendBytes(utf8.data() + from, to - from); });
        from = to;
    }
    onWindowThread([this] { endReplace(); });
}

std::string SourceEditor::utf8Bytes() const
{
    const long length = SendScintilla(SCI_GETLENGTH);
    const auto* data = reinterpret_cast<const char*>(SendScintilla(SCI_GETCHARACTERPOINTER));
    return data ? std::string(data, static_cast<size_t>(length)) : std::string();
}

void SourceEditor::loadFromFile(const QString& path) { showText(readFile(path)); }

std::string SourceEditor::textBytes() const
{
    TTextEncoding encoding = encoding_;
    return EncodeText(utf8Bytes(), encoding, charset_);
}

void SourceEditor::setTextBytes(const std::string& utf8)
{
    encoding_ = TTextEncoding::Utf8;
    charset_.clear();
    replaceAllText(utf8);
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
