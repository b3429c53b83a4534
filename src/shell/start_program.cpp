#include "shell/start_program.h"

#include <QApplication>
#include <QMessageBox>
#include <QStandardPaths>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/app_state.h"
#include "shell/file_paths.h"
#include "shell/loop/qt_transfer_loop.h"
#include "shell/main_window.h"
#include "shell/scraping_actions.h"
#include "shell/work_folder.h"

namespace cadenzo {
namespace {

std::filesystem::path ProgramDirectory() {
  return QStringToPath(QCoreApplication::applicationDirPath());
}

std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// The user's local application data folder on Windows (%LOCALAPPDATA%); on
// Linux the rule reads XDG_DATA_HOME and HOME instead.
std::filesystem::path LocalAppData() {
#ifdef Q_OS_WIN
  return QStringToPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
#else
  return {};
#endif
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
  QApplication application(argc, argv);
  // The window ends the program itself when it closes; a message box closed
  // while the window sits in the tray must not.
  QApplication::setQuitOnLastWindowClosed(false);
  const WorkFolder folder =
      PrepareWorkFolder({ProgramDirectory(), EnvironmentValue("XDG_DATA_HOME"),
                         EnvironmentValue("HOME"), LocalAppData()});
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
    window.SetActions(
        ScrapingActions({state, window.Host(), transfers.Transfers(), SiteEndpoints::Built()},
                        window, window.Flows()));
    window.show();
    exitCode = QApplication::exec();
  }
  ExitCleanup(state);
  return exitCode;
}

}  // namespace cadenzo
