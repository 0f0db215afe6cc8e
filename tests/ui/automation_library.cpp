// A stand-in automation library: records how its entry was called, so that
// the test can check what the program passed.
#include <cstdint>
#include <string>

namespace {
int calls = 0;
std::string lastData;
}  // namespace

extern "C" {

__attribute__((visibility("default"))) int RegisterAutomation(std::uint32_t size, const void* data)
{
    ++calls;
    lastData.assign(static_cast<const char*>(data), size);
    return 1;
}

__attribute__((visibility("default"))) int AutomationCalls()
{
    return calls;
}

__attribute__((visibility("default"))) const char* AutomationData(std::uint32_t* size)
{
    *size = static_cast<std::uint32_t>(lastData.size());
    return lastData.data();
}
}
