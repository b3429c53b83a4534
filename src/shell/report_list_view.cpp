#include "shell/report_list_view.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMouseEvent>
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

}  // namespace

ReportListView::ReportListView(ReportList& list, const QList<ReportColumn>& columns,
                               QWidget* parent)
    : QTableView(parent), model_(list, Captions(columns)) {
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

void ReportListView::contextMenuEvent(QContextMenuEvent* event) {
  if (event->reason() != QContextMenuEvent::Mouse) return;
  // The row at the pointer's height, right of the last column too.
  model_.List().SelectRow(rowAt(event->pos().y()));
  emit rightClicked(event->globalPos());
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
