/*
 * Adds the analytics facade to the host's registry of component classes.
 */
#include "analytics/register.h"

#include "analytics/ganalytics.h"

void register_analytics_components(host::ClassRegistry& registry) {
  registry.add<GAnalytics>();
}
