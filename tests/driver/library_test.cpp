// The shared library as a host loads it.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

namespace kerlan::test {
namespace {

// A host that unloads the library after each run and loads it again for the next keeps
// the one process-wide state that lasts between calls, instead of leaving a state behind
// at every unload: once loaded, the library stays loaded.
TEST(Library, StaysLoadedWhenAHostUnloadsIt) {
  const std::string lib = std::string(KERLAN_BINARY_DIR) + "/libkerlan.so.1";
  void* h = dlopen(lib.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(h, nullptr) << dlerror();
  EXPECT_NE(dlsym(h, "IKERLAN"), nullptr);
  dlclose(h);
  void* again = dlopen(lib.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
  EXPECT_NE(again, nullptr);
  if (again != nullptr) dlclose(again);
}

}  // namespace
}  // namespace kerlan::test
