#include "qo/services/ProgressCtrlEx.h"

#include <algorithm>
#include <chrono>

#include "win/Dc.h"
#include "win/Gdi.h"

CProgressCtrlEx::CProgressCtrlEx(int nSegments, int) : m_nSegments(std::max(1, nSegments)) {}

CProgressCtrlEx::~CProgressCtrlEx() {
  StopAnimation();
  if (GetSafeHwnd()) DestroyWindow();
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
  return Create(nullptr, "", WS_CHILD | (visible ? WS_VISIBLE : 0), rect, pParent, nID);
}

BOOL CProgressCtrlEx::StartAnimation() {
  if (IsAnimating()) return TRUE;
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
  const int step = m_nStepMode > 0 ? m_nStepMode : 1;
  if (m_nMode == 1 && m_nState != 2) {
    // Back and forth.
    m_nPosition += m_nDirection * step;
    if (m_nPosition >= m_nSegments - 1 || m_nPosition <= 0) {
      m_nPosition = std::clamp(m_nPosition, 0, m_nSegments - 1);
      m_nDirection = -m_nDirection;
    }
  } else {
    const int span = m_nMode == 1 ? m_nSegments : m_nSegments + 1;
    m_nPosition = (m_nPosition + step) % span;
  }
  if (GetSafeHwnd()) Invalidate(FALSE);
}

BOOL CProgressCtrlEx::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == kStepMessage) {
    // A step that was on its way when the animation stopped is dropped.
    if (m_pShared) Step();
    *pResult = 0;
    return TRUE;
  }
  return CWnd::OnMessage(message, wParam, lParam, pResult);
}

BOOL CProgressCtrlEx::OnEraseBkgnd(CDC*) { return TRUE; }

void CProgressCtrlEx::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
  const int width = client.Width() / m_nSegments;
  for (int i = 0; i < m_nSegments && width > 0; ++i) {
    const bool lit = m_nMode == 1 ? i == m_nPosition : i < m_nPosition;
    CRect seg(client.left + i * width, client.top, client.left + (i + 1) * width, client.bottom);
    seg.DeflateRect(1, 1);
    dc.FillSolidRect(&seg, lit ? m_clrLit : m_clrSegment);
    CPen pen(PS_SOLID, 1, lit ? m_clrLitBorder : m_clrSegmentBorder);
    CPen* old = dc.SelectObject(&pen);
    CBrush* oldBrush = static_cast<CBrush*>(dc.SelectStockObject(NULL_BRUSH));
    dc.Rectangle(&seg);
    dc.SelectObject(oldBrush);
    dc.SelectObject(old);
  }
  if (!m_strText.empty()) {
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(m_strText.c_str(), -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
}

void CProgressCtrlEx::OnDestroy() {
  StopAnimation();
  CWnd::OnDestroy();
}
