#pragma once
// The game's window with its OpenGL 3.3 core context, multisampled (4x) where the display offers it,
// so edges of meshes and UI shapes are anti-aliased. SDL stays inside the .cpp. The window's events
// are drained by the input facility (engine/input/SdlInput.h), not here.
#include <memory>
#include <string>

namespace Engine::Render {

struct WindowOptions {
    std::string Title = "Ragdoll Sandbox";
    int Width = 1280;
    int Height = 720;
    /// Wait for the display's refresh on every swap.
    bool VSync = false;
    bool Resizable = true;
    /// Multisample anti-aliasing samples per pixel asked for; 0 turns it off.
    int Samples = 4;
};

class Window {
public:
    /// Opens the window and makes its GL context current; nullptr (with a logged reason) on failure.
    static std::unique_ptr<Window> Open(const WindowOptions& options);
    /// The window open now, or nullptr (headless runs).
    static Window* Main();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Shows the frame drawn since the last swap.
    void Swap();
    /// Size of the drawable area in pixels (may differ from the window size on high-DPI screens).
    int DrawableWidth() const;
    int DrawableHeight() const;
    void SetVSync(bool on);
    /// Samples per pixel of the window's framebuffer (0 when it is not multisampled).
    int Samples() const;
    /// The GL implementation's own description ("renderer, version").
    std::string GlDescription() const;

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

} // namespace Engine::Render
