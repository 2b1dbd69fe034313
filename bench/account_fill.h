// The account cards the account benchmarks fill their companies with:
// "C00001" on, titled "MÜŞTERİ n TİCARET".
#pragma once

#include <QString>
#include <sqlite3.h>

#include <optional>

namespace {

// Cards 1 to count, inside the caller's transaction; state is KART_DRM,
// left empty when not given.
void insertAccountCards(sqlite3 *h, int count, std::optional<int> state = std::nullopt)
{
    sqlite3_stmt *card = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI, KART_DRM) VALUES (?, ?, ?, ?)", -1, &card,
                       nullptr);
    for (int i = 1; i <= count; ++i) {
        const QByteArray code = QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0')).toUtf8();
        const QByteArray title = QStringLiteral("MÜŞTERİ %1 TİCARET").arg(i).toUtf8();
        sqlite3_bind_int(card, 1, i);
        sqlite3_bind_text(card, 2, code.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(card, 3, title.constData(), -1, SQLITE_TRANSIENT);
        if (state)
            sqlite3_bind_int(card, 4, *state);
        else
            sqlite3_bind_null(card, 4);
        sqlite3_step(card);
        sqlite3_reset(card);
    }
    sqlite3_finalize(card);
}

} // namespace
