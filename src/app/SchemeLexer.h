#pragma once
// Colours an editor with a syntax scheme: for each line the tokenizer writes one attribute byte
// per byte of text, carrying its 32-bit state from line to line in the editor's line state.
// Attribute numbers become editor styles, skipping the styles the editor reserves (32-39).
// The styles follow the highlighter: a new scheme or new global text styles show at once.
#include "highlight/dcSyntaxParser.h"

#include <Qsci/qscilexercustom.h>

namespace lumatype::app {

class SchemeLexer : public QsciLexerCustom, private TParserListener {
    Q_OBJECT
public:
    // A parser that goes first leaves the lexer inert.
    explicit SchemeLexer(TSyntaxParser& parser, QObject* parent = nullptr);
    ~SchemeLexer() override;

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
    static void followGlobalColours(QsciScintilla& editor);

private:
    void ParserChanged(TSyntaxParser& parser) override;
    void ParserDestroyed(TSyntaxParser& parser) override;

    TSyntaxParser& parser_;
    bool attached_ = true;
};

}  // namespace lumatype::app
