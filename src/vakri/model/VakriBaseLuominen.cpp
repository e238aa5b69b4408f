// The school creating its objects: each made, registered under an index
// and put on the lists of its kind.
#include <typeinfo>

#include "vakri/model/VakriBase.h"

// ===========================================================================
// TVakriKoulu: creating
// ===========================================================================

template <typename T>
T* TVakriKoulu::Liita(T* Olio, uint8_t Tyyppi) {
  // The school is set before anything else because AnnounceChange returns at once for an object
  // without one. LiitaKouluun also puts the index back to 0, so an index has to be given after
  // this call.
  Olio->LiitaKouluun(this);
  Olio->SetTyyppi(Tyyppi);
  return Olio;
}

// The shared end of the Create methods: the change is announced, the object goes on the list of
// its kind, and AddOlio comes last. With Lajittele true, SortAdd picks the place from the values
// the object has at that moment, so a caller fills in the fields the list sorts by before calling
// this. A null Lista means the kind has no list of its own, and only AddOlio takes the object in.
void TVakriKoulu::Rekisteroi(TVakriBaseClass* Olio, TSafeTList* Lista, bool Lajittele) {
  Olio->AnnounceChange();
  if (Lista) {
    if (Lajittele)
      Lista->SortAdd(VakriItem(Olio));
    else
      Lista->Add(VakriItem(Olio));
  }
  AddOlio(Olio);
}

// For kinds whose only starting value is a name. The name is set between joining and registering,
// so a list kept in order already sees it when SortAdd looks for the place.
template <typename T>
T* TVakriKoulu::LuoNimetty(T* Olio, uint8_t Tyyppi, const QString& Nimi, TSafeTList* Lista, bool Lajittele) {
  Liita(Olio, Tyyppi)->SetNimi(Nimi);
  Rekisteroi(Olio, Lista, Lajittele);
  return Olio;
}

TResurssi* TVakriKoulu::CreateResurssi(uint8_t Tyyppi, int32_t KorttiNro, const QString& Tunnistus,
                                       const QString& Nimi, const QString& Nimi2, const QString& Lyhenne,
                                       const QString& KouluNimi, const QString& Luokka,
                                       const QString& Laskutunniste) {
  // The unique_ptr holds the object until its fields are in, so an exception from a setter frees
  // it before this method has put it on a list. An unknown type throws before an object has been
  // made.
  std::unique_ptr<TResurssi> r;
  switch (Tyyppi) {
    case vakrityyppi::Oppilas: r = std::make_unique<TOppilas>(); break;
    case vakrityyppi::Opettaja: r = std::make_unique<TOpettaja>(); break;
    case vakrityyppi::Huone: r = std::make_unique<THuone>(); break;
    case vakrityyppi::MuuResurssi: r = std::make_unique<TMuuResurssi>(); break;
    case vakrityyppi::Henkilokunta: r = std::make_unique<THenkilokunta>(); break;
    default: throw TVakriKantaVirhe(QStringLiteral("Unknown type in CreateResurssi"));
  }
  Liita(r.get(), Tyyppi);
  // Only a teacher has its MuutResurssit list set up here. The sort and the search comparer are
  // given as a pair while the list is new, since a search has to follow the same order the items
  // were sorted in.
  if (auto* o = dynamic_cast<TOpettaja*>(r.get())) {
    o->MuutResurssit()->SetOnSortCompare(SortCompare(&TVakriKoulu::CompareResurssiTyyppiCaption));
    o->MuutResurssit()->SetOnSearchCompare(SearchCompare(&TVakriKoulu::CompareFindResurssiTyyppiCaption));
  }
  r->SetSelkarKorttiNro(KorttiNro);
  r->SetTunnistus(Tunnistus);
  r->SetNimi(Nimi);
  r->SetNimi2(Nimi2);
  r->SetLyhenne(Lyhenne);
  r->SetKouluNimi(KouluNimi);
  // Luokka is used for a TOppilas only; for the other four types the argument is ignored.
  if (auto* o = dynamic_cast<TOppilas*>(r.get())) o->SetToisenLuokka(Luokka);
  r->SplitLaskutunniste(Laskutunniste, QStringLiteral("^"), false);
  // From here on the object is held by plain pointer, and the lists and AddOlio take it in. All
  // sort fields are set by now, which both SortAdd calls below depend on.
  TResurssi* res = r.release();
  res->AnnounceChange();
  FResurssit->SortAdd(VakriItem(res));
  // KoulunTyyppiLista has a list for each of the five types the switch above accepts, so the
  // result is used without a null check. A new resource type needs a case in both places.
  KoulunTyyppiLista(this, Tyyppi)->SortAdd(VakriItem(res));
  AddOlio(res);
  // The callback runs last, so its handler meets a resource that is already on both lists and
  // registered.
  if (OnAddResurssi) OnAddResurssi(this, res);
  return res;
}

// Four type codes share the plain TRyhma, and only Luokka makes a TLuokka. Selite is used for a
// class alone. An unknown type throws before anything is made.
TRyhma* TVakriKoulu::CreateRyhma(uint8_t Tyyppi, TKurssi* Kurssi, const QString& Lyhenne, const QString& Selite) {
  std::unique_ptr<TRyhma> g;
  switch (Tyyppi) {
    case vakrityyppi::Ryhma:
    case vakrityyppi::RyhmaListaton:
    case vakrityyppi::ToisenKoulunRyhma:
    case vakrityyppi::MuuTehtava:
      g = std::make_unique<TRyhma>();
      break;
    case vakrityyppi::Luokka:
      g = std::make_unique<TLuokka>();
      break;
    default:
      throw TVakriKantaVirhe(QStringLiteral("Unknown type in CreateRyhma"));
  }
  Liita(g.get(), Tyyppi);
  g->AsetaVertailut();
  g->SetKurssi(Kurssi);
  g->SetLyhenne(Lyhenne);
  g->SetEstaMaxOppLkmYlitys(FHoploEstaRyhmaMaxOppLkmYlitys);
  TRyhma* ryhma = g.release();
  // A RyhmaListaton group is left out of the school's lists and gets no AddOlio call, so the
  // caller has the only pointer made here. AddRyhma can put it on the lists later under another
  // type.
  if (Tyyppi != vakrityyppi::RyhmaListaton) AddRyhma(ryhma, Tyyppi);
  if (auto* l = dynamic_cast<TLuokka*>(ryhma)) l->SetSelite(Selite);
  return ryhma;
}

// Sets the type anew, so a group made as RyhmaListaton can be taken in under its final type. Every
// type goes on FRyhmat; MuuTehtava goes on FMuutTehtavat as well, and Luokka on FLuokat.
void TVakriKoulu::AddRyhma(TRyhma* Ryhma, uint8_t Tyyppi) {
  Ryhma->SetTyyppi(Tyyppi);
  Ryhma->AnnounceChange();
  // The course is announced along with the group, because a group joining the school concerns its
  // course too. A group without a course skips this.
  if (Ryhma->Kurssi()) Ryhma->Kurssi()->AnnounceChange();
  FRyhmat->SortAddUnique(VakriItem(Ryhma));
  if (Tyyppi == vakrityyppi::MuuTehtava) FMuutTehtavat->SortAddUnique(VakriItem(Ryhma));
  AddOlio(Ryhma);
  if (Tyyppi == vakrityyppi::Luokka) FLuokat->SortAdd(VakriItem(Ryhma));
}

// The typeid test asks for exactly TRyhma, so a TLuokka is refused although it derives from
// TRyhma. A null Ryhma is accepted and gives a bar without a group, which CreateVaraus relies on.
TPalkki* TVakriKoulu::CreatePalkki(TRyhma* Ryhma) {
  if (Ryhma && typeid(*Ryhma) != typeid(TRyhma))
    throw TVakriKantaVirhe(QStringLiteral("Palkin ryhmä ei ole ryhmä!"));
  auto* p = new TPalkki();
  p->SetTyyppi(vakrityyppi::Palkki);
  p->LiitaKouluun(this);
  p->MuutResurssit()->SetOnSortCompare(SortCompare(&TVakriKoulu::CompareResurssiTyyppiCaption));
  p->MuutResurssit()->SetOnSearchCompare(SearchCompare(&TVakriKoulu::CompareFindResurssiTyyppiCaption));
  p->SetRyhma(Ryhma);
  if (Ryhma) {
    Ryhma->Palkit()->Add(VakriItem(p));
    // The starting hours come from the course. If LahiopetusKaytossa() is true, the bar is marked
    // so and takes Lahiopetus(); otherwise it takes Vvt(). A group without a course leaves both
    // values as the constructor set them.
    if (TKurssi* k = Ryhma->Kurssi()) {
      p->SetIsLahiopetus(k->LahiopetusKaytossa());
      p->SetVvt(p->IsLahiopetus() ? k->Lahiopetus() : k->Vvt());
    }
  }
  p->SetPalkinTAMoodi(FTAMoodiOpetus);
  // Added unsorted, so FPalkit keeps the order of creation. That lets CreateVaraus and
  // CreateMuuTyo change the type afterwards without moving the bar.
  Rekisteroi(p, FPalkit.get(), false);
  return p;
}

// Builds on CreatePalkki, which registers the bar as a Palkki; the Varaus type, the placement type
// and the name are put on afterwards. A null SijoitusTyyppi leaves the name unset.
TPalkki* TVakriKoulu::CreateVaraus(TSijoitusTyyppi* SijoitusTyyppi) {
  TPalkki* p = CreatePalkki(nullptr);
  p->SetTyyppi(vakrityyppi::Varaus);
  p->SetPalkinSijoitusTyyppi(SijoitusTyyppi);
  if (SijoitusTyyppi) p->SetNimi(SijoitusTyyppi->Caption());
  return p;
}

// Makes a group and its single bar together and returns the group; the bar is reached through its
// Palkit() list. Nimi ends up as the group's Lyhenne. MuuTehtava produces a plain TRyhma, which is
// what CreatePalkki demands.
TRyhma* TVakriKoulu::CreateMuuTyo(const QString& Nimi) {
  TRyhma* g = CreateRyhma(vakrityyppi::MuuTehtava, nullptr, Nimi, QString());
  TPalkki* p = CreatePalkki(g);
  p->SetTyyppi(vakrityyppi::MuuTyoPalkki);
  // The group has no course, so CreatePalkki copied no hours or contact flag from one. The flag is
  // set here, and the next line replaces the FTAMoodiOpetus that CreatePalkki gave.
  p->SetIsLahiopetus(true);
  p->SetPalkinTAMoodi(FTAMoodiMuuTyo);
  return g;
}

TKurssi* TVakriKoulu::CreateKurssi(int32_t KorttiNro, const QString& Tunnistus, const QString& Nimi,
                                   const QString& Lyhenne) {
  auto* k = Liita(new TKurssi(), vakrityyppi::Kurssi);
  k->AsetaVertailut();
  k->SetSelkarKorttiNro(KorttiNro);
  k->SetTunnistus(Tunnistus);
  k->SetNimi(Nimi);
  k->SetLyhenne(Lyhenne);
  // The course list is sorted, so registering waits until the name, code and identifiers are in.
  Rekisteroi(k, FKurssit.get(), true);
  return k;
}

TJakso* TVakriKoulu::CreateJakso(TJaksoJarj* JaksoJarj, const QString& Nimi, int32_t Alkaa, int32_t Loppuu) {
  auto* j = Liita(new TJakso(), vakrityyppi::Jakso);
  j->SetNimi(Nimi);
  j->SetJaksoJarj(JaksoJarj);
  // A start of 0 or less means a period without days, and Loppuu is then not looked at.
  if (Alkaa > 0) j->SetPaivat(PvmArrayOfRange(Alkaa, Loppuu));
  j->AnnounceChange();
  FJaksot->SortAdd(VakriItem(j));
  // A period belongs to the school's list and, when a system is given, to that system's list as
  // well. The system's own contents change by this, so it is announced too.
  if (JaksoJarj) {
    JaksoJarj->Jaksot()->SortAdd(VakriItem(j));
    JaksoJarj->AnnounceChange();
  }
  AddOlio(j);
  return j;
}

TJaksoJarj* TVakriKoulu::CreateJaksoJarj(const QString& Nimi) {
  auto* jj = Liita(new TJaksoJarj(), vakrityyppi::JaksoJarj);
  jj->SetNimi(Nimi);
  Rekisteroi(jj, FJaksoJarjestelmat.get(), false);
  return jj;
}

TTarjotin* TVakriKoulu::CreateTarjotin(const QString& Nimi) {
  return LuoNimetty(new TTarjotin(), vakrityyppi::Tarjotin, Nimi, FTarjottimet.get(), true);
}

TSijGrid* TVakriKoulu::CreateSijGrid(const QString& Nimi) {
  return LuoNimetty(new TSijGrid(), vakrityyppi::SijGrid, Nimi, FSijGrids.get(), false);
}

TSijGridPaiva* TVakriKoulu::CreateSijGridPaiva(const QString& Nimi) {
  return LuoNimetty(new TSijGridPaiva(), vakrityyppi::SijGridPaiva, Nimi, FSijPaivat.get(), false);
}

TSijGridTunti* TVakriKoulu::CreateSijGridTunti(const QString& Nimi) {
  return LuoNimetty(new TSijGridTunti(), vakrityyppi::SijGridTunti, Nimi, FSijTunnit.get(), false);
}

TSelkarSarakeHaku* TVakriKoulu::CreateSelkarSarakeHaku(const QString& Nimi) {
  return LuoNimetty(new TSelkarSarakeHaku(), vakrityyppi::SelkarSarakeHaku, Nimi, FSelkarSarakeHaut.get(), true);
}

TKiertoTuntiKaavio* TVakriKoulu::CreateKiertoTuntiKaavio(const QString& Nimi) {
  return LuoNimetty(new TKiertoTuntiKaavio(), vakrityyppi::KiertoTuntiKaavio, Nimi, FKiertoTuntiKaaviot.get(), true);
}

TKiertoTuntiPositio* TVakriKoulu::CreateKiertoTuntiPositio(const QString& Nimi) {
  return LuoNimetty(new TKiertoTuntiPositio(), vakrityyppi::KiertoTuntiPositio, Nimi, FKiertoTuntiPositiot.get(), false);
}

// This kind has neither name nor sorted list, so it joins and registers directly instead of going
// through LuoNimetty.
TKiertoTuntiPositioTunti* TVakriKoulu::CreateKiertoTuntiPositioTunti() {
  auto* t = Liita(new TKiertoTuntiPositioTunti(), vakrityyppi::KiertoTuntiPositioTunti);
  Rekisteroi(t, FKiertoTuntiPositioTunnit.get(), false);
  return t;
}

TKurssiTyyppi* TVakriKoulu::CreateKurssityyppi(const QString& Nimi) {
  auto* t = Liita(new TKurssiTyyppi(), vakrityyppi::KurssiTyyppi);
  t->SetNimi(Nimi);
  t->NollaaMaarat();
  Rekisteroi(t, FKurssiTyypit.get(), true);
  return t;
}

TSijoitusTyyppi* TVakriKoulu::CreateSijoitustyyppi(const QString& Nimi, const QString& Lyhenne) {
  auto* t = Liita(new TSijoitusTyyppi(), vakrityyppi::SijoitusTyyppi);
  t->SetNimi(Nimi);
  t->SetLyhenne(Lyhenne);
  Rekisteroi(t, FSijoitusTyypit.get(), true);
  return t;
}

TProjekti* TVakriKoulu::CreateProjekti(const QString& Nimi, const QString& Lyhenne) {
  auto* p = Liita(new TProjekti(), vakrityyppi::Projekti);
  p->SetNimi(Nimi);
  p->SetLyhenne(Lyhenne);
  Rekisteroi(p, FProjektit.get(), true);
  return p;
}

TTALaji* TVakriKoulu::CreateTALaji(const QString& Nimi) {
  return LuoNimetty(new TTALaji(), vakrityyppi::TALaji, Nimi, FTALajit.get(), true);
}

// Makes a copy when given a model, otherwise an empty object. Liita runs after the cloning, so the
// copy starts from index 0 in this school and is registered as an object of its own. There is no
// list for this kind, hence the null.
TPalkinResurssinTieto* TVakriKoulu::CreatePalkinResurssinTieto(const TPalkinResurssinTieto* Kopioitava) {
  TPalkinResurssinTieto* t = Kopioitava ? Kopioitava->Kloonaa() : new TPalkinResurssinTieto();
  Liita(t, vakrityyppi::PalkinResurssinTieto);
  Rekisteroi(t, nullptr, false);
  return t;
}
