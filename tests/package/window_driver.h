#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

#include "shell/driving/modal_watcher.h"

class QWidget;

namespace cadenzo::testing {

// Drives an unmodified, installed cadenzo from inside its process, through
// the window a user sees. It searches the singer index for "沈", then takes
// one of two routes:
// - "albums" (for a program with no site to answer): fetches that singer's
//   albums and exports the lower list as "专辑导出";
// - "songs-and-albums" (against the catalogue site): fetches the singer's
//   songs and exports them under the name the flow gave, fetches the albums,
//   then the first album's songs, takes a picture of the window from the
//   screen into "driver-window.png" in the working folder, and exports the
//   album's songs.
// Every message box the program shows is answered and told on standard output
// as "driver: box TEXT", each step as "driver: ...", the end as "driver:
// done" or "driver: failed: WHY". It waits for the window without holding up
// a message box shown before it.
class WindowDriver : public QObject {
 public:
  explicit WindowDriver(QString route);

 private:
  void Look();
  void Drive(QWidget& window);
  bool FetchAlbums(QWidget& window);
  bool ExportLowerList(QWidget& window);
  bool SongsAndAlbums(QWidget& window);
  bool Choose(QWidget& window, const char16_t* listName, const QString& item,
              const QString& closingBox);
  bool Export(QWidget& window, const char16_t* buttonName);
  bool TakePicture(QWidget& window);
  static std::function<bool(const QString&)> SavedAs(const QString& fileName);
  qsizetype BoxesSaying(const std::function<bool(const QString&)>& says) const;
  qsizetype BoxesSaying(const QString& text) const;
  bool WaitForBox(const QString& text, qsizetype seenBefore = 0);
  bool WaitForSaved(const QString& fileName, qsizetype seenBefore = 0);

  QString route_;

  QTimer poll_;
  std::unique_ptr<ModalWatcher> watcher_;
};

}  // namespace cadenzo::testing
