/*
 * Maintains a syntax scheme's blocks and attribute table. AddAttrItem appends an attribute with
 * the lowest free font number. The constructor sets up one default block and the two runtime
 * attributes. Assign copies another scheme and then calls rebuild, which lets the owning parser
 * rebuild or, when there is no owner, compiles the scheme itself, so the compiled data follows
 * each copy. UpgradeVersion gives old layouts block IDs, flat nesting and an owning block for each
 * attribute.
 */
#include "highlight/dcSyntaxScheme.h"

#include "highlight/dcSyntaxParser.h"

#include <algorithm>
#include <bitset>

namespace lumatype {

TAttrItem& AddAttrItem(TFontList& table)
{
    // The new item is already in the table with FontID 0 when its number is chosen.
    std::bitset<256> used;
    // Numbers 0 and 12 are never handed out; 12 is the number the constructor gives LinkAttribute.
    used.set(0);
    used.set(12);
    for (const TAttrItem& item : table)
        if (item.FontID >= 0 && item.FontID <= 255)
            used.set(static_cast<size_t>(item.FontID));
    TAttrItem& item = table.emplace_back();
    // -1 stays only when every number from 0 to 255 is taken; otherwise the lowest free number
    // wins, e.g. with 0, 1, 2 and 12 in use the item gets 3.
    item.FontID = -1;
    for (int id = 0; id <= 255; ++id)
        if (!used[static_cast<size_t>(id)]) {
            item.FontID = id;
            break;
        }
    return item;
}

TDefAttrItem::TDefAttrItem()
{
    Font = MakeFont("Courier New", 10, clWindowText);
    UseDefFont = true;
    UseDefBack = true;
}

TSyntaxScheme::TSyntaxScheme(TSyntaxParser* owner)
    : owner_(owner)
{
    TSyntaxBlock& block = SyntaxBlocks.emplace_back();
    block.Name = "Default";
    block.ID = 0;
    FallbackAttribute.GlobalAttrID = "Whitespace";
    FallbackAttribute.UseDefFont = false;
    FallbackAttribute.UseDefBack = false;
    // This is the number AddAttrItem keeps free, so no attribute added there gets the link's
    // number.
    LinkAttribute.FontID = 12;
    LinkAttribute.GlobalAttrID = "Url";
    LinkAttribute.UseDefFont = false;
    LinkAttribute.UseDefBack = false;
    // The compiled chain list holds one empty entry even before the first Compile.
    compiled_.ChainList.push_back(TBlockInfo {});
}

void TSyntaxScheme::Clear()
{
    // Neither the compiled data nor the owner is touched and nothing is rebuilt, so the scheme is
    // left with no blocks at all, unlike a new one.
    Name.clear();
    SyntaxVersion = 1;
    SyntaxBlocks.clear();
    FontTable.clear();
}

void TSyntaxScheme::Assign(const TSyntaxScheme& source)
{
    // Assigning a scheme to itself copies nothing but still rebuilds.
    if (&source != this) {
        SyntaxVersion = source.SyntaxVersion;
        Name = source.Name;
        FontTable = source.FontTable;
        SyntaxBlocks = source.SyntaxBlocks;
    }
    rebuild();
}

void TSyntaxScheme::Assign(TSyntaxScheme&& source)
{
    if (&source != this) {
        SyntaxVersion = source.SyntaxVersion;
        Name = std::move(source.Name);
        FontTable = std::move(source.FontTable);
        SyntaxBlocks = std::move(source.SyntaxBlocks);
    }
    rebuild();
}

void TSyntaxScheme::rebuild()
{
    if (owner_)
        owner_->Rebuild();
    else
        Compile();
}

namespace {

int lowestFreeBlockID(const TSyntaxBlockList& blocks)
{
    std::bitset<256> used;
    for (const TSyntaxBlock& b : blocks)
        if (b.ID >= 0 && b.ID <= 255)
            used.set(static_cast<size_t>(b.ID));
    for (int id = 0; id <= 255; ++id)
        if (!used[static_cast<size_t>(id)])
            return id;
    // Returned when all 256 IDs are in use.
    return 0;
}

void claimFontID(TFontList& table, int fontID, int blockID)
{
    // Negative font numbers name no attribute and are skipped; only the first attribute with the
    // number gets the block ID.
    if (fontID < 0)
        return;
    auto it = std::find_if(table.begin(), table.end(), [fontID](const TAttrItem& a) { return a.FontID == fontID; });
    if (it != table.end())
        it->BlockID = blockID;
}

template <typename List> void claimFontIDs(TFontList& table, const List& list, int blockID)
{
    for (const auto& item : list)
        claimFontID(table, item.FontID, blockID);
}

}  // namespace

void TSyntaxScheme::UpgradeVersion()
{
    if (SyntaxVersion < 2) {
        // IDs are given one block at a time, and each call sees the IDs given before it: IDs 0,
        // -1, -1, 2 become 0, 1, 3, 2.
        for (TSyntaxBlock& b : SyntaxBlocks)
            if (b.ID == -1)
                b.ID = lowestFreeBlockID(SyntaxBlocks);
        // Flat nesting: the first block has no parent, and every other block's parent is the first
        // block.
        for (size_t i = 0; i < SyntaxBlocks.size(); ++i)
            SyntaxBlocks[i].ParentID = i == 0 ? -1 : SyntaxBlocks[0].ID;
        // An attribute used by several blocks ends with the ID of the last such block in list
        // order.
        for (const TSyntaxBlock& b : SyntaxBlocks) {
            for (int id : { b.FIText, b.FIIntNum, b.FIFloatNum, b.FIHexNum, b.FIDirective, b.FISymbol, b.FIIdentifier })
                claimFontID(FontTable, id, b.ID);
            claimFontIDs(FontTable, b.SingleLineCommentDelimiters, b.ID);
            claimFontIDs(FontTable, b.MultiLineCommentDelimiters, b.ID);
            claimFontIDs(FontTable, b.FullLineCommentDelimiters, b.ID);
            claimFontIDs(FontTable, b.UnderlineDelimiters, b.ID);
            claimFontIDs(FontTable, b.SingleLineStringDelimiters, b.ID);
            claimFontIDs(FontTable, b.MultiLineStringDelimiters, b.ID);
            claimFontIDs(FontTable, b.NumPrefixes, b.ID);
            claimFontIDs(FontTable, b.NumSuffixes, b.ID);
            claimFontIDs(FontTable, b.NumPrefixesSuffixes, b.ID);
            claimFontIDs(FontTable, b.IdentPrefixes, b.ID);
            claimFontIDs(FontTable, b.IdentSuffixes, b.ID);
            claimFontIDs(FontTable, b.IdentPrefixesSuffixes, b.ID);
            claimFontIDs(FontTable, b.KeywordSets, b.ID);
        }
    }
    // Set to 3 for every scheme, including one already at version 2 or later.
    SyntaxVersion = 3;
}

}  // namespace lumatype
