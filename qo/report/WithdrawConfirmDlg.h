#pragma once
// What the withdrawal confirmations of the futures and the Hong Kong accounts share (template
// 486): the message text 651 over OK and Cancel, the failure text of an answer's nonzero code,
// and the hold of a run's request, answer and typed answer.

#include <string>

#include "NXProxy2/NXProxy2.h"
#include "win/Controls.h"
#include "win/Dialog.h"

class CWithdrawConfirmDlgBase : public CDialog {
 public:
  static constexpr UINT kTemplateId = 486;
  static constexpr UINT kTextId = 651;

  explicit CWithdrawConfirmDlgBase(CWnd* pParent);

  // The text control 651 shows.
  std::string GetShownText() const;

 protected:
  // Makes the text (showing string nPrompt) and the two buttons; the dialog's first step.
  void CreateConfirmControls(UINT nPrompt);
  // The failure text of an answer's nonzero code: the model's text of the code, else "code
  // caption:code\nmessage caption:message"; empty when nothing tells it.
  static std::string CodeFailureText(ITSResult* pResult);

  // Each reference a run takes is let go on every path.
  struct CHeld {
    ITSRequest* request = nullptr;
    ITSResult* result = nullptr;
    ITSUnknown* typed = nullptr;
    CHeld() = default;
    CHeld(const CHeld&) = delete;
    CHeld& operator=(const CHeld&) = delete;
    ~CHeld();
  };

  CStatic m_text;
  CButton m_btnOk;
  CButton m_btnCancel;
};
