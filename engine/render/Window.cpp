/*
 * Opens an SDL window with an OpenGL 3.3 core context and releases both on destruction. Open works
 * in stages: start SDL video if needed, set the context attributes, create window and context,
 * then check the version. Each failing stage logs, undoes the earlier ones and returns null. The
 * window opened last is the main one until it is destroyed.
 */
#include "engine/render/Window.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace Engine::Render {
namespace {

// Does not own the window; the caller of Open does.
Window* g_main = nullptr;

} // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Set only when Open started SDL video itself, so that video started elsewhere is not shut
    // down with this window.
    bool ownsVideo = false;
};

Window::Window(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    auto impl = std::make_unique<Impl>();
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Error(std::string("SDL could not start: ") + SDL_GetError());
            return nullptr;
        }
        impl->ownsVideo = true;
    }
    // SDL reads these attributes when the window and context are created, so they must be set
    // before the loop below.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.Resizable) flags |= SDL_WINDOW_RESIZABLE;
    // Multisampled first; a display without multisampled visuals gets a plain window.
    for (int samples : {options.Samples, 0}) {
        // Asking for 4 samples tries 4, then 0. With 0 requested, the first pass is already the
        // plain one and ends the loop.
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
        impl->window = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.Width, options.Height, flags);
        if (impl->window) impl->context = SDL_GL_CreateContext(impl->window);
        // Success or a failed plain attempt ends the loop; in the second case the window may exist
        // without a context, which the checks below handle separately.
        if (impl->context || samples <= 0) break;
        Log::Warning(std::string("No ") + std::to_string(samples) + "x multisampled window: " + SDL_GetError());
        // A window keeps the pixel format it was created with, so a retry without multisampling
        // needs a new one.
        if (impl->window) SDL_DestroyWindow(impl->window);
        impl->window = nullptr;
    }
    if (!impl->window) {
        // The error text is read before any clean-up call, which could replace it.
        Log::Error(std::string("The window could not be opened: ") + SDL_GetError());
        if (impl->ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    if (!impl->context) {
        Log::Error(std::string("No OpenGL 3.3 core context: ") + SDL_GetError());
        SDL_DestroyWindow(impl->window);
        if (impl->ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_GL_MakeCurrent(impl->window, impl->context);
    // epoxy reports the version as major times ten plus minor, so 3.3 is 33.
    if (epoxy_gl_version() < 33) {
        Log::Error("The OpenGL context is older than 3.3");
        SDL_GL_DeleteContext(impl->context);
        SDL_DestroyWindow(impl->window);
        if (impl->ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    std::unique_ptr<Window> window(new Window(std::move(impl)));
    // Applies to the current context, so it must follow SDL_GL_MakeCurrent.
    window->SetVSync(options.VSync);
    if (window->Samples() > 0) glEnable(GL_MULTISAMPLE);
    g_main = window.get();
    Log::Info("Window open: " + window->GlDescription() + ", " + std::to_string(window->Samples()) + "x multisampling");
    return window;
}

Window* Window::Main() { return g_main; }

int Window::Samples() const {
    // Asks the current GL context, not this object, so that context must be the window's own. The
    // result is what the driver granted, which may differ from the number requested.
    GLint buffers = 0, samples = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &buffers);
    glGetIntegerv(GL_SAMPLES, &samples);
    return buffers > 0 ? samples : 0;
}

Window::~Window() {
    // Another window may have become the main one since; then the pointer is left alone.
    if (g_main == this) g_main = nullptr;
    // Released in reverse order of creation: context, window, then SDL video.
    if (_impl->context) SDL_GL_DeleteContext(_impl->context);
    if (_impl->window) SDL_DestroyWindow(_impl->window);
    if (_impl->ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::Swap() { SDL_GL_SwapWindow(_impl->window); }

int Window::DrawableWidth() const {
    int w = 0, h = 0;
    // Size in pixels, which on a high-DPI display can be larger than the window size passed to
    // Open.
    SDL_GL_GetDrawableSize(_impl->window, &w, &h);
    return w;
}

int Window::DrawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_impl->window, &w, &h);
    return h;
}

void Window::SetVSync(bool on) {
    // A failure is logged only when turning VSync on.
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0 && on) Log::Warning("VSync is not available here");
}

std::string Window::GlDescription() const {
    auto text = [](GLenum what) {
        const auto* s = glGetString(what);
        // glGetString can return null, for example without a current context, and a string must
        // not be built from that.
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return text(GL_RENDERER) + ", OpenGL " + text(GL_VERSION);
}

} // namespace Engine::Render
