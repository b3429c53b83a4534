#pragma once

#include <string_view>

#include "app/app_state.h"
#include "app/ui_facilities.h"
#include "scrape/site_patterns.h"

namespace cadenzo {

// Where the confirmation says an export went, for a program that works in its
// own folder; one that works elsewhere names that folder (ExportPlace).
inline constexpr std::string_view kInProgramFolder = "程序目录下";

// The export document: this heading, then one block of markup a row.
inline constexpr std::string_view kExportHeading = "歌曲下载地址:";

// What a row's link leads to: the site's root, then the address, written so
// that nothing ends the link's target and the link stays on the site, leading
// to the bytes the download page gave.
Text ExportLink(const SiteEndpoints& site, const Text& address);

// The block of markup that the export writes for a row.
Text ExportBlock(const SiteEndpoints& site, const Text& address, const Text& title);

// Writes the rows of `list` as links into the working directory, in a file
// named after 编辑框2 plus ".html", and tells the user where it went: in
// `place`, the working directory as the user should look for it. The
// document stays in `addressText` (the heading alone when nothing was built).
// An empty name or one that would leave the working directory writes nothing;
// a failed write, or a file of that name that its user made read-only, is
// reported as such and leaves that file as it was. Titles are written as HTML
// text and addresses so that nothing ends the link's target and each link
// stays on the site, leading to the bytes its download page gave. Runs no
// window events.
void ExportAddressList(AppState& state, UiFacilities& ui, ListId list, const SiteEndpoints& site,
                       const Text& place = Text(kInProgramFolder));

}  // namespace cadenzo
