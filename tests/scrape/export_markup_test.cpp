#include "scrape/export_markup.h"

#include <gtest/gtest.h>

namespace cadenzo {
namespace {

struct MarkupCase {
  const char* name;
  Text title;
  Text titleAsText;
  Text address;
  Text addressAsValue;
};

// The narrow literals are GBK, and GB18030 four-byte forms where GBK lacks the
// character.
const MarkupCase kCases[] = {
    {"ordinary row unchanged", "夜航船 (Live) & 朋友", "夜航船 (Live) & 朋友",
     "/mp3/1001/310001.mp3?a=1&b=2", "/mp3/1001/310001.mp3?a=1&b=2"},
    {"tags", "初见<script>x()</script>", "初见&lt;script&gt;x()&lt;/script&gt;",
     "/a><script>x()</script><a href=/b", "/a%3E%3Cscript%3Ex()%3C/script%3E%3Ca%20href=/b"},
    {"entities stay entities", "雨&amp;雪 &lt;", "雨&amp;雪 &lt;", "/a&amp;b", "/a&amp;b"},
    {"everything that ends an unquoted value", "\t\"'`", "\t\"'`", " \t\r\n\f\"'<>`",
     "%20%09%0D%0A%0C%22%27%3C%3E%60"},
    {"attribute smuggled in", "半夏", "半夏",
     "/mp3/2.mp3 onclick=alert(1) x=", "/mp3/2.mp3%20onclick=alert(1)%20x="},
    // 俓 is 82 5C, 丂 is 81 40: trail bytes are never the characters escaped,
    // and in an address each byte from 0x80 up is escaped on its own.
    {"double-byte characters", "俓丂<", "俓丂&lt;", "/下载/俓 丂", "/%CF%C2%D4%D8/%82\\%20%81@"},
    // The download page's own bytes, UTF-8, reach the site as they came.
    {"four-byte forms, and a UTF-8 address byte by byte", "첫눈 🌙>", "첫눈 🌙&gt;",
     "/\xE4\xB8\x8B\xE8\xBD\xBD/\xF0\x9F\x8C\x99.mp3", "/%E4%B8%8B%E8%BD%BD/%F0%9F%8C%99.mp3"},
    {"escaping starts at 0x80", "", "", "/\x7F\x80\xFF~", "/\x7F%80%FF~"},
    {"empty", "", "", "", ""},
};

TEST(ExportMarkupTest, EscapesOnlyWhatWouldAddMarkupOrBeMisread) {
  for (const MarkupCase& c : kCases) {
    EXPECT_EQ(TitleAsHtmlText(c.title), c.titleAsText) << c.name;
    EXPECT_EQ(AddressAsUnquotedValue(c.address), c.addressAsValue) << c.name;
  }
}

}  // namespace
}  // namespace cadenzo
