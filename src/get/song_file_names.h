#pragma once

#include <set>
#include <string>
#include <string_view>

namespace cadenzo {

// The name a song's file is saved under: its title, then the extension of
// its download address ("/mp3/12.mp3" gives ".mp3"; none when the address's
// last part has no short one of letters and digits). Safe as a file's name on
// Windows and Linux alike: each character Windows keeps for paths is written
// as its full-width twin ("/" as "⧸", "?" as "？"), a control character as a
// blank, blanks and dots at the end dropped, a device's name (CON, NUL, COM1,
// ...) given a "_", and the title cut to a length every file system takes. An
// empty title gives the song's ID, made safe the same way.
struct FileName {
  std::string stem;
  std::string extension;  // "" or from its dot on
  std::string Whole() const { return stem + extension; }
};
FileName SongFileName(std::string_view titleUtf8, std::string_view address,
                      std::string_view songIdUtf8);

// Hands out names that no earlier one equals, ignoring ASCII case, as
// Windows' file systems and aria2 there compare them: a name taken before
// becomes "title (2).mp3", then "(3)", and so on.
class UniqueFileNames {
 public:
  // A name already in the file, kept from being handed out again.
  void Reserve(std::string_view name);
  std::string Take(const FileName& name);

 private:
  std::set<std::string> taken_;
};

}  // namespace cadenzo
