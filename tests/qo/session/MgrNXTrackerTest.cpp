// The manager's request tracker: a trading request waited for, a wait that handles window
// messages and is aborted by one, a second wait refused while one runs, and a wait that times out.

#include <gtest/gtest.h>

#include <cstring>

#include "NXProxy2/NXProxy2.h"
#include "platform/NXProxy2/TestConnector.h"
#include "qoUtil/RequestTracker.h"
#include "support/UiTest.h"

namespace {

constexpr UINT kPoke = WM_USER + 7;

class MgrNXTrackerTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(m_wnd.CreateTop(0, 0, 10, 10, WS_POPUP));
    m_object = new CTestTSObject;
    NXP_LOGIN_INFO info{};
    std::strcpy(info.szLoginID, "A123456789");
    ASSERT_EQ(NXPRequest_Login(m_object, &m_request, &info), 1);
  }
  void TearDown() override {
    if (m_request) m_request->Release();
    m_object->Release();
    m_tracker.Fini();
    m_wnd.DestroyWindow();
  }

  CRequestTracker m_tracker;
  CRecordingWnd m_wnd{"mgr"};
  CTestTSObject* m_object = nullptr;
  ITSRequest* m_request = nullptr;
};

TEST_F(MgrNXTrackerTest, RequestCompletesWithItsAnswer) {
  int result = 99;
  EXPECT_FALSE(m_tracker.Wait(m_request, 5, &result));  // not started
  ASSERT_TRUE(m_tracker.Init(m_wnd.GetSafeHwnd(), 1));

  ASSERT_TRUE(m_tracker.Wait(m_request, 20, &result));
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(m_tracker.IsBusy());
  EXPECT_EQ(m_object->Asked(), 1u);
  ITSResult* answer = nullptr;
  ASSERT_EQ(m_request->GetResult(&answer), S_OK);
  ITSResultLogin* login = nullptr;
  ASSERT_EQ(NXPResult_Login(answer, &login), 1);
  EXPECT_STREQ(login->GetTradeID(), "A123456789");
  login->Release();
  answer->Release();
}

TEST_F(MgrNXTrackerTest, AbortEndsTheWaitAndASecondWaitIsRefused) {
  ASSERT_TRUE(m_tracker.Init(m_wnd.GetSafeHwnd(), 1));
  // The posted message is handled during the wait, as a dialog's button would be.
  BOOL nested = TRUE, busyInside = FALSE;
  int nestedResult = 99;
  m_wnd.onMessage = [&](CRecordingWnd&, UINT msg, WPARAM, LPARAM, LRESULT*) {
    if (msg == kPoke) {
      busyInside = m_tracker.IsBusy();
      nested = m_tracker.Wait(nullptr, 1, &nestedResult);
      m_tracker.Abort(1);
    }
    return false;
  };
  ::PostMessage(m_wnd.GetSafeHwnd(), kPoke, 0, 0);
  int result = 99;
  // No request: only the abort can end it before the time-out.
  ASSERT_TRUE(m_tracker.Wait(nullptr, 20, &result));
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(busyInside);
  EXPECT_FALSE(nested);
  EXPECT_EQ(nestedResult, 99);
  // Abort outside a wait changes nothing for the next one.
  m_tracker.Abort(1);
  ASSERT_TRUE(m_tracker.Wait(m_request, 20, &result));
  EXPECT_EQ(result, 0);
}

TEST_F(MgrNXTrackerTest, WaitWithoutAnswerTimesOut) {
  ASSERT_TRUE(m_tracker.Init(m_wnd.GetSafeHwnd(), 1));
  int result = 99;
  ASSERT_TRUE(m_tracker.Wait(nullptr, 1, &result));
  EXPECT_EQ(result, CRequestTracker::kTimedOut);
  EXPECT_FALSE(m_tracker.IsBusy());
}

}  // namespace
