#pragma once

#include <curl/curl.h>

#include <mutex>
#include <string_view>

namespace cadenzo {

// The process-wide HTTP layer: libcurl initialised once, one cookie store that
// every request of the process shares, and the reused handles of the plain
// fetchers. None of it is ever torn down, so a worker given up at a time-out
// may still finish with it while the process ends.

// Initialises libcurl on the first call; false when it cannot start.
bool CurlReady();

// A new easy handle for http and https only, with no proxy, no signals, the
// path sent as given, and a bound on redirects once they are switched on;
// nullptr when libcurl cannot start or give one.
CURL* NewHandle();

// Lets `handle` send the stored cookies for its host and store those it receives.
void UseCookieStore(CURL* handle);

// Puts a cookie into the store, given as a Set-Cookie line.
void StoreCookie(std::string_view setCookieLine);

// An easy handle, the multi handle it runs on, which holds its connection open
// between transfers, and the header list it sends. Null handles when libcurl
// could not give them.
struct SessionHandles {
  CURL* easy = nullptr;
  CURLM* multi = nullptr;
  curl_slist* headers = nullptr;

  bool Usable() const { return easy != nullptr && multi != nullptr; }
};
void CloseHandles(SessionHandles& handles);

// The handles a fetcher keeps for the life of the process, so that consecutive
// pages reuse their connection. A fetch borrows them for one transfer and no
// lock is held meanwhile: a fetch that finds them lent out (one started while
// another waits, or on another thread) is given handles of its own, closed when
// it is done.
class ReusedSession {
 public:
  using Opener = SessionHandles (*)();
  explicit ReusedSession(Opener open) : open_(open) {}

  // The session's handles, opened on first use or again after a failed
  // attempt; or handles of the borrower's own while those are lent out.
  class Loan {
   public:
    explicit Loan(ReusedSession& session);
    ~Loan();
    Loan(const Loan&) = delete;
    Loan& operator=(const Loan&) = delete;
    const SessionHandles& Handles() const { return handles_; }

   private:
    ReusedSession& session_;
    SessionHandles handles_;
    bool fromSession_ = false;
  };

 private:
  const Opener open_;
  std::mutex lock_;
  SessionHandles kept_;
  bool lent_ = false;
};

}  // namespace cadenzo
