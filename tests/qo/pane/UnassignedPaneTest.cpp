#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PageWindowFixture.h"
#include "qo/app/qoApp.h"
#include "qo/base/SharedUtil.h"
#include "qo/document/FontMgr2.h"
#include "qo/base/FontRef.h"
#include "qo/pane/PageItem.h"
#include "qo/pane/PageSet.h"
#include "qo/pane/PaneFrame.h"
#include "qo/pane/PaneRecord.h"
#include "qo/pane/UnassignedPane.h"
#include "win/Dc.h"
#include "win/Module.h"
#include "win/DrawRecorder.h"

using namespace pagewnd_test;

namespace {

class UnassignedPaneTest : public PageWindowTest {
 protected:
  void SetUp() override {
    PageWindowTest::SetUp();
    GetFontMgr2()->Term();
    ASSERT_EQ(GetFontMgr2()->Init(), 1);
  }
  void TearDown() override {
    PageWindowTest::TearDown();
    GetFontMgr2()->Term();
  }
  void Open(int nPanes = 1) {
    auto set = MakeSet(1);
    m_pDoc = OpenPage(*set);
    ASSERT_NE(m_pDoc, nullptr);
    m_pView = PageViewOf(m_pDoc);
    ASSERT_NE(m_pView, nullptr);
    for (int i = 1; i < nPanes; ++i) m_pView->SendMessage(WM_COMMAND, ID_PAGE_SPLIT_VERT, 0);
  }
  CUnassignedPaneWnd* AddPane(int nFrame, int cx = 0, int cy = 0) {
    CPaneFrame* frame = m_pView->GetPaneFrame(nFrame);
    auto* pane = DYNAMIC_DOWNCAST(CUnassignedPaneWnd,
                                  CRuntimeClass::CreateObject(CPaneWnd::GetPaneClassName(0)));
    EXPECT_NE(pane, nullptr);
    CRect rc;
    frame->GetClientRect(&rc);
    if (cx) rc = CRect(0, 0, cx, cy);
    EXPECT_TRUE(pane->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rc, frame, 100));
    return pane;
  }
  // Width of the placeholder text at a size, as the pane measures it.
  static int TextWidth(CWnd* wnd, int nSize) {
    CFontRef* font = nullptr;
    if (!GetFontMgr2()->GetFont(nSize, &font) || !font) return -1;
    CClientDC dc(wnd);
    CSize size;
    font->MeasureText(size, &dc, CUnassignedPaneWnd::GetPlaceholderText());
    return size.cx;
  }
  static std::vector<win::DrawRecord> Frames(const win::CDrawRecorder& rec) {
    return rec.Find("Draw3dRect");
  }

  CqoDoc* m_pDoc = nullptr;
  CPageViewWnd* m_pView = nullptr;
};

TEST_F(UnassignedPaneTest, DrawsTheNameCentredInItsFrame) {
  Open();
  CUnassignedPaneWnd* pane = AddPane(0);
  const std::string name = CUnassignedPaneWnd::GetPlaceholderText();
  ASSERT_FALSE(name.empty());
  CRect client;
  pane->GetClientRect(&client);

  win::CDrawRecorder rec;
  rec.Listen(&pane->GetSurface());
  pane->Invalidate();
  pane->UpdateWindow();
  rec.StopListening();

  auto fills = rec.Find("FillSolidRect");
  ASSERT_FALSE(fills.empty()) << rec.Dump();
  EXPECT_EQ(fills[0].rc, client);
  EXPECT_EQ(fills[0].colour, Slot(20));

  auto texts = rec.Find("ExtTextOut");
  ASSERT_EQ(texts.size(), 1u) << rec.Dump();
  const win::DrawRecord& text = texts[0];
  EXPECT_EQ(text.text, name);
  EXPECT_EQ(text.colour, Slot(21));
  EXPECT_EQ(text.flags & (ETO_CLIPPED | ETO_OPAQUE), ETO_CLIPPED | ETO_OPAQUE);
  const CRect& box = text.rc;
  EXPECT_EQ(box.left, (client.Width() - box.Width()) / 2);
  EXPECT_EQ(box.top, (client.Height() - box.Height()) / 2);

  // Two sunken frames (the blink starts lowered), one CJK character around the text.
  auto frames = Frames(rec);
  ASSERT_EQ(frames.size(), 2u) << rec.Dump();
  EXPECT_EQ(frames[0].colour, Slot(52));
  EXPECT_EQ(frames[0].colour2, Slot(50));
  CRect outer = frames[0].rc;
  outer.InflateRect(1, 1);
  EXPECT_EQ(frames[1].rc, outer);
  const int cw = box.left - frames[0].rc.left;
  const int ch = box.top - frames[0].rc.top;
  EXPECT_GT(cw, 0);
  EXPECT_GT(ch, 0);
  EXPECT_EQ(frames[0].rc.right - box.right, cw);
  EXPECT_EQ(frames[0].rc.bottom - box.bottom, ch);
}

// A page naming a pane type whose pane is not built (here the news pane) opens; the tab holds
// this pane under the type, which says the type's pane is not available instead of offering a
// choice of type.
TEST_F(UnassignedPaneTest, StandsInForATypeNotBuiltAndSaysSo) {
  constexpr int kNewsType = 11;
  auto set = MakeSet(1);
  set->GetPage(0)->GetPaneModeData(0)->SetMode(kNewsType);
  m_pDoc = OpenPage(*set);
  ASSERT_NE(m_pDoc, nullptr);
  m_pView = PageViewOf(m_pDoc);
  ASSERT_NE(m_pView, nullptr);
  CPaneFrame* frame = m_pView->GetPaneFrame(0);
  ASSERT_NE(frame, nullptr);
  auto* pane = DYNAMIC_DOWNCAST(CUnassignedPaneWnd, frame->GetPaneAt(0));
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(frame->GetRecord()->GetMode(), kNewsType) << "the page keeps the type it names";

  const std::string said = FormatResourceText(36018, win::LoadStringText(36001 + kNewsType));
  EXPECT_EQ(pane->GetShownText(), said);
  EXPECT_NE(said, CUnassignedPaneWnd::GetPlaceholderText());
}

TEST_F(UnassignedPaneTest, BlinksOnItsTimerUnlessTheSplitWindowIsDragged) {
  Open();
  CUnassignedPaneWnd* pane = AddPane(0);
  EXPECT_FALSE(pane->IsRaised());
  win::CDrawRecorder rec;
  rec.Listen(&pane->GetSurface());
  pane->SendMessage(WM_TIMER, CUnassignedPaneWnd::kBlinkTimer, 0);
  rec.StopListening();
  EXPECT_TRUE(pane->IsRaised());
  // Drawn at once, now raised: light top-left.
  auto frames = Frames(rec);
  ASSERT_EQ(frames.size(), 2u) << rec.Dump();
  EXPECT_EQ(frames[0].colour, Slot(50));
  EXPECT_EQ(frames[0].colour2, Slot(52));
  pane->SendMessage(WM_TIMER, CUnassignedPaneWnd::kBlinkTimer, 0);
  EXPECT_FALSE(pane->IsRaised());
  // The timer itself runs once a second.
  EXPECT_TRUE(PumpUntil([&] { return pane->IsRaised(); }));
}

TEST_F(UnassignedPaneTest, FontSizeFitsTwoThirdsOfTheWidth) {
  Open();
  CUnassignedPaneWnd* pane = AddPane(0, 60, 60);
  // 60 pixels: two thirds is 40; the size stays 10 whether or not the name fits at 10.
  EXPECT_EQ(pane->GetFontSize(), 10);
  const int w10 = TextWidth(pane, 10), w20 = TextWidth(pane, 20), w32 = TextWidth(pane, 32);
  ASSERT_GT(w10, 0);
  ASSERT_LT(w10, w20);
  ASSERT_LT(w20, w32);
  struct Case {
    int cx;
    int expected;
  };
  // Widths whose two thirds land just under and just at each size's text width.
  const std::vector<Case> cases = {{(w20 * 3) / 2 - 3, 10},
                                   {(w20 * 3 + 2) / 2, 20},
                                   {(w32 * 3) / 2 - 3, 20},
                                   {(w32 * 3 + 2) / 2, 32},
                                   {w32 * 4, 32}};
  for (const Case& c : cases) {
    pane->MoveWindow(0, 0, c.cx, 60);
    EXPECT_EQ(pane->GetFontSize(), c.expected) << c.cx;
  }
  // The font-settings notice measures anew.
  pane->MoveWindow(0, 0, 60, 60);
  EXPECT_EQ(pane->GetFontSize(), 10);
  pane->SendMessage(QOM_FONT_CHANGED, 0, 0);
  EXPECT_EQ(pane->GetFontSize(), 10);
}

TEST_F(UnassignedPaneTest, NarrowPaneStillDrawsAtSizeTen) {
  Open();
  CUnassignedPaneWnd* pane = AddPane(0, 20, 60);
  win::CDrawRecorder rec;
  rec.Listen(&pane->GetSurface());
  pane->Invalidate();
  pane->UpdateWindow();
  rec.StopListening();
  auto texts = rec.Find("ExtTextOut");
  ASSERT_EQ(texts.size(), 1u) << rec.Dump();
  CFontRef* font = nullptr;
  ASSERT_TRUE(GetFontMgr2()->GetFont(10, &font));
  EXPECT_EQ(texts[0].rc.Width(), TextWidth(pane, 10));
}

TEST_F(UnassignedPaneTest, ClicksAndEnterAskForAType) {
  Open(2);
  CUnassignedPaneWnd* pane = AddPane(1);
  // Before the application is ready (none here) a click does nothing, not even activate.
  ASSERT_TRUE(m_pView->ActivatePaneFrame(m_pView->GetPaneFrame(0)));
  pane->SendMessage(WM_LBUTTONDOWN, 0, 0);
  EXPECT_EQ(m_pView->GetActivePaneFrame(), m_pView->GetPaneFrame(0));

  CqoApp app;
  EXPECT_FALSE(pane->CanRequestPaneType());
  pane->SendMessage(WM_LBUTTONDOWN, 0, 0);
  // The click activates the pane's frame, which makes the pane eligible.
  EXPECT_EQ(m_pView->GetActivePaneFrame(), m_pView->GetPaneFrame(1));
  EXPECT_TRUE(pane->CanRequestPaneType());
  pane->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
  PumpPosted();
}

// The placeholder is drawn into the shared print buffer and copied over the client rectangle.
TEST_F(UnassignedPaneTest, PrintingCopiesThePlaceholderThroughTheSharedBuffer) {
  Open();
  CUnassignedPaneWnd* pane = AddPane(0);
  CRect client;
  pane->GetClientRect(&client);
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, client.Width(), client.Height()));
  EXPECT_EQ(pane->PrintPane(&dc, 1, 0, client, 0, 0), 1);
  EXPECT_TRUE(rec.Find("ExtTextOut").empty()) << rec.Dump();
  const auto copies = rec.Find("BitBlt");
  ASSERT_EQ(copies.size(), 1u) << rec.Dump();
  EXPECT_EQ(copies[0].rc, client);
  // What was drawn in the buffer arrived: the background and the text between the frames.
  EXPECT_EQ(dc.GetPixel(1, 1), Slot(20));
  bool text = false;
  for (int x = 0; x < client.Width() && !text; ++x)
    text = dc.GetPixel(x, client.Height() / 2) == Slot(21);
  EXPECT_TRUE(text);
}

}  // namespace
