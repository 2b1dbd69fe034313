// The search box of the cash and bank search windows: Enter runs the
// search, Esc starts a new one (in an empty box it closes the window), Up
// and Down move through the rows found without leaving the box.
#pragma once

#include <functional>

class QComboBox;
namespace db {
class Dataset;
}

void attachSearchBoxKeys(QComboBox *box, db::Dataset *found, std::function<void()> run,
                         std::function<void()> restart);
