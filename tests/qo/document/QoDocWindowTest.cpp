// A page document whose main frame has a window: "FitMonitor" pages follow the width of the
// monitor the frame is on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PageDocTestSupport.h"
#include "win/Monitor.h"
#include "win/UiThread.h"

namespace {

using namespace qodoc_test;

// A main frame window without its bars: enough to stand on a monitor.
class CBareMainFrame : public CTestMainFrame {
 protected:
  int OnCreate(LPCREATESTRUCT) override { return 0; }
  void OnDestroy() override { CWnd::OnDestroy(); }
  void PostNcDestroy() override {}
};

MONITORINFO Monitor(int cx, int cy) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  info.rcMonitor = {0, 0, cx, cy};
  info.rcWork = info.rcMonitor;
  info.dwFlags = MONITORINFOF_PRIMARY;
  return info;
}

class PageDocWindowTest : public PageDocTest {
 protected:
  void SetUp() override {
    win::EnsureUiApp();
    PageDocTest::SetUp();
    // An installation with the page and its variant for monitors up to 1024 pixels wide.
    const fs::path system = m_root / "System";
    fs::create_directories(system / "Page");
    const std::string page = ReadAll(win::GetModuleFolder() + "/System/Page/Default.qop");
    ASSERT_FALSE(page.empty());
    std::ofstream(system / "Page" / "Default.qop", std::ios::binary) << page;
    std::string narrow = page;
    narrow.replace(narrow.find("Name=\""), 6, "Name=\"1024");
    std::ofstream(system / "Page" / "Default_1024.qop", std::ios::binary) << narrow;
    qoRcSetSystemFolder(system.c_str(), TRUE);
  }
  void TearDown() override {
    win::OverrideMonitors(nullptr);
    PageDocTest::TearDown();
  }
};

TEST_F(PageDocWindowTest, FitMonitorPageFollowsTheFramesMonitor) {
  CBareMainFrame frame;
  ASSERT_TRUE(frame.CreateEx(0, nullptr, "frame", WS_POPUP, CRect(10, 10, 310, 210), nullptr, 0));
  CTestDoc doc(&frame);

  const std::vector<MONITORINFO> narrow = {Monitor(1024, 768)};
  win::OverrideMonitors(&narrow);
  ASSERT_TRUE(doc.OnOpenDocument("page://[QOZ.RCFILE]\\Default?FitMonitor"));
  EXPECT_EQ(doc.GetActivePage()->GetName().rfind("1024", 0), 0u);
  EXPECT_EQ(doc.GetUrl().GetText(), "page://[QOZ.RCFILE]\\Default?FitMonitor");
  // Without "FitMonitor" the page itself.
  ASSERT_TRUE(doc.OnOpenDocument("page://[QOZ.RCFILE]\\Default"));
  EXPECT_NE(doc.GetActivePage()->GetName().rfind("1024", 0), 0u);

  const std::vector<MONITORINFO> wide = {Monitor(1280, 1024)};
  win::OverrideMonitors(&wide);
  ASSERT_TRUE(doc.OnOpenDocument("page://[QOZ.RCFILE]\\Default?FitMonitor"));
  EXPECT_NE(doc.GetActivePage()->GetName().rfind("1024", 0), 0u);

  // A monitor of 800 pixels asks for a variant the installation does not have.
  const std::vector<MONITORINFO> small = {Monitor(800, 600)};
  win::OverrideMonitors(&small);
  EXPECT_FALSE(doc.OnOpenDocument("page://[QOZ.RCFILE]\\Default?FitMonitor"));
  EXPECT_EQ(qoGetErrCode(), QOERR_RC_MISSING);
  frame.DestroyWindow();
}

}  // namespace
