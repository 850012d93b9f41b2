#pragma once
// The parameterised alert condition of a market, shared by the quote list's and the signal
// pane's settings, with its text form and the rule that turns enabled conditions into alert ids.

#include <string>
#include <vector>

struct AlertCondition {
  int nMarket = 0;
  // 0 or 1: which of the market's two alert lists.
  int nKind = 2;
  int bEnabled = 0;
  std::vector<int> values;
  // Index of the condition's alert id in the settings' alert ids; -1 for none.
  int nListIndex = -1;

  bool operator==(const AlertCondition& other) const = default;
};

// Takes the six market alert ids out of `ids`, then, for markets 1, 7 and 8 in that order,
// appends the id of each enabled condition's kind and records its position in the condition.
void RebuildAlertConditionIDs(std::vector<std::string>& ids,
                              std::vector<AlertCondition>& conditions);

// "market,kind,enabled[,value...]" per condition, joined by ';'; a condition without values is
// not written.
std::string FormatAlertConditionText(const std::vector<AlertCondition>& conditions);
