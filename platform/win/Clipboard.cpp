/*
 * Keeps a process-wide table of memory blocks and a clipboard that maps format numbers to them,
 * both in one Clipboard object behind one mutex. A writer allocates and fills a block, then calls
 * OpenClipboard, EmptyClipboard, SetClipboardData and CloseClipboard. A reader opens, takes the
 * handle from GetClipboardData and reaches the bytes through GlobalLock. The blocks map owns the
 * memory throughout, while data holds bare handles into it.
 */
#include "win/Clipboard.h"

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "win/Error.h"

namespace {

struct Block {
  std::vector<char> bytes;
  // GlobalLock calls not yet undone; above 0 the bytes must not move.
  int locks = 0;
};

struct Clipboard {
  std::mutex lock;
  // Blocks by handle: the handle is the Block's address, checked against this map before use.
  std::map<HGLOBAL, std::unique_ptr<Block>> blocks;
  std::map<std::string, UINT> formats;
  UINT nextFormat = 0xC000;
  // Kept apart from opener because a null window may open the clipboard too.
  bool open = false;
  HWND opener = nullptr;
  HWND owner = nullptr;
  std::map<UINT, HGLOBAL> data;

  // The caller holds lock. The mutex is not recursive, so code that has it must use this and not
  // call the Global functions.
  Block* Find(HGLOBAL h) {
    auto it = blocks.find(h);
    return it == blocks.end() ? nullptr : it->second.get();
  }
  void FreeData() {
    // Erasing by key does nothing for a handle already gone, so one stored under two formats is
    // freed once.
    for (auto& [format, h] : data) blocks.erase(h);
    data.clear();
  }
};

Clipboard& Board() {
  static Clipboard* board = new Clipboard;  // outlives every static that might free blocks
  return *board;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT uFlags, std::size_t dwBytes) {
  auto block = std::make_unique<Block>();
  try {
    block->bytes.assign(dwBytes, 0);
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  (void)uFlags;  // zero-filled either way
  Clipboard& b = Board();
  std::lock_guard<std::mutex> guard(b.lock);
  // Taken before the move, which leaves block null.
  HGLOBAL h = block.get();
  b.blocks.emplace(h, std::move(block));
  return h;
}

HGLOBAL GlobalReAlloc(HGLOBAL hMem, std::size_t dwBytes, UINT) {
  Clipboard& b = Board();
  std::lock_guard<std::mutex> guard(b.lock);
  Block* block = b.Find(hMem);
  // Resizing may move the bytes and break a pointer GlobalLock gave out. The handle stays the
  // same, being the Block's address and not that of the bytes.
  if (!block || block->locks > 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  try {
    block->bytes.resize(dwBytes, 0);
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  return hMem;
}

LPVOID GlobalLock(HGLOBAL hMem) {
  Clipboard& b = Board();
  std::lock_guard<std::mutex> guard(b.lock);
  Block* block = b.Find(hMem);
  // A zero-size block gets no lock, so there is nothing to unlock.
  if (!block || block->bytes.empty()) return nullptr;
  ++block->locks;
  return block->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL hMem) {
  Clipboard& b = Board();
  std::lock_guard<std::mutex> guard(b.lock);
  Block* block = b.Find(hMem);
  if (!block || block->locks == 0) return FALSE;
  // With two locks the first call returns TRUE and the second FALSE; FALSE also answers a stale
  // handle or a block that is not locked.
  return --block->locks > 0;
}

std::size_t GlobalSize(HGLOBAL hMem) {
  Clipboard& b = Board();
  std::lock_guard<std::mutex> guard(b.lock);
  Block* block = b.Find(hMem);
  return block ? block->bytes.size() : 0;
}

HGLOBAL GlobalFree(HGLOBAL hMem) {
  Clipboard& b = Board();
  std::lock_guard<std::mutex> guard(b.lock);
  if (!b.Find(hMem)) return hMem;
  // A block the clipboard holds is not the caller's to free.
  for (auto& [format, h] : b.data)
    if (h == hMem) return hMem;
  b.blocks.erase(hMem);
  return nullptr;
}

UINT RegisterClipboardFormat(LPCSTR lpszFormat) {
  if (!lpszFormat || !*lpszFormat) return 0;
  Clipboard& b = Board();
  std::lock_guard<std::mutex> guard(b.lock);
  // emplace keeps an existing entry, and the number advances only for a new name: the first name
  // gets 0xC000, the second 0xC001, and the first again 0xC000.
  auto [it, added] = b.formats.emplace(lpszFormat, b.nextFormat);
  if (added) ++b.nextFormat;
  return it->second;
}

BOOL OpenClipboard(HWND hWndNewOwner) {
  Clipboard& b = Board();
  std::lock_guard<std::mutex> guard(b.lock);
  if (b.open) return FALSE;
  b.open = true;
  b.opener = hWndNewOwner;
  return TRUE;
}

BOOL CloseClipboard() {
  Clipboard& b = Board();
  std::lock_guard<std::mutex> guard(b.lock);
  if (!b.open) return FALSE;
  b.open = false;
  b.opener = nullptr;
  return TRUE;
}

BOOL EmptyClipboard() {
  Clipboard& b = Board();
  std::lock_guard<std::mutex> guard(b.lock);
  if (!b.open) return FALSE;
  b.FreeData();
  // The owner outlasts CloseClipboard and changes only here; it is null when the opener was.
  b.owner = b.opener;
  return TRUE;
}

HANDLE SetClipboardData(UINT uFormat, HANDLE hMem) {
  Clipboard& b = Board();
  std::lock_guard<std::mutex> guard(b.lock);
  if (!b.open || uFormat == 0 || !b.Find(hMem)) return nullptr;
  auto it = b.data.find(uFormat);
  // Setting the same handle again must not free the block that is being stored.
  if (it != b.data.end() && it->second != hMem) b.blocks.erase(it->second);
  b.data[uFormat] = hMem;
  return hMem;
}

HANDLE GetClipboardData(UINT uFormat) {
  Clipboard& b = Board();
  std::lock_guard<std::mutex> guard(b.lock);
  if (!b.open) return nullptr;
  auto it = b.data.find(uFormat);
  return it == b.data.end() ? nullptr : it->second;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  Clipboard& b = Board();
  std::lock_guard<std::mutex> guard(b.lock);
  return b.data.count(format) ? TRUE : FALSE;
}

HWND GetClipboardOwner() {
  Clipboard& b = Board();
  std::lock_guard<std::mutex> guard(b.lock);
  return b.owner;
}

HWND GetOpenClipboardWindow() {
  Clipboard& b = Board();
  std::lock_guard<std::mutex> guard(b.lock);
  // Null also when the clipboard was opened without a window.
  return b.open ? b.opener : nullptr;
}
