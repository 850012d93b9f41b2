/*
 * Resets a row count outside the range to the minimum rather than the nearest bound, so 11 becomes
 * 3, not 10.
 */
#include "qo/news/NewsBarModeData.h"

void CNewsBarModeData::ApplyDefaults() {
  if (m_nRows < kMinRows || m_nRows > kMaxRows) m_nRows = kMinRows;
}
