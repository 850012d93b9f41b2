#pragma once
// The geometry of one page: its size and the rectangles of its areas, without pane content.
// The split window lays it out, a new page starts from it, and layout files keep it alone
// (root element `Layout`, version 100).

#include "qo/document/PageFramework.h"
#include "qoUI/Area.h"
#include "win/Types.h"

class CDC;
class CPageItem;
class IAttrSet;

class CPageArea : public CArea, public IPageLayout {
 public:
  static constexpr int kLayoutVersion = 100;

  // Bar 2, border 1, minimum size 1, size 0 x 0, no areas.
  CPageArea();

  // Size and count of the page; rectangle i from the current mode record of area i (areas
  // without one keep their old rectangle).
  void LoadFromPage(const CPageItem& page) override;
  // One area over the whole size, inside the border.
  void SetClientSize(int cx, int cy);

  BOOL IsEmpty() const { return m_size.cx == 0; }
  // No range check: callers keep i below the count.
  const CRect& GetAreaRect(int i) const { return m_rect[i]; }

  // The layout element; FALSE on any missing or bad value (the area then holds what was read so
  // far). Callers check IsValid afterwards.
  BOOL Load(IAttrSet* pSet) override;
  BOOL Save(IAttrSet* pSet) const override;
  BOOL IsValid() const override { return CArea::IsValid(); }

  // The preview: outlines of the areas scaled into the target rectangle on white. TRUE.
  BOOL Draw(CDC* pDC, const CRect& target) const override;
};

// The layout new pages start from; while it has no size, a new page is one area of 1000 x 1000.
CPageArea& GetDefaultPageArea();
