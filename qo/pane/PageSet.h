#pragma once
// The content of a page document: an ordered list of pages (the tabs of the document window),
// the active page and the flags of the set. It reads itself from the root element of a page
// file and writes itself back with a checksum that finds damaged or hand-edited files. The
// document holds it as its IPageSetModel (qo/document/PageFramework.h).

#include <memory>
#include <string>
#include <vector>

#include "qo/document/PageFramework.h"
#include "win/Types.h"

class CPageItem;
class IAttrSet;

class CPageSet : public IPageSetModel {
 public:
  static constexpr int kMaxPages = 16;
  static constexpr int kMaxWindows = 64;
  static constexpr int kMinVersion = 100;
  static constexpr int kVersion = 111;
  // The first version whose files carry a checksum that is verified.
  static constexpr int kCheckSumVersion = 103;

  CPageSet();
  // Copies every value and every page; when a page cannot be copied, error 20003 is set and
  // copying stops there.
  CPageSet(const CPageSet& other);
  CPageSet& operator=(const CPageSet&) = delete;
  ~CPageSet() override;

  // With bDelete: PageNo and Active become 0 and the pages are deleted. Without: the array is
  // emptied and the pages stay alive for the caller (PageNo is kept).
  void RemoveAll(BOOL bDelete);

  // The root element of a page file. A file of another version or with a bad checksum leaves
  // the set unchanged; bFromSystem (a page of the installation) skips the checksum and marks the
  // set as a system page.
  BOOL Load(IAttrSet* pSet, BOOL bFromSystem) override;
  // Writes the set into the (empty) root element, the checksum last.
  BOOL Save(IAttrSet* pSet) override;
  BOOL VerifyCheckSum(IAttrSet* pSet, BOOL bFromSystem);

  CPageItem* GetActivePage() const override;
  CPageItem* GetPage(int nIndex) const;
  // Takes the page behind nAfter (appends for -1 or an index that names no page); PageNo grows.
  // FALSE, and the caller keeps the page, for a null page or a set of 16 pages.
  BOOL InsertPage(int nAfter, CPageItem* pPage);
  // Puts the page at that array position (clamped) without changing PageNo; the set owns it.
  void InsertPageAt(int nIndex, CPageItem* pPage);
  // Deletes the page and closes the gap; PageNo is left to the caller.
  BOOL RemovePage(int nIndex);
  int GetPageCount() const override { return static_cast<int>(m_pages.size()); }

  BOOL IsBlank() const override;
  int CountWindows() const;
  BOOL HasPageName(const std::string& name) const;
  // TRUE, after telling the user (message 35092), when nAdd more windows would exceed 64.
  BOOL CheckWindowLimit(int nAdd) const;

  // ---- As the document sees the set ----
  CPageSet* AsPageSet() override { return this; }
  std::unique_ptr<IPageSetModel> Clone() const override;
  int GetFlag(Flag nFlag) const override;
  void SetFlag(Flag nFlag, int nValue) override;
  std::string GetActivePageRule() const override;
  BOOL IsActivePageZoomed() const override;
  int GetActivePaneMode() const override;
  int GetActivePaneSyncID() const override;

  int m_nPageNo = 0;
  int m_nActive = 0;
  int m_nSystem = 0;
  int m_nSaveAsSystem = 0;  // run-time: the document saves the set as a system page
  int m_nLock = 0;
  int m_nShowTab = 0;
  int m_nSyncSymbol = 0;
  int m_nRotate = 0;
  int m_nRotateTimer = 3;  // seconds

 private:
  std::vector<std::unique_ptr<CPageItem>> m_pages;
};

// The checksum of a page file's XML text (in the program's code page): every byte after the
// first '>' except blanks, line breaks and quotes, XORed in at rotating byte positions, as
// lower-case hexadecimal of at least four digits. Empty when the text has no '>'.
std::string ComputePageChecksum(const std::string& xml);
