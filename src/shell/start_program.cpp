#include "shell/start_program.h"

#include <QApplication>
#include <QMessageBox>
#include <filesystem>
#include <system_error>

#include "app/app_state.h"
#include "app/running_mark.h"
#include "app/work_folder.h"
#include "scrape/export_file_name.h"
#include "shell/file_paths.h"
#include "shell/loop/qt_transfer_loop.h"
#include "shell/main_window.h"
#include "shell/scraping_actions.h"

namespace cadenzo {
namespace {

std::filesystem::path ProgramDirectory() {
  return QStringToPath(QCoreApplication::applicationDirPath());
}

// Without its folder the program could neither find the singer index nor
// save an export, so the user learns which folder it is before anything else;
// the program ends once the box is closed.
int TellFolderFailure(const std::filesystem::path& folder, const std::error_code& failure) {
  const QString text = QStringLiteral(
                           "无法使用程序的文件夹：\n%1\n（%2）\n\n歌手ID.txt 要放在这个文件夹里，"
                           "导出的文件也保存在这里。")
                           .arg(PathToQString(folder), QString::fromLocal8Bit(failure.message()));
  QMessageBox box(QMessageBox::Critical, QStringLiteral("提示"), text, QMessageBox::Ok);
  QObject::connect(&box, &QMessageBox::finished, &QApplication::quit);
  box.show();
  QApplication::exec();
  return 1;
}

}  // namespace

int StartProgram(int argc, char** argv) {
  MarkRunning();
  QApplication application(argc, argv);
  // The window ends the program itself when it closes; a message box closed
  // while the window sits in the tray must not.
  QApplication::setQuitOnLastWindowClosed(false);
  const WorkFolder folder = PrepareWorkFolder(ReadSurroundings(ProgramDirectory()));
  std::error_code failure = folder.failure;
  if (!failure) std::filesystem::current_path(folder.path, failure);
  if (failure) return TellFolderFailure(folder.path, failure);

  AppState state;
  CreateSharedRegex(state);
  int exitCode = 0;
  {
    // Before the window: the window's flows use its transfers to their end.
    QtTransferLoop transfers;
    MainWindow window(state, folder.path);
    window.SetActions(ScrapingActions(
        {state, window.Host(), transfers.Transfers(), SiteEndpoints::Built()}, window,
        window.Flows(), folder.programFolder ? Text(kInProgramFolder) : ExportPlace(folder.path)));
    window.show();
    exitCode = QApplication::exec();
  }
  ExitCleanup(state);
  return exitCode;
}

}  // namespace cadenzo
