#include "records/write_bulletins.h"

#include <string>

#include "door/delay.h"
#include "door/output.h"
#include "platform/files.h"
#include "platform/text_field.h"
#include "records/bulletin.h"
#include "records/visit_values.h"
#include "session/show_text.h"

namespace marlo::records {
namespace {

bool IsNoFile(std::string_view name) { return platform::SameName(name, "NONE"); }

void ShowBulletinNotice() {
  door::ClearToEol(23, 1, 0);
  session::ShowCentred(" Creating Bulletins...... ", 15, 23, {.Background = 1, .Blink = true});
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
