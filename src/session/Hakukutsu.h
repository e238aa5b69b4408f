// The saved searches and sort orders of a register, as the search dialog,
// the pick-one dialogs and the register window list them, and the small
// line helpers that go with them.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class TKanta;

// Card number, label (with its default, info and other-school marks) and
// the search line or sort order of one saved item.
using TValmisHakuCallback = std::function<void(int32_t Kortti, const QString& Nimi, const QString& Rivi)>;

// Kind 1: saved searches (with search type Tyyppi when not empty); kind 2:
// saved sort orders. Reads register Kanta's "<name>.hku"; nothing when the
// register list has none.
void HaeValmiitHaut(TKanta* Kanta, const TValmisHakuCallback& Callback, int Laji, const QString& HakuTyyppi);
void HaeValmiitAakkostukset(TKanta* Kanta, const TValmisHakuCallback& Callback);

// Splits one row of the saved-item search ("name <|> line <|> default
// [<|> info] <|> owner") into the label and the line. AsetusIdHaut is the
// user's own saved-search school.
void PuraValmisHakuRivi(const QString& Rivi, int32_t AsetusIdHaut, QString& Nimi, QString& HakuRivi);

// Equal once every "{" and "}" is taken out of both.
bool SamatIlmanSulkeita(const QString& A, const QString& B);
