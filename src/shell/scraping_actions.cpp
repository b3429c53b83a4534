#include "shell/scraping_actions.h"

namespace cadenzo {

ShellActions ScrapingActions(const FlowContext& context, UiFacilities& ui, FlowSlots& flows,
                             const Text& exportPlace) {
  return {
      .fetchSingerSongs = [context,
                           &flows] { flows.Start(ListId::超级列表框2, FetchSingerSongs(context)); },
      .fetchSingerAlbums =
          [context, &flows] { flows.Start(ListId::超级列表框2, FetchSingerAlbums(context)); },
      // The album right-clicked, kept by the right-click.
      .fetchAlbumSongs =
          [context, &flows] {
            flows.Start(ListId::超级列表框3,
                        FetchAlbumSongs(context, context.state.albumId, context.state.albumName));
          },
      .exportAddressList =
          [context, &ui, exportPlace](ListId list) {
            ExportAddressList(context.state, ui, list, context.site, exportPlace);
          },
  };
}

}  // namespace cadenzo
