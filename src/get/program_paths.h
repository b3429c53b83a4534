#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace cadenzo {

// What the console program reads of its surroundings, as the system spells
// it: UTF-8 on Linux, UTF-16 on Windows, never through an ANSI code page.

// The arguments after the program's name, in UTF-8.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// A path the command line or a file gave in UTF-8.
std::filesystem::path PathFromUtf8(const std::string& utf8);

// A path in UTF-8, for messages.
std::string PathText(const std::filesystem::path& path);

// The folder the window beside this program works in, which holds its singer
// index (PrepareWorkFolder). nullopt, with why, when that cannot be used.
std::optional<std::filesystem::path> ProgramWorkFolder(std::string& why);

}  // namespace cadenzo
