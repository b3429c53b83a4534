#pragma once

#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QWidget>
#include <filesystem>
#include <vector>

// moc cannot read the Chinese names of the controls, and needs none of these.
#ifndef Q_MOC_RUN
#include "app/app_state.h"
#include "app/flow_slots.h"
#include "app/ui_facilities.h"
#include "scrape/ui_flow_host.h"
#include "shell/shell_actions.h"
#endif

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace cadenzo {

class ReportListView;

// The program's one window: the search area with the singer list, the address
// area with the two result lists, their popup menus and the tray icon, and the
// handlers of its events. It is the flows' way to its controls, and runs them:
// closing the window ends every flow, and so does destroying it.
class MainWindow : public QWidget, public UiFacilities {
  Q_OBJECT

 public:
  MainWindow(AppState& state, std::filesystem::path programDir);
  ~MainWindow() override;

  FlowSlots& Flows() { return flows_; }
  // The flows' way to this window.
  FlowHost& Host() { return host_; }

  void SetActions(ShellActions actions) { actions_ = std::move(actions); }
  // The caption is the program's name followed by this detail.
  void SetCaptionDetail(const Text& detail);

  ReportList& List(ListId list) override;
  Text EditText(EditBoxId box) const override;
  void SetEditText(EditBoxId box, const Text& text) override;
  void SetButtonEnabled(ButtonId button, bool enabled) override;
  void OpenMessage(const Text& text, int style, const std::optional<Text>& title,
                   std::function<void()> closed) override;
  void ShowProgress(const Text& detail) override;
  void Post(std::function<void()> call) override;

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
  void StartSearch();
  void SingerListRightClick(QPoint pointer);
  void UpperListRightClick(QPoint pointer);
  void SetTrayIcon();
  // Returns at once; the chosen item's routine runs once the menu has closed.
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

  // The boxes still open: they have no owner window to go with.
  std::vector<QPointer<QMessageBox>> boxes_;
  bool gone_ = false;
  UiFlowHost host_{state_, *this};
  // Last: its flows are ended before anything they use goes.
  FlowSlots flows_;
};

}  // namespace cadenzo
