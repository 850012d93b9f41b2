// The default font size the windows lay out with follows the screen, also when it is first asked
// for before any window exists (the settings read at start-up): the size asked for early once
// came from a made-up 1024-pixel screen and stayed for the whole run.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "qo/base/FontSizes.h"
#include "win/UiThread.h"

TEST(TickDefaultFontSizeTest, SizeAskedBeforeAnyWindowIsTheScreensSize) {
  // The child runs this test alone in a new process: no window and no toolkit yet.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const int early = GetDefaultFontSize();
        win::EnsureUiApp();
        const int late = GetDefaultFontSize();
        std::fprintf(stderr, "early %d late %d\n", early, late);
        std::_Exit(early == late ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}
