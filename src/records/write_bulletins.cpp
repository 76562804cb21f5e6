#include "records/write_bulletins.h"

#include <string>

#include "door/delay.h"
#include "door/output.h"
#include "platform/files.h"
#include "platform/text_field.h"
#include "records/bulletin.h"
#include "records/visit_values.h"

namespace marlo::records {
namespace {

bool IsNoFile(std::string_view name) { return platform::SameName(name, "NONE"); }

void ShowBulletinNotice() {
  door::ClearToEol(23, 1, 0);
  door::PutText(" Creating Bulletins...... ", 15, 1, 1, 0, 23, 0, 0, 1, 0, 0);
  door::DelaySeconds(1);
}

void WriteBulletin(const std::string& name, std::string (*text)(const LocalStandings&)) {
  if (IsNoFile(name)) return;
  ShowBulletinNotice();
  platform::ReplaceFile(name, text(Visit().Standings));
}

}  // namespace

void WriteBulletins() {
  WriteBulletin(Visit().PlainBulletinName, PlainBulletinText);
  WriteBulletin(Visit().AnsiBulletinName, AnsiBulletinText);
}

}  // namespace marlo::records
