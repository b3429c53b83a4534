/*
 * Checks when EventGate lets the window's thread run events. Pump, DelayWithEvents and
 * WaitForEvents each run pending events; PumpHoldingInput runs them but holds calls passed to
 * RunOrHold until the next full run. RunOnUiThread runs a call from a worker on the gate's thread
 * and waits for it, and WakeUp from another thread ends WaitForEvents early.
 */
#include "shell/event_gate.h"

#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <thread>

namespace cadenzo::testing {

using std::chrono::milliseconds;

// When the window's thread runs events while a flow is in progress.
class EventGateTest : public QObject {
  Q_OBJECT

 private slots:
  void pumpRunsWaitingEventsOnItsThreadOnly() {
    EventGate gate;
    int runs = 0;
    QTimer::singleShot(0, [&] { ++runs; });
    // Pump from another thread runs nothing, since the timer was posted on the test's thread.
    std::thread([&] { gate.Pump(); }).join();
    QCOMPARE(runs, 0);
    gate.Pump();
    QCOMPARE(runs, 1);
  }

  void delayWithEventsRunsEventsUntilTheTimeHasPassed() {
    EventGate gate;
    int runs = 0;
    QTimer::singleShot(0, [&] { ++runs; });
    // Zero and negative delays return without running the waiting timer.
    gate.DelayWithEvents(0);
    gate.DelayWithEvents(-5);
    QCOMPARE(runs, 0);
    QTimer::singleShot(15, [&] { ++runs; });
    QElapsedTimer clock;
    clock.start();
    // The 30 ms delay runs both the zero timer and the 15 ms one.
    gate.DelayWithEvents(30);
    QVERIFY(clock.elapsed() > 30);
    QCOMPARE(runs, 2);
  }

  // Input held while a page came is handed on as soon as events run in full,
  // whichever of the gate's calls runs them.
  void heldInputGoesOnAtTheNextFullRun_data() {
    QTest::addColumn<int>("call");
    QTest::newRow("Pump") << 0;
    QTest::newRow("DelayWithEvents") << 1;
    QTest::newRow("WaitForEvents") << 2;
  }
  void heldInputGoesOnAtTheNextFullRun() {
    QFETCH(int, call);
    EventGate gate;
    int clicks = 0;
    // With nothing held, RunOrHold runs the call at once.
    gate.RunOrHold([&] { ++clicks; });
    QCOMPARE(clicks, 1);
    // A menu item chosen while a page comes.
    QTimer::singleShot(0, [&] { gate.RunOrHold([&] { ++clicks; }); });
    // The timer runs, but the RunOrHold inside it is held, so clicks stays 1.
    gate.PumpHoldingInput();
    QCOMPARE(clicks, 1);
    switch (call) {
      case 0:
        gate.Pump();
        break;
      case 1:
        gate.DelayWithEvents(5);
        break;
      default:
        gate.WaitForEvents(milliseconds(5));
    }
    QCOMPARE(clicks, 2);
  }

  void runOnUiThreadRunsTheCallThereAndWaitsForIt() {
    EventGate gate;
    QThread* const uiThread = QThread::currentThread();
    std::atomic<bool> workerDone = false;
    bool ranOnUiThread = false;
    int calls = 0;
    int callsSeenByWorker = -1;
    std::thread worker([&] {
      gate.RunOnUiThread([&] {
        ranOnUiThread = QThread::currentThread() == uiThread;
        ++calls;
      });
      // Seeing 1 shows that the first RunOnUiThread returned only after its call had finished.
      gate.RunOnUiThread([&] { callsSeenByWorker = calls; });
      workerDone = true;
    });
    while (!workerDone) gate.DelayWithEvents(10);
    worker.join();
    QVERIFY(ranOnUiThread);
    QCOMPARE(callsSeenByWorker, 1);
  }

  void waitForEventsEndsOnWakeUpFromAnotherThread() {
    EventGate gate;
    QElapsedTimer clock;
    clock.start();
    std::thread waker([&] {
      std::this_thread::sleep_for(milliseconds(50));
      gate.WakeUp();
    });
    // The 10 s wait must end soon after WakeUp at about 50 ms.
    gate.WaitForEvents(milliseconds(10000));
    waker.join();
    QVERIFY(clock.elapsed() < 2000);
  }

  void waitForEventsEndsWhenTheTimeHasPassed() {
    EventGate gate;
    // Pending start-up events would otherwise end the timed wait early.
    gate.DelayWithEvents(20);  // let start-up events pass
    QElapsedTimer clock;
    clock.start();
    gate.WaitForEvents(milliseconds(100));
    // 90 ms rather than 100 allows for timer coarseness.
    QVERIFY(clock.elapsed() >= 90);
    QVERIFY(clock.elapsed() < 2000);
  }
};

}  // namespace cadenzo::testing

QTEST_MAIN(cadenzo::testing::EventGateTest)
#include "event_gate_test.moc"
