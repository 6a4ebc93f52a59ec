// The process starts with the x87 control word of the tool already loaded.
#include "platform/x87_control.h"

#include <gtest/gtest.h>

namespace {

TEST(X87ControlWord, LoadedBeforeMain) {
  EXPECT_EQ(platform::currentX87ControlWord(), 0x1332);
}

}  // namespace

namespace {

TEST(X87RegisterStack, FullAfterMmxWithoutEmmsAndCleanAfterTheRestore) {
  EXPECT_FALSE(platform::x87RegisterStackFull());
  asm volatile("movd %%eax, %%mm0" : : : "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)");
  EXPECT_TRUE(platform::x87RegisterStackFull());
  EXPECT_TRUE(platform::x87RegisterStackFull()) << "reading the state changed it";
  platform::restoreCleanX87State();
  EXPECT_FALSE(platform::x87RegisterStackFull());
  EXPECT_EQ(platform::currentX87ControlWord(), platform::kProcessX87ControlWord);
}

}  // namespace
