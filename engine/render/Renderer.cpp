/*
 * Holds the installed renderer and drives it from a hook in the render phase. Installing stores
 * the renderer and adds the hook, which draws with whatever renderer is current; uninstalling
 * takes both away. A screenshot request is just a path in the same per-context state, waiting
 * until a renderer takes it.
 */
#include "engine/render/Renderer.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/PhaseHooks.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Png.h"
#include "engine/render/gl/GlRenderer.h"

#include <utility>

namespace Engine::Render {
namespace {

struct RendererState {
    std::unique_ptr<IRenderer> renderer;
    // Handle from PhaseHooks::Add; 0 means no hook is registered.
    int hook = 0;
    std::string screenshot;
    bool warnedHeadlessShot = false;
};

RendererState& S() { return EngineContext::Current().Get<RendererState>(); }

} // namespace

void NullRenderer::Render() {
    ++_frames;
    // The request is taken first, so it is cleared even when the warning has already been given.
    if (!Renderer::TakeScreenshotRequest().empty() && !S().warnedHeadlessShot) {
        S().warnedHeadlessShot = true;
        Log::Warning("A headless run draws no picture; no screenshot is written");
    }
    DebugDraw::RemoveExpired();
}

void Renderer::Install(std::unique_ptr<IRenderer> renderer) {
    // This also drops a pending screenshot request, so request one after installing.
    Uninstall();
    auto& s = S();
    s.renderer = std::move(renderer);
    s.hook = PhaseHooks::Add(
        Schedule::At(FramePhase::Render, Runner::Render),
        [] {
            if (auto* r = Current()) r->Render();
        },
        "render");
}

void Renderer::InstallNull() { Install(std::make_unique<NullRenderer>()); }

bool Renderer::InstallGl(Window& window) {
    auto gl = std::make_unique<Gl::GlRenderer>(window);
    // Init comes before Install, so a failure leaves the previous renderer in place.
    if (!gl->Init()) return false;
    Install(std::move(gl));
    return true;
}

void Renderer::Uninstall() {
    auto& s = S();
    // The hook goes before the renderer it would call.
    if (s.hook) PhaseHooks::Remove(s.hook);
    s.hook = 0;
    s.renderer.reset();
    s.screenshot.clear();
    s.warnedHeadlessShot = false;
}

IRenderer* Renderer::Current() { return S().renderer.get(); }

void Renderer::RequestScreenshot(std::string path) { S().screenshot = std::move(path); }

std::string Renderer::TakeScreenshotRequest() { return std::exchange(S().screenshot, {}); }

bool Renderer::SaveScreenshot(const std::string& path) {
    IRenderer* r = Current();
    if (!r) return false;
    const Image image = r->ReadPixels();
    if (image.IsEmpty()) {
        Log::Warning("No picture to write to " + path);
        return false;
    }
    if (!Png::Write(path, image)) return false;
    Log::Info("Screenshot written to " + path);
    return true;
}

} // namespace Engine::Render
