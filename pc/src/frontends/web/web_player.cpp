/*
 * Forwards retraces and the run's end to the player, yielding to the page beforehand if that is
 * due.
 */
#include "frontends/web/web_player.h"

#include <utility>

namespace pc {

WebPlayer::WebPlayer(std::unique_ptr<BrowserPage> page, PlayerOptions options)
    : page_(std::move(page)), host_(*page_), player_(host_, options) {}

void WebPlayer::OnRetrace(Micros t, const Screen& screen, bool changed) {
  host_.StayResponsive();
  player_.OnRetrace(t, screen, changed);
}

void WebPlayer::OnEnd(Micros t, int exit_code, const Screen& screen) {
  player_.OnEnd(t, exit_code, screen);
  // Asked only after the player's OnEnd, which comes first.
  if (!player_.RestartRequested()) page_->Ended(exit_code);
}

}  // namespace pc
