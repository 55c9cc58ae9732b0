#include "pdf/gtCstPDFEng_bidi.h"

#include "platform/CodePage.h"

#include <algorithm>
#include <vector>

namespace lumatype::pdf {
namespace {

enum class Kind { None, Digit, Neutral, Rtl, Plain };

Kind Classify(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return Kind::Digit;
    if ((c >= 32 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) || (c >= 123 && c <= 126))
        return Kind::Neutral;
    if ((c >= 0x0590 && c <= 0x06FF) || (c >= 0xFB1E && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF))
        return Kind::Rtl;
    return Kind::Plain;
}

char16_t Mirror(char16_t c)
{
    switch (c) {
    case u'(':
        return u')';
    case u')':
        return u'(';
    case u'<':
        return u'>';
    case u'>':
        return u'<';
    case u'[':
        return u']';
    case u']':
        return u'[';
    case u'{':
        return u'}';
    case u'}':
        return u'{';
    default:
        return c;
    }
}

class Reorderer {
public:
    explicit Reorderer(const LocaleInfo& locale)
        : locale_(locale)
    {
        std::u16string currency = Utf8ToUtf16(locale.currencySymbol);
        currency_ = currency.size() == 1 ? currency[0] : 0;
    }

    std::u16string run(std::u16string_view text)
    {
        for (size_t i = 0; i < text.size(); ++i) {
            char16_t c = text[i];
            const Kind kind = Classify(c);
            if (kind == Kind::Neutral && !segments_.empty() && i + 2 < text.size())
                c = Mirror(c);
            if (kind == Kind::Rtl)
                rtl(c);
            else if (kind == Kind::Neutral)
                neutral(c, i + 1 < text.size() ? text[i + 1] : 0);
            else if (kind == runKind_)
                run_ += c;
            else
                startRun(kind, c);
        }
        finish();
        std::u16string out;
        for (const auto& s : segments_)
            out += s;
        return out;
    }

private:
    bool ltrContext() const { return !ltr_.empty() || segments_.empty(); }

    void appendSegment(const std::u16string& run)
    {
        ltr_ += run;
        segments_.push_back(std::move(ltr_));
        ltr_.clear();
    }

    void insert(const std::u16string& run)
    {
        const size_t at = std::min(insertAt_, segments_.size());
        segments_.insert(segments_.begin() + static_cast<std::ptrdiff_t>(at), pending_ + run);
        pending_.clear();
    }

    // Places the current run when a character of class `next` ends it.
    void endRun(Kind next)
    {
        switch (runKind_) {
        case Kind::Neutral:
            if (next == Kind::Digit && !ltrContext())
                insert(run_);
            else
                ltr_ += run_;
            break;
        case Kind::Rtl:
            insert(run_);
            break;
        case Kind::Digit:
            if (ltrContext())
                ltr_ += run_;
            else
                insert(run_);
            break;
        case Kind::Plain:
            ltr_ += run_;
            break;
        case Kind::None:
            break;
        }
        run_.clear();
    }

    void startRun(Kind kind, char16_t c)
    {
        endRun(kind);
        run_ = std::u16string(1, c);
        runKind_ = kind;
    }

    void rtl(char16_t c)
    {
        if (runKind_ == Kind::Rtl) {
            run_.insert(run_.begin(), c);
            return;
        }
        if (runKind_ == Kind::Plain || ((runKind_ == Kind::Digit || runKind_ == Kind::Neutral) && ltrContext())) {
            appendSegment(run_);
            insertAt_ = segments_.size();
        } else if (runKind_ == Kind::Digit) {
            insert(run_);
        } else if (runKind_ == Kind::Neutral) {
            insert(std::u16string(run_.rbegin(), run_.rend()));
        }
        run_ = std::u16string(1, c);
        runKind_ = Kind::Rtl;
    }

    void neutral(char16_t c, char16_t following)
    {
        const bool digitFollows = following >= u'0' && following <= u'9';
        if (runKind_ == Kind::Digit && !ltrContext()
            && (c == u'%'
                || (digitFollows
                    && (c == static_cast<unsigned char>(locale_.thousandSeparator)
                        || c == static_cast<unsigned char>(locale_.decimalSeparator) || c == u'$'
                        || c == static_cast<unsigned char>(locale_.timeSeparator))))) {
            pending_ += run_;
            pending_ += c;
            run_.clear();
            return;
        }
        if (currency_ && c == currency_ && !ltrContext()) {
            // Held back so that it goes ahead of the number that follows it.
            endRun(Kind::Digit);
            pending_ += c;
            runKind_ = Kind::Digit;
            return;
        }
        if (runKind_ == Kind::Neutral)
            run_ += c;
        else
            startRun(Kind::Neutral, c);
    }

    void finish()
    {
        switch (runKind_) {
        case Kind::Digit:
            if (ltrContext())
                appendSegment(pending_ + run_), pending_.clear();
            else
                insert(run_);
            break;
        case Kind::Neutral:
            if (ltrContext())
                appendSegment(run_);
            else
                segments_.push_back(run_);
            break;
        case Kind::Rtl:
            insert(run_);
            break;
        case Kind::Plain:
            appendSegment(run_);
            break;
        case Kind::None:
            break;
        }
        // Nothing held back may be lost.
        if (!ltr_.empty())
            segments_.push_back(std::move(ltr_));
        if (!pending_.empty())
            insert(u"");
    }

    const LocaleInfo& locale_;
    char16_t currency_ = 0;
    std::vector<std::u16string> segments_;
    size_t insertAt_ = 0;
    std::u16string ltr_, pending_, run_;
    Kind runKind_ = Kind::None;
};

}  // namespace

std::u16string ReorderBidiText(std::u16string_view text, const LocaleInfo& locale)
{
    if (std::none_of(text.begin(), text.end(), [](char16_t c) { return Classify(c) == Kind::Rtl; }))
        return std::u16string(text);
    return Reorderer(locale).run(text);
}

std::u16string ReorderBidiText(std::u16string_view text) { return ReorderBidiText(text, LocaleInfo::current()); }

}  // namespace lumatype::pdf
