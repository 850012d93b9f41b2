#include "qo/session/MgrKEL.h"

#include "KELObj/KELObj.h"
#include "KELProxy/KELProxy.h"
#include "QOVProxy/QOVProxy.h"
#include "qo/base/AppHost.h"
#include "qo/base/AppLog.h"
#include "qo/base/SharedUtil.h"
#include "qo/base/StockMgrLink.h"
#include "qo/base/TimeCostLog.h"
#include "qo/session/SessionDetail.h"
#include "win/Module.h"

namespace {

constexpr UINT kReportText1 = 10019;
constexpr UINT kReportText2 = 10020;
constexpr char kDefaultReportPath[] = "TDS";
// The login's user information item that keeps the fee and tax tables.
constexpr int kFeeTaxInfoItem = 24;

}  // namespace

CMgrKEL::CMgrKEL() { m_strName = "MgrKEL"; }

void CMgrKEL::SplitAddress(const std::string& address, std::string& host, std::string& path) {
  size_t separator = address.find('\\');
  if (separator == std::string::npos) separator = address.find('/');
  if (separator == std::string::npos || separator == 0) {
    host = address;
    path = kDefaultReportPath;
    return;
  }
  host = address.substr(0, separator);
  path = address.substr(separator + 1);
}

BOOL CMgrKEL::InitPre(int* pGoOn) {
  CTimeCostLog cost("MgrKEL InitPre");
  CAppHost* app = GetAppHost();
  if (!app) return FALSE;
  const std::string text1 = win::LoadStringText(kReportText1);
  const std::string text2 = win::LoadStringText(kReportText2);
  if (text1.empty() || text2.empty()) return FALSE;
  if (!KELInit(AfxGetInstanceHandle(), GetModuleFolder().c_str(), text1.c_str(), text2.c_str()))
    return FALSE;
  // A command line the library handled itself ends the phase here.
  if (!KELProcessCmdLine(app->m_lpCmdLine.c_str(), pGoOn, &m_nCmdLineResult)) return TRUE;
  return KELInitData() && KELRegisterClassFactory() ? TRUE : FALSE;
}

BOOL CMgrKEL::InitPos(CWnd* pParent) {
  CTimeCostLog cost("MgrKEL InitPos");
  CMgrBase::InitPos(pParent);
  const std::string text2 = win::LoadStringText(kReportText2);
  if (text2.empty()) return FALSE;
  CAppHost* app = GetAppHost();
  const std::string appId = app ? app->GetAppId() : std::string();
  return KELProxyInit(GetSafeHwnd(), 1, appId.c_str(), text2.c_str()) ? TRUE : FALSE;
}

BOOL CMgrKEL::TermPre() {
  CTimeCostLog cost("MgrKEL TermPre");
  Connect(0, 0);
  KELProxyFini();
  CMgrBase::TermPre();
  return TRUE;
}

BOOL CMgrKEL::TermPos() {
  CTimeCostLog cost("MgrKEL TermPos");
  KELFiniData();
  KELFini();
  CMgrBase::TermPos();
  return TRUE;
}

BOOL CMgrKEL::Connect(int nOn, int) {
  if (!nOn) {
    KELDisConnect();
    return TRUE;
  }
  QOV_KELINFO info;
  QOVGetKELInfo(&info);
  std::string host, path;
  SplitAddress(session::detail::FieldText(info.szServer, sizeof info.szServer), host, path);
  QOVFreeKELInfo(&info);

  // The trading model takes the login's fee and tax tables once it keeps them.
  char fee[1024] = {};
  char tax[1024] = {};
  QOVGetUserInfo(kFeeTaxInfoItem, fee, "FeeRate");
  QOVGetUserInfo(kFeeTaxInfoItem, tax, "TaxRate");
  if (fee[0] || tax[0])
    QoLog().Write(QOLOG_INFO,
                  "CMgrKEL::Connect: the trading model's fee and tax tables are not "
                  "available");

  if (!KELConnect(host.c_str(), path.c_str()))
    QoLog().Write(QOLOG_INFO, "CMgrKEL::Connect: the report service %s is not available",
                  host.c_str());
  CWnd* hub = GetStockMgrWnd();
  IStockMgrLink* link = GetStockMgrLink();
  if (hub && hub->GetSafeHwnd() && link) link->RefreshSalesAIDs(1);
  return TRUE;
}

BOOL CMgrKEL::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == QOM_KEL_NOTIFY) {
    *pResult = OnDataNotify(wParam, lParam);
    return TRUE;
  }
  return CMgrBase::OnMessage(message, wParam, lParam, pResult);
}

LRESULT CMgrKEL::OnDataNotify(WPARAM wParam, LPARAM lParam) {
  CWnd* hub = GetStockMgrWnd();
  if (hub && hub->GetSafeHwnd()) hub->SendMessage(QOM_KEL_NOTIFY, wParam, lParam);
  return 0;
}
