// The browser frontend as the page's program makes it (web_frontend.cpp):
// the timeline's player (timeline/player.h) over the page's host
// (page_host.h), which owns the page. The host is handed back beside the
// player for the page's key listeners, which give it the presses.
#pragma once

#include <memory>

#include "frontends/web/browser_page.h"
#include "frontends/web/page_host.h"
#include "timeline/player.h"

namespace pc {

struct PagePlayer {
  std::unique_ptr<Player> player;
  PageHost* host = nullptr;  // the player's
};

PagePlayer MakePagePlayer(std::unique_ptr<BrowserPage> page, PlayerOptions options);

}  // namespace pc
