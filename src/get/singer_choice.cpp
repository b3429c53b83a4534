/*
 * Resolves each wanted singer, in order, against the index text. Each request is converted to GBK,
 * and an exact ID from NamesById wins first. Otherwise NamesHolding scans the index for names
 * holding the keyword, listing each ID once. One match is chosen, several become a problem listing
 * the candidates, and none falls back to taking all-digit text as a bare ID.
 */
#include "get/singer_choice.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "get/utf8_text.h"
#include "scrape/singer_index_lines.h"

namespace cadenzo {
namespace {

// The candidates shown for a keyword that several names hold.
constexpr std::size_t kMostCandidatesShown = 20;

// The index's singers by ID, the first line of each.
std::unordered_map<Text, Text> NamesById(std::string_view index) {
  std::unordered_map<Text, Text> names;
  for (std::string_view rest = index; !rest.empty();) {
    if (const std::optional<IndexEntry> entry = ParseIndexLine(TakeIndexLine(rest))) {
      // try_emplace keeps the first name listed for an ID, so a later line for the same ID changes
      // nothing.
      names.try_emplace(Text(entry->singerId), Text(entry->singerName));
    }
  }
  return names;
}

// A singer the index lists twice is one singer, named as first listed.
std::vector<ChosenSinger> NamesHolding(std::string_view index, const Text& keyword) {
  std::vector<ChosenSinger> found;
  std::unordered_set<std::string_view> ids;
  for (std::string_view rest = index; !rest.empty();) {
    const std::optional<IndexEntry> entry = MatchingIndexEntry(TakeIndexLine(rest), keyword);
    // insert's second is false for an ID already found, so a singer listed twice is returned once.
    if (entry && ids.insert(entry->singerId).second) {
      found.push_back({Text(entry->singerId), Text(entry->singerName)});
    }
  }
  return found;
}

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), IsAsciiDigit);
}

std::string Several(const std::string& wanted, const std::vector<ChosenSinger>& found) {
  std::string problem = "\"" + ForMessage(wanted) + "\" matches " + std::to_string(found.size()) +
                        " singers; name one by its ID:";
  // Only the first kMostCandidatesShown are listed: with 25 found, 20 lines follow, then "and 5
  // more".
  for (std::size_t i = 0; i < found.size() && i < kMostCandidatesShown; ++i) {
    problem +=
        "\n  " + ForMessage(ShownUtf8(found[i].id)) + "\t" + ForMessage(ShownUtf8(found[i].name));
  }
  if (found.size() > kMostCandidatesShown) {
    problem += "\n  and " + std::to_string(found.size() - kMostCandidatesShown) + " more";
  }
  return problem;
}

}  // namespace

SingerChoice ChooseSingers(const std::vector<std::string>& wanted,
                           const std::optional<Text>& index) {
  SingerChoice choice;
  // With no index the text is empty: no ID is known and no keyword matches, which leaves only
  // all-digit IDs.
  const std::string_view text = index ? std::string_view(*index) : std::string_view();
  const std::unordered_map<Text, Text> names = NamesById(text);
  for (const std::string& one : wanted) {
    const Text asked = GbkFromUtf8(one);
    if (const auto named = names.find(asked); named != names.end()) {
      choice.singers.push_back({asked, named->second});
      continue;
    }
    const std::vector<ChosenSinger> found =
        asked.empty() ? std::vector<ChosenSinger>() : NamesHolding(text, asked);
    if (found.size() == 1) {
      choice.singers.push_back(found.front());
    } else if (found.size() > 1) {
      choice.problems.push_back(Several(one, found));
    } else if (AllDigits(asked)) {
      // For example, "1001" missing from the index is taken as ID 1001 with an empty name, which
      // SingerShown prints alone.
      choice.singers.push_back({asked, Text()});
    } else if (!index) {
      choice.problems.push_back(
          "\"" + one + "\" is no singer ID, and there is no singer index to look the name up in");
    } else {
      choice.problems.push_back("no singer of the index is named like \"" + ForMessage(one) + "\"");
    }
  }
  return choice;
}

std::string SingerShown(const ChosenSinger& singer) {
  const std::string id = ForMessage(ShownUtf8(singer.id));
  return singer.name.empty() ? id : ForMessage(ShownUtf8(singer.name)) + " (" + id + ")";
}

}  // namespace cadenzo
