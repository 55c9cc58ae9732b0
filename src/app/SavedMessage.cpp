#include "app/SavedMessage.h"

namespace lumatype::app {

QString SavedMessage(const std::vector<std::string>& written, int pages)
{
    if (written.empty())
        return {};
    const QString first = QString::fromStdString(written.front());
    if (written.size() > 1)
        return QString("Saved %1 files %2 \u2026 %3")
            .arg(written.size())
            .arg(first, QString::fromStdString(written.back()));
    if (pages <= 0)
        return "Saved " + first;
    return QString("Saved %1 %2 to %3").arg(pages).arg(pages == 1 ? "page" : "pages", first);
}

}  // namespace lumatype::app
