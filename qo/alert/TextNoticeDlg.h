#pragma once
// A small notice the alert grid shows: a title and a message text (item 1151), the dialog
// centred on its owner.

#include <string>

#include "win/Dialog.h"

// A small notice with a title and a message (item 1151), centred on its owner.
class CTextNoticeDlg : public CDialog {
 public:
  static constexpr UINT IDD = 29280;
  static constexpr UINT kMessageItem = 1151;

  explicit CTextNoticeDlg(CWnd* pOwner);

  // Only while the dialog window exists (TRUE then).
  BOOL SetTitle(const std::string& text);
  BOOL SetMessage(const std::string& text);

  BOOL OnInitDialog() override;

 private:
  CWnd* m_pOwner = nullptr;  // not owned
  CStatic m_message;
};
