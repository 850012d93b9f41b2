#include "qo/services/DefaultTradeSymbols.h"

#include <cstdio>
#include <cstdlib>

#include "feed/Fields.h"
#include "qo/services/PooledStockKey.h"
#include "qoStock/StockKey.h"
#include "qoSymbol/SymbolListMgr.h"
#include "qoTrade/StockMgr2.h"

namespace {

constexpr int kSymbolGroups = 1;
constexpr char kOptionsGroup[] = "G01010,G11010110";
constexpr char kOptionUnderlying[] = "TXO00.TF";
constexpr const char* kContinuousFutures[] = {"FITXN*1.TF", "FITE*1.TF", "FITF*1.TF",
                                              "FIMTXN*1.TF"};

}  // namespace

std::string DefaultStrikeText(const std::string& quote) {
  const long strike = std::atol(quote.c_str()) / 100 * 100;
  char text[24];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(strike));
  return text;
}

std::string PickDefaultOption(const std::vector<std::string>& ids, const std::string& strike) {
  for (const std::string& id : ids)
    if (id.find(strike, 1) != std::string::npos) return id;
  return ids.empty() ? std::string() : ids.back();
}

std::vector<std::string> CollectDefaultTradeSymbols(const CQOSymbolListMgr* lists) {
  std::vector<std::string> out;
  if (!lists) return out;
  // The continuous-month ids stay in the pool: the plug-in trades what they read.
  for (const char* id : kContinuousFutures) {
    StockMgr()->AddPoolStockKey(id, 0);
    if (CStockKey* key = StockMgr()->GetPoolStockKey(id)) {
      std::string read;
      key->GetReadID(read, 0);
      out.push_back(read);
    }
  }
  HSYMGROUP options = nullptr;
  if (!lists->GetGroupHandle(kSymbolGroups, kOptionsGroup, &options, 0) || !options) return out;
  std::string quote;
  {
    CPooledStockKey underlying(kOptionUnderlying);
    if (CStockKey* key = underlying.Get()) {
      // A key the pool has just set up holds no quote until it is refreshed.
      key->UpdateQuote();
      key->GetFieldString(FIELD_LAST_PRICE, quote, 0);
    }
  }
  std::vector<std::string> ids;
  for (int i = 0; i < lists->GetGroupSymbolCount(options); ++i) {
    SymbolInfo info{};
    if (lists->GetGroupSymbolInfo(options, i, &info)) ids.emplace_back(info.szID);
  }
  out.push_back(PickDefaultOption(ids, DefaultStrikeText(quote)));
  return out;
}
