/*
 * Two halves of one view change, run in order with the same camera and held object, since nothing
 * is remembered between them.
 */
#include "objectives/cut_scene.h"

#include "objectives/parking_terms.h"

namespace parking {

void begin_cut_scene(const host::Component& trigger, const host::Ref<host::GameObject>& camera,
                     const host::Ref<host::GameObject>& held) {
  manager().MainCamera->set_active(false);
  manager().MainCarControll->set_active(false);
  camera->set_active(true);
  disable_own_collider(trigger);
  set_kinematic(*held, true);
}

void end_cut_scene(const host::Ref<host::GameObject>& camera,
                   const host::Ref<host::GameObject>& held) {
  manager().MainCamera->set_active(true);
  manager().MainCarControll->set_active(true);
  camera->set_active(false);
  // The trigger's collider is not switched back on here, so the hand-over stays one-shot.
  set_kinematic(*held, false);
}

}  // namespace parking
