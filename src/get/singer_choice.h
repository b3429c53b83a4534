#pragma once

#include <optional>
#include <string>
#include <vector>

#include "text/text.h"

namespace cadenzo {

// A singer a run is for: the ID, and the name the index gives it ("" for an
// ID the index does not list).
struct ChosenSinger {
  Text id;
  Text name;
};

struct SingerChoice {
  std::vector<ChosenSinger> singers;
  // What to tell of each singer that could not be chosen: unknown, or one of
  // several; empty when all were.
  std::vector<std::string> problems;
};

// The singers `wanted` names (UTF-8), in order, from the index text `index`
// (nullopt: there is none to read). A singer is named by an ID the index
// lists, or by a keyword that exactly one name of the index holds; a keyword
// that several hold is told with them all. An ID the index does not list is
// taken as it is when it is all digits, as the site's IDs are.
SingerChoice ChooseSingers(const std::vector<std::string>& wanted,
                           const std::optional<Text>& index);

// "沈星遥 (1001)", or the ID alone for a singer the index does not name.
std::string SingerShown(const ChosenSinger& singer);

}  // namespace cadenzo
