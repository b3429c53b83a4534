// The real window against a site that misbehaves, driven as a user drives it:
// a bad page fails alone and the flow goes on, a close ends any flow at once,
// long texts are shown cut and kept whole, and input acts while a page comes.
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QWindow>
#include <algorithm>

// moc cannot read the Chinese names of the controls, and needs none of these.
#ifndef Q_MOC_RUN
#include "catalogue_window.h"
#include "scrape/ui_checks.h"
#include "shell/gbk_qstring.h"
#include "shell/shown_text.h"
#include "site/hostile_singers.h"
#endif

namespace cadenzo::testing {
namespace {

const QString kSongs = QStringLiteral("取歌手所有歌曲");

// The window system asks the window to close, as its close button does.
void AskToClose(MainWindow& window) {
  QCoreApplication::postEvent(window.windowHandle(), new QCloseEvent());
}

QString Shown(const QTableView& list, int row, int column) {
  return list.model()->index(row, column).data().toString();
}

}  // namespace

class HostileWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // A page past the body limit, or one that inflates past it, fails alone: the
  // flow lists what the other pages hold and ends as usual.
  void aBadPageFailsAloneAndTheFlowEnds_data() {
    QTest::addColumn<QString>("singer");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("rowWithoutAddress");  // -1: every row has one
    QTest::newRow("list page past the limit") << QStringLiteral("故障列表页过大") << 4 << -1;
    QTest::newRow("list page inflating past it") << QStringLiteral("故障列表页压缩炸弹") << 4 << -1;
    QTest::newRow("download page past the limit") << QStringLiteral("故障下载页过大") << 6 << 2;
    QTest::newRow("download page inflating past it")
        << QStringLiteral("故障下载页压缩炸弹") << 6 << 2;
    QTest::newRow("probe page past the limit") << QStringLiteral("故障探测页过大") << 0 << -1;
  }
  void aBadPageFailsAloneAndTheFlowEnds() {
    QFETCH(QString, singer);
    QFETCH(int, rows);
    QFETCH(int, rowWithoutAddress);
    CatalogueWindow f({}, true);
    f.Fixture().SearchByEnter(singer);

    QVERIFY(f.Choose(u"超级列表框1", 0, kSongs));

    QCOMPARE(f.BoxTexts(),
             (QStringList{QStringLiteral("获取完成!正在去掉重复歌曲，点击确定后请勿操作！！"),
                          QStringLiteral("去重复完成!")}));
    const ReportList& songs = f.Window().List(ListId::超级列表框2);
    QCOMPARE(songs.RowCount(), rows);
    for (int row = 0; row < rows; ++row) {
      QCOMPARE(songs.GetCell(row, 3).empty(), row == rowWithoutAddress);
    }
    QVERIFY(f.ButtonEnabled(u"按钮所有歌曲"));
  }

  // Whatever the flow waits on, a close ends it at once (within a second);
  // what it listed before the bad page stays listed. The close comes once
  // the bad page has been asked for.
  void closingMidTransferEndsTheFlowAtOnce_data() {
    QTest::addColumn<QString>("singer");
    QTest::addColumn<QString>("askedFor");
    QTest::addColumn<int>("rowsKept");
    const auto faulted = [](const char16_t* singer) {
      for (const site::HostileSinger& hostile : site::HostileSingers()) {
        if (QString::fromStdString(hostile.name) == QString::fromUtf16(singer)) {
          return QString::fromStdString(site::FaultedTarget(hostile));
        }
      }
      return QString();
    };
    QTest::newRow("list page dripping for ever")
        << QStringLiteral("故障列表页滴漏") << faulted(u"故障列表页滴漏") << 2;
    QTest::newRow("list page never answering")
        << QStringLiteral("故障列表页无应答") << faulted(u"故障列表页无应答") << 2;
    QTest::newRow("download page dripping for ever")
        << QStringLiteral("故障下载页滴漏") << faulted(u"故障下载页滴漏") << 3;
    QTest::newRow("probe page dripping for ever")
        << QStringLiteral("故障探测页滴漏") << faulted(u"故障探测页滴漏") << 0;
    // Its three real pages come first; all the others are empty.
    QTest::newRow("a billion pages")
        << QStringLiteral("故障无尽空页")
        << QStringLiteral("/artist/songs.php?singerid=8113&pages=4") << 6;
  }
  void closingMidTransferEndsTheFlowAtOnce() {
    QFETCH(QString, singer);
    QFETCH(QString, askedFor);
    QFETCH(int, rowsKept);
    QVERIFY(!askedFor.isEmpty());
    CatalogueWindow f({}, true);
    f.Fixture().SearchByEnter(singer);
    QElapsedTimer sinceClose;
    f.duringFlow = [&] {
      if (sinceClose.isValid()) return;
      const std::vector<std::string> asked = f.Server().Targets();
      if (std::find(asked.begin(), asked.end(), askedFor.toStdString()) == asked.end()) return;
      sinceClose.start();
      AskToClose(f.Window());
    };

    QVERIFY(f.Choose(u"超级列表框1", 0, kSongs));

    QVERIFY(sinceClose.isValid());
    // The server would hold on for ever, or for 30 s before the fetch gives up.
    QVERIFY2(sinceClose.elapsed() < 1000, qPrintable(QString::number(sinceClose.elapsed())));
    QVERIFY(!f.Window().isVisible());
    QCOMPARE(f.Window().List(ListId::超级列表框2).RowCount(), rowsKept);
    QVERIFY(f.BoxTexts().isEmpty());
  }

  // A page that stalls, or one that takes longer than a page may, fails alone
  // through the window as through a fetch, and the flow goes on: the list
  // page of a song flow, or an album's page. The limits are set short (a
  // stall of a second, a page of a second in all), the faulty page dripping
  // a byte every half second, so that the test need not wait 30 s or
  // 5 minutes; a page too large needs no limit set.
  void aPageThatStallsTakesTooLongOrIsTooLargeFailsAlone_data() {
    QTest::addColumn<QString>("singer");
    QTest::addColumn<bool>("albumSongs");  // else the singer's songs
    QTest::addColumn<int>("stallMs");
    QTest::addColumn<int>("wholeMs");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("boxes");
    const QStringList songsListed{
        QStringLiteral("获取完成!正在去掉重复歌曲，点击确定后请勿操作！！"),
        QStringLiteral("去重复完成!")};
    const QStringList albumListed{QStringLiteral("获取完成!"),
                                  QStringLiteral("单张专辑地址获取完成，请保存地址！")};
    QTest::newRow("list page that stalls")
        << QStringLiteral("故障列表页滴漏") << false << 1000 << 300000 << 4 << songsListed;
    QTest::newRow("list page past the longest a page may take")
        << QStringLiteral("故障列表页滴漏") << false << 30000 << 1000 << 4 << songsListed;
    QTest::newRow("album page that stalls")
        << QStringLiteral("故障专辑页滴漏") << true << 1000 << 300000 << 0 << albumListed;
    QTest::newRow("album page past the limit")
        << QStringLiteral("故障专辑页过大") << true << 30000 << 300000 << 0 << albumListed;
  }
  void aPageThatStallsTakesTooLongOrIsTooLargeFailsAlone() {
    QFETCH(QString, singer);
    QFETCH(bool, albumSongs);
    QFETCH(int, stallMs);
    QFETCH(int, wholeMs);
    QFETCH(int, rows);
    QFETCH(QStringList, boxes);
    CatalogueWindow f({}, true);
    f.Transfers().SetPageLimits({.stallPeriod = std::chrono::milliseconds(stallMs),
                                 .whole = std::chrono::milliseconds(wholeMs)});
    f.Fixture().SearchByEnter(singer);

    if (albumSongs) {
      QVERIFY(f.Choose(u"超级列表框1", 0, QStringLiteral("取歌手所有专辑")));
      QVERIFY(f.Choose(u"超级列表框2", 0, QStringLiteral("获取单张专辑地址")));
      QCOMPARE(f.Window().EditText(EditBoxId::编辑框2),
               QStringToGbk(singer + QStringLiteral("的专辑")));
    } else {
      QVERIFY(f.Choose(u"超级列表框1", 0, kSongs));
    }

    QCOMPARE(f.BoxTexts(), boxes);
    const ReportList& list =
        f.Window().List(albumSongs ? ListId::超级列表框3 : ListId::超级列表框2);
    QCOMPARE(list.RowCount(), rows);
    for (int row = 0; row < rows; ++row) QVERIFY(!list.GetCell(row, 3).empty());
  }

  // A title as long as a page may hold, and a singer name of 15 MB: the list and
  // the file-name box keep every byte and show a cut text; the export of such a
  // name fails with a message that is cut too.
  void longTextsAreShownCutAndKeptWhole() {
    CatalogueWindow f({}, true);
    f.Fixture().SearchByEnter(QStringLiteral("故障超长歌名"));
    QVERIFY(f.Choose(u"超级列表框1", 0, kSongs));
    const ReportList& songs = f.Window().List(ListId::超级列表框2);
    QCOMPARE(songs.GetCell(0, 1).size(), std::size_t{16'776'000});
    const QString shownTitle = Shown(*f.Fixture().Find<QTableView>(u"超级列表框2"), 0, 1);
    QCOMPARE(shownTitle.size(), qsizetype{kLongestShownBytes + 1});
    QVERIFY(shownTitle.endsWith(u'…'));
    // Into the test's build folder, to be looked at.
    QVERIFY(f.Window().grab().save(QCoreApplication::applicationDirPath() +
                                   QStringLiteral("/hostile_window_giant_title.png")));

    f.Fixture().SearchByEnter(QStringLiteral("故障超长歌手名"));
    QVERIFY(f.Choose(u"超级列表框1", 0, kSongs));
    const Text name = f.Window().EditText(EditBoxId::编辑框2);
    QCOMPARE(name.size(), std::size_t{10'000'000});
    QCOMPARE(name.substr(0, 4), Text("长长"));
    auto* box = f.Fixture().Find<QLineEdit>(u"编辑框2");
    QVERIFY(box->text().size() <= qsizetype{kLongestShownBytes + 1});
    QVERIFY(box->text().endsWith(u'…'));

    const qsizetype boxes = f.Fixture().Watcher().Boxes().size();
    f.ClickExport(u"按钮所有歌曲");
    QTRY_COMPARE(f.Fixture().Watcher().Boxes().size(), boxes + 1);
    const QString shown = f.Fixture().Watcher().Boxes().back().text;
#ifdef Q_OS_WIN
    // Windows' room for a name is a rule of its names.
    QVERIFY(shown.startsWith(QStringLiteral("文件名不合法：长长")));
#else
    QVERIFY(shown.startsWith(QStringLiteral("保存失败：长长")));
#endif
    QVERIFY(shown.size() <= qsizetype{kLongestShownBytes + 1});

    // Once the user edits the box, it holds what it shows.
    WindowFixture::Type(box, QStringLiteral("短名"));
    QVERIFY(f.Window().EditText(EditBoxId::编辑框2).ends_with("短名"));
    QVERIFY(f.Window().EditText(EditBoxId::编辑框2).size() < kLongestShownBytes + 10);
  }

  // While a page drips in for ever, keys typed into the search box land at
  // once, and the flow goes on waiting until the window closes.
  void keysActWhileAPageComes() {
    CatalogueWindow f({}, true);
    MainWindow& window = f.Window();
    f.Fixture().SearchByEnter(QStringLiteral("故障列表页滴漏"));
    auto* searchBox = f.Fixture().Find<QLineEdit>(u"编辑框1");
    bool typed = false;
    bool landedWhileWaiting = false;
    f.duringFlow = [&] {
      if (!typed && window.List(ListId::超级列表框2).RowCount() > 0) {
        typed = true;
        searchBox->setFocus();
        searchBox->clear();
        for (const char16_t letter : {u'a', u'b'}) {
          QCoreApplication::postEvent(window.windowHandle(),
                                      new QKeyEvent(QEvent::KeyPress, Qt::Key_A + (letter - u'a'),
                                                    Qt::NoModifier, QString(QChar(letter))));
        }
      } else if (typed && !landedWhileWaiting && searchBox->text() == QStringLiteral("ab")) {
        landedWhileWaiting = window.Flows().Running(ListId::超级列表框2);
        AskToClose(window);
      }
    };

    QVERIFY(f.Choose(u"超级列表框1", 0, kSongs));

    QVERIFY(landedWhileWaiting);
  }
};

}  // namespace cadenzo::testing

QTEST_MAIN(cadenzo::testing::HostileWindowTest)
#include "hostile_window_test.moc"
