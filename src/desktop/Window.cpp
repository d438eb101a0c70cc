/*
 * Opens an SDL window with an OpenGL context, pumps its events and presents its frames. Open must
 * succeed before Swap is called; from then on PollEvents keeps the stored drawable size current
 * and remembers a quit request, and the destructor releases what Open built.
 */
#include "desktop/Window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

namespace desktop {

// The context goes before the window it was made for. After a failed Open both pointers are null,
// so the video subsystem, already released there, is not released a second time.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (window_ || context_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::Open(const WindowConfig& config, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("cannot start the video system: ") + SDL_GetError();
        return false;
    }
    // These attributes apply to windows and contexts created afterwards, so they must be set
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | (config.resizable ? SDL_WINDOW_RESIZABLE : 0) |
                   (config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN) | SDL_WINDOW_ALLOW_HIGHDPI;
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                               config.height, flags);
    if (!window_) {
        if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        if (error) *error = std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // Vsync keeps menus from spinning; the frame limiter in the loop covers drivers without it.
    SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);
    // Measured in pixels, not window units: on a display scaled by 2, a 1280x720 window can have a
    // 2560x1440 drawable.
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    return true;
}

bool Window::PollEvents(const std::function<void(const SDL_Event&)>& handler) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Nothing resets closed_, so later calls keep returning false.
        if (e.type == SDL_QUIT) closed_ = true;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            SDL_GL_GetDrawableSize(window_, &width_, &height_);
        if (handler) handler(e);
    }
    return !closed_;
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace desktop
