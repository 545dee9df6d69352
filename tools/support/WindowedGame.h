#pragma once
// The game's types and content with a real window and the GL renderer, for tools that draw a picture:
// set up on construction (Ok() tells whether the window and the renderer started), torn down on
// destruction. The engine context itself is the caller's.
#include "Scripts/GameTypes.h"

#include "engine/async/Scheduler.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiSystem.h"

#include <memory>
#include <string>

namespace Tools {

class WindowedGame {
public:
    WindowedGame(const std::string& contentRoot, const std::string& title, int width, int height) {
        Engine::Time::Reset(std::make_shared<Engine::SteadyClock>());
        Engine::RegisterEngineTypes();
        Game::RegisterTypes();
        Engine::Content::ContentLoader::SetRoot(contentRoot);
        Engine::Async::Scheduler::Install();
        Engine::Render::WindowOptions options;
        options.Title = title;
        options.Width = width;
        options.Height = height;
        options.Resizable = false;
        _window = Engine::Render::Window::Open(options);
        if (!_window) return;
        if (!Engine::Render::Renderer::InstallGl(*_window)) {
            Engine::Log::Error(title + ": the renderer could not start");
            _window.reset();
            return;
        }
        Engine::UI::UiSystem::SetScreenSize(Engine::Vector2(_window->DrawableWidth(), _window->DrawableHeight()));
    }
    ~WindowedGame() {
        Engine::SceneManager::Reset();
        Engine::Async::Scheduler::Uninstall();
        Engine::Content::ContentLoader::ClearCache();
        Engine::Render::Renderer::Uninstall();
        _window.reset();
    }
    WindowedGame(const WindowedGame&) = delete;
    WindowedGame& operator=(const WindowedGame&) = delete;

    bool Ok() const { return _window != nullptr; }

private:
    std::unique_ptr<Engine::Render::Window> _window;
};

} // namespace Tools
