#pragma once
// The setup dialog shown before a document starts when Preferences.ShowSetupDialog is on.
// Dialogs are platform forms: an engine either has a SetupDialog component assigned, or asks
// the provider the desktop application registered; without one (headless) the answer is OK.
#include <functional>

namespace lumatype {

class TgtCustomDocumentEngine;

enum class TgtModalResult { mrOK, mrCancel };

class TgtBaseDlg {
public:
    virtual ~TgtBaseDlg() = default;
    // Shows the dialog modally for the engine and returns its result.
    virtual TgtModalResult Execute(TgtCustomDocumentEngine& engine) = 0;
};

using TgtSetupDialogProvider = std::function<TgtModalResult(TgtCustomDocumentEngine& engine)>;

// Registers the provider of the writers' own setup dialogs; an empty function removes it.
void SetSetupDialogProvider(TgtSetupDialogProvider provider);
const TgtSetupDialogProvider& SetupDialogProvider();

}  // namespace lumatype
