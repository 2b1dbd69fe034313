// An account card's picture: the file accountPicturePath() names, made from
// the file the user chose. A .bmp is converted to JPEG, a .jpg or .jpeg is
// copied; any other file is not stored. The new picture is written beside
// the old one and renamed over it, so a failed copy keeps the old picture.
#pragma once

#include <QString>

namespace card_picture {

enum class Stored { Stored, Ignored, Failed };

Stored store(const QString &source, const QString &target);

} // namespace card_picture
