/*
 * Keeps the numbered list of registers that forms belong to, with their captions, sort orders and
 * the rules on which user and form types may use them. The constructor turns kRows into one entry
 * per number, and entry n sits at index n - 1 throughout. An entry knows its register by name,
 * finds it through ClientKannat when first needed and keeps the pointer until ClearKantaCache
 * drops it. Several numbers can share one register, so going from register to number means taking
 * the first match or listing them all.
 */
#include "record/LomakkeetCommon.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "record/kanta.h"

namespace {

// The starting values of one entry. The number is not stored here, since the position in kRows
// gives it.
struct Row {
  const char* Nimi;
  const char* Aakkostus;
  bool Generic;
  bool NewCard;
};

// Row order is the numbering: the first row is 1, and the three kurssit rows are 10, 13 and 23.
// Moving or inserting a row shifts numbers written out in kCaptions, PassedOver,
// KantaOnKoulutusIlmo and LiittymaEnabled, so a new row belongs at the end.
const Row kRows[TLomakeKannat::MaxNumero] = {
    {"opphenk", "K2&K4", false, false},
    {"opthenk", "K2&K5", false, false},
    {"henkilokunta", "K2&K3", false, false},
    {"tyossaohj", "K2&K3", true, true},
    {"johtokunta", "K2&K3", true, true},
    {"koulutustark", "K2&K5", true, true},
    {"tyossaopp", "K2&K16^K2", true, true},
    {"yritykset", "K2", true, true},
    {"hakijat", "K2&K4", true, true},
    {"kurssit", "K2&K3", false, false},
    {"suornaytot", "K2^K2&K2^K4&K3^K2", false, true},
    {"suortopit", "K2^K2&K2^K4&K3^K2", false, true},
    {"kurssit", "K2&K3", true, true},
    {"kalusto", "K2", false, true},
    {"sijaiset", "K2&K5", true, true},
    {"istunnot", "K2^K2&K2^K4&K8", true, true},
    {"tapaturmat", "K5&K2^K2&K2^K4", true, true},
    {"sanlause", "K3^K2&K2", true, true},
    {"hankintasop", "K2", true, true},
    {"kirjasto", "K2&K15", true, true},
    {"tuki", "K12", false, true},
    {"tukitoimet", "K90^K4&K2^K2&K2^K4&K82", false, true},
    {"kurssit", "K2&K3", false, false},
    {"lk", "K2", false, false},
    {"kouluntiedot", "K2", false, false},
    {"opphenk", "K2&K3", false, true},
    {"hnehenk", "K2&K3", false, true},
    {"hakijat", "K2&K3", false, true},
    {"hakijat", "K2&K3", false, true},
    {"hakijat", "K2&K3", false, true},
    {"hakijat", "K2&K3", false, true},
    {"projekti", "K3", true, true},
    {"suorhyvluvut", "K2^K2&K2^K4&K3^K2", false, true},
    {"arvsyota", "K2", false, true},
    {"opppaatokset", "K2^K2&K2^K4", false, true},
    {"ohrmuistiot", "K8&K80", false, true},
    {"yhtkumppanit", "K2&K5", true, true},
    {"asuinhuoneet", "K2&K3", true, true},
    {"avoimtyopaikat", "K2&K3^K2", true, true},
    {"arviointikeskustelut", "K7^K2&K7^K3", false, true},
    {"vksopimus", "K2^K2&K2^K3", false, true},
    {"opphenk", "K2&K4", false, true},
    {"opppaatokset", "K2^K2&K2^K4", false, true},
    {"opppaatokset", "K2^K2&K2^K4", false, true},
};

struct FixedCaption {
  int32_t Numero;
  int32_t Loc;
  const char* Teksti;
};
// These captions take the place of the register's own name, which could not tell entries apart
// when they share a register, as 28 to 31 share hakijat.
const FixedCaption kCaptions[] = {{10, 6675, "Opiskelijakohtaiset kurssitiedot"},
                                  {23, 7425, "Opetussuunnitelman kurssitiedot"},
                                  {26, 7593, "Kurssi-ilmoittautumisen henkilötiedot"},
                                  {28, 8247, "Hakijat, lyhytkestoiset"},
                                  {29, 8248, "Hakijat, pitkäkestoiset"},
                                  {30, 8250, "Hakijat, organisaation tiedot"},
                                  {31, 8249, "Hakijat, ilmoitettavan tiedot"},
                                  {34, 8329, "Opiskelijan arviointi"},
                                  {42, 12278, "Hakijat, varhaiskasvatus"},
                                  {43, 11802, "Hakemukset, varhaiskasvatus"},
                                  {44, 11968, "Päätökset, varhaiskasvatus"}};

bool In(int32_t n, std::initializer_list<int32_t> set) { return std::find(set.begin(), set.end(), n) != set.end(); }

// Numbers 10 and 23 use kurssit, as 13 does. Skipping them makes a search by that name or register
// give 13.
bool PassedOver(int32_t n) { return n == 10 || n == 23; }

}  // namespace

// ---------------------------------------------------------------------------
// TLomakeKantaMaaritys

TLomakeKantaMaaritys::TLomakeKantaMaaritys(int32_t Numero, const QString& Nimi, const QString& DefaultAakkostus,
                                           bool IsGeneric, bool AllowNewCard)
    : Nimi(Nimi), Numero(Numero), IsGeneric(IsGeneric), DefaultAakkostus(DefaultAakkostus),
      AllowNewCard(AllowNewCard) {}

// A register that is found is kept; a failed search leaves null and is tried again at the next
// call. The const_cast lets a const method fill this cache.
TCustomKanta* TLomakeKantaMaaritys::Kanta() const {
  if (!kanta)
    if (TClientKannat* l = ClientKannat())
      const_cast<TLomakeKantaMaaritys*>(this)->kanta = l->FindRekByName(Nimi);
  return kanta;
}

// A caption set for the language wins. An empty one counts as not set and gives way to the
// register's localized name, which needs a register that is found and is a TKanta.
QString TLomakeKantaMaaritys::Caption(int32_t Kieli) const {
  if (Kieli >= 1 && Kieli <= static_cast<int32_t>(FCaptions.size()) && !FCaptions[size_t(Kieli - 1)].isEmpty())
    return FCaptions[size_t(Kieli - 1)];
  auto* k = dynamic_cast<TKanta*>(Kanta());
  return k ? k->LokalisoituRekisteriNimi(Kieli) : QString();
}

// Languages count from 1. Setting language 3 first leaves empty strings for 1 and 2, which Caption
// treats as not set.
void TLomakeKantaMaaritys::SetCaption(int32_t Kieli, const QString& Cap) {
  if (Kieli < 1) return;
  if (static_cast<int32_t>(FCaptions.size()) < Kieli) FCaptions.resize(size_t(Kieli));
  FCaptions[size_t(Kieli - 1)] = Cap;
}

// Tries the school's own order, then that of school 1, and last the default from kRows, which also
// serves when the register is not found.
QString TLomakeKantaMaaritys::Aakkostus(int32_t Koulu) const {
  if (auto* k = dynamic_cast<TKanta*>(Kanta())) {
    QString s = k->Aakkostus(Koulu);
    if (s.isEmpty()) s = k->Aakkostus(1);
    if (!s.isEmpty()) return s;
  }
  return DefaultAakkostus;
}

// ---------------------------------------------------------------------------
// TLomakeKannat

TLomakeKannat::TLomakeKannat() {
  for (int32_t i = 0; i < MaxNumero; ++i) {
    const Row& r = kRows[i];
    FItems.push_back(std::make_unique<TLomakeKantaMaaritys>(i + 1, QString::fromLatin1(r.Nimi),
                                                            QString::fromLatin1(r.Aakkostus), r.Generic, r.NewCard));
  }
}

TLomakeKannat::~TLomakeKannat() = default;

TLomakeKantaMaaritys* TLomakeKannat::GetLomakeKantaMaaritys(int32_t Num) const {
  if (Num < 1 || Num > Count()) return nullptr;
  TLomakeKantaMaaritys* m = FItems[size_t(Num - 1)].get();
  // Called for its side effect: it fills the kanta field, which GetLomakeTietokanta then reads
  // directly.
  m->Kanta();
  return m;
}

TKanta* TLomakeKannat::GetLomakeTietokanta(int32_t Num) const {
  TLomakeKantaMaaritys* m = GetLomakeKantaMaaritys(Num);
  return m ? dynamic_cast<TKanta*>(m->kanta) : nullptr;
}

bool TLomakeKannat::KantaOnGeneerinen(int32_t Num) const {
  return Num >= 1 && Num <= Count() && FItems[size_t(Num - 1)]->IsGeneric;
}

// The four hakijat entries that follow each other in kRows; number 9 uses the same register but is
// not one of them.
bool TLomakeKannat::KantaOnKoulutusIlmo(int32_t Num) { return Num >= 28 && Num <= 31; }

// Compares the pointers found so far and looks none up itself. The lowest matching number wins, so
// once its entries are resolved opphenk gives 1, not 26 or 42.
int32_t TLomakeKannat::KantaToKantaNro(const TCustomKanta* kanta) const {
  if (!kanta) return 0;
  for (const auto& m : FItems)
    if (!PassedOver(m->Numero) && m->kanta == kanta) return m->Numero;
  return 0;
}

// Looks up registers not yet found and does not pass over 10 and 23, so kurssit gives 10, 13 and
// 23, in rising order.
TIntegerArray TLomakeKannat::KantaToKantaNrot(const TCustomKanta* kanta) const {
  TIntegerArray r;
  if (!kanta) return r;
  for (const auto& m : FItems)
    if (m->Kanta() == kanta) r.push_back(m->Numero);
  return r;
}

TLomakeKantaMaaritys* TLomakeKannat::KantaToLomakeKantaMaaritys(const TCustomKanta* kanta) const {
  const int32_t n = KantaToKantaNro(kanta);
  return n > 0 ? FItems[size_t(n - 1)].get() : nullptr;
}

// Works on the names alone and needs no register to be found. The match is exact, case included:
// hakijat gives 9, and an unknown name 0.
int32_t TLomakeKannat::NameToKantaNro(const QString& KantaNimi) const {
  for (const auto& m : FItems)
    if (!PassedOver(m->Numero) && m->Nimi == KantaNimi) return m->Numero;
  return 0;
}

// The entries do not own their registers, so the pointers must be dropped before the registers go
// away. Captions that were set stay.
void TLomakeKannat::ClearKantaCache() {
  for (auto& m : FItems) m->kanta = nullptr;
}

// Packs the entry count and then one caption per entry in number order. No number goes with a
// caption, so its place alone identifies it and no entry may be skipped.
QByteArray TLomakeKannat::LomakkeetRolString(int32_t Kieli) const {
  QByteArray r = SmallIntToRaw(static_cast<int32_t>(FItems.size()));
  for (const auto& m : FItems) {
    QString cap;
    bool fixed = false;
    for (const FixedCaption& f : kCaptions)
      if (f.Numero == m->Numero) {
        // The captions contain letters such as ä and are decoded as UTF-8, while the names in
        // kRows are plain ASCII.
        cap = LocText(f.Loc, QString::fromUtf8(f.Teksti), Kieli);
        fixed = true;
      }
    if (!fixed && ClientKannat() && m->Kanta()) cap = m->Caption(Kieli);
    // A stored number of a register this registry lacks still shows a name.
    if (cap.isEmpty()) cap = m->Nimi;
    r += PackText16(cap);
  }
  return r;
}

// One character per entry in number order, '1' where the register is not found. If only number 2
// lacked its register, the result would begin with 010.
QByteArray TLomakeKannat::LomakkeetPiilotetut() const {
  QByteArray r;
  for (const auto& m : FItems) r += (ClientKannat() && m->Kanta()) ? '0' : '1';
  return r;
}

// The form type picks the rule and the user type then narrows it; a type not listed gives false.
// User type 4, for example, gets number 42 under form types 1, 2 and 3 but not under 4.
bool TLomakeKannat::LiittymaEnabled(int32_t UserTyyppi, int32_t KantaIdx, int32_t LomakeTyyppi) const {
  const int32_t n = KantaIdx;
  if (n <= 0) return false;
  switch (LomakeTyyppi) {
    case 1:
      switch (UserTyyppi) {
        case 1: case 3: case 5: return n != 10;
        case 2: case 4: return !In(n, {1, 6, 9, 10, 17});
        case 6: return In(n, {1, 2, 3, 5});
        case 7: return !In(n, {6, 10});
        case 9: case 10: return n == 35;
        default: return false;
      }
    case 2:
      switch (UserTyyppi) {
        case 1: return n == 2;
        case 2: return n == 1;
        case 3: return n == 3;
        case 4: return n == 1 || n == 42;
        case 5: return n == 4;
        case 6: return n == 5;
        case 7: return n == 6;
        default: return false;
      }
    case 3:
      switch (UserTyyppi) {
        case 1: case 3: return true;
        case 2: return In(n, {10, 11, 12, 16, 26, 33, 35, 40});
        case 4: return In(n, {10, 11, 12, 16, 21, 22, 33, 35, 40, 42, 43});
        // User types 5, 6 and 7 are refused here the very number that form type 2 gives them: 4, 5
        // and 6.
        case 5: return !In(n, {4, 9, 16, 21, 22, 34});
        case 6: return n != 5;
        case 7: return !In(n, {6, 16, 21, 22, 34});
        case 9: case 10: return n == 35;
        default: return false;
      }
    // The user type plays no part here. A generic row qualifies through its flag in kRows, while
    // the listed numbers are not generic and have to be named.
    case 4: return KantaOnGeneerinen(n) || In(n, {11, 12, 14, 33, 35});
    default: return false;
  }
}

// Built on the first call, and the language ensures this happens once even if threads arrive
// together. Callers share the one instance, so a caption set by one is seen by the others.
TLomakeKannat& LomakeKannat() {
  static TLomakeKannat instance;
  return instance;
}
