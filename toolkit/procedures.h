// The dispatcher: every procedure of the system runs under its name.
//
// The toolkit runs menu items, buttons, hot keys and change procedures through
// run(); a procedure that calls another named procedure does so through call().
// The names of the running procedures form the chain of callers that the
// fatal-error report (toolkit/fatal.h) shows. An exception escaping a
// procedure is fatal.
#pragma once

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

}  // namespace voltara::tk
