#include "window_driver.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <utility>

#include "shell/driving/window_driving.h"

namespace cadenzo::testing {
namespace {

// A flow against a site that does not answer ends within a second or two;
// this only bounds a hang.
constexpr int kFlowDeadlineMs = 20000;

void Say(const QString& line) {
  std::fputs(QStringLiteral("driver: %1\n").arg(line).toUtf8().constData(), stdout);
  std::fflush(stdout);
}

QWidget* ShownMainWindow() {
  const QWidgetList windows = QApplication::topLevelWidgets();
  const auto found = std::find_if(windows.begin(), windows.end(), [](const QWidget* window) {
    return window->objectName() == u"MainWindow" && window->isVisible();
  });
  return found == windows.end() ? nullptr : *found;
}

template <typename Widget>
Widget& Find(QWidget& window, const char16_t* name) {
  return *window.findChild<Widget*>(QString::fromUtf16(name));
}

}  // namespace

// The toolkit makes this object while the application object is still being
// made, so everything else waits for its event loop.
WindowDriver::WindowDriver(QString route) : route_(std::move(route)) {
  poll_.callOnTimeout(this, &WindowDriver::Look);
  QMetaObject::invokeMethod(
      this,
      [this] {
        watcher_ = std::make_unique<ModalWatcher>();
        watcher_->OnShown([](QWidget& modal) {
          if (auto* box = qobject_cast<QMessageBox*>(&modal))
            Say(QStringLiteral("box ") + box->text());
        });
        poll_.start(20);
      },
      Qt::QueuedConnection);
}

void WindowDriver::Look() {
  QWidget* window = ShownMainWindow();
  if (window == nullptr) return;
  poll_.stop();
  Drive(*window);
  window->close();
}

void WindowDriver::Drive(QWidget& window) {
  auto& singers = Find<QTableView>(window, u"超级列表框1");
  EnterText(Find<QLineEdit>(window, u"编辑框1"), QStringLiteral("沈"));
  const bool listed =
      QTest::qWaitFor([&] { return singers.model()->rowCount() > 0; }, kFlowDeadlineMs);
  Say(QStringLiteral("singers %1").arg(singers.model()->rowCount()));
  if (!listed) {
    Say(QStringLiteral("failed: no singer found"));
    return;
  }
  const bool done = route_ == u"songs-and-albums" ? SongsAndAlbums(window)
                                                  : FetchAlbums(window) && ExportLowerList(window);
  if (done) Say(QStringLiteral("done"));
}

bool WindowDriver::FetchAlbums(QWidget& window) {
  auto& singers = Find<QTableView>(window, u"超级列表框1");
  watcher_->ChooseNext(QStringLiteral("取歌手所有专辑"));
  RightClickRows(singers, RowCentre(singers, 0));
  return WaitForBox(QStringLiteral("获取完成!"));
}

bool WindowDriver::ExportLowerList(QWidget& window) {
  auto& fileName = Find<QLineEdit>(window, u"编辑框2");
  fileName.setFocus();
  fileName.selectAll();
  TypeText(fileName, QStringLiteral("专辑导出"));
  auto& exportButton = Find<QPushButton>(window, u"按钮专辑歌曲");
  // The flow enables it once its closing box has gone.
  if (!QTest::qWaitFor([&] { return exportButton.isEnabled(); }, kFlowDeadlineMs)) {
    Say(QStringLiteral("failed: the lower export button stayed disabled"));
    return false;
  }
  QTest::mouseClick(&exportButton, Qt::LeftButton);
  return WaitForSaved(QStringLiteral("专辑导出.html"));
}

bool WindowDriver::SongsAndAlbums(QWidget& window) {
  return Choose(window, u"超级列表框1", QStringLiteral("取歌手所有歌曲"),
                QStringLiteral("去重复完成!")) &&
         Export(window, u"按钮所有歌曲") &&
         Choose(window, u"超级列表框1", QStringLiteral("取歌手所有专辑"),
                QStringLiteral("获取完成!")) &&
         Choose(window, u"超级列表框2", QStringLiteral("获取单张专辑地址"),
                QStringLiteral("单张专辑地址获取完成，请保存地址！")) &&
         TakePicture(window) && Export(window, u"按钮专辑歌曲");
}

// Chooses `item` from the menu of the list's first row and waits for the box
// that closes its flow.
bool WindowDriver::Choose(QWidget& window, const char16_t* listName, const QString& item,
                          const QString& closingBox) {
  auto& list = Find<QTableView>(window, listName);
  const qsizetype before = BoxesSaying(closingBox);
  Say(QStringLiteral("choose ") + item);
  watcher_->ChooseNext(item);
  RightClickRows(list, RowCentre(list, 0));
  return WaitForBox(closingBox, before);
}

bool WindowDriver::Export(QWidget& window, const char16_t* buttonName) {
  auto& button = Find<QPushButton>(window, buttonName);
  if (!QTest::qWaitFor([&] { return button.isEnabled(); }, kFlowDeadlineMs)) {
    Say(QStringLiteral("failed: %1 stayed disabled").arg(button.text()));
    return false;
  }
  const QString fileName = Find<QLineEdit>(window, u"编辑框2").text() + QStringLiteral(".html");
  const qsizetype before = BoxesSaying(SavedAs(fileName));
  QTest::mouseClick(&button, Qt::LeftButton);
  return WaitForSaved(fileName, before);
}

// What the screen shows of the window, drawn by the system's own platform.
bool WindowDriver::TakePicture(QWidget& window) {
  QTest::qWait(200);
  const QPixmap picture = window.screen()->grabWindow(window.winId());
  if (!picture.save(QStringLiteral("driver-window.png"), "PNG")) {
    Say(QStringLiteral("failed: cannot save the window's picture"));
    return false;
  }
  Say(QStringLiteral("picture driver-window.png"));
  return true;
}

// The confirmation of an export as `fileName`, in whichever folder the
// program works: the test that runs the driver reads the folder it names.
std::function<bool(const QString&)> WindowDriver::SavedAs(const QString& fileName) {
  return [fileName](const QString& text) {
    return text.startsWith(QStringLiteral("已保存到,")) && text.endsWith(fileName);
  };
}

qsizetype WindowDriver::BoxesSaying(const std::function<bool(const QString&)>& says) const {
  const auto& boxes = watcher_->Boxes();
  return std::count_if(boxes.begin(), boxes.end(),
                       [&](const ModalWatcher::Box& box) { return says(box.text); });
}

qsizetype WindowDriver::BoxesSaying(const QString& text) const {
  return BoxesSaying([&](const QString& said) { return said == text; });
}

// Waits for a box saying `text` beyond the `seenBefore` already shown.
bool WindowDriver::WaitForBox(const QString& text, qsizetype seenBefore) {
  if (QTest::qWaitFor([&] { return BoxesSaying(text) > seenBefore; }, kFlowDeadlineMs)) {
    return true;
  }
  Say(QStringLiteral("failed: no box said ") + text);
  return false;
}

bool WindowDriver::WaitForSaved(const QString& fileName, qsizetype seenBefore) {
  const auto saved = SavedAs(fileName);
  if (QTest::qWaitFor([&] { return BoxesSaying(saved) > seenBefore; }, kFlowDeadlineMs)) {
    return true;
  }
  Say(QStringLiteral("failed: no box said it saved ") + fileName);
  return false;
}

}  // namespace cadenzo::testing
