// Something that adds its own items to a frame after the world's sprites: the UI toolkit,
// the immediate-mode overlay. Sources draw in the order they were added to the renderer.
#pragma once

namespace quillo {

class World;
struct Screen;
struct DrawList;

class DrawSource {
public:
    virtual ~DrawSource() = default;
    virtual void appendDraws(World& world, const Screen& screen, DrawList& list) = 0;
};

}  // namespace quillo
