#pragma once
// The home screen's guide pointers as the progress holder and the screen
// switching see them: asked to follow the progress once it has been loaded,
// and read so that the screen not pointed at stays closed. The home scene's
// tutorial implements it, so these layers need not know the menus.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Quellmarch {

class HomePointers : public engine::Behaviour {
public:
    engine::Handle<engine::GameObject> openDaysView;        // on the day-list button
    engine::Handle<engine::GameObject> openEquipmentsView;  // on the equipment button

    virtual void RefreshPointers() = 0;
};

}  // namespace Quellmarch
