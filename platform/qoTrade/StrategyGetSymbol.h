#pragma once
// The trading model's contract picker of the option strategy tools: a modal dialog listing the
// contracts of one deal kind from the model's product tables (DEAL_OPTION: every option series of
// CStockMgr2::arrOption; DEAL_FUTURE: the futures of CStockMgr2::arrFutures), in table order, with
// a buy/sell choice when the caller asks for a side. 1 when the user chose a contract and
// pressed OK; 0 for a cancel, an empty table or another deal kind. The tables are the caller's to
// fill (the strategy tools read them from the quote engine).

#include <string>
#include <vector>

#include "win/Controls.h"
#include "win/Dialog.h"

class CSymbolInfoFutOpt;

struct StrategySymbolChoice {
  std::string symbol;
  std::string name;
  int side = 'B';  // 'B' or 'S'
};

// The contracts the picker lists for a deal kind, in the order it lists them.
std::vector<const CSymbolInfoFutOpt*> StrategyPickableContracts(int nDealType);

int StrategyGetSymbol(int nDealType, int nWithSide, StrategySymbolChoice& choice,
                      CWnd* pParent = nullptr);

class CStrategySymbolDlg : public CDialog {
 public:
  static constexpr UINT kTemplate = 4701;
  static constexpr UINT kList = 1001;
  static constexpr UINT kSide = 1002;

  CStrategySymbolDlg(int nDealType, int nWithSide, CWnd* pParent);

  BOOL OnInitDialog() override;
  void OnOK() override;

  const StrategySymbolChoice& GetChoice() const { return m_choice; }
  CListBox& GetList() { return m_list; }
  CComboBox& GetSideBox() { return m_side; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  int m_nDealType;
  int m_nWithSide;
  std::vector<const CSymbolInfoFutOpt*> m_contracts;
  StrategySymbolChoice m_choice;
  CListBox m_list;
  CComboBox m_side;
  CButton m_btnOK;
  CButton m_btnCancel;
};
