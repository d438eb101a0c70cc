/*
 * Checks build settings against a table of inclusive ranges and names the first field that falls
 * outside. NavMeshBuilder::Build runs this check before it derives anything, so its divisions by
 * cellSize and cellHeight never meet zero.
 */
#include "engine/nav/NavMeshBuildSettings.h"

#include <cmath>
#include <sstream>

#include "engine/core/Errors.h"

namespace engine {

namespace {

std::string OutOfRange(const char* field, double value, double lo, double hi) {
    std::ostringstream s;
    s << "NavMeshBuildSettings." << field << " = " << value << " is out of range [" << lo << ", " << hi << "]";
    return s.str();
}

}  // namespace

bool NavMeshBuildSettings::Validate(std::string* error) const {
    struct Range {
        const char* field;
        double value, lo, hi;
    };
    // The int fields need their cast, since braces refuse an implicit conversion from int to
    // double.
    const Range ranges[] = {
        {"agentRadius", agentRadius, 0.0, kMaxAgentRadius},
        {"agentHeight", agentHeight, 0.1, 100.0},
        {"agentMaxClimb", agentMaxClimb, 0.0, 100.0},
        {"agentMaxSlope", agentMaxSlope, 0.0, 89.0},
        {"cellSize", cellSize, 0.05, 10.0},
        {"cellHeight", cellHeight, 0.02, 10.0},
        {"tileSize", static_cast<double>(tileSize), 16.0, 1024.0},
        {"minRegionArea", minRegionArea, 0.0, 1.0e6},
        {"mergeRegionArea", mergeRegionArea, 0.0, 1.0e6},
        {"maxEdgeLength", maxEdgeLength, 0.0, 1.0e4},
        {"maxSimplificationError", maxSimplificationError, 0.0, 100.0},
        {"detailSampleDistance", detailSampleDistance, 1.0, 1.0e4},  // 0 crashes Recast's detail pass
        {"detailSampleMaxError", detailSampleMaxError, 0.0, 1.0e4},
        {"threads", static_cast<double>(threads), 0.0, 64.0},
    };
    // NaN compares false with both bounds, so only isfinite catches it. With cellSize = 0.01 the
    // loop stops at 0.01 < 0.05 and later fields go unchecked.
    for (const Range& r : ranges)
        if (!std::isfinite(r.value) || r.value < r.lo || r.value > r.hi)
            return Fail(error, OutOfRange(r.field, r.value, r.lo, r.hi));
    return true;
}

}  // namespace engine
