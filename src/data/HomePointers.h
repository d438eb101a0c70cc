#pragma once
// The home screen's guide pointers as the progress holder sees them: they
// are asked to follow the progress once it has been loaded. The home scene's
// tutorial implements it, so this layer need not know the menus.

#include "engine/core/Behaviour.h"

namespace Quellmarch {

class HomePointers : public engine::Behaviour {
public:
    virtual void RefreshPointers() = 0;
};

}  // namespace Quellmarch
