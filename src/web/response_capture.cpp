#include "web/response_capture.h"

#include <bit>
#include <string_view>

namespace cadenzo {
namespace {

// Returning less than was delivered makes libcurl stop with a write error.
std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* destination) {
  auto& response = *static_cast<Response*>(destination);
  const std::size_t bytes = size * count;
  response.bytesReceived += bytes;
  if (bytes > kBodyLimitBytes - response.body.size()) {
    response.tooLarge = true;
    return 0;
  }
  // Grown to powers of two, which the limit is, a body that reaches the limit
  // was last copied from half of it; doubling from an odd first size could
  // copy nearly the whole limit into twice its room.
  const std::size_t needed = response.body.size() + bytes;
  if (needed > response.body.capacity()) response.body.reserve(std::bit_ceil(needed));
  response.body.append(data, bytes);
  return bytes;
}

std::size_t AppendHeaderLine(char* data, std::size_t size, std::size_t count, void* destination) {
  auto& response = *static_cast<Response*>(destination);
  std::string_view line(data, size * count);
  response.bytesReceived += line.size();
  if (line.starts_with("HTTP/")) response.rawHeaders.clear();
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  response.rawHeaders.append(line).append("\r\n");
  return size * count;
}

}  // namespace

void CaptureResponse(CURL* handle, Response& response) {
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &AppendBody);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &response);
  curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &AppendHeaderLine);
  curl_easy_setopt(handle, CURLOPT_HEADERDATA, &response);
}

}  // namespace cadenzo
