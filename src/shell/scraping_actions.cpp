#include "shell/scraping_actions.h"

namespace cadenzo {

ShellActions ScrapingActions(const FlowContext& context, UiFacilities& ui, FlowSlots& flows,
                             const Text& exportPlace) {
  return {
      .fetchSingerSongs = [context,
                           &flows] { flows.Start(ListId::超级列表框2, FetchSingerSongs(context)); },
      .fetchSingerAlbums =
          [context, &flows] { flows.Start(ListId::超级列表框2, FetchSingerAlbums(context)); },
      .fetchAlbumSongs =
          [context, &ui, &flows] {
            const ReportList& albums = ui.List(ListId::超级列表框2);
            const int row = albums.SelectedRow();
            flows.Start(ListId::超级列表框3,
                        FetchAlbumSongs(context, albums.GetCell(row, 2), albums.GetCell(row, 1)));
          },
      .exportAddressList =
          [context, &ui, exportPlace](ListId list) {
            ExportAddressList(context.state, ui, list, context.site, exportPlace);
          },
  };
}

}  // namespace cadenzo
