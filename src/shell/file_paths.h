#pragma once

#include <QString>
#include <filesystem>

namespace cadenzo {

// Crossings between Qt's strings and file paths, in the file system's own
// spelling: the local 8-bit encoding Qt uses for file names on Linux, UTF-16
// on Windows (never the ANSI code page).
std::filesystem::path QStringToPath(const QString& text);
QString PathToQString(const std::filesystem::path& path);

}  // namespace cadenzo
