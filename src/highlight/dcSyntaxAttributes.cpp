// Resolution of display attributes: every attribute's effective font and background, from its
// own values, its block's ancestors, the highlighter's default attribute and the global styles.
#include "highlight/dcGlobalOptions.h"
#include "highlight/dcSyntaxParser.h"
#include "highlight/dcSyntaxScheme.h"

namespace lumatype {

namespace {

// A linear search in which, for duplicate FontIDs, the first item wins.
const TAttrItem* findFontItem(const TFontList& table, int fontID)
{
    for (const TAttrItem& item : table)
        if (item.FontID == fontID)
            return &item;
    return nullptr;
}

// The first item up the block chain from `blockID` that has its own font (wantFont) or its own
// background. A chain of ParentIDs that loops ends after visiting each block once.
const TAttrItem* ancestorWithOwn(const TSyntaxScheme& scheme, int blockID, bool wantFont)
{
    // At most size + 1 rounds, so a loop of ParentIDs ends. The walk starts at blockID itself and
    // gives nullptr at an ID no block has.
    for (size_t steps = 0; steps <= scheme.SyntaxBlocks.size(); ++steps) {
        const TSyntaxBlock* block = nullptr;
        for (const TSyntaxBlock& b : scheme.SyntaxBlocks)
            if (b.ID == blockID) {
                block = &b;
                break;
            }
        if (!block)
            return nullptr;
        // A block's attribute is the FontTable item named by its FIText. It counts only if that
        // item does not itself inherit the part asked for.
        if (block->FIText >= 0) {
            const TAttrItem* item = findFontItem(scheme.FontTable, block->FIText);
            if (item && !(wantFont ? item->UseDefFont : item->UseDefBack))
                return item;
        }
        blockID = block->ParentID;
    }
    return nullptr;
}

void setNameAndSize(Font& target, const Font& source)
{
    target.name = source.name;
    target.height = source.height;
}

}  // namespace

void TSyntaxScheme::RefreshAttributes()
{
    // Slots that are not set below stay null.
    AttributeTable.fill(nullptr);
    const TGlobalOptions& global = GlobalOptions();
    const bool useGlobal = UseGlobalOptions;

    Font base;  // name and height are what matter; colour and background below
    TColor baseColor = 0, baseBack = 0;
    // The base name and size are Courier New 10 when there is no owner, and otherwise the global
    // font or the owner's DefaultAttr. With global options on, the base colours stay 0 unless the
    // Whitespace style supplies them.
    if (!owner_) {
        base = MakeFont("Courier New", 10, clWindowText);
        if (!useGlobal) {
            baseColor = clWindowText;
            baseBack = clWindow;
        }
    } else if (useGlobal) {
        setNameAndSize(base, global.Font);
    } else {
        const TDefAttrItem& def = owner_->DefaultAttr();
        setNameAndSize(base, def.Font);
        baseColor = def.Font.color;
        baseBack = def.BackColor;
    }
    const TTextStyle* whitespace = global.FindStyle("Whitespace");
    if (useGlobal && whitespace) {
        baseColor = whitespace->FontColor;
        baseBack = whitespace->UseMemoColor ? global.BackColor : whitespace->Color;
    }

    auto plain = [&](TAttrItem& item, TColor color, TFontStyles styles) {
        item.ResolvedFont = Font {};
        setNameAndSize(item.ResolvedFont, base);
        item.ResolvedFont.color = color;
        SetFontStyles(item.ResolvedFont, styles);
        item.ResolvedBackColor = baseBack;
    };
    // The link attribute's global style is looked up even when UseGlobalOptions is off. The link
    // is always underlined and sits in slot 12.
    const TTextStyle* url = global.FindStyle(LinkAttribute.GlobalAttrID);
    plain(LinkAttribute, url ? url->FontColor : baseColor, fsUnderline);
    plain(FallbackAttribute, useGlobal && whitespace ? whitespace->FontColor : baseColor, 0);
    AttributeTable[12] = &LinkAttribute;

    // The fallback fills slot 0 only when the scheme has no attributes.
    if (FontTable.empty()) {
        AttributeTable[0] = &FallbackAttribute;
        return;
    }
    for (TAttrItem& item : FontTable) {
        // An item with a FontID outside 0..255 is resolved but not indexed. A later item with the
        // same FontID, 12 included, takes over the slot.
        if (item.FontID >= 0 && item.FontID <= 255)
            AttributeTable[static_cast<size_t>(item.FontID)] = &item;
        Font resolved = item.Font;
        // Inheriting replaces only the name and height, taken from the nearest ancestor's own Font
        // or from the base. Colour and styles stay the item's own unless a global style sets them.
        if (item.UseDefFont) {
            const TAttrItem* own = ancestorWithOwn(*this, item.BlockID, true);
            setNameAndSize(resolved, own ? own->Font : base);
        }
        if (item.UseDefBack) {
            const TAttrItem* own = ancestorWithOwn(*this, item.BlockID, false);
            item.ResolvedBackColor = own ? own->ResolvedBackColor : baseBack;
        } else {
            item.ResolvedBackColor = item.BackColor;
        }
        const TTextStyle* style = useGlobal ? global.FindStyle(item.GlobalAttrID) : nullptr;
        if (style) {
            resolved.color = style->FontColor;
            SetFontStyles(resolved, style->FontStyle);
            baseBack = style->UseMemoColor ? global.BackColor : style->Color;
        }
        item.ResolvedFont = resolved;
    }
}

}  // namespace lumatype
