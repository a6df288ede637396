// Inside the toolkit: what the dispatcher keeps about the running procedures
// beyond their names, for releasing windows and for the fatal-error report.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace voltara::tk::detail {

// Each running procedure has a serial number: that of the procedure at
// `index` of the chain (0 when the chain is not that deep), and whether the
// procedure with a serial number is still running.
std::uint64_t procedure_serial(std::size_t index);
bool procedure_running(std::uint64_t serial);
// The chain for the report: as it stood at the throw when an exception is
// being reported, the running chain otherwise.
std::vector<std::string> chain_for_report();

}  // namespace voltara::tk::detail
