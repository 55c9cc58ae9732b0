#pragma once
// TgtDocSettings: settings shared by several engines. Linking an engine copies all seven
// values into it; a later change of a shared value reaches each linked engine whose own value
// still equals the shared one, so that an engine's own overrides survive.
#include "engine/gtCstDocEng.h"
#include "platform/SystemInfo.h"

#include <vector>

namespace lumatype {

class TgtDocSettings {
public:
    explicit TgtDocSettings(int ppi = screenPPI())
        : page_(ppi)
    {
    }
    ~TgtDocSettings();
    TgtDocSettings(const TgtDocSettings&) = delete;
    TgtDocSettings& operator=(const TgtDocSettings&) = delete;

    lumatype::Color BackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(lumatype::Color c);
    const TgtGraphicPtr& BackgroundImage() const { return backgroundImage_; }
    void SetBackgroundImage(TgtGraphicPtr image);
    TgtBackgroundDisplayType BackgroundImageDisplayType() const { return displayType_; }
    void SetBackgroundImageDisplayType(TgtBackgroundDisplayType t);
    TgtUnitType MeasurementUnit() const { return unit_; }
    void SetMeasurementUnit(TgtUnitType unit);
    const TgtDocInfo& DocInfo() const { return docInfo_; }
    void SetDocInfo(const TgtDocInfo& info);
    const TgtPageSettings& Page() const { return page_; }
    void SetPage(const TgtPageSettings& page);
    const TgtPreferences& Preferences() const { return preferences_; }
    void SetPreferences(const TgtPreferences& prefs);

private:
    friend class TgtCustomDocumentEngine;
    // Called by the engine when its Settings property changes.
    void Link(TgtCustomDocumentEngine* engine);
    void Unlink(TgtCustomDocumentEngine* engine);

    lumatype::Color backgroundColor_ = clWhite;
    TgtGraphicPtr backgroundImage_;
    TgtBackgroundDisplayType displayType_ = TgtBackgroundDisplayType::dtCenter;
    TgtUnitType unit_ = muInches;
    TgtDocInfo docInfo_;
    TgtPageSettings page_;
    TgtPreferences preferences_;
    std::vector<TgtCustomDocumentEngine*> engines_;
};

}  // namespace lumatype
