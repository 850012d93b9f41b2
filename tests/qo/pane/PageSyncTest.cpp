// How a page view spreads symbols and lists: among the linked panes of the shown page (with and
// without a multi-sync area), to the other pages of a set that keeps its pages on one symbol,
// the start parameter of the page's address, and the warrant page rules.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PaneFrameFixture.h"
#include "qo/mode/ModeData.h"
#include "qo/pane/PageRules.h"
#include "qo/pane/PageSplitWnd.h"
#include "qoStock/StockKey.h"
#include "qoSymbol/ListID.h"
#include "qoUtil/AttrSet.h"

using namespace pagewnd_test;

namespace {

constexpr int kMode = 2;  // a pane type whose own pane is not built: the stand-in takes it

// Settings that keep what they are given.
class CSyncModeData : public CModeData {
 public:
  CSyncModeData() : CModeData(kMode) {}
  BOOL GetSymbolID(std::string& symbol) override {
    symbol = strSymbol;
    return TRUE;
  }
  BOOL SetSymbolID(const std::string& symbol, BOOL, BOOL bTestOnly) override {
    if (!bTestOnly) strSymbol = symbol;
    return TRUE;
  }
  void ParseParam(const std::string& text, BOOL) override { params.push_back(text); }
  void CopyFrom(const CModeData& src) override {
    CModeData::CopyFrom(src);
    if (const auto* other = dynamic_cast<const CSyncModeData*>(&src)) {
      strSymbol = other->strSymbol;
      params = other->params;
      list = other->list;
    }
  }
  // The symbol and the list travel with the record (clipboard, page file).
  BOOL SaveAttrs(IAttrSet* pSet, int) const override {
    const CAttrSetHelper h(pSet);
    h.SetAttr("Symbol", strSymbol);
    h.SetAttr("ListType", list.GetType());
    h.SetAttr("ListID", list.GetID());
    return TRUE;
  }
  BOOL LoadAttrs(IAttrSet* pSet, int) override {
    const CAttrSetHelper h(pSet);
    int type = 0;
    std::string id;
    h.GetOptionalAttr("Symbol", strSymbol, "");
    h.GetOptionalAttr("ListType", type, 0);
    h.GetOptionalAttr("ListID", id, "");
    list = CListID(type, id);
    return TRUE;
  }
  BOOL UsesList() const override { return TRUE; }
  CListID* GetListID(BOOL) override { return &list; }
  void SetListID(CListID* pList) override {
    if (pList) list = *pList;
  }
  std::string strSymbol;
  std::vector<std::string> params;
  CListID list;
};

CObject* MakeSyncModeData() { return new CSyncModeData; }

// While it lives, the settings of the pane type are CSyncModeData.
class CModeDataStandIn {
 public:
  CModeDataStandIn()
      : m_name(GetModeDataClassTable()->GetClassName(kMode)),
        m_class{m_name.c_str(),
                static_cast<int>(sizeof(CSyncModeData)),
                0xFFFF,
                &MakeSyncModeData,
                RUNTIME_CLASS(CModeData),
                nullptr},
        m_registration(&m_class) {}

 private:
  std::string m_name;
  CRuntimeClass m_class;
  win::detail::CClassRegistration m_registration;
};

// A pane that records the symbols and lists that reach it.
class CSyncPane : public CPaneWnd {
 public:
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    if (message == QOM_SYMBOL_TEXT) received.push_back(reinterpret_cast<const char*>(wParam));
    if (message == QOM_SYMBOL_LIST) {
      auto* list = reinterpret_cast<CListID*>(wParam);
      lists.push_back(list ? list->GetText() : "null");
      *pResult = 7;
      return TRUE;
    }
    return CPaneWnd::OnMessage(message, wParam, lParam, pResult);
  }
  CWnd* GetToolHost() const override { return host; }
  std::vector<std::string> received;
  std::vector<std::string> lists;
  CWnd* host = nullptr;  // a drawing-tool host, when given
};

// A drawing-tool host that keeps the characters it is handed.
class CCharHost : public CWnd {
 public:
  void OnChar(UINT nChar, UINT, UINT) override { chars += static_cast<char>(nChar); }
  std::string chars;
};

struct Area {
  std::vector<int> links;  // one mode record per link index
  int multiSync = 0;
};

// A page of areas side by side, 600 x 400, each with its mode records.
CPageItem* MakeAreaPage(const std::vector<Area>& areas, const std::string& rule = {}) {
  CPageItem* page = MakePage("P");
  const int count = static_cast<int>(areas.size());
  const int width = 600 / count;
  for (int i = 0; i < count; ++i) {
    const int left = i == 0 ? 1 : i * width + 1;
    const int right = i == count - 1 ? 599 : (i + 1) * width - 1;
    std::vector<std::unique_ptr<CPaneRecord>> records;
    for (int link : areas[static_cast<size_t>(i)].links) {
      auto record = std::make_unique<CPaneRecord>();
      record->SetRect(CRect(left, 1, right, 399));
      record->SetMode(kMode);
      record->SetSyncID(link);
      record->CreateModeData(kMode);
      records.push_back(std::move(record));
    }
    if (i == 0) {
      page->SetRecords(0, std::move(records));
    } else {
      page->InsertArea(-1, std::move(records.front()));
      for (size_t k = 1; k < records.size(); ++k)
        page->GetAreaEntry(i)->m_records.push_back(std::move(records[k]));
    }
    page->SetMultiSync(i, areas[static_cast<size_t>(i)].multiSync);
  }
  page->SetPageRule(rule);
  return page;
}

class PageSyncTest : public PaneFrameTest {
 protected:
  // Opens the set (with the address, when given) and gives every record keeping settings.
  void OpenSet(std::unique_ptr<CPageSet> set, const std::string& url = {}) {
    CPageDocTemplate* pageTemplate = m_pFrame->GetPageTemplate();
    m_pDoc = DYNAMIC_DOWNCAST(CqoDoc, pageTemplate->CreateNewDocument());
    ASSERT_NE(m_pDoc, nullptr);
    ASSERT_TRUE(m_pDoc->LoadFromPageSet(*set));
    if (!url.empty()) {
      CDocUrl address;
      ASSERT_TRUE(address.Parse(url));
      m_pDoc->SetUrl(address);
    }
    ASSERT_NE(ShowDoc(m_pDoc), nullptr);
    m_pView = PageViewOf(m_pDoc);
    ASSERT_NE(m_pView, nullptr);
    PumpPosted();
  }
  CAreaEntry* AreaOf(int nPage, int nArea) const {
    return m_pDoc->GetPageSet()->GetPage(nPage)->GetAreaEntry(nArea);
  }
  CSyncModeData* Data(int nPage, int nArea, int nMode) const {
    auto* data = dynamic_cast<CSyncModeData*>(
        AreaOf(nPage, nArea)->m_records[static_cast<size_t>(nMode)]->GetModeData(kMode));
    static CSyncModeData none;
    EXPECT_NE(data, nullptr) << nPage << "/" << nArea << "/" << nMode;
    return data ? data : &none;
  }
  CSyncPane* Pane(int nPage, int nArea, int nMode) const {
    auto* frame = dynamic_cast<CPaneFrame*>(m_pView->GetSplitWnd(nPage)->GetPaneWnd(nArea));
    return frame ? dynamic_cast<CSyncPane*>(frame->GetPaneAt(nMode)) : nullptr;
  }
  // "received" for a pane window, "=stored" for a symbol only kept in the settings, "-" for
  // neither.
  std::string Reached(int nPage, int nArea, int nMode, const std::string& symbol) const {
    CSyncPane* pane =
        m_pView->GetSplitWnd(nPage)->HoldsPanes() ? Pane(nPage, nArea, nMode) : nullptr;
    if (pane && !pane->received.empty() && pane->received.back() == symbol) return "received";
    if (Data(nPage, nArea, nMode)->strSymbol == symbol) return "stored";
    return "-";
  }

  CModeDataStandIn m_settingsStandIn;
  CPaneClassStandIn<CSyncPane> m_standIn{kMode};
};

// Page 0: area 0 and area 1 (multi-sync, two modes) in link group 1, area 2 unlinked. Page 1:
// its active area 0 and area 1 in group 2, area 2 in group 3.
std::unique_ptr<CPageSet> GroupSet(int nSyncSymbol) {
  auto set = std::make_unique<CPageSet>();
  set->InsertPage(-1, MakeAreaPage({{{1}}, {{1, 1}, 1}, {{-1}}}));
  set->InsertPage(-1, MakeAreaPage({{{2}}, {{2}}, {{3}}}));
  set->m_nSyncSymbol = nSyncSymbol;
  return set;
}

TEST_F(PageSyncTest, SymbolFromOutsideSpreadsToTheGroupAndToOtherPages) {
  struct Case {
    const char* name;
    int activeArea;
    int syncSymbol;
    // page 0: area 0, area 1 mode 0, area 1 mode 1 (hidden), area 2; page 1: areas 0, 1, 2
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"group pane, pages follow",
       0,
       1,
       {"received", "received", "stored", "-", "stored", "stored", "-"}},
      {"group pane, own page only", 0, 0, {"received", "received", "stored", "-", "-", "-", "-"}},
      {"unlinked pane still reaches the other pages",
       2,
       1,
       {"-", "-", "-", "received", "stored", "stored", "-"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenSet(GroupSet(c.syncSymbol));
    m_pView->ActivatePaneFrame(m_pView->GetPaneFrame(c.activeArea));
    const std::string symbol = "2330";
    EXPECT_EQ(m_pView->SendMessage(QOM_SYMBOL_TEXT, reinterpret_cast<WPARAM>(symbol.c_str()), 0),
              1);
    const std::vector<std::string> got = {Reached(0, 0, 0, symbol), Reached(0, 1, 0, symbol),
                                          Reached(0, 1, 1, symbol), Reached(0, 2, 0, symbol),
                                          Reached(1, 0, 0, symbol), Reached(1, 1, 0, symbol),
                                          Reached(1, 2, 0, symbol)};
    EXPECT_EQ(got, c.expected);
    m_pFrame->MDIGetActive()->DestroyWindow();
    PumpPosted();
  }
}

TEST_F(PageSyncTest, SymbolToEveryPaneReachesShownPanesAndStoresHiddenModes) {
  OpenSet(GroupSet(0));
  const std::string symbol = "1101";
  EXPECT_EQ(
      m_pView->SendMessage(QOM_SYMBOL_EVERY_PANE, reinterpret_cast<WPARAM>(symbol.c_str()), 0), 1);
  EXPECT_EQ(Reached(0, 0, 0, symbol), "received");
  EXPECT_EQ(Reached(0, 1, 0, symbol), "received");
  EXPECT_EQ(Reached(0, 1, 1, symbol), "stored");
  EXPECT_EQ(Reached(0, 2, 0, symbol), "received");
  // Page 1 has no panes yet: it is not a pane of the page.
  EXPECT_EQ(Reached(1, 0, 0, symbol), "-");
}

TEST_F(PageSyncTest, APanesSymbolReachesItsLinkGroupWithTheCallersText) {
  struct Case {
    const char* name;
    BOOL toMainFrame;
    const char* text;
    // the last symbol received by page 0's area 0 (the source), area 1 mode 0, area 1 mode 1
    // (hidden) and area 2; "-" for none
    std::vector<std::string> received;
    const char* box;
  };
  const std::vector<Case> cases = {
      {"a click", FALSE, "", {"-", "2330", "2330", "-"}, "2330"},
      {"a click with a text", FALSE, "2317", {"-", "2317", "2317", "-"}, "2317"},
      // The main frame opens the symbol: the active pane too; the hidden mode keeps it.
      {"a double click", TRUE, "", {"2330", "2330", "-", "-"}, "2330"},
  };
  auto last = [this](int nArea, int nMode) {
    CSyncPane* pane = Pane(0, nArea, nMode);
    return pane && !pane->received.empty() ? pane->received.back() : std::string("-");
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenSet(GroupSet(0));
    ASSERT_TRUE(m_pView->ActivatePaneFrame(m_pView->GetPaneFrame(0)));
    CSyncPane* source = Pane(0, 0, 0);
    ASSERT_NE(source, nullptr);
    m_pFrame->symbols.clear();
    EXPECT_EQ(source->BroadcastSymbol("2330", c.toMainFrame, TRUE, c.text, -1), 1);
    EXPECT_EQ((std::vector<std::string>{last(0, 0), last(1, 0), last(1, 1), last(2, 0)}),
              c.received);
    ASSERT_FALSE(m_pFrame->symbols.empty());
    EXPECT_EQ(m_pFrame->symbols.front(), c.box);
    if (c.toMainFrame) EXPECT_EQ(Data(0, 1, 1)->strSymbol, "2330");

    // An empty symbol goes nowhere.
    m_pFrame->symbols.clear();
    EXPECT_EQ(source->BroadcastSymbol("", c.toMainFrame, TRUE, "2317", -1), 0);
    EXPECT_TRUE(m_pFrame->symbols.empty());
    EXPECT_EQ(last(1, 0), c.received[1]);
    m_pFrame->MDIGetActive()->DestroyWindow();
    PumpPosted();
  }
  // A pane outside a page has nobody to tell.
  CSyncPane loose;
  EXPECT_EQ(loose.BroadcastSymbol("2330", FALSE, TRUE, std::string(), -1), 0);
}

TEST_F(PageSyncTest, ASymbolAndItsListBecomeTheCommandTextAndReachTheGroup) {
  struct Case {
    const char* name;
    int listType;
    const char* text;
    const char* command;  // the main frame's command text afterwards
    const char* shown;    // what the linked pane receives
  };
  const std::vector<Case> cases = {
      {"the key with its list", 1, "", "2330|1,L1", "2330"},
      {"a special list is left out", 5, "", "2330", "2330"},
      {"a text stands for the key", 1, "2317", "2317|1,L1", "2317"},
  };
  const CStockKey key("2330", 1, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenSet(GroupSet(0));
    ASSERT_TRUE(m_pView->ActivatePaneFrame(m_pView->GetPaneFrame(0)));
    m_pFrame->SetCommandText("");
    Pane(0, 0, 0)->BroadcastSymbolAndList(&key, "1,L1", c.listType, c.text);
    EXPECT_EQ(m_pFrame->GetCommandText(), c.command);
    ASSERT_FALSE(Pane(0, 1, 0)->received.empty());
    EXPECT_EQ(Pane(0, 1, 0)->received.back(), c.shown);
    m_pFrame->MDIGetActive()->DestroyWindow();
    PumpPosted();
  }
}

TEST_F(PageSyncTest, ActiveMultiSyncAreaSpreadsItsCurrentSymbolAndList) {
  for (const int multiSync : {1, 0}) {
    SCOPED_TRACE(multiSync);
    OpenSet(GroupSet(0));
    CPaneFrame* frame = m_pView->GetPaneFrame(1);
    ASSERT_TRUE(m_pView->ActivatePaneFrame(frame));
    frame->SetMultiSync(multiSync);
    Data(0, 1, 0)->strSymbol = "2412";
    Data(0, 1, 0)->list = CListID(1, "L9");
    m_pView->UpdateActivePaneFrame();
    // The hidden tab is not live: its settings take them.
    EXPECT_EQ(Data(0, 1, 1)->strSymbol, multiSync ? "2412" : "");
    EXPECT_EQ(Data(0, 1, 1)->list.GetText(),
              (multiSync ? Data(0, 1, 0)->list : CListID()).GetText());
    EXPECT_TRUE(Pane(0, 1, 1)->received.empty());
    m_pFrame->MDIGetActive()->DestroyWindow();
    PumpPosted();
  }
}

TEST_F(PageSyncTest, TypedCharactersReachTheToolHostAndTabWaitsForADrag) {
  OpenSet(GroupSet(0));
  CPaneFrame* frame = m_pView->GetPaneFrame(0);
  ASSERT_TRUE(m_pView->ActivatePaneFrame(frame));
  CSyncPane* pane = Pane(0, 0, 0);
  ASSERT_NE(pane, nullptr);
  CCharHost host;
  ASSERT_TRUE(host.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), pane, 1));
  pane->host = &host;
  MSG typed{pane->GetSafeHwnd(), WM_CHAR, 'a', 0};
  EXPECT_FALSE(m_pView->PreTranslateMessage(&typed)) << "then to where it was typed";
  MSG atHost{host.GetSafeHwnd(), WM_CHAR, 'b', 0};
  EXPECT_FALSE(m_pView->PreTranslateMessage(&atHost));
  EXPECT_EQ(host.chars, "a") << "the host's own character is not handed twice";

  // While a drawing tool drags on the host, Tab stays where it is.
  MSG tab{pane->GetSafeHwnd(), WM_KEYDOWN, VK_TAB, 0};
  host.SetCapture();
  m_pView->PreTranslateMessage(&tab);
  EXPECT_EQ(m_pView->GetActivePaneFrame(), frame);
  ::ReleaseCapture();
  EXPECT_TRUE(m_pView->PreTranslateMessage(&tab));
  EXPECT_NE(m_pView->GetActivePaneFrame(), frame);
  pane->host = nullptr;
  host.DestroyWindow();
  m_pFrame->MDIGetActive()->DestroyWindow();
  PumpPosted();
}

TEST_F(PageSyncTest, ListTextIsTheListOfTheActiveMode) {
  OpenSet(GroupSet(0));
  ASSERT_TRUE(m_pView->ActivatePaneFrame(m_pView->GetPaneFrame(1)));
  Data(0, 1, 0)->list = CListID(1, "L9");
  std::string text = "old";
  EXPECT_EQ(m_pView->GetListText(text), 1);
  EXPECT_EQ(text, CListID(1, "L9").GetText());
  // Settings that keep no list give no text.
  AreaOf(0, 0)->m_records[0]->SetMode(0);
  ASSERT_TRUE(m_pView->ActivatePaneFrame(m_pView->GetPaneFrame(0)));
  EXPECT_EQ(m_pView->GetListText(text), 0);
  EXPECT_EQ(text, "");
}

TEST_F(PageSyncTest, PasteIntoMultiSyncAreaSpreadsThePastedSymbolAndList) {
  for (const int multiSync : {1, 0}) {
    SCOPED_TRACE(multiSync);
    OpenSet(GroupSet(0));
    CPaneFrame* frame = m_pView->GetPaneFrame(1);
    ASSERT_TRUE(m_pView->ActivatePaneFrame(frame));
    frame->SetMultiSync(multiSync);
    Data(0, 1, 0)->strSymbol = "2330";
    Data(0, 1, 1)->strSymbol = "2330";
    // The clipboard: an area whose active mode shows 2317 from list L5.
    CAreaEntry source;
    auto record = std::make_unique<CPaneRecord>();
    record->SetMode(kMode);
    record->CreateModeData(kMode);
    auto* data = dynamic_cast<CSyncModeData*>(record->GetModeData(kMode));
    ASSERT_NE(data, nullptr);
    data->strSymbol = "2317";
    data->list = CListID(1, "L5");
    data->SetPaneSettings(TRUE);
    source.m_records.push_back(std::move(record));
    ASSERT_TRUE(CPageClipboard::CopyArea(source, nullptr));
    Pane(0, 1, 0)->received.clear();
    Pane(0, 1, 0)->lists.clear();

    ASSERT_TRUE(m_pView->PasteArea(QO_PASTE_INSERT));
    ASSERT_EQ(AreaOf(0, 1)->GetRecordCount(), 3);
    const std::string old = multiSync ? "2317" : "2330";
    EXPECT_EQ(Data(0, 1, 0)->strSymbol, old);
    EXPECT_EQ(Data(0, 1, 1)->strSymbol, "2317") << "the pasted mode";
    EXPECT_EQ(Data(0, 1, 2)->strSymbol, old) << "a hidden mode";
    EXPECT_EQ(Data(0, 1, 2)->list.GetText(), (multiSync ? CListID(1, "L5") : CListID()).GetText());
    // The live tab hears of the pasted list, then of the symbol.
    EXPECT_EQ(Pane(0, 1, 0)->lists,
              multiSync ? std::vector<std::string>{CListID(1, "L5").GetText()}
                        : std::vector<std::string>{});
    EXPECT_EQ(Pane(0, 1, 0)->received,
              multiSync ? std::vector<std::string>{"2317"} : std::vector<std::string>{});
    EXPECT_EQ(Data(0, 0, 0)->strSymbol, "") << "another area keeps its own";
    m_pFrame->MDIGetActive()->DestroyWindow();
    PumpPosted();
  }
}

TEST_F(PageSyncTest, StartParameterSelectsThePageAndHandsEveryRecordItsText) {
  struct Case {
    const char* name;
    int inherit;
    const char* expected;
  };
  for (const Case& c : std::vector<Case>{{"inherit takes the group's symbol", 1, "2317|"},
                                         {"without inherit the symbol stays", 0, "2330|"}}) {
    SCOPED_TRACE(c.name);
    auto set = std::make_unique<CPageSet>();
    set->InsertPage(-1, MakeAreaPage({{{-1}}, {{-1}}}));
    set->InsertPage(-1, MakeAreaPage({{{-1}}, {{-1, -1}}}));
    set->GetPage(1)->SetInherit(c.inherit);
    set->GetPage(1)->SetAssignTab(1, 1);
    OpenSet(std::move(set), "page://[QOZ.RCFILE]\\Sync?2330|;PageTab,1;PaneTab,1;PG,2317|x");
    EXPECT_EQ(m_pDoc->GetPageSet()->m_nActive, 1);
    EXPECT_EQ(m_pView->GetActivePageIndex(), 1);
    EXPECT_TRUE(m_pView->GetSplitWnd(1)->HoldsPanes());
    // The first area that assigns its tab shows the mode the parameter names.
    EXPECT_EQ(AreaOf(1, 1)->m_nActive, 1);
    // The active page's records only (the set does not keep its pages on one symbol).
    EXPECT_EQ(Data(1, 0, 0)->params, std::vector<std::string>{c.expected});
    EXPECT_EQ(Data(1, 1, 1)->params, std::vector<std::string>{c.expected});
    EXPECT_TRUE(Data(0, 0, 0)->params.empty());
    m_pFrame->MDIGetActive()->DestroyWindow();
    PumpPosted();
  }
}

TEST_F(PageSyncTest, WarrantRuleSwallowsListsOfOtherTypesAndRoutesSymbols) {
  auto set = std::make_unique<CPageSet>();
  set->InsertPage(-1, MakeAreaPage({{{0}}, {{0}}, {{-1}}}, "Warrant:list-0,quote-1,target-2"));
  OpenSet(std::move(set));
  ASSERT_FALSE(m_pView->GetPageRules().IsEmpty());
  CSyncPane* active = Pane(0, 0, 0);
  ASSERT_NE(active, nullptr);

  CListID special(LIST_TYPE_SPECIAL, "Rank");
  EXPECT_EQ(m_pView->SendMessage(QOM_SYMBOL_LIST, reinterpret_cast<WPARAM>(&special),
                                 reinterpret_cast<LPARAM>("3,Rank")),
            0);
  EXPECT_TRUE(active->lists.empty());

  // A symbol goes to the rule's quote pane; the link group is the rule's business.
  const std::string symbol = "2330";
  EXPECT_EQ(m_pView->SendMessage(QOM_SYMBOL_TEXT, reinterpret_cast<WPARAM>(symbol.c_str()), 0), 1);
  EXPECT_EQ(Reached(0, 0, 0, symbol), "received");
  EXPECT_EQ(Pane(0, 1, 0)->received, std::vector<std::string>{symbol});
  EXPECT_TRUE(Pane(0, 2, 0)->received.empty() || Pane(0, 2, 0)->received.back() != symbol);
}

TEST(PageRulesTest, OnlyWarrantElementsWithAValueBecomeRules) {
  CPageRuleList rules;
  rules.AddPageRules("Warrant:a-0,b-1,c-2;SyncType:componentstocks;:x;Warrant:");
  ASSERT_EQ(rules.GetRules().size(), 1u);
  EXPECT_EQ(rules.GetRules()[0].strValue, "a-0,b-1,c-2");
  EXPECT_EQ(ParseWarrantPanes("a-0,b-1,c-2"), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(ParseWarrantPanes("a,b-x,c-12"), (std::vector<int>{-1, -1, 12}));
  EXPECT_TRUE(ParseWarrantPanes("").empty());
}

TEST(PageRulesTest, StartTextSteps) {
  using namespace page_sync;
  struct Case {
    const char* text;
    const char* group;
    const char* inherited;
  };
  for (const Case& c : std::vector<Case>{
           {"2330|", "2317|x", "2317|"},
           {"2330", "2317", "2317|2330"},
           {"", "2317|x", "2317"},
           {"2330|1,L|2330", "2317", "2317|1,L|2317"},
           {"2330|", "", "2330|"},
       }) {
    EXPECT_EQ(InheritGroupSymbol(c.text, c.group), c.inherited) << c.text << " / " << c.group;
  }
  std::string text = "2330|;PG,2317|x";
  EXPECT_EQ(CutGroupText(text), "2317|x");
  EXPECT_EQ(text, "2330|");
  std::string plain = "2330";
  EXPECT_EQ(CutGroupText(plain), "");
  EXPECT_EQ(plain, "2330");

  EXPECT_EQ(SetListPart("2330", "2,TSE"), "2330|2,TSE");
  EXPECT_EQ(SetListPart("2330|1,A", "2,TSE"), "2330|2,TSE");
  // An empty list part has nothing to replace.
  EXPECT_EQ(SetListPart("2330|", "2,TSE"), "2330|");
  EXPECT_EQ(SymbolPart("2330|x"), "2330");
  EXPECT_EQ(ComponentListText(""), "");
  EXPECT_EQ(ComponentListText("TSE"), "2,TSE");
}

}  // namespace
