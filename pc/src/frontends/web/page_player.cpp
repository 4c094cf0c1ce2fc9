/*
 * Builds the player over the page's host, noting the host's address before ownership moves into
 * the player.
 */
#include "frontends/web/page_player.h"

#include <utility>

namespace pc {

PagePlayer MakePagePlayer(std::unique_ptr<BrowserPage> page, PlayerOptions options) {
  auto host = std::make_unique<PageHost>(std::move(page));
  PageHost* keys_to = host.get();
  return {std::make_unique<Player>(std::move(host), std::move(options)), keys_to};
}

}  // namespace pc
