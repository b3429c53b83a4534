#include "shell/scraping_actions.h"

namespace cadenzo {

ShellActions ScrapingActions(const FlowContext& context, FlowSlots& flows,
                             const Text& exportPlace) {
  return {
      .fetchSingerSongs = [context,
                           &flows] { flows.Start(ListId::超级列表框2, FetchSingerSongs(context)); },
      .fetchSingerAlbums =
          [context, &flows] { flows.Start(ListId::超级列表框2, FetchSingerAlbums(context)); },
      .fetchAlbumSongs = [context,
                          &flows] { flows.Start(ListId::超级列表框3, FetchAlbumSongs(context)); },
      .exportAddressList =
          [context, exportPlace](ListId list) {
            ExportAddressList(context.state, context.ui, list, context.site, exportPlace);
          },
  };
}

}  // namespace cadenzo
