#pragma once
// The futures and options privilege page of the quick report pane: an account, a privilege
// item from the trade service's settings, the query, and the broker's HTML answer below.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "NXProxy2/TSQuery.h"
#include "qo/news/HtmlMessageWnd.h"
#include "qo/report/AccountPageDlg.h"

constexpr UINT IDD_QUICK_FUTOPT_PRIVILEGE = 396;
constexpr UINT IDC_PRIVILEGE_ITEM_COMBO = 671;
constexpr UINT IDC_PRIVILEGE_HTML = 6934;
// The settings entry whose field 4 lists the items ("code=text,code,...").
constexpr int PRIVILEGE_ITEMS_INFO = 5826;
constexpr int PRIVILEGE_ITEMS_FIELD = 4;
// The longest item code the request carries.
constexpr size_t PRIVILEGE_CODE_MAX = 5;

class CQuickFutOptPrivilegeDlg;

// The privilege query: the item, the account and the parsed answer.
class CFutOptPrivilegeQuery {
 public:
  explicit CFutOptPrivilegeQuery(CQuickFutOptPrivilegeDlg* pOwner) : m_pOwner(pOwner) {}
  virtual ~CFutOptPrivilegeQuery();
  CFutOptPrivilegeQuery(const CFutOptPrivilegeQuery&) = delete;
  CFutOptPrivilegeQuery& operator=(const CFutOptPrivilegeQuery&) = delete;

  void SetItemCode(const std::string& code) { m_strItem = code; }
  const std::string& GetItemCode() const { return m_strItem; }
  void SetNotifyWnd(CWnd* pWnd) { m_pNotifyWnd = pWnd; }
  void SetSelectedAccount(const NXP_ACCOUNT_RECORD* pAccount) { m_pAccount = pAccount; }
  // The request record of the item for today; false for an empty or too long code.
  static bool MakeRequestInfo(const std::string& code, NXP_TFX_QUERYPrivilege_INFO& info);
  // Builds and sends the request; false when it did not go out.
  BOOL Query();
  // Reads the held request's answer into the page's HTML window.
  void HandleResult();
  ITSResultTFXQueryPrivilege* GetAnswer() const { return m_pAnswer; }

 private:
  std::string m_strItem;
  CWnd* m_pNotifyWnd = nullptr;
  const NXP_ACCOUNT_RECORD* m_pAccount = nullptr;
  ITSResultTFXQueryPrivilege* m_pAnswer = nullptr;  // one reference
  CQuickFutOptPrivilegeDlg* m_pOwner;
};

class CQuickFutOptPrivilegeDlg : public CAccountPageDlg {
  DECLARE_DYNAMIC(CQuickFutOptPrivilegeDlg)

 public:
  explicit CQuickFutOptPrivilegeDlg(CWnd* pParent = nullptr);
  ~CQuickFutOptPrivilegeDlg() override;

  // The dialog and its HTML window; -1 when the HTML window cannot be made.
  BOOL Create(CWnd* pParent, int nFlag) override;
  using CAccountPageDlg::Create;

  // The items (code, text) of a settings text; the text of a code without one is its mapped
  // name; items without a text are left out.
  static std::vector<std::pair<std::string, std::string>> ParseItems(
      const std::string& text, const std::function<std::string(const std::string&)>& mapName);
  // Rebuilds the item list and combo from the active service's settings.
  void FillItems();
  const std::vector<std::pair<std::string, std::string>>& GetItems() const { return m_items; }
  CComboBox& GetItemCombo() { return m_comboItem; }
  CHtmlMessageWnd& GetHtmlWnd() { return m_wndHtml; }
  CFutOptPrivilegeQuery* GetQuery() const { return m_pQuery; }

 protected:
  bool AcceptAccount(const NXP_ACCOUNT_RECORD& account) const override;
  BOOL PreparePage() override;
  std::vector<std::vector<UINT>> GetLayoutRows() const override;
  CWnd* GetResultWnd() override { return &m_wndHtml; }
  void OnAccountChanged() override;
  void RunQuery() override;
  void OnRequestDone() override;

 private:
  CComboBox m_comboItem;
  CHtmlMessageWnd m_wndHtml;
  std::vector<std::pair<std::string, std::string>> m_items;
  std::shared_ptr<CFutOptPrivilegeQuery> m_spQuery;
  CFutOptPrivilegeQuery* m_pQuery;  // m_spQuery's
};
