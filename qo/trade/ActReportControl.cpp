/*
 * Gives the grid its runtime class and makes a new plain toolkit row on request.
 */
#include "qo/trade/ActReportControl.h"

#include "toolkit/ReportRow.h"

IMPLEMENT_DYNAMIC(ActReportControl, CQotReportCtrl)

ActReportControl::ActReportControl() = default;
ActReportControl::~ActReportControl() = default;

CXTPReportRow* ActReportControl::CreateRow() { return new CXTPReportRow; }
