#include "toolkit/font.h"

#include <QApplication>
#include <QFont>
#include <QString>

namespace voltara::tk {

void use_program_font() {
    QFont font(QString::fromLatin1(kProgramFontFamily));
    // Pixels, not points: the layouts are in pixels, so the text keeps its
    // size against the controls at every screen resolution.
    font.setPixelSize(kProgramFontPixels);
    // Should the family be missing, a sans-serif face stands in for it.
    font.setStyleHint(QFont::SansSerif);
    // With no class name the font replaces the per-class fonts that the
    // platform theme set (menus, message boxes, tool tips) as well.
    QApplication::setFont(font);
}

}  // namespace voltara::tk
