#pragma once
// The related-warrant list of the tick pane ("CTickRelatedWarrant"): the symbols of the symbol
// list group that the current symbol's static attribute "V1" names ("group.sub-group"), in eleven
// quote and warrant columns with the derivatives list's subscription and keys; it does not sort.

#include <string>

#include "qo/tick/TickDerivedWnd.h"

class CTickRelatedWarrant : public CTickDerivedWnd {
  DECLARE_DYNCREATE(CTickRelatedWarrant)

 public:
  static constexpr int kWarrantAttrGroup = 16;

  CTickRelatedWarrant();

  void OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) override;

  // The group and sub-group keys of a "V1" text; FALSE unless it names both.
  static BOOL SplitGroupText(const std::string& text, std::string* pGroup, std::string* pSub);
  // The ids of the sub-group of kind 1 named by the two keys; empty when the symbol lists hold
  // no such group.
  static std::string GroupListIDs(const std::string& group, const std::string& sub);

 protected:
  void LoadItems() override;
  void Reload(BOOL bRequestQuotes) override;
};
