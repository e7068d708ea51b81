// Draws a draw list into an RGBA image without any display: sprite and image quads with
// rotation about their pivot, flips, clip rectangles, partial fill and colour multiply,
// blended source-over with straight alpha. The same list always gives the same bytes.
#pragma once

#include "platform/render/draw_list.h"

namespace quillo {

class AtlasRegistry;

enum class Sampling { Nearest, Bilinear };

Image rasterise(const DrawList& list, AtlasRegistry& atlases, int width, int height,
                Sampling sampling = Sampling::Bilinear);

}  // namespace quillo
