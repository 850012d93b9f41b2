#include "qo/quicktrade/MiniTradeRules.h"

#include "qoTrade/MiniTradeBase.h"
#include "qoTrade/OrderUtil.h"
#include "win/Messages.h"

namespace {

constexpr UINT kCaptions[kMiniTradeTypeCount] = {62640, 62641, 62642, 62643,
                                                 62644, 62645, 62646, 62648};
constexpr unsigned kRestrictedBits = 0x4e;
constexpr unsigned kAccountHKBit = 0x10;

}  // namespace

std::vector<unsigned> DefaultMiniTradeOrder() { return {0, 7, 1, 3, 2, 4, 5, 6}; }

std::vector<MiniTradePanelSpec> MiniTradePanels(const std::vector<unsigned>& order,
                                                unsigned serviceMask, unsigned accountMask,
                                                bool bPage, int variant) {
  const bool restricted = !bPage && variant == MINI_TRADE_RESTRICTED;
  if (!(accountMask & kAccountHKBit)) serviceMask &= ~kAccountHKBit;
  if (restricted) serviceMask = (serviceMask & ~0xffu) | (serviceMask & kRestrictedBits);
  std::vector<MiniTradePanelSpec> panels;
  for (unsigned type : order) {
    const int t = static_cast<int>(type);
    if (restricted && (t == TRADE_FUTURE_M || t == TRADE_OPTION_M)) continue;
    const unsigned bit = MiniTradeSupportBit(t);
    if (!bit || !(serviceMask & bit)) continue;
    if (bPage)
      panels.push_back({t, 1, 0});
    else
      panels.push_back({t, t == TRADE_EMERGE ? 1 : 0, restricted ? 1 : 0});
  }
  return panels;
}

UINT MiniTradeCaptionId(int tradeType) {
  return tradeType >= 0 && tradeType < kMiniTradeTypeCount ? kCaptions[tradeType] : 0;
}

int MiniTradeHitTest(int hit, BOOL bResizable) {
  if (hit >= HTTOP && hit <= HTBOTTOMRIGHT) return HTNOWHERE;
  if (bResizable) return hit == HTBORDER ? HTLEFT : hit;
  return hit == HTLEFT || hit == HTRIGHT ? HTNOWHERE : hit;
}

bool IsMarketCheckedDealType(int dealType) {
  return dealType == 1 || dealType == 2 || dealType == 3 || dealType == 6;
}


BOOL SplitTradableSpread(const std::string& id,
                         const std::function<BOOL(const std::string&)>& hasTradeId,
                         std::string& leg1, std::string& leg2) {
  if (!COrderUtil::FutureMID2TwoID(id, leg1, leg2) || leg1.empty() || leg2.empty()) return FALSE;
  return hasTradeId && hasTradeId(leg1) && hasTradeId(leg2) ? TRUE : FALSE;
}
