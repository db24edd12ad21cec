// THE LIST OF STEP FILES. A module that brings steps of its own writes
// app/scenario/steps_<module>.cpp with one function `void register_<module>_steps(StepRegistry&)`
// and adds two lines here: its declaration and its call. Keep both in the same order.
#include "app/scenario/scenario.h"

namespace scenario {

void register_basic_steps(StepRegistry& r);
void register_check_steps(StepRegistry& r);
void register_frontend_steps(StepRegistry& r);
void register_ads_steps(StepRegistry& r);
void register_physics_steps(StepRegistry& r);
void register_core_steps(StepRegistry& r);
void register_objectives_steps(StepRegistry& r);
// Add declarations of other modules' step functions above this line.

void register_all_steps(StepRegistry& r) {
  register_basic_steps(r);
  register_check_steps(r);
  register_frontend_steps(r);
  register_ads_steps(r);
  register_physics_steps(r);
  register_core_steps(r);
  register_objectives_steps(r);
  // Add calls of other modules' step functions above this line.
}

}  // namespace scenario
