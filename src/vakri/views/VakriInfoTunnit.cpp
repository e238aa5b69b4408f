// The hour-frame and week-hour panels: teaching hours per class or grade.
#include <QHash>
#include <cmath>

#include "Utils/Locale.h"
#include "Utils/Log.h"
#include "platform/Format.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/engines/VakriHakijaSijoitukset.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/views/VakriInfoPaneelit.h"

namespace {

// Rounded to Decimals (half away from zero), the shortest decimal text.
QString Desimaalit(double Arvo, int Decimals) {
  // Scales up, rounds, then scales back before formatting: 2.25 with one decimal goes through 22.5
  // and 23 to 2.3.
  const double k = std::pow(10.0, Decimals);
  const double r = std::round(Arvo * k) / k;
  return FormatFloat(Decimals == 1 ? QStringLiteral("0.#") : QStringLiteral("0.##"), r);
}

// The captions a list of groups gives, group by group; each group's own
// captions are read once per fill (Muisti).
QStringList RyhmienOtsikot(const std::vector<TRyhma*>& Ryhmat, bool Asteittain, QHash<TRyhma*, QStringList>& Muisti) {
  QStringList t;
  for (TRyhma* g : Ryhmat) {
    auto m = Muisti.constFind(g);
    if (m == Muisti.constEnd()) {
      QStringList l2;
      if (Asteittain) {
        // The list is taken over here and freed at the end of the block, so its captions are
        // copied out into l2 first.
        std::unique_ptr<TSafeStringList> l(g->LkAsteList());
        for (int i = 0; i < l->Count(); ++i) l2 << l->Strings(i);
      } else {
        std::unique_ptr<TSafeTList> l(g->LkList());
        for (int i = 0; i < l->Count(); ++i) l2 << VakriOlio(l->Items(i))->Caption();
      }
      m = Muisti.insert(g, l2);
    }
    const QStringList& omat = m.value();
    // A group without captions adds a dash with no duplicate check, while real captions are added
    // once. Groups with 7A 7B, none, and 7B 7C give 7A, 7B, -, 7C.
    if (omat.isEmpty()) {
      t << QStringLiteral("-");
      continue;
    }
    for (const QString& o : omat)
      if (!t.contains(o)) t << o;
  }
  return t;
}

}  // namespace

// ===========================================================================
// TOpetusTunnitPanel
// ===========================================================================

TOpetusTunnitPanel::TOpetusTunnitPanel() { SetColHeader(true); }

// Creates the new panel when no target is given; otherwise it fills the one passed in, so that a
// derived class can send its own object down the chain. The cast relies on the base handing the
// same object back.
TCustomInfoPanel* TOpetusTunnitPanel::Kloonaa(TCustomInfoPanel* Kloonattava) {
  auto* k = static_cast<TOpetusTunnitPanel*>(
      TCustomInfoPanel::Kloonaa(Kloonattava ? Kloonattava : new TOpetusTunnitPanel()));
  k->FJakso = FJakso;
  k->FHaetut = FHaetut;
  // Goes through the setter, after the period is in place, because a differing value refills and
  // prints the clone at once.
  k->SetLkAsteittain(FLkAsteittan);
  return k;
}

void TOpetusTunnitPanel::SetLkAsteittain(bool Value) {
  if (Value == FLkAsteittan) return;
  FLkAsteittan = Value;
  FillData();
  Print();
}

void TOpetusTunnitPanel::FillData() {
  TCustomInfoPanel::FillData();
  if (!FKoulu) return;
  TVakriKoulu* k = FKoulu;
  TSimpleInfoList kerays;
  // F gathers teaching hours over all teachers, P the placed part of them, and W the other work in
  // minutes.
  double F = 0, P = 0, W = 0;

  // The period is the one parameter in the cache key, so the filter below may depend on nothing
  // else the user can choose. A new choice that affects which bars pass must be added to the key.
  // The class or grade setting stays out, since it changes captions and not the set of bars.
  TVakriListCache* c = k->ListCaches()->Cache(
      TVakriCacheParams::Init(QStringLiteral("TOpetusTunnitPanel.FillData"), QVariantList{OlioIdx(FJakso)}),
      ctNormal);
  const bool valmis = c->IsReady();
  TSafeTList* ehdokkaat = c->Items(k->Palkit());
  uint32_t edellinenCrc = 0;
  std::unique_ptr<TSafeTList> opettajat;
  std::vector<QStringList> otsikotOpettajittain;
  QHash<TRyhma*, QStringList> ryhmienOtsikot;
  for (int i = 0; i < ehdokkaat->Count(); ++i) {
    auto* p = VakriOlioAs<TPalkki>(ehdokkaat, i);
    // The tests run while the cache is being built; once it is ready, its items are taken as
    // already filtered.
    if (!valmis) {
      const uint8_t t = p->Tyyppi();
      // A bar with a predecessor is refused, so a chain is represented by its first bar.
      bool kay = !p->KetjuPrev;
      kay = kay && (t == vakrityyppi::Palkki || t == vakrityyppi::VirtuaaliPalkki ||
                    ((t == vakrityyppi::Varaus || t == vakrityyppi::MuuTyoPalkki) && p->LasketaanLaajuuksiin(nullptr)));
      kay = kay && (!FJakso || p->Jakso() == FJakso);
      // A bar without a period needs positive hours of its own to be included.
      kay = kay && (p->Jakso() || MurtoIsPositive(p->Vvt()));
      if (!c->Filter(VakriItem(p), kay)) continue;
    }
    const uint8_t t = p->Tyyppi();
    if (t == vakrityyppi::Palkki || t == vakrityyppi::VirtuaaliPalkki) {
      const double d = MurtoToFloat(k->LaskePalkinVvt(p));
      if (d <= 0) continue;
      // A virtual placement takes its teachers and groups from the bar it links to, while the
      // hours d and minutes m still come from the placement itself.
      TPalkki* lahde = p->IsVirtSijoitus() ? p->VirtualLink : p;
      const double m = k->LaskePalkinTyomaaraMinuutit(p, false, nullptr, false);
      if (lahde->Crc() == 0) lahde->LaskeCrc();
      // Teachers and captions are kept while successive bars have the same checksum. The null test
      // makes the first bar load them whatever its checksum is.
      if (!opettajat || lahde->Crc() != edellinenCrc) {
        opettajat = lahde->ResurssiListUnique(vakrityyppi::Opettaja);
        edellinenCrc = lahde->Crc();
        otsikotOpettajittain.assign(static_cast<size_t>(opettajat->Count()), QStringList());
        for (int o = 0; o < opettajat->Count(); ++o) {
          auto* ope = VakriOlioAs<TResurssi>(opettajat.get(), o);
          std::vector<TRyhma*> ryhmat;
          for (int x = 0;; ++x) {
            TPalkki* b = lahde->ResurssinPalkki(ope, x);
            if (!b) break;
            if (b->Ryhma()) ryhmat.push_back(b->Ryhma());
          }
          // An empty group list stays empty: it gives no caption anything.
          otsikotOpettajittain[static_cast<size_t>(o)] =
              ryhmat.empty() ? QStringList() : RyhmienOtsikot(ryhmat, FLkAsteittan, ryhmienOtsikot);
          // The group lists themselves decide the runs; keep them beside the captions.
          QString avain;
          // The comma keeps different lists apart: groups 1 and 23 give "1,23," while 12 and 3
          // give "12,3,". The order of the groups counts too.
          for (TRyhma* g : ryhmat) avain += QString::number(OlioIdx(g)) + QLatin1Char(',');
          // The key becomes element 0 and the captions start from 1, which is why the loop below
          // compares first() and subtracts one from the size.
          otsikotOpettajittain[static_cast<size_t>(o)].prepend(avain);
        }
      }
      for (int o = 0; o < opettajat->Count(); ++o)
        if (auto* ope = dynamic_cast<TOpettaja*>(VakriOlio(opettajat->Items(o))))
          W += ope->LaskePalkinTyomaara(lahde, m, tmmMuuTyo, false);
      // Runs of consecutive teachers with the same group list.
      int o = 0;
      const int n = opettajat->Count();
      while (o < n) {
        const QStringList& eka = otsikotOpettajittain[static_cast<size_t>(o)];
        int kpl = 1;
        while (o + kpl < n && otsikotOpettajittain[static_cast<size_t>(o + kpl)].first() == eka.first()) ++kpl;
        const int otsikoita = static_cast<int>(eka.size()) - 1;
        // The hours are split evenly between the captions and multiplied by the run length. With d
        // = 2, two captions and three teachers, each caption gets 2 / 2 * 3 = 3. A run without
        // captions adds nothing here, though its hours still count in F.
        if (otsikoita > 0)
          for (int x = 1; x <= otsikoita; ++x) kerays.Add(eka[x], d / otsikoita * kpl);
        o += kpl;
      }
      // Hours count once per teacher: a two-hour bar with three teachers adds 6, and one without
      // teachers adds 0.
      const double e = d * n;
      F += e;
      if (p->IsSijoitus()) P += e;
    } else {
      // Bars of the other types add minutes to W and leave the teaching hours and the caption
      // columns untouched.
      const double m = k->LaskePalkinTyomaaraMinuutit(p, false, nullptr, false);
      if (m == 0) continue;
      std::unique_ptr<TSafeTList> opet = p->ResurssiListUnique(vakrityyppi::Opettaja);
      for (int o = 0; o < opet->Count(); ++o)
        if (auto* ope = dynamic_cast<TOpettaja*>(VakriOlio(opet->Items(o))))
          W += ope->LaskePalkinTyomaara(p, m, tmmMuuTyo, false);
    }
  }
  // Marked ready after the whole loop, so a pass that is cut short does not count as complete. The
  // later skips for zero hours come after Filter and affect the sums, not the cached selection.
  if (!valmis) c->Ready();

  // Without a default length the other work gives no weekly hours.
  const double pituus = MurtoToFloat(k->GetDefaultLaskennallinenPituus());
  // Minutes become hours, and hours are divided by the default length: 4560 minutes are 76 hours,
  // which with a length of 38 make 2 weekly hours.
  const double V = pituus > 0 ? W / 60.0 / pituus : 0.0;

  AddCell(0, 0, LocText(3723, QStringLiteral("Valittu jakso:")));
  AddCell(0, 1, FJakso ? FJakso->Caption() : LocText(30, QStringLiteral("Kaikki")), true);
  AddCell(1, 0,
          FLkAsteittan ? LocText(11182, QStringLiteral("Luokka-asteet:")) : LocText(3732, QStringLiteral("Luokat:")));
  AddCell(2, 0, LocText(3722, QStringLiteral("Tuntikehys:")));
  // Column 0 holds the row titles, so item i goes to column i + 1, caption above hours.
  for (int i = 0; i < kerays.Count(); ++i) {
    AddCell(1, i + 1, kerays.Text(i));
    AddCell(2, i + 1, Desimaalit(kerays.Arvo(i), 1));
  }
  AddCell(3, 0, LocText(6481, QStringLiteral("Opetuksen kehys yhteensä:")));
  AddCell(3, 1, Desimaalit(F, 1), true);
  AddCell(4, 0, LocText(6482, QStringLiteral("Opetusta sijoittamatta:")));
  AddCell(4, 1, Desimaalit(F - P, 1), true);
  AddCell(5, 0, LocText(6483, QStringLiteral("Koko kehys yhteensä:")));
  AddCell(5, 1, Desimaalit(F + V, 1), true);
}

// ===========================================================================
// TViikkoTunnitPanel
// ===========================================================================

TViikkoTunnitPanel::TViikkoTunnitPanel() { SetColHeader(true); }

TViikkoTunnitPanel::~TViikkoTunnitPanel() { VapautaHaku(); }

// Gives the held search back if the search engine still exists, and clears the pointer either way
// so that a second call does nothing.
void TViikkoTunnitPanel::VapautaHaku() {
  if (FJaksoSijoituksetHaku)
    if (TVakriHakija* h = VakriHakija()) h->FreeHaku(this, FJaksoSijoituksetHaku);
  FJaksoSijoituksetHaku = nullptr;
}

// The search handle is not copied. The clone requests its own in FillData, so each panel gives
// back what it asked for itself.
TCustomInfoPanel* TViikkoTunnitPanel::Kloonaa(TCustomInfoPanel* Kloonattava) {
  auto* k = static_cast<TViikkoTunnitPanel*>(
      TCustomInfoPanel::Kloonaa(Kloonattava ? Kloonattava : new TViikkoTunnitPanel()));
  k->FJakso = FJakso;
  k->FKetjut = FKetjut;
  k->FHaetut = FHaetut;
  k->FMyosSijoitukset = FMyosSijoitukset;
  return k;
}

void TViikkoTunnitPanel::FillData() {
  TCustomInfoPanel::FillData();
  if (!FJakso) {
    AddCell(0, 0, LocText(3719, QStringLiteral("[Valitse jokin jakso]")));
    return;
  }
  TVakriHakija* hakija = VakriHakija();
  TVakriHaku* haku = hakija ? hakija->AddSijoitettavatHaku(this, FKoulu, 0, OlioIdx(FJakso), FMyosSijoitukset)
                            : nullptr;
  // Getting the search already held means it has now been requested twice, so one request is given
  // back. Otherwise the old search is released and the new one kept; the new one is requested
  // first, so an unchanged search is never let go in between.
  if (haku && haku == FJaksoSijoituksetHaku) {
    hakija->FreeHaku(this, haku);
  } else {
    VapautaHaku();
    FJaksoSijoituksetHaku = haku;
  }
  // The result list belongs to the search and is borrowed here, so it must not be deleted or used
  // after VapautaHaku.
  FKetjut = FJaksoSijoituksetHaku ? FJaksoSijoituksetHaku->Tulokset() : nullptr;
  if (!FKetjut) return;

  TSimpleInfoList kerays;
  double T = 0;
  bool kesken = false;
  {
    try {
      for (int i = 0; i < FKetjut->Count(); ++i) {
        TPalkkiKetju* ketju = KetjuItem(FKetjut, i);
        const double c = MurtoToFloat(ketju->Kesto(FJakso, TLaskentaTila::Kaikki, true, false));
        if (c == 0) continue;
        // The school total counts a chain once, but each of its chosen classes gets the full hours
        // below. A two-hour chain for 7A and 7B adds 2 to both columns and 2 to T, so the columns
        // may add up to more than the total.
        T += c;
        if (!FHaetut) continue;
        TSafeTList* luokat = ketju->CachedLuokat();
        for (int l = 0; l < FHaetut->Count(); ++l) {
          TVakriBaseClass* lk = VakriOlio(FHaetut->Items(l));
          const bool on = luokat && luokat->IndexOf(VakriItem(lk)) >= 0;
          // Zero is added for a class outside the chain, which gives that class a column even if
          // none of the chains concerns it.
          kerays.Add(lk, lk->Caption(), on ? c : 0);
        }
      }
    } catch (const std::exception& e) {
      // Partial sums are no totals: the figures are left out.
      TLog::Error(QStringLiteral("TViikkoTunnitPanel.FillData"), e);
      kesken = true;
    }
  }
  AddCell(0, 0, LocText(3723, QStringLiteral("Valittu jakso:")));
  AddCell(0, 1, FJakso->Caption(), true);
  AddCell(1, 0, LocText(3732, QStringLiteral("Luokat:")));
  AddCell(2, 0, FMyosSijoitukset ? LocText(24, QStringLiteral("Yhteensä")) + QLatin1Char(':')
                                 : LocText(3554, QStringLiteral("Sijoittamatta")) + QLatin1Char(':'));
  AddCell(3, 0, LocText(3717, QStringLiteral("Koulu yhteensä:")));
  // After an error the row titles stay and the figures are left blank.
  if (kesken) return;
  for (int i = 0; i < kerays.Count(); ++i) {
    AddCell(1, i + 1, kerays.Text(i));
    AddCell(2, i + 1, Desimaalit(kerays.Arvo(i), 1));
  }
  AddCell(3, 1, Desimaalit(T, 2), true);
}
