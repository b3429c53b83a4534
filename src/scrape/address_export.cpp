#include "scrape/address_export.h"

#include <optional>

#include "scrape/export_file_name.h"
#include "scrape/export_markup.h"
#include "scrape/file_replacement.h"

namespace cadenzo {
namespace {

constexpr int kTitleColumn = 1;
constexpr int kAddressColumn = 3;

}  // namespace

// Written straight after the root, an address such as "@other.example/x" or
// "down/1.mp3" would become part of the root's host or port and lead to
// another host, or nowhere. An empty address still links to the root itself.
Text ExportLink(const SiteEndpoints& site, const Text& address) {
  const bool fromRoot = address.empty() || address.front() == '/';
  return site.root + (fromRoot ? "" : "/") + AddressAsUnquotedValue(address);
}

Text ExportBlock(const SiteEndpoints& site, const Text& address, const Text& title) {
  return "\r\n<pre>\r\n<a href=" + ExportLink(site, address) + " target='_blank'>" +
         TitleAsHtmlText(title) + "</a>\r\n</pre>";
}

void ExportAddressList(AppState& state, UiFacilities& ui, ListId list, const SiteEndpoints& site,
                       const Text& place) {
  state.addressText = Text(kExportHeading);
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
        ExportBlock(site, rows.GetCell(row, kAddressColumn), rows.GetCell(row, kTitleColumn));
  }
  if (path && ReplaceFileContents(*path, state.addressText)) {
    ui.TellUser("已保存到," + place + fileName, kStyleNoIcon);
  } else {
    ui.TellUser("保存失败：" + fileName, kStyleError);
  }
}

}  // namespace cadenzo
