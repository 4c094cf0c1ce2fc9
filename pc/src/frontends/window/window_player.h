// WindowPlayer: the window frontend itself, a Player (timeline/player.h)
// over a WindowHost, owning both so that the host outlives the player. The
// player decides what plays when; the host shows, sounds and listens.
#pragma once

#include <memory>

#include "frontends/window/window_host.h"
#include "machine/frontend.h"
#include "timeline/player.h"

namespace pc {

class WindowPlayer final : public Frontend {
 public:
  WindowPlayer(std::unique_ptr<WindowHost> host, const PlayerOptions& options)
      : host_(std::move(host)), player_(*host_, options) {}

  void OnRunStart() override { player_.OnRunStart(); }
  void OnEvent(Micros t, const MachineEvent& event) override { player_.OnEvent(t, event); }
  void OnRetrace(Micros t, const Screen& screen, bool changed) override {
    player_.OnRetrace(t, screen, changed);
  }
  void PollKeys(Micros now, KeySink& keys) override { player_.PollKeys(now, keys); }
  Micros NextKeyDue(Micros now) override { return player_.NextKeyDue(now); }
  Micros Deadline() const override { return player_.Deadline(); }
  bool QuitRequested() const override { return player_.QuitRequested(); }
  bool RestartRequested() const override { return player_.RestartRequested(); }
  void WriteConsole(std::string_view utf8) override { player_.WriteConsole(utf8); }
  void OnEnd(Micros t, int exit_code, const Screen& screen) override {
    player_.OnEnd(t, exit_code, screen);
  }

  WindowHost& host() { return *host_; }
  const Player& player() const { return player_; }

 private:
  std::unique_ptr<WindowHost> host_;  // before the player: made first, gone last
  Player player_;
};

}  // namespace pc
