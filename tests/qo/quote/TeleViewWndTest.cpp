// The tele view in a window: its controls' places around the grid, the page codes it takes and
// refuses (the simulated engine's page groups list its Hong Kong stocks), the page text a typed
// code shows and the page notices that rewrite it, and the group-change notices it takes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "feed/Messages.h"
#include "qo/news/TextGridWnd.h"
#include "qo/quote/TeleViewWnd.h"
#include "server/MVProxy2/MVProxy.h"
#include "qoStock/StockKey.h"
#include "support/ScratchHub.h"
#include "support/SimEngine.h"
#include "support/UiTest.h"
#include "win/CmdUI.h"
#include "win/ModalHook.h"

namespace {

class TeleViewWndTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    if (m_bEngine) {
      m_notify.onMessage = [](CRecordingWnd&, UINT msg, WPARAM, LPARAM, LRESULT*) {
        return msg == WM_MV_NOTIFY;
      };
      ASSERT_TRUE(m_notify.CreateTop(0, 0, 40, 40));
      ASSERT_NO_FATAL_FAILURE(StartSimEngine(PrepareSimMarket(1), m_notify.GetSafeHwnd()));
    }
    ASSERT_TRUE(m_hub.Start("teleview"));
    ASSERT_TRUE(m_parent.CreateTop(0, 0, 1200, 700));
    m_view = new CTeleViewWnd;  // deletes itself with its window
    ASSERT_TRUE(
        m_view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1200, 700), &m_parent, 1));
  }
  void TearDown() override {
    if (m_parent.GetSafeHwnd()) m_parent.DestroyWindow();
    m_hub.Stop();
    if (!m_bEngine) return;
    qoStockFini();
    StopSimEngine();
    m_notify.DestroyWindow();
    CMVObjModule::Instance().ResetForTests();
    UiTest::TearDown();
  }
  CRect ChildRect(UINT id) {
    CRect rc;
    ::GetWindowRect(::GetDlgItem(m_view->GetSafeHwnd(), static_cast<int>(id)), &rc);
    m_view->ScreenToClient(&rc);
    return rc;
  }

  bool m_bEngine = false;  // the simulated engine behind the hub: its page groups and pages
  CRecordingWnd m_notify{"engine"};
  CScratchHub m_hub;
  CRecordingWnd m_parent{"parent"};
  CTeleViewWnd* m_view = nullptr;
};

TEST_F(TeleViewWndTest, TheEntryStandsAboveTheGridsRightEnd) {
  ASSERT_NE(nullptr, m_view->GetGrid());
  EXPECT_EQ(23, m_view->GetGrid()->GetRows());
  EXPECT_EQ(80, m_view->GetGrid()->GetColumns());
  EXPECT_EQ(1, m_view->GetTeleMode());
  const CRect grid = ChildRect(CTeleViewWnd::kGridId);
  const CRect entry = ChildRect(CTeleViewWnd::kEntryId);
  const CRect label = ChildRect(CTeleViewWnd::kLabelId);
  // Centred: (W - needed) / 2 + 4 with needed = grid + 8.
  EXPECT_EQ((1200 - (grid.Width() + 8)) / 2 + 4, grid.left);
  EXPECT_EQ(grid.right, entry.right);
  EXPECT_EQ(grid.top - 4, entry.bottom);
  EXPECT_EQ(entry.left - 6, label.right);
  EXPECT_EQ(entry.top, label.top);
  EXPECT_EQ(8u, m_view->GetPageEdit().GetLimitText());
  EXPECT_EQ("9999", m_view->GetPageCode());
  // The refresh key stays enabled over the page.
  CCmdUIProbe ui;
  ui.m_nID = ID_QO_KEY_F5;
  ui.m_bEnabled = FALSE;
  EXPECT_TRUE(m_view->OnCmdMsg(ID_QO_KEY_F5, CN_UPDATE_COMMAND_UI, &ui, nullptr));
  EXPECT_TRUE(ui.m_bEnabled);
}

TEST_F(TeleViewWndTest, WithoutPageGroupsOnlyTheBlankPageIsTaken) {
  std::vector<std::string> boxes;
  win::CModalScript script([&](const win::ModalRequest& request) {
    boxes.push_back(request.text);
    return IDOK;
  });
  EXPECT_FALSE(m_view->GoToPage("700"));
  EXPECT_TRUE(m_view->GoToPage("9999"));
  EXPECT_EQ(1u, boxes.size());
}

class TelePageTest : public TeleViewWndTest {
 protected:
  TelePageTest() { m_bEngine = true; }
};

TEST_F(TelePageTest, CodesOutsideThePageGroupsAreRefused) {
  std::vector<std::string> boxes;
  UINT flags = 0;
  win::CModalScript script([&](const win::ModalRequest& request) {
    boxes.push_back(request.text);
    flags = request.flags;
    return IDOK;
  });
  EXPECT_FALSE(m_view->GoToPage("12"));
  EXPECT_FALSE(m_view->GoToPage("12.SZ"));
  EXPECT_FALSE(m_view->GoToPage("12345"));
  ASSERT_EQ(3u, boxes.size());
  EXPECT_EQ(win::LoadStringText(37005), boxes[0]);
  // A warning with an OK button.
  EXPECT_EQ(static_cast<UINT>(MB_ICONEXCLAMATION), flags & MB_ICONMASK);
  EXPECT_EQ(static_cast<UINT>(MB_OK), flags & MB_TYPEMASK);
  EXPECT_EQ("9999", m_view->GetPageCode());
  EXPECT_TRUE(m_view->GoToPage("9999"));
  EXPECT_EQ("9999.HK", m_view->GetPageCode());
  EXPECT_EQ(1, m_view->GetTeleMode());
  EXPECT_EQ(nullptr, m_view->GetPageKey());
  EXPECT_EQ(3u, boxes.size());
  // Typed into the entry and sent with Enter.
  m_view->GetPageEdit().SetWindowText("  7  ");
  m_view->OnPageEnter();
  EXPECT_EQ(4u, boxes.size());
  // A code the groups hold, typed short.
  EXPECT_TRUE(m_view->GoToPage("5"));
  EXPECT_EQ("0005.HK", m_view->GetPageCode());
  EXPECT_EQ(4u, boxes.size());
}

// The page's line as the grid holds it.
std::string GridLine(const CTeleViewWnd* view, int row) {
  const CTextGridLine* line = view->GetGrid()->GetLine(row);
  return line ? line->m_strText : std::string();
}

TEST_F(TelePageTest, ATypedPageShowsItsTextAndTheBlankPageClearsIt) {
  m_view->GetPageEdit().SetWindowText("700");
  m_view->OnPageEnter();
  EXPECT_EQ("0700.HK", m_view->GetPageCode());
  ASSERT_NE(nullptr, m_view->GetPageKey());
  EXPECT_EQ(1, m_view->GetPageNumber());
  EXPECT_EQ(1, m_view->GetTeleMode());
  EXPECT_EQ(0u, GridLine(m_view, 0).find(" 0700.HK"));
  EXPECT_NE(std::string::npos, GridLine(m_view, 22).find("END OF PAGE 0700.HK"));
  // Another page replaces it; a code with the suffix reaches the same page.
  EXPECT_TRUE(m_view->GoToPage("2800.hk"));
  EXPECT_EQ(0u, GridLine(m_view, 0).find(" 2800.HK"));
  EXPECT_TRUE(m_view->GoToPage("9999"));
  EXPECT_EQ(nullptr, m_view->GetPageKey());
  EXPECT_EQ(std::string(80, ' '), GridLine(m_view, 0));
}

// A page notice as the engine posts it: the symbol id, the page number, the change list.
std::vector<char> PageNotice(const std::string& id, int16_t page, const std::string& changes) {
  std::vector<char> record(150, '\0');
  id.copy(record.data(), 19);
  std::memcpy(record.data() + 20, &page, sizeof page);
  changes.copy(record.data() + 22, 127);
  return record;
}

TEST_F(TelePageTest, APageNoticeRewritesTheRangesOfItsChangeList) {
  ASSERT_TRUE(m_view->GoToPage("700"));
  CTextGridWnd* grid = m_view->GetGrid();
  const std::string title = GridLine(m_view, 0);
  const std::string rule = GridLine(m_view, 1);
  const std::string heads = GridLine(m_view, 2);
  ASSERT_EQ(std::string(80, '-'), rule);
  const std::string marks(80, 'X');
  auto mark = [&] {
    for (int row = 0; row < 3; ++row) grid->PutText(row, 0, marks, FALSE);
  };
  auto send = [&](int type, const std::vector<char>& record) {
    ::SendMessage(m_view->GetSafeHwnd(), WM_MV_NOTIFY, static_cast<WPARAM>(type),
                  reinterpret_cast<LPARAM>(record.data()));
  };
  // (100, 80) on 80 columns: 60 bytes into row 1 from column 20, the other 20 into row 2.
  mark();
  send(MVS_SymbolFixPageChange, PageNotice("0700.HK", 1, "100,80"));
  EXPECT_EQ(marks, GridLine(m_view, 0));
  EXPECT_EQ(marks.substr(0, 20) + rule.substr(20), GridLine(m_view, 1));
  EXPECT_EQ(heads.substr(0, 20) + marks.substr(20), GridLine(m_view, 2));
  // Notices that are not this page's change nothing.
  const struct {
    int type;
    const char* id;
    int16_t page;
  } others[] = {{MVS_SymbolFixPageChange, "0941.HK", 1},
                {MVS_SymbolFixPageChange, "0700.HK", 2},
                {MVS_SymbolTickListChange, "0700.HK", 1}};
  for (const auto& other : others) {
    SCOPED_TRACE(other.id);
    mark();
    send(other.type, PageNotice(other.id, other.page, "0,240"));
    EXPECT_EQ(marks, GridLine(m_view, 1));
  }
  // Without a change list the whole page is read again.
  mark();
  send(MVS_SymbolFixPageChange, PageNotice("0700.HK", 1, ""));
  EXPECT_EQ(title, GridLine(m_view, 0));
  EXPECT_EQ(heads, GridLine(m_view, 2));
}

TEST_F(TeleViewWndTest, ScrollBarsShowWhereTheGridDoesNotFit) {
  const CSize need = m_view->GetNeededSize();
  const int bar = GetSystemMetrics(SM_CXVSCROLL);
  struct Fit {
    const char* what;
    int dx, dy;  // the view's size less the needed size
    bool h, v;
  };
  const std::vector<Fit> fits = {
      {"room for all", 40, 40, false, false},
      {"one pixel narrow", -1, 40, true, false},
      {"narrow, and the horizontal bar takes the height", -1, bar - 1, true, true},
      {"one pixel low", 40, -1, false, true},
      {"low, and the vertical bar takes the width", bar - 1, -1, true, true},
      {"smaller both ways", -100, -60, true, true},
      {"room again", 0, 0, false, false},
  };
  for (const Fit& f : fits) {
    m_view->MoveWindow(0, 0, need.cx + f.dx, need.cy + f.dy);
    const DWORD style = m_view->GetStyle();
    EXPECT_EQ(f.h, (style & WS_HSCROLL) != 0) << f.what;
    EXPECT_EQ(f.v, (style & WS_VSCROLL) != 0) << f.what;
    CRect client;
    m_view->GetClientRect(&client);
    EXPECT_EQ(CSize(need.cx + f.dx - (f.v ? bar : 0), need.cy + f.dy - (f.h ? bar : 0)),
              client.Size())
        << f.what;
    // The range is the needed room, the page what the client area shows of it.
    SCROLLINFO si{};
    m_view->GetScrollInfo(SB_HORZ, &si, SIF_RANGE | SIF_PAGE);
    if (f.h) {
      EXPECT_EQ(need.cx, si.nMax) << f.what;
      EXPECT_EQ(static_cast<UINT>(client.Width()), si.nPage) << f.what;
    }
    m_view->GetScrollInfo(SB_VERT, &si, SIF_RANGE | SIF_PAGE);
    if (f.v) {
      EXPECT_EQ(need.cy, si.nMax) << f.what;
      EXPECT_EQ(static_cast<UINT>(client.Height()), si.nPage) << f.what;
    }
  }
}

TEST_F(TeleViewWndTest, TheBarsMoveThePageInSixPixelLines) {
  const CSize need = m_view->GetNeededSize();
  m_view->MoveWindow(0, 0, need.cx - 100, need.cy - 60);
  CRect client;
  m_view->GetClientRect(&client);
  // The last position still fills the client area with the page.
  const int lastX = need.cx - client.Width();
  const int lastY = need.cy - client.Height();
  const CRect start = ChildRect(CTeleViewWnd::kGridId);
  struct Step {
    const char* what;
    UINT msg;
    UINT code;
    int thumb;
    int want;  // the bar's position afterwards
  };
  const std::vector<Step> steps = {
      {"line down", WM_VSCROLL, SB_LINEDOWN, 0, 6},
      {"line down again", WM_VSCROLL, SB_LINEDOWN, 0, 12},
      {"line up", WM_VSCROLL, SB_LINEUP, 0, 6},
      {"thumb", WM_VSCROLL, SB_THUMBTRACK, 3, 3},
      {"line up short of a line stops at the top", WM_VSCROLL, SB_LINEUP, 0, 0},
      {"a page is the whole page: the end", WM_VSCROLL, SB_PAGEDOWN, 0, lastY},
      {"line down at the end stays", WM_VSCROLL, SB_LINEDOWN, 0, lastY},
      {"thumb past the end", WM_VSCROLL, SB_THUMBPOSITION, lastY + 1, lastY},
      {"top", WM_VSCROLL, SB_TOP, 0, 0},
      {"end scroll moves nothing", WM_VSCROLL, SB_ENDSCROLL, 0, 0},
      {"right", WM_HSCROLL, SB_LINERIGHT, 0, 6},
      {"far right", WM_HSCROLL, SB_RIGHT, 0, lastX},
      {"page left", WM_HSCROLL, SB_PAGELEFT, 0, 0},
  };
  for (const Step& s : steps) {
    m_view->SendMessage(s.msg, MAKEWPARAM(s.code, s.thumb), 0);
    const int bar = s.msg == WM_VSCROLL ? SB_VERT : SB_HORZ;
    EXPECT_EQ(s.want, m_view->GetScrollPos(bar)) << s.what;
    // The grid, the entry and the label move with the page.
    const CRect grid = ChildRect(CTeleViewWnd::kGridId);
    if (bar == SB_VERT) {
      EXPECT_EQ(start.top - s.want, grid.top) << s.what;
    } else {
      EXPECT_EQ(start.left - s.want, grid.left) << s.what;
    }
    EXPECT_EQ(grid.top - 4, ChildRect(CTeleViewWnd::kEntryId).bottom) << s.what;
  }
  // A scrolled page that fits again is laid out in the middle, not left where it was scrolled to.
  m_view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
  m_view->MoveWindow(0, 0, 1200, 700);
  EXPECT_EQ(0u, m_view->GetStyle() & (WS_HSCROLL | WS_VSCROLL));
  const CRect grid = ChildRect(CTeleViewWnd::kGridId);
  EXPECT_EQ((1200 - need.cx) / 2 + 4, grid.left);
  EXPECT_EQ(ChildRect(CTeleViewWnd::kLabelId).Height() + (700 - need.cy) / 2 + 8, grid.top);
}

TEST_F(TeleViewWndTest, AGroupChangeOfItsGroupTypeReloadsTheGroups) {
  const int16_t seven = 7, three = 3;
  // Its own group type is taken (1); another group's change and other notices are the page's.
  EXPECT_EQ(1, ::SendMessage(m_view->GetSafeHwnd(), WM_MV_NOTIFY, 14,
                             reinterpret_cast<LPARAM>(&seven)));
  EXPECT_EQ(0, ::SendMessage(m_view->GetSafeHwnd(), WM_MV_NOTIFY, 14,
                             reinterpret_cast<LPARAM>(&three)));
  EXPECT_EQ(0, ::SendMessage(m_view->GetSafeHwnd(), WM_MV_NOTIFY, 13,
                             reinterpret_cast<LPARAM>(&seven)));
  EXPECT_EQ(1, m_view->GetTeleMode());
}

}  // namespace
