#pragma once
// Keyboard, mouse and named axes, one per world. The platform (or a test)
// feeds changes at any time; they take effect in the frame loop's input
// phase, so every component of a frame reads the same state.
//
// A key or button that goes down shows GetKeyDown for the one frame whose
// input phase saw it go down; one that goes down and up between two input
// phases shows both GetKeyDown and GetKeyUp in that frame and is not held.
// Axes are held values (sticks, keys mapped to -1..1) plus motion added
// since the last input phase (the mouse), which counts for one frame only.
// The names the game reads: "Horizontal", "Vertical", "Mouse X", "Mouse Y".

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/World.h"

namespace engine {

enum class KeyCode {
    None,
    Space,
    LeftShift,
    RightShift,
    LeftControl,
    Escape,
    Return,
    W,
    A,
    S,
    D,
    Mouse0,  // left button
    Mouse1,  // right button
    Mouse2,  // middle button
    Count
};

class InputState final : public System {
public:
    int order() const override { return SystemOrder::kInputState; }
    explicit InputState(World&) {}

    static InputState& Get(World& world) { return world.GetOrCreateSystem<InputState>(); }
    static InputState* Find(const World& world) { return world.GetSystem<InputState>(); }

    // ---- Feeding: applied in the next input phase, in order.
    void SetKey(KeyCode key, bool down);
    void SetMouseButton(int button, bool down);  // 0 left, 1 right, 2 middle
    void SetAxis(std::string_view name, float value);
    void AddAxisDelta(std::string_view name, float delta);

    // ---- Reading, as of this frame's input phase.
    bool GetKey(KeyCode key) const { return Bit(held_, key); }
    bool GetKeyDown(KeyCode key) const { return Bit(down_, key); }
    bool GetKeyUp(KeyCode key) const { return Bit(up_, key); }
    bool GetMouseButton(int button) const { return GetKey(MouseKey(button)); }
    bool GetMouseButtonDown(int button) const { return GetKeyDown(MouseKey(button)); }
    bool GetMouseButtonUp(int button) const { return GetKeyUp(MouseKey(button)); }
    float GetAxis(std::string_view name) const;  // 0 for an axis never fed

    void Input(World& world) override;

private:
    static constexpr int kKeys = static_cast<int>(KeyCode::Count);
    static KeyCode MouseKey(int button);
    static bool Bit(const std::vector<bool>& bits, KeyCode key);

    std::vector<std::pair<KeyCode, bool>> pendingKeys_;
    std::map<std::string, float, std::less<>> pendingHeld_;
    std::map<std::string, float, std::less<>> pendingDelta_;
    std::vector<bool> held_ = std::vector<bool>(kKeys, false);
    std::vector<bool> down_ = std::vector<bool>(kKeys, false);
    std::vector<bool> up_ = std::vector<bool>(kKeys, false);
    std::map<std::string, float, std::less<>> axes_;       // held values
    std::map<std::string, float, std::less<>> frameDelta_;  // this frame's motion
};

}  // namespace engine
