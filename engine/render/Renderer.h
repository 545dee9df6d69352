#pragma once
// The renderer facility: one renderer draws each frame in FramePhase::Render. With a window it is the
// OpenGL forward renderer; headless runs install the null renderer, which touches no GL at all.
//
// Frame order of the GL renderer: shadow map of the main light (fitted to the camera's view), opaque
// meshes (lit or unlit), decals, blended meshes back to front, particles as camera-facing billboards,
// line renderers, the outline passes (stencil mask, then fill), debug lines, and the UI draw list last.
#include "engine/render/Image.h"

#include <memory>
#include <string>

namespace Engine::Render {

class Window;

/// What the last frame cost the renderer.
struct FrameStats {
    int DrawCalls = 0;
    int Triangles = 0;
    /// Mesh renderers drawn (after culling).
    int Renderers = 0;
};

class IRenderer {
public:
    virtual ~IRenderer() = default;
    /// Draws one frame and presents it.
    virtual void Render() = 0;
    /// True for the headless renderer.
    virtual bool IsNull() const = 0;
    virtual FrameStats LastFrame() const = 0;
    /// The picture of the frame drawn last (empty when nothing was drawn).
    virtual Image ReadPixels() = 0;
};

/// Draws nothing; keeps the debug-line list from growing, as the GL renderer would.
class NullRenderer final : public IRenderer {
public:
    void Render() override;
    bool IsNull() const override { return true; }
    FrameStats LastFrame() const override { return {}; }
    Image ReadPixels() override { return {}; }
    /// Frames it was asked to render.
    long long Frames() const { return _frames; }

private:
    long long _frames = 0;
};

class Renderer {
public:
    /// Installs the null renderer (headless).
    static void InstallNull();
    /// Installs the GL renderer drawing into `window`; false (logged) when its shaders do not build.
    static bool InstallGl(Window& window);
    /// Installs a given renderer (tests).
    static void Install(std::unique_ptr<IRenderer> renderer);
    /// Removes the renderer and its frame hook; GL objects are freed while the context still exists.
    static void Uninstall();
    /// The installed renderer, or nullptr.
    static IRenderer* Current();

    /// Writes a PNG of the next frame drawn to `path` (the last request wins).
    static void RequestScreenshot(std::string path);
    /// The pending screenshot path, cleared by the call (the renderer takes it after drawing).
    static std::string TakeScreenshotRequest();
    /// Writes the picture the renderer holds now (the GL renderer calls it after drawing, before presenting);
    /// false when there is none or it cannot be written.
    static bool SaveScreenshot(const std::string& path);
};

} // namespace Engine::Render
