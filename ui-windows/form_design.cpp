#include "form_design.h"

namespace gearspan::win {

#include "form1_design.inc"

}  // namespace gearspan::win
