// The collision layers the goal objects go by: toys are on "Toy"; a zone that takes a toy
// moves it to "Default" so that it is not taken twice.
#pragma once

namespace quillo {

class World;
class Component;

// The index of "Toy" in the project's layers, or -1 when the project has no such layer.
int toyLayer(const World& world);
// The index of "Default" (0 when the project does not name it).
int defaultLayer(const World& world);
bool isOnToyLayer(const Component& collider);

}  // namespace quillo
