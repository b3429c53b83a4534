#pragma once

#include <curl/curl.h>

#include <string_view>

namespace cadenzo {

// The process-wide HTTP layer: libcurl initialised once, and one cookie store
// that every request of the process shares. Neither is ever torn down, so
// nothing that ends late while the process ends finds it gone.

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

}  // namespace cadenzo
