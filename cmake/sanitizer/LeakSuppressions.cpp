// Sanitizer builds only, compiled into every program and test program (rubble_leak_suppressions
// in cmake/Rubble.cmake): the system's SDL, EGL and Mesa (llvmpipe) keep a few allocations
// until the process ends. They are not ours, so the leak check skips them; leaks in our own
// code still fail. The libraries are pinned in memory, because allocations of a driver already
// unloaded at exit have no module name to match.
#include <dlfcn.h>

#include <initializer_list>

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libSDL2\n"
         "leak:libEGL\n"
         "leak:libGLX\n"
         "leak:libGLdispatch\n"
         "leak:libglapi\n"
         "leak:swrast_dri\n"
         "leak:libLLVM\n"
         "leak:libgbm\n";
}

namespace {

const bool pinned = [] {
  for (const char* library : {"libEGL.so.1", "libEGL_mesa.so.0", "libgbm.so.1",
                              "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
    dlopen(library, RTLD_NOW | RTLD_NODELETE);
  return true;
}();

}  // namespace
