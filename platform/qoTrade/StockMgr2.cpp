/*
 * Keeps a pool of symbol keys with a user count for each symbol, and hands incoming messages on to
 * registered windows. The count decides when a key leaves the pool, unless the symbol is marked as
 * kept. A data notice runs from OnMessage to OnDataNotify, which updates the pooled key, offers
 * its price to the market-if-touched tasks and then broadcasts. Counts and keep marks live in
 * function-level statics outside the object and have no lock. Create comes before Init, which
 * answers FALSE while there is no window.
 */
#include "qoTrade/StockMgr2.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <set>

#include "feed/Fields.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/MITHost.h"
#include "qoTrade/TradeTypes.h"
#include "win/Geometry.h"

namespace stockmgr2 {

// The quote engine's symbol notices (its notice types) and the symbol id that starts each of
// their records (a text of at most 19 characters in 20 bytes).
constexpr WPARAM kEngineSymbolChange = 4;
constexpr WPARAM kEngineSymbolTick = 5;
constexpr WPARAM kEngineTickListChange = 6;
constexpr WPARAM kEngineTickArray = 25;
constexpr std::size_t kEngineIdSize = 20;

// Users of each pooled symbol, by the pool's upper-cased id.
std::map<std::string, int>& Users() {
  static std::map<std::string, int> users;
  return users;
}

// Users and Kept are both looked up by this form, so "fitx00.tf" and "FITX00.TF" share one count
// and one keep mark.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The pooled symbols kept after their last user, by the pool's upper-cased id.
std::set<std::string>& Kept() {
  static std::set<std::string> kept;
  return kept;
}

}  // namespace stockmgr2

CFutOptSymbolArray CStockMgr2::arrOption;
CFutOptSymbolArray CStockMgr2::arrFutures;

CStockMgr2::CStockMgr2() = default;

CStockMgr2::~CStockMgr2() { Fini(); }

// A second call keeps the existing window. A parent object that has no window yet is treated like
// no parent, which gives the pop-up form.
BOOL CStockMgr2::Create(CWnd* pParent, UINT nID) {
  if (GetSafeHwnd()) return TRUE;
  if (pParent && pParent->GetSafeHwnd())
    return CWnd::Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 0, 0), pParent, nID);
  return CWnd::CreateEx(0, nullptr, nullptr, WS_POPUP, 0, 0, 0, 0, nullptr, 0);
}

BOOL CStockMgr2::Init(const std::string& appId, const std::string&, const std::string&, int,
                      void* service) {
  m_strAppId = appId;
  m_pService = service;
  m_pool.Init(std::string());
  return GetSafeHwnd() ? TRUE : FALSE;
}

// The counts and keep marks are cleared together with the pool, so a later add starts again from
// one user. The handle check lets this run twice, as it does when the destructor follows an
// explicit call.
void CStockMgr2::Fini() {
  m_windows.clear();
  m_pool.ClearPoolStockKey();
  stockmgr2::Users().clear();
  stockmgr2::Kept().clear();
  if (GetSafeHwnd()) DestroyWindow();
}

// Each window has one entry, so it gets a notice once however often it registers; a repeated call
// only replaces its kind.
BOOL CStockMgr2::AddNotifyWnd(HWND hWnd, int nKind) {
  if (!hWnd) return FALSE;
  for (NotifyWnd& w : m_windows) {
    if (w.hWnd == hWnd) {
      w.kind = nKind;
      return TRUE;
    }
  }
  m_windows.push_back({hWnd, nKind});
  return TRUE;
}

BOOL CStockMgr2::RemoveNotifyWnd(HWND hWnd) {
  const auto before = m_windows.size();
  m_windows.erase(std::remove_if(m_windows.begin(), m_windows.end(),
                                 [hWnd](const NotifyWnd& w) { return w.hWnd == hWnd; }),
                  m_windows.end());
  return m_windows.size() != before ? TRUE : FALSE;
}

// Each successful call needs its own DelPoolStockKey: after two adds, the first delete leaves the
// key in place. The count rises only once the pool has the key, so a refused symbol leaves no
// entry behind. nKind matters only to the call that creates the key.
BOOL CStockMgr2::AddPoolStockKey(const std::string& symbol, int nKind) {
  if (symbol.empty()) return FALSE;
  if (!m_pool.GetPoolStockKey(symbol) && !m_pool.AddPoolStockKey(symbol, nKind, 1, 0)) return FALSE;
  ++stockmgr2::Users()[stockmgr2::Upper(symbol)];
  return TRUE;
}

BOOL CStockMgr2::DelPoolStockKey(const std::string& symbol) {
  auto& users = stockmgr2::Users();
  auto it = users.find(stockmgr2::Upper(symbol));
  if (it == users.end()) return FALSE;
  if (--it->second <= 0) {
    users.erase(it);
    // A kept key loses its count entry but stays pooled; a later add finds it there and counts
    // from 1 again.
    if (!stockmgr2::Kept().count(stockmgr2::Upper(symbol))) m_pool.DelPoolStockKey(symbol);
  }
  return TRUE;
}

BOOL CStockMgr2::SetStcokkeykeep(const std::string& symbol, bool bKeep) {
  if (!GetPoolStockKey(symbol)) return FALSE;
  const std::string id = stockmgr2::Upper(symbol);
  if (bKeep) {
    stockmgr2::Kept().insert(id);
    return TRUE;
  }
  stockmgr2::Kept().erase(id);
  // Without a count entry no later DelPoolStockKey would release this key, so it has to go now.
  if (!stockmgr2::Users().count(id)) m_pool.DelPoolStockKey(symbol);
  return TRUE;
}

BOOL CStockMgr2::IsStockKeyKept(const std::string& symbol) const {
  return stockmgr2::Kept().count(stockmgr2::Upper(symbol)) ? TRUE : FALSE;
}

CStockKey* CStockMgr2::GetPoolStockKey(const std::string& symbol) const {
  return symbol.empty() ? nullptr : m_pool.GetPoolStockKey(symbol);
}

void CStockMgr2::ReclaimPoolStockKey() {
  auto& users = stockmgr2::Users();
  for (auto it = users.begin(); it != users.end();) {
    if (it->second <= 0) {
      if (!stockmgr2::Kept().count(it->first)) m_pool.DelPoolStockKey(it->first);
      // erase returns the next entry, so the loop steps forward only in the other branch. The pool
      // call stands before it because it still needs the entry's id.
      it = users.erase(it);
    } else {
      ++it;
    }
  }
}

// The old key is deleted before anything is checked, so the caller's old pointer is invalid even
// when the result is null.
CStockKey* CStockMgr2::GetNewStockKey(const std::string& symbol, CStockKey* old, int bQuote,
                                      bool bTick) {
  delete old;
  if (symbol.empty()) return nullptr;
  // The smart pointer frees the new key when Setup fails; release hands it to the caller only at
  // the end.
  auto key = std::make_unique<CStockKey>();
  if (!key->Setup(symbol)) return nullptr;
  if (bQuote) key->UpdateQuote();
  if (bTick) key->UpdateTick(TICK_TRADES);
  return key.release();
}

BOOL CStockMgr2::GetProdLotSize(const std::string& symbol, int& lot, int& flag) const {
  const CStockKey* key = GetPoolStockKey(symbol);
  if (!key) return FALSE;
  int value = key->GetLotSize();
  // The lot size field is the fallback when the key itself gives no positive size. If neither
  // does, the answer is FALSE and both outputs stay unchanged.
  if (value <= 0) {
    const int32_t field = key->GetField(FIELD_LOT_SIZE);
    if (field != FIELD_NO_VALUE) value = field;
  }
  if (value <= 0) return FALSE;
  lot = value;
  flag = 0;  // orders may be any multiple of the lot
  return TRUE;
}

BOOL CStockMgr2::GetProdUpDowmLimit(const std::string& symbol, double& up, double& down) const {
  const CStockKey* key = GetPoolStockKey(symbol);
  if (!key) return FALSE;
  const int32_t u = key->GetField(FIELD_UPPER_LIMIT), d = key->GetField(FIELD_LOWER_LIMIT);
  // Both limits must be present and positive; one alone counts as none, and up and down are then
  // not written.
  if (u == FIELD_NO_VALUE || d == FIELD_NO_VALUE || u <= 0 || d <= 0) return FALSE;
  const double base = GetDecimalBase(key, 0);
  up = u / base;
  down = d / base;
  return TRUE;
}

std::vector<std::string> CStockMgr2::GetRelationIDs(const std::string& symbol, int relation) const {
  std::vector<std::string> ids;
  const CStockKey* key = GetPoolStockKey(symbol);
  if (!key || relation != 3) return ids;
  std::string spot;
  key->GetSpotID(spot);
  if (!spot.empty()) ids.push_back(spot);
  return ids;
}

double CStockMgr2::GetNowPrice(const std::string& symbol) const {
  const CStockKey* key = GetPoolStockKey(symbol);
  return key ? GetPriceNow(key, 0, symbol) : 0;
}

double CStockMgr2::GetPriceNow(const CStockKey* key, int, const std::string& symbol) {
  if (!key && StockMgr()) key = StockMgr()->GetPoolStockKey(symbol);
  if (!key) return 0;
  const double base = GetDecimalBase(key, 0);
  // The order of the fields is the order of preference: a last price that is missing or 0, as
  // before a first trade, falls through to the reference price.
  for (int field : {FIELD_LAST_PRICE, FIELD_REF_PRICE}) {
    const int32_t v = key->GetField(field);
    if (v != FIELD_NO_VALUE && v > 0) return v / base;
  }
  return 0;
}

double CStockMgr2::GetDecimalBase(const CStockKey* key, int) {
  if (!key) return 1;
  // The clamp bounds the scale between 1 and 1000000000, so it can be divided by. Two decimals
  // give 100, which turns a field of 10050 into 100.5.
  const int decimals = std::clamp(key->GetDecimalPt(), 0, 9);
  return std::pow(10.0, decimals);
}

int32_t CStockMgr2::FindNearestPrice(const CStockKey* key, int32_t price) {
  if (!key || price <= 0) return price;
  const int32_t up = key->FindUpperPrice(price);
  const int32_t down = key->FindLowerPrice(price);
  // A price already on a tick lies between its two neighbours.
  if (down < price && price < up) {
    // With price 1003, lower neighbour 1000 and spread 5, below is 1000; the distances are 3 and
    // 2, so the result is 1005. A price halfway between goes up. A price of 1005 with the same
    // lower neighbour leaves no remainder and is returned as it is.
    const int32_t spread = key->FindSpread(price);
    if (spread <= 0) return price;
    const int32_t below = price - (price - down) % spread;
    if (below == price) return price;
    return price - below < below + spread - price ? below : below + spread;
  }
  return price;
}

// A missing field and a true zero both come back as 0, so a caller that must tell them apart has
// to read the field itself.
double CStockMgr2::StkFieldDouble(const CStockKey* key, int field) {
  if (!key) return 0;
  const int32_t v = key->GetField(field);
  return v == FIELD_NO_VALUE ? 0 : v / GetDecimalBase(key, 0);
}

double CStockMgr2::Str2Dbl(const std::string& text) { return std::atof(text.c_str()); }

int CStockMgr2::RemainDay(const CStockKey* key) {
  if (!key) return 0;
  const int32_t end = key->GetEndDate();
  if (end <= 0) return 0;
  std::tm t{};
  // The date is yyyymmdd: 20301218 splits into year 130 (counted from 1900), month 11 (counted
  // from 0) and day 18. Noon keeps the time clear of clock changes around midnight, and -1 lets
  // mktime work out daylight saving.
  t.tm_year = end / 10000 - 1900;
  t.tm_mon = end / 100 % 100 - 1;
  t.tm_mday = end % 100;
  t.tm_hour = 12;
  t.tm_isdst = -1;
  const std::time_t last = std::mktime(&t);
  const std::time_t now = std::time(nullptr);
  if (last <= now) return 0;
  // Counts whole periods of 86400 seconds and drops the rest: three days and two hours left give
  // 3.
  return static_cast<int>((last - now) / 86400);
}

double CStockMgr2::GetOptionDPS(const std::string&, int, int) { return 50.0; }

double CStockMgr2::GetRisklessRData() { return 1.5; }

BOOL CStockMgr2::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_MV_NOTIFY:
      *pResult = OnDataNotify(wParam, lParam);
      return TRUE;
    case NXP_TRADE_NOTIFY_MESSAGE:
      // Every trade notice, the connector's and the model's own, goes out in one place.
      if (lParam)
        DealMgr()->PostTradeNotice(static_cast<int>(wParam),
                                   *reinterpret_cast<const TRADE_NOTIFY_RECORD*>(lParam));
      *pResult = 0;
      return TRUE;
    case QOM_APP_NOTIFY:
    case QOT_REQUERY:
      // These go to every registered window, whatever its kind.
      Broadcast(message, wParam, lParam, false);
      *pResult = 0;
      return TRUE;
    default:
      return CWnd::OnMessage(message, wParam, lParam, pResult);
  }
}

LRESULT CStockMgr2::OnDataNotify(WPARAM wParam, LPARAM lParam) {
  using namespace stockmgr2;
  const auto* record = reinterpret_cast<const char*>(lParam);
  if (!record) return 0;
  WPARAM kind = 0;
  // The engine's types are reduced to the three kinds the windows know; both tick list types
  // become one.
  switch (wParam) {
    case kEngineSymbolChange:
      kind = QOT_POOL_QUOTE;
      break;
    case kEngineSymbolTick:
      kind = QOT_POOL_TICK;
      break;
    case kEngineTickListChange:
    case kEngineTickArray:
      kind = QOT_POOL_TICKLIST;
      break;
    default:
      // Other notices (the trade information of types 32 and 34, a new day) only go on.
      m_pool.DoMVSDataNotify(static_cast<int>(wParam), record);
      return 0;
  }
  // The length is capped at the id field's 20 bytes, so a text without a closing zero does not run
  // into the rest of the record.
  const std::string id(record, strnlen(record, kEngineIdSize));
  CStockKey* key = m_pool.GetPoolStockKey(id);
  // A symbol outside the pool ends here: no task sees its price and no window is told.
  if (!key) return 0;
  // The program's hub may have let the key take the notice already; taking it twice is harmless.
  key->OnMVSDataNotify(static_cast<int>(wParam), record);
  // The text sent on is the key's own id, not the record's spelling.
  std::string symbol;
  key->GetID(symbol);
  // The client-held market-if-touched tasks watch the traded price of their symbols.
  if (kind != QOT_POOL_TICKLIST) {
    const int32_t last = key->GetField(FIELD_LAST_PRICE);
    if (last != FIELD_NO_VALUE && last > 0)
      DealMgr()->GetMITTaskMgr()->OnQuotePrice(symbol, last / GetDecimalBase(key, 0));
  }
  // The windows get a pointer into the local string. It holds only while they handle the message,
  // so a window that needs the symbol later must copy it. The key is not used after this point,
  // since a handler may drop the symbol from the pool.
  Broadcast(WM_MV_NOTIFY, kind, reinterpret_cast<LPARAM>(symbol.c_str()), true);
  return 1;
}

std::vector<HWND> CStockMgr2::GetNotifyWnds() const {
  std::vector<HWND> windows;
  for (const NotifyWnd& w : m_windows) windows.push_back(w.hWnd);
  return windows;
}

void CStockMgr2::Broadcast(UINT message, WPARAM wParam, LPARAM lParam, bool quoteWindowsOnly) {
  // A window may register or leave while it handles the notice.
  const std::vector<NotifyWnd> windows = m_windows;
  for (const NotifyWnd& w : windows) {
    if (quoteWindowsOnly && w.kind != 1) continue;
    // An earlier window in the copied list may have destroyed a later one, hence the check just
    // before sending. SendMessage returns only when the window has handled the notice, which keeps
    // pointers in lParam usable throughout.
    if (::IsWindow(w.hWnd)) ::SendMessage(w.hWnd, message, wParam, lParam);
  }
}

// The object is made by the first call and is the same from then on; its window exists only after
// Create.
CStockMgr2* StockMgr() {
  static CStockMgr2* mgr = new CStockMgr2;  // its window lives as long as the program
  return mgr;
}
