/*
 * Tells the user which link group the pane belongs to. The constructor settles the number before
 * anything is shown: it takes the current record's sync ID, or picks a free index and gives it to
 * the area's records. OnInitDialog then builds the controls around that number.
 */
#include "qo/pane/PaneLinkDlg.h"

#include <cstdio>
#include <string>

#include "qo/pane/PageItem.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneShared.h"
#include "qo/pane/PaneFrame.h"
#include "qo/pane/PaneRecord.h"
#include "win/ButtonTexts.h"

namespace {

using pane::shared::kDialogStyle;

// The dialog texts (Taiwan edition).
constexpr char kLinkCaption[] = "連動設定";
constexpr char kLinkText[] = "此視窗已加入連動群組 %d。";

}  // namespace

CPaneLinkDlg::CPaneLinkDlg(CPageViewWnd* pView, CPaneFrame* pFrame)
    : CDialog(kTemplateId, pView), m_pFrame(pFrame) {
  SetTemplate(kDialogStyle, 160, 60, kLinkCaption);
  CAreaEntry* area = pFrame ? pFrame->GetAreaEntry() : nullptr;
  CPaneRecord* record = area ? area->GetCurrentRecord() : nullptr;
  if (!record) return;
  m_nLinkIndex = record->GetSyncID();
  // An ID of 0 or more means the pane is linked already; its group is shown and nothing changes.
  if (m_nLinkIndex >= 0) return;
  CPageItem* page = pFrame->GetActivePageItem();
  m_nLinkIndex = page ? page->FindFreeLinkIndex() : -1;
  if (m_nLinkIndex < 0) return;
  // The area's records share the index, so the link holds whichever of them is current.
  for (auto& mode : area->m_records) mode->SetSyncID(m_nLinkIndex);
  pFrame->Invalidate();
}

BOOL CPaneLinkDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  char text[128];
  // Indexes count from 0 and the text from 1: index 2 reads as group 3.
  std::snprintf(text, sizeof(text), kLinkText, m_nLinkIndex + 1);
  m_text.Create(text, WS_CHILD | WS_VISIBLE | SS_LEFT, rc(7, 7, 153, 27), this, 0xFFFF);
  m_btnOk.Create(win::kOkText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                 rc(46, 38, 96, 52), this, IDOK);
  m_btnCancel.Create(win::kCancelText, WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc(103, 38, 153, 52),
                     this, IDCANCEL);
  return TRUE;
}
