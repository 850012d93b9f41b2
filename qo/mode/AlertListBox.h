#pragma once
// List boxes of alert definitions. Each entry carries the address of its definition record
// (AlertDefRecord of the symbol-list manager, kind 21) as item data and is coloured by the
// record's category: 0 red, 1 green, others the window text (grey while the box is disabled).

#include <string>

#include "qoSymbol/SymbolRecords.h"
#include "win/Controls.h"

// The text colour of an entry of that category; bEnabled is the box's state.
COLORREF AlertItemTextColor(int nCategory, BOOL bEnabled);

class CAlertListBox : public CListBox {
 public:
  // Adds (nIndex -1) or inserts an entry showing the text for the record; its index.
  int AddAlert(const std::string& text, const AlertDefRecord* pRecord, int nIndex = -1);
  const AlertDefRecord* GetAlert(int nIndex) const;
  // Colours every entry again (after the enabled state changed).
  void UpdateItemColors();

 protected:
  void OnEnable(BOOL bEnable) override;
};

class CAlertCheckListBox : public CCheckListBox {
 public:
  int AddAlert(const std::string& text, const AlertDefRecord* pRecord, int nIndex = -1);
  const AlertDefRecord* GetAlert(int nIndex) const;
  void UpdateItemColors();

 protected:
  void OnEnable(BOOL bEnable) override;
};
