/*
 * Keeps a child window fitted to a resizable dialog from creation to destruction, reaching it
 * through the virtual MakeWindow, GetWindow and DropWindow because its type is known to the
 * derived class alone. A child that fails to be made leaves the frame open but empty, so the later
 * handlers test for null.
 */
#include "qo/quicktrade/QuickTradeFrameBase.h"

#include "QOLog/QOLog.h"
#include "qo/base/AppLog.h"
#include "qo/base/Messages.h"
#include "qo/quicktrade/QuickTradeFrameDlg3.h"
#include "win/Module.h"

namespace {
// The template's size in dialog units; the window's client area is the frame's.
constexpr int kQtfbDluWidth = 200;
constexpr int kQtfbDluHeight = 200;
}  // namespace

CQuickTradeFrameBase::CQuickTradeFrameBase(UINT nIDTemplate, CWnd* pParent, UINT nTitle)
    : CXTResizeDialog(nIDTemplate, pParent) {
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX |
                  WS_CLIPCHILDREN,
              kQtfbDluWidth, kQtfbDluHeight, win::LoadStringText(nTitle));
}

CQuickTradeFrameBase::~CQuickTradeFrameBase() = default;

BOOL CQuickTradeFrameBase::CreateFrame() { return Create(m_nIDHelp, m_pParentWnd); }

BOOL CQuickTradeFrameBase::OnInitDialog() {
  CXTResizeDialog::OnInitDialog();
  // The platform has no icon images: the dialog keeps the desktop's.
  ModifyStyle(WS_MAXIMIZEBOX, 0);
  if (CWnd* wnd = MakeWindow()) {
    CRect rc;
    GetClientRect(&rc);
    wnd->MoveWindow(&rc);
  } else {
    QoLog().Write(QOLOG_ERROR, "CQuickTradeFrameDlg::OnInitDialog() the quick-trade window fails");
  }
  return TRUE;
}

void CQuickTradeFrameBase::OnClose() {
  // The wParam is the COrderWindow base pointer, whose address can differ from this; a receiver
  // must cast it back to that type.
  if (m_pParentWnd && m_pParentWnd->GetSafeHwnd())
    m_pParentWnd->PostMessage(QOM_QT_FRAME_CLOSED,
                              reinterpret_cast<WPARAM>(static_cast<COrderWindow*>(this)), 0);
  CXTResizeDialog::OnClose();
}

void CQuickTradeFrameBase::OnDestroy() {
  // The window goes while its C++ object still exists; DropWindow then frees the object.
  if (CWnd* wnd = GetWindow(); wnd && wnd->GetSafeHwnd()) wnd->DestroyWindow();
  DropWindow();
  CXTResizeDialog::OnDestroy();
}

void CQuickTradeFrameBase::OnSize(UINT nType, int cx, int cy) {
  CXTResizeDialog::OnSize(nType, cx, cy);
  if (CWnd* wnd = GetWindow(); wnd && wnd->GetSafeHwnd() && cx > 0 && cy > 0)
    wnd->MoveWindow(0, 0, cx, cy);
}

int CQuickTradeFrameBase::ShowNotice(CWnd* pParent, int& nFlag) {
  // IDOK clears the flag, so later calls return 1 at once. A missing notice also returns 1 but
  // leaves the flag set, so the next call asks again.
  if (!nFlag) return 1;
  const INT_PTR result =
      CQuickTradeFrameDlg3::RunHtmlNotice(pParent, kNoticeMessage, "QuickTradeMsg", 0, 1);
  if (result == CQuickTradeFrameDlg3::kNoNotice) return 1;
  if (result != IDOK) return 0;
  nFlag = 0;
  return 1;
}
