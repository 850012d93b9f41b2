#pragma once
// Records of the report control: a record is one line of data, an ordered list of items (a
// column shows the item at its item index) and, optionally, child records that the control shows
// as an expandable sub-tree below it. A collection owns its records; a record owns its items and
// its children.
//
// Virtual mode: the collection holds one record that stands for every row and only a row count;
// each row is drawn through that record, which learns the row from the draw arguments.

#include <memory>
#include <vector>

#include "toolkit/ReportDefines.h"
#include "win/CmdTarget.h"

class CXTPReportColumn;
class CXTPReportRecordItem;
class CXTPReportRecords;

class CXTPReportRecord : public CCmdTarget {
  DECLARE_DYNAMIC(CXTPReportRecord)

 public:
  CXTPReportRecord();
  ~CXTPReportRecord() override;
  CXTPReportRecord(const CXTPReportRecord&) = delete;
  CXTPReportRecord& operator=(const CXTPReportRecord&) = delete;

  // ---- Items ----
  // Appends the item (the record owns it from now on); returns it.
  CXTPReportRecordItem* AddItem(CXTPReportRecordItem* pItem);
  int GetItemCount() const { return static_cast<int>(m_items.size()); }
  // Null outside 0 .. count - 1.
  CXTPReportRecordItem* GetItem(int nIndex) const;
  // The item that column shows (its item index); null without one.
  CXTPReportRecordItem* GetItem(CXTPReportColumn* pColumn) const;
  // The item's position, -1 when it is not one of this record's.
  int IndexOf(const CXTPReportRecordItem* pItem) const;
  void RemoveAllItems();

  // ---- Children ----
  // The child records, made on first use.
  CXTPReportRecords* GetChilds();
  BOOL HasChildren() const;
  CXTPReportRecord* GetParentRecord() const;
  // The collection that owns the record (null before it joins one).
  CXTPReportRecords* GetRecords() const { return m_pRecords; }
  // Its position in that collection, -1 outside one.
  int GetIndex() const;

  // ---- State ----
  BOOL IsVisible() const { return m_bVisible; }
  void SetVisible(BOOL bVisible) { m_bVisible = bVisible; }
  BOOL IsExpanded() const { return m_bExpanded; }
  void SetExpanded(BOOL bExpanded) { m_bExpanded = bExpanded; }
  BOOL IsEditable() const { return m_bEditable; }
  void SetEditable(BOOL bEditable) { m_bEditable = bEditable; }

  // ---- For derived records ----
  // The record's part of an item's metrics while it is drawn (after the row's and the item's
  // own): nothing in the base.
  virtual void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                              XTP_REPORTRECORDITEM_METRICS* pItemMetrics);
  // TRUE keeps the record out of the rows; the base keeps every record.
  virtual BOOL IsFiltered() const { return FALSE; }

 protected:
  friend class CXTPReportRecords;
  std::vector<std::unique_ptr<CXTPReportRecordItem>> m_items;
  std::unique_ptr<CXTPReportRecords> m_pChildren;
  CXTPReportRecords* m_pRecords = nullptr;  // not owned: the collection owns the record
  BOOL m_bVisible = TRUE;
  BOOL m_bExpanded = TRUE;
  BOOL m_bEditable = TRUE;
};

class CXTPReportRecords : public CCmdTarget {
  DECLARE_DYNAMIC(CXTPReportRecords)

 public:
  explicit CXTPReportRecords(CXTPReportRecord* pOwnerRecord = nullptr);
  ~CXTPReportRecords() override;
  CXTPReportRecords(const CXTPReportRecords&) = delete;
  CXTPReportRecords& operator=(const CXTPReportRecords&) = delete;

  // The number of records; in virtual mode the row count.
  int GetCount() const;
  // Null outside 0 .. count - 1; in virtual mode the one virtual record for every index.
  CXTPReportRecord* GetAt(int nIndex) const;
  // Appends (the collection owns the record from now on); returns it.
  CXTPReportRecord* Add(CXTPReportRecord* pRecord);
  // Inserts before nIndex (appends when it is past the end).
  void InsertAt(int nIndex, CXTPReportRecord* pRecord);
  // Deletes the record at nIndex.
  void RemoveAt(int nIndex);
  // Deletes that record; FALSE when it is not one of these.
  BOOL RemoveRecord(CXTPReportRecord* pRecord);
  // Gives the record at nIndex back to the caller without deleting it; null outside the range.
  CXTPReportRecord* Detach(int nIndex);
  // Deletes every record and leaves virtual mode.
  void RemoveAll();
  int IndexOf(const CXTPReportRecord* pRecord) const;
  // The record whose children these are (null for the control's own collection).
  CXTPReportRecord* GetOwnerRecord() const { return m_pOwnerRecord; }
  // Counts the records taken out of this collection or any below it (kept by the topmost
  // collection): a control whose rows were made at another count repopulates before it draws.
  int GetRemovalStamp() const { return m_nRemovalStamp; }

  // ---- Virtual mode ----
  // Drops every record and keeps pVirtualRecord (owned) for nCount rows; a null record leaves
  // virtual mode.
  void SetVirtualMode(CXTPReportRecord* pVirtualRecord, int nCount);
  BOOL IsVirtualMode() const { return m_pVirtualRecord != nullptr; }
  CXTPReportRecord* GetVirtualRecord() const { return m_pVirtualRecord.get(); }

 private:
  void Adopt(CXTPReportRecord* pRecord);
  void MarkRemoval();
  std::vector<std::unique_ptr<CXTPReportRecord>> m_records;
  CXTPReportRecord* m_pOwnerRecord;  // not owned
  std::unique_ptr<CXTPReportRecord> m_pVirtualRecord;
  int m_nVirtualCount = 0;
  int m_nRemovalStamp = 0;
};
