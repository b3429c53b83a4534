#include "site/hostile_routes.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace cadenzo::site {
namespace {

constexpr const char* kTextType = "text/plain";
constexpr const char* kHtmlType = "text/html; charset=utf-8";
constexpr std::size_t kChunkBytes = 64 * 1024;
constexpr std::chrono::milliseconds kPaceStep{100};

// A missing or unreadable number is `fallback`.
std::size_t NumberParam(const httplib::Request& request, const char* name, std::size_t fallback) {
  const std::string value = request.get_param_value(name);
  char* end = nullptr;
  const unsigned long long number = std::strtoull(value.c_str(), &end, 10);
  return value.empty() || *end != '\0' ? fallback : static_cast<std::size_t>(number);
}

// Letters a to z over and over, counted from the start of the body.
std::string Letters(std::size_t offset, std::size_t length) {
  std::string letters(length, ' ');
  for (std::size_t i = 0; i < length; ++i) letters[i] = static_cast<char>('a' + (offset + i) % 26);
  return letters;
}

void AddLargeRoute(httplib::Server& http, const std::shared_ptr<RouteHold>& hold) {
  http.Get("/test/large", [hold](const httplib::Request& request, httplib::Response& response) {
    const std::size_t size = NumberParam(request, "bytes", 0);
    const std::size_t rate = NumberParam(request, "rate", 0);
    const std::size_t perStep = std::max<std::size_t>(1, rate * kPaceStep.count() / 1000);
    response.set_content_provider(
        size, kTextType,
        [hold, rate, perStep](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
          if (rate > 0 ? !hold->Sleep(kPaceStep) : hold->Released()) return false;
          const std::size_t end = offset + (rate > 0 ? std::min(length, perStep) : length);
          for (std::size_t at = offset; at < end; at += kChunkBytes) {
            const std::string chunk = Letters(at, std::min(kChunkBytes, end - at));
            if (!sink.write(chunk.data(), chunk.size())) return false;
            if (rate == 0) break;
          }
          return true;
        });
  });
}

void AddDripRoute(httplib::Server& http, const std::shared_ptr<RouteHold>& hold) {
  http.Get("/test/drip", [hold](const httplib::Request& request, httplib::Response& response) {
    const std::chrono::milliseconds pause(NumberParam(request, "ms", 500));
    response.set_chunked_content_provider(kTextType,
                                          [hold, pause](std::size_t, httplib::DataSink& sink) {
                                            return hold->Sleep(pause) && sink.write("x", 1);
                                          });
  });
}

// Deflates `remaining` letters a piece at a time, as the client reads, so the
// server never holds what the client would inflate.
class GzipBomb {
 public:
  explicit GzipBomb(std::size_t bytes) : remaining_(bytes) {
    deflateInit2(&stream_, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
  }
  ~GzipBomb() { deflateEnd(&stream_); }
  GzipBomb(const GzipBomb&) = delete;
  GzipBomb& operator=(const GzipBomb&) = delete;

  // The next piece of the compressed body; false once all of it was given.
  bool Next(std::string& piece) {
    if (finished_) return false;
    static const std::string input(1024 * 1024, 'a');
    const std::size_t bytes = std::min(remaining_, input.size());
    remaining_ -= bytes;
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    stream_.avail_in = static_cast<uInt>(bytes);
    const int flush = remaining_ == 0 ? Z_FINISH : Z_NO_FLUSH;
    piece.clear();
    char output[16 * 1024];
    int result = Z_OK;
    do {
      stream_.next_out = reinterpret_cast<Bytef*>(output);
      stream_.avail_out = sizeof output;
      result = deflate(&stream_, flush);
      piece.append(output, sizeof output - stream_.avail_out);
    } while (stream_.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
    finished_ = flush == Z_FINISH;
    return true;
  }

 private:
  z_stream stream_{};
  std::size_t remaining_;
  bool finished_ = false;
};

void AddGzipBombRoute(httplib::Server& http, const std::shared_ptr<RouteHold>& hold) {
  http.Get("/test/gzip-bomb", [hold](const httplib::Request& request, httplib::Response& response) {
    auto bomb = std::make_shared<GzipBomb>(NumberParam(request, "bytes", 0));
    response.set_header("Transfer-Encoding", "gzip");
    response.set_chunked_content_provider(
        kTextType, [hold, bomb](std::size_t, httplib::DataSink& sink) {
          if (hold->Released()) return false;
          std::string piece;
          if (!bomb->Next(piece)) {
            sink.done();
            return true;
          }
          return piece.empty() || sink.write(piece.data(), piece.size());
        });
  });
}

std::string RepeatedName(std::size_t bytes) {
  std::string name;
  name.reserve(bytes);
  while (name.size() + 3 <= bytes) name += "长";
  return name;
}

// One song entry of a song list page whose link text is `bytes` long, its
// title attribute short, so that the page stays within a client's limits.
std::string GiantSongEntry(const httplib::Request& request, std::size_t bytes) {
  return "<li class=\"No2\"><a href=\"http://" + request.get_header_value("Host") +
         "/song/99990001.shtml\" style=\"overflow:hidden;display:block;height:30px;width:"
         "120px;\" target=\"_blank\" title=\"长\">" +
         Letters(0, bytes) + "</a></li>\n";
}

void AddGiantTitleRoute(httplib::Server& http) {
  http.Get("/test/giant-title", [](const httplib::Request& request, httplib::Response& response) {
    response.set_content("<html><body><div class=\"songlist\">\n" +
                             GiantSongEntry(request, NumberParam(request, "bytes", 0)) +
                             "</div></body></html>\n",
                         kHtmlType);
  });
}

void AddPagerRoute(httplib::Server& http) {
  http.Get("/test/pager", [](const httplib::Request& request, httplib::Response& response) {
    const std::string name = request.has_param("name-bytes")
                                 ? RepeatedName(NumberParam(request, "name-bytes", 0))
                                 : "故障歌手";
    response.set_content("<html><head><title>" + name +
                             "的歌曲列表_听音乐</title></head><body>\n<div class=\"tabs\">"
                             "<span class=\"on\">全部歌曲</span><span>专辑大全</span></div>\n"
                             "<div class=\"pagenum\">第1页&nbsp;&nbsp;共" +
                             request.get_param_value("pages") + "页</div>\n</body></html>\n",
                         kHtmlType);
  });
}

}  // namespace

void AddHostileRoutes(httplib::Server& http, const std::shared_ptr<RouteHold>& hold) {
  AddLargeRoute(http, hold);
  AddDripRoute(http, hold);
  AddGzipBombRoute(http, hold);
  AddPagerRoute(http);
  AddGiantTitleRoute(http);
}

}  // namespace cadenzo::site
