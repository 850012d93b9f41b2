/*
 * Drives the strip as a real child window and checks its cell layout, colours, painting and mouse
 * handling. The strip takes its symbol and colours from the parent view through IBaseAttrHost, so
 * a test changes the view's key or switches the symbol off and then asks the strip for the new
 * result. The fixture wires colours to view and view to strip, and has to build them in that
 * order. The click test needs a frame above the view, so it builds a second chain of frame, view
 * and strip.
 */
#include "qo/tick/BaseAttrWnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "feed/Fields.h"
#include "qo/document/ColorScheme.h"
#include "qo/news/BaseAttrHost.h"
#include "qoStock/StockKey.h"
#include "qoSymbol/ListID.h"
#include "support/ResourceLibrary.h"
#include "support/TestMainFrameHost.h"
#include "support/UiTest.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Menu.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace {

// A symbol attribute view as the strip sees it.
class CTestAttrView : public CWnd, public IBaseAttrHost {
 public:
  // Null stands for "no symbol"; m_bHasSymbol switches to it without destroying the key or its
  // fields.
  CStockKey* GetAttrSymbol() override { return m_bHasSymbol ? &m_key : nullptr; }
  // No host font is supplied, so the layout test can compare cell widths with text measured on a
  // plain client DC.
  CFont* GetAttrFont(int) override { return nullptr; }
  BOOL GetAttrListID(CListID*) override { return FALSE; }
  CColorScheme* GetAttrColors() override { return m_pColors; }
  CStockKey m_key{"2330.TW", 1, 0};
  BOOL m_bHasSymbol = TRUE;
  CColorScheme* m_pColors = nullptr;
};

// A main frame that keeps what reaches its symbol box.
class CSymbolBoxFrame : public CTestMainFrameHost {
 public:
  void PutSymbolText(const std::string& text, int, int, int) override { m_symbols.push_back(text); }
  // The frame keeps no pointer to the new menu, so its lifetime is up to the caller.
  CMenu* TrackSymbolMenu(CStockKey*) override {
    auto* menu = new CMenu;
    menu->CreatePopupMenu();
    menu->AppendMenu(MF_STRING, kSymbolMenuItem, "item");
    return menu;
  }
  void SetCommandText(const std::string& text) override { m_commandText = text; }
  // Only the low word, the command id, is kept; TRUE marks the command as handled.
  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    m_commands.push_back(LOWORD(wParam));
    return TRUE;
  }
  static constexpr UINT kSymbolMenuItem = 3500;
  std::vector<std::string> m_symbols;
  std::vector<UINT> m_commands;
  std::string m_commandText;
};

class BaseAttrWndTest : public UiTest {
 protected:
  // Order matters: the colour sets come from the loaded resources, the view needs its colour
  // pointer before the strip can ask for colours, and the strip needs the view's window as its
  // parent.
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    ASSERT_TRUE(CColorScheme().LoadColorSets(COLORSET_RESOURCE_ID));
    m_colors.SelectStyle(0);
    m_view.m_pColors = &m_colors;
    CStockKey& key = m_view.m_key;
    key.SetDecimalPt(2);
    // Prices are integers scaled by the decimal setting: with 2 decimals 10500 shows as "105.00".
    // The change of 500 agrees with 10500 against the reference 10000.
    key.SetField(FIELD_REF_PRICE, 10000);
    key.SetField(FIELD_UPPER_LIMIT, 11000);
    key.SetField(FIELD_LOWER_LIMIT, 9000);
    key.SetField(FIELD_LAST_PRICE, 10500);
    key.SetField(FIELD_CHANGE, 500);
    key.SetField(FIELD_TICK_VOLUME, 3);
    key.SetField(FIELD_TOTAL_VOLUME, 1200);
    ASSERT_TRUE(m_view.CreateEx(0, nullptr, "attr view", WS_POPUP | WS_VISIBLE,
                                CRect(0, 0, 700, 40), nullptr, 0));
    ASSERT_TRUE(m_strip.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 700, 22), &m_view,
                               9655));
  }
  // The handles are tested because a failed ASSERT in SetUp can leave either window uncreated. The
  // child goes before its parent, and the resources are unloaded last.
  void TearDown() override {
    if (m_strip.GetSafeHwnd()) m_strip.DestroyWindow();
    if (m_view.GetSafeHwnd()) m_view.DestroyWindow();
    m_resources.Unload();
  }
  // Expectations go through the same scheme object the strip uses, so they name slots and not
  // fixed RGB values.
  COLORREF Slot(int n) const { return m_colors.GetColor(n); }
  // Runs the layout anew on each call, so the result follows the current field values and not an
  // earlier state.
  CRect Cell(int n) {
    RECT cells[CBaseAttrWnd::kCellCount] = {};
    CClientDC dc(&m_strip);
    m_strip.CalcCellRects(&dc, cells);
    return cells[n];
  }

  CResourceLibrary m_resources;
  CColorScheme m_colors;
  CTestAttrView m_view;
  CBaseAttrWnd m_strip;
};

TEST_F(BaseAttrWndTest, CellsAreLaidOutLeftToRight) {
  CClientDC dc(&m_strip);
  const int h = dc.GetTextExtent("國").cy;
  const CRect title = Cell(0);
  EXPECT_EQ(title.TopLeft(), CPoint(3, 3));
  EXPECT_EQ(title.bottom, h + 3);
  EXPECT_GT(title.Width(), 0);
  // The gap after the title is 3, the gaps between later cells are 10, which is why the loop
  // starts at 2. With a title ending at 60, cell 1 would start at 63.
  EXPECT_EQ(Cell(1).left, title.right + 3);
  for (int i = 2; i < CBaseAttrWnd::kCellCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Cell(i).left, Cell(i - 1).right + 10);
    EXPECT_EQ(Cell(i).top, 3);
    EXPECT_EQ(Cell(i).bottom, h + 3);
    // A cell is exactly as wide as its text, so a longer value moves the cells to its right.
    EXPECT_EQ(Cell(i).Width(), dc.GetTextExtent(m_strip.GetCellLook(i).text).cx);
  }
  // The labels, then the values with their units.
  EXPECT_EQ(m_strip.GetCellLook(2).text, win::LoadStringText(42061));
  EXPECT_EQ(m_strip.GetCellLook(10).text, win::LoadStringText(42065));
  EXPECT_EQ(m_strip.GetCellLook(3).text, "105.00");
  EXPECT_EQ(m_strip.GetCellLook(11).text, "1200" + win::LoadStringText(41059));
}

TEST_F(BaseAttrWndTest, PriceAndChangeColoursFollowTheQuote) {
  CStockKey& key = m_view.m_key;
  struct Case {
    const char* what;
    int32_t price;
    int back;
  };
  // Only a price equal to a limit changes the background: 11000 gives slot 31 and 9000 slot 33,
  // while 10500 stays at 20. A missing price must fall in with the plain case.
  for (const Case c : {Case{"upper limit", 11000, 31}, Case{"lower limit", 9000, 33},
                       Case{"between", 10500, 20}, Case{"missing", FIELD_NO_VALUE, 20}}) {
    SCOPED_TRACE(c.what);
    key.SetField(FIELD_LAST_PRICE, c.price);
    EXPECT_EQ(m_strip.GetCellLook(3).crBack, Slot(c.back));
  }
  struct Change {
    int32_t value;
    int slot;
  };
  // The sign picks the text colour: 500 gives slot 28, -500 slot 29. A missing change shares slot
  // 21 with zero and must not be read as a signed number.
  for (const Change c : {Change{500, 28}, Change{-500, 29}, Change{0, 21},
                         Change{FIELD_NO_VALUE, 21}}) {
    SCOPED_TRACE(c.value);
    key.SetField(FIELD_CHANGE, c.value);
    EXPECT_EQ(m_strip.GetCellLook(5).crText, Slot(c.slot));
  }
  EXPECT_EQ(m_strip.GetCellLook(1).crText, Slot(21));
  EXPECT_EQ(m_strip.GetCellLook(4).crBack, Slot(20));
}

TEST_F(BaseAttrWndTest, HoverUnderlinesTheTitleUntilTheMouseLeaves) {
  const CRect title = Cell(0);
  // Paints into a memory bitmap and samples one pixel on the title's last row, where the underline
  // runs. The checks inside are EXPECT because ASSERT returns void and this lambda returns bool.
  auto underlined = [&] {
    CClientDC screen(&m_strip);
    CDC mem;
    CBitmap bmp;
    EXPECT_TRUE(mem.CreateCompatibleDC(&screen));
    EXPECT_TRUE(bmp.CreateCompatibleBitmap(&screen, 700, 22));
    CBitmap* old = mem.SelectObject(&bmp);
    m_strip.PaintTo(&mem);
    const COLORREF line = mem.GetPixel(title.left + 1, title.bottom - 1);
    const COLORREF textColor = m_strip.GetCellLook(0).crText;
    // The bitmap is destroyed before the DC, and GDI does not delete a bitmap that is still
    // selected, so the old one goes back first.
    mem.SelectObject(old);
    return line == textColor;
  };
  EXPECT_FALSE(underlined());
  m_strip.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(title.CenterPoint().x, title.CenterPoint().y));
  EXPECT_TRUE(m_strip.IsHover());
  EXPECT_TRUE(underlined());
  // Hover can end in two ways: a move to another place on the strip, tested here, and
  // WM_MOUSELEAVE straight from the title, tested below.
  m_strip.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(title.right + 40, title.CenterPoint().y));
  EXPECT_FALSE(m_strip.IsHover());
  m_strip.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(title.CenterPoint().x, title.CenterPoint().y));
  m_strip.SendMessage(WM_MOUSELEAVE, 0, 0);
  EXPECT_FALSE(m_strip.IsHover());
  EXPECT_FALSE(underlined());
}

TEST_F(BaseAttrWndTest, WithoutASymbolOnlyTheBackgroundIsDrawn) {
  m_view.m_bHasSymbol = FALSE;
  EXPECT_EQ(m_strip.GetStockAttr(), nullptr);
  EXPECT_EQ(m_strip.GetCellLook(3).text, "");
  CClientDC screen(&m_strip);
  CDC mem;
  CBitmap bmp;
  ASSERT_TRUE(mem.CreateCompatibleDC(&screen));
  ASSERT_TRUE(bmp.CreateCompatibleBitmap(&screen, 700, 22));
  CBitmap* old = mem.SelectObject(&bmp);
  m_strip.PaintTo(&mem);
  int others = 0;
  // Samples a grid of 234 columns by 11 rows, 2574 pixels, and counts those that differ from
  // background slot 20.
  for (int x = 0; x < 700; x += 3)
    for (int y = 0; y < 22; y += 2) others += mem.GetPixel(x, y) != Slot(20);
  mem.SelectObject(old);
  EXPECT_EQ(others, 0);
  // Nothing to add and nothing to click.
  m_strip.AddSymbolToList();
  // Neither this click nor the call before it has an expectation; they only have to return with a
  // null symbol.
  m_strip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
}

TEST_F(BaseAttrWndTest, ClicksOnTheTitleReachTheMainFrame) {
  // Made with new and ended by DestroyWindow, never by delete, as is the rule for MFC frame
  // windows.
  auto* frame = new CSymbolBoxFrame;
  ASSERT_TRUE(frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW, CRect(10, 10, 810, 110)));
  CTestAttrView view;
  view.m_pColors = &m_colors;
  ASSERT_TRUE(view.CreateEx(0, nullptr, "framed view", WS_CHILD | WS_VISIBLE, CRect(0, 0, 700, 40),
                            frame, 0));
  CBaseAttrWnd strip;
  ASSERT_TRUE(strip.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 700, 22), &view, 9656));
  RECT cells[CBaseAttrWnd::kCellCount] = {};
  {
    // The inner block releases the client DC before any message is sent.
    CClientDC dc(&strip);
    strip.CalcCellRects(&dc, cells);
  }
  const CRect title = cells[0];
  const CPoint inside = title.CenterPoint();
  strip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inside.x, inside.y));
  strip.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(inside.x, inside.y));
  EXPECT_EQ(frame->m_symbols, (std::vector<std::string>{"2330.TW"}));
  // Off the title, or without a symbol, a click sends nothing.
  strip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(title.right + 40, inside.y));
  strip.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(title.right + 40, inside.y));
  view.m_bHasSymbol = FALSE;
  strip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inside.x, inside.y));
  strip.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(inside.x, inside.y));
  EXPECT_EQ(frame->m_symbols.size(), 1u);

  // A right click on the title opens the symbol's menu, with the add-to-list item, at the
  // title's bottom-left corner; the choice goes to the main frame.
  view.m_bHasSymbol = TRUE;
  win::ModalRequest seen;
  int asked = 0;
  // The script must be in place before the right click, because the menu is answered while
  // SendMessage is still running.
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind != win::ModalKind::PopupMenu) return 0;
    seen = r;
    ++asked;
    return static_cast<int>(CBaseAttrWnd::kAddToListCommand);
  });
  auto rightClick = [&](CPoint p) {
    // WM_CONTEXTMENU carries screen coordinates, unlike the button messages above; p is a copy, so
    // the caller's point stays in client coordinates.
    strip.ClientToScreen(&p);
    strip.SendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(p.x, p.y));
  };
  rightClick(CPoint(title.right + 40, inside.y));
  EXPECT_EQ(asked, 0) << "off the title";
  rightClick(inside);
  ASSERT_EQ(asked, 1);
  EXPECT_EQ(frame->m_commandText, "2330.TW");
  // An ASSERT, since the next lines index both items. The frame's own item comes first and the
  // strip's is appended after it.
  ASSERT_EQ(seen.items.size(), 2u);
  EXPECT_EQ(seen.items[0].id, CSymbolBoxFrame::kSymbolMenuItem);
  EXPECT_EQ(seen.items[1].id, CBaseAttrWnd::kAddToListCommand);
  EXPECT_EQ(seen.items[1].text, win::LoadStringText(CBaseAttrWnd::kAddToListText));
  CPoint corner(title.left, title.bottom);
  strip.ClientToScreen(&corner);
  EXPECT_EQ(CPoint(seen.x, seen.y), corner);
  // The chosen command is looked for only after the posted messages have been pumped.
  PumpPosted();
  EXPECT_EQ(frame->m_commands, (std::vector<UINT>{CBaseAttrWnd::kAddToListCommand}));
  view.m_bHasSymbol = FALSE;
  rightClick(inside);
  EXPECT_EQ(asked, 1) << "without a symbol";
  // Innermost window first, so that no window is taken down by its parent's destruction.
  strip.DestroyWindow();
  view.DestroyWindow();
  frame->DestroyWindow();
}

}  // namespace
