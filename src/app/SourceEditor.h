#pragma once
// A highlighting source editor: a QScintilla view with the settings both of the window's editors
// share (word wrap, 8-column tabs, block indent 4, line numbers, vertical scroll bar only,
// Tahoma 8 pt), and file loading and saving that keep the file's encoding (UTF-8 when the file
// is valid UTF-8, else the ANSI code page).
#include "platform/TextEncoding.h"

#include <Qsci/qsciscintilla.h>

namespace lumatype::app {

class SourceEditor : public QsciScintilla {
    Q_OBJECT
public:
    explicit SourceEditor(QWidget* parent = nullptr);

    // Loads the file; throws lumatype::Error naming it when it cannot be read.
    void loadFromFile(const QString& path);
    // Reads and decodes a file (safe on any thread); throws lumatype::Error naming it.
    static DecodedText readFile(const QString& path);
    // Shows decoded text as the unmodified content, kept in its encoding for saving.
    void showText(const DecodedText& text);
    // Saves the text, replacing the file atomically; throws lumatype::Error on failure, the old
    // file then being left as it was.
    void saveToFile(const QString& path);
    // The text as bytes in the encoding it was loaded in (UTF-8 for new text).
    std::string textBytes() const;
    void setTextBytes(const std::string& utf8);
    // The same from a worker thread: a new document is filled there and then shown in place of
    // the old one, the window answering meanwhile. Never call it on the window's thread.
    void setTextBytesFromWorker(const std::string& utf8);
    // The text as UTF-8, straight from the editor.
    std::string utf8Bytes() const;

    bool modified() const { return isModified(); }
    void setModifiedFlag(bool on) { setModified(on); }
    bool isEmptyText() const { return length() == 0; }

signals:
    void focused(SourceEditor* editor);
    // The encoding the text was read in (or will be saved in) changed: "UTF-8", "ANSI 1252", "windows-1251"...
    void encodingChanged(const QString& name);

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    // The whole text replaced by UTF-8 bytes, with no Undo step: begin, append, end.
    void replaceAllText(const std::string& utf8);
    void beginReplace();
    void appendBytes(const char* data, size_t size);
    void endReplace();
    // Shows a filled document of the editor component in place of the current one.
    void showDocument(void* document);
    bool readOnlyBeforeReplace_ = false;

    TTextEncoding encoding_ = TTextEncoding::Utf8;  // how the loaded file was stored
    std::string charset_;                           // its charset, with TTextEncoding::Charset
};

}  // namespace lumatype::app
