// The real window against the catalogue site, slowed so that the user acts in
// the middle of a flow: another right-click, another flow on the same list or
// on the other one, a key, a search. What the user does takes effect at once;
// each list ends as one undisturbed flow of the latest request for it leaves
// it, every row with its own address, and flows on different lists run side by
// side.
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <fstream>

// moc cannot read the Chinese names of the controls, and needs none of these.
#ifndef Q_MOC_RUN
#include "catalogue_window.h"
#include "scrape/expected_list_rows.h"
#include "scrape/ui_checks.h"
#include "shell/driving/window_driving.h"
#include "site/expected_requests.h"
#endif

namespace cadenzo::testing {
namespace {

using Rows2D = std::vector<std::vector<Text>>;

const QString kSongs = QStringLiteral("取歌手所有歌曲");
const QString kAlbums = QStringLiteral("取歌手所有专辑");
const QString kAlbumSongs = QStringLiteral("获取单张专辑地址");
const QString kSongsListed = QStringLiteral("获取完成!正在去掉重复歌曲，点击确定后请勿操作！！");
const QString kDuplicatesRemoved = QStringLiteral("去重复完成!");
const QString kAlbumsListed = QStringLiteral("获取完成!");
const QString kAlbumSongsListed = QStringLiteral("单张专辑地址获取完成，请保存地址！");

// Rows of the singer list: 0 is 沈星遥 (1001), 1 is 林听澜 (1002).
constexpr int kFirstSinger = 0;
constexpr int kSecondSinger = 1;
// Rows of the album list of 沈星遥: 0 is 夜航船 (3101), 2 is 灯塔 (3103).
constexpr int kAlbum3101 = 0;
constexpr int kAlbum3103 = 2;

// A right-click on a list's row and, when `item` is not empty, that item of
// the menu it opens; with no item the menu is closed.
struct Click {
  const char16_t* list;
  int row;
  QString item;
};

// When the user acts: while the probe waits, or once a list holds some rows
// (albums come a page at a time, songs one by one).
struct Moment {
  enum Kind { kProbe, kRowsListed } kind;
  ListId list = ListId::超级列表框2;
  int rows = 0;
};

struct Case {
  const char* name;
  bool albumsListedFirst;  // 沈星遥's albums in 超级列表框2 before the flow
  Click flow;
  Moment moment;
  Click meanwhile;
  // The menu `meanwhile` opens stays open until the probe has ended and the
  // song flow has cleared 超级列表框2, and with it the row right-clicked.
  bool menuOpenTillTheProbeEnds;
  // What is left once all has settled.
  Rows2D (*upperList)(const site::Catalogue&);
  Rows2D (*lowerList)(const site::Catalogue&);
  Text fileName;
  QStringList boxes;
  bool upperExportEnabled;
  bool lowerExportEnabled;
  Text singerId;
};

Rows2D SongsOf1001(const site::Catalogue& c) {
  // 夜航船 and 海边的信 come back on later pages; the later rows go.
  return Numbered(site::ExpectedSongRows(c, "1001"), {8, 12});
}
Rows2D SongsOf1002(const site::Catalogue& c) {
  return Numbered(site::ExpectedSongRows(c, "1002"));
}
Rows2D AlbumsOf1001(const site::Catalogue& c) {
  return Numbered(site::ExpectedAlbumRows(c, "1001"));
}
Rows2D AlbumsOf1002(const site::Catalogue& c) {
  return Numbered(site::ExpectedAlbumRows(c, "1002"));
}
Rows2D SongsOfAlbum3101(const site::Catalogue& c) {
  return Numbered(site::ExpectedAlbumSongRows(c, "3101"));
}
Rows2D SongsOfAlbum3103(const site::Catalogue& c) {
  return Numbered(site::ExpectedAlbumSongRows(c, "3103"));
}
Rows2D Empty(const site::Catalogue&) {
  return {};
}

const Case kCases[] = {
    {"right-click on another singer during the probe",
     false,
     {u"超级列表框1", kFirstSinger, kSongs},
     {Moment::kProbe},
     {u"超级列表框1", kSecondSinger, {}},
     false,
     SongsOf1001,
     Empty,
     "沈星遥",
     {kSongsListed, kDuplicatesRemoved},
     true,
     false,
     "1002"},
    {"another singer's songs asked for during the walk",
     false,
     {u"超级列表框1", kFirstSinger, kSongs},
     {Moment::kRowsListed, ListId::超级列表框2, 3},
     {u"超级列表框1", kSecondSinger, kSongs},
     false,
     SongsOf1002,
     Empty,
     "林听澜",
     {kSongsListed, kDuplicatesRemoved},
     true,
     false,
     "1002"},
    {"the same songs asked for again during the walk",
     false,
     {u"超级列表框1", kFirstSinger, kSongs},
     {Moment::kRowsListed, ListId::超级列表框2, 3},
     {u"超级列表框1", kFirstSinger, kSongs},
     false,
     SongsOf1001,
     Empty,
     "沈星遥",
     {kSongsListed, kDuplicatesRemoved},
     true,
     false,
     "1001"},
    {"the singer's albums asked for during the song walk",
     false,
     {u"超级列表框1", kFirstSinger, kSongs},
     {Moment::kRowsListed, ListId::超级列表框2, 3},
     {u"超级列表框1", kFirstSinger, kAlbums},
     false,
     AlbumsOf1001,
     Empty,
     "沈星遥",
     {kAlbumsListed},
     false,
     true,
     "1001"},
    {"another singer's albums asked for during the album walk",
     false,
     {u"超级列表框1", kFirstSinger, kAlbums},
     {Moment::kRowsListed, ListId::超级列表框2, 2},
     {u"超级列表框1", kSecondSinger, kAlbums},
     false,
     AlbumsOf1002,
     Empty,
     "",
     {kAlbumsListed},
     false,
     true,
     "1002"},
    {"another album's songs asked for during an album's songs",
     true,
     {u"超级列表框2", kAlbum3101, kAlbumSongs},
     {Moment::kRowsListed, ListId::超级列表框3, 2},
     {u"超级列表框2", kAlbum3103, kAlbumSongs},
     false,
     AlbumsOf1001,
     SongsOfAlbum3103,
     "灯塔",
     {kAlbumSongsListed},
     false,
     true,
     "1001"},
    // The flows run side by side. The lists are the flows' own; the name box
    // is shared, and the song flow, whose probe ends last, names it.
    {"an album's songs asked for during the song flow's probe",
     true,
     {u"超级列表框1", kFirstSinger, kSongs},
     {Moment::kProbe},
     {u"超级列表框2", kAlbum3103, kAlbumSongs},
     false,
     SongsOf1001,
     SongsOfAlbum3103,
     "沈星遥",
     {kAlbumSongsListed, kSongsListed, kDuplicatesRemoved},
     true,
     false,
     "1001"},
    // The flows run side by side, each row with its own address whatever the
    // other leaves in `addressText`. The album's flow has the fewer pages left
    // and ends first; the songs flow's probe names the file last.
    {"the singer's songs asked for during an album's songs",
     true,
     {u"超级列表框2", kAlbum3101, kAlbumSongs},
     {Moment::kRowsListed, ListId::超级列表框3, 2},
     {u"超级列表框1", kSecondSinger, kSongs},
     false,
     SongsOf1002,
     SongsOfAlbum3101,
     "林听澜",
     {kAlbumSongsListed, kSongsListed, kDuplicatesRemoved},
     true,
     false,
     "1002"},
    // The album is the one right-clicked, kept at the right-click: by the time
    // the item is chosen, no row of 超级列表框2 is selected.
    {"the probe ends while the album menu is open",
     true,
     {u"超级列表框1", kFirstSinger, kSongs},
     {Moment::kProbe},
     {u"超级列表框2", kAlbum3103, kAlbumSongs},
     true,
     SongsOf1001,
     SongsOfAlbum3103,
     "灯塔",
     {kAlbumSongsListed, kSongsListed, kDuplicatesRemoved},
     true,
     false,
     "1001"},
};

bool HasCome(CatalogueWindow& f, const Moment& moment) {
  const QString caption = f.Window().windowTitle();
  switch (moment.kind) {
    case Moment::kProbe:
      return caption.endsWith(QStringLiteral(" - 读取歌曲列表"));
    case Moment::kRowsListed:
      return f.Window().List(moment.list).RowCount() >= moment.rows;
  }
  return false;
}

bool Asked(CatalogueWindow& f, const std::string& target) {
  const std::vector<std::string> asked = f.Server().Targets();
  return std::find(asked.begin(), asked.end(), target) != asked.end();
}

// Keeps the first singer's song list probe on its way until the user, once
// `acted`, has been answered: until the menu the right-click opens shows when
// `item` is empty, else until the flow the item starts shows its first message.
void HoldTheProbeUntilTheUserHasActed(CatalogueWindow& f, const bool& acted, const QString& item) {
  f.Server().HoldAnswersTo("/artist/songs.php?singerid=1001");
  f.Fixture().Watcher().OnShown([&f, &acted, item](QWidget& shown) {
    if (acted && (item.isEmpty() || qobject_cast<QMessageBox*>(&shown) != nullptr)) {
      f.Server().ReleaseHeldAnswers();
    }
  });
}

// Counts the popup menus the program shows, whoever closes them.
class MenusShown : public QObject {
 public:
  MenusShown() { QCoreApplication::instance()->installEventFilter(this); }
  int Count() const { return count_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && qobject_cast<QMenu*>(watched) != nullptr) ++count_;
    return QObject::eventFilter(watched, event);
  }

 private:
  int count_ = 0;
};

// An index whose two singers one keyword finds, in this order.
void ListTwoSingers(CatalogueWindow& f) {
  std::ofstream(f.Fixture().ProgramDir() / u8"歌手ID.txt", std::ios::binary)
      << "1001----歌手沈星遥\r\n1002----歌手林听澜\r\n";
  f.Fixture().SearchByEnter(QStringLiteral("歌手"));
}

}  // namespace

class NestedFlowsWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void eachListEndsAsTheLatestRequestLeavesIt_data() {
    QTest::addColumn<int>("index");
    for (int index = 0; index < static_cast<int>(std::size(kCases)); ++index) {
      QTest::newRow(kCases[index].name) << index;
    }
  }
  void eachListEndsAsTheLatestRequestLeavesIt() {
    QFETCH(int, index);
    const Case& c = kCases[index];
    CatalogueWindow f{std::chrono::milliseconds(30)};
    ListTwoSingers(f);
    if (c.albumsListedFirst) QVERIFY(f.Choose(u"超级列表框1", kFirstSinger, kAlbums));
    const qsizetype boxesBefore = f.Fixture().Watcher().Boxes().size();
    bool acted = false;
    if (c.moment.kind == Moment::kProbe)
      HoldTheProbeUntilTheUserHasActed(f, acted, c.meanwhile.item);
    if (c.menuOpenTillTheProbeEnds) {
      f.Fixture().Watcher().KeepMenusOpenWhile(
          [&f, &acted] { return acted && !Asked(f, "/artist/songs.php?singerid=1001&pages=1"); });
    }
    f.duringFlow = [&] {
      if (acted && c.menuOpenTillTheProbeEnds && QApplication::activePopupWidget() != nullptr) {
        f.Server().ReleaseHeldAnswers();
      }
      if (acted || !HasCome(f, c.moment)) return;
      acted = true;
      f.Fixture().Watcher().ChooseNext(c.meanwhile.item);
      PostRightClickOnRow(*f.Fixture().Find<QTableView>(c.meanwhile.list), c.meanwhile.row);
    };

    QVERIFY(f.Choose(c.flow.list, c.flow.row, c.flow.item));

    QVERIFY(acted);
    QCOMPARE(Rows(f.Window().List(ListId::超级列表框2)), c.upperList(f.Catalogue()));
    QCOMPARE(Rows(f.Window().List(ListId::超级列表框3)), c.lowerList(f.Catalogue()));
    QCOMPARE(f.Window().EditText(EditBoxId::编辑框2), c.fileName);
    QCOMPARE(f.BoxTexts(boxesBefore), c.boxes);
    QCOMPARE(f.ButtonEnabled(u"按钮所有歌曲"), c.upperExportEnabled);
    QCOMPARE(f.ButtonEnabled(u"按钮专辑歌曲"), c.lowerExportEnabled);
    QCOMPARE(f.Fixture().State().singerId, c.singerId);
  }

  // While the first list page is held back, the user right-clicks a singer
  // and presses Esc: the menu opens at once, the Esc closes it and nothing
  // else, and the flow ends as it would have once its page comes.
  void aRightClickWhileAPageComesOpensItsMenuAtOnce() {
    CatalogueWindow f{std::chrono::milliseconds(30)};
    ListTwoSingers(f);
    const std::string page1 = "/artist/songs.php?singerid=1001&pages=1";
    f.Server().HoldAnswersTo(page1);
    MenusShown menus;
    bool acted = false;
    int menusWhileHeld = -1;
    QElapsedTimer sinceAct;
    f.duringFlow = [&] {
      const std::vector<std::string> asked = f.Server().Targets();
      if (!acted && !asked.empty() && asked.back() == page1) {
        acted = true;
        sinceAct.start();
        PostRightClickOnRow(*f.Fixture().Find<QTableView>(u"超级列表框1"), kSecondSinger);
        QCoreApplication::postEvent(
            f.Window().windowHandle(),
            new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        QCoreApplication::postEvent(
            f.Window().windowHandle(),
            new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
      } else if (acted && menusWhileHeld < 0 && sinceAct.elapsed() > 500) {
        menusWhileHeld = menus.Count();
        f.Server().ReleaseHeldAnswers();
      }
    };

    QVERIFY(f.Choose(u"超级列表框1", kFirstSinger, kSongs));

    QCOMPARE(menusWhileHeld, 2);
    QVERIFY(QApplication::activePopupWidget() == nullptr);
    QVERIFY(f.Window().isVisible());
    QCOMPARE(Rows(f.Window().List(ListId::超级列表框2)), SongsOf1001(f.Catalogue()));
    QCOMPARE(f.BoxTexts(), (QStringList{kSongsListed, kDuplicatesRemoved}));
    QCOMPARE(f.Fixture().State().singerId, Text("1002"));
  }

  // A screen reader presses "搜索" the way animateClick does, on a timer of its
  // own, while the first list page is held back: the search runs then, as a
  // click would, and the flow goes on untouched once its page comes.
  void aScreenReadersPressSearchesWhileAPageComes() {
    CatalogueWindow f{std::chrono::milliseconds(30)};
    ListTwoSingers(f);
    const std::string page1 = "/artist/songs.php?singerid=1001&pages=1";
    f.Server().HoldAnswersTo(page1);
    int step = 0;
    bool searchedWhileHeld = false;
    QElapsedTimer sincePress;
    f.duringFlow = [&] {
      const std::vector<std::string> asked = f.Server().Targets();
      if (step == 0 && !asked.empty() && asked.back() == page1) {
        step = 1;
        sincePress.start();
        auto* box = f.Fixture().Find<QLineEdit>(u"编辑框1");
        box->selectAll();
        WindowFixture::Type(box, QStringLiteral("林"));
        f.Fixture().Find<QPushButton>(u"搜索")->animateClick();
      } else if (step == 1 && sincePress.elapsed() > 500) {
        step = 2;
        searchedWhileHeld = f.Window().List(ListId::超级列表框1).RowCount() == 1;
        f.Server().ReleaseHeldAnswers();
      }
    };

    QVERIFY(f.Choose(u"超级列表框1", kFirstSinger, kSongs));

    QVERIFY(searchedWhileHeld);
    QCOMPARE(Rows(f.Window().List(ListId::超级列表框1)), (Rows2D{{"1", "歌手林听澜", "1002"}}));
    QCOMPARE(Rows(f.Window().List(ListId::超级列表框2)), SongsOf1001(f.Catalogue()));
    QCOMPARE(f.BoxTexts(), (QStringList{kSongsListed, kDuplicatesRemoved}));
  }

  // The flow asks for the singer it started with, from the probe to the last
  // download page, whoever was right-clicked meanwhile.
  void aRightClickDuringTheProbeLeavesTheFlowsSinger() {
    CatalogueWindow f{std::chrono::milliseconds(30)};
    ListTwoSingers(f);
    bool acted = false;
    HoldTheProbeUntilTheUserHasActed(f, acted, {});
    f.duringFlow = [&] {
      if (acted || !HasCome(f, {Moment::kProbe})) return;
      acted = true;
      PostRightClickOnRow(*f.Fixture().Find<QTableView>(u"超级列表框1"), kSecondSinger);
    };

    QVERIFY(f.Choose(u"超级列表框1", kFirstSinger, kSongs));

    QCOMPARE(f.Fixture().Watcher().Menus().size(), 2);
    QCOMPARE(f.Server().Targets(), site::ExpectedSongListTargets(f.Catalogue(), "1001"));
  }
};

}  // namespace cadenzo::testing

QTEST_MAIN(cadenzo::testing::NestedFlowsWindowTest)
#include "nested_flows_window_test.moc"
