// The deferred disposal list: handed-over windows live on hidden until the list disposes of
// them, oldest first; a window that went another way is skipped.

#include "qo/document/DeferredWndList.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/UiTest.h"

namespace {

class DeferredWndListTest : public UiTest {};

TEST_F(DeferredWndListTest, DisposesOfHandedOverWindowsInTheOrderTheyCame) {
  std::vector<RecordedMsg> log;
  CRecordingWnd older("older", &log), newer("newer", &log), gone("gone", &log);
  for (CRecordingWnd* w : {&older, &gone, &newer})
    ASSERT_TRUE(w->CreateTop(0, 0, 10, 10, WS_POPUP));
  CDeferredWndList list;
  EXPECT_TRUE(list.Add(older.m_hWnd));
  EXPECT_TRUE(list.Add(gone.m_hWnd));
  EXPECT_TRUE(list.Add(newer.m_hWnd));
  const HWND hOlder = older.m_hWnd, hNewer = newer.m_hWnd;
  gone.DestroyWindow();
  log.clear();
  EXPECT_TRUE(::IsWindow(hOlder));

  list.DisposeAll();
  EXPECT_EQ(Sequence(log, {WM_DESTROY}),
            (std::vector<std::string>{"older:" + std::to_string(WM_DESTROY),
                                      "newer:" + std::to_string(WM_DESTROY)}));
  EXPECT_FALSE(::IsWindow(hOlder));
  EXPECT_FALSE(::IsWindow(hNewer));
  EXPECT_EQ(list.GetCount(), 0);
  log.clear();
  list.DisposeAll();
  EXPECT_TRUE(log.empty());
}

}  // namespace
