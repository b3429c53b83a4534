#include "shell/driving/modal_watcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QTest>

namespace cadenzo {

ModalWatcher::ModalWatcher() {
  poll_.callOnTimeout(this, &ModalWatcher::Answer);
  poll_.start(5);
  QApplication::instance()->installEventFilter(this);
}

// A box or menu is answered as soon as it shows, as a quick user would; the
// poll catches any that shows unseen.
bool ModalWatcher::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && (qobject_cast<QMessageBox*>(watched) != nullptr ||
                                        qobject_cast<QMenu*>(watched) != nullptr)) {
    QTimer::singleShot(0, this, &ModalWatcher::Answer);
  }
  return QObject::eventFilter(watched, event);
}

void ModalWatcher::Answer() {
  if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) AnswerBox(*box);
  QWidget* popup = QApplication::activePopupWidget();
  if (popup != nullptr && !(keepMenusOpen_ && keepMenusOpen_())) AnswerMenu(*popup);
}

void ModalWatcher::AnswerBox(QMessageBox& box) {
  boxes_.append(
      {box.text(), box.windowTitle(), box.icon(), box.windowModality() == Qt::ApplicationModal});
  if (look_) look_(box);
  if (withKeys_) {
    QTest::keyClick(box.focusWidget() != nullptr ? box.focusWidget() : &box, Qt::Key_Return);
  } else {
    box.button(QMessageBox::Ok)->click();
  }
}

void ModalWatcher::AnswerMenu(QWidget& popup) {
  auto* menu = qobject_cast<QMenu*>(&popup);
  if (menu == nullptr) return;
  Menu shown{menu->title(), menu->pos(), {}};
  QAction* choice = nullptr;
  for (QAction* item : menu->actions()) {
    shown.items.append(item->text());
    if (item->text() == nextChoice_) choice = item;
  }
  menus_.append(shown);
  nextChoice_.clear();
  if (withKeys_) {
    if (look_) look_(*menu);
    ChooseByKeys(*menu, choice);
    return;
  }
  if (choice != nullptr) menu->setActiveAction(choice);
  if (look_) look_(*menu);
  if (choice == nullptr) {
    menu->close();
    return;
  }
  QTest::keyClick(menu, Qt::Key_Return);
}

// Each Down highlights the next item, wrapping at the end; a menu without the
// item is closed with Esc. The keys go to the menu as its window would hand
// them on, without running other events: the chosen item's routine must wait
// for the menu's caller to return.
void ModalWatcher::ChooseByKeys(QMenu& menu, QAction* choice) {
  for (qsizetype downs = 0;
       choice != nullptr && menu.activeAction() != choice && downs <= menu.actions().size();
       ++downs) {
    QTest::keyClick(&menu, Qt::Key_Down);
  }
  const bool reached = choice != nullptr && menu.activeAction() == choice;
  QTest::keyClick(&menu, reached ? Qt::Key_Return : Qt::Key_Escape);
}

}  // namespace cadenzo
