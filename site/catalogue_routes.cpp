#include "site/catalogue_routes.h"

#include <cstdlib>

#include "site/catalogue_pages.h"
#include "site/song_tag.h"

namespace cadenzo::site {
namespace {

constexpr const char* kHtml = "text/html; charset=utf-8";

// The root the client reached, so that links lead back to the same server
// whatever port it was started on.
std::string RootOf(const httplib::Request& request) {
  const std::string host = request.get_header_value("Host");
  if (!host.empty()) return "http://" + host;
  return "http://" + request.local_addr + ":" + std::to_string(request.local_port);
}

// Like the site's scripts: a missing or unreadable page number is page 1.
int PageOf(const httplib::Request& request) {
  const int page = std::atoi(request.get_param_value("pages").c_str());
  return page < 1 ? 1 : page;
}

void ServeHtml(httplib::Response& response, const std::string& page) {
  response.set_content(page, kHtml);
}

void ServeNotFound(httplib::Response& response, const Catalogue& catalogue) {
  response.status = 404;
  ServeHtml(response, NotFoundPage(catalogue));
}

void ServeSong(const Catalogue& catalogue, const std::string& songId, httplib::Response& response) {
  const Song* song = catalogue.FindSong(songId);
  if (song == nullptr) return ServeNotFound(response, catalogue);
  ServeHtml(response, DownloadPage(catalogue, *song));
}

void ServeSongFile(const Catalogue& catalogue, const httplib::Request& request,
                   httplib::Response& response) {
  const Singer* singer = catalogue.FindSinger(request.matches[1]);
  const Song* song = catalogue.FindSong(request.matches[2]);
  if (singer == nullptr || song == nullptr || song->downloadPath != request.path) {
    return ServeNotFound(response, catalogue);
  }
  response.set_content(SongTag(song->title, singer->name), "audio/mpeg");
}

// Serves `handler` at `pattern`, unless the catalogue sends the request to a
// fault route instead.
void Route(httplib::Server& server, const char* pattern, const Catalogue& catalogue,
           httplib::Server::Handler handler) {
  server.Get(pattern, [&catalogue, handler = std::move(handler)](const httplib::Request& request,
                                                                 httplib::Response& response) {
    if (const std::string* fault = catalogue.FaultFor(request.target)) {
      return response.set_redirect(*fault);
    }
    handler(request, response);
  });
}

}  // namespace

void AddCatalogueRoutes(httplib::Server& server, const Catalogue& catalogue) {
  Route(server, "/", catalogue, [&catalogue](const httplib::Request&, httplib::Response& response) {
    ServeHtml(response, HomePage(catalogue));
  });
  Route(server, "/artist/songs.php", catalogue,
        [&catalogue](const httplib::Request& request, httplib::Response& response) {
          const Singer* singer = catalogue.FindSinger(request.get_param_value("singerid"));
          if (singer == nullptr) return ServeNotFound(response, catalogue);
          ServeHtml(response, SongListPage(catalogue, *singer, PageOf(request), RootOf(request)));
        });
  Route(server, "/album/list.php", catalogue,
        [&catalogue](const httplib::Request& request, httplib::Response& response) {
          const Singer* singer = catalogue.FindSinger(request.get_param_value("singerid"));
          if (singer == nullptr) return ServeNotFound(response, catalogue);
          ServeHtml(response, AlbumListPage(catalogue, *singer, PageOf(request)));
        });
  Route(server, R"(/album/index-(.+)\.shtml)", catalogue,
        [&catalogue](const httplib::Request& request, httplib::Response& response) {
          const Album* album = catalogue.FindAlbum(request.matches[1]);
          if (album == nullptr) return ServeNotFound(response, catalogue);
          ServeHtml(response, AlbumPage(catalogue, *album, RootOf(request)));
        });
  Route(server, "/download/download.php", catalogue,
        [&catalogue](const httplib::Request& request, httplib::Response& response) {
          ServeSong(catalogue, request.get_param_value("Productid"), response);
        });
  // The song links of the lists lead to the song's download page.
  Route(server, R"(/song/(.+)\.shtml)", catalogue,
        [&catalogue](const httplib::Request& request, httplib::Response& response) {
          ServeSong(catalogue, request.matches[1], response);
        });
  Route(server, "/song/", catalogue,
        [&catalogue](const httplib::Request& request, httplib::Response& response) {
          ServeSong(catalogue, request.get_param_value("song"), response);
        });
  Route(server, R"(/mp3/([^/]+)/([^/]+)\.mp3)", catalogue,
        [&catalogue](const httplib::Request& request, httplib::Response& response) {
          ServeSongFile(catalogue, request, response);
        });
}

}  // namespace cadenzo::site
