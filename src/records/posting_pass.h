// The standings pass: one read of the whole player file that can post the last game's points to
// the caller's records, then the local standings sorted by score.
#pragma once

namespace marlo::records {

// With posting on, every record of the caller gets GamePoints added (never below 0), PlayerScore
// takes the new score and the record is written back, all inside one exclusive hold of the file.
// Fills Visit().Standings from the records as they stand afterwards. GamePoints is 0 afterwards,
// posting on or off.
void StandingsPass(bool posting);

}  // namespace marlo::records
