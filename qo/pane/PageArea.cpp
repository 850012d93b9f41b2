#include "qo/pane/PageArea.h"

#include "qo/pane/PageItem.h"
#include "qo/pane/PaneRecord.h"
#include "qoUtil/AttrSet.h"
#include "win/Dc.h"
#include "win/Gdi.h"

CPageArea& GetDefaultPageArea() {
  static CPageArea area;
  return area;
}

CPageArea::CPageArea() {
  m_nBar = 2;
  m_nBorder = 1;
  m_nMinSize = 1;
  m_size = CSize(0, 0);
  m_nCount = 0;
}

void CPageArea::LoadFromPage(const CPageItem& page) {
  m_size = page.GetSize();
  m_nCount = page.GetPaneNo();
  for (int i = 0; i < m_nCount && i < QO_AREA_MAX_PANES; ++i) {
    if (const CPaneRecord* pRecord = page.GetPaneModeData(i)) m_rect[i] = pRecord->GetRect();
  }
}

void CPageArea::SetClientSize(int cx, int cy) {
  m_size = CSize(cx, cy);
  m_nCount = 1;
  m_rect[0] = CRect(0, 0, cx, cy);
  m_rect[0].DeflateRect(m_nBorder, m_nBorder);
}

BOOL CPageArea::Load(IAttrSet* pSet) {
  if (!pSet) return FALSE;
  int nVersion = 0;
  if (!pSet->GetAttrInt("Version", nVersion) || nVersion != kLayoutVersion) return FALSE;
  m_size = CSize(0, 0);
  m_nCount = 0;
  try {
    CSize size;
    int nCount = 0;
    {
      CAttrSetPtr param(pSet->GetChild("Param"));
      if (!param) return FALSE;
      CAttrSetHelper h(param.get());
      h.GetAttr("Size", size);
      h.GetAttr("PaneNo", nCount);
    }
    if (size.cx <= 0 || size.cy <= 0 || nCount < 1 || nCount > QO_AREA_MAX_PANES) return FALSE;
    m_size = size;
    for (int i = 0; i < nCount; ++i) {
      CAttrSetPtr pane(pSet->GetChildByKey("Pane", "Index", std::to_string(i)));
      if (!pane) return FALSE;
      CRect rect;
      CAttrSetHelper(pane.get()).GetAttr("Rect", rect);
      if (rect.IsRectEmpty()) return FALSE;
      m_rect[i] = rect;
      m_nCount = i + 1;
    }
    return TRUE;
  } catch (const CAttrSetException&) {
    return FALSE;
  }
}

BOOL CPageArea::Save(IAttrSet* pSet) const {
  if (!pSet) return FALSE;
  try {
    CAttrSetHelper(pSet).SetAttr("Version", kLayoutVersion);
    {
      CAttrSetPtr param(pSet->GetChild("Param"));
      if (!param) return FALSE;
      CAttrSetHelper h(param.get());
      h.SetAttr("Size", m_size);
      h.SetAttr("PaneNo", m_nCount);
    }
    for (int i = 0; i < m_nCount && i < QO_AREA_MAX_PANES; ++i) {
      CAttrSetPtr pane(pSet->GetChildByKey("Pane", "Index", std::to_string(i)));
      if (!pane) return FALSE;
      CAttrSetHelper(pane.get()).SetAttr("Rect", m_rect[i]);
    }
    return TRUE;
  } catch (const CAttrSetException&) {
    return FALSE;
  }
}

BOOL CPageArea::Draw(CDC* pDC, const CRect& target) const {
  if (!pDC) return TRUE;
  pDC->FillSolidRect(&target, RGB(255, 255, 255));
  CPen pen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  CPen* pOldPen = pDC->SelectObject(&pen);

  int nRight = 0;
  int nBottom = 0;
  for (int i = 0; i < m_nCount && i < QO_AREA_MAX_PANES; ++i) {
    if (i == 0 || m_rect[i].right > nRight) nRight = m_rect[i].right;
    if (i == 0 || m_rect[i].bottom > nBottom) nBottom = m_rect[i].bottom;
  }
  // Page units per target pixel; a zero-sized target or page draws nothing but the white.
  const double sx = target.Width() > 0 ? static_cast<double>(nRight) / target.Width() : 0.0;
  const double sy = target.Height() > 0 ? static_cast<double>(nBottom) / target.Height() : 0.0;
  if (sx > 0.0 && sy > 0.0) {
    auto X = [&](int x) { return static_cast<int>(x / sx) + target.left; };
    auto Y = [&](int y) { return static_cast<int>(y / sy) + target.top; };
    for (int i = 0; i < m_nCount && i < QO_AREA_MAX_PANES; ++i) {
      const CRect& rc = m_rect[i];
      // Inner areas reach into the bar on their right and bottom; the outer ones stop a border
      // short of the page edge.
      const int dx = rc.right != nRight ? m_nBar : -m_nBorder;
      const int dy = rc.bottom != nBottom ? m_nBar : -m_nBorder;
      pDC->MoveTo(X(rc.right + dx), Y(rc.top));
      pDC->LineTo(X(rc.left), Y(rc.top));
      pDC->LineTo(X(rc.left), Y(rc.bottom + dy));
      pDC->LineTo(X(rc.right + dx), Y(rc.bottom + dy));
      pDC->LineTo(X(rc.right + dx), Y(rc.top));
    }
  }
  pDC->SelectObject(pOldPen);
  return TRUE;
}
