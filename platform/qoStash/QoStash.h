#pragma once
// The stash: a first-in first-out queue of data notices that the market-data hub holds back and
// delivers later (on idle time and on its timer). Each notice keeps its message, its wParam and
// a copy of its 384-byte record.

#include <cstddef>
#include <memory>

#include "win/Types.h"

class CqoStash {
 public:
  static constexpr size_t kRecordSize = 384;
  // Notices kept at most; a full stash refuses further ones.
  static constexpr size_t kCapacity = 10240;

  CqoStash();
  ~CqoStash();
  CqoStash(const CqoStash&) = delete;
  CqoStash& operator=(const CqoStash&) = delete;

  // Keeps a copy of the kRecordSize bytes at record (zeros for a null record). Non-zero when a
  // copy was kept; 0 when the stash is full, and the caller then delivers the notice itself.
  BOOL Push(UINT message, WPARAM wParam, LPARAM record);
  // The oldest notice: its message, wParam and record (kRecordSize bytes into buffer), removed
  // from the stash; *remaining says whether more wait (non-zero). FALSE, with nothing written,
  // when the stash is empty.
  BOOL Retrive(UINT* message, WPARAM* wParam, void* buffer, int* remaining);
  size_t GetCount() const;
  void RemoveAll();

 private:
  struct Impl;
  std::unique_ptr<Impl> m;
};
