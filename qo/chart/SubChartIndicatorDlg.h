#pragma once
// The sub-chart indicator dialog (template 341): the indicator of one sub-chart of a K-line
// chart picked from the catalogue, with its parameters and line switches. It works on a copy of
// the sub-chart's setting, taken from the settings with SetupFromModeData and written back with
// StoreToModeData after OK. The parameter rows of an entry follow its layout of the sub-chart
// page (IndicatorRowLayouts.h): labels, ranges, decimals and the line boxes.
//
// The list holds the catalogue's entries whose indicator this build computes; entries that take
// a symbol or a data item as their parameter are edited in the settings sheet's sub-chart page.

#include <map>
#include <string>
#include <vector>

#include "qo/chart/NumberJumpListBox.h"
#include "qo/ta/KChartSetting.h"
#include "qoUI/QOSpinBox.h"
#include "win/Controls.h"
#include "win/Dialog.h"

class CKChartModeData;

class CSubChartIndicatorDlg : public CDialog {
 public:
  static constexpr UINT IDD = 341;
  enum : int {
    kList = 1240,
    kFirstSpin = 1121,
    kFirstLabel = 1151,
    kFirstLine = 1208,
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

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // The four values and line flags; on saving, parameter 2 of 1004 and 1009 may not lie below
  // parameter 1, and a value outside its row's range keeps the dialog open.
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  struct Values {
    int params[kRows] = {2, 2, 2, 2};
    bool lines[kRows] = {};
    bool option = false;  // the check of 1033, 1034 or 1036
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

  CNumberJumpListBox m_list;
  CButton m_radio1, m_radio2, m_check1033, m_check1034, m_check1036;
  int m_values[kRows] = {2, 2, 2, 2};
  int m_lineFlags[kRows] = {};
  CStatic m_labels[kRows];
  CQOSpinBox m_spins[kRows];
  CButton m_lines[kRows];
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
};
