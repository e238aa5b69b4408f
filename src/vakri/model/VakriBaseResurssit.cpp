// Resources: captions and identifiers, the records shared across loaded
// schools, students, billing parts, work-time types and hour targets of
// resources, teachers' employment and workload, rooms and classes.
#include "Utils/Collation.h"
#include "Utils/Locale.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseListaApu.h"

// ===========================================================================
// Resources
// ===========================================================================

QString TCustomResurssi::SingleCaption() const {
  // FNimi is trimmed but FNimi2 is added as stored, so an empty FNimi leaves a leading space here.
  // WithLyhenne trims the joined text and removes it.
  QString s = FNimi.trimmed();
  if (!FNimi2.isEmpty()) s += QLatin1Char(' ') + FNimi2;
  return s;
}

// Puts the abbreviation before or after the name as the school's setting says. With abbreviation
// "AB" and name "Smith" the result is "Smith AB" when the school sorts by name and "AB Smith"
// otherwise. A resource without a school gets the abbreviation first.
QString TCustomResurssi::WithLyhenne(const QString& Nimet) const {
  if (FLyhenne.isEmpty()) return Nimet.trimmed();
  const bool nimiEnsin = FKoulu && FKoulu->SortResCaptionsByName();
  const QString s = nimiEnsin ? Nimet + QLatin1Char(' ') + FLyhenne : FLyhenne + QLatin1Char(' ') + Nimet;
  return s.trimmed();
}

QString TCustomResurssi::Caption() const { return WithLyhenne(SingleCaption()); }

QString TCustomResurssi::LongCaption() const {
  return WithLyhenne((FNimi + QLatin1Char(' ') + FNimi2).trimmed());
}

QString TCustomResurssi::LyhCaption() const { return FLyhenne.isEmpty() ? Caption() : FLyhenne; }

void TCustomResurssi::FindTunnisteet(TResTunnisteet& Tunnisteet) const {
  // The output list is always emptied first, so a resource with a weak identifier reports none at
  // all rather than leaving the caller's earlier entries in place.
  Tunnisteet.clear();
  if (!FWeakTunnistus) Tunnisteet.push_back(FTunnistus);
}

void TCustomResurssi::UpdateSortedLists() {
  if (FKoulu) FKoulu->SortAgainIn(FKoulu->Resurssit(), this);
}

void TCustomResurssi::SetTunnistus(const QString& value) { FTunnistus = value; }

bool TCustomResurssi::TarkistaWeakTunnistus() { return false; }

void TCustomResurssi::ChangeTunnistus(const QString& Uusi) {
  // An empty identifier or a resource without a school makes the whole call a no-op; the old
  // identifier then stays in force.
  if (Uusi.isEmpty() || !FKoulu) return;
  TVakriKoulu* k = FKoulu;
  // The removal callback has to run while the resource still carries the old identifier, and the
  // add callback after the new one is set. Listeners that index by identifier would otherwise look
  // for the wrong key. An empty old identifier skips the removal.
  if (!FTunnistus.isEmpty() && k->OnDestroyResurssi) k->OnDestroyResurssi(k, this);
  SetTunnistus(Uusi);
  if (!FTunnistus.isEmpty() && k->OnAddResurssi) k->OnAddResurssi(k, this);
  UpdateSortedLists();
  AnnounceChange();
  SetAnnounceChangeStatus(asMajor);
}

void TCustomResurssi::SetVarit(int32_t Vari1, int32_t Vari2) { TVakriColors::SetColor(FVarit, Vari1, Vari2); }

int32_t TCustomResurssi::GetVari(int Idx, int32_t Default) const { return TVakriColors::GetColor(FVarit, Idx, Default); }

bool TCustomResurssi::VaritMaaritelty() const { return TVakriColors::IsDefined(FVarit); }

TGlobaaliResurssi::TGlobaaliResurssi() : FKoulujenResurssit(std::make_unique<TSafeTList>()) {}

TGlobaaliResurssi::~TGlobaaliResurssi() = default;

// Linear search for this resource's record in the given school. The first match wins, and null
// means that none of the linked records belongs to that school.
TResurssi* TGlobaaliResurssi::KoulunResurssi(const TVakriKoulu* Koulu) const {
  for (int i = 0; i < FKoulujenResurssit->Count(); ++i) {
    auto* r = VakriOlioAs<TResurssi>(FKoulujenResurssit.get(), i);
    if (r->Koulu() == Koulu) return r;
  }
  return nullptr;
}

bool TGlobaaliResurssi::SamaanAikaanMuualla(const TVakriKoulu* Koulu) const {
  // With one linked record or none there is no second school to overlap with, so the time
  // comparison is skipped.
  if (!Koulu || FKoulujenResurssit->Count() <= 1) return false;
  for (int i = 0; i < FKoulujenResurssit->Count(); ++i) {
    auto* r = VakriOlioAs<TResurssi>(FKoulujenResurssit.get(), i);
    // Records without a school and the asking school's own record are passed over. One other
    // school that runs at the same time is enough for true.
    if (r->Koulu() && r->Koulu() != Koulu && Koulu->SamaanAikaan(r->Koulu())) return true;
  }
  return false;
}

TResurssi::TResurssi() : FTuntimaara(std::make_unique<TTuntimaarat>()), FTALajit(std::make_unique<TSafeTList>()) {
  // The callback captures this, so FTuntimaara must not outlive the resource or be handed to
  // another one.
  FTuntimaara->SetOnUpdateTavoite([this](TObject* Sender) { UpdateTavoite(Sender); });
  // Work-time types are ordered by name with the Finnish comparison. A type therefore needs its
  // name before it is inserted with SortAdd.
  FTALajit->SetOnSortCompare([](void* a, void* b) {
    return CompareTextFi(static_cast<TTALaji*>(O(a))->Nimi(), static_cast<TTALaji*>(O(b))->Nimi());
  });
}

// The types made for other schools are deleted explicitly, while FTALajit and FToisenTALajit still
// exist.
TResurssi::~TResurssi() { VapautaToisenKoulunTALajit(); }

uint8_t TResurssi::GetPiilotaHoplossaMode() const {
  // A non-zero mode in the main group overrides the resource's own; zero in the group means that
  // it has no say.
  if (FMainRyhma && FMainRyhma->PiilotaHoplossaMode() != 0) return FMainRyhma->PiilotaHoplossaMode();
  return FPiilotaHoplossaMode;
}

void TResurssi::UpdateSortedLists() {
  TCustomResurssi::UpdateSortedLists();
  // The resource sits in the school's common list and also in the list of its own type. Both are
  // sorted, so a change that affects the order has to reposition it in each.
  if (FKoulu && vakrityyppi::IsResurssi(FTyyppi)) FKoulu->SortAgainIn(KoulunTyyppiLista(FKoulu, FTyyppi), this);
  // A student is also listed, sorted, in its class.
  if (FKoulu && FTyyppi == vakrityyppi::Oppilas && FMainRyhma)
    FKoulu->SortAgainIn(FMainRyhma->OppResurssit(), this);
}

// The parts are matched by position. With "-" as Erotin, "100-20-3" offers "100" for the cost
// centre, "20" for the first billing part and "3" for the second. An empty Pala is not split at
// all, and AsetaOsa then gets a null list.
void TResurssi::SplitLaskutunniste(const QString& Pala, const QString& Erotin, bool UpdateMode) {
  std::unique_ptr<TSafeStringList> osat;
  if (!Pala.isEmpty()) osat = SplitByString(Erotin, Pala);
  AsetaOsa(FKustannusPaikka, osat.get(), 0, UpdateMode);
  AsetaOsa(FLaskutunniste1, osat.get(), 1, UpdateMode);
  AsetaOsa(FLaskutunniste2, osat.get(), 2, UpdateMode);
}

void TResurssi::VapautaToisenKoulunTALajit() {
  // FToisenTALajit is created only when the first such type is added, so null simply means there
  // is nothing to release.
  if (!FToisenTALajit) return;
  for (int i = FToisenTALajit->Count() - 1; i >= 0; --i) {
    void* t = FToisenTALajit->Items(i);
    // The same pointer is in both lists. It must leave FTALajit before the object is deleted, or
    // later loops over the work-time types would follow a dangling pointer.
    PoistaListalta(FTALajit.get(), t);
    delete O(t);
  }
  FToisenTALajit.reset();
}

// An outside student is recognised by the abbreviation "EXT" alone, so changing a student's
// abbreviation also changes which class captions are used.
bool TOppilas::IsUlkopuolinen() const { return FLyhenne == QLatin1String("EXT"); }

TOpettaja::TOpettaja() : FMuutResurssit(std::make_unique<TSafeTList>()) {}

TOpettaja::~TOpettaja() = default;

// ===========================================================================
// Resources and students
// ===========================================================================

namespace {

// A student without a value of its own takes its main group's.
const TRyhma* VakriBaseOppilaanRyhma(const TResurssi* Res) {
  return Res->Tyyppi() == vakrityyppi::Oppilas ? Res->MainRyhma() : nullptr;
}

}  // namespace

QString TResurssi::KustannusPaikka() const {
  // The resource's own value wins whenever it is not empty. Only students inherit, so for other
  // types, or for a student without a main group, an empty value stays empty.
  if (FKustannusPaikka.isEmpty())
    if (const TRyhma* g = VakriBaseOppilaanRyhma(this)) return g->KustannusPaikka();
  return FKustannusPaikka;
}

QString TResurssi::Laskutunniste1() const {
  if (FLaskutunniste1.isEmpty())
    if (const TRyhma* g = VakriBaseOppilaanRyhma(this)) return g->Laskutunniste1();
  return FLaskutunniste1;
}

QString TResurssi::Laskutunniste2() const {
  if (FLaskutunniste2.isEmpty())
    if (const TRyhma* g = VakriBaseOppilaanRyhma(this)) return g->Laskutunniste2();
  return FLaskutunniste2;
}

QString TResurssi::KouluNimi() const {
  // Only a main group that is a TLuokka can supply a school name; with any other kind of group the
  // student's empty value is returned.
  if (FKouluNimi.isEmpty())
    if (const auto* l = dynamic_cast<const TLuokka*>(VakriBaseOppilaanRyhma(this))) return l->KouluNimi();
  return FKouluNimi;
}

void TResurssi::AnnounceChange() {
  // Cached targets are dropped before the change is announced, so listeners that read them do not
  // see old sums. This also deletes the types made by CreateToisenKoulunTALaji, so pointers to
  // them must not be kept across a change.
  ClearTavoiteTuntimaarat();
  TVakriBaseClass::AnnounceChange();
}

QString TResurssi::LkCaption() const { return QString(); }

QString TResurssi::LkLongCaption() const { return QString(); }

QString TResurssi::SukupuoliStr() const {
  switch (FSukupuoli) {
    case 1: return LocText(3901, QStringLiteral("Mies"));
    case 2: return LocText(3900, QStringLiteral("Nainen"));
    default: return QString();
  }
}

QString TResurssi::Laskutunniste(const TVakriLaskuTunnisteet& Osat, const QString& Erotin) const {
  // Uses the getters, so a student's missing parts come from the main group.
  // ResurssinLaskutunniste reads the fields directly and shows only what is stored on the resource
  // itself.
  const QString k = KustannusPaikka();
  const QString l1 = Laskutunniste1();
  const QString l2 = Laskutunniste2();
  return JoinLaskutunniste({{kp, &k}, {tun1, &l1}, {tun2, &l2}}, Osat, Erotin);
}

QString TResurssi::ResurssinLaskutunniste(const TVakriLaskuTunnisteet& Osat, const QString& Erotin) const {
  return JoinLaskutunniste({{kp, &FKustannusPaikka}, {tun1, &FLaskutunniste1}, {tun2, &FLaskutunniste2}}, Osat, Erotin);
}

// Returns a new list that the caller must delete. Names are unique and follow the school's
// collation, or the Finnish one without a school. The comparer holds a plain pointer to the
// school, so the list must not be sorted after the school is gone.
TSafeStringList* TResurssi::TALajitLista() const {
  auto* l = new TSafeStringList();
  const TVakriKoulu* k = FKoulu;
  l->SetOnSortCompare([k](const QString& a, const QString& b) {
    return k ? k->CompareString(a, b) : CompareTextFi(a, b);
  });
  for (int i = 0; i < FTALajit->Count(); ++i) l->SortAddUnique(VakriOlioAs<TTALaji>(FTALajit.get(), i)->Nimi());
  return l;
}

TTALaji* TResurssi::FindTALaji(const QString& Nimi) const {
  for (int i = 0; i < FTALajit->Count(); ++i) {
    auto* t = VakriOlioAs<TTALaji>(FTALajit.get(), i);
    // The match is exact and case-sensitive, unlike the comparison that orders the list.
    if (t->Nimi() == Nimi) return t;
    // An empty name is compared with the first type only.
    if (Nimi.isEmpty()) return nullptr;
  }
  return nullptr;
}

TToisenTALaji* TResurssi::CreateToisenKoulunTALaji(const TVakriKoulu* Koulu, const QString& Nimi) {
  auto* t = new TToisenTALaji();
  // The name is set before the insertion below because the sorted list compares by name.
  t->SetNimi(Nimi);
  // The cast gives null when this resource is not a teacher, so only teachers are linked to the
  // type.
  t->SetOpettaja(dynamic_cast<TOpettaja*>(this));
  if (Koulu) {
    t->SetKouluId(Koulu->KouluId());
    t->SetKouluNimi(Koulu->Kuvaus());
  }
  FTALajit->SortAdd(VakriItem(t));
  if (!FToisenTALajit) FToisenTALajit = std::make_unique<TSafeTList>();
  // The second list records which entries of FTALajit this resource must delete itself. The
  // returned pointer stays owned by the resource and lives until the targets are next cleared.
  FToisenTALajit->Add(VakriItem(t));
  return t;
}

TToisenTALaji* TResurssi::CreateToisenKoulunTALaji(const TVakriKoulu* Koulu, const TTALaji* TALaji) {
  TToisenTALaji* t = CreateToisenKoulunTALaji(Koulu, TALaji->Nimi());
  t->Kloonaa(TALaji);
  return t;
}

void TResurssi::ClearTavoiteTuntimaarat() {
  VapautaToisenKoulunTALajit();
  FTuntimaara->Tavoite()->Clear();
}

void TResurssi::ClearToteutuneetTuntimaarat() {
  FTuntimaara->Huojennus()->Clear();
  FTuntimaara->Toteutunut()->Clear();
  // Realised hours and reliefs are kept both on the resource and on each of its work-time types,
  // so both levels are reset together; targets are left alone.
  for (int i = 0; i < FTALajit->Count(); ++i) {
    TTuntimaarat* t = VakriOlioAs<TTALaji>(FTALajit.get(), i)->Tuntimaara();
    t->Toteutunut()->Clear();
    t->Huojennus()->Clear();
  }
}

void TResurssi::UpdateTavoite(TObject* Sender) {
  (void)Sender;
  TTavoiteTuntimaaraJako* tavoite = FTuntimaara->TavoiteSellaan();
  const QString opetus = FKoulu ? FKoulu->TALajiCaption() : TALajiNimiCaption(QString());
  // The earlier result is reused while its total is positive and the school's caption for teaching
  // is unchanged. A zero total is worked out again on each call.
  if (tavoite->Yhteensa() > 0 && FTALajiTavoiteOpetus == opetus) return;
  FTALajiTavoiteOpetus = opetus;
  tavoite->Clear();
  if (FKokonaistyoaika > 0) tavoite->Inc(FKokonaistyoaika, tmmKaikki);
  if (FMuuTyoaika > 0) tavoite->Inc(FMuuTyoaika, tmmMuuTyo);
  // When both figures are given on the resource, the work-time types have nothing to add.
  // Otherwise only the missing figure is summed from them.
  if (FKokonaistyoaika != 0 && FMuuTyoaika != 0) return;
  for (int i = 0; i < FTALajit->Count(); ++i) {
    auto* t = VakriOlioAs<TTALaji>(FTALajit.get(), i);
    const int32_t yht = t->Tuntimaara()->Tavoite()->Yhteensa();
    // Teaching is told apart by caption, and everything else counts as other work. With 1600 as
    // total working time, no other work stored, and types of 900 for teaching and 300 for
    // planning, the total stays 1600 and other work becomes 300. Without the stored 1600 the total
    // would be 1200.
    const bool opetusta = t->Caption() == FTALajiTavoiteOpetus;
    if (FKokonaistyoaika == 0) tavoite->Inc(yht, tmmKaikki);
    if (FMuuTyoaika == 0 && !opetusta) tavoite->Inc(yht, tmmMuuTyo);
  }
}

double TResurssi::LaskeTALajienTavoiteYhteensa() const {
  double s = 0;
  for (int i = 0; i < FTALajit->Count(); ++i) {
    TTuntimaarat* t = VakriOlioAs<TTALaji>(FTALajit.get(), i)->Tuntimaara();
    // Reliefs reduce the target: a type with a target of 900 and reliefs of 100 adds 800.
    s += t->Tavoite()->Yhteensa() - t->HuojennusYhteensa()->Yhteensa();
  }
  return s;
}

double TResurssi::LaskeTALajienToteutunutYhteensa() const {
  double s = 0;
  for (int i = 0; i < FTALajit->Count(); ++i)
    s += VakriOlioAs<TTALaji>(FTALajit.get(), i)->Tuntimaara()->ToteutunutYhteensa()->Yhteensa();
  return s;
}

double TResurssi::LaskePalkinTuntimaara(TPalkki* Palkki, double Minuutit) const {
  if (Minuutit <= 0 || !Palkki) return 0;
  // A virtual placement is counted through the allocation it links to, any other through the first
  // allocation of its chain. No allocation at the end of that step counts as zero.
  TPalkki* b = Palkki->IsVirtSijoitus() ? Palkki->VirtualLink : Palkki->FirstPalkki();
  if (!b) return 0;
  const TResurssi* r = this;
  // An allocation in another school knows that school's record of the same person, so the record
  // is looked up there by identifier.
  if (b->Koulu() != FKoulu) r = b->Koulu() ? b->Koulu()->FindResurssi(FTunnistus, 0) : nullptr;
  if (!r) return 0;
  const bool muuTaiHenk = [](uint8_t t) { return t == vakrityyppi::MuuResurssi || t == vakrityyppi::Henkilokunta; }(FTyyppi);
  const bool rMuuTaiHenk = r->Tyyppi() == vakrityyppi::MuuResurssi || r->Tyyppi() == vakrityyppi::Henkilokunta;
  // The record found must be of the same type, except that staff and other resources are accepted
  // for each other.
  if (r->Tyyppi() != FTyyppi && !(muuTaiHenk && rMuuTaiHenk)) return 0;
  TPalkki* oma = b->ResurssinPalkki(r, 0);
  if (!oma || !oma->LasketaanLaajuuksiin(nullptr)) return 0;
  // The result is all or nothing: the minutes given come back unchanged or the answer is zero.
  return Minuutit;
}

// Unlike the base caption this leaves out the abbreviation, which for students can be the "EXT"
// mark.
QString TOppilas::Caption() const { return FNimi + QLatin1Char(' ') + FNimi2; }

QString TOppilas::LkCaption() const {
  if (FMainRyhma) return FMainRyhma->Caption();
  if (IsUlkopuolinen()) return FToisenLuokka;
  return QString();
}

QString TOppilas::LkLongCaption() const {
  const uint8_t f = FKoulu ? FKoulu->LuokkaNimiFormat() : 1;
  if (const auto* l = dynamic_cast<const TLuokka*>(FMainRyhma)) {
    const QString a = l->Lyhenne();
    const QString d = l->Selite();
    const QString s = l->KouluNimi();
    QString t;
    switch (f) {
      case 0: case 1: t = a; break;
      case 2: t = (a + QLatin1Char(' ') + d).trimmed(); break;
      case 3: t = (s + QLatin1Char(' ') + a).trimmed(); break;
      case 4: t = (s + QLatin1Char(' ') + a + QLatin1Char(' ') + d).trimmed(); break;
      default: break;
    }
    if (t.isEmpty()) t = a;
    if (t.isEmpty()) t = d;
    if (t.isEmpty()) t = KouluNimi();
    if (t.isEmpty()) t = QStringLiteral("???");
    return t;
  }
  if (IsUlkopuolinen()) {
    // An outside student has no class object, so the stored class name is used, with the school
    // name in front only in formats 3 and 4.
    if (f < 3) return FToisenLuokka;
    if (f <= 4) return (FKouluNimi + QLatin1Char(' ') + FToisenLuokka).trimmed();
    return QString();
  }
  return (f == 3 || f == 4) ? FKouluNimi : QString();
}

QString TOppilas::LongCaption() const { return LkLongCaption() + QLatin1Char(' ') + Caption(); }

QString TOppilas::LyhCaption() const { return LkCaption() + QLatin1Char(' ') + Caption(); }

void TOppilas::AddVvt(TMurtoLuku Vvt, TLaskentaTila Moodi) {
  const double v = MurtoToFloat(Vvt);
  // Sums are kept unrounded and rounded only when read, so rounding errors do not build up. Each
  // call adds to the total, but only placed units add to the placed sum. ClearVvt must come before
  // a new round of counting.
  FVvtYhteensa += v;
  if (Moodi == TLaskentaTila::Sijoitettu) FVvtSijoitettu += v;
}

void TOppilas::ClearVvt() {
  FVvtSijoitettu = 0;
  FVvtYhteensa = 0;
}

double TOppilas::VvtSijoitettu() const { return RoundToDecimals(FVvtSijoitettu, FVvtDesimaalit); }

double TOppilas::VvtYhteensa() const { return RoundToDecimals(FVvtYhteensa, FVvtDesimaalit); }

// Subtracts the rounded figures so that the three displayed values agree. With one decimal, a
// total of 10.04 and 3.46 placed show as 10.0 and 3.5, leaving 6.5; the raw difference 6.58 would
// show as 6.6.
double TOppilas::VvtSijoittamatta() const { return RoundToDecimals(VvtYhteensa() - VvtSijoitettu(), FVvtDesimaalit); }

double TOppilas::VvtKurssiValinnat() const {
  double s = 0;
  if (FKoulu)
    for (int i = 0; i < FKoulu->Kurssit()->Count(); ++i) {
      auto* k = VakriOlioAs<TKurssi>(FKoulu->Kurssit(), i);
      // Counts the courses that have this student among their choices, placed or not, by scanning
      // the school's courses on each call. It does not touch the sums kept by AddVvt.
      if (k->Valinnat()->IndexOf(VakriItem(const_cast<TOppilas*>(this))) >= 0) s += MurtoToFloat(k->Vvt());
    }
  return RoundToDecimals(s, FVvtDesimaalit);
}

// The caller deletes the returned list but not the groups in it. It is empty, never null, when the
// student has no school.
TSafeTList* TOppilas::OppilaanRyhmat() const {
  auto* l = new TSafeTList();
  if (!FKoulu) return l;
  TSafeTList* ryhmat = FKoulu->Ryhmat();
  for (int i = 0; i < ryhmat->Count(); ++i) {
    auto* g = VakriOlioAs<TRyhma>(ryhmat, i);
    if (g->Tyyppi() == vakrityyppi::Ryhma && g != FMainRyhma && g->OppilasExists(this)) l->Add(VakriItem(g));
  }
  return l;
}

int32_t TOppilas::RyhmaCount() const {
  int32_t n = 0;
  if (!FKoulu) return n;
  TSafeTList* ryhmat = FKoulu->Ryhmat();
  for (int i = 0; i < ryhmat->Count(); ++i) {
    auto* g = VakriOlioAs<TRyhma>(ryhmat, i);
    // Groups of any type count here, while OppilaanRyhmat takes only those of type Ryhma, so this
    // number can be larger than that list.
    if (g != FMainRyhma && g->OppilasExists(this)) ++n;
  }
  return n;
}

// ===========================================================================
// Rooms, teachers, staff, classes
// ===========================================================================

namespace {

// Zero and negative days mean that no date is set and give an empty text, which TyosuhdePvmCaption
// relies on.
QString VakriBasePvmTeksti(int32_t Pvm) {
  return Pvm > 0 ? FormatDateTime(QStringLiteral("dd\".\"mm\".\"yyyy"), Pvm) : QString();
}

// Position of the first "#" when the identifier is "H" + number + "#".
int VakriBaseHuoneNumeronLoppu(const QString& Tunnistus, int32_t KorttiNro) {
  if (!Tunnistus.startsWith(QLatin1Char('H'))) return -1;
  const int risuaita = Tunnistus.indexOf(QLatin1Char('#'));
  if (risuaita < 0) return -1;
  // The number must match the card exactly as text. For card 12, "H12#A" gives 3, the index of the
  // "#", while "H012#A" and "H#A" give -1.
  return Tunnistus.mid(1, risuaita - 1) == QString::number(KorttiNro) ? risuaita : -1;
}

}  // namespace

TMurtoLuku TOpettaja::OpetustyoViikot() const {
  // A zero numerator means the teacher has no value of their own; then the school's weeks apply,
  // or 38 without a school.
  if (MurtoNumerator(FOpetustyoViikot) != 0) return FOpetustyoViikot;
  return FKoulu ? FKoulu->OpetustyoViikot() : MakeMurto(38, 1, false);
}

QString TOpettaja::TyosuhdeCaption() const {
  switch (FTyosuhde) {
    case 1: return LocText(8821, QStringLiteral("Opetusvelvollisuus"));
    case 2: return LocText(8822, QStringLiteral("Kokonaistyöaika"));
    case 3: return LocText(8823, QStringLiteral("Osa-aikainen"));
    default: return QString();
  }
}

QString TOpettaja::TyosuhdeLongCaption() const {
  QString s = TyosuhdeCaption();
  if (FTuntiOpe) {
    const QString t = QLatin1Char('(') + LocText(3484, QStringLiteral("Tuntiopettaja")) + QLatin1Char(')');
    // The hourly-teacher note follows the employment type in brackets, or stands alone when no
    // type is set.
    s = s.isEmpty() ? t : s + QLatin1Char(' ') + t;
  }
  return s;
}

QString TOpettaja::TyosuhdePvmCaption() const {
  QString alku = VakriBasePvmTeksti(FTyosuhdeAlk);
  const QString loppu = VakriBasePvmTeksti(FTyosuhdeLop);
  if (!alku.isEmpty() && !loppu.isEmpty()) {
    // When both dates fall in the same year, the year is cut from the start, leaving its last dot:
    // 01.08.2024 and 31.12.2024 are shown as "01.08. - 31.12.2024".
    if (alku.right(4) == loppu.right(4)) alku.chop(4);
    return Format(QStringLiteral("%s %s - %s"), {LocText(8824, QStringLiteral("Töissä")), alku, loppu});
  }
  if (!alku.isEmpty()) return Format(QStringLiteral("%s %s"), {LocText(8825, QStringLiteral("Työsuhde alkaa")), alku});
  if (!loppu.isEmpty())
    return Format(QStringLiteral("%s %s"), {LocText(8826, QStringLiteral("Työsuhde loppuu")), loppu});
  return QString();
}

QString TOpettaja::OpetustyoViikotCaption() const {
  const TMurtoLuku koulun = FKoulu ? FKoulu->OpetustyoViikot() : MakeMurto(38, 1, false);
  const TMurtoLuku omat = OpetustyoViikot();
  // The caption is shown only for a teacher whose weeks differ from the school's; equal values
  // give an empty text.
  if (MurtoEquals(omat, koulun)) return QString();
  return Format(QStringLiteral("%s: %s"), {LocText(8178, QStringLiteral("Opetustyöviikot")), MurtoToStr(omat)});
}

bool TOpettaja::IsTyosuhteessa(int32_t Pvm) const {
  if (Pvm <= 0) return true;
  // Both end days belong to the employment, and an unset end leaves that side open. A query
  // without a date is always answered with true.
  return (FTyosuhdeAlk <= 0 || Pvm >= FTyosuhdeAlk) && (FTyosuhdeLop <= 0 || Pvm <= FTyosuhdeLop);
}

QString TOpettaja::MuutResurssitCaption() const {
  QStringList osat;
  for (int i = 0; i < FMuutResurssit->Count(); ++i) osat << O(FMuutResurssit->Items(i))->LyhCaption();
  return osat.join(QLatin1Char('/'));
}

// Returns a new row that the caller must delete. It is never null: whatever does not count gives a
// row that nothing has been added to.
TTuntimaaraRivi* TOpettaja::LaskePalkinTyomaara(TPalkki* Palkki, double Minuutit, bool Anonyymi) const {
  auto rivi = std::make_unique<TTuntimaaraRivi>();
  if (Minuutit == 0 || !Palkki) return rivi.release();
  TPalkki* p = (Palkki->IsVirtSijoitus() && Palkki->VirtualLink) ? Palkki->VirtualLink : Palkki;
  const TResurssi* r = nullptr;
  if (!Anonyymi) {
    if (p->Koulu() == FKoulu)
      r = this;
    else if (p->Koulu())
      r = p->Koulu()->FindResurssi(FTunnistus, 0);
    // An anonymous calculation skips the lookup and goes on with r as null. Otherwise the
    // allocation's school must know this identifier as a teacher, or nothing is counted.
    if (!r || r->Tyyppi() != vakrityyppi::Opettaja) return rivi.release();
  }
  TPalkki* b = Anonyymi ? p : p->ResurssinPalkki(r, 0);
  if (!b || !b->LasketaanTyomaariin(r)) return rivi.release();
  // Teaching in a period whose calculated length is not positive gives no workload. Teaching
  // without a period, and work other than teaching, pass this test.
  if (b->IsOpetusta() && b->Jakso() && !MurtoIsPositive(b->Jakso()->LaskennallinenPituus())) return rivi.release();

  const TKurssiTyyppi* k = b->KurssiTyyppi(r, false);
  // Coefficients stay fractions: minutes x numerator / denominator is exact
  // whenever the result is whole. A coefficient never stored counts nothing;
  // the zero fraction counts as 1.
  struct Kerroin {
    double N = 0;
    double D = 1;
  };
  auto arvo = [](TMurtoLuku m) {
    Kerroin c;
    if (m == MurtoEmpty()) return c;
    int64_t n = 0, d = 1;
    MurtoParts(m, n, d);
    c.N = static_cast<double>(n);
    c.D = d > 0 ? static_cast<double>(d) : 1.0;
    return c;
  };
  auto kerroin = [&arvo](TMurtoLuku m) {
    if (m != MurtoEmpty() && MurtoIsZero(m)) return Kerroin{1, 1};
    return arvo(m);
  };
  Kerroin t;
  Kerroin m;
  // The main coefficient goes through kerroin, where a stored zero means 1, and the secondary one
  // through arvo, where zero means none. For teaching the main one is the teaching coefficient,
  // for other work the side-work one.
  if (b->IsOpetusta()) {
    if (k) {
      t = kerroin(k->OpetusTyoKerroin());
      const auto* ope = dynamic_cast<const TOpettaja*>(r);
      // A teacher paid by the hour gets no side work on top of teaching from this coefficient. An
      // anonymous calculation has no such teacher and includes it.
      if (Anonyymi || !ope || !ope->TuntiOpe()) m = arvo(k->OheisTyoKerroin());
    } else {
      t = Kerroin{1, 1};
    }
  } else {
    if (k) {
      m = kerroin(k->OheisTyoKerroin());
      t = arvo(k->OpetusTyoKerroin());
    } else {
      m = Kerroin{1, 1};
    }
  }
  // Multiplying before dividing keeps whole results exact: 90 minutes with the coefficient 3/2
  // gives 270 / 2 = 135.
  double opetus = Minuutit * t.N / t.D;
  double muu = Minuutit * m.N / m.D;

  if (k && k->HuomioiOppilasmaaraLaskennassa()) {
    const int32_t n = b->ManualOppCount(r, false, false);
    if (n > 0) {
      TMurtoLuku h = k->LahiopetusPerOv();
      // Without contact hours on the course type, the default length of this teacher's own school
      // is used, not that of the allocation's school.
      if (!MurtoIsPositive(h)) h = FKoulu ? FKoulu->GetDefaultLaskennallinenPituus() : MurtoEmpty();
      // w = Minuutit / (h x 60) study weeks. No contact hours and no default
      // length make h zero: the per-student part then adds nothing rather
      // than dividing by zero.
      if (MurtoIsPositive(h) && Minuutit > 0) {
        const Kerroin hk = arvo(h);
        const Kerroin opp = arvo(k->OpetustyoPerOppilas());
        const Kerroin oheis = arvo(k->OheistyoPerOppilas());
        // w x n x hours x 60 = Minuutit x hD x n x hoursN / (hN x hoursD).
        opetus += Minuutit * hk.D * n * opp.N / (hk.N * opp.D);
        muu += Minuutit * hk.D * n * oheis.N / (hk.N * oheis.D);
      }
    }
  }
  rivi->Yhteensa = opetus + muu;
  rivi->Opetus = opetus;
  rivi->MuuTyo = muu;
  rivi->TALaji = b->TALaji(r, true);
  return rivi.release();
}

double TOpettaja::LaskePalkinTyomaara(TPalkki* Palkki, double Minuutit, TTuntimaaraMoodi Moodi, bool Anonyymi) const {
  // The row from the other overload is owned here and freed on return, whichever figure is picked.
  std::unique_ptr<TTuntimaaraRivi> rivi(LaskePalkinTyomaara(Palkki, Minuutit, Anonyymi));
  switch (Moodi) {
    case tmmKaikki: return rivi->Yhteensa;
    case tmmMuuTyo: return rivi->MuuTyo;
    case tmmOpetus: return rivi->Opetus;
    default: return 0;
  }
}

void THuone::SetTunnistus(const QString& value) {
  if (value != FTunnistus) FTunnistus = value;
  // The weak flag is worked out even when the identifier is unchanged, because it also depends on
  // the card number.
  TarkistaWeakTunnistus();
}

bool THuone::TarkistaWeakTunnistus() {
  FWeakTunnistus = FTunnistus.startsWith(QLatin1String("H#")) || FTunnistus.startsWith(QLatin1String("#3/")) ||
                   (FTunnistus.size() <= 14 && !SelkarKorttiNroAndTunnus());
  return FWeakTunnistus;
}

bool THuone::SelkarKorttiNroAndTunnus() const { return VakriBaseHuoneNumeronLoppu(FTunnistus, FSelkarKorttiNro) >= 0; }

void THuone::ChangeSelkarKorttiNroAndTunnus(int32_t KNro) {
  const int loppu = VakriBaseHuoneNumeronLoppu(FTunnistus, FSelkarKorttiNro);
  if (loppu >= 0) {
    // Only the number between "H" and "#" is replaced, and the rest is kept from the "#" on: with
    // card 12 changing to 15, "H12#A" becomes "H15#A". Identifiers not built from the old card
    // number are left alone.
    const QString uusi = QLatin1Char('H') + QString::number(KNro) + FTunnistus.mid(loppu);
    if (uusi != FTunnistus) {
      try {
        ChangeTunnistus(uusi);
      } catch (const Exception&) {
        // The card number is set even when the identifier could not change.
      }
    }
  }
  FSelkarKorttiNro = KNro;
}

TLuokka::TLuokka() : FTuntimaara(std::make_unique<TTuntimaarat>()) {}

TLuokka::~TLuokka() = default;

QString TLuokka::Caption() const {
  // The first non-empty of abbreviation, description and school name is used, so a class always
  // has some visible caption.
  if (!FLyhenne.isEmpty()) return FLyhenne;
  if (!FSelite.isEmpty()) return FSelite;
  if (!FKouluNimi.isEmpty()) return FKouluNimi;
  return QStringLiteral("???");
}

QString TLuokka::LyhCaption() const { return Caption(); }

QString TLuokka::LongCaption() const {
  QString t;
  // The formats mean the same as in TOppilas::LkLongCaption, so a change to one belongs in the
  // other too. Without a school, format 1 applies.
  switch (FKoulu ? FKoulu->LuokkaNimiFormat() : 1) {
    case 0: case 1: t = FLyhenne; break;
    case 2: t = (FLyhenne + QLatin1Char(' ') + FSelite).trimmed(); break;
    case 3: t = (FKouluNimi + QLatin1Char(' ') + FLyhenne).trimmed(); break;
    case 4: t = (FKouluNimi + QLatin1Char(' ') + FLyhenne + QLatin1Char(' ') + FSelite).trimmed(); break;
    default: break;
  }
  if (t.isEmpty()) t = FLyhenne;
  if (t.isEmpty()) t = FSelite;
  // Commas are removed only when the school name stands in for the whole caption, not when it is
  // joined to other parts by the format.
  if (t.isEmpty()) t = QString(FKouluNimi).remove(QLatin1Char(','));
  if (t.isEmpty()) t = QStringLiteral("???");
  return t;
}

void TLuokka::FindTunnisteet(TResTunnisteet& Tunnisteet) const {
  Tunnisteet.clear();
  // A class is identified by its students, so the list holds their identifiers in list order, and
  // a class without students gives an empty list.
  for (int i = 0; i < FOppResurssit->Count(); ++i)
    Tunnisteet.push_back(VakriOlioAs<TCustomResurssi>(FOppResurssit.get(), i)->Tunnistus());
}

// A manually entered count overrides the real one, and zero means that the students are counted. A
// class therefore cannot be set by hand to have no students.
int32_t TLuokka::OppilasLkm() const { return FManualOppLkm != 0 ? FManualOppLkm : OppCount(false); }

void TLuokka::AnnounceChangeLuokittaisetRyhmat() {
  if (!FKoulu) return;
  TSafeTList* ryhmat = FKoulu->Ryhmat();
  for (int i = 0; i < ryhmat->Count(); ++i) {
    auto* g = VakriOlioAs<TRyhma>(ryhmat, i);
    // Only groups with a positive ArvKirjaKortti that name this class are told of the change;
    // other groups get no announcement from here.
    if (g->ArvKirjaKortti() > 0 && ListaSisaltaa(g->NimetytRyhmat(), this)) g->AnnounceChange();
  }
}
