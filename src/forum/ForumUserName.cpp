#include "ForumUserName.h"

#include <QList>

namespace {
// The UTF-16 offset at which each character of the text begins, and the text's length last.
QList<qsizetype> characterStarts(const QString &text)
{
    QList<qsizetype> starts;
    for (qsizetype i = 0; i < text.size(); ++i) {
        starts.append(i);
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
    }
    starts.append(text.size());
    return starts;
}
} // namespace

QString ForumUserName::masked(const QString &name)
{
    const QList<qsizetype> starts = characterStarts(name);
    const qsizetype characters = starts.size() - 1;
    if (characters < 8)
        return name;
    return name.left(starts.at(3)) + QStringLiteral("****") + name.mid(starts.at(7));
}
