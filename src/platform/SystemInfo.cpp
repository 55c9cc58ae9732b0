#include "platform/SystemInfo.h"

#include "platform/CodePage.h"

#include <atomic>
#include <clocale>
#include <cstdlib>
#include <ctime>
#include <langinfo.h>
#include <locale.h>

namespace lumatype {
namespace {

int g_ppi = 96;
std::atomic<int> g_codePage = 0;  // 0: not yet read; conversions on several threads ask
std::optional<LocaleInfo> g_locale;
std::optional<int> g_bias;

}  // namespace

int screenPPI() { return g_ppi; }
void setScreenPPI(int ppi) { g_ppi = ppi > 0 ? ppi : 96; }

int ansiCodePage()
{
    if (const int known = g_codePage.load())
        return known;
    int codePage = 1252;
    if (const char* env = std::getenv("LUMATYPE_ANSI_CP")) {
        const int cp = std::atoi(env);
        if (IsSupportedCodePage(cp))
            codePage = cp;
    }
    int unread = 0;
    g_codePage.compare_exchange_strong(unread, codePage);  // a code page set meanwhile stays
    return g_codePage.load();
}

void setAnsiCodePage(int codePage)
{
    if (IsSupportedCodePage(codePage))
        g_codePage = codePage;
}

std::string DateOrderOf(const std::string& format)
{
    std::string order;
    for (size_t i = 0; i + 1 < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        const char c = format[++i];
        const char part = c == 'd' || c == 'e' ? 'D' : c == 'm' ? 'M' : c == 'Y' || c == 'y' ? 'Y' : 0;
        if (c == 'D')
            return "MDY";
        if (c == 'F')
            return "YMD";
        if (part && order.find(part) == std::string::npos)
            order += part;
    }
    return order.size() == 3 ? order : "MDY";
}

LocaleInfo LocaleInfo::current()
{
    if (g_locale)
        return *g_locale;
    LocaleInfo info;
    // Read the user's locale without changing the process-wide one.
    locale_t loc = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(0));
    if (!loc)
        return info;
    auto first = [](const char* s, char def) { return s && *s ? *s : def; };
    info.decimalSeparator = first(nl_langinfo_l(RADIXCHAR, loc), '.');
    info.thousandSeparator = first(nl_langinfo_l(THOUSEP, loc), ',');
    std::string cur = nl_langinfo_l(CRNCYSTR, loc);
    if (cur.size() > 1 && (cur[0] == '-' || cur[0] == '+' || cur[0] == '.'))
        info.currencySymbol = cur.substr(1);
    std::string dateFmt = nl_langinfo_l(D_FMT, loc);
    for (char c : dateFmt)
        if (c == '/' || c == '.' || c == '-') {
            info.dateSeparator = c;
            break;
        }
    info.dateOrder = DateOrderOf(dateFmt);
    freelocale(loc);
    return info;
}

void LocaleInfo::inject(std::optional<LocaleInfo> info) { g_locale = std::move(info); }

int timeZoneBiasMinutes()
{
    if (g_bias)
        return *g_bias;
    std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    return static_cast<int>(-local.tm_gmtoff / 60);
}

void injectTimeZoneBias(std::optional<int> minutes) { g_bias = minutes; }

}  // namespace lumatype
