#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPoint>
#include <QStringList>
#include <QTimer>
#include <functional>

class QAction;
class QMenu;

namespace cadenzo {

// Answers every message box and popup menu the program opens, so that nothing
// driving the window waits on a dialog, and keeps a log of what was shown. A
// menu is answered with the item set by ChooseNext, or closed when none is set;
// by clicks, or once AnswerWithKeys is set, by the keys a user would press.
class ModalWatcher : public QObject {
 public:
  struct Box {
    QString text;
    QString title;
    QMessageBox::Icon icon;
    bool applicationModal;
  };
  struct Menu {
    QString title;
    QPoint topLeft;
    QStringList items;
  };

  ModalWatcher();

  void ChooseNext(const QString& item) { nextChoice_ = item; }
  // A menu is left open, as a user who has not made up their mind leaves it,
  // for as long as `open` holds; an empty one answers at once again.
  void KeepMenusOpenWhile(std::function<bool()> open) { keepMenusOpen_ = std::move(open); }
  // Down to the item and Enter in a menu, Esc to close it, Enter in a box.
  void AnswerWithKeys() { withKeys_ = true; }
  // Called with each box or menu while it is still shown, before it is answered.
  void OnShown(std::function<void(QWidget&)> look) { look_ = std::move(look); }
  const QList<Box>& Boxes() const { return boxes_; }
  const QList<Menu>& Menus() const { return menus_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Answer();
  void AnswerBox(QMessageBox& box);
  void AnswerMenu(QWidget& popup);
  static void ChooseByKeys(QMenu& menu, QAction* choice);

  QTimer poll_;
  QString nextChoice_;
  bool withKeys_ = false;
  std::function<void(QWidget&)> look_;
  std::function<bool()> keepMenusOpen_;
  QList<Box> boxes_;
  QList<Menu> menus_;
};

}  // namespace cadenzo
