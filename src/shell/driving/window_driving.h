#pragma once

#include <QPoint>
#include <QString>
#include <Qt>

class QLineEdit;
class QTableView;
class QWidget;

namespace cadenzo {

// Input as a user gives it, for whatever drives the window without a person.

// Types Chinese text into a box as an input method would.
void TypeText(QWidget& box, const QString& text);
// Gives the box the focus, types the text over what it holds and presses Enter.
void EnterText(QLineEdit& box, const QString& text);
// What a right-click in a list's rows area delivers: a context menu event at
// that point of the rows area.
void RightClickRows(QTableView& list, QPoint point);
// A right-click on a row as the window system delivers it: queued to the
// window, so that it waits, like a user's, while the window holds input.
void PostRightClickOnRow(const QTableView& list, int row);
// Presses and releases a key as the keyboard does: through the window that
// holds `widget`, to whichever of its widgets has the focus.
void PressKey(QWidget& widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// The context-menu key as the desktop platforms deliver it: a keyboard context
// menu event of the window, then the key itself.
void PressMenuKey(QWidget& widget);
// The centre of a row of a list, in its rows area's coordinates.
QPoint RowCentre(const QTableView& list, int row);

}  // namespace cadenzo
