#include "shell/input_hold.h"

#include <QKeyEvent>
#include <QShortcut>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace cadenzo::testing {

// Keeps the text of the key presses a widget receives, in the order they came.
class KeyLog : public QWidget {
 public:
  QString typed;

 protected:
  void keyPressEvent(QKeyEvent* event) override { typed += event->text(); }
};

// What the window takes aside while a flow waits on the network: input and
// handler routines wait, in the order they came, for the release.
class InputHoldTest : public QObject {
  Q_OBJECT

 private slots:
  void inputAndRoutinesWaitInOrderForTheRelease() {
    KeyLog widget;
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    widget.setFocus();
    InputHold hold;
    QString order;
    QCoreApplication::postEvent(
        widget.windowHandle(),
        new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
    QMetaObject::invokeMethod(
        &widget, [&] { hold.RunOrHold([&] { order += widget.typed + u'|'; }); },
        Qt::QueuedConnection);
    hold.PumpHoldingInput();
    hold.PumpHoldingInput();
    QCOMPARE(widget.typed, QString());
    QCOMPARE(order, QString());
    QVERIFY(hold.Holding());

    hold.ReleaseHeld();
    QCOMPARE(widget.typed, QStringLiteral("a"));
    QCOMPARE(order, QStringLiteral("a|"));
    QVERIFY(!hold.Holding());
  }

  // A shortcut is dispatched before its key reaches a window; it waits as the
  // key would.
  void shortcutsWaitForTheRelease() {
    QWidget widget;
    int activations = 0;
    QObject::connect(new QShortcut(QKeySequence(Qt::Key_Escape), &widget), &QShortcut::activated,
                     [&] { ++activations; });
    widget.show();
    QVERIFY(QTest::qWaitForWindowActive(&widget));
    InputHold hold;
    QTimer::singleShot(0, [&] { QTest::keyClick(widget.windowHandle(), Qt::Key_Escape); });
    hold.PumpHoldingInput();
    QCOMPARE(activations, 0);

    hold.ReleaseHeld();
    QCOMPARE(activations, 1);
  }

  void nothingHeldRunsAtOnce() {
    InputHold hold;
    int runs = 0;
    hold.RunOrHold([&] { ++runs; });
    QCOMPARE(runs, 1);
  }

  // With no flow left to release it, what was held runs from the event loop.
  void theEventLoopReleasesWhatNoFlowDoes() {
    InputHold hold;
    int runs = 0;
    QTimer::singleShot(0, [&] { hold.RunOrHold([&] { ++runs; }); });
    hold.PumpHoldingInput();
    QCOMPARE(runs, 0);
    QTRY_COMPARE(runs, 1);
  }
};

}  // namespace cadenzo::testing

QTEST_MAIN(cadenzo::testing::InputHoldTest)
#include "input_hold_test.moc"
