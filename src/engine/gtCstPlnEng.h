#pragma once
// TgtCustomPlainsheetEngine: the base of the writers of free-form pages (PDF, SVG). It adds
// the hyperlink switch to the preferences, a document outline callers fill while a document
// is in progress, and the hyperlink detection its writers apply to text.
#include "engine/gtCstDocEng.h"
#include "engine/gtFindLink.h"

#include <string>
#include <vector>

namespace lumatype {

// One outline entry. A writer rebuilds the tree from ParentIndex.
struct TgtTOCItem {
    std::u16string Title;
    int PageNo = 0;        // 1-based; 0 for link entries
    int ParentIndex = -1;  // -1: top level; else an earlier entry
    double X = 0, Y = 0;   // target position on the page (only Y is set)
    std::string Link;      // empty for page entries
};

class TgtCustomPlainsheetEngine : public TgtCustomDocumentEngine {
public:
    TgtCustomPlainsheetEngine();

    TgtPlainSheetPreferences& Preferences();
    const TgtPlainSheetPreferences& Preferences() const;

    void BeginDoc() override;
    void EndDoc() override;

    // Index of the new entry, or -1 without a document, with a parent that is not -1 or an
    // existing entry, or with a page outside 1..PageCount.
    int AddTOCEntry(const std::u16string& title, int parentIndex, int pageNo, double y);
    // Index of the new link entry, or -1 (no document, bad parent).
    int AddTOCLink(const std::u16string& title, int parentIndex, const std::string& link);
    const std::vector<TgtTOCItem>& TOCList() const { return toc_; }

    // See lumatype::FindLink.
    std::u16string FindLink(std::u16string_view text, int& start) const { return lumatype::FindLink(text, start); }

private:
    bool validParent(int parentIndex) const;
    std::vector<TgtTOCItem> toc_;
};

}  // namespace lumatype
