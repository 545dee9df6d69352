#include "engine/runtime/Application.h"

#include "engine/runtime/EngineTypes.h"

#include "engine/async/Scheduler.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/PhaseHooks.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Controls.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

namespace Engine {
namespace {

struct AppState {
    ApplicationOptions options;
    std::shared_ptr<ManualClock> manualClock;
    SDL_Window* window = nullptr;
    bool started = false;
};

AppState& A() {
    static AppState s;
    return s;
}

void PrintUsage() {
    std::fprintf(stderr,
                 "usage: ragdoll_sandbox [--headless] [--frames N] [--seed N] [--script FILE]\n"
                 "                       [--width W] [--height H]\n");
}

bool ParseNumber(const char* text, long long& out) {
    char* end = nullptr;
    out = std::strtoll(text, &end, 10);
    return end && *end == '\0' && end != text;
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
        auto doc = nlohmann::json::parse(in);
        for (auto& b : doc.at("buttons")) Input::Controls::DeclareButton(b.get<std::string>());
        for (auto& a : doc.at("axes"))
            Input::Controls::DeclareAxis(a.at("name").get<std::string>(), a.value("sensitivity", 3.0f),
                                         a.value("gravity", 3.0f));
    } catch (const std::exception& e) {
        Log::Error(path + ": " + e.what());
    }
}

bool OpenWindow(const ApplicationOptions& o) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("SDL could not start: ") + SDL_GetError());
        return false;
    }
    A().window = SDL_CreateWindow("Ragdoll Sandbox", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.Width, o.Height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!A().window) {
        Log::Error(std::string("The window could not be opened: ") + SDL_GetError());
        return false;
    }
    return true;
}

/// Pumps window events; false once the window was closed.
bool PumpEvents() {
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e))
        if (e.type == SDL_QUIT) open = false;
    return open;
}

} // namespace

std::optional<ApplicationOptions> Application::ParseArguments(int argc, char** argv) {
    ApplicationOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto needValue = [&](long long& out) {
            if (i + 1 >= argc || !ParseNumber(argv[i + 1], out)) return false;
            ++i;
            return true;
        };
        long long n = 0;
        if (arg == "--headless") o.Headless = true;
        else if (arg == "--frames" && needValue(n) && n >= 0) o.Frames = n;
        else if (arg == "--seed" && needValue(n) && n >= 0) o.Seed = static_cast<std::uint64_t>(n);
        else if (arg == "--width" && needValue(n) && n > 0) o.Width = static_cast<int>(n);
        else if (arg == "--height" && needValue(n) && n > 0) o.Height = static_cast<int>(n);
        else if (arg == "--script" && i + 1 < argc) o.ScriptFile = argv[++i];
        else {
            std::fprintf(stderr, "unknown or incomplete argument: %s\n", arg.c_str());
            PrintUsage();
            return std::nullopt;
        }
    }
    return o;
}

bool Application::Start(const ApplicationOptions& options, const TypeRegistration& registerTypes) {
    auto& s = A();
    s.options = options;
    if (options.Headless) {
        s.manualClock = std::make_shared<ManualClock>();
        Time::Reset(s.manualClock);
    } else {
        Time::Reset(std::make_shared<SteadyClock>());
    }
    if (options.Seed) Random::Seed(*options.Seed);
    RegisterEngineTypes();
    if (registerTypes) registerTypes();

    Content::ContentLoader::SetRoot(options.ContentRoot.empty() ? Content::ContentLoader::DefaultRoot() : options.ContentRoot);
    Content::ContentLoader::InstallSceneSource();
    if (SceneManager::BuildScenes().empty()) {
        Log::Error(Content::ContentLoader::Root() + "/scenes/Build.json: the build lists no scene");
        return false;
    }

    Async::Scheduler::Install();
    Input::Controls::Install();
    DeclareControls();
    if (!options.ScriptFile.empty()) {
        try {
            Input::Controls::AddSource(Input::ScriptedInputSource::FromFile(options.ScriptFile));
        } catch (const std::exception& e) {
            Log::Error(e.what());
            return false;
        }
    }
    if (!options.Headless && !OpenWindow(options)) return false;

    // The project scope comes before the first scene and stays for the whole run.
    if (GameObject* projectTemplate = Content::ContentLoader::LoadTemplate(options.ProjectScopeTemplate)) {
        GameObject* project = SceneManager::Instantiate(*projectTemplate, nullptr, [](GameObject& go) {
            SceneManager::DontDestroyOnLoad(go);
        });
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
    if (auto& clock = A().manualClock) clock->Advance(unscaledDelta);
    FrameLoop::RunFrame(unscaledDelta);
}

void Application::Shutdown() {
    auto& s = A();
    SceneManager::Reset();
    Async::Scheduler::Uninstall();
    Input::Controls::Reset();
    PhaseHooks::Clear();
    Content::ContentLoader::ClearCache();
    if (s.window) {
        SDL_DestroyWindow(s.window);
        s.window = nullptr;
        SDL_Quit();
    }
    s.started = false;
}

int Application::Run(const ApplicationOptions& options, const TypeRegistration& registerTypes) {
    if (!Start(options, registerTypes)) {
        Shutdown();
        return 1;
    }
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (long long frame = 0; options.Frames < 0 || frame < options.Frames; ++frame) {
        float dt = options.HeadlessStep;
        if (!options.Headless) {
            if (!PumpEvents()) break;
            const auto now = Clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        Frame(dt);
    }
    Shutdown();
    return 0;
}

} // namespace Engine
