#include "records/write_bulletins.h"

#include <string>

#include "door/delay.h"
#include "door/output.h"
#include "platform/files.h"
#include "platform/text_field.h"
#include "records/bulletin.h"
#include "records/interbbs_bulletin.h"
#include "records/visit_values.h"
#include "session/show_text.h"

namespace marlo::records {
namespace {

void ShowBulletinNotice() {
  door::ClearToEol(23, 1, 0);
  session::ShowCentred(" Creating Bulletins...... ", 15, 23, {.Background = 1, .Blink = true});
  door::DelaySeconds(1);
}

template <typename Standings>
void WriteBulletin(const std::string& name, std::string (*text)(const Standings&),
                   const Standings& standings) {
  if (IsNoneFileName(name)) return;
  ShowBulletinNotice();
  platform::ReplaceFile(name, text(standings));
}

}  // namespace

void WriteBulletins() {
  WriteBulletin(Visit().PlainBulletinName, PlainBulletinText, Visit().Standings);
  WriteBulletin(Visit().AnsiBulletinName, AnsiBulletinText, Visit().Standings);
}

void WriteInterBbsBulletins() {
  WriteBulletin(Visit().PlainBulletinName, PlainInterBbsBulletinText, Visit().InterBbs);
  WriteBulletin(Visit().AnsiBulletinName, AnsiInterBbsBulletinText, Visit().InterBbs);
}

}  // namespace marlo::records
