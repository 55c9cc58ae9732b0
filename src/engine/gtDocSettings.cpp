/*
 * Keeps one copy of each shared value and the list of linked engines; Link copies every value into
 * an engine, and each setter first updates the engines whose value still equals the old shared
 * one, then stores the new value. The setters must compare before overwriting the shared field,
 * since that old value is what tells a following engine from one with its own override. Unlinking
 * or destroying the settings leaves the engines' copied values in place.
 */
#include "engine/gtDocSettings.h"

#include <algorithm>

namespace lumatype {

namespace {

// Page settings compared by their lengths, whatever unit their owner speaks.
bool samePage(TgtPageSettings a, TgtPageSettings b)
{
    // Each engine's page carries its own UnitFactor (see Link and SetPage), so the factor is
    // equalised on these by-value copies to keep it out of the comparison.
    a.UnitFactor = b.UnitFactor = 1.0;
    return a == b;
}

bool samePreferences(const TgtPreferences& a, const TgtPreferences& b)
{
    // Both sides go through Assign into fresh objects, so only what Assign copies takes part in
    // the comparison.
    TgtPreferences x, y;
    x.Assign(a);
    y.Assign(b);
    return x == y;
}

}  // namespace

TgtDocSettings::~TgtDocSettings()
{
    // Clears each engine's back pointer so none is left pointing at the destroyed settings.
    for (TgtCustomDocumentEngine* e : engines_)
        e->settings_ = nullptr;
}

void TgtDocSettings::Link(TgtCustomDocumentEngine* e)
{
    // Linking an engine twice adds it once but still copies every value again, overwriting its
    // overrides.
    if (std::find(engines_.begin(), engines_.end(), e) == engines_.end())
        engines_.push_back(e);
    e->BackgroundColor = backgroundColor_;
    e->BackgroundImage = backgroundImage_;
    e->BackgroundImageDisplayType = displayType_;
    e->SetMeasurementUnit(unit_);
    e->DocInfo = docInfo_;
    e->Page() = page_;
    // Taken after the unit is set, so the page's factor matches the engine's new unit.
    e->Page().UnitFactor = e->UnitFactor();
    e->Preferences().Assign(preferences_);
}

void TgtDocSettings::Unlink(TgtCustomDocumentEngine* e)
{
    engines_.erase(std::remove(engines_.begin(), engines_.end(), e), engines_.end());
}

void TgtDocSettings::SetBackgroundColor(lumatype::Color c)
{
    // An engine that set its own colour keeps it: for example, shared white changed to black
    // reaches engines still on white, not one on red.
    for (auto* e : engines_)
        if (e->BackgroundColor == backgroundColor_)
            e->BackgroundColor = c;
    backgroundColor_ = c;
}

void TgtDocSettings::SetBackgroundImage(TgtGraphicPtr image)
{
    for (auto* e : engines_)
        if (e->BackgroundImage == backgroundImage_)
            e->BackgroundImage = image;
    backgroundImage_ = std::move(image);
}

void TgtDocSettings::SetBackgroundImageDisplayType(TgtBackgroundDisplayType t)
{
    for (auto* e : engines_)
        if (e->BackgroundImageDisplayType == displayType_)
            e->BackgroundImageDisplayType = t;
    displayType_ = t;
}

void TgtDocSettings::SetMeasurementUnit(TgtUnitType unit)
{
    for (auto* e : engines_)
        if (e->MeasurementUnit() == unit_)
            e->SetMeasurementUnit(unit);
    unit_ = unit;
}

void TgtDocSettings::SetDocInfo(const TgtDocInfo& info)
{
    for (auto* e : engines_)
        if (e->DocInfo == docInfo_)
            e->DocInfo = info;
    docInfo_ = info;
}

void TgtDocSettings::SetPage(const TgtPageSettings& page)
{
    for (auto* e : engines_)
        if (samePage(e->Page(), page_)) {
            e->Page() = page;
            // The new page gets each engine's own factor, as in Link.
            e->Page().UnitFactor = e->UnitFactor();
        }
    page_ = page;
}

void TgtDocSettings::SetPreferences(const TgtPreferences& prefs)
{
    for (auto* e : engines_)
        if (samePreferences(e->Preferences(), preferences_))
            e->Preferences().Assign(prefs);
    preferences_.Assign(prefs);
}

}  // namespace lumatype
