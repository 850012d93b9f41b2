#pragma once
// The sub-chart indicator dialog (template 341): the indicator of one sub-chart of a K-line
// chart picked from the catalogue, with its parameters and line switches. It works on a copy of
// the sub-chart's setting, taken from the settings with SetupFromModeData and written back with
// StoreToModeData after OK. The parameter rows of an entry follow its layout of the sub-chart
// page (IndicatorRowLayouts.h): labels, ranges, decimals and the line boxes.
//
// The list holds the catalogue's entries whose indicator this build computes. The entries that
// take a symbol or a data item (37 to 46) show a text row instead: the edit holds the display text
// of the code the dialog keeps, and the button beside it opens the matching search.

#include <map>
#include <string>
#include <vector>

#include "qo/chart/NumberJumpListBox.h"
#include "qo/ta/KChartSetting.h"
#include "qoUI/QOIconButton.h"
#include "qoUI/QOSpinBox.h"
#include "win/Controls.h"
#include "win/Dialog.h"
#include "win/ToolTips.h"

class CKChartModeData;
struct IndicatorRowLayout;

class CSubChartIndicatorDlg : public CDialog {
 public:
  static constexpr UINT IDD = 341;
  enum : int {
    kList = 1240,
    kFirstSpin = 1121,
    kFirstLabel = 1151,
    kFirstLine = 1208,
    kFirstCompanion = 1260,  // the second static of each parameter row
    kTextName = 1155,        // the text row: name, edit, search button, note
    kTextEdit = 1125,
    kPicker = 1104,
    kTextNote = 1156,
    kRadio1 = 1178,  // the option pair of indicator 1030 (its fourth parameter 1 or 2)
    kRadio2 = 1179,
    kCheck1033 = 1212,
    kCheck1034 = 1213,
    kCheck1036 = 1215,
  };
  static constexpr int kRows = 4;

  // One entry of the list: its catalogue family, position in it and indicator id.
  struct Entry {
    int family = 0;
    int position = 0;
    int id = 0;
  };

  explicit CSubChartIndicatorDlg(CWnd* pParent = nullptr);

  // Takes the sub-chart setting (frequency of the settings, slot nIndex); it is new when the
  // slot is not shown.
  void SetupFromModeData(CKChartModeData* pData, int nIndex);
  // Writes the working setting back into the slot.
  void StoreToModeData(CKChartModeData* pData) const;

  // The entries the list shows, in its order (families 1000, 2000, 0, 100, 200, 3500).
  static std::vector<Entry> ListEntries();
  // The key of an entry's row layout.
  static int EntryKey(const Entry& entry);

  const CKChartSubSetting& GetWorkingSetting() const { return m_sub; }
  bool IsNewSubChart() const { return m_bNew; }
  CListBox& GetList() { return m_list; }
  CButton& GetOption(UINT nID);
  CQOSpinBox& GetSpin(int i) { return m_spins[i]; }
  CButton& GetLineBox(int i) { return m_lines[i]; }
  CStatic& GetLabel(int i) { return m_labels[i]; }
  CStatic& GetCompanion(int i) { return m_companions[i]; }
  CEdit& GetTextEdit() { return m_edtText; }
  CQOIconButton& GetPicker() { return m_btnPicker; }
  CToolTipCtrl& GetToolTip() { return m_toolTip; }
  // The code the text row stands for (a symbol id or a data item's key).
  const std::string& GetText() const { return m_strText; }
  // The number the option-indicator search gave last.
  int GetExtraValue() const { return m_nExtra; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // Enter in the symbol edit checks the typed text; Alt+X presses the search button.
  BOOL PreTranslateMessage(MSG* pMsg) override;
  // The four values and line flags; on saving, parameter 2 of 1004 and 1009 may not lie below
  // parameter 1, and a value outside its row's range keeps the dialog open.
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  struct Values {
    int params[kRows] = {2, 2, 2, 2};
    bool lines[kRows] = {};
    bool option = false;  // the check of 1033, 1034 or 1036
    std::string text;     // the code of a text indicator
    int extra = 0;        // the option-indicator search's number
  };
  int ShownId() const;
  // Shows the one option control of the entry's key, set from its values.
  void ShowOption(int nKey, const Values& v);
  // Lays the rows out for the list's entry nIndex; -1 clears them.
  void Dispatch(int nIndex);
  // The values the rows show for an indicator: the user's edits of this dialog, else the
  // settings' (the sub-chart's own when it shows that indicator, else the defaults).
  Values ValuesFor(int nId) const;
  // Keeps what the rows hold for the entry shown.
  void KeepRows();
  void ShowTextRow(bool bShown);
  // The text row of a symbol or data-item indicator, showing the code's display text.
  void LayText(const IndicatorRowLayout& layout, const Values& v);
  // The info kind of the entry shown when it has a text row; -1 otherwise.
  int ShownTextKind() const;
  // The typed symbol, checked by the symbol search; TRUE when it names a symbol (or is empty
  // and bEmptyPasses). A failed check puts the focus back into the edit.
  BOOL CheckTypedSymbol(bool bEmptyPasses);
  // Opens the search of the entry's text kind; a chosen code replaces the text.
  void Pick();

  CNumberJumpListBox m_list;
  CButton m_radio1, m_radio2, m_check1033, m_check1034, m_check1036;
  int m_values[kRows] = {2, 2, 2, 2};
  int m_lineFlags[kRows] = {};
  CStatic m_labels[kRows];
  CQOSpinBox m_spins[kRows];
  CStatic m_companions[kRows];
  CButton m_lines[kRows];
  CStatic m_textName, m_textNote;
  CEdit m_edtText;
  CQOIconButton m_btnPicker;
  CToolTipCtrl m_toolTip;
  CButton m_btnOK;
  CButton m_btnCancel;

  CKChartModeData* m_pData = nullptr;  // not owned
  CKChartSubSetting m_sub;
  int m_nIndex = 0;
  int m_nFreq = 8;
  bool m_bNew = false;
  std::vector<Entry> m_entries;
  int m_nShown = -1;  // the entry the rows show
  std::map<int, Values> m_edits;
  std::string m_strText;
  int m_nExtra = 0;
  bool m_bChecking = false;  // the typed text is being checked
};
