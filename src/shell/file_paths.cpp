#include "shell/file_paths.h"

#include <QFile>

namespace cadenzo {

std::filesystem::path QStringToPath(const QString& text) {
#ifdef Q_OS_WIN
  return std::filesystem::path(text.toStdWString());
#else
  return std::filesystem::path(QFile::encodeName(text).toStdString());
#endif
}

QString PathToQString(const std::filesystem::path& path) {
#ifdef Q_OS_WIN
  return QString::fromStdWString(path.native());
#else
  return QFile::decodeName(path.c_str());
#endif
}

}  // namespace cadenzo
