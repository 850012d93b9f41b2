#pragma once
// Galleries: a control of a bar that shows a grid of items (captions, or the places of images)
// in a fixed width and height, rows filled left to right, labels spanning the width between
// them. Under the mouse an item is hot; a click on an enabled item selects it and executes the
// gallery as any control executes (the site's execute notification, else WM_COMMAND with the
// gallery's id); the site reads the item from GetSelectedItem.
//
// Geometry (bar client coordinates, rcControl the control's rectangle): the items area is the
// control less a 1-pixel border on each side while borders show, and less the scroll bar's
// width (SM_CXVSCROLL) at the right while the scroll bar shows. An item is its own size, or the
// items' size when it has none, never wider than the area; it starts a new row when it does not
// fit after the ones before it. A label is a row of its own, the area's width by the regular
// font's height + 6; hidden labels take no room.
//
// Drawing: the window colour behind the items; each item draws itself (CXTPControlGalleryItem::
// Draw), or, in an owner-drawn gallery, the site draws it when told XTP_GN_DRAWITEM.

#include <memory>
#include <string>
#include <vector>

#include "toolkit/Control.h"
#include "win/Gdi.h"

class CXTPCommandBars;
class CXTPControlGallery;
class CXTPControlGalleryItems;

// WM_NOTIFY code an owner-drawn gallery sends its site for each item; the record below.
constexpr UINT XTP_GN_DRAWITEM = 0x1010;

struct NMXTPGALLERYDRAWITEM {
  NMHDR hdr;
  CXTPControl* pControl;  // the gallery
  class CXTPControlGalleryItem* pItem;
  CDC* pDC;
  CRect rcItem;
  BOOL bEnabled;
  BOOL bSelected;  // hot
  BOOL bPressed;
  BOOL bChecked;
};

class CXTPControlGalleryItem {
 public:
  CXTPControlGalleryItem();
  virtual ~CXTPControlGalleryItem();
  CXTPControlGalleryItem(const CXTPControlGalleryItem&) = delete;
  CXTPControlGalleryItem& operator=(const CXTPControlGalleryItem&) = delete;

  int GetID() const { return m_nId; }
  void SetID(int nId) { m_nId = nId; }
  std::string GetCaption() const { return m_strCaption; }
  void SetCaption(LPCSTR lpszCaption) { m_strCaption = lpszCaption ? lpszCaption : ""; }
  std::string GetToolTip() const { return m_strToolTip; }
  void SetToolTip(LPCSTR lpszToolTip) { m_strToolTip = lpszToolTip ? lpszToolTip : ""; }
  // The image the item stands for (-1: none). The installation has no images: an item with one
  // shows its place, as the toolbars do.
  int GetImageIndex() const { return m_nImage; }
  void SetImageIndex(int nImage) { m_nImage = nImage; }
  BOOL IsLabel() const { return m_bLabel; }
  BOOL GetEnabled() const { return m_bEnabled; }
  void SetEnabled(BOOL bEnabled) { m_bEnabled = bEnabled; }
  // Its own size; (0, 0) takes the items' size.
  void SetSize(CSize size) { m_szItem = size; }
  // The size it is laid out in: its own, else its items' (labels: see the header comment).
  virtual CSize GetSize() const;
  CXTPControlGalleryItems* GetItems() const { return m_pItems; }
  int GetIndex() const;

  // Draws the item in rcItem for its state. In an owner-drawn gallery the site draws it.
  // Otherwise the toolkit's item background fills rcItem, then the image's place (an image's
  // item) and the caption follow from the left, 4 pixels in, on one line in the gallery's
  // regular font and the state's text colour. A label draws its caption on the label strip.
  virtual void Draw(CDC* pDC, CXTPControlGallery* pGallery, CRect rcItem, BOOL bEnabled,
                    BOOL bSelected, BOOL bPressed, BOOL bChecked);
  // Draws a label's strip: the bar face, a line along its bottom, the caption 4 pixels in.
  void DrawLabel(CDC* pDC, CXTPControlGallery* pGallery, CRect rcItem);
  // The place of an image at rc (there are no images here): a frame of the toolbars' icon size
  // in clr.
  static void DrawImagePlace(CDC* pDC, const CRect& rc, COLORREF clr);
  static constexpr int kImageSize = 16;

 protected:
  friend class CXTPControlGalleryItems;
  int m_nId = 0;
  std::string m_strCaption;
  std::string m_strToolTip;
  int m_nImage = -1;
  BOOL m_bLabel = FALSE;
  BOOL m_bEnabled = TRUE;
  CSize m_szItem{0, 0};
  CXTPControlGalleryItems* m_pItems = nullptr;  // not owned
};

// The items of one or more galleries (they share them), with the size items take by default.
class CXTPControlGalleryItems {
 public:
  explicit CXTPControlGalleryItems(int nId = 0);
  ~CXTPControlGalleryItems();
  CXTPControlGalleryItems(const CXTPControlGalleryItems&) = delete;
  CXTPControlGalleryItems& operator=(const CXTPControlGalleryItems&) = delete;

  // New, empty items under that id, for galleries of those command bars.
  static std::shared_ptr<CXTPControlGalleryItems> CreateItems(CXTPCommandBars* pCommandBars,
                                                              int nId);

  int GetId() const { return m_nId; }
  CXTPCommandBars* GetCommandBars() const { return m_pCommandBars; }
  // Takes ownership of pItem (null adds nothing); the added item.
  CXTPControlGalleryItem* AddItem(CXTPControlGalleryItem* pItem, int nImage = -1);
  // An item of that id and caption.
  CXTPControlGalleryItem* AddItem(int nId, LPCSTR lpszCaption, int nImage = -1);
  // A label row.
  CXTPControlGalleryItem* AddLabel(LPCSTR lpszCaption);
  void RemoveAll() { m_items.clear(); }
  int GetItemCount() const { return static_cast<int>(m_items.size()); }
  CXTPControlGalleryItem* GetItem(int nIndex) const;
  int IndexOf(const CXTPControlGalleryItem* pItem) const;

  void SetItemSize(CSize size) { m_szItem = size; }
  CSize GetItemSize() const { return m_szItem; }

 private:
  int m_nId;
  CXTPCommandBars* m_pCommandBars = nullptr;  // not owned
  std::vector<std::unique_ptr<CXTPControlGalleryItem>> m_items;
  CSize m_szItem{20, 20};
};

class CXTPControlGallery : public CXTPControl {
  DECLARE_DYNCREATE(CXTPControlGallery)

 public:
  CXTPControlGallery();
  ~CXTPControlGallery() override;

  // ---- Items ----
  void SetItems(std::shared_ptr<CXTPControlGalleryItems> pItems);
  CXTPControlGalleryItems* GetItems() const { return m_pItems.get(); }
  int GetItemCount() const { return m_pItems ? m_pItems->GetItemCount() : 0; }
  CXTPControlGalleryItem* GetItem(int nIndex) const {
    return m_pItems ? m_pItems->GetItem(nIndex) : nullptr;
  }

  // ---- Size and look ----
  // The control's size (SetWidth is the control's width).
  void SetHeight(int nHeight) { m_nHeight = nHeight; }
  int GetHeight() const { return m_nHeight; }
  void ShowLabels(BOOL bShow) { m_bShowLabels = bShow; }
  BOOL IsShowLabels() const { return m_bShowLabels; }
  void ShowScrollBar(BOOL bShow) { m_bShowScrollBar = bShow; }
  BOOL IsShowScrollBar() const { return m_bShowScrollBar; }
  void ShowBorders(BOOL bShow) { m_bShowBorders = bShow; }
  BOOL IsShowBorders() const { return m_bShowBorders; }
  // The site draws the items (XTP_GN_DRAWITEM).
  void SetOwnerDrawn(BOOL bOwnerDrawn) { m_bOwnerDrawn = bOwnerDrawn; }
  BOOL IsItemOwnerDrawn() const { return m_bOwnerDrawn; }
  // The font captions are drawn in: the bar's paint manager's regular font, else the
  // program-wide theme's.
  LOGFONT GetRegularFont() const;
  // The caption colour of an item in that state.
  virtual COLORREF GetItemTextColor(BOOL bSelected, BOOL bPressed, BOOL bEnabled) const;
  // The toolkit's background of an item in that state: nothing for a plain item, the hot
  // fill in the hot frame for a hot one, the pressed or checked fill in that frame.
  virtual void DrawItemBackground(CDC* pDC, CRect rc, BOOL bEnabled, BOOL bSelected, BOOL bPressed,
                                  BOOL bChecked);
  // Hands one item's drawing to the site (XTP_GN_DRAWITEM).
  void DrawItemByOwner(CDC* pDC, CXTPControlGalleryItem* pItem, CRect rcItem, BOOL bEnabled,
                       BOOL bSelected, BOOL bPressed, BOOL bChecked);

  // ---- Layout and state (bar client coordinates) ----
  CRect GetItemsRect() const;
  // Where each item lies (an empty rectangle for a hidden label), in item order.
  std::vector<CRect> GetItemRects() const;
  // The enabled, non-label item under the point, or -1.
  int HitTestItem(CPoint point) const;
  // The item under the mouse (-1: none).
  int GetHotItem() const { return m_nHot; }
  // The item the last click chose (-1: none); the site reads it while the gallery executes.
  int GetSelectedItem() const { return m_nSelected; }
  void SetSelectedItem(int nIndex) { m_nSelected = nIndex; }
  // The item shown checked: the first of that id (none for an id no item has).
  void SetCheckedItem(int nId);
  int GetCheckedItem() const { return m_nCheckedId; }

  // ---- Control ----
  CSize GetSize(CXTPPaintManager* pPaintManager, BOOL bHorz) override;
  void Draw(CDC* pDC) override;
  void OnMouseMove(CPoint point) override;
  void OnSetSelected(int bSelected) override;
  void OnClick(BOOL bKeyboard = FALSE, CPoint pt = CPoint(0, 0)) override;
  BOOL IsUpdatable() const override { return FALSE; }

 protected:
  int LabelHeight() const;
  CXTPPaintManager* PaintManager() const;

  std::shared_ptr<CXTPControlGalleryItems> m_pItems;
  int m_nHeight = 0;
  BOOL m_bShowLabels = TRUE;
  BOOL m_bShowScrollBar = TRUE;
  BOOL m_bShowBorders = FALSE;
  BOOL m_bOwnerDrawn = FALSE;
  int m_nHot = -1;
  int m_nSelected = -1;
  int m_nCheckedId = 0;
};
