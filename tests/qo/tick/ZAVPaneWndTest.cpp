#include "support/ScratchHub.h"
#include "qo/tick/ZAVPaneWnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "feed/QuoteRecords.h"
#include "tests/qo/pane/PaneFrameFixture.h"
#include "qo/marketdata/QuoteEngine.h"
#include "qo/marketdata/StockListHolder.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/tick/ZAVEventListView.h"
#include "qo/tick/ZAVModeData.h"
#include "qoSymbol/ListID.h"
#include "qoSymbol/SymbolRecords.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/DrawRecorder.h"
#include "win/Menu.h"
#include "win/ModalHook.h"

using namespace pagewnd_test;
namespace fs = std::filesystem;

namespace {

// The engine as the symbol lists see it: subscriptions succeed, base records echo the ids.
int FakeAdd(const char*, int, int) { return 1; }
int FakeUpdate(int, const char*, int, int) { return 1; }
void FakeRemove(int, int, int) {}
int FakeBaseAttrs(const char* ids, char** records, int* count, int) {
  std::vector<std::string> items;
  const std::string s = ids;
  for (size_t p = 0; p <= s.size();) {
    size_t c = s.find(',', p);
    if (c == std::string::npos) c = s.size();
    items.push_back(s.substr(p, c - p));
    p = c + 1;
  }
  *records = static_cast<char*>(calloc(items.size(), kBaseAttrRecordSize));
  for (size_t i = 0; i < items.size(); ++i) {
    SymbolInfo info{};
    info.nExch = 1;
    std::strncpy(info.szID, items[i].c_str(), sizeof info.szID - 1);
    std::memcpy(*records + i * kBaseAttrRecordSize, &info, sizeof info);
  }
  *count = static_cast<int>(items.size());
  return 1;
}

std::string AlertSymbols() {
  char buffer[512] = {};
  MVGetAlertTS(buffer, sizeof buffer);
  return buffer;
}

// A view that logs what the pane asks of it and takes the notices it is told to.
class CLogView : public ITSPaneView {
 public:
  CLogView(std::vector<std::string>* log, int* answer) : m_log(log), m_answer(answer) {}
  BOOL Create(CWnd*, const CRect&, const CRect&, int nColumns) override {
    m_log->push_back("Create " + std::to_string(nColumns));
    return TRUE;
  }
  void DestroyView() override { m_log->push_back("DestroyView"); }
  void SetList(CListID* pList) override {
    m_log->push_back("SetList " + (pList ? pList->GetText() : std::string()));
  }
  void OnFontChanged() override { m_log->push_back("OnFontChanged"); }
  void Refresh(int) override {}
  void OnColorChanged() override {}
  void OnResize(const CRect&, const CRect&) override {}
  void Print(CDC*, int) override {}
  void Move(const CRect&, const CRect&, int nFlag) override {
    m_log->push_back("Move " + std::to_string(nFlag));
  }
  void DrawTitle(CDC*, const CRect&, CFont*) override {}
  void SetMarqueeData(int nValue) override {
    m_log->push_back("SetMarqueeData " + std::to_string(nValue));
  }
  int Suspend(int n) override { return std::exchange(m_suspend, n); }
  int GetSymbolsText(std::string* pText) override {
    *pText = "2330.TW";
    return 1;
  }
  int OnDataNotify(int, const void*) override { return *m_answer; }
  int OnListNotice(WPARAM, LPARAM) override { return 0; }
  BOOL Release(int) override {
    m_log->push_back("Release");
    delete this;
    return TRUE;
  }

 private:
  ~CLogView() override = default;
  std::vector<std::string>* m_log;
  int* m_answer;
  int m_suspend = 0;
};

class CLogPane : public ZAVPaneWnd {
 public:
  std::vector<std::string> log;
  int answer = 1;

 protected:
  ITSPaneView* MakeView(ViewKind) override { return new CLogView(&log, &answer); }
};

// The record of a trade notice as the hub hands it on: the quote part and the trade block.
std::vector<uint8_t> PaneTickNotice(const char* symbol, int index, int time, int price) {
  std::vector<uint8_t> data(MV_NOTIFY_DATA_SIZE, 0);
  NotifySymbolQuote quote{};
  std::strncpy(quote.szID, symbol, sizeof quote.szID - 1);
  quote.nCount = 1;
  quote.anFieldID[0] = 1;
  quote.anValue[0] = index + 1;
  std::memcpy(data.data(), &quote, sizeof quote);
  SimTickRecord tick{};
  tick.nIndex = index;
  tick.nPrice = price;
  tick.nVolume = 1;
  tick.nTime = time;
  std::memcpy(data.data() + MV_TICK_BLOCK_OFFSET, &tick, sizeof tick);
  return data;
}

// An exchange notice: type 2 carries the symbol text and the exchange id, 35 and 36 the key.
std::vector<uint8_t> ExchNotice(int type, int16_t key, const char* text = "") {
  std::vector<uint8_t> data(MV_NOTIFY_DATA_SIZE, 0);
  if (type == MVS_ExchSymbolChage) {
    NotifyExchSymbolChange change{};
    change.nCount = 1;
    std::memset(change.ids, ' ', sizeof change.ids);
    std::memcpy(change.ids[0], text, std::strlen(text));
    change.nExchID = key;
    std::memcpy(data.data(), &change, sizeof change);
  } else {
    std::memcpy(data.data(), &key, sizeof key);
  }
  return data;
}

class ZAVPaneWndTest : public PaneFrameTest {
 protected:
  void SetUp() override {
    PaneFrameTest::SetUp();
    GetQuoteEngineCalls() = {FakeAdd, FakeUpdate, FakeRemove, FakeBaseAttrs};
    ASSERT_TRUE(m_hub.Start("taspane"));
    MVRemoveAlertTS(AlertSymbols().c_str());
    // A tick tab: its stand-in pane keeps out of the way of the panes made here.
    Open({Tab(1)});
  }
  void TearDown() override {
    PaneFrameTest::TearDown();
    m_hub.Stop();
    ResetQuoteEngineCalls();
    MVRemoveAlertTS(AlertSymbols().c_str());
  }

  // Settings of type 5 for the frame's record: the view kind and the list of two symbols.
  ZAVModeData* Settings(int nUIType, int nType = 1) {
    auto* data = new ZAVModeData;
    data->SetUIType(nUIType);
    data->SetType(nType);
    CListID list(LIST_TYPE_IDS, "2330.TW,2317.TW");
    list.SetNameAndList("Mine", "2330.TW,2317.TW");
    data->SetListID(&list);
    m_pPane->GetRecordAt(0)->SetModeData(data, 5);
    return data;
  }
  // A pane of the class as a child of the frame, built once.
  template <class T = ZAVPaneWnd>
  T* MakePane() {
    auto* pane = new T;
    CRect rc;
    m_pPane->GetClientRect(&rc);
    EXPECT_TRUE(pane->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rc, m_pPane, 105));
    pane->SetNeedUpdate();
    return pane;
  }
  static LRESULT Notify(CWnd* pane, int type, const std::vector<uint8_t>& record) {
    return pane->SendMessage(WM_MV_NOTIFY, static_cast<WPARAM>(type),
                             reinterpret_cast<LPARAM>(record.data()));
  }

  CScratchHub m_hub;
};

TEST_F(ZAVPaneWndTest, AlertGridMakesAListOnlyWhenFilteringAndNeverRegisters) {
  ZAVModeData* data = Settings(1);
  ZAVPaneWnd* pane = MakePane();
  EXPECT_EQ(pane->GetStockListHolder(), nullptr) << "no list without FilterProd";
  EXPECT_EQ(pane->GetView(), nullptr) << "the grid is not available yet";
  EXPECT_EQ(AlertSymbols(), "");

  data->SetFilterProd(1);
  pane->SetNeedUpdate();
  ASSERT_NE(pane->GetStockListHolder(), nullptr);
  EXPECT_EQ(pane->GetStockListHolder()->GetCount(), 2);
  EXPECT_FALSE(pane->IsAlertRegistered());
  EXPECT_EQ(AlertSymbols(), "");
  EXPECT_EQ(data->GetColumnCount(), ZAVModeData::kColumnWidthCount);
}

TEST_F(ZAVPaneWndTest, TradeListRegistersWhileShownAndReleasesOnHideAndDestroy) {
  Settings(0, 1);
  ZAVPaneWnd* pane = MakePane();
  ASSERT_NE(pane->GetEventList(), nullptr);
  EXPECT_TRUE(pane->IsAlertRegistered());
  EXPECT_EQ(AlertSymbols(), "2317.TW,2330.TW");
  pane->SetShown(0);
  EXPECT_EQ(AlertSymbols(), "");
  pane->SetShown(1);
  EXPECT_EQ(AlertSymbols(), "2317.TW,2330.TW");
  pane->DestroyWindow();
  EXPECT_EQ(AlertSymbols(), "");
}

TEST_F(ZAVPaneWndTest, TitleNamesTheListAndTheKind) {
  ZAVModeData* data = Settings(1);
  ZAVPaneWnd* pane = MakePane();
  EXPECT_EQ(pane->GetTitle(1), "成交明細-警示成交");
  data->SetUIType(0);
  CListID user(LIST_TYPE_USER, "ID_1");
  data->SetListID(&user);
  EXPECT_EQ(pane->GetTitle(1), "台股 成交明細-逐筆成交");
  // A list the manager does not know is named after the default list.
  CListID unknown(LIST_TYPE_GROUP, "nothing");
  data->SetListID(&unknown);
  EXPECT_EQ(pane->GetTitle(1), "台股 成交明細-逐筆成交");
}

TEST_F(ZAVPaneWndTest, ColumnMappingFollowsTheSymbolColumns) {
  ZAVModeData* data = Settings(0);
  data->SetCheckField({"2", "-3", "11"});
  data->SetAlertCheckField({"5"});
  ZAVPaneWnd* pane = MakePane();
  struct Case {
    int id, name, column, code;
  };
  const int none = ZAVPaneWnd::kNoField;
  for (const Case& c : std::vector<Case>{{1, 1, 0, 0},
                                         {1, 1, 1, 1},
                                         {1, 1, 2, 2},
                                         {1, 1, 5, none},
                                         {0, 1, 0, 1},
                                         {1, 0, 0, 0},
                                         {1, 0, 1, 2},
                                         {0, 0, 0, 2},
                                         {0, 0, 1, -3},
                                         {0, 0, 2, 11},
                                         {0, 0, 3, none}}) {
    data->SetShowSymbolIDField(c.id);
    data->SetShowSymbolnNameField(c.name);
    EXPECT_EQ(pane->GetFixedColumnCount(), c.id + c.name);
    EXPECT_EQ(pane->GetRowFieldValue(c.column), c.code)
        << "id " << c.id << " name " << c.name << " column " << c.column;
  }
  // The alert grid maps its own codes.
  data->SetUIType(1);
  EXPECT_EQ(pane->GetRowFieldValue(0), 5);

  // Engine fields of the codes; the name follows "NameField".
  data->SetUIType(0);
  struct Field {
    std::vector<std::string> codes;
    int nameField, field;
  };
  for (const Field& f : std::vector<Field>{{{"-9"}, 0, -9},
                                           {{"0"}, 0, 1},
                                           {{"1"}, 0, 2},
                                           {{"1"}, 1, 164},
                                           {{"1"}, 4, 157},
                                           {{"2"}, 0, 47},
                                           {{"5"}, 0, 79},
                                           {{"9"}, 0, 50},
                                           {{"11"}, 0, 112},
                                           {{"12"}, 0, none},
                                           {{}, 0, none}}) {
    data->SetCheckField(f.codes);
    data->SetNameField(f.nameField);
    EXPECT_EQ(pane->GetColumnFieldID(0), f.field) << (f.codes.empty() ? "" : f.codes[0]);
  }

  std::string text;
  EXPECT_EQ(GetTSFieldTitle(-1, &text), 1);
  EXPECT_EQ(text, win::LoadStringText(63856));
  EXPECT_EQ(text, "警示時間");
  GetTSFieldTitle(-9, &text);
  EXPECT_EQ(text, win::LoadStringText(63864));
  GetTSFieldTitle(5, &text);
  EXPECT_EQ(text, win::LoadStringText(42007));
  EXPECT_EQ(text, "漲跌幅%");
}

TEST_F(ZAVPaneWndTest, ExchangeChangeTextsCollectPerKey) {
  Settings(0);
  auto* pane = MakePane<CLogPane>();
  Notify(pane, MVS_ExchSymbolChage, ExchNotice(MVS_ExchSymbolChage, 7, "A"));
  Notify(pane, MVS_ExchSymbolChage, ExchNotice(MVS_ExchSymbolChage, 7, "B"));
  EXPECT_EQ(pane->GetExchangeTexts().at(7), "A B");
  Notify(pane, MVS_ExchChangeStart, ExchNotice(MVS_ExchChangeStart, 7));
  EXPECT_EQ(pane->GetExchangeTexts().at(7), "A B") << "a known key keeps its text";
  Notify(pane, MVS_ExchChangeStart, ExchNotice(MVS_ExchChangeStart, 9));
  EXPECT_EQ(pane->GetExchangeTexts().at(9), "");
  // A notice the view does not take goes no further.
  pane->answer = 0;
  Notify(pane, MVS_ExchChangeStart, ExchNotice(MVS_ExchChangeStart, 11));
  EXPECT_EQ(pane->GetExchangeTexts().count(11), 0u);
  EXPECT_EQ(m_hub->m_nNoticeSeen, 1);
}

TEST_F(ZAVPaneWndTest, HiddenPaneRebuildsOnceWhenShownAfterAnExchangeChangeNamesItsSymbol) {
  Settings(0);
  auto* pane = MakePane<CLogPane>();
  Notify(pane, MVS_ExchChangeStart, ExchNotice(MVS_ExchChangeStart, 3));
  Notify(pane, MVS_ExchSymbolChage, ExchNotice(MVS_ExchSymbolChage, 3, "9999.TW"));
  Notify(pane, MVS_ExchSymbolChage, ExchNotice(MVS_ExchSymbolChage, 4, "2317.TW"));
  const int before = pane->GetRebuildCount();
  // A change that names none of the list's symbols is no reason to reload.
  Notify(pane, MVS_ExchChangeEnd, ExchNotice(MVS_ExchChangeEnd, 3));
  EXPECT_EQ(pane->GetRebuildCount(), before);
  EXPECT_FALSE(pane->IsReloadPending());

  pane->SetShown(0);
  pane->ShowWindow(SW_HIDE);
  Notify(pane, MVS_ExchChangeEnd, ExchNotice(MVS_ExchChangeEnd, 4));
  Notify(pane, MVS_ExchChangeEnd, ExchNotice(MVS_ExchChangeEnd, 4));
  EXPECT_TRUE(pane->IsReloadPending());
  EXPECT_EQ(pane->GetRebuildCount(), before) << "nothing while hidden";
  pane->ShowWindow(SW_SHOW);
  pane->SetShown(1);
  EXPECT_EQ(pane->GetRebuildCount(), before + 1);
  EXPECT_FALSE(pane->IsReloadPending());
  pane->SetShown(1);
  EXPECT_EQ(pane->GetRebuildCount(), before + 1);
  // Shown, the same notice reloads at once.
  Notify(pane, MVS_ExchChangeEnd, ExchNotice(MVS_ExchChangeEnd, 4));
  EXPECT_EQ(pane->GetRebuildCount(), before + 2);
}

TEST_F(ZAVPaneWndTest, ColumnCommandsRebuildTheViewOnlyOnAChange) {
  ZAVModeData* data = Settings(0);
  auto* pane = MakePane<CLogPane>();
  pane->log.clear();
  pane->SendMessage(WM_COMMAND, 9003, 0);
  EXPECT_TRUE(pane->log.empty()) << "one column already";
  pane->SendMessage(WM_COMMAND, 9005, 0);
  EXPECT_EQ(data->GetColumn(), 3);
  EXPECT_EQ(pane->log, (std::vector<std::string>{"DestroyView", "Create 3",
                                                 "SetList 5,2330.TW,2317.TW", "Move 2"}));
  pane->log.clear();
  pane->SendMessage(WM_COMMAND, 9009, 0);
  EXPECT_EQ(data->GetMarqueeData(), 3);
  EXPECT_TRUE(pane->log.empty()) << "already 3";
  pane->SendMessage(WM_COMMAND, 9010, 0);
  EXPECT_EQ(pane->log, (std::vector<std::string>{"SetMarqueeData 6"}));
  EXPECT_EQ(data->GetMarqueeData(), 6);
}

TEST_F(ZAVPaneWndTest, UpdatesFollowTheViewType) {
  ZAVModeData* data = Settings(0, 1);
  ZAVPaneWnd* pane = MakePane();
  data->SetColumn(2);
  data->SetMarqueeData(3);
  struct Case {
    int type;
    UINT id;
    int enabled, checked;
  };
  for (const Case& c : std::vector<Case>{{1, 7502, 1, 1},
                                         {1, 9003, 1, 0},
                                         {1, 9004, 1, 1},
                                         {1, 9007, 1, 0},
                                         {1, 9008, 0, 0},
                                         {1, 9009, 0, 0},
                                         {2, 7502, 0, 0},
                                         {2, 9004, 0, 0},
                                         {2, 9008, 1, 0},
                                         {2, 9009, 1, 1},
                                         {2, 9010, 1, 0}}) {
    data->SetType(c.type);
    const CStateUI ui = State(pane, c.id);
    EXPECT_EQ(ui.enabled, c.enabled) << "type " << c.type << " id " << c.id;
    EXPECT_EQ(ui.checked, c.checked) << "type " << c.type << " id " << c.id;
  }
}

TEST_F(ZAVPaneWndTest, ScrollArithmeticAndWheel) {
  struct Case {
    UINT code;
    int p, v, m, thumb, expected;
  };
  for (const Case& c : std::vector<Case>{{SB_PAGEDOWN, 10, 20, 45, 0, 26},
                                         {SB_PAGEDOWN, 10, 20, 60, 0, 30},
                                         {SB_PAGEUP, 10, 20, 60, 0, 0},
                                         {SB_PAGEUP, 30, 20, 60, 0, 10},
                                         {SB_LINEUP, 0, 20, 60, 0, 0},
                                         {SB_LINEDOWN, 40, 20, 60, 0, 41},
                                         {SB_LINEDOWN, 41, 20, 60, 0, 41},
                                         {SB_THUMBPOSITION, 5, 20, 60, 17, 17},
                                         {SB_THUMBTRACK, 5, 20, 60, 17, 5}})
    EXPECT_EQ(ZAVPaneWnd::ScrollPosition(c.code, c.p, c.v, c.m, c.thumb), c.expected)
        << "code " << c.code << " p " << c.p << " m " << c.m;

  const UINT none = static_cast<UINT>(-1);
  EXPECT_EQ(ZAVPaneWnd::WheelScrollCode(60), none);
  EXPECT_EQ(ZAVPaneWnd::WheelScrollCode(-60), none);
  EXPECT_EQ(ZAVPaneWnd::WheelScrollCode(-120), SB_PAGEDOWN);
  EXPECT_EQ(ZAVPaneWnd::WheelScrollCode(240), SB_PAGEUP);
}

TEST_F(ZAVPaneWndTest, ApplyingSettingsRebuildsOnlyForChangesThatNeedIt) {
  ZAVModeData* data = Settings(0);
  auto* pane = MakePane<CLogPane>();
  auto applied = [&](auto change) {
    ZAVModeData next;
    next.Assign(*data);
    next.CopyFrom(*data);
    change(next);
    const int before = pane->GetRebuildCount();
    EXPECT_EQ(pane->ApplySettings(next), 1);
    return pane->GetRebuildCount() - before;
  };
  EXPECT_EQ(applied([](ZAVModeData&) {}), 0);
  EXPECT_EQ(applied([](ZAVModeData& n) { n.SetSortField(1); }), 0) << "sorting is the grid's";
  EXPECT_EQ(data->GetSortField(), 1) << "still taken over";
  EXPECT_EQ(applied([](ZAVModeData& n) { n.SetMarqueeData(6); }), 1);
  EXPECT_EQ(applied([](ZAVModeData& n) { n.SetShowHeader(0); }), 1);
  EXPECT_EQ(applied([](ZAVModeData& n) { n.SetCheckField({"3", "2"}); }), 1);
  EXPECT_EQ(applied([](ZAVModeData& n) { n.SetType(2); }), 1);
  pane->log.clear();
  EXPECT_EQ(applied([](ZAVModeData& n) { n.SetFontSize(n.GetFontSize() + 2); }), 1);
  EXPECT_NE(std::find(pane->log.begin(), pane->log.end(), "OnFontChanged"), pane->log.end());
  // A new list rebuilds twice; with a new kind and the same fields once.
  EXPECT_EQ(applied([](ZAVModeData& n) {
              CListID list(LIST_TYPE_IDS, "2330.TW");
              n.SetListID(&list);
            }),
            2);
  EXPECT_EQ(applied([](ZAVModeData& n) {
              CListID list(LIST_TYPE_IDS, "2317.TW");
              n.SetListID(&list);
              n.SetType(1);
            }),
            1);
  EXPECT_EQ(data->GetListID(FALSE)->GetID(), "2317.TW");
  EXPECT_EQ(data->GetType(), 1);
}

// A list changed by the settings sheet becomes the page's frame list, with the quote mode.
TEST_F(ZAVPaneWndTest, NewListGoesToThePagesFrameMode) {
  ZAVModeData* data = Settings(0);
  auto* pane = MakePane<CLogPane>();
  m_pView->NotifyFrameMode(0, nullptr);
  ZAVModeData next;
  next.Assign(*data);
  next.CopyFrom(*data);
  next.SetFontSize(next.GetFontSize() + 2);
  pane->ApplySettings(next);
  EXPECT_EQ(m_pView->GetFrameMode(), 0) << "no new list, nothing to tell";
  CListID list(LIST_TYPE_IDS, "2330.TW");
  next.SetListID(&list);
  pane->ApplySettings(next);
  EXPECT_EQ(m_pView->GetFrameMode(), 4);
  ASSERT_NE(m_pView->GetFrameList(), nullptr);
  EXPECT_EQ(m_pView->GetFrameList()->GetText(), "5,2330.TW");
}

TEST_F(ZAVPaneWndTest, PaneWithoutViewStillTakesSettings) {
  ZAVModeData* data = Settings(1);
  ZAVPaneWnd* pane = MakePane();
  ASSERT_EQ(pane->GetView(), nullptr);
  ZAVModeData next;
  next.Assign(*data);
  next.CopyFrom(*data);
  next.SetUIType(0);
  EXPECT_EQ(pane->ApplySettings(next), 1);
  EXPECT_EQ(data->GetUIType(), 0);
  EXPECT_NE(pane->GetEventList(), nullptr);
}

TEST_F(ZAVPaneWndTest, ContextMenuOffersTheTradeViewItems) {
  Settings(0);
  auto* pane = MakePane<CLogPane>();
  win::CModalScript script;
  script.Push(0);
  pane->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(pane->GetSafeHwnd()),
                    MAKELPARAM(10, 10));
  ASSERT_EQ(script.Requests().size(), 1u);
  const auto& items = script.Requests()[0].items;
  ASSERT_GE(items.size(), 6u);
  EXPECT_EQ(items[0].id, 7502u);
  EXPECT_FALSE(items[1].enabled) << "sorting belongs to the grid";
  EXPECT_TRUE(items[2].enabled);
  EXPECT_TRUE(items[3].enabled);
  EXPECT_EQ(items.back().id, 9294u);
  EXPECT_TRUE(items.back().enabled) << "the view shows a symbol";
  EXPECT_EQ(items.back().text, "加入自選清單");
  EXPECT_EQ(pane->GetViewSuspendState(), 0) << "restored after the menu";
}

TEST_F(ZAVPaneWndTest, TradeStreamDrawsNewestFirstBelowTheTitle) {
  Settings(0, 1);
  ZAVPaneWnd* pane = MakePane();
  ZAVEventListView* events = pane->GetEventList();
  ASSERT_NE(events, nullptr);
  ASSERT_FALSE(pane->GetTitleRect().IsRectEmpty());
  EXPECT_EQ(events->GetViewRect(), pane->GetViewRect());
  CRect client;
  pane->GetClientRect(&client);
  EXPECT_EQ(pane->GetViewRect(), CRect(0, pane->GetTitleRect().bottom,
                                       client.right - ZAVPaneWnd::kRightBand, client.bottom));

  const int t = 9 * 3600;
  Notify(pane, MVS_SymbolTick, PaneTickNotice("2330.TW", 0, t, 58000));
  Notify(pane, MVS_SymbolTick, PaneTickNotice("2454.TW", 0, t + 1, 100000));  // not in the list
  Notify(pane, MVS_SymbolTick, PaneTickNotice("2317.TW", 0, t + 2, 10050));
  Notify(pane, MVS_SymbolTick, PaneTickNotice("2330.TW", 1, t + 3, 58100));
  ASSERT_EQ(events->GetEvents().size(), 3u);

  win::CDrawRecorder recorder;
  recorder.Listen(&pane->GetSurface());
  pane->Invalidate();
  pane->UpdateWindow();
  recorder.StopListening();
  std::vector<std::string> texts;
  for (const auto& r : recorder.Find("DrawText")) texts.push_back(r.text);
  EXPECT_EQ(texts,
            (std::vector<std::string>{"Mine", "09:00:03 2330.TW 581.00 1",
                                      "09:00:02 2317.TW 100.50 1", "09:00:00 2330.TW 580.00 1"}))
      << recorder.Dump();
  const auto fills = recorder.Find("FillSolidRect");
  ASSERT_GE(fills.size(), 2u);
  EXPECT_EQ(fills[0].rc, client) << "the background first";
  EXPECT_EQ(fills[1].rc, pane->GetViewRect()) << "then the list's area";
}

}  // namespace
