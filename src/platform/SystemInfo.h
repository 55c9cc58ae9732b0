#pragma once
// Facts about the desktop the program runs on that the Windows design read from the system:
// the screen's logical resolution, the ANSI code page, locale separators and the time-zone bias.
// Each has a default and can be set (at start-up, or by a test to cover other values).
#include <optional>
#include <string>

namespace lumatype {

// Logical pixels per inch of the screen; 96 unless set.
int screenPPI();
void setScreenPPI(int ppi);

// The system's ANSI code page: 1252 unless set, or given by $LUMATYPE_ANSI_CP.
int ansiCodePage();
void setAnsiCodePage(int codePage);

struct LocaleInfo {
    char decimalSeparator = '.';
    char thousandSeparator = ',';
    char dateSeparator = '/';
    char timeSeparator = ':';
    std::string currencySymbol = "$";
    std::string dateOrder = "MDY";  // the order of month, day and year in a short date

    // The user's locale (from the environment), unless a test has injected one.
    static LocaleInfo current();
    // Replaces what current() returns; nullopt goes back to the user's locale.
    static void inject(std::optional<LocaleInfo> info);
};

// The order of day (D), month (M) and year (Y) in a strftime date format ("%d.%m.%Y" → "DMY");
// "MDY" when the format does not name all three.
std::string DateOrderOf(const std::string& format);

// Minutes to add to local time to get UTC (negative east of Greenwich), as now in force;
// unless a test has injected a value.
int timeZoneBiasMinutes();
void injectTimeZoneBias(std::optional<int> minutes);

}  // namespace lumatype
