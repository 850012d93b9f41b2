#pragma once
// List boxes of alert definitions, drawn by their own classes. Each entry carries the address of
// its definition record (AlertDefRecord of the symbol-list manager, kind 21) as item data and
// shows in the colour of the record's category: 0 red, 1 green, others the window text (grey
// while the box is disabled).

#include <string>

#include "qoSymbol/SymbolRecords.h"
#include "win/Controls.h"

// The text colour of an entry of that category; bEnabled is the box's state.
COLORREF AlertItemTextColor(int nCategory, BOOL bEnabled);

// Made owner-drawn (LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS): each entry is twice as high as its
// text, filled with the window colour (the highlight when selected) and its text centred on one
// line. Sorted without strings, entries go in by their data read as texts, in reverse order.
class CAlertListBox : public CListBox {
 public:
  // Adds (nIndex -1) or inserts an entry showing the text for the record; its index.
  int AddAlert(const std::string& text, const AlertDefRecord* pRecord, int nIndex = -1);
  const AlertDefRecord* GetAlert(int nIndex) const;

  void DrawItem(DRAWITEMSTRUCT* lpDrawItemStruct) override;
  void MeasureItem(MEASUREITEMSTRUCT* lpMeasureItemStruct) override;
  int CompareItem(COMPAREITEMSTRUCT* lpCompareItemStruct) override;
};

// Made owner-drawn (LBS_OWNERDRAWFIXED | LBS_HASSTRINGS); the box draws the marks. The text of
// an entry is drawn opaque, 2 pixels in and 3 down from the text part's corner, highlighted only
// while the box is enabled, with a focus rectangle round the selected entry while the box has
// the focus.
class CAlertCheckListBox : public CCheckListBox {
 public:
  int AddAlert(const std::string& text, const AlertDefRecord* pRecord, int nIndex = -1);
  const AlertDefRecord* GetAlert(int nIndex) const;

  void DrawItem(DRAWITEMSTRUCT* lpDrawItemStruct) override;
};
