/*
 * Gives the document layer one shared object that makes page sets and layouts and passes areas and
 * default pane settings to and from attribute sets. The object has no fields; the state it works
 * on is the global g_DefaultPaneRecord, which loading replaces and saving writes out.
 */
#include "qo/pane/PageFrameworkImpl.h"

#include "qo/document/PageFramework.h"
#include "qo/pane/PageArea.h"
#include "qo/pane/PageItem.h"
#include "qo/pane/PageSet.h"
#include "qo/pane/PaneRecord.h"

namespace {

class CPageFrameworkImpl : public IPageFramework {
 public:
  std::unique_ptr<IPageSetModel> NewPageSet() override { return std::make_unique<CPageSet>(); }

  std::unique_ptr<IPageSetModel> NewBlankPageSet(int nSize) override {
    // Declared outside the if, because area may still point at it when InitFromArea reads the
    // layout.
    CPageArea fresh;
    const CPageArea* area = &GetDefaultPageArea();
    if (area->IsEmpty()) {
      fresh.SetClientSize(nSize, nSize);
      area = &fresh;
    }
    CPageItem laidOut;
    laidOut.InitFromArea(*area);
    auto set = std::make_unique<CPageSet>();
    auto page = std::make_unique<CPageItem>(laidOut);
    // The unique_ptr gives the page up only after a successful insert; on failure it still deletes
    // the page.
    if (!set->InsertPage(-1, page.get())) return nullptr;
    page.release();
    for (int i = 0; i < set->GetPageCount(); ++i)
      if (CPageItem* p = set->GetPage(i)) p->ResetPaneRecords();
    return set;
  }

  std::unique_ptr<IPageLayout> NewLayout() override { return std::make_unique<CPageArea>(); }

  BOOL SaveArea(IAttrSet* pSet, const CAreaEntry& entry) override {
    // Both directions use kWriteVersion, so a copied area is read in the form it was written.
    return CPageItem::SaveArea(pSet, CPageItem::kWriteVersion, entry);
  }

  BOOL LoadArea(IAttrSet* pSet, CAreaEntry& entry) override {
    return CPageItem::LoadArea(pSet, CPageItem::kWriteVersion, entry);
  }

  BOOL LoadDefaultPaneSettings(IAttrSet* pRoot) override {
    // Without a set the defaults go back to an empty record of mode 0, and that counts as success.
    if (!pRoot) {
      g_DefaultPaneRecord.DeleteAllModeData();
      g_DefaultPaneRecord.SetMode(0);
      return TRUE;
    }
    // Read aside first: refused content must not replace the defaults in use.
    CPaneRecord fresh;
    fresh.SetMode(0);
    if (!fresh.LoadAll(pRoot, 0)) return FALSE;
    g_DefaultPaneRecord.DeleteAllModeData();
    g_DefaultPaneRecord.CopyFrom(fresh);
    return TRUE;
  }

  BOOL SaveDefaultPaneSettings(IAttrSet* pRoot) override {
    return pRoot && g_DefaultPaneRecord.SaveAll(pRoot, 0) ? TRUE : FALSE;
  }
};

}  // namespace

IPageFramework* GetPageFrameworkImpl() {
  static CPageFrameworkImpl framework;
  return &framework;
}
