// Variables in text: "<%Pg#%>", "<%PgCnt%>", dates and times, document information and names
// the application computes through OnCalcVariables. Names are matched without regard to case.
#include "engine/gtCstDocEng.h"
#include "engine/gtVariables.h"

#include "platform/CodePage.h"
#include "platform/SystemInfo.h"

#include <ctime>
#include <cwctype>
#include <locale.h>

namespace lumatype {

namespace {

std::u16string upper(std::u16string_view s)
{
    std::u16string out(s);
    for (char16_t& c : out)
        c = static_cast<char16_t>(std::towupper(static_cast<wint_t>(c)));
    return out;
}

// Replaces every occurrence of `name` (compared upper-cased) by `value`.
void replaceAllNoCase(std::u16string& text, std::u16string_view name, std::u16string_view value)
{
    if (name.empty())
        return;
    const std::u16string key = upper(name);
    std::u16string up = upper(text);
    std::size_t pos = 0;
    while ((pos = up.find(key, pos)) != std::u16string::npos) {
        text.replace(pos, key.size(), value);
        up.replace(pos, key.size(), upper(value));
        pos += value.size();
    }
}

std::u16string u16(const std::string& s) { return Utf8ToUtf16(s); }
std::u16string u16(int n) { return u16(std::to_string(n)); }

// The current date or time in one of the user's formats.
std::u16string nowFormatted(const char* format)
{
    std::time_t t = std::time(nullptr);
    std::tm local {};
    localtime_r(&t, &local);
    char buf[128];
    locale_t loc = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(0));
    std::size_t n
        = loc ? strftime_l(buf, sizeof buf, format, &local, loc) : std::strftime(buf, sizeof buf, format, &local);
    if (loc)
        freelocale(loc);
    return u16(std::string(buf, n));
}

}  // namespace

std::u16string TgtCustomDocumentEngine::ExpandPageVariables(const std::u16string& text)
{
    std::u16string out = text;
    replaceAllNoCase(out, u"<%Pg#%>", u16(currentPage_));
    replaceAllNoCase(out, u"<%PgCnt%>", u16(pageCount_));
    return out;
}

std::u16string TgtCustomDocumentEngine::ExpandVariables(const std::u16string& text, bool withPageVariables)
{
    if (!Preferences().CalculateVariables || text.empty())
        return text;
    TgtVariableValues values;
    values.withPageVariables = withPageVariables;
    values.page = currentPage_;
    values.pageCount = pageCount_;
    values.docInfo = &DocInfo;
    if (OnCalcVariables)
        values.calc
            = [this](const std::u16string& name, std::u16string& value) { OnCalcVariables(*this, name, value); };
    return ExpandTextVariables(text, values);
}

std::u16string ExpandTextVariables(const std::u16string& text, const TgtVariableValues& values)
{
    // Every variable starts with "<%": most text has none, and the clock and locale need not be read.
    if (text.find(u"<%") == std::u16string::npos)
        return text;
    std::u16string out = text;
    if (values.withPageVariables) {
        replaceAllNoCase(out, u"<%Pg#%>", u16(values.page));
        replaceAllNoCase(out, u"<%PgCnt%>", u16(values.pageCount));
    }
    const LocaleInfo li = LocaleInfo::current();
    const std::string ds(1, li.dateSeparator), ts(1, li.timeSeparator);
    std::string shortDate;
    for (char part : li.dateOrder)
        shortDate += std::string(shortDate.empty() ? "" : ds) + (part == 'D' ? "%d" : part == 'M' ? "%m" : "%Y");
    replaceAllNoCase(out, u"<%ShortDate%>", nowFormatted(shortDate.c_str()));
    replaceAllNoCase(out, u"<%ShortTime%>", nowFormatted(("%H" + ts + "%M").c_str()));
    replaceAllNoCase(out, u"<%LongDate%>", nowFormatted("%A, %B %d, %Y"));
    replaceAllNoCase(out, u"<%LongTime%>", nowFormatted(("%H" + ts + "%M" + ts + "%S").c_str()));
    if (values.docInfo) {
        replaceAllNoCase(out, u"<%Author%>", values.docInfo->Author);
        replaceAllNoCase(out, u"<%Creator%>", values.docInfo->Creator);
        replaceAllNoCase(out, u"<%Subject%>", values.docInfo->Subject);
        replaceAllNoCase(out, u"<%Title%>", values.docInfo->Title);
    }
    if (!values.calc)
        return out;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t open = out.find(u"<%", pos);
        if (open == std::u16string::npos)
            break;
        const std::size_t close = out.find(u"%>", open + 2);
        if (close == std::u16string::npos)
            break;
        const std::size_t again = out.find(u"<%", open + 2);
        if (again != std::u16string::npos && again < close) {
            pos = open + 2;
            continue;
        }
        const std::u16string name = out.substr(open + 2, close - open - 2);
        const std::u16string key = upper(name);
        if (name.empty() || key == u"PG#" || key == u"PGCNT") {
            pos = close + 2;
            continue;
        }
        std::u16string value;
        values.calc(name, value);
        const std::u16string bracketed = u"<%" + name + u"%>";
        // Everything before `open` is already done; replace from there and go on after the value,
        // so a value that names a variable again cannot make the scan go round for ever.
        std::u16string tail = out.substr(open);
        replaceAllNoCase(tail, bracketed, value);
        out = out.substr(0, open) + tail;
        pos = open + value.size();
    }
    return out;
}

}  // namespace lumatype
