#include "sysop/web_site.h"

#include <filesystem>
#include <system_error>

#include "platform/clock.h"
#include "platform/error.h"
#include "platform/files.h"
#include "records/hall_of_fame_entry.h"
#include "records/interbbs_file.h"
#include "records/interbbs_record.h"
#include "sysop/door_files.h"
#include "sysop/web_page.h"
#include "sysop/web_standings.h"

namespace marlo::sysop {

WebSiteReport MakeWebSite(const std::string& dir, const DoorSetup& setup) {
  const std::vector<records::PlayerRecord> players = ReadPlayers();
  std::vector<std::string> hallOfFame;
  if (platform::FileExists(records::kPlainHallOfFameName)) {
    hallOfFame = platform::ReadTextLines(records::kPlainHallOfFameName);
  }
  WebSources sources{.BbsName = setup.BbsName,
                     .ListLength = setup.Game.ListLength,
                     .Made = platform::ClockNow(),
                     .Players = players,
                     .HallOfFameLines = hallOfFame,
                     .LeagueHeader = nullptr,
                     .LeagueEntries = {}};
  // A league whose file the door has not made yet has the header the door would make.
  records::InterBbsContent league;
  if (setup.Game.InterBbsActive != 0) {
    if (platform::FileExists(records::kInterBbsFileName)) league = records::ReadInterBbsContent();
    sources.LeagueHeader = &league.Header;
    sources.LeagueEntries = league.Entries;
  }
  const WebStandings standings = GatherWebStandings(sources);

  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) platform::RaiseSystemError(error.value(), dir);
  WebSiteReport report{{}, standings.Problems};
  for (const auto& [name, text] : {std::pair{kWebJsonName, WebPageJson(standings)},
                                   std::pair{kWebPageName, WebPageHtml(standings)}}) {
    const std::string path = (std::filesystem::path(dir) / name).string();
    platform::ReplaceFile(path, text, platform::InPlaceRewrite::Refused);
    report.Written.push_back(path);
  }
  return report;
}

}  // namespace marlo::sysop
