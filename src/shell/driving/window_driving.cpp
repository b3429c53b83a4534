#include "shell/driving/window_driving.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>
#include <QTest>
#include <QWindow>

namespace cadenzo {

void TypeText(QWidget& box, const QString& text) {
  QInputMethodEvent typed;
  typed.setCommitString(text);
  QApplication::sendEvent(&box, &typed);
}

void EnterText(QLineEdit& box, const QString& text) {
  box.setFocus();
  box.selectAll();
  TypeText(box, text);
  QTest::keyClick(&box, Qt::Key_Return);
}

void RightClickRows(QTableView& list, QPoint point) {
  QWidget* rows = list.viewport();
  QContextMenuEvent event(QContextMenuEvent::Mouse, point, rows->mapToGlobal(point));
  QApplication::sendEvent(rows, &event);
}

void PostRightClickOnRow(const QTableView& list, int row) {
  const QWidget* rows = list.viewport();
  const QPoint inRows = RowCentre(list, row);
  const QPointF inWindow = rows->mapTo(rows->window(), inRows);
  const QPointF onScreen = rows->mapToGlobal(inRows);
  QWindow* window = rows->window()->windowHandle();
  QCoreApplication::postEvent(
      window, new QMouseEvent(QEvent::MouseButtonPress, inWindow, onScreen, Qt::RightButton,
                              Qt::RightButton, Qt::NoModifier));
  QCoreApplication::postEvent(
      window, new QMouseEvent(QEvent::MouseButtonRelease, inWindow, onScreen, Qt::RightButton,
                              Qt::NoButton, Qt::NoModifier));
}

void PressKey(QWidget& widget, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QTest::keyClick(widget.window()->windowHandle(), key, modifiers);
}

void PressMenuKey(QWidget& widget) {
  QWindow* window = widget.window()->windowHandle();
  QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(), window->mapToGlobal(QPoint()));
  QApplication::sendEvent(window, &menu);
  QTest::keyClick(window, Qt::Key_Menu);
}

QPoint RowCentre(const QTableView& list, int row) {
  return list.visualRect(list.model()->index(row, 1)).center();
}

}  // namespace cadenzo
