#include "qo/chart/TANewsWnd.h"

#include "qo/base/AppWnd.h"
#include "qo/chart/ChartDetail.h"
#include "qo/chart/TABaseWnd.h"
#include "qo/chart/TANewsListWnd.h"
#include "qo/document/ColorScheme.h"
#include "qo/base/MainFrameHost.h"
#include "qo/mode/ModeData.h"
#include "qoUI/FlatScrollbar.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Dc.h"

IMPLEMENT_DYNAMIC(CTANewsWnd, CWnd)

namespace {
using chart::detail::kSlotBackground;
// The scroll bar's style bits as the panel creates it (vertical, flat).
constexpr DWORD kScrollBarStyle = 0x301;
}  // namespace

CTANewsWnd::CTANewsWnd() : CTANewsWnd(std::make_unique<CTANewsListWnd>()) {}

CTANewsWnd::CTANewsWnd(std::unique_ptr<CTANewsListWnd> pList)
    : m_pScrollBar(std::make_unique<CFlatScrollbar>()), m_pList(std::move(pList)) {
  if (!m_pList) m_pList = std::make_unique<CTANewsListWnd>();
}

CTANewsWnd::~CTANewsWnd() {
  // The children go before the panel's window.
  if (m_pList && m_pList->GetSafeHwnd()) m_pList->DestroyWindow();
  if (m_pScrollBar && m_pScrollBar->GetSafeHwnd()) m_pScrollBar->DestroyWindow();
}

bool CTANewsWnd::SetQuery(const char* symbolId, const char* dateText, int dayCount, int mode) {
  m_strSymbol = symbolId ? symbolId : "";
  m_strDate = dateText ? dateText : "";
  m_nDayCount = dayCount;
  m_nMode = mode;
  m_pList->ReleaseLists();
  const bool replaced = m_pList->SetQuery(symbolId, dateText, dayCount, mode, true, true);
  RecalcLayout();
  return replaced;
}

int CTANewsWnd::OnDataNotify(int nType, const char* text) {
  const bool headlines = m_nMode == 0 || m_nMode == 2;
  bool changed = false;
  switch (nType) {
    case MVS_DirectoryChange:
    case MVS_NewsProviderChange:
    case MVS_NewsTickList:
      if (headlines)
        changed = m_pList->SetQuery(m_strSymbol.c_str(), m_strDate.c_str(), m_nDayCount, m_nMode,
                                    true, false);
      break;
    case MVS_NewsTick:
      if (headlines && text) changed = m_pList->AddPushedHeadline(text);
      break;
    case MVS_StockNewsHeadline:
      changed = m_pList->SetQuery(m_strSymbol.c_str(), m_strDate.c_str(), m_nDayCount, m_nMode,
                                  false, true);
      break;
    default:
      break;
  }
  if (changed) {
    if (m_pList->GetSafeHwnd()) m_pList->Invalidate(FALSE);
    if (GetSafeHwnd()) Invalidate(FALSE);
  }
  return changed ? 1 : 0;
}

int CTANewsWnd::OnKeyDown(int nKey, int /*nRepeat*/, int /*nFlags*/) {
  switch (nKey) {
    case VK_RETURN:
      m_pList->OpenSelected();
      return 1;
    case VK_UP:
      m_pList->Scroll(CTANewsListWnd::kSelectPrevious, 0);
      SyncScrollBar();
      return 1;
    case VK_DOWN:
      m_pList->Scroll(CTANewsListWnd::kSelectNext, 0);
      SyncScrollBar();
      return 1;
    default:
      return 0;
  }
}

void CTANewsWnd::Clear() {
  m_pList->Clear();
  if (m_pList->GetSafeHwnd()) m_pList->Invalidate(FALSE);
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CTANewsWnd::OnFontChanged() {
  m_pList->UpdateRowHeight();
  RecalcLayout();
  if (GetSafeHwnd()) Invalidate(FALSE);
  m_pList->RefreshColumns();
}

void CTANewsWnd::OnColorChanged() {
  if (m_pScrollBar->GetSafeHwnd()) m_pScrollBar->ColorSetChange(FrameColorStyle());
  if (GetSafeHwnd()) Invalidate(FALSE);
  if (m_pList->GetSafeHwnd()) m_pList->Invalidate(FALSE);
}

void CTANewsWnd::Print(CDC* pDC, int nScale) {
  if (!pDC || !GetSafeHwnd() || !m_pList->GetSafeHwnd()) return;
  auto printChild = [&](CWnd* child, auto paint) {
    CRect rc;
    child->GetWindowRect(&rc);
    ScreenToClient(&rc);
    pDC->OffsetViewportOrg(nScale * rc.left, nScale * rc.top);
    paint();
    pDC->OffsetViewportOrg(-nScale * rc.left, -nScale * rc.top);
  };
  printChild(m_pList.get(), [&] { m_pList->Paint(pDC); });
  CRect client;
  GetClientRect(&client);
  if (NeedsScrollBar(client.Width(), client.Height()) && m_pScrollBar->GetSafeHwnd())
    printChild(m_pScrollBar.get(), [&] { m_pScrollBar->Printing(pDC); });
}

void CTANewsWnd::RecalcLayout() {
  if (!GetSafeHwnd()) return;
  CRect rc;
  GetClientRect(&rc);
  Layout(rc.Width(), rc.Height());
}

void CTANewsWnd::Layout(int cx, int cy) {
  if (!m_pList->GetSafeHwnd() || !m_pScrollBar->GetSafeHwnd()) return;
  if (m_pList->NeedsScrollBar(cx, cy) && !IsFrameDispModeTwo(this)) {
    m_pList->MoveWindow(0, 0, cx - kScrollBarWidth, cy);
    m_pScrollBar->MoveWindow(cx - kScrollBarWidth, 0, kScrollBarWidth, cy);
    m_pScrollBar->ShowWindow(SW_SHOW);
    UpdateScrollBar(0, m_pList->GetRowCount() - 1, m_pList->GetFirstRow(),
                    m_pList->GetVisibleRowCount(cy));
    m_pScrollBar->ColorSetChange(FrameColorStyle());
  } else {
    m_pList->MoveWindow(0, 0, cx, cy);
    m_pScrollBar->ShowWindow(SW_HIDE);
  }
}

bool CTANewsWnd::NeedsScrollBar(int cx, int cy) { return m_pList->NeedsScrollBar(cx, cy); }

void CTANewsWnd::UpdateScrollBar(int nMin, int nMax, int nPos, int nPage) {
  if (!m_pScrollBar->GetSafeHwnd()) return;
  SCROLLINFO si{};
  si.cbSize = sizeof(SCROLLINFO);
  si.fMask = SIF_DISABLENOSCROLL;
  if (nMin != -1 && nMax != -1) {
    si.fMask |= SIF_RANGE;
    si.nMin = nMin;
    si.nMax = nMax;
  }
  if (nPos != -1) {
    si.fMask |= SIF_POS;
    si.nPos = nPos;
  }
  if (nPage != 0 && nPage != -1) {
    si.fMask |= SIF_PAGE;
    si.nPage = static_cast<UINT>(nPage);
  }
  m_pScrollBar->SetScrollInfo(&si, TRUE);
  m_pScrollBar->Invalidate(FALSE);
}

void CTANewsWnd::SyncScrollBar() {
  UpdateScrollBar(0, m_pList->GetRowCount() - 1, m_pList->GetFirstRow(),
                  m_pList->GetVisibleRowCount());
}

CStockKey* CTANewsWnd::GetStockKey() {
  auto* chart = dynamic_cast<CTABaseWnd*>(GetParent());
  return chart ? chart->GetStockKey() : nullptr;
}

CColorScheme* CTANewsWnd::GetColorTable() const {
  if (m_pColorScheme) return m_pColorScheme;
  auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(const_cast<CTANewsWnd*>(this)));
  return frame ? frame->GetColorTable() : nullptr;
}

int CTANewsWnd::FrameColorStyle() const {
  CColorScheme* colors = GetColorTable();
  return colors ? colors->GetStyle() : 0;
}

// ---- Handlers ----

BOOL CTANewsWnd::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= WS_CLIPCHILDREN;
  if (!cs.lpszClass) cs.lpszClass = AfxRegisterWndClass(0, nullptr, nullptr, nullptr);
  return CWnd::PreCreateWindow(cs);
}

int CTANewsWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  const CRect empty;
  if (!m_pList->Create(this, empty, kListId)) return -1;
  if (!m_pScrollBar->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | kScrollBarStyle, empty, this,
                            kScrollBarId, 1, FrameColorStyle()))
    return -1;
  m_pList->InitColumns();
  return 0;
}

void CTANewsWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  Layout(cx, cy);
  Invalidate(FALSE);
}

void CTANewsWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, GetSchemeColor(GetColorTable(), kSlotBackground));
}

void CTANewsWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pScrollBar*/) {
  CRect rc;
  GetClientRect(&rc);
  if (!NeedsScrollBar(rc.Width(), rc.Height())) return;
  int kind = -1;
  switch (nSBCode) {
    case SB_LINEUP:
      kind = CTANewsListWnd::kScrollLineUp;
      break;
    case SB_LINEDOWN:
      kind = CTANewsListWnd::kScrollLineDown;
      break;
    case SB_PAGEUP:
      kind = CTANewsListWnd::kScrollPageUp;
      break;
    case SB_PAGEDOWN:
      kind = CTANewsListWnd::kScrollPageDown;
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      kind = CTANewsListWnd::kScrollTo;
      break;
    default:
      return;
  }
  m_pList->Scroll(kind, static_cast<int>(nPos));
  SyncScrollBar();
}
