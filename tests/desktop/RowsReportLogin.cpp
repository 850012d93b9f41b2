// The desktop rows of the report login: the login account page (module page 14), reached from
// the stock match report's 變更密碼 through the account pages, changes the report password at the
// broker and back again; after one report login the + key goes round the six report pages.

#include <string>

#include "desktop/RowParts.h"

using namespace desk;

namespace {

// The report account of the suite's broker (kReportAccounts) with seven digits, as the panel
// takes.
constexpr char kRLAccount[] = "1234567";
constexpr char kRLNewPassword[] = "new123";

// 分析's third item, 成交回報 (the drop-down at 305, 16 of the main frame; items 27 pixels
// apart, measured on a picture of a run).
constexpr int kRLMenuX = 305;
constexpr int kRLItemY = 68;

// The stock match view's login panel and its 變更密碼 button; the login account view's panel
// (the same id) with its four fields and OK.
const CTarget kRLPanel = MainFrame().Id(9708);
const CTarget kRLChange = kRLPanel.Id(1102);
const CTarget kRLAccountEdit = kRLPanel.Id(1121);
const CTarget kRLOldEdit = kRLPanel.Id(1122);
const CTarget kRLNewEdit = kRLPanel.Id(1123);
const CTarget kRLConfirmEdit = kRLPanel.Id(1124);
const CTarget kRLOk = kRLPanel.Id(1101);
const CTarget kRLDone = kProgramMessage.Text("密碼已變更。");
// The stock match report's grid (the view's hosted window shows it after the login).
const CTarget kRLMatchGrid = MainFrame().Id(9703);

// The account pages (the navigation view of the rights' group 1501) and their 登入資料 link, the
// second column's third (client point measured on a picture of a run).
const CTarget kRLPages = MainFrame().Kind("CNavigationViewWnd");
constexpr int kRLAccountLinkX = 866;
constexpr int kRLAccountLinkY = 279;

std::vector<CStep> FillField(const CTarget& field, CStep typing) {
  return {Click(field), Press("ctrl+a"), typing};
}

// The four fields of the change and its OK, then the notice that it was done.
std::vector<CStep> ChangePassword(CStep oldPassword, CStep newPassword, CStep confirm) {
  return Steps({FillField(kRLAccountEdit, Type(kRLAccount)), FillField(kRLOldEdit, oldPassword),
                FillField(kRLNewEdit, newPassword), FillField(kRLConfirmEdit, confirm),
                {Click(kRLOk), WaitWindow(kRLDone), Press("Return"), ExpectGone(kRLDone)}});
}

}  // namespace

void AddReportLoginRows(std::vector<CRow>& rows) {
  CRow r;
  r.name = "TheLoginAccountPageChangesTheReportPassword";
  r.sight =
      "分析 > 成交回報 shows the report login panel; its 變更密碼 opens the account pages, whose "
      "登入資料 opens the login account page with the four fields; the report account with its "
      "password and a new one twice shows 密碼已變更。, and the new password changes it back";
  r.start = CStart::Fresh;
  // A broker of its own: the row changes the account's report password there.
  r.broker.certifiedAccount = kRLAccount;
  r.steps = Steps({LoginSteps(),
                   {ClickAt(MainFrame(), kRLMenuX, 16), WaitWindow(kPopup),
                    ClickAt(kPopup, 60, kRLItemY), ExpectGone(kPopup)},
                   {WaitWindow(kRLPanel), ExpectUsable(kRLChange), Click(kRLChange)},
                   {WaitWindow(kRLPages), Picture("account pages"),
                    ClickAt(kRLPages, kRLAccountLinkX, kRLAccountLinkY)},
                   {WaitWindow(kRLConfirmEdit), ExpectUsable(kRLConfirmEdit),
                    Picture("login account page")},
                   ChangePassword(TypeReportPassword(), Type(kRLNewPassword), Type(kRLNewPassword)),
                   ChangePassword(Type(kRLNewPassword), TypeReportPassword(), TypeReportPassword())});
  rows.push_back(r);

  CRow n;
  n.name = "ThePlusKeyGoesRoundTheSixReportPages";
  n.sight =
      "after the report login of 分析 > 成交回報, each + opens the next page of the account pages "
      "in its place, logged in already: 庫存查詢, 資金查詢, 期權成交回報, 未平倉查詢 with their "
      "grids and 交易明細查詢 with its statement; the next + comes back to the stock match report";
  n.start = CStart::Fresh;
  std::vector<CStep> round;
  for (int id : {9704, 9705, 9706, 9707, 9713, 9703}) {
    round.push_back(Type("+"));
    round.push_back(Within(WaitWindow(MainFrame().Id(id)), 10000));
    round.push_back(ExpectUsable(MainFrame().Id(id)));
    round.push_back(ExpectGone(kRLPanel));
  }
  n.steps = Steps({LoginSteps(),
                   {ClickAt(MainFrame(), kRLMenuX, 16), WaitWindow(kPopup),
                    ClickAt(kPopup, 60, kRLItemY), ExpectGone(kPopup)},
                   FillField(kRLAccountEdit, Type(kRLAccount)),
                   FillField(kRLOldEdit, TypeReportPassword()),
                   {Click(kRLOk), ExpectGone(kRLPanel), WaitWindow(kRLMatchGrid)},
                   round});
  rows.push_back(n);
}

