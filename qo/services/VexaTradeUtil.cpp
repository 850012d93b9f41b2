#include "qo/services/VexaTradeUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "feed/DBData.h"
#include "feed/Fields.h"
#include "server/MVProxy2/MVProxy.h"
#include "QOLog/QOLog.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/StockMgrLink.h"
#include "qo/services/VexaAppSite.h"
#include "qo/services/PooledStockKey.h"
#include "qoCommon/QoCommon.h"
#include "qoStock/StockKey.h"
#include "qoSymbol/SymbolListMgr.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/StockMgr2.h"
#include "win/MessageBox.h"
#include "win/Module.h"
#include "win/Wnd.h"

CPooledStockKey::CPooledStockKey(const std::string& symbol) : m_symbol(symbol) {
  CStockMgr2* pool = StockMgr();
  if (!pool || symbol.empty()) return;
  m_pKey = pool->GetPoolStockKey(symbol);
  if (!m_pKey && pool->AddPoolStockKey(symbol)) {
    m_bAdded = true;
    m_pKey = pool->GetPoolStockKey(symbol);
  }
}

CPooledStockKey::~CPooledStockKey() {
  if (m_bAdded && StockMgr()) StockMgr()->DelPoolStockKey(m_symbol);
}

namespace {

constexpr double kPriceEpsilon = 0.0001;
// The caption of the quick-trade help message.
constexpr UINT kQuickTradeHelpCaption = 59694;
// The list a plug-in reads when it names none.
constexpr char kSystemListID[] = "VEXASYSLIST1";
constexpr int32_t kNoKey = IVexaStockKeyPool::kNoKey;

void LogUtilNotAvailable(const char* what) {
  QoLog().Write(QOLOG_INFO, "CVexaTradeUtil::%s: not available", what);
}

CStockKey* PoolKey(const std::string& symbol) {
  CStockMgr2* pool = StockMgr();
  return pool && !symbol.empty() ? pool->GetPoolStockKey(symbol) : nullptr;
}

class CVexaOrderUtil final : public IVexaOrderUtil {
 public:
  std::string GetSymbolFullID(const std::string&, const std::string&, int) override {
    LogUtilNotAvailable("GetSymbolFullID");
    return std::string();
  }
  std::string GetTradeSymbolName(const std::string&, int) override {
    LogUtilNotAvailable("GetTradeSymbolName");
    return std::string();
  }
  int LookUpSymbolText(int, const std::string&, const std::string&, std::string&) override {
    return 0;  // the trading model keeps no symbol table of its own
  }
  int GetVolUnit(int nDealKind, int nTradeType, const std::string& symbol) override {
    return COrderUtil::GetVolUnit(nDealKind, nTradeType, symbol);
  }
  int GetMaxVol(int nDealKind, int nTradeType, const std::string& a,
                const std::string& b) override {
    COrder order;
    order.m_nDealType = nDealKind;
    order.m_nTradeType = nTradeType;
    // Both texts land on the one symbol field, the second last.
    order.m_strSymbol = a;
    if (!b.empty()) order.m_strSymbol = b;
    std::string keyed;
    if (nDealKind >= 1 && nDealKind <= 3)
      keyed = a;
    else if (nDealKind == 6 && !a.empty() && !b.empty())
      COrderUtil::MakeFutureMProdID(a, b, keyed);
    CPooledStockKey key(keyed);
    return order.GetMaxVol(key.Get());
  }
  int CheckDisposalStock(BOOL bSkip, const std::string&, int, std::string&, int) override {
    if (bSkip) return 0;
    LogUtilNotAvailable("CheckDisposalStock");
    return 0;
  }
  std::string GetVolUnitTypeString(int nDealKind, int nTradeType, const std::string& symbol,
                                   int nMode) override {
    COrder order;
    order.m_nDealType = nDealKind;
    order.m_nTradeType = nTradeType;
    order.m_strSymbol = symbol;
    return order.GetVolUnitTypeString(nMode);
  }
  std::string GetReadID(const std::string& symbol) override {
    CStockMgr2* pool = StockMgr();
    if (symbol.empty() || !pool) return symbol;
    // The caller's own reference, kept: it goes on reading the symbol after whoever pooled it
    // before lets it go.
    pool->AddPoolStockKey(symbol);
    CStockKey* key = pool->GetPoolStockKey(symbol);
    if (!key) return symbol;
    std::string id;
    key->GetReadID(id, 0);
    if (id.empty()) key->GetID(id, 0);
    return id;
  }
};

class CVexaLogWriter final : public IVexaLogWriter {
 public:
  int WriteLog(int nKind, const std::string& text) override {
    const int level = nKind == 1 ? 128 : nKind == 2 ? 64 : nKind == 3 ? 8 : 256;
    QoWebTradeLog().Write(level, "%s", text.c_str());
    return 1;
  }
};

class CVexaStockKeyPool final : public IVexaStockKeyPool {
 public:
  BOOL AddKey(const std::string& symbol) override {
    return StockMgr() ? StockMgr()->AddPoolStockKey(symbol, 0) : FALSE;
  }
  BOOL DelKey(const std::string& symbol) override {
    return StockMgr() ? StockMgr()->DelPoolStockKey(symbol) : FALSE;
  }
  BOOL KeepKey(const std::string& symbol) override {
    return StockMgr() ? StockMgr()->SetStcokkeykeep(symbol, true) : FALSE;
  }
  int32_t GetFieldString(const std::string& symbol, int nField, std::string& out) override {
    CStockKey* key = PoolKey(symbol);
    return key ? key->GetFieldString(nField, out, 0) : kNoKey;
  }
  int32_t FindUpperPrice(const std::string& symbol, int32_t price) override {
    CStockKey* key = PoolKey(symbol);
    return key ? key->FindUpperPrice(price) : kNoKey;
  }
  int32_t FindUpperPrice1(const std::string& symbol, int32_t price) override {
    CStockKey* key = PoolKey(symbol);
    return key ? key->FindUpperPrice1(price) : kNoKey;
  }
  int32_t FindLowerPrice(const std::string& symbol, int32_t price) override {
    CStockKey* key = PoolKey(symbol);
    return key ? key->FindLowerPrice(price) : kNoKey;
  }
  int32_t FindLowerPrice1(const std::string& symbol, int32_t price) override {
    CStockKey* key = PoolKey(symbol);
    return key ? key->FindLowerPrice1(price) : kNoKey;
  }
  int32_t FindSpread(const std::string& symbol, int32_t price) override {
    CStockKey* key = PoolKey(symbol);
    return key ? key->FindSpread(price, nullptr) : kNoKey;
  }
  int32_t GetField(const std::string& symbol, int nField) override {
    CStockKey* key = PoolKey(symbol);
    return key ? key->GetField(nField) : kNoKey;
  }
  int32_t CheckUpperPrice(const std::string& symbol, int32_t price) override {
    CStockKey* key = PoolKey(symbol);
    return key ? key->CheckUpperPrice(price) : kNoKey;
  }
  int GetPriceString(const std::string& symbol, int32_t price, std::string& out, int n) override {
    CStockKey* key = PoolKey(symbol);
    if (!key) return 0;
    key->GetPriceString(price, out, n);
    return 1;
  }
  BOOL EnsureKey(const std::string& symbol) override {
    if (PoolKey(symbol)) return TRUE;
    return StockMgr() && StockMgr()->AddPoolStockKey(symbol) && PoolKey(symbol) ? TRUE : FALSE;
  }
  int32_t GetTickField(const std::string& symbol, int nTickKind, int nIndex, int nField) override {
    CStockKey* key = PoolKey(symbol);
    return key ? key->GetTickField(nTickKind, nIndex, nField) : kNoKey;
  }
  int32_t GetTickFieldString(const std::string& symbol, int nTickKind, int nIndex, int nField,
                             std::string& out, int n) override {
    CStockKey* key = PoolKey(symbol);
    if (!key) return kNoKey;
    key->UpdateTick(nTickKind, 0, 0);
    if (key->GetTickCurrentIndex(nTickKind) == 0) return kNoKey;
    return key->GetTickFieldString(nTickKind, nIndex - 1, nField, out, n);
  }
  int32_t GetTickCount(const std::string& symbol, int nTickKind) override {
    CStockKey* key = PoolKey(symbol);
    if (!key) return 0;
    key->UpdateTick(nTickKind, 0, 0);
    return key->GetTickCurrentIndex(nTickKind);
  }
  int GetDecimalPt(const std::string& symbol) override {
    CStockKey* key = PoolKey(symbol);
    return key ? key->GetDecimalPt() : 0;
  }
};

}  // namespace

CVexaTradeUtil::CVexaTradeUtil(IVexaAppSite* pSite) : m_pSite(pSite) {
  try {
    m_pOrderUtil = new CVexaOrderUtil;
    m_pLogWriter = new CVexaLogWriter;
    m_pKeyPool = new CVexaStockKeyPool;
  } catch (...) {
    delete m_pOrderUtil;
    delete m_pLogWriter;
    throw;
  }
}

CVexaTradeUtil::~CVexaTradeUtil() {
  delete m_pOrderUtil;
  delete m_pLogWriter;
  delete static_cast<CVexaStockKeyPool*>(m_pKeyPool);
}

BOOL CVexaTradeUtil::MakeFutureMProdID(const std::string& leg1, const std::string& leg2,
                                       std::string& out) {
  return COrderUtil::MakeFutureMProdID(leg1, leg2, out);
}

double CVexaTradeUtil::GetNextTickPrice(const std::string& symbol, const std::string& second,
                                        int bUp, double price) {
  if (!second.empty()) return bUp ? price + 1.0 : price - 1.0;
  CPooledStockKey pooled(symbol);
  CStockKey* key = pooled.Get();
  if (!key) return 0.0;
  key->UpdateQuote();
  double base = CStockMgr2::GetDecimalBase(key, 0);
  if (base == 0) base = 1;
  const auto scaled = static_cast<int32_t>(price * base + 0.1);
  int32_t p = bUp ? key->FindUpperPrice(scaled) : key->FindLowerPrice(scaled);
  const int32_t lower = key->GetField(FIELD_LOWER_LIMIT);
  const int32_t upper = key->GetField(FIELD_UPPER_LIMIT);
  if (lower > 0 && lower > p)
    p = lower;
  else if (upper > 0 && upper < p)
    p = upper;
  char text[64];
  std::snprintf(text, sizeof text, "%.4f", p / base);
  return std::strtod(text, nullptr);
}

std::string CVexaTradeUtil::GetSymbolFieldText(const std::string& symbol, int nField) {
  CPooledStockKey pooled(symbol);
  if (!pooled.Get()) return "--";
  pooled.Get()->UpdateQuote();
  std::string text;
  pooled.Get()->GetFieldString(nField, text);
  return text;
}

double CVexaTradeUtil::GetPriceNow(const std::string& symbol, std::string* pText) {
  const CStockKey* key = PoolKey(symbol);
  const double price = CStockMgr2::GetPriceNow(key, 0, symbol);
  if (pText) {
    // With the symbol's own decimals, as its quote shows it: an index keeps its hundredths.
    const int decimals = key ? std::clamp(key->GetDecimalPt(), 0, 9) : 0;
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, price);
    *pText = text;
  }
  return price;
}

double CVexaTradeUtil::GetInfoValue(const std::string& symbol) {
  CPooledStockKey pooled(symbol);
  if (!pooled.Get()) return 1.0;
  pooled.Get()->UpdateQuote();
  std::string code;
  pooled.Get()->GetFieldString(FIELD_PROD_CODE, code);
  return FindInfoValue(CStockKey::GetInfoArray(INFO_PRODUCTS), code);
}

double CVexaTradeUtil::FindInfoValue(const std::vector<std::vector<std::string>>* rows,
                                     const std::string& code) {
  double value = 1.0;
  if (!rows || code.empty()) return value;
  // The last matching row wins.
  for (const StockInfoRecord& row : *rows)
    if (row.size() >= 3 && row[0] == code) value = std::strtod(row[2].c_str(), nullptr);
  return value;
}

std::string CVexaTradeUtil::FormatNumber3(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", value);
  std::string out = text;
  if (out.find('.') == std::string::npos) return out;
  while (!out.empty() && out.back() == '0') out.pop_back();
  if (!out.empty() && out.back() == '.') out.pop_back();
  return out;
}

std::string CVexaTradeUtil::GetMainUid() {
  CDealMgr* model = DealMgr();
  return model && m_pSite ? m_pSite->GetMainTradeUid(model->GetActServiceTSID()) : std::string();
}

BOOL CVexaTradeUtil::IsNumericText(const std::string& text) {
  int digits = 0, minus = 0, points = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') ++digits;
    if (c == '-') ++minus;
    if (c == '.') ++points;
  }
  return digits > 0 && minus <= 1 && points <= 1;
}

int CVexaTradeUtil::ShowHtmlMessage(const std::string& url, const std::string& html, HWND hParent,
                                    int nWidth, int nHeight) {
  VexaHtmlMessage message;
  message.hParent = hParent;
  message.nWidth = nWidth;
  message.nHeight = nHeight;
  if (!url.empty())
    message.url = url;
  else
    message.html = html;
  return RunHtmlMessage(message);
}

int CVexaTradeUtil::RunHtmlMessage(const VexaHtmlMessage& message) {
  if (!m_pSite) {
    LogUtilNotAvailable("ShowHtmlMessage (no frame manager)");
    return 0;
  }
  return m_pSite->RunHtmlMessage(message);
}

int CVexaTradeUtil::ShowQuickTradeMessage(int nKind, HWND hParent, int, int) {
  struct Source {
    const char* section;
    int id;
  };
  static constexpr Source kSources[] = {
      {"QuickTradeMsg", 10009}, {"QuickTradeMsg", 10004}, {"QTHelpMsg", 10008}};
  if (nKind < 0 || nKind > 2) return 0;
  CDealMgr* model = DealMgr();
  if (!model) return 0;
  const Source& source = kSources[nKind];
  std::string url, html;
  int width = 0, height = 0;
  if (!model->GetHtmlTextMessage(model->GetActServiceTSID(), source.id, source.section, url, html,
                                 width, height) ||
      (url.empty() && html.empty())) {
    // Nothing to show: an empty message would only be a blank dialog.
    QoLog().Write(QOLOG_INFO, "CVexaTradeUtil::ShowQuickTradeMessage: the service has no message %d",
                  source.id);
    return 0;
  }
  if (nKind < 2) return ShowHtmlMessage(url, html, hParent, width, height);
  VexaHtmlMessage message;
  message.hParent = hParent;
  message.nWidth = width;
  message.nHeight = height;
  if (!url.empty())
    message.url = url;
  else
    message.html = html;
  message.caption = win::LoadStringText(kQuickTradeHelpCaption);
  message.nButtonMode = 0;
  return RunHtmlMessage(message);
}

std::string CVexaTradeUtil::GetTradeID(const std::string& symbol) {
  char trade[64] = {};
  if (symbol.empty() || MVGetTradeID(symbol.c_str(), trade) <= 0) return std::string();
  return trade;
}

BOOL CVexaTradeUtil::ResolveSymbolInput(HWND hOwner, const std::string& text, std::string& id,
                                        std::string& name) {
  return m_pSite ? m_pSite->ResolveSymbolInput(hOwner, text, id, name) : FALSE;
}

double CVexaTradeUtil::GetDecimalBase(const std::string& symbol) {
  CStockKey* key = PoolKey(symbol);
  return key ? CStockMgr2::GetDecimalBase(key, 0) : static_cast<double>(kNoKey);
}

void CVexaTradeUtil::LoadSelectSymbolColors(int nCount, COLORREF* pBuffer, int nList) {
  if (m_pSite) m_pSite->LoadSelectSymbolColors(nCount, pBuffer, nList);
}

int CVexaTradeUtil::GetSymbolIdList(int nMode, const void* pArg, std::string& out) {
  out.clear();
  IStockMgrLink* hub = GetStockMgrLink();
  CQOSymbolListMgr* lists = hub ? hub->GetSymbolListMgr() : nullptr;
  if (!lists) return 0;
  try {
    if (nMode == 0) {
      const std::string id = pArg ? *static_cast<const std::string*>(pArg) : kSystemListID;
      return lists->GetSymoblIDList(id, out);
    }
    // The accounts' lists of the trading service come with the trading library's lists.
    if (pArg) LogUtilNotAvailable("GetSymbolIdList (the trading service's lists)");
    return 0;
  } catch (...) {
    return 0;
  }
}

int CVexaTradeUtil::ShowMessage(HWND hOwner, const std::string& text, UINT nType) {
  return ShowMessageBox(hOwner ? CWnd::FromHandle(hOwner) : nullptr, text.c_str(), nType);
}

BOOL CVexaTradeUtil::IsEqualPrice(double a, double b) {
  return std::fabs(a - b) < kPriceEpsilon ? TRUE : FALSE;
}

BOOL CVexaTradeUtil::IsGreaterOrEqualPrice(double a, double b) {
  return a > b || IsEqualPrice(a, b) ? TRUE : FALSE;
}

BOOL CVexaTradeUtil::IsLessOrEqualPrice(double a, double b) {
  return a < b || IsEqualPrice(a, b) ? TRUE : FALSE;
}

void CVexaTradeUtil::SetFilterHwnd(HWND hWnd, int nFlags) { qoSetFilterHwnd({hWnd}, nFlags); }

void CVexaTradeUtil::RemoveFilterHwnd(HWND hWnd) { qoRemoveFilterHwnd(hWnd); }
