// Posting texts from the settings' templates; see posting_text.h.
#include "books/posting_text.h"

namespace books {

// Works on its own copy of the template, one placeholder after another; the order matters, because
// text put in by an earlier step is searched again by the later ones.
QString expandPostingText(QString text, const PostingTextValues &values)
{
    text.replace(QStringLiteral("%CariNo"), values.accountCode);
    text.replace(QStringLiteral("%CariUnvani"), values.accountTitle);
    text.replace(QStringLiteral("%HareketAciklamasi"), values.description);
    text.replace(QStringLiteral("%IslemSekli"), values.kindName);
    if (values.documentNo)
        text.replace(QStringLiteral("%EvrakNo"), *values.documentNo);
    return text;
}

} // namespace books
