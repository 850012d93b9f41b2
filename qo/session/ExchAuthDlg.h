#pragma once
// The exchange-authorisation list: one row per exchange of the quote engine that the login
// granted, with the exchange's name and the authorisation's title.

#include <string>
#include <utility>
#include <vector>

#include "win/Dialog.h"

// (exchange name, authorisation title) in the quote engine's exchange order.
std::vector<std::pair<std::string, std::string>> BuildExchAuthRows();

class CExchAuthDlg : public CDialog {
 public:
  static constexpr UINT IDD = 25194;
  static constexpr int kList = 1000;

  explicit CExchAuthDlg(CWnd* pParent = nullptr);
  BOOL OnInitDialog() override;
  // The rows as shown, name and title separated by a tab.
  const CListBox& GetList() const { return m_list; }

 private:
  CStatic m_headers[2];
  CListBox m_list;
  CButton m_btnOK;
};
