// One leg of a rope's polyline as the build laid it: which links lie on it and its course.
#pragma once

#include "core/math.h"

namespace quillo {

struct Line {
    int StartSegmentIndex = 0;  // index in the whole chain of the leg's first link
    int EndIndexSegment = -1;   // StartSegmentIndex + SegmentsCount - 1
    int SegmentsCount = 0;
    float Theta = 0;            // direction from Start to End, radians
    Vec3 Start;
    Vec3 End;
};

}  // namespace quillo
