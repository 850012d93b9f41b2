#include "tsRuvo/TradeSrvRequestFactory.h"

#include <map>
#include <mutex>
#include <utility>

namespace {

using MakerKey = std::pair<std::string, int>;

struct MakerRegistry {
  std::mutex lock;
  std::map<MakerKey, PFN_TRADESRVREQUESTMAKER> makers;
};

MakerRegistry& Makers() {
  static MakerRegistry registry;
  return registry;
}

PFN_TRADESRVREQUESTMAKER FindMaker(const TradeSrvPageEntry& entry) {
  return FindTradeSrvRequestMaker(entry.page, entry.variant);
}

TradeSrvPageEntry Page(const char* page, int variant = kTradeSrvFirstClass, int flag = -1) {
  TradeSrvPageEntry e;
  e.page = page;
  e.variant = variant;
  e.flag = flag;
  return e;
}

std::vector<TradeSrvPageEntry> AccountPages(int command) {
  switch (command) {
    case 8: return {Page("eCASignCheck.aspx")};
    case 9: return {Page("eCAStatusCheck.aspx")};
    case 10: return {Page("eAccountStatusHtm.aspx")};
    case 11: return {Page("eQueryAccountHtm.aspx")};
    case 12: {
      TradeSrvPageEntry e = Page("eQueryAct.aspx");
      e.withU5 = true;
      return {e};
    }
    default: return {};
  }
}

std::vector<TradeSrvPageEntry> StockPages(int command) {
  if (command < 1 || command > 50 || command == 16 || command == 17) return {};
  switch (command) {
    case 1: return {Page("eOrder.aspx")};
    case 2:
    case 50: return {Page("eModifyOrder.aspx")};
    case 4:
    case 23: return {Page("eMatch.aspx")};
    case 5: return {Page("eTrans.aspx")};
    case 6: return {Page("eRtPosition.aspx", kTradeSrvFirstClass, 1)};
    case 7:
    case 36: return {Page("eCredit.aspx"), Page("ePositionlist.aspx")};
    case 8: return {Page("eQueryHisOrder.aspx")};
    case 9: return {Page("eHisMatch.aspx")};
    case 10: return {Page("eMultiOrder.aspx")};
    case 12: return {Page("eMultiCancelOrder.aspx")};
    case 13: return {Page("eTransMoney.aspx")};
    case 18: return {Page("eRtPosition.aspx", kTradeSrvFirstClass, 0)};
    case 19: return {Page("eBankBalance.aspx")};
    case 20: return {Page("eQuota.aspx")};
    case 21: return {Page("eCaveator.aspx")};
    case 22: return {Page("eQueryTrade.aspx")};
    case 24: return {Page("eUnGains.aspx")};
    case 25: return {Page("eGains.aspx")};
    case 26: return {Page("eIavg.aspx")};
    case 27: return {Page("eIOrderSet.aspx")};
    case 28:
    case 29: return {Page("eIQuery.aspx")};
    case 30: return {Page("eIExecute.aspx")};
    case 31: return {Page("eIOrderCancel.aspx")};
    case 32:
    case 33: return {Page("eQueryHisOrder.aspx", kTradeSrvSecondClass)};
    case 34: return {Page("eIOrderMultiCancel.aspx")};
    case 35: return {Page("eTransMoney.aspx", kTradeSrvSecondClass)};
    case 37:
    case 38: return {Page("ePositionlist.aspx")};
    case 39: return {Page("eRtTrans.aspx")};
    case 40: return {Page("eBankBalance.aspx", kTradeSrvSecondClass)};
    case 41: return {Page("eHisMatch.aspx", kTradeSrvSecondClass)};
    case 42: return {Page("ePositionList.aspx")};  // another page than "ePositionlist.aspx"
    case 43: return {Page("eTransMoney.aspx", kTradeSrvThirdClass)};
    case 44: return {Page("ePayMoney2.aspx")};
    case 48: return {Page("eCaveatorGroup.aspx")};
    case 49: return {Page("eQueryTrade2.aspx")};
    default: return {Page("eQueryAll.aspx")};  // 3, 11, 14, 15, 45, 46, 47
  }
}

std::vector<TradeSrvPageEntry> UnderwritingPages(int command) {
  switch (command) {
    case 1: return {Page("eQueryUnderwriting.aspx")};
    case 2: return {Page("eCancelUnderwriting.aspx")};
    case 3: return {Page("eOrderUnderwriting.aspx")};
    case 4: return {Page("eListUnderwriting.aspx")};
    default: return {};
  }
}

std::vector<TradeSrvPageEntry> FutOptPages(int command) {
  switch (command) {
    case 1: return {Page("efOrder.aspx")};
    case 2:
    case 47: return {Page("efModifyOrder.aspx")};
    case 3:
    case 15:
    case 16:
    case 17:
    case 44:
    case 45:
    case 46: return {Page("efQueryAll.aspx")};
    case 4:
    case 31: return {Page("efMatch.aspx")};
    case 5: return {Page("efQueryHisOrder.aspx")};
    case 6: return {Page("efHisMatch.aspx")};
    case 7:
    case 49: return {Page("efPosition.aspx", kTradeSrvFirstClass, 1)};
    case 8: return {Page("efEquity.aspx")};
    case 9: return {Page("efQueryWithdraw.aspx")};
    case 10: return {Page("efMultiOrder.aspx")};
    case 11: return {Page("efMultiCancelOrder.aspx")};
    case 12: return {Page("efmergeTrans.aspx")};
    case 13: return {Page("efWithdrawApply.aspx")};
    case 14: return {Page("efWithdrawCancel.aspx")};
    case 20:
    case 21: return {Page("efClosedPosition.aspx")};
    case 22: return {Page("efHisEquity.aspx")};
    case 23: return {Page("efMarginpress.aspx")};
    case 24: return {Page("efCoverCall.aspx")};
    case 25: return {Page("efWithdrawAmount.aspx")};
    case 26: return {Page("efPosition.aspx", kTradeSrvFirstClass, 0)};
    case 27: return {Page("efTrans.aspx", kTradeSrvSecondClass)};
    case 28: return {Page("efQueryHisWithdraw.aspx")};
    case 29: return {Page("efWithdrawBankAccount.aspx")};
    case 30: return {Page("efQueryTrade.aspx")};
    case 32: return {Page("efIOrderSet.aspx")};
    case 33:
    case 34: return {Page("efIQuery.aspx")};
    case 35: return {Page("efPayBankAccount.aspx")};
    case 36:
    case 37: return {Page("efQueryHisOrder.aspx", kTradeSrvSecondClass)};
    case 38: return {Page("eIExecute.aspx", kTradeSrvFuturesClass)};
    case 39: return {Page("eIOrderCancel.aspx", kTradeSrvFuturesClass)};
    case 40: return {Page("eIOrderMultiCancel.aspx", kTradeSrvFuturesClass)};
    case 41: return {Page("efQueryMargin.aspx")};
    case 42: return {Page("efTrans.aspx")};
    case 43: return {Page("efPosition.aspx", kTradeSrvSecondClass)};
    case 50: return {Page("eMITfOrderV2.aspx")};
    case 51: return {Page("eMITfModifyOrderV2.aspx")};
    default: return {};  // 18, 19, 48 and outside 1 to 51
  }
}

std::vector<TradeSrvPageEntry> HKPages(int command) {
  switch (command) {
    case 1: return {Page("eHKOrder.aspx")};
    case 2: return {Page("eHKModifyOrder.aspx")};
    case 5: return {Page("eHKMatch.aspx")};
    case 6: return {Page("eHKTrans.aspx")};
    case 7: return {Page("eHKRtPosition.aspx", kTradeSrvFirstClass, 1)};
    case 8: return {Page("eHKQueryHisOrder.aspx")};
    case 9: return {Page("eHKHisMatch.aspx")};
    case 10: return {Page("eHKMultiOrder.aspx")};
    case 11: return {Page("eHKMultiCancelOrder.aspx")};
    case 14: return {Page("eHKBankID.aspx")};
    case 15: return {Page("eHKWithdraw.aspx")};
    case 16: return {Page("eHKWithdrawCancel.aspx")};
    case 17: return {Page("eHKQueryHisWithdraw.aspx")};
    case 18: return {Page("eHKQueryWithdraw.aspx")};
    case 19:
    case 20:
    case 21:
    case 22: return {Page("", command - 18)};  // the four bank-balance classes, no page name
    case 23: return {Page("eHKCancelPreDelete.aspx")};
    case 24: return {Page("eHKQueryAll.aspx")};
    case 25: return {Page("eHKRtPosition.aspx", kTradeSrvFirstClass, 0)};
    case 26: return {Page("eHKPayMoney.aspx")};
    case 27: return {Page("eHKTrans.aspx", kTradeSrvSecondClass)};
    case 28: return {Page("eHKTrans2.aspx")};
    default: return {};  // 3, 4, 12, 13 and outside 1 to 28
  }
}

std::vector<TradeSrvPageEntry> MultiMarketPages(int command) {
  switch (command) {
    case 1:
    case 3: return {Page("eXMultiOrder.aspx")};
    case 2:
    case 4: return {Page("eXMultiCancelOrder.aspx")};
    case 5:
    case 6: return {Page("%s.aspx")};  // the request names its page at run time
    default: return {};
  }
}

// Makes the objects of the pages in order; 0 at the first page without a class or when making
// one fails, with what was made before left in the list.
int MakeRequests(const std::vector<TradeSrvPageEntry>& pages, TradeSrvRequestList& list,
                 const std::vector<std::string>& u5) {
  if (pages.empty()) return 0;
  try {
    for (const TradeSrvPageEntry& entry : pages) {
      PFN_TRADESRVREQUESTMAKER maker = FindMaker(entry);
      if (!maker) return 0;
      CTradeSrvRequest* request = maker(entry.flag, u5);
      if (!request) return 0;
      list.push_back(request);
    }
  } catch (...) {
    return 0;
  }
  return 1;
}

const std::vector<std::string>& NoU5() {
  static const std::vector<std::string> none;
  return none;
}

}  // namespace

void RegisterTradeSrvRequestMaker(const std::string& page, int variant,
                                  PFN_TRADESRVREQUESTMAKER maker) {
  MakerRegistry& r = Makers();
  std::lock_guard<std::mutex> g(r.lock);
  r.makers[MakerKey(page, variant)] = maker;
}

PFN_TRADESRVREQUESTMAKER FindTradeSrvRequestMaker(const std::string& page, int variant) {
  MakerRegistry& r = Makers();
  std::lock_guard<std::mutex> g(r.lock);
  auto it = r.makers.find(MakerKey(page, variant));
  return it == r.makers.end() ? nullptr : it->second;
}

CTradeSrvRequestMakerRegistration::CTradeSrvRequestMakerRegistration(
    const char* page, int variant, PFN_TRADESRVREQUESTMAKER maker)
    : m_page(page ? page : ""), m_variant(variant),
      m_previous(FindTradeSrvRequestMaker(m_page, variant)) {
  RegisterTradeSrvRequestMaker(m_page, variant, maker);
}

CTradeSrvRequestMakerRegistration::~CTradeSrvRequestMakerRegistration() {
  MakerRegistry& r = Makers();
  std::lock_guard<std::mutex> g(r.lock);
  if (m_previous)
    r.makers[MakerKey(m_page, m_variant)] = m_previous;
  else
    r.makers.erase(MakerKey(m_page, m_variant));
}

std::vector<TradeSrvPageEntry> GetTradeSrvPages(int market, int command) {
  switch (market) {
    case 1: return AccountPages(command);
    case 2: return StockPages(command);
    case 3: return UnderwritingPages(command);
    case 4: return FutOptPages(command);
    case 5: return HKPages(command);
    case 6: return MultiMarketPages(command);
    default: return {};
  }
}

int CreateAccountRequests(int command, TradeSrvRequestList& list,
                          const std::vector<std::string>& u5) {
  return MakeRequests(AccountPages(command), list, u5);
}

int CreateStockRequests(int command, TradeSrvRequestList& list) {
  return MakeRequests(StockPages(command), list, NoU5());
}

int CreateUnderwritingRequests(int command, TradeSrvRequestList& list) {
  return MakeRequests(UnderwritingPages(command), list, NoU5());
}

int CreateFutOptRequests(int command, TradeSrvRequestList& list) {
  return MakeRequests(FutOptPages(command), list, NoU5());
}

int CreateHKRequests(int command, TradeSrvRequestList& list) {
  return MakeRequests(HKPages(command), list, NoU5());
}

int CreateMultiMarketRequests(int command, TradeSrvRequestList& list) {
  return MakeRequests(MultiMarketPages(command), list, NoU5());
}

int CreateTradeSrvRequests(int marketFlags, int market, int command, TradeSrvRequestList& list,
                           const std::vector<std::string>& u5) {
  switch (market) {
    case 1: return CreateAccountRequests(command, list, u5);
    case 2: return (marketFlags & 1) ? CreateStockRequests(command, list) : 0;
    case 3: return (marketFlags & 1) ? CreateUnderwritingRequests(command, list) : 0;
    case 4: return (marketFlags & (2 | 4 | 8)) ? CreateFutOptRequests(command, list) : 0;
    case 5: return (marketFlags & 16) ? CreateHKRequests(command, list) : 0;
    case 6: return CreateMultiMarketRequests(command, list);
    default: return 0;
  }
}
