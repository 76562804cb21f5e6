// Shared body of the drop-file fuzz targets. A reader may refuse its input only through the
// door's error type (a number too large for its field) or by ending the program on purpose;
// what it accepted must write back, and the written file must read again without any error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "bbs/caller_state.h"
#include "platform/clock.h"
#include "platform/error.h"

namespace marlo::fuzz {

inline constexpr platform::ClockTime kFuzzNow{2026, 3, 14, 18, 40, 15, 0};

inline std::string_view Input(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// read(content, caller) fills a caller state; write(caller) gives the content to write back.
template <typename Read, typename Write>
void ReadWriteReread(std::string_view content, Read read, Write write) {
  bbs::CallerState caller;
  caller.DropFilePath = "/bbs/DORINFO1.DEF";
  try {
    read(content, caller);
  } catch (const platform::DoorError&) {
    return;
  } catch (const platform::ProgramExit&) {
    return;
  }
  caller.MinutesLeft = caller.MinutesLeftAtEntry;
  const std::string written = write(caller);
  bbs::CallerState again;
  again.DropFilePath = caller.DropFilePath;
  read(written, again);  // an exception here escapes: libFuzzer reports it
}

}  // namespace marlo::fuzz
