#include "shell/driving/window_driving.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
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
