// The frame manager's gallery items as they draw: the caption centred inside the background
// and cut with an ellipsis, an image's item centred on the toolkit's background, and an
// owner-drawn gallery that leaves the drawing to its site.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qo/frame/QOGalleryItem.h"
#include "support/UiTest.h"
#include "toolkit/PaintManager.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"

namespace {

class QOGalleryItemTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(dc.CreateRecordingDC(&rec, 100, 40));
    items = CXTPControlGalleryItems::CreateItems(nullptr, 7005);
    gallery.SetItems(items);
  }
  // The records of one item drawn in rc in the hot state.
  std::vector<win::DrawRecord> DrawHot(CQOGalleryItem* item, const CRect& rc) {
    rec.Clear();
    item->Draw(&dc, &gallery, rc, TRUE, TRUE, FALSE, FALSE);
    return rec.Records();
  }
  static std::vector<std::string> Ops(const std::vector<win::DrawRecord>& records) {
    std::vector<std::string> ops;
    for (const win::DrawRecord& r : records)
      if (r.depth == 0 && r.op != "SelectObject" && r.op != "SetBkMode" && r.op != "SetTextColor")
        ops.push_back(r.op);
    return ops;
  }

  win::CDrawRecorder rec;
  CDC dc;
  std::shared_ptr<CXTPControlGalleryItems> items;
  CXTPControlGallery gallery;
};

}  // namespace

TEST_F(QOGalleryItemTest, ACaptionIsCentredInsideTheBackgroundAndCutWithAnEllipsis) {
  CXTPPaintManager* pm = XTPPaintManager();
  auto* item = static_cast<CQOGalleryItem*>(items->AddItem(new CQOGalleryItem(2, "12345678")));
  EXPECT_EQ(item->GetID(), 2);
  const std::vector<win::DrawRecord> records = DrawHot(item, CRect(0, 0, 37, 24));
  ASSERT_EQ(Ops(records), (std::vector<std::string>{"FillSolidRect", "Draw3dRect", "DrawText"}))
      << rec.Dump();
  const CRect inside(2, 2, 35, 22);
  EXPECT_EQ(records[0].rc, inside);
  EXPECT_EQ(rec.Find("FillSolidRect")[0].colour, pm->m_clrSelected);
  const win::DrawRecord text = rec.Find("DrawText")[0];
  EXPECT_EQ(text.rc, inside);
  EXPECT_EQ(text.flags & (DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS),
            static_cast<UINT>(DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS));
  EXPECT_EQ(text.colour, gallery.GetItemTextColor(TRUE, FALSE, TRUE));
  EXPECT_EQ(text.face, std::string(pm->GetRegularLogFont().lfFaceName));
  // 33 pixels hold two characters of 6 and the ellipsis.
  const win::DrawRecord line = rec.Find("TextLine")[0];
  EXPECT_EQ(line.text, "12...");
  EXPECT_EQ(line.rc.left, 2 + (33 - 30) / 2);

  // A plain, not hot item has no background: only its caption.
  rec.Clear();
  items->AddItem(new CQOGalleryItem(3, "3"));
  static_cast<CQOGalleryItem*>(gallery.GetItem(1))
      ->Draw(&dc, &gallery, CRect(0, 0, 37, 24), TRUE, FALSE, FALSE, FALSE);
  EXPECT_EQ(Ops(rec.Records()), std::vector<std::string>{"DrawText"}) << rec.Dump();
  EXPECT_EQ(rec.Find("TextLine")[0].text, "3");
  EXPECT_EQ(rec.Find("DrawText")[0].colour, gallery.GetItemTextColor(FALSE, FALSE, TRUE));
}

TEST_F(QOGalleryItemTest, AnImagesItemFillsItsWholeRectangleAndCentresTheImage) {
  auto* item = static_cast<CQOGalleryItem*>(items->AddItem(new CQOGalleryItem(4, "four"), 3));
  const std::vector<win::DrawRecord> records = DrawHot(item, CRect(0, 0, 37, 24));
  ASSERT_EQ(Ops(records), (std::vector<std::string>{"FillSolidRect", "Draw3dRect", "Draw3dRect"}))
      << rec.Dump();
  EXPECT_EQ(records[0].rc, CRect(0, 0, 37, 24));
  // The image's place: 16 x 16 about the centre (18, 12); no caption.
  std::vector<win::DrawRecord> frames = rec.Find("Draw3dRect");
  EXPECT_EQ(frames.back().rc, CRect(10, 4, 26, 20));
  EXPECT_TRUE(rec.Find("DrawText").empty());
}

TEST_F(QOGalleryItemTest, AnOwnerDrawnGalleryLeavesTheDrawingToItsSite) {
  auto* item = static_cast<CQOGalleryItem*>(items->AddItem(new CQOGalleryItem(5, "five")));
  gallery.SetOwnerDrawn(TRUE);
  // Not on a bar: no site to draw it, and nothing of the item's own is drawn.
  EXPECT_TRUE(DrawHot(item, CRect(0, 0, 37, 24)).empty()) << rec.Dump();
}
