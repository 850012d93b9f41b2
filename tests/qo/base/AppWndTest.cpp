// The window helpers of the whole program: the main frame that owns a window, its colour table,
// its docking panes, and the icon rule of message boxes.

#include <gtest/gtest.h>

#include <memory>

#include "qo/base/AppWnd.h"
#include "support/TestMainFrameHost.h"
#include "support/UiTest.h"
#include "toolkit/DockingPane.h"
#include "toolkit/DockingPaneManager.h"
#include "win/MessageBox.h"
#include "win/ModalHook.h"

namespace {

// Stand-ins for colour tables: only their addresses are compared.
int g_frameColours = 0;
int g_miniColours = 0;
CColorScheme* FrameColours() { return reinterpret_cast<CColorScheme*>(&g_frameColours); }
CColorScheme* MiniColours() { return reinterpret_cast<CColorScheme*>(&g_miniColours); }

class CColouredMainFrame : public CTestMainFrameHost {
 public:
  CColorScheme* GetColorTable() const override { return FrameColours(); }
};

// A window outside every main frame with a colour table of its own (a mini quote window).
class CMiniWnd : public CRecordingWnd, public IColorTableWnd {
 public:
  CMiniWnd() : CRecordingWnd("mini") {}
  CColorScheme* GetColorTable() override { return MiniColours(); }
};

CXTPDockingPaneManager* g_pManager = nullptr;

class AppWndTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    m_pFrame = new CColouredMainFrame;
    ASSERT_TRUE(m_pFrame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400)));
    m_hFrame = m_pFrame->GetSafeHwnd();
    ASSERT_TRUE(m_inFrame.CreateChild(m_pFrame, 10, 0, 0, 20, 20));
    m_manager = std::make_unique<CXTPDockingPaneManager>();
    ASSERT_TRUE(m_manager->InstallDockingPanes(m_pFrame));
    g_pManager = m_manager.get();
    SetDockPaneManagerLookup([](CMainFrameHost*) { return g_pManager; });
  }
  void TearDown() override {
    SetDockPaneManagerLookup(nullptr);
    g_pManager = nullptr;
    m_manager.reset();
    if (::IsWindow(m_hFrame)) m_pFrame->DestroyWindow();
  }
  CXTPDockingPane* AddPane(int id, const char* title, CRecordingWnd& child) {
    EXPECT_TRUE(child.CreateChild(m_pFrame, 100 + id, 0, 0, 10, 10));
    CXTPDockingPane* pane = m_manager->CreatePane(id, CRect(0, 0, 100, 100), xtpPaneDockLeft);
    pane->SetTitle(title);
    pane->Attach(&child);
    return pane;
  }

  CColouredMainFrame* m_pFrame = nullptr;  // deletes itself with its window
  HWND m_hFrame = nullptr;
  CRecordingWnd m_inFrame{"inFrame"};
  // Pane windows outlive the panes that point at them.
  CRecordingWnd m_news{"news"}, m_quote{"quote"};
  std::unique_ptr<CXTPDockingPaneManager> m_manager;
};

}  // namespace

TEST_F(AppWndTest, TheOwnerMainFrameAndItsColourTable) {
  EXPECT_EQ(GetOwnerMainFrame(&m_inFrame), m_pFrame);
  EXPECT_EQ(GetFrameColorTable(&m_inFrame), FrameColours());

  // A floating window whose top level is neither a main frame nor the frame manager.
  CRecordingWnd floating("floating"), inside("inside");
  ASSERT_TRUE(floating.CreateTop(0, 0, 50, 50));
  ASSERT_TRUE(inside.CreateChild(&floating, 1, 0, 0, 10, 10));
  EXPECT_EQ(GetOwnerMainFrame(&inside), nullptr);
  EXPECT_EQ(GetFrameColorTable(&inside), nullptr);
  // No window, and no frame manager to ask for its first main frame.
  EXPECT_EQ(GetOwnerMainFrame(nullptr), nullptr);
  EXPECT_EQ(GetFrameColorTable(nullptr), nullptr);

  // A window in a mini quote window outside every main frame takes that window's table.
  CMiniWnd mini;
  CRecordingWnd cell("cell"), deeper("deeper");
  ASSERT_TRUE(mini.CreateTop(0, 0, 80, 80));
  ASSERT_TRUE(cell.CreateChild(&mini, 1, 0, 0, 40, 40));
  ASSERT_TRUE(deeper.CreateChild(&cell, 2, 0, 0, 10, 10));
  EXPECT_EQ(GetFrameColorTable(&deeper), MiniColours());
  EXPECT_EQ(GetFrameColorTable(&mini), MiniColours());
}

TEST_F(AppWndTest, DockingPanesByTitleAndTheActiveOne) {
  AddPane(1, "News", m_news);
  CXTPDockingPane* quotePane = AddPane(2, "Quote", m_quote);
  EXPECT_EQ(FindDockPaneWnd(&m_inFrame, "Quote"), &m_quote);
  EXPECT_EQ(FindDockPaneWnd(&m_inFrame, "News"), &m_news);
  EXPECT_EQ(FindDockPaneWnd(&m_inFrame, "quote"), nullptr);
  EXPECT_EQ(FindDockPaneWnd(&m_inFrame, "Missing"), nullptr);

  m_manager->ShowPane(quotePane, FALSE);
  EXPECT_EQ(GetActiveDockPaneName(&m_inFrame), "Quote");

  // Outside every main frame, and without the application's lookup.
  CRecordingWnd floating("floating");
  ASSERT_TRUE(floating.CreateTop(0, 0, 50, 50));
  EXPECT_EQ(FindDockPaneWnd(&floating, "Quote"), nullptr);
  EXPECT_EQ(GetActiveDockPaneName(&floating), "");
  SetDockPaneManagerLookup(nullptr);
  EXPECT_EQ(FindDockPaneWnd(&m_inFrame, "Quote"), nullptr);
  EXPECT_EQ(GetActiveDockPaneName(&m_inFrame), "");
}

TEST(AppWnd, MessageBoxesGetTheExclamationIconByTheirButtons) {
  const struct {
    UINT flags;
    UINT shown;
  } cases[] = {
      {0x00, 0x30},   // OK
      {0x01, 0x31},   // OK/Cancel
      {0x02, 0x02},   // Abort/Retry/Ignore: no icon added
      {0x03, 0x33},   // Yes/No/Cancel
      {0x04, 0x34},   // Yes/No
      {0x05, 0x05},   // Retry/Cancel
      {0x24, 0x24},   // Yes/No with the question icon stays
      {0x104, 0x134}, // the default-button bits pass through
  };
  for (const auto& c : cases) EXPECT_EQ(AddDefaultMessageIcon(c.flags), c.shown) << c.flags;
}

TEST_F(AppWndTest, AMessageBoxGoesOverItsOwnerWithTheIconRule) {
  win::CModalScript script;
  script.Push(IDYES);
  EXPECT_EQ(ShowMessageBox(&m_inFrame, "Proceed?", MB_YESNO), IDYES);
  ASSERT_EQ(script.Requests().size(), 1u);
  EXPECT_EQ(script.Requests()[0].text, "Proceed?");
  EXPECT_EQ(script.Requests()[0].owner, m_inFrame.GetSafeHwnd());
  EXPECT_EQ(script.Requests()[0].flags & 0xFF, static_cast<UINT>(MB_YESNO | MB_ICONEXCLAMATION));
}
