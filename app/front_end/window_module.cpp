/*
 * Finds the window module's file beside the running executable or in its installed place, opens it
 * and accepts it only when its build string equals this executable's. A module linked into the
 * program goes before all of that: both queries look at it first. Opening is tried at most once
 * per process, and the outcome, good or bad, is kept with its message for later callers.
 */
#include "app/front_end/window_module.h"

#include <dlfcn.h>

#include <cstring>
#include <filesystem>

#include "app/version.h"

namespace app::front_end {

namespace {

const WindowModule* g_linked = nullptr;

std::string self_executable() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : self.string();
}

struct Opened {
  const WindowModule* module = nullptr;
  std::string why;
};

Opened open_module() {
#if VELMORA_HAS_WINDOW
  const std::string executable = self_executable();
  const std::string path = find_window_module(executable);
  if (path.empty()) {
    return {nullptr, std::string("the window module (") + kWindowModuleFile +
                         ") is neither beside " + (executable.empty() ? "the game" : executable) +
                         " nor in " + kInstalledWindowModule + " from it"};
  }
  // Every symbol bound now: a module that does not fit this executable fails here, not later.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return {nullptr, "the window module could not be opened: " + std::string(dlerror())};
  using Entry = const WindowModule* (*)();
  auto entry = reinterpret_cast<Entry>(dlsym(handle, kWindowModuleEntry));
  const WindowModule* module = entry ? entry() : nullptr;
  // Has to be put together just like the module's own string, version, one space, commit, because
  // the two are compared whole.
  const std::string build = std::string(version()) + " " + commit();
  if (!module || !module->build || build != module->build) {
    std::string theirs = module && module->build ? module->build : "unknown";
    // Left open: its code may already be bound to this executable's.
    return {nullptr, path + " is the window module of another build (" + theirs +
                         "; this game is " + build + ")"};
  }
  return {module, ""};
#else
  return {nullptr, "this build has no window (SDL2 was not found when it was configured)"};
#endif
}

}  // namespace

std::string find_window_module(const std::string& executable) {
  if (executable.empty()) return "";
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(executable).parent_path();
  for (const fs::path& candidate :
       {dir / kWindowModuleFile, dir / kInstalledWindowModule / kWindowModuleFile}) {
    std::error_code ec;
    // Normalising is done on the text alone: /usr/bin/../lib/velmora becomes /usr/lib/velmora. An
    // error while looking at a candidate counts as not found.
    if (fs::is_regular_file(candidate, ec)) return candidate.lexically_normal().string();
  }
  return "";
}

const WindowModule* window_module(std::string& why) {
  // A linked module leaves `why` untouched; otherwise each call overwrites it, with an empty text
  // on success.
  if (g_linked) return g_linked;
  static const Opened opened = open_module();
  why = opened.why;
  return opened.module;
}

bool window_available() {
#if VELMORA_HAS_WINDOW
  return g_linked || !find_window_module(self_executable()).empty();
#else
  return g_linked != nullptr;
#endif
}

// Keeps the address, not a copy, so the module must outlive every later use.
void link_window_module(const WindowModule& module) {
  g_linked = &module;
}

}  // namespace app::front_end
