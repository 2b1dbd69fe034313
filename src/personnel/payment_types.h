// The personnel payment types (odeme_d): the built-in ones that cannot be
// changed, and adding a new one without a duplicate in any letter case.
#pragma once

#include <QString>

namespace personnel {

// "AVANS", "BAĞKUR", "MAAŞ", "SSK", "İKRAMİYE", "DİĞER KESİNTİLER", exact texts.
bool isBuiltInType(const QString &type);

enum class AddTypeResult { Added, Exists, Empty, Failed };
// The text cleaned, trimmed and cut to 20; refused when a type of that text
// exists in any Turkish letter case ("\r\nGirmeye çalıştığınız tür tanımlı.").
AddTypeResult addPaymentType(const QString &text);

} // namespace personnel
