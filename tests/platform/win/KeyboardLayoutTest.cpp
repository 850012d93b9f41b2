// The program's current keyboard layout: named, loaded by name, activated and handed back.

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>

#include "win/KeyboardLayout.h"
#include "win/Types.h"

namespace {

std::string CurrentName() {
  char name[KL_NAMELENGTH] = {};
  EXPECT_TRUE(GetKeyboardLayoutName(name));
  return name;
}

TEST(KeyboardLayout, ANameLoadsActivatesAndComesBack) {
  const HKL before = GetKeyboardLayout(0);
  ASSERT_NE(before, nullptr);
  const std::string first = CurrentName();
  ASSERT_EQ(first.size(), 8u);
  for (char c : first) EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(c))) << first;

  // Loading alone changes nothing; KLF_ACTIVATE makes it current, on every thread's asking.
  const HKL chinese = LoadKeyboardLayout("00000404", 0);
  ASSERT_NE(chinese, nullptr);
  EXPECT_EQ(LOWORD(reinterpret_cast<uintptr_t>(chinese)), 0x0404);
  EXPECT_EQ(CurrentName(), first);
  EXPECT_EQ(LoadKeyboardLayout("00000404", KLF_ACTIVATE), chinese);
  EXPECT_EQ(GetKeyboardLayout(0), chinese);
  EXPECT_EQ(GetKeyboardLayout(1234), chinese);
  EXPECT_EQ(CurrentName(), "00000404");

  // A variant keeps its name; activation answers the layout it replaced.
  const HKL dvorak = LoadKeyboardLayout("00010409", 0);
  ASSERT_NE(dvorak, nullptr);
  EXPECT_NE(dvorak, LoadKeyboardLayout("00000409", 0));
  EXPECT_EQ(ActivateKeyboardLayout(dvorak, 0), chinese);
  EXPECT_EQ(CurrentName(), "00010409");
  // Lower-case digits name the same layout.
  EXPECT_EQ(LoadKeyboardLayout("00000c04", 0), LoadKeyboardLayout("00000C04", 0));

  // Names that are no layout's, and a null handle, change nothing.
  for (const char* bad : {"404", "000004040", "0000040G", "00000000", "F0010409", ""})
    EXPECT_EQ(LoadKeyboardLayout(bad, KLF_ACTIVATE), nullptr) << bad;
  EXPECT_EQ(LoadKeyboardLayout(nullptr, KLF_ACTIVATE), nullptr);
  EXPECT_EQ(ActivateKeyboardLayout(nullptr, 0), nullptr);
  EXPECT_FALSE(GetKeyboardLayoutName(nullptr));
  EXPECT_EQ(CurrentName(), "00010409");

  ActivateKeyboardLayout(before, 0);
  EXPECT_EQ(CurrentName(), first);
}

}  // namespace
