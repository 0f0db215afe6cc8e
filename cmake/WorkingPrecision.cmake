# Chooses the implementation of the 80-bit working precision: the processor's
# own `long double` where that is the x87 extended format, an exact software
# emulation elsewhere (and on request, so both can be tested on x86-64).
include(CheckCXXSourceCompiles)

check_cxx_source_compiles([[
  #include <limits>
  static_assert(std::numeric_limits<long double>::digits == 64 &&
                std::numeric_limits<long double>::max_exponent == 16384, "");
  int main() { return 0; }
]] GEARSPAN_HAVE_X87_LONG_DOUBLE)

if(GEARSPAN_HAVE_X87_LONG_DOUBLE)
  option(GEARSPAN_SOFT_EXTENDED "Emulate the 80-bit format in software" OFF)
else()
  set(GEARSPAN_SOFT_EXTENDED ON CACHE BOOL "Emulate the 80-bit format in software" FORCE)
endif()

if(GEARSPAN_SOFT_EXTENDED)
  message(STATUS "Working precision: software emulation of the 80-bit format")
else()
  message(STATUS "Working precision: x87 long double")
endif()
