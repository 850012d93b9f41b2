#pragma once
// A quote list pane for the tests of its sorting, keys, paging and display commands: plain keys
// the test fills, the engine's background request and the page document replaced by records,
// and a list whose sub-title rows the test sets. The fixture makes it inside a main frame over
// an id list of n symbols ("1000.TW" ...).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qo/document/ColorScheme.h"
#include "qo/document/FontMgr2.h"
#include "qo/marketdata/QuoteEngine.h"
#include "qo/marketdata/StockList.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/pane/PaneRecord.h"
#include "qo/pane/ProgressDlg.h"
#include "qo/quotelist/QuoteFieldFormatter.h"
#include "qo/quotelist/QuoteListGridWnd.h"
#include "qo/quotelist/QuoteModeData.h"
#include "qo/quotelist/QuotePaneWnd.h"
#include "qoStock/StockKey.h"
#include "qoSymbol/SymbolRecords.h"
#include "server/MVProxy2/MVProxy.h"
#include "support/ResourceLibrary.h"
#include "support/ScratchHub.h"
#include "support/TestMainFrameHost.h"
#include "support/UiTest.h"
#include "win/Module.h"

namespace sorttest {

inline std::string Symbol(int i) { return std::to_string(1000 + i) + ".TW"; }

inline std::string Ids(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += (i ? "," : "") + Symbol(i);
  return text;
}

// The engine's base records of an id list: each id gets the name "N" + id.
inline int FakeBaseAttrs(const char* ids, char** records, int* count, int) {
  std::vector<std::string> items;
  const std::string s = ids;
  for (size_t p = 0; p < s.size();) {
    size_t c = s.find(',', p);
    if (c == std::string::npos) c = s.size();
    if (c > p) items.push_back(s.substr(p, c - p));
    p = c + 1;
  }
  *records = static_cast<char*>(calloc(std::max<size_t>(items.size(), 1), kBaseAttrRecordSize));
  for (size_t i = 0; i < items.size(); ++i) {
    SymbolInfo si{};
    si.nExch = 1;
    std::strncpy(si.szID, items[i].c_str(), 19);
    std::strncpy(si.szName, ("N" + items[i]).c_str(), 40);
    std::memcpy(*records + i * kBaseAttrRecordSize, &si, sizeof si);
  }
  *count = static_cast<int>(items.size());
  return 1;
}

// A list of n symbols with sub-title labels at the given positions.
class CLabelledList : public CStockList {
 public:
  CLabelledList(int n, const std::vector<StockListLabel>& labels) {
    std::vector<SymbolInfo> records(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      records[static_cast<size_t>(i)].nExch = 1;
      std::strncpy(records[static_cast<size_t>(i)].szID, Symbol(i).c_str(), 19);
    }
    SetupFromBaseAttrs(records.data(), n);
    m_labels = labels;
    m_listId = CListID(LIST_TYPE_USER, "mine");
  }
};

class CSortTestPane : public CQuotePaneWnd {
 public:
  explicit CSortTestPane(CColorScheme* scheme) : m_scheme(scheme) {
    m_record.SetMode(CQuoteModeData::kModeId);
    m_record.SetModeData(new CQuoteModeData, CQuoteModeData::kModeId);
  }
  CPaneRecord* GetPaneRecord() const override { return &m_record; }
  CQuoteModeData* Settings() const { return GetQuoteModeData(); }
  CStockKey* FindPoolKey(const std::string& symbol) const override {
    auto it = keys.find(symbol);
    return it == keys.end() ? nullptr : it->second.get();
  }
  // Every symbol's key with field 48 (two decimals) set from the list of values.
  void SetPrices(const std::vector<int32_t>& values) {
    for (size_t i = 0; i < values.size(); ++i) Key(static_cast<int>(i)).SetField(48, values[i]);
  }
  CStockKey& Key(int i) {
    auto& key = keys[Symbol(i)];
    if (!key) {
      key = std::make_unique<CStockKey>(Symbol(i), 0, 0);
      key->SetDecimalPt(2);
    }
    return *key;
  }
  // The symbols in display order ("S" for a sub-title row).
  std::vector<std::string> Order() const {
    std::vector<std::string> out;
    for (const CQuoteRowRef& r : GetRows())
      out.push_back(r.IsSubTitle() ? "S" : m_pStockList->GetSymbolID(r.listRow));
    return out;
  }
  // Binds a list with sub-title labels and builds the rows from it.
  void UseLabelledList(int n, const std::vector<StockListLabel>& labels) {
    m_pStockList = std::make_unique<CLabelledList>(n, labels);
    RebuildRows(FALSE);
    ApplyGridSettings(TRUE);
  }
  void UseRows(std::vector<CQuoteRowRef> rows, int subTitles) {
    m_rows = std::move(rows);
    m_nRowCount = static_cast<int>(m_rows.size());
    m_nSubTitleRows = subTitles;
  }
  void SetShowSubTitleFlags(bool show, bool partial) {
    m_bShowSubTitle = show;
    m_bPartialSort = partial;
  }
  void SendKey(UINT key) { SendMessage(WM_KEYDOWN, key, 1); }
  CColumnTextTracker* Tracker() const { return m_pWidthTracker.get(); }
  void SetWidthDirty() { m_bWidthDirty = 1; }

  // What the test makes of the engine's request: the handle it gives (0: none starts).
  int backProcHandle = 0;
  std::vector<std::string> backProcRequests;
  std::vector<int> aborted;
  int modified = 0;
  bool activePane = true;
  std::map<std::string, std::unique_ptr<CStockKey>> keys;
  std::vector<std::string> subscriptions;

 protected:
  CColorScheme* GetFrameColorTable() override { return m_scheme; }
  BOOL IsInActivePage() override { return TRUE; }
  int SubscribeKeys(const std::string& ids) override {
    subscriptions.push_back(ids);
    for (size_t p = 0; p < ids.size();) {
      const size_t c = ids.find(',', p);
      const std::string id = ids.substr(p, c - p);
      if (!id.empty() && !keys.count(id)) {
        auto key = std::make_unique<CStockKey>(id, 0, 0);
        key->SetDecimalPt(2);
        keys[id] = std::move(key);
      }
      p = c == std::string::npos ? ids.size() : c + 1;
    }
    return 7;
  }
  void ReleaseKeys() override { m_hKeyList = 0; }
  void KeysDataNotify(int nType, const void* pRecord) override {
    for (auto& [id, key] : keys) key->OnMVSDataNotify(nType, pRecord);
  }
  void UpdateKeyQuote(CStockKey*) override {}
  int StartBackProc(const std::string& ids, int* pHandle) override {
    backProcRequests.push_back(ids);
    *pHandle = backProcHandle;
    return 1;
  }
  void AbortBackProc(int nHandle) override { aborted.push_back(nHandle); }
  BOOL IsActivePaneFrame() override { return activePane; }
  void MarkPageChanged(int) override { ++modified; }

 private:
  CColorScheme* m_scheme;
  mutable CPaneRecord m_record;
};

// Resource library, colours, fonts and a hub whose engine serves base records of id lists.
class SortPaneTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    ASSERT_TRUE(m_scheme.LoadColorSets(COLORSET_RESOURCE_ID));
    m_scheme.SelectStyle(0);
    GetFontMgr2()->Term();
    ASSERT_EQ(GetFontMgr2()->Init(), 1);
    GetQuoteEngineCalls() = {};
    GetQuoteEngineCalls().GetBaseAttrs = FakeBaseAttrs;
    ASSERT_TRUE(m_hub.Start("qsort"));
  }
  void TearDown() override {
    if (m_pane && m_pane->GetSafeHwnd()) m_pane->DestroyWindow();
    if (m_frame && m_frame->GetSafeHwnd()) m_frame->DestroyWindow();
    m_hub.Stop();
    ResetQuoteEngineCalls();
    GetFontMgr2()->Term();
    m_resources.Unload();
  }

  // A pane over an id list of n symbols, settings adjusted by set, created and set up.
  void Create(int n, const std::function<void(CQuoteModeData&)>& set, int cx = 800, int cy = 600) {
    if (m_pane && m_pane->GetSafeHwnd()) m_pane->DestroyWindow();
    m_pane = new CSortTestPane(&m_scheme);
    CQuoteModeData* s = m_pane->Settings();
    CListID list(LIST_TYPE_IDS, Ids(n));
    s->SetListID(&list);
    s->SetTitleListID("SYS_PRICE");
    if (set) set(*s);
    s->ApplyDefaults();
    if (m_frame && m_frame->GetSafeHwnd()) m_frame->DestroyWindow();
    m_frame = new CTestMainFrameHost;
    ASSERT_TRUE(m_frame->Create(nullptr, "main", WS_POPUP | WS_VISIBLE, CRect(0, 0, cx, cy)));
    ASSERT_TRUE(m_pane->CreateEx(0, nullptr, "quote", WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy),
                                 m_frame, 0));
    m_pane->SetNeedUpdate();
  }
  void Create(int n, int cx = 800, int cy = 600) { Create(n, nullptr, cx, cy); }
  // The engine's progress notice of a background request.
  LRESULT Progress(int handle, int total, int done, int finished) {
    BackProcStatusRecord r{total, done, handle, finished};
    return m_pane->SendMessage(QOM_DATA_NOTIFY, MVS_BackProcStatus, reinterpret_cast<LPARAM>(&r));
  }
  int Command(UINT id) { return m_pane->SendMessage(WM_COMMAND, id, 0) ? 1 : 0; }

  CTestMainFrameHost* m_frame = nullptr;  // deletes itself with its window
  CSortTestPane* m_pane = nullptr;        // deletes itself with its window
  CColorScheme m_scheme;
  CResourceLibrary m_resources;
  CScratchHub m_hub;
};

}  // namespace sorttest
