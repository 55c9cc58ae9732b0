#include "app/PageProgress.h"

#include "app/BackgroundJob.h"
#include "platform/richedit/RichTextPages.h"

#include <QLocale>
#include <algorithm>

namespace lumatype::app {
namespace {

// Thousands grouped as the user's language writes them ("1,082"; the plain C locale has none).
QString number(int n)
{
    QLocale locale;
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    return locale.toString(n);
}

}  // namespace

QString PageProgressText(int page, int total, bool exact)
{
    if (total <= 0)
        return QString("Writing page %1...").arg(number(page));
    return QString("Writing page %1 of %2%3...").arg(number(page), exact ? QString() : "about ", number(total));
}

void ReportPageProgress(JobProgress& progress, int page, const RichTextLayoutProgress& layout)
{
    const bool exact = layout.finished;
    // A page being written was laid out: the count is at least this page.
    const int estimate = layout.EstimatedPages();
    const int total = estimate > 0 ? std::max(estimate, page) : 0;
    progress.setText(PageProgressText(page, total, exact));
    progress.setFraction(total > 0 ? page - 1 : 0, total);
}

}  // namespace lumatype::app
