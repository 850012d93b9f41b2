#include "qo/session/MsgHistoryDlg.h"

#include <algorithm>

#include "qo/session/MsgRecord.h"
#include "win/ButtonTexts.h"
#include "win/Module.h"

namespace {

constexpr UINT kTimeCaption = 38994;
constexpr UINT kTitleCaption = 38995;
constexpr UINT kNoItemsText = 37474;
constexpr UINT kNoGroupByText = 37473;
// The dialog's caption, kept under the template's id.
constexpr UINT kCaptionText = 238;
constexpr int kTitleWidth = 300;
constexpr int kTimeWidth = 140;

}  // namespace

CMsgHistoryDlg::CMsgHistoryDlg(CWnd* pParent)
    : CDialog(IDD, pParent), m_pGrid(std::make_unique<CXTPReportControl>()) {
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX, 300, 200,
              win::LoadStringText(kCaptionText));
}

CMsgHistoryDlg::~CMsgHistoryDlg() = default;

BOOL CMsgHistoryDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CRect client;
  GetClientRect(&client);
  if (!m_pGrid->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, CRect(0, 0, 10, 10), this,
                       kGrid)) {
    EndDialog(IDCANCEL);
    return FALSE;
  }
  m_btnOK.Create(win::kOkText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                 CRect(0, 0, 10, 10), this, IDOK);
  m_btnLink.Create("", WS_CHILD | WS_TABSTOP, CRect(0, 0, 10, 10), this, kLinkButton);
  m_btnLink.ShowWindow(SW_HIDE);
  m_btnLink.EnableWindow(FALSE);

  CXTPReportPaintManager* paint = m_pGrid->GetPaintManager();
  paint->m_nHorizontalGridStyle = xtpReportGridSolid;
  paint->m_nVerticalGridStyle = xtpReportGridNoLines;
  paint->m_strNoItems = win::LoadStringText(kNoItemsText);
  paint->m_strNoGroupBy = win::LoadStringText(kNoGroupByText);
  m_pGrid->AddColumn(
      new CXTPReportColumn(kTitleColumn, win::LoadStringText(kTitleCaption), kTitleWidth));
  CXTPReportColumn* time = m_pGrid->AddColumn(
      new CXTPReportColumn(kTimeColumn, win::LoadStringText(kTimeCaption), kTimeWidth));
  m_pGrid->GetColumns()->GetGroupsOrder()->Add(time);
  m_pGrid->GetColumns()->SetSortColumn(time, TRUE);

  CHistoryMessageList messages;
  LoadMessages(messages);
  if (!messages.empty()) AddMessages(messages);
  LayOut(client.Width(), client.Height());
  return TRUE;
}

BOOL CMsgHistoryDlg::AddMessages(CHistoryMessageList& messages) {
  if (!m_pGrid->GetSafeHwnd()) return FALSE;
  for (auto& message : messages)
    if (message) m_pGrid->AddRecord(new CMsgRecord(std::move(message)));
  messages.clear();
  m_pGrid->Populate();
  return TRUE;
}

void CMsgHistoryDlg::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  LayOut(cx, cy);
}

// The buttons stay at the bottom right, the grid takes the rest.
void CMsgHistoryDlg::LayOut(int cx, int cy) {
  if (!m_pGrid->GetSafeHwnd()) return;
  CRect unit(0, 0, 50, 14);
  MapDialogRect(&unit);
  const int margin = unit.Height() / 2;
  const int buttonW = unit.Width(), buttonH = unit.Height();
  const int buttonTop = cy - margin - buttonH;
  m_btnOK.MoveWindow(cx - margin - buttonW, buttonTop, buttonW, buttonH);
  m_btnLink.MoveWindow(cx - 2 * (margin + buttonW), buttonTop, buttonW, buttonH);
  m_pGrid->MoveWindow(margin, margin, std::max(0, cx - 2 * margin),
                      std::max(0, buttonTop - 2 * margin));
}
