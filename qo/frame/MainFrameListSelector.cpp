// The toolbars' symbol-list pickers as the main frame drives them: a family or list chosen on one
// toolbar is mirrored by index on the others, the apply button sends the choice to the active
// view, and every picker follows the active pane's list.

#include "qo/base/Messages.h"
#include "qo/frame/MainFrame.h"
#include "qo/frame/QOToolBar.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/quote/SymbolListSelector.h"
#include "qoSymbol/ListID.h"
#include "toolkit/ControlComboBox.h"
#include "toolkit/ToolBar.h"

namespace {

constexpr UINT kFamilyCombo = 5003;
constexpr UINT kListCombo = 5004;
constexpr UINT kApplyButton = 5005;

// The result is null for a missing control or one whose parent is another kind of bar, and the
// notice is then not handled.
CQOToolBar* OwnerBar(CXTPControl* pControl) {
  return pControl ? dynamic_cast<CQOToolBar*>(pControl->GetParent()) : nullptr;
}

}  // namespace

// FALSE passes on ids that are not the picker's and controls on bars without a picker.
BOOL CMainFrame::OnListSelectorNotify(UINT nID, CXTPControl* pControl) {
  if (nID != kFamilyCombo && nID != kListCombo && nID != kApplyButton) return FALSE;
  CQOToolBar* owner = OwnerBar(pControl);
  CSymbolListSelector* own = owner ? owner->GetGroupSelector() : nullptr;
  if (!own) return FALSE;
  if (nID == kApplyButton) {
    CListID list;
    own->GetListID(&list);
    if (CWnd* view = GetActiveViewWnd())
      view->SendMessage(QOM_SYMBOL_LIST, reinterpret_cast<WPARAM>(&list), 0);
    return TRUE;
  }
  // The choice is mirrored by index, which relies on the pickers holding their entries in the same
  // order. A missing combo gives -1.
  const int family = own->GetFamilyCombo() ? own->GetFamilyCombo()->GetCurSel() : -1;
  const int list = own->GetListCombo() ? own->GetListCombo()->GetCurSel() : -1;
  for (int slot = 0; slot < kFirstSevenToolbars; ++slot) {
    auto* bar = dynamic_cast<CQOToolBar*>(GetToolBarSlot(slot));
    CSymbolListSelector* selector = bar ? bar->GetGroupSelector() : nullptr;
    if (!selector) continue;
    if (nID == kFamilyCombo) {
      // The owner's family combo already shows the choice, so the owner only reacts to the change
      // while the others are set to the same index.
      if (bar == owner)
        selector->OnFamilyChanged(selector->GetFamilyCombo(), FALSE);
      else
        selector->SelectFamily(family);
    } else if (bar != owner) {
      // The owner is skipped, as its list combo already has the choice.
      selector->SelectList(list);
    }
    bar->RedrawBar();
  }
  return TRUE;
}

void CMainFrame::SyncToolbarLists(BOOL bReset) {
  CPageViewWnd* view = DYNAMIC_DOWNCAST(CPageViewWnd, GetActiveViewWnd());
  for (int slot = 0; slot < kFirstSevenToolbars; ++slot) {
    auto* bar = dynamic_cast<CQOToolBar*>(GetToolBarSlot(slot));
    CSymbolListSelector* selector = bar ? bar->GetGroupSelector() : nullptr;
    if (!selector) continue;
    // A reset reloads the lists but does not select the pane's list; that takes a call with bReset
    // off.
    if (bReset) {
      selector->ReloadUserLists(TRUE);
      selector->ReloadKind6Lists(TRUE);
    } else {
      // An active view that is not a page view counts as mode 0 without a list.
      selector->SyncToPane(view ? view->GetFrameMode() : 0, view ? view->GetFrameList() : nullptr);
    }
    bar->RedrawBar();
  }
}

// Does what SyncToolbarLists does without a reset, but with the mode and list handed in by the
// caller instead of those of the active view.
void CMainFrame::NotifyModeToolStrips(int nMode, const CListID* pList) {
  for (int slot = 0; slot < kFirstSevenToolbars; ++slot) {
    auto* bar = dynamic_cast<CQOToolBar*>(GetToolBarSlot(slot));
    CSymbolListSelector* selector = bar ? bar->GetGroupSelector() : nullptr;
    if (!selector) continue;
    selector->SyncToPane(nMode, pList);
    bar->RedrawBar();
  }
}
