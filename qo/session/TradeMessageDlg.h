#pragma once
// The trade message dialog (template 388): an HTML message of a trading service, such as the
// broker's certificate notice of an account, shown modeless in an HTML message window. The
// trading manager keeps one per message key and shows the same one again for the same key.

#include <memory>
#include <string>

#include "qo/session/HtmlMessageView.h"
#include "win/Dialog.h"

class CTradeMessageDlg : public CDialog {
 public:
  static constexpr UINT IDD = 388;
  static constexpr int kHtmlPlace = 6538;

  CTradeMessageDlg();
  ~CTradeMessageDlg() override;

  // Keeps the document body of the text (BodyOfHtml); a window that exists shows it at once.
  void SetMessageText(const std::string& html);
  const std::string& GetMessageText() const { return m_strHtml; }
  // From the first "<BODY" to the end of the first "</BODY>" after it (letter case respected);
  // a text without "<BODY" whole, one without a following "</BODY>" from "<BODY" to its end.
  static std::string BodyOfHtml(const std::string& html);

  IHtmlMessageView* GetView() const { return m_pView.get(); }

 protected:
  BOOL OnInitDialog() override;
  void OnDestroy() override;

 private:
  std::string m_strHtml;
  CStatic m_place;
  std::unique_ptr<IHtmlMessageView> m_pView;
};
