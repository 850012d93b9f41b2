#pragma once
// The exchange-authorisation list: one row per exchange of the quote engine that the login
// granted, with the exchange's name and the authorisation's title.

#include <string>
#include <utility>
#include <vector>

#include "toolkit/ListCtrl.h"
#include "toolkit/ResizeDialog.h"

// (exchange name, authorisation title) in the quote engine's exchange order.
std::vector<std::pair<std::string, std::string>> BuildExchAuthRows();
// The same over explicit lists: (exchange id, name) and (authorisation id text, title). An
// exchange takes the first authorisation whose leading number is its id and whose title is not
// empty; an exchange without one gives no row.
std::vector<std::pair<std::string, std::string>> MatchExchAuthRows(
    const std::vector<std::pair<int, std::string>>& exchanges,
    const std::vector<std::pair<std::string, std::string>>& auths);

class CExchAuthListDlg : public CXTResizeDialog {
 public:
  static constexpr UINT IDD = 25194;
  static constexpr int kList = 1241;
  static constexpr int kNote = 651;

  explicit CExchAuthListDlg(CWnd* pParent = nullptr);
  // With nothing to list the dialog closes at once (it posts itself OK).
  BOOL OnInitDialog() override;
  // The rows as shown: column 0 the exchange's name, column 1 the authorisation's title.
  const CXTListCtrl& GetList() const { return m_list; }

 private:
  CStatic m_note;
  CXTListCtrl m_list;
  CButton m_btnOK;
};
