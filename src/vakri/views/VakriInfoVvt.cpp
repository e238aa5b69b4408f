// Weekly-hour lists and the teachers' and students' load panels.
#include <QtEndian>
#include <algorithm>
#include <tuple>
#include <climits>

#include "Utils/Collation.h"
#include "Utils/Locale.h"
#include "Utils/Log.h"
#include "platform/Format.h"
#include "vakri/model/VakriBase.h"
#include "vakri/views/VakriInfo.h"

namespace {

const TColor InfoHarmaa = 0x808080;

QString VvtTeksti(TMurtoLuku Vvt) { return MurtoDesimaaleina(Vvt, 1); }

}  // namespace

// Rounds the fraction in whole numbers, half away from zero, so no binary error can tip a tie.
// With 5/4 and one decimal, q is 50 and (100 + 4) / 8 gives 13, shown as 1.3. Two or more decimals
// mean hundredths, anything less tenths.
QString MurtoDesimaaleina(TMurtoLuku M, int Desimaalit) {
  int64_t n = 0, d = 0;
  MurtoParts(M, n, d);
  const int64_t k = Desimaalit >= 2 ? 100 : 10;
  // A denominator that is zero or negative is shown as 0 and never reaches the division.
  if (d <= 0) return FormatFloat(QStringLiteral("0"), 0.0);
  // The wider type keeps the multiplication by k, and the doubling on the next line, from
  // overflowing 64 bits.
  const __int128 q = static_cast<__int128>(n < 0 ? -n : n) * k;
  int64_t r = static_cast<int64_t>((2 * q + d) / (2 * static_cast<__int128>(d)));
  // The sign returns after rounding, so -5/4 gives -1.3 as the mirror of 1.3.
  if (n < 0) r = -r;
  return FormatFloat(k == 100 ? QStringLiteral("0.##") : QStringLiteral("0.#"), static_cast<double>(r) / k);
}

// ===========================================================================
// TResurssiVvt
// ===========================================================================

QByteArray TResurssiVvt::Avain(const TVakriBaseClass* Resurssi, const TJakso* Jakso) {
  // The key is the resource's index bytes, a three-byte separator and the period's index bytes, if
  // there is a period. SortResurssit reads the parts at fixed offsets, so a change in this layout
  // must be made there too.
  QByteArray k = OlioIdxBuf(Resurssi);
  k += "<@>";
  if (Jakso) k += OlioIdxBuf(Jakso);
  return k;
}

// Sets the identity and the key together, since the key has to match the resource and period it
// was built from.
void TResurssiVvt::Insert(TCustomResurssi* Resurssi, TJakso* Jakso) {
  FResurssi = Resurssi;
  FJakso = Jakso;
  FCrc = Avain(static_cast<TVakriBaseClass*>(Resurssi), Jakso);
}

void TResurssiVvt::AddVvt(TMurtoLuku Value) { Fvvt = MurtoAdd(Fvvt, Value); }

// Compares by pointer; a null period matches just an entry without a period.
bool TResurssiVvt::IsJaksossa(const TCustomResurssi* Resurssi, const TJakso* Jakso) const {
  return FResurssi == Resurssi && FJakso == Jakso;
}

// ===========================================================================
// TResurssiVvtList
// ===========================================================================

TResurssiVvtList::TResurssiVvtList()
    : FResurssit(std::make_unique<TSafeTList>()), FResurssitCrc(std::make_unique<TSafeTList>()) {}

TResurssiVvtList::~TResurssiVvtList() { Clear(); }

// The base fill only empties the list. The derived fills call it first, so totals do not pile up
// from one fill to the next.
void TResurssiVvtList::FillData() { Clear(); }

void TResurssiVvtList::Clear() {
  // The key list owns the entries. The display list and the index hold the same pointers, so
  // entries are deleted through this list alone and the other two are just emptied.
  for (int i = 0; i < FResurssitCrc->Count(); ++i) delete static_cast<TResurssiVvt*>(FResurssitCrc->Items(i));
  FResurssitCrc->Clear();
  FResurssit->Clear();
  FHakemisto.clear();
  FCrcJarjestetty = true;
}

void TResurssiVvtList::AddResurssiVvt(TCustomResurssi* Resurssi, TJakso* Jakso, TMurtoLuku Value) {
  // Found through the index of resource and period; a new entry goes to the
  // key list, which is put in key order when the fill ends.
  const QPair<const void*, const void*> haku(Resurssi, Jakso);
  TResurssiVvt* e = FHakemisto.value(haku, nullptr);
  if (!e) {
    e = new TResurssiVvt();
    e->Insert(Resurssi, Jakso);
    FEtsittavaCrc = e->Crc();
    FResurssitCrc->Add(e);
    FHakemisto.insert(haku, e);
    FCrcJarjestetty = false;
  }
  // A value of zero still leaves an entry behind, which the teacher list uses to show people
  // without hours.
  e->AddVvt(Value);
}

// A bar with a period is scaled by FKerroin. One without a period uses the school's default period
// system: contact teaching is multiplied by the computational length, other bars are divided by
// the factor. A missing bar, school or period system gives zero.
TMurtoLuku TResurssiVvtList::PalkinVvt(TPalkki* Palkki) const {
  if (!Palkki) return MurtoZero();
  if (Palkki->Jakso()) return MurtoMul(Palkki->Vvt(), FKerroin);
  TVakriKoulu* k = Palkki->Koulu();
  TJaksoJarj* jj = k ? k->DefaultJaksoJarj() : nullptr;
  if (!jj) return MurtoZero();
  if (Palkki->IsLahiopetus()) return MurtoMul(Palkki->Vvt(), jj->LaskennallinenPituus());
  const TMurtoLuku kerroin = jj->JaksottamattaKerroin();
  // A period system without a factor gives no hours rather than a fault.
  if (MurtoIsZero(kerroin)) return MurtoZero();
  return MurtoDiv(Palkki->Vvt(), kerroin);
}

namespace {

// Hours, then a period before none, then the later start first; 0 on a tie.
int VertaaTunnitJaJakso(const TResurssiVvt* A, const TResurssiVvt* B) {
  if (MurtoLess(A->vvt(), B->vvt())) return -1;
  if (MurtoGreater(A->vvt(), B->vvt())) return 1;
  if (A->Jakso() != B->Jakso()) {
    if (!A->Jakso()) return 1;
    if (!B->Jakso()) return -1;
    const int32_t a = A->Jakso()->JaksoAlkaa(), b = B->Jakso()->JaksoAlkaa();
    if (a != b) return a > b ? -1 : 1;
  }
  return 0;
}

}  // namespace

// Gives ascending order of hours with names descending, because the table reads the list from the
// end. On screen the most hours come first and, on equal hours, entries without a period, then
// earlier periods, then names in alphabetical order. The second sort in SortResurssit applies the
// same rules and must be changed together with this.
int TResurssiVvtList::VertaaNaytto(const TResurssiVvt* A, const TResurssiVvt* B) {
  const int c = VertaaTunnitJaJakso(A, B);
  if (c != 0) return c;
  const QString ca = static_cast<const TVakriBaseClass*>(A->Resurssi())->LongCaption();
  const QString cb = static_cast<const TVakriBaseClass*>(B->Resurssi())->LongCaption();
  const int n = CompareTextFi(cb, ca);
  return n < 0 ? -1 : (n > 0 ? 1 : 0);
}

// Sorts twice: first by key, which fixes an order independent of how entries were added, then by
// display order with the key position as the last tie-break. The display list is filled here and
// nowhere else in the class.
void TResurssiVvtList::SortResurssit() {
  // Each entry's sort values are read once, not once per comparison.
  struct TAvain {
    TResurssiVvt* E;
    // The key in byte order: the index bytes, then whether a period
    // follows (a key without one is a prefix, so it comes first), then the
    // period's bytes.
    uint32_t Res;
    // Tells a missing period from a period whose index bytes are all zero, as Jak is 0 in both
    // cases.
    bool OnJakso;
    uint32_t Jak;
    double Tunnit;
    int32_t Alkaa;     // period start; INT32_MIN for no period
    int Nro;
    QString Nimi;
  };
  const int n = FResurssitCrc->Count();
  std::vector<TAvain> a;
  a.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    auto* e = static_cast<TResurssiVvt*>(FResurssitCrc->Items(i));
    // Reading the bytes as big-endian makes number order equal byte order on any machine: 00 00 01
    // 00 is 256 and sorts after 00 00 00 FF, which is 255.
    const uint32_t r = qFromBigEndian<uint32_t>(reinterpret_cast<const uchar*>(e->Crc().constData()));
    // Offset 7 skips four index bytes and the three-byte separator; it is read only when there is
    // a period, as the key otherwise ends there.
    const uint32_t j = e->Jakso() ? qFromBigEndian<uint32_t>(reinterpret_cast<const uchar*>(e->Crc().constData() + 7))
                                  : 0;
    a.push_back({e, r, e->Jakso() != nullptr, j, MurtoToFloat(e->vvt()),
                 e->Jakso() ? e->Jakso()->JaksoAlkaa() : INT32_MIN, 0, QString()});
  }
  if (!FCrcJarjestetty) {
    std::sort(a.begin(), a.end(), [](const TAvain& x, const TAvain& y) {
      return std::tie(x.Res, x.OnJakso, x.Jak) < std::tie(y.Res, y.OnJakso, y.Jak);
    });
    for (int i = 0; i < n; ++i) FResurssitCrc->SetItems(i, a[static_cast<size_t>(i)].E);
    FCrcJarjestetty = true;
  }
  for (int i = 0; i < n; ++i) {
    TAvain& x = a[static_cast<size_t>(i)];
    // The number is given after the key sort, so it stands for the place in key order. std::sort
    // is not stable and would otherwise leave equal entries in arbitrary order.
    x.Nro = i;
    x.Nimi = static_cast<const TVakriBaseClass*>(x.E->Resurssi())->LongCaption();
  }
  // Equal entries keep key order, as inserting each after its equals does.
  std::sort(a.begin(), a.end(), [](const TAvain& x, const TAvain& y) {
    // The doubles settle most comparisons cheaply. Two different fractions can round to the same
    // double, and then the exact comparison decides.
    if (x.Tunnit != y.Tunnit || !MurtoEquals(x.E->vvt(), y.E->vvt())) {
      if (x.Tunnit != y.Tunnit) return x.Tunnit < y.Tunnit;
      return MurtoLess(x.E->vvt(), y.E->vvt());
    }
    if (x.Alkaa != y.Alkaa) {
      // The starts differ here, so at most one is the no-period mark. That entry goes last among
      // equal hours, although INT32_MIN would also put it there by the final comparison.
      if (x.Alkaa == INT32_MIN) return false;
      if (y.Alkaa == INT32_MIN) return true;
      return x.Alkaa > y.Alkaa;
    }
    // The swapped arguments give descending names, as in VertaaNaytto.
    const int c = CompareTextFi(y.Nimi, x.Nimi);
    if (c != 0) return c < 0;
    return x.Nro < y.Nro;
  });
  FResurssit->Clear();
  FResurssit->SetCapacity(n);
  for (TAvain& x : a) {
    // The name is stored in the entry so that the table can show it without building it again.
    x.E->SetNimi(x.Nimi);
    FResurssit->Add(x.E);
  }
}

// Each setting read here must also be in the cache key of the fills that use it; otherwise a list
// filtered under other settings would be reused. FKerroin is not needed there, since it changes
// the hours and not the selection.
bool TResurssiVvtList::PalkkiKelpaa(TPalkki* p, bool VainOpetus) const {
  if (p->KetjuPrev) return false;
  if (!p->LasketaanLaajuuksiin(nullptr)) return false;
  if (VainOpetus && !p->IsOpetusta()) return false;
  if (FVainValittuJakso) {
    // With no period chosen, this keeps just the bars without a period.
    if (p->Jakso() != FValittuJakso) return false;
  } else if (p->Jakso() && !MurtoIsPositive(p->Jakso()->LaskennallinenPituus())) {
    return false;
  }
  // A placed bar without a period passes as placed too.
  if (!p->Jakso() && FMyosJaksottamattomat) return true;
  return p->IsJaksotus() || (p->IsSijoitus() && FMyosSijoitukset);
}

namespace {

// Walks the bars through the school's list cache under Avain, calling
// Kayta for each passing bar. The cache is marked complete only after a
// pass without error; an error is logged and leaves the list empty.
template <typename Kelpaa, typename Kayta>
bool KayPalkit(TVakriKoulu* Koulu, TSafeTList* Palkit, const QByteArray& Avain, const QString& Kutsuja,
               Kelpaa kelpaa, Kayta kayta) {
  TVakriListCache* c = Koulu->ListCaches()->Cache(Avain, ctNormal);
  const bool valmis = c->IsReady();
  try {
    TSafeTList* ehdokkaat = c->Items(Palkit);
    for (int i = 0; i < ehdokkaat->Count(); ++i) {
      auto* p = VakriOlioAs<TPalkki>(ehdokkaat, i);
      // Filter is skipped when the cache is ready, so the condition is then not evaluated at all
      // and each cached bar goes straight to kayta.
      if (!valmis && !c->Filter(VakriItem(p), kelpaa(p))) continue;
      kayta(p);
    }
  } catch (const std::exception& e) {
    TLog::Error(Kutsuja, e);
    return false;
  }
  if (!valmis) c->Ready();
  return true;
}

}  // namespace

void TOpettajaVvtList::FillData() {
  TResurssiVvtList::FillData();
  if (!FKoulu || !FPalkit) return;
  bool ok = true;
  try {
    // Adds a zero entry for each teacher and period before the bars are walked. Later hours go
    // into the same entry: 0 followed by 2 leaves one row with 2, and a teacher without bars keeps
    // the zero row.
    if (MyosNollat && FJaksot) {
      TSafeTList* opet = FKoulu->Opettajat();
      for (int i = 0; i < opet->Count(); ++i) {
        auto* o = VakriOlioAs<TCustomResurssi>(opet, i);
        if (FVainValittuJakso) {
          AddResurssiVvt(o, FValittuJakso, MurtoZero());
          continue;
        }
        for (int j = 0; j < FJaksot->Count(); ++j) {
          auto* jakso = static_cast<TJakso*>(VakriOlio(FJaksot->Items(j)));
          // A null item gives an entry without a period. Periods with no positive length are left
          // out, matching PalkkiKelpaa, which refuses their bars.
          if (!jakso || MurtoIsPositive(jakso->LaskennallinenPituus())) AddResurssiVvt(o, jakso, MurtoZero());
        }
      }
    }
    const QByteArray avain = TVakriCacheParams::Init(
        QStringLiteral("TOpettajaVvtList.FillData"),
        QVariantList{VainOpetus, FVainValittuJakso, FMyosJaksottamattomat, FMyosSijoitukset, OlioIdx(FValittuJakso)});
    uint32_t edellinenCrc = 0;
    std::unique_ptr<TSafeTList> opettajat;
    ok = KayPalkit(
        FKoulu, FPalkit, avain, QStringLiteral("TOpettajaVvtList.FillData"),
        [this](TPalkki* p) { return PalkkiKelpaa(p, VainOpetus); },
        [&](TPalkki* p) {
          const TMurtoLuku h = PalkinVvt(p);
          if (!MurtoIsPositive(h)) return;
          TPalkki* lahde = p->IsVirtSijoitus() ? p->VirtualLink : p;
          if (lahde->Crc() == 0) lahde->LaskeCrc();
          // Bars in a row with the same checksum share one teacher list, which saves collecting it
          // again for each placement.
          if (!opettajat || lahde->Crc() != edellinenCrc) {
            opettajat = lahde->ResurssiListUnique(vakrityyppi::Opettaja);
            edellinenCrc = lahde->Crc();
          }
          // Each teacher gets the full hours, not a share: two teachers on a two-hour bar get 2
          // each. The period is taken from p, since a virtual placement may lie in another period
          // than the bar it links to.
          for (int i = 0; i < opettajat->Count(); ++i)
            AddResurssiVvt(VakriOlioAs<TCustomResurssi>(opettajat.get(), i), p->Jakso(), h);
        });
  } catch (const std::exception& e) {
    TLog::Error(QStringLiteral("TOpettajaVvtList.FillData"), e);
    ok = false;
  }
  // After an error the list is emptied, because partly summed hours would look like real loads.
  if (ok)
    SortResurssit();
  else
    Clear();
}

// Works like the teacher fill but adds no zero rows, so a student without passing hours does not
// appear.
void TOppilasVvtList::FillData() {
  TResurssiVvtList::FillData();
  if (!FKoulu || !FPalkit) return;
  bool ok = true;
  try {
    // The teaching-only choice is absent from this key because the filter below is given a fixed
    // false for it.
    const QByteArray avain = TVakriCacheParams::Init(
        QStringLiteral("TOppilasVvtList.FillData"),
        QVariantList{FVainValittuJakso, FMyosJaksottamattomat, FMyosSijoitukset, OlioIdx(FValittuJakso)});
    uint32_t edellinenCrc = 0;
    std::unique_ptr<TSafeTList> oppilaat;
    ok = KayPalkit(
        FKoulu, FPalkit, avain, QStringLiteral("TOppilasVvtList.FillData"),
        [this](TPalkki* p) { return PalkkiKelpaa(p, false); },
        [&](TPalkki* p) {
          const TMurtoLuku h = PalkinVvt(p);
          if (!MurtoIsPositive(h)) return;
          TPalkki* lahde = p->IsVirtSijoitus() ? p->VirtualLink : p;
          if (lahde->Crc() == 0) lahde->LaskeCrc();
          if (!oppilaat || lahde->Crc() != edellinenCrc) {
            // Students come from the linked bar for a virtual placement, and the list is reused
            // until the checksum changes.
            oppilaat = lahde->PalkinOppResurssit(false, nullptr);
            edellinenCrc = lahde->Crc();
          }
          for (int i = 0; i < oppilaat->Count(); ++i)
            AddResurssiVvt(VakriOlioAs<TCustomResurssi>(oppilaat.get(), i), p->Jakso(), h);
        });
  } catch (const std::exception& e) {
    TLog::Error(QStringLiteral("TOppilasVvtList.FillData"), e);
    ok = false;
  }
  if (ok)
    SortResurssit();
  else
    Clear();
}

// ===========================================================================
// Panels
// ===========================================================================

TCustomVvtInfoPanel::TCustomVvtInfoPanel() {
  SetColHeader(true);
  SetRowHeader(true);
}

// Copies the settings and the pointers to the bars and the period, so the clone looks at the same
// objects and not at copies.
TCustomInfoPanel* TCustomVvtInfoPanel::Kloonaa(TCustomInfoPanel* Kloonattava) {
  auto* k = static_cast<TCustomVvtInfoPanel*>(
      TCustomInfoPanel::Kloonaa(Kloonattava ? Kloonattava : new TCustomVvtInfoPanel()));
  k->FMyosSijoitukset = FMyosSijoitukset;
  k->FMyosJaksottamattomat = FMyosJaksottamattomat;
  k->FVainValittuJakso = FVainValittuJakso;
  k->FPalkit = FPalkit;
  k->FValittuJakso = FValittuJakso;
  return k;
}

// Must run before the list's FillData, which reads these settings both for choosing bars and for
// computing hours.
void TCustomVvtInfoPanel::AsetaLista(TResurssiVvtList& Lista) {
  Lista.SetKoulu(FKoulu);
  Lista.SetPalkit(FPalkit);
  Lista.SetValittuJakso(FValittuJakso);
  Lista.SetMyosSijoitukset(FMyosSijoitukset);
  Lista.SetMyosJaksottamattomat(FMyosJaksottamattomat);
  Lista.SetVainValittuJakso(FVainValittuJakso);
  // Without a school the factor is one, which leaves the hours unscaled.
  Lista.SetKerroin(FKoulu ? FKoulu->JaksotusKerroin() : MurtoOne());
}

void TCustomVvtInfoPanel::KirjoitaTaulukko(const TResurssiVvtList& Lista, const QString& Henkilo, const QString& Max,
                                           const QString& Min) {
  const int n = Lista.Count();
  // An empty list writes nothing, not even the header row.
  if (n == 0) return;
  AddCell(0, 0, QString());
  AddCell(0, 1, LocText(3725, QStringLiteral("Tun")));
  AddCell(0, 2, LocText(32, QStringLiteral("Jakso")));
  AddCell(0, 3, Henkilo, true);
  // Hour texts and period names repeat: each is made once per fill.
  QHash<TMurtoLuku, QString> tunnit;
  QHash<const TJakso*, QString> jaksot;
  for (int i = 1; i <= n; ++i) {
    // Reads the ascending list from its end: with three entries, rows 1, 2 and 3 show entries 2, 1
    // and 0.
    const TResurssiVvt* e = Lista.Entry(n - i);
    // The first row is tested first, so a single row is marked as the maximum and gets no minimum
    // mark.
    AddCell(i, 0, i == 1 ? Max : (i == n ? Min : QString()));
    const TColor v = MurtoIsZero(e->vvt()) ? InfoHarmaa : TColor(0);
    auto t = tunnit.constFind(e->vvt());
    if (t == tunnit.constEnd()) t = tunnit.insert(e->vvt(), VvtTeksti(e->vvt()));
    auto j = jaksot.constFind(e->Jakso());
    // Entries without a period share the null key, whose text is a dash.
    if (j == jaksot.constEnd()) j = jaksot.insert(e->Jakso(), e->Jakso() ? e->Jakso()->Caption() : QStringLiteral("-"));
    AddCell(i, 1, t.value(), false, v);
    AddCell(i, 2, j.value(), false, v);
    AddCell(i, 3, e->Nimi(), false, v);
  }
}

TOptVvtInfoPanel::TOptVvtInfoPanel() : FOptTunList(std::make_unique<TOpettajaVvtList>()) { FKaikkiRivit = false; }

TOptVvtInfoPanel::~TOptVvtInfoPanel() = default;

TCustomInfoPanel* TOptVvtInfoPanel::Kloonaa(TCustomInfoPanel* Kloonattava) {
  auto* k = static_cast<TOptVvtInfoPanel*>(
      TCustomVvtInfoPanel::Kloonaa(Kloonattava ? Kloonattava : new TOptVvtInfoPanel()));
  // The periods are set before the two setters, because each setter refills the clone when its
  // value differs and the fill reads FJaksot.
  k->FJaksot = FJaksot;
  k->SetMyosNollat(FMyosNollat);
  k->SetVainOpetus(FVainOpetus);
  return k;
}

void TOptVvtInfoPanel::SetMyosNollat(bool Value) {
  if (Value == FMyosNollat) return;
  FMyosNollat = Value;
  FillData();
  Print();
}

void TOptVvtInfoPanel::SetVainOpetus(bool Value) {
  if (Value == FVainOpetus) return;
  FVainOpetus = Value;
  FillData();
  Print();
}

void TOptVvtInfoPanel::FillData() {
  TCustomInfoPanel::FillData();
  if (!FPalkit) return;
  // The order matters: settings first, then the fill, then the table from the finished list.
  // Without a school the list stays empty and no table is written.
  AsetaLista(*FOptTunList);
  FOptTunList->SetJaksot(FJaksot);
  FOptTunList->MyosNollat = FMyosNollat;
  FOptTunList->VainOpetus = FVainOpetus;
  FOptTunList->FillData();
  KirjoitaTaulukko(*FOptTunList, LocText(8, QStringLiteral("Opettaja")), QStringLiteral("Max "),
                   QStringLiteral("Min "));
}

TOppVvtInfoPanel::TOppVvtInfoPanel() : FOppTunList(std::make_unique<TOppilasVvtList>()) { FKaikkiRivit = false; }

TOppVvtInfoPanel::~TOppVvtInfoPanel() = default;

TCustomInfoPanel* TOppVvtInfoPanel::Kloonaa(TCustomInfoPanel* Kloonattava) {
  // There are no settings of its own to copy; the override is needed so that the clone is created
  // as this type and gets its own student list.
  return TCustomVvtInfoPanel::Kloonaa(Kloonattava ? Kloonattava : new TOppVvtInfoPanel());
}

void TOppVvtInfoPanel::FillData() {
  TCustomInfoPanel::FillData();
  if (!FPalkit) return;
  AsetaLista(*FOppTunList);
  FOppTunList->FillData();
  KirjoitaTaulukko(*FOppTunList, LocText(33, QStringLiteral("Opiskelija")), QStringLiteral("Max  "),
                   QStringLiteral("Min  "));
}
