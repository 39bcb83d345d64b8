// The drawing engine draws shadows, translucent pictures and 16-bit colours
// through what the programs install at start-up: the tests install the same.
#include <gtest/gtest.h>
#include "decotext/deco3dtext.h"

namespace {

class EngineHooks : public ::testing::Environment {
public:
    void SetUp() override { InstallDecoTextHooks(); }
};

::testing::Environment* const g_hooks = ::testing::AddGlobalTestEnvironment(new EngineHooks);

}  // namespace
