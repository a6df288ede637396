// The dispatcher: the chain of running procedures and the program's end.
#include "toolkit/procedures.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <typeinfo>

#include "toolkit/detail/fatal.h"
#include "toolkit/detail/procedures.h"
#include "toolkit/program.h"

namespace voltara::tk {

namespace {

std::vector<std::string>& chain() {
    static std::vector<std::string> names;
    return names;
}

// A serial number for each running procedure, parallel to chain().
std::vector<std::uint64_t>& serials() {
    static std::vector<std::uint64_t> numbers;
    return numbers;
}
std::uint64_t last_serial = 0;

// The chain as it stood where an exception was thrown, kept by the innermost
// scope that the exception left.
std::optional<std::vector<std::string>>& thrown_chain() {
    static std::optional<std::vector<std::string>> names;
    return names;
}

}  // namespace

ProcedureScope::ProcedureScope(std::string_view name)
    : exceptions_at_entry_(std::uncaught_exceptions()) {
    // A procedure starting normally means any exception seen before has been
    // dealt with.
    if (exceptions_at_entry_ == 0) thrown_chain().reset();
    chain().emplace_back(name);
    serials().push_back(++last_serial);
}

ProcedureScope::~ProcedureScope() {
    if (std::uncaught_exceptions() > exceptions_at_entry_ && !thrown_chain()) {
        thrown_chain() = chain();
    }
    chain().pop_back();
    serials().pop_back();
}

void run(const Procedure& procedure) {
    ProcedureScope scope(procedure.name);
    try {
        if (procedure.body) procedure.body();
    } catch (const std::exception& e) {
        detail::fatal_exception(e.what(), typeid(e).name());
    } catch (...) {
        detail::fatal_exception("unknown exception", "");
    }
}

std::vector<std::string> call_chain() { return chain(); }

std::uint64_t detail::procedure_serial(std::size_t index) {
    return index < serials().size() ? serials()[index] : 0;
}

bool detail::procedure_running(std::uint64_t serial) {
    for (std::uint64_t running : serials()) {
        if (running == serial) return true;
    }
    return false;
}

std::vector<std::string> detail::chain_for_report() {
    return thrown_chain() ? *thrown_chain() : chain();
}

void end_program(int code) {
    std::fflush(nullptr);
    std::_Exit(code);
}

}  // namespace voltara::tk
