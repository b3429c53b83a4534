#include "shell/scraping_actions.h"

#include "scrape/address_export.h"

namespace cadenzo {

ShellActions ScrapingActions(const FlowContext& context, FlowSlots& flows) {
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
          [context](ListId list) {
            ExportAddressList(context.state, context.ui, list, context.site);
          },
  };
}

}  // namespace cadenzo
