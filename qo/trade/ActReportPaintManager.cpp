/*
 * Answers with the fixed row height when it is positive, otherwise with the base class's height.
 */
#include "qo/trade/ActReportPaintManager.h"

IMPLEMENT_DYNAMIC(ActReportPaintManager, CQotRepPaintMgr)

ActReportPaintManager::ActReportPaintManager() = default;
ActReportPaintManager::~ActReportPaintManager() = default;

int ActReportPaintManager::GetRowHeight(CDC* pDC, CXTPReportRow* pRow) {
  return m_nRowHeight > 0 ? m_nRowHeight : CQotRepPaintMgr::GetRowHeight(pDC, pRow);
}
