// The dispatcher: every procedure of the system runs under its name.
//
// The toolkit runs menu items, buttons, hot keys and change procedures through
// run(); a procedure that calls another named procedure does so through call().
// The names of the running procedures form the chain of callers that the
// fatal-error report (toolkit/fatal.h) shows. An exception escaping a
// procedure is fatal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace voltara::tk {

struct Procedure {
    std::string name;
    std::function<void()> body;
};

// Keeps `name` on the chain of callers for its lifetime. When an exception
// leaves the scope, the chain as it stood at the throw is kept for the report.
class ProcedureScope {
public:
    explicit ProcedureScope(std::string_view name);
    ~ProcedureScope();
    ProcedureScope(const ProcedureScope&) = delete;
    ProcedureScope& operator=(const ProcedureScope&) = delete;

private:
    int exceptions_at_entry_;
};

// Runs a procedure from the event loop. An exception escaping it ends the
// program through fatal_error().
void run(const Procedure& procedure);

// Runs `body` as the named procedure, from inside another procedure.
template <class Body>
void call(std::string_view name, Body&& body) {
    ProcedureScope scope(name);
    std::forward<Body>(body)();
}

// The names of the running procedures, outermost first.
std::vector<std::string> call_chain();

namespace detail {
// Each running procedure has a serial number: that of the procedure at
// `index` of the chain (0 when the chain is not that deep), and whether the
// procedure with a serial number is still running.
std::uint64_t procedure_serial(std::size_t index);
bool procedure_running(std::uint64_t serial);
// The chain for the report: as it stood at the throw when an exception is
// being reported, the running chain otherwise.
std::vector<std::string> chain_for_report();
}  // namespace detail

}  // namespace voltara::tk
