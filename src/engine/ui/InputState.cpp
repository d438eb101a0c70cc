/*
 * Buffers fed changes in the pending containers, and Input moves them into the state that the
 * getters read. Keys are replayed in the order they came, held axes keep their last value, and
 * motion is replaced each time.
 */
#include "engine/ui/InputState.h"

namespace engine {

KeyCode InputState::MouseKey(int button) {
    if (button < 0 || button > 2) return KeyCode::None;
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

bool InputState::Bit(const std::vector<bool>& bits, KeyCode key) {
    const int i = static_cast<int>(key);
    return key != KeyCode::None && i >= 0 && i < kKeys && bits[static_cast<size_t>(i)];
}

void InputState::SetKey(KeyCode key, bool down) {
    const int i = static_cast<int>(key);
    // Input indexes its arrays with queued keys unchecked, so bad ones must be stopped here.
    if (key == KeyCode::None || i < 0 || i >= kKeys) return;
    pendingKeys_.emplace_back(key, down);
}

void InputState::SetMouseButton(int button, bool down) { SetKey(MouseKey(button), down); }

// The last value fed before the input phase wins, whereas deltas add up.
void InputState::SetAxis(std::string_view name, float value) { pendingHeld_[std::string(name)] = value; }

void InputState::AddAxisDelta(std::string_view name, float delta) { pendingDelta_[std::string(name)] += delta; }

float InputState::GetAxis(std::string_view name) const {
    float value = 0.0f;
    if (auto it = axes_.find(name); it != axes_.end()) value += it->second;
    if (auto it = frameDelta_.find(name); it != frameDelta_.end()) value += it->second;
    return value;
}

void InputState::Input(World&) {
    // Cleared on each run, so a press or release shows for one frame only.
    down_.assign(kKeys, false);
    up_.assign(kKeys, false);
    for (const auto& [key, down] : pendingKeys_) {
        const auto i = static_cast<size_t>(key);
        // Compared with the state so far: a repeated down on a held key is no new press, while
        // down, up, down from rest sets both flags and leaves the key held.
        if (down && !held_[i]) down_[i] = true;
        if (!down && held_[i]) up_[i] = true;
        held_[i] = down;
    }
    pendingKeys_.clear();
    for (auto& [name, value] : pendingHeld_) axes_[name] = value;
    pendingHeld_.clear();
    frameDelta_ = std::move(pendingDelta_);
    // A moved-from map has unspecified contents, so it is emptied explicitly.
    pendingDelta_.clear();
}

}  // namespace engine
