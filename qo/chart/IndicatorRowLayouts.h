#pragma once
// How a row of the K-line sub-chart page edits its indicator: which of the row's four parameter
// slots, line boxes, text controls and switches it shows, with which labels, decimals and ranges.
// Every catalogue entry the page offers has a layout, found by the entry's key: the family's
// display index plus 1 written before the position plus 1 ("%d%d", so position 35 of the 1000
// family is 136).

#include <string>
#include <unordered_map>

#include "win/Types.h"

class CKChartSubChartPage;

// The page's controls of each column of rows: the first row's id, the row's index added.
enum : UINT {
  IDC_SC_FIRST_SEARCH = 1116,
  IDC_SC_FIRST_SPIN = 1121,
  IDC_SC_FIRST_TEXT = 1141,
  IDC_SC_FIRST_SLOT_LABEL = 1151,
  IDC_SC_FIRST_TEXT_LABEL = 1171,
  IDC_SC_FIRST_OPTION = 1178,
  IDC_SC_FIRST_LINE = 1214,
  IDC_SC_FIRST_1033 = 1235,
  IDC_SC_FIRST_COMPANION = 1260,
  IDC_SC_FIRST_1034 = 20115,
  IDC_SC_FIRST_1036 = 26314,
};


struct IndicatorSlotLayout {
  UINT labelId = 0;  // 0: the slot is hidden
  int min = 0;
  int max = 0;
  int def = 0;
  int dp = 0;
};

struct IndicatorRowLayout {
  enum Kind { kGeneric, kParams, kText };
  int key = 0;
  int indicator = 0;
  Kind kind = kGeneric;
  IndicatorSlotLayout slots[4];
  // The line box of slot 3 shown with this label (0: none).
  UINT lineBox3Label = 0;
  // The four line boxes are checked from the settings' line flags.
  bool lineBoxesShowFlags = false;
  // The shown slots are labelled by their line boxes, not by their statics.
  bool slotsAsLineBoxes = false;
  // The values come from the page's own parameter map, and the line boxes stay as they are.
  bool valuesFromPageMap = false;
  // Text layouts: the edit takes typed symbols; the info kind of a data item (0 for a symbol).
  bool editable = false;
  int infoKind = 0;
};

// The key of a catalogue entry; 0 for keys that do not form a number.
int IndicatorRowKey(int familyKey, int positionKey);
// The layout registered for the key; null for a key without one.
const IndicatorRowLayout* FindIndicatorRowLayout(int key);
// Every key with a layout (the 47 with their own and the generic ones).
int IndicatorRowLayoutCount();

class CIndicatorRowLayouts {
 public:
  CIndicatorRowLayouts() = default;

  // Keeps the page and enters every key with its layout.
  BOOL Register(CKChartSubChartPage* pPage);
  // Lays row nRow out for the entry (familyKey, positionKey) as shown at frequency nFreq; an
  // unknown key changes nothing.
  void Apply(int nFreq, int nRow, int familyKey, int positionKey);
  bool IsRegistered(int key) const { return m_layouts.count(key) != 0; }

 private:
  void ShowSlot(int s, bool bShown, const std::string& label);
  void ShowLineBox(int s, bool bShown, const std::string& label);
  void HideSlotValues(int s);
  void HideTextControls();
  void LayParams(const IndicatorRowLayout& layout, int nFreq);
  void LayText(const IndicatorRowLayout& layout, int nFreq);
  void ShowSwitches(int key);

  CKChartSubChartPage* m_pPage = nullptr;
  std::unordered_map<int, const IndicatorRowLayout*> m_layouts;
  int m_nSlot = 0;
  int m_nRow = 0;
};
