#pragma once
// What every quote list pane fixture sets up the same way: the engine's base records of id
// lists, symbol ids "1000.TW" ..., plain keys, a pane with its own settings and colours, and a
// fixture that loads resources, colours and fonts, starts a scratch hub and puts the pane in a
// main frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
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

namespace qlpane {

// "1000.TW" for 0, "1001.TW" for 1 ...
inline std::string Symbol(int i) { return std::to_string(1000 + i) + ".TW"; }

// "1000.TW,1001.TW,..." of n symbols.
inline std::string Ids(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += (i ? "," : "") + Symbol(i);
  return text;
}

// Calls fn with every id of a comma-separated list, empty ones included.
template <typename Fn>
void ForEachId(const std::string& ids, Fn fn) {
  for (size_t p = 0; p < ids.size();) {
    const size_t c = ids.find(',', p);
    fn(ids.substr(p, c - p));
    p = c == std::string::npos ? ids.size() : c + 1;
  }
}

// A plain key of two decimals.
inline std::unique_ptr<CStockKey> PlainKey(const std::string& id) {
  auto key = std::make_unique<CStockKey>(id, 0, 0);
  key->SetDecimalPt(2);
  return key;
}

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
    std::strncpy(si.szID, items[i].c_str(), sizeof si.szID - 1);
    std::strncpy(si.szName, ("N" + items[i]).c_str(), sizeof si.szName - 1);
    std::memcpy(*records + i * kBaseAttrRecordSize, &si, sizeof si);
  }
  *count = static_cast<int>(items.size());
  return 1;
}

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

// The drawing calls of one full paint of a grid.
inline std::vector<win::DrawRecord> PaintRecords(CQuoteListGridWnd* grid) {
  win::CDrawRecorder rec;
  rec.Listen(&grid->GetSurface());
  grid->Invalidate(FALSE);
  grid->UpdateWindow();
  rec.StopListening();
  return rec.Records();
}

// The texts among drawing calls.
inline std::vector<std::string> DrawnTexts(const std::vector<win::DrawRecord>& records) {
  std::vector<std::string> texts;
  for (const auto& r : records)
    if (r.op == "DrawText") texts.push_back(r.text);
  return texts;
}

// A pane with its own settings record and colours; its keys are the test pane's.
class CTestPaneBase : public CQuotePaneWnd {
 public:
  explicit CTestPaneBase(CColorScheme* scheme) : m_scheme(scheme) {
    m_record.SetMode(CQuoteModeData::kModeId);
    m_record.SetModeData(new CQuoteModeData, CQuoteModeData::kModeId);
  }
  CPaneRecord* GetPaneRecord() const override { return &m_record; }
  CQuoteModeData* Settings() const { return GetQuoteModeData(); }

 protected:
  CColorScheme* GetFrameColorTable() override { return m_scheme; }
  void ReleaseKeys() override { m_hKeyList = 0; }

 private:
  CColorScheme* m_scheme;
  mutable CPaneRecord m_record;
};

// A test pane whose pool keys are plain keys made for each id it subscribes, with no engine
// behind them: notices and quote reads do nothing.
class CPlainKeysPane : public CTestPaneBase {
 public:
  using CTestPaneBase::CTestPaneBase;
  CStockKey* FindPoolKey(const std::string& symbol) const override {
    auto it = keys.find(symbol);
    return it == keys.end() ? nullptr : it->second.get();
  }
  std::map<std::string, std::unique_ptr<CStockKey>> keys;

 protected:
  int SubscribeKeys(const std::string& ids) override {
    ForEachId(ids, [this](const std::string& id) {
      if (!keys.count(id)) keys[id] = PlainKey(id);
    });
    return 7;
  }
  void KeysDataNotify(int, const void*) override {}
  void UpdateKeyQuote(CStockKey*) override {}
};

// Resources, colours and fonts as the program has them, a scratch hub whose engine serves base
// records of id lists, and the pane in a main frame of type Frame.
template <typename Pane, typename Frame = CTestMainFrameHost>
class QuotePaneFixture : public UiTest {
 protected:
  explicit QuotePaneFixture(const char* hubName) : m_hubName(hubName) {}

  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    ASSERT_TRUE(m_scheme.LoadColorSets(COLORSET_RESOURCE_ID));
    m_scheme.SelectStyle(0);
    GetFontMgr2()->Term();
    ASSERT_EQ(GetFontMgr2()->Init(), 1);
    GetQuoteEngineCalls() = {};
    GetQuoteEngineCalls().GetBaseAttrs = BaseAttrs;
    ASSERT_TRUE(m_hub.Start(m_hubName));
  }
  void TearDown() override {
    if (m_pane && m_pane->GetSafeHwnd()) m_pane->DestroyWindow();
    if (m_frame && m_frame->GetSafeHwnd()) m_frame->DestroyWindow();
    m_hub.Stop();
    ResetQuoteEngineCalls();
    GetFontMgr2()->Term();
    m_resources.Unload();
  }

  // A user title set of the field list.
  void MakeTitle(const std::string& id, const std::string& fields) {
    ASSERT_TRUE(m_hub->GetTitleMgr()->SetUserTitle(id, id, fields));
  }

  // The new pane's settings: the list, the title set, set's changes, then the defaults.
  template <typename Fn>
  void Configure(CListID* list, const std::string& title, Fn set) {
    CQuoteModeData* s = m_pane->Settings();
    s->SetListID(list);
    s->SetTitleListID(title);
    set(*s);
    s->ApplyDefaults();
  }

  // A fresh main frame of cx by cy with the pane's window in it (grids count their rows only
  // inside a main frame).
  void PlaceInFrame(int cx, int cy) {
    if (m_frame && m_frame->GetSafeHwnd()) m_frame->DestroyWindow();
    m_frame = new Frame;
    ASSERT_TRUE(m_frame->Create(nullptr, "main", WS_POPUP | WS_VISIBLE, CRect(0, 0, cx, cy)));
    ASSERT_TRUE(m_pane->CreateEx(0, nullptr, "quote", WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy),
                                 m_frame, 0));
    m_pane->SetNeedUpdate();
  }

  // A data notice of the type as the hub hands it to the pane.
  LRESULT SendDataNotice(int type, const void* record) {
    return m_pane->SendMessage(WM_MV_NOTIFY, static_cast<WPARAM>(type),
                               reinterpret_cast<LPARAM>(record));
  }
  // Handles what the pane posted itself (the end of a burst of notices), without painting.
  void RunPosted() {
    MSG m;
    while (::PeekMessage(&m, m_pane->GetSafeHwnd(), 0, 0, PM_REMOVE))
      ::SendMessage(m.hwnd, m.message, m.wParam, m.lParam);
  }

  Frame* m_frame = nullptr;  // deletes itself with its window
  Pane* m_pane = nullptr;    // deletes itself with its window
  CColorScheme m_scheme;
  CResourceLibrary m_resources;
  CScratchHub m_hub;

 private:
  const char* m_hubName;
};

}  // namespace qlpane
