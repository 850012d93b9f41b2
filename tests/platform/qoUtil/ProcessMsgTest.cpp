/*
 * Checks that CProcessMsg finds the windows that answer a registered message with its own number,
 * and that later sends reach those alone.
 */
#include "qoUtil/ProcessMsg.h"

#include <gtest/gtest.h>

#include "support/UiTest.h"
#include "win/Wnd.h"

namespace {

class ProcessMsgTest : public UiTest {};

TEST_F(ProcessMsgTest, ReachesOnlyTheWindowsThatAnswerWithTheNumber) {
  const UINT msg = RegisterWindowMessageA("ProcessMsgTest.Sheet");
  CRecordingWnd answering("answering"), silent("silent");
  answering.onMessage = [msg](CRecordingWnd&, UINT m, WPARAM w, LPARAM, LRESULT* r) {
    // A zero wParam is the question, answered with the number itself; any other value is a real
    // send, answered with 1, which Send returns.
    if (m != msg) return false;
    *r = w == 0 ? msg : 1;
    return true;
  };
  ASSERT_TRUE(answering.CreateTop(0, 0, 50, 50));
  ASSERT_TRUE(silent.CreateTop(60, 0, 50, 50));

  CProcessMsg pm(msg);
  ASSERT_TRUE(pm.IsValid());
  ASSERT_EQ(pm.GetWindows().size(), 1u);
  EXPECT_EQ(pm.GetWindows()[0], answering.m_hWnd);
  EXPECT_EQ(pm.Send(273, 2), 1);
  const RecordedMsg* last = answering.Last(msg);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->wParam, 273u);
  EXPECT_EQ(last->lParam, 2);
  EXPECT_EQ(silent.Count(msg), 1);  // asked once, never sent to

  answering.DestroyWindow();
  // The window found earlier is gone, so nothing answers and the result is 0.
  EXPECT_EQ(pm.Send(273, 2), 0);
  // Plain message numbers are never broadcast.
  EXPECT_FALSE(CProcessMsg(WM_USER + 5).IsValid());
}

}  // namespace
