#pragma once
// The navigation history of a document window: the addresses it showed, with their titles, for
// the back and forward commands and their drop-down lists. A page left while it was changed is
// kept as a snapshot in the page store, so going back shows it as it was left.

#include <memory>
#include <string>
#include <vector>

#include "qo/document/DocUrl.h"
#include "win/Types.h"

class CqoDoc;

// One entry of the history.
class CNavRecord {
 public:
  CNavRecord() = default;
  CNavRecord(const CDocUrl& url, const std::string& title) : m_url(url), m_strTitle(title) {}
  // Address and title only: a copy never owns the snapshot.
  CNavRecord(const CNavRecord& other) : m_url(other.m_url), m_strTitle(other.m_strTitle) {}
  CNavRecord& operator=(const CNavRecord& other);
  // Removes the snapshot from the page store (and a file of that name, when one exists).
  ~CNavRecord();

  const CDocUrl& GetDocUrl() const { return m_url; }
  void SetDocUrl(const CDocUrl& url) { m_url = url; }
  const std::string& GetTitle() const { return m_strTitle; }
  void SetTitle(const std::string& title) { m_strTitle = title; }
  int GetModifiedLevel() const { return m_nModifiedLevel; }
  void SetModifiedLevel(int nLevel) { m_nModifiedLevel = nLevel; }
  const std::string& GetSnapshotName() const { return m_strSnapshot; }
  void SetSnapshotName(const std::string& name) { m_strSnapshot = name; }

 private:
  CDocUrl m_url;
  std::string m_strTitle;
  int m_nModifiedLevel = 0;
  std::string m_strSnapshot;
};

class CNavHistory {
 public:
  CNavHistory() = default;
  ~CNavHistory();
  CNavHistory(const CNavHistory&) = delete;
  CNavHistory& operator=(const CNavHistory&) = delete;

  // Empties the history and sizes it; 0 for a capacity below 1.
  int Init(CqoDoc* pDoc, int nCapacity, int nMenuCount);
  void RemoveAll();

  // Appends the document's address and title; the forward records go, and the oldest record
  // when the history is full. TRUE (also while this record is being opened).
  BOOL AddCurrent(CqoDoc* pDoc);
  // The current record takes the document's address and title; FALSE without one.
  BOOL UpdateCurrent(CqoDoc* pDoc);
  // Keeps the leaving page: a page as a snapshot in the page store. 0 without a current record
  // or when the page cannot be stored.
  int SnapshotCurrent(CqoDoc* pDoc);
  // The current record shows the document's address.
  BOOL IsCurrent(CqoDoc* pDoc) const;
  // A record is being opened and the document is (or will be) showing it.
  BOOL IsGoing(CqoDoc* pDoc) const;
  // The record being opened, else the current one; null when none.
  CNavRecord* GetCurrent() const;
  BOOL CanGo(int n) const;
  // Opens the record n steps away (negative: back). 1 when it opened; a record that does not
  // open is removed (0).
  int Go(int n);

  // Copies of the records before the current one (nearest last) or after it (nearest first),
  // at most the menu count; the count.
  int GetBackRecords(std::vector<CNavRecord>& records) const;
  int GetForwardRecords(std::vector<CNavRecord>& records) const;
  // Removes the current record when it shows the document's address.
  void RemoveCurrentIfShown(CqoDoc* pDoc);

  int GetCurrentIndex() const { return m_nCurrent; }
  int GetCapacity() const { return m_nCapacity; }
  int GetMenuCount() const { return m_nMenuCount; }
  // The record at an index; null for an empty slot or an index outside the array.
  CNavRecord* GetRecord(int nIndex) const;

 private:
  // The document's address, with the help marker put back when it had one.
  static CDocUrl AddressOf(CqoDoc* pDoc);
  // Opens the record through the document's main frame; TRUE when a document opened.
  BOOL OpenRecord(CNavRecord* pRecord);
  void RemoveAt(int nIndex);

  CqoDoc* m_pDoc = nullptr;                            // not owned
  std::vector<std::unique_ptr<CNavRecord>> m_records;  // the capacity's slots
  int m_nCurrent = -1;
  int m_nCapacity = 0;
  int m_nMenuCount = 0;
  int m_nGoing = -1;
};
