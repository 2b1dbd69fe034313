// The type and description texts of a posting, built from the settings'
// templates (kasa_islem_turu, kasa_aciklama, banka_aciklama): each
// placeholder is replaced wherever it occurs, in this order and in this
// letter case only.
#pragma once

#include <QString>

#include <optional>

namespace books {

struct PostingTextValues {
    QString accountCode;  // %CariNo
    QString accountTitle;  // %CariUnvani
    QString description;  // %HareketAciklamasi
    QString kindName;     // %IslemSekli
    // %EvrakNo; left in the text where the caller has no document number to give.
    std::optional<QString> documentNo;
};

QString expandPostingText(QString text, const PostingTextValues &values);

} // namespace books
