// The quote list pane under a burst of quote notices for a list of 1,000 symbols, offscreen:
// the time the pane takes per notice (symbols on screen, and all 1,000 in turn, most of them
// outside the subscribed pages) and per full repaint of its grids.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qo/document/ColorScheme.h"
#include "qo/document/FontMgr2.h"
#include "qo/marketdata/QuoteEngine.h"
#include "qo/marketdata/QuoteListGridWnd.h"
#include "qo/marketdata/QuoteModeData.h"
#include "qo/marketdata/QuotePaneWnd.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/pane/PaneRecord.h"
#include "qoStock/StockKey.h"
#include "qoSymbol/SymbolRecords.h"
#include "win/Module.h"
#include "win/UiThread.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSymbols = 1000;

std::string Symbol(int i) { return std::to_string(1000 + i) + ".TW"; }

int BaseAttrs(const char* ids, char** records, int* count, int) {
  std::vector<std::string> items;
  const std::string s = ids;
  for (size_t p = 0; p < s.size();) {
    size_t c = s.find(',', p);
    if (c == std::string::npos) c = s.size();
    if (c > p) items.push_back(s.substr(p, c - p));
    p = c + 1;
  }
  *records = static_cast<char*>(calloc(items.size() + 1, kBaseAttrRecordSize));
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

// The pane with plain keys in place of the engine's.
class CBenchQuotePane : public CQuotePaneWnd {
 public:
  explicit CBenchQuotePane(CColorScheme* scheme) : m_scheme(scheme) {
    m_record.SetMode(CQuoteModeData::kModeId);
    m_record.SetModeData(new CQuoteModeData, CQuoteModeData::kModeId);
  }
  CPaneRecord* GetPaneRecord() const override { return &m_record; }
  CStockKey* FindPoolKey(const std::string& symbol) const override {
    auto it = m_keys.find(symbol);
    return it == m_keys.end() ? nullptr : it->second.get();
  }

 protected:
  CColorScheme* GetFrameColorTable() override { return m_scheme; }
  int SubscribeKeys(const std::string& ids) override {
    for (size_t p = 0; p < ids.size();) {
      size_t c = ids.find(',', p);
      if (c == std::string::npos) c = ids.size();
      const std::string id = ids.substr(p, c - p);
      if (!m_keys.count(id)) {
        auto key = std::make_unique<CStockKey>(id, 0, 0);
        key->SetDecimalPt(2);
        m_keys[id] = std::move(key);
      }
      p = c + 1;
    }
    return 1;
  }
  void ReleaseKeys() override { m_hKeyList = 0; }
  void KeysDataNotify(int nType, const void* pRecord) override {
    const std::string id(static_cast<const char*>(pRecord),
                         strnlen(static_cast<const char*>(pRecord), 20));
    auto it = m_keys.find(id);
    if (it != m_keys.end()) it->second->OnMVSDataNotify(nType, pRecord);
  }
  void UpdateKeyQuote(CStockKey*) override {}

 private:
  CColorScheme* m_scheme;
  mutable CPaneRecord m_record;
  std::map<std::string, std::unique_ptr<CStockKey>> m_keys;
};

struct Setup {
  Setup() {
    win::EnsureUiApp();
    library = LoadLibrary("qoVersion.dll");
    if (library) {
      AfxSetResourceHandle(library);
      scheme.LoadColorSets(COLORSET_RESOURCE_ID);
    }
    scheme.SelectStyle(0);
    GetFontMgr2()->Init();
    GetQuoteEngineCalls() = {};
    GetQuoteEngineCalls().GetBaseAttrs = BaseAttrs;
    folder = fs::temp_directory_path() / ("qpanebench_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    hubParent.CreateEx(0, nullptr, "hub", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    hub = std::make_unique<CStockMgr>();
    hub->Create(&hubParent, 1001);
    hub->InitData(folder.string());
    g_pStockMgr = hub.get();
    pane = new CBenchQuotePane(&scheme);
    auto* s = dynamic_cast<CQuoteModeData*>(pane->GetPaneRecord()->GetModeData(4));
    std::string ids;
    for (int i = 0; i < kSymbols; ++i) ids += (i ? "," : "") + Symbol(i);
    CListID list(LIST_TYPE_IDS, ids);
    s->SetListID(&list);
    s->SetTitleListID("SYS_PRICE");
    s->SetRow(2);
    s->SetColumn(2);
    s->ApplyDefaults();
    pane->CreateEx(0, nullptr, "quote", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1280, 900), nullptr, 0);
    pane->SetNeedUpdate();
  }
  ~Setup() {
    pane->DestroyWindow();
    g_pStockMgr = nullptr;
    hub.reset();
    hubParent.DestroyWindow();
    fs::remove_all(folder);
  }
  CColorScheme scheme;
  HMODULE library = nullptr;
  fs::path folder;
  CWnd hubParent;
  std::unique_ptr<CStockMgr> hub;
  CBenchQuotePane* pane = nullptr;
};

Setup& Get() {
  static Setup setup;
  return setup;
}

std::array<char, 384> Notice(const std::string& symbol, int32_t value) {
  std::array<char, 384> r{};
  std::memcpy(r.data(), symbol.c_str(), std::min<size_t>(symbol.size(), 19));
  const int32_t count = 2;
  const int16_t fields[2] = {48, 78};
  const int32_t values[2] = {value, value % 300 - 150};
  std::memcpy(r.data() + 20, &count, sizeof count);
  std::memcpy(r.data() + 24, fields, sizeof fields);
  std::memcpy(r.data() + 72, values, sizeof values);
  return r;
}

// Notices for the symbols on screen, in turn: each repaints the row's cells.
void BM_NoticeOnScreen(benchmark::State& state) {
  Setup& s = Get();
  const int page = s.pane->GetPageRowCount();
  std::vector<std::array<char, 384>> burst;
  for (int i = 0; i < 1000; ++i) burst.push_back(Notice(Symbol(i % page), 10000 + i));
  size_t n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        s.pane->SendMessage(QOM_DATA_NOTIFY, 4, reinterpret_cast<LPARAM>(burst[n].data())));
    n = (n + 1) % burst.size();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["rows_on_screen"] = page;
}
BENCHMARK(BM_NoticeOnScreen);

// Notices for all 1,000 symbols in turn: most lie outside the subscribed pages.
void BM_NoticeAllSymbols(benchmark::State& state) {
  Setup& s = Get();
  std::vector<std::array<char, 384>> burst;
  for (int i = 0; i < kSymbols; ++i) burst.push_back(Notice(Symbol(i), 10000 + i));
  size_t n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        s.pane->SendMessage(QOM_DATA_NOTIFY, 4, reinterpret_cast<LPARAM>(burst[n].data())));
    n = (n + 1) % burst.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NoticeAllSymbols);

// A full repaint of the pane and its four grids.
void BM_Repaint(benchmark::State& state) {
  Setup& s = Get();
  for (auto _ : state) {
    s.pane->Invalidate(FALSE);
    s.pane->UpdateWindow();
    s.pane->InvalidateGrids(TRUE);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Repaint);

}  // namespace

BENCHMARK_MAIN();
