/*
 * Turns each strategy rule into legs: one default pack near the current price, and a list of
 * candidate packs over the listed strikes. Most rules are rows of one table that RlBuildDefault
 * and RlListCandidates interpret; straddles, futures with an option, butterfly, condor and time
 * combination have code of their own. All pass a callback to the base class's BuildDefaultWith or
 * ListCandidatesWith, which hands it the symbol lists, price and gap. The scans take the lists as
 * sorted by rising strike, with calls and puts mixed.
 */
#include "qo/order/StrategyRules.h"

#include <vector>

#include "qoTrade/StockMgr2.h"

namespace {

using Leg = CSymbolInfoFutOpt;
using Lists = CRuleBase::RuleLists;

constexpr int kB = STRATEGY_SIDE_BUY;
constexpr int kS = STRATEGY_SIDE_SELL;
constexpr bool kCall = true;
constexpr bool kPut = false;

// A default pick: the highest strike at or below the price (walking from the tail) or the
// lowest above it (from the head).
enum RlPick { kBelow, kAbove };

struct RlDefaultLeg {
  int side;
  int list;  // 1: S1, 2: S2
  RlPick pick;
  bool call;
  int times;
};

// A candidate leg at the driving strike K, or at K + gap (offset 1).
struct RlCandidateLeg {
  int side;
  int list;
  bool call;
  int offset;
  int times;
};

// One rule as data. legs is the sum of the times values, so a bought 2 and a sold 1 give 3.
// defaults is used when anchored is false; when it is true, candidates also supplies the default
// pack and defaults stays empty.
struct RlSpec {
  int lists;
  BOOL gap;
  int legs;
  bool nonZeroPrice;       // a price of 0 makes no default pack
  bool flagWhenComplete;   // the default flag only on a whole pack
  bool anchored;           // the default pack is the candidate at an anchor strike
  RlPick anchorPick;       // anchored: where the anchor is searched
  std::vector<RlDefaultLeg> defaults;
  // The contracts of this list that are of the driveCall kind are walked one by one; each supplies
  // the strike K at which the candidate legs are looked up.
  int driveList;
  bool driveCall;
  std::vector<RlCandidateLeg> candidates;
};

COptSymbolList* RlList(const Lists& l, int which) { return which == 2 ? l.s2 : l.s1; }

double RlStrike(const Leg* leg) { return leg ? CStockMgr2::Str2Dbl(leg->m_strStrike) : 0; }

// The candidate legs at strike k; false when one is missing.
bool RlLegsAt(const RlSpec& spec, const Lists& l, double k, CStrategyPack& pack) {
  pack.RemoveAll();
  for (const RlCandidateLeg& c : spec.candidates) {
    const COptSymbolList* list = RlList(l, c.list);
    Leg* leg = list ? list->GetOptSymbolInfo(k + c.offset * l.gap, c.call) : nullptr;
    if (!leg) return false;
    pack.AddLeg(leg, c.side, c.times);
  }
  return true;
}

// The callback's result is the default flag. Unless flagWhenComplete is set it is true even when a
// leg, or the whole pack, could not be found.
BOOL RlBuildDefault(CRuleBase& rule, const RlSpec& spec, int choice) {
  return rule.BuildDefaultWith(
      choice, spec.lists, spec.legs, spec.nonZeroPrice, [&](const Lists& l, CStrategyPack& pack) {
        if (spec.anchored) {
          // The first driving contract from the anchor's side whose partners all exist.
          const COptSymbolList* list = RlList(l, spec.driveList);
          const int n = list->GetCount();
          CStrategyPack legs;
          for (int j = 0; j < n; ++j) {
            // For strikes 100, 200 and 300 and a price of 250, kBelow reads from the tail, passes
            // over 300 and takes 200; kAbove reads from the head and takes 300. A strike equal to
            // the price belongs to kBelow.
            const Leg* e = list->GetAt(spec.anchorPick == kBelow ? n - 1 - j : j);
            if (!e || (e->m_nCall != 0) != spec.driveCall) continue;
            const double k = RlStrike(e);
            if (spec.anchorPick == kBelow ? k > l.price : k <= l.price) continue;
            // The copy's gap is zeroed so that the partner legs are looked up at the anchor strike
            // itself; if one is missing there, the loop goes on to the next strike further from
            // the price.
            Lists at = l;
            at.gap = 0;
            if (RlLegsAt(spec, at, k, legs)) {
              pack.m_legs = legs.m_legs;
              pack.m_sides = legs.m_sides;
              break;
            }
          }
          return !spec.flagWhenComplete || pack.GetCount() == spec.legs;
        }
        for (const RlDefaultLeg& d : spec.defaults) {
          const COptSymbolList* list = RlList(l, d.list);
          Leg* leg = d.pick == kBelow ? CRuleBase::AtOrBelow(list, l.price, d.call)
                                      : CRuleBase::Above(list, l.price, d.call);
          // A leg without a matching strike is left out, and the others still go into the pack.
          if (leg) pack.AddLeg(leg, d.side, d.times);
        }
        return !spec.flagWhenComplete || pack.GetCount() == spec.legs;
      });
}

BOOL RlListCandidates(CRuleBase& rule, const RlSpec& spec, int gap, CStrategyPackVector* out,
                      int choice) {
  return rule.ListCandidatesWith(
      spec.gap ? gap : 0, out, choice, spec.lists,
      [&](const Lists& l, const CRuleBase::AddPack& add) {
        const COptSymbolList* list = RlList(l, spec.driveList);
        for (int i = 0; i < list->GetCount(); ++i) {
          const Leg* e = list->GetAt(i);
          if (!e || (e->m_nCall != 0) != spec.driveCall) continue;
          // The pack is first built on the stack, so an incomplete one needs no cleaning up; only
          // a complete one is copied to the heap and handed to add.
          CStrategyPack legs;
          if (!RlLegsAt(spec, l, RlStrike(e), legs)) continue;
          add(new CStrategyPack(legs));
        }
        return true;
      });
}

// The rule table: lists, gap, legs, price 0 refused, flag only when whole, anchored, anchor
// side; default picks; driving list and side; candidate legs.
const RlSpec kRule00{1, FALSE, 1, true, true, false, kBelow, {{kB, 1, kBelow, kCall, 1}},
                     1, kCall, {{kB, 1, kCall, 0, 1}}};
const RlSpec kRule01{1, FALSE, 1, false, true, false, kBelow, {{kS, 1, kBelow, kPut, 1}},
                     1, kPut, {{kS, 1, kPut, 0, 1}}};
const RlSpec kRule10{1, FALSE, 1, true, true, false, kBelow, {{kB, 1, kAbove, kPut, 1}},
                     1, kPut, {{kB, 1, kPut, 0, 1}}};
const RlSpec kRule11{1, FALSE, 1, false, true, false, kBelow, {{kS, 1, kAbove, kCall, 1}},
                     1, kCall, {{kS, 1, kCall, 0, 1}}};
// Call spread that buys the lower strike and sells the higher. Strikes 200 and 300 around a price
// of 250 give the default buy 200, sell 300; the candidates have the same shape with K bought and
// K + gap sold. kRule03 does it with puts.
const RlSpec kRule02{1, TRUE, 2, false, false, false, kBelow,
                     {{kS, 1, kAbove, kCall, 1}, {kB, 1, kBelow, kCall, 1}},
                     1, kCall, {{kS, 1, kCall, 1, 1}, {kB, 1, kCall, 0, 1}}};
const RlSpec kRule03{1, TRUE, 2, false, false, false, kBelow,
                     {{kB, 1, kBelow, kPut, 1}, {kS, 1, kAbove, kPut, 1}},
                     1, kPut, {{kB, 1, kPut, 0, 1}, {kS, 1, kPut, 1, 1}}};
// The reverse of kRule02 and kRule03: the higher strike is bought and the lower sold, here with
// puts and in kRule13 with calls.
const RlSpec kRule12{1, TRUE, 2, false, false, false, kBelow,
                     {{kB, 1, kAbove, kPut, 1}, {kS, 1, kBelow, kPut, 1}},
                     1, kPut, {{kB, 1, kPut, 1, 1}, {kS, 1, kPut, 0, 1}}};
const RlSpec kRule13{1, TRUE, 2, false, false, false, kBelow,
                     {{kB, 1, kAbove, kCall, 1}, {kS, 1, kBelow, kCall, 1}},
                     1, kCall, {{kB, 1, kCall, 1, 1}, {kS, 1, kCall, 0, 1}}};
// Bought call and sold put on one strike, anchored at or below the price; kRule14 takes the
// opposite sides and anchors above it. Both legs share the strike, so no gap is used.
const RlSpec kRule04{1, FALSE, 2, false, false, true, kBelow, {},
                     1, kCall, {{kB, 1, kCall, 0, 1}, {kS, 1, kPut, 0, 1}}};
const RlSpec kRule14{1, FALSE, 2, false, false, true, kAbove, {},
                     1, kPut, {{kS, 1, kCall, 0, 1}, {kB, 1, kPut, 0, 1}}};
// Ratio packs, three lots in all. This one buys two of the higher call against one sold lower
// call; kRule15 buys two of the lower put against one sold higher put.
const RlSpec kRule05{1, TRUE, 3, false, false, false, kBelow,
                     {{kB, 1, kAbove, kCall, 2}, {kS, 1, kBelow, kCall, 1}},
                     1, kCall, {{kB, 1, kCall, 1, 2}, {kS, 1, kCall, 0, 1}}};
const RlSpec kRule15{1, TRUE, 3, false, false, false, kBelow,
                     {{kB, 1, kBelow, kPut, 2}, {kS, 1, kAbove, kPut, 1}},
                     1, kPut, {{kB, 1, kPut, 0, 2}, {kS, 1, kPut, 1, 1}}};
const RlSpec kRule26{1, TRUE, 3, false, false, false, kBelow,
                     {{kB, 1, kBelow, kCall, 1}, {kS, 1, kAbove, kCall, 2}},
                     1, kCall, {{kB, 1, kCall, 0, 1}, {kS, 1, kCall, 1, 2}}};
const RlSpec kRule27{1, TRUE, 3, false, false, false, kBelow,
                     {{kB, 1, kAbove, kPut, 1}, {kS, 1, kBelow, kPut, 2}},
                     1, kPut, {{kB, 1, kPut, 1, 1}, {kS, 1, kPut, 0, 2}}};
// Call above and put below, both sold; kRule31 buys both. The put drives, so with K 200 and a gap
// of 100 the candidate is the 200 put and the 300 call.
const RlSpec kRule21{1, TRUE, 2, false, false, false, kBelow,
                     {{kS, 1, kAbove, kCall, 1}, {kS, 1, kBelow, kPut, 1}},
                     1, kPut, {{kS, 1, kCall, 1, 1}, {kS, 1, kPut, 0, 1}}};
const RlSpec kRule31{1, TRUE, 2, false, false, false, kBelow,
                     {{kB, 1, kAbove, kCall, 1}, {kB, 1, kBelow, kPut, 1}},
                     1, kPut, {{kB, 1, kCall, 1, 1}, {kB, 1, kPut, 0, 1}}};
// From here on the bought leg comes from list 2 and the sold leg from list 1. Up to kRule18 the
// driving list is the one that holds the lower strike K, so the partner is found at K + gap.
const RlSpec kRule06{2, TRUE, 2, false, false, false, kBelow,
                     {{kB, 2, kBelow, kCall, 1}, {kS, 1, kAbove, kCall, 1}},
                     2, kCall, {{kB, 2, kCall, 0, 1}, {kS, 1, kCall, 1, 1}}};
const RlSpec kRule07{2, TRUE, 2, false, false, false, kBelow,
                     {{kB, 2, kAbove, kCall, 1}, {kS, 1, kBelow, kCall, 1}},
                     1, kCall, {{kS, 1, kCall, 0, 1}, {kB, 2, kCall, 1, 1}}};
const RlSpec kRule08{2, TRUE, 3, false, false, false, kBelow,
                     {{kB, 2, kAbove, kCall, 2}, {kS, 1, kBelow, kCall, 1}},
                     1, kCall, {{kB, 2, kCall, 1, 2}, {kS, 1, kCall, 0, 1}}};
const RlSpec kRule16{2, TRUE, 2, false, false, false, kBelow,
                     {{kB, 2, kAbove, kPut, 1}, {kS, 1, kBelow, kPut, 1}},
                     1, kPut, {{kB, 2, kPut, 1, 1}, {kS, 1, kPut, 0, 1}}};
const RlSpec kRule17{2, TRUE, 2, false, false, false, kBelow,
                     {{kB, 2, kBelow, kPut, 1}, {kS, 1, kAbove, kPut, 1}},
                     2, kPut, {{kB, 2, kPut, 0, 1}, {kS, 1, kPut, 1, 1}}};
const RlSpec kRule18{2, TRUE, 3, false, false, false, kBelow,
                     {{kB, 2, kBelow, kPut, 2}, {kS, 1, kAbove, kPut, 1}},
                     2, kPut, {{kB, 2, kPut, 0, 2}, {kS, 1, kPut, 1, 1}}};
// Same strike in both lists, calls here and puts in kRule19. kRule22 and kRule23 hold the same
// legs with the sold one first, and anchor on the other side of the price.
const RlSpec kRule09{2, FALSE, 2, false, false, true, kAbove, {},
                     2, kCall, {{kB, 2, kCall, 0, 1}, {kS, 1, kCall, 0, 1}}};
const RlSpec kRule19{2, FALSE, 2, false, false, true, kBelow, {},
                     2, kPut, {{kB, 2, kPut, 0, 1}, {kS, 1, kPut, 0, 1}}};
const RlSpec kRule22{2, FALSE, 2, false, false, true, kBelow, {},
                     2, kCall, {{kS, 1, kCall, 0, 1}, {kB, 2, kCall, 0, 1}}};
const RlSpec kRule23{2, FALSE, 2, false, false, true, kAbove, {},
                     2, kPut, {{kS, 1, kPut, 0, 1}, {kB, 2, kPut, 0, 1}}};

// The straddles: the at-the-money pair, both sold or both bought.
BOOL RlStraddleDefault(CRuleBase& rule, int choice, int side) {
  return rule.BuildDefaultWith(choice, 1, 2, false, [&](const Lists& l, CStrategyPack& pack) {
    Leg* call = nullptr;
    Leg* put = nullptr;
    if (!CRuleBase::AtTheMoneyPair(l.s1, l.price, call, put)) return false;
    pack.AddLeg(call, side);
    pack.AddLeg(put, side);
    return true;
  });
}

BOOL RlStraddleCandidates(CRuleBase& rule, CStrategyPackVector* out, int choice, int side) {
  return rule.ListCandidatesWith(0, out, choice, 1, [&](const Lists& l,
                                                        const CRuleBase::AddPack& add) {
    for (int i = 0; i < l.s1->GetCount(); ++i) {
      Leg* call = l.s1->GetAt(i);
      if (!call || !call->m_nCall) continue;
      Leg* put = l.s1->GetOptSymbolInfo(RlStrike(call), 0);
      if (!put) continue;
      auto* pack = new CStrategyPack;
      pack->AddLeg(call, side);
      pack->AddLeg(put, side);
      add(pack);
    }
    return true;
  });
}

// The futures leg rules: the mini index futures beside one option pick.
const char kFuturesTarget[] = "FIMTX00.TF";

// A product without contracts is reported as null, like a missing one, so callers need one check
// before they index m_contracts.
const CStrikeMonth* RlFutures() {
  const CStrikeMonth* p = CStockMgr2::arrFutures.LookupFromTargetID(kFuturesTarget);
  return p && !p->m_contracts.empty() ? p : nullptr;
}

BOOL RlFuturesDefault(CRuleBase& rule, int choice, int futuresSide, RlPick pick, bool call) {
  return rule.BuildDefaultWith(choice, 1, 2, false, [&](const Lists& l, CStrategyPack& pack) {
    const CStrikeMonth* futures = RlFutures();
    // The choice also indexes the futures contracts, so a choice past their end gives no default.
    if (!futures || l.choice >= static_cast<int>(futures->m_contracts.size())) return false;
    pack.AddLeg(futures->m_contracts[static_cast<std::size_t>(l.choice)], futuresSide);
    Leg* leg = pick == kBelow ? CRuleBase::AtOrBelow(l.s1, l.price, call)
                              : CRuleBase::Above(l.s1, l.price, call);
    // Without a fitting option the pack keeps the futures leg alone, and the callback still
    // returns true.
    if (leg) pack.AddLeg(leg, kS);
    return true;
  });
}

BOOL RlFuturesCandidates(CRuleBase& rule, CStrategyPackVector* out, int choice, int futuresSide,
                         bool call) {
  if (!RlFutures()) return FALSE;
  return rule.ListCandidatesWith(0, out, choice, 1, [&](const Lists& l,
                                                        const CRuleBase::AddPack& add) {
    const CStrikeMonth* futures = RlFutures();
    if (!futures) return false;
    // One futures contract, picked once from the lists' choice, is shared by all packs; only the
    // sold option changes from pack to pack.
    Leg* contract = futures->m_contracts[static_cast<std::size_t>(
        rule.FindFuturesIndex(l.choice, &futures->m_contracts))];
    for (int i = 0; i < l.s1->GetCount(); ++i) {
      Leg* e = l.s1->GetAt(i);
      if (!e || (e->m_nCall != 0) != call) continue;
      auto* pack = new CStrategyPack;
      pack->AddLeg(contract, futuresSide);
      pack->AddLeg(e, kS);
      add(pack);
    }
    return true;
  });
}

}  // namespace

// Ties a rule class to a table row. A new table rule needs its RlSpec, a class that declares these
// three methods, and one line in the list below.
#define QO_RULE_BY_TABLE(name, spec)                                                      \
  IMPLEMENT_DYNCREATE(name, CRuleBase)                                                    \
  BOOL name::UsesStrikeGap() const { return spec.gap; }                                   \
  BOOL name::BuildDefaultPack(int choice) { return RlBuildDefault(*this, spec, choice); } \
  BOOL name::ListCandidatePacks(int gap, CStrategyPackVector* out, int choice) {          \
    return RlListCandidates(*this, spec, gap, out, choice);                               \
  }

QO_RULE_BY_TABLE(CRule00, kRule00)
QO_RULE_BY_TABLE(CRule01, kRule01)
QO_RULE_BY_TABLE(CRule02, kRule02)
QO_RULE_BY_TABLE(CRule03, kRule03)
QO_RULE_BY_TABLE(CRule04, kRule04)
QO_RULE_BY_TABLE(CRule05, kRule05)
QO_RULE_BY_TABLE(CRule06, kRule06)
QO_RULE_BY_TABLE(CRule07, kRule07)
QO_RULE_BY_TABLE(CRule08, kRule08)
QO_RULE_BY_TABLE(CRule09, kRule09)
QO_RULE_BY_TABLE(CRule10, kRule10)
QO_RULE_BY_TABLE(CRule11, kRule11)
QO_RULE_BY_TABLE(CRule12, kRule12)
QO_RULE_BY_TABLE(CRule13, kRule13)
QO_RULE_BY_TABLE(CRule14, kRule14)
QO_RULE_BY_TABLE(CRule15, kRule15)
QO_RULE_BY_TABLE(CRule16, kRule16)
QO_RULE_BY_TABLE(CRule17, kRule17)
QO_RULE_BY_TABLE(CRule18, kRule18)
QO_RULE_BY_TABLE(CRule19, kRule19)
QO_RULE_BY_TABLE(CRule21, kRule21)
QO_RULE_BY_TABLE(CRule22, kRule22)
QO_RULE_BY_TABLE(CRule23, kRule23)
QO_RULE_BY_TABLE(CRule26, kRule26)
QO_RULE_BY_TABLE(CRule27, kRule27)
QO_RULE_BY_TABLE(CRule31, kRule31)

#undef QO_RULE_BY_TABLE

// ---- Straddles ----
IMPLEMENT_DYNCREATE(CRule20, CRuleBase)
BOOL CRule20::UsesStrikeGap() const { return FALSE; }
BOOL CRule20::BuildDefaultPack(int choice) { return RlStraddleDefault(*this, choice, kS); }
BOOL CRule20::ListCandidatePacks(int, CStrategyPackVector* out, int choice) {
  return RlStraddleCandidates(*this, out, choice, kS);
}

IMPLEMENT_DYNCREATE(CRule30, CRuleBase)
BOOL CRule30::UsesStrikeGap() const { return FALSE; }
BOOL CRule30::BuildDefaultPack(int choice) { return RlStraddleDefault(*this, choice, kB); }
BOOL CRule30::ListCandidatePacks(int, CStrategyPackVector* out, int choice) {
  return RlStraddleCandidates(*this, out, choice, kB);
}

// ---- Futures with an option ----
IMPLEMENT_DYNCREATE(CRule010, CRuleBase)
BOOL CRule010::UsesStrikeGap() const { return FALSE; }
BOOL CRule010::BuildDefaultPack(int choice) {
  return RlFuturesDefault(*this, choice, kB, kAbove, kCall);
}
BOOL CRule010::ListCandidatePacks(int, CStrategyPackVector* out, int choice) {
  return RlFuturesCandidates(*this, out, choice, kB, kCall);
}

IMPLEMENT_DYNCREATE(CRule110, CRuleBase)
BOOL CRule110::UsesStrikeGap() const { return FALSE; }
BOOL CRule110::BuildDefaultPack(int choice) {
  return RlFuturesDefault(*this, choice, kS, kBelow, kPut);
}
BOOL CRule110::ListCandidatePacks(int, CStrategyPackVector* out, int choice) {
  return RlFuturesCandidates(*this, out, choice, kS, kPut);
}

// ---- Butterfly: a sold pair at the centre, bought wings either side ----
IMPLEMENT_DYNCREATE(CRule24, CRuleBase)
BOOL CRule24::UsesStrikeGap() const { return TRUE; }
// Strikes 100, 200 and 300 with the pair at 200 give a sold 200 call and put, a bought 100 call
// and a bought 300 put. The call wing lies below the centre and the put wing above.
BOOL CRule24::BuildDefaultPack(int choice) {
  return BuildDefaultWith(choice, 1, 4, false, [this](const Lists& l, CStrategyPack& pack) {
    Leg* call = nullptr;
    Leg* put = nullptr;
    if (!AtTheMoneyPair(l.s1, l.price, call, put)) return false;
    const double k0 = RlStrike(call);
    const CStrikeMonth* product = Product();
    // The wings are searched in the product's list for the call's year and month, not in l.s1.
    const COptSymbolList* list =
        product ? product->GetStrikeListOnMonth(call->m_nYear, call->m_nMonth) : nullptr;
    if (!list) return false;
    Leg* callWing = nullptr;
    for (int i = list->GetCount() - 1; i >= 0 && !callWing; --i) {
      Leg* e = list->GetAt(i);
      if (e && e->m_nCall && RlStrike(e) < k0) callWing = e;
    }
    Leg* putWing = nullptr;
    for (int i = 0; i < list->GetCount() && !putWing; ++i) {
      Leg* e = list->GetAt(i);
      if (e && !e->m_nCall && RlStrike(e) > k0) putWing = e;
    }
    if (!callWing || !putWing) return false;
    pack.AddLeg(call, kS);
    pack.AddLeg(callWing, kB);
    pack.AddLeg(put, kS);
    pack.AddLeg(putWing, kB);
    return true;
  });
}
BOOL CRule24::ListCandidatePacks(int gap, CStrategyPackVector* out, int choice) {
  return ListCandidatesWith(gap, out, choice, 1, [](const Lists& l, const AddPack& add) {
    const COptSymbolList* s1 = l.s1;
    // Exactly 50 apart, only on the near series.
    const bool exact = l.gap == 50;
    // A centre is two neighbouring entries with the same strike text, so a strike's call and put
    // must stand next to each other in the list; either may come first.
    for (int i = 1; i < s1->GetCount(); ++i) {
      Leg* a = s1->GetAt(i - 1);
      Leg* b = s1->GetAt(i);
      if (!a || !b || a->m_strStrike != b->m_strStrike) continue;
      Leg* call = a->m_nCall ? a : b;
      Leg* put = a->m_nCall ? b : a;
      const double k = RlStrike(call);
      const double lo = k - l.gap, hi = k + l.gap;
      Leg* callWing = nullptr;
      Leg* putWing = nullptr;
      // With a gap of 50 and choice 1 both wings stay null, so no pack is listed.
      if (!(exact && l.choice == 1)) {
        for (int j = s1->GetCount() - 1; j >= 0 && !callWing; --j) {
          Leg* e = s1->GetAt(j);
          // At any other gap than 50 the wing is the nearest strike at least that far away. Centre
          // 200, gap 60 and call strikes 100, 130 and 150 make lo 140 and give 130.
          if (e && e->m_nCall && (exact ? RlStrike(e) == lo : RlStrike(e) <= lo)) callWing = e;
        }
        for (int j = 0; j < s1->GetCount() && !putWing; ++j) {
          Leg* e = s1->GetAt(j);
          if (e && !e->m_nCall && (exact ? RlStrike(e) == hi : RlStrike(e) >= hi)) putWing = e;
        }
      }
      if (!callWing || !putWing) continue;
      auto* pack = new CStrategyPack;
      pack->AddLeg(call, kS);
      pack->AddLeg(callWing, kB);
      pack->AddLeg(put, kS);
      pack->AddLeg(putWing, kB);
      add(pack);
    }
    return true;
  });
}

// ---- Condor ----
IMPLEMENT_DYNCREATE(CRule25, CRuleBase)
BOOL CRule25::UsesStrikeGap() const { return TRUE; }
// At a price of 250 with strikes 100, 200, 300 and 400 this sells the 200 call and the 300 put and
// buys the 100 call and the 400 put.
BOOL CRule25::BuildDefaultPack(int choice) {
  return BuildDefaultWith(choice, 1, 4, false, [](const Lists& l, CStrategyPack& pack) {
    const COptSymbolList* s1 = l.s1;
    const int n = s1->GetCount();
    Leg* cc = nullptr;
    Leg* callWing = nullptr;
    for (int i = n - 1; i >= 0 && !callWing; --i) {
      Leg* e = s1->GetAt(i);
      if (!e || !e->m_nCall) continue;
      // One pass finds both calls: first the centre, then the next strike strictly below it. The
      // put scan does the same upwards.
      if (!cc) {
        if (RlStrike(e) <= l.price) cc = e;
      } else if (RlStrike(e) < RlStrike(cc)) {
        callWing = e;
      }
    }
    Leg* pp = nullptr;
    Leg* putWing = nullptr;
    for (int i = 0; i < n && !putWing; ++i) {
      Leg* e = s1->GetAt(i);
      if (!e || e->m_nCall) continue;
      if (!pp) {
        if (RlStrike(e) > l.price) pp = e;
      } else if (RlStrike(e) > RlStrike(pp)) {
        putWing = e;
      }
    }
    if (!cc || !callWing || !pp || !putWing) return false;
    pack.AddLeg(cc, kS);
    pack.AddLeg(callWing, kB);
    pack.AddLeg(pp, kS);
    pack.AddLeg(putWing, kB);
    return true;
  });
}
// The gap lies between the two sold strikes, not between centre and wing as in CRule24. The wings
// are the nearest call below K and the nearest put above K + gap; where the list ends before one
// is found, that K gives no pack.
BOOL CRule25::ListCandidatePacks(int gap, CStrategyPackVector* out, int choice) {
  return ListCandidatesWith(gap, out, choice, 1, [](const Lists& l, const AddPack& add) {
    const COptSymbolList* s1 = l.s1;
    const int n = s1->GetCount();
    for (int i = 0; i < n; ++i) {
      Leg* call = s1->GetAt(i);
      if (!call || !call->m_nCall) continue;
      const double k = RlStrike(call);
      Leg* put = s1->GetOptSymbolInfo(k + l.gap, 0);
      if (!put) continue;
      Leg* callWing = nullptr;
      for (int j = n - 1; j >= 0 && !callWing; --j) {
        Leg* e = s1->GetAt(j);
        if (e && e->m_nCall && RlStrike(e) < k) callWing = e;
      }
      Leg* putWing = nullptr;
      for (int j = 0; j < n && !putWing; ++j) {
        Leg* e = s1->GetAt(j);
        if (e && !e->m_nCall && RlStrike(e) > k + l.gap) putWing = e;
      }
      if (!callWing || !putWing) continue;
      auto* pack = new CStrategyPack;
      pack->AddLeg(call, kS);
      pack->AddLeg(callWing, kB);
      pack->AddLeg(put, kS);
      pack->AddLeg(putWing, kB);
      add(pack);
    }
    return true;
  });
}

// ---- Time combination: the bullish calendar's calls and the bearish calendar's puts ----
IMPLEMENT_DYNCREATE(CRule32, CRuleBase)
BOOL CRule32::UsesStrikeGap() const { return TRUE; }
// Two independent halves, each bought from list 2 and sold from list 1: the lowest call strike
// above the price and the highest put strike at or below it. A strike missing from list 1 is
// passed over for the next.
BOOL CRule32::BuildDefaultPack(int choice) {
  return BuildDefaultWith(choice, 2, 4, false, [](const Lists& l, CStrategyPack& pack) {
    const int n = l.s2->GetCount();
    for (int i = 0; i < n; ++i) {
      Leg* e = l.s2->GetAt(i);
      if (!e || !e->m_nCall || RlStrike(e) <= l.price) continue;
      if (Leg* near = l.s1->GetOptSymbolInfo(RlStrike(e), 1)) {
        pack.AddLeg(e, kB);
        pack.AddLeg(near, kS);
        break;
      }
    }
    for (int i = n - 1; i >= 0; --i) {
      Leg* e = l.s2->GetAt(i);
      if (!e || e->m_nCall || RlStrike(e) > l.price) continue;
      if (Leg* near = l.s1->GetOptSymbolInfo(RlStrike(e), 0)) {
        pack.AddLeg(e, kB);
        pack.AddLeg(near, kS);
        break;
      }
    }
    // True even when a half was not found, so the pack may hold four, two or no legs.
    return true;
  });
}
// The puts of list 2 drive. K 200 and a gap of 100 need the 200 put and the 300 call in both
// lists; when one of the four is missing, no pack is made for that K.
BOOL CRule32::ListCandidatePacks(int gap, CStrategyPackVector* out, int choice) {
  return ListCandidatesWith(gap, out, choice, 2, [](const Lists& l, const AddPack& add) {
    for (int i = 0; i < l.s2->GetCount(); ++i) {
      Leg* farPut = l.s2->GetAt(i);
      if (!farPut || farPut->m_nCall) continue;
      const double k = RlStrike(farPut);
      Leg* nearPut = l.s1->GetOptSymbolInfo(k, 0);
      Leg* farCall = l.s2->GetOptSymbolInfo(k + l.gap, 1);
      Leg* nearCall = l.s1->GetOptSymbolInfo(k + l.gap, 1);
      if (!nearPut || !farCall || !nearCall) continue;
      auto* pack = new CStrategyPack;
      pack->AddLeg(farCall, kB);
      pack->AddLeg(nearCall, kS);
      pack->AddLeg(farPut, kB);
      pack->AddLeg(nearPut, kS);
      add(pack);
    }
    return true;
  });
}
