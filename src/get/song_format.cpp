/*
 * Looks formats up in kSongFormats by a linear scan either way. An unknown name gives nullopt, and
 * an unlisted format gives an empty extension.
 */
#include "get/song_format.h"

namespace cadenzo {

std::optional<SongFormat> SongFormatNamed(std::string_view name) {
  for (const SongFormatName& known : kSongFormats) {
    if (known.name == name) return known.format;
  }
  return std::nullopt;
}

std::string_view ExtensionOf(SongFormat format) {
  for (const SongFormatName& known : kSongFormats) {
    if (known.format == format) return known.extension;
  }
  return {};
}

}  // namespace cadenzo
