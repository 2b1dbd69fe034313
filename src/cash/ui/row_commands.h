// The save and delete buttons of the bank windows' grids, one way for both:
// "Kaydet" posts the current row even when nothing changed, so that its
// checks run, but drops a new row nobody typed into; "Sil" drops a new row
// and asks before it deletes a stored one.
#pragma once

namespace db {
class Dataset;
}

namespace row_commands {

// Puts the current row in edit (when browsing) and posts it; false when the
// post was refused, there is no row, or it was a new row left untouched
// (given up).
bool save(db::Dataset &d);

// A row being inserted is cancelled; otherwise, when there are rows, asks
// and deletes on Yes. True when a stored row was deleted.
bool removeAsked(db::Dataset &d);

} // namespace row_commands
