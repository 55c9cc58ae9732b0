// Switching where direct drawing goes: the page body, one of the four bands shared by every
// page (header, footer, under-page, over-page), or an earlier page made current again. Each
// keeps its own flow position for the paragraphs placed on it.
#include "engine/gtCstDocEng.h"

#include "engine/gtPageRecording.h"

#include <cmath>

namespace lumatype {

void TgtCustomDocumentEngine::makeListsCurrent(TgtBandItem& band)
{
    currentItems_ = &band.Items;
    currentTextItems_ = &band.TextItems;
    flowPosition_ = band.FlowPosition;
}

void TgtCustomDocumentEngine::enterBand(int band)
{
    if (!inProgress_)
        return;
    if (currentBand_ != bkPage)
        bands_[currentBand_].FlowPosition = flowPosition_;
    else if (TgtPageItem* page = CurrentPageItem())
        page->FlowPosition = flowPosition_;
    setCurrentBand(band);
    makeListsCurrent(bands_[band]);
}

void TgtCustomDocumentEngine::leaveBand(int band)
{
    // An End without its Begin changes nothing.
    if (!inProgress_ || currentBand_ != band)
        return;
    bands_[band].FlowPosition = flowPosition_;
    setCurrentBand(bkPage);
    if (TgtPageItem* page = CurrentPageItem())
        makeListsCurrent(*page);
}

void TgtCustomDocumentEngine::SetActivePage(int n)
{
    if (inProgress_ && Preferences().ProcessAfterEachPage)
        return;
    // A page already handed to the writer cannot take content any more.
    if (!inProgress_ || n < 1 || n > pageCount_ || !pageList_[n - 1]) {
        ReportError(EInvalidPageNumber());
        return;
    }
    if (currentBand_ != bkPage)
        leaveBand(currentBand_);
    closeCurrentPage();
    TgtPageItem& page = *pageList_[n - 1];
    recording_->open(static_cast<int>(std::nearbyint(page.Settings.WidthPx())),
        static_cast<int>(std::nearbyint(page.Settings.HeightPx())));
    currentPage_ = n;
    makeListsCurrent(page);
    setCurrentBand(bkPage);
}

}  // namespace lumatype
