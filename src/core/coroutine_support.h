// The coroutine types the routines need, from <coroutine> where the standard library has it,
// else from <experimental/coroutine> (the browser toolchain's older library), whose compiler
// runs C++20 coroutines against it all the same.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace quillo::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace quillo::coro
#else
#include <experimental/coroutine>
namespace quillo::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace quillo::coro
#endif
