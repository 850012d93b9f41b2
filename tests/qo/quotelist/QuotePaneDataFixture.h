#pragma once
// A quote list pane whose three key pools, alert ticks and clock are the test's: keys are plain
// records from a catalogue the test fills, so a test names every quote a row shows, every spot
// and related symbol, every alert tick and the second the cues and messages see.

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "QuotePaneTestSupport.h"
#include "win/TextCase.h"

namespace qldata {

using qlpane::BaseAttrs;
using qlpane::Ids;
using qlpane::QuoteNotice;
inline std::string Id(int i) { return qlpane::Symbol(i); }

class CDataTestPane : public qlpane::CTestPaneBase {
 public:
  using CTestPaneBase::CTestPaneBase;
  void SetShowMessageField(bool b) { m_bShowMessageField = b ? 1 : 0; }
  // The title sets of the tests hold no spot or related field: the pane is told it has them.
  void UseSpotFields(std::vector<int> fields) {
    m_spotFields = std::move(fields);
    m_bSpotFields = 1;
  }
  void UseReadFields(std::vector<int> fields) {
    m_readFields = std::move(fields);
    m_bReadFields = 1;
  }
  // A sub-title row put into the display order at a position.
  void InsertSubTitleRow(int at) {
    CQuoteRowRef row;
    row.listRow = CQuoteRowRef::kSubTitleBase;
    m_rows.insert(m_rows.begin() + at, row);
    m_nRowCount = static_cast<int>(m_rows.size());
    ++m_nSubTitleRows;
  }

  // A plain key of the catalogue: made on first use, then handed to whichever pool adds it.
  CStockKey& Key(const std::string& id) {
    auto& k = catalogue[win::UpperAscii(id)];
    if (!k) k = qlpane::PlainKey(id);
    return *k;
  }

  CStockKey* FindPoolKey(const std::string& symbol) const override {
    if (CStockKey* k = PoolKey(kRowPool, symbol)) return k;
    return PoolKey(kSpotPool, symbol);
  }
  CStockKey* PoolKey(int nPool, const std::string& id) const override {
    const auto& pool = pools[static_cast<size_t>(nPool)];
    if (id.empty() || !pool.count(win::UpperAscii(id))) return nullptr;
    auto it = catalogue.find(win::UpperAscii(id));
    return it == catalogue.end() ? nullptr : it->second.get();
  }
  time_t CueNow() const override { return now; }

  std::map<std::string, std::unique_ptr<CStockKey>> catalogue;
  std::array<std::set<std::string>, 3> pools;
  // Ids the catalogue refuses, as the engine refuses a symbol it does not know.
  std::set<std::string> unknown;
  std::vector<std::string> subscriptions;
  std::map<int, std::vector<std::string>> refreshed;
  std::map<std::string, std::map<int, std::vector<quotealert::AlertTick>>> alertTicks;
  int quoteReads = 0;
  time_t now = 1000000;

 protected:
  BOOL AddPoolKey(int nPool, const std::string& id) override {
    if (id.empty() || unknown.count(id)) return FALSE;
    Key(id);
    pools[static_cast<size_t>(nPool)].insert(win::UpperAscii(id));
    return TRUE;
  }
  void ClearPool(int nPool) override { pools[static_cast<size_t>(nPool)].clear(); }
  void RefreshPoolData(int nPool, const std::string& ids) override {
    refreshed[nPool].push_back(ids);
  }
  void ReadAlertTicks(CStockKey* pAlertKey, int nTickList,
                      std::vector<quotealert::AlertTick>& out) override {
    out.clear();
    std::string id;
    pAlertKey->GetID(id);
    auto it = alertTicks.find(id);
    if (it == alertTicks.end()) return;
    auto list = it->second.find(nTickList);
    if (list != it->second.end()) out = list->second;
  }
  int SubscribeKeys(const std::string& ids) override {
    subscriptions.push_back(ids);
    qlpane::ForEachId(ids, [this](const std::string& id) {
      if (!id.empty()) AddPoolKey(kRowPool, id);
    });
    return 7;
  }
  void KeysDataNotify(int nType, const void* pRecord) override {
    for (auto& [id, key] : catalogue) key->OnMVSDataNotify(nType, pRecord);
  }
  void UpdateKeyQuote(CStockKey*) override { ++quoteReads; }
};

// Resource library, colours and fonts as the program has them, a hub whose engine serves base
// records of id lists, and the pane in a main frame.
class QuotePaneDataTest : public qlpane::QuotePaneFixture<CDataTestPane> {
 protected:
  QuotePaneDataTest() : QuotePaneFixture("qldata") {}

  // A user title set of the fields, for Create's settings.
  void Title(const std::string& id, const std::string& fields) { MakeTitle(id, fields); }

  // A pane over an id list of n symbols, settings adjusted by set before the set-up; prepare
  // runs on the pane before its window exists (keys of the catalogue, alert ticks).
  template <typename Set, typename Prepare>
  void Create(int n, Set set, Prepare prepare, int cx = 800, int cy = 600) {
    if (m_pane && m_pane->GetSafeHwnd()) m_pane->DestroyWindow();
    m_pane = new CDataTestPane(&m_scheme);
    CListID list(LIST_TYPE_IDS, Ids(n));
    Configure(m_useList ? m_useList.get() : &list, "SYS_PRICE", set);
    prepare(*m_pane);
    PlaceInFrame(cx, cy);
  }
  template <typename Set>
  void Create(int n, Set set) {
    Create(n, set, [](CDataTestPane&) {});
  }
  void Create(int n) {
    Create(
        n, [](CQuoteModeData&) {}, [](CDataTestPane&) {});
  }

  // The texts one paint of a grid draws.
  std::vector<std::string> PaintTexts(int i) {
    return qlpane::DrawnTexts(qlpane::PaintRecords(m_pane->GetGrid(i)));
  }

  LRESULT Notify(int type, const void* record) { return SendDataNotice(type, record); }

  // The list Create binds instead of an id list of n symbols.
  std::unique_ptr<CListID> m_useList;
};

}  // namespace qldata
