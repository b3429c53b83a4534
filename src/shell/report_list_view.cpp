#include "shell/report_list_view.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <utility>

namespace cadenzo {
namespace {

// How often the scroll bars follow rows appended in a run. Laying out the
// scroll bars costs a repaint of both with their containers, many times what
// drawing a new row costs, so rows that come every few milliseconds do not
// each get one.
constexpr std::chrono::milliseconds kGeometryEvery{200};

QStringList Captions(const QList<ReportColumn>& columns) {
  QStringList captions;
  for (const ReportColumn& column : columns) captions.append(column.caption);
  return captions;
}

QList<ColumnText> Texts(const QList<ReportColumn>& columns) {
  QList<ColumnText> texts;
  for (const ReportColumn& column : columns) texts.append(column.text);
  return texts;
}

}  // namespace

ReportListView::ReportListView(const QList<ReportColumn>& columns, QWidget* parent)
    : QTableView(parent), model_(Captions(columns), Texts(columns)) {
  setModel(&model_);
  ApplyLook(columns);
  geometryDue_.setSingleShot(true);
  geometryDue_.setInterval(kGeometryEvery);
  geometryDue_.callOnTimeout(this, &ReportListView::updateGeometries);
  connect(&model_, &ReportListModel::listSelectionChanged, this,
          &ReportListView::ShowListSelection);
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &ReportListView::TakeViewSelection);
}

void ReportListView::ApplyLook(const QList<ReportColumn>& columns) {
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSortingEnabled(false);
  // Tab goes on to the next control, as in the rest of the window.
  setTabKeyNavigation(false);
  setShowGrid(true);
  setWordWrap(false);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

  QPalette colours = palette();
  colours.setColor(QPalette::Base, QColor(192, 220, 192));
  colours.setColor(QPalette::Text, Qt::black);
  setPalette(colours);

  // Fixed row heights let the view place an appended row without measuring the
  // rows before it.
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 2);

  QHeaderView* header = horizontalHeader();
  header->setSectionsClickable(true);
  header->setHighlightSections(false);
  header->setStretchLastSection(false);
  header->setMinimumSectionSize(0);
  header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  for (int column = 0; column < columns.size(); ++column) {
    header->resizeSection(column, columns[column].width);
  }
}

// The desktop platforms turn the context-menu key into a keyboard context-menu
// event of the window, which the window hands to the list with the focus.
void ReportListView::contextMenuEvent(QContextMenuEvent* event) {
  if (event->reason() == QContextMenuEvent::Keyboard) {
    RightClickFromKeyboard();
    return;
  }
  if (event->reason() != QContextMenuEvent::Mouse) return;
  // The row at the pointer's height, right of the last column too.
  model_.List().SelectRow(rowAt(event->pos().y()));
  emit rightClicked(event->globalPos());
}

// Shift+F10, unlike the context-menu key, reaches the list as a plain key.
void ReportListView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
    RightClickFromKeyboard();
    return;
  }
  QTableView::keyPressEvent(event);
}

// The same as a right-click on the selected row, or with none selected, beside
// the rows. The menu opens just below the row, which stays in sight above it.
void ReportListView::RightClickFromKeyboard() {
  QPoint at;
  if (const int row = model_.List().SelectedRow(); row >= 0) {
    const QModelIndex start = model_.index(row, 0);
    scrollTo(start);
    at = visualRect(start).bottomLeft();
  }
  emit rightClicked(viewport()->mapToGlobal(at));
}

// Qt makes the first cell current when a list with none current gains the
// focus: a focus frame on a row that is not selected, which an arrow key then
// moves away from. Here no row is current until one is selected.
void ReportListView::focusInEvent(QFocusEvent* event) {
  QTableView::focusInEvent(event);
  if (model_.List().SelectedRow() < 0) selectionModel()->clearCurrentIndex();
}

// The frame of the rows area below comes and goes with the current row.
void ReportListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (current.isValid() != previous.isValid()) viewport()->update();
}

// A current row shows the keyboard's focus with a frame. With none current,
// the rows area is framed instead, only once the focus moved by keyboard, as
// the row's frame is: a click never shows it.
void ReportListView::paintEvent(QPaintEvent* event) {
  QTableView::paintEvent(event);
  if (!hasFocus() || currentIndex().isValid() ||
      !window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
    return;
  }
  QPainter painter(viewport());
  painter.setPen(palette().color(QPalette::Highlight));
  painter.drawRect(viewport()->rect().adjusted(0, 0, -1, -1));
}

// Home and End go to the first and last row, as in a list, not to the first
// and last column of the row, as in a table. With no row current, every other
// key starts at the first row.
QModelIndex ReportListView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const int rows = model_.rowCount();
  if (rows == 0) return {};
  const int column = std::max(currentIndex().column(), 0);
  switch (action) {
    case MoveHome:
      return model_.index(0, column);
    case MoveEnd:
      return model_.index(rows - 1, column);
    default:
      return QTableView::moveCursor(action, modifiers);
  }
}

void ReportListView::mouseReleaseEvent(QMouseEvent* event) {
  QTableView::mouseReleaseEvent(event);
  // Right of the last column the view finds no cell and clears the selection;
  // the row at the pointer's height is the one clicked.
  const QPoint at = event->position().toPoint();
  if (const int row = rowAt(at.y()); row >= 0 && !indexAt(at).isValid()) selectRow(row);
}

void ReportListView::rowsInserted(const QModelIndex& parent, int first, int last) {
  QTableView::rowsInserted(parent, first, last);
  if (last + 1 == model_.rowCount() && !parent.isValid()) {
    if (appendedFrom_ < 0) appendedFrom_ = first;
  } else {
    wholeLayoutDue_ = true;
  }
}

void ReportListView::rowsAboutToBeRemoved(const QModelIndex& parent, int first, int last) {
  wholeLayoutDue_ = true;
  QTableView::rowsAboutToBeRemoved(parent, first, last);
}

void ReportListView::reset() {
  wholeLayoutDue_ = true;
  QTableView::reset();
}

void ReportListView::doItemsLayout() {
  const int appendedFrom = std::exchange(appendedFrom_, -1);
  if (std::exchange(wholeLayoutDue_, false) || appendedFrom < 0) {
    geometryDue_.stop();
    QTableView::doItemsLayout();
    return;
  }
  viewport()->update(RowsFrom(appendedFrom));
  if (!geometryDue_.isActive()) geometryDue_.start();
}

QRect ReportListView::RowsFrom(int first) const {
  const int top = rowViewportPosition(first);
  const int last = model_.rowCount() - 1;
  return QRect(0, top, viewport()->width(), rowViewportPosition(last) + rowHeight(last) - top);
}

void ReportListView::ShowListSelection(int row) {
  if (row < 0) {
    clearSelection();
    selectionModel()->clearCurrentIndex();
  } else {
    selectRow(row);
  }
}

void ReportListView::TakeViewSelection() {
  if (model_.RemovingRows()) return;
  const QModelIndexList rows = selectionModel()->selectedRows();
  model_.List().SelectRow(rows.isEmpty() ? -1 : rows.first().row());
}

}  // namespace cadenzo
