#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <future>

#include "shell/gbk_qstring.h"
#include "shell/main_window.h"
#include "shell/shown_text.h"

namespace cadenzo {
namespace {

QMessageBox::Icon IconForStyle(int style) {
  switch (style) {
    case kStyleError:
      return QMessageBox::Critical;
    case kStyleInformation:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

}  // namespace

ReportList& MainWindow::List(ListId list) {
  switch (list) {
    case ListId::超级列表框1:
      return singers_;
    case ListId::超级列表框2:
      return upperResults_;
    case ListId::超级列表框3:
      break;
  }
  return lowerResults_;
}

Text MainWindow::EditText(EditBoxId box) const {
  const Text& whole = wholeTexts_[static_cast<int>(box)];
  return whole.empty() ? QStringToGbk(EditBox(box)->text()) : whole;
}

// A text too long to draw is kept whole beside the box, which shows it cut,
// until the user edits what the box shows.
void MainWindow::SetEditText(EditBoxId box, const Text& text) {
  wholeTexts_[static_cast<int>(box)] = text.size() > kLongestShownBytes ? text : Text();
  EditBox(box)->setText(ShownText(text));
}

void MainWindow::SetButtonEnabled(ButtonId button, bool enabled) {
  (button == ButtonId::按钮所有歌曲 ? upperExportButton_ : lowerExportButton_)->setEnabled(enabled);
}

// processEvents never acts on a request to end the loop; that waits for exec().
// Input held while a flow waited on the network comes first, as it came first.
void MainWindow::PumpEvents() {
  if (QThread::currentThread() != thread()) return;
  inputHold_.ReleaseHeld();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void MainWindow::PumpEventsHoldingInput() {
  if (QThread::currentThread() != thread()) return;
  inputHold_.PumpHoldingInput();
}

void MainWindow::DelayWithEvents(int milliseconds) {
  if (milliseconds <= 0) return;
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() <= milliseconds) PumpEvents();
}

// Once the window is gone no box is shown: the event loop is ending, so the box
// would close at once as if the user had answered it.
void MainWindow::ShowMessage(const Text& text, int style, const std::optional<Text>& title) {
  if (gone_) return;
  inputHold_.ReleaseHeld();
  QMessageBox box(IconForStyle(style), ShownText(title.value_or("信息：")), ShownText(text),
                  QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

// Like a handler, the call waits while input is held; the caller waits for it.
void MainWindow::RunOnUiThread(const std::function<void()>& call) {
  if (QThread::currentThread() == thread()) {
    call();
    return;
  }
  std::promise<void> done;
  QMetaObject::invokeMethod(
      this,
      [this, &call, &done] {
        inputHold_.RunOrHold([&call, &done] {
          call();
          done.set_value();
        });
      },
      Qt::QueuedConnection);
  done.get_future().wait();
}

// Qt cannot wait for an event without handling it, so the events that end the
// wait are run here, as PumpEvents would run them.
void MainWindow::WaitForEvents(std::chrono::milliseconds timeout) {
  inputHold_.ReleaseHeld();
  if (timeout <= std::chrono::milliseconds::zero()) return;
  QTimer deadline;
  deadline.setSingleShot(true);
  deadline.start(timeout);
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void MainWindow::WakeUp() {
  dispatcher_->wakeUp();
}

}  // namespace cadenzo
