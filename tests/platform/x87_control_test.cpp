// The process starts with the x87 control word of the tool already loaded.
#include "platform/x87_control.h"

#include <gtest/gtest.h>

namespace {

TEST(X87ControlWord, LoadedBeforeMain) {
  EXPECT_EQ(platform::currentX87ControlWord(), 0x1332);
}

}  // namespace
