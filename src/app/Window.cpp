/*
 * Opens an SDL window with an OpenGL context and ImGui, and runs the world in it frame by frame.
 * Each frame takes in events, steps the world, draws scene, HUD, ads and overlay in that order,
 * and then presents the result. The options' callbacks sit around the step, which lets a caller
 * record, replay or steer a run without the window knowing. Open must succeed before any frame
 * runs, since the frame code uses the renderer, input and clock without checking them. What Open
 * managed to start is undone by the destructor, even after a failure halfway.
 */
#include "app/Window.h"

#include <string>

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <cstdio>

#include "app/WindowFrameClock.h"
#include "app/WindowInput.h"
#include "app/WindowModule.h"
#include "app/WindowRumble.h"
#include "platform/core/World.h"
#include "platform/haptics/HapticsSystem.h"
#include "platform/render/Camera.h"
#include "platform/sdk/MernixSdk.h"
#include "render/AdCardPainter.h"
#include "render/PngImage.h"
#include "render/WorldRenderer.h"

namespace sy {

namespace {

// Seconds from an arbitrary start: only differences between two calls mean anything.
double Now() {
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

// Call it right after the SDL call that failed, as a later SDL error replaces the text.
void Complain(const char* what) {
    std::fprintf(stderr, "snackyard: %s: %s\n", what, SDL_GetError());
}

// Null when the world has no such SDK; Draw then leaves out the card and the banner.
ZelvoBridge* AdsOf(World& world) {
    MernixSdk* sdk = world.GetSystem<MernixSdk>();
    return sdk ? &sdk->zelvoBridge() : nullptr;
}

void PlugInRumble(World& world) {
    HapticsSystem* haptics = world.GetSystem<HapticsSystem>();
    // The system is added when the world lacks one, so that the gamepad sink has somewhere to go.
    if (!haptics) haptics = &world.AddSystem<HapticsSystem>();
    haptics->SetRumbleSink(std::make_unique<GamepadRumble>());
}

}  // namespace

bool WindowAvailable() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (!DisplayNamed()) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // Without a display SDL still starts its off-screen and dummy drivers; nobody would see those.
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string name = driver ? driver : "";
    bool usable = !name.empty() && name != "offscreen" && name != "dummy" && name != "evdev";
    // A usable driver stays up for the window: connecting to the display twice costs time.
    if (!usable) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return usable;
}

int RunWindow(World& world, const WindowOptions& options) {
    Window window(options);
    if (!window.Open(world)) return kExitWindowFailed;
    return window.Run(world);
}

Window::Window(WindowOptions options) : options_(std::move(options)) {}

Window::~Window() {
    // GL objects go before their context, the context before its window.
    renderer_.reset();
    // Each flag is set only once its part is up, so a window whose Open failed early does not shut
    // down what never started.
    if (imguiStarted_) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    glContext_.reset();
    window_.reset();
    // SDL_Quit ends every subsystem whatever its count of starts, including a video driver that
    // WindowAvailable left running.
    if (sdlStarted_) SDL_Quit();
}

bool Window::Open(World& world) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Complain("cannot open a window (no display?)");
        return false;
    }
    sdlStarted_ = true;
    // The attributes act on windows and contexts made afterwards, so they must come before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    auto flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_ = {SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, options_.width, options_.height, flags),
               &SDL_DestroyWindow};
    if (!window_) {
        Complain("cannot open a window");
        return false;
    }
    SDL_SetWindowMinimumSize(window_.get(), 180, 320);
    glContext_ = {SDL_GL_CreateContext(window_.get()), &SDL_GL_DeleteContext};
    if (!glContext_) {
        Complain("cannot get an OpenGL 3.3 core context");
        return false;
    }
    SDL_GL_MakeCurrent(window_.get(), glContext_.get());
    // Without vertical sync (or when the display refuses it) Pace holds the frame rate.
    SDL_GL_SetSwapInterval(options_.vsync ? 1 : 0);

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the game's windows keep no layout file
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window_.get(), glContext_.get());
    ImGui_ImplOpenGL3_Init("#version 330 core");
    ImGui_ImplOpenGL3_CreateDeviceObjects();
    imguiStarted_ = true;

    renderer_ = options_.fontFiles.empty() ? std::make_unique<WorldRenderer>()
                                           : std::make_unique<WorldRenderer>(options_.fontFiles);
    input_ = std::make_unique<WindowInput>(world);
    input_->onButtonClicked = options_.buttonClicked;
    input_->onFocusChanged = options_.focusChanged;
    clock_ = std::make_unique<WindowFrameClock>();
    PlugInRumble(world);
    // Must follow the making of input_, which is handed the sizes; the first frame then starts
    // with valid ones.
    UpdateSizes();
    return true;
}

int Window::Run(World& world) {
    while (Frame(world)) {
    }
    return exitCode_;
}

bool Window::Frame(World& world) {
    PumpEvents(world);
    // Closing ends the loop before the step, so the world does not advance in that frame.
    if (input_->closeRequested()) {
        world.Quit();
        return End();
    }
    UpdateSizes();
    input_->UpdateStick();
    // The clock ticks even when frameTime replaces its result, because Pace counts the wait from
    // this tick.
    double dt = clock_->Tick(Now());
    if (options_.frameTime) dt = options_.frameTime(dt);
    if (options_.beforeStep) options_.beforeStep(world, dt);
    world.Step(dt);
    if (options_.afterStep) options_.afterStep(world);
    if (world.quitRequested()) return End();
    ApplyFullscreen(world);
    Draw(world);
    ++framesDrawn_;
    // Counted after the increment: with `frames` at 3 the third drawn frame is the one saved, and
    // 0 or less counts as 1.
    bool last = !options_.screenshotPath.empty() && framesDrawn_ >= std::max(1, options_.frames);
    // The picture is read before the swap, after which the back buffer's content is undefined.
    if ((last || shootNext_) && !SaveScreenshot()) exitCode_ = kExitWindowFailed;
    shootNext_ = false;
    SDL_GL_SwapWindow(window_.get());
    // Gamepads are welcome but not needed: looking for them waits until the first frame is up
    // (the ones found then arrive as device events).
    if (framesDrawn_ == 1) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    // Returns without End, which would report the screenshot just attempted as never reached.
    if (last) {
        world.Quit();
        return false;
    }
    Pace(world);
    return true;
}

// The loop ends before the asked screenshot was taken: that is a failure to say.
bool Window::End() {
    // Both calls to End come before the frame's screenshot step, so a path set here means that the
    // asked picture is still missing.
    if (!options_.screenshotPath.empty()) {
        std::fprintf(stderr,
                     "snackyard: the game ended after %d frames, before the screenshot %s was "
                     "taken after %d\n",
                     framesDrawn_, options_.screenshotPath.c_str(), std::max(1, options_.frames));
        exitCode_ = kExitWindowFailed;
    }
    return false;
}

void Window::PumpEvents(World& world) {
    (void)world;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // ImGui gets every event, also in a replay; only what goes on to the game is filtered
        // below.
        ImGui_ImplSDL2_ProcessEvent(&e);
        bool closing = e.type == SDL_QUIT ||
                       (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE);
        if (options_.playerInput || closing)
            input_->Handle(e, renderer_->ui(), ImGui::GetIO().WantCaptureMouse);
    }
}

// The game asks (its settings, F11); a display that refuses leaves the window as it is.
void Window::ApplyFullscreen(World& world) {
    bool wanted = world.settings().fullscreen;
    if (wanted == fullscreen_) return;
    // Noted before the attempt, so a refusal is reported once and not tried again on every frame.
    fullscreen_ = wanted;
    if (SDL_SetWindowFullscreen(window_.get(), wanted ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Complain("cannot switch fullscreen");
}

void Window::UpdateSizes() {
    // The window is measured in points and the framebuffer in pixels, which differ on a HiDPI
    // display. Asking on each frame picks up resizes and moves between displays.
    SDL_GetWindowSize(window_.get(), &windowSize_.x, &windowSize_.y);
    SDL_GL_GetDrawableSize(window_.get(), &framebuffer_.x, &framebuffer_.y);
    input_->SetSizes(windowSize_, framebuffer_);
}

void Window::Draw(World& world) {
    ZelvoBridge* ads = AdsOf(world);
    // Pixels per point: a 540-point window with a 1080-pixel framebuffer gives 2. A window of zero
    // size falls back to 1 instead of dividing by zero.
    glm::vec2 scale = windowSize_.x > 0 && windowSize_.y > 0
                          ? glm::vec2(framebuffer_) / glm::vec2(windowSize_)
                          : glm::vec2(1.0f);
    // The banner has a strip of its own: the HUD is laid out above it.
    const bool banner = ads && ads->bannerVisible() && ads->card().kind == AdKind::None;
    const float bannerPoints = banner ? AdCardPainter::BannerHeight(glm::vec2(windowSize_)) : 0.0f;
    hudBottomInset_ = bannerPoints * scale.y;
    // Set without a banner too: the inset is then 0 and the HUD gets the strip back.
    renderer_->SetBottomInset(hudBottomInset_);
    renderer_->Prepare(world, framebuffer_);
    glViewport(0, 0, framebuffer_.x, framebuffer_.y);
    glClearColor(0.55f, 0.78f, 0.95f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    renderer_->DrawScene(world, framebuffer_);

    // Both backends start their frame before ImGui::NewFrame, which needs the display size and
    // input they supply.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    renderer_->DrawUi(world, scale);
    if (ads) DrawAds(*ads, banner);
    if (options_.overlay) options_.overlay(world);
    ImGui::Render();
    glViewport(0, 0, framebuffer_.x, framebuffer_.y);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

// The simulated SDK's card and banner; the card's close button closes it in the SDK, which
// reports the outcome on the next frame.
void Window::DrawAds(ZelvoBridge& ads, bool banner) {
    AdCardPainter painter(renderer_->fonts().font());
    const glm::vec2 display(windowSize_);
    if (banner) painter.PaintBanner(ads.bannerPlacement(), display);
    // PaintCard stands first in the condition so that the card is drawn even when the player's
    // clicks are ignored, as in a replay.
    if (painter.PaintCard(ads.card(), display) && options_.playerInput) {
        // The callback runs before Close, so a recording notes the press before the SDK's state
        // changes.
        if (options_.adCardClosed) options_.adCardClosed();
        ads.Close();
    }
}

bool Window::SaveScreenshot() {
    PngImage image;
    image.width = framebuffer_.x;
    image.height = framebuffer_.y;
    image.rgb.resize(size_t(image.width) * size_t(image.height) * 3);
    std::vector<std::uint8_t> bottomUp(image.rgb.size());
    // By default GL pads rows to 4 bytes: at 541 pixels a row of 1623 bytes would take 1624,
    // slanting the picture and running past the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, image.width, image.height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    size_t row = size_t(image.width) * 3;
    // GL gives the bottom row first and the image wants the top one, so at a height of 960 row 0
    // is copied from row 959.
    for (int y = 0; y < image.height; ++y)
        std::copy_n(bottomUp.data() + size_t(image.height - 1 - y) * row, row,
                    image.rgb.data() + size_t(y) * row);
    std::string error;
    if (image.Save(options_.screenshotPath, error)) return true;
    std::fprintf(stderr, "snackyard: cannot write the screenshot %s: %s\n",
                 options_.screenshotPath.c_str(), error.c_str());
    return false;
}

void Window::Pace(World& world) {
    double wait = clock_->WaitBeforeNextFrame(Now(), world.settings().targetFrameRate);
    // Waits of half a millisecond or less are skipped. The cast drops the fraction, so 0.0052 s
    // asks for 5 ms and leans towards waking early.
    if (wait > 0.0005) SDL_Delay(Uint32(wait * 1000.0));
}

}  // namespace sy
