#pragma once
// Colours an editor with a syntax scheme: for each line the tokenizer writes one attribute byte
// per byte of text, carrying its 32-bit state from line to line in the editor's line state.
// Attribute numbers become editor styles, skipping the styles the editor reserves (32-39).
#include <Qsci/qscilexercustom.h>

namespace lumatype {
class TSyntaxParser;
}

namespace lumatype::app {

class SchemeLexer : public QsciLexerCustom {
    Q_OBJECT
public:
    // The parser must outlive the lexer.
    explicit SchemeLexer(TSyntaxParser& parser, QObject* parent = nullptr);

    const char* language() const override { return "Scheme"; }
    QString description(int style) const override;
    QColor defaultColor(int style) const override;
    QColor defaultPaper(int style) const override;
    QFont defaultFont(int style) const override;
    void styleText(int start, int end) override;

    static int styleOfAttribute(int attribute);
    static int attributeOfStyle(int style);

    // Re-reads the scheme's attributes (after the scheme or the global styles changed).
    void refreshStyles();

private:
    TSyntaxParser& parser_;
};

} // namespace lumatype::app
