// The pane notice window: drawn in the colours of its frame's table (slots 20 and 21) with its
// text centred on one line; shown and hidden, telling its owner when it lets the notice go.

#include <gtest/gtest.h>

#include <string>

#include "qo/base/AppWnd.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/FontMgr2.h"
#include "qo/session/MsgWnd.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"

namespace {

// A window outside every main frame with a colour table of its own.
class CTableWnd : public CRecordingWnd, public IColorTableWnd {
 public:
  CColorScheme* GetColorTable() override { return &m_scheme; }
  CColorScheme m_scheme;
};

class CMsgWndOwner : public IMsgWndOwner {
 public:
  void OnMsgWndHidden() override { ++hidden; }
  int hidden = 0;
};

class MsgWndTest : public UiTest {
 protected:
  // The font cache the notice's font setting takes its font from.
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    ASSERT_TRUE(CColorScheme().LoadColorSets(COLORSET_RESOURCE_ID));
    GetFontMgr2()->Term();
    ASSERT_EQ(GetFontMgr2()->Init(), 1);
  }
  void TearDown() override {
    GetFontMgr2()->Term();
    m_resources.Unload();
  }
  CResourceLibrary m_resources;
};

TEST_F(MsgWndTest, NoticeTakesTheFramesColoursAtEachPaint) {
  CTableWnd parent;
  parent.m_scheme.SelectStyle(0);
  ASSERT_TRUE(parent.CreateTop(0, 0, 200, 100));
  auto* notice = new CMsgWnd;  // deletes itself with its window
  ASSERT_TRUE(notice->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 120, 40), &parent, 25218));
  notice->SetText("No list to show");

  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 120, 40));
  for (int style : {0, 1}) {
    SCOPED_TRACE(style);
    parent.m_scheme.SelectStyle(style);
    rec.Clear();
    notice->Print(&dc);
    const auto fills = rec.Find("FillSolidRect");
    ASSERT_EQ(fills.size(), 1u) << rec.Dump();
    EXPECT_EQ(fills[0].rc, CRect(0, 0, 120, 40));
    EXPECT_EQ(fills[0].colour, parent.m_scheme.GetColor(CMsgWnd::kBackColorSlot));
    const auto texts = rec.Find("DrawText");
    ASSERT_EQ(texts.size(), 1u) << rec.Dump();
    EXPECT_EQ(texts[0].text, "No list to show");
    EXPECT_EQ(texts[0].colour, parent.m_scheme.GetColor(CMsgWnd::kTextColorSlot));
    EXPECT_EQ(texts[0].flags, static_cast<UINT>(DT_CENTER | DT_VCENTER | DT_SINGLELINE));
  }
  EXPECT_NE(parent.m_scheme.GetColor(20), CColorScheme().GetColor(20)) << "a real table";
  notice->DestroyWindow();
}

TEST_F(MsgWndTest, WithoutAColourTableNothingIsDrawn) {
  CRecordingWnd parent;
  ASSERT_TRUE(parent.CreateTop(0, 0, 200, 100));
  auto* notice = new CMsgWnd;
  ASSERT_TRUE(notice->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 120, 40), &parent, 1));
  notice->SetText("text");
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 120, 40));
  notice->Print(&dc);
  EXPECT_TRUE(rec.Records().empty()) << rec.Dump();
  notice->DestroyWindow();
}

TEST_F(MsgWndTest, ShownUntilReleasedAndTheOwnerHearsOfIt) {
  CRecordingWnd parent;
  ASSERT_TRUE(parent.CreateTop(0, 0, 200, 100));
  auto* notice = new CMsgWnd;
  ASSERT_TRUE(notice->Create(WS_CHILD, CRect(0, 0, 120, 40), &parent, 1));
  CMsgWndOwner owner;
  notice->SetOwner(&owner);
  EXPECT_TRUE(notice->IsTextEmpty());
  notice->Show(TRUE);
  EXPECT_TRUE(notice->IsShown());
  EXPECT_TRUE(notice->IsWindowVisible());
  notice->Show(FALSE);
  EXPECT_FALSE(notice->IsWindowVisible());
  EXPECT_EQ(owner.hidden, 0) << "a plain hide tells nobody";
  notice->Show(TRUE);
  notice->HideAndRelease();
  EXPECT_FALSE(notice->IsShown());
  EXPECT_FALSE(notice->IsWindowVisible());
  EXPECT_EQ(owner.hidden, 1);
  notice->DestroyWindow();
}

}  // namespace
