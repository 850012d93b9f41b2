#pragma once
// CFieldColorListCtrl: the list of the field colour dialog (CFieldColorDlg, control 1240): one
// row per quote field, columns 1 to 3 its colour cells. Besides a colour a cell may hold one of
// the special values -1, -2 and -3 (kept as the texts "-1", "-2", "-3"); the colours a cell's
// popup offers come from the owner dialog cell by cell (GetCellColorChoices). A click on a
// colour cell, or Return, Space or F2 on the selected row (Left and Right choose the cell),
// opens the popup.

#include "qo/services/CellEditListCtrl.h"

class CFieldColorDlg;

class CFieldColorListCtrl : public CCellEditListCtrl {
 public:
  CFieldColorListCtrl() = default;
  ~CFieldColorListCtrl() override = default;

  // Every colour cell with a text: TRUE and its value, -1 to -3 included.
  BOOL GetCellColor(int nRow, int nColumn, int* pColor) override;
  // Opens the popup with the owner's choices for the cell; FALSE when it gives none.
  BOOL BeginCellEdit(int nRow, int nColumn) override;
  std::string ColorToText(COLORREF color) override;
  int TextToColor(const std::string& text) override;
  // The owner's answer for the cell, unchanged; FALSE (nothing written) without an owner.
  virtual BOOL GetCellColorChoices(int nRow, int nColumn, int* pCount, DWORD** ppColors,
                                   DWORD* pDefault);

  // The cell the keys edit: the selected row and this column.
  int GetKeyColumn() const { return m_nKeyColumn; }

  // Set by the owner dialog during its initialisation; not owned.
  CFieldColorDlg* m_pOwnerDlg = nullptr;

 protected:
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  // Return opens the popup here instead of pressing the dialog's default button.
  UINT OnGetDlgCode() override;

 private:
  int m_nKeyColumn = 1;
};
