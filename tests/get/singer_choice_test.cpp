#include "get/singer_choice.h"

#include <gtest/gtest.h>

#include "utf8_literals.h"

namespace cadenzo {
namespace {

using testing::Utf8;

const Text kIndex =
    "1001----沈星遥\r\n1002----林听澜\r\n1003----林间鹿乐队\r\n"
    "2002----2002乐队\r\nnot a line\r\n1001----沈星遥的另一行\r\n";

struct Chosen {
  Text id;
  Text name;
  bool operator==(const Chosen&) const = default;
};

std::vector<Chosen> Singers(const SingerChoice& choice) {
  std::vector<Chosen> singers;
  for (const ChosenSinger& singer : choice.singers) singers.push_back({singer.id, singer.name});
  return singers;
}

TEST(SingerChoiceTest, TakesAnIdOrAKeywordOfOneSinger) {
  struct Case {
    const char* name;
    std::vector<std::string> wanted;
    std::optional<Text> index;
    std::vector<Chosen> singers;
    std::size_t problems;
  } cases[] = {
      {"IDs the index lists",
       {"1002", "1001"},
       kIndex,
       {{"1002", "林听澜"}, {"1001", "沈星遥"}},
       0},
      {"a keyword one name holds", {Utf8(u8"星")}, kIndex, {{"1001", "沈星遥"}}, 0},
      {"an ID before a name holding it", {"2002"}, kIndex, {{"2002", "2002乐队"}}, 0},
      {"a keyword several names hold", {Utf8(u8"林")}, kIndex, {}, 1},
      {"a name nobody has", {Utf8(u8"王")}, kIndex, {}, 1},
      {"an ID the index lacks", {"9001"}, kIndex, {{"9001", ""}}, 0},
      {"an ID without an index", {"1001"}, std::nullopt, {{"1001", ""}}, 0},
      {"a name without an index", {Utf8(u8"沈")}, std::nullopt, {}, 1},
      {"each problem told",
       {Utf8(u8"林"), "1003", Utf8(u8"王")},
       kIndex,
       {{"1003", "林间鹿乐队"}},
       2},
  };
  for (const Case& c : cases) {
    const SingerChoice choice = ChooseSingers(c.wanted, c.index);
    EXPECT_EQ(Singers(choice), c.singers) << c.name;
    EXPECT_EQ(choice.problems.size(), c.problems) << c.name;
  }
}

TEST(SingerChoiceTest, NamesTheCandidatesOfAKeywordSeveralNamesHold) {
  const SingerChoice choice = ChooseSingers({Utf8(u8"林")}, kIndex);
  ASSERT_EQ(choice.problems.size(), 1u);
  EXPECT_EQ(
      choice.problems.front(),
      Utf8(u8"\"林\" matches 2 singers; name one by its ID:\n  1002\t林听澜\n  1003\t林间鹿乐队"));
}

}  // namespace
}  // namespace cadenzo
