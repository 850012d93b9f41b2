#pragma once
// The trade-book dialog (template 11080): a resizable dialog whose client area is one trade
// book (child 9988). The frame manager keeps one and shows it in a main frame; a trade
// connection change reaches the book once per change of the connected flag.

#include <memory>
#include <string>

#include "win/Dialog.h"

class CTradeBookWnd;

class CTradeBookDlg : public CDialog {
 public:
  static constexpr UINT kTemplateId = 11080;
  static constexpr UINT kBookId = 9988;

  explicit CTradeBookDlg(CWnd* pParent = nullptr);
  ~CTradeBookDlg() override;

  // Hands the book the connection change when the flag differs from the last one.
  void SetConnState(const std::string& tsid, int bConnected);
  CTradeBookWnd* GetTradeBook() const { return m_pBook.get(); }

  BOOL OnInitDialog() override;

 protected:
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;

 private:
  std::unique_ptr<CTradeBookWnd> m_pBook;
  int m_bLastConnected = -1;  // nothing told yet: the first change always reaches the book
};
