#include "processor_count.h"

#if !defined(_WIN32)
#include <sched.h>
#endif

#include <thread>

namespace gearspan::cli {

std::size_t UsableProcessorCount()
{
#if !defined(_WIN32)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<std::size_t>(CPU_COUNT(&set));
#endif
    const unsigned count = std::thread::hardware_concurrency();
    return count > 0 ? count : 1;
}

}  // namespace gearspan::cli
