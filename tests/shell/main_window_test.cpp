/*
 * Drives the main window through WindowFixture and checks what the user meets. This covers its
 * fixed size and control placement, captions and list columns, colours, the tray icon, the
 * accessibility tree, the search box placeholder, tab order, Escape, row menus by mouse or key,
 * and searches over an index of "ID----name" lines. Most cases seed ReportList rows or
 * ShellActions callbacks directly, then read the fixture's state and its watcher's record of
 * message boxes and menus. Long searches are cut short by zero-interval timers that count
 * event-loop turns.
 */
#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTableView>
#include <QTest>
#include <QWindow>
#include <algorithm>

// moc cannot read the Chinese names of the controls, and needs none of these.
#ifndef Q_MOC_RUN
#include "scrape/singer_lookup.h"
#include "shell/driving/window_driving.h"
#include "shell/gbk_qstring.h"
#include "shell/shown_text.h"
#include "window_fixture.h"
#endif

namespace cadenzo::testing {
namespace {

const Bytes kIndex = "1001----沈星遥\r\n1002----林听澜\r\n1003----沈一帆\r\n----沈岚\r\n";

// The colour the widget's palette uses for text. This tells the grey placeholder (128, 128, 128)
// apart from typed black text.
QColor TextColour(QWidget* widget) {
  return widget->palette().color(QPalette::Text);
}

// Reads captions through the model, so a column hidden at width 0 still contributes its caption.
QStringList HeaderCaptions(QTableView* list) {
  QStringList captions;
  for (int column = 0; column < list->model()->columnCount(); ++column) {
    captions.append(list->model()->headerData(column, Qt::Horizontal).toString());
  }
  return captions;
}

// Hidden columns report width 0 here. The singer list's third column is expected at 0.
QList<int> ColumnWidths(QTableView* list) {
  QList<int> widths;
  for (int column = 0; column < list->model()->columnCount(); ++column) {
    widths.append(list->columnWidth(column));
  }
  return widths;
}

// Any name other than the first two maps to the lower list. A misspelt name silently selects
// 超级列表框3.
ListId ListIdNamed(const QString& name) {
  if (name == QStringLiteral("超级列表框1")) return ListId::超级列表框1;
  if (name == QStringLiteral("超级列表框2")) return ListId::超级列表框2;
  return ListId::超级列表框3;
}

// The accessible interface of `object`, found by walking the tree of
// interfaces down from `root`, as a screen reader does; null when absent.
QAccessibleInterface* FindAccessible(QAccessibleInterface* root, const QObject* object) {
  // Depth-first search that returns the first interface whose object is the widget. It visits the
  // children of each interface in index order.
  if (root->object() == object) return root;
  for (int child = 0; child < root->childCount(); ++child) {
    if (QAccessibleInterface* found = FindAccessible(root->child(child), object)) return found;
  }
  return nullptr;
}

// How the user asks for a row's menu.
constexpr int kRightClick = 0;
// Values index kInputs and are stored as the data column "input".
constexpr int kMenuKey = 1;
constexpr int kShiftF10 = 2;
// Indexed by kRightClick, kMenuKey and kShiftF10, so its order must follow those values. The data
// function loops over std::size of this array.
const char* const kInputs[] = {"right-click", "context-menu key", "Shift+F10"};

// Where the user asks for a menu: a row of a list, or beside its rows (-1),
// which for a key means with no row selected; and what comes of it.
struct Target {
  const char* name;
  const char16_t* list;
  // -1 means beside the rows for a click. For a key, it means no row is selected.
  int row;
  // An empty string means no menu may open. Otherwise it is the title the opened menu must carry.
  const char16_t* menu;  // empty: none opens
  // True when the window must answer with the "未选中内容" information box instead of a menu.
  bool refused;
  // singerId, albumId and albumName as the fixture's state must hold them right after the input.
  // They stay the same once the chosen item has run.
  Text singerId;
  Text albumId;
  Text albumName;
};
// Each target is crossed with each of the three inputs, giving 27 data rows. "song without
// address" is row 3 of the upper list (ID 78, no address). It must set albumId 78 and albumName 晚风
// exactly as the album row 0 (ID 77) does. Rows without a menu keep albumId "earlier".
const Target kTargets[] = {
    {"singer", u"超级列表框1", 1, u"搜索区", false, "1003", "earlier", ""},
    {"singer without ID", u"超级列表框1", 2, u"", true, "", "earlier", ""},
    {"beside the singers", u"超级列表框1", -1, u"", true, "", "earlier", ""},
    {"album", u"超级列表框2", 0, u"地址区", false, "1001", "77", "专辑"},
    {"song with address", u"超级列表框2", 1, u"", false, "1001", "earlier", ""},
    {"upper row without ID", u"超级列表框2", 2, u"", false, "1001", "earlier", ""},
    // Its menu opens as an album's does.
    {"song without address", u"超级列表框2", 3, u"地址区", false, "1001", "78", "晚风"},
    {"beside the upper rows", u"超级列表框2", -1, u"", false, "1001", "earlier", ""},
    {"lower list", u"超级列表框3", 0, u"", false, "1001", "earlier", ""},
};

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // The box shows a grey placeholder while unfocused. Focus sits on the window, export buttons
  // start disabled and all state starts empty.
  void startsWithPlaceholderNoFocusAndExportsDisabled() {
    WindowFixture f;
    auto* box = f.Find<QLineEdit>(u"编辑框1");
    QCOMPARE(box->text(), QStringLiteral("输入歌手名字"));
    QCOMPARE(TextColour(box), QColor(128, 128, 128));
    // Focus on the window itself, not the box, is what keeps the placeholder showing at start.
    QCOMPARE(QApplication::focusWidget(), &f.Window());
    QVERIFY(!f.Find<QPushButton>(u"按钮所有歌曲")->isEnabled());
    QVERIFY(!f.Find<QPushButton>(u"按钮专辑歌曲")->isEnabled());
    QVERIFY(f.State().singerId.empty() && f.State().pageCount.empty());
    QVERIFY(f.State().addressText.empty() && !f.State().dedupeDone);
    QVERIFY(f.Window().windowTitle().startsWith(QStringLiteral("Cadenzo音乐地址获取器")));
  }

  void hasTheTrayIconWithItsTip() {
    WindowFixture f;
    const QSystemTrayIcon* tray = TrayOf(f.Window());
    QVERIFY(tray->isVisible());
    QCOMPARE(tray->toolTip(), QStringLiteral("Cadenzo音乐网下载地址批量获取器"));
    for (const int size : {16, 32, 48}) {
      const QPixmap picture = tray->icon().pixmap(size);
      QCOMPARE(picture.size(), QSize(size, size));
      QVERIFY(picture.save(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/tray_icon_%1.png").arg(size)));
    }
  }

  void isFixedWithMinimiseAndCloseOnly() {
    WindowFixture f;
    // Minimum equal to maximum fixes the size at 450 by 343. The flags leave no maximise button.
    QCOMPARE(f.Window().size(), QSize(450, 343));
    QCOMPARE(f.Window().minimumSize(), f.Window().maximumSize());
    const Qt::WindowFlags flags = f.Window().windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
  }

  void placesEachControl_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    // The control's name doubles as the data row's tag, converted to UTF-8 for newRow.
    const auto row = [](const char16_t* name, const char16_t* parent, QRect geometry) {
      QTest::newRow(QString::fromUtf16(name).toUtf8().constData())
          << QString::fromUtf16(name) << QString::fromUtf16(parent) << geometry;
    };
    // Each rectangle is relative to the parent given beside it: a group box, or the window for the
    // two group boxes.
    row(u"分组框1", u"MainWindow", {2, 0, 144, 337});
    row(u"编辑框1", u"分组框1", {6, 17, 80, 20});
    row(u"搜索", u"分组框1", {89, 17, 50, 20});
    row(u"超级列表框1", u"分组框1", {6, 40, 133, 292});
    row(u"分组框2", u"MainWindow", {148, 0, 300, 337});
    row(u"超级列表框2", u"分组框2", {5, 14, 290, 146});
    row(u"按钮所有歌曲", u"分组框2", {5, 163, 80, 20});
    row(u"编辑框2", u"分组框2", {91, 163, 119, 20});
    row(u"按钮专辑歌曲", u"分组框2", {215, 163, 80, 20});
    row(u"超级列表框3", u"分组框2", {5, 186, 290, 146});
  }
  void placesEachControl() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    WindowFixture f;
    auto* control = f.Window().findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->geometry(), geometry);
  }

  void captionsControls() {
    WindowFixture f;
    QCOMPARE(f.Find<QGroupBox>(u"分组框1")->title(), QStringLiteral("搜索区"));
    QCOMPARE(f.Find<QGroupBox>(u"分组框2")->title(), QStringLiteral("地址区"));
    QCOMPARE(f.Find<QPushButton>(u"搜索")->text(), QStringLiteral("搜索"));
    QCOMPARE(f.Find<QPushButton>(u"按钮所有歌曲")->text(), QStringLiteral("↑歌曲地址↑"));
    QCOMPARE(f.Find<QPushButton>(u"按钮专辑歌曲")->text(), QStringLiteral("↓专辑地址↓"));
    QCOMPARE(f.Find<QLineEdit>(u"编辑框2")->text(), QString());
    QCOMPARE(f.Find<QGroupBox>(u"分组框1")->focusPolicy(), Qt::NoFocus);
  }

  void showsListsAsReports_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QList<int>>("widths");
    const QStringList results = {QStringLiteral("索引"), QStringLiteral("歌名"),
                                 QStringLiteral("ID"), QStringLiteral("地址")};
    // The singer list's third column has width 0, hidden but present, and holds the ID that
    // searches fill in.
    QTest::newRow("singers") << QStringLiteral("超级列表框1")
                             << QStringList{QStringLiteral("ID"), QStringLiteral("歌手"),
                                            QStringLiteral("ID")}
                             << QList<int>{25, 100, 0};
    QTest::newRow("upper") << QStringLiteral("超级列表框2") << results
                           << QList<int>{38, 130, 50, 60};
    QTest::newRow("lower") << QStringLiteral("超级列表框3") << results
                           << QList<int>{38, 130, 50, 60};
  }
  void showsListsAsReports() {
    QFETCH(QString, name);
    QFETCH(QStringList, captions);
    QFETCH(QList<int>, widths);
    WindowFixture f;
    auto* list = f.Window().findChild<QTableView*>(name);
    QCOMPARE(HeaderCaptions(list), captions);
    QCOMPARE(ColumnWidths(list), widths);
    QVERIFY(list->showGrid());
    QVERIFY(list->horizontalHeader()->isVisible());
    QVERIFY(list->horizontalHeader()->sectionsClickable());
    QVERIFY(!list->isSortingEnabled());
    QCOMPARE(list->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(list->editTriggers(), QAbstractItemView::NoEditTriggers);
    // Light green base colour with black text, checked on all three lists.
    QCOMPARE(list->palette().color(QPalette::Base), QColor(192, 220, 192));
    QCOMPARE(TextColour(list), QColor(Qt::black));
  }

  // The 地址 column holds the download page's own bytes, which the site writes
  // in UTF-8, and shows them so; bytes that are not UTF-8 are shown as GBK, as
  // the other columns show theirs.
  void showsAddressesAsTheSiteWroteThem_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("UTF-8") << QByteArray("/down/\xE5\xA4\x9C\xE8\xA1\x8C.mp3")
                           << QStringLiteral("/down/夜行.mp3");
    QTest::newRow("ASCII") << QByteArray("/mp3/1.mp3") << QStringLiteral("/mp3/1.mp3");
    QTest::newRow("GBK, not UTF-8")
        << QByteArray("/down/\xD2\xB9\xD0\xD0.mp3") << QStringLiteral("/down/夜行.mp3");
    // Cut to its first kilobyte, before the character that does not fit whole.
    QTest::newRow("long UTF-8") << "//" + QByteArray("\xE5\xA4\x9C").repeated(400)
                                << QStringLiteral("//") + QStringLiteral("夜").repeated(340) +
                                       QChar(u'…');
  }
  // Each byte string goes into both column 1 and column 3 of both address lists. Column 1 must
  // equal ShownText of the bytes, and column 3 tries UTF-8 first. In the long row, 400 three-byte
  // characters plus "//" make 1202 bytes. 2 + 340 × 3 = 1022 fits in 1024, a 341st would need
  // 1025, so 340 characters and "…" are shown.
  void showsAddressesAsTheSiteWroteThem() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    WindowFixture f;
    for (const char16_t* name : {u"超级列表框2", u"超级列表框3"}) {
      ReportList& list = f.Window().List(ListIdNamed(QString::fromUtf16(name)));
      // AppendRow returns the new row's index, used for both SetCell calls and the model lookup.
      const int row = list.AppendRow();
      list.SetCell(row, 1, bytes.toStdString());
      list.SetCell(row, 3, bytes.toStdString());
      const QAbstractItemModel* cells = f.Find<QTableView>(name)->model();
      // For the GBK row the bytes are not valid UTF-8, so column 3 falls back to GBK and shows the
      // same text as the UTF-8 row.
      QCOMPARE(cells->index(row, 3).data().toString(), shown);
      QCOMPARE(cells->index(row, 1).data().toString(), ShownText(bytes.toStdString()));
    }
  }

  // The placeholder clears on focus and stays cleared for any typed content, even a single space.
  // It returns only when the box loses focus while empty.
  void placeholderFollowsFocus() {
    WindowFixture f;
    auto* box = f.Find<QLineEdit>(u"编辑框1");
    box->setFocus();
    QCOMPARE(box->text(), QString());
    QCOMPARE(TextColour(box), QColor(Qt::black));
    QTest::keyClicks(box, QStringLiteral(" "));
    f.Window().setFocus();
    QCOMPARE(box->text(), QStringLiteral(" "));
    box->setFocus();
    box->clear();
    f.Window().setFocus();
    QCOMPARE(box->text(), QStringLiteral("输入歌手名字"));
    QCOMPARE(TextColour(box), QColor(128, 128, 128));
  }

  // Every way of searching without a keyword meets the same refusal; the singer
  // list keeps its rows, and the box shows the placeholder again once it has
  // lost the focus, to the button or to the message.
  void searchWithoutAKeywordIsRefused_data() {
    QTest::addColumn<bool>("enterTheBox");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byEnter");
    // The four rows are: the button with the box never touched, the placeholder's own words typed
    // by the user, an emptied box by button, and an emptied box by Enter.
    QTest::newRow("button, box never entered") << false << QString() << false;
    QTest::newRow("button, placeholder typed by the user")
        << true << QStringLiteral("输入歌手名字") << false;
    QTest::newRow("button, empty box") << true << QString() << false;
    QTest::newRow("Enter, empty box") << true << QString() << true;
  }
  void searchWithoutAKeywordIsRefused() {
    QFETCH(bool, enterTheBox);
    QFETCH(QString, typed);
    QFETCH(bool, byEnter);
    WindowFixture f(kIndex);
    ReportList& singers = f.Window().List(ListId::超级列表框1);
    // A singer row seeded before the search; the refusal must leave it in place.
    singers.SetCell(singers.AppendRow(), 1, "沈星遥");
    auto* box = f.Find<QLineEdit>(u"编辑框1");
    if (enterTheBox) {
      box->setFocus();
      WindowFixture::Type(box, typed);
    }
    if (byEnter) {
      QTest::keyClick(box, Qt::Key_Return);
    } else {
      QTest::mouseClick(f.Find<QPushButton>(u"搜索"), Qt::LeftButton);
    }
    // Polls the event loop until the watcher has recorded the box. The placeholder check then
    // waits for the box to lose focus.
    QTRY_COMPARE(f.Watcher().Boxes().size(), 1);
    QTRY_COMPARE(box->text(), QStringLiteral("输入歌手名字"));
    const ModalWatcher::Box& shown = f.Watcher().Boxes().front();
    QCOMPARE(shown.text, QStringLiteral("请输入歌手关键字!"));
    QCOMPARE(shown.title, QStringLiteral("提示"));
    QCOMPARE(shown.icon, QMessageBox::Critical);
    QVERIFY(shown.applicationModal);
    // Still the one seeded row, so the refused search never cleared the singer list.
    QCOMPARE(singers.RowCount(), 1);
  }

  void searchesByEnterAndByButton() {
    WindowFixture f(kIndex);
    // Three matches for "沈". Column 0 holds the 1-based position, column 1 the name, and the
    // hidden column 2 the ID: row 1 is 沈一帆 with 1003.
    f.SearchByEnter(QStringLiteral("沈"));
    ReportList& singers = f.Window().List(ListId::超级列表框1);
    QCOMPARE(singers.RowCount(), 3);
    QCOMPARE(singers.GetCell(2, 0), Text("3"));
    QCOMPARE(singers.GetCell(2, 1), Text("沈岚"));
    QCOMPARE(singers.GetCell(1, 2), Text("1003"));
    auto* view = f.Find<QTableView>(u"超级列表框1");
    QCOMPARE(view->model()->index(1, 1).data().toString(), QStringLiteral("沈一帆"));

    auto* box = f.Find<QLineEdit>(u"编辑框1");
    // Selecting all before typing replaces "沈". The search by button then lists 林听澜 alone, with no
    // message box.
    box->selectAll();
    WindowFixture::Type(box, QStringLiteral("林"));
    QTest::mouseClick(f.Find<QPushButton>(u"搜索"), Qt::LeftButton);
    QVERIFY(f.SearchEnded());
    QCOMPARE(singers.RowCount(), 1);
    QCOMPARE(singers.GetCell(0, 1), Text("林听澜"));
    QVERIFY(f.Watcher().Boxes().isEmpty());
  }

  // A right-click on a row, or the context-menu key or Shift+F10 on the
  // selected row, opens that row's menu (at the pointer, or just below the
  // row) and keeps what the menu's items work on; the chosen item runs once
  // the menu has closed. A right-click beside the rows, or a key with no row
  // selected, acts on no row: the singer list refuses, the upper list does
  // nothing. The singer list holds 沈星遥 (1001), 沈一帆 (1003) and 沈岚
  // without an ID; the upper list an album, a song with its address, a row
  // without an ID and a song without its address; the lower list a song. Before, singerId holds
  // 1001 and albumId "earlier".
  void aRightClickOrAMenuKeyActsOnItsRow_data() {
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("target");
    // Data rows are tagged "input, target" and carry only indexes into kInputs and kTargets.
    for (int input = 0; input < static_cast<int>(std::size(kInputs)); ++input) {
      for (int target = 0; target < static_cast<int>(std::size(kTargets)); ++target) {
        QTest::addRow("%s, %s", kInputs[input], kTargets[target].name) << input << target;
      }
    }
  }
  void aRightClickOrAMenuKeyActsOnItsRow() {
    QFETCH(int, input);
    QFETCH(int, target);
    const Target& t = kTargets[target];
    WindowFixture f(kIndex);
    f.SearchByEnter(QStringLiteral("沈"));
    ReportList& upper = f.Window().List(ListId::超级列表框2);
    // Cells for columns 1 to 3: name, ID, address. Column 0 stays empty. Row 2 has no ID and row 3
    // has an ID but no address.
    const char* const rows[][3] = {{"专辑", "77", ""},
                                   {"夜航船", "5001", "/mp3/5001.mp3"},
                                   {"无名", "", ""},
                                   {"晚风", "78", ""}};
    for (const auto& cells : rows) {
      const int added = upper.AppendRow();
      for (int column = 1; column < 4; ++column) upper.SetCell(added, column, cells[column - 1]);
    }
    ReportList& lower = f.Window().List(ListId::超级列表框3);
    lower.SetCell(lower.AppendRow(), 2, "5001");
    int runs = 0;
    bool menuClosedWhenRun = false;
    Text singerIdWhenRun;
    Text albumIdWhenRun;
    // Both menu actions call this. It records whether the popup had already closed and what state
    // the item ran with.
    const auto run = [&] {
      ++runs;
      menuClosedWhenRun = QApplication::activePopupWidget() == nullptr;
      singerIdWhenRun = f.State().singerId;
      albumIdWhenRun = f.State().albumId;
    };
    ShellActions actions;
    actions.fetchSingerAlbums = run;
    actions.fetchAlbumSongs = run;
    f.Window().SetActions(actions);
    // Known starting values, so a target that changes nothing is told apart from one that sets the
    // same value.
    f.State().singerId = "1001";
    f.State().albumId = "earlier";
    const QString menu = QString::fromUtf16(t.menu);
    // The watcher answers the next menu with this item. The singer menu gets 取歌手所有专辑 and any
    // address-area menu gets 获取单张专辑地址, both wired to run.
    f.Watcher().ChooseNext(menu == QStringLiteral("搜索区") ? QStringLiteral("取歌手所有专辑")
                                                            : QStringLiteral("获取单张专辑地址"));
    auto* view = f.Find<QTableView>(t.list);
    ReportList& shown = f.Window().List(ListIdNamed(QString::fromUtf16(t.list)));
    QPoint menuAt;
    if (input == kRightClick) {
      // For -1, a point 5 px above the viewport's bottom edge at x 20. This lies beside the rows
      // only while the list holds few enough rows.
      const QPoint point =
          t.row >= 0 ? f.RowCentre(t.list, t.row) : QPoint(20, view->viewport()->height() - 5);
      // A right-click beside the rows clears the selection.
      shown.SelectRow(0);
      f.RightClick(t.list, point);
      menuAt = view->viewport()->mapToGlobal(point);
    } else {
      view->setFocus(Qt::TabFocusReason);
      // SelectRow(-1) leaves nothing selected, which is the key case for "beside the rows".
      shown.SelectRow(t.row);
      if (input == kShiftF10) {
        PressKey(*view, Qt::Key_F10, Qt::ShiftModifier);
      } else {
        PressMenuKey(*view);
      }
      // The menu of a key press opens just below the row. For row -1 the index is invalid, but
      // menuAt is only compared when a menu opens, and no -1 target opens one.
      const QRect cell = view->visualRect(view->model()->index(t.row, 0));
      menuAt = view->viewport()->mapToGlobal(cell.bottomLeft());
    }

    QCOMPARE(shown.SelectedRow(), t.row);
    QCOMPARE(view->selectionModel()->hasSelection(), t.row >= 0);
    QCOMPARE(f.State().singerId, t.singerId);
    QCOMPARE(f.State().albumId, t.albumId);
    QCOMPARE(f.State().albumName, t.albumName);
    // With no menu or box expected, a short wait gives a wrong one time to appear before asserting
    // zero.
    const bool answered = !menu.isEmpty() || t.refused;
    if (!answered) QTest::qWait(30);
    QTRY_COMPARE(f.Watcher().Menus().size() + f.Watcher().Boxes().size(), answered ? 1 : 0);
    QCOMPARE(f.Watcher().Menus().size(), menu.isEmpty() ? 0 : 1);
    if (!menu.isEmpty()) {
      const ModalWatcher::Menu& opened = f.Watcher().Menus().front();
      QCOMPARE(opened.title, menu);
      // The opened menu's top-left sits 3 px right and 3 px below the point asked for.
      QCOMPARE(opened.topLeft, menuAt + QPoint(3, 3));
      QCOMPARE(opened.items, menu == QStringLiteral("搜索区")
                                 ? (QStringList{QStringLiteral("取歌手所有歌曲"),
                                                QStringLiteral("取歌手所有专辑")})
                                 : QStringList{QStringLiteral("获取单张专辑地址")});
    }
    QTRY_COMPARE(runs, menu.isEmpty() ? 0 : 1);
    if (runs == 1) {
      // The item ran after the popup closed and with the state the input had set, not with
      // "earlier".
      QVERIFY(menuClosedWhenRun);
      QCOMPARE(singerIdWhenRun, t.singerId);
      QCOMPARE(albumIdWhenRun, t.albumId);
    }
    QCOMPARE(f.Watcher().Boxes().size(), t.refused ? 1 : 0);
    if (t.refused) {
      const ModalWatcher::Box& box = f.Watcher().Boxes().front();
      QCOMPARE(box.text, QStringLiteral("未选中内容，请选中后再按右键启用！"));
      QCOMPARE(box.title, QStringLiteral("提示"));
      QCOMPARE(box.icon, QMessageBox::Information);
    }
  }

  // The row under the pointer is the row at the pointer's height, across the
  // list's whole width: right of the last column too.
  void rightClickRightOfTheLastColumnTakesThatRow_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("menu");
    QTest::newRow("singer list") << QStringLiteral("超级列表框1") << QStringLiteral("搜索区");
    QTest::newRow("upper list") << QStringLiteral("超级列表框2") << QStringLiteral("地址区");
  }
  void rightClickRightOfTheLastColumnTakesThatRow() {
    QFETCH(QString, list);
    QFETCH(QString, menu);
    WindowFixture f(kIndex);
    f.SearchByEnter(QStringLiteral("沈"));
    ReportList& upper = f.Window().List(ListId::超级列表框2);
    for (const char* id : {"77", "78"}) upper.SetCell(upper.AppendRow(), 2, id);
    auto* view = f.Window().findChild<QTableView*>(list);
    // 2 px past the header's total length lies right of the last column but still inside the
    // viewport, as the next line checks.
    const QPoint point(view->horizontalHeader()->length() + 2, RowCentre(*view, 1).y());
    QVERIFY(point.x() < view->viewport()->width());
    RightClickRows(*view, point);
    QCOMPARE(view->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(view->selectionModel()->selectedRows().front().row(), 1);
    QTRY_COMPARE(f.Watcher().Menus().size(), 1);
    QCOMPARE(f.Watcher().Menus().front().title, menu);
    QVERIFY(f.Watcher().Boxes().isEmpty());
  }

  // Tab and Shift+Tab through the window, from the window itself: the search
  // area, then the address area, each top to bottom and left to right,
  // disabled buttons left out.
  void tabFollowsTheLayout_data() {
    QTest::addColumn<bool>("buttonsEnabled");
    QTest::addColumn<QStringList>("order");
    const auto order = [](bool withButtons) {
      QStringList names = {QStringLiteral("编辑框1"), QStringLiteral("搜索"),
                           QStringLiteral("超级列表框1"), QStringLiteral("超级列表框2")};
      if (withButtons) names.append(QStringLiteral("按钮所有歌曲"));
      names.append(QStringLiteral("编辑框2"));
      if (withButtons) names.append(QStringLiteral("按钮专辑歌曲"));
      names.append(QStringLiteral("超级列表框3"));
      return names;
    };
    QTest::newRow("export buttons disabled") << false << order(false);
    QTest::newRow("export buttons enabled") << true << order(true);
  }
  void tabFollowsTheLayout() {
    QFETCH(bool, buttonsEnabled);
    QFETCH(QStringList, order);
    WindowFixture f;
    f.Window().SetButtonEnabled(ButtonId::按钮所有歌曲, buttonsEnabled);
    f.Window().SetButtonEnabled(ButtonId::按钮专辑歌曲, buttonsEnabled);
    QStringList forward;
    // One more step than there are controls, so focus must wrap back to the first.
    for (qsizetype step = 0; step <= order.size(); ++step) {
      PressKey(f.Window(), Qt::Key_Tab);
      forward.append(WindowFixture::FocusName());
    }
    QCOMPARE(forward, order + QStringList{order.front()});
    QStringList backward;
    // Starting from the first control after the wrap, Shift+Tab visits the last control first and
    // ends on the first, which is the reversed order.
    for (qsizetype step = 0; step < order.size(); ++step) {
      PressKey(f.Window(), Qt::Key_Tab, Qt::ShiftModifier);
      backward.append(WindowFixture::FocusName());
    }
    std::reverse(order.begin(), order.end());
    QCOMPARE(backward, order);
  }

  // Tabbing from the box to the button restores the placeholder, so Space on
  // the button meets the refusal, as a click does.
  void spaceClicksTheFocusedButton() {
    WindowFixture f(kIndex);
    // Two tabs from the window: the search box, then the search button. Leaving the box restores
    // the placeholder.
    PressKey(f.Window(), Qt::Key_Tab);
    PressKey(f.Window(), Qt::Key_Tab);
    QCOMPARE(WindowFixture::FocusName(), QStringLiteral("搜索"));
    PressKey(f.Window(), Qt::Key_Space);
    QTRY_COMPARE(f.Watcher().Boxes().size(), 1);
    QCOMPARE(f.Watcher().Boxes().front().text, QStringLiteral("请输入歌手关键字!"));
  }

  // What a screen reader finds for each control, walking the window's tree.
  void controlsHaveAccessibleNamesAndRoles_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QAccessible::Role>("role");
    const auto row = [](const char16_t* control, const char16_t* name, QAccessible::Role role) {
      QTest::newRow(QString::fromUtf16(control).toUtf8().constData())
          << QString::fromUtf16(control) << QString::fromUtf16(name) << role;
    };
    row(u"分组框1", u"搜索区", QAccessible::Grouping);
    row(u"编辑框1", u"歌手关键字", QAccessible::EditableText);
    row(u"搜索", u"搜索歌手", QAccessible::Button);
    row(u"超级列表框1", u"歌手列表", QAccessible::Table);
    row(u"分组框2", u"地址区", QAccessible::Grouping);
    row(u"超级列表框2", u"歌曲或专辑列表", QAccessible::Table);
    row(u"按钮所有歌曲", u"保存上方列表的歌曲地址", QAccessible::Button);
    row(u"编辑框2", u"保存的文件名", QAccessible::EditableText);
    row(u"按钮专辑歌曲", u"保存下方列表的专辑歌曲地址", QAccessible::Button);
    row(u"超级列表框3", u"专辑歌曲列表", QAccessible::Table);
  }
  void controlsHaveAccessibleNamesAndRoles() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QAccessible::Role, role);
    WindowFixture f;
    const QWidget* widget = f.Window().findChild<QWidget*>(control);
    QAccessibleInterface* found =
        FindAccessible(QAccessible::queryAccessibleInterface(&f.Window()), widget);
    QVERIFY(found != nullptr);
    QCOMPARE(found->text(QAccessible::Name), name);
    QCOMPARE(found->role(), role);
    // Whether an interface reports focusable must agree with the widget's focus policy, so the
    // group box with NoFocus is not focusable.
    QCOMPARE(found->state().focusable, widget->focusPolicy() != Qt::NoFocus);
  }

  void exportButtonsExportTheirList() {
    WindowFixture f;
    QList<ListId> exported;
    ShellActions actions;
    actions.exportAddressList = [&](ListId list) { exported.append(list); };
    f.Window().SetActions(actions);
    f.Window().SetButtonEnabled(ButtonId::按钮所有歌曲, true);
    f.Window().SetButtonEnabled(ButtonId::按钮专辑歌曲, true);
    QTest::mouseClick(f.Find<QPushButton>(u"按钮专辑歌曲"), Qt::LeftButton);
    QTest::mouseClick(f.Find<QPushButton>(u"按钮所有歌曲"), Qt::LeftButton);
    // Clicked lower then upper, so the list order shows each button exports its own list.
    QCOMPARE(exported, (QList<ListId>{ListId::超级列表框3, ListId::超级列表框2}));
  }

  void escapeClosesTheWindow_data() {
    QTest::addColumn<QString>("focused");
    QTest::newRow("search box") << QStringLiteral("编辑框1");
    QTest::newRow("singer list") << QStringLiteral("超级列表框1");
    QTest::newRow("search button") << QStringLiteral("搜索");
  }
  void escapeClosesTheWindow() {
    QFETCH(QString, focused);
    WindowFixture f;
    f.Window().findChild<QWidget*>(focused)->setFocus();
    PressKey(f.Window(), Qt::Key_Escape);
    // Escape hides the window from any of these focused controls.
    QVERIFY(!f.Window().isVisible());
    // Gone: a message now would close at once as if answered, so none shows.
    f.Window().TellUser("提示", kStyleInformation);
    QTest::qWait(30);
    QVERIFY(f.Watcher().Boxes().isEmpty());
  }

  void minimisedWindowStaysInTaskBarWithoutTray() {
    // Assumes the test runs where no system tray exists. Minimising must then keep the window
    // visible rather than hide it.
    QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable());
    WindowFixture f;
    f.Window().showMinimized();
    QTest::qWait(30);
    QVERIFY(f.Window().isVisible());
    QVERIFY(f.Window().isMinimized());
  }

  void onlyDoubleClickOnTrayIconShowsTheWindow() {
    WindowFixture f;
    f.Window().hide();
    QSystemTrayIcon* tray = f.Window().findChild<QSystemTrayIcon*>();
    // A single click and the context request leave the hidden window hidden; only a double click
    // shows it.
    emit tray->activated(QSystemTrayIcon::Trigger);
    emit tray->activated(QSystemTrayIcon::Context);
    QVERIFY(!f.Window().isVisible());
    emit tray->activated(QSystemTrayIcon::DoubleClick);
    QVERIFY(f.Window().isVisible());
    QVERIFY(tray->isVisible());
  }

  // Enter pressed again, with another keyword, while a long search runs: the
  // first search ends, and the list holds the second one's singers alone.
  void aSecondSearchEndsTheFirst() {
    // Odd lines are 沈 and even lines are 林. The second search for 林 yields 150000 rows, where row
    // r holds position r + 1 and ID 2(r + 1), as the loop below checks.
    constexpr int kLines = 300000;
    Bytes index;
    for (int line = 1; line <= kLines; ++line) {
      index += std::to_string(line) + (line % 2 == 0 ? "----林" : "----沈") + "\r\n";
    }
    WindowFixture f(index);
    auto* box = f.Find<QLineEdit>(u"编辑框1");
    int turns = 0;
    QTimer again;
    again.callOnTimeout([&] {
      // On the third event-loop turn the first search is still running. The second keyword is
      // entered from within it.
      if (++turns != 3) return;
      again.stop();
      EnterText(*box, QStringLiteral("林"));
    });
    again.start(0);
    EnterText(*box, QStringLiteral("沈"));
    QVERIFY(f.SearchEnded());
    QCOMPARE(turns, 3);
    const ReportList& singers = f.Window().List(ListId::超级列表框1);
    QCOMPARE(singers.RowCount(), kLines / 2);
    for (int row = 0; row < singers.RowCount(); ++row) {
      if (singers.GetCell(row, 0) != std::to_string(row + 1) ||
          singers.GetCell(row, 2) != std::to_string(2 * (row + 1))) {
        QFAIL(qPrintable(QStringLiteral("row %1 is not the second search's").arg(row)));
      }
    }
  }

  // Closing the window ends a search where it stands, and no box shows after.
  void closingDuringSearchEndsItAndSilencesMessages() {
    constexpr int kLines = 300000;
    Bytes index;
    // IDs start at 0 here. Each line matches 沈, so a full run would list all 300000.
    for (int line = 0; line < kLines; ++line) index += std::to_string(line) + "----沈\r\n";
    WindowFixture f(index);
    int turns = 0;
    QTimer closer;
    closer.callOnTimeout([&] {
      // Closes on the third timer turn while the search is still running.
      if (++turns == 3) f.Window().close();
    });
    closer.start(0);
    EnterText(*f.Find<QLineEdit>(u"编辑框1"), QStringLiteral("沈"));
    QTRY_VERIFY(!f.Window().isVisible());
    QVERIFY(!f.Window().Flows().Running(ListId::超级列表框1));
    const int rows = f.Window().List(ListId::超级列表框1).RowCount();
    // Fewer rows than lines shows the search stopped where it stood. The row count must then not
    // grow afterwards.
    QVERIFY(rows < kLines);
    f.Window().TellUser("提示", kStyleInformation);
    QTest::qWait(30);
    QCOMPARE(f.Window().List(ListId::超级列表框1).RowCount(), rows);
    QVERIFY(f.Watcher().Boxes().isEmpty());
  }

  void savesScreenshotsAtStartAndAfterSearch() {
    WindowFixture f(kIndex);
    QCoreApplication::processEvents();
    QVERIFY(SaveScreenshot(f.Window(), QStringLiteral("main_window_start.png")));
    f.SearchByEnter(QStringLiteral("沈"));
    // Selects 沈一帆 and seeds two songs, one without an address, so the screenshot shows a filled
    // window.
    f.Window().List(ListId::超级列表框1).SelectRow(1);
    ReportList& upper = f.Window().List(ListId::超级列表框2);
    const char* const songs[][3] = {{"夜航船", "5001", "/mp3/5001.mp3"}, {"海边的信", "5002", ""}};
    for (const auto& song : songs) {
      const int row = upper.AppendRow();
      upper.SetCell(row, 0, std::to_string(row + 1));
      for (int column = 1; column < 4; ++column) upper.SetCell(row, column, song[column - 1]);
    }
    f.Window().SetEditText(EditBoxId::编辑框2, "沈星遥");
    f.Window().setFocus();
    QTest::qWait(50);  // appended rows are drawn a frame later
    QVERIFY(SaveScreenshot(f.Window(), QStringLiteral("main_window.png")));
  }

 private:
  // Into the test's build folder, to be looked at beside the layout tables.
  static bool SaveScreenshot(QWidget& window, const QString& name) {
    // Dividing by devicePixelRatio checks the logical 450 by 343 size on scaled screens too.
    // Nothing is saved when the size differs.
    const QPixmap shot = window.grab();
    return shot.size() / shot.devicePixelRatio() == QSize(450, 343) &&
           shot.save(QCoreApplication::applicationDirPath() + u'/' + name);
  }
  static const QSystemTrayIcon* TrayOf(QWidget& window) {
    return window.findChild<QSystemTrayIcon*>();
  }
};

}  // namespace cadenzo::testing

QTEST_MAIN(cadenzo::testing::MainWindowTest)
#include "main_window_test.moc"
