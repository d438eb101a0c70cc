#pragma once
// What the player needs of the day controller: where in the day the player
// is, whether the movement controls are up, and the offers of more rounds and
// grenades. The day controller implements it; a scene without one (tests,
// the preview) leaves every call out.

namespace Character_Controller {

class IDayProgress {
public:
    virtual ~IDayProgress() = default;
    virtual int GetCurrentPointIndex() const = 0;
    // The move stick and the control canvas are both shown.
    virtual bool AreMoveControlsShown() const = 0;
    virtual void SetGetMoreAmmoButtonVisible(bool visible) = 0;
    virtual void SetGetMoreGrenadeButtonVisible(bool visible) = 0;
};

}  // namespace Character_Controller
