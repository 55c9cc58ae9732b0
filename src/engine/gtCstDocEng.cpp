// The engine's properties, units, errors and the document lifecycle (BeginDoc, NewPage, EndDoc).
#include "engine/gtCstDocEng.h"

#include "engine/gtDocSettings.h"
#include "engine/gtMetafileProcessor.h"
#include "engine/gtPageRecording.h"
#include "platform/FontManager.h"
#include "platform/ShellOpen.h"
#include "platform/SystemInfo.h"

#include <cmath>
#include <filesystem>

namespace lumatype {

TgtCustomDocumentEngine::TgtCustomDocumentEngine()
    : InputXRes(screenPPI())
    , InputYRes(screenPPI())
    , ppi_(screenPPI())
    , page_(screenPPI())
    , preferences_(std::make_unique<TgtPreferences>())
    , recording_(std::make_unique<TgtPageRecording>())
{
    ImageSettings.SourceDPI = ppi_;
    currentItems_ = &bands_[bkPage].Items;
    currentTextItems_ = &bands_[bkPage].TextItems;
    SetMeasurementUnit(muInches);
    recomputeDrawingArea();
}

TgtCustomDocumentEngine::~TgtCustomDocumentEngine()
{
    if (settings_)
        settings_->Unlink(this);
}

std::string TgtCustomDocumentEngine::Version() const { return "1.0.0"; }

void TgtCustomDocumentEngine::SetFileName(const std::string& name)
{
    if (inProgress_)
        return;
    std::filesystem::path p(name);
    fileName_ = p.has_extension() ? p.replace_extension().string() : name;
}

void TgtCustomDocumentEngine::SetMeasurementUnit(TgtUnitType unit)
{
    unit_ = unit;
    unitFactor_ = UnitFactorFor(unit, ppi_);
    page_.UnitFactor = unitFactor_;
    TextFormatting.UnitFactor = unitFactor_;
    TableSettings.UnitFactor = unitFactor_;
    ItemFrame.UnitFactor = unitFactor_;
}

void TgtCustomDocumentEngine::SetReferencePoint(TgtReferencePoint rp)
{
    referencePoint_ = rp;
    recomputeDrawingArea();
}

void TgtCustomDocumentEngine::SetSettings(TgtDocSettings* settings)
{
    if (settings_ == settings)
        return;
    if (settings_)
        settings_->Unlink(this);
    settings_ = settings;
    if (settings_)
        settings_->Link(this);
}

bool TgtCustomDocumentEngine::SetOutputImageFormat(TgtOutputImageFormat format)
{
    std::string message;
    if (!IsImageFormatSupported(format, message)) {
        if (OnErrorMessage)
            OnErrorMessage(*this, TgtEngineError(message));
        return false;
    }
    ImageSettings.OutputImageFormat = format;
    return true;
}

void TgtCustomDocumentEngine::SetPreferencesObject(std::unique_ptr<TgtPreferences> prefs)
{
    prefs->Assign(*preferences_);
    preferences_ = std::move(prefs);
}

double TgtCustomDocumentEngine::ToDeviceX(double value) const
{
    if (unitFactor_ == 1.0)
        return InputXRes > 0 ? value * ppi_ / InputXRes : value;
    return value * unitFactor_;
}

double TgtCustomDocumentEngine::ToDeviceY(double value) const
{
    if (unitFactor_ == 1.0)
        return InputYRes > 0 ? value * ppi_ / InputYRes : value;
    return value * unitFactor_;
}

void TgtCustomDocumentEngine::ReportError(const TgtEngineError& error)
{
    if (OnErrorMessage) {
        OnErrorMessage(*this, error);
        return;
    }
    error.Raise();
}

TgtPageItem* TgtCustomDocumentEngine::CurrentPageItem()
{
    if (!inProgress_ || currentPage_ < 1 || currentPage_ > static_cast<int>(pageList_.size()))
        return nullptr;
    return pageList_[currentPage_ - 1].get();
}

Canvas* TgtCustomDocumentEngine::RecordingCanvas() { return inProgress_ ? recording_->canvas() : nullptr; }

void TgtCustomDocumentEngine::recomputeDrawingArea()
{
    const TgtPageItem* page = CurrentPageItem();
    const TgtPageSettings& s = page ? page->Settings : page_;
    const double right = s.WidthPx() - s.RightMarginPx();
    const double bottom = s.HeightPx() - s.BottomMarginPx();
    switch (referencePoint_) {
    case rpPage:
        drawingArea_ = { 0, 0, right, bottom };
        return;
    case rpMargin:
        drawingArea_ = { s.LeftMarginPx(), s.TopMarginPx(), right, bottom };
        return;
    case rpBand:
        break;
    }
    drawingArea_.left = s.LeftMarginPx();
    drawingArea_.right = right;
    switch (currentBand_) {
    case bkHeader:
        drawingArea_.top = s.TopMarginPx();
        drawingArea_.bottom = s.TopMarginPx() + s.HeaderHeightPx();
        break;
    case bkFooter:
        drawingArea_.top = s.HeightPx() - s.FooterHeightPx() - s.BottomMarginPx();
        drawingArea_.bottom = drawingArea_.top + s.FooterHeightPx();
        break;
    case bkUnderPage:
    case bkOverPage:
        drawingArea_.top = s.TopMarginPx();
        drawingArea_.bottom = bottom;
        break;
    default:
        drawingArea_.top = s.TopMarginPx() + s.HeaderHeightPx();
        drawingArea_.bottom = s.HeightPx() - s.FooterHeightPx() - s.BottomMarginPx();
        break;
    }
}

void TgtCustomDocumentEngine::setCurrentBand(int band)
{
    currentBand_ = band;
    recomputeDrawingArea();
}

// ---- Lifecycle ----------------------------------------------------------------------------

void TgtCustomDocumentEngine::BeginDoc()
{
    if (inProgress_)
        return;
    if (OnBeforeBeginDoc)
        OnBeforeBeginDoc(*this);
    TgtModalResult result = TgtModalResult::mrOK;
    if (Preferences().ShowSetupDialog)
        result = SetupDialog ? SetupDialog->Execute(*this) : ShowDefaultSetupDialog();
    if (result == TgtModalResult::mrCancel) {
        documentState_ = dsCancelled;
        return;
    }
    inProgress_ = true;
    pageList_.clear();
    for (auto& band : bands_)
        band = TgtBandItem();
    imageList_.clear();
    engineStates_.clear();
    openPara_.reset();
    continuations_.clear();
    openTable_.reset();
    tablePaginations_.clear();
    outputFiles_.clear();
    writtenFiles_.clear();
    openFiles_.clear();
    textLoss_.clear();
    docStateIndex_ = SaveEngineState();
    currentPage_ = 0;
    pageCount_ = 0;
    NewPage();
    BeginDocumentOutput();
    documentState_ = dsBegun;
    if (OnAfterBeginDoc)
        OnAfterBeginDoc(*this);
}

TgtModalResult TgtCustomDocumentEngine::ShowDefaultSetupDialog()
{
    const TgtSetupDialogProvider& provider = SetupDialogProvider();
    return provider ? provider(*this) : TgtModalResult::mrOK;
}

void TgtCustomDocumentEngine::closeCurrentPage()
{
    // A band left open ends with its page: the recording belongs to the page body's area.
    if (currentBand_ != bkPage)
        leaveBand(currentBand_);
    TgtPageItem* page = CurrentPageItem();
    if (!page || !recording_->isOpen())
        return;
    page->FlowPosition = flowPosition_;
    const std::vector<std::uint8_t> emf = recording_->finish();
    // The recording belongs to the page that was current when it was opened.
    ProcessMetafile(emf, 0, 0);
}

void TgtCustomDocumentEngine::NewPage()
{
    if (!inProgress_)
        return;
    if (MaxPages > 0 && pageCount_ >= MaxPages) {
        abandonDocument();
        throw ETooManyPages(MaxPages);
    }
    const bool hadPage = CurrentPageItem() != nullptr;
    closeCurrentPage();
    if (hadPage && (Preferences().ProcessAfterEachPage || currentPageRendersEarly()))
        RenderPage(currentPage_);
    ++pageCount_;
    currentPage_ = pageCount_;
    auto page = std::make_unique<TgtPageItem>(page_);
    currentItems_ = &page->Items;
    currentTextItems_ = &page->TextItems;
    flowPosition_ = 0;
    recording_->open(static_cast<int>(std::nearbyint(page->Settings.WidthPx())),
        static_cast<int>(std::nearbyint(page->Settings.HeightPx())));
    pageList_.push_back(std::move(page));
    setCurrentBand(bkPage);
}

void TgtCustomDocumentEngine::EndDoc()
{
    if (!inProgress_)
        return;
    closeCurrentPage();
    if (Preferences().ProcessAfterEachPage) {
        RenderPage(currentPage_);
    } else {
        for (int n = 1; n <= pageCount_; ++n) {
            currentPage_ = n;
            RenderPage(n);
        }
    }
    if (OnBeforeEndDoc)
        OnBeforeEndDoc(*this);
    pageList_.clear();
    EndDocumentOutput();
    if (const auto failed = finishClosing())
        OutputFileFailed(*failed);
    // Files the writer left open are put in place now, or by the queue behind.
    const bool behind = FilesPutInPlaceBehind && outputFiles_.size() == 1 && !OnAfterEndDoc
        && !Preferences().OpenAfterCreate;
    for (auto& f : openFiles_)
        behind ? f->CloseBehind(*FilesPutInPlaceBehind) : f->Close();
    if (OnAfterEndDoc)
        OnAfterEndDoc(*this);
    if (Preferences().OpenAfterCreate && !outputFiles_.empty())
        shellOpen(outputFiles_.front());
    writtenFiles_ = outputFiles_;
    cleanUpDocument();
    documentState_ = dsEnded;
}

void TgtCustomDocumentEngine::cleanUpDocument()
{
    finishClosing();
    if (docStateIndex_ >= 0 && docStateIndex_ < static_cast<int>(engineStates_.size()))
        RestoreEngineState(docStateIndex_);
    docStateIndex_ = -1;
    for (auto& band : bands_)
        band = TgtBandItem();
    recording_->discard();
    imageList_.clear();
    outputFiles_.clear();
    openFiles_.clear();  // discards what was not closed
    engineStates_.clear();
    openPara_.reset();
    continuations_.clear();
    openTable_.reset();
    tablePaginations_.clear();
    pageList_.clear();
    currentItems_ = &bands_[bkPage].Items;
    currentTextItems_ = &bands_[bkPage].TextItems;
    currentPage_ = 0;
    pageCount_ = 0;
    TextRotation = 0;
    TextAlignment = 0;
    inProgress_ = false;
    currentBand_ = bkPage;
    recomputeDrawingArea();
}

TgtOutputFile& TgtCustomDocumentEngine::CreateOutputFile(const std::string& name)
{
    try {
        openFiles_.push_back(std::make_unique<TgtOutputFile>(name));
    } catch (const Error&) {
        OutputFileFailed();
    }
    outputFiles_.push_back(name);
    return *openFiles_.back();
}

void TgtCustomDocumentEngine::OutputFileFailed(const std::string& failedName)
{
    documentState_ = dsFileCreateFailed;
    finishClosing();  // a file still being put in place would come back after the removal
    std::error_code ec;
    for (const std::string& written : outputFiles_)
        if (written != failedName)
            std::filesystem::remove(written, ec);
    cleanUpDocument();
    documentState_ = dsFileCreateFailed;
    throw EFileCreateError();
}

void TgtCustomDocumentEngine::CloseOutputFileLater(TgtOutputFile& file)
{
    if (const auto failed = committer_.TakeFailure())
        OutputFileFailed(*failed);
    committer_.Push(file);
}

std::optional<std::string> TgtCustomDocumentEngine::finishClosing()
{
    committer_.Wait();
    return committer_.TakeFailure();
}

void TgtCustomDocumentEngine::abandonDocument()
{
    finishClosing();
    std::error_code ec;
    // Only files: a folder that stood in the target's way (the reason the file failed) stays.
    for (const auto& file : openFiles_)
        if (!file->IsOpen() && std::filesystem::is_regular_file(file->FileName(), ec))
            std::filesystem::remove(file->FileName(), ec);
    cleanUpDocument();
    documentState_ = dsCancelled;
}

// ---- Metafiles ----------------------------------------------------------------------------

void TgtCustomDocumentEngine::ProcessMetafile(std::span<const std::uint8_t> emf, double x, double y)
{
    TgtMetafileProcessor processor(*this);
    if ((InputXRes != ppi_ || InputYRes != ppi_) && !(capabilities_ & ecMetafileAnyInputRes)) {
        // A metafile recorded at another resolution is first played at PPI onto a page-sized
        // metafile, which is interpreted as it stands.
        const std::string atPPI
            = TgtPageRecording::PlayAtResolution(emf, static_cast<int>(std::nearbyint(ToDeviceX(page_.Width()))),
                static_cast<int>(std::nearbyint(ToDeviceY(page_.Height()))),
                InputXRes > 0 ? double(ppi_) / InputXRes : 1.0);
        processor.SetApplyInputResolution(false);
        processor.Process(std::span(reinterpret_cast<const std::uint8_t*>(atPPI.data()), atPPI.size()),
            x + drawingArea_.left, y + drawingArea_.top);
        return;
    }
    processor.Process(emf, x + drawingArea_.left, y + drawingArea_.top);
}

void TgtCustomDocumentEngine::ProcessMetafile(std::string_view emf, double x, double y)
{
    ProcessMetafile(std::span(reinterpret_cast<const std::uint8_t*>(emf.data()), emf.size()), x, y);
}

void TgtCustomDocumentEngine::PlayMetafile(std::string_view emf)
{
    if (inProgress_)
        ProcessMetafile(emf, 0, 0);
}

// ---- Engine states ------------------------------------------------------------------------

int TgtCustomDocumentEngine::SaveEngineState()
{
    if (!inProgress_)
        return -1;
    engineStates_.push_back(
        TgtEngineState { Font, Pen, Brush, ImageSettings, TextFormatting, TableSettings, page_, TextEffects });
    return static_cast<int>(engineStates_.size()) - 1;
}

void TgtCustomDocumentEngine::RestoreEngineState(int index)
{
    const int count = static_cast<int>(engineStates_.size());
    if (index < -1 || index >= count || (index == -1 && count == 0)) {
        ReportError(EInvalidEngineState());
        return;
    }
    const TgtEngineState& s = engineStates_[index == -1 ? count - 1 : index];
    Font = s.Font;
    Pen = s.Pen;
    Brush = s.Brush;
    ImageSettings = s.ImageSettings;
    TextFormatting = s.TextFormatting;
    TextFormatting.UnitFactor = unitFactor_;
    TableSettings = s.TableSettings;
    TableSettings.UnitFactor = unitFactor_;
    page_ = s.Page;
    page_.UnitFactor = unitFactor_;
    TextEffects = s.TextEffects;
}

void TgtCustomDocumentEngine::ClearEngineStates() { engineStates_.clear(); }

}  // namespace lumatype
