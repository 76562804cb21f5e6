// The door's shared files opened the way the door's nodes open them: the whole file locked
// (shared to read, exclusive to change) with the door's bounded wait, so marlo-sysop may run
// while nodes play. Changes are made inside the file the nodes have open, never by renaming
// another file over it, so a node waiting for the lock sees the change and loses nothing.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/file_lock.h"
#include "platform/files.h"

namespace marlo::sysop {

// Opens `name` in the working directory and locks it whole (platform/file_lock.h): exclusive
// opens create a missing file, a shared open of a missing file raises 53, and a file the monthly
// reset replaced while this one waited is opened again by its name.
using platform::LockedFile;
using platform::OpenLocked;

// Every byte of the open file.
std::vector<platform::Byte> ReadAllBytes(const platform::File& file);

// The file's changes reach the disk (fsync); a failure raises with its error.
void SyncFile(const platform::File& file);

// The file becomes `bytes`: written over from the start, then cut to their length.
void RewriteFile(platform::File& file, std::span<const platform::Byte> bytes);

}  // namespace marlo::sysop
