#pragma once
// Start-up and the main loop: content, facilities, the project scope, the first scene, then frames
// until the window closes or the frame budget runs out.
#include "engine/content/ContentLoader.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Engine {

struct ApplicationOptions {
    /// No window, no GL context, no audio device.
    bool Headless = false;
    /// Stop after this many frames (negative: run until closed).
    long long Frames = -1;
    std::optional<std::uint64_t> Seed;
    /// A scripted input timeline (JSON) fed as an input source.
    std::string ScriptFile;
    int Width = 1280;
    int Height = 720;
    /// Frame step of headless runs, in seconds (real time advances by it too).
    float HeadlessStep = 1.0f / 60.0f;
    /// The content template holding the project's root scope, made before the first scene.
    std::string ProjectScopeTemplate = Content::ContentLoader::PROJECT_SCOPE_TEMPLATE;
    /// Content root; empty uses CONTENT_DIR or "content".
    std::string ContentRoot;
    /// With Frames: a PNG of the last frame is written here (needs a window).
    std::string ScreenshotFile;
};

class Application {
public:
    /// Registers the game's component and asset types (called before any content is read).
    using TypeRegistration = std::function<void()>;

    /// Runs the whole program; returns the process exit code.
    static int Run(const ApplicationOptions& options, const TypeRegistration& registerTypes);
    /// Parses the command line (--headless, --frames N, --seed N, --script FILE, --width W, --height H,
    /// --screenshot FILE).
    /// Returns nullopt and prints usage on a bad flag.
    static std::optional<ApplicationOptions> ParseArguments(int argc, char** argv);

    /// Start-up without the loop (tests): content, facilities, project scope, first scene.
    static bool Start(const ApplicationOptions& options, const TypeRegistration& registerTypes);
    /// One frame of the loop.
    static void Frame(float unscaledDelta);
    /// Tears everything down (scenes, scopes, facilities).
    static void Shutdown();
};

} // namespace Engine
