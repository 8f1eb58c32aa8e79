#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "kit/kit.h"

namespace {

// Sanitizer builds can print the stack of the draw that went wrong.
extern "C" void __sanitizer_print_stack_trace() __attribute__((weak));

// A scripted draw gone wrong fails the running test where it happened.
void FailOnRandFault(const char* message) {
  ADD_FAILURE() << "Scripted GetRand: " << message;
  const bool atDraw = std::strstr(message, "left unused") == nullptr;
  if (atDraw && __sanitizer_print_stack_trace != nullptr) __sanitizer_print_stack_trace();
}

// Every test starts without a script, and a script still holding draws when
// the test ends fails that test. (Listeners hear of a test's end in reverse
// order, so this one speaks before the printer reports the result.)
class RandScriptCheck : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { KitDropRandScript(); }
  void OnTestEnd(const ::testing::TestInfo&) override { KitEndRandScript(); }
};

}  // namespace

int main(int argc, char** argv) {
  // Tests run on the headless back end unless a test program asks otherwise.
  setenv("GARNEO_BACKEND", "headless", 0);
  ::testing::InitGoogleTest(&argc, argv);
  KitSetRandFaultHandler(FailOnRandFault);
  ::testing::UnitTest::GetInstance()->listeners().Append(new RandScriptCheck);
  return RUN_ALL_TESTS();
}
