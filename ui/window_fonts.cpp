#include "window_fonts.h"

#include <QFontInfo>
#include <QStringList>

namespace gearspan::ui {

void InstallFontSubstitutes()
{
    const QString face = QStringLiteral("宋体");
    const QStringList standIns{QStringLiteral("AR PL UMing CN"), QStringLiteral("AR PL UMing TW"),
                               QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")};
    // When the list already matches, a repeated call changes nothing.
    if (QFont::substitutes(face) != standIns)
        QFont::insertSubstitutions(face, standIns);
}

QFont EditBoxFont(const QFont& windowFont)
{
    QFont font = windowFont;
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

int TextHeight(const QFont& font) { return QFontInfo(font).pixelSize(); }

}  // namespace gearspan::ui
