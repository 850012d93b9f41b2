/*
 * Edits two independent sets of symbol ids in a dialog whose controls are created in code. Typed
 * text goes through Resolve, which leaves the id in the list's resolved; Add puts that id in the
 * map, and FillList rebuilds the visible rows from it. The maps are the real state: the list
 * control shows just the entries that have a name, and the caller reads the maps through GetNoProd
 * and GetUseProd after the dialog closes.
 */
#include "qo/trade/TradeSafeProdDlg.h"

#include "feed/Fields.h"
#include "qo/base/AppWnd.h"
#include "qo/base/StockMgrLink.h"
#include "qo/session/SymbolSearch.h"
#include "qo/trade/TradeSettingRules.h"
#include "win/ButtonTexts.h"
#include "win/Module.h"

namespace tradesafeprod {
constexpr UINT kCaption = 62760;
constexpr UINT kNoTitle = 62761;
constexpr UINT kUseTitle = 62762;
constexpr UINT kSearchText = 62763;
constexpr UINT kAddText = 62764;
constexpr UINT kRemoveText = 62765;
constexpr UINT kNameColumn = 62766;
}  // namespace tradesafeprod

using namespace tradesafeprod;

CTradeSafeProdDlg::CTradeSafeProdDlg(CWnd* pParent, const std::vector<std::string>& noProd,
                                     const std::vector<std::string>& useProd)
    : CDialog(kTemplateId, pParent) {
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 300, 200,
              win::LoadStringText(kCaption));
  // The control ids must be set before OnInitDialog, which creates the controls from them.
  m_lists[0].inputId = kNoInput;
  m_lists[0].listId = kNoList;
  m_lists[1].inputId = kUseInput;
  m_lists[1].listId = kUseList;
  // Keying by id merges repeats. The limit is not applied here, so a longer list is kept whole and
  // merely cannot grow.
  for (const std::string& id : noProd) m_lists[0].set[id] = id;
  for (const std::string& id : useProd) m_lists[1].set[id] = id;
}

BOOL CTradeSafeProdDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  const int buttons[2][3] = {{kNoSearch, kNoAdd, kNoRemove}, {kUseSearch, kUseAdd, kUseRemove}};
  const UINT titles[2] = {kNoTitle, kUseTitle};
  for (int n = 0; n < 2; ++n) {
    // The columns start at 7 and 154 dialog units; the second ends at 154 + 139 = 293, inside the
    // 300-unit template.
    const int left = 7 + n * 147;
    auto title = std::make_unique<CStatic>();
    title->Create(win::LoadStringText(titles[n]).c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT,
                  rc(left, 7, left + 139, 17), this);
    m_controls.push_back(std::move(title));
    CProdList& list = m_lists[n];
    list.input.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL,
                      rc(left, 19, left + 100, 32), this, static_cast<UINT>(list.inputId));
    const UINT texts[3] = {kSearchText, kAddText, kRemoveText};
    const int lefts[3] = {left + 103, left, left + 50};
    const int tops[3] = {19, 36, 36};
    const int widths[3] = {36, 46, 46};
    for (int b = 0; b < 3; ++b) {
      auto button = std::make_unique<CButton>();
      button->Create(win::LoadStringText(texts[b]).c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                     rc(lefts[b], tops[b], lefts[b] + widths[b], tops[b] + 14), this,
                     static_cast<UINT>(buttons[n][b]));
      m_controls.push_back(std::move(button));
    }
    list.list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS,
                     rc(left, 54, left + 139, 170), this, static_cast<UINT>(list.listId));
    list.list.SetExtendedStyle(list.list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    list.list.InsertColumn(0, win::LoadStringText(kNameColumn).c_str(), LVCFMT_LEFT, 180);
    FillList(n);
  }
  auto ok = std::make_unique<CButton>();
  ok->Create(win::kOkText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
             rc(190, 178, 240, 192), this, IDOK);
  m_controls.push_back(std::move(ok));
  auto cancel = std::make_unique<CButton>();
  cancel->Create(win::kCancelText, WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc(244, 178, 294, 192), this,
                 IDCANCEL);
  m_controls.push_back(std::move(cancel));
  return TRUE;
}

void CTradeSafeProdDlg::FillList(int nList) {
  CProdList& list = m_lists[nList];
  list.rows.clear();
  if (!list.list.m_hWnd) return;
  list.list.DeleteAllItems();
  IStockMgrLink* hub = GetStockMgrLink();
  // An id without a name gets no row but stays in the set, so it still counts toward the limit and
  // is still returned by Ids. Without the hub no row appears and the set is untouched.
  for (const auto& entry : list.set) {
    std::string name;
    if (!hub || !hub->LookUpSymbolGetString(SYMQ_NAME, entry.first, std::string(), name) ||
        name.empty())
      continue;
    // The row takes its index in rows, which Remove reads back, so it is inserted before the push
    // makes the vector longer.
    list.list.InsertItem(list.list.GetItemCount(), name.c_str(), list.rows.size());
    list.rows.push_back(entry.first);
  }
}

BOOL CTradeSafeProdDlg::Resolve(int nList, const std::string& text) {
  CProdList& list = m_lists[nList];
  std::string id;
  // A found symbol replaces the input's text with its info text, while the id itself is kept in
  // resolved. TRUE comes back even when there is no info text.
  if (SearchSymbolUI(m_hWnd, text, id) && !id.empty()) {
    list.resolved = id;
    std::string info;
    if (GetSymbolInfoText(id, info)) list.input.SetWindowText(info.c_str());
    return TRUE;
  }
  // Nothing found: the typed text stands as the id, so a later add does not take an older
  // symbol.
  list.resolved = text;
  return FALSE;
}

void CTradeSafeProdDlg::Add(int nList) {
  CProdList& list = m_lists[nList];
  // Tested before the search and the duplicate check, so with 20 entries even a symbol already
  // listed gets the list-full message.
  if (static_cast<int>(list.set.size()) >= kMaxProducts) {
    ShowMessageBoxId(this, kListFull, 0);
    return;
  }
  std::string text;
  list.input.GetWindowText(text);
  // The input may show the info text Resolve wrote rather than an id, so resolved is replaced only
  // when IsNewProductInput reports new text; otherwise the id found earlier is looked up again.
  if (IsNewProductInput(text, list.resolved)) list.resolved = text;
  if (!Resolve(nList, list.resolved)) return;
  if (list.set.count(list.resolved)) {
    ShowMessageBoxId(this, kDuplicate, 0);
    return;
  }
  list.set[list.resolved] = list.resolved;
  FillList(nList);
}

void CTradeSafeProdDlg::Remove(int nList) {
  CProdList& list = m_lists[nList];
  const int row = list.list.GetSelectionMark();
  if (row < 0) return;
  // The item data, not the row number, names the entry. rows keeps its length when a row goes:
  // with data 0, 1, 2, deleting row 1 leaves 0 and 2, and rows[2] is still the id of the new row
  // 1.
  const size_t entry = static_cast<size_t>(list.list.GetItemData(row));
  if (entry < list.rows.size()) list.set.erase(list.rows[entry]);
  list.list.DeleteItem(row);
}

std::vector<std::string> CTradeSafeProdDlg::Ids(int nList) const {
  std::vector<std::string> ids;
  for (const auto& entry : m_lists[nList].set)
    if (!entry.second.empty()) ids.push_back(entry.second);
  return ids;
}

std::vector<std::string> CTradeSafeProdDlg::GetNoProd() const { return Ids(0); }
std::vector<std::string> CTradeSafeProdDlg::GetUseProd() const { return Ids(1); }

BOOL CTradeSafeProdDlg::PreTranslateMessage(MSG* pMsg) {
  // Enter in a symbol input resolves it and never reaches the default button.
  if (pMsg && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
    for (int n = 0; n < 2; ++n) {
      CProdList& list = m_lists[n];
      if (list.input.m_hWnd && pMsg->hwnd == list.input.m_hWnd) {
        std::string text;
        list.input.GetWindowText(text);
        // A failed search leaves the typed text in the box, and focus returns there for a
        // correction.
        if (!Resolve(n, text)) list.input.SetFocus();
        return TRUE;
      }
    }
  }
  return CDialog::PreTranslateMessage(pMsg);
}

BOOL CTradeSafeProdDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case kNoSearch:
        Resolve(0, std::string());
        return TRUE;
      case kUseSearch:
        Resolve(1, std::string());
        return TRUE;
      case kNoAdd:
        Add(0);
        return TRUE;
      case kUseAdd:
        Add(1);
        return TRUE;
      case kNoRemove:
        Remove(0);
        return TRUE;
      case kUseRemove:
        Remove(1);
        return TRUE;
      default:
        break;
    }
  }
  // OK and Cancel are not handled above and go to the base class.
  return CDialog::OnCommand(wParam, lParam);
}
