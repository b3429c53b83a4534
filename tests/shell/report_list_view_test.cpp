#include "shell/report_list_view.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QPaintEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace cadenzo::testing {

// Gathers the regions a widget paints.
class PaintWatcher : public QObject {
 public:
  explicit PaintWatcher(QRegion& painted) : painted_(painted) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted_ += static_cast<QPaintEvent*>(event)->region();
    return QObject::eventFilter(watched, event);
  }

 private:
  QRegion& painted_;
};

class ReportListViewTest : public QObject {
  Q_OBJECT

 private slots:
  void modelAnswersQtsRulesThroughEveryRowOperation() {
    ReportList list(4);
    ReportListModel model(list, {QStringLiteral("索引"), QStringLiteral("歌名")});
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (int row = 0; row < 5; ++row) list.SetCell(list.AppendRow(), 1, "歌" + std::to_string(row));
    list.SetCell(9, 0, "x");
    list.DeleteRow(1);
    list.DeleteRow(-1);
    list.DeleteAllRows();
    list.SetCell(list.AppendRow(), 3, "/mp3/1.mp3");
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.index(0, 3).data().toString(), QStringLiteral("/mp3/1.mp3"));
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("歌名"));
    QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
  }

  // An appended row reaches the view as that one row, never as a new layout.
  void appendingTellsOfTheNewRowOnly() {
    ReportList list(3);
    ReportListModel model(list, {});
    for (int row = 0; row < 100; ++row) list.AppendRow();
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy relaid(&model, &QAbstractItemModel::layoutChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    list.SetCell(list.AppendRow(), 1, "沈星遥");
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(inserted[0][1].toInt(), 100);
    QCOMPARE(inserted[0][2].toInt(), 100);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed[0][0].toModelIndex(), model.index(100, 1));
    QCOMPARE(relaid.size() + reset.size(), 0);
  }

  // A flow appends rows one by one: each is drawn alone, not the whole list,
  // and the scroll bar soon follows the rows appended past the visible ones.
  void appendedRowsAreDrawnAloneAndTheScrollBarFollows() {
    const QList<ReportColumn> columns = {{QStringLiteral("索引"), 38},
                                         {QStringLiteral("歌名"), 130}};
    ReportList list(2);
    ReportListView view(list, columns, nullptr);
    view.resize(290, 146);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QRegion painted;
    PaintWatcher watcher(painted);
    view.viewport()->installEventFilter(&watcher);
    QTest::qWait(50);
    painted = QRegion();

    list.SetCell(list.AppendRow(), 1, "夜航船");
    QTRY_VERIFY(!painted.isEmpty());
    const QRect row = view.visualRect(view.model()->index(0, 0))
                          .united(view.visualRect(view.model()->index(0, 1)));
    QVERIFY(painted.boundingRect().contains(row));
    QCOMPARE(painted.boundingRect().height(), view.rowHeight(0));

    for (int i = 1; i < 50; ++i) list.SetCell(list.AppendRow(), 1, std::to_string(i));
    ReportList sameRows(2);
    for (int i = 0; i < 50; ++i) sameRows.AppendRow();
    ReportListView laidOutWhole(sameRows, columns, nullptr);
    laidOutWhole.resize(view.size());
    laidOutWhole.show();
    QVERIFY(QTest::qWaitForWindowExposed(&laidOutWhole));
    QVERIFY(laidOutWhole.verticalScrollBar()->maximum() > 0);
    QTRY_COMPARE(view.verticalScrollBar()->maximum(), laidOutWhole.verticalScrollBar()->maximum());
  }

  // A click selects the row at the pointer's height anywhere across the list's
  // width, and beside the rows selects none.
  void leftClickSelectsTheRowAtItsHeight_data() {
    QTest::addColumn<int>("x");    // -1: right of the last column
    QTest::addColumn<int>("row");  // the row whose height is clicked; 4: below the rows
    QTest::addColumn<int>("selected");
    QTest::newRow("on a cell") << 10 << 2 << 2;
    QTest::newRow("right of the last column") << -1 << 2 << 2;
    QTest::newRow("below the rows") << 10 << 4 << -1;
  }
  void leftClickSelectsTheRowAtItsHeight() {
    QFETCH(int, x);
    QFETCH(int, row);
    QFETCH(int, selected);
    ReportList list(3);
    for (int r = 0; r < 4; ++r) list.SetCell(list.AppendRow(), 0, std::to_string(r));
    ReportListView view(list, {{QStringLiteral("ID"), 25}, {QStringLiteral("歌手"), 100}}, nullptr);
    view.resize(300, 200);
    view.show();
    list.SelectRow(0);
    const int rowHeight = view.verticalHeader()->defaultSectionSize();
    const QPoint point(x < 0 ? view.horizontalHeader()->length() + 20 : x,
                       row * rowHeight + rowHeight / 2);
    QVERIFY(point.x() < view.viewport()->width() && point.y() < view.viewport()->height());
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, point);
    QCOMPARE(list.SelectedRow(), selected);
  }

  void viewAndListShareOneSelection() {
    ReportList list(3);
    for (int row = 0; row < 4; ++row) list.SetCell(list.AppendRow(), 0, std::to_string(row));
    ReportListView view(list, {{QStringLiteral("ID"), 25}}, nullptr);
    const auto viewRow = [&view] {
      const QModelIndexList rows = view.selectionModel()->selectedRows();
      return rows.isEmpty() ? -1 : rows.front().row();
    };
    list.SelectRow(2);
    QCOMPARE(viewRow(), 2);
    view.selectRow(3);
    QCOMPARE(list.SelectedRow(), 3);
    list.DeleteRow(0);
    QCOMPARE(list.SelectedRow(), 2);
    QCOMPARE(viewRow(), 2);
    list.DeleteRow(2);
    QCOMPARE(list.SelectedRow(), -1);
    QCOMPARE(viewRow(), -1);
    view.selectRow(1);
    list.DeleteAllRows();
    QCOMPARE(list.SelectedRow(), -1);
    QCOMPARE(viewRow(), -1);
  }
};

}  // namespace cadenzo::testing

QTEST_MAIN(cadenzo::testing::ReportListViewTest)
#include "report_list_view_test.moc"
