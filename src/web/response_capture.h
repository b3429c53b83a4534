#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <cstdint>

#include "text/text.h"

namespace cadenzo {

// The largest response body any fetch accepts, counted on the bytes libcurl
// delivers after its own decoding. Real pages are around 100 KB; a body past
// this is taken as a failed fetch, so a hostile site cannot exhaust memory.
inline constexpr std::size_t kBodyLimitBytes = 16 * 1024 * 1024;

// What one transfer received.
struct Response {
  Bytes body;
  // Status line and header lines of the final response, each ending in "\r\n",
  // then the empty line that closed them; whole, however long.
  Text rawHeaders;
  // Header and body bytes delivered so far, for telling a dead-slow transfer.
  std::uint64_t bytesReceived = 0;
  // The body passed kBodyLimitBytes; the transfer stopped there.
  bool tooLarge = false;
};

// Makes `handle` append the body to `response`, up to kBodyLimitBytes, and keep
// the headers of the final response only (those of a redirect or an interim
// answer are dropped).
void CaptureResponse(CURL* handle, Response& response);

}  // namespace cadenzo
