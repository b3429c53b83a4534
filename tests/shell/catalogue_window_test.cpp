// The real window bound to the catalogue site, driven as a user drives it:
// search, right-click, choose a menu item, answer the messages, export.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <chrono>
#include <fstream>
#include <iterator>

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

const QString kCaptionStart = QStringLiteral("Cadenzo音乐地址获取器");

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The download page the song flow of singer 1001 asks for n-th.
std::string NthDownloadTarget(const site::Catalogue& catalogue, std::size_t n) {
  std::vector<std::string> pages;
  for (std::string& target : site::ExpectedSongListTargets(catalogue, "1001")) {
    if (target.starts_with("/download/")) pages.push_back(std::move(target));
  }
  return pages.at(n - 1);
}

// The export document for rows of running number, title, ID and address.
Text ExpectedDocument(const Text& root, const std::vector<std::vector<Text>>& rows) {
  Text document = "歌曲下载地址:";
  for (const std::vector<Text>& row : rows) {
    document +=
        "\r\n<pre>\r\n<a href=" + root + row[3] + " target='_blank'>" + row[1] + "</a>\r\n</pre>";
  }
  return document;
}

}  // namespace

class CatalogueWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void listsASingersSongsAndExportsThem() {
    CatalogueWindow f;
    const QString resting = f.Window().windowTitle();
    f.Fixture().SearchByEnter(QStringLiteral("沈"));
    ReportList& singers = f.Window().List(ListId::超级列表框1);
    QCOMPARE(Rows(singers), (std::vector<std::vector<Text>>{{"1", "沈星遥", "1001"}}));
    // The shot waits on the tenth download page held back: a poll for ten rows
    // can miss them when a fast site answers several pages in one turn of the loop.
    const std::string tenthDownloadPage = NthDownloadTarget(f.Catalogue(), 10);
    f.Server().HoldAnswersTo(tenthDownloadPage);
    int rowsInShot = 0;
    bool midFlowShotSaved = false;
    f.duringFlow = [&] {
      const std::vector<std::string> asked = f.Server().Targets();
      if (rowsInShot != 0 || asked.empty() || asked.back() != tenthDownloadPage) return;
      rowsInShot = f.Window().List(ListId::超级列表框2).RowCount();
      midFlowShotSaved =
          SaveScreenshot(f.Window(), QStringLiteral("catalogue_window_mid_flow.png"));
      f.Server().ReleaseHeldAnswers();
    };

    QVERIFY(f.Choose(u"超级列表框1", 0, QStringLiteral("取歌手所有歌曲")));

    QCOMPARE(f.Fixture().Watcher().Menus().front().title, QStringLiteral("搜索区"));
    QCOMPARE(f.BoxTexts(),
             (QStringList{QStringLiteral("获取完成!正在去掉重复歌曲，点击确定后请勿操作！！"),
                          QStringLiteral("去重复完成!")}));
    QCOMPARE(f.Window().EditText(EditBoxId::编辑框2), Text("沈星遥"));
    const ReportList& songs = f.Window().List(ListId::超级列表框2);
    // 夜航船 and 海边的信 come back on later pages; the later rows go.
    QCOMPARE(Column(songs, 0), (std::vector<Text>{"1", "2", "3", "4", "5", "6", "7", "8", "10",
                                                  "11", "12", "14", "15"}));
    const std::vector<std::vector<Text>> expected =
        Numbered(site::ExpectedSongRows(f.Catalogue(), "1001"), {8, 12});
    QCOMPARE(Rows(songs), expected);
    QCOMPARE(Rows(songs)[9], (std::vector<Text>{"11", "未完成的歌", "310011", ""}));
    QCOMPARE(Rows(songs)[2][1], Text("风吹过\n麦田"));
    QVERIFY(f.ButtonEnabled(u"按钮所有歌曲"));
    QVERIFY(!f.ButtonEnabled(u"按钮专辑歌曲"));
    QVERIFY(!f.Watched().exportButtonEnabled);
    QCOMPARE(f.Server().Targets(), site::ExpectedSongListTargets(f.Catalogue(), "1001"));
    QCOMPARE(rowsInShot, 10);
    QVERIFY(midFlowShotSaved);

    for (const QString& step :
         {QStringLiteral(" - 读取歌曲列表"), QStringLiteral(" - 第1/3页 已取1首"),
          QStringLiteral(" - 第2/3页 已取7首"), QStringLiteral(" - 第3/3页 已取15首"),
          QStringLiteral(" - 正在去掉重复歌曲")}) {
      QVERIFY2(f.Watched().captions.contains(kCaptionStart + step), qPrintable(step));
    }
    QCOMPARE(f.Window().windowTitle(), resting);

    f.ClickExport(u"按钮所有歌曲");
    ExpectExport(f, u8"沈星遥.html", QStringLiteral("沈星遥.html"), expected);
  }

  // Without a mouse: Tab to the search box, the keyword from the input method,
  // Enter, Tab to the singer list, Down, the context-menu key, the item by
  // arrows and Enter, each message by Enter, then Tab to the export button and
  // Space.
  void theKeyboardAloneRunsASongFlowAndItsExport() {
    CatalogueWindow f;
    MainWindow& window = f.Window();
    f.Fixture().Watcher().AnswerWithKeys();
    PressKey(window, Qt::Key_Tab);
    QCOMPARE(WindowFixture::FocusName(), QStringLiteral("编辑框1"));
    TypeText(*QApplication::focusWidget(), QStringLiteral("沈"));
    PressKey(window, Qt::Key_Return);
    QVERIFY(f.Fixture().SearchEnded());
    const ReportList& singers = window.List(ListId::超级列表框1);
    QCOMPARE(Rows(singers), (std::vector<std::vector<Text>>{{"1", "沈星遥", "1001"}}));
    PressKey(window, Qt::Key_Tab);
    PressKey(window, Qt::Key_Tab);
    QCOMPARE(WindowFixture::FocusName(), QStringLiteral("超级列表框1"));
    PressKey(window, Qt::Key_Down);
    QCOMPARE(singers.SelectedRow(), 0);

    f.Fixture().Watcher().ChooseNext(QStringLiteral("取歌手所有歌曲"));
    QVERIFY(f.AwaitFlow([&] { PressMenuKey(window); }));

    QCOMPARE(f.Fixture().State().singerId, Text("1001"));
    const ModalWatcher::Menu& menu = f.Fixture().Watcher().Menus().front();
    QCOMPARE(menu.title, QStringLiteral("搜索区"));
    auto* singerList = f.Fixture().Find<QTableView>(u"超级列表框1");
    const QRect row = singerList->visualRect(singerList->model()->index(0, 0));
    QCOMPARE(menu.topLeft, singerList->viewport()->mapToGlobal(row.bottomLeft()) + QPoint(3, 3));
    QCOMPARE(f.BoxTexts(),
             (QStringList{QStringLiteral("获取完成!正在去掉重复歌曲，点击确定后请勿操作！！"),
                          QStringLiteral("去重复完成!")}));
    const std::vector<std::vector<Text>> expected =
        Numbered(site::ExpectedSongRows(f.Catalogue(), "1001"), {8, 12});
    QCOMPARE(Rows(window.List(ListId::超级列表框2)), expected);

    // A desktop gives the window back the activation once the last box closes;
    // the offscreen platform leaves that to the test.
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(WindowFixture::FocusName(), QStringLiteral("超级列表框1"));
    PressKey(window, Qt::Key_Tab);
    PressKey(window, Qt::Key_Tab);
    QCOMPARE(WindowFixture::FocusName(), QStringLiteral("按钮所有歌曲"));
    PressKey(window, Qt::Key_Space);
    ExpectExport(f, u8"沈星遥.html", QStringLiteral("沈星遥.html"), expected);
  }

  void listsAlbumsThenAnAlbumsSongsAndExportsThem() {
    CatalogueWindow f;
    f.Fixture().SearchByEnter(QStringLiteral("沈"));
    f.Window().SetEditText(EditBoxId::编辑框2, "上一次的名字");
    f.Window().SetButtonEnabled(ButtonId::按钮所有歌曲, true);

    QVERIFY(f.Choose(u"超级列表框1", 0, QStringLiteral("取歌手所有专辑")));

    QCOMPARE(f.BoxTexts(), QStringList{QStringLiteral("获取完成!")});
    const std::vector<std::vector<Text>> albums =
        Numbered(site::ExpectedAlbumRows(f.Catalogue(), "1001"));
    QCOMPARE(Column(f.Window().List(ListId::超级列表框2), 0),
             (std::vector<Text>{"1", "2", "3", "4", "5"}));
    QCOMPARE(Rows(f.Window().List(ListId::超级列表框2)), albums);
    QCOMPARE(f.Window().EditText(EditBoxId::编辑框2), Text("上一次的名字"));
    QVERIFY(f.ButtonEnabled(u"按钮专辑歌曲"));
    QVERIFY(!f.ButtonEnabled(u"按钮所有歌曲"));
    QVERIFY(!f.Watched().exportButtonEnabled);
    QCOMPARE(f.Server().Targets(), site::ExpectedAlbumListTargets(f.Catalogue(), "1001"));
    QVERIFY(
        f.Watched().captions.contains(kCaptionStart + QStringLiteral(" - 第2/2页 已取5张专辑")));

    // 灯塔 lists a song in capitals and the song without a download link.
    QCOMPARE(albums[2][1], Text("灯塔"));
    QVERIFY(f.Choose(u"超级列表框2", 2, QStringLiteral("获取单张专辑地址")));

    QCOMPARE(f.Fixture().Watcher().Menus().back().title, QStringLiteral("地址区"));
    QCOMPARE(f.BoxTexts(1), QStringList{QStringLiteral("单张专辑地址获取完成，请保存地址！")});
    const std::vector<std::vector<Text>> songs =
        Numbered(site::ExpectedAlbumSongRows(f.Catalogue(), "3103"));
    QCOMPARE(Rows(f.Window().List(ListId::超级列表框3)), songs);
    QCOMPARE(songs[2][3], Text());
    QCOMPARE(Rows(f.Window().List(ListId::超级列表框2)), albums);
    QCOMPARE(f.Window().EditText(EditBoxId::编辑框2), Text("灯塔"));
    QVERIFY(f.ButtonEnabled(u"按钮专辑歌曲"));
    QCOMPARE(f.Server().Targets(), site::ExpectedAlbumSongTargets(f.Catalogue(), "3103"));
    QVERIFY(
        f.Watched().captions.contains(kCaptionStart + QStringLiteral(" - 专辑《灯塔》 已取4首")));

    f.ClickExport(u"按钮专辑歌曲");
    ExpectExport(f, u8"灯塔.html", QStringLiteral("灯塔.html"), songs);
    QTest::qWait(50);  // appended rows are drawn a frame later
    QVERIFY(SaveScreenshot(f.Window(), QStringLiteral("catalogue_window_after_flows.png")));
  }

  // A singer whose names GBK cannot hold: the lists and boxes show the
  // characters, the exports hold their four-byte forms (the narrow literals
  // here are compiled to GB18030), and the files are named in UTF-8.
  void keepsNamesGbkLacksFromListToExport() {
    CatalogueWindow f;
    f.Fixture().SearchByEnter(QStringLiteral("별"));
    QCOMPARE(Rows(f.Window().List(ListId::超级列表框1)),
             (std::vector<std::vector<Text>>{{"1", "한별", "1004"}}));
    QCOMPARE(Shown(f, u"超级列表框1", 0, 1), QStringLiteral("한별"));

    QVERIFY(f.Choose(u"超级列表框1", 0, QStringLiteral("取歌手所有歌曲")));

    const Text root = f.Site().root;
    const std::vector<std::vector<Text>> songs = {
        {"1", "첫눈", "340001", "/mp3/1004/340001.mp3"},
        {"2", "밤하늘 2", "340002", "/mp3/1004/340002.mp3"},
        {"3", "달빛 🌙", "340003", "/mp3/1004/340003.mp3"},
        {"4", "𠮷日", "340004", "/mp3/1004/340004.mp3"}};
    QCOMPARE(Rows(f.Window().List(ListId::超级列表框2)), songs);
    QCOMPARE(Shown(f, u"超级列表框2", 2, 1), QStringLiteral("달빛 🌙"));
    QCOMPARE(Shown(f, u"超级列表框2", 3, 1), QStringLiteral("𠮷日"));
    QCOMPARE(f.Fixture().Find<QLineEdit>(u"编辑框2")->text(), QStringLiteral("한별"));
    f.ClickExport(u"按钮所有歌曲");
    ExpectExport(f, u8"한별.html", QStringLiteral("한별.html"), songs);
    // 첫눈 in the GB18030 table: 83 34 A1 38, 82 38 EB 39.
    QVERIFY(ReadFile(f.Fixture().ProgramDir() / u8"한별.html")
                .find(">\x83\x34\xA1\x38\x82\x38\xEB\x39</a>") != std::string::npos);

    QVERIFY(f.Choose(u"超级列表框1", 0, QStringLiteral("取歌手所有专辑")));
    QCOMPARE(Rows(f.Window().List(ListId::超级列表框2)),
             (std::vector<std::vector<Text>>{{"1", "별의 노래", "3401", ""},
                                             {"2", "밤하늘", "3402", ""}}));
    QVERIFY(f.Choose(u"超级列表框2", 0, QStringLiteral("获取单张专辑地址")));

    const std::vector<std::vector<Text>> albumSongs = {
        {"1", "첫눈", "340001", "/mp3/1004/340001.mp3"},
        {"2", "달빛 🌙", "340003", "/mp3/1004/340003.mp3"},
        {"3", "𠮷日", "340004", "/mp3/1004/340004.mp3"}};
    QCOMPARE(Rows(f.Window().List(ListId::超级列表框3)), albumSongs);
    QCOMPARE(f.Fixture().Find<QLineEdit>(u"编辑框2")->text(), QStringLiteral("별의 노래"));
    f.ClickExport(u"按钮专辑歌曲");
    ExpectExport(f, u8"별의 노래.html", QStringLiteral("별의 노래.html"), albumSongs);
  }

  // The user closes the window in the middle of a flow: the flow ends where it
  // waits, at once, shows nothing more and leaves no transfer or thread behind.
  void closingTheWindowEndsARunningFlowAtOnce_data() {
    QTest::addColumn<int>("latencyMs");
    QTest::addColumn<int>("closeAtRequests");  // 0: once the first box shows
    QTest::addColumn<int>("requestsSeen");     // of the flow's, from the first
    QTest::addColumn<int>("rowsLeft");
    QTest::addColumn<int>("boxesShown");
    // The probe, page 1 with its six songs, page 2 and its first two songs, the
    // second of which is listed but never gets its address.
    QTest::newRow("while a download page is on its way") << 150 << 11 << 11 << 8 << 0;
    // Every row listed, none removed.
    QTest::newRow("while the closing message is open") << 0 << 0 << 19 << 15 << 1;
  }
  void closingTheWindowEndsARunningFlowAtOnce() {
    QFETCH(int, latencyMs);
    QFETCH(int, closeAtRequests);
    QFETCH(int, requestsSeen);
    QFETCH(int, rowsLeft);
    QFETCH(int, boxesShown);
    CatalogueWindow f{std::chrono::milliseconds(latencyMs)};
    f.Fixture().SearchByEnter(QStringLiteral("沈"));
    QElapsedTimer sinceClose;
    const auto close = [&] {
      if (sinceClose.isValid()) return;
      sinceClose.start();
      f.Window().close();
    };
    if (closeAtRequests == 0) {
      f.Fixture().Watcher().OnShown([&](QWidget& shown) {
        if (qobject_cast<QMessageBox*>(&shown) != nullptr) close();
      });
    } else {
      f.duringFlow = [&] {
        if (f.Server().Targets().size() >= static_cast<std::size_t>(closeAtRequests)) close();
      };
    }

    QVERIFY(f.Choose(u"超级列表框1", 0, QStringLiteral("取歌手所有歌曲")));

    QVERIFY(sinceClose.isValid());
    QVERIFY2(sinceClose.elapsed() < 1000, qPrintable(QString::number(sinceClose.elapsed())));
    QVERIFY(!f.Window().isVisible());
    QCOMPARE(f.Window().List(ListId::超级列表框2).RowCount(), rowsLeft);
    QTest::qWait(50);
    QCOMPARE(f.BoxTexts().size(), boxesShown);
    QVERIFY(!f.ButtonEnabled(u"按钮所有歌曲"));
    std::vector<std::string> expected = site::ExpectedSongListTargets(f.Catalogue(), "1001");
    expected.resize(static_cast<std::size_t>(requestsSeen));
    QCOMPARE(f.Server().Targets(), expected);
  }

 private:
  static void ExpectExport(CatalogueWindow& f, const char8_t* fileName, const QString& shownName,
                           const std::vector<std::vector<Text>>& rows) {
    const std::string written = ReadFile(f.Fixture().ProgramDir() / fileName);
    QCOMPARE(written, ExpectedDocument(f.Site().root, rows));
    QVERIFY(written.ends_with("</pre>"));
    QCOMPARE(f.Fixture().State().addressText, written);
    const QString saved = QStringLiteral("已保存到,程序目录下") + shownName;
    QVERIFY(QTest::qWaitFor([&] {
      const QList<ModalWatcher::Box>& boxes = f.Fixture().Watcher().Boxes();
      return !boxes.isEmpty() && boxes.back().text == saved;
    }));
    const ModalWatcher::Box& shown = f.Fixture().Watcher().Boxes().back();
    QCOMPARE(shown.title, QStringLiteral("信息："));
    QCOMPARE(shown.icon, QMessageBox::NoIcon);
  }

  // What a list shows in a cell.
  static QString Shown(CatalogueWindow& f, const char16_t* listName, int row, int column) {
    const QAbstractItemModel* model = f.Fixture().Find<QTableView>(listName)->model();
    return model->index(row, column).data().toString();
  }

  // Into the test's build folder, to be looked at.
  static bool SaveScreenshot(QWidget& window, const QString& name) {
    return window.grab().save(QCoreApplication::applicationDirPath() + u'/' + name);
  }
};

}  // namespace cadenzo::testing

QTEST_MAIN(cadenzo::testing::CatalogueWindowTest)
#include "catalogue_window_test.moc"
