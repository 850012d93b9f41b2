#include "qo/order/RuleBase.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "qoStock/StockKey.h"
#include "qoTrade/StockMgr2.h"
#include "server/MVObj2/IMVApplication.h"
#include "server/MVProxy2/MVProxy.h"

IMPLEMENT_DYNCREATE(CRuleBase, CCmdTarget)

namespace {

// The index options' product and its night-session product: neither is a week product.
bool IsWeekProduct(const CStrikeMonth* p) {
  return p->m_strTargetCode == "TX" && p->m_strProdID != "TXO" && p->m_strProdID != "TXON";
}

// The extended attribute group that holds a contract's week.
constexpr int kExtAttrContract = 3;
constexpr int kMonthlyContract = 6;

// The engine's exchange and symbol type numbers of the Taiwan futures exchange.
constexpr int kRuleExchFutures = 2;
constexpr int kRuleTypeFutures = 2;
constexpr int kRuleTypeOptions = 3;

// Every symbol of the type on the futures exchange, with its name, into the table.
template <typename Add>
void RuleReadTable(int type, Add add) {
  void* records = nullptr;
  int count = 0;
  if (MVGetSymbolInfos2(kRuleExchFutures, type, &records, &count, 0) && records) {
    const auto* rows = static_cast<const SymbolInfoRecord*>(records);
    for (int i = 0; i < count; ++i)
      add(std::string(rows[i].szID, strnlen(rows[i].szID, sizeof rows[i].szID)),
          std::string(rows[i].szName, strnlen(rows[i].szName, sizeof rows[i].szName)));
  }
  std::free(records);
}

}  // namespace

void LoadStrategyTables() {
  if (CStockMgr2::arrOption.GetCount() == 0)
    RuleReadTable(kRuleTypeOptions, [](const std::string& id, const std::string& name) {
      CStockMgr2::arrOption.AddOption(id, name);
    });
  if (CStockMgr2::arrFutures.GetCount() == 0)
    RuleReadTable(kRuleTypeFutures, [](const std::string& id, const std::string& name) {
      CStockMgr2::arrFutures.AddFutures(id, name);
    });
}

int GetContractWeek(const char* symbolId) {
  std::string text, v5, v6;
  if (!symbolId || !CStockKey::ReadExtAttrText(symbolId, kExtAttrContract, text))
    return kMonthlyContract;
  if (!CStockKey::ParseExtAttr(text, "V5", v5) || !CStockKey::ParseExtAttr(text, "V6", v6))
    return kMonthlyContract;
  return std::atoi(v6.c_str());
}

CRuleBase::~CRuleBase() {
  if (CStockMgr2* pool = StockMgr()) {
    if (!m_strTargetID.empty()) pool->DelPoolStockKey(m_strTargetID);
    if (!m_strSiblingID.empty()) pool->DelPoolStockKey(m_strSiblingID);
  }
  m_pack.RemoveAll();
}

void CRuleBase::SetTargetID(const char* id) {
  CStockMgr2* pool = StockMgr();
  if (pool) {
    if (!m_strTargetID.empty()) pool->DelPoolStockKey(m_strTargetID);
    if (!m_strSiblingID.empty()) pool->DelPoolStockKey(m_strSiblingID);
  }
  // The tables come from the quote engine the first time a rule needs them.
  LoadStrategyTables();
  m_strTargetID = id ? id : "";
  if (pool) pool->AddPoolStockKey(m_strTargetID, 0);
  m_strSiblingID = FindSiblingSymbol();
  if (pool && !m_strSiblingID.empty()) pool->AddPoolStockKey(m_strSiblingID, 0);
}

std::string CRuleBase::FindSiblingSymbol() const {
  std::string id;
  const CFutOptSymbolArray& table = CStockMgr2::arrOption;
  for (int i = 0; i < table.GetCount(); ++i) {
    const CStrikeMonth* p = table.GetAt(i);
    if (p->m_strTargetCode != "TX" || p->m_strProdID == "TXO") continue;
    for (const auto& group : p->m_groups)
      for (const CSymbolInfoFutOpt* r : group)
        if (r) id = r->m_strSymbol;
  }
  return id;
}

BOOL CRuleBase::FindWeekTargetID(std::string& id) const {
  BOOL found = FALSE;
  const CFutOptSymbolArray& table = CStockMgr2::arrOption;
  for (int i = 0; i < table.GetCount(); ++i) {
    const CStrikeMonth* p = table.GetAt(i);
    if (!IsWeekProduct(p)) continue;
    id = p->m_strTargetID;
    found = TRUE;
  }
  return found;
}

CStrikeMonth* CRuleBase::Product() const {
  return CStockMgr2::arrOption.LookupFromTargetID(m_strTargetID);
}

BOOL CRuleBase::GetSeriesLists(int choice, COptSymbolList** first, COptSymbolList** second) {
  if (choice < 0 || choice > 2 || !first) return FALSE;
  *first = nullptr;
  if (second) *second = nullptr;
  const CStrikeMonth* product = Product();
  auto nonEmpty = [](const COptSymbolList* l) { return l && l->GetCount() > 0; };
  COptSymbolList* s1 = product ? product->GetSeries(0) : nullptr;
  COptSymbolList* s2 = product ? product->GetSeries(1) : nullptr;
  COptSymbolList* s3 = product ? product->GetSeries(2) : nullptr;
  if (!second) {
    COptSymbolList* one = nullptr;
    if (choice == 0) one = s1;
    if (choice == 1) one = s2;
    if (choice == 2) {
      // The week products in table order, up to the one after week 1 that is not week 2.
      const CStrikeMonth* accepted = nullptr;
      int acceptedWeek = 0;
      const CFutOptSymbolArray& table = CStockMgr2::arrOption;
      for (int i = 0; i < table.GetCount(); ++i) {
        const CStrikeMonth* p = table.GetAt(i);
        if (!IsWeekProduct(p)) continue;
        const CSymbolInfoFutOpt* head = p->GetFirstContract();
        const int w = GetContractWeek(head ? head->m_strSymbol.c_str() : "");
        if (accepted && acceptedWeek == 1 && w != 2) break;
        accepted = p;
        acceptedWeek = w;
      }
      one = accepted ? accepted->GetSeries(0) : nullptr;
    }
    if (!nonEmpty(one)) return FALSE;
    *first = one;
    return TRUE;
  }
  COptSymbolList* a = nullptr;
  COptSymbolList* b = nullptr;
  if (choice == 0) a = s1, b = s2;
  if (choice == 1) a = s2, b = s3;
  if (choice == 2) {
    std::string week;
    if (!FindWeekTargetID(week)) return FALSE;
    const CStrikeMonth* wp = CStockMgr2::arrOption.LookupFromTargetID(week);
    a = wp ? wp->GetSeries(0) : nullptr;
    b = s1;
  }
  if (!nonEmpty(a) || !nonEmpty(b)) return FALSE;
  *first = a;
  *second = b;
  return TRUE;
}

int CRuleBase::FindFuturesIndex(int choice,
                                const std::vector<CSymbolInfoFutOpt*>* contracts) const {
  if (!contracts) return 0;
  int plain = 0;
  for (std::size_t i = 0; i < contracts->size(); ++i) {
    const CSymbolInfoFutOpt* c = (*contracts)[i];
    if (!c) continue;
    const bool marked = !c->m_strQualifier.empty();
    if (choice == 2 && marked) return static_cast<int>(i);
    if (!marked && (choice == 0 || choice == 1)) {
      if (plain == choice) return static_cast<int>(i);
      ++plain;
    }
  }
  return 0;
}

BOOL CRuleBase::ReferencePrice(double& price) const {
  price = 0;
  const CStockMgr2* pool = StockMgr();
  const CStockKey* key = pool ? pool->GetPoolStockKey(m_strTargetID) : nullptr;
  if (!key) return FALSE;
  price = CStockMgr2::GetPriceNow(key, 0, "");
  return TRUE;
}

double CRuleBase::Strike(const CSymbolInfoFutOpt* leg) {
  return leg ? CStockMgr2::Str2Dbl(leg->m_strStrike) : 0;
}

CSymbolInfoFutOpt* CRuleBase::AtOrBelow(const COptSymbolList* list, double price, bool call) {
  if (!list) return nullptr;
  for (int i = list->GetCount() - 1; i >= 0; --i) {
    CSymbolInfoFutOpt* e = list->GetAt(i);
    if (e && (e->m_nCall != 0) == call && Strike(e) <= price) return e;
  }
  return nullptr;
}

CSymbolInfoFutOpt* CRuleBase::Above(const COptSymbolList* list, double price, bool call) {
  if (!list) return nullptr;
  for (int i = 0; i < list->GetCount(); ++i) {
    CSymbolInfoFutOpt* e = list->GetAt(i);
    if (e && (e->m_nCall != 0) == call && Strike(e) > price) return e;
  }
  return nullptr;
}

bool CRuleBase::AtTheMoneyPair(const COptSymbolList* list, double price, CSymbolInfoFutOpt*& call,
                               CSymbolInfoFutOpt*& put) {
  call = put = nullptr;
  if (!list) return false;
  int best = -1;
  long long bestDistance = 0;
  for (int i = 0; i < list->GetCount(); ++i) {
    const CSymbolInfoFutOpt* e = list->GetAt(i);
    if (!e) continue;
    const long long d = std::llabs(static_cast<long long>(price - Strike(e)));
    if (best < 0 || d < bestDistance) best = i, bestDistance = d;
  }
  if (best < 0 || best == list->GetCount() - 1) return false;
  CSymbolInfoFutOpt* closest = list->GetAt(best);
  CSymbolInfoFutOpt* next = list->GetAt(best + 1);
  if (!next) return false;
  if (closest->m_nCall)
    call = closest, put = next;
  else
    call = next, put = closest;
  return true;
}

void CRuleBase::AddCandidate(CStrategyPackVector* out, CStrategyPack* pack,
                             bool& defaultFound) const {
  if (!out || !pack) return;
  pack->m_nDefault = 0;
  if (!defaultFound && *pack == m_pack) {
    pack->m_nDefault = 1;
    defaultFound = true;
  }
  out->Add(pack);
}

BOOL CRuleBase::BuildDefaultWith(int choice, int lists, int legs, bool nonZeroPrice,
                                 const DefaultPicks& picks) {
  m_pack.RemoveAll();
  RuleLists l;
  l.choice = choice;
  if (!GetSeriesLists(choice, &l.s1, lists == 2 ? &l.s2 : nullptr)) return FALSE;
  if (!ReferencePrice(l.price)) return FALSE;
  if (nonZeroPrice && l.price == 0) return FALSE;
  if (picks(l, m_pack)) m_pack.m_nDefault = 1;
  return m_pack.GetCount() == legs ? TRUE : FALSE;
}

BOOL CRuleBase::ListCandidatesWith(int gap, CStrategyPackVector* out, int choice, int lists,
                                   const CandidatePicks& picks) {
  RuleLists l;
  l.choice = choice;
  l.gap = gap;
  if (!GetSeriesLists(choice, &l.s1, lists == 2 ? &l.s2 : nullptr)) return FALSE;
  BuildDefaultPack(choice);
  bool defaultFound = false;
  return picks(l, [&](CStrategyPack* pack) { AddCandidate(out, pack, defaultFound); }) ? TRUE
                                                                                         : FALSE;
}
