#pragma once
// CWinActReportDlg (template 26250): the account-notice dialog, the list form of the active
// reports (for users whose report style is the dialog rather than the warning cards). Each row
// keeps a copy of its order and shows the four card texts; a click on a row's delete mark takes
// the row away, a click elsewhere asks the frame manager (message 1481) to show the order's
// symbol in the first main frame. Hidden and emptied on a trade account change. Modeless, owned
// by the frame manager.

#include <memory>
#include <string>
#include <vector>

#include "qoTrade/Order.h"
#include "win/Dialog.h"
#include "win/ListCtrl.h"

class CWinActReportDlg : public CDialog {
 public:
  static constexpr UINT IDD = 26250;
  static constexpr int kListId = 1001;
  // To the frame manager: wParam 1, lParam the row's id (FindRow).
  static constexpr UINT kShowSymbolMessage = 1481;
  // The column of the delete mark.
  static constexpr int kDeleteColumn = 0;

  CWinActReportDlg();
  ~CWinActReportDlg() override;

  // A row for the report: the order copied, the texts (title, subtitle, description, time).
  void AddReport(const COrder& order, const std::string& title, const std::string& subtitle,
                 const std::string& description, const std::string& time);
  int GetRowCount() const { return static_cast<int>(m_rows.size()); }
  // The order of the row of that id; null when the row is gone.
  const COrder* FindRow(int nRowId) const;
  // The texts of the row at the index as the list shows them.
  std::string GetRowText(int nIndex, int nColumn) const;
  // A trade account change: hidden and emptied.
  void ResetForAccountChange();
  void Clear();

  // The frame manager moved the dialog to the corner once.
  BOOL m_bPlaced = FALSE;

  // A click on a row, as the list reports it (the row's index and column).
  void OnRowClicked(int nIndex, int nColumn);

 protected:
  BOOL OnInitDialog() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnCancel() override;

 private:
  struct Row {
    int id;
    COrder order;
  };
  void InsertRow(const Row& row, const std::vector<std::string>& texts);

  CListCtrl m_list;
  std::vector<std::unique_ptr<Row>> m_rows;  // newest first, as the list shows them
  int m_nNextRowId = 1;
};
