#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <thread>

// moc cannot read the Chinese names of the controls, and needs none of these.
#ifndef Q_MOC_RUN
#include "window_fixture.h"
#endif

namespace cadenzo::testing {

// The window's controls as the flows reach them.
class UiFacilitiesTest : public QObject {
  Q_OBJECT

 private slots:
  void showMessageShowsStyleIconAndTitle_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<QByteArray>("title");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::addColumn<QString>("shownTitle");
    QTest::newRow("no icon, no title")
        << 0 << QByteArray() << QMessageBox::NoIcon << QStringLiteral("信息：");
    QTest::newRow("error") << 16 << QByteArray("错误") << QMessageBox::Critical
                           << QStringLiteral("错误");
    QTest::newRow("information") << 64 << QByteArray("提示") << QMessageBox::Information
                                 << QStringLiteral("提示");
  }
  void showMessageShowsStyleIconAndTitle() {
    QFETCH(int, style);
    QFETCH(QByteArray, title);
    QFETCH(QMessageBox::Icon, icon);
    QFETCH(QString, shownTitle);
    WindowFixture f;
    std::optional<Text> given;
    if (!title.isEmpty()) given = title.toStdString();
    int closed = 0;
    f.Window().OpenMessage("没有找到", style, given, [&closed] { ++closed; });
    QCOMPARE(closed, 0);
    QTRY_COMPARE(f.Watcher().Boxes().size(), 1);
    const ModalWatcher::Box& box = f.Watcher().Boxes().front();
    QCOMPARE(box.text, QStringLiteral("没有找到"));
    QCOMPARE(box.title, shownTitle);
    QCOMPARE(box.icon, icon);
    QVERIFY(box.applicationModal);
    QTRY_COMPARE(closed, 1);
  }

  // A call posted from a worker runs on the window's thread, after the events
  // already waiting; one still waiting when the window goes is dropped, also
  // once the loop has turned after that.
  void postedCallsRunOnTheWindowsThread() {
    std::thread::id ranOn;
    bool dropped = true;
    {
      WindowFixture f;
      std::thread worker([&] { f.Window().Post([&] { ranOn = std::this_thread::get_id(); }); });
      worker.join();
      QTRY_COMPARE(ranOn, std::this_thread::get_id());
      f.Window().Post([&dropped] { dropped = false; });
      QVERIFY(dropped);
      f.Window().close();
    }
    bool turned = false;
    QTimer::singleShot(0, [&turned] { turned = true; });
    QTRY_VERIFY(turned);
    QCoreApplication::sendPostedEvents();
    QVERIFY(dropped);
  }

  void editTextsCrossBetweenGbkAndTheWidgets() {
    WindowFixture f;
    auto* fileName = f.Find<QLineEdit>(u"编辑框2");
    f.Window().SetEditText(EditBoxId::编辑框2, "沈星遥 - Greatest");
    QCOMPARE(fileName->text(), QStringLiteral("沈星遥 - Greatest"));
    fileName->setText(QStringLiteral("歌€😀"));
    // The euro sign is GBK's single byte; the emoji GBK lacks takes its
    // four-byte form.
    QCOMPARE(f.Window().EditText(EditBoxId::编辑框2), Text("歌\x80\x94\x39\xFC\x36"));
    fileName->setText(QStringLiteral("한별"));
    f.Window().SetEditText(EditBoxId::编辑框2, f.Window().EditText(EditBoxId::编辑框2));
    QCOMPARE(fileName->text(), QStringLiteral("한별"));
  }

  void buttonsEnableAndDisable() {
    WindowFixture f;
    auto* upper = f.Find<QWidget>(u"按钮所有歌曲");
    auto* lower = f.Find<QWidget>(u"按钮专辑歌曲");
    f.Window().SetButtonEnabled(ButtonId::按钮所有歌曲, true);
    QVERIFY(upper->isEnabled() && !lower->isEnabled());
    f.Window().SetButtonEnabled(ButtonId::按钮专辑歌曲, true);
    f.Window().SetButtonEnabled(ButtonId::按钮所有歌曲, false);
    QVERIFY(!upper->isEnabled() && lower->isEnabled());
  }
};

}  // namespace cadenzo::testing

QTEST_MAIN(cadenzo::testing::UiFacilitiesTest)
#include "ui_facilities_test.moc"
