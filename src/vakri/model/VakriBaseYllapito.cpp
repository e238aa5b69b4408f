// The school's smaller operations on its objects: joining alike unplaced
// bars, finding objects from typed text, name checks, upkeep and the sort
// comparisons several lists share.

#include <QString>
#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

#include "Utils/Collation.h"
#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "Utils/utils.h"
#include "vakri/model/VakriBase.h"

namespace {

// Runs mostly as linear scans over the lists the school owns (bars, courses, groups, resources),
// each item cast back from the untyped list entry to its class. Joining picks bars that are
// active, unplaced and first in their chain, and hands the merge itself to the bar's own methods.
// Text lookups report failure through a null result or the Virheet string. Upkeep methods change
// an object and then announce the change or deletion on it. The sort comparisons return negative,
// zero or positive and fall through from one criterion to the next when the earlier one ties.
TPalkki* YllapitoPalkki(const TSafeTList* Lista, int I) { return VakriOlioAs<TPalkki>(Lista, I); }

// Chained bars hang together through KetjuPrev, so testing for the head lets a scan of the bar
// list consider each chain once.
bool YllapitoOnKetjunPaa(const TPalkki* P) { return P->KetjuPrev == nullptr; }

// Splits a line of abbreviations at commas when it has one, else at "/";
// a separator inside double quotes does not split and the quotes stay.
std::vector<QString> YllapitoPilkoRivi(const QString& Rivi) {
  // One separator serves the whole line: "a/b,c" contains a comma, so it gives "a/b" and "c",
  // while "a/b" gives "a" and "b".
  const QChar erotin = Rivi.contains(QLatin1Char(',')) ? QLatin1Char(',') : QLatin1Char('/');
  std::vector<QString> osat;
  QString osa;
  bool lainaus = false;
  for (const QChar c : Rivi) {
    // The quote only flips the state and then falls through to be appended. If it is never closed,
    // the rest of the line stays in one piece.
    if (c == QLatin1Char('"')) lainaus = !lainaus;
    if (c == erotin && !lainaus) {
      osat.push_back(osa);
      osa.clear();
    } else {
      osa += c;
    }
  }
  // The last piece is stored even when empty, so "A," gives "A" and "", and an empty line gives
  // one empty piece. Pieces are not trimmed.
  osat.push_back(osa);
  return osat;
}

QString YllapitoLainattu(const QString& S) { return QLatin1Char('"') + S + QLatin1Char('"'); }

// Type code, then caption ignoring case, then index: stable for any object.
int32_t YllapitoTyyppiCaption(void* Item1, void* Item2) {
  const auto* a = VakriOlio(Item1);
  const auto* b = VakriOlio(Item2);
  if (const int32_t r = int32_t(a->Tyyppi()) - int32_t(b->Tyyppi())) return r;
  if (const int32_t r = CompareTextFi(a->Caption(), b->Caption())) return r;
  // The index settles equal captions, so 0 comes back only when type, caption and index all agree.
  return a->Idx() < b->Idx() ? -1 : (a->Idx() > b->Idx() ? 1 : 0);
}

// The key is the period's start, or 0 without a period, followed by the day, start and end of a
// placed bar, or "0" for an unplaced one. With period start 100, day 2 and times 480 to 525 it is
// "1002480525"; unplaced it is "1000". CompareRyhmanPalkit compares these as text.
QString YllapitoRyhmanPalkkiAvain(TPalkki* P) {
  QString k = QString::number(P->Jakso() ? P->Jakso()->JaksoAlkaa() : 0);
  if (P->IsSijoitus())
    k += QString::number(P->Paiva()) + QString::number(P->SijoitusAlkaa()) + QString::number(P->SijoitusLoppuu());
  else
    k += QLatin1Char('0');
  return k;
}

// A lead number as a number ("," or "." as the decimal separator); anything
// else counts as the largest integer.
double YllapitoJohtoNumeroArvo(const QString& T) {
  bool ok = false;
  QString s = T.trimmed();
  s.replace(QLatin1Char(','), QLatin1Char('.'));
  const double v = s.toDouble(&ok);
  return ok ? v : 2147483647.0;
}

// Compared instead of subtracted because an unsigned difference wraps: 1 - 4000000000 would give
// 294967297, a positive result although 1 is the smaller.
int32_t YllapitoVertaaKardinaalit(uint32_t A, uint32_t B) { return A < B ? -1 : (A > B ? 1 : 0); }

// Text that is not a whole number, empty text included, counts as INT32_MAX. The 64-bit result
// lets larger numbers keep their own value, so 3000000000 still ranks after plain text.
int64_t YllapitoLuku(const QString& S) {
  bool ok = false;
  const int64_t v = S.trimmed().toLongLong(&ok);
  return ok ? v : INT32_MAX;
}

}  // namespace

// Empty lead numbers go last and are equal to each other. The rest go by value, so "9" precedes
// "10". Ties such as "2,0" and "2.0", or two texts that are not numbers, are decided by the sort
// key.
int32_t VakriVertaaJohtoNumerot(const QString& A, const QString& B) {
  if (A.isEmpty() != B.isEmpty()) return A.isEmpty() ? 1 : -1;
  if (A.isEmpty()) return 0;
  const double a = YllapitoJohtoNumeroArvo(A);
  const double b = YllapitoJohtoNumeroArvo(B);
  if (a != b) return a < b ? -1 : 1;
  return CompareSortKeyFi(A, B);
}

// A chain row is measured by its own duration in the bar's period, any other item by the bar
// itself. P must be the bar belonging to Item and not null.
TMurtoLuku VakriTarjotinMitta(void* Item, TPalkki* P) {
  if (const TVakriPalkkiRivi* r = VakriPalkkiRiviItem(Item)) return r->TarjotinKesto(P->Jakso());
  return P->TarjotinVvt(true);
}

// ---------------------------------------------------------------------------
// Joining alike bars
// ---------------------------------------------------------------------------

TPalkki* TVakriKoulu::YhdistaSamanlaiseen(TPalkki* Palkki) {
  if (!Palkki) return nullptr;
  // The whole chain is represented by its head, so the caller may pass any bar of it.
  TPalkki* h = Palkki->FirstPalkki();
  if (h->IsSijoitus()) return nullptr;
  for (int i = 0; i < FPalkit->Count(); ++i) {
    TPalkki* b = YllapitoPalkki(FPalkit.get(), i);
    if (b->Deleted() != dsAktiivinen || !YllapitoOnKetjunPaa(b) || b == h || b->Jakso() != h->Jakso() ||
        b->IsTarjottimessa() || b->IsSijoitus() || !b->IdenttinenPalkki(h))
      continue;
    // The scan ends with the first match, because joining changes the list that i is running over.
    // The bar found in the list receives the caller's chain, and the caller must go on with the
    // returned bar. Null at the end means nothing was joined.
    return b->YhdistaIdenttinenPalkki(h);
  }
  return nullptr;
}

TPalkki* TVakriKoulu::YhdistaSamanlaisiin(TPalkki* Palkki, bool KaikkiJaksot) {
  if (!Palkki) return nullptr;
  // Read before any join, so that the result can later be picked by the period the caller's bar
  // started in.
  TJakso* j = Palkki->Jakso();
  TPalkki* h = Palkki->FirstPalkki();
  std::vector<TPalkki*> keratyt;
  for (int i = 0; i < FPalkit->Count(); ++i) {
    TPalkki* b = YllapitoPalkki(FPalkit.get(), i);
    if (b->Deleted() != dsAktiivinen || !YllapitoOnKetjunPaa(b) || (!KaikkiJaksot && b->Jakso() != j) ||
        b->IsSijoitus())
      continue;
    // The head itself is collected too, so it takes part in the joining of its own period. Joining
    // waits until the scan is over because it alters the bar list.
    if (b == h || b->IdenttinenPalkki(h)) keratyt.push_back(b);
  }
  // Stays the answer when no collected bar belongs to the caller's period, for example when the
  // bar is placed and nothing alike is found.
  TPalkki* tulos = Palkki;
  while (!keratyt.empty()) {
    // Each round takes the first bar left and merges into it all others of the same period. With
    // bars A and B in period 1 and C in period 2, the first round joins B to A, and the second
    // takes C alone.
    TPalkki* f = keratyt.front();
    keratyt.erase(keratyt.begin());
    // Running backwards keeps the indexes still to be visited valid when an entry is erased.
    for (size_t k = keratyt.size(); k-- > 0;) {
      if (keratyt[k]->Jakso() != f->Jakso()) continue;
      // The join may hand back a different bar, so the next one must be made on the returned bar,
      // not on the earlier f.
      f = f->YhdistaIdenttinenPalkki(keratyt[k]);
      keratyt.erase(keratyt.begin() + static_cast<std::ptrdiff_t>(k));
    }
    if (f->Jakso() == j) tulos = f;
  }
  return tulos;
}

TPalkki* TVakriKoulu::YhdistaSamannimiseen(TPalkki* Palkki, bool HuomioiLuokka) {
  if (!Palkki) return nullptr;
  TPalkki* h = Palkki->FirstPalkki();
  if (h->IsSijoitus()) return nullptr;
  // Fetched once, as the same classes are compared with every candidate. The list is null when
  // classes are ignored, and is then not touched below.
  std::unique_ptr<TSafeTList> hLuokat = HuomioiLuokka ? h->LkList(false) : nullptr;
  // Joining changes the bar list; the candidates are fixed first.
  std::vector<TPalkki*> ehdokkaat;
  for (int i = 0; i < FPalkit->Count(); ++i) ehdokkaat.push_back(YllapitoPalkki(FPalkit.get(), i));
  for (TPalkki* b : ehdokkaat) {
    // Candidates must stand alone without a chain. Bars that are fully identical are passed over
    // here, as that case belongs to YhdistaSamanlaiseen.
    if (b->Deleted() != dsAktiivinen || b->KetjuPrev || b->KetjuNext || b == h || b->Jakso() != h->Jakso() ||
        b->IsTarjottimessa() || b->IsSijoitus() || !b->SamanlainenPalkkiPala(h) || b->IdenttinenPalkki(h))
      continue;
    if (HuomioiLuokka) {
      std::unique_ptr<TSafeTList> bLuokat = b->LkList(false);
      // A bar without classes fits any other. Otherwise one common class is enough: 1A and 1B fit
      // 1B, but not 2A.
      bool jaettu = hLuokat->Count() == 0 || bLuokat->Count() == 0;
      for (int k = 0; k < bLuokat->Count() && !jaettu; ++k) jaettu = hLuokat->IndexOf(bLuokat->Items(k)) >= 0;
      if (!jaettu) continue;
    }
    // A null result means this pair could not be joined, and the search goes on to the next
    // candidate.
    if (TPalkki* r = b->Yhdista(h, EiTuplia, nullptr, true)) {
      // The joined bar may now be identical to another unplaced bar, so a second join is tried. If
      // there is none, the first result stands.
      TPalkki* y = YhdistaSamanlaiseen(r);
      return y ? y : r;
    }
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// Finding by text
// ---------------------------------------------------------------------------

TResurssi* TVakriKoulu::FindOpettajaByLyhenne(const QString& Lyh) const {
  for (int i = 0; i < FOpettajat->Count(); ++i) {
    auto* r = VakriOlioAs<TResurssi>(FOpettajat.get(), i);
    // With duplicate abbreviations the first in list order wins, whereas FindOlioByLyhenne treats
    // a duplicate as no answer.
    if (CompareTextFi(r->Lyhenne(), Lyh) == 0) return r;
  }
  return nullptr;
}

TResurssi* TVakriKoulu::FindHuoneByLyhenne(const QString& Lyh) const {
  for (int i = 0; i < FHuoneet->Count(); ++i) {
    auto* r = VakriOlioAs<TResurssi>(FHuoneet.get(), i);
    if (CompareTextFi(r->Lyhenne(), Lyh) == 0) return r;
  }
  return nullptr;
}

// Every piece of the line must match exactly one object of HakuLista. The first piece that fails
// stops the work, and the list then still holds what was found before it, so the caller must check
// Virheet and not just the count.
std::unique_ptr<TSafeTList> TVakriKoulu::FindOliotByLyhenne(const QString& Rivi, const TSafeTList* HakuLista,
                                                            QString& Virheet, TVakriBaseClass* Kohde) {
  Virheet.clear();
  auto tulos = std::make_unique<TSafeTList>();
  // Must be set before the first SortAdd, which places each object by this comparison.
  tulos->SetOnSortCompare(&YllapitoTyyppiCaption);
  if (Rivi.isEmpty() || !HakuLista) return tulos;
  for (const QString& osa : YllapitoPilkoRivi(Rivi)) {
    TVakriBaseClass* loytyi = nullptr;
    for (int i = 0; i < HakuLista->Count(); ++i) {
      TVakriBaseClass* o = VakriOlio(HakuLista->Items(i));
      // The typed piece is the pattern: "MA*" is accepted when one abbreviation fits it and
      // refused as ambiguous when both MA1 and MA2 do.
      if (!WildcardMatch(o->LyhCaption(), osa)) continue;
      if (loytyi) {
        Virheet = YllapitoLainattu(osa) + LocText(3929, QStringLiteral(" ei tunnistettu yksiselitteisesti."));
        return tulos;
      }
      loytyi = o;
    }
    if (!loytyi) {
      Virheet = YllapitoLainattu(osa) + LocText(3928, QStringLiteral(" ei löytynyt."));
      return tulos;
    }
    if (Kohde) {
      // Only objects derived from TVakriTyypitys can refuse the target; the others pass without a
      // check.
      const auto* tyypitys = dynamic_cast<TVakriTyypitys*>(loytyi);
      if (tyypitys && !tyypitys->Sallittu(Kohde)) {
        Virheet = YllapitoLainattu(osa) + LocText(11497, QStringLiteral(" ei sallittu."));
        return tulos;
      }
    }
    // An object named twice, as in "A,A", is kept once and is not an error.
    if (tulos->IndexOf(VakriItem(loytyi)) < 0) tulos->SortAdd(VakriItem(loytyi));
  }
  return tulos;
}

// Takes the text whole, with no splitting or wildcards. Null means either no match or several, and
// the caller cannot tell which.
TVakriBaseClass* TVakriKoulu::FindOlioByLyhenne(const QString& Lyh, const TSafeTList* HakuLista) const {
  if (Lyh.isEmpty() || !HakuLista) return nullptr;
  TVakriBaseClass* loytyi = nullptr;
  for (int i = 0; i < HakuLista->Count(); ++i) {
    TVakriBaseClass* o = VakriOlio(HakuLista->Items(i));
    if (CompareTextFi(o->LyhCaption(), Lyh) != 0) continue;
    // Two of the same name: the text does not tell which one is meant.
    if (loytyi) return nullptr;
    loytyi = o;
  }
  return loytyi;
}

TVakriBaseClass* TVakriKoulu::FindOlioByLyhenne(const QString& Lyh, const TSafeTList* HakuLista, QString& Virheet,
                                                TVakriBaseClass* Kohde) {
  // Returns before FindOliotByLyhenne has cleared Virheet, so for an empty text the caller's
  // string stays as it was.
  if (Lyh.isEmpty()) return nullptr;
  std::unique_ptr<TSafeTList> l = FindOliotByLyhenne(Lyh, HakuLista, Virheet, Kohde);
  // Both conditions are needed: with "A,X", where X is unknown, the list holds one object and the
  // error is set.
  if (l->Count() == 1 && Virheet.isEmpty()) return VakriOlio(l->Items(0));
  // A line naming several objects, such as "A,B", is an error here although each piece was found.
  // The message then quotes the whole text and replaces any earlier one.
  if (l->Count() > 1)
    Virheet = YllapitoLainattu(Lyh) + LocText(3929, QStringLiteral(" ei tunnistettu yksiselitteisesti."));
  return nullptr;
}

// Enimi is compared with Nimi2 and Snimi with Nimi, both exactly, case included. An empty Lk
// leaves the class unchecked, and of several namesakes the first is returned.
TResurssi* TVakriKoulu::FindResByNimi(int32_t Tyyppi, const QString& Enimi, const QString& Snimi,
                                      const QString& Lk) const {
  const TSafeTList* l = nullptr;
  switch (Tyyppi) {
    case vakrityyppi::Oppilas: l = FOppilaat.get(); break;
    case vakrityyppi::Opettaja: l = FOpettajat.get(); break;
    case vakrityyppi::Henkilokunta: l = FHenkilokunta.get(); break;
    default: return nullptr;
  }
  for (int i = 0; i < l->Count(); ++i) {
    auto* r = VakriOlioAs<TResurssi>(l, i);
    if (r->Nimi2() == Enimi && r->Nimi() == Snimi && (Lk.isEmpty() || r->LkCaption() == Lk)) return r;
  }
  return nullptr;
}

TResurssi* TVakriKoulu::FindResByKorttiNumero(int32_t Tyyppi, int32_t SkKNro) const {
  // Zero and negative numbers find nothing, so resources whose card number is 0 are never taken
  // for a match.
  if (SkKNro <= 0) return nullptr;
  const TSafeTList* l = nullptr;
  switch (Tyyppi) {
    case vakrityyppi::Oppilas: l = FOppilaat.get(); break;
    case vakrityyppi::Opettaja: l = FOpettajat.get(); break;
    case vakrityyppi::Huone: l = FHuoneet.get(); break;
    case vakrityyppi::MuuResurssi: l = FMuutResurssit.get(); break;
    default: return nullptr;
  }
  for (int i = 0; i < l->Count(); ++i) {
    auto* r = VakriOlioAs<TResurssi>(l, i);
    if (r->SelkarKorttiNro() == SkKNro) return r;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// Upkeep
// ---------------------------------------------------------------------------

TResurssi* TVakriKoulu::VaihdaResurssinTyyppi(TResurssi* Olio, int32_t UusiTyyppi, int32_t SkKorttiNro,
                                              const QString& Tunnistus, const QString& Nimi, const QString& Nimi2,
                                              const QString& Lyhenne) {
  // Returning Olio itself means no change was made. A different pointer means Olio has been
  // removed and must not be used any more.
  if (!Olio || UusiTyyppi == Olio->Tyyppi()) return Olio;
  if (UusiTyyppi != vakrityyppi::Opettaja && UusiTyyppi != vakrityyppi::Huone &&
      UusiTyyppi != vakrityyppi::MuuResurssi && UusiTyyppi != vakrityyppi::Henkilokunta)
    return Olio;
  // The successor is created before anything is detached, so if creation fails the old resource
  // still has all its links.
  TResurssi* uusi = CreateResurssi(static_cast<uint8_t>(UusiTyyppi), SkKorttiNro, Tunnistus, Nimi, Nimi2, Lyhenne,
                                   Olio->ResurssinKouluNimi(), QString(),
                                   Olio->Laskutunniste(TVakriLaskuTunnisteet({all}), QStringLiteral("^")));
  if (!uusi) return Olio;
  if (Olio->VaritMaaritelty()) uusi->SetVarit(Olio->GetVari(0, 0), Olio->GetVari(1, 0));
  uusi->SetKuvaus(Olio->Kuvaus());
  uusi->SetPiilotaHoplossaMode(Olio->PiilotaHoplossaMode());
  uusi->SetHoploEstetty(Olio->HoploEstetty());
  uusi->SetHoploSalliTulostus(Olio->HoploSalliTulostus());
  uusi->SetHoploSalliMuokkaus(Olio->HoploSalliMuokkaus());
  // Courses only lose the old resource; the new one is not added to them. Remove gives a negative
  // index when it was not there, and such courses are not announced as changed.
  if (Olio->Tyyppi() == vakrityyppi::Opettaja || Olio->Tyyppi() == vakrityyppi::Huone)
    for (int i = 0; i < FKurssit->Count(); ++i) {
      auto* k = VakriOlioAs<TKurssi>(FKurssit.get(), i);
      if (k->Resurssit()->Remove(VakriItem(Olio)) >= 0) k->AnnounceChange();
    }
  // The group's responsible teacher is cleared rather than handed over to the new resource.
  if (Olio->Tyyppi() == vakrityyppi::Opettaja)
    for (int i = 0; i < FRyhmat->Count(); ++i) {
      auto* g = VakriOlioAs<TRyhma>(FRyhmat.get(), i);
      if (g->VastuuOpettaja() == Olio) {
        g->SetVastuuOpettaja(nullptr);
        g->AnnounceChange();
      }
    }
  for (int i = 0; i < FPalkit->Count(); ++i) {
    TPalkki* p = YllapitoPalkki(FPalkit.get(), i);
    // In bars, unlike courses and groups, the new resource takes the old one's place.
    if (p->MuutResurssit()->IndexOf(VakriItem(Olio)) < 0) continue;
    p->DelResurssi(Olio);
    p->AddResurssi(uusi);
    p->AnnounceChange();
  }
  // Comes last, after the courses, groups and bars have let go of the old resource.
  PoistaResurssi(Olio);
  return uusi;
}

void TVakriKoulu::PoistaOppilailtaLuokka(TLuokka* Luokka) {
  if (!Luokka) return;
  TSafeTList* l = Luokka->OppResurssit();
  for (int i = 0; i < l->Count(); ++i) {
    auto* r = VakriOlioAs<TResurssi>(l, i);
    r->SetMainRyhma(nullptr);
    r->AnnounceChange();
  }
  // Emptied only after the loop, which walks this same list by index.
  l->Clear();
  Luokka->AnnounceChange();
}

bool TVakriKoulu::CheckUusiKurssiTunniste(const QString& Lyhenne, const QString& LkAste, const QString& Koodi,
                                          const QString& Opsi, QString& UusiTunniste,
                                          const TKurssi* VanhaKur) const {
  // Built from the end forward, leaving out blank optional parts: "MA" and "7" give "MA/7", and
  // with code "K1" and Opsi "B" the result is "B/K1/MA/7". UusiTunniste is filled in even when the
  // answer is false.
  UusiTunniste = Lyhenne.trimmed() + QLatin1Char('/') + LkAste.trimmed();
  if (!Koodi.trimmed().isEmpty()) UusiTunniste = Koodi.trimmed() + QLatin1Char('/') + UusiTunniste;
  if (!Opsi.trimmed().isEmpty()) UusiTunniste = Opsi.trimmed() + QLatin1Char('/') + UusiTunniste;
  for (int i = 0; i < FKurssit->Count(); ++i) {
    auto* k = VakriOlioAs<TKurssi>(FKurssit.get(), i);
    // The course being edited is skipped, so it may keep its own identifier.
    if (k != VanhaKur && k->Tunnistus() == UusiTunniste) return false;
  }
  return true;
}

bool TVakriKoulu::CheckUusiGridNimi(const QString& UusiNimi, const TSijGrid* VanhaGrid) const {
  // Any number of grids may be without a name.
  if (UusiNimi.isEmpty()) return true;
  for (int i = 0; i < FSijGrids->Count(); ++i) {
    auto* g = VakriOlioAs<TSijGrid>(FSijGrids.get(), i);
    if (g != VanhaGrid && g->Nimi() == UusiNimi) return false;
  }
  return true;
}

bool TVakriKoulu::CheckUusiKiertoTuntiKaavioNimi(const QString& UusiNimi, const TKiertoTuntiKaavio* VanhaKaavio) const {
  // An empty name gets no exemption here, unlike with grids: a second nameless chart is refused.
  for (int i = 0; i < FKiertoTuntiKaaviot->Count(); ++i) {
    auto* k = VakriOlioAs<TKiertoTuntiKaavio>(FKiertoTuntiKaaviot.get(), i);
    if (k != VanhaKaavio && k->Nimi() == UusiNimi) return false;
  }
  return true;
}

void TVakriKoulu::PoistaMuidenKoulujenPalkit() {
  // Gathered first and deleted afterwards, so that the scan does not depend on what a deletion
  // does to the bar list.
  std::vector<TPalkki*> palkit;
  for (int i = 0; i < FPalkit->Count(); ++i) {
    TPalkki* p = YllapitoPalkki(FPalkit.get(), i);
    if (p->Tyyppi() == vakrityyppi::ToisenKoulunPalkki) palkit.push_back(p);
  }
  for (TPalkki* p : palkit) {
    // The group must not keep listing a bar that is gone.
    if (TRyhma* g = p->Ryhma()) g->Palkit()->Remove(VakriItem(p));
    p->AnnounceDelete();
    AnnounceChange();
  }
  std::vector<TRyhma*> ryhmat;
  for (int i = 0; i < FRyhmat->Count(); ++i) {
    auto* g = VakriOlioAs<TRyhma>(FRyhmat.get(), i);
    if (g->Tyyppi() == vakrityyppi::ToisenKoulunRyhma) ryhmat.push_back(g);
  }
  for (TRyhma* g : ryhmat) {
    // Takes bars from the end, and out of the group before their deletion is announced. The count
    // falls on every round, which ends the loop. Bars the first pass already took out of the group
    // are not met again.
    while (g->Palkit()->Count() > 0) {
      TPalkki* p = YllapitoPalkki(g->Palkit(), g->Palkit()->Count() - 1);
      g->Palkit()->Delete(g->Palkit()->Count() - 1);
      p->AnnounceDelete();
    }
    g->AnnounceDelete();
  }
  // Called once, after all deletions have been announced.
  HandleChanges();
}

void TVakriKoulu::TarkistaRyhmienGlobTunnisteet() {
  for (int i = 0; i < FRyhmat->Count(); ++i) {
    auto* g = VakriOlioAs<TRyhma>(FRyhmat.get(), i);
    // A group without a global identifier is left without one; this only renews existing ones.
    if (g->Tyyppi() != vakrityyppi::Ryhma || g->GlobTunniste().isEmpty()) continue;
    // The older form, the index, a bar and the lower-case file name, is still accepted, so a group
    // with index 12 may keep "12|" followed by the file name.
    const QString vanha = QString::number(g->Idx()) + QLatin1Char('|') + TiedostoLower();
    if (g->GlobTunniste() == g->BuildGlobTunniste() || g->GlobTunniste() == vanha) continue;
    // An abbreviation that only repeats the course's caption came from an
    // older naming and would double the caption.
    TKurssi* k = g->Kurssi();
    if (k && k->Tyyppi() == vakrityyppi::Kurssi && g->RyhmaTunnus().isEmpty() && !g->Lyhenne().isEmpty() &&
        g->Lyhenne() == k->Caption())
      g->SetLyhenne(QString());
    g->SetGlobTunniste(g->BuildGlobTunniste());
    g->AnnounceChange();
  }
  for (int i = 0; i < FPalkit->Count(); ++i) {
    TPalkki* p = YllapitoPalkki(FPalkit.get(), i);
    if (p->GlobTunniste().isEmpty()) continue;
    const QString uusi = p->BuildGlobTunniste();
    // Bars have no older accepted form. Only those whose identifier differs are changed and
    // announced.
    if (p->GlobTunniste() == uusi) continue;
    p->SetGlobTunniste(uusi);
    p->AnnounceChange();
  }
}

void TVakriKoulu::FindTunnisteet(TResTunnisteet& Tunnisteet) const {
  Tunnisteet.clear();
  for (int i = 0; i < FResurssit->Count(); ++i) {
    auto* r = VakriOlioAs<TCustomResurssi>(FResurssit.get(), i);
    // Resources with a weak identifier are left out, so the result may be shorter than the
    // resource list.
    if (!r->WeakTunnistus()) Tunnisteet.push_back(r->Tunnistus());
  }
}

// ---------------------------------------------------------------------------
// Sort comparisons
// ---------------------------------------------------------------------------

// Both kinds of items start with their TObject part.
const TVakriPalkkiRivi* VakriPalkkiRiviItem(void* Item) {
  // dynamic_cast cannot start from void*, so the item is first taken as a TObject. Null comes back
  // for an empty item and for one that is not a chain row.
  return Item ? dynamic_cast<const TVakriPalkkiRivi*>(static_cast<TObject*>(Item)) : nullptr;
}

TPalkki* VakriRivinPalkkiItem(void* Item) {
  if (const TVakriPalkkiRivi* r = VakriPalkkiRiviItem(Item)) return r->RivinPalkki();
  // This cast is not checked at run time: an item that is not a chain row must be a bar.
  return static_cast<TPalkki*>(VakriOlio(Item));
}


int32_t TVakriKoulu::CompareRyhmanPalkit(void* Item1, void* Item2) const {
  auto* p1 = static_cast<TPalkki*>(VakriOlio(Item1));
  auto* p2 = static_cast<TPalkki*>(VakriOlio(Item2));
  if (const int32_t r = CompareStrOrdinal(YllapitoRyhmanPalkkiAvain(p1), YllapitoRyhmanPalkkiAvain(p2))) return r;
  return p1->Idx() < p2->Idx() ? -1 : (p1->Idx() > p2->Idx() ? 1 : 0);
}

int32_t TVakriKoulu::CompareKetjuAjat(void* Item1, void* Item2) const {
  auto* p1 = static_cast<TPalkki*>(VakriOlio(Item1));
  auto* p2 = static_cast<TPalkki*>(VakriOlio(Item2));
  // The operands are reversed on purpose of order: the later start comes first. Starts 480 and 600
  // give 120, which puts the first item after the second.
  if (const int32_t r = p2->SijoitusAlkaa() - p1->SijoitusAlkaa()) return r;
  return p2->SijoitusLoppuu() - p1->SijoitusLoppuu();
}

int32_t TVakriKoulu::CompareKoulut(void* Item1, void* Item2) const {
  const auto* k1 = static_cast<TVakriKoulu*>(VakriOlio(Item1));
  const auto* k2 = static_cast<TVakriKoulu*>(VakriOlio(Item2));
  return CompareTextFi(LowerStr(k1->Tiedosto()), LowerStr(k2->Tiedosto()));
}

int32_t TVakriKoulu::CompareTuntikaavioTunnit(void* Item1, void* Item2) const {
  // These items are cast straight from void*, without VakriOlio, so the list must hold
  // TTuntikaavioTunti pointers.
  const auto* t1 = static_cast<const TTuntikaavioTunti*>(Item1);
  const auto* t2 = static_cast<const TTuntikaavioTunti*>(Item2);
  if (const int32_t r = PaivaJarjestys(t1->Paiva) - PaivaJarjestys(t2->Paiva)) return r;
  if (const int32_t r = t1->Alkaa - t2->Alkaa) return r;
  if (const int32_t r = t1->Loppuu - t2->Loppuu) return r;
  return CompareTextFi(t1->JohtoNumero, t2->JohtoNumero);
}

int32_t TVakriKoulu::ComparePalkkiSingleCaption(void* Item1, void* Item2) const {
  return CompareSortKeyFi(static_cast<TPalkki*>(VakriOlio(Item1))->SingleCaption(),
                          static_cast<TPalkki*>(VakriOlio(Item2))->SingleCaption());
}

int32_t TVakriKoulu::ComparePalkkiSingleLyhCaption(void* Item1, void* Item2) const {
  return CompareSortKeyFi(static_cast<TPalkki*>(VakriOlio(Item1))->SingleLyhCaption(),
                          static_cast<TPalkki*>(VakriOlio(Item2))->SingleLyhCaption());
}

int32_t TVakriKoulu::ComparePalkkiKurssityyppiCaption(void* Item1, void* Item2) const {
  const TKurssiTyyppi* t1 = static_cast<TPalkki*>(VakriOlio(Item1))->KurssiTyyppi(nullptr, false);
  const TKurssiTyyppi* t2 = static_cast<TPalkki*>(VakriOlio(Item2))->KurssiTyyppi(nullptr, false);
  // A bar without a course type is compared with an empty caption; bars of the same type then go
  // by their short captions.
  if (const int32_t r = CompareSortKeyFi(t1 ? t1->Caption() : QString(), t2 ? t2->Caption() : QString())) return r;
  return ComparePalkkiSingleLyhCaption(Item1, Item2);
}

int32_t TVakriKoulu::ComparePalkkiSijoitustyyppiCaption(void* Item1, void* Item2) const {
  const TSijoitusTyyppi* t1 = static_cast<TPalkki*>(VakriOlio(Item1))->SijoitusTyyppi(nullptr, false);
  const TSijoitusTyyppi* t2 = static_cast<TPalkki*>(VakriOlio(Item2))->SijoitusTyyppi(nullptr, false);
  if (const int32_t r = CompareSortKeyFi(t1 ? t1->Caption() : QString(), t2 ? t2->Caption() : QString())) return r;
  return ComparePalkkiSingleLyhCaption(Item1, Item2);
}

int32_t TVakriKoulu::ComparePalkkiCrcSimple(void* Item1, void* Item2) const {
  return YllapitoVertaaKardinaalit(static_cast<TPalkki*>(VakriOlio(Item1))->CrcSimple(),
                                   static_cast<TPalkki*>(VakriOlio(Item2))->CrcSimple());
}

int32_t TVakriKoulu::ComparePalkkiTuntimaaraCaption(void* Item1, void* Item2) const {
  TPalkki* p1 = VakriRivinPalkkiItem(Item1);
  TPalkki* p2 = VakriRivinPalkkiItem(Item2);
  const TMurtoLuku v1 = p1->TarjotinVvt(true);
  const TMurtoLuku v2 = p2->TarjotinVvt(true);
  // The signs are turned so that the larger amount comes first. Chain rows are measured by their
  // bar here, not by the row's own duration.
  if (MurtoGreater(v1, v2)) return -1;
  if (MurtoLess(v1, v2)) return 1;
  return CompareSortKeyFi(p1->Caption(), p2->Caption());
}

int32_t TVakriKoulu::ComparePalkkiJaksoTarjotinTuntimaaraCaptionCrc(void* Item1, void* Item2) const {
  TPalkki* p1 = VakriRivinPalkkiItem(Item1);
  TPalkki* p2 = VakriRivinPalkkiItem(Item2);
  const QString j1 = p1->Jakso() ? p1->Jakso()->Caption() : QString();
  const QString j2 = p2->Jakso() ? p2->Jakso()->Caption() : QString();
  if (const int32_t r = CompareStrOrdinal(j1, j2)) return r;
  TTarjotin* t1 = p1->Tarjotin();
  TTarjotin* t2 = p2->Tarjotin();
  // Within a period, bars on a tray come before those that are not.
  if ((t1 != nullptr) != (t2 != nullptr)) return t1 ? -1 : 1;
  if (t1) {
    // Measured per item and not per bar, so two rows of one chain can differ here. The larger
    // comes first, then tray caption and lead number decide.
    const TMurtoLuku v1 = VakriTarjotinMitta(Item1, p1);
    const TMurtoLuku v2 = VakriTarjotinMitta(Item2, p2);
    if (MurtoGreater(v1, v2)) return -1;
    if (MurtoLess(v1, v2)) return 1;
    if (const int32_t r = CompareStrOrdinal(t1->Caption(), t2->Caption())) return r;
    if (const int32_t r = VakriVertaaJohtoNumerot(p1->JohtoNumero(), p2->JohtoNumero())) return r;
  }
  if (const int32_t r = CompareStrOrdinal(p1->Caption(), p2->Caption())) return r;
  // Zero is taken as not yet calculated, so the checksum is computed before CrcTarjotin is read.
  // Sorting can therefore update the bars, but only when all the earlier criteria tie.
  if (p1->Crc() == 0) p1->LaskeCrc();
  if (p2->Crc() == 0) p2->LaskeCrc();
  return YllapitoVertaaKardinaalit(p1->CrcTarjotin(), p2->CrcTarjotin());
}

TJakso* TVakriKoulu::FindToisenKoulunJakso(const TJakso* P, TJakso* D) const {
  if (!P) return nullptr;
  const TMurtoLuku pituus = P->LaskennallinenPituus();
  // Only periods longer than one are matched; an empty length counts as no match.
  if (pituus == MurtoEmpty() || MurtoLessOrEqual(pituus, MurtoOne())) return nullptr;
  // D is the caller's own suggestion and wins without a search when both its dates agree.
  if (D && D->JaksoAlkaa() == P->JaksoAlkaa() && D->JaksoLoppuu() == P->JaksoLoppuu()) return D;
  TJaksoJarj* jj = OletusJaksoJarj();
  // If D already belongs to the default arrangement and did not match, that arrangement is not
  // searched.
  if (!jj || (D && D->JaksoJarj() == jj) || jj->IsViikkoJJarj()) return nullptr;
  TJakso* j = jj->FindJakso(P->JaksoAlkaa());
  // FindJakso looks up by the start day alone, so both ends are checked: for 100 to 150, a period
  // found at 100 to 140 is refused.
  if (j && j->JaksoAlkaa() == P->JaksoAlkaa() && j->JaksoLoppuu() == P->JaksoLoppuu()) return j;
  return nullptr;
}

int32_t TVakriKoulu::CompareString(void* Item1, void* Item2) const {
  return CompareTextFi(*static_cast<const QString*>(Item1), *static_cast<const QString*>(Item2));
}

int32_t TVakriKoulu::CompareNumString(void* Item1, void* Item2) const {
  return VakriVertaaNumeroTekstit(*static_cast<const QString*>(Item1), *static_cast<const QString*>(Item2));
}

// Gives the order "2", "10", "abc", "": text and empty share the value INT32_MAX, and the empty
// one is then put last. Equal numbers written differently, such as "07" and "7", go by the sort
// key.
int32_t VakriVertaaNumeroTekstit(const QString& s1, const QString& s2) {
  const int64_t a = YllapitoLuku(s1);
  const int64_t b = YllapitoLuku(s2);
  if (a != b) return a < b ? -1 : 1;
  if (s1.isEmpty() != s2.isEmpty()) return s1.isEmpty() ? 1 : -1;
  return CompareSortKeyFi(s1, s2);
}

int32_t TVakriKoulu::SortCompareJaksonAlkupvm(void* Item1, void* Item2) const {
  const auto* j1 = static_cast<TJakso*>(VakriOlio(Item1));
  const auto* j2 = static_cast<TJakso*>(VakriOlio(Item2));
  // A missing period sorts before any real one, and two missing ones are equal.
  if (!j1 || !j2) return j1 == j2 ? 0 : (j1 ? 1 : -1);
  // Periods are grouped by their arrangement first, so start days are compared only within the
  // same one.
  const uint32_t a = OlioIdx(j1->JaksoJarj());
  const uint32_t b = OlioIdx(j2->JaksoJarj());
  if (a != b) return a < b ? -1 : 1;
  if (const int32_t r = j1->JaksoAlkaa() - j2->JaksoAlkaa()) return r;
  return CompareStrOrdinal(j1->Caption(), j2->Caption());
}
