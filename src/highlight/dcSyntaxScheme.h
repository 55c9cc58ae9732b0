#pragma once
// A syntax scheme: the language blocks of one source language (how comments, strings, nested
// blocks, numbers, identifiers and keywords look), and the display attributes each kind of
// token gets. Loaded from and saved to `.sch` files; compiled into lookup structures for the
// tokenizer (TSyntaxParser) and resolved into effective fonts and backgrounds.
#include "highlight/dcSyntaxBlock.h"
#include "highlight/dcSyntaxCompiled.h"
#include "platform/Error.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace lumatype {

class TSyntaxParser;

// A scheme file whose text breaks the grammar. what() is the message the user is shown
// ("Can't read syntax scheme from file "<name>"."); Detail() says where and why.
class SchemeReadError : public Error {
public:
    SchemeReadError(const std::string& message, std::string detail)
        : Error(message)
        , detail_(std::move(detail))
    {
    }
    const std::string& Detail() const { return detail_; }

private:
    std::string detail_;
};

class TSyntaxScheme {
public:
    std::string Name;
    TSyntaxBlockList SyntaxBlocks;  // item 0 is the outermost block
    TFontList FontTable;
    int SyntaxVersion = 1;
    bool UseGlobalOptions = false;

    // A new scheme: one block "Default" with ID 0, empty font table, version 1.
    explicit TSyntaxScheme(TSyntaxParser* owner = nullptr);
    TSyntaxScheme(const TSyntaxScheme&) = delete;
    TSyntaxScheme& operator=(const TSyntaxScheme&) = delete;

    // Replaces the scheme by the one in the file. A text that breaks the grammar throws
    // SchemeReadError and leaves the scheme as it was; a file that cannot be read throws
    // lumatype::Error. Unknown properties and values that do not fit their property are
    // skipped. A file that leaves no block at all gets the block "Default" (ID 0).
    void LoadFromFile(const std::string& path);
    // The same from the text of a scheme file; `origin` names it in the error message.
    void LoadFromText(std::string_view text, const std::string& origin = "");
    // Writes the text form; properties equal to their defaults are left out.
    void SaveToFile(const std::string& path) const;
    std::string SaveToText() const;

    // Name '', version 1, no blocks, no attributes.
    void Clear();
    // Copies version, name, font table and blocks, then the owner rebuilds (or the scheme
    // compiles itself when it has no owner).
    void Assign(const TSyntaxScheme& source);
    void Assign(TSyntaxScheme&& source);  // the same, taking the source's lists
    // Old scheme layouts (version < 2): numbers blocks, flat nesting, attribute block IDs.
    void UpgradeVersion();
    // Builds the tokenizer's lookup structures (UpgradeVersion first).
    void Compile();
    // Resolves every attribute's font and background and fills the attribute table.
    void RefreshAttributes();

    TSyntaxParser* Owner() const { return owner_; }

    // Runtime values, not stored.
    std::array<const TAttrItem*, 256> AttributeTable {};
    TAttrItem FallbackAttribute;
    TAttrItem LinkAttribute;
    const TCompiledScheme& Compiled() const { return compiled_; }
    TCompiledScheme& Compiled() { return compiled_; }

private:
    void rebuild();

    TSyntaxParser* owner_;
    TCompiledScheme compiled_;
};

}  // namespace lumatype
