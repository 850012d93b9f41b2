#pragma once
// The entries the order model (COrderHelper) keeps of the account reports: financing and stock
// positions, orders grouped with their fills, groups of fills with their totals, pairs of
// orders of the open-interest pages, and the figures of the report headers and the message
// status.

#include <memory>
#include <string>
#include <vector>

#include "qoTrade/Order.h"

// The kept status of a message symbol's data: the service's reset count and last record number
// of what is held, and how many records the last answer brought.
class CMsgStatus {
 public:
  CMsgStatus() = default;
  CMsgStatus(int resetCount, int lastIndex, int count)
      : m_nResetCount(resetCount), m_nLastIndex(lastIndex), m_nCount(count) {}
  int m_nResetCount = 0;
  int m_nLastIndex = 0;
  int m_nCount = 0;
};

// A financing position (report kinds "F023" and "F024").
class CCredit {
 public:
  std::string m_strSymbol;
  int m_nQty = 0;            // shares
  int m_nKind = 0;           // 5 margin purchase, 6 short sale
  double m_dAmount = 0;      // the financing amount (5) or the guarantee deposit (6)
  double m_dCollateral = 0;  // the collateral (6)
  int m_nDate = 0;           // yyyymmdd: the open date ("F023") or the opening trade's ("F024")
  double m_dPrice = 0;       // the average open price ("F023") or the opening trade's ("F024")
  std::string m_strOrderNo;  // "F024": the opening trade's order number
  bool m_bDetail = false;    // from "F024"
};
using CCreditVector = std::vector<CCredit*>;

// A stock position (report kind "F011"), quantities in shares by position kind ([0] cash,
// [1] margin purchase, [2] short sale).
class CHolding {
 public:
  std::string m_strSymbol;
  int m_nPrev[3] = {};
  int m_nBuy[3] = {};
  int m_nSell[3] = {};
  int m_nRemain[3] = {};
  int m_nUsable[3] = {};
  double m_dAvgPrice = 0;
};
using CHoldingVector = std::vector<CHolding*>;

// An order of the day's fills: one fill, or (merged) the fills of one order number at one
// price, their quantities summed, the fills themselves in m_childOrders.
class CGroupOrder : public COrder {};
using CGroupOrderVector = std::vector<CGroupOrder*>;
using COrderVector = std::vector<COrder*>;

// A group of fills with its buy and sell totals (prices are averages).
class CGroupOrderMatch {
 public:
  std::vector<COrder> m_arrOrders;
  int m_nCount = 0;
  double m_dBuyPrice = 0;
  int m_nBuyQty = 0;
  double m_dBuyAmount = 0;
  double m_dSellPrice = 0;
  int m_nSellQty = 0;
  double m_dSellAmount = 0;
};
using CGroupOrderMatchVector = std::vector<CGroupOrderMatch*>;

// Two orders of an open-interest page: a position and its second leg (null for one leg), or
// the opening and the closing trade of an offset.
class CPairOrder {
 public:
  std::unique_ptr<COrder> m_pFirst;
  std::unique_ptr<COrder> m_pSecond;
};
using CPairOrderVector = std::vector<CPairOrder*>;

// The account's credit figures (report kinds "F031" and "F040"); category -1: none.
struct CCreditSummary {
  int m_nCategory = -1;
  double m_d1 = 0;  // the market value of the margin purchases
  double m_d2 = 0;  // the market value of the short sales
  double m_d3 = 0;  // financing used
  double m_d4 = 0;  // deposits and collateral held
  double m_d5 = 0;  // the broker's maintenance ratio, percent
  double m_d6 = 0;  // the credit line
  double m_d7 = 0;  // what is left of it
};

// The futures account's eight figures (report kind "Q011", h1 to h8 in order).
struct CFutOptHeader {
  double m_h1 = 0;  // account equity
  double m_h2 = 0;  // the value the risk rate is taken of
  double m_h3 = 0;  // available margin
  double m_h4 = 0;  // risk rate, percent
  double m_h5 = 0;  // maintenance rate, percent
  double m_h6 = 0;  // initial margin rate, percent
  double m_h7 = 0;  // open profit and loss
  double m_h8 = 0;  // the cash balance
};

// The day's stock fills summed by side (buy b, sell s): 1 quantity in shares, 2 amount, 3 net
// amount after fees and tax (what was paid is negative), 4 number of fills, 5 fees and tax,
// 6 the gain of what was both bought and sold that day (the same in both).
struct CAuthMatchSummary {
  double m_b1 = 0, m_s1 = 0;
  double m_b2 = 0, m_s2 = 0;
  double m_b3 = 0, m_s3 = 0;
  double m_b4 = 0, m_s4 = 0;
  double m_b5 = 0, m_s5 = 0;
  double m_b6 = 0, m_s6 = 0;
};
