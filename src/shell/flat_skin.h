#pragma once

#include <QStringList>

class QColor;
class QLineEdit;

namespace cadenzo {

// Draws every push button, edit box and group box of the application flat,
// with olive-green edges, message boxes included; lists keep their own look.
// Also sets the 12-pixel font the window's fixed geometry was laid out for.
void ApplyFlatSkin();

// The families of that font, the first one the system has taken: the fonts
// each system has for Chinese text.
QStringList WindowFontFamilies();

// Black or grey text on the green of the window's edit boxes. Set through the
// box's own style sheet, since the skin's would override a palette.
void SetEditBoxColour(QLineEdit& box, const QColor& text);

}  // namespace cadenzo
