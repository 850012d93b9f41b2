#include "win/FileDialog.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QStringList>

#include <sys/stat.h>

#include "win/ButtonTexts.h"
#include "win/MessageBox.h"
#include "win/ModalHook.h"
#include "win/Path.h"
#include "win/Wnd.h"
#include "win/detail/WndImpl.h"

namespace {

// "Log Files (*.log)|*.log|All Files (*.*)|*.*||" as the desktop dialog's filter list.
QString DesktopFilter(const std::string& filter) {
  QStringList parts = QString::fromStdString(filter).split('|', Qt::SkipEmptyParts);
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) out << parts[i];
  return out.join(";;");
}

QWidget* OwnerWidget(CWnd* pParent) {
  return pParent && pParent->GetSafeHwnd() ? win::detail::WidgetOf(pParent->GetSafeHwnd())
                                           : nullptr;
}

// The dialog stays above its owner without being its toolkit child, which a disabled owner
// (a frame under a modal dialog) would disable too.
QString RunFileDialog(QFileDialog& dlg, CWnd* pParent) {
  // The labels and buttons in the program's language (the toolkit's own are English without a
  // translation installed).
  dlg.setLabelText(QFileDialog::LookIn, QString::fromUtf8("查詢(&I)："));
  dlg.setLabelText(QFileDialog::FileName, QString::fromUtf8("檔案名稱(&N)："));
  dlg.setLabelText(QFileDialog::FileType, QString::fromUtf8("檔案類型(&T)："));
  const char* accept = dlg.fileMode() == QFileDialog::Directory      ? "選擇資料夾"
                       : dlg.acceptMode() == QFileDialog::AcceptOpen ? "開啟(&O)"
                                                                     : "存檔(&S)";
  dlg.setLabelText(QFileDialog::Accept, QString::fromUtf8(accept));
  dlg.setLabelText(QFileDialog::Reject, QString::fromUtf8(win::kCancelText));
  win::detail::KeepAboveOwner(&dlg, OwnerWidget(pParent));
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
  return dlg.selectedFiles().front();
}

HWND OwnerOf(CWnd* pParent) { return pParent ? pParent->GetSafeHwnd() : nullptr; }

}  // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName,
                         DWORD dwFlags, LPCSTR lpszFilter, CWnd* pParentWnd)
    : m_bOpen(bOpenFileDialog),
      m_strDefExt(lpszDefExt ? lpszDefExt : ""),
      m_strPath(lpszFileName ? lpszFileName : ""),
      m_dwFlags(dwFlags),
      m_strFilter(lpszFilter ? lpszFilter : ""),
      m_pParent(pParentWnd) {}

INT_PTR CFileDialog::DoModal() {
  OnInitFileDialog();
  win::ModalRequest request;
  request.kind = win::ModalKind::Dialog;
  request.owner = OwnerOf(m_pParent);
  request.text = m_strTitle.empty() ? "CFileDialog" : m_strTitle;
  std::string chosen = m_strPath;
  request.path = &chosen;
  int answer = IDCANCEL;
  if (win::AskModalHook(request, &answer)) {
    if (answer != IDOK) return IDCANCEL;
    struct stat st {};
    const bool exists = ::stat(win::NativePath(chosen).c_str(), &st) == 0 && S_ISREG(st.st_mode);
    if (chosen.empty() || (m_bOpen && (m_dwFlags & OFN_FILEMUSTEXIST) && !exists)) {
      win::ReportBadModalAnswer(request, answer, "no existing file chosen");
      return IDCANCEL;
    }
    m_strPath = chosen;
    return IDOK;
  }
  const QString start = QString::fromStdString(
      win::NativePath(m_strPath.empty() ? m_strInitialDir : m_strInitialDir + "/" + m_strPath));
  const QString title = QString::fromStdString(m_strTitle);
  QString path;
  QFileDialog dlg(nullptr, title, start, DesktopFilter(m_strFilter));
  dlg.setAcceptMode(m_bOpen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  dlg.setFileMode(m_bOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  if (m_choices.empty()) {
    path = RunFileDialog(dlg, m_pParent);
  } else {
    // The toolkit's own dialog, whose layout takes the choices' row.
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    if (!m_strDefExt.empty()) dlg.setDefaultSuffix(QString::fromStdString(m_strDefExt));
    std::vector<QRadioButton*> radios;
    if (auto* grid = qobject_cast<QGridLayout*>(dlg.layout())) {
      for (QComboBox* types : dlg.findChildren<QComboBox*>("fileTypeCombo")) types->hide();
      for (QLabel* label : dlg.findChildren<QLabel*>("fileTypeLabel")) label->hide();
      auto* row = new QHBoxLayout;
      row->addWidget(new QLabel(QString::fromStdString(m_strChoiceLabel)));
      for (const Choice& c : m_choices) {
        auto* radio = new QRadioButton(QString::fromStdString(c.text));
        radio->setAutoExclusive(false);
        radio->setChecked(IsChoiceChecked(c.id));
        const UINT id = c.id;
        QObject::connect(radio, &QRadioButton::clicked, &dlg, [this, id, &radios] {
          OnChoice(id);
          for (size_t i = 0; i < radios.size(); ++i)
            radios[i]->setChecked(IsChoiceChecked(m_choices[i].id));
        });
        radios.push_back(radio);
        row->addWidget(radio);
      }
      row->addStretch();
      grid->addLayout(row, grid->rowCount(), 0, 1, grid->columnCount());
    }
    path = RunFileDialog(dlg, m_pParent);
  }
  if (path.isEmpty()) return IDCANCEL;
  m_strPath = path.toStdString();
  return IDOK;
}

std::string CFileDialog::GetFileName() const {
  const size_t slash = m_strPath.find_last_of("/\\");
  return slash == std::string::npos ? m_strPath : m_strPath.substr(slash + 1);
}

std::string CFileDialog::GetFileExt() const {
  const std::string name = GetFileName();
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

CFolderDialog::CFolderDialog(LPCSTR lpszTitle, LPCSTR lpszStartFolder, CWnd* pParentWnd)
    : m_strTitle(lpszTitle ? lpszTitle : ""),
      m_strFolder(lpszStartFolder ? lpszStartFolder : ""),
      m_pParent(pParentWnd) {}

INT_PTR CFolderDialog::DoModal() {
  win::ModalRequest request;
  request.kind = win::ModalKind::Dialog;
  request.owner = OwnerOf(m_pParent);
  request.text = m_strTitle.empty() ? "CFolderDialog" : m_strTitle;
  std::string chosen = m_strFolder;
  request.path = &chosen;
  int answer = IDCANCEL;
  if (win::AskModalHook(request, &answer)) {
    if (answer != IDOK || chosen.empty()) return IDCANCEL;
    m_strFolder = chosen;
    return IDOK;
  }
  QFileDialog dlg(nullptr, QString::fromStdString(m_strTitle),
                  QString::fromStdString(win::NativePath(m_strFolder)));
  dlg.setFileMode(QFileDialog::Directory);
  dlg.setOption(QFileDialog::ShowDirsOnly, true);
  const QString folder = RunFileDialog(dlg, m_pParent);
  if (folder.isEmpty()) return IDCANCEL;
  m_strFolder = folder.toStdString();
  return IDOK;
}
