#pragma once
// The page selection of an engine's PagesToRender property: a comma-separated list of page
// numbers and ranges ("2-3,5"); an empty selection means every page.
#include <string_view>

namespace lumatype {

// Whether page `page` (1-based) is selected. Items that are not a number or a range a-b of
// numbers are ignored.
bool PageSelected(std::string_view pagesToRender, int page);

}  // namespace lumatype
