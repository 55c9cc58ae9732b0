#include "app/SchemeLexer.h"

#include "app/QtColor.h"
#include "highlight/dcGlobalOptions.h"
#include "highlight/dcSyntaxParser.h"
#include "highlight/dcUnderlines.h"

#include <Qsci/qsciscintilla.h>

namespace lumatype::app {
namespace {

constexpr int kReservedFirst = 32;
constexpr int kReservedCount = 8;
constexpr int kMaxStyle = 255;

}  // namespace

SchemeLexer::SchemeLexer(TSyntaxParser& parser, QObject* parent)
    : QsciLexerCustom(parent)
    , parser_(parser)
{
    parser_.AddListener(this);
}

SchemeLexer::~SchemeLexer()
{
    if (attached_)
        parser_.RemoveListener(this);
}

void SchemeLexer::ParserChanged(TSyntaxParser&)
{
    // A new scheme, or the global text styles changed: the editor shows the new attributes.
    refreshStyles();
}

void SchemeLexer::ParserDestroyed(TSyntaxParser&) { attached_ = false; }

int SchemeLexer::styleOfAttribute(int attribute)
{
    int style = attribute < kReservedFirst ? attribute : attribute + kReservedCount;
    return std::min(style, kMaxStyle);
}

int SchemeLexer::attributeOfStyle(int style)
{
    if (style < kReservedFirst)
        return style;
    return style < kReservedFirst + kReservedCount ? 0 : style - kReservedCount;
}

QString SchemeLexer::description(int style) const
{
    if (style >= kReservedFirst && style < kReservedFirst + kReservedCount)
        return {};
    if (style > kMaxStyle)
        return {};
    return QString("Attribute %1").arg(attributeOfStyle(style));
}

QColor SchemeLexer::defaultColor(int style) const
{
    if (!attached_)
        return QsciLexerCustom::defaultColor(style);
    return ToQColor(parser_.GetAttrFont(attributeOfStyle(style)).color);
}

QColor SchemeLexer::defaultPaper(int style) const
{
    if (!attached_)
        return QsciLexerCustom::defaultPaper(style);
    TColor back = clWindow;
    if (!parser_.GetAttrBackColor(attributeOfStyle(style), back) || back == clNone || back == clDefault)
        back = clWindow;
    return ToQColor(back);
}

QFont SchemeLexer::defaultFont(int style) const
{
    if (!attached_)
        return QsciLexerCustom::defaultFont(style);
    const Font& f = parser_.GetAttrFont(attributeOfStyle(style));
    QFont font(QString::fromStdString(f.name));
    int points = f.size();
    font.setPointSize(points > 0 ? points : 8);
    font.setBold(f.bold());
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeOut);
    return font;
}

void SchemeLexer::followGlobalColours(QsciScintilla& ed)
{
    // The paper, the line numbers and the selection in the global options' colours (a colour
    // theme's); the margin takes the editors' background when the theme gives one.
    const TGlobalOptions& global = GlobalOptions();
    // Past the end of a line the editor shows its default style's paper: the global background.
    ed.SendScintilla(QsciScintillaBase::SCI_STYLESETBACK, QsciScintillaBase::STYLE_DEFAULT, ToQColor(global.BackColor));
    ed.setMarginsForegroundColor(ToQColor(global.LineNumberColor));
    if (global.BackColor != clWindow)
        ed.setMarginsBackgroundColor(ToQColor(global.BackColor));
    if (const TTextStyle* selection = global.FindStyle("Marked Block")) {
        ed.setSelectionForegroundColor(ToQColor(selection->FontColor));
        ed.setSelectionBackgroundColor(ToQColor(selection->Color));
    }
}

void SchemeLexer::refreshStyles()
{
    if (!attached_)
        return;
    refreshProperties();
    if (QsciScintilla* ed = editor()) {
        for (int style = 0; style <= kMaxStyle; ++style) {
            if (style >= kReservedFirst && style < kReservedFirst + kReservedCount)
                continue;
            ed->SendScintilla(QsciScintillaBase::SCI_STYLESETFORE, style, defaultColor(style));
            ed->SendScintilla(QsciScintillaBase::SCI_STYLESETBACK, style, defaultPaper(style));
            ed->SendScintilla(
                QsciScintillaBase::SCI_STYLESETFONT, style, defaultFont(style).family().toUtf8().constData());
            QFont f = defaultFont(style);
            ed->SendScintilla(QsciScintillaBase::SCI_STYLESETSIZE, style, f.pointSize());
            ed->SendScintilla(QsciScintillaBase::SCI_STYLESETBOLD, style, f.bold());
            ed->SendScintilla(QsciScintillaBase::SCI_STYLESETITALIC, style, f.italic());
            ed->SendScintilla(QsciScintillaBase::SCI_STYLESETUNDERLINE, style, f.underline());
        }
        followGlobalColours(*ed);
        // Restyled as it is shown, not from the top at once.
        ed->SendScintilla(QsciScintillaBase::SCI_STARTSTYLING, static_cast<unsigned long>(0), static_cast<long>(0));
        ed->viewport()->update();
    }
}

void SchemeLexer::styleText(int start, int end)
{
    QsciScintilla* ed = editor();
    if (!ed || start >= end || !attached_)
        return;
    // Only the asked lines are styled, from the state stored at the end of the line above: the
    // editor asks again for what it shows or wraps later, and it restyles from an edited line
    // on by itself, so nothing here walks on to the end of the document.
    const long docLength = ed->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    int line = static_cast<int>(ed->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, start));
    const int lineCount = static_cast<int>(ed->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT));
    // A title's colours hang on the line under it: the line above the asked ones is styled again.
    const TCompiledScheme& compiled = parser_.SyntaxScheme().Compiled();
    const bool underlines = HasUnderlines(compiled);
    if (underlines && line > 0)
        --line;
    const long first = ed->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    uint32_t state
        = line > 0 ? static_cast<uint32_t>(ed->SendScintilla(QsciScintillaBase::SCI_GETLINESTATE, line - 1)) : 0;
    auto lineText = [&](long from, long to, std::string& into) {
        into.resize(static_cast<size_t>(to - from));
        if (!into.empty())
            ed->SendScintilla(QsciScintillaBase::SCI_GETTEXTRANGE, from, to, into.data());
    };
    std::string text, attrs, styles, previousText;
    struct Styled {
        size_t at = 0, size = 0;  // the line's styles in `styles`
        uint32_t startState = 0, endState = 0;
    } previous;
    auto paint = [&](const Styled& s, int attr) {
        std::fill_n(styles.begin() + long(s.at), s.size, char(styleOfAttribute(attr)));
    };
    long pos = first;
    for (; line < lineCount && pos < end; ++line) {
        long lineEnd = ed->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, line);
        long nextStart
            = line + 1 < lineCount ? ed->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line + 1) : docLength;
        lineText(pos, lineEnd, text);
        attrs.assign(text.size(), '\0');
        parser_.SetLinePos(line);
        const Styled styled { styles.size(), text.size(), state, 0 };
        state = parser_.ParseLine(text, state, attrs);
        for (char a : attrs)
            styles.push_back(static_cast<char>(styleOfAttribute(static_cast<unsigned char>(a))));
        if (underlines && pos > first) {
            const int attr = UnderlinePairAttr(compiled, previousText, previous.startState, previous.endState, text);
            if (attr >= 0) {
                paint(previous, attr);
                paint(styled, attr);
            }
        }
        styles.append(static_cast<size_t>(nextStart - lineEnd), '\0');
        ed->SendScintilla(QsciScintillaBase::SCI_SETLINESTATE, line, static_cast<long>(state));
        previous = styled;
        previous.endState = state;
        previousText.swap(text);
        pos = nextStart;
    }
    // The last line styled may be the title of the line after it.
    if (underlines && pos > first && line < lineCount) {
        lineText(pos, ed->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, line), text);
        const int attr = UnderlinePairAttr(compiled, previousText, previous.startState, previous.endState, text);
        if (attr >= 0)
            paint(previous, attr);
    }
    // One styling step for the whole range: each step makes the editor drop its line layouts.
    startStyling(static_cast<int>(first));
    if (!styles.empty())
        ed->SendScintilla(QsciScintillaBase::SCI_SETSTYLINGEX, styles.size(), styles.data());
}

}  // namespace lumatype::app
