// The rules of the rate rows as the windows edit them: the data module's
// table TKURLAR (the rates window's grid and its entry fields) and the
// picker's list tkursec. registerCash() hangs them on the data module.
// A rate row needs a date and two rates above 0; writing needs the insert
// or the update right of the rates key, deleting its delete right, and the
// last remaining row is never deleted.
#pragma once

class DataModule;
namespace db {
class Dataset;
}

// Sets the statements, formats and checks of TKURLAR and tkursec.
void addRateDatasets(DataModule &module);

// The post check of TKURLAR: the rights, then every failed input check in
// one warning; false refuses the post.
bool RatePostCheck(db::Dataset &d);

// "&Seçili Kayıt SİL": deletes the current row of kurlar after the user's
// confirmation, unless it is the only row. True when a row was deleted.
bool SeciliKurSil(db::Dataset &kurlar);
