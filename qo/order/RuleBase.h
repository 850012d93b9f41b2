#pragma once
// CRuleBase: one named option strategy turned into legs on the live option chain of the index
// options. For a series choice (0, 1, 2) a rule builds its default pack, the legs nearest the
// current price of its target symbol, and lists candidate packs, one per usable strike. The
// rules (StrategyRules.h) are created by run-time class from a layout's class name; they point
// into the trading model's symbol tables and own no contract record.

#include <functional>
#include <string>
#include <vector>

#include "qoTrade/StrategyPack.h"
#include "win/CmdTarget.h"

class CRuleBase : public CCmdTarget {
  DECLARE_DYNCREATE(CRuleBase)

 public:
  CRuleBase() = default;
  ~CRuleBase() override;

  // Whether the rule takes a strike gap.
  virtual BOOL UsesStrikeGap() const { return FALSE; }
  // Fills the default pack; TRUE when it holds exactly the rule's leg count.
  virtual BOOL BuildDefaultPack(int /*seriesChoice*/) { return FALSE; }
  // Appends newly made candidate packs to out (the caller owns them); TRUE when the series
  // could be resolved, even with no candidate.
  virtual BOOL ListCandidatePacks(int /*strikeGap*/, CStrategyPackVector* /*out*/,
                                  int /*seriesChoice*/) {
    return FALSE;
  }

  // The target symbol (its option product and its price, the reference of every pick), kept in
  // the trading model's symbol pool with the sibling symbol while the rule lives. The symbol
  // tables are read from the quote engine when they are still empty.
  void SetTargetID(const char* id);
  const std::string& GetTargetID() const { return m_strTargetID; }
  const std::string& GetSiblingID() const { return m_strSiblingID; }
  // One list (second null) or two lists (near, far) of the series choice.
  BOOL GetSeriesLists(int seriesChoice, COptSymbolList** first, COptSymbolList** second);
  BOOL FindWeekTargetID(std::string& id) const;
  std::string FindSiblingSymbol() const;
  int FindFuturesIndex(int seriesChoice, const std::vector<CSymbolInfoFutOpt*>* contracts) const;

  CStrategyPack& GetDefaultPack() { return m_pack; }
  const CStrategyPack& GetDefaultPack() const { return m_pack; }

 public:
  // What a rule's picks work on: its lists, the reference price, the choice and the gap.
  struct RuleLists {
    COptSymbolList* s1 = nullptr;
    COptSymbolList* s2 = nullptr;
    double price = 0;
    int choice = 0;
    int gap = 0;
  };
  using DefaultPicks = std::function<bool(const RuleLists&, CStrategyPack&)>;
  using AddPack = std::function<void(CStrategyPack*)>;
  using CandidatePicks = std::function<bool(const RuleLists&, const AddPack&)>;
  // The common steps of BuildDefaultPack: the pack emptied, the lists (one or two) and the
  // price resolved (a price of 0 refused when nonZeroPrice), then the picks; the default flag
  // is set when the picks answer true. TRUE when the pack holds `legs` legs.
  BOOL BuildDefaultWith(int choice, int lists, int legs, bool nonZeroPrice,
                        const DefaultPicks& picks);
  // The common steps of ListCandidatePacks: the lists resolved, the default pack built, then the
  // picks add their candidates; FALSE when the lists or the picks fail.
  BOOL ListCandidatesWith(int gap, CStrategyPackVector* out, int choice, int lists,
                          const CandidatePicks& picks);

  // The reference price of the target; FALSE when the pool holds no key of it.
  BOOL ReferencePrice(double& price) const;
  // The target's option product; null when none.
  CStrikeMonth* Product() const;

  // Selection over one list: the highest strike at or below the price, the lowest above it, and
  // the at-the-money pair (false when none).
  static CSymbolInfoFutOpt* AtOrBelow(const COptSymbolList* list, double price, bool call);
  static CSymbolInfoFutOpt* Above(const COptSymbolList* list, double price, bool call);
  static bool AtTheMoneyPair(const COptSymbolList* list, double price, CSymbolInfoFutOpt*& call,
                             CSymbolInfoFutOpt*& put);
  static double Strike(const CSymbolInfoFutOpt* leg);

  // Appends a candidate, flagged while none before it equalled the default pack.
  void AddCandidate(CStrategyPackVector* out, CStrategyPack* pack, bool& defaultFound) const;

 protected:
  CStrategyPack m_pack;  // the default pack
  std::string m_strTargetID;
  std::string m_strSiblingID;
};

// Fills the trading model's option and futures tables from the quote engine's symbols of the
// futures exchange, each only while it is empty.
void LoadStrategyTables();

// The week of an option contract (1 to 5), 6 for a monthly one or when unknown.
int GetContractWeek(const char* symbolId);
