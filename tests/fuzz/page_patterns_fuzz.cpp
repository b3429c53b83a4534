// The guarded search finds exactly what Boost's own repeated search finds, with
// each of the site's four patterns, wherever plain Boost finishes within a
// small budget of steps.
#include <boost/regex.hpp>
#include <iterator>
#include <locale>

#include "fuzz_support.h"
#include "scrape/pattern_search.h"
#include "scrape/site_patterns.h"

// The markers and the 《》 of the album pattern are GBK in the program; the
// fuzzed build must carry the same bytes.
static_assert(cadenzo::kSongListMarker == "\xC8\xAB\xB2\xBF\xB8\xE8\xC7\xFA");
static_assert(cadenzo::kAlbumRowPattern.starts_with("<div class=\"left\">\xA1\xB6"));

namespace cadenzo {
namespace {

using fuzz::Require;

struct OutOfSteps {};

// A pointer into the page that counts every step and read, so that plain
// Boost's search can be given up where it would take too long. It is random
// access, as a plain pointer is, so Boost limits its own effort the same way.
class CountingIterator {
 public:
  using iterator_category = std::random_access_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  CountingIterator() = default;
  CountingIterator(const char* at, long* stepsLeft) : at_(at), stepsLeft_(stepsLeft) {}

  reference operator*() const {
    Spend();
    return *at_;
  }
  reference operator[](difference_type n) const { return *(*this + n); }
  CountingIterator& operator+=(difference_type n) {
    Spend();
    at_ += n;
    return *this;
  }
  CountingIterator& operator-=(difference_type n) { return *this += -n; }
  CountingIterator& operator++() { return *this += 1; }
  CountingIterator& operator--() { return *this += -1; }
  CountingIterator operator++(int) {
    CountingIterator before = *this;
    ++*this;
    return before;
  }
  CountingIterator operator--(int) {
    CountingIterator before = *this;
    --*this;
    return before;
  }
  friend CountingIterator operator+(CountingIterator it, difference_type n) { return it += n; }
  friend difference_type operator-(const CountingIterator& a, const CountingIterator& b) {
    return a.at_ - b.at_;
  }
  friend bool operator==(const CountingIterator& a, const CountingIterator& b) {
    return a.at_ == b.at_;
  }
  const char* Get() const { return at_; }

 private:
  void Spend() const {
    if (--*stepsLeft_ < 0) throw OutOfSteps{};
  }

  const char* at_ = nullptr;
  long* stepsLeft_ = nullptr;
};

constexpr long kStepBudget = 1'000'000;

// Boost's repeated search, each resuming at the end of the previous match;
// nullopt when it runs out of steps or gives up on the page itself.
std::optional<std::vector<MatchTexts>> PlainSearch(const boost::regex& regex,
                                                   std::string_view page) {
  long stepsLeft = kStepBudget;
  const CountingIterator begin(page.data(), &stepsLeft);
  const CountingIterator end(page.data() + page.size(), &stepsLeft);
  std::vector<MatchTexts> matches;
  boost::match_results<CountingIterator> match;
  try {
    for (CountingIterator from = begin;
         boost::regex_search(from, end, match, regex,
                             from == begin ? boost::match_default : boost::match_prev_avail);) {
      MatchTexts texts;
      for (const auto& group : match) {
        texts.push_back(group.matched ? Text(group.first.Get(), group.second.Get()) : Text());
      }
      matches.push_back(texts);
      from = match[0].second;
      if (match[0].first == match[0].second) break;
    }
  } catch (const OutOfSteps&) {
    return std::nullopt;
  } catch (const std::runtime_error&) {
    return std::nullopt;
  }
  return matches;
}

struct Pattern {
  boost::regex guarded;
  boost::regex plain;
};

std::vector<Pattern> SitePatterns() {
  const SiteEndpoints site{"http://127.0.0.1:8377"};
  std::vector<Pattern> patterns;
  for (const Text& text : {site.SongRowPattern(), site.AlbumSongPattern(), Text(kAlbumRowPattern),
                           Text(kDownloadLinkPattern)}) {
    Pattern pattern;
    CompilePattern(pattern.guarded, text);
    pattern.plain.imbue(std::locale::classic());
    pattern.plain.assign(text, boost::regex::perl | boost::regex::icase);
    patterns.push_back(std::move(pattern));
  }
  return patterns;
}

}  // namespace
}  // namespace cadenzo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace cadenzo;
  static const std::vector<Pattern> patterns = SitePatterns();
  const std::string_view page(reinterpret_cast<const char*>(data), size);
  for (const Pattern& pattern : patterns) {
    const std::vector<MatchTexts> found = FindAllMatches(pattern.guarded, page);
    if (const auto plain = PlainSearch(pattern.plain, page)) {
      Require(found == *plain, "the guarded search finds what Boost finds");
    }
  }
  return 0;
}
