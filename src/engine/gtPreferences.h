#pragma once
// Document preferences of an engine. A writer may substitute a subclass with its own switches.
namespace lumatype {

class TgtPreferences {
public:
    virtual ~TgtPreferences() = default;
    bool OpenAfterCreate = true;
    bool EmailAfterCreate = false;  // only carried for the setup dialog; the engine sends no mail
    bool OutputToUserStream = false;
    bool ProcessAfterEachPage = false;
    bool ShowSetupDialog = true;
    bool CalculateVariables = true;

    virtual void Assign(const TgtPreferences& other) { *this = other; }
    bool operator==(const TgtPreferences&) const = default;

protected:
    TgtPreferences& operator=(const TgtPreferences&) = default;
};

// The preferences of the page-based writers: hyperlink detection on text.
class TgtPlainSheetPreferences : public TgtPreferences {
public:
    bool ActiveHyperLinks = true;

    void Assign(const TgtPreferences& other) override
    {
        TgtPreferences::operator=(other);
        if (auto* p = dynamic_cast<const TgtPlainSheetPreferences*>(&other))
            ActiveHyperLinks = p->ActiveHyperLinks;
    }
};

}  // namespace lumatype
