#pragma once
// The product lists of the stock safety checks (template 25182): the excluded and the permitted
// symbols side by side, each with its symbol input, search, add and remove; at most 20 symbols a
// list, each once. OK hands both lists to the stock page; Cancel changes nothing.

#include <map>
#include <string>
#include <vector>

#include "win/Controls.h"
#include "win/Dialog.h"
#include "win/ListCtrl.h"

class CTradeSafeProdDlg : public CDialog {
 public:
  static constexpr UINT kTemplateId = 25182;
  static constexpr int kNoInput = 1121;
  static constexpr int kUseInput = 1122;
  static constexpr int kNoList = 1240;
  static constexpr int kUseList = 1241;
  static constexpr int kNoSearch = 1101;
  static constexpr int kNoAdd = 1102;
  static constexpr int kNoRemove = 1103;
  static constexpr int kUseSearch = 1104;
  static constexpr int kUseAdd = 1105;
  static constexpr int kUseRemove = 1106;
  static constexpr int kMaxProducts = 20;
  static constexpr UINT kListFull = 62701;
  static constexpr UINT kDuplicate = 62702;

  CTradeSafeProdDlg(CWnd* pParent, const std::vector<std::string>& noProd,
                    const std::vector<std::string>& useProd);

  // The lists as OK leaves them (entries with an id, in the sets' order).
  std::vector<std::string> GetNoProd() const;
  std::vector<std::string> GetUseProd() const;
  // The symbol id last resolved for the list's input (0 excluded, 1 permitted).
  const std::string& GetResolved(int nList) const { return m_lists[nList].resolved; }

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  struct CProdList {
    int inputId, listId;
    std::map<std::string, std::string> set;  // id to id: each symbol once
    std::string resolved;
    CEdit input;
    CListCtrl list;
    std::vector<std::string> rows;  // the set entry each row shows
  };

  // Resolves the text for the list: TRUE when the symbol search gave a symbol.
  BOOL Resolve(int nList, const std::string& text);
  void Add(int nList);
  void Remove(int nList);
  void FillList(int nList);
  std::vector<std::string> Ids(int nList) const;

  CProdList m_lists[2];
  std::vector<std::unique_ptr<CWnd>> m_controls;
};
