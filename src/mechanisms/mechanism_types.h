// Registers the mechanisms' behaviours (belts, motors, velocity belt, stick, menu toys).
#pragma once

namespace quillo {

class Registry;

void registerMechanismTypes(Registry& registry);

}  // namespace quillo
