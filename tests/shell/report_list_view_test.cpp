#include "shell/report_list_view.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QContextMenuEvent>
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

// Thirty numbered rows in a view that shows a few of them at a time.
class ThirtyRows {
 public:
  ThirtyRows() {
    for (int row = 0; row < 30; ++row) list.SetCell(list.AppendRow(), 0, std::to_string(row));
    view.resize(290, 146);
  }
  // Shows the view and gives it the focus.
  bool Show() {
    view.show();
    const bool exposed = QTest::qWaitForWindowExposed(&view);
    view.setFocus(Qt::TabFocusReason);
    return exposed;
  }

  ReportListView view{{{QStringLiteral("ID"), 25}, {QStringLiteral("歌手"), 100}}, nullptr};
  ReportList& list = view.List();
};

// An active window holding a control and, after it in the tab order, a view.
class FocusWindow {
 public:
  FocusWindow()
      : other(new QWidget(&window)),
        view(new ReportListView({{QStringLiteral("ID"), 25}}, &window)) {
    other->setFocusPolicy(Qt::TabFocus);
    view->setGeometry(0, 0, 200, 150);
  }
  bool Activate() {
    window.show();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
  }

  QWidget window;
  QWidget* other;
  ReportListView* view;
};

class ReportListViewTest : public QObject {
  Q_OBJECT

 private slots:
  void modelAnswersQtsRulesThroughEveryRowOperation() {
    ReportListModel model({QStringLiteral("索引"), QStringLiteral("歌名"), QStringLiteral("ID"),
                           QStringLiteral("地址")});
    ReportList& list = model.List();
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
    ReportListModel model({QStringLiteral("ID"), QStringLiteral("歌手"), QStringLiteral("ID")});
    ReportList& list = model.List();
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
    ReportListView view(columns, nullptr);
    ReportList& list = view.List();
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
    ReportListView laidOutWhole(columns, nullptr);
    for (int i = 0; i < 50; ++i) laidOutWhole.List().AppendRow();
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
    ReportListView view({{QStringLiteral("ID"), 25}, {QStringLiteral("歌手"), 100}}, nullptr);
    ReportList& list = view.List();
    for (int r = 0; r < 4; ++r) list.SetCell(list.AppendRow(), 0, std::to_string(r));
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

  // The keys move the selection as clicks would, the current row with it, and
  // keep the selected row in sight. Before the keys, a row is selected, or
  // (-1) row 5 was selected and then cleared, as a right-click beside the rows
  // clears it.
  void keysSelectRowsAsAClickDoes_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("selected");  // -2: a page below the first row
    QTest::newRow("Down, none selected") << -1 << QList<int>{Qt::Key_Down} << 0;
    QTest::newRow("Up, none selected") << -1 << QList<int>{Qt::Key_Up} << 0;
    QTest::newRow("End, none selected") << -1 << QList<int>{Qt::Key_End} << 29;
    QTest::newRow("Down") << 3 << QList<int>{Qt::Key_Down} << 4;
    QTest::newRow("Up") << 3 << QList<int>{Qt::Key_Up} << 2;
    QTest::newRow("Up on the first row") << 0 << QList<int>{Qt::Key_Up} << 0;
    QTest::newRow("Down on the last row") << 29 << QList<int>{Qt::Key_Down} << 29;
    QTest::newRow("End") << 3 << QList<int>{Qt::Key_End} << 29;
    QTest::newRow("Home") << 20 << QList<int>{Qt::Key_Home} << 0;
    QTest::newRow("PgDn") << 0 << QList<int>{Qt::Key_PageDown} << -2;
    QTest::newRow("PgDn, PgUp") << 0 << QList<int>{Qt::Key_PageDown, Qt::Key_PageUp} << 0;
    QTest::newRow("End, PgUp, PgDn")
        << 0 << QList<int>{Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown} << 29;
  }
  void keysSelectRowsAsAClickDoes() {
    QFETCH(int, before);
    QFETCH(QList<int>, keys);
    QFETCH(int, selected);
    ThirtyRows f;
    QVERIFY(f.Show());
    f.list.SelectRow(before < 0 ? 5 : before);
    if (before < 0) f.list.SelectRow(-1);
    QCOMPARE(f.view.currentIndex().row(), before);
    if (selected == -2) selected = f.view.viewport()->height() / f.view.rowHeight(0);

    for (const int key : keys) QTest::keyClick(&f.view, static_cast<Qt::Key>(key));

    QCOMPARE(f.list.SelectedRow(), selected);
    QCOMPARE(f.view.selectionModel()->selectedRows().size(), 1);
    QCOMPARE(f.view.selectionModel()->selectedRows().front().row(), selected);
    QCOMPARE(f.view.currentIndex().row(), selected);
    QVERIFY(f.view.viewport()->rect().contains(f.view.visualRect(f.view.currentIndex())));
  }

  // Qt would make the first cell current, framed but not selected, and Down
  // would then select the second row.
  void gainingTheFocusMakesOnlyTheSelectedRowCurrent() {
    FocusWindow f;
    ReportList& list = f.view->List();
    for (int r = 0; r < 4; ++r) list.AppendRow();
    QVERIFY(f.Activate());
    f.view->setFocus(Qt::TabFocusReason);
    QVERIFY(f.view->hasFocus());
    QVERIFY(!f.view->currentIndex().isValid());
    list.SelectRow(2);
    f.other->setFocus(Qt::TabFocusReason);
    f.view->setFocus(Qt::TabFocusReason);
    QCOMPARE(f.view->currentIndex().row(), 2);
  }

  // With no row current, a list that gained the focus by keyboard frames its
  // rows area, where a current row would show its own frame; a click on a list
  // never frames it.
  void keyboardFocusWithoutACurrentRowFramesTheRows_data() {
    QTest::addColumn<bool>("byTab");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("framed");
    QTest::newRow("Tab, no row selected") << true << -1 << true;
    QTest::newRow("Tab, a row selected") << true << 0 << false;
    QTest::newRow("click beside the rows") << false << -1 << false;
  }
  void keyboardFocusWithoutACurrentRowFramesTheRows() {
    QFETCH(bool, byTab);
    QFETCH(int, selected);
    QFETCH(bool, framed);
    FocusWindow f;
    ReportList& list = f.view->List();
    list.AppendRow();
    list.SelectRow(selected);
    QVERIFY(f.Activate());
    f.other->setFocus();
    if (byTab) {
      QTest::keyClick(&f.window, Qt::Key_Tab);
    } else {
      QTest::mouseClick(f.view->viewport(), Qt::LeftButton, {}, QPoint(20, 120));
    }
    QVERIFY(f.view->hasFocus());
    const QImage rows = f.view->viewport()->grab().toImage();
    const QColor corner = rows.pixelColor(0, rows.height() - 1);
    QCOMPARE(corner, f.view->palette().color(framed ? QPalette::Highlight : QPalette::Base));
  }

  // The context-menu key (a keyboard context-menu event) and Shift+F10 act on
  // the selected row, brought into sight, and open its menu just below it.
  void menuKeysRightClickTheSelectedRow_data() {
    QTest::addColumn<bool>("shiftF10");
    QTest::addColumn<int>("selected");
    for (const bool shiftF10 : {false, true}) {
      const char* key = shiftF10 ? "Shift+F10" : "context-menu key";
      QTest::addRow("%s, row in sight", key) << shiftF10 << 2;
      QTest::addRow("%s, row out of sight", key) << shiftF10 << 25;
      QTest::addRow("%s, no row selected", key) << shiftF10 << -1;
    }
  }
  void menuKeysRightClickTheSelectedRow() {
    QFETCH(bool, shiftF10);
    QFETCH(int, selected);
    ThirtyRows f;
    QVERIFY(f.Show());
    f.list.SelectRow(selected);
    f.view.scrollToTop();
    QSignalSpy rightClicked(&f.view, &ReportListView::rightClicked);

    if (shiftF10) {
      QTest::keyClick(&f.view, Qt::Key_F10, Qt::ShiftModifier);
    } else {
      QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5),
                              f.view.mapToGlobal(QPoint(5, 5)));
      QApplication::sendEvent(&f.view, &event);
    }

    QCOMPARE(rightClicked.size(), 1);
    QCOMPARE(f.list.SelectedRow(), selected);
    QPoint expected;  // the rows area's corner, with no row selected
    if (selected >= 0) {
      const QRect row = f.view.visualRect(f.view.model()->index(selected, 0));
      QVERIFY(f.view.viewport()->rect().contains(row));
      expected = row.bottomLeft();
    }
    QCOMPARE(rightClicked[0][0].toPoint(), f.view.viewport()->mapToGlobal(expected));
  }

  void tabLeavesTheList() {
    FocusWindow f;
    ReportList& list = f.view->List();
    for (int r = 0; r < 4; ++r) list.AppendRow();
    QVERIFY(f.Activate());
    f.view->setFocus(Qt::TabFocusReason);
    list.SelectRow(1);
    QTest::keyClick(f.view, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.other);
    QCOMPARE(list.SelectedRow(), 1);
  }

  void viewAndListShareOneSelection() {
    ReportListView view({{QStringLiteral("ID"), 25}}, nullptr);
    ReportList& list = view.List();
    for (int row = 0; row < 4; ++row) list.SetCell(list.AppendRow(), 0, std::to_string(row));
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
