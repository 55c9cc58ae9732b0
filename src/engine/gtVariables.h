#pragma once
// Variables in text without an engine: the expansion the engine's ExpandVariables performs
// ("<%Pg#%>", "<%PgCnt%>", dates and times, document information, then the caller's own names),
// for drawing that does not go through an engine (printing draws its header and footer with it).
#include "engine/gtDocTypes.h"

#include <functional>
#include <string>

namespace lumatype {

struct TgtVariableValues {
    bool withPageVariables = false;
    int page = 0;                         // "<%Pg#%>"
    int pageCount = 0;                    // "<%PgCnt%>"
    const TgtDocInfo* docInfo = nullptr;  // "<%Author%>" ...; none: left as they are
    // Every other "<%Name%>": called with the name, gives its value; unset: left as they are.
    std::function<void(const std::u16string& name, std::u16string& value)> calc;
};

std::u16string ExpandTextVariables(const std::u16string& text, const TgtVariableValues& values);

}  // namespace lumatype
