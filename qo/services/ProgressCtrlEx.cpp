#include "qo/services/ProgressCtrlEx.h"

#include <algorithm>
#include <chrono>

#include "win/Dc.h"
#include "win/Gdi.h"

namespace {

// The bar's own messages: what each does to the bar.
struct OwnMessage {
  UINT message;
  void (*apply)(CProgressCtrlEx& bar, progressbar::Model& m, WPARAM w, LPARAM l);
};

}  // namespace

CProgressCtrlEx::CProgressCtrlEx(int nBlocks, int nPosition)
    : m_clrBack(GetSysColor(COLOR_BTNFACE)), m_model(progressbar::MakeModel(nBlocks, nPosition)) {}

CProgressCtrlEx::~CProgressCtrlEx() {
  StopAnimation();
  ReleaseBackBuffer();
  if (GetSafeHwnd()) DestroyWindow();
}

BOOL CProgressCtrlEx::Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID) {
  if (!CWnd::Create(nullptr, "ProgressCtrlEx", dwStyle, rect, pParent, nID)) return FALSE;
  RecalcGeometry();
  return TRUE;
}

BOOL CProgressCtrlEx::TakeOverControl(CWnd* pParent, UINT nID) {
  if (!pParent || !pParent->GetSafeHwnd()) return FALSE;
  CWnd* placeholder = pParent->GetDlgItem(static_cast<int>(nID));
  if (!placeholder) return FALSE;
  CRect rect;
  placeholder->GetWindowRect(&rect);
  pParent->ScreenToClient(&rect);
  const BOOL visible = placeholder->IsWindowVisible();
  placeholder->DestroyWindow();
  return Create(WS_CHILD | (visible ? WS_VISIBLE : 0), rect, pParent, nID);
}

void CProgressCtrlEx::RecalcGeometry() {
  CRect client;
  if (GetSafeHwnd()) GetClientRect(&client);
  progressbar::RecalcGeometry(m_model, client);
}

void CProgressCtrlEx::SetMode(int nMode) {
  StopAnimation();
  progressbar::SetMode(m_model, nMode);
}

void CProgressCtrlEx::SetState(int nRunKind) { progressbar::SetState(m_model, nRunKind); }
void CProgressCtrlEx::SetStepMode(int nStepKind) { progressbar::SetStepMode(m_model, nStepKind); }
void CProgressCtrlEx::ResetPosition() { progressbar::ResetPosition(m_model); }

BOOL CProgressCtrlEx::StartAnimation() {
  if (m_model.mode != progressbar::kModeBusy) return FALSE;
  StopAnimation();
  if (!GetSafeHwnd()) return FALSE;
  auto shared = std::make_shared<Shared>();
  const HWND hWnd = GetSafeHwnd();
  const int interval = std::max(1, m_nStepInterval);
  try {
    std::thread([shared, hWnd, interval] {
      std::unique_lock<std::mutex> lock(shared->lock);
      while (!shared->wake.wait_for(lock, std::chrono::milliseconds(interval),
                                    [&] { return shared->stop; }))
        ::PostMessage(hWnd, kStepMessage, 0, 0);
      shared->ended = true;
      shared->wake.notify_all();
    }).detach();
  } catch (...) {
    return FALSE;
  }
  m_pShared = std::move(shared);
  return TRUE;
}

void CProgressCtrlEx::StopAnimation() {
  if (!m_pShared) return;
  std::shared_ptr<Shared> shared = std::move(m_pShared);
  std::unique_lock<std::mutex> lock(shared->lock);
  shared->stop = true;
  shared->wake.notify_all();
  // A thread that does not end in time is let go: it only posts, and owns what it shares.
  shared->wake.wait_for(lock, std::chrono::milliseconds(2 * std::max(1, m_nStepInterval)),
                        [&] { return shared->ended; });
}

BOOL CProgressCtrlEx::IsAnimating() const { return m_pShared != nullptr; }

void CProgressCtrlEx::Step() {
  progressbar::Step(m_model);
  if (GetSafeHwnd()) Invalidate(FALSE);
}

BOOL CProgressCtrlEx::HandleOwnMessage(UINT message, WPARAM w, LPARAM l) {
  using progressbar::Model;
  static const OwnMessage kTable[] = {
      {kSetBlocks, [](CProgressCtrlEx& b, Model& m, WPARAM w, LPARAM) {
         m.blocks = std::max(1, static_cast<int>(w));
         b.RecalcGeometry();
       }},
      {kSetPosition, [](CProgressCtrlEx&, Model& m, WPARAM w, LPARAM) { m.position = static_cast<int>(w); }},
      {kSetGap, [](CProgressCtrlEx& b, Model& m, WPARAM w, LPARAM) {
         m.gap = static_cast<int>(w);
         b.RecalcGeometry();
       }},
      {kSetStepInterval, [](CProgressCtrlEx& b, Model&, WPARAM w, LPARAM) { b.m_nStepInterval = static_cast<int>(w); }},
      {kSetRange, [](CProgressCtrlEx&, Model& m, WPARAM w, LPARAM l) {
         m.rangeMin = static_cast<int>(w);
         m.rangeMax = static_cast<int>(l);
       }},
      {kSetModeMsg, [](CProgressCtrlEx& b, Model&, WPARAM w, LPARAM) { b.SetMode(static_cast<int>(w)); }},
      {kStartMsg, [](CProgressCtrlEx& b, Model&, WPARAM, LPARAM) { b.StartAnimation(); }},
      {kStopMsg, [](CProgressCtrlEx& b, Model&, WPARAM, LPARAM) { b.StopAnimation(); }},
      {kStepMsg, [](CProgressCtrlEx& b, Model&, WPARAM, LPARAM) { b.Step(); }},
      {kSetStateMsg, [](CProgressCtrlEx& b, Model&, WPARAM w, LPARAM) { b.SetState(static_cast<int>(w)); }},
      {kSetStepModeMsg, [](CProgressCtrlEx& b, Model&, WPARAM w, LPARAM) { b.SetStepMode(static_cast<int>(w)); }},
      {kSetStepsPerBlock, [](CProgressCtrlEx& b, Model& m, WPARAM w, LPARAM) {
         m.stepsPerBlock = static_cast<int>(w);
         b.SetStepMode(m.stepKind);
       }},
      {kSetBackColor, [](CProgressCtrlEx& b, Model&, WPARAM w, LPARAM) { b.m_clrBack = static_cast<COLORREF>(w); }},
      {kSetBlockFill, [](CProgressCtrlEx& b, Model&, WPARAM w, LPARAM) { b.m_clrSegment = static_cast<COLORREF>(w); }},
      {kSetBlockBorder, [](CProgressCtrlEx& b, Model&, WPARAM w, LPARAM) { b.m_clrSegmentBorder = static_cast<COLORREF>(w); }},
      {kSetActiveFill, [](CProgressCtrlEx& b, Model&, WPARAM w, LPARAM) { b.m_clrLit = static_cast<COLORREF>(w); }},
      {kSetActiveBorder, [](CProgressCtrlEx& b, Model&, WPARAM w, LPARAM) { b.m_clrLitBorder = static_cast<COLORREF>(w); }},
      {kRecalcMsg, [](CProgressCtrlEx& b, Model&, WPARAM, LPARAM) { b.RecalcGeometry(); }},
      {kResetMsg, [](CProgressCtrlEx& b, Model&, WPARAM, LPARAM) { b.ResetPosition(); }},
      {kSetSystemBack, [](CProgressCtrlEx& b, Model&, WPARAM w, LPARAM) {
         b.m_bSystemBack = w != 0;
         if (b.m_bSystemBack) b.m_clrBack = GetSysColor(COLOR_BTNFACE);
       }},
  };
  for (const OwnMessage& own : kTable) {
    if (own.message != message) continue;
    own.apply(*this, m_model, w, l);
    // Every message but the interval, range, start, stop, recalculation and reset repaints.
    const bool quiet = message == kSetStepInterval || message == kSetRange ||
                       message == kStartMsg || message == kStopMsg || message == kRecalcMsg ||
                       message == kResetMsg || message == kSetModeMsg ||
                       message == kSetStateMsg || message == kSetStepModeMsg ||
                       message == kSetStepsPerBlock;
    if (!quiet && GetSafeHwnd()) Invalidate();
    return TRUE;
  }
  return FALSE;
}

BOOL CProgressCtrlEx::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == kStepMessage) {
    // A step that was on its way when the animation stopped is dropped.
    if (m_pShared) Step();
    *pResult = 0;
    return TRUE;
  }
  if (HandleOwnMessage(message, wParam, lParam)) {
    *pResult = 0;
    return TRUE;
  }
  return CWnd::OnMessage(message, wParam, lParam, pResult);
}

void CProgressCtrlEx::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  GetClientRect(&m_model.area);
  // Rebuilt at the next paint; the blocks keep their geometry until recalculated.
  ReleaseBackBuffer();
}

void CProgressCtrlEx::OnSysColorChange() {
  CWnd::OnSysColorChange();
  if (!m_bSystemBack) return;
  m_clrBack = GetSysColor(COLOR_BTNFACE);
  Invalidate();
}

void CProgressCtrlEx::ReleaseBackBuffer() {
  if (m_pBackDC && m_pOldBitmap) m_pBackDC->SelectObject(m_pOldBitmap);
  m_pOldBitmap = nullptr;
  m_pBackBitmap.reset();
  m_pBackDC.reset();
}

BOOL CProgressCtrlEx::OnEraseBkgnd(CDC*) { return TRUE; }

void CProgressCtrlEx::FillBackground(CDC* pDC, const CRect& rect) { pDC->FillSolidRect(&rect, m_clrBack); }

void CProgressCtrlEx::DrawBlock(CDC* pDC, const CRect& rect) { pDC->Rectangle(&rect); }

void CProgressCtrlEx::DrawActiveBlock(CDC* pDC, const CRect& rect) {
  CPen pen(PS_SOLID, 0, m_clrLitBorder);
  CBrush brush(m_clrLit);
  CPen* oldPen = pDC->SelectObject(&pen);
  CBrush* oldBrush = pDC->SelectObject(&brush);
  pDC->Rectangle(&rect);
  pDC->SelectObject(oldBrush);
  pDC->SelectObject(oldPen);
}

void CProgressCtrlEx::DrawPartialBlock(CDC* pDC, const CRect& rect, int nWidth) {
  CRect part = rect;
  part.DeflateRect(1, 1);
  part.right = std::min(rect.left + 1 + nWidth, rect.right - 1);
  if (part.right > part.left) pDC->FillSolidRect(&part, m_clrLit);
}

void CProgressCtrlEx::OnPaint() {
  CPaintDC dc(this);
  CWnd* parent = GetParent();
  if (parent && parent->IsIconic()) return;
  const CRect& area = m_model.area;
  if (area.IsRectEmpty()) return;
  if (!m_pBackDC) {
    auto memDC = std::make_unique<CDC>();
    auto bitmap = std::make_unique<CBitmap>();
    if (!memDC->CreateCompatibleDC(&dc) ||
        !bitmap->CreateCompatibleBitmap(&dc, area.Width(), area.Height()))
      return;
    m_pOldBitmap = memDC->SelectObject(bitmap.get());
    m_pBackDC = std::move(memDC);
    m_pBackBitmap = std::move(bitmap);
  }
  CDC* mem = m_pBackDC.get();
  FillBackground(mem, CRect(0, 0, area.Width(), area.Height()));
  CPen pen(PS_SOLID, 0, m_clrSegmentBorder);
  CBrush brush(m_clrSegment);
  CPen* oldPen = mem->SelectObject(&pen);
  CBrush* oldBrush = mem->SelectObject(&brush);
  const progressbar::Fill fill = progressbar::FillOf(m_model);
  for (int i = 0; i < m_model.blocks; ++i) {
    const CRect block = progressbar::BlockRect(m_model, i);
    const bool active = fill.single ? i == fill.active : i <= fill.lastActive;
    if (active)
      DrawActiveBlock(mem, block);
    else
      DrawBlock(mem, block);
    if (!fill.single && i == fill.lastActive + 1 && fill.partialWidth != 0)
      DrawPartialBlock(mem, block, static_cast<int>(fill.partialWidth));
  }
  mem->SelectObject(oldBrush);
  mem->SelectObject(oldPen);
  if (!m_strText.empty()) {
    CRect text(0, 0, area.Width(), area.Height());
    mem->SetBkMode(TRANSPARENT);
    mem->DrawText(m_strText.c_str(), -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  dc.BitBlt(0, 0, area.Width(), area.Height(), mem, 0, 0, SRCCOPY);
}

void CProgressCtrlEx::OnDestroy() {
  StopAnimation();
  ReleaseBackBuffer();
  CWnd::OnDestroy();
}
