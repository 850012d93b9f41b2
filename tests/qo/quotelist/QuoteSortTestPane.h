#pragma once
// A quote list pane for the tests of its sorting, keys, paging and display commands: plain keys
// the test fills, the engine's background request and the page document replaced by records,
// and a list whose sub-title rows the test sets. The fixture makes it inside a main frame over
// an id list of n symbols ("1000.TW" ...).

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "QuotePaneTestSupport.h"
#include "qo/marketdata/StockList.h"
#include "qo/pane/ProgressDlg.h"
#include "qo/quote/QuoteFieldFormatter.h"
#include "win/Module.h"

namespace sorttest {

using qlpane::Ids;
using qlpane::Symbol;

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

class CSortTestPane : public qlpane::CTestPaneBase {
 public:
  using CTestPaneBase::CTestPaneBase;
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
    if (!key) key = qlpane::PlainKey(Symbol(i));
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
  BOOL IsInActivePage() override { return TRUE; }
  int SubscribeKeys(const std::string& ids) override {
    subscriptions.push_back(ids);
    qlpane::ForEachId(ids, [this](const std::string& id) {
      if (!id.empty() && !keys.count(id)) keys[id] = qlpane::PlainKey(id);
    });
    return 7;
  }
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
};

// Resource library, colours, fonts and a hub whose engine serves base records of id lists.
class SortPaneTest : public qlpane::QuotePaneFixture<CSortTestPane> {
 protected:
  SortPaneTest() : QuotePaneFixture("qsort") {}

  // A pane over an id list of n symbols, settings adjusted by set, created and set up.
  void Create(int n, const std::function<void(CQuoteModeData&)>& set, int cx = 800, int cy = 600) {
    if (m_pane && m_pane->GetSafeHwnd()) m_pane->DestroyWindow();
    m_pane = new CSortTestPane(&m_scheme);
    CListID list(LIST_TYPE_IDS, Ids(n));
    Configure(&list, "SYS_PRICE", [&set](CQuoteModeData& s) {
      if (set) set(s);
    });
    PlaceInFrame(cx, cy);
  }
  void Create(int n, int cx = 800, int cy = 600) { Create(n, nullptr, cx, cy); }
  // The engine's progress notice of a background request.
  LRESULT Progress(int handle, int total, int done, int finished) {
    BackProcStatusRecord r{total, done, handle, finished};
    return SendDataNotice(MVS_BackProcStatus, &r);
  }
  int Command(UINT id) { return m_pane->SendMessage(WM_COMMAND, id, 0) ? 1 : 0; }
};

}  // namespace sorttest
