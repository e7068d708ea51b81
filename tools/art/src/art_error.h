// The one failure kind of the art tool: a content fault whose message names the file at fault.
#pragma once

#include <stdexcept>
#include <string>

namespace quillo::art {

class ArtError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace quillo::art
