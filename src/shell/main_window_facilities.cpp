#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "shell/gbk_qstring.h"
#include "shell/main_window.h"
#include "shell/report_list_view.h"
#include "shell/shown_text.h"

namespace cadenzo {
namespace {

QMessageBox::Icon IconForStyle(int style) {
  switch (style) {
    case kStyleError:
      return QMessageBox::Critical;
    case kStyleInformation:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

}  // namespace

ReportList& MainWindow::List(ListId list) {
  switch (list) {
    case ListId::超级列表框1:
      return singerList_->List();
    case ListId::超级列表框2:
      return upperList_->List();
    case ListId::超级列表框3:
      break;
  }
  return lowerList_->List();
}

Text MainWindow::EditText(EditBoxId box) const {
  const Text& whole = wholeTexts_[static_cast<int>(box)];
  return whole.empty() ? QStringToGbk(EditBox(box)->text()) : whole;
}

// A text too long to draw is kept whole beside the box, which shows it cut,
// until the user edits what the box shows.
void MainWindow::SetEditText(EditBoxId box, const Text& text) {
  wholeTexts_[static_cast<int>(box)] = text.size() > kLongestShownBytes ? text : Text();
  EditBox(box)->setText(ShownText(text));
}

void MainWindow::SetButtonEnabled(ButtonId button, bool enabled) {
  (button == ButtonId::按钮所有歌曲 ? upperExportButton_ : lowerExportButton_)->setEnabled(enabled);
}

// Once the window is gone no box is shown: the event loop is ending, so the box
// would close at once as if the user had answered it.
void MainWindow::OpenMessage(const Text& text, int style, const std::optional<Text>& title,
                             std::function<void()> closed) {
  if (gone_) return;
  auto* box = new QMessageBox(IconForStyle(style), ShownText(title.value_or("信息：")),
                              ShownText(text), QMessageBox::Ok);
  box->setAttribute(Qt::WA_DeleteOnClose);
  // No owner, yet no input reaches the window while it is open.
  box->setWindowModality(Qt::ApplicationModal);
  if (closed) {
    // Queued: whatever waited goes on once the box has gone.
    connect(box, &QMessageBox::finished, this, std::move(closed), Qt::QueuedConnection);
  }
  std::erase_if(boxes_, [](const QPointer<QMessageBox>& open) { return open.isNull(); });
  boxes_.emplace_back(box);
  box->show();
}

void MainWindow::Post(std::function<void()> call) {
  QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

}  // namespace cadenzo
