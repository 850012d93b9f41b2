// The quote list pane's group and list selectors, its caption links and the trading screens'
// account.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "QuotePaneColsFixture.h"
#include "feed/Fields.h"
#include "qo/marketdata/StockList.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/TradeSetting.h"
#include "win/DrawRecorder.h"

namespace qlcols_selectors_test {

// Drives a live quote pane through its combo boxes, window messages and paints, then reads the
// result from three places: the list ids the pane sent to its page, its own settings, and the
// recorded drawing calls. Selector tests choose an entry and compare the last id sent; the helpers
// fill the list selector with records the way the pane keeps them. The account tests work on state
// shared through the trading manager, so they save it and put it back, and they set it before
// creating the pane when the starting account is under test. The link tests paint first and only
// then read the link rectangles.
QOSymbolListInfo ListInfo(const std::string& id) {
  QOSymbolListInfo info{};
  std::strncpy(info.szID, id.c_str(), sizeof info.szID - 1);
  return info;
}

GroupInfo EntryInfo(const std::string& key) {
  GroupInfo info{};
  // The record starts zeroed and at most size minus one characters are copied, so the key stays
  // terminated; a longer key is cut short.
  std::strncpy(info.szKey, key.c_str(), sizeof info.szKey - 1);
  return info;
}

// The list selector's entries, each pointing at its record as the pane's fill leaves them.
void FillList(CColsTestPane& pane, const std::vector<CQuotePaneWnd::ListItem>& items) {
  // The records are copied into the pane before any address is taken. The item data below points
  // into the pane's own vector, so it outlives the caller's temporary list, but assigning or
  // growing that vector later would leave the entries pointing at freed memory.
  pane.ListItems() = items;
  CQOCustomizeComboBox& combo = pane.GetListCombo();
  // Entries left from the pane's creation go first, since the assignment above has replaced the
  // records behind them.
  combo.ResetContent();
  for (size_t i = 0; i < items.size(); ++i) {
    // The index comes from AddString rather than from i, so the record is attached to the entry
    // just added wherever the box put it.
    const int at = combo.AddString(("entry " + std::to_string(i)).c_str());
    combo.SetItemData(at, reinterpret_cast<DWORD_PTR>(&pane.ListItems()[i]));
  }
}

// The id sent is the current id's part before the comma, a comma, and the chosen key. "G01,ABC"
// with XYZ chosen gives "G01,XYZ"; "ABC" has no comma, so its group part is empty and the result
// is ",XYZ".
TEST_F(QuotePaneColsTest, AChosenGroupEntryKeepsTheGroupPartOfTheList) {
  struct Case {
    std::string current;
    std::string expected;
  };
  for (const Case& c : {Case{"G01,ABC", "G01,XYZ"}, Case{"ABC", ",XYZ"}}) {
    SCOPED_TRACE(c.current);
    Create(CListID(LIST_TYPE_GROUP, "G01,G0101"), "SYS_PRICE");
    // The group list falls back to a group of the manager: the current id is set as the case has
    // it.
    CListID current(LIST_TYPE_GROUP, c.current);
    m_pane->Settings()->SetListID(&current);
    FillList(*m_pane, {EntryInfo("QQQ"), EntryInfo("XYZ")});
    // Choosing an entry by code raises no selection notice in a Win32 combo box, so the handler is
    // called by hand on the next line.
    m_pane->GetListCombo().SetCurSel(1);
    m_pane->OnListSelected();
    // Nothing in the loop clears the sent lists, so a count of one in both rounds relies on Create
    // starting with an empty record.
    ASSERT_EQ(m_pane->sentLists.size(), 1u);
    EXPECT_EQ(m_pane->sentLists[0].GetType(), LIST_TYPE_GROUP);
    EXPECT_EQ(m_pane->sentLists[0].GetID(), c.expected);
  }
}

TEST_F(QuotePaneColsTest, AChosenUserListIsSentByItsId) {
  MakeUserList(KnownSymbols(3));
  Create(CListID(LIST_TYPE_USER, "T1"), "SYS_PRICE");
  // The pane already shows T1, so entry 0, the system list, is a real change of list.
  FillList(*m_pane, {ListInfo(CQOSymbolListMgr::kSystemListID), ListInfo("T1")});
  m_pane->GetListCombo().SetCurSel(0);
  m_pane->OnListSelected();
  ASSERT_EQ(m_pane->sentLists.size(), 1u);
  EXPECT_EQ(m_pane->sentLists[0], CListID(LIST_TYPE_USER, CQOSymbolListMgr::kSystemListID));
  // Nothing chosen, nothing sent.
  m_pane->GetListCombo().SetCurSel(-1);
  m_pane->OnListSelected();
  EXPECT_EQ(m_pane->sentLists.size(), 1u);
}

TEST_F(QuotePaneColsTest, AChosenGroupSwitchesToItsFirstList) {
  // The three settings work together: types and ids are parallel arrays, and the selected groups
  // are indices into them. Entry 0 leads to index 0, type LIST_TYPE_GROUP with id G01, whose first
  // list is "G01,G0101". The user and trade groups need no id.
  Create(CListID(LIST_TYPE_IDS, "2330.TW"), "SYS_PRICE", [](CQuoteModeData& s) {
    s.SetGroupTypes({LIST_TYPE_GROUP, LIST_TYPE_USER, LIST_TYPE_TRADE});
    s.SetGroupIDs({"G01", "", ""});
    s.SetSelectedGroups({0, 1, 2});
  });
  CQOCustomizeComboBox& combo = m_pane->GetGroupCombo();
  for (const char* name : {"groups", "user lists", "accounts"}) combo.AddString(name);
  struct Case {
    int entry;
    bool sent;
    CListID expected;
  };
  const Case cases[] = {
      {0, true, CListID(LIST_TYPE_GROUP, "G01,G0101")},
      {1, true, CListID(LIST_TYPE_USER, CQOSymbolListMgr::kSystemListID)},
      // No trading account lists without a trade login: nothing is sent.
      {2, false, CListID()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    // One pane serves all three choices, so the record is emptied to count only what this choice
    // sends.
    m_pane->sentLists.clear();
    combo.SetCurSel(c.entry);
    m_pane->OnGroupSelected();
    ASSERT_EQ(m_pane->sentLists.size(), c.sent ? 1u : 0u);
    if (c.sent) EXPECT_EQ(m_pane->sentLists[0], c.expected);
  }
}

// Reads the texts in display order, so one comparison of the vectors checks the number of entries,
// their names and their order.
std::vector<std::string> ComboRows(CQOCustomizeComboBox& combo) {
  std::vector<std::string> rows;
  for (int i = 0; i < combo.GetCount(); ++i) {
    std::string row;
    combo.GetLBText(i, row);
    rows.push_back(row);
  }
  return rows;
}

TEST_F(QuotePaneColsTest, TheGroupSelectorNamesEachGroupAndSwitchesToItsFirstList) {
  Create(CListID(LIST_TYPE_GROUP, "G01,G0102"), "SYS_PRICE", [](CQuoteModeData& s) {
    s.SetGroupTypes({LIST_TYPE_GROUP, LIST_TYPE_SPECIAL, LIST_TYPE_USER});
    s.SetGroupIDs({"G01", "r01", ""});
    s.SetSelectedGroups({0, 1, 2});
  });
  CQOCustomizeComboBox& combo = m_pane->GetGroupCombo();
  EXPECT_EQ(ComboRows(combo), (std::vector<std::string>{"上市", "台股排行", "自選清單"}));
  EXPECT_EQ(combo.GetCurSel(), 0);
  EXPECT_TRUE(combo.IsWindowVisible());
  // The list selector holds the entries of the current group, the current one chosen.
  EXPECT_EQ(m_pane->GetListCombo().GetCount(), 3);
  // The current list G0102 is the second of the group's three, hence index 1.
  EXPECT_EQ(m_pane->GetListCombo().GetCurSel(), 1);
  // Picking the rankings switches to their first list, once the selector's notice is over (the
  // new list may replace the page and the selector with it).
  combo.SetCurSel(1);
  // Built as Windows sends it: control id in the low word, notice code in the high word, the box's
  // handle in lParam. This takes the pane's message route instead of calling the handler directly.
  m_pane->SendMessage(WM_COMMAND, MAKEWPARAM(CQuotePaneWnd::kGroupComboId, CBN_SELENDOK),
                      reinterpret_cast<LPARAM>(combo.GetSafeHwnd()));
  EXPECT_TRUE(m_pane->sentLists.empty());
  // Runs the switch the handler left in the message queue; until then the sent lists stay empty,
  // as checked above.
  PumpPosted();
  ASSERT_EQ(m_pane->sentLists.size(), 1u);
  EXPECT_EQ(m_pane->sentLists[0], CListID(LIST_TYPE_SPECIAL, "r01,R0101"));
}

TEST_F(QuotePaneColsTest, TheDefaultUserListOffersTheUserListsWithItselfChosen) {
  MakeUserList(KnownSymbols(2));
  // The default is set before the pane is created, because the selector is filled and its entry
  // chosen during creation.
  ASSERT_TRUE(ListMgr()->SetDefaultList("T1"));
  Create(CListID(), "SYS_PRICE");
  // The setting keeps the default type and is not rewritten to T1; only the selector resolves it
  // to the list behind it.
  ASSERT_EQ(m_pane->Settings()->GetListID(0)->GetType(), LIST_TYPE_DEFAULT);
  CQOCustomizeComboBox& lists = m_pane->GetListCombo();
  EXPECT_EQ(ComboRows(lists), (std::vector<std::string>{"台股", "test"}));
  EXPECT_EQ(lists.GetCurSel(), 1);
  EXPECT_TRUE(lists.IsWindowVisible());
  // No groups chosen: no group selector.
  EXPECT_EQ(m_pane->GetGroupCombo().GetCount(), 0);
  EXPECT_FALSE(m_pane->GetGroupCombo().IsWindowVisible());
  // A list picked is sent to the page as a user list.
  lists.SetCurSel(0);
  m_pane->OnListSelected();
  ASSERT_EQ(m_pane->sentLists.size(), 1u);
  EXPECT_EQ(m_pane->sentLists[0], CListID(LIST_TYPE_USER, CQOSymbolListMgr::kSystemListID));
}

// The record of the trading model's account notice: the account text at byte 4.
struct AccountRecord {
  // Four bytes here put the text at offset 4 with no padding, since char needs no alignment.
  // Changing this field's type or the order would move the text away from where the pane reads it.
  int32_t kind = 0;
  char account[32] = {};
};

TEST_F(QuotePaneColsTest, ATradeAccountListFollowsTheTradingScreensAccount) {
  ListMgr()->SetTradeLists({{"A1", "A1", {}}, {"A2", "A2", {}}});
  Create(CListID(LIST_TYPE_TRADE, "A1"), "SYS_PRICE");
  FillList(*m_pane, {ListInfo("A1"), ListInfo("A2")});
  m_pane->GetListCombo().SetCurSel(0);
  AccountRecord record;
  std::strcpy(record.account, "A2");
  // A pointer to a local is enough because SendMessage returns only after the handler has run; a
  // posted message could arrive after the record is gone.
  const auto lParam = reinterpret_cast<LPARAM>(&record);
  CTradePriceSetting* setting = DealMgr()->GetTradeSetting();
  // The setting is shared through the manager and outlasts this test. Every later check is an
  // EXPECT, so the restoring last line is reached; an ASSERT in between would return early and
  // leave the setting changed.
  const BOOL sync = setting->GetViewSyncAccID();
  // Another notice of the trading model: handled, nothing changes.
  EXPECT_EQ(m_pane->SendMessage(CQuotePaneWnd::kMsgTradeAccount, 3, lParam), 1);
  EXPECT_EQ(m_pane->GetListCombo().GetCurSel(), 0);
  // Without view synchronisation by account the pane keeps its list.
  setting->SetViewSyncAccID(FALSE);
  EXPECT_EQ(m_pane->SendMessage(CQuotePaneWnd::kMsgTradeAccount, CQuotePaneWnd::kTradeAccountChosen,
                                lParam),
            1);
  EXPECT_EQ(m_pane->GetListCombo().GetCurSel(), 0);
  setting->SetViewSyncAccID(TRUE);
  // Same message as before, with only the setting changed: account A2 matches the second entry, so
  // the choice moves from 0 to 1.
  EXPECT_EQ(m_pane->SendMessage(CQuotePaneWnd::kMsgTradeAccount, CQuotePaneWnd::kTradeAccountChosen,
                                lParam),
            1);
  EXPECT_EQ(m_pane->GetListCombo().GetCurSel(), 1);
  // The same account again changes nothing.
  EXPECT_EQ(m_pane->SendMessage(CQuotePaneWnd::kMsgTradeAccount, CQuotePaneWnd::kTradeAccountChosen,
                                lParam),
            0);
  setting->SetViewSyncAccID(sync);
}

// The trading model's last order account and view synchronisation, put back afterwards.
class CLastOrderAccount {
 public:
  // The initialiser list runs before the body, so the old values are saved before the new ones
  // overwrite them.
  CLastOrderAccount(BOOL sync, int family, const std::string& stock, const std::string& futOpt,
                    const std::string& hk)
      : m_sync(DealMgr()->GetTradeSetting()->GetViewSyncAccID()),
        m_family(CDealMgr::nAccLastType),
        m_ids{CDealMgr::strAccLastTradeID, CDealMgr::strAccLastTradeIDFutOpt,
              CDealMgr::strAccLastTradeIDHK} {
    DealMgr()->GetTradeSetting()->SetViewSyncAccID(sync);
    CDealMgr::nAccLastType = family;
    CDealMgr::strAccLastTradeID = stock;
    CDealMgr::strAccLastTradeIDFutOpt = futOpt;
    CDealMgr::strAccLastTradeIDHK = hk;
  }
  // Being a destructor, this also runs when a failed ASSERT leaves the test early.
  ~CLastOrderAccount() {
    DealMgr()->GetTradeSetting()->SetViewSyncAccID(m_sync);
    CDealMgr::nAccLastType = m_family;
    CDealMgr::strAccLastTradeID = m_ids[0];
    CDealMgr::strAccLastTradeIDFutOpt = m_ids[1];
    CDealMgr::strAccLastTradeIDHK = m_ids[2];
  }

 private:
  BOOL m_sync;
  int m_family;
  std::string m_ids[3];
};

TEST_F(QuotePaneColsTest, ATradeAccountListStartsOnTheLastOrdersAccount) {
  ListMgr()->SetTradeLists({{"A1", "A1", {}}, {"A2", "A2", {}}, {"A3", "A3", {}}});
  struct Case {
    const char* name;
    BOOL sync;
    int family;  // 1 stock, 2 futures and options, 3 Hong Kong
    std::string expected;
  };
  // The stock account is A2, the futures and options one A3, Hong Kong none.
  const Case cases[] = {
      {"stock", TRUE, 1, "A2"},
      {"futures and options", TRUE, 2, "A3"},
      {"an unknown family counts as stock", TRUE, 0, "A2"},
      {"Hong Kong has no last account", TRUE, 3, "A1"},
      {"no view synchronisation", FALSE, 2, "A1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Must come before Create, which takes up the last account while building the pane. It goes
    // out of scope each round, so no case sees the previous one's values.
    CLastOrderAccount last(c.sync, c.family, "A2", "A3", "");
    // The first round may have no pane yet, and a pane without a window has nothing to destroy.
    if (m_pane && m_pane->GetSafeHwnd()) m_pane->DestroyWindow();
    Create(CListID(LIST_TYPE_TRADE, "A1"), "SYS_PRICE");
    EXPECT_EQ(m_pane->Settings()->GetListID(0)->GetID(), c.expected);
    const int sel = m_pane->GetListCombo().GetCurSel();
    // Without a chosen entry the index is -1 and there would be no text to read.
    ASSERT_GE(sel, 0);
    std::string shown;
    m_pane->GetListCombo().GetLBText(sel, shown);
    EXPECT_EQ(shown, c.expected);
  }
}

TEST_F(QuotePaneColsTest, OnlyATradeAccountPaneHearsTheTradingModel) {
  ListMgr()->SetTradeLists({{"A1", "A1", {}}, {"A2", "A2", {}}});
  // View synchronisation is on but the last accounts are empty, so creation leaves the list on A1
  // and only the notice can bring A2.
  CLastOrderAccount last(TRUE, 1, "", "", "");
  AccountRecord record;
  std::strcpy(record.account, "A2");
  auto notice = [&] {
    DealMgr()->SendNotifyWndMsg(CQuotePaneWnd::kMsgTradeAccount, CQuotePaneWnd::kTradeAccountChosen,
                                reinterpret_cast<LPARAM>(&record));
  };
  MakeUserList(KnownSymbols(2));
  Create(CListID(LIST_TYPE_USER, "T1"), "SYS_PRICE");
  notice();
  EXPECT_EQ(m_pane->Settings()->GetListID(0)->GetID(), "T1");
  m_pane->DestroyWindow();
  Create(CListID(LIST_TYPE_TRADE, "A1"), "SYS_PRICE");
  notice();
  EXPECT_EQ(m_pane->Settings()->GetListID(0)->GetID(), "A2");
}

// The message goes straight to the window instead of through the trading manager, so the pane
// itself has to turn it down; 0 is its answer for that.
TEST_F(QuotePaneColsTest, AUserListPaneIgnoresTheTradingScreensAccount) {
  MakeUserList(KnownSymbols(2));
  Create(CListID(LIST_TYPE_USER, "T1"), "SYS_PRICE");
  AccountRecord record;
  std::strcpy(record.account, "A2");
  EXPECT_EQ(m_pane->SendMessage(CQuotePaneWnd::kMsgTradeAccount, CQuotePaneWnd::kTradeAccountChosen,
                                reinterpret_cast<LPARAM>(&record)),
            0);
}

// The texts one paint of the pane draws.
std::vector<std::string> PaintedTexts(CQuotePaneWnd& pane) {
  win::CDrawRecorder rec;
  rec.Listen(&pane.GetSurface());
  // UpdateWindow paints at once for the invalidated area, so the drawing happens while the
  // recorder is still listening.
  pane.Invalidate(FALSE);
  pane.UpdateWindow();
  rec.StopListening();
  std::vector<std::string> texts;
  for (const auto& r : rec.Find("DrawText")) texts.push_back(r.text);
  return texts;
}

// Compares whole texts, so a longer text that merely contains the wanted one does not count.
bool Has(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST_F(QuotePaneColsTest, TheGroupLinkShowsForUserListsOnly) {
  const std::string group = win::LoadStringText(59288);
  const std::string title = win::LoadStringText(59289);
  // An empty text would let the later check that the group link is absent pass without proving
  // anything.
  ASSERT_FALSE(group.empty());
  MakeUserList(KnownSymbols(2));
  Create(CListID(LIST_TYPE_USER, "T1"), "SYS_PRICE");
  auto texts = PaintedTexts(*m_pane);
  EXPECT_TRUE(Has(texts, group));
  EXPECT_TRUE(Has(texts, title));
  Create(CListID(LIST_TYPE_ALL, ""), "SYS_PRICE");
  texts = PaintedTexts(*m_pane);
  EXPECT_FALSE(Has(texts, group));
  EXPECT_TRUE(Has(texts, title));
  EXPECT_TRUE(m_pane->GetLink1Rect().IsRectEmpty());
  // With the caption off no link is drawn and hovering does nothing.
  Create(CListID(LIST_TYPE_ALL, ""), "SYS_PRICE", [](CQuoteModeData& s) { s.SetShowTitle(0); });
  texts = PaintedTexts(*m_pane);
  EXPECT_FALSE(Has(texts, title));
}

// In a pane too narrow for them, the links are not drawn over the list selector.
TEST_F(QuotePaneColsTest, NoLinkIsDrawnOverTheListSelector) {
  const std::string group = win::LoadStringText(59288);
  const std::string title = win::LoadStringText(59289);
  MakeUserList(KnownSymbols(2));
  Create(
      CListID(LIST_TYPE_USER, "T1"), "SYS_PRICE", [](CQuoteModeData&) {}, 250, 300);
  const auto texts = PaintedTexts(*m_pane);
  CRect selector;
  // The selector's rectangle arrives in screen coordinates and is moved into the pane's client
  // coordinates, where the link rectangles lie.
  m_pane->GetListCombo().GetWindowRect(&selector);
  m_pane->ScreenToClient(&selector);
  ASSERT_FALSE(selector.IsRectEmpty());
  auto overlaps = [&](const CRect& link) {
    CRect both;
    return both.IntersectRect(&link, &selector) != FALSE;
  };
  const CRect link1 = m_pane->GetLink1Rect();
  const CRect link2 = m_pane->GetLink2Rect();
  // An empty rectangle intersects nothing, so this also shows that the link keeps its place even
  // when it is not drawn.
  ASSERT_TRUE(overlaps(link1)) << "the pane is narrow enough";
  EXPECT_FALSE(Has(texts, group));
  // The second link may or may not reach the selector at this width, so the check ties drawing to
  // overlap instead of fixing one outcome.
  EXPECT_EQ(Has(texts, title), !overlaps(link2));
  // Wide enough, both are drawn.
  Create(CListID(LIST_TYPE_USER, "T1"), "SYS_PRICE");
  const auto wide = PaintedTexts(*m_pane);
  EXPECT_TRUE(Has(wide, group));
  EXPECT_TRUE(Has(wide, title));
}

// A ranking list named after its group, whose ranking symbol carries its own caption.
class CRankCaptionList : public CSpecialList {
 public:
  CRankCaptionList() { m_strGroupName = "GROUP NAME"; }
  BOOL Follow(const std::string& id) { return FollowRankSymbol(id); }

 protected:
  // Hands out a new key that holds just its id, so the test sets the ranking field itself.
  BOOL NewRankKey(const std::string& id, CStockKey** out) override {
    *out = new CStockKey(id, 0, 0);
    return TRUE;
  }
};

TEST_F(QuotePaneColsTest, ARankingListsCaptionIsItsRankingSymbolsText) {
  Create(CListID(LIST_TYPE_ALL, ""), "SYS_PRICE");
  auto ranked = std::make_unique<CRankCaptionList>();
  ranked->Follow("RANK01");
  ASSERT_NE(ranked->GetRankKey(), nullptr);
  // Set before the caption is read, as the caption is made from this key's fields. Both steps also
  // come before the move below, which leaves the pointer empty.
  ranked->GetRankKey()->SetField(FIELD_RANK_TIME, 1234);
  std::string caption;
  ranked->GetRankFieldText(caption);
  ASSERT_FALSE(caption.empty());
  std::unique_ptr<CStockList> bound = m_pane->SwapStockList(std::move(ranked));
  const auto texts = PaintedTexts(*m_pane);
  // The pane gets its own list back before the checks, and the ranking list is released here.
  m_pane->SwapStockList(std::move(bound));
  EXPECT_TRUE(Has(texts, caption));
  EXPECT_FALSE(Has(texts, "GROUP NAME"));
}

TEST_F(QuotePaneColsTest, HoverMarksOneLinkAtATimeAndLeavingClearsBoth) {
  MakeUserList(KnownSymbols(2));
  Create(CListID(LIST_TYPE_USER, "T1"), "SYS_PRICE");
  // The texts are dropped; the call is there to have the caption painted before the link
  // rectangles are read.
  PaintedTexts(*m_pane);
  const CRect group = m_pane->GetLink1Rect();
  const CRect title = m_pane->GetLink2Rect();
  ASSERT_FALSE(group.IsRectEmpty());
  ASSERT_FALSE(title.IsRectEmpty());
  auto move = [&](CPoint pt) { m_pane->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y)); };
  move(group.CenterPoint());
  EXPECT_TRUE(m_pane->IsGroupLinkHot());
  EXPECT_FALSE(m_pane->IsTitleLinkHot());
  move(title.CenterPoint());
  EXPECT_FALSE(m_pane->IsGroupLinkHot());
  EXPECT_TRUE(m_pane->IsTitleLinkHot());
  // The hot link is underlined in slot 21 along its bottom row.
  win::CDrawRecorder rec;
  rec.Listen(&m_pane->GetSurface());
  m_pane->Invalidate(FALSE);
  m_pane->UpdateWindow();
  rec.StopListening();
  bool underline = false;
  // A rectangle's bottom is exclusive, so the last row of a link ending at 20 runs from 19 to 20.
  for (const auto& r : rec.Find("FillSolidRect"))
    underline =
        underline || (r.rc == CRect(title.left, title.bottom - 1, title.right, title.bottom) &&
                      r.colour == m_scheme.GetColor(21));
  EXPECT_TRUE(underline);
  // The title link is still hot at this point, so its flag is the one that has to change.
  m_pane->SendMessage(WM_MOUSELEAVE, 0, 0);
  EXPECT_FALSE(m_pane->IsGroupLinkHot());
  EXPECT_FALSE(m_pane->IsTitleLinkHot());
}

}  // namespace qlcols_selectors_test
