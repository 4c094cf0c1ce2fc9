// WebPlayer: the browser frontend itself, the timeline's player
// (timeline/player.h) over the page's host (page_host.h). It owns the page
// and the host, which outlive the player, and hands every call of the
// machine to the player; besides, it gives the page control now and then
// while the player hurries through a run (its survey, a seek), and tells the
// page when the program has ended for good (the viewer closed it at its end,
// rather than playing it again).
#pragma once

#include <memory>

#include "frontends/web/browser_keys.h"
#include "frontends/web/browser_page.h"
#include "frontends/web/page_host.h"
#include "machine/frontend.h"
#include "timeline/player.h"

namespace pc {

class WebPlayer final : public Frontend {
 public:
  WebPlayer(std::unique_ptr<BrowserPage> page, PlayerOptions options);

  void OnRunStart() override { player_.OnRunStart(); }
  void OnEvent(Micros t, const MachineEvent& event) override { player_.OnEvent(t, event); }
  void OnRetrace(Micros t, const Screen& screen, bool changed) override;
  void PollKeys(Micros now, KeySink& keys) override { player_.PollKeys(now, keys); }
  Micros NextKeyDue(Micros now) override { return player_.NextKeyDue(now); }
  Micros Deadline() const override { return player_.Deadline(); }
  bool QuitRequested() const override { return player_.QuitRequested(); }
  bool RestartRequested() const override { return player_.RestartRequested(); }
  void OnEnd(Micros t, int exit_code, const Screen& screen) override;
  void WriteConsole(std::string_view utf8) override { player_.WriteConsole(utf8); }

  // A key pressed on the picture, or elsewhere on the page; true when it was
  // for the player or the program (the page then leaves it alone).
  bool KeyDown(const BrowserKey& press) { return host_.KeyDown(press); }
  bool KeyDownOffPicture(const BrowserKey& press) { return host_.KeyDownOffPicture(press); }
  const Player& player() const { return player_; }

 private:
  std::unique_ptr<BrowserPage> page_;
  PageHost host_;
  Player player_;
};

}  // namespace pc
