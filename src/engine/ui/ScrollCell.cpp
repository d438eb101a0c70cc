#include "engine/ui/ScrollCell.h"
