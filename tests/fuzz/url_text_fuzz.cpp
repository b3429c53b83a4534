// The slicing and URL helpers against their rules, spelt out over the plain
// character-stepping search.
#include "fuzz_support.h"
#include "reference_text.h"
#include "text/text_primitives.h"
#include "web/url_text.h"

namespace cadenzo {
namespace {

namespace ref = reference;
using fuzz::Require;

// Finds like FindText; an empty needle is found at the first byte of a text
// that is not empty. Where an empty needle is found after a later start is the
// unit tests' to pin, so the checks below never ask.
int FindAny(std::string_view text, std::string_view needle, int start, bool ignoreCase) {
  if (needle.empty()) return text.empty() ? -1 : 1;
  return ref::Find(text, needle, start, ignoreCase);
}

Text Between(std::string_view text, std::string_view open, std::string_view close, int start,
             bool caseSensitive) {
  const Text opening = ref::Replace(open, "#引号", "\"");
  const Text closing = ref::Replace(close, "#引号", "\"");
  const int p = FindAny(text, opening, start, !caseSensitive);
  if (p == -1) return Text();
  const std::size_t after = static_cast<std::size_t>(p) - 1 + opening.size();
  const std::string_view remainder = after < text.size() ? text.substr(after) : "";
  const int q = FindAny(remainder, closing, start, !caseSensitive);
  return q == -1 ? Text() : ref::Left(remainder, q - 1);
}

Text Host(std::string_view url) {
  Text host = ref::Replace(ref::Replace(url, "https://", ""), "http://", "");
  if (const int slash = ref::Find(host, "/"); slash != -1) host = ref::Left(host, slash - 1);
  if (const int colon = ref::Find(host, ":"); colon != -1) host = ref::Left(host, colon - 1);
  return ref::Lower(host);
}

Text Path(std::string_view url) {
  const int a = FindAny(url, Host(url), 1, true);
  const int b = ref::Find(url, "/", a, true);
  return b <= 0 ? Text("/") : Text(url.substr(static_cast<std::size_t>(b) - 1));
}

int Port(std::string_view url) {
  std::string_view hostAndPort = url;
  const bool http = EqualIgnoringCase(url.substr(0, 7), "http://");
  if (http) hostAndPort = url.substr(std::min<std::size_t>(7, url.size()));
  if (const int slash = ref::Find(url, "/", http ? 8 : 1, true); slash > 0) {
    hostAndPort = url.substr(http ? 7 : 0, static_cast<std::size_t>(slash) - (http ? 8 : 1));
  }
  const int colon = ref::Find(hostAndPort, ":", 1, true);
  return TextToInteger(colon > 0 ? hostAndPort.substr(static_cast<std::size_t>(colon)) : "80");
}

}  // namespace
}  // namespace cadenzo

// Fields: text (also read as a URL), start marker, end marker, settings (flags,
// start as two bytes).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace cadenzo;
  const auto fields = fuzz::Fields(data, size, 4);
  const std::string_view text = fields[0];
  const bool flag = fuzz::Setting(fields[3], 0) & 1;
  const int start = fuzz::Position(fields[3], 1);
  const bool plainStart = start <= 1 || (!fields[1].empty() && !fields[2].empty());
  if (plainStart) {
    Require(TextBetween(text, fields[1], fields[2], start, flag) ==
                Between(text, fields[1], fields[2], start, flag),
            "TextBetween");
  }
  if (start <= 1 || !fields[1].empty()) {
    const int p = FindAny(text, fields[1], std::max(start, 1), flag);
    Require(TextBefore(text, fields[1], start, flag) == (p == -1 ? "" : ref::Left(text, p - 1)),
            "TextBefore");
  }
  Require(UrlHost(text) == Host(text), "UrlHost");
  const Text path = UrlPath(text);
  Require(path == Path(text) && path.starts_with('/'), "UrlPath");
  Require(UrlPort(text) == Port(text), "UrlPort");
  return 0;
}
