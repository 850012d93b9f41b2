#pragma once
// What the third-generation quick bars share with their host window: the account record the host
// reads from a bar, the notices a bar sends its parent, and the bars' control ids.

#include <cstddef>

#include "qoTrade/AccInfo.h"
#include "win/Types.h"

// The account record a bar hands out: the account id stands at byte 4.
static_assert(offsetof(AccInfo, szAccount) == 4);

// Notices of a bar to its parent (sent; the parent answers 1).
constexpr UINT QB3_NOTIFY = 1484;         // wParam one of QB3_NOTIFY_*
constexpr UINT QB3_TOGGLE_LIST = 1485;    // the product-list button
constexpr UINT QB3_FOCUS_LADDER = 1486;   // the user is done with the bar (Enter)
constexpr WPARAM QB3_NOTIFY_SYMBOL = 0;   // the bar's symbol changed
constexpr WPARAM QB3_NOTIFY_VALUES = 1;   // an order value changed
constexpr WPARAM QB3_NOTIFY_ACCOUNT = 2;  // the account changed: the queries start again

// The bars' own controls.
enum QuickBar3ControlId : UINT {
  IDC_QB3_ACCOUNT = 101,
  IDC_QB3_SYMBOL = 102,
  IDC_QB3_NAME = 103,
  IDC_QB3_LIST = 104,
  IDC_QB3_QUANTITY = 105,
  IDC_QB3_OFFSET = 106,
  IDC_QB3_COND = 107,
  IDC_QB3_LABEL_ACCOUNT = 108,
  IDC_QB3_LABEL_SYMBOL = 109,
  IDC_QB3_LABEL_QUANTITY = 110,
  IDC_QB3_UNIT = 111,
};
