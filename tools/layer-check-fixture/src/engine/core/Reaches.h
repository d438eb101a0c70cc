#pragma once
// An engine header that reaches up into the game: the layer check must refuse it.
#include "data/Progress.h"
