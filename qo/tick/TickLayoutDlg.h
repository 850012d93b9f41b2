#pragma once
// CTickLayoutDlg (template 351): the arrangements the tick pane may show for a kind of symbol
// (the indicator of its intraday chart, remembered per symbol type). It holds the fixed table of
// the arrangements allowed per symbol type and sub type, and serves the pane in two ways: as a
// modal dialog in which the user switches the arrangement on or off (check box 1208, the
// by-type flag) and picks one of the allowed arrangements (list 1240), and, never shown, as the
// rules that tell whether an arrangement is allowed for a symbol and which one to fall back to.
// The names are those of the indicators (strings 43300 + n and eight more).
//
// A row of the table is a sub type and its entries, in the order the list shows them: a number
// n allows arrangement n; the marker 84 and two numbers a and b allow a to b; -1 ends the row.
// Sub type 603 is a symbol type's general row; a symbol type without a row of the asked sub type
// takes its first row.

#include <map>
#include <string>
#include <vector>

#include "win/Controls.h"
#include "win/Dialog.h"

class CTickLayoutDlg : public CDialog {
 public:
  static constexpr UINT IDD = 351;
  enum : int { kCheckByType = 1208, kList = 1240 };
  static constexpr int kRangeMarker = 84;
  static constexpr int kEndMarker = -1;
  static constexpr int kGeneralSubType = 603;
  // GetDefaultArrangement of a symbol type without rows.
  static constexpr int kNoRows = -100;

  struct Row {
    int nSubType;
    std::vector<int> entries;
  };

  CTickLayoutDlg(int bByType, int nSymbolType, int nSubType, int nArrangement,
                 CWnd* pParent = nullptr);

  // Whether the arrangement is in the row of the sub type (or the symbol type's first row);
  // false for a symbol type without rows.
  bool IsArrangementAllowed(int nSymbolType, int nSubType, int nArrangement) const;
  // The first arrangement of that row (a range's first number); 0 for an empty row; kNoRows for
  // a symbol type without rows.
  int GetDefaultArrangement(int nSymbolType, int nSubType) const;
  // The arrangements of that row in the list's order; empty without rows.
  std::vector<int> GetAllowedArrangements(int nSymbolType, int nSubType) const;
  // The name of an arrangement: its text of the resource library (string 43300 + n up to 68,
  // then eight strings of their own), or a generic name with its number where the library has
  // none.
  static std::string GetArrangementName(int nArrangement);

  // After OK: the by-type flag and the chosen arrangement.
  int m_bByType;
  int m_nSymbolType;
  int m_nSubType;
  int m_nArrangement;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void BuildTable();
  // The row the symbol type and sub type choose; null when the symbol type has no rows.
  const Row* ChooseRow(int nSymbolType, int nSubType) const;
  void OnByTypeClicked();

  std::map<int, std::vector<Row>> m_table;
  CButton m_checkByType;
  CListBox m_list;
  CButton m_btnOK;
  CButton m_btnCancel;
};
