// The grouping window's group and tray-bar operations: each collects what
// it needs from its arguments, asks the user where the operation has
// consequences, sends its requests under the update timer's silent mode
// and imports the server's changes at once. A refused request is told.
// The window's event handlers call these; they need no window.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

#include "vakri/model/VakriBaseFwd.h"

class TCustomRyhCtrl;
class TPalvelimenKiellot;
class TPalkkiKetju;
class TRyhmaJakoRyhCtrl;
class TSafeTList;
class TTarjotinCreateDlg;

// What an operation came to.
enum class TRyhToimintoTulos {
  Tehty,      // sent (and accepted)
  Hylatty,    // the server refused; the user was told
  Peruttu,    // the user declined: the auxiliary panel closes
  Kesken,     // a choice is missing: the panel stays open
  NimeaEnsin, // the two identifiers must differ: the panel stays open and
              // the second identifier takes the focus
};

// Detaches groups from their joined bar: Valitut are the bars chosen in the
// auxiliary panel, or nullptr (no sender) for the bar following Palkki in
// its chain.
TRyhToimintoTulos ErotaRyhmat(TVakriKoulu* Koulu, TPalkki* Palkki, const TSafeTList* Valitut, bool YhdistaErotetut);

// Detaches classes from the bar Palkki: Luokat are the classes chosen (or,
// with no sender, the second class of the chain).
TRyhToimintoTulos ErotaLuokat(TVakriKoulu* Koulu, TPalkki* Palkki, const TSafeTList* Luokat, bool YhdistaErotetut);

// Splits the students of the bars in two. Valitut: the students chosen in
// the auxiliary grid of Riveja rows; Nimea: the option "Nimeä ryhmät" with
// the identifiers of the students not chosen (Tunnus1) and chosen (Tunnus2);
// unchecked, both are "SAMA".
TRyhToimintoTulos JaaKahteenRyhmaan(TVakriKoulu* Koulu, const std::vector<TPalkki*>& Palkit,
                                    const TSafeTList* Valitut, int Riveja, bool Nimea, const QString& Tunnus1,
                                    const QString& Tunnus2);

// Splits the students of each bar into the groups typed in Jako: the
// students of the second to the last identifier, then of the first.
TRyhToimintoTulos JaaUseaanRyhmaan(TVakriKoulu* Koulu, const std::vector<TPalkki*>& Palkit,
                                   const TRyhmaJakoRyhCtrl* Jako, bool Nimea);

// Replaces the choices of a group by Uudet (its students' new list). The
// old choices are cleared first; when the new ones are refused the old
// ones are put back. Peruttu when nothing changed or the user declined.
// A refusal is told at once, or noted in Kiellot when one is given (the
// series tells them at its end).
TRyhToimintoTulos MuutaRyhmanValinnat(TVakriKoulu* Koulu, TRyhma* Ryhma, const TSafeTList* Uudet, bool SiirraKurssiin,
                                      TPalvelimenKiellot* Kiellot = nullptr);

// Changes the choices of the groups of the chains' bars to the choice lists
// of Valinta (list j for the j-th bar of a chain); chains whose number of
// bars differs from the number of lists are left alone. Stops at the first
// refusal.
TRyhToimintoTulos MuutaValinnat(TVakriKoulu* Koulu, const std::vector<TPalkkiKetju*>& Ketjut, TCustomRyhCtrl* Valinta,
                                bool SiirraKurssiin);

// Dissolves the chained bars Palkit (the selected chains' unplaced bars in
// the period; nullptr for a chain without one): bars in a tray or alone in
// their chain are skipped and counted in the question.
TRyhToimintoTulos PuraPalkit(TVakriKoulu* Koulu, const std::vector<TPalkki*>& Palkit);

// Locks the tray bars, or unlocks them when the first one is locked.
TRyhToimintoTulos LukitseTarjotinPalkit(TVakriKoulu* Koulu, const std::vector<TPalkki*>& Palkit);

// Asks the tray bar's new name or number and sends it as a change record
// (item 52 or 53). A number that another bar of the tray with the same
// weekly hours holds is refused.
TRyhToimintoTulos NimeaTarjotinPalkki(TVakriKoulu* Koulu, TPalkki* Palkki);
TRyhToimintoTulos MuutaJohtoNumero(TVakriKoulu* Koulu, TPalkki* Palkki);

// Swaps two tray bars.
TRyhToimintoTulos VaihdaTarjotinPalkit(TVakriKoulu* Koulu, TPalkki* Palkki1, TPalkki* Palkki2);

// Orders the groups of the tray bars: Param, or the school's group-name
// format when Param is 0.
TRyhToimintoTulos JarjestaTarjotinPalkit(TVakriKoulu* Koulu, const std::vector<TPalkki*>& Palkit, int Param);

// Creates the tray the dialog describes in the period: the server's
// refusal is shown and nullptr returned; else the new tray after the
// immediate update.
TTarjotin* LuoTarjotin(TVakriKoulu* Koulu, const TTarjotinCreateDlg& Dlg, TJakso* Jakso);
// Sends the dialog's values of the tray.
TRyhToimintoTulos MuutaTarjotin(TVakriKoulu* Koulu, const TTarjotinCreateDlg& Dlg, TTarjotin* Tarjotin);

// Removes a bar from its tray (PoistoTyyppi as the tray panel gives it).
// While Kysy is true a bar with tray placements is removed only after a
// question whose box, checked with Yes, clears Kysy.
int PoistaTarjotinPalkki(TVakriKoulu* Koulu, TPalkki* Palkki, int PoistoTyyppi, bool& Kysy);

// Deletes a course tray after asking.
TRyhToimintoTulos PoistaTarjotin(TVakriKoulu* Koulu, TTarjotin* Tarjotin);

// Clears the students' choices of the groups or bars in Buffer (4-byte
// object indices), moving them to the course.
bool TyhjennaValinnat(TVakriKoulu* Koulu, const QByteArray& Buffer);

// Combines same-named groups into one bar, in two passes: first bars of
// equal content, then bars of equal caption, each pass over the candidates
// Ehdokkaat gives at its start (the unplaced bars with weekly hours of the
// grid's rows in the grid's period). Returns the combine requests sent.
int YhdistaSamannimiset(TVakriKoulu* Koulu, const std::function<std::vector<TPalkki*>()>& Ehdokkaat);

// The runs of one pass: bars in the pass's order, the neighbours that may
// be combined (equal key, and identical or sharing no other resource) in
// one run; runs of one bar are left out.
std::vector<QByteArray> YhdistettavatRyhmat(std::vector<TPalkki*> Palkit, bool Nimella);

// Orders the bars of a course tray after asking: menu tags up to 100 order
// each bar's groups (tag 0: the school's group-name format), above 100 the
// bars themselves.
TRyhToimintoTulos JarjestaTarjotin(TVakriKoulu* Koulu, TTarjotin* Tarjotin, int Tag);
