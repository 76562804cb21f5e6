#include "records/monthly_maintenance.h"

#include <vector>

#include "bbs/caller_state.h"
#include "door/draw_box.h"
#include "door/output.h"
#include "platform/clock.h"
#include "records/game_start.h"
#include "records/hall_of_fame.h"
#include "records/player_file.h"
#include "records/player_record_rules.h"
#include "records/visit_values.h"
#include "session/show_text.h"

namespace marlo::records {
namespace {

// The box of the maintenance notice.
constexpr door::BoxOptions kMaintenanceBox{.Top = 9,
                                           .Left = 16,
                                           .Bottom = 15,
                                           .Right = 64,
                                           .Style = door::kFrameDouble,
                                           .BorderFg = 14,
                                           .BorderBg = 1,
                                           .FillFg = 1,
                                           .FillBg = 1,
                                           .FillChar = door::kLightShade};

void ShowMaintenanceNotice() {
  door::ClearScreen(0);
  door::DrawBox(kMaintenanceBox);
  session::ShowText("Performing Monthly Hall of Fame Maintenance", 15, 11, 19, {.Background = 1});
  session::ShowText("- One Moment Please -", 15, 13, 30, {.Background = 1});
}

}  // namespace

void MonthlyMaintenance() {
  ShowMaintenanceNotice();
  const platform::ClockTime now = platform::ClockNow();
  PlayerFile file(PlayerFileAccess::kChange);
  const std::vector<PlayerRecord> records = file.ReadAllPlayerRecords();
  if (records.empty() || !MonthlyMaintenanceDue(Visit(), records.front(), MonthText(now.Month))) {
    return;
  }
  const VisitValues& visit = Visit();
  ArchiveMonthWinner(records, now.Year, now.Month,
                     {.BbsName = bbs::Caller().BbsName,
                      .PlainCopyName = visit.PlainHallOfFameCopyName,
                      .AnsiCopyName = visit.AnsiHallOfFameCopyName,
                      .Length = visit.HallOfFameLength});
  file.Remove();
}

}  // namespace marlo::records
