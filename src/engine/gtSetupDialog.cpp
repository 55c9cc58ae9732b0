#include "engine/gtSetupDialog.h"

namespace lumatype {
namespace {

TgtSetupDialogProvider& provider()
{
    static TgtSetupDialogProvider p;
    return p;
}

}  // namespace

void SetSetupDialogProvider(TgtSetupDialogProvider p) { provider() = std::move(p); }
const TgtSetupDialogProvider& SetupDialogProvider() { return provider(); }

}  // namespace lumatype
