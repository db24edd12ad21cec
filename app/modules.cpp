// THE LIST OF MODULES whose components content may name. A module `m` declares
// `void register_m_components(host::ClassRegistry&)` (global namespace) in `<folder>/register.h`;
// app/CMakeLists.txt defines VELMORA_HAS_<M>_COMPONENTS once that header and the module's library
// exist, so a module that is not written yet never breaks the build. Every module folder of the
// project is listed already: writing its register.h is all a module has to do. A new folder adds
// one #if block for its header, one for its call, and its folder to VELMORA_COMPONENT_MODULES in
// app/CMakeLists.txt.
#include "app/modules.h"

#include "platform/host/widgets.h"

#if VELMORA_HAS_PHYSICS_COMPONENTS
#include "platform/physics/register.h"
#endif
#if VELMORA_HAS_VEHICLE_KIT_COMPONENTS
#include "platform/vehicle_kit/register.h"
#endif
#if VELMORA_HAS_TWEEN_COMPONENTS
#include "platform/tween/register.h"
#endif
#if VELMORA_HAS_ADS_SDK_COMPONENTS
#include "platform/ads_sdk/register.h"
#endif
#if VELMORA_HAS_CONSENT_SDK_COMPONENTS
#include "platform/consent_sdk/register.h"
#endif
#if VELMORA_HAS_ANALYTICS_SDK_COMPONENTS
#include "platform/analytics_sdk/register.h"
#endif
#if VELMORA_HAS_ANDROID_COMPONENTS
#include "platform/android/register.h"
#endif
#if VELMORA_HAS_CORE_COMPONENTS
#include "core/register.h"
#endif
#if VELMORA_HAS_OBJECTIVES_COMPONENTS
#include "objectives/register.h"
#endif
#if VELMORA_HAS_VEHICLES_COMPONENTS
#include "vehicles/register.h"
#endif
#if VELMORA_HAS_FRONTEND_COMPONENTS
#include "frontend/register.h"
#endif
#if VELMORA_HAS_ADS_COMPONENTS
#include "ads/register.h"
#endif
#if VELMORA_HAS_ANALYTICS_COMPONENTS
#include "analytics/register.h"
#endif

namespace app {

void register_all_components(host::ClassRegistry& registry) {
  host::register_host_components(registry);
#if VELMORA_HAS_PHYSICS_COMPONENTS
  register_physics_components(registry);
#endif
#if VELMORA_HAS_VEHICLE_KIT_COMPONENTS
  register_vehicle_kit_components(registry);
#endif
#if VELMORA_HAS_TWEEN_COMPONENTS
  register_tween_components(registry);
#endif
#if VELMORA_HAS_ADS_SDK_COMPONENTS
  register_ads_sdk_components(registry);
#endif
#if VELMORA_HAS_CONSENT_SDK_COMPONENTS
  register_consent_sdk_components(registry);
#endif
#if VELMORA_HAS_ANALYTICS_SDK_COMPONENTS
  register_analytics_sdk_components(registry);
#endif
#if VELMORA_HAS_ANDROID_COMPONENTS
  register_android_components(registry);
#endif
#if VELMORA_HAS_CORE_COMPONENTS
  register_core_components(registry);
#endif
#if VELMORA_HAS_OBJECTIVES_COMPONENTS
  register_objectives_components(registry);
#endif
#if VELMORA_HAS_VEHICLES_COMPONENTS
  register_vehicles_components(registry);
#endif
#if VELMORA_HAS_FRONTEND_COMPONENTS
  register_frontend_components(registry);
#endif
#if VELMORA_HAS_ADS_COMPONENTS
  register_ads_components(registry);
#endif
#if VELMORA_HAS_ANALYTICS_COMPONENTS
  register_analytics_components(registry);
#endif
}

}  // namespace app
