/*
 * Searches symbols while the user types and shows the matches in the drop-down. A changed text
 * restarts the edit's timer; when it fires on a text not yet searched, StartSearch lists the
 * recent matches at once and queues a task, whose result reaches the edit window as
 * QOM_SYMBOL_SEARCH_RESULT. OnSearchResult rebuilds the list if that text is still the last one
 * searched. m_strLastSearched ties the steps together: it prevents repeated searches and rejects
 * late results. The list class handles keys, clicks and drawing, and tells the separator and more
 * rows from symbols by their text.
 */
#include "qo/frame/OZMSymbolComboBox.h"

#include <algorithm>

#include "qo/base/AppWnd.h"
#include "qo/base/Messages.h"
#include "qo/base/StockMgrLink.h"
#include "qo/base/ValueFormat.h"
#include "qo/frame/MainFrame.h"
#include "qo/frame/SymbolSearchTask.h"
#include "qo/quicktrade/SymbolRanking.h"
#include "qo/frame/SymbolBoxParts.h"
#include "qo/services/SysParam.h"
#include "qo/session/RecentSymbolList.h"
#include "qoSymbol/SymbolListMgr.h"
#include "toolkit/CommandBar.h"
#include "toolkit/CommandBars.h"
#include "toolkit/Controls.h"
#include "toolkit/MDIFrameWnd.h"
#include "toolkit/PaintManager.h"
#include "toolkit/ToolBar.h"
#include "win/Dc.h"
#include "win/Module.h"
#include "win/TextCase.h"

IMPLEMENT_DYNCREATE(COZMSymbolComboBoxList, CSymbolComboBoxList)
IMPLEMENT_DYNCREATE(COZMSymbolComboBox, CSymbolComboBox)

namespace {

using symbolbox::detail::kFloatingSymbolBar;
using symbolbox::detail::kNameColour;
using symbolbox::detail::kNameColumnText;
using symbolbox::detail::RemRecentSymbol;

// With the floating symbol toolbar, the toolbar whose floating drop-down is placed anew each
// time it shows.
constexpr UINT kApplicationBar4 = 6993;
// DT_NOPREFIX makes an ampersand in a symbol show as itself instead of underlining the next
// character.
constexpr UINT kTextFlags = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;

// The recent symbols that match the text, as the symbol boxes match them.
std::vector<std::string> RecentMatches(const std::string& text) {
  // Case and dots in the typed text do not count: "brk.b" is looked for as "BRKB". A text of dots
  // alone becomes empty, and an empty string is found in every key, so it lists all recent symbols
  // just as an empty text does.
  std::string typed = win::UpperAscii(text);
  typed.erase(std::remove(typed.begin(), typed.end(), '.'), typed.end());
  std::vector<std::string> matched;
  for (const std::string& entry : GetRecentSymbols()->GetEntries()) {
    if (entry.empty()) continue;
    if (text.empty() ||
        win::UpperAscii(BuildSymbolMatchKey(entry)).find(typed) != std::string::npos)
      matched.push_back(entry);
  }
  return matched;
}

// A copy of the DC's font, bold (and underlined); the caller owns it.
void MakeFontLike(CDC* pDC, CFont& font, BOOL bUnderline) {
  LOGFONT lf{};
  if (CFont* current = pDC->GetCurrentFont()) current->GetLogFont(&lf);
  lf.lfWeight = FW_BOLD;
  lf.lfUnderline = bUnderline ? 1 : 0;
  font.CreateFontIndirect(&lf);
}

// Draws text from rc.left; with a highlight found in it, the highlight in bold between the
// parts before and after. TRUE when the highlight was found.
BOOL DrawHighlighted(CDC* pDC, const std::string& text, const std::string& highlight, CRect rc,
                     UINT flags = kTextFlags) {
  // The search is case-sensitive and takes the first occurrence, so a text typed in lower case can
  // match a recent symbol and still have nothing drawn in bold.
  const size_t at = highlight.empty() ? std::string::npos : text.find(highlight);
  if (at == std::string::npos) {
    pDC->DrawText(text, &rc, flags);
    return FALSE;
  }
  const std::string before = text.substr(0, at);
  const std::string rest = text.substr(at + highlight.size());
  pDC->DrawText(before, &rc, flags);
  rc.left += pDC->GetTextExtent(before).cx;
  CFont bold;
  MakeFontLike(pDC, bold, FALSE);
  CFont* old = pDC->SelectObject(&bold);
  pDC->DrawText(highlight, &rc, flags);
  // Measured while the bold font is still selected, because bold text is wider; with the normal
  // font the rest would be drawn over the end of the highlight.
  rc.left += pDC->GetTextExtent(highlight).cx;
  pDC->SelectObject(old);
  pDC->DrawText(rest, &rc, flags);
  return TRUE;
}

}  // namespace

// ---- COZMSymbolEdit ----

COZMSymbolEdit::~COZMSymbolEdit() { DropPendingSearches(); }

// The tasks are detached before the queue is emptied, so that no result is posted behind the loop.
// Each message taken out holds a result owned by the receiver, which would leak if it were just
// removed. The window check matters as well: with a null handle PeekMessage would take these
// messages from any window of the thread.
void COZMSymbolEdit::DropPendingSearches() {
  for (const auto& task : m_pending) task->DetachTarget();
  m_pending.clear();
  if (!m_hWnd) return;
  MSG msg{};
  while (::PeekMessage(&msg, m_hWnd, QOM_SYMBOL_SEARCH_RESULT, QOM_SYMBOL_SEARCH_RESULT, PM_REMOVE))
    delete reinterpret_cast<CSymbolSearchResult*>(msg.wParam);
}

void COZMSymbolEdit::OnDestroy() {
  KillTimer(kSearchTimer);
  // This runs while the window handle still exists, since the posted results can be found only
  // through it. The destructor repeats the call for an edit whose window was not destroyed this
  // way.
  DropPendingSearches();
  CSymbolComboEdit::OnDestroy();
}

// Empties the drop-down first, so it also removes the rows of an earlier search result. The
// highlight text is set here together with the rows, which keeps the bold part in step with the
// text they were matched against.
void COZMSymbolEdit::FillSortedRecent(const std::string& text) {
  CSymbolComboBox* box = GetBox();
  if (!box) return;
  box->ResetContent();
  if (auto* list = dynamic_cast<COZMSymbolComboBoxList*>(box->GetSymbolList()))
    list->SetHighlightText(text);
  std::vector<std::string> sorted;
  SortSymbolMatches(RecentMatches(text), sorted, text);
  for (const std::string& entry : sorted) box->AddString(entry.c_str());
  if (CSymbolComboBoxList* list = box->GetSymbolList(); list && list->GetListBox())
    list->GetListBox()->OnItemsChanged();
}

void COZMSymbolEdit::FillSearchResult(const std::string& text,
                                      const std::vector<std::string>& found) {
  CSymbolComboBox* box = GetBox();
  if (!box) return;
  FillSortedRecent(text);
  if (found.empty()) return;
  if (box->GetCount() > 0) box->AddString(COZMSymbolComboBoxList::kSeparator);
  for (size_t i = 0; i < found.size(); ++i) {
    // A search asks for up to 51 symbols, so a 51st hit is the sign that there are more: rows 0 to
    // 49 are shown and index 50 becomes the more entry. With exactly 50 found, the loop ends
    // without it.
    if (i == kShownFound) {
      box->AddString(COZMSymbolComboBoxList::kMore);
      break;
    }
    box->AddString(found[i].c_str());
  }
  if (CSymbolComboBoxList* list = box->GetSymbolList(); list && list->GetListBox())
    list->GetListBox()->OnItemsChanged();
}

void COZMSymbolEdit::StartSearch(const std::string& text) {
  // Set before the task is queued, because both the timer and OnSearchResult compare against it:
  // the next tick then sees this text as done, and the result is recognised as current.
  m_strLastSearched = text;
  FillSortedRecent(text);
  IStockMgrLink* hub = GetStockMgrLink();
  CQOSymbolListMgr* listMgr = hub ? hub->GetSymbolListMgr() : nullptr;
  CSymbolTableMgr* tableMgr = hub ? hub->GetSymbolTableMgr() : nullptr;
  if (listMgr) {
    std::vector<int> order;
    if (CSysParam* params = GetSysParam()) params->GetUserDefExch(order);
    listMgr->LoadDefExchOrder(order);
  }
  auto task = std::make_shared<CSymbolSearchTask>(m_hWnd, text, listMgr, tableMgr, kSearchLimit);
  m_pending.push_back(task);
  // The task was added last and nothing was added since, so pop_back removes exactly the one that
  // could not be queued.
  if (!PostSymbolSearch(task)) m_pending.pop_back();
}

LRESULT COZMSymbolEdit::OnSearchResult(CSymbolSearchResult* pResult) {
  // The message handed over ownership of the result, so it is freed on every path out, also when
  // its text is out of date.
  std::unique_ptr<CSymbolSearchResult> result(pResult);
  if (!result) return 1;
  CSymbolComboBox* box = GetBox();
  // An empty result leaves the list as it is, since StartSearch has already filled it with the
  // recent matches.
  if (win::EqualNoCase(result->GetText(), m_strLastSearched) && !result->GetSymbols().empty() &&
      box) {
    FillSearchResult(m_strLastSearched, result->GetSymbols());
    // The newest result shows while the user is still in the box, also when the drop-down
    // could not open as the keys came.
    CSymbolComboBoxList* list = box->GetSymbolList();
    if (RemRecentSymbol() != 0 && ::GetFocus() == m_hWnd && list && !list->IsListVisible())
      box->ShowDropDown();
  }
  // The pending entry is removed whether or not its result was shown. Entries are matched by text
  // without regard to case, so of two searches for the same text the older one goes first.
  const auto it = std::find_if(m_pending.begin(), m_pending.end(), [&](const auto& task) {
    return win::EqualNoCase(task->GetText(), result->GetText());
  });
  if (it != m_pending.end()) m_pending.erase(it);
  return 1;
}

BOOL COZMSymbolEdit::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == QOM_SYMBOL_SEARCH_RESULT) {
    *pResult = OnSearchResult(reinterpret_cast<CSymbolSearchResult*>(wParam));
    return TRUE;
  }
  return CSymbolComboEdit::OnMessage(message, wParam, lParam, pResult);
}

void COZMSymbolEdit::OnSetFocus(CWnd* pOldWnd) {
  CSymbolComboEdit::OnSetFocus(pOldWnd);
  SetTimer(kSearchTimer, kSearchDelayMs, nullptr);
}

// Leaving the box resets it to the full recent list without a highlight. Clearing the last
// searched text makes a result that arrives later for a typed text fail the comparison in
// OnSearchResult, so it cannot refill the list. While a resize keeps the focus, none of this
// happens apart from the reset of the composing count. The call at the end goes to CXTPEdit
// directly, past CSymbolComboEdit's own handler.
void COZMSymbolEdit::OnKillFocus(CWnd* pNewWnd) {
  m_nComposing = 0;
  if (KeepFocusWhileResizing()) return;
  FillSortedRecent(std::string());
  m_strLastSearched.clear();
  KillTimer(kSearchTimer);
  CXTPEdit::OnKillFocus(pNewWnd);
}

void COZMSymbolEdit::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kSearchTimer) {
    CSymbolComboEdit::OnTimer(nIDEvent);
    return;
  }
  std::string text;
  GetWindowText(text);
  // The timer keeps firing every second while the box has the focus, so this comparison is what
  // limits the searches to changed texts. A change of case alone, "ibm" to "IBM", starts none.
  if (!win::EqualNoCase(text, m_strLastSearched)) StartSearch(text);
}

void COZMSymbolEdit::OnLButtonUp(UINT nFlags, CPoint point) {
  CSymbolComboEdit::OnLButtonUp(nFlags, point);
  SetSel(0, GetWindowTextLength());
}

// ---- COZMSymbolComboBoxList ----

void COZMSymbolComboBoxList::SetFrameSearchNext() {
  CSymbolComboBox* box = GetSymbolBox();
  if (auto* frame = DYNAMIC_DOWNCAST(CMainFrame, box ? box->GetOwnerFrame() : nullptr))
    frame->SetSearchNext(TRUE);
}

int COZMSymbolComboBoxList::OnListKeyDown(UINT nChar) {
  CSymbolComboBox* box = GetSymbolBox();
  if (!box) return 0;
  if (box->IsComposing()) return 2;
  CSymbolListBox* wnd = GetListBox();
  switch (nChar) {
    case VK_ESCAPE:
    case VK_TAB:
      return 0;
    // Enter on a symbol row puts that symbol into the edit and executes it; on the separator, or
    // with no row selected, the text already in the edit is executed. The more entry just sets the
    // frame's flag and returns 0, leaving the edit text alone and the box not executed here.
    case VK_RETURN: {
      const int sel = wnd ? wnd->GetCurSel() : -1;
      if (sel >= 0) {
        const std::string item = box->GetLBText(sel);
        if (item == kMore) {
          SetFrameSearchNext();
          return 0;
        }
        const std::string chosen = item == kSeparator ? box->GetEditText() : item;
        box->SetEditText(chosen.c_str());
      }
      box->CloseDropDown();
      box->OnExecute();
      return 1;
    }
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN: {
      if (!box->GetEditCtrl() || (::GetKeyState(VK_MENU) & 0x8000) || !wnd) return 0;
      const int sel = wnd->MoveSelection(nChar);
      // The separator is not a choice, so the selection moves one row further in the direction of
      // the key: Down from row 2 onto a separator at row 3 ends on row 4. Page keys step the same
      // way.
      if (sel >= 0 && box->GetLBText(sel) == kSeparator) {
        const int step = nChar == VK_UP || nChar == VK_PRIOR ? -1 : 1;
        const int next = sel + step;
        if (next >= 0 && next < box->GetCount()) wnd->SetCurSel(next);
      }
      return 1;
    }
    default:
      return 0;
  }
}

// A click on the separator does nothing and leaves the list open. The more entry leaves the edit
// text unchanged but sets the frame's flag before OnExecute runs, so the flag is already in place
// at that point.
void COZMSymbolComboBoxList::OnListLButtonUp(int nIndex) {
  CSymbolComboBox* box = GetSymbolBox();
  if (!box || nIndex < 0 || nIndex >= box->GetCount()) return;
  const std::string item = box->GetLBText(nIndex);
  if (item == kSeparator) return;
  if (item == kMore) {
    SetFrameSearchNext();
  } else {
    box->SetEditText(item.c_str());
  }
  box->CloseDropDown();
  box->OnExecute();
}

void COZMSymbolComboBoxList::OnListShow(BOOL bShow) {
  if (!bShow) return;
  CSymbolComboBox* box = GetSymbolBox();
  if (!box) {
    // A list without its box: the box of a toolbar of the frame whose drop-down it is.
    auto* frame = m_pParentWnd ? dynamic_cast<CFrameWnd*>(m_pParentWnd) : nullptr;
    CXTPCommandBars* bars = nullptr;
    if (auto* mdi = dynamic_cast<CXTPMDIFrameWnd*>(frame)) bars = mdi->GetCommandBars();
    for (int i = 0; bars && !box && i < bars->GetCount(); ++i) {
      CXTPToolBar* bar = bars->GetAt(i);
      CXTPControls* controls = bar ? bar->GetControls() : nullptr;
      for (int j = 0; controls && j < controls->GetCount(); ++j) {
        auto* candidate = dynamic_cast<CSymbolComboBox*>(controls->GetAt(j));
        if (candidate && candidate->GetCommandBar() == this) box = candidate;
      }
    }
  }
  CXTPCommandBar* bar = box ? box->GetParent() : nullptr;
  CSymbolListBox* wnd = GetListBox();
  if (!bar || !wnd) return;
  const UINT id = bar->GetBarID();
  if ((id == kFloatingSymbolBar || id == kApplicationBar4) && bar->IsFloating() &&
      wnd->IsWindowEnabled() && !box->GetDroppedState()) {
    m_bSized = FALSE;
    PlaceList();
  }
}

void COZMSymbolComboBoxList::DrawItem(CDC* pDC, int nIndex, const CRect& rcItem, BOOL bSelected) {
  CSymbolComboBox* box = GetSymbolBox();
  if (!box || nIndex >= box->GetCount()) return;
  CXTPCommandBar* bar = box->GetParent();
  CXTPPaintManager* pm = bar ? bar->GetPaintManager() : nullptr;
  const std::string item = box->GetLBText(nIndex);
  const COLORREF oldText = pDC->GetTextColor();
  const COLORREF oldBack = pDC->GetBkColor();
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  // The separator row gets neither background nor selection bar, just its line at half height.
  if (item != kSeparator) {
    if (bSelected && pm) {
      pDC->SetTextColor(pm->GetXtremeColor(xtpColorHighlightText));
      pm->DrawHighlightRect(pDC, rcItem);
    } else {
      pDC->FillSolidRect(&rcItem, oldBack);
    }
  }
  if (item == kSeparator) {
    pDC->FillSolidRect(rcItem.left, rcItem.top + rcItem.Height() / 2, rcItem.Width(), 1,
                       ::GetSysColor(COLOR_BTNSHADOW));
  } else if (item == kMore) {
    CFont font;
    MakeFontLike(pDC, font, TRUE);
    CFont* old = pDC->SelectObject(&font);
    pDC->SetTextColor(kNameColour);
    CRect rc = rcItem;
    pDC->DrawText(win::LoadStringText(kMoreTextId), &rc, kTextFlags | DT_RIGHT);
    pDC->SelectObject(old);
  } else {
    CRect rcText = rcItem;
    rcText.left += 3;
    const BOOL found = DrawHighlighted(pDC, item, m_strHighlight, rcText);
    const std::string name = NameOf(item);
    if (!name.empty()) {
      CRect rcName = rcItem;
      // The name column starts at a fixed offset, the width of a sample text, so names line up
      // whatever the length of the symbol. The width is measured after DrawHighlighted has put the
      // normal font back.
      rcName.left += 3 + pDC->GetTextExtent(kNameColumnText).cx;
      pDC->SetTextColor(kNameColour);
      // The name goes through the prefix rule, so its "&" is doubled to show.
      const std::string shown = DoubleAmpersands(name);
      const UINT flags = kTextFlags & ~DT_NOPREFIX;
      // The typed text is marked once per row: in the symbol if it occurs there, otherwise in the
      // name.
      if (found) {
        pDC->DrawText(shown, &rcName, flags);
      } else {
        DrawHighlighted(pDC, shown, m_strHighlight, rcName, flags);
      }
    }
  }
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldText);
  pDC->SetBkColor(oldBack);
}

// ---- COZMSymbolComboBox ----

COZMSymbolComboBox::COZMSymbolComboBox(CWnd* pParent) : CSymbolComboBox(pParent) {
  SetCommandBar(new COZMSymbolComboBoxList(pParent));
}

// The search depends on this override: with another edit class GetOZMEdit returns null, and
// neither typing nor a click would start a search.
CXTPEdit* COZMSymbolComboBox::CreateEditWindow() { return new COZMSymbolEdit(this); }

COZMSymbolComboBoxList* COZMSymbolComboBox::GetOZMList() const {
  return dynamic_cast<COZMSymbolComboBoxList*>(GetCommandBar());
}

COZMSymbolEdit* COZMSymbolComboBox::GetOZMEdit() const {
  return dynamic_cast<COZMSymbolEdit*>(GetEditCtrl());
}

// Calls the toolkit's handler directly, past the one of CSymbolComboBox. Changes made by the
// program itself, or while a row is selected, start no search. Setting the timer again under the
// same id restarts its full delay, so each keystroke pushes the search back until the typing
// pauses.
void COZMSymbolComboBox::OnEditChanged() {
  CXTPControlComboBox::OnEditChanged();
  if (IsUpdatingEdit()) return;
  CSymbolComboBoxList* list = GetSymbolList();
  CSymbolListBox* wnd = list ? list->GetListBox() : nullptr;
  if (wnd && wnd->GetCurSel() >= 0) return;
  if (COZMSymbolEdit* edit = GetOZMEdit(); edit && edit->GetSafeHwnd())
    edit->SetTimer(COZMSymbolEdit::kSearchTimer, COZMSymbolEdit::kSearchDelayMs, nullptr);
  if (RemRecentSymbol() != 0 && !GetDroppedState()) ShowDropDown();
}

// Searches without waiting for the timer, and even when the text was searched before, so the list
// is filled for the current text before it opens.
void COZMSymbolComboBox::OpenFromClick() {
  if (COZMSymbolEdit* edit = GetOZMEdit(); edit && edit->GetSafeHwnd())
    edit->StartSearch(GetEditText());
  ShowDropDown();
}
