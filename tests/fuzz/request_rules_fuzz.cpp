// The worker's decisions from its record, and the cookies it collects from raw
// response headers.
#include "fuzz_support.h"
#include "reference_text.h"
#include "text/text_primitives.h"
#include "web/request_rules.h"

namespace cadenzo {
namespace {

namespace ref = reference;
using fuzz::Require;

constexpr std::string_view kSetCookie = "Set-Cookie: ";

bool Contains(std::string_view text, std::string_view name) {
  return ref::Find(text, name, 1, true) != -1;
}

// Anywhere, at a character start or not: a line the worker appends can follow
// a caller's text that ends in half a character.
bool HoldsBytes(std::string_view text, std::string_view name) {
  const auto folded = [](std::string_view bytes) {
    std::string all(bytes);
    for (char& c : all) c = ref::Fold(c);
    return all;
  };
  return folded(text).find(folded(name)) != std::string::npos;
}

void CheckHeaderText(const RequestParts& request) {
  const Text sent = CompleteHeaderText(request);
  const bool refererNo = Contains(request.headers, "RefererNo");
  const Text kept =
      refererNo ? ref::Replace(request.headers, "RefererNo", "", 1, 1) : Text(request.headers);
  Require(sent.starts_with(kept), "the caller's lines come first");
  Require(HoldsBytes(sent, "Accept") && HoldsBytes(sent, "Accept-Language"), "Accept lines");
  Require(refererNo || HoldsBytes(sent, "Referer"), "a Referer unless RefererNo");
  if (!request.cookies.empty()) {
    Require(sent.ends_with("Cookie: " + Text(request.cookies) + "\r\n\r\n"), "Cookie line last");
  }
}

void CheckFlags(std::string_view url, std::string_view cookies, bool follow) {
  const RequestFlags flags = FlagsFor(url, cookies, follow);
  Require(flags.secure == EqualIgnoringCase(url.substr(0, 8), "https://"), "https by scheme");
  if (flags.secure) Require(flags.useCookieStore && flags.followRedirects, "https flags");
}

// Each Set-Cookie line in order: the text before its ";" then ";", and a
// cookie named by what comes before its first "=", or nameless without one.
void CheckCookies(std::string_view raw) {
  const ReceivedCookies received = CollectCookies(raw);
  Text text;
  std::size_t next = 0;
  std::size_t begin = 0;
  while (begin < raw.size()) {
    std::string_view line = raw.substr(begin, raw.find('\n', begin) - begin);
    begin += line.size() + 1;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (!Contains(line, kSetCookie)) continue;
    const std::string_view cookieLine = line.substr(kSetCookie.size());
    const int semicolon = ref::Find(cookieLine, ";");
    text += (semicolon == -1 ? "" : ref::Left(cookieLine, semicolon - 1)) + ";";
    Require(next < received.cookies.size(), "a cookie for every line");
    const ReceivedCookie& cookie = received.cookies[next++];
    const int equals = ref::Find(cookieLine, "=");
    Require(equals == -1 ? cookie.name.empty() && cookie.data == cookieLine
                         : cookie.name + "=" + cookie.data == cookieLine &&
                               cookie.name.size() == static_cast<std::size_t>(equals) - 1,
            "cookie name and data");
    const Text stored = CookieStoreLine("h.test", cookie);
    Require(stored.starts_with(kSetCookie) && stored.find('\n') == Text::npos, "store line");
  }
  Require(next == received.cookies.size() && received.text == text, "collected cookies");
}

}  // namespace
}  // namespace cadenzo

// Fields: URL, method, header text, POST data, cookie text, raw response
// headers, settings (follow redirects).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace cadenzo;
  const auto fields = fuzz::Fields(data, size, 7);
  AgentFor(fields[2]);
  CheckHeaderText({.url = fields[0],
                   .method = fields[1],
                   .headers = fields[2],
                   .postData = fields[3],
                   .cookies = fields[4]});
  CheckFlags(fields[0], fields[4], fuzz::Setting(fields[6], 0) & 1);
  CheckCookies(fields[5]);
  return 0;
}
