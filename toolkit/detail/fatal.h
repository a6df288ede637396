// Inside the toolkit: the fatal-error path's entry for the dispatcher.
#pragma once

#include <string_view>

namespace voltara::tk::detail {

// fatal_error() for an exception that escaped a procedure; `type` is the
// exception's type as the compiler names it.
[[noreturn]] void fatal_exception(std::string_view message, std::string_view type);

}  // namespace voltara::tk::detail
