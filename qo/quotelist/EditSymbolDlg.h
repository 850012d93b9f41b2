#pragma once
// The symbol edit dialog of a quote list pane's user list (template 350): a read-only field with
// the focus row's symbol and name, a symbol input, and buttons that step the pane's focus and
// delete, move, insert and replace symbols through the owner pane. A typed symbol is resolved
// first (a known code as it stands, otherwise the search dialog); one that resolves to nothing
// changes nothing.

#include <string>

#include "win/Controls.h"
#include "win/Dialog.h"

class CQuotePaneWnd;

class CEditSymbolDlg : public CDialog {
 public:
  static constexpr UINT kTemplateId = 350;
  static constexpr UINT kNameId = 1121;
  static constexpr UINT kSymbolId = 1122;
  static constexpr UINT kPreviousId = 1101;
  static constexpr UINT kNextId = 1102;
  static constexpr UINT kDeleteId = 1103;
  static constexpr UINT kMoveUpId = 1104;
  static constexpr UINT kMoveDownId = 1105;
  static constexpr UINT kSearchId = 1106;
  static constexpr UINT kInsertAboveId = 1107;
  static constexpr UINT kInsertBelowId = 1108;
  static constexpr UINT kReplaceId = 1109;

  CEditSymbolDlg(const std::string& symbolText, char bFirst, char bLast, CQuotePaneWnd* pOwner);
  ~CEditSymbolDlg() override;

  // Runs one button as a click would (and Enter in the symbol input as 1108).
  void RunButton(UINT nID);
  const std::string& GetShownSymbol() const { return m_strSymbol; }
  BOOL IsFirst() const { return m_bFirst; }
  BOOL IsLast() const { return m_bLast; }
  CEdit& GetSymbolEdit() { return m_editSymbol; }
  CEdit& GetNameEdit() { return m_editName; }
  CButton* GetButton(UINT nID);

 protected:
  BOOL OnInitDialog() override;
  // Enter inserts the typed symbol below the focus instead of closing.
  void OnOK() override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

 private:
  // The typed text as a symbol id; FALSE when it names none.
  BOOL ResolveTypedSymbol(std::string& id);
  // The name field and the buttons after an operation.
  void ShowState();

  CQuotePaneWnd* m_pOwner = nullptr;  // not owned
  std::string m_strSymbol;
  char m_bFirst = 0;
  char m_bLast = 0;
  CEdit m_editName;
  CEdit m_editSymbol;
  CButton m_buttons[9];
  CButton m_btnClose;
};
