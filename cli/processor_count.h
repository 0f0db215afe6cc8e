// How many processors this process may run on.
#pragma once

#include <cstddef>

namespace gearspan::cli {

// The processors in the process's affinity mask (which taskset and
// container limits narrow), else the machine's; at least 1.
std::size_t UsableProcessorCount();

}  // namespace gearspan::cli
