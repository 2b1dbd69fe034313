// The quick account finder's list: the data module's HCKSOR statement, the
// filter line its state, group, favourite and search choices make (the
// search text is bound as :ARA, never spliced in), and the match mode it
// remembers in Ayarlar.ini.
#pragma once

#include <QString>

class DataModule;
namespace db {
class Dataset;
}

// The match modes of the search box.
enum FinderMatch { kMatchEquals = 0, kMatchBeginsWith = 1, kMatchContains = 2 };
// "(Tümü)" in the state list.
constexpr int kAllStates = 2;

struct FinderFilter {
    int state = kAllStates;  // 0 in use, 1 out of use, 2 all
    int groupId = 0;         // 0 all groups
    bool favourites = false;
    QString text;            // the search text as typed
    int match = kMatchBeginsWith;
};

// The filter line (a single blank when nothing filters).
QString finderFilterLine(const FinderFilter &f);
// Puts the filter line and the bound search value into the list and opens it.
bool runFinderList(db::Dataset &list, const FinderFilter &f);
// The list with every card, whatever the choices shown (Esc in the search box).
bool listEveryCard(db::Dataset &list);

// The match mode of the last use (HizliCariSorgu1), and storing it.
int storedFinderMatch();
void storeFinderMatch(int match);

// Adds HCKSOR and SQLCariGelenListe to the global data module.
void addAccountDatasets(DataModule &m);
