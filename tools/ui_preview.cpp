// Renders one UI template at a given screen size to a PNG, for laying out screens by looking:
//
//   ui_preview TEMPLATE WIDTH HEIGHT OUT.png [--content DIR] [--canvas CANVAS_TEMPLATE] [--frames N]
//   e.g. xvfb-run -a -s '-screen 0 2560x2560x24' build/tools/ui_preview templates/ui/PlayerInputView 1080 2400 hud.png
//
// The template is placed under a copy of the canvas template (default: a plain canvas scaled with the
// screen from a 1920x1080 reference, matching width and height halfway, as the game's canvas) in an
// otherwise empty scene, and drawn by the game's renderer in a real window after N frames (default 3), so
// layout groups and anchors have settled. Components that need the running game's services stay as their
// template leaves them. Needs a display (Xvfb on a headless machine). Exit code 0 when the PNG was written.
#include "tools/support/WindowedGame.h"

#include "engine/async/Scheduler.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

using namespace Engine;

namespace {

constexpr int MAX_SIDE = 16384;

struct Options {
    std::string Template;
    int Width = 0;
    int Height = 0;
    std::string Out;
    std::string Content;
    std::string Canvas;
    int Frames = 3;
};

void Usage() {
    std::fprintf(stderr, "usage: ui_preview TEMPLATE WIDTH HEIGHT OUT.png [--content DIR] [--canvas TEMPLATE] "
                         "[--frames N]\n");
}

/// A whole number in [low, high], or -1.
int ParseSide(const char* text, int low, int high) {
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (!end || *end != '\0' || n < low || n > high) return -1;
    return static_cast<int>(n);
}

bool Parse(int argc, char** argv, Options& o) {
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--content" || arg == "--canvas" || arg == "--frames") && i + 1 < argc) {
            const char* value = argv[++i];
            if (arg == "--content") o.Content = value;
            else if (arg == "--canvas") o.Canvas = value;
            else if ((o.Frames = ParseSide(value, 1, 600)) < 0) return false;
        } else if (positional == 0) {
            o.Template = arg, ++positional;
        } else if (positional == 1 || positional == 2) {
            const int side = ParseSide(argv[i], 1, MAX_SIDE);
            if (side < 0) {
                std::fprintf(stderr, "\"%s\" is not a screen side from 1 to %d\n", argv[i], MAX_SIDE);
                return false;
            }
            (positional == 1 ? o.Width : o.Height) = side;
            ++positional;
        } else if (positional == 3) {
            o.Out = arg, ++positional;
        } else {
            return false;
        }
    }
    return positional == 4;
}

/// The canvas the template goes under: a copy of `canvasTemplate`, or a plain one like the game's.
GameObject* MakeCanvas(const std::string& canvasTemplate) {
    if (!canvasTemplate.empty()) {
        GameObject* source = Content::ContentLoader::LoadTemplate(canvasTemplate);
        if (!source) return nullptr;
        GameObject* copy = SceneManager::Instantiate(*source);
        if (!copy->GetComponent<UI::Canvas>()) {
            Log::Error("ui_preview: the canvas template \"" + canvasTemplate + "\" has no Canvas");
            return nullptr;
        }
        return copy;
    }
    GameObject* go = GameObject::Create("PreviewCanvas");
    go->AddComponent<UI::RectTransform>();
    auto* canvas = go->AddComponent<UI::Canvas>();
    canvas->SetScaleMode(UI::CanvasScaleMode::ScaleWithScreenSize);
    canvas->SetReferenceResolution(Vector2(1920, 1080));
    canvas->SetMatchWidthOrHeight(0.5f);
    return go;
}

int Preview(const Options& o) {
    Tools::WindowedGame game(o.Content.empty() ? Content::ContentLoader::DefaultRoot() : o.Content, "ui_preview",
                             o.Width, o.Height);
    if (!game.Ok()) return 1;

    int code = 1;
    GameObject* source = Content::ContentLoader::LoadTemplate(o.Template);
    GameObject* canvas = source ? MakeCanvas(o.Canvas) : nullptr;
    if (source && canvas) {
        SceneManager::Instantiate(*source, &canvas->GetTransform());
        std::error_code ignored;
        std::filesystem::remove(o.Out, ignored);
        for (int frame = 0; frame < o.Frames; ++frame) {
            if (frame == o.Frames - 1) Render::Renderer::RequestScreenshot(o.Out);
            FrameLoop::RunFrame(1.0f / 60.0f);
        }
        if (std::filesystem::exists(o.Out, ignored)) {
            std::printf("wrote %s (%dx%d)\n", o.Out.c_str(), o.Width, o.Height);
            code = 0;
        } else {
            Log::Error("ui_preview: no picture was written to " + o.Out);
        }
    }
    return code;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        Usage();
        return 2;
    }
    EngineContext context;
    return Preview(options);
}
