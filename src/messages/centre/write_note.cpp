#include "messages/centre/write_note.h"

#include <optional>
#include <span>
#include <string>

#include "bbs/caller_state.h"
#include "door/output.h"
#include "door/prompts.h"
#include "messages/centre/centre_answer.h"
#include "messages/centre/draw_char_row.h"
#include "messages/centre/note_display.h"
#include "messages/centre/recipient.h"
#include "messages/store/new_note.h"
#include "platform/clock.h"
#include "platform/text_field.h"
#include "records/visit_values.h"
#include "session/read_answer.h"
#include "session/show_text.h"

namespace marlo::messages {
namespace {

using session::ShowCentred;
using session::ShowText;

constexpr int kNameLength = 25;
constexpr int kSubjectLength = 35;
constexpr int kBodyLength = 560;  // seven lines of 80
constexpr int kLabelFg = 11;
constexpr int kTypedFg = 14;
constexpr int kBodyFg = 11;
// The answer time-out while a note is typed, which then holds for the rest of the visit.
constexpr std::int32_t kTypingTimeout = 299;

struct Recipient {
  std::string Name;
  std::string Bbs;
  std::string Subject;
};

// The body, typed over a marked-out area from `row` on.
std::string TypeBody(int row) {
  ShowCentred(" Word Wrap in effect... Press ENTER When Finished! ", 15, 23, {.Background = 1});
  DrawCharRow(0, kBodyLength, row, 1, 7);
  session::Answers().KeyboardTimeout = kTypingTimeout;
  return AskText(kBodyLength, kBodyFg, true);
}

bool SaveChosen() {
  for (;;) {
    door::ClearToEol(22, 1, 0);
    ShowCentred("(}S})ave   OR   (}A})bort", 14, 22, {.Codes = true});
    const std::string key = session::ReadAnswer();
    if (key == "S") return true;
    if (key == "A") return false;
  }
}

// Types the body from `row` on; the note unless the caller aborts.
std::optional<MessageRecord> Compose(const Recipient& to, int row) {
  const std::string body = TypeBody(row);
  if (!SaveChosen()) return std::nullopt;
  const platform::ClockTime today = platform::ClockNow();
  const NoteHeader header{.ToName = to.Name,
                          .ToBbs = to.Bbs,
                          .Subject = to.Subject,
                          .FromPlayerName = records::Visit().PlayerName,
                          .FromBbs = bbs::Caller().BbsName,
                          .SentDate = NoteDate(today.Year, today.Month, today.Day)};
  return NewNote(header, body);
}

}  // namespace

void WriteNewNote() {
  door::ClearScreen(0);
  ShowText("  To: ", kLabelFg, 1, 1);
  Recipient to;
  to.Name = AskText(kNameLength, kTypedFg);
  if (to.Name.empty()) return;
  const std::optional<std::string> bbs = FindRecipient(to.Name);
  if (!bbs) {
    ShowCentred(" Not a Current Player ", 15, 12, {.Background = 4});
    door::PressEnter();
    return;
  }
  to.Bbs = *bbs;
  ShowText("Subj: ", kLabelFg, 2, 1);
  to.Subject = AskText(kSubjectLength, kTypedFg);
  if (to.Subject.empty()) return;
  if (const std::optional<MessageRecord> note = Compose(to, 4)) MessageFile().Save(*note);
}

void WriteReply(MessageFile& file, const MessageRecord& answered) {
  door::ClearScreen(0);
  const Recipient to{.Name = std::string(platform::TrimRight(answered.FromName)),
                     .Bbs = answered.FromBbs,
                     .Subject = answered.Subject};
  ShowHeaderLine(1, kLabelFg, "  To: ", to.Name, ", " + to.Bbs);
  ShowHeaderLine(2, kLabelFg, "Subj: ", to.Subject);
  ShowNoteLines(std::span(answered.Text).first<kNoteLines>(), 5, 14);
  if (const std::optional<MessageRecord> note = Compose(to, 13)) file.Save(*note);
}

}  // namespace marlo::messages
