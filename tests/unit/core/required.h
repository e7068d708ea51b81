// What fixtures hand out of the scene a test needs: a missing object or component fails the
// test that asked for it (GoogleTest reports the exception and its text), and every other test
// of the binary still runs.
#pragma once

#include <stdexcept>
#include <string>

namespace quillo {

template <class T>
T& required(T* found, const std::string& what) {
    if (!found) throw std::runtime_error("the scene has no " + what);
    return *found;
}

}  // namespace quillo
