#pragma once
// A cuttable limb of a zombie: an inactive object of its own under the
// zombie that takes the place of its parent limb when cut.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

namespace Character_Controller {

enum class BodyPartType : int32_t { Head = 0, LeftArm = 1, RightArm = 2, LeftLeg = 3, RightLeg = 4 };

class BodyPart final : public engine::Behaviour {
public:
    static constexpr float kLifetimeAfterCut = 10.0f;

    BodyPartType bodyPartType = BodyPartType::Head;
    engine::Handle<engine::GameObject> parent;  // the limb on the body; its collider is what bullets strike
    engine::Handle<BodyPart> dependentBodyPart;
    float splitForce = 100.0f;
    engine::Template bloodSplash;
    engine::Handle<engine::Rigidbody> body;

    bool cut() const { return cut_; }
    void Cut(const engine::Vec3& direction, float force);

protected:
    void Awake() override;

private:
    bool cut_ = false;
};

}  // namespace Character_Controller
