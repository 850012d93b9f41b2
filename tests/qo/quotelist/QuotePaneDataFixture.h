#pragma once
// A quote list pane whose three key pools, alert ticks and clock are the test's: keys are plain
// records from a catalogue the test fills, so a test names every quote a row shows, every spot
// and related symbol, every alert tick and the second the cues and messages see.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "qo/document/ColorScheme.h"
#include "qo/document/FontMgr2.h"
#include "qo/marketdata/QuoteEngine.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/pane/PaneRecord.h"
#include "qo/quotelist/QuoteListGridWnd.h"
#include "qo/quotelist/QuoteModeData.h"
#include "qo/quotelist/QuotePaneWnd.h"
#include "qoStock/StockKey.h"
#include "qoSymbol/SymbolRecords.h"
#include "qoTitle/QOTitleMgr.h"
#include "server/MVProxy2/MVProxy.h"
#include "support/ResourceLibrary.h"
#include "support/ScratchHub.h"
#include "support/TestMainFrameHost.h"
#include "support/UiTest.h"
#include "win/DrawRecorder.h"
#include "win/TextCase.h"

namespace qldata {

// The engine's base records of an id list: each id gets the name "N" + id.
inline int BaseAttrs(const char* ids, char** records, int* count, int) {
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

// "1000.TW,1001.TW,..." of n symbols.
inline std::string Ids(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += (i ? "," : "") + std::to_string(1000 + i) + ".TW";
  return text;
}
inline std::string Id(int i) { return std::to_string(1000 + i) + ".TW"; }

// A quote notice (type 4) of one field of a symbol.
inline std::array<char, 384> QuoteNotice(const std::string& symbol, int16_t field, int32_t value) {
  std::array<char, 384> r{};
  std::memcpy(r.data(), symbol.c_str(), std::min<size_t>(symbol.size(), 19));
  const int32_t count = 1;
  std::memcpy(r.data() + 20, &count, sizeof count);
  std::memcpy(r.data() + 24, &field, sizeof field);
  std::memcpy(r.data() + 72, &value, sizeof value);
  return r;
}

class CDataTestPane : public CQuotePaneWnd {
 public:
  explicit CDataTestPane(CColorScheme* scheme) : m_scheme(scheme) {
    m_record.SetMode(CQuoteModeData::kModeId);
    m_record.SetModeData(new CQuoteModeData, CQuoteModeData::kModeId);
  }
  CPaneRecord* GetPaneRecord() const override { return &m_record; }
  CQuoteModeData* Settings() const { return GetQuoteModeData(); }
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
    if (!k) {
      k = std::make_unique<CStockKey>(id, 0, 0);
      k->SetDecimalPt(2);
    }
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
  CColorScheme* GetFrameColorTable() override { return m_scheme; }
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
    for (size_t p = 0; p < ids.size();) {
      const size_t c = ids.find(',', p);
      const std::string id = ids.substr(p, c - p);
      if (!id.empty()) AddPoolKey(kRowPool, id);
      p = c == std::string::npos ? ids.size() : c + 1;
    }
    return 7;
  }
  void ReleaseKeys() override { m_hKeyList = 0; }
  void KeysDataNotify(int nType, const void* pRecord) override {
    for (auto& [id, key] : catalogue) key->OnMVSDataNotify(nType, pRecord);
  }
  void UpdateKeyQuote(CStockKey*) override { ++quoteReads; }

 private:
  CColorScheme* m_scheme;
  mutable CPaneRecord m_record;
};

// Resource library, colours and fonts as the program has them, a hub whose engine serves base
// records of id lists, and the pane in a main frame.
class QuotePaneDataTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    ASSERT_TRUE(m_scheme.LoadColorSets(COLORSET_RESOURCE_ID));
    m_scheme.SelectStyle(0);
    GetFontMgr2()->Term();
    ASSERT_EQ(GetFontMgr2()->Init(), 1);
    GetQuoteEngineCalls() = {};
    GetQuoteEngineCalls().GetBaseAttrs = BaseAttrs;
    ASSERT_TRUE(m_hub.Start("qldata"));
  }
  void TearDown() override {
    if (m_pane && m_pane->GetSafeHwnd()) m_pane->DestroyWindow();
    if (m_frame && m_frame->GetSafeHwnd()) m_frame->DestroyWindow();
    m_hub.Stop();
    ResetQuoteEngineCalls();
    GetFontMgr2()->Term();
    m_resources.Unload();
  }

  // A user title set of the fields, for Create's settings.
  void Title(const std::string& id, const std::string& fields) {
    ASSERT_TRUE(m_hub->GetTitleMgr()->SetUserTitle(id, id, fields));
  }

  // A pane over an id list of n symbols, settings adjusted by set before the set-up; prepare
  // runs on the pane before its window exists (keys of the catalogue, alert ticks).
  template <typename Set, typename Prepare>
  void Create(int n, Set set, Prepare prepare, int cx = 800, int cy = 600) {
    if (m_pane && m_pane->GetSafeHwnd()) m_pane->DestroyWindow();
    m_pane = new CDataTestPane(&m_scheme);
    CQuoteModeData* s = m_pane->Settings();
    CListID list(LIST_TYPE_IDS, Ids(n));
    s->SetListID(m_useList ? m_useList.get() : &list);
    s->SetTitleListID("SYS_PRICE");
    set(*s);
    s->ApplyDefaults();
    prepare(*m_pane);
    if (m_frame && m_frame->GetSafeHwnd()) m_frame->DestroyWindow();
    m_frame = new CTestMainFrameHost;
    ASSERT_TRUE(m_frame->Create(nullptr, "main", WS_POPUP | WS_VISIBLE, CRect(0, 0, cx, cy)));
    ASSERT_TRUE(m_pane->CreateEx(0, nullptr, "quote", WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy),
                                 m_frame, 0));
    m_pane->SetNeedUpdate();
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
    CQuoteListGridWnd* grid = m_pane->GetGrid(i);
    win::CDrawRecorder rec;
    rec.Listen(&grid->GetSurface());
    grid->Invalidate(FALSE);
    grid->UpdateWindow();
    rec.StopListening();
    std::vector<std::string> texts;
    for (const auto& r : rec.Records())
      if (r.op == "DrawText") texts.push_back(r.text);
    return texts;
  }

  LRESULT Notify(int type, const void* record) {
    return m_pane->SendMessage(QOM_DATA_NOTIFY, static_cast<WPARAM>(type),
                               reinterpret_cast<LPARAM>(record));
  }

  // The list Create binds instead of an id list of n symbols.
  std::unique_ptr<CListID> m_useList;
  CResourceLibrary m_resources;
  CColorScheme m_scheme;
  CScratchHub m_hub;
  CDataTestPane* m_pane = nullptr;
  CTestMainFrameHost* m_frame = nullptr;
};

}  // namespace qldata
