/*
 * Keeps menus in a table of slots and shows them as popups through Qt. An HMENU is not a pointer
 * but a slot index joined with a generation, so Lookup must resolve it before use. The editing
 * calls hold g_mutex, find an item by position or command and change plain MenuItem data; a QMenu
 * exists only while TrackPopupMenu runs one. That call first lets the owner window update the
 * items, then hands a copy of them to the modal hook or to Qt. CMenu wraps a handle, and its
 * m_hMenu must stay in step with the table's back pointer.
 */
#include "win/Menu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include <memory>
#include <mutex>
#include <vector>

#include "win/Error.h"
#include "win/ModalHook.h"
#include "win/Wnd.h"

namespace {

constexpr DWORD kErrorInvalidMenuHandle = 1401;
// Flags an item keeps; the rest only steer the call.
constexpr UINT kItemFlags = MF_GRAYED | MF_DISABLED | MF_BITMAP | MF_CHECKED | MF_POPUP |
                            MF_MENUBARBREAK | MF_MENUBREAK | MF_HILITE | MF_OWNERDRAW |
                            MF_SEPARATOR | MF_DEFAULT;

// A separator keeps neither id nor text, and an item with a submenu keeps id 0. The submenu is
// held as a handle, so one destroyed elsewhere simply fails Lookup.
struct MenuItem {
  UINT flags = 0;
  UINT id = 0;
  HMENU sub = nullptr;  // owned submenu of an MF_POPUP item
  std::string text;
};

struct MenuData {
  bool popup = false;
  std::vector<MenuItem> items;
  // Not owned: Destroy clears that object's m_hMenu through this pointer, and CMenu::Detach resets
  // it.
  CMenu* attached = nullptr;    // the object that owns the handle, if any
  std::unique_ptr<CMenu> temp;  // FromHandle's object when none is attached
};

// The generation outlives the menu, which is how a reused slot tells its new handle from the old
// ones.
struct MenuSlot {
  uint32_t generation = 0;
  std::unique_ptr<MenuData> menu;
};

// Menus belong to the UI thread, but building one on a worker must not corrupt the table.
std::recursive_mutex g_mutex;
std::vector<MenuSlot> g_slots;
std::vector<uint32_t> g_freeSlots;

// The low half is the index plus one, so no valid handle is null; the high half is the generation.
// Slot 0 first gives 0x100000001, and after a destroy and reuse 0x200000001.
HMENU MakeHandle(uint32_t index, uint32_t generation) {
  return reinterpret_cast<HMENU>((static_cast<uintptr_t>(generation) << 32) | (index + 1u));
}

// Returns null for a null, unknown or outdated handle. The caller must hold g_mutex for as long as
// it uses the result. Growth of g_slots does not move a MenuData, because the slot holds it by
// pointer.
MenuData* Lookup(HMENU h) {
  const uintptr_t v = reinterpret_cast<uintptr_t>(h);
  const uint32_t index = static_cast<uint32_t>(v & 0xffffffffu);
  const uint32_t generation = static_cast<uint32_t>(v >> 32);
  if (index == 0 || index > g_slots.size()) return nullptr;
  MenuSlot& slot = g_slots[index - 1];
  return slot.menu && slot.generation == generation ? slot.menu.get() : nullptr;
}

HMENU NewMenu(bool popup) {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  uint32_t index;
  if (!g_freeSlots.empty()) {
    index = g_freeSlots.back();
    g_freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(g_slots.size());
    g_slots.emplace_back();
  }
  MenuSlot& slot = g_slots[index];
  // Raised before the handle is made, so handles to the slot's former menu stop matching.
  ++slot.generation;
  slot.menu = std::make_unique<MenuData>();
  slot.menu->popup = popup;
  return MakeHandle(index, slot.generation);
}

// Destroys the menu and, through its items, the submenus it owns. The caller holds g_mutex.
bool Destroy(HMENU h) {
  MenuData* menu = Lookup(h);
  if (!menu) return false;
  // The handles are copied out because the items go away with the slot's menu below.
  std::vector<HMENU> subs;
  for (const MenuItem& item : menu->items) {
    if (item.sub) subs.push_back(item.sub);
  }
  // The wrapper object lives on, but without a handle it will not try to destroy the menu a second
  // time.
  if (menu->attached) menu->attached->m_hMenu = nullptr;
  std::unique_ptr<CMenu> temp = std::move(menu->temp);
  if (temp) temp->m_hMenu = nullptr;  // its destructor must not destroy again
  const uint32_t index = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(h) & 0xffffffffu) - 1u;
  // The slot is emptied before the submenus are visited: in a menu that contains itself, the inner
  // Destroy then fails in Lookup and the recursion ends.
  g_slots[index].menu.reset();
  g_freeSlots.push_back(index);
  for (HMENU sub : subs) Destroy(sub);
  return true;
}

// An item by position, or by command searched depth-first through submenus.
struct Found {
  MenuData* menu = nullptr;
  size_t index = 0;
};

// The result names the menu that directly holds the item, which may be a submenu, and the index
// counts within that one. The first match in display order wins: in a menu with a popup holding 20
// followed by a plain 20, the one in the popup is found. An item that opens a submenu is never
// matched by its own id.
Found FindByCommand(MenuData* menu, UINT id, int depth = 0) {
  if (depth > 32) return {};  // a menu that contains itself
  for (size_t i = 0; i < menu->items.size(); ++i) {
    const MenuItem& item = menu->items[i];
    if (item.sub) {
      if (MenuData* sub = Lookup(item.sub)) {
        Found f = FindByCommand(sub, id, depth + 1);
        if (f.menu) return f;
      }
    } else if (!(item.flags & MF_SEPARATOR) && item.id == id) {
      return {menu, i};
    }
  }
  return {};
}

// Without MF_BYPOSITION the number is taken as a command id. Both a bad handle and a missing item
// give an empty Found, so callers test only its menu.
Found FindItem(HMENU h, UINT position, UINT flags) {
  MenuData* menu = Lookup(h);
  if (!menu) return {};
  if (flags & MF_BYPOSITION) {
    if (position >= menu->items.size()) return {};
    return {menu, position};
  }
  return FindByCommand(menu, position);
}

// Fills the item without touching any menu, so callers can reject bad input before they change
// anything. It fails only when MF_POPUP comes with a handle that is not a live menu.
bool MakeItem(UINT flags, UINT_PTR idOrSub, LPCSTR text, MenuItem* item) {
  item->flags = flags & kItemFlags;
  if (flags & MF_SEPARATOR) {
    // Drops the other flags, and the id and text are ignored.
    item->flags = MF_SEPARATOR;
    return true;
  }
  if (flags & MF_POPUP) {
    HMENU sub = reinterpret_cast<HMENU>(idOrSub);
    if (!Lookup(sub)) return false;
    item->sub = sub;
  } else {
    item->id = static_cast<UINT>(idOrSub);
  }
  // With a bitmap or owner-drawn item the pointer does not carry a string, so it must not be read
  // as one.
  if (text && !(flags & (MF_BITMAP | MF_OWNERDRAW))) item->text = text;
  return true;
}

bool IsEnabled(UINT flags) { return !(flags & (MF_GRAYED | MF_DISABLED)); }

// Makes a deep copy that holds no handles to submenus, so it stays usable when the menu is changed
// or destroyed later. The caller holds g_mutex during the copy.
std::vector<win::ModalMenuItem> Snapshot(HMENU h, int depth = 0) {
  std::vector<win::ModalMenuItem> out;
  MenuData* menu = Lookup(h);
  if (!menu || depth > 32) return out;
  for (const MenuItem& item : menu->items) {
    win::ModalMenuItem m;
    m.text = item.text;
    m.enabled = IsEnabled(item.flags);
    m.checked = (item.flags & MF_CHECKED) != 0;
    m.separator = (item.flags & MF_SEPARATOR) != 0;
    if (item.sub) {
      m.popup = true;
      m.subItems = Snapshot(item.sub, depth + 1);
    } else {
      m.id = item.id;
    }
    out.push_back(std::move(m));
  }
  return out;
}

bool IsChoosable(const std::vector<win::ModalMenuItem>& items, UINT id) {
  for (const win::ModalMenuItem& item : items) {
    // A disabled popup is skipped with everything below it, since the user could not open it.
    if (!item.enabled || item.separator) continue;
    if (item.popup) {
      if (IsChoosable(item.subItems, id)) return true;
    } else if (item.id == id) {
      return true;
    }
  }
  return false;
}

// The owner updates the items (enable, check) before they are shown, submenus included.
void SendInitMenuPopup(HWND hWnd, HMENU hMenu, UINT index, int depth = 0) {
  if (depth > 32) return;
  ::SendMessage(hWnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu), MAKELPARAM(index, 0));
  // The message went out without the lock because its handler may run any code. The submenus are
  // gathered only afterwards, so those the handler added or removed are taken into account, and a
  // menu it destroyed ends the walk here.
  std::vector<std::pair<HMENU, UINT>> subs;
  {
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    MenuData* menu = Lookup(hMenu);
    if (!menu) return;
    for (size_t i = 0; i < menu->items.size(); ++i) {
      if (menu->items[i].sub) subs.emplace_back(menu->items[i].sub, static_cast<UINT>(i));
    }
  }
  for (const auto& [sub, i] : subs) {
    // An earlier handler may have destroyed the owner window.
    if (::IsWindow(hWnd)) SendInitMenuPopup(hWnd, sub, i, depth + 1);
  }
}

// Builds the Qt menu recursively; each submenu belongs to its parent QMenu, so the one on the
// caller's stack frees them all.
void FillQMenu(QMenu* qmenu, const std::vector<win::ModalMenuItem>& items) {
  for (const win::ModalMenuItem& item : items) {
    if (item.separator) {
      qmenu->addSeparator();
    } else if (item.popup) {
      QMenu* sub = qmenu->addMenu(QString::fromStdString(item.text));
      sub->setEnabled(item.enabled);
      FillQMenu(sub, item.subItems);
    } else {
      QAction* action = qmenu->addAction(QString::fromStdString(item.text));
      // RunRealMenu reads the command back from this data.
      action->setData(static_cast<uint>(item.id));
      action->setEnabled(item.enabled);
      if (item.checked) {
        // Qt ignores setChecked on an action that is not checkable.
        action->setCheckable(true);
        action->setChecked(true);
      }
    }
  }
}

// Blocks until the menu closes and returns the chosen command, or 0 when it was dismissed.
UINT RunRealMenu(const std::vector<win::ModalMenuItem>& items, UINT flags, int x, int y) {
  QMenu qmenu;
  FillQMenu(&qmenu, items);
  // The size is needed before showing, to turn the anchor point into a top left corner. For x =
  // 300 and a width of 120, right alignment starts at 180 and centring at 240.
  const QSize size = qmenu.sizeHint();
  QPoint at(x, y);
  if (flags & TPM_RIGHTALIGN) {
    at.rx() -= size.width();
  } else if (flags & TPM_CENTERALIGN) {
    at.rx() -= size.width() / 2;
  }
  if (flags & TPM_BOTTOMALIGN) {
    at.ry() -= size.height();
  } else if (flags & TPM_VCENTERALIGN) {
    at.ry() -= size.height() / 2;
  }
  QAction* chosen = qmenu.exec(at);
  return chosen ? chosen->data().toUInt() : 0u;
}

}  // namespace

HMENU CreateMenu() { return NewMenu(false); }
HMENU CreatePopupMenu() { return NewMenu(true); }

BOOL DestroyMenu(HMENU hMenu) {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  if (Destroy(hMenu)) return TRUE;
  SetLastError(kErrorInvalidMenuHandle);
  return FALSE;
}

BOOL IsMenu(HMENU hMenu) {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  return Lookup(hMenu) != nullptr;
}

BOOL AppendMenu(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem) {
  // The position becomes the largest UINT, which InsertMenu clamps to the end of the list.
  return InsertMenu(hMenu, static_cast<UINT>(-1), uFlags | MF_BYPOSITION, uIDNewItem, lpNewItem);
}

// By position, a number past the end appends. By command, the new item goes in front of the found
// one, in whichever submenu that is. An inserted popup belongs to the menu from then on.
BOOL InsertMenu(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem) {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  MenuData* menu = Lookup(hMenu);
  MenuItem item;
  if (!menu || !MakeItem(uFlags, uIDNewItem, lpNewItem, &item)) {
    SetLastError(kErrorInvalidMenuHandle);
    return FALSE;
  }
  if (uFlags & MF_BYPOSITION) {
    const size_t at = uPosition >= menu->items.size() ? menu->items.size() : uPosition;
    menu->items.insert(menu->items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    return TRUE;
  }
  Found f = FindByCommand(menu, uPosition);
  if (!f.menu) return FALSE;
  f.menu->items.insert(f.menu->items.begin() + static_cast<std::ptrdiff_t>(f.index),
                       std::move(item));
  return TRUE;
}

BOOL ModifyMenu(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem) {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  Found f = FindItem(hMenu, uPosition, uFlags);
  MenuItem item;
  if (!f.menu || !MakeItem(uFlags, uIDNewItem, lpNewItem, &item)) return FALSE;
  // Read before the item is overwritten. The old submenu is destroyed only if the new item does
  // not carry the same handle, so changing the text of a popup item keeps its submenu.
  HMENU old = f.menu->items[f.index].sub;
  f.menu->items[f.index] = std::move(item);
  // A replaced submenu goes with its item.
  if (old && old != f.menu->items[f.index].sub) Destroy(old);
  return TRUE;
}

// Unlike DeleteMenu, this leaves a submenu alive: its handle stays valid, and the caller must
// destroy it or insert it again.
BOOL RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags) {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  Found f = FindItem(hMenu, uPosition, uFlags);
  if (!f.menu) return FALSE;
  f.menu->items.erase(f.menu->items.begin() + static_cast<std::ptrdiff_t>(f.index));
  return TRUE;
}

BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags) {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  Found f = FindItem(hMenu, uPosition, uFlags);
  if (!f.menu) return FALSE;
  // Taken before the erase, after which the item can no longer be read.
  HMENU sub = f.menu->items[f.index].sub;
  f.menu->items.erase(f.menu->items.begin() + static_cast<std::ptrdiff_t>(f.index));
  if (sub) Destroy(sub);
  return TRUE;
}

// uCheck carries both the way to look up the item and the new state. Returns the former MF_CHECKED
// bit, or all bits set when there is no such item.
DWORD CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck) {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  Found f = FindItem(hMenu, uIDCheckItem, uCheck);
  if (!f.menu) return static_cast<DWORD>(-1);
  UINT& flags = f.menu->items[f.index].flags;
  const DWORD previous = flags & MF_CHECKED;
  flags = (flags & ~MF_CHECKED) | (uCheck & MF_CHECKED);
  return previous;
}

BOOL EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable) {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  Found f = FindItem(hMenu, uIDEnableItem, uEnable);
  if (!f.menu) return -1;
  UINT& flags = f.menu->items[f.index].flags;
  // Either bit makes an item disabled, so both are reported and both are replaced. The result is 0
  // for an item that was enabled and -1 for one that was not found.
  const BOOL previous = static_cast<BOOL>(flags & (MF_GRAYED | MF_DISABLED));
  flags = (flags & ~(MF_GRAYED | MF_DISABLED)) | (uEnable & (MF_GRAYED | MF_DISABLED));
  return previous;
}

// Checks one item of a range and clears the others. With commands 100 to 102 and check 101, items
// 100 and 102 lose their mark and 101 gets it. The result tells whether the item to check was met;
// the others are cleared even if it was not.
BOOL CheckMenuRadioItem(HMENU hMenu, UINT first, UINT last, UINT check, UINT flags) {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  MenuData* menu = Lookup(hMenu);
  if (!menu) return FALSE;
  bool found = false;
  if (flags & MF_BYPOSITION) {
    for (UINT pos = first; pos <= last && pos < menu->items.size(); ++pos) {
      UINT& f = menu->items[pos].flags;
      f = pos == check ? (f | MF_CHECKED) : (f & ~MF_CHECKED);
      found = found || pos == check;
    }
    return found;
  }
  for (UINT id = first; id <= last; ++id) {
    Found f = FindByCommand(menu, id);
    if (!f.menu) continue;
    UINT& itemFlags = f.menu->items[f.index].flags;
    itemFlags = id == check ? (itemFlags | MF_CHECKED) : (itemFlags & ~MF_CHECKED);
    found = found || id == check;
    if (id == last) break;  // last may be UINT max
  }
  return found;
}

int GetMenuItemCount(HMENU hMenu) {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  MenuData* menu = Lookup(hMenu);
  if (!menu) {
    SetLastError(kErrorInvalidMenuHandle);
    return -1;
  }
  return static_cast<int>(menu->items.size());
}

// A submenu item and a bad position both give -1, while a separator gives its id of 0.
UINT GetMenuItemID(HMENU hMenu, int nPos) {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  MenuData* menu = Lookup(hMenu);
  if (!menu || nPos < 0 || static_cast<size_t>(nPos) >= menu->items.size()) {
    return static_cast<UINT>(-1);
  }
  const MenuItem& item = menu->items[static_cast<size_t>(nPos)];
  return item.sub ? static_cast<UINT>(-1) : item.id;
}

UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags) {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  Found f = FindItem(hMenu, uId, uFlags);
  if (!f.menu) return static_cast<UINT>(-1);
  const MenuItem& item = f.menu->items[f.index];
  if (item.sub) {
    MenuData* sub = Lookup(item.sub);
    const UINT count = sub ? static_cast<UINT>(sub->items.size()) : 0u;
    // The item count sits above the low eight flag bits, so higher flags are left out. An enabled
    // popup with three items gives 0x310: 3 shifted by eight, plus MF_POPUP.
    return (count << 8) | (item.flags & 0xffu);
  }
  return item.flags;
}

int GetMenuString(HMENU hMenu, UINT uIDItem, LPSTR lpString, int cchMax, UINT flags) {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  Found f = FindItem(hMenu, uIDItem, flags);
  if (!f.menu) {
    if (lpString && cchMax > 0) lpString[0] = '\0';
    return 0;
  }
  const std::string& text = f.menu->items[f.index].text;
  // A null buffer asks for the length, without the terminator.
  if (!lpString) return static_cast<int>(text.size());
  if (cchMax <= 0) return 0;
  // cchMax includes the terminator: "Open" with room for 4 becomes "Ope" and returns 3.
  const size_t n =
      text.size() < static_cast<size_t>(cchMax - 1) ? text.size() : static_cast<size_t>(cchMax - 1);
  text.copy(lpString, n);
  lpString[n] = '\0';
  return static_cast<int>(n);
}

HMENU GetSubMenu(HMENU hMenu, int nPos) {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  MenuData* menu = Lookup(hMenu);
  if (!menu || nPos < 0 || static_cast<size_t>(nPos) >= menu->items.size()) return nullptr;
  return menu->items[static_cast<size_t>(nPos)].sub;
}

BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int nReserved, HWND hWnd,
                    const RECT* prcRect) {
  if (!IsMenu(hMenu)) {
    SetLastError(kErrorInvalidMenuHandle);
    return FALSE;
  }
  if (!::IsWindow(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // Must come before the snapshot, or the owner's changes to the items would not be shown.
  if (!(uFlags & TPM_NONOTIFY)) SendInitMenuPopup(hWnd, hMenu, 0);

  win::ModalRequest request;
  request.kind = win::ModalKind::PopupMenu;
  request.owner = hWnd;
  request.flags = uFlags;
  request.x = x;
  request.y = y;
  {
    // The lock covers only the copy. Holding it while the menu is open would block menu calls from
    // other threads until the user chose.
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    request.items = Snapshot(hMenu);
  }
  int answer = 0;
  UINT chosen;
  // A hook that answers replaces the real menu. Its answer has to be a command the user could have
  // chosen, or 0 for a dismissed menu; anything else is reported and treated as dismissed.
  if (win::AskModalHook(request, &answer)) {
    chosen = static_cast<UINT>(answer);
    if (chosen != 0 && !IsChoosable(request.items, chosen)) {
      win::ReportBadModalAnswer(request, answer, "not an enabled command of the menu");
      chosen = 0;
    }
  } else {
    chosen = RunRealMenu(request.items, uFlags, x, y);
  }

  // With TPM_RETURNCMD the result is the command itself, and 0 means nothing was chosen. Otherwise
  // the command is posted to the owner, and TRUE is returned even for a dismissed menu.
  if (uFlags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
  if (chosen != 0) ::PostMessage(hWnd, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(chosen), 0), 0);
  return TRUE;
}

// ---- CMenu ----

CMenu::CMenu() = default;

// The object owns its handle. Detach a popup that was inserted into another menu, or it is
// destroyed here while the parent still lists it.
CMenu::~CMenu() {
  if (m_hMenu) DestroyMenu();
}

BOOL CMenu::CreateMenu() { return Attach(::CreateMenu()); }
BOOL CMenu::CreatePopupMenu() { return Attach(::CreatePopupMenu()); }

BOOL CMenu::DestroyMenu() {
  // The handle is kept in a local because destroying the menu also deletes the object FromHandle
  // made for it, which may be this one.
  HMENU h = Detach();
  return h ? ::DestroyMenu(h) : FALSE;
}

// Refuses a handle that is not a live menu, and refuses if the object already holds one. The back
// pointer lets FromHandle find this object and lets Destroy clear its handle.
BOOL CMenu::Attach(HMENU hMenu) {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  MenuData* menu = Lookup(hMenu);
  if (!menu || m_hMenu) return FALSE;
  m_hMenu = hMenu;
  menu->attached = this;
  return TRUE;
}

HMENU CMenu::Detach() {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  HMENU h = m_hMenu;
  // An object made by FromHandle is not the attached one, so it must not clear another object's
  // link.
  if (MenuData* menu = Lookup(h); menu && menu->attached == this) menu->attached = nullptr;
  m_hMenu = nullptr;
  return h;
}

// Gives the attached object if there is one, else a wrapper made once and reused. The menu owns
// that wrapper: callers must not delete it or keep it after the menu is destroyed.
CMenu* CMenu::FromHandle(HMENU hMenu) {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  MenuData* menu = Lookup(hMenu);
  if (!menu) return nullptr;
  if (menu->attached) return menu->attached;
  if (!menu->temp) {
    menu->temp = std::make_unique<CMenu>();
    // Set directly, not through Attach, so that the wrapper does not count as the menu's attached
    // object.
    menu->temp->m_hMenu = hMenu;
  }
  return menu->temp.get();
}

// These wrappers pass the handle on unchecked. With no menu attached it is null, Lookup finds
// nothing, and the free function reports failure.
BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem) {
  return ::AppendMenu(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}
BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem) {
  return ::InsertMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}
BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem) {
  return ::ModifyMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}
BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) {
  return ::RemoveMenu(m_hMenu, nPosition, nFlags);
}
BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) {
  return ::DeleteMenu(m_hMenu, nPosition, nFlags);
}
UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) {
  return ::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck);
}
UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
  return static_cast<UINT>(::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable));
}
BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags) {
  return ::CheckMenuRadioItem(m_hMenu, nIDFirst, nIDLast, nIDItem, nFlags);
}
int CMenu::GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
UINT CMenu::GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }
UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const {
  return ::GetMenuState(m_hMenu, nID, nFlags);
}
int CMenu::GetMenuString(UINT nIDItem, LPSTR lpString, int nMaxCount, UINT nFlags) const {
  return ::GetMenuString(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
}
int CMenu::GetMenuString(UINT nIDItem, std::string& rString, UINT nFlags) const {
  // The first call only measures; a missing item gives 0 and so an empty string.
  const int n = ::GetMenuString(m_hMenu, nIDItem, nullptr, 0, nFlags);
  rString.assign(static_cast<size_t>(n), '\0');
  // The extra one is for the terminator, which lands on the string's own: for "Open" n is 4 and
  // the limit 5, so no character is cut.
  if (n > 0) ::GetMenuString(m_hMenu, nIDItem, rString.data(), n + 1, nFlags);
  return n;
}
CMenu* CMenu::GetSubMenu(int nPos) const {
  HMENU sub = ::GetSubMenu(m_hMenu, nPos);
  // The returned object follows the ownership rules of FromHandle; null means that the item has no
  // submenu or the position is out of range.
  return sub ? FromHandle(sub) : nullptr;
}
BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect) {
  return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd ? pWnd->GetSafeHwnd() : nullptr, lpRect);
}
