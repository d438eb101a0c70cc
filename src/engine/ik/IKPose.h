#pragma once
// What one solver changed on its bones in the last IK pass, so the next pass
// can put the animated pose back before solving again. Without an animator
// rewriting the bones each frame, solves would otherwise pile up; with one,
// the bones no longer hold what the solver wrote and are left alone.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

class IKPose {
public:
    // Before changing a bone in a solve: remembers its pose as it was.
    void Touch(Transform& bone);
    // After the solve: remembers what was written.
    void Commit();
    // Puts back every bone that still holds what was written, newest first,
    // and forgets them all.
    void Restore();
    bool empty() const { return entries_.empty(); }

private:
    struct Entry {
        Handle<GameObject> bone;
        Vec3 restPosition;
        Quat restRotation;
        Vec3 writtenPosition;
        Quat writtenRotation;
        bool committed = false;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine
