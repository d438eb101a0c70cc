#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context. Works under Xvfb
// with Mesa's software renderer.

#include <functional>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace desktop {

struct WindowConfig {
    std::string title = "Quellmarch";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool vsync = true;
    bool hidden = false;  // screenshots and tests need no visible window
};

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False with error set when SDL or the GL context cannot start.
    bool Open(const WindowConfig& config, std::string* error);
    // Hands each pending event to handler; false once the window was closed.
    bool PollEvents(const std::function<void(const SDL_Event&)>& handler);
    void Swap();
    int width() const { return width_; }
    int height() const { return height_; }
    bool isOpen() const { return window_ != nullptr; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool closed_ = false;
};

}  // namespace desktop
