#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>

#include "shell/driving/modal_watcher.h"

class QWidget;

namespace cadenzo::testing {

// Drives an unmodified, installed cadenzo from inside its process, through
// the window a user sees: searches the singer index for "沈", fetches that
// singer's albums, and exports the lower list as "专辑导出". Every message box
// the program shows is answered and told on standard output as
// "driver: box TEXT", each step as "driver: ...", the end as "driver: done"
// or "driver: failed: WHY". It waits for the window without holding up a
// message box shown before it.
class WindowDriver : public QObject {
 public:
  WindowDriver();

 private:
  void Look();
  void Drive(QWidget& window);
  bool FetchAlbums(QWidget& window);
  bool ExportLowerList(QWidget& window);
  bool WaitForBox(const QString& text);

  QTimer poll_;
  std::unique_ptr<ModalWatcher> watcher_;
};

}  // namespace cadenzo::testing
