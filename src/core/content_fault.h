// A fault found in content: which file, object and field, and what is wrong.
#pragma once

#include <string>

namespace quillo {

struct ContentFault {
    std::string file;
    std::string objectPath;
    std::string field;
    std::string message;
    std::string text() const;  // "file: object 'path': field 'name': message"
};

}  // namespace quillo
