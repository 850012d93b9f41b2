#pragma once
// The benchmark choice of a tick page: whether the benchmark lines show, which of the two
// benchmark lists (the symbol's benchmarks, its related symbols) is used and which of its
// symbols are on. The dialog works on copies; the results are read after OK.

#include <string>

#include "qo/quote/BenchmarkList.h"
#include "win/Controls.h"
#include "win/Dialog.h"

class CBenchmarkListDlg : public CDialog {
 public:
  static constexpr UINT kTemplateId = 352;
  static constexpr UINT kShowCheck = 1208;
  static constexpr UINT kListCombo = 1290;
  static constexpr UINT kSymbolList = 1240;
  static constexpr UINT kListNameBase = 60520;  // + list index
  static constexpr UINT kNothingTickedText = 43516;

  CBenchmarkListDlg(BOOL bShow, int nSelected, const CBenchmarkList* pList0,
                    const CBenchmarkList* pList1, CWnd* pParent);

  BOOL GetShow() const { return m_bShow; }
  int GetSelected() const { return m_nSelected; }
  const CBenchmarkList& GetResultList(int nIndex) const { return m_result[nIndex == 1 ? 1 : 0]; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void FillCombo();
  void FillCheckList();
  // The ticks of the check list into the working list shown, when the line count matches.
  void StoreChecks(int nIndex);
  int SelectedListIndex() const;
  void UpdateEnabling();

  BOOL m_bShow;
  int m_nSelected;
  int m_nCurrent;
  CBenchmarkList m_result[2];
  CBenchmarkList m_work[2];
  CButton m_showCheck;
  CComboBox m_combo;
  CCheckListBox m_symbols;
  CButton m_btnOk;
  CButton m_btnCancel;
};
