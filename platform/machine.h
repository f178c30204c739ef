// Facts about the machine for the system information box.
#pragma once
#include <cstdint>
#include <string>

namespace q {

// A network interface other than loopback is up.
bool NetworkPresent();
// One processor or less than 1 GiB of memory.
bool SlowMachine();
// Total physical memory in bytes; 0 when unknown.
uint64_t TotalMemoryBytes();
// The kernel release and the distribution: "6.1.0-18-amd64 (Debian GNU/Linux 12 (bookworm))".
std::string SystemVersionText();
// PRETTY_NAME of an os-release text (quotes removed), else NAME, else empty.
std::string OsReleaseName(const std::string& osRelease);

}  // namespace q
