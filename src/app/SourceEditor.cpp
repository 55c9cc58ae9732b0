#include "app/SourceEditor.h"

#include "app/QtColor.h"
#include "highlight/dcGlobalOptions.h"
#include "platform/Error.h"
#include "platform/TextFile.h"

#include <QFont>

#include <QFontMetrics>
#include <cstddef>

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

// The editor component's document loader: it fills a document no view shows yet, so it can run
// on another thread and costs no editor work per slice (appending to a shown document costs
// time growing with the text already in it: 0.2 s a slice at 12 MB). Declared with external
// linkage: the objects come from the component, and a class the compiler could see as never
// derived from would have its calls bound to the pure declarations.
class DocumentLoader {
public:
    virtual int Release() = 0;
    virtual int AddData(const char* data, std::ptrdiff_t length) = 0;
    virtual void* ConvertToDocument() = 0;

protected:
    ~DocumentLoader() = default;
};

namespace {

// The loader's objects are of the component's own class, which the sanitizer's check of the
// dynamic type behind a call cannot know: these calls are exempt from that check.
[[gnu::no_sanitize("vptr")]] int AddLoaderData(DocumentLoader* loader, const char* data, std::ptrdiff_t length)
{
    return loader->AddData(data, length);
}

[[gnu::no_sanitize("vptr")]] void ReleaseLoader(DocumentLoader* loader) { loader->Release(); }

[[gnu::no_sanitize("vptr")]] void* LoadedDocument(DocumentLoader* loader) { return loader->ConvertToDocument(); }

}  // namespace

void SourceEditor::setTextBytesFromWorker(const std::string& utf8)
{
    auto onWindowThread = [this](const std::function<void()>& step) {
        QMetaObject::invokeMethod(this, step, Qt::BlockingQueuedConnection);
    };
    DocumentLoader* loader = nullptr;
    onWindowThread([&] {
        loader = reinterpret_cast<DocumentLoader*>(SendScintilla(
            SCI_CREATELOADER, static_cast<unsigned long>(utf8.size()), SendScintilla(SCI_GETDOCUMENTOPTIONS)));
    });
    if (!loader)
        throw Error("Not enough memory to show a text of " + std::to_string(utf8.size()) + " bytes.");
    constexpr std::size_t kSlice = 4 * 1024 * 1024;
    for (std::size_t from = 0; from < utf8.size(); from += kSlice) {
        const std::size_t size = std::min(kSlice, utf8.size() - from);
        if (AddLoaderData(loader, utf8.data() + from, static_cast<std::ptrdiff_t>(size)) != SC_STATUS_OK) {
            ReleaseLoader(loader);
            throw Error("Not enough memory to show a text of " + std::to_string(utf8.size()) + " bytes.");
        }
    }
    void* document = LoadedDocument(loader);  // the loader is gone now
    onWindowThread([this, document] {
        encoding_ = TTextEncoding::Utf8;
        showDocument(document);
    });
}

void SourceEditor::showDocument(void* document)
{
    // Code page, tabs, line ends, the character index and read-only belong to the document: the
    // new one takes the shown one's.
    const long codePage = SendScintilla(SCI_GETCODEPAGE), tabWidth = SendScintilla(SCI_GETTABWIDTH),
               indent = SendScintilla(SCI_GETINDENT), useTabs = SendScintilla(SCI_GETUSETABS),
               eolMode = SendScintilla(SCI_GETEOLMODE), index = SendScintilla(SCI_GETLINECHARACTERINDEX);
    const bool readOnly = isReadOnly();
    // The text shown so far is dropped first: a reference the component keeps to the document it
    // started with would otherwise keep that text alive.
    beginReplace();
    endReplace();
    SendScintilla(SCI_SETDOCPOINTER, 0UL, document);
    SendScintilla(SCI_RELEASEDOCUMENT, 0UL, document);  // the editor holds it now
    SendScintilla(SCI_SETCODEPAGE, codePage);
    SendScintilla(SCI_SETTABWIDTH, tabWidth);
    SendScintilla(SCI_SETINDENT, indent);
    SendScintilla(SCI_SETUSETABS, useTabs);
    SendScintilla(SCI_SETEOLMODE, eolMode);
    if (index != SC_LINECHARACTERINDEX_NONE)
        SendScintilla(SCI_ALLOCATELINECHARACTERINDEX, index);
    setReadOnly(readOnly);
    // The lexer is asked for the shown lines of the new document as they are painted (setting it
    // again would style the whole text at once).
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
