#pragma once
// The trade links that open the trade page ("Q:svc:1", "F:svc:0:1:acct:2", "M:svc:510,2"):
// fields separated by ':', the kind letter, the trading service, then by kind a trade type, a sub
// value, an account text and flags, or a group command id and view index. Pure functions.

#include <string>

struct CTradeLinkRequest {
  enum Kind { kNone, kQuery, kOrder, kGroupMenu, kOther };
  Kind nKind = kNone;
  std::string strService;
  // kQuery and kOrder: the group kind to select, the one to try when it fails (-1: none), the
  // side (0 query, 1 match, 2 order, 3 pre-order), the account text, the sub value of field 3.
  int nGroupKind = 0;
  int nSecondKind = -1;
  int nSide = 0;
  std::string strAccount;
  int nSubValue = 0;
  // kGroupMenu: the group's command id (500 + group) and view index; -1 when the list has fewer
  // than two entries.
  int nCommandId = -1;
  int nViewIndex = -1;
};

// FALSE for a text of fewer than three fields (nothing is selected then).
bool ParseTradeLink(const std::string& text, CTradeLinkRequest& out);

// The side of the trade-link flags: 3 with flag 2, else 1 with flag 4, else 0 with flag 1, else 2.
int TradeLinkSide(int nFlags);

// The group kind of an order's trade type on the trade page: 1 to 4 → 1, 5 → 11, 6 → 9, others 0.
int GroupKindOfTradeType(int nTradeType);
