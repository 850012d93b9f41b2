// Combo boxes and list boxes: items with text and data, the system's search rules and its
// notifications (only for what the user does, never for calls in code).

#include <QBrush>
#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cstring>
#include <functional>
#include <unordered_map>

#include "win/Controls.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/ListCtrl.h"
#include "win/Surface.h"
#include "win/detail/ControlImpl.h"
#include "win/detail/QtSurface.h"

using namespace win::detail;

namespace {

// The role that holds an entry's application data, in combo boxes and list boxes alike, apart from
// its text.
constexpr int kDataRole = Qt::UserRole + 1;

bool EqualNoCase(const QString& a, const QString& b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The system's search: after start (-1: from the top), wrapping round once.
template <typename TextAt>
int FindItemIn(int count, int start, const QString& what, bool exact, TextAt textAt) {
  // Also keeps the modulo below from dividing by 0.
  if (count <= 0) return -1;
  // With 3 entries and start 1 the order is 2, 0, 1: the start entry itself is looked at last.
  // Start 2 gives from 3, which the modulo turns into 0. A start beyond the end counts as -1.
  int from = (start < 0 || start >= count) ? 0 : start + 1;
  for (int n = 0; n < count; ++n) {
    const int i = (from + n) % count;
    const QString t = textAt(i);
    // Case is ignored both ways. An empty search text is a prefix of anything, so a prefix search
    // for it returns the first entry looked at.
    if (exact ? EqualNoCase(t, what) : t.startsWith(what, Qt::CaseInsensitive)) return i;
  }
  return -1;
}

// The place for s in a sorted list, after entries that compare equal: "PEAR" goes to 2 in
// {"apple", "pear"}, so equal entries stay in the order they were added.
template <typename TextAt>
int SortedPos(int count, const QString& s, TextAt textAt) {
  int i = 0;
  while (i < count && textAt(i).compare(s, Qt::CaseInsensitive) <= 0) ++i;
  return i;
}

// Reports the opening and closing of the list to the implementation, and leaves the field of an
// owner-drawn box to ownerDraw.
class Combo : public QComboBox {
 public:
  Combo(QWidget* parent, ControlImpl* c) : QComboBox(parent), m_c(c) {}
  void showPopup() override {
    // The owner hears CBN_DROPDOWN before the list shows, so it can still fill the box in its
    // handler. The two flags record whether that handler called hidePopup.
    m_bDropping = true;
    m_bShutWhileDropping = false;
    m_c->Notify(CBN_DROPDOWN);
    m_bDropping = false;
    // An owner that shuts the list from its CBN_DROPDOWN shows a window of its own in its
    // place (a colour palette): the list stays shut.
    if (m_bShutWhileDropping) return;
    QComboBox::showPopup();
  }
  void hidePopup() override {
    // No list is showing yet, so there is nothing to hide and no CBN_CLOSEUP to send; the request
    // is noted for showPopup.
    if (m_bDropping) {
      m_bShutWhileDropping = true;
      return;
    }
    QComboBox::hidePopup();
    m_c->Notify(CBN_CLOSEUP);
  }
  ControlImpl* m_c;  // not owned
  bool m_bDropping = false;
  bool m_bShutWhileDropping = false;
  // Owner-drawn boxes: paints item i into rect with the state bits; false when the owner drew
  // nothing.
  std::function<bool(QPainter*, const QRect&, int, UINT)> ownerDraw;

 protected:
  void paintEvent(QPaintEvent* e) override {
    // An editable box shows its line edit in the field, so the owner draws only in the list.
    if (!ownerDraw || isEditable()) return QComboBox::paintEvent(e);
    QStylePainter p(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    // The frame is drawn from a copy without text and icon. opt keeps both for the label that is
    // drawn when the owner paints nothing.
    QStyleOptionComboBox frame = opt;
    frame.currentText.clear();
    frame.currentIcon = QIcon();
    p.drawComplexControl(QStyle::CC_ComboBox, frame);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    // Tells the owner that it draws the closed field and not a row of the list.
    UINT state = ODS_COMBOBOXEDIT;
    if (!isEnabled()) state |= ODS_DISABLED;
    // The window layer's focus: the toolkit's needs an active window, which offscreen lacks.
    if (m_c->owner && ::GetFocus() == m_c->owner->m_hWnd) state |= ODS_SELECTED | ODS_FOCUS;
    // With nothing selected the owner is not asked, and the toolkit's label is drawn.
    if (currentIndex() >= 0 && ownerDraw(&p, field, currentIndex(), state)) return;
    p.drawControl(QStyle::CE_ComboBoxLabel, opt);
  }
};

// The dropped list of an owner-drawn box: rows of the item height, painted by the owner.
class OwnerDrawDelegate : public QStyledItemDelegate {
 public:
  // Takes the height by pointer, so a later SetItemHeight reaches sizeHint without a new delegate.
  // The pointed-to value must outlive the delegate.
  OwnerDrawDelegate(Combo* combo, const int* itemHeight)
      : QStyledItemDelegate(combo), m_combo(combo), m_itemHeight(itemHeight) {}
  QSize sizeHint(const QStyleOptionViewItem& opt, const QModelIndex& index) const override {
    QSize s = QStyledItemDelegate::sizeHint(opt, index);
    s.setHeight(*m_itemHeight);
    return s;
  }
  void paint(QPainter* p, const QStyleOptionViewItem& opt,
             const QModelIndex& index) const override {
    UINT state = 0;
    if (opt.state & QStyle::State_Selected) state |= ODS_SELECTED;
    if (!(opt.state & QStyle::State_Enabled)) state |= ODS_DISABLED;
    // Falls back to the toolkit's row when the owner drew nothing. ownerDraw must be set by now;
    // Make sets it before installing this delegate.
    if (!m_combo->ownerDraw(p, opt.rect, index.row(), state))
      QStyledItemDelegate::paint(p, opt, index);
  }

 private:
  Combo* m_combo;           // parent
  const int* m_itemHeight;  // the box's list item height
};

// The widget side of CComboBox. Calls in code that change the box hold an ApiScope, which keeps
// the signals they cause from going out as notifications.
struct ComboImpl : ControlImpl {
  DWORD style = 0;
  Combo* combo = nullptr;
  int droppedWidth = 0;  // CB_SETDROPPEDWIDTH; the list is never narrower than the box
  int itemHeight = 0;    // owner-drawn: the list's items
  int fieldHeight = 0;   // owner-drawn: the selection field
  // With a field of 17 the window is 23 high. Create subtracts this value and SetItemHeight adds
  // it back.
  static constexpr int kFieldFrame = 6;  // the closed box is the field and this much frame
  QWidget* Make(QWidget* host, DWORD st) override {
    style = st;
    combo = new Combo(host, this);
    // The low two bits of the style hold the kind of box. CBS_DROPDOWNLIST has both set; the other
    // kinds have an edit part.
    const bool editable = (st & 0x3) != CBS_DROPDOWNLIST;
    combo->setEditable(editable);
    // Otherwise Enter in the edit part would add the typed text to the items.
    combo->setInsertPolicy(QComboBox::NoInsert);
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo,
                     [this](int) { Notify(CBN_SELCHANGE); });
    // activated comes from the user's choice, even of the item that is already current, where
    // currentIndexChanged stays silent.
    QObject::connect(combo, &QComboBox::activated, combo, [this](int) { Notify(CBN_SELENDOK); });
    if (editable) {
      // lineEdit() is null unless the box is editable. textEdited leaves out text set in code,
      // such as by SetText.
      QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, combo, [this] {
        Notify(CBN_EDITUPDATE);
        Notify(CBN_EDITCHANGE);
      });
    }
    if (st & CBS_OWNERDRAWFIXED) {
      // A first height from the font, used until MeasureItem has been asked in Create.
      itemHeight = combo->fontMetrics().height();
      combo->ownerDraw = [this](QPainter* p, const QRect& r, int i, UINT state) {
        return DrawOwnerItem(p, r, i, state);
      };
      combo->setItemDelegate(new OwnerDrawDelegate(combo, &itemHeight));
    }
    return combo;
  }
  // Lets the owner draw item i into a white surface of the rectangle's size; lays the result
  // over rect unless nothing was drawn.
  bool DrawOwnerItem(QPainter* p, const QRect& rect, int i, UINT state) {
    // False makes the caller paint the toolkit's own version.
    if (!owner || !owner->m_hWnd || rect.width() <= 0 || rect.height() <= 0) return false;
    win::CSurface surface(rect.width(), rect.height());
    bool drawn = false;
    // The callback reports drawing on the DC. An owner whose DrawItem does nothing, like the
    // default one, leaves drawn false.
    HDC hdc =
        win::detail::CreateSurfaceDC(&surface, nullptr, [&drawn](const RECT&) { drawn = true; });
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_COMBOBOX;
    dis.CtlID = static_cast<UINT>(owner->GetDlgCtrlID());
    dis.itemID = static_cast<UINT>(i);
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = state;
    dis.hwndItem = owner->m_hWnd;
    dis.hDC = hdc;
    // The surface holds just this item, so its rectangle starts at 0,0; drawImage below moves the
    // result to its real place.
    dis.rcItem = {0, 0, rect.width(), rect.height()};
    dis.itemData = combo->itemData(i, kDataRole).value<qulonglong>();
    // Calls the virtual method directly, with no message to the parent. The cast holds because
    // CComboBox's constructor is what makes a ComboImpl.
    static_cast<CComboBox*>(owner)->DrawItem(&dis);
    ::DeleteDC(hdc);
    if (drawn) p->drawImage(rect.topLeft(), win::detail::SurfaceImage(surface));
    return drawn;
  }
  QString At(int i) const { return combo->itemText(i); }
  std::string Text() const override {
    if (!combo) return text;
    if (combo->isEditable()) return FromQ(combo->currentText());
    // A drop-down list without a selection has no text.
    return combo->currentIndex() >= 0 ? FromQ(combo->currentText()) : std::string();
  }
  void SetText(const std::string& s) override {
    // Kept so that Text() can answer before the widget exists.
    text = s;
    // A drop-down list shows only its items; an edit part takes any text.
    if (combo && combo->isEditable()) combo->setEditText(ToQ(s));
  }
  UINT FocusCode(bool gained) const override { return gained ? CBN_SETFOCUS : CBN_KILLFOCUS; }
  bool Message(UINT msg, WPARAM wParam, LPARAM, LRESULT* result) override {
    switch (msg) {
      case CB_GETCOUNT:
        *result = combo->count();
        return true;
      case CB_GETCURSEL:
        *result = combo->currentIndex();
        return true;
      case CB_SETCURSEL: {
        // setCurrentIndex emits the same signal as a choice by the user; the scope keeps
        // CBN_SELCHANGE from going out.
        ApiScope api(this);
        int i = static_cast<int>(wParam);
        // An index out of range, -1 included, clears the selection and answers CB_ERR.
        if (i < 0 || i >= combo->count()) {
          combo->setCurrentIndex(-1);
          *result = CB_ERR;
        } else {
          combo->setCurrentIndex(i);
          *result = i;
        }
        return true;
      }
      default:
        return false;
    }
  }
};

ComboImpl* Cb(const CControlBase* c) { return static_cast<ComboImpl*>(c->ControlImpl()); }

}  // namespace

CComboBox::CComboBox() : CControlBase(std::make_unique<ComboImpl>()) {}

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  if (!CreateControl(WC_COMBOBOX, "", dwStyle, rect, pParentWnd, nID)) return FALSE;
  // The window is the closed box; the rest of the height is for the dropped list.
  const int closed = std::min<int>(Cb(this)->combo->sizeHint().height(), rect.bottom - rect.top);
  const int listHeight = std::max(0, static_cast<int>(rect.bottom - rect.top) - closed);
  // A box asked for at 200 high with a closed height of 24 leaves 176 for the list; at 18 a row
  // that is 9 rows. Both max calls matter: no division by 0, and at least one row.
  Cb(this)->combo->setMaxVisibleItems(std::max(1, listHeight / std::max(1, closed - 6)));
  MoveWindow(rect.left, rect.top, rect.right - rect.left, std::max(closed, 1));
  if (dwStyle & CBS_OWNERDRAWFIXED) {
    ComboImpl* c = Cb(this);
    // Set before the loop, where GetItemHeight(-1) reads it. The closed height may have been cut
    // to the rectangle, so the size hint could give another value.
    c->fieldHeight = std::max(1, closed - ComboImpl::kFieldFrame);
    MEASUREITEMSTRUCT mis{};
    mis.CtlType = ODT_COMBOBOX;
    mis.CtlID = nID;
    mis.itemWidth = static_cast<UINT>(rect.right - rect.left);
    // Item -1 stands for the selection field, item 0 for the rows of the list, which share one
    // height.
    for (int item : {-1, 0}) {
      mis.itemID = static_cast<UINT>(item);
      // Filled in beforehand, so a MeasureItem that leaves the struct alone changes nothing.
      mis.itemHeight = static_cast<UINT>(GetItemHeight(item));
      MeasureItem(&mis);
      // A height outside 1 to 255 is refused there and the earlier one stays. For -1 this also
      // resizes the window.
      SetItemHeight(item, mis.itemHeight);
    }
    // Counted again, as the owner may have changed the row height: 176 with rows of 20 shows 8.
    c->combo->setMaxVisibleItems(std::max(1, listHeight / std::max(1, c->itemHeight)));
  }
  return TRUE;
}

int CComboBox::GetCount() const { return Cb(this)->combo->count(); }
int CComboBox::GetCurSel() const { return Cb(this)->combo->currentIndex(); }
int CComboBox::SetCurSel(int nSelect) {
  return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(nSelect)));
}
int CComboBox::AddString(LPCSTR lpszString) {
  ComboImpl* c = Cb(this);
  QString s = QString::fromUtf8(lpszString ? lpszString : "");
  int at = c->combo->count();
  // Sorting happens here alone; InsertString puts an item exactly where it is told, even in a
  // CBS_SORT box.
  if (GetStyle() & CBS_SORT) at = SortedPos(c->combo->count(), s, [c](int i) { return c->At(i); });
  return InsertString(at, lpszString);
}
int CComboBox::InsertString(int nIndex, LPCSTR lpszString) {
  ComboImpl* c = Cb(this);
  ApiScope api(c);
  const int n = c->combo->count();
  // An index equal to the count appends, as a negative one does; a larger one would leave a gap
  // and is refused.
  if (nIndex > n) return CB_ERR;
  if (nIndex < 0) nIndex = n;
  // Remembered so that a selection made by the insertion can be told from one that was there
  // before.
  const int sel = c->combo->currentIndex();
  c->combo->insertItem(nIndex, QString::fromUtf8(lpszString ? lpszString : ""));
  // The toolkit selects the first item put into an empty box; the system does not.
  if (sel < 0 && c->combo->currentIndex() >= 0) {
    const QString edit = c->combo->isEditable() ? c->combo->currentText() : QString();
    c->combo->setCurrentIndex(-1);
    if (c->combo->isEditable()) c->combo->setEditText(n == 0 ? QString() : edit);
  }
  return nIndex;
}
int CComboBox::DeleteString(UINT nIndex) {
  ComboImpl* c = Cb(this);
  if (static_cast<int>(nIndex) >= c->combo->count()) return CB_ERR;
  ApiScope api(c);
  c->combo->removeItem(static_cast<int>(nIndex));
  // The answer is the number of items left, so 0 after removing the last one.
  return c->combo->count();
}
void CComboBox::ResetContent() {
  ApiScope api(Cb(this));
  Cb(this)->combo->clear();
}
int CComboBox::GetLBText(int nIndex, LPSTR lpszText) const {
  if (nIndex < 0 || nIndex >= GetCount()) return CB_ERR;
  std::string s = FromQ(Cb(this)->At(nIndex));
  // Copies the terminator too, so the buffer needs GetLBTextLen() + 1 bytes. A null buffer just
  // asks for the length.
  if (lpszText) std::memcpy(lpszText, s.c_str(), s.size() + 1);
  return static_cast<int>(s.size());
}
void CComboBox::GetLBText(int nIndex, std::string& rString) const {
  // A bad index empties rString, so no earlier content is left in it.
  rString = (nIndex >= 0 && nIndex < GetCount()) ? FromQ(Cb(this)->At(nIndex)) : std::string();
}
int CComboBox::GetLBTextLen(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount()) return CB_ERR;
  return static_cast<int>(FromQ(Cb(this)->At(nIndex)).size());
}
DWORD_PTR CComboBox::GetItemData(int nIndex) const {
  // CB_ERR is also what an item holding -1 gives. An item whose data was never set gives 0.
  if (nIndex < 0 || nIndex >= GetCount()) return static_cast<DWORD_PTR>(CB_ERR);
  return Cb(this)->combo->itemData(nIndex, kDataRole).value<qulonglong>();
}
int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
  if (nIndex < 0 || nIndex >= GetCount()) return CB_ERR;
  Cb(this)->combo->setItemData(nIndex, QVariant::fromValue<qulonglong>(dwItemData), kDataRole);
  return 0;
}
int CComboBox::FindStringExact(int nIndexStart, LPCSTR lpszFind) const {
  ComboImpl* c = Cb(this);
  return FindItemIn(GetCount(), nIndexStart, QString::fromUtf8(lpszFind ? lpszFind : ""), true,
                [c](int i) { return c->At(i); });
}
int CComboBox::FindString(int nStartAfter, LPCSTR lpszString) const {
  ComboImpl* c = Cb(this);
  return FindItemIn(GetCount(), nStartAfter, QString::fromUtf8(lpszString ? lpszString : ""), false,
                [c](int i) { return c->At(i); });
}
int CComboBox::SelectString(int nStartAfter, LPCSTR lpszString) {
  int i = FindString(nStartAfter, lpszString);
  // Without a match the current selection stays.
  if (i >= 0) SetCurSel(i);
  return i;
}
void CComboBox::ShowDropDown(BOOL bShowIt) {
  if (bShowIt)
    Cb(this)->combo->showPopup();
  else
    Cb(this)->combo->hidePopup();
}
int CComboBox::SetDroppedWidth(UINT nWidth) {
  ComboImpl* c = Cb(this);
  c->droppedWidth = static_cast<int>(nWidth);
  // A minimum for the list's view, which can still be wider.
  if (QAbstractItemView* v = c->combo->view()) v->setMinimumWidth(c->droppedWidth);
  return GetDroppedWidth();
}
int CComboBox::GetDroppedWidth() const {
  const ComboImpl* c = Cb(this);
  // With a dropped width of 80 on a box of 120 the answer is 120.
  return std::max(c->droppedWidth, c->combo->width());
}
BOOL CComboBox::GetDroppedState() const {
  QWidget* v = Cb(this)->combo->view();
  return v && v->isVisible();
}
void CComboBox::LimitText(int nMaxChars) {
  // There is no line edit in a drop-down list, so the call does nothing there. Zero or less sets
  // the limit to 32767.
  if (QLineEdit* e = Cb(this)->combo->lineEdit())
    e->setMaxLength(nMaxChars > 0 ? nMaxChars : 32767);
}

// Hooks for derived classes. Left as they are, nothing is drawn, which brings in the toolkit's
// painting, and the heights given beforehand stay.
void CComboBox::DrawItem(DRAWITEMSTRUCT*) {}
void CComboBox::MeasureItem(MEASUREITEMSTRUCT*) {}
int CComboBox::SetItemHeight(int nIndex, UINT cyItemHeight) {
  if (cyItemHeight < 1 || cyItemHeight > 255) return CB_ERR;
  ComboImpl* c = Cb(this);
  if (nIndex < 0) {
    c->fieldHeight = static_cast<int>(cyItemHeight);
    // The field height sets the height of the window, which therefore has to be resized.
    // MoveWindow wants parent coordinates and GetWindowRect gives screen ones, hence the
    // conversion.
    CRect rc;
    GetWindowRect(&rc);
    if (CWnd* parent = GetParent()) parent->ScreenToClient(&rc);
    MoveWindow(rc.left, rc.top, rc.Width(), c->fieldHeight + ComboImpl::kFieldFrame);
  } else {
    c->itemHeight = static_cast<int>(cyItemHeight);
    // Makes the view ask the delegate for its size hints again; the new height would not show
    // otherwise.
    c->combo->view()->doItemsLayout();
  }
  return 0;
}
int CComboBox::GetItemHeight(int nIndex) const {
  const ComboImpl* c = Cb(this);
  // Until a field height is set, it is worked out from the toolkit's preferred size less the
  // frame.
  if (nIndex < 0)
    return c->fieldHeight > 0 ? c->fieldHeight
                              : c->combo->sizeHint().height() - ComboImpl::kFieldFrame;
  return c->itemHeight > 0 ? c->itemHeight : c->combo->fontMetrics().height();
}

// ---- CListBox ----

namespace {

constexpr int kHeightRole = Qt::UserRole + 2;  // a variable box's entry: its height
// Measure and DefaultItemHeight clamp to this; SetItemHeight refuses anything above it.
constexpr int kMaxItemHeight = 255;
constexpr int kCheckBoxSize = 13;  // a check list box's mark

// The toolkit's list, with its layout pass reachable for heights the owner gives.
class ListWidget : public QListWidget {
 public:
  using QListWidget::QListWidget;
  // The layout is scheduled, not run at once, so several height changes in a row cost one pass.
  void Relayout() { scheduleDelayedItemsLayout(); }
  // Owner-drawn boxes show entries put in since the last turn of the loop, as the system's do.
  bool layoutBeforePaint = false;

 protected:
  bool viewportEvent(QEvent* e) override {
    if (layoutBeforePaint && e->type() == QEvent::Paint) executeDelayedItemsLayout();
    return QListWidget::viewportEvent(e);
  }
};

// Declared ahead because OwnerDrawnRows points to it; the delegate's methods need its members and
// follow after it.
struct ListImpl;

// The rows of an owner-drawn box: the owner's heights, painted from the box's image, into which
// the owner draws an entry whenever its look changed.
class OwnerDrawnRows : public QStyledItemDelegate {
 public:
  OwnerDrawnRows(QObject* parent, ListImpl* impl) : QStyledItemDelegate(parent), m_impl(impl) {}
  QSize sizeHint(const QStyleOptionViewItem& opt, const QModelIndex& index) const override;
  void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& index) const override;
  bool editorEvent(QEvent* e, QAbstractItemModel* model, const QStyleOptionViewItem& opt,
                   const QModelIndex& index) override;

 private:
  ListImpl* m_impl;  // not owned
};

// The widget side of CListBox and CCheckListBox. The toolkit paints a plain box. For an
// owner-drawn one OwnerDrawnRows calls PaintEntry, which has SendDraw ask the parent for whatever
// changed, and shows the result from the image.
struct ListImpl : ControlImpl {
  DWORD style = 0;
  ListWidget* list = nullptr;
  // Set by CCheckListBox's constructor, before there is a widget, so that entries get their check
  // state from the first insertion on.
  bool checkable = false;  // a check list box
  // ---- owner drawing ----
  int itemHeight = 1;   // a fixed box's entries
  win::CSurface image;  // the entries as the owner drew them, in the list area's coordinates
  struct Drawn {
    QRect rect;
    UINT state;
  };
  // What the image shows of each entry; forgotten when entries move or change.
  std::unordered_map<const QListWidgetItem*, Drawn> drawn;

  bool OwnerDrawn() const { return (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
  bool Variable() const { return (style & LBS_OWNERDRAWVARIABLE) != 0; }
  // An owner-drawn box without LBS_HASSTRINGS stores the pointer given as its string as item data,
  // and its entries have no text.
  bool KeepsText() const { return !OwnerDrawn() || (style & LBS_HASSTRINGS); }

  QWidget* Make(QWidget* host, DWORD st) override {
    style = st;
    list = new ListWidget(host);
    // LBS_EXTENDEDSEL wins when LBS_MULTIPLESEL is set too.
    list->setSelectionMode((st & LBS_EXTENDEDSEL)   ? QAbstractItemView::ExtendedSelection
                           : (st & LBS_MULTIPLESEL) ? QAbstractItemView::MultiSelection
                                                    : QAbstractItemView::SingleSelection);
    list->setFrameStyle((st & WS_BORDER) ? QFrame::Box : QFrame::NoFrame);
    // Only LBS_NOTIFY boxes tell their parent about clicks.
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, [this] {
      if (style & LBS_NOTIFY) Notify(LBN_SELCHANGE);
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, list, [this] {
      if (style & LBS_NOTIFY) Notify(LBN_DBLCLK);
    });
    // Only a mark the user changed reaches the parent; our own calls run inside an ApiScope.
    QObject::connect(list, &QListWidget::itemChanged, list, [this] {
      if (checkable) Notify(CLBN_CHKCHANGE);
    });
    if (OwnerDrawn()) MakeOwnerDrawn();
    return list;
  }
  void MakeOwnerDrawn() {
    list->setItemDelegate(new OwnerDrawnRows(list, this));
    list->layoutBeforePaint = true;
    // Entries are as wide as the list area, which a vertical scroll bar narrows.
    list->setResizeMode(QListView::Adjust);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QAbstractItemModel* model = list->model();
    // The image is in list area coordinates, so after a scroll or a change of rows the pixels at a
    // place may belong to another entry. The map is keyed by item pointers as well, and a deleted
    // item's address can be used again.
    const auto forgetAll = [this] { drawn.clear(); };
    QObject::connect(model, &QAbstractItemModel::rowsInserted, list, forgetAll);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, list, forgetAll);
    QObject::connect(model, &QAbstractItemModel::rowsMoved, list, forgetAll);
    QObject::connect(model, &QAbstractItemModel::modelReset, list, forgetAll);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, list, forgetAll);
    QObject::connect(list->verticalScrollBar(), &QScrollBar::valueChanged, list, forgetAll);
    // Changed data leaves the entries in place, so only the changed rows are drawn anew.
    QObject::connect(model, &QAbstractItemModel::dataChanged, list,
                     [this](const QModelIndex& from, const QModelIndex& to) {
                       for (int row = from.row(); row <= to.row(); ++row)
                         drawn.erase(list->item(row));
                     });
  }

  QString At(int i) const { return list->item(i) ? list->item(i)->text() : QString(); }
  DWORD_PTR DataAt(int i) const {
    QListWidgetItem* it = list->item(i);
    return it ? static_cast<DWORD_PTR>(it->data(kDataRole).value<qulonglong>()) : 0;
  }
  // Reads owner unchecked, so it needs a live control.
  UINT CtlId() const { return static_cast<UINT>(owner->GetDlgCtrlID()); }
  bool HasFocus() const { return owner && owner->m_hWnd && ::GetFocus() == owner->m_hWnd; }
  UINT FocusCode(bool gained) const override {
    // Without LBS_NOTIFY the code is 0, in line with the click notifications, which such a box
    // does not send either.
    return (style & LBS_NOTIFY) ? (gained ? LBN_SETFOCUS : LBN_KILLFOCUS) : 0;
  }
  bool Multi() const { return style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL); }
  bool Message(UINT msg, WPARAM wParam, LPARAM, LRESULT* result) override {
    switch (msg) {
      case LB_GETCOUNT:
        *result = list->count();
        return true;
      // A multiple selection box answers the row with the caret, selected or not. In a single
      // selection box the current row can remain after the selection is gone, so the selection is
      // checked first.
      case LB_GETCURSEL:
        *result = Multi() ? list->currentRow()
                          : (list->selectedItems().isEmpty() ? LB_ERR : list->currentRow());
        return true;
      case LB_SETCURSEL: {
        ApiScope api(this);
        int i = static_cast<int>(wParam);
        if (i < 0 || i >= list->count()) {
          // The selection and the current row are separate in the toolkit, so both are cleared.
          list->clearSelection();
          list->setCurrentRow(-1);
          *result = i < 0 ? LB_ERR : LB_ERR;
        } else {
          // ClearAndSelect leaves this row as the only selected one, whatever the selection mode.
          list->setCurrentRow(i, QItemSelectionModel::ClearAndSelect);
          list->scrollToItem(list->item(i));
          *result = i;
        }
        return true;
      }
      default:
        return false;
    }
  }

  // The height of the box's font: an entry's height until the owner says otherwise.
  int DefaultItemHeight() const {
    CClientDC dc(owner);
    // The DC starts with a font of its own; the control's has to be selected to measure the right
    // one, and the old one is put back before the DC goes.
    CFont* font = owner->GetFont();
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    if (old) dc.SelectObject(old);
    // A check list box's entry holds its mark too.
    const int least = checkable ? kCheckBoxSize + 3 : 1;
    return std::clamp(static_cast<int>(tm.tmHeight), least, kMaxItemHeight);
  }
  // Asks the parent for a height (WM_MEASUREITEM); the answer within what a box can show.
  int Measure(int nItem, DWORD_PTR data, int nDefault) {
    HWND parent = ::GetParent(owner->m_hWnd);
    if (!parent) return nDefault;
    // The height goes out as nDefault, so a parent that does not touch it gets the default back.
    MEASUREITEMSTRUCT mis{ODT_LISTBOX,
                          CtlId(),
                          static_cast<UINT>(nItem),
                          static_cast<UINT>(std::max(0, list->viewport()->width())),
                          static_cast<UINT>(nDefault),
                          data};
    ::SendMessage(parent, WM_MEASUREITEM, CtlId(), reinterpret_cast<LPARAM>(&mis));
    // An answer of 0 becomes 1 and 400 becomes 255. The cast comes first, so a value too big for
    // an int turns negative and also ends as 1.
    return std::clamp(static_cast<int>(mis.itemHeight), 1, kMaxItemHeight);
  }
  // Where a new entry of that data goes in a sorted box that keeps no text: the parent compares
  // (WM_COMPAREITEM) it with the entries, which are in order already.
  int ComparedPos(DWORD_PTR data) {
    HWND parent = owner->m_hWnd ? ::GetParent(owner->m_hWnd) : nullptr;
    int lo = 0, hi = list->count();
    // Binary search that goes right on equal, so the new entry lands after its equals. For 20 in
    // {10, 20, 30}: mid 1 is equal, lo becomes 2; mid 2 is greater, hi becomes 2; the answer is 2.
    // Without a parent the answer is 0.
    while (parent && lo < hi) {
      const int mid = (lo + hi) / 2;
      // The new entry has no index yet, so -1 stands in for it and the parent has just its data to
      // go by. A negative answer means that it sorts before entry mid.
      COMPAREITEMSTRUCT cis{ODT_LISTBOX,           CtlId(), owner->m_hWnd,
                            static_cast<UINT>(-1), data,    static_cast<UINT>(mid),
                            DataAt(mid),           0};
      const LRESULT r =
          ::SendMessage(parent, WM_COMPAREITEM, CtlId(), reinterpret_cast<LPARAM>(&cis));
      if (static_cast<int>(r) < 0)
        hi = mid;
      else
        lo = mid + 1;
    }
    return lo;
  }

  // Lets the owner draw one action of an entry into the image (WM_DRAWITEM).
  void SendDraw(int row, UINT action, UINT state, const QRect& r) {
    HWND parent = ::GetParent(owner->m_hWnd);
    if (!parent) return;
    // A QRect's right and bottom are the last pixels inside, a RECT's the first ones outside: 100
    // wide from 0 is right() 99 and rc.right 100.
    const RECT rc{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    HDC hdc = win::detail::CreateSurfaceDC(&image, &rc, nullptr);
    CDC* dc = CDC::FromHandle(hdc);
    // The DC is new for each action, so the box's font and colours are set up again before the
    // owner sees it.
    if (CFont* font = owner->GetFont()) dc->SelectObject(font);
    dc->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    dc->SetBkColor(GetSysColor(COLOR_WINDOW));
    DRAWITEMSTRUCT dis{ODT_LISTBOX, CtlId(), static_cast<UINT>(row),
                       action,      state,   owner->m_hWnd,
                       hdc,         rc,      DataAt(row)};
    ::SendMessage(parent, WM_DRAWITEM, CtlId(), reinterpret_cast<LPARAM>(&dis));
    ::DeleteDC(hdc);
  }
  // Brings the image up to date for entry row, the actions the system's box would send for
  // what changed since it was drawn, then shows it.
  void PaintEntry(QPainter* p, const QRect& rect, int row) {
    QListWidgetItem* it = list->item(row);
    QWidget* area = list->viewport();
    if (!it || !owner || !owner->m_hWnd) return;
    // The image has to match the list area pixel for pixel. Resizing it makes the record of what
    // it shows worthless.
    if (image.Width() != area->width() || image.Height() != area->height()) {
      image.Resize(area->width(), area->height());
      drawn.clear();
    }
    // The current row has a caret only while the control holds the window layer's focus.
    const bool caret = row == list->currentRow() && HasFocus();
    UINT state = 0;
    if (it->isSelected()) state |= ODS_SELECTED;
    if (!owner->IsWindowEnabled()) state |= ODS_DISABLED;
    if (caret) state |= ODS_FOCUS;
    // Kept in a local because a handler run by SendDraw may destroy the control; the IsWindow
    // tests below must not go through owner.
    const HWND self = owner->m_hWnd;
    const auto was = drawn.find(it);
    // Changes in these two bits have draw actions of their own. A change in any other bit, such as
    // ODS_DISABLED, needs the entire entry.
    constexpr UINT kChanging = ODS_SELECTED | ODS_FOCUS;
    if (was == drawn.end() || was->second.rect != rect ||
        ((was->second.state ^ state) & ~kChanging)) {
      // Drawn without focus first, then the focus as an action of its own. A focus rectangle is
      // drawn by inverting pixels, so it has to be put on exactly once.
      SendDraw(row, ODA_DRAWENTIRE, state & ~ODS_FOCUS, rect);
      if (caret && ::IsWindow(self)) SendDraw(row, ODA_FOCUS, state, rect);
    } else {
      // Copied out of the map, since an owner that changes the box while drawing can clear the map
      // and end the iterator.
      const UINT before = was->second.state;
      // The old focus rectangle goes first, then the selection changes, then a new rectangle
      // comes. When the selection moves from row 2 to row 3, row 2 gets ODA_FOCUS and ODA_SELECT,
      // and row 3 gets ODA_SELECT and ODA_FOCUS.
      if ((before & ODS_FOCUS) && !caret) SendDraw(row, ODA_FOCUS, state, rect);
      if (((before ^ state) & ODS_SELECTED) && ::IsWindow(self))
        SendDraw(row, ODA_SELECT, state, rect);
      if (!(before & ODS_FOCUS) && caret && ::IsWindow(self)) SendDraw(row, ODA_FOCUS, state, rect);
    }
    // The owner may have changed the box while it drew.
    if (!::IsWindow(self) || list->item(row) != it) return;
    // Recorded after the drawing, so the record survives a handler that cleared the map on the
    // way.
    drawn[it] = Drawn{rect, state};
    p->drawImage(rect.topLeft(), win::detail::SurfaceImage(image), rect);
  }
  // Shows the entry with the caret again (the focus moved in the window layer).
  void UpdateCaret() {
    // This just asks for a repaint; PaintEntry then finds the focus bit changed and sends the
    // action for it.
    if (QListWidgetItem* it = list->currentItem())
      list->viewport()->update(list->visualItemRect(it));
  }
  // A check list box's mark strip of an entry's rectangle.
  static bool InCheckStrip(const QRect& rect, const QPoint& pt) {
    // The right edge is outside the strip. The height is not tested, as the caller's point already
    // belongs to the row.
    return pt.x() >= rect.left() && pt.x() < rect.left() + CCheckListBox::kCheckStripWidth;
  }
};

QSize OwnerDrawnRows::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
  // A row without a stored height reads as 0 and is raised to 1 below.
  const int height = m_impl->Variable() ? index.data(kHeightRole).toInt() : m_impl->itemHeight;
  return QSize(m_impl->list->viewport()->width(), std::max(1, height));
}

void OwnerDrawnRows::paint(QPainter* p, const QStyleOptionViewItem& opt,
                           const QModelIndex& index) const {
  m_impl->PaintEntry(p, opt.rect, index.row());
}

bool OwnerDrawnRows::editorEvent(QEvent* e, QAbstractItemModel* model,
                                 const QStyleOptionViewItem& opt, const QModelIndex& index) {
  // False hands the event back to the view, so other boxes keep the toolkit's mouse and key
  // handling.
  if (!m_impl->checkable) return false;
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
      // The mark is ours, so is where a click on it lands; the click still selects the entry.
      const auto* me = static_cast<QMouseEvent*>(e);
      if (me->button() != Qt::LeftButton ||
          !ListImpl::InCheckStrip(opt.rect, me->position().toPoint()))
        return false;
      // The press passes on so that the view selects the entry; the mark waits for the release. A
      // double click event in the strip is taken without toggling.
      if (e->type() == QEvent::MouseButtonPress) return false;
      if (e->type() == QEvent::MouseButtonRelease) {
        const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        // Changing the data emits itemChanged, which sends CLBN_CHKCHANGE, and dataChanged, which
        // makes the entry draw itself again with the new mark.
        model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
      }
      return true;
    }
    default:
      // The space bar toggles as on a plain check list box.
      return QStyledItemDelegate::editorEvent(e, model, opt, index);
  }
}

ListImpl* Lb(const CControlBase* c) { return static_cast<ListImpl*>(c->ControlImpl()); }

// The mark of a check list box's entry, in the strip at the left of rcItem.
void DrawCheckMark(CDC* pDC, const CRect& rcItem, int nCheck, bool bEnabled) {
  constexpr int kBox = kCheckBoxSize;
  const CRect strip(rcItem.left, rcItem.top, rcItem.left + CCheckListBox::kCheckStripWidth,
                    rcItem.bottom);
  // Clears the whole strip first, which removes an earlier tick.
  pDC->FillSolidRect(&strip, GetSysColor(COLOR_WINDOW));
  // Centres the box: an entry 20 high leaves (20 - 13) / 2 = 3 pixels above it.
  const int top = rcItem.top + (rcItem.Height() - kBox) / 2;
  const CRect box(strip.left + 1, top, strip.left + 1 + kBox, top + kBox);
  const COLORREF frame = GetSysColor(COLOR_BTNSHADOW);
  pDC->Draw3dRect(&box, frame, frame);
  if (nCheck != BST_CHECKED) return;
  // A tick of two strokes, three pixels thick.
  const COLORREF mark = GetSysColor(bEnabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
  for (int k = 0; k < 3; ++k) {
    // The short stroke falls from (3,5) to (5,7) inside the box, the long one rises from (5,7) to
    // (9,3). k repeats both one pixel lower for thickness, down to row 9 of 13.
    for (int d = 0; d < 3; ++d) pDC->SetPixel(box.left + 3 + d, box.top + 5 + d + k, mark);
    for (int d = 0; d < 5; ++d) pDC->SetPixel(box.left + 5 + d, box.top + 7 - d + k, mark);
  }
}

}  // namespace

CListBox::CListBox() : CControlBase(std::make_unique<ListImpl>()) {}

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  if (!CreateControl(WC_LISTBOX, "", dwStyle, rect, pParentWnd, nID)) return FALSE;
  ListImpl* l = Lb(this);
  // A fixed box is measured once, here, with item 0 and no data. A variable one is measured entry
  // by entry in InsertString.
  if (l->OwnerDrawn() && !l->Variable()) {
    l->itemHeight = l->DefaultItemHeight();
    l->itemHeight = l->Measure(0, 0, l->itemHeight);
  }
  return TRUE;
}
int CListBox::GetCount() const { return Lb(this)->list->count(); }
int CListBox::GetCurSel() const {
  return static_cast<int>(const_cast<CListBox*>(this)->SendMessage(LB_GETCURSEL));
}
int CListBox::SetCurSel(int nSelect) {
  return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(nSelect)));
}
int CListBox::GetSel(int nIndex) const {
  QListWidgetItem* it = Lb(this)->list->item(nIndex);
  return it ? (it->isSelected() ? 1 : 0) : LB_ERR;
}
int CListBox::SetSel(int nIndex, BOOL bSelect) {
  ListImpl* l = Lb(this);
  ApiScope api(l);
  // -1 applies to the whole box; other indexes without an entry answer LB_ERR.
  if (nIndex == -1) {
    for (int i = 0; i < l->list->count(); ++i) l->list->item(i)->setSelected(bSelect);
    return 0;
  }
  QListWidgetItem* it = l->list->item(nIndex);
  if (!it) return LB_ERR;
  it->setSelected(bSelect);
  return 0;
}
int CListBox::GetSelCount() const {
  return static_cast<int>(Lb(this)->list->selectedItems().size());
}
int CListBox::AddString(LPCSTR lpszItem) {
  ListImpl* l = Lb(this);
  int at = l->list->count();
  if ((l->style & LBS_SORT) && !l->KeepsText()) {
    // Here lpszItem is data, not text, so just the parent can say where it belongs.
    at = l->ComparedPos(reinterpret_cast<DWORD_PTR>(lpszItem));
  } else if (l->style & LBS_SORT) {
    const QString s = QString::fromUtf8(lpszItem ? lpszItem : "");
    at = SortedPos(at, s, [l](int i) { return l->At(i); });
  }
  return InsertString(at, lpszItem);
}
int CListBox::InsertString(int nIndex, LPCSTR lpszItem) {
  ListImpl* l = Lb(this);
  ApiScope api(l);
  // The count itself is a valid index and appends, as a negative index does.
  if (nIndex > l->list->count()) return LB_ERR;
  if (nIndex < 0) nIndex = l->list->count();
  // A box without strings never reads the pointer: it may be anything the owner draws from.
  const bool text = l->KeepsText();
  auto* item = new QListWidgetItem(text ? QString::fromUtf8(lpszItem ? lpszItem : "") : QString());
  DWORD_PTR data = 0;
  if (!text) {
    data = reinterpret_cast<DWORD_PTR>(lpszItem);
    // Data, check state and height are set before the item joins the list, so these calls cause no
    // change signals.
    item->setData(kDataRole, QVariant::fromValue<qulonglong>(data));
  }
  if (l->checkable) {
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  const int height = l->Variable() ? l->DefaultItemHeight() : 0;
  // A default height is stored first, so that a layout that runs before the parent has answered
  // finds a usable one.
  if (l->Variable()) item->setData(kHeightRole, height);
  // The list owns the item from here on.
  l->list->insertItem(nIndex, item);
  if (l->Variable()) {
    const HWND self = m_hWnd;
    const int measured = l->Measure(nIndex, data, height);
    // The parent's handler may have destroyed the window or removed the entry. The window is
    // tested first, because the list must not be touched once it is gone.
    if (!::IsWindow(self) || l->list->item(nIndex) != item) return nIndex;
    if (measured != height) {
      item->setData(kHeightRole, measured);
      l->list->Relayout();
    }
  }
  return nIndex;
}
int CListBox::DeleteString(UINT nIndex) {
  ListImpl* l = Lb(this);
  if (static_cast<int>(nIndex) >= l->list->count()) return LB_ERR;
  ApiScope api(l);
  // takeItem gives up ownership, so the item has to be deleted here.
  delete l->list->takeItem(static_cast<int>(nIndex));
  return l->list->count();
}
void CListBox::ResetContent() {
  ApiScope api(Lb(this));
  Lb(this)->list->clear();
}
int CListBox::GetText(int nIndex, LPSTR lpszBuffer) const {
  if (nIndex < 0 || nIndex >= GetCount()) return LB_ERR;
  std::string s = FromQ(Lb(this)->At(nIndex));
  // The buffer needs GetTextLen() + 1 bytes, as the terminator is copied too; a null buffer just
  // asks for the length.
  if (lpszBuffer) std::memcpy(lpszBuffer, s.c_str(), s.size() + 1);
  return static_cast<int>(s.size());
}
void CListBox::GetText(int nIndex, std::string& rString) const {
  rString = (nIndex >= 0 && nIndex < GetCount()) ? FromQ(Lb(this)->At(nIndex)) : std::string();
}
int CListBox::GetTextLen(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount()) return LB_ERR;
  return static_cast<int>(FromQ(Lb(this)->At(nIndex)).size());
}
DWORD_PTR CListBox::GetItemData(int nIndex) const {
  QListWidgetItem* it = Lb(this)->list->item(nIndex);
  // An entry whose data was never set answers 0, a missing one LB_ERR.
  return it ? it->data(kDataRole).value<qulonglong>() : static_cast<DWORD_PTR>(LB_ERR);
}
int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
  QListWidgetItem* it = Lb(this)->list->item(nIndex);
  if (!it) return LB_ERR;
  // setData emits itemChanged, which in a check list box would otherwise go out as CLBN_CHKCHANGE.
  ApiScope api(Lb(this));
  it->setData(kDataRole, QVariant::fromValue<qulonglong>(dwItemData));
  return 0;
}
int CListBox::FindStringExact(int nIndexStart, LPCSTR lpszFind) const {
  ListImpl* l = Lb(this);
  return FindItemIn(GetCount(), nIndexStart, QString::fromUtf8(lpszFind ? lpszFind : ""), true,
                [l](int i) { return l->At(i); });
}
int CListBox::FindString(int nStartAfter, LPCSTR lpszItem) const {
  ListImpl* l = Lb(this);
  return FindItemIn(GetCount(), nStartAfter, QString::fromUtf8(lpszItem ? lpszItem : ""), false,
                [l](int i) { return l->At(i); });
}
int CListBox::SelectString(int nStartAfter, LPCSTR lpszItem) {
  int i = FindString(nStartAfter, lpszItem);
  if (i >= 0) SetCurSel(i);
  return i;
}
int CListBox::GetTopIndex() const {
  QListWidget* l = Lb(this)->list;
  // The entry at the top left corner of the list area; an empty box answers 0.
  QListWidgetItem* it = l->itemAt(0, 0);
  return it ? l->row(it) : 0;
}
int CListBox::SetTopIndex(int nIndex) {
  QListWidget* l = Lb(this)->list;
  if (!l->item(nIndex)) return LB_ERR;
  l->scrollToItem(l->item(nIndex), QAbstractItemView::PositionAtTop);
  return 0;
}

// Hooks for derived classes, reached from OnChildNotify. A CompareItem that answers 0 calls
// entries equal, which makes ComparedPos put a new one last.
void CListBox::DrawItem(DRAWITEMSTRUCT*) {}
void CListBox::MeasureItem(MEASUREITEMSTRUCT*) {}
int CListBox::CompareItem(COMPAREITEMSTRUCT*) { return 0; }

int CListBox::SetItemHeight(int nIndex, UINT cyItemHeight) {
  ListImpl* l = Lb(this);
  if (cyItemHeight > static_cast<UINT>(kMaxItemHeight)) return LB_ERR;
  // A height of 0 is raised to 1, while one above the maximum was refused above.
  const int cy = std::max(1, static_cast<int>(cyItemHeight));
  if (l->Variable()) {
    QListWidgetItem* it = l->list->item(nIndex);
    if (!it) return LB_ERR;
    ApiScope api(l);
    it->setData(kHeightRole, cy);
  } else {
    // A fixed box has one height for its entries, so nIndex plays no part.
    l->itemHeight = cy;
  }
  // A new height moves the entries below it, so the image no longer matches their places.
  l->drawn.clear();
  l->list->Relayout();
  return 0;
}
int CListBox::GetItemHeight(int nIndex) const {
  const ListImpl* l = Lb(this);
  // A plain box is laid out by the toolkit, so its font height is the answer and not the stored
  // height.
  if (!l->Variable()) return l->OwnerDrawn() ? l->itemHeight : l->list->fontMetrics().height();
  QListWidgetItem* it = l->list->item(nIndex);
  return it ? it->data(kHeightRole).toInt() : LB_ERR;
}

// Hands the owner-draw messages to the virtual methods, so a derived box can draw, measure and
// compare its own entries. TRUE says that the message was handled; for a comparison *pResult
// carries the order.
BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  LRESULT r = TRUE;
  switch (message) {
    case WM_DRAWITEM:
      DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
      break;
    case WM_MEASUREITEM:
      MeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
      break;
    case WM_COMPAREITEM:
      r = CompareItem(reinterpret_cast<COMPAREITEMSTRUCT*>(lParam));
      break;
    default:
      return CControlBase::OnChildNotify(message, wParam, lParam, pResult);
  }
  if (pResult) *pResult = r;
  return TRUE;
}

void CListBox::OnSetFocus(CWnd* pOldWnd) {
  CControlBase::OnSetFocus(pOldWnd);
  // The toolkit is not told of the window layer's focus here, so an owner-drawn box has to ask for
  // the repaint that adds or removes the focus rectangle.
  if (Lb(this)->OwnerDrawn()) Lb(this)->UpdateCaret();
}

void CListBox::OnKillFocus(CWnd* pNewWnd) {
  CControlBase::OnKillFocus(pNewWnd);
  if (Lb(this)->OwnerDrawn()) Lb(this)->UpdateCaret();
}

// ---- CCheckListBox ----

CCheckListBox::CCheckListBox() { Lb(this)->checkable = true; }

int CCheckListBox::GetCheck(int nIndex) const {
  QListWidgetItem* it = Lb(this)->list->item(nIndex);
  if (!it) return -1;
  return it->checkState() == Qt::Checked ? BST_CHECKED : BST_UNCHECKED;
}

void CCheckListBox::SetCheck(int nIndex, int nCheck) {
  ListImpl* l = Lb(this);
  QListWidgetItem* it = l->list->item(nIndex);
  if (!it) return;
  ApiScope api(l);
  // Any value but BST_CHECKED clears the mark. The scope above keeps the parent from being told,
  // unlike in ClickCheck.
  it->setCheckState(nCheck == BST_CHECKED ? Qt::Checked : Qt::Unchecked);
}

void CCheckListBox::ClickCheck(int nIndex) {
  QListWidgetItem* it = Lb(this)->list->item(nIndex);
  if (!it) return;
  // There is no ApiScope here, so the change reports CLBN_CHKCHANGE just as a click by the user
  // does.
  it->setCheckState(it->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

BOOL CCheckListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // Measuring and comparing need nothing special for the mark and go to the base class.
  if (message != WM_DRAWITEM || !lParam)
    return CListBox::OnChildNotify(message, wParam, lParam, pResult);
  // The mark is the box's; the owner's class draws the rest of the entry.
  DRAWITEMSTRUCT rest = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
  const int item = static_cast<int>(rest.itemID);
  // A change of focus alone leaves the mark as it is, so it is not drawn again for ODA_FOCUS.
  if (item >= 0 && item < GetCount() && (rest.itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) {
    if (CDC* dc = CDC::FromHandle(rest.hDC))
      DrawCheckMark(dc, CRect(rest.rcItem), GetCheck(item), IsWindowEnabled() != FALSE);
  }
  // rest is a copy, so the sender's rectangle stays whole. DrawItem sees an entry that begins
  // right of the strip, and what it draws by that rectangle stays clear of the mark.
  rest.rcItem.left += kCheckStripWidth;
  DrawItem(&rest);
  if (pResult) *pResult = TRUE;
  return TRUE;
}
