// Controls the frame manager makes while a bar of its own loads: the gallery menu 7004.
#include <cstdio>
#include <memory>

#include "qo/app/FrameMgr.h"
#include "qo/frame/QOGalleryItem.h"
#include "toolkit/CommandBar.h"
#include "toolkit/CommandBarsDefines.h"
#include "toolkit/ControlGallery.h"
#include "toolkit/PaintManager.h"
#include "win/Module.h"
#include "win/Wnd.h"

namespace {

constexpr UINT kGalleryFirstItemText = 7003;
constexpr int kGalleryHeight = 125;
constexpr int kGalleryColumns = 3;
constexpr int kGalleryItemHeight = 24;
constexpr int kGalleryNarrowest = 111;
constexpr int kGalleryExtra = 24;
constexpr int kGalleryLastItem = 10;

}  // namespace

CXTPControlGallery* CFrameMgr::CreateGalleryControl(const std::string& caption,
                                                    CXTPCommandBars* pCommandBars) {
  // This width stands when there is no paint manager to measure the caption.
  int w = kGalleryNarrowest;
  if (CXTPPaintManager* pm = XTPPaintManager()) {
    w = pm->GetTextWidth(caption) + XTP_POPUPBAR_MARGIN_LEFT + XTP_POPUPBAR_MARGIN_RIGHT +
        kGalleryExtra;
    // The result is never below 111: a measured 90 is raised to 111, while 112 stays as it is.
    if (w < kGalleryNarrowest + 1) w = kGalleryNarrowest;
  }
  auto* gallery = new CXTPControlGallery;
  gallery->SetID(static_cast<int>(kGalleryControlId));
  gallery->SetCaption(caption.c_str());
  // The extra width of a scroll bar thumb goes to the control only, so the columns, which are
  // computed from w, keep room beside a scroll bar.
  gallery->SetWidth(w + GetSystemMetrics(SM_CXHTHUMB));
  gallery->SetHeight(kGalleryHeight);
  std::shared_ptr<CXTPControlGalleryItems> items =
      CXTPControlGalleryItems::CreateItems(pCommandBars, kGalleryItemsId);
  // The division drops the remainder: a width of 111 gives three columns of 37, and 113 gives the
  // same with two pixels left over.
  items->SetItemSize(CSize(w / kGalleryColumns, kGalleryItemHeight));
  CXTPControlGalleryItem* first =
      items->AddItem(new CQOGalleryItem(1, win::LoadStringText(kGalleryFirstItemText).c_str()));
  // The first item overrides the common size and takes a whole row.
  first->SetSize(CSize(w, kGalleryItemHeight));
  items->AddLabel(caption.c_str());
  // Items 2 to 10 are nine, which fill three rows of three.
  for (int i = 2; i <= kGalleryLastItem; ++i) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", i);
    items->AddItem(new CQOGalleryItem(i, text));
  }
  gallery->SetItems(std::move(items));
  return gallery;
}

LRESULT CFrameMgr::OnCreateBarControl(XTP_COMMANDBARS_CREATECONTROL* pCreate) {
  // Returning 0 leaves other controls alone; 1 says that pControl has been filled in.
  if (!pCreate || pCreate->nID != kGalleryControlId) return 0;
  CXTPCommandBars* bars = pCreate->pCommandBar ? pCreate->pCommandBar->GetCommandBars() : nullptr;
  pCreate->pControl = CreateGalleryControl(pCreate->strCaption, bars);
  return 1;
}
