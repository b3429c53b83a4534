#pragma once

#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>
#include <filesystem>

// moc cannot read the Chinese names of the controls, and needs none of these.
#ifndef Q_MOC_RUN
#include "app/app_state.h"
#include "app/ui_facilities.h"
#include "shell/event_gate.h"
#include "shell/shell_actions.h"
#endif

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace cadenzo {

class ReportListView;

// The program's one window: the search area with the singer list, the address
// area with the two result lists, their popup menus and the tray icon, and the
// handlers of its events. It is the flows' way to its controls; when events run
// meanwhile is its EventGate's to decide, to which it hands those calls on.
class MainWindow : public QWidget, public UiFacilities {
  Q_OBJECT

 public:
  MainWindow(AppState& state, std::filesystem::path programDir);

  void SetActions(ShellActions actions) { actions_ = std::move(actions); }
  // The caption is the program's name followed by this detail.
  void SetCaptionDetail(const Text& detail);

  ReportList& List(ListId list) override;
  Text EditText(EditBoxId box) const override;
  void SetEditText(EditBoxId box, const Text& text) override;
  void SetButtonEnabled(ButtonId button, bool enabled) override;
  void PumpEvents() override { gate_.Pump(); }
  void PumpEventsHoldingInput() override { gate_.PumpHoldingInput(); }
  void DelayWithEvents(int milliseconds) override { gate_.DelayWithEvents(milliseconds); }
  void ShowMessage(const Text& text, int style,
                   const std::optional<Text>& title = std::nullopt) override;
  void ShowProgress(const Text& detail) override;
  bool WindowGone() const override { return gone_; }
  void RunOnUiThread(const std::function<void()>& call) override { gate_.RunOnUiThread(call); }
  void WaitForEvents(std::chrono::milliseconds timeout) override { gate_.WaitForEvents(timeout); }
  void WakeUp() override { gate_.WakeUp(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildSearchArea();
  void BuildAddressArea();
  void BuildMenus();
  void ConnectEvents();
  QLineEdit* EditBox(EditBoxId box) const;

  void InitMainWindow();
  void WindowMoved();
  void TrayNotify(QSystemTrayIcon::ActivationReason reason);
  void SearchBoxFocusIn();
  void SearchBoxFocusOut();
  void SearchBoxKeyDown(int key);
  void SearchButtonClick();
  void SingerListRightClick(QPoint pointer);
  void UpperListRightClick(QPoint pointer);
  void SetTrayIcon();
  // The chosen item's routine runs once the calling handler has returned.
  static void PopUpMenu(QMenu& menu, QPoint pointer);

  AppState& state_;
  const std::filesystem::path programDir_;
  ShellActions actions_;
  QGroupBox* searchArea_ = nullptr;
  QLineEdit* searchBox_ = nullptr;
  QPushButton* searchButton_ = nullptr;
  ReportListView* singerList_ = nullptr;
  QGroupBox* addressArea_ = nullptr;
  ReportListView* upperList_ = nullptr;
  QPushButton* upperExportButton_ = nullptr;
  QLineEdit* fileNameBox_ = nullptr;
  QPushButton* lowerExportButton_ = nullptr;
  ReportListView* lowerList_ = nullptr;
  QMenu searchMenu_;
  QMenu addressMenu_;
  QSystemTrayIcon tray_{this};

  // What SetEditText gave each box when it was too long to show whole.
  Text wholeTexts_[2];

  EventGate gate_;
  bool gone_ = false;
};

}  // namespace cadenzo
