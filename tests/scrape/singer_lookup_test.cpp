#include "scrape/singer_lookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <vector>

#include "flow_harness.h"
#include "support/scratch_folder.h"

namespace cadenzo {
namespace {

using testing::FakeUi;

struct Row {
  Text number, name, id;
  bool operator==(const Row&) const = default;
};

std::vector<Row> SingerRows(FakeUi& ui) {
  ReportList& list = ui.List(ListId::超级列表框1);
  std::vector<Row> rows;
  for (int row = 0; row < list.RowCount(); ++row) {
    rows.push_back({list.GetCell(row, 0), list.GetCell(row, 1), list.GetCell(row, 2)});
  }
  return rows;
}

class SingerLookupTest : public ::testing::Test {
 protected:
  // The index file's name is written out as its UTF-8 bytes, so that the
  // routine's own spelling of the name is checked, not repeated; a path takes
  // them as UTF-8 on every system.
  void WriteIndex(const Bytes& content) {
    const std::string name = "\xE6\xAD\x8C\xE6\x89\x8BID.txt";
    std::ofstream(dir_ / std::u8string(name.begin(), name.end()), std::ios::binary) << content;
  }
  void Search(const Text& keyword) {
    ui_.SetEditText(EditBoxId::编辑框1, keyword);
    ASSERT_TRUE(run_.Run(SearchSingers(run_.host, SingerIndexFile(dir_))));
  }
  // An index of `lines` singers, named 歌手1, 歌手2, … and, every third, 林1, 林2, …
  void WriteLongIndex(int lines) {
    Bytes index;
    for (int line = 1; line <= lines; ++line) {
      index += std::to_string(line) + "----" + (line % 3 == 0 ? "林" : "歌手") +
               std::to_string(line) + "\r\n";
    }
    WriteIndex(index);
  }

  testing::ScratchFolder scratch_{"cadenzo-singer-lookup"};
  const std::filesystem::path& dir_ = scratch_.Path();
  testing::FlowHarness run_;
  FakeUi& ui_ = run_.ui;
};

struct LookupCase {
  const char* name;
  Bytes index;
  Text keyword;
  std::vector<Row> expected;
};

void PrintTo(const LookupCase& c, std::ostream* os) {
  *os << c.name;
}

class SingerLookupCases : public SingerLookupTest,
                          public ::testing::WithParamInterface<LookupCase> {};

TEST_P(SingerLookupCases, ListsTheMatchingSingers) {
  WriteIndex(GetParam().index);
  Search(GetParam().keyword);
  EXPECT_EQ(SingerRows(ui_), GetParam().expected);
  EXPECT_TRUE(ui_.Messages().empty());
}

const LookupCase kLookupCases[] = {
    {"NumbersCountListedRows",
     "1----林听澜\r\n2----沈星遥\r\n3----林晓\r\n",
     "林",
     {{"1", "林听澜", "1"}, {"2", "林晓", "3"}}},
    {"MatchesLetterCaseExactly",
     "7----Skyline\r\n8----skyline band",
     "skyline",
     {{"1", "skyline band", "8"}}},
    {"WholeNameMatches", "5----沈星遥\r\n", "沈星遥", {{"1", "沈星遥", "5"}}},
    {"LongerKeywordDoesNotMatch", "5----沈星遥\r\n", "沈星遥遥", {}},
    // 愫 is E3 BA, the middle two bytes of 你好 (C4 E3 BA C3).
    {"NoMatchAcrossCharacterBoundary", "6----你好\r\n", "愫", {}},
    // 한별 is 83 36 84 33 83 31 84 37 in GB18030's four-byte forms: digits
    // inside, and "\x84\x33\x83\x31" across the two characters.
    {"HangulSyllableMatches", "4----한별\r\n5----沈星遥\r\n", "별", {{"1", "한별", "4"}}},
    {"DigitNeverMatchesInsideAFourByteForm",
     "4----한별\r\n5----한별3\r\n",
     "3",
     {{"1", "한별3", "5"}}},
    {"NoMatchAcrossFourByteForms", "4----한별\r\n", "\x84\x33\x83\x31", {}},
    {"EmptyIdBeforeSeparator", "----林间鹿乐队\r\n", "林", {{"1", "林间鹿乐队", ""}}},
    {"ThirdFieldIgnored", "9----陈小满----E\r\n", "陈", {{"1", "陈小满", "9"}}},
    {"IdKeptUntrimmed", " 10 ----张远舟\r\n", "张", {{"1", "张远舟", " 10 "}}},
    {"BareLineFeedIsOrdinary", "1----a\n2----b", "a", {{"1", "a\n2", "1"}}},
    {"LinesWithoutTwoFieldsSkipped",
     "\r\nabc\r\n11----\r\n12----阿远\r\n----\r\n",
     "阿",
     {{"1", "阿远", "12"}}},
    {"TextEndsAtZeroByte",
     Bytes("1----沈星遥\r\n2----沈一帆") + '\0' + "3----沈岚",
     "沈",
     {{"1", "沈星遥", "1"}, {"2", "沈一帆", "2"}}},
    {"EmptyFile", "", "沈", {}},
};

INSTANTIATE_TEST_SUITE_P(Index, SingerLookupCases, ::testing::ValuesIn(kLookupCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SingerLookupTest, EmptyBoxOrPlaceholderAsksForKeywordAndKeepsRows) {
  WriteIndex("1----沈星遥\r\n");
  Search("沈");
  const Text keywords[] = {Text(), Text(kSearchPlaceholder)};
  for (std::size_t i = 0; i < std::size(keywords); ++i) {
    Search(keywords[i]);
    ASSERT_EQ(ui_.Messages().size(), i + 1);
    EXPECT_EQ(ui_.Messages()[i].text, "请输入歌手关键字!");
    EXPECT_EQ(ui_.Messages()[i].style, kStyleError);
    EXPECT_EQ(ui_.Messages()[i].title, Text("提示"));
    EXPECT_EQ(SingerRows(ui_), (std::vector<Row>{{"1", "沈星遥", "1"}}));
  }
}

TEST_F(SingerLookupTest, MissingFileEmptiesListSilently) {
  WriteIndex("1----沈星遥\r\n");
  Search("沈");
  std::filesystem::remove_all(dir_);
  Search("沈");
  EXPECT_TRUE(SingerRows(ui_).empty());
  EXPECT_TRUE(ui_.Messages().empty());
}

// An index past the limit (some gigabytes of a broken disk, say) counts as
// unreadable: the list is emptied, nothing is read into memory and the
// program goes on. The file is sparse, so it takes no room on the disk.
TEST_F(SingerLookupTest, AnIndexPastItsLimitCountsAsUnreadable) {
  WriteIndex("1----沈星遥\r\n");
  Search("沈");
  ASSERT_EQ(SingerRows(ui_).size(), 1u);
  const std::string name = "\xE6\xAD\x8C\xE6\x89\x8BID.txt";
  std::filesystem::resize_file(dir_ / std::u8string(name.begin(), name.end()),
                               kIndexLimitBytes + 1);
  Search("沈");
  EXPECT_TRUE(SingerRows(ui_).empty());
  EXPECT_TRUE(ui_.Messages().empty());
}

// A long index is read in turns; text typed into the box during one is the
// keyword for the lines read after it, not for those read before.
TEST_F(SingerLookupTest, KeywordTypedDuringASearchCountsForTheLinesToCome) {
  constexpr int kLines = 300000;
  WriteLongIndex(kLines);
  ui_.SetEditText(EditBoxId::编辑框1, "歌手");
  ASSERT_TRUE(
      run_.RunOn(ListId::超级列表框1, SearchSingers(run_.host, SingerIndexFile(dir_)), [this] {
        if (ui_.List(ListId::超级列表框1).RowCount() > 0) ui_.SetEditText(EditBoxId::编辑框1, "林");
      }));

  const std::vector<Row> rows = SingerRows(ui_);
  ASSERT_FALSE(rows.empty());
  EXPECT_TRUE(rows.front().name.starts_with("歌手")) << "no line was read before the first turn";
  EXPECT_TRUE(rows.back().name.starts_with("林")) << "the typed keyword found nothing";
  // Once the typed keyword counts, it counts for every line after.
  const auto firstTyped = std::find_if(rows.begin(), rows.end(),
                                       [](const Row& row) { return row.name.starts_with("林"); });
  EXPECT_TRUE(std::all_of(firstTyped, rows.end(),
                          [](const Row& row) { return row.name.starts_with("林"); }));
  EXPECT_EQ(rows.back().id, std::to_string(kLines));
  for (std::size_t row = 0; row < rows.size(); ++row) {
    EXPECT_EQ(rows[row].number, std::to_string(row + 1));
  }
}

// A search started while another runs ends it, and a search ended (the window
// closed) lists no more: the list holds what the newest search alone gives.
TEST_F(SingerLookupTest, AnEndedSearchListsNoMore) {
  constexpr int kLines = 300000;
  WriteLongIndex(kLines);
  struct Case {
    const char* name;
    bool searchesAgain;
    Text secondKeyword;
  };
  const Case cases[] = {{"a second search for another keyword", true, "林"},
                        {"the same search again", true, "歌手"},
                        {"the window closed", false, ""}};
  for (const Case& c : cases) {
    testing::FlowHarness run;
    run.ui.SetEditText(EditBoxId::编辑框1, "歌手");
    std::size_t rowsWhenEnded = 0;
    bool acted = false;
    ASSERT_TRUE(run.RunOn(ListId::超级列表框1, SearchSingers(run.host, SingerIndexFile(dir_)), [&] {
      if (acted) return;
      acted = true;
      rowsWhenEnded = static_cast<std::size_t>(run.ui.List(ListId::超级列表框1).RowCount());
      if (!c.searchesAgain) {
        run.flows.EndAll();
        return;
      }
      run.ui.SetEditText(EditBoxId::编辑框1, c.secondKeyword);
      run.flows.Start(ListId::超级列表框1, SearchSingers(run.host, SingerIndexFile(dir_)));
    })) << c.name;
    run.TurnTheLoop();

    const std::vector<Row> rows = SingerRows(run.ui);
    if (!c.searchesAgain) {
      EXPECT_EQ(rows.size(), rowsWhenEnded) << c.name;
      EXPECT_LT(rows.size(), static_cast<std::size_t>(kLines)) << c.name;
      continue;
    }
    testing::FlowHarness alone;
    alone.ui.SetEditText(EditBoxId::编辑框1, c.secondKeyword);
    ASSERT_TRUE(alone.Run(SearchSingers(alone.host, SingerIndexFile(dir_))));
    EXPECT_EQ(rows, SingerRows(alone.ui)) << c.name;
  }
}

}  // namespace
}  // namespace cadenzo
