#pragma once
// The main frame and page host of the view tests that hand orders to a page's order window.

#include <utility>
#include <vector>

#include "qo/report/ViewMessages.h"
#include "qoTrade/Order.h"
#include "support/TestMainFrameHost.h"
#include "ViewTestSupport.h"

// A main frame that keeps the orders handed to a page's order window.
class COrderFrame : public CTestMainFrameHost {
 public:
  std::vector<std::pair<WPARAM, COrder>> orders;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == QOM_OPEN_ORDER) {
      auto* order = reinterpret_cast<COrder*>(lParam);
      orders.emplace_back(wParam, *order);
      delete order;
      return 1;
    }
    return CTestMainFrameHost::WindowProc(msg, wParam, lParam);
  }
};

// A page host whose order window pair 1 is mode 12 (512) on tab 3.
class CPairHost : public CTestQotHost {
 public:
  void GetOrderWndPair(int nPair, int& nModePlus500, int& nTab) override {
    nModePlus500 = nPair == 1 ? 512 : -1;
    nTab = nPair == 1 ? 3 : -1;
  }
};
