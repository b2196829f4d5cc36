#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/Recording.h"

namespace sy {

class Button;
class GameSession;
class World;

// --record: the seed and store the run starts from, every frame's input as the world gets it
// (with the window's frame times, button clicks, focus changes and advertisement cards closed),
// and a checksum of the game's state after each simulated second.
class Recorder {
  public:
    explicit Recorder(std::filesystem::path file) : file_(std::move(file)) {}

    // Once the services are in and before the scene is built: writes the start.
    bool Begin(GameSession& session, World& world, bool window, AdsMode ads, std::string* error);
    void ButtonClicked(const Button& button);
    void FocusChanged(bool focused) { focus_ = focused; }
    void AdCardClosed() { adCardClosed_ = true; }
    // Right before World::Step, with the frame time it gets.
    void BeforeStep(World& world, double seconds);
    void AfterStep(World& world);
    void End(World& world);

  private:
    std::filesystem::path file_;
    RecordingWriter writer_;
    std::vector<std::string> clicks_;
    std::optional<bool> focus_;
    bool adCardClosed_ = false;
    long long nextSecond_ = 1;
};

}  // namespace sy
