// The placement overlap check every timetabling window runs before it asks
// the server to place, join or give a student a bar of their own, and the
// deletion of placements with the scope of a recurring placement.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "vakri/model/VakriBaseFwd.h"

class TObject;
class TSafeTList;
class TVakriKoulu;
class TPalkki;
class TJakso;
class TVakriBaseClass;

// The option bits last chosen in the overlap dialog (0 at start): the
// preselection of the next one. Kept for the run only.
int32_t& ViimeisinPaallekkaisyysValinta();

// Kohde: a bar (TPalkki) or a TSafeTList of bars (list mode: each bar's own
// placement is checked). Resurssit: nil (the bar's resources), a class (its
// students), one object, or a TSafeTList. Returns 0 when nothing is
// reported or Yes without an option, 1 "move unplaced to the new period",
// 2 "place despite the overlaps", -1 refused or No.
int32_t TarkistaSijoitusPaallekkaisyydet(TObject* Kohde, TJakso* Jakso, int Paiva, int Alkaa, int Kesto,
                                         bool SalliTuplat, TObject* Resurssit, bool TarjoaSiirto,
                                         const QString& Viesti = QString(), const QString& Otsikko = QString());

// What the check finds before it reports: the distinct overlapping
// resources of this school (each once, in the order met), the students of
// the checked resources that fit, the model's warnings and errors, the
// time lines (at most five, " ..." after them when more) and the bar line.
struct TSijoitusPaallekkaisyydet {
  std::vector<TVakriBaseClass*> Paallekkaiset;
  int32_t Sopivia = 0;
  QStringList Varoitukset;
  QStringList Virheet;
  QString Aikarivit;
  QString PalkkiRivi;
  TPalkki* EkaEmo = nullptr;
  bool Tyhja() const { return Paallekkaiset.empty() && Varoitukset.isEmpty() && Virheet.isEmpty(); }
};
// The finding part of TarkistaSijoitusPaallekkaisyydet, without a dialog.
TSijoitusPaallekkaisyydet HaeSijoitusPaallekkaisyydet(TObject* Kohde, TJakso* Jakso, int Paiva, int Alkaa, int Kesto,
                                                      TObject* Resurssit);

// Deletes the placements (the list is extended with the unlocked copies of
// a recurring placement when the user so chooses). False when the scope
// question was cancelled, or when the server refused (the user is told).
bool PoistaSijoitukset(TVakriKoulu* Koulu, TSafeTList* Sijoitukset, TSijoittamattomatMoodi Etsinta,
                       bool KysyToisto);

// Tells the user that the server refused a change: its reply text when it
// gave one. Every checked operation reports a refused request through it.
void NaytaPalvelimenKielto();

// The refusals of a series of requests. Every request of a series is sent:
// one refused bar or group (locked, of another school, ...) says nothing of
// the others. The reasons are noted as the replies come (before the
// immediate update sends anything else) and told together at the end.
class TPalvelimenKiellot {
 public:
  // Notes the last reply's reason when Ok is false; returns Ok.
  bool Kirjaa(bool Ok);
  bool Hylattyja() const { return FLkm > 0; }
  // Tells the refusals, each reason once.
  void Kerro();

 private:
  QStringList FSyyt;
  int FLkm = 0;
};
