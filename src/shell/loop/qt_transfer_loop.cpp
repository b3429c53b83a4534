#include "shell/loop/qt_transfer_loop.h"

namespace cadenzo {

QtTransferLoop::QtTransferLoop() {
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.callOnTimeout(this, [this] { driver_->TimerFired(); });
  driver_ = std::make_unique<TransferDriver>(*this);
}

QtTransferLoop::~QtTransferLoop() {
  driver_.reset();
}

void QtTransferLoop::WatchSocket(curl_socket_t socket, Interest interest) {
  const bool read = interest == Interest::kRead || interest == Interest::kReadWrite;
  const bool write = interest == Interest::kWrite || interest == Interest::kReadWrite;
  Notifiers& notifiers = sockets_[socket];
  if (read && !notifiers.read) notifiers.read = Notifier(socket, QSocketNotifier::Read);
  Enable(notifiers.read, read);
  if (write && !notifiers.write) notifiers.write = Notifier(socket, QSocketNotifier::Write);
  Enable(notifiers.write, write);
}

void QtTransferLoop::SetTimer(std::optional<std::chrono::milliseconds> after) {
  if (!after) {
    timer_.stop();
    return;
  }
  timer_.start(*after);
}

std::unique_ptr<QSocketNotifier> QtTransferLoop::Notifier(curl_socket_t socket,
                                                          QSocketNotifier::Type type) {
  auto notifier = std::make_unique<QSocketNotifier>(static_cast<qintptr>(socket), type);
  QObject::connect(notifier.get(), &QSocketNotifier::activated, this, [this, socket, type] {
    driver_->SocketReady(socket, type == QSocketNotifier::Read, type == QSocketNotifier::Write);
  });
  return notifier;
}

void QtTransferLoop::Enable(std::unique_ptr<QSocketNotifier>& notifier, bool enabled) {
  if (notifier && notifier->isEnabled() != enabled) notifier->setEnabled(enabled);
}

}  // namespace cadenzo
