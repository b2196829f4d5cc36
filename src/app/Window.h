#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace sy {

class World;
class WorldRenderer;
class WindowInput;
class WindowFrameClock;
class Button;
class ZelvoBridge;

// How the game's window runs.
struct WindowOptions {
    std::string title = "Snackyard";
    int width = 540;  // points; the window is resizable and HiDPI-aware
    int height = 960;
    bool vsync = true;
    // When set, the frame after `frames` frames is saved to this PNG file and the window closes.
    std::string screenshotPath;
    int frames = 1;
    // Runs every frame after the window's input is in and before the world steps, with the
    // frame time the world is about to get: feed the autopilot or do per-frame work here.
    std::function<void(World&, double frameSeconds)> beforeStep;
    // Runs every frame right after the world stepped.
    std::function<void(World&)> afterStep;
    // Replaces the measured frame time (a replay gives the recorded one).
    std::function<double(double measured)> frameTime;
    // The player's presses on Button widgets and the window's focus changes, as they happen
    // (a recording keeps them).
    std::function<void(const Button&)> buttonClicked;
    std::function<void(bool focused)> focusChanged;
    std::function<void()> adCardClosed;  // the advertisement card's close button
    // False: the player's pointer, keys, clicks, focus and card closes do not reach the game
    // (a replay feeds them); closing the window still ends it.
    bool playerInput = true;
    // Runs inside the ImGui frame after the HUD is drawn, so that ImGui windows it opens (the
    // advertisement card) lie over everything. A press on such a window never reaches the game.
    std::function<void(World&)> overlay;
    // Font files to try in order for the widgets' texts; empty: the installed defaults
    // (WenQuanYi Micro Hei first).
    std::vector<std::string> fontFiles;
};

// The exit code of RunWindow when the window cannot run: no display, no OpenGL 3.3 context, or
// a screenshot that cannot be written. The reason is printed on stderr.
constexpr int kExitWindowFailed = 1;

// True when a window can be opened here (a display is reachable), to choose between the
// window and the headless run.
bool WindowAvailable();

// Opens the window and runs the world in it, one World::Step per frame with the measured frame
// time (clamped to 1/15 s), until the window is closed (which calls World::Quit), the game
// quits, or the screenshot is taken. Returns the process exit code.
int RunWindow(World& world, const WindowOptions& options);

// The SDL window with its OpenGL context and ImGui, and the frame loop. RunWindow is the way in;
// the class is public for tests that drive frames one by one.
class Window {
  public:
    explicit Window(WindowOptions options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window; false (with the reason on stderr) when it cannot.
    bool Open(World& world);
    // Runs frames until the end; returns the exit code.
    int Run(World& world);
    // One frame: events, step, draw, present. False when the loop should end.
    bool Frame(World& world);
    // The next frame is also saved to the options' screenshot path, and the loop goes on.
    void ShootNextFrame() { shootNext_ = true; }

    const WorldRenderer& renderer() const { return *renderer_; }
    glm::ivec2 framebufferSize() const { return framebuffer_; }
    int exitCode() const { return exitCode_; }
    // Framebuffer pixels along the bottom that the last frame's HUD left to the banner.
    float hudBottomInset() const { return hudBottomInset_; }

  private:
    bool End();
    void PumpEvents(World& world);
    void UpdateSizes();
    void ApplyFullscreen(World& world);
    void Draw(World& world);
    void DrawAds(ZelvoBridge& ads, bool banner);
    bool SaveScreenshot();
    void Pace(World& world);

    WindowOptions options_;
    bool sdlStarted_ = false;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window_{nullptr, nullptr};
    std::unique_ptr<void, void (*)(void*)> glContext_{nullptr, nullptr};
    bool imguiStarted_ = false;
    std::unique_ptr<WorldRenderer> renderer_;
    std::unique_ptr<WindowInput> input_;
    std::unique_ptr<WindowFrameClock> clock_;
    glm::ivec2 windowSize_{0};
    glm::ivec2 framebuffer_{0};
    int framesDrawn_ = 0;
    bool fullscreen_ = false;
    int exitCode_ = 0;
    float hudBottomInset_ = 0.0f;
    bool shootNext_ = false;
};

}  // namespace sy
