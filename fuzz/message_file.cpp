// MARLO.MSG as any program or crash may have left it: every record decodes and encodes back to
// the same bytes; the waiting-note count at a visit's start counts only live notes of whole
// records; a note saved goes into the first free slot (or after the last whole record), so no
// live note is overwritten, and it reads back as saved.
//
// Test runs: 2000
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "messages/store/message_file.h"
#include "messages/store/message_record.h"
#include "messages/store/new_note.h"
#include "messages/store/waiting_messages.h"
#include "platform/error.h"
#include "scratch_folder.h"

using namespace marlo;
using messages::kMessageRecordSize;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::EnterScratchFolder();
  const std::span<const platform::Byte> bytes(data, size);
  const std::size_t records = size / kMessageRecordSize;
  std::size_t live = 0;
  for (std::size_t k = 0; k < records; ++k) {
    const auto record = bytes.subspan(k * kMessageRecordSize).first<kMessageRecordSize>();
    const messages::MessageRecord note = messages::DecodeMessageRecord(record);
    const messages::MessageRecordBytes again = messages::EncodeMessageRecord(note);
    if (!std::equal(again.begin(), again.end(), record.begin())) std::abort();
    live += note.Status == messages::kNoteLive ? 1 : 0;
  }
  // The recipient of the first record, or a name nobody has.
  std::string to = "NOBODY", bbs = "NO BBS";
  if (records > 0) {
    const messages::NoteAddress address =
        messages::ReadNoteAddress(bytes.first<kMessageRecordSize>());
    to = address.ToName;
    bbs = address.ToBbs;
  }
  const std::int16_t waiting = messages::CountNotesFor(bytes, to, bbs);
  if (waiting < 0 || static_cast<std::size_t>(waiting) > live) std::abort();
  const std::int64_t slot = messages::FirstFreeSlot(bytes);
  if (slot < 1 || static_cast<std::size_t>(slot) > records + 1) std::abort();

  fuzz::WriteFile(messages::kMessageFileName, data, size);
  const messages::MessageRecord note =
      messages::NewNote({.ToName = to,
                         .ToBbs = bbs,
                         .Subject = "HELLO",
                         .FromPlayerName = "ANN",
                         .FromBbs = "HERE",
                         .SentDate = "02-15-1996"},
                        "A note written over whatever the file held");
  try {
    messages::MessageFile file;
    if (file.Save(note) != slot) std::abort();
    if (file.RecordCount() < static_cast<std::int64_t>(records)) std::abort();
    const messages::MessageRecordBytes saved = file.ReadNote(slot);
    const messages::MessageRecordBytes expected = messages::EncodeMessageRecord(note);
    if (saved != expected) std::abort();
  } catch (const platform::DoorError&) {
    return 0;  // a failure the door reports
  }
  // Every other whole record as it was.
  const std::string after = fuzz::ReadFile(messages::kMessageFileName);
  for (std::size_t k = 0; k < records; ++k) {
    if (static_cast<std::int64_t>(k) + 1 == slot) continue;
    if (after.compare(k * kMessageRecordSize, kMessageRecordSize,
                      reinterpret_cast<const char*>(data) + k * kMessageRecordSize,
                      kMessageRecordSize) != 0)
      std::abort();
  }
  return 0;
}
