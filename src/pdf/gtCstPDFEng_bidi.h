#pragma once
// Display order for a line in which right-to-left runs (Hebrew, Arabic) occur, for a
// left-to-right base direction: right-to-left runs and the neutrals and numbers between them
// come out in reverse order, each run's characters reversed, numbers in their own order.
#include "platform/SystemInfo.h"

#include <string>
#include <string_view>

namespace lumatype::pdf {

// A text without right-to-left characters is returned unchanged. The locale's thousands,
// decimal and time separators and currency symbol keep numbers such as 1,234.5 together.
std::u16string ReorderBidiText(std::u16string_view text, const LocaleInfo& locale);
std::u16string ReorderBidiText(std::u16string_view text);

}  // namespace lumatype::pdf
