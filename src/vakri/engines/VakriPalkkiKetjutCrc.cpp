// The chain checksum by which reports merge equal rows, the cached captions
// and counts, the class fill rate, per-piece classes, all placements of the
// unit and the ordinal number of a placement.
#include <QHash>
#include <functional>
#include <algorithm>
#include <unordered_set>
#include <vector>

#include "Utils/crcCounter.h"
#include "Utils/utils.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriListCache.h"

namespace {

// Computes a checksum per chain so that equal rows can be merged, and keeps the cached captions,
// counts and placements of a chain. Ordering only marks the sum as pending; KetjuSimpleCrc works
// it out at the first request, under the switches recorded at ordering time. UpdateCache rebuilds
// the cached lists when the school's list generation or the print from CacheSormenjalki has
// changed. TPalkkienLuokatMuisti is a memory shared through FLuokkaMuisti, where sums, class texts
// and billing identifiers are found by keys made of pointers. The placement walk near the end
// serves both the list of placements and the ordinal number.
QByteArray KetjuCrcInt32(int32_t V) {
  QByteArray b(4, '\0');
  // The lowest byte goes first whatever the machine's byte order: 258 becomes 2, 1, 0, 0.
  for (int i = 0; i < 4; ++i) b[i] = static_cast<char>((static_cast<uint32_t>(V) >> (8 * i)) & 0xFF);
  return b;
}

QByteArray KetjuCrcInt16(int32_t V) {
  // A value that does not fit 16 bits is replaced by zero and not cut, so 40000 gives the same two
  // bytes as 0.
  const int32_t w = V < -32768 || V > 32767 ? 0 : V;
  QByteArray b(2, '\0');
  b[0] = static_cast<char>(w & 0xFF);
  b[1] = static_cast<char>((w >> 8) & 0xFF);
  return b;
}

QByteArray KetjuCrcIdx(const TVakriBaseClass* Olio) { return Olio ? KetjuCrcInt32(static_cast<int32_t>(Olio->Idx())) : QByteArray(); }

}  // namespace

namespace {
// The place in this table is the switch's bit, for both packing and unpacking. With 13 entries the
// switches take bits 0 to 12 and the lead number flag takes bit 13. A new switch that affects the
// sum belongs here, or a delayed calculation would use its current value, and also in
// KetjunCrcAvain, or different sums would share one key.
bool TPalkkiKetju::*const KetjuCrcKytkinKentat[] = {
    &TPalkkiKetju::HuomioiKetjuCrc,        &TPalkkiKetju::HuomioiKurssiTyyppi,
    &TPalkkiKetju::HuomioiSijoitusTyyppi,  &TPalkkiKetju::HuomioiEriOpettajat,
    &TPalkkiKetju::HuomioiEriResurssit,    &TPalkkiKetju::HuomioiEriOppilaat,
    &TPalkkiKetju::HuomioiMuunTyonLuokat,  &TPalkkiKetju::HuomioiVoimassaolo,
    &TPalkkiKetju::HuomioiLaskuTunnisteet, &TPalkkiKetju::HuomioiResurssienTiedot,
    &TPalkkiKetju::HuomioiTALajit,         &TPalkkiKetju::HuomioiTAMoodi,
    &TPalkkiKetju::HuomioiLasketaanTyomaariin};
constexpr int KetjuCrcKytkinLkm = static_cast<int>(std::size(KetjuCrcKytkinKentat));
}  // namespace

uint32_t TPalkkiKetju::KetjuCrcKytkimet() const {
  uint32_t m = FNaytaJohtonumero ? 1u << KetjuCrcKytkinLkm : 0u;
  for (int i = 0; i < KetjuCrcKytkinLkm; ++i)
    if (this->*KetjuCrcKytkinKentat[i]) m |= 1u << i;
  return m;
}

// Sets every switch, also those whose bit is zero, so a mask from KetjuCrcKytkimet restores the
// state in full.
void TPalkkiKetju::AsetaKetjuCrcKytkimet(uint32_t Kytkimet) {
  for (int i = 0; i < KetjuCrcKytkinLkm; ++i) this->*KetjuCrcKytkinKentat[i] = (Kytkimet >> i & 1u) != 0;
  FNaytaJohtonumero = (Kytkimet >> KetjuCrcKytkinLkm & 1u) != 0;
}

// The first call after an ordering does the work and later calls return the stored sum.
uint32_t TPalkkiKetju::KetjuSimpleCrc() const {
  if (!FKetjuCrcOdottaa) return FKetjuSimpleCrc;
  // Chains are never made const: the pending sum is filled in place, under
  // the switches of the ordering that asked for it.
  auto* k = const_cast<TPalkkiKetju*>(this);
  const uint32_t nyt = KetjuCrcKytkimet();
  if (nyt == FKetjuCrcKytkimet) {
    k->LaskeKetjuSimpleCrc();
  } else {
    // The recorded switches are put in place only for the calculation and the present ones come
    // back afterwards, so the caller sees no change in the settings.
    k->AsetaKetjuCrcKytkimet(FKetjuCrcKytkimet);
    k->LaskeKetjuSimpleCrc();
    k->AsetaKetjuCrcKytkimet(nyt);
  }
  return FKetjuSimpleCrc;
}

// Leaves the costly sum for later but sets the flags for extra information and notes at once,
// because they may be read without anyone asking for the sum. With checksums switched off, an
// earlier pending state is left as it is.
void TPalkkiKetju::KetjuJarjestetty() {
  if (!HuomioiKetjuCrc) return;
  const int n = std::min(FJarjLkm, Count());
  for (int i = 0; i < n; ++i) {
    TPalkki* p = Pala(i);
    if (!p->Lisatietoja().isEmpty()) FIsLisatietoja = true;
    if (!p->Muistiinpanot().isEmpty()) FIsMuistiinpanoja = true;
  }
  FKetjuCrcOdottaa = true;
  FKetjuCrcKytkimet = KetjuCrcKytkimet();
}

// Fills the key with all that the remembered sum depends on. False means the sum must not be
// remembered: the lead number and the working time answer depend on more than the key holds. The
// key is then left untouched and must not be used.
bool TPalkkiKetju::KetjunCrcAvain(TPalkkienLuokatMuisti::TKetjunAvain& Avain) const {
  if (FNaytaJohtonumero || HuomioiLasketaanTyomaariin) return false;
  const auto luku = [&Avain](uintptr_t V) { Avain.push_back(reinterpret_cast<const void*>(V)); };
  const bool kytkimet[] = {HuomioiMuunTyonLuokat, HuomioiTALajit,      HuomioiTAMoodi,       HuomioiLaskuTunnisteet,
                           HuomioiResurssienTiedot, HuomioiEriOpettajat, HuomioiEriResurssit,  HuomioiEriOppilaat,
                           HuomioiKurssiTyyppi,   HuomioiSijoitusTyyppi, HuomioiVoimassaolo};
  uintptr_t bitit = 0;
  for (bool k : kytkimet) bitit = bitit << 1 | (k ? 1 : 0);
  const int n = std::min(FJarjLkm, Count());
  Avain.clear();
  luku(bitit);
  Avain.push_back(FKoulu);
  Avain.push_back(FOrigPalkki);
  Avain.push_back(ResurssiKohde());
  // The counts keep the two runs of pointers apart. Without them, pieces A and B with other bar C
  // would give the same key as piece A with other bars B and C.
  luku(static_cast<uintptr_t>(n));
  for (int i = 0; i < n; ++i) Avain.push_back(Pala(i));
  // The classes' text also reads the other groups' bars.
  luku(static_cast<uintptr_t>(FToisenRyhmanPalkit->Count()));
  for (int k = 0; k < FToisenRyhmanPalkit->Count(); ++k) Avain.push_back(FToisenRyhmanPalkit->Items(k));
  return true;
}

// Null means nothing is remembered, so a stored sum of zero still counts as found.
const uint32_t* TPalkkienLuokatMuisti::KetjunCrc(const TKetjunAvain& Avain) const {
  const auto it = FKetjujenCrc.find(Avain);
  return it == FKetjujenCrc.end() ? nullptr : &it->second;
}

void TPalkkienLuokatMuisti::MuistaKetjunCrc(TKetjunAvain Avain, uint32_t Crc) {
  FKetjujenCrc.insert_or_assign(std::move(Avain), Crc);
}

// Adds the pieces in chain order, each with the fields that the switches select. Clearing the
// pending mark first means that a chain with checksums switched off also stops waiting and keeps
// its old sum.
void TPalkkiKetju::LaskeKetjuSimpleCrc() {
  FKetjuCrcOdottaa = false;
  if (!HuomioiKetjuCrc) return;
  // A report meets one unit's pieces again for each row they reach: the sum
  // of the same pieces under the same switches is taken from the memory.
  const bool muistiin = FLuokkaMuisti && KetjunCrcAvain(FLuokkaMuisti->CrcAvain());
  if (const uint32_t* muistettu = muistiin ? FLuokkaMuisti->KetjunCrc(FLuokkaMuisti->CrcAvain()) : nullptr) {
    // A remembered sum skips the main loop, so the flags that the loop would set are set here.
    for (int i = 0, n = std::min(FJarjLkm, Count()); i < n; ++i) {
      TPalkki* p = Pala(i);
      if (!p->Lisatietoja().isEmpty()) FIsLisatietoja = true;
      if (!p->Muistiinpanot().isEmpty()) FIsMuistiinpanoja = true;
    }
    FKetjuSimpleCrc = *muistettu;
    return;
  }
  // The scratch key is the memory's: what follows may use it again.
  TPalkkienLuokatMuisti::TKetjunAvain avain;
  if (muistiin) avain = FLuokkaMuisti->CrcAvain();
  TCrcCounter crc;
  // The school comes first, so equal lessons of two schools do not merge; a chain without a school
  // counts as 0.
  crc.Add(QByteArray::number(FKoulu ? FKoulu->KouluId() : 0));
  const TVakriBaseClass* res = ResurssiKohde();
  const int n = std::min(FJarjLkm, Count());
  // The whole chain's classes, the same for every own piece.
  QByteArray luokat;
  // The condition is the same as at the use inside the loop, so the text is built only when some
  // piece will add it.
  if (n > 0 && (HuomioiMuunTyonLuokat || !IsMuutaTyota())) luokat = OmatLuokatCrcTeksti();
  for (int i = 0; i < n; ++i) {
    TPalkki* p = Pala(i);
    crc.Add(p->SingleCaption().toUtf8());
    // Teaching is told apart by the group itself, so two groups with the same caption stay
    // separate rows. Other work goes by the group's caption, so different groups with equal
    // captions can merge.
    if (p->IsOpetusta())
      crc.Add(KetjuCrcIdx(p->Ryhma()));
    else if (p->IsMuutaTyota() && p->Ryhma())
      crc.Add(p->Ryhma()->Caption().toUtf8());
    if (HuomioiTALajit) crc.Add(p->TALaji(res, true).toUtf8());
    if (HuomioiTAMoodi) crc.Add(KetjuCrcInt16(p->TAMoodi(res, true)));
    // The shared memory saves working out the same bar's identifiers for each row; without it the
    // bar builds the text itself.
    if (HuomioiLaskuTunnisteet)
      crc.Add((FLuokkaMuisti ? TPalkki::LaskutunnisteetCaption(
                                   FLuokkaMuisti->Laskutunnisteet(p, TVakriLaskuTunnisteet{all}, res,
                                                                  HuomioiResurssienTiedot),
                                   QStringLiteral(", "))
                             : p->LaskutunnisteetCaption(TVakriLaskuTunnisteet{all}, res, QStringLiteral(", "), false,
                                                         HuomioiResurssienTiedot))
                  .toUtf8());
    if (HuomioiMuunTyonLuokat || !IsMuutaTyota()) crc.Add(luokat);
    if (HuomioiEriOpettajat) crc.Add(p->ResLyhCaption(vakrityyppi::Opettaja, p->Ryhma(), QStringLiteral("/")).toUtf8());
    if (HuomioiEriResurssit) crc.Add(p->ResLyhCaption(0, p->Ryhma(), QStringLiteral("/")).toUtf8());
    if (HuomioiEriOppilaat) crc.Add(p->OppBuf());
    if (HuomioiKurssiTyyppi) crc.Add(KetjuCrcIdx(p->KurssiTyyppi(res, false)));
    if (HuomioiSijoitusTyyppi) crc.Add(KetjuCrcIdx(p->SijoitusTyyppi(res, false)));
    if (HuomioiVoimassaolo)
      crc.Add(QStringLiteral("%1-%2").arg(p->VoimassaoloAlk()).arg(p->VoimassaoloLop()).toUtf8());
    if (!p->Lisatietoja().isEmpty()) FIsLisatietoja = true;
    if (!p->Muistiinpanot().isEmpty()) FIsMuistiinpanoja = true;
  }
  // These last two parts are the ones for which KetjunCrcAvain refuses a key.
  if (FNaytaJohtonumero) crc.Add(KetjunJohtonumero(QStringLiteral(":")).toUtf8());
  if (HuomioiLasketaanTyomaariin) crc.Add(LasketaanTyomaariin() ? QByteArray("1") : QByteArray("0"));
  FKetjuSimpleCrc = crc.CountCRC();
  if (muistiin) FLuokkaMuisti->MuistaKetjunCrc(std::move(avain), FKetjuSimpleCrc);
}

namespace {

// A class adds itself and its school, a student adds the main class and school, and anything else
// is passed over. Both target lists are kept sorted and free of duplicates, which the index search
// relies on.
void KetjuCrcLisaaJasen(TPalkkiKetju* Ketju, TVakriBaseClass* Jasen) {
  if (!Jasen) return;
  QString koulu;
  TVakriBaseClass* luokka = nullptr;
  if (auto* lk = dynamic_cast<TLuokka*>(Jasen)) {
    koulu = lk->KouluNimi().trimmed();
    luokka = lk;
  } else if (auto* r = dynamic_cast<TResurssi*>(Jasen); r && r->Tyyppi() == vakrityyppi::Oppilas) {
    koulu = r->KouluNimi().trimmed();
    luokka = r->MainRyhma();
  } else {
    return;
  }
  if (!koulu.isEmpty()) Ketju->CachedOppKoulut()->SortAddUnique(koulu);
  if (luokka && Ketju->CachedLuokat()->SortItemIndex(VakriItem(luokka)) < 0)
    Ketju->CachedLuokat()->SortAdd(VakriItem(luokka));
}

}  // namespace

namespace {

// An order-sensitive 64-bit print of pointers, numbers and texts.
class TKetjuJalki {
 public:
  void Luku(uint64_t V) {
    // The state so far enters each step, so the same values in another order give another result.
    uint64_t z = V + 0x9E3779B97F4A7C15ULL + FArvo;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    FArvo = z ^ (z >> 31);
  }
  void Osoite(const void* P) { Luku(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(P))); }
  void Teksti(const QString& S) {
    // The length goes in even for an empty text, so a text that becomes empty still takes its own
    // step in the print.
    Luku(static_cast<uint64_t>(S.size()));
    if (!S.isEmpty()) Luku(static_cast<uint64_t>(qHash(S)));
  }
  uint64_t Arvo() const { return FArvo; }

 private:
  uint64_t FArvo = 0x6A09E667F3BCC908ULL;
};

}  // namespace

// Folds what UpdateCache reads from an own school's chain into one number. Whatever new data the
// refresh starts to use must be added here too, or a change in it would leave old captions in
// place. The number contains addresses, so it can be compared only within one run.
uint64_t TPalkkiKetju::CacheSormenjalki() const {
  // The same walk as the refresh and the free count below make, without
  // the sorted lists: the bars and groups, every member with its school
  // name and main class, and each class met with its name and students.
  TKetjuJalki j;
  j.Osoite(FOrigPalkki);
  j.Luku(FIsToisenKoulunKetju ? 1 : 0);
  std::unordered_set<const TRyhma*> luokat;
  const TRyhma* edellinen = nullptr;
  auto luokka = [&](const TRyhma* Lk) {
    j.Osoite(Lk);
    // Students of one class often follow each other, and remembering the last class saves a set
    // insertion for each of them. The set would drop the repeats anyway.
    if (Lk && Lk != edellinen) {
      luokat.insert(Lk);
      edellinen = Lk;
    }
  };
  // A student's school name is its own, else its main class's (printed
  // with the class below).
  auto henkilo = [&](const TResurssi* R) {
    j.Teksti(R->ResurssinKouluNimi());
    luokka(R->MainRyhma());
  };
  auto jasen = [&](const TVakriBaseClass* O) {
    j.Osoite(O);
    if (!O) return;
    // The type test comes first because students are the common case and it avoids the two dynamic
    // casts.
    if (O->Tyyppi() == vakrityyppi::Oppilas)
      henkilo(static_cast<const TResurssi*>(O));
    else if (const auto* lk = dynamic_cast<const TRyhma*>(O))
      luokka(lk);
    else if (const auto* r = dynamic_cast<const TResurssi*>(O))
      henkilo(r);
  };
  auto lista = [&](const TSafeTList* L) {
    j.Osoite(L);
    if (!L) return;
    j.Luku(static_cast<uint64_t>(L->Count()));
    for (int i = 0; i < L->Count(); ++i) jasen(VakriOlio(L->Items(i)));
  };
  for (TPalkki* b = FOrigPalkki ? FOrigPalkki->FirstPalkki() : nullptr; b; b = b->KetjuNext) {
    j.Osoite(b);
    lista(b->MuutResurssit());
    lista(b->OppResurssit());
    TRyhma* g = b->Ryhma();
    j.Osoite(g);
    if (!g) continue;
    TKurssi* ku = g->Kurssi();
    j.Osoite(ku);
    if (ku) j.Teksti(ku->Opsi());
    j.Teksti(g->Yksikko());
    j.Luku(static_cast<uint64_t>(b->OppCount(false, true)));
    j.Luku(static_cast<uint64_t>(b->SingleManualOppCount(false, true)));
    const int32_t n = g->OppCount(false);
    j.Luku(static_cast<uint64_t>(n));
    for (int32_t i = 0; i < n; ++i) jasen(g->GetOppilas(i));
    const TSafeTList* omat = g->OppResurssit();
    // With named groups the group's own student list is walked in full. Without them the addresses
    // are enough, since the loop above has already printed the members.
    if (g->NimetytRyhmat()->Count() > 0) {
      lista(omat);
    } else {
      // The same students as above.
      j.Luku(static_cast<uint64_t>(omat->Count()));
      for (int i = 0; i < omat->Count(); ++i) j.Osoite(omat->Items(i));
    }
    for (int i = 0; i < g->NimetytRyhmat()->Count(); ++i) {
      auto* nim = VakriOlioAs<TRyhma>(g->NimetytRyhmat(), i);
      luokka(nim);
      // A class needs no more here, because its name and students are printed in the sum below;
      // another kind of group is opened up into its classes.
      if (dynamic_cast<TLuokka*>(nim)) continue;
      std::unique_ptr<TSafeTList> lk(nim->LkList());
      lista(lk.get());
    }
  }
  // The classes in any order: their prints are summed.
  uint64_t summa = 0;
  // The set has no fixed order, so each class gets a print of its own and these are added up,
  // which gives the same sum in any order.
  for (const TRyhma* lk : luokat) {
    TKetjuJalki l;
    l.Osoite(lk);
    l.Teksti(lk->Caption());
    l.Teksti(lk->LyhCaption());
    if (const auto* t = dynamic_cast<const TLuokka*>(lk)) l.Teksti(t->KouluNimi());
    const TSafeTList* opp = lk->OppResurssit();
    l.Luku(static_cast<uint64_t>(opp->Count()));
    for (int i = 0; i < opp->Count(); ++i) l.Osoite(opp->Items(i));
    summa += l.Arvo();
  }
  j.Luku(summa);
  j.Luku(static_cast<uint64_t>(luokat.size()));
  return j.Arvo();
}

// Refreshes the sorted lists of schools, classes, options and units, the head count and the class
// caption. Another school's chain, or one without a head bar, is rebuilt on each call.
void TPalkkiKetju::UpdateCache() {
  // An own school's chain caches what its bars hold whatever their order:
  // re-ordering rebuilds nothing while that and the school stay the same.
  // Model changes that skip the announcement still change the print.
  uint64_t sukupolvi = UINT64_MAX, sormenjalki = 0;
  if (!FIsToisenKoulunKetju && FOrigPalkki) {
    const TVakriKoulu* koulu = FOrigPalkki->Koulu();
    // A school without list caches gets a fixed number, so that the print alone decides whether
    // anything has changed.
    sukupolvi = koulu && koulu->ListCaches() ? koulu->ListCaches()->Sukupolvi() : UINT64_MAX - 1;
    sormenjalki = CacheSormenjalki();
    if (sukupolvi == FCSukupolvi && sormenjalki == FCSormenjalki) return;
  }
  // Both values are stored before the rebuild so that the next call can compare with them.
  FCSukupolvi = sukupolvi;
  FCSormenjalki = sormenjalki;
  FCResurssiCount = 0;
  FCLkCaption.clear();
  FCOppKoulut->Clear();
  FCLuokat->Clear();
  FCOpsit->Clear();
  FCYksikot->Clear();
  std::vector<TPalkki*> kaydyt;
  if (!FIsToisenKoulunKetju) {
    if (FOrigPalkki) {
      int32_t tuplia = 0, sopii = 0;
      // Only the count of free places is kept from this call; the other two results are dropped.
      FOrigPalkki->LaskeTuplatVapaatSopivat(FOrigPalkki, tuplia, FCVapaana, sopii, false);
      for (TPalkki* b = FOrigPalkki->FirstPalkki(); b; b = b->KetjuNext) kaydyt.push_back(b);
    }
  } else {
    // A foreign chain reads its pieces and not the head bar's links. The ordered count limits them
    // when it is above zero, otherwise all pieces are read.
    const int n = FJarjLkm > 0 ? std::min(FJarjLkm, Count()) : Count();
    for (int i = 0; i < n; ++i) kaydyt.push_back(Pala(i));
  }
  for (TPalkki* b : kaydyt) {
    TRyhma* g = b->Ryhma();
    if (g) {
      if (g->Kurssi() && !g->Kurssi()->Opsi().isEmpty()) FCOpsit->SortAddUnique(g->Kurssi()->Opsi());
      if (!g->Yksikko().isEmpty()) FCYksikot->SortAddUnique(g->Yksikko());
      int32_t lkm = 0;
      // Three sources are tried in turn: the bar's own students, then the group's students, and
      // last the named groups. Only one of them is used, so nobody is counted from two sources of
      // the same bar.
      if (b->OppResurssit()) {
        lkm = b->OppCount(false, true);
        for (int i = 0; i < lkm; ++i) KetjuCrcLisaaJasen(this, b->GetOppilas(i));
      } else if (g->OppCount(false) > 0) {
        lkm = g->OppCount(false);
        for (int i = 0; i < lkm; ++i) KetjuCrcLisaaJasen(this, g->GetOppilas(i));
      } else {
        for (int i = 0; i < g->NimetytRyhmat()->Count(); ++i) {
          auto* nim = VakriOlioAs<TRyhma>(g->NimetytRyhmat(), i);
          if (dynamic_cast<TLuokka*>(nim)) {
            KetjuCrcLisaaJasen(this, nim);
          } else {
            std::unique_ptr<TSafeTList> lk(nim->LkList());
            for (int k = 0; lk && k < lk->Count(); ++k) KetjuCrcLisaaJasen(this, VakriOlio(lk->Items(k)));
          }
        }
        // Named groups give classes and schools but no students to count, so the number comes from
        // the manual count.
        lkm = b->SingleManualOppCount(false, true);
      }
      FCResurssiCount += lkm;
    } else {
      // Students of a bar without a group reach the class and school lists but do not add to
      // FCResurssiCount.
      auto opp = b->PalkinMuutResurssit(FIsToisenKoulunKetju, vakrityyppi::Oppilas);
      for (int i = 0; i < opp->Count(); ++i) KetjuCrcLisaaJasen(this, VakriOlio(opp->Items(i)));
    }
  }
  // Has to come after the loop, which is what fills the class list.
  FCLkCaption = ListaCaption(FCLuokat.get(), QStringLiteral("/"), 0);
}

// Shows how much of a class takes part, with a student standing for the main class. 12 of 25
// students give "12/25"; all 25, or none, leave the text empty.
void TPalkkiKetju::LaskeLkTayttoAste(const TVakriBaseClass* Olio) {
  FLkTayttoAste.clear();
  const TLuokka* lk = dynamic_cast<const TLuokka*>(Olio);
  if (!lk)
    if (const auto* r = dynamic_cast<const TResurssi*>(Olio); r && r->Tyyppi() == vakrityyppi::Oppilas)
      lk = dynamic_cast<const TLuokka*>(r->MainRyhma());
  if (!lk) return;
  const int32_t luokassa = lk->OppCount(false);
  const int32_t ketjussa = KetjunOppilaatCount(lk, false);
  if (ketjussa > 0 && ketjussa != luokassa) FLkTayttoAste = QStringLiteral("%1/%2").arg(ketjussa).arg(luokassa);
}

void TPalkkiKetju::OmienLuokkienAvain(TPalkkienLuokatMuisti::TKetjunAvain& Avain) const {
  // KetjunLuokat(true) reads exactly these: each own piece's classes and
  // those of the other groups' bars at the piece's position.
  const int n = std::min(LukuMaara(true), Count());
  Avain.clear();
  // Without other groups' bars a piece adds the classes of its source only.
  const bool vainOmat = FToisenRyhmanPalkit->Count() == 0;
  // With no other groups' bars, the key holds the source of the classes and not the piece, so two
  // bars of one group can share a remembered text. With such bars the piece itself matters,
  // because it decides which of them belong to it.
  for (int i = 0; i < n; ++i) Avain.push_back(vainOmat ? TPalkkienLuokatMuisti::LuokkienLahde(Pala(i)) : Pala(i));
  for (int k = 0; k < FToisenRyhmanPalkit->Count(); ++k) {
    // One null separates the pieces from the other bars: piece A with other bar B gives A, null,
    // B, while two pieces give A, B.
    if (k == 0) Avain.push_back(nullptr);
    Avain.push_back(FToisenRyhmanPalkit->Items(k));
  }
}

// Both ways give the same bytes. The memory only spares building the list and converting it to
// UTF-8 again for a chain with an equal key.
QByteArray TPalkkiKetju::OmatLuokatCrcTeksti() {
  if (!FLuokkaMuisti) return LkCaption(true, QString()).toUtf8();
  TPalkkienLuokatMuisti::TKetjunAvain& avain = FLuokkaMuisti->Avain();
  OmienLuokkienAvain(avain);
  if (const QByteArray* t = FLuokkaMuisti->KetjunLuokat(avain)) return *t;
  return FLuokkaMuisti->MuistaKetjunLuokat(avain, ListaCaption(KetjunLuokat(true).get(), QString(), 0).toUtf8());
}

namespace {

// Spreads every bit of a pointer over the whole word. A key holds the same
// piece twice and pointers differ in a few middle bits: a plain
// xor-and-multiply folded many keys of one table onto the same buckets.
uint64_t AvainSekoita(uint64_t X) {
  X ^= X >> 33;
  X *= 0xFF51AFD7ED558CCDULL;
  X ^= X >> 33;
  X *= 0xC4CEB9FE1A85EC53ULL;
  X ^= X >> 33;
  return X;
}

}  // namespace

size_t TPalkkienLuokatMuisti::TAvainHash::operator()(const TKetjunAvain& A) const noexcept {
  // Starting from the length and mixing in one pointer after another makes the hash depend on
  // order, and a repeated pointer does not cancel itself out.
  uint64_t h = A.size();
  for (const void* p : A) h = AvainSekoita(h ^ AvainSekoita(reinterpret_cast<uintptr_t>(p))) + 0x9E3779B97F4A7C15ULL;
  return static_cast<size_t>(h);
}

QByteArray* TPalkkienLuokatMuisti::KetjunLuokat(const TKetjunAvain& Avain) {
  // Keys of one pointer have a table of their own, looked up without hashing a vector.
  // MuistaKetjunLuokat must divide the keys by the same test, or stored texts would not be found.
  // An empty text is still a hit; only null means missing.
  if (Avain.size() == 1) {
    const auto it = FYhdenPalanLuokat.find(Avain.front());
    return it == FYhdenPalanLuokat.end() ? nullptr : &it->second;
  }
  const auto it = FKetjujenLuokat.find(Avain);
  return it == FKetjujenLuokat.end() ? nullptr : &it->second;
}

QByteArray& TPalkkienLuokatMuisti::MuistaKetjunLuokat(const TKetjunAvain& Avain, QByteArray Teksti) {
  if (Avain.size() == 1) return FYhdenPalanLuokat.insert_or_assign(Avain.front(), std::move(Teksti)).first->second;
  return FKetjujenLuokat.insert_or_assign(Avain, std::move(Teksti)).first->second;
}

// Texts are grouped by separator first, so the same classes joined in two ways are remembered
// apart.
QString* TPalkkienLuokatMuisti::KetjunLuokkaTeksti(const TKetjunAvain& Avain, const QString& Erotin) {
  const auto e = FLuokkaTekstit.find(Erotin);
  if (e == FLuokkaTekstit.end()) return nullptr;
  const auto it = e->second.find(Avain);
  return it == e->second.end() ? nullptr : &it->second;
}

const QString& TPalkkienLuokatMuisti::MuistaKetjunLuokkaTeksti(const TKetjunAvain& Avain, const QString& Erotin,
                                                              QString Teksti) {
  return FLuokkaTekstit[Erotin].insert_or_assign(Avain, std::move(Teksti)).first->second;
}

size_t TPalkkienLuokatMuisti::TTunnisteHash::operator()(const TTunnisteAvain& A) const noexcept {
  size_t h = std::hash<const void*>{}(A.Palkki);
  h = (h ^ std::hash<uint64_t>{}(A.Osat)) * 0x100000001B3ULL;
  h = (h ^ std::hash<const void*>{}(A.Resurssi)) * 0x100000001B3ULL;
  return h ^ (A.Tiedot ? 1u : 0u);
}

const TSafeStringList& TPalkkienLuokatMuisti::Laskutunnisteet(TPalkki* Palkki, const TVakriLaskuTunnisteet& Osat,
                                                               const TVakriBaseClass* Resurssi,
                                                               bool HuomioiResurssienTiedot) {
  // The lookup creates an empty slot for a new key, which is filled once. All four parts belong to
  // the key because each of them is passed on to the calculation.
  auto& l = FTunnisteet[TTunnisteAvain{Palkki, Osat.ToMask(), Resurssi, HuomioiResurssienTiedot}];
  if (!l) l = Palkki->Laskutunnisteet(Osat, Resurssi, HuomioiResurssienTiedot, &FLaskutusKohteet);
  return *l;
}

const void* TPalkkienLuokatMuisti::LuokkienLahde(const TPalkki* Palkki) {
  // TPalkki::LkList(true) reads the group alone when the bar has no list of
  // students.
  if (Palkki->Ryhma() && !Palkki->OppResurssit()) return Palkki->Ryhma();
  return Palkki;
}

// Classes are read from the bar only when its source is new. An empty result is remembered too, so
// a bar without classes is not asked again.
const std::vector<void*>& TPalkkienLuokatMuisti::Luokat(TPalkki* Palkki) {
  const auto [it, uusi] = FLuokat.try_emplace(LuokkienLahde(Palkki));
  if (uusi) {
    auto l = Palkki->LkList(true);
    for (int i = 0; l && i < l->Count(); ++i) it->second.push_back(l->Items(i));
  }
  return it->second;
}

// Gives the classes of a piece together with those of the other groups' bars at its position. The
// chain builds the list on first use and keeps it, so callers must not free it. Null means the bar
// is not a piece of this chain.
TSafeTList* TPalkkiKetju::PalkinLuokat(TPalkki* Palkki) {
  const int idx = FPalkkiPalat->IndexOf(VakriItem(Palkki));
  if (idx < 0) return nullptr;
  // Growing must come before the reference to the slot is taken, since a resize can move the
  // slots.
  if (static_cast<int>(FCPalkkienLuokat.size()) < Count()) FCPalkkienLuokat.resize(static_cast<size_t>(Count()));
  auto& paikka = FCPalkkienLuokat[static_cast<size_t>(idx)];
  if (!paikka) {
    paikka = std::make_unique<TSafeTList>();
    auto lisaa = [this, &paikka](TPalkki* b) {
      if (FLuokkaMuisti) {
        // Several bars can bring the same class, so each is checked against the list before it is
        // added.
        for (void* l : FLuokkaMuisti->Luokat(b))
          if (paikka->IndexOf(l) < 0) paikka->Add(l);
        return;
      }
      auto l = b->LkList(true);
      for (int i = 0; l && i < l->Count(); ++i)
        if (paikka->IndexOf(l->Items(i)) < 0) paikka->Add(l->Items(i));
    };
    lisaa(Palkki);
    for (int k = 0; k < FToisenRyhmanPalkit->Count(); ++k)
      if (TPalkki* t = ToisenRyhmanPalkki(k, Palkki)) lisaa(t);
  }
  return paikka.get();
}

namespace {

// The head counts when placed, else each of its virtual tray placements.
template <typename F>
void KetjuCrcYksikonSijoitukset(TPalkki* Orig, F Kasittele) {
  if (!Orig || !Orig->Ryhma()) return;
  const uint32_t crc = Orig->CrcSimple();
  TSafeTList* palkit = Orig->Ryhma()->Palkit();
  std::vector<TPalkki*> paat;
  for (int i = 0; i < palkit->Count(); ++i) {
    TPalkki* h = VakriOlioAs<TPalkki>(palkit, i)->FirstPalkki();
    // Two bars of the group in one chain are one placement: counted twice
    // the unit would seem to have a lesson more on each of its dates.
    if (std::find(paat.begin(), paat.end(), h) != paat.end()) continue;
    paat.push_back(h);
    // Only chains with the same simple checksum as the head are placements of this unit; others of
    // the same group are passed over.
    if (h->CrcSimple() != crc) continue;
    if (h->IsSijoitus()) {
      Kasittele(h);
    } else if (h->TarjSijoitukset()) {
      for (int k = 0; k < h->TarjSijoitukset()->Count(); ++k) {
        auto* s = VakriOlioAs<TPalkki>(h->TarjSijoitukset(), k);
        if (s->IsVirtSijoitus()) Kasittele(s);
      }
    }
  }
}

}  // namespace

// Filled at the first call and then kept, also when no placement was found. The chain owns the
// list.
TSafeTList* TPalkkiKetju::KaikkiSijoitukset() {
  if (!FKaikkiSijoitukset) {
    FKaikkiSijoitukset = std::make_unique<TSafeTList>();
    KetjuCrcYksikonSijoitukset(FOrigPalkki, [this](TPalkki* p) { FKaikkiSijoitukset->Add(VakriItem(p)); });
  }
  return FKaikkiSijoitukset.get();
}

// Works out which lesson of the unit this placement is, as "4." or "7.-8.". It applies only to a
// placed bar in a period whose ordering goes by weeks. Only a text that is not empty is
// remembered, so an empty answer is worked out again at the next call.
QString TPalkkiKetju::JarjestysNumero() {
  if (!FSijPalkki || FSijPalkki->Paiva() <= 0 || !FJakso || !FJakso->JaksoJarj() ||
      !FJakso->JaksoJarj()->IsViikkoJJarj())
    return QString();
  if (!FJarjestysNumero.isEmpty()) return FJarjestysNumero;
  const int32_t pvm = PvmArrayWeekdayDate(FJakso->Paivat(), FSijPalkki->Paiva());
  if (pvm <= 0 || !FOrigPalkki || !FOrigPalkki->Ryhma() || !FKoulu) return QString();
  const double k = MurtoToFloat(FKoulu->JaksotusKerroin());
  int32_t yhteensa = 0, oma = 0;
  TPalkki* sij = FSijPalkki;
  KetjuCrcYksikonSijoitukset(FOrigPalkki, [&](TPalkki* p) {
    // The length is scaled by the school's factor and rounded to whole lessons; a placement that
    // rounds to zero does not count.
    const int32_t a = RoundToInt(MurtoToFloat(p->Vvt()) * k);
    if (a <= 0) return;
    if (p == sij) oma = a;
    int32_t summa = 0;
    // The loop stops at the first later date, so the dates have to be in ascending order.
    for (int32_t d : p->Paivat) {
      if (d < pvm)
        summa += a;
      else if (d == pvm) {
        // On the same day, a placement counts if it starts no later than this one, which includes
        // this one itself.
        if (!(sij->Alkaa() < p->Alkaa())) summa += a;
      } else {
        break;
      }
    }
    yhteensa += summa;
  });
  // The total includes this placement's own lessons. With 2 lessons a time and three earlier
  // dates, the total is 8 and the first is 8 - 2 + 1 = 7, giving "7.-8."; with 1 lesson a time it
  // is "4.". If this placement was not met in the walk, oma stays 0 and the text is empty.
  const int32_t eka = yhteensa - oma + 1;
  QString tulos;
  if (eka < yhteensa)
    tulos = QStringLiteral("%1.-%2.").arg(eka).arg(yhteensa);
  else if (oma == 1)
    tulos = QStringLiteral("%1.").arg(yhteensa);
  if (!tulos.isEmpty()) FJarjestysNumero = tulos;
  return tulos;
}
