#pragma once
// The rules of the third-generation quick-trade window apart from the window: where its quick
// bar, ladder and product list go, how toggling the list resizes the frame, which orders a
// cancel collects from the book, how a market order's time in force leaves, whether the trading
// model asks before sending, the caption's keyboard mark, and the two checks that stop an order
// before it is sent (the same click repeated within the guard time, a quantity over the
// futures safety limit).

#include <functional>
#include <string>
#include <vector>

#include "win/Geometry.h"
#include "win/Types.h"

class COrder;
class CQuickTradeOrderBook;
class CTradePriceSetting;
class CTradeSafeSetting;

// ---- Layout ----

// The quick bar's height by size mode: 0 gives 80, 1 gives 75, anything else 70; -1 stands
// for a window without settings (70).
int QuickTradeBarHeight(int nSizeMode);

struct QuickTradeWndLayout {
  CRect bar;
  CRect ladder;
  CRect list;
  // The list took its column (it is not moved otherwise).
  bool bListPlaced = false;
};

// The children's rectangles in a cx by cy client area; bListShown: a product list exists and
// the trade-bar state shows it.
QuickTradeWndLayout LayOutQuickTradeWnd(int cx, int cy, int nSizeMode, bool bListShown);

// The frame's new width when the product list is hidden (it loses 30 % of the width) or shown
// again (it gains 3/7, so the list again takes 30 %), both truncated.
int ProductListToggledWidth(int nFrameWidth, bool bShowing);

// ---- Orders ----

// Bit 10 of the trading model's option word of the order's market kind (the first word for
// kinds 0 and 5, the second for 1, 2, 3 and 6, the third for 4): whether the model asks before
// sending. 0 for any other kind, a null order or no setting.
int QuickTradeMarketOrderFlag(const COrder* pOrder, const CTradePriceSetting* pSetting);

// A futures or options market order (price type 4 or 24; the earlier windows: 4 only) with
// time in force 'R' leaves as 'I'.
void ApplyMarketTimeInForce(COrder& order, bool bRangeToo = true);

// The working orders of the level at that price and side; empty when the book has no such
// level.
std::vector<COrder*> CollectCancelAtPrice(const CQuickTradeOrderBook& book, double dPrice,
                                          int nSide);
// The working orders of every level whose book key ends in the side's number ('N': of both
// sides).
std::vector<COrder*> CollectCancelSide(const CQuickTradeOrderBook& book, int nSide);

// The quantity the futures safety check allows an order of the market kind; 0 when the check is
// off, the limit is not set or the kind is not a futures or options kind.
int QuickTradeQuantityLimit(int nDealType, const CTradeSafeSetting* pSafe);

// Readies a batch of new orders in order: the filler (the quick bar) fills each, a quantity over
// the futures safety limit stops the batch (*pOver names that order), and a market order's time
// in force is set. FALSE when nothing may be sent; a refusal sends none of the batch.
BOOL PrepareQuickTradeOrders(const std::vector<COrder*>& orders,
                             const std::function<BOOL(COrder*)>& fill,
                             const CTradeSafeSetting* pSafe, COrder** pOver, bool bRangeToo = true);

// Remembers the last batch the window sent, so that the same click delivered twice within the
// guard time (a double click on a ladder that acts on single clicks) sends one batch. A batch
// is the same when side, price type and prices are equal.
class CQuickTradeSendGuard {
 public:
  explicit CQuickTradeSendGuard(DWORD dwGuardMs) : m_dwGuardMs(dwGuardMs) {}

  // TRUE when the batch may go at the time (ms of the tick count); a batch that may go becomes
  // the one remembered.
  BOOL Admit(int nSide, int nPriceType, const std::vector<double>& prices, DWORD dwNow);
  // A refused or failed send is not remembered: the user may try again at once.
  void Forget() { m_bHas = false; }

 private:
  DWORD m_dwGuardMs;
  bool m_bHas = false;
  int m_nSide = 0;
  int m_nPriceType = 0;
  std::vector<double> m_prices;
  DWORD m_dwAt = 0;
};

// ---- Caption ----

// The frame's caption with its keyboard mark: cut before the first "(" unless it stands at 0,
// then "(mark)" appended when bKeyboard.
std::string QuickTradeCaptionText(const std::string& caption, bool bKeyboard,
                                  const std::string& mark);
