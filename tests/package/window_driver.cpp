#include "window_driver.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <cstdio>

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
WindowDriver::WindowDriver() {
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
  if (FetchAlbums(window) && ExportLowerList(window)) Say(QStringLiteral("done"));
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
  return WaitForBox(QStringLiteral("已保存到,程序目录下专辑导出.html"));
}

bool WindowDriver::WaitForBox(const QString& text) {
  const auto shown = [&] {
    const auto& boxes = watcher_->Boxes();
    return std::any_of(boxes.begin(), boxes.end(),
                       [&](const ModalWatcher::Box& box) { return box.text == text; });
  };
  if (QTest::qWaitFor(shown, kFlowDeadlineMs)) return true;
  Say(QStringLiteral("failed: no box said ") + text);
  return false;
}

}  // namespace cadenzo::testing
