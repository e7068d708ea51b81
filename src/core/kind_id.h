// A small number for each C++ class, handed out on first use, so that finding a component
// of a kind is an index and a pointer compare rather than a search by name or a cast.
#pragma once

namespace quillo {

int nextKindId();

template <class T>
int kindIdOf() {
    static const int id = nextKindId();
    return id;
}

}  // namespace quillo
