#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <map>
#include <memory>

#include "web/transfer_driver.h"

namespace cadenzo {

// Drives the transfers of a TransferDriver from the Qt event loop of the thread
// that made it: a socket notifier for each socket libcurl watches, and one
// timer. Nothing polls; the loop sleeps until a socket or the timer wakes it.
class QtTransferLoop : public QObject, public TransferLoop {
 public:
  QtTransferLoop();
  ~QtTransferLoop() override;

  // The transfers it drives, made with it and gone with it.
  TransferDriver& Transfers() { return *driver_; }

  void WatchSocket(curl_socket_t socket, Interest interest) override;
  void SetTimer(std::optional<std::chrono::milliseconds> after) override;

 private:
  struct Notifiers {
    std::unique_ptr<QSocketNotifier> read;
    std::unique_ptr<QSocketNotifier> write;
  };

  std::unique_ptr<QSocketNotifier> Notifier(curl_socket_t socket, QSocketNotifier::Type type);
  static void Enable(std::unique_ptr<QSocketNotifier>& notifier, bool enabled);

  QTimer timer_;
  // Kept, disabled, once libcurl stops watching a socket: a connection kept
  // open is watched again by the next transfer on it, and a socket of the same
  // number is the same to the notifier.
  std::map<curl_socket_t, Notifiers> sockets_;
  // Last: it takes its transfers off, and libcurl tells of their sockets, first.
  std::unique_ptr<TransferDriver> driver_;
};

}  // namespace cadenzo
