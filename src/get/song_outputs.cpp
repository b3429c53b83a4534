#include "get/song_outputs.h"

#include "get/program_paths.h"
#include "get/utf8_text.h"
#include "scrape/address_export.h"
#include "scrape/export_file_name.h"
#include "scrape/file_replacement.h"

namespace cadenzo {
namespace {

// An output added to is read whole first: html to go on with its document,
// aria2 for the names its songs already have.
constexpr std::uint64_t kLargestReadBack = 64ull << 20;
constexpr std::string_view kAria2Name = "out=";

// The names of the songs an aria2 input file holds already.
void ReserveNamesIn(std::string_view file, UniqueFileNames& names) {
  while (!file.empty()) {
    const std::size_t end = file.find('\n');
    std::string_view line = file.substr(0, end);
    file = end == std::string_view::npos ? std::string_view() : file.substr(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == 0 || start == std::string_view::npos) continue;
    if (line.substr(start).starts_with(kAria2Name)) {
      names.Reserve(line.substr(start + kAria2Name.size()));
    }
  }
}

}  // namespace

SongOutputs::SongOutputs(Plan plan, const SiteEndpoints& site, ConsoleStream& out)
    : plan_(std::move(plan)), site_(site), out_(out) {}

std::string SongOutputs::BeginList(const Text& name) {
  // A list that ended without EndList (its output failed, or the run wound
  // down) leaves nothing open to the next.
  path_.reset();
  file_.Close();
  document_.clear();
  broken_.clear();
  if (plan_.toStandardOutput) return {};
  if (plan_.file) {
    path_ = plan_.file;
  } else {
    const Text extension(ExtensionOf(plan_.format));
    if (name.empty()) return "no name to give its file";
    const std::optional<std::filesystem::path> path =
        MayFitFileSystem(name + extension) ? ExportFilePath(name, extension) : std::nullopt;
    if (!path) return "no file can be named \"" + ForMessage(ShownUtf8(name) + extension) + "\"";
    path_ = path;
  }
  return WritesWhole() ? LoadDocument() : std::string();
}

std::string SongOutputs::Where() const {
  return path_ ? PathText(*path_) : std::string("standard output");
}

// An html export the run adds to goes on from the document it holds.
std::string SongOutputs::LoadDocument() {
  document_ = Text(kExportHeading);
  std::error_code error;
  const bool addTo = plan_.addToExisting || written_.count(*path_) != 0;
  if (!addTo || !std::filesystem::exists(*path_, error)) return {};
  AppendingFile existing;
  std::optional<Bytes> bytes;
  if (existing.Open(*path_, AppendingFile::Start::kKeep).empty()) {
    bytes = existing.ReadAll(kLargestReadBack);
  }
  if (!bytes) return "its file " + Where() + " cannot be read";
  if (!bytes->starts_with(kExportHeading)) {
    return Where() + " is there and holds no list of links; it is left as it is";
  }
  document_ = std::move(*bytes);
  return {};
}

UniqueFileNames& SongOutputs::NamesOf(const std::filesystem::path& path) {
  return names_[path];
}

std::string SongOutputs::OpenLineFile() {
  const bool addTo = plan_.addToExisting || written_.count(*path_) != 0;
  if (const std::string why =
          file_.Open(*path_, addTo ? AppendingFile::Start::kKeep : AppendingFile::Start::kEmpty);
      !why.empty()) {
    return Where() + ": " + why;
  }
  written_.insert(*path_);
  if (plan_.format == SongFormat::kAria2 && names_.count(*path_) == 0) {
    const std::optional<Bytes> held = file_.ReadAll(kLargestReadBack);
    if (!held) return Where() + " is too large to add to";
    ReserveNamesIn(*held, NamesOf(*path_));
  }
  if (file_.Size() == 0) {
    if (const std::string why = file_.Append(FormatHeader(plan_.format)); !why.empty()) {
      return Where() + ": " + why;
    }
  }
  return {};
}

std::string SongOutputs::Write(const SongRecord& song) {
  if (!broken_.empty()) return broken_;
  if (WritesWhole()) {
    document_ += ExportBlock(site_, song.address, song.title);
    return {};
  }
  const std::string link = ExportLink(site_, song.address);
  if (!path_) {
    std::string text;
    if (!outputStarted_) text = FormatHeader(plan_.format);
    outputStarted_ = true;
    text += SongLines(plan_.format, song, link, NamesOf({}));
    if (!out_.Write(text)) broken_ = "standard output cannot be written";
    return broken_;
  }
  if (!file_.IsOpen()) broken_ = OpenLineFile();
  if (broken_.empty()) {
    if (const std::string why = file_.Append(SongLines(plan_.format, song, link, NamesOf(*path_)));
        !why.empty()) {
      broken_ = Where() + ": " + why;
    }
  }
  return broken_;
}

std::string SongOutputs::EndList() {
  std::string why = broken_;
  if (why.empty() && WritesWhole() && path_) {
    if (ReplaceFileContents(*path_, document_)) {
      written_.insert(*path_);
    } else {
      why = Where() + " cannot be written";
    }
  } else if (why.empty() && path_ && !file_.IsOpen()) {
    why = OpenLineFile();
  } else if (why.empty() && !path_ && !outputStarted_) {
    outputStarted_ = true;
    if (!out_.Write(FormatHeader(plan_.format))) why = "standard output cannot be written";
  }
  // The next list reads back what it adds to; a file of its own keeps the
  // run's memory from growing with every list.
  file_.Close();
  document_.clear();
  document_.shrink_to_fit();
  if (!plan_.file && path_) names_.erase(*path_);
  return why;
}

}  // namespace cadenzo
