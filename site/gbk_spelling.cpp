#include "site/gbk_spelling.h"

#include <stdexcept>
#include <string_view>

namespace cadenzo::site {
namespace {

// Every character beyond ASCII in the catalogue's names and titles, each once.
// Written once and compiled twice, as UTF-8 (u8) and as the program's GBK, so
// an expected title never comes from the conversion it is there to check.
#define CATALOGUE_CHARACTERS                                                                                                             \
  "夜航船海边的信风吹过麦田旧城雨巷星河入梦纸飞机半夏山间晚月光邮差青石板路雪落无声未完成歌" \
  "灯塔守望者·现场沈遥林小径听澜秋千蓝色筒晨午后黄昏深春日冬远近水长街新北岛南东窗西楼云端"  \
  "底野江畔湖心天花树鸟鱼桥门钟琴酒茶之约旅影舞诗漫步独白回响序曲组调情书来鹿乐队万生集第辑"

// The characters GBK lacks, which the program keeps in their GB18030
// four-byte forms: the demo's singer named in Hangul, an emoji and a character
// beyond the basic plane.
#define FOUR_BYTE_CHARACTERS "한별첫눈밤하늘달빛노래의🌙𠮷"

// The characters of one table, as UTF-8 and as the program spells them, each
// `width` bytes there.
struct CharacterTable {
  std::u8string_view utf8;
  std::string_view gbk;
  std::size_t width;
};

constexpr char8_t kUtf8Characters[] = u8"" CATALOGUE_CHARACTERS;
constexpr char kGbkCharacters[] = CATALOGUE_CHARACTERS;
constexpr char8_t kUtf8FourByte[] = u8"" FOUR_BYTE_CHARACTERS;
constexpr char kGbkFourByte[] = FOUR_BYTE_CHARACTERS;

constexpr std::size_t CharacterCount(std::u8string_view utf8) {
  std::size_t count = 0;
  for (const char8_t byte : utf8) count += (byte & 0xC0) != 0x80 ? 1 : 0;
  return count;
}
static_assert(sizeof kGbkCharacters - 1 == 2 * CharacterCount(kUtf8Characters),
              "every character of the table is two bytes in GBK");
static_assert(sizeof kGbkFourByte - 1 == 4 * CharacterCount(kUtf8FourByte),
              "every character of the table is a four-byte form");

constexpr CharacterTable kTables[] = {
    {{kUtf8Characters, sizeof kUtf8Characters - 1}, {kGbkCharacters, sizeof kGbkCharacters - 1}, 2},
    {{kUtf8FourByte, sizeof kUtf8FourByte - 1}, {kGbkFourByte, sizeof kGbkFourByte - 1}, 4},
};

constexpr std::size_t Utf8Length(char lead) {
  const auto byte = static_cast<unsigned char>(lead);
  return byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
}

std::string_view GbkCharacter(std::string_view utf8) {
  for (const CharacterTable& table : kTables) {
    const std::string_view characters(reinterpret_cast<const char*>(table.utf8.data()),
                                      table.utf8.size());
    for (std::size_t at = 0, index = 0; at < characters.size();
         at += Utf8Length(characters[at]), ++index) {
      if (characters.substr(at, Utf8Length(characters[at])) == utf8) {
        return table.gbk.substr(table.width * index, table.width);
      }
    }
  }
  throw std::invalid_argument("no GBK spelling for the catalogue character " + std::string(utf8));
}

}  // namespace

std::string GbkSpelling(const std::string& utf8) {
  std::string gbk;
  for (std::size_t at = 0; at < utf8.size();) {
    const std::size_t length = Utf8Length(utf8[at]);
    if (length == 1) {
      gbk += utf8[at];
    } else {
      gbk += GbkCharacter(std::string_view(utf8).substr(at, length));
    }
    at += length;
  }
  return gbk;
}

}  // namespace cadenzo::site
