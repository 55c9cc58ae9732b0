/*
 * Outline entries are collected only while a document is in progress: BeginDoc empties the list
 * when a new document starts, and EndDoc empties it only once the base EndDoc has really finished
 * the document. Entries name their parent by index, so a parent must already be in the list when
 * its child is added.
 */
#include "engine/gtCstPlnEng.h"

namespace lumatype {

TgtCustomPlainsheetEngine::TgtCustomPlainsheetEngine()
{
    // Both Preferences overloads downcast the base's object to TgtPlainSheetPreferences, which
    // relies on the object installed here.
    SetPreferencesObject(std::make_unique<TgtPlainSheetPreferences>());
}

TgtPlainSheetPreferences& TgtCustomPlainsheetEngine::Preferences()
{
    return static_cast<TgtPlainSheetPreferences&>(TgtCustomDocumentEngine::Preferences());
}

const TgtPlainSheetPreferences& TgtCustomPlainsheetEngine::Preferences() const
{
    return static_cast<const TgtPlainSheetPreferences&>(TgtCustomDocumentEngine::Preferences());
}

void TgtCustomPlainsheetEngine::BeginDoc()
{
    // A second BeginDoc during a document returns here and keeps the outline built so far.
    if (DocumentInProgress())
        return;
    toc_.clear();
    TgtCustomDocumentEngine::BeginDoc();
}

void TgtCustomPlainsheetEngine::EndDoc()
{
    if (!DocumentInProgress())
        return;
    TgtCustomDocumentEngine::EndDoc();
    // A writer that raised leaves the document in progress, outline included.
    if (!DocumentInProgress())
        toc_.clear();
}

bool TgtCustomPlainsheetEngine::validParent(int parentIndex) const
{
    // With three entries the accepted parents are -1, 0, 1 and 2, so a child always comes after
    // its parent.
    return parentIndex >= -1 && parentIndex < static_cast<int>(toc_.size());
}

int TgtCustomPlainsheetEngine::AddTOCEntry(const std::u16string& title, int parentIndex, int pageNo, double y)
{
    // The page must lie within 1..PageCount() at the time of the call; later pages cannot be named
    // ahead.
    if (!DocumentInProgress() || !validParent(parentIndex) || pageNo < 1 || pageNo > PageCount())
        return -1;
    toc_.push_back(TgtTOCItem { title, pageNo, parentIndex, 0, y, {} });
    return static_cast<int>(toc_.size()) - 1;
}

int TgtCustomPlainsheetEngine::AddTOCLink(const std::u16string& title, int parentIndex, const std::string& link)
{
    if (!DocumentInProgress() || !validParent(parentIndex))
        return -1;
    // Link entries take PageNo 0 and Y 0 and need no page check.
    toc_.push_back(TgtTOCItem { title, 0, parentIndex, 0, 0, link });
    return static_cast<int>(toc_.size()) - 1;
}

}  // namespace lumatype
