// The frame manager keeps the deferred disposal list for the life of the program: windows
// handed over stay alive, hidden and without a parent, until the frame manager's window goes.

#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "qo/app/FrameMgr.h"
#include "qo/app/qoApp.h"
#include "qo/base/AppWnd.h"
#include "qo/document/DeferredWndList.h"

namespace {

class CDeferredFrameApp : public CTraceApp {
 public:
  CDeferredFrameApp() { m_pFrameMgrClass = RUNTIME_CLASS(CFrameMgr); }
};

class FrameMgrDeferredWnd : public AppTest {};

TEST_F(FrameMgrDeferredWnd, HandedOverWindowsLiveUntilTheProgramEnds) {
  WriteIni("[App]\nShowSplash=0\n");
  CDeferredFrameApp app;
  app.m_argv = {"qozRuvo"};
  ASSERT_TRUE(app.InitInstance());
  ASSERT_TRUE(CancelStartLogin());
  CDeferredWndList* list = GetFrameMgrHost() ? GetFrameMgrHost()->GetDeferredWndList() : nullptr;
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetCount(), 0);

  // Two HTML controls of windows closed one after the other.
  CWnd* held[2] = {new CWnd, new CWnd};
  HWND handles[2] = {};
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(held[i]->CreateEx(0, "STATIC", "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    handles[i] = held[i]->m_hWnd;
    list->Add(handles[i]);
  }
  EXPECT_EQ(list->GetCount(), 2);
  EXPECT_TRUE(::IsWindow(handles[0]) && ::IsWindow(handles[1]));

  EndApp(app);
  EXPECT_FALSE(::IsWindow(handles[0]));
  EXPECT_FALSE(::IsWindow(handles[1]));
  for (CWnd* w : held) delete w;
}

}  // namespace
