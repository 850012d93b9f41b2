#pragma once
// The 33 option strategy rules, each creatable by run-time class under its own name: bullish
// (CRule00 ... CRule09, CRule010), bearish (CRule10 ... CRule19, CRule110), range-bound
// (CRule20 ... CRule27) and break-out (CRule30 ... CRule32). Their picks are in
// StrategyRules.cpp, one table row each; README.md lists them.

#include "qo/order/RuleBase.h"

#define QO_STRATEGY_RULE(name)                                                       \
  class name : public CRuleBase {                                                    \
    DECLARE_DYNCREATE(name)                                                          \
                                                                                     \
   public:                                                                           \
    BOOL UsesStrikeGap() const override;                                             \
    BOOL BuildDefaultPack(int seriesChoice) override;                                \
    BOOL ListCandidatePacks(int strikeGap, CStrategyPackVector* out, int seriesChoice) \
        override;                                                                    \
  };

QO_STRATEGY_RULE(CRule00)
QO_STRATEGY_RULE(CRule01)
QO_STRATEGY_RULE(CRule02)
QO_STRATEGY_RULE(CRule03)
QO_STRATEGY_RULE(CRule04)
QO_STRATEGY_RULE(CRule05)
QO_STRATEGY_RULE(CRule06)
QO_STRATEGY_RULE(CRule07)
QO_STRATEGY_RULE(CRule08)
QO_STRATEGY_RULE(CRule09)
QO_STRATEGY_RULE(CRule010)
QO_STRATEGY_RULE(CRule10)
QO_STRATEGY_RULE(CRule11)
QO_STRATEGY_RULE(CRule12)
QO_STRATEGY_RULE(CRule13)
QO_STRATEGY_RULE(CRule14)
QO_STRATEGY_RULE(CRule15)
QO_STRATEGY_RULE(CRule16)
QO_STRATEGY_RULE(CRule17)
QO_STRATEGY_RULE(CRule18)
QO_STRATEGY_RULE(CRule19)
QO_STRATEGY_RULE(CRule110)
QO_STRATEGY_RULE(CRule20)
QO_STRATEGY_RULE(CRule21)
QO_STRATEGY_RULE(CRule22)
QO_STRATEGY_RULE(CRule23)
QO_STRATEGY_RULE(CRule24)
QO_STRATEGY_RULE(CRule25)
QO_STRATEGY_RULE(CRule26)
QO_STRATEGY_RULE(CRule27)
QO_STRATEGY_RULE(CRule30)
QO_STRATEGY_RULE(CRule31)
QO_STRATEGY_RULE(CRule32)

#undef QO_STRATEGY_RULE
