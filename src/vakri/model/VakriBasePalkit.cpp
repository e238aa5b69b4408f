// Lesson bars: chain heads, announcements, freeing a chain with its links,
// resources and tray placements; the per-resource data of a bar and the
// overlaps found for a placement.
#include <algorithm>
#include <typeinfo>
#include <utility>

#include "Utils/Collation.h"
#include "Utils/Locale.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseListaApu.h"
#include "vakri/model/VakriMarkup.h"

// ===========================================================================
// Lesson bars
// ===========================================================================

TPalkki::TPalkki()
    : FMuutResurssit(std::make_unique<TSafeTList>()), FGridTunnit(std::make_unique<TSafeTList>()) {}

TPalkki::~TPalkki() = default;

// The exact dynamic type is compared, so an object of a class derived from TRyhma is refused as
// well. Null is accepted and clears the link. The throw comes before the assignment, so a refused
// call leaves the old group in place. The group's own list of bars is not updated here.
void TPalkki::SetRyhma(TRyhma* value) {
  if (value && typeid(*value) != typeid(TRyhma))
    throw TVakriKantaVirhe(QStringLiteral("Palkille yritetään antaa ryhmäksi muuta kuin ryhmä!"));
  FRyhma = value;
}

// A placement that came from another bar answers with that bar's value; its own flag counts only
// while VirtualLink is null.
bool TPalkki::IsLahiopetus() const { return VirtualLink ? VirtualLink->IsLahiopetus() : FIsLahiopetus; }

// Any bar of the chain gives the same head, and a bar without a predecessor is its own head. The
// walk ends only because the KetjuPrev links never form a ring, a rule that whoever links bars
// must keep.
TPalkki* TPalkki::FirstPalkki() {
  TPalkki* p = this;
  while (p->KetjuPrev) p = p->KetjuPrev;
  return p;
}

// FTarjotin is read from the chain head alone, so a later bar of the chain must not be tested by
// its own field.
bool TPalkki::IsTarjottimessa() const {
  const TPalkki* p = this;
  while (p->KetjuPrev) p = p->KetjuPrev;
  return p->FTarjotin != nullptr;
}

// A zero FCrc means "not computed": AddPaallekkaisyys calls LaskeCrc when it meets one. A bar
// further down the chain also passes the change to its head. The head has no KetjuPrev, so that
// recursion goes one level and stops. Placements made from this bar are told too, since they take
// values from it through VirtualLink.
void TPalkki::AnnounceChange() {
  FCrc = 0;
  if (KetjuPrev) {
    TPalkki* head = FirstPalkki();
    head->FCrc = 0;
    head->AnnounceChange();
  }
  if (FTarjSijoitukset)
    for (int i = 0; i < FTarjSijoitukset->Count(); ++i) O(FTarjSijoitukset->Items(i))->AnnounceChange();
  if (FRyhma) FRyhma->ClearTempJaksot();
  TVakriBaseClass::AnnounceChange();
}

void TPalkki::VapautaTarjSijoitukset() {
  if (!FTarjSijoitukset) return;
  // Each placement is deleted with its link in place, so its registered
  // hours come back to this bar as it leaves the list.
  while (FTarjSijoitukset && FTarjSijoitukset->Count() > 0) {
    // The count is kept to see whether Vapauta already took the entry out through
    // RemoveTarjotinSijoitus. With n = 3, a count of 2 afterwards means nothing is left to do,
    // while a count still at 3 makes the loop delete entry 2 itself. Without that the loop would
    // never end.
    const int n = FTarjSijoitukset->Count();
    auto* p = VakriOlioAs<TPalkki>(FTarjSijoitukset.get(), n - 1);
    // An entry whose link points to some other bar loses the link first, so VapautaVirtualLink
    // returns at once and no other bar is credited with its hours.
    if (p->VirtualLink != this) p->VirtualLink = nullptr;
    p->Vapauta();
    if (FTarjSijoitukset && FTarjSijoitukset->Count() == n) FTarjSijoitukset->Delete(n - 1);
  }
  FTarjSijoitukset.reset();
}

// Hours are returned only if the placement was still in the tray bar's list, and the link is
// cleared at the end, so a second call changes nothing.
void TPalkki::VapautaVirtualLink() {
  if (!VirtualLink) return;
  TPalkki* emo = VirtualLink;
  // A registered placement gives its hours back to the tray bar.
  if (emo->RemoveTarjotinSijoitus(this) >= 0 && FKoulu) {
    // The hours are converted from this placement's period to that of the tray bar. The one case
    // handled apart is a placement that has a period while the tray bar has none.
    const TMurtoLuku v = (emo->FJakso || !FJakso) ? FKoulu->LaskeJaksoChangeVvt(FVvt, FJakso, emo->FJakso)
                                                  : FKoulu->LaskeJaksottamatonVvt(this, FVvt, FJakso);
    emo->FVvt = MurtoAdd(emo->FVvt, v);
  }
  emo->AnnounceChange();
  VirtualLink = nullptr;
}

// Frees the whole chain, whichever of its bars the call is made on. The next pointer is read first
// because the bar is not touched again after AnnounceDelete.
void TPalkki::Vapauta() {
  TPalkki* p = FirstPalkki();
  while (p) {
    TPalkki* next = p->KetjuNext;
    // Placements go before the bar's own link: they add their hours back to this bar's FVvt, and
    // VapautaVirtualLink then passes that FVvt on to the tray bar. In the other order the returned
    // hours would be missing from the sum.
    p->VapautaTarjSijoitukset();
    // Every bar's own link and data go, so nothing is left pointing at it.
    p->VapautaVirtualLink();
    if (p->FPalkinResurssienTiedot) {
      // The list is moved out of the bar first, so the bar no longer refers to the data while they
      // are being deleted. Going from the end keeps the remaining indexes valid if an entry
      // disappears from the list.
      std::unique_ptr<TSafeTList> tiedot = std::move(p->FPalkinResurssienTiedot);
      for (int i = tiedot->Count() - 1; i >= 0; --i) O(tiedot->Items(i))->AnnounceDelete();
    }
    if (TRyhma* g = p->FRyhma) {
      const int i = g->Palkit()->IndexOf(VakriItem(p));
      if (i >= 0) {
        g->Palkit()->Delete(i);
        if (g->Tyyppi() != vakrityyppi::ToisenKoulunRyhma) g->VapautaJosTyhja();
      }
      g->AnnounceChange();
    }
    if (p->FKoulu) p->FKoulu->PoistaPalkki(p);
    p->AnnounceDelete();
    p = next;
  }
}

void TPalkki::FindTunnisteet(TResTunnisteet& Tunnisteet) const {
  TVakriBaseClass::FindTunnisteet(Tunnisteet);
  for (int i = 0; i < FMuutResurssit->Count(); ++i)
    Tunnisteet.push_back(VakriOlioAs<TCustomResurssi>(FMuutResurssit.get(), i)->Tunnistus());
}

void TPalkki::AddResurssi(TResurssi* Res) {
  // A list with a comparison function must be added to through SortAdd, as a plain Add would break
  // its order.
  if (FMuutResurssit->OnSortCompare())
    FMuutResurssit->SortAdd(VakriItem(Res));
  else
    FMuutResurssit->Add(VakriItem(Res));
}

// The result tells only whether the resource was in FMuutResurssit. For a student DelPalkinOppilas
// is called in either case, and that does not affect the result.
bool TPalkki::DelResurssi(TResurssi* Res) {
  bool poistettu = false;
  const int i = FMuutResurssit->IndexOf(VakriItem(Res));
  if (i >= 0) {
    FMuutResurssit->Delete(i);
    poistettu = true;
    AnnounceChange();
    CheckPalkinResurssienTiedot();
  }
  if (Res && Res->Tyyppi() == vakrityyppi::Oppilas) DelPalkinOppilas(Res);
  return poistettu;
}

// The list exists only once there is a placement, so other methods must test it for null. Adding
// the same placement twice keeps one entry, and the link is set both times.
void TPalkki::AddTarjSijoitus(TPalkki* Sijoitus) {
  if (!FTarjSijoitukset) FTarjSijoitukset = std::make_unique<TSafeTList>();
  if (FTarjSijoitukset->IndexOf(VakriItem(Sijoitus)) < 0) FTarjSijoitukset->Add(VakriItem(Sijoitus));
  Sijoitus->VirtualLink = this;
}

// Only the first hour is asked for its grid; a bar without hours gives null.
TSijGrid* TPalkki::Grid() const {
  if (!FGridTunnit || FGridTunnit->Count() == 0) return nullptr;
  return VakriOlioAs<TSijGridTunti>(FGridTunnit.get(), 0)->Grid();
}

// The caller owns the returned list. A bar with a group hands the question to the group; without
// one the list holds at most one grid and may be empty.
std::unique_ptr<TSafeTList> TPalkki::Grids() const {
  if (FRyhma) return FRyhma->Grids();
  auto l = std::make_unique<TSafeTList>();
  if (TSijGrid* g = Grid()) l->Add(VakriItem(g));
  return l;
}

// ===========================================================================
// Per-resource data of a bar
// ===========================================================================

namespace {

QByteArray VakriBaseIdxOrNothing(const TVakriBaseClass* Olio) { return Olio ? CardinalToRaw(Olio->Idx()) : QByteArray(); }

}  // namespace

// Identtinen compares these bytes directly, so a field that should make two data objects differ
// has to be added here, and also to Kloonaa and Clear.
QByteArray TPalkinResurssinTieto::CrcBuf() const {
  QByteArray b = VakriBaseIdxOrNothing(FResurssi);
  b += VakriBaseIdxOrNothing(FKurssiTyyppi);
  b += VakriBaseIdxOrNothing(FSijoitusTyyppi);
  b += StrToRaw(Laskutunniste(TVakriLaskuTunnisteet({all}), QStringLiteral("^")));
  b += SmallIntToRaw(FTAMoodi);
  return b;
}

void TPalkinResurssinTieto::Clear() {
  FResurssi = nullptr;
  FKurssiTyyppi = nullptr;
  FSijoitusTyyppi = nullptr;
  SplitLaskutunniste(QString(), QStringLiteral("^"), false);
  FTAMoodi = 0;
}

// The caller owns the copy. The resource and both types are shared as pointers, while the billing
// parts travel as one joined text, so the joining and splitting separators must be the same.
TPalkinResurssinTieto* TPalkinResurssinTieto::Kloonaa() const {
  auto* t = new TPalkinResurssinTieto();
  t->FResurssi = FResurssi;
  t->FKurssiTyyppi = FKurssiTyyppi;
  t->FSijoitusTyyppi = FSijoitusTyyppi;
  t->SplitLaskutunniste(Laskutunniste(TVakriLaskuTunnisteet({all}), QStringLiteral("^")), QStringLiteral("^"), false);
  t->FTAMoodi = FTAMoodi;
  return t;
}

// Data without a resource count as empty whatever else is set, and so does a resource with nothing
// attached to it. A resource with FTAMoodi 1 is not empty.
bool TPalkinResurssinTieto::IsEmpty() const {
  if (!FResurssi) return true;
  if (FKurssiTyyppi || FSijoitusTyyppi) return false;
  return Laskutunniste(TVakriLaskuTunnisteet({all}), QString()).isEmpty() && FTAMoodi == 0;
}

bool TPalkinResurssinTieto::Identtinen(const TPalkinResurssinTieto* Toinen) const {
  return Toinen && CrcBuf() == Toinen->CrcBuf();
}

// Tells whether the data add nothing to what the bar itself gives. A field that is unset (null,
// empty text or mode 0) is not compared, so data with no field set match any bar.
bool TPalkinResurssinTieto::Identtinen(TPalkki* Palkki) const {
  if (!Palkki) return false;
  if (FKurssiTyyppi && FKurssiTyyppi != Palkki->KurssiTyyppi(nullptr, false)) return false;
  if (FSijoitusTyyppi && FSijoitusTyyppi != Palkki->SijoitusTyyppi(nullptr, false)) return false;
  const TVakriLaskuTunnisteet kaikki{all};
  if (!Laskutunniste(kaikki, QString()).isEmpty()) {
    // What the bar bills this resource without the data: its group, students,
    // project or the resource itself, not only its placement type. The bar
    // joins the parts of one identifier with the billing separator (a no-break
    // space) and several identifiers with "^", so ours is joined the same way
    // and only a bar with this one identifier matches.
    const QString palkin = Palkki->LaskutunnisteetCaption(kaikki, FResurssi, QStringLiteral("^"), false, false);
    if (Laskutunniste(kaikki, QString(QChar(0x00A0))) != palkin) return false;
  }
  if (FTAMoodi != 0 && FTAMoodi != Palkki->TAMoodi(nullptr, false)) return false;
  return true;
}

QString TPalkinResurssinTieto::Laskutunniste(const TVakriLaskuTunnisteet& Osat, const QString& Erotin) const {
  return JoinOsat(Osat, Erotin);
}

void TPalkinResurssinTieto::SplitLaskutunniste(const QString& Pala, const QString& Erotin, bool UpdateMode) {
  SplitOsat(Pala, Erotin, UpdateMode);
}

// With "all" the parts are tested in table order until the first empty one, so the answer is true
// only if all four have text. For example, a filled kp and an empty tun1 give false, and tun2 and
// tun3 are no longer looked at. If no part is asked for, the answer is true.
bool TPalkinResurssinTieto::OverrideLaskutunniste(const TVakriLaskuTunnisteet& Osat) const {
  const std::pair<TVakriLaskuTunnisteOsa, const QString*> osat[] = {
      {kp, &FKustannusPaikka}, {tun1, &FLaskutunniste1}, {tun2, &FLaskutunniste2}, {tun3, &FLaskutunniste3}};
  bool testattu = false;
  bool tulos = true;
  bool kaikkiTekstia = true;
  for (const auto& [osa, teksti] : osat) {
    if (Osat.Contains(osa) || (Osat.Contains(all) && kaikkiTekstia)) {
      testattu = true;
      tulos = !teksti->isEmpty();
      kaikkiTekstia = kaikkiTekstia && tulos;
    }
  }
  return testattu ? tulos : true;
}

// ===========================================================================
// Overlaps
// ===========================================================================

TPaallekkaisyysInfo::TPaallekkaisyysInfo() : FTuplat(std::make_unique<TSafeTList>()) {}

TPaallekkaisyysInfo::~TPaallekkaisyysInfo() = default;

// Replaces the earlier contents instead of adding to them; null just empties the list. Entries are
// copied one by one, so the caller's list may go afterwards.
void TPaallekkaisyysInfo::AddTuplat(const TSafeTList* Tuplat) {
  FTuplat->Clear();
  if (!Tuplat) return;
  for (int i = 0; i < Tuplat->Count(); ++i) FTuplat->Add(Tuplat->Items(i));
}

// Type -1 returns every entry, null ones included, whereas a given type skips nulls. The caller
// owns the new list.
std::unique_ptr<TSafeTList> TPaallekkaisyysInfo::GetTuplat(int32_t Tyyppi) const {
  auto tulos = std::make_unique<TSafeTList>();
  for (int i = 0; i < FTuplat->Count(); ++i) {
    void* item = FTuplat->Items(i);
    if (Tyyppi == -1 || (item && O(item)->Tyyppi() == Tyyppi)) tulos->Add(item);
  }
  return tulos;
}

// The bars are kept as indexes and looked up on each call, so no bar pointer is held here. Koulu
// is a plain pointer and must outlive this object.
TPalkki* TPaallekkaisyysInfo::GetEmoPalkki() const { return Koulu ? Koulu->FindPalkki(EmoIdx) : nullptr; }

TPalkki* TPaallekkaisyysInfo::GetSijoitus() const { return Koulu ? Koulu->FindPalkki(SijIdx) : nullptr; }

QString TPaallekkaisyysInfo::Text() const {
  QString t = Format(QStringLiteral("%s %s - %s  %s"),
                     {WeekdayAbbr(Paiva, -1), VakriGridKlo(Alkaa), VakriGridKlo(Loppuu), PalkkiInfo});
  if (!JaksoInfo.isEmpty()) t = Format(QStringLiteral("%s  (%s)"), {t, JaksoInfo});
  return t;
}

TPaallekkaisyys::TPaallekkaisyys() : FInfot(std::make_unique<TSafeTList>()) {
  // The order must be set before the first LisaaInfo, which relies on it both for sorting and for
  // spotting duplicates.
  FInfot->SetOnSortCompare([](void* a, void* b) {
    return CompareInfot(static_cast<TPaallekkaisyysInfo*>(a), static_cast<TPaallekkaisyysInfo*>(b));
  });
}

TPaallekkaisyys::~TPaallekkaisyys() {
  for (int i = FInfot->Count() - 1; i >= 0; --i) delete static_cast<TPaallekkaisyysInfo*>(FInfot->Items(i));
}

// Zero marks two infos as duplicates, of which LisaaInfo keeps one. When texts are not built,
// JaksoInfo and Info are empty, so the start time and the bar's checksum decide. The start is
// widened to 64 bits so that the subtraction cannot overflow.
int32_t TPaallekkaisyys::CompareInfot(const TPaallekkaisyysInfo* Info1, const TPaallekkaisyysInfo* Info2) {
  if (const int32_t r = Sign(static_cast<int64_t>(Info1->Alkaa) - Info2->Alkaa)) return r;
  if (const int32_t r = CompareStrOrdinal(Info1->JaksoInfo, Info2->JaksoInfo)) return r;
  if (const int32_t r = CompareStrOrdinal(Info1->Info, Info2->Info)) return r;
  return CompareCardinal(Info1->PalCrc, Info2->PalCrc);
}

QByteArray TPaallekkaisyys::CrcBuf() const {
  const int32_t sarake = ViikonpaivaToIndex(FPaiva);
  return CardinalToRaw(static_cast<uint32_t>(sarake)) + CardinalToRaw(FMinuutti) +
         CardinalToRaw(static_cast<uint32_t>(FKesto));
}

// Takes ownership: an info the list does not accept is deleted at once, so the caller must not use
// the pointer afterwards.
void TPaallekkaisyys::LisaaInfo(TPaallekkaisyysInfo* Info) {
  if (FInfot->SortAddUnique(Info) < 0) delete Info;
}

void TPaallekkaisyys::AddPaallekkaisyys(TPalkki* Sij, TPalkki* Emo, const TSafeTList* Tuplat) {
  if (!Sij || !Emo) return;
  // Index 0 stands for "not set", so the first placement added gives its index and later ones
  // leave it alone.
  if (FPalkkiIdx == 0) FPalkkiIdx = Sij->Idx();
  auto info = std::make_unique<TPaallekkaisyysInfo>();
  TVakriKoulu* koulu = Emo->Koulu();
  info->Koulu = koulu;
  info->EmoIdx = Emo->Idx();
  info->SijIdx = Sij->Idx();
  // The dates are taken from the chain head, and IsPaallekkaisyys compares these.
  info->Paivat = Sij->FirstPalkki()->Paivat;
  // A checksum cleared by AnnounceChange is computed again first; otherwise changed bars would all
  // carry 0 and could pass for duplicates in CompareInfot.
  if (Emo->Crc() == 0) Emo->LaskeCrc();
  info->PalCrc = Emo->Crc();
  info->Paiva = Sij->Paiva();
  info->Alkaa = Sij->SijoitusAlkaa();
  info->Loppuu = Sij->SijoitusLoppuu();
  // The fields set above are enough for sorting and for the overlap test; the captions below are
  // built only on request.
  if (FRakennaInfot) {
    info->AddTuplat(Tuplat);
    TSafeTList opettajat, huoneet, muut, henkilokunta;
    int32_t oppilaita = 0;
    QString ekaOppilas;
    if (Tuplat)
      for (int i = 0; i < Tuplat->Count(); ++i) {
        void* item = Tuplat->Items(i);
        if (!item) continue;
        switch (O(item)->Tyyppi()) {
          case vakrityyppi::Oppilas:
            // Only the first student's name is fetched, because from two students on the text
            // shows their number instead: one gives the name, three give "3 opiskelijaa" with the
            // default text.
            if (oppilaita++ == 0) ekaOppilas = O(item)->LongCaption();
            break;
          case vakrityyppi::Opettaja:
            opettajat.Add(item);
            break;
          case vakrityyppi::Huone:
            huoneet.Add(item);
            break;
          case vakrityyppi::MuuResurssi:
            muut.Add(item);
            break;
          case vakrityyppi::Henkilokunta:
            henkilokunta.Add(item);
            break;
          default:
            break;
        }
      }
    // Returns an empty text for an empty list, otherwise one with its own leading space. Teachers
    // AB and CD give " (O: AB/CD)" with the default label. This is why the format string below has
    // no spaces between its last five fields.
    auto listaTeksti = [&](const TSafeTList& Lista, int32_t Tyyppi, int32_t Nro, const QString& Oletus) {
      QString t;
      if (koulu) {
        t = koulu->ResurssiListaCaption(&Lista, Tyyppi, QStringLiteral("/"));
      } else {
        for (int i = 0; i < Lista.Count(); ++i)
          t += (i ? QStringLiteral("/") : QString()) + O(Lista.Items(i))->LyhCaption();
      }
      if (t.isEmpty()) return QString();
      return QStringLiteral(" (") + LocText(Nro, Oletus) + QLatin1Char(' ') + t + QLatin1Char(')');
    };
    const QString ope = listaTeksti(opettajat, vakrityyppi::Opettaja, 3899, QStringLiteral("O:"));
    const QString hne = listaTeksti(huoneet, vakrityyppi::Huone, 3898, QStringLiteral("H:"));
    const QString hk = listaTeksti(henkilokunta, vakrityyppi::Henkilokunta, 9893, QStringLiteral("Hk:"));
    const QString muu = listaTeksti(muut, vakrityyppi::MuuResurssi, 3897, QStringLiteral("M:"));
    QString opp = oppilaita > 1 ? Format(LocText(3888, QStringLiteral("%d opiskelijaa")), {oppilaita}) : ekaOppilas;
    if (!opp.isEmpty()) opp = QStringLiteral(" (") + opp + QLatin1Char(')');
    const QString palkki = Emo->SingleCaption();
    info->Info = Format(QStringLiteral("%s - %s  %s%s%s%s%s%s"),
                        {VakriGridKlo(info->Alkaa), VakriGridKlo(info->Loppuu),
                         FormatMarkup(QStringLiteral("<b> </b>"), palkki), ope, hne, hk, muu, opp});
    info->PalkkiInfo = palkki;
    info->KetjuInfo = Emo->Caption();
    if (TPalkki* t = Emo->FirstTarjotinPalkinPalkki(); t && !t->JohtoNumero().isEmpty())
      info->KetjuInfo = Format(QStringLiteral("%s: %s"), {t->JohtoNumero(), info->KetjuInfo});
    if (const TJakso* j = Sij->Jakso()) {
      const QString cap = j->Caption();
      if (j->JaksoJarj() && j->JaksoJarj()->IsViikkoJJarj()) {
        info->JaksoInfo = cap;
      } else {
        const QString sana = LocText(32, QStringLiteral("Jakso"));
        // The word is put in front only if the caption lacks it in any letter case: "2" becomes
        // "Jakso: 2", while "2. jakso" stays as it is.
        info->JaksoInfo = cap.contains(sana, Qt::CaseInsensitive) ? cap : Format(QStringLiteral("%s: %s"), {sana, cap});
      }
    }
    info->KouluInfo = koulu ? koulu->Kuvaus() : QString();
  }
  LisaaInfo(info.release());
}

// Here one bar plays both parts, so EmoIdx and SijIdx are the same.
void TPaallekkaisyys::AddReunatuntiPaallekkaisyys(TPalkki* Sij, int32_t Alkaa, int32_t Loppuu) {
  if (!Sij) return;
  if (FPalkkiIdx == 0) FPalkkiIdx = Sij->Idx();
  auto info = std::make_unique<TPaallekkaisyysInfo>();
  info->Koulu = Sij->Koulu();
  info->EmoIdx = Sij->Idx();
  info->SijIdx = Sij->Idx();
  info->Paivat = Sij->FirstPalkki()->Paivat;
  if (Sij->Crc() == 0) Sij->LaskeCrc();
  info->PalCrc = Sij->Crc();
  // The caller's times are stored for sorting and overlap tests, while the text below shows the
  // placement's own times.
  info->Alkaa = Alkaa;
  info->Loppuu = Loppuu;
  if (FRakennaInfot) {
    info->Info = Format(
        QStringLiteral("%s - %s  %s %s"),
        {VakriGridKlo(Sij->SijoitusAlkaa()), VakriGridKlo(Sij->SijoitusLoppuu()),
         FormatMarkup(QStringLiteral("<b> </b>"), Sij->ReunatuntiCaption()),
         FormatMarkup(QStringLiteral("<color=clMaroon> </color>"),
                      LocText(9291, QStringLiteral("(reunatunti, joka suositellaan sijoitettavaksi päivän alkuun tai "
                                                   "loppuun)")))});
    info->KouluInfo = Sij->Koulu() ? Sij->Koulu()->Kuvaus() : QString();
  }
  LisaaInfo(info.release());
}

// Takes over and deletes Paall, but only when the days match; after an early return it still
// belongs to the caller. The spans need not touch: 480–500 and 600–620 become start 480 and
// duration 140, with the gap included.
void TPaallekkaisyys::Yhdista(TPaallekkaisyys* Paall) {
  if (!Paall || Paall == this || Paall->FPaiva != FPaiva) return;
  // Both ends are worked out before either field is written, so the new start cannot affect the
  // end.
  const int32_t alkaa = std::min(Alkaa(), Paall->Alkaa());
  const int32_t loppuu = std::max(Loppuu(), Paall->Loppuu());
  FMinuutti = static_cast<uint16_t>(alkaa);
  FKesto = loppuu - alkaa;
  for (int i = 0; i < Paall->FInfot->Count(); ++i) LisaaInfo(static_cast<TPaallekkaisyysInfo*>(Paall->FInfot->Items(i)));
  // The infos now belong to this object or are already deleted. Without emptying the list, the
  // destructor of Paall would delete them again.
  Paall->FInfot->Clear();
  delete Paall;
}

// Both the dates and the times must meet. The first two tests find an Info1 that starts or ends
// strictly inside Info2, and the third one that covers it or has equal times. Merely touching is
// not an overlap: 480–525 against 525–570 fails all three.
bool TPaallekkaisyys::IsPaallekkaisyys(const TPaallekkaisyysInfo* Info1, const TPaallekkaisyysInfo* Info2) {
  if (!Info1 || !Info2 || !PvmArraysIntersect(Info1->Paivat, Info2->Paivat)) return false;
  return (Info1->Alkaa > Info2->Alkaa && Info1->Alkaa < Info2->Loppuu) ||
         (Info1->Loppuu > Info2->Alkaa && Info1->Loppuu < Info2->Loppuu) ||
         (Info1->Alkaa <= Info2->Alkaa && Info1->Loppuu >= Info2->Loppuu);
}
