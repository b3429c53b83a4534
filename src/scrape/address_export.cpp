#include "scrape/address_export.h"

#ifndef _WIN32
#include <unistd.h>
#endif

#include <optional>

#include "scrape/export_file_name.h"
#include "scrape/export_markup.h"
#include "scrape/file_replacement.h"

namespace cadenzo {
namespace {

constexpr std::string_view kHeading = "歌曲下载地址:";
constexpr int kTitleColumn = 1;
constexpr int kAddressColumn = 3;

// Written straight after the root, an address such as "@other.example/x" or
// "down/1.mp3" would become part of the root's host or port and lead to
// another host, or nowhere. An empty address still links to the root itself.
Text LinkTarget(const SiteEndpoints& site, const Text& address) {
  const bool fromRoot = address.empty() || address.front() == '/';
  return site.root + (fromRoot ? "" : "/") + AddressAsUnquotedValue(address);
}

Text AddressBlock(const SiteEndpoints& site, const Text& address, const Text& title) {
  return "\r\n<pre>\r\n<a href=" + LinkTarget(site, address) + " target='_blank'>" +
         TitleAsHtmlText(title) + "</a>\r\n</pre>";
}

// A name far longer than the file system takes fails as its write would, but
// without first turning megabytes into a path: the UTF-8 form of a name is at
// least half as long as its GBK form. Windows' limits are a rule of its names,
// which ExportFilePath applies.
bool MayFitFileSystem([[maybe_unused]] const Text& fileName) {
#ifdef _WIN32
  return true;
#else
  const long longest = pathconf(".", _PC_NAME_MAX);
  return longest <= 0 || fileName.size() <= 2 * static_cast<std::size_t>(longest);
#endif
}

}  // namespace

void ExportAddressList(AppState& state, UiFacilities& ui, ListId list, const SiteEndpoints& site,
                       const Text& place) {
  state.addressText = Text(kHeading);
  const Text name = ui.EditText(EditBoxId::编辑框2);
  if (name.empty()) {
    ui.TellUser("文件名未填写", kStyleError);
    return;
  }
  const Text fileName = name + Text(kExportFileSuffix);
  const bool mayFit = MayFitFileSystem(fileName);
  const std::optional<std::filesystem::path> path =
      mayFit ? ExportFilePath(name) : std::optional<std::filesystem::path>();
  if (mayFit && !path) {
    ui.TellUser("文件名不合法：" + name, kStyleError);
    return;
  }
  const ReportList& rows = ui.List(list);
  const int rowCount = rows.RowCount();
  for (int row = 0; row < rowCount; ++row) {
    state.addressText +=
        AddressBlock(site, rows.GetCell(row, kAddressColumn), rows.GetCell(row, kTitleColumn));
  }
  if (path && ReplaceFileContents(*path, state.addressText)) {
    ui.TellUser("已保存到," + place + fileName, kStyleNoIcon);
  } else {
    ui.TellUser("保存失败：" + fileName, kStyleError);
  }
}

}  // namespace cadenzo
