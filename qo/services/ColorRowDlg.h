#pragma once
// The two colour dialogs: one row per symbol category (CSymbolColorDlg, template 358) or per
// quote field, chosen by field group (CFieldColorDlg, template 359), each row with three colour
// values edited cell by cell through the colour popup. 預設值 (1101) puts every row back to its
// defaults. The caller gives the rows, their defaults and the three palettes, runs the dialog
// and takes the rows back on OK.

#include <array>
#include <map>
#include <string>
#include <vector>

#include "qo/services/ColorCellListCtrl.h"
#include "qo/services/FieldColorListCtrl.h"
#include "win/Controls.h"
#include "win/Dialog.h"

struct CColorRow {
  std::string name;
  std::array<int, 3> values{};
  int id = 0;  // symbol dialog: the row index; field dialog: the field id
};

class CColorRowDlg : public CDialog, public IColorCellSource {
 public:
  static constexpr int IDC_COLOR_LIST = 1240;
  static constexpr int IDC_DEFAULTS = 1101;
  static constexpr int IDC_FIELD_GROUP = 1290;
  static constexpr int kMaxColumnWidth = 150;

  // Copies the rows; FALSE for no rows.
  BOOL SetRows(int nCount, const CColorRow* pRows);
  const std::vector<CColorRow>& GetRows() const { return m_rows; }
  // The defaults of each row (one entry per row; missing rows take the dialog's own default).
  void SetRowDefaults(std::vector<std::array<int, 3>> defaults) { m_defaults = std::move(defaults); }
  // Palette of value column 0 to 2; FALSE for another column or no colours.
  BOOL SetPalette(int nColumn, int nCount, const COLORREF* pColors, int nThird);

  // Column widths for a list of client width w whose first column wants nFirst pixels: the three
  // colour columns get (w - nFirst) / 3, at most 150, and column 0 the rest.
  static std::array<int, 4> ColumnWidths(int w, int nFirst);

  const std::vector<COLORREF>* GetCellPalette(int nColumn) const override;
  int GetCellDefault(int nRow, int nColumn) const override;

 protected:
  CColorRowDlg(UINT nTemplate, UINT nNameHeader, const char* caption, int nFallback);
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // The records shown in the list, in list order.
  virtual void FillShownRows() = 0;
  virtual int FirstColumnWidth() = 0;
  virtual BOOL HasGroups() const { return FALSE; }
  virtual void OnGroupChosen() {}

  // The dialog's list (control 1240) and its cells, as each dialog's list keeps them.
  virtual CListCtrl& GetColorList() = 0;
  virtual void SetColorCell(int nRow, int nColumn, int nValue) = 0;
  virtual BOOL GetColorCell(int nRow, int nColumn, int& nValue) = 0;
  // The cell the last choice from the popup went to.
  virtual BOOL GetChosenCell(int& nRow, int& nColumn) = 0;
  // Before the list's columns go in / after they went in.
  virtual void AttachList() = 0;
  virtual void MarkColorColumns() {}

  void ShowRows(const std::vector<CColorRow*>& rows);
  void LayOutColumns();
  std::array<int, 3> DefaultsOf(const CColorRow& row) const;

  std::vector<CColorRow> m_rows;
  std::vector<CColorRow*> m_shown;
  std::vector<std::array<int, 3>> m_defaults;
  std::vector<COLORREF> m_palettes[3];
  CComboBox m_cboGroup;
  CButton m_btnDefaults, m_btnOk, m_btnCancel;
  CStatic m_label;

 private:
  UINT m_nNameHeader;
  int m_nFallback;
};

class CSymbolColorDlg : public CColorRowDlg {
 public:
  static constexpr UINT kTemplateId = 358;
  explicit CSymbolColorDlg(CWnd* pParent = nullptr);

 protected:
  void FillShownRows() override;
  int FirstColumnWidth() override;
  CListCtrl& GetColorList() override { return m_list; }
  void SetColorCell(int nRow, int nColumn, int nValue) override {
    m_list.SetCellValue(nRow, nColumn, nValue);
  }
  BOOL GetColorCell(int nRow, int nColumn, int& nValue) override {
    return m_list.GetCellValue(nRow, nColumn, nValue);
  }
  BOOL GetChosenCell(int& nRow, int& nColumn) override;
  void AttachList() override { m_list.SetSource(this); }

  CColorCellListCtrl m_list;
};

// The quote fields that have no colours of their own; they never show in the field dialog.
BOOL IsUncolouredField(int nField);

class CFieldColorDlg : public CColorRowDlg {
 public:
  static constexpr UINT kTemplateId = 359;
  explicit CFieldColorDlg(CWnd* pParent = nullptr);
  // The field groups the combo offers and their fields (the title manager's, given by the
  // caller).
  void SetGroups(std::vector<std::pair<std::string, std::vector<int>>> groups) {
    m_groups = std::move(groups);
  }
  // The colours a cell's popup offers: for columns 1 to 3 of a shown row the column's palette
  // (count and colours, which stay the dialog's) and the default -1; FALSE, nothing written,
  // for any other cell.
  BOOL GetCellColorChoices(int nRow, int nColumn, int* pCount, DWORD** ppColors,
                           DWORD* pDefault);

 protected:
  void FillShownRows() override;
  int FirstColumnWidth() override;
  BOOL HasGroups() const override { return TRUE; }
  void OnGroupChosen() override;
  CListCtrl& GetColorList() override { return m_list; }
  void SetColorCell(int nRow, int nColumn, int nValue) override {
    m_list.SetCellColor(nRow, nColumn, static_cast<COLORREF>(nValue));
  }
  BOOL GetColorCell(int nRow, int nColumn, int& nValue) override {
    return m_list.GetCellColor(nRow, nColumn, &nValue);
  }
  BOOL GetChosenCell(int& nRow, int& nColumn) override {
    return m_list.GetChangedCell(&nRow, &nColumn);
  }
  // The list asks the dialog for its cells' colours from now on.
  void AttachList() override { m_list.m_pOwnerDlg = this; }
  void MarkColorColumns() override {
    for (int c = 1; c <= 3; ++c) m_list.SetColorColumn(c);
  }

  CFieldColorListCtrl m_list;

 private:
  std::vector<std::pair<std::string, std::vector<int>>> m_groups;
  std::map<int, CColorRow*> m_byField;
};
