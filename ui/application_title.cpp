/*
 * Resolves the /proc link to the running executable and reduces a path to a title by string work
 * alone.
 */
#include "application_title.h"

#include <QFileInfo>

namespace gearspan::ui {

QString ExecutablePath() { return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(); }

QString ApplicationTitle(const QString& executablePath)
{
    constexpr qsizetype MaxPathLength = 255;
    QString name = executablePath.left(MaxPathLength);
    const qsizetype separator = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    // Without a separator both searches give -1, so mid(0) keeps the whole name.
    name = name.mid(separator + 1);
    const qsizetype dot = name.indexOf(u'.');
    // A leading dot, as in "/opt/.gear", leaves an empty title.
    if (dot >= 0)
        name.truncate(dot);
    if (name.isEmpty())
        return name;
    return name.left(1) + name.mid(1).toLower();
}

}  // namespace gearspan::ui
