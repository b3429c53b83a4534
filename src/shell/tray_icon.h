#pragma once

#include <QIcon>
#include <QPixmap>

namespace cadenzo {

// The program's own icon, drawn at 16, 32 and 48 pixels: a white note on an
// olive-green disc, the colours of the window's skin.
QIcon TrayIcon();

// The same picture drawn at any size, for the desktop's larger icons.
QPixmap ProgramIconPicture(int size);

}  // namespace cadenzo
