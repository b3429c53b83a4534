#pragma once

#include <string>
#include <vector>

namespace cadenzo::bench {

// One way the program meets a hostile site, file or name, driven through the
// real window as a user drives it.
struct HostileCase {
  enum class Kind {
    kFlow,    // pick `singer` and choose `item`; then, when asked, the album's songs
    kSearch,  // search an index whose one line holds a name of kGiantNameBytes
    kExport,  // export with a name of kGiantNameBytes in 编辑框2
  };

  std::string name;  // its line in the table
  Kind kind = Kind::kFlow;
  std::u16string singer;  // as the site names the singer
  std::u16string item;
  bool albumSongs = false;
  int closeAfterMs = 0;  // close the window this long into the flow; 0 lets it end
};

inline constexpr std::size_t kGiantNameBytes = 20'000'000;

// A case still running after this long is reported as hung and ended.
inline constexpr int kCaseLimitSeconds = 150;

const std::vector<HostileCase>& HostileCases();

}  // namespace cadenzo::bench
