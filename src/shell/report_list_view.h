#pragma once

#include <QList>
#include <QTableView>
#include <QTimer>

#include "shell/report_list_model.h"

namespace cadenzo {

struct ReportColumn {
  QString caption;
  int width;
  ColumnText text = ColumnText::kGbk;
};

// A ReportList of its own drawn as a report: header, grid, one selected row at
// most, no editing, no sorting. Its selection and the list's are kept the same,
// and the keyboard's current row is the selected row: the arrow keys, Home,
// End, PgUp and PgDn select as a click does, and with no row selected none is
// current.
class ReportListView : public QTableView {
  Q_OBJECT

 public:
  // A list of one column for each of `columns`.
  ReportListView(const QList<ReportColumn>& columns, QWidget* parent);

  ReportList& List() { return model_.List(); }

  // Lays the view out after its rows changed. Rows appended at the end, all a
  // flow adds while it runs, move no other row: then only the new rows are
  // drawn anew, not the whole view as Qt would, and the scroll bars follow
  // a moment later, once for all the rows appended meanwhile.
  void doItemsLayout() override;

 signals:
  // A right-click inside the rows area, after the row under the pointer was
  // selected or, beside the rows, the selection was cleared. The context-menu
  // key and Shift+F10 raise it too, at the selected row, which stays selected.
  void rightClicked(QPoint globalPos);

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void paintEvent(QPaintEvent* event) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void rowsInserted(const QModelIndex& parent, int first, int last) override;
  void rowsAboutToBeRemoved(const QModelIndex& parent, int first, int last) override;
  void reset() override;

 private:
  void ApplyLook(const QList<ReportColumn>& columns);
  void RightClickFromKeyboard();
  void ShowListSelection(int row);
  void TakeViewSelection();
  // The part of the rows area that rows `first` to the last one cover.
  QRect RowsFrom(int first) const;

  ReportListModel model_;
  // Since the last layout: the first row appended at the end (-1: none), and
  // whether anything else changed that needs a whole layout.
  int appendedFrom_ = -1;
  bool wholeLayoutDue_ = false;
  QTimer geometryDue_;
};

}  // namespace cadenzo
