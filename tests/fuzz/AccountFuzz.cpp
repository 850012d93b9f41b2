// Account file: what a file's accepted lines hold is written again unchanged (the saved file is
// the same bytes after another read and write under the lock) and every saved line is accepted.
// Libraries: QOVObj
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "QOVObj/AccountFile.h"
#include "fuzz/FuzzTarget.h"

namespace {

std::string AccountBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

QO_FUZZ_TARGET(account) {
  const std::string path = qo::fuzz::WriteInput("accounts", data, size).string();
  CQovAccountFile first(path);
  if (!first.Load()) return;
  const std::vector<std::string> users = first.Users();
  std::vector<bool> locked;
  for (const std::string& user : users) {
    locked.push_back(first.IsLocked(user));
    // Without hashing: a locked account is not tried, an empty password never is.
    QO_FUZZ_CHECK(first.Check(user, "") ==
                  (locked.back() ? QovCheck::Locked : QovCheck::WrongPassword));
  }
  QO_FUZZ_CHECK(first.Save());
  const std::string saved = AccountBytes(path);

  CQovAccountFile again(path);
  QO_FUZZ_CHECK(again.Update([](CQovAccountFile&) { return true; }));
  QO_FUZZ_CHECK_MSG(again.Refused().empty(), "a saved line is refused: " + again.Refused().front());
  QO_FUZZ_CHECK(again.Users() == users);
  for (size_t i = 0; i < users.size(); ++i) QO_FUZZ_CHECK(again.IsLocked(users[i]) == locked[i]);
  QO_FUZZ_CHECK_MSG(AccountBytes(path) == saved, "the file changed on a second write");
}
