/*
 * Takes the program from command line to exit code: ParseArguments() fills the options, and Run()
 * calls Start(), loops over Frame() and ends with Shutdown(). Start() creates an EngineContext and
 * installs the services in it step by step; a failed step returns false and leaves the cleanup to
 * Shutdown(). Windowed runs measure real time and pump window events, while headless runs advance
 * a manual clock by a fixed step. The state shared by these methods lives in AppState inside the
 * context, so it disappears with it.
 */
#include "engine/runtime/Application.h"

#include "engine/core/QualitySettings.h"

#include "engine/core/EngineContext.h"
#include "engine/runtime/EngineTypes.h"

#include "engine/async/Scheduler.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/PhaseHooks.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Controls.h"
#include "engine/input/SdlInput.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiSystem.h"

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <chrono>
#include <thread>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>

namespace Engine {
namespace {

struct AppState {
    ApplicationOptions options;
    // Set only in headless runs; Frame() uses its presence to decide whether to move time by hand.
    std::shared_ptr<ManualClock> manualClock;
    /// The --script timeline; its finger events are dispatched before the frame they name.
    std::shared_ptr<Input::ScriptedInputSource> script;
    std::unique_ptr<Render::Window> window;
    bool started = false;
};

AppState& A() { return EngineContext::Current().Get<AppState>(); }

/// The context Start made and Shutdown drops: the only state the application keeps outside one.
std::unique_ptr<EngineContext>& OwnContext() {
    // Kept outside the context because A() needs a current context before it can find anything; a
    // null pointer here means the application is not started.
    static std::unique_ptr<EngineContext> context;
    return context;
}

void PrintUsage() {
    std::fprintf(stderr, "usage: ragdoll_sandbox [--headless] [--frames N] [--seed N] [--script FILE]\n"
                         "                       [--width W] [--height H] [--screenshot FILE]\n"
                         "  --screenshot FILE  with --frames N: writes a PNG of the last frame\n");
}

/// Largest window side accepted, in pixels.
constexpr long long MAX_WINDOW_SIDE = 16384;

/// A whole decimal number in [low, high]: no sign beyond a leading '-', no trailing text, no overflow.
bool ParseNumber(const char* text, unsigned long long low, unsigned long long high, unsigned long long& out) {
    if (!text || *text < '0' || *text > '9') return false; // strtoull would accept "-1" and " 1"
    char* end = nullptr;
    // strtoull sets errno on overflow but does not clear it on success, so a stale value would
    // reject a good number.
    errno = 0;
    out = std::strtoull(text, &end, 10);
    // `end` must sit on the terminator: "12x" stops at the x and is refused.
    return errno == 0 && end && *end == '\0' && out >= low && out <= high;
}

/// Declares the named controls listed in config/Controls.json.
void DeclareControls() {
    const std::string path = Content::ContentLoader::Root() + "/config/Controls.json";
    std::ifstream in(path);
    if (!in) {
        Log::Warning(path + ": no control list; every control read will be unknown");
        return;
    }
    try {
        // Parse errors, missing keys and wrong types all throw into the catch below, which logs
        // them and lets the start go on. Controls declared before the bad entry stay declared.
        auto doc = nlohmann::json::parse(in);
        for (auto& b : doc.at("buttons")) Input::Controls::DeclareButton(b.get<std::string>());
        for (auto& a : doc.at("axes"))
            Input::Controls::DeclareAxis(a.at("name").get<std::string>(), a.value("sensitivity", 3.0f),
                                         a.value("gravity", 3.0f));
    } catch (const std::exception& e) {
        Log::Error(path + ": " + e.what());
    }
}

/// Opens the window with its GL context and installs the GL renderer.
bool OpenWindow(const ApplicationOptions& o) {
    Render::WindowOptions window;
    window.Width = o.Width;
    window.Height = o.Height;
    // The window is stored before the renderer is installed, so if that fails Shutdown() still
    // finds it and closes it.
    A().window = Render::Window::Open(window);
    if (!A().window) return false;
    if (!Render::Renderer::InstallGl(*A().window)) {
        Log::Error("The renderer could not start");
        return false;
    }
    return true;
}

} // namespace

std::optional<ApplicationOptions> Application::ParseArguments(int argc, char** argv) {
    ApplicationOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        unsigned long long n = 0;
        bool badValue = false;
        // Checks and consumes the value after the current flag, leaving it in n. On failure i does
        // not move, the condition below is false, and the chain falls through to the final else,
        // which ends parsing.
        auto needValue = [&](unsigned long long low, unsigned long long high) {
            if (i + 1 >= argc) return false;
            if (!ParseNumber(argv[i + 1], low, high, n)) {
                std::fprintf(stderr, "%s: \"%s\" is not a whole number from %llu to %llu\n", arg.c_str(), argv[i + 1],
                             low, high);
                // Tells the final else that a precise message was already printed, so it adds only
                // the usage text.
                badValue = true;
                return false;
            }
            ++i;
            return true;
        };
        // Each upper bound also keeps the later cast lossless: a frame count fits long long and a
        // window side fits int.
        constexpr auto ANY = std::numeric_limits<unsigned long long>::max();
        if (arg == "--headless") o.Headless = true;
        else if (arg == "--frames" && needValue(0, std::numeric_limits<long long>::max()))
            o.Frames = static_cast<long long>(n);
        else if (arg == "--seed" && needValue(0, ANY)) o.Seed = static_cast<std::uint64_t>(n);
        else if (arg == "--width" && needValue(1, MAX_WINDOW_SIDE)) o.Width = static_cast<int>(n);
        else if (arg == "--height" && needValue(1, MAX_WINDOW_SIDE)) o.Height = static_cast<int>(n);
        else if (arg == "--script" && i + 1 < argc) o.ScriptFile = argv[++i];
        else if (arg == "--screenshot" && i + 1 < argc) o.ScreenshotFile = argv[++i];
        else {
            if (!badValue) std::fprintf(stderr, "unknown or incomplete argument: %s\n", arg.c_str());
            PrintUsage();
            return std::nullopt;
        }
    }
    // A negative frame count means run until the window closes, which leaves no known last frame
    // to capture. This is checked after the loop so the two flags may come in either order.
    if (!o.ScreenshotFile.empty() && o.Frames < 0) {
        std::fprintf(stderr, "--screenshot needs --frames N\n");
        PrintUsage();
        return std::nullopt;
    }
    return o;
}

bool Application::Start(const ApplicationOptions& options, const TypeRegistration& registerTypes) {
    // Starting again first tears down the previous run, so two contexts are not kept side by side.
    if (OwnContext()) Shutdown();
    // This has to precede the first A(), which reads its state from the current context.
    OwnContext() = std::make_unique<EngineContext>();
    auto& s = A();
    s.options = options;
    if (options.Headless) {
        // The same clock object is shared with Time, so advancing it in Frame() moves the engine's
        // time.
        s.manualClock = std::make_shared<ManualClock>();
        Time::Reset(s.manualClock);
    } else {
        Time::Reset(std::make_shared<SteadyClock>());
    }
    if (options.Seed) Random::Seed(*options.Seed);
    RegisterEngineTypes();
    if (registerTypes) registerTypes();

    // The root is set before the steps that read from it: the scene list, the control list and the
    // project template.
    Content::ContentLoader::SetRoot(options.ContentRoot.empty() ? Content::ContentLoader::DefaultRoot()
                                                                : options.ContentRoot);
    Content::ContentLoader::InstallSceneSource();
    if (SceneManager::BuildScenes().empty()) {
        // Reading the list has logged why (a missing or broken file, or an empty list).
        if (Content::ContentLoader::LastErrors().empty())
            Log::Error(Content::ContentLoader::Root() + "/scenes/Build.json: the build lists no scene");
        return false;
    }

    Async::Scheduler::Install();
    Input::Controls::Install();
    Input::SdlInput::SetUiTarget(&UI::UiSystem::InputTarget());
    DeclareControls();
    if (!options.ScriptFile.empty()) {
        try {
            // A script that cannot be loaded ends the start, unlike a broken control list, since
            // the run would lack its input.
            s.script = Input::ScriptedInputSource::FromFile(options.ScriptFile, true);
            Input::Controls::AddSource(s.script);
        } catch (const std::exception& e) {
            Log::Error(e.what());
            return false;
        }
    }
    if (options.Headless) Render::Renderer::InstallNull();
    else if (!OpenWindow(options)) return false;
    // Headless runs have no audio device; sounds still go through the service and play to nowhere.
    if (!options.Headless) Audio::AudioSystem::Initialize();

    // The project scope comes before the first scene and stays for the whole run.
    if (GameObject* projectTemplate = Content::ContentLoader::LoadTemplate(options.ProjectScopeTemplate)) {
        // The callback marks the new object to survive scene loads; the name is then copied from
        // the template.
        GameObject* project = SceneManager::Instantiate(*projectTemplate, nullptr,
                                                        [](GameObject& go) { SceneManager::DontDestroyOnLoad(go); });
        project->SetName(projectTemplate->Name());
    } else {
        Log::Error("The project scope template \"" + options.ProjectScopeTemplate + "\" could not be loaded");
        return false;
    }
    SceneManager::LoadSceneNow(SceneManager::BuildScenes().front());
    s.started = true;
    return true;
}

void Application::Frame(float unscaledDelta) {
    // The clock moves before the frame runs, so the frame sees the time it is meant to simulate.
    if (auto& clock = A().manualClock) clock->Advance(unscaledDelta);
    // A scripted finger goes the way of a window's finger events: into the UI before the frame runs.
    if (auto& script = A().script)
        for (const Input::DeviceEvent& finger : script->TakeTouches(Time::FrameCount() + 1))
            Input::SdlInput::Dispatch(finger);
    FrameLoop::RunFrame(unscaledDelta);
}

void Application::Shutdown() {
    // Makes a second call harmless, and also a call after a Start() that failed before or after
    // making the context.
    if (!OwnContext()) return;
    auto& s = A();
    // Scene objects go first, while the scheduler, controls, tweens and renderer they may use
    // still exist.
    SceneManager::Reset();
    Async::Scheduler::Uninstall();
    Input::Controls::Reset();
    Tween::Tweens::Shutdown();
    PhaseHooks::Clear();
    Content::ContentLoader::ClearCache();
    UI::Font::CloseAll();
    Render::Renderer::Uninstall();
    Audio::AudioSystem::Shutdown();
    // The renderer is already uninstalled here, because its GL resources need the window's
    // context. The window in turn closes before SDL_Quit() ends the library it belongs to.
    if (s.window) {
        s.window.reset();
        SDL_Quit();
    }
    s.started = false;
    // Whatever the steps above left (the physics world and its settings, caches, facility state) goes here.
    OwnContext().reset();
}

int Application::Run(const ApplicationOptions& options, const TypeRegistration& registerTypes) {
    std::error_code ignored;
    // Removing an old picture makes the existence check at the end prove that this run wrote the
    // file. Errors are ignored, as there may be nothing to remove.
    if (!options.ScreenshotFile.empty()) std::filesystem::remove(options.ScreenshotFile, ignored);
    if (!Start(options, registerTypes)) {
        Shutdown();
        return 1;
    }
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (long long frame = 0; options.Frames < 0 || frame < options.Frames; ++frame) {
        float dt = options.HeadlessStep;
        if (!options.Headless) {
            if (!Input::SdlInput::PumpEvents()) break;
            const auto now = Clock::now();
            // Time since the previous frame began, so both its work and its sleep are counted.
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        // Requested before the frame it should capture: with 10 frames, that is index 9. With 0
        // frames the loop never runs, no picture is requested, and the check after Shutdown()
        // returns 1.
        if (!options.ScreenshotFile.empty() && frame == options.Frames - 1)
            Render::Renderer::RequestScreenshot(options.ScreenshotFile);
        Frame(dt);
        if (!options.Headless && QualitySettings::TargetFrameRate() > 0) {
            // Counted from the frame's start, not its end: at a target of 50 a frame is due after
            // 20 ms, so 12 ms of work leaves 8 ms of sleep. A late frame does not wait.
            const auto due = last + std::chrono::duration<double>(1.0 / QualitySettings::TargetFrameRate());
            std::this_thread::sleep_until(due);
        }
    }
    Shutdown();
    if (!options.ScreenshotFile.empty() && !std::filesystem::exists(options.ScreenshotFile, ignored)) {
        Log::Error("No screenshot was written to " + options.ScreenshotFile);
        return 1;
    }
    return 0;
}

} // namespace Engine
