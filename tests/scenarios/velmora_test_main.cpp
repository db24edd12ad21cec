// velmora with the fixture components registered: the build CTest runs the scenarios with.
#include "app/cli.h"
#include "tests/scenarios/fixture_components.h"

int main(int argc, char** argv) {
  app::CliOptions options;
  options.extra_components = fixtures::register_fixture_components;
  return app::run_cli(argc, argv, options);
}
