// The update notice: the update page's address for the trading service, and the link that opens
// it and closes the notice.

#include <gtest/gtest.h>

#include <string>

#include "qo/session/UpdateNoticeDlg.h"
#include "support/UiTest.h"
#include "win/ModalHook.h"

namespace {

TEST(UpdateNoticeAddressTest, ServiceIdReplacesEveryMark) {
  struct Case {
    const char* tmpl;
    const char* id;
    const char* out;
  } cases[] = {
      {"https://u.example/x.aspx", "T1", "https://u.example/x.aspx"},
      {"https://u.example/x.aspx?ts=@TSID", "T1", "https://u.example/x.aspx?ts=T1"},
      {"https://u.example/@TSID/x?ts=@TSID", "AB", "https://u.example/AB/x?ts=AB"},
      {"https://u.example/x?ts=@TSID&y=1", "", "https://u.example/x?ts=&y=1"},
  };
  for (const Case& c : cases) EXPECT_EQ(BuildUpdateNoticeAddress(c.tmpl, c.id), c.out) << c.tmpl;
}

// Records what the link would open; the browser "fails" to start.
class CRecordingNoticeDlg : public CUpdateNoticeDlg {
 public:
  void SetAddress(const std::string& address) { m_strAddress = address; }
  std::string url, headers, title;
  int opened = 0;

 protected:
  BOOL OpenAddress(const std::string& u, const std::string& h, const std::string& t) override {
    url = u;
    headers = h;
    title = t;
    ++opened;
    return FALSE;
  }
};

class UpdateNoticeDlgTest : public UiTest {};

TEST_F(UpdateNoticeDlgTest, LinkOpensThePageWithTheHeadersAndClosesTheNotice) {
  CRecordingNoticeDlg dlg;
  EXPECT_EQ(dlg.GetAddressTemplate(), LoadResString(kUpdateNoticeAddressText));
  dlg.SetAddress("https://u.example/upd.aspx?ts=@TSID");
  win::CModalScript script([](const win::ModalRequest& r) {
    CWnd* w = CWnd::FromHandle(r.window);
    auto* link = dynamic_cast<CXTHyperLink*>(w->GetDlgItem(kUpdateNoticeLinkId));
    EXPECT_NE(link, nullptr);
    if (link) {
      EXPECT_EQ(link->GetTextColor(), RGB(0, 0, 255));
      EXPECT_EQ(link->GetUnderline(), 1);
      // The user's click.
      link->SendMessage(WM_LBUTTONUP, 0, 0);
    }
    return IDCANCEL;  // not used: the link closed the dialog
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.opened, 1);
  // No trading service here: the id is empty.
  EXPECT_EQ(dlg.url, "https://u.example/upd.aspx?ts=");
  EXPECT_EQ(dlg.title, LoadResString(kUpdateNoticeTitleText));
  for (const char* name : {"QOC-VER: ", "QOC-IP: ", "QOC-USER: ", "MV-COOKIE: "})
    EXPECT_NE(dlg.headers.find(name), std::string::npos) << name;
  EXPECT_TRUE(script.Errors().empty());
}

}  // namespace
