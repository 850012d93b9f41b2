// The page view's printing: the selection (a zoomed pane) prints alone, at its own scale, on the
// pages it counts; the whole page prints its panes.

#include <gtest/gtest.h>

#include <vector>

#include "PaneFrameFixture.h"
#include "qo/document/qoView.h"
#include "win/Dc.h"
#include "win/PreviewView.h"
#include "win/Print.h"

using namespace pagewnd_test;

namespace {

constexpr int kPagedPaneMode = 2;  // a pane type whose own pane is not built: the stand-in takes it

// A pane that prints on three pages at scale 2 and records what it was asked.
class CPagedPane : public CPaneWnd {
 public:
  int GetPrintScale(int* pScale) override {
    *pScale = 2;
    return TRUE;
  }
  int PreparePrint(int nScale, int nLeft, int nTop, int nWidth, int nHeight, int nPreview,
                   int) override {
    prepared.push_back({nScale, nLeft, nTop, nWidth, nHeight, nPreview});
    return 3;
  }
  int PrintPane(CDC*, int nScale, int nPage, RECT, int, int) override {
    printedPages.push_back(nPage);
    lastScale = nScale;
    return 1;
  }
  int PrintDraw(CDC*, int) override {
    ++drawn;
    return 1;
  }
  std::vector<std::vector<int>> prepared;
  std::vector<int> printedPages;
  int lastScale = 0;
  int drawn = 0;
};

class PageViewPrintTest : public PaneFrameTest {
 protected:
  CPaneClassStandIn<CPagedPane> m_standIn{kPagedPaneMode};
};

TEST_F(PageViewPrintTest, ZoomedPanePrintsAloneOnThePagesItCounts) {
  ASSERT_NO_FATAL_FAILURE(Open({Tab(kPagedPaneMode)}));
  auto* pane = dynamic_cast<CPagedPane*>(m_pPane->GetPane());
  ASSERT_NE(pane, nullptr);
  CqoView* view = DYNAMIC_DOWNCAST(CqoView, m_pView->GetParent());
  ASSERT_NE(view, nullptr);

  // The whole page: the pane draws itself into the page.
  view->SendMessage(WM_COMMAND, ID_QO_PRINT_PREVIEW, 0);
  CPreviewView* preview = view->GetPreviewView();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->GetPageCount(), 1u);
  ASSERT_NE(preview->RenderPage(1), nullptr);
  EXPECT_EQ(pane->drawn, 1);
  EXPECT_TRUE(pane->printedPages.empty());
  preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE, 0);

  // The selection (as while zoomed): the pane counts its pages in the printable area at its own
  // scale, and prints each.
  view->SetPrintScope(QO_PRINT_SELECTION);
  view->SendMessage(WM_COMMAND, ID_QO_PRINT_PREVIEW, 0);
  preview = view->GetPreviewView();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->GetPageCount(), 3u);
  const win::CSurface* page = preview->RenderPage(3);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(pane->prepared.size(), 1u);
  EXPECT_EQ(pane->prepared[0],
            (std::vector<int>{2, 150, 200, page->Width() - 300, page->Height() - 400, 1}));
  ASSERT_NE(preview->RenderPage(2), nullptr);
  EXPECT_EQ(pane->printedPages, (std::vector<int>{3, 2}));
  EXPECT_EQ(pane->lastScale, 2);
  EXPECT_EQ(preview->RenderPage(4), nullptr);
  preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE, 0);
}

// A quote list pane stands in for the pane type the pictures treat apart.
class QuoteListPrintTest : public PaneFrameTest {
 protected:
  static constexpr int kQuoteListMode = 4;
  CPaneClassStandIn<CPagedPane> m_standIn{kQuoteListMode};
};

TEST_F(QuoteListPrintTest, OnePaneWithoutPageCountUsesItsPrintDrawing) {
  ASSERT_NO_FATAL_FAILURE(Open({Tab(kQuoteListMode)}));
  auto* pane = dynamic_cast<CPagedPane*>(m_pPane->GetPane());
  ASSERT_NE(pane, nullptr);
  CClientDC dc(nullptr);
  // The active pane alone, as for a picture (no print information).
  m_pView->PrintView(&dc, 3, 0, nullptr);
  EXPECT_EQ(pane->drawn, 1);
  EXPECT_TRUE(pane->printedPages.empty());
}

}  // namespace
