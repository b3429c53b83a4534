#include "scrape/address_export.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "scrape/export_file_name.h"
#include "support/fake_ui.h"
#include "support/scratch_folder.h"

namespace cadenzo {
namespace {

namespace fs = std::filesystem;
using testing::FakeUi;
using testing::ScratchFolder;

const SiteEndpoints kSite{"http://site.test:8080"};
const Text kHeading = "歌曲下载地址:";

// What the working directory holds before the export.
enum class Before {
  kNothing,
  kLongerFileOfTheSameName,
  kWorkingDirectoryRemoved,
  kFolderInTheWay,
  kFolderNamedEuro,
};

struct Row {
  Text title;
  Text address;
};

struct ExportCase {
  const char* name;
  Text fileNameBox;
  ListId list;
  std::vector<Row> rows;
  Before before;
  Text expectedDocument;
  FakeUi::Message expectedMessage;
  std::u8string writtenFile;  // empty: the export leaves no file (a file name in UTF-8)
};

Text Block(const Text& address, const Text& title) {
  return "\r\n<pre>\r\n<a href=http://site.test:8080" + address + " target='_blank'>" + title +
         "</a>\r\n</pre>";
}

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string Utf8Bytes(const std::u8string& text) {
  return std::string(text.begin(), text.end());
}

// File names as the file system holds them, in UTF-8 whatever the system's
// own spelling.
std::set<std::string> RegularFilesIn(const fs::path& folder) {
  std::set<std::string> names;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    if (entry.is_regular_file()) names.insert(Utf8Bytes(entry.path().filename().u8string()));
  }
  return names;
}

class ExportAddressListTest : public ::testing::TestWithParam<ExportCase> {
 protected:
  void SetUp() override {
    originalDirectory_ = fs::current_path();
    fs::current_path(folder_);
  }
  void TearDown() override { fs::current_path(originalDirectory_); }

  void Prepare(Before before) {
    switch (before) {
      case Before::kNothing:
        break;
      case Before::kLongerFileOfTheSameName:
        std::ofstream(folder_ / u8"旧名单.html", std::ios::binary) << std::string(4096, 'x');
        break;
      case Before::kWorkingDirectoryRemoved:
        fs::remove_all(folder_);
        break;
      case Before::kFolderInTheWay:
        fs::create_directory(folder_ / u8"专辑.html");
        break;
      case Before::kFolderNamedEuro:
        fs::create_directory(folder_ / u8"€");
        break;
    }
  }

  fs::path originalDirectory_;
  ScratchFolder scratch_{"cadenzo-export"};
  const fs::path& folder_ = scratch_.Path();
};

TEST_P(ExportAddressListTest, WritesTheDocumentAndSaysWhatHappened) {
  const ExportCase& c = GetParam();
#ifdef _WIN32
  if (c.before == Before::kWorkingDirectoryRemoved) {
    GTEST_SKIP() << "Windows keeps a process's working folder from being removed";
  }
#endif
  AppState state;
  state.addressText = "an address left by the last resolution";
  FakeUi ui;
  ui.SetEditText(EditBoxId::编辑框2, c.fileNameBox);
  ReportList& list = ui.List(c.list);
  for (const Row& row : c.rows) {
    const int index = list.AppendRow();
    list.SetCell(index, 0, std::to_string(index + 1));
    list.SetCell(index, 1, row.title);
    list.SetCell(index, 2, "ID" + std::to_string(index));
    list.SetCell(index, 3, row.address);
  }
  Prepare(c.before);

  ExportAddressList(state, ui, c.list, kSite);

  EXPECT_EQ(state.addressText, c.expectedDocument);
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(ui.Messages()[0].text, c.expectedMessage.text);
  EXPECT_EQ(ui.Messages()[0].style, c.expectedMessage.style);
  EXPECT_EQ(ui.Messages()[0].title, std::nullopt);
  ASSERT_EQ(list.RowCount(), static_cast<int>(c.rows.size()));
  for (int row = 0; row < list.RowCount(); ++row) {
    EXPECT_EQ(list.GetCell(row, 1), c.rows[static_cast<std::size_t>(row)].title);
    EXPECT_EQ(list.GetCell(row, 3), c.rows[static_cast<std::size_t>(row)].address);
  }

  if (c.writtenFile.empty()) {
    EXPECT_EQ(RegularFilesIn(folder_), std::set<std::string>{});
  } else {
    EXPECT_EQ(RegularFilesIn(folder_), std::set<std::string>{Utf8Bytes(c.writtenFile)});
    EXPECT_EQ(ReadFile(folder_ / c.writtenFile), state.addressText);
  }
}

const Text kTwoRowDocument = kHeading + Block("/mp3/1001/10001.mp3", "夜航船") +
                             Block("/mp3/1001/10002.mp3", "风吹过\n麦田");

INSTANTIATE_TEST_SUITE_P(
    Cases, ExportAddressListTest,
    ::testing::Values(
        ExportCase{"EmptyName",
                   "",
                   ListId::超级列表框2,
                   {{"夜航船", "/mp3/1.mp3"}},
                   Before::kNothing,
                   kHeading,
                   {"文件名未填写", 16, std::nullopt},
                   u8""},
        ExportCase{"BlankNameIsAName",
                   " ",
                   ListId::超级列表框2,
                   {{"夜航船", "/mp3/1.mp3"}},
                   Before::kNothing,
                   kHeading + Block("/mp3/1.mp3", "夜航船"),
                   {"已保存到,程序目录下 .html", 0, std::nullopt},
                   u8" .html"},
        ExportCase{"EmptyListGivesTheHeadingAlone",
                   "空列表",
                   ListId::超级列表框3,
                   {},
                   Before::kNothing,
                   kHeading,
                   {"已保存到,程序目录下空列表.html", 0, std::nullopt},
                   u8"空列表.html"},
        ExportCase{"TwoRowsEndWithoutALineBreak",
                   "沈星遥",
                   ListId::超级列表框2,
                   {{"夜航船", "/mp3/1001/10001.mp3"}, {"风吹过\n麦田", "/mp3/1001/10002.mp3"}},
                   Before::kNothing,
                   kTwoRowDocument,
                   {"已保存到,程序目录下沈星遥.html", 0, std::nullopt},
                   u8"沈星遥.html"},
        ExportCase{"ReplacesALongerFile",
                   "旧名单",
                   ListId::超级列表框3,
                   {{"半夏", "/mp3/7.mp3"}},
                   Before::kLongerFileOfTheSameName,
                   kHeading + Block("/mp3/7.mp3", "半夏"),
                   {"已保存到,程序目录下旧名单.html", 0, std::nullopt},
                   u8"旧名单.html"},
        ExportCase{
            "EmptyAddressLinksToTheRoot",
            "无地址",
            ListId::超级列表框3,
            {{"未完成的歌", ""}},
            Before::kNothing,
            kHeading +
                "\r\n<pre>\r\n<a href=http://site.test:8080 target='_blank'>未完成的歌</a>\r\n"
                "</pre>",
            {"已保存到,程序目录下无地址.html", 0, std::nullopt},
            u8"无地址.html"},
        // The lists keep what the site gave; only the document is written so
        // that no title or address can add markup.
        ExportCase{"MarkupIsWrittenAsTextAndInsideTheLink",
                   "符号",
                   ListId::超级列表框2,
                   {{"<b>雨&amp;雪</b>", "/mp3/a&b c.mp3 onclick=x"}},
                   Before::kNothing,
                   kHeading + Block("/mp3/a&b%20c.mp3%20onclick=x", "&lt;b&gt;雨&amp;雪&lt;/b&gt;"),
                   {"已保存到,程序目录下符号.html", 0, std::nullopt},
                   u8"符号.html"},
        // 俓 is 82 5C in GBK: its trail byte is no backslash.
        ExportCase{"TrailByteOfBackslashValueIsNoSeparator",
                   "俓",
                   ListId::超级列表框2,
                   {{"夜航船", "/mp3/1.mp3"}},
                   Before::kNothing,
                   kHeading + Block("/mp3/1.mp3", "夜航船"),
                   {"已保存到,程序目录下俓.html", 0, std::nullopt},
                   u8"俓.html"},
        // The narrow literals hold Hangul and the emoji in their four-byte
        // forms: the document keeps those bytes, the file is named in UTF-8.
        ExportCase{"NameGbkLacksIsUtf8OnDisk",
                   "별의 노래",
                   ListId::超级列表框3,
                   {{"첫눈 🌙", "/mp3/1.mp3"}},
                   Before::kNothing,
                   kHeading + Block("/mp3/1.mp3", "첫눈 🌙"),
                   {"已保存到,程序目录下별의 노래.html", 0, std::nullopt},
                   u8"별의 노래.html"},
        // A8BC is private use to GBK's table, ḿ to GB18030's.
        ExportCase{"PrivateUseCodeIsNamedAsGb18030ReadsIt",
                   "\xA8\xBC",
                   ListId::超级列表框3,
                   {{"夜航船", "/mp3/1.mp3"}},
                   Before::kNothing,
                   kHeading + Block("/mp3/1.mp3", "夜航船"),
                   {"已保存到,程序目录下\xA8\xBC.html", 0, std::nullopt},
                   u8"ḿ.html"},
        ExportCase{"UnwritableFolder",
                   "名单",
                   ListId::超级列表框2,
                   {{"夜航船", "/mp3/1.mp3"}},
                   Before::kWorkingDirectoryRemoved,
                   kHeading + Block("/mp3/1.mp3", "夜航船"),
                   {"保存失败：名单.html", 16, std::nullopt},
                   u8""},
        ExportCase{"FolderOfTheSameName",
                   "专辑",
                   ListId::超级列表框3,
                   {{"夜航船", "/mp3/1.mp3"}},
                   Before::kFolderInTheWay,
                   kHeading + Block("/mp3/1.mp3", "夜航船"),
                   {"保存失败：专辑.html", 16, std::nullopt},
                   u8""},
        ExportCase{"SlashIsRefused",
                   "../名单",
                   ListId::超级列表框2,
                   {{"夜航船", "/mp3/1.mp3"}},
                   Before::kNothing,
                   kHeading,
                   {"文件名不合法：../名单", 16, std::nullopt},
                   u8""},
        ExportCase{"BackslashIsRefused",
                   "a\\b",
                   ListId::超级列表框2,
                   {{"夜航船", "/mp3/1.mp3"}},
                   Before::kNothing,
                   kHeading,
                   {"文件名不合法：a\\b", 16, std::nullopt},
                   u8""},
        // After a lone lead byte such as C7 the slash seems to a GBK search to
        // be half a character; the file system's spelling, which the check
        // reads, has 80 as "€" and C7 as a character of its own, and the slash
        // as a slash.
        ExportCase{"SlashAfterTheEuroSignIsRefused",
                   "\x80/名单",
                   ListId::超级列表框2,
                   {{"夜航船", "/mp3/1.mp3"}},
                   Before::kFolderNamedEuro,
                   kHeading,
                   {"文件名不合法：\x80/名单", 16, std::nullopt},
                   u8""},
        ExportCase{"SlashAfterALoneLeadByteIsRefused",
                   "\xC7/名单",
                   ListId::超级列表框2,
                   {{"夜航船", "/mp3/1.mp3"}},
                   Before::kNothing,
                   kHeading,
                   {"文件名不合法：\xC7/名单", 16, std::nullopt},
                   u8""},
        ExportCase{"DotIsRefused",
                   ".",
                   ListId::超级列表框2,
                   {},
                   Before::kNothing,
                   kHeading,
                   {"文件名不合法：.", 16, std::nullopt},
                   u8""},
        ExportCase{"DotDotIsRefused",
                   "..",
                   ListId::超级列表框2,
                   {},
                   Before::kNothing,
                   kHeading,
                   {"文件名不合法：..", 16, std::nullopt},
                   u8""}),
    [](const ::testing::TestParamInfo<ExportCase>& info) { return std::string(info.param.name); });

TEST_F(ExportAddressListTest, ExportsOnlyTheListItIsGiven) {
  AppState state;
  FakeUi ui;
  ui.SetEditText(EditBoxId::编辑框2, "下");
  const int upperRow = ui.List(ListId::超级列表框2).AppendRow();
  ui.List(ListId::超级列表框2).SetCell(upperRow, 1, "上面的歌");
  const int lowerRow = ui.List(ListId::超级列表框3).AppendRow();
  ui.List(ListId::超级列表框3).SetCell(lowerRow, 1, "下面的歌");
  ui.List(ListId::超级列表框3).SetCell(lowerRow, 3, "/mp3/9.mp3");

  ExportAddressList(state, ui, ListId::超级列表框3, kSite);

  EXPECT_EQ(ReadFile(folder_ / u8"下.html"), kHeading + Block("/mp3/9.mp3", "下面的歌"));
}

#ifdef _WIN32
// Names Windows would write elsewhere (into a device, an alternate stream of
// another file) or not at all are refused as other names are; the others are
// written by their own characters, whatever the ANSI code page holds.
INSTANTIATE_TEST_SUITE_P(
    WindowsNames, ExportAddressListTest,
    ::testing::Values(ExportCase{"DeviceName",
                                 "CON",
                                 ListId::超级列表框2,
                                 {},
                                 Before::kNothing,
                                 kHeading,
                                 {"文件名不合法：CON", 16, std::nullopt},
                                 u8""},
                      ExportCase{"DeviceNameWithAnExtension",
                                 "com1.txt",
                                 ListId::超级列表框2,
                                 {},
                                 Before::kNothing,
                                 kHeading,
                                 {"文件名不合法：com1.txt", 16, std::nullopt},
                                 u8""},
                      ExportCase{"DeviceNameWithBlanks",
                                 "Lpt9  ",
                                 ListId::超级列表框2,
                                 {},
                                 Before::kNothing,
                                 kHeading,
                                 {"文件名不合法：Lpt9  ", 16, std::nullopt},
                                 u8""},
                      ExportCase{"LongerThanADeviceName",
                                 "CONSOLE",
                                 ListId::超级列表框2,
                                 {},
                                 Before::kNothing,
                                 kHeading,
                                 {"已保存到,程序目录下CONSOLE.html", 0, std::nullopt},
                                 u8"CONSOLE.html"},
                      ExportCase{"ColonOfAStream",
                                 "名单:流",
                                 ListId::超级列表框2,
                                 {},
                                 Before::kNothing,
                                 kHeading,
                                 {"文件名不合法：名单:流", 16, std::nullopt},
                                 u8""},
                      ExportCase{"KeptCharacters",
                                 "为什么?*",
                                 ListId::超级列表框2,
                                 {},
                                 Before::kNothing,
                                 kHeading,
                                 {"文件名不合法：为什么?*", 16, std::nullopt},
                                 u8""},
                      ExportCase{"ControlCode",
                                 "a\tb",
                                 ListId::超级列表框2,
                                 {},
                                 Before::kNothing,
                                 kHeading,
                                 {"文件名不合法：a\tb", 16, std::nullopt},
                                 u8""},
                      // The suffix follows the dot, so the name does not end in one.
                      ExportCase{"DotBeforeTheSuffix",
                                 "名单.",
                                 ListId::超级列表框2,
                                 {},
                                 Before::kNothing,
                                 kHeading,
                                 {"已保存到,程序目录下名单..html", 0, std::nullopt},
                                 u8"名单..html"},
                      ExportCase{"PathPastWhatWindowsTakes",
                                 Text(240, 'x'),
                                 ListId::超级列表框2,
                                 {},
                                 Before::kNothing,
                                 kHeading,
                                 {"文件名不合法：" + Text(240, 'x'), 16, std::nullopt},
                                 u8""},
                      // 95 32 82 36 is the GB18030 form of U+20000, outside the 16-bit range.
                      ExportCase{"FourByteFormIsNamedByItsCharacter",
                                 "\x95\x32\x82\x36",
                                 ListId::超级列表框3,
                                 {},
                                 Before::kNothing,
                                 kHeading,
                                 {"已保存到,程序目录下\x95\x32\x82\x36.html", 0, std::nullopt},
                                 u8"\U00020000.html"}),
    [](const ::testing::TestParamInfo<ExportCase>& info) { return std::string(info.param.name); });
#else
// A write that fails midway, here past a file-size limit in a child process,
// leaves the export that was there byte for byte, and nothing beside it.
// Windows has neither a file-size limit nor fork; a replacement that fails
// there is tested over a file another program holds open.
TEST_F(ExportAddressListTest, AWriteFailingMidwayLeavesTheOldExportWhole) {
  const std::string previous = kHeading + Block("/mp3/1.mp3", "上一次");
  std::ofstream(folder_ / u8"名单.html", std::ios::binary) << previous;
  constexpr rlim_t kLimitBytes = 4096;

  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    const rlimit limit{kLimitBytes, kLimitBytes};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    AppState state;
    FakeUi ui;
    ui.SetEditText(EditBoxId::编辑框2, "名单");
    ReportList& list = ui.List(ListId::超级列表框2);
    for (int row = 0; row < 200; ++row) {
      list.SetCell(list.AppendRow(), 3, "/mp3/" + std::string(100, 'x') + ".mp3");
    }
    ExportAddressList(state, ui, ListId::超级列表框2, kSite);
    const bool saidSo = ui.Messages().size() == 1 &&
                        ui.Messages()[0].text == "保存失败：名单.html" &&
                        ui.Messages()[0].style == kStyleError;
    ::_exit(saidSo ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "no \"保存失败\" message";
  EXPECT_EQ(ReadFile(folder_ / u8"名单.html"), previous);
  EXPECT_EQ(RegularFilesIn(folder_), std::set<std::string>{Utf8Bytes(u8"名单.html")});
}
#endif

// A program that works outside its own folder says where the file went: the
// folder, as the user reads it, and the file's name.
TEST_F(ExportAddressListTest, NamesTheFolderItWorksIn) {
  AppState state;
  FakeUi ui;
  ui.SetEditText(EditBoxId::编辑框2, "沈星遥");
  const Text place = ExportPlace(folder_);

  ExportAddressList(state, ui, ListId::超级列表框2, kSite, place);

  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(ui.Messages()[0].text, "已保存到," + place + "沈星遥.html");
  EXPECT_EQ(ReadFile(folder_ / u8"沈星遥.html"), kHeading);
}

// The folder's characters as GBK text, each one GBK lacks in its four-byte
// form, then the separator.
TEST(ExportPlaceTest, SpellsTheFolderInTheProgramsText) {
#ifdef _WIN32
  EXPECT_EQ(ExportPlace(fs::path(L"C:\\Users\\林\\Documents\\Cadenzo")),
            "C:\\Users\\林\\Documents\\Cadenzo\\");
  EXPECT_EQ(ExportPlace(fs::path(L"D:\\별 \U0001F319")), "D:\\별 🌙\\");
#else
  EXPECT_EQ(ExportPlace(fs::path(u8"/home/林/.local/share/cadenzo")),
            "/home/林/.local/share/cadenzo/");
  EXPECT_EQ(ExportPlace(fs::path(u8"/data/별 🌙")), "/data/별 🌙/");
#endif
}

}  // namespace
}  // namespace cadenzo
