#include "sysop/config_check.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "bbs/caller_line_choice.h"
#include "bbs/drop_choice.h"
#include "door/error_log.h"
#include "main/config_blackout.h"
#include "main/config_reader.h"
#include "messages/store/waiting_messages.h"
#include "platform/text_field.h"
#include "platform/text_number.h"
#include "records/hall_of_fame_entry.h"
#include "records/interbbs_record.h"
#include "records/player_record.h"
#include "session/configuration_file.h"
#include "sysop/league_state.h"
#include "sysop/top_ten.h"

namespace marlo::sysop {
namespace {

using mainseq::GameConfig;

constexpr int kHeadLines = 4;
constexpr std::size_t kBbsNameWidth = 35;

std::string YesNo(bool yes) { return yes ? "yes" : "no"; }

bool IsYesOrNo(std::string_view text) {
  const std::string upper = platform::UpperCase(text);
  return upper == "Y" || upper == "N";
}

// Whether the text is a number as written (blanks around it allowed): no words after it.
bool IsPlainNumber(std::string_view text) {
  const std::string_view t = platform::Trim(text);
  if (t.empty()) return false;
  std::size_t k = (t[0] == '-' || t[0] == '+') ? 1 : 0;
  bool digits = false;
  for (; k < t.size(); ++k) {
    if (t[k] >= '0' && t[k] <= '9') {
      digits = true;
    } else if (t[k] != '.') {
      return false;
    }
  }
  return digits;
}

class Checker {
 public:
  Checker(std::span<const std::string> lines, const ConfigCheckEnvironment& environment)
      : lines_(lines), env_(environment) {}

  ConfigCheck Run() {
    CheckHead();
    const int first = firstGameLine_;
    const int needed = first + mainseq::kGameConfigLineCount - 1;
    for (int n = static_cast<int>(lines_.size()) + 1; n <= needed; ++n) {
      Add(n, n < first ? HeadMeaning(n) : std::string(mainseq::GameConfigLineMeaning(GameLine(n))),
          "", "", CheckLevel::Error, "missing: the door stops reading here (input past end)");
    }
    // The lines there are read as the door reads them; missing ones are empty for the reader.
    std::vector<std::string> gameLines;
    for (int n = first; n <= needed; ++n) {
      gameLines.push_back(n <= static_cast<int>(lines_.size()) ? Text(n) : std::string());
    }
    const GameConfig config = mainseq::ParseGameConfig(gameLines);
    for (int n = first; n <= needed && n <= static_cast<int>(lines_.size()); ++n) {
      CheckGameLine(n, GameLine(n), config);
    }
    for (int n = needed + 1; n <= static_cast<int>(lines_.size()); ++n) {
      Add(n, "not read", "", CheckLevel::Ok, "");
    }
    CheckSharedFiles(config);
    return Finish();
  }

 private:
  ConfigCheck Finish() {
    std::sort(result_.Lines.begin(), result_.Lines.end(),
              [](const ConfigLineCheck& a, const ConfigLineCheck& b) { return a.Line < b.Line; });
    return std::move(result_);
  }

  // The meaning of file line n as a game line (5..37).
  int GameLine(int n) const { return n - firstGameLine_ + mainseq::kFirstGameConfigLine; }

  // Lines 1 to 4, and the two lines a GTUSER.BBS drop file puts after them.
  std::string HeadMeaning(int n) const {
    constexpr const char* kHead[] = {"drop file",
                                     "BBS name",
                                     "sysop's first name",
                                     "sysop's last name",
                                     "COM port (GTUSER.BBS)",
                                     "node number (GTUSER.BBS)"};
    return n >= 1 && n <= 6 ? kHead[n - 1] : "";
  }

  const std::string& Text(int n) const { return lines_[static_cast<std::size_t>(n - 1)]; }

  void Add(int n, std::string meaning, std::string value, CheckLevel level, std::string problem) {
    Add(n, std::move(meaning), n <= static_cast<int>(lines_.size()) ? Text(n) : "",
        std::move(value), level, std::move(problem));
  }
  void Add(int n, std::string meaning, std::string text, std::string value, CheckLevel level,
           std::string problem) {
    result_.Lines.push_back(ConfigLineCheck{n, std::move(meaning), std::move(text),
                                            std::move(value), level, std::move(problem)});
  }

  void CheckHead() {
    const int have = static_cast<int>(lines_.size());
    if (have >= 1) {
      // As door start-up takes it: upper-cased, the macros replaced, then opened under the name
      // that matches it ignoring case.
      const std::string path = session::ExpandDropFileMacros(
          platform::UpperCase(platform::Trim(Text(1))), env_.Variable);
      const bbs::DropFileType type = bbs::ChooseDropFile(path);
      const std::string_view format = bbs::DropFileFormatName(type);
      const std::string opened = env_.OpenedName(path);
      if (type == bbs::kGtuserBbs) firstGameLine_ = kHeadLines + 3;
      if (format.empty()) {
        Add(1, HeadMeaning(1), opened, CheckLevel::Error,
            "names no drop file the door reads: the door stops");
      } else if (!env_.FileExists(path)) {
        Add(1, HeadMeaning(1), opened + " (" + std::string(format) + ")", CheckLevel::Error,
            "not there: the door stops unless the BBS writes it before the visit");
      } else {
        const std::string problem = SerialPortProblem(path, type);
        Add(1, HeadMeaning(1), opened + " (" + std::string(format) + ")",
            problem.empty() ? CheckLevel::Ok : CheckLevel::Warning, problem);
      }
    }
    if (have >= 2) {
      const std::string name(platform::Trim(Text(2)));
      if (name.empty()) {
        Add(2, HeadMeaning(2), "", CheckLevel::Warning, "empty: standings and notes name no BBS");
      } else if (name.size() > kBbsNameWidth) {
        Add(2, HeadMeaning(2), name, CheckLevel::Warning,
            "longer than 35 characters: standings and notes keep the first 35");
      } else {
        Add(2, HeadMeaning(2), name, CheckLevel::Ok, "");
      }
    }
    for (int n = 3; n <= 4 && n <= have; ++n) {
      Add(n, HeadMeaning(n), std::string(platform::Trim(Text(n))), CheckLevel::Ok, "");
    }
    if (firstGameLine_ == kHeadLines + 3) {
      // GTUSER.BBS: port and node follow line 4, each read only when the file goes on.
      for (int n = 5; n <= 6 && n <= have; ++n) {
        const int value = platform::Int16FromText(Text(n));
        CheckNumber(n, HeadMeaning(n), std::to_string(GtuserPortOrNode(n)), value < 1,
                    "below 1: reads as 1");
      }
    }
  }

  // GTUSER.BBS's port (line 5) or node (line 6) as start-up reads it: below 1 (or missing) is 1.
  std::int16_t GtuserPortOrNode(int n) const {
    const std::int16_t value =
        n <= static_cast<int>(lines_.size()) ? platform::Int16FromText(Text(n)) : 0;
    return value < 1 ? std::int16_t{1} : value;
  }

  // A drop file whose COM port makes the door open a serial device when MARLO_LINE names no line
  // (caller_line_choice.h): what a BBS of today means when it writes COM1: while its caller is on
  // the door's standard input and output is no serial port at all (Synchronet's DOOR.SYS).
  std::string SerialPortProblem(const std::string& path, bbs::DropFileType type) const {
    const char* named = env_.Variable("MARLO_LINE");
    if (named != nullptr && *named != '\0') return {};
    bbs::CallerState caller;
    caller.DropFilePath = path;
    if (type == bbs::kGtuserBbs) {
      caller.ComPort = GtuserPortOrNode(5);
      caller.NodeNumber = GtuserPortOrNode(6);
    }
    if (!env_.ReadDropFile(caller)) return {};
    const bbs::CallerLineChoice choice = bbs::ChooseCallerLine(std::nullopt, caller);
    if (choice.Local || !choice.Line || choice.Line->Kind != platform::LineKind::Device) return {};
    return "COM" + std::to_string(caller.ComPort) + ": with MARLO_LINE unset the door opens " +
           choice.Line->Path +
           "; a BBS whose caller is on the door's standard input and output (Synchronet, WWIV) "
           "needs MARLO_LINE=stdio";
  }

  // The door's directory, then every shared file there: each must be readable and writable by
  // the account of every node, of marlo-sysop and of the league's event.
  void CheckSharedFiles(const GameConfig& config) {
    result_.Account = env_.Account;
    CheckFile(env_.DoorDirectory, env_.Access(env_.DoorDirectory, true), true);
    std::vector<std::string> names = {records::kPlayerFileName,
                                      messages::kMessageFileName,
                                      records::kInterBbsFileName,
                                      kLeagueStateFileName,
                                      kTopTenFileName,
                                      door::kErrorLogName,
                                      records::kPlainHallOfFameName,
                                      records::kAnsiHallOfFameName};
    for (const std::string& named : {config.PlainBulletin, config.AnsiBulletin,
                                     config.PlainHallOfFameCopy, config.AnsiHallOfFameCopy}) {
      const bool listed = std::any_of(names.begin(), names.end(), [&](const std::string& name) {
        return platform::SameName(name, named);
      });
      if (!named.empty() && !platform::SameName(named, "NONE") && !listed) names.push_back(named);
    }
    for (const std::string& name : names) {
      const FileAccess access = env_.Access(name, false);
      if (access.Exists) CheckFile(name, access, false);
    }
  }

  void CheckFile(const std::string& path, const FileAccess& access, bool folder) {
    SharedFileCheck file{path, access, CheckLevel::Warning, ""};
    if (folder && (!access.Read || !access.Write)) {
      file.Problem = std::string("this account cannot ") +
                     (access.Read ? "make files in it" : "read it or make files in it") +
                     ": a door or marlo-sysop under it stops with \"Permission denied\" (error 70) "
                     "where it makes one";
    } else if (!access.Read || !access.Write) {
      const char* cannot = access.Read ? "write" : access.Write ? "read" : "read or write";
      file.Problem =
          "this account cannot " + std::string(cannot) +
          " it: a door or marlo-sysop under it stops with \"Permission denied\" (error 70)";
    } else if (folder && env_.AccountIsRoot) {
      file.Problem =
          "checked as root, who reads and writes every file: run the check under the account "
          "the BBS runs the door under";
    } else {
      file.Level = CheckLevel::Ok;
    }
    result_.Files.push_back(std::move(file));
  }

  void CheckNumber(int n, const std::string& meaning, const std::string& value, bool fellBack,
                   const std::string& why) {
    const std::string& text = Text(n);
    if (fellBack) {
      Add(n, meaning, value, CheckLevel::Warning, why);
    } else if (!IsPlainNumber(text) && !platform::Trim(text).empty()) {
      Add(n, meaning, value, CheckLevel::Warning,
          "not a plain number: the door reads its leading number");
    } else {
      Add(n, meaning, value, CheckLevel::Ok, "");
    }
  }

  void CheckYesNo(int n, const std::string& meaning, bool value, const char* otherwise) {
    if (IsYesOrNo(Text(n))) {
      Add(n, meaning, YesNo(value), CheckLevel::Ok, "");
    } else {
      Add(n, meaning, YesNo(value), CheckLevel::Warning,
          std::string("neither Y nor N: reads as ") + otherwise);
    }
  }

  void CheckFileName(int n, const std::string& meaning, const std::string& value) {
    if (value.empty()) {
      Add(n, meaning, "", CheckLevel::Error,
          "empty: a file name or NONE is needed; the visit stops");
    } else if (platform::SameName(value, "NONE")) {
      Add(n, meaning, "none", CheckLevel::Ok, "");
    } else {
      Add(n, meaning, value, CheckLevel::Ok, "");
    }
  }

  void CheckGameLine(int n, int g, const GameConfig& c) {
    const std::string meaning(mainseq::GameConfigLineMeaning(g));
    const std::string& text = Text(n);
    const int number = platform::Int16FromText(text);
    switch (g) {
      case mainseq::kUnusedLine5:
        Add(n, meaning, "", CheckLevel::Ok, "");
        break;
      case mainseq::kGamesPerDayLine:
        CheckNumber(n, meaning, c.GamesPerDayText, number < 1, "below 1 or empty: 1 game a day");
        break;
      case mainseq::kCarryOverDaysLine:
        CheckNumber(n, meaning, c.CarryOverDays == 0 ? "none" : std::to_string(c.CarryOverDays),
                    number != 0 && c.CarryOverDays == 0, "outside 1 to 27: no carry-over");
        break;
      case mainseq::kPlainBulletinLine:
        CheckFileName(n, meaning, c.PlainBulletin);
        break;
      case mainseq::kAnsiBulletinLine:
        CheckFileName(n, meaning, c.AnsiBulletin);
        break;
      case mainseq::kPlainHallOfFameCopyLine:
        CheckFileName(n, meaning, c.PlainHallOfFameCopy);
        break;
      case mainseq::kAnsiHallOfFameCopyLine:
        CheckFileName(n, meaning, c.AnsiHallOfFameCopy);
        break;
      case mainseq::kLine12:
        CheckNumber(n, meaning, std::to_string(c.Line12),
                    !platform::Trim(text).empty() && number != 1 && number != 2,
                    "not 1 or 2: reads as 2");
        break;
      case mainseq::kAnswerTimeoutLine: {
        const double seconds = platform::RoundHalfEven(platform::LeadingNumber(text) * 60.0);
        CheckNumber(n, meaning, std::to_string(c.KeyboardTimeout) + " seconds",
                    seconds < 120.0 || seconds > 299.0, "outside 2 to 4.98 minutes: 299 seconds");
        break;
      }
      case mainseq::kGameMinutesLine:
        CheckNumber(
            n, meaning,
            c.GameTimeLimit == 0 ? "the caller's time left" : std::to_string(c.GameTimeLimit),
            number < 0, "below 0: every visit ends at once");
        break;
      case mainseq::kMonthlyResetLine:
        CheckYesNo(n, meaning, c.MonthlyMaintenance, "on");
        break;
      case mainseq::kSysopUnlimitedLine:
        CheckYesNo(n, meaning, c.SysopUnlimited, "no");
        break;
      case mainseq::kInterBbsLine: {
        CheckNumber(n, meaning, YesNo(c.InterBbsActive != 0), false, "");
        break;
      }
      case mainseq::kInstructionsAnswerLine:
        CheckYesNo(n, meaning, c.InstructionsAnswerRequired, "no");
        break;
      case mainseq::kListLengthLine:
        CheckNumber(n, meaning, c.ListLength == 32766 ? "all" : std::to_string(c.ListLength),
                    c.ListLength < 0, "below 0: only the first player is listed");
        break;
      case mainseq::kHallOfFameLengthLine:
        CheckNumber(n, meaning,
                    c.HallOfFameLength == 0 ? "all" : std::to_string(c.HallOfFameLength),
                    c.HallOfFameLength < 0, "below 0: the hall of fame keeps no entry");
        break;
      case mainseq::kFileUnderAliasLine:
        CheckYesNo(n, meaning, c.FileUnderAlias, "no");
        break;
      case mainseq::kMessageCentreLine:
        CheckYesNo(n, meaning, c.MessageCentre, "no");
        break;
      default:
        if (g >= mainseq::kFirstLevelRuleLine &&
            g < mainseq::kFirstLevelRuleLine + mainseq::kLevelRuleCount) {
          CheckRule(n, meaning,
                    c.LevelRules[static_cast<std::size_t>(g - mainseq::kFirstLevelRuleLine)]);
        } else {
          CheckBlackout(n, meaning);
        }
    }
  }

  void CheckRule(int n, const std::string& meaning, const mainseq::LevelRule& rule) {
    const std::string& text = Text(n);
    const bool placeholder = text == "000=00/00";
    const bool form = text.size() == 9 && text[3] == '=' && text[6] == '/';
    if (placeholder) {
      Add(n, meaning, "unused", CheckLevel::Ok, "");
    } else if (!form) {
      Add(n, meaning, "no rule", CheckLevel::Warning, "not of the form LLL=GG/TT: no rule");
    } else if (rule.Level == 0 || rule.Games == 0) {
      Add(n, meaning, "no rule", CheckLevel::Warning, "level or games 0: the rule never applies");
    } else {
      Add(n, meaning,
          "level " + std::to_string(rule.Level) + ": " + std::to_string(rule.Games) + " games, " +
              (rule.Minutes == 0 ? std::string("their time left")
                                 : std::to_string(rule.Minutes) + " minutes"),
          CheckLevel::Ok, "");
    }
  }

  void CheckBlackout(int n, const std::string& meaning) {
    const std::string& text = Text(n);
    if (!mainseq::BlackoutEntryValid(text)) {
      Add(n, meaning, "", CheckLevel::Error,
          "not HHMM/HHMM with the closing time later, nor XXXX/YYYY: every visit stops with a "
          "configuration error");
    } else if (mainseq::IsBlackoutPlaceholder(text)) {
      Add(n, meaning, "unused", CheckLevel::Ok, "");
    } else {
      const std::array<std::string, 1> one{text};
      Add(n, meaning, "closed " + mainseq::BlackoutScreenLines(one).front().substr(9),
          CheckLevel::Ok, "");
    }
  }

  std::span<const std::string> lines_;
  const ConfigCheckEnvironment& env_;
  int firstGameLine_ = kHeadLines + 1;
  ConfigCheck result_;
};

}  // namespace

bool ConfigCheck::Runs() const {
  return std::none_of(Lines.begin(), Lines.end(),
                      [](const ConfigLineCheck& l) { return l.Level == CheckLevel::Error; });
}

ConfigCheck CheckConfiguration(std::span<const std::string> lines,
                               const ConfigCheckEnvironment& environment) {
  return Checker(lines, environment).Run();
}

const char* CheckLevelName(CheckLevel level) {
  switch (level) {
    case CheckLevel::Warning:
      return "warning";
    case CheckLevel::Error:
      return "error";
    default:
      return "ok";
  }
}

}  // namespace marlo::sysop
