// The example gears that many tests share, with the texts that the request
// shows for them (computed once by hand-checked runs and kept literally).
#pragma once

#include <array>
#include <string_view>

namespace gearspan::testing {

struct ExampleGear {
    const char* name;
    std::array<std::string_view, 8> inputs;  // z, m_n, α_n, β, F_r, x_n, E_ss, E_si
    std::array<std::string_view, 6> shown;   // W, k, E_ws, E_wi, largest W, smallest W
};

inline constexpr ExampleGear SpurGear{"spur",
                                      {"30", "3", "20", "0", "0.05", "0", "-0.1", "-0.2"},
                                      {"32.2579", "4", "-0.1063", "-0.1756", "32.1516", "32.0823"}};

inline constexpr ExampleGear HelicalGear{"helical",
                                         {"30", "3", "20", "15", "0.05", "0.3", "-0.1", "-0.2"},
                                         {"41.8609", "5", "-0.1063", "-0.1756", "41.7546", "41.6853"}};

inline constexpr ExampleGear NegativeShiftGear{"helix 12, negative shift",
                                               {"25", "2.5", "20", "12", "0.04", "-0.2", "-0.08", "-0.16"},
                                               {"19.0411", "3", "-0.085", "-0.1405", "18.9561", "18.9006"}};

}  // namespace gearspan::testing
