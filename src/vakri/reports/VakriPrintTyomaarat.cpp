// The report base's workload query and a course tray's lesson chart.
#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/pvmutils.h"
#include "Utils/utils.h"
#include "print/TulostusTauluSelkar.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/engines/VakriHakijaTuntikaavio.h"
#include "vakri/engines/VakriHakijaTyomaarat.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/reports/VakriPrint.h"
#include "vakri/views/VakriVarit.h"

// Keeps the report's workload query in step with the printed objects, and draws a course tray's
// weekly lesson chart into the footer grid of the print table. The query is held across calls in
// FTyomaaratHaku and is handed back to the engine before another takes its place, after which the
// pointer is cleared even when no engine exists. The chart's query lives only for one drawing and
// is released by a local guard.
void TVakriCustomTuloste::VapautaTyomaaratHaku() {
  if (FTyomaaratHaku)
    if (TVakriHakija* h = VakriHakija()) h->FreeHaku(this, FTyomaaratHaku);
  FTyomaaratHaku = nullptr;
}

void TVakriCustomTuloste::PaivitaTyomaaratHaku(const TSafeTList* ValitutOliot) {
  TVakriHakija* h = VakriHakija();
  if (!h || !FKoulu) return;
  QString laji;
  // The letter tells the query which kind of resource to count. Other types leave it empty, which
  // matters below: with no objects either, there is nothing to ask for.
  switch (FTulostettavaTyyppi) {
    case vakrityyppi::Opettaja:
    case vakrityyppi::TALaji: laji = QStringLiteral("O"); break;
    case vakrityyppi::Huone: laji = QStringLiteral("H"); break;
    case vakrityyppi::MuuResurssi: laji = QStringLiteral("M"); break;
    case vakrityyppi::Henkilokunta: laji = QStringLiteral("E"); break;
    case vakrityyppi::Luokka: laji = QStringLiteral("L"); break;
    default: break;
  }
  TSafeTList oliot;
  if (ValitutOliot) {
    for (int i = 0; i < ValitutOliot->Count(); ++i) {
      auto* o = static_cast<TVakriBaseClass*>(ValitutOliot->Items(i));
      // Rows of this type are counted through their teacher. Two rows with the same teacher add
      // that teacher once, and rows without one add nothing.
      if (FTulostettavaTyyppi == vakrityyppi::TALaji) {
        TVakriBaseClass* ope = o ? static_cast<TTALaji*>(o)->Opettaja() : nullptr;
        if (ope && oliot.IndexOf(ope) < 0) oliot.Add(ope);
      } else {
        oliot.Add(o);
      }
    }
  }
  TJaksoJarj* jj = FKoulu->DefaultJaksoJarjLaskennassa(false);
  if (oliot.Count() == 0 && laji.isEmpty()) {
    VapautaTyomaaratHaku();
    return;
  }
  // Without a period arrangement the held query stays as it was, unlike the case above, which
  // releases it.
  if (!jj) return;
  QByteArray paivat;
  for (int32_t p : jj->KaikkiPaivat()) paivat += IntToRaw(p);
  // The new query is fetched before the old one is given up, so a query that serves both is not
  // dropped in between.
  TTyomaaratHaku* uusi = h->AddTyomaaratHaku(this, FKoulu, laji, OlioListaIdxBuf(&oliot), paivat, nullptr, 0);
  // Getting the held query back means it was taken twice, so one hold is returned and the pointer
  // stays in use.
  if (uusi == FTyomaaratHaku) {
    h->FreeHaku(this, uusi);
  } else {
    VapautaTyomaaratHaku();
    FTyomaaratHaku = uusi;
  }
  if (!FTyomaaratHaku) return;
  if (FTyomaaratHaku->HuomioiMuutKoulut())
    FTyomaaratHaku->AddToistenKoulujenHaut(oliot.Count() > 0 ? &oliot : nullptr, FPaivat);
  FTyomaaratHaku->PaivitaToteutuneetYhteensa();
}

void TVakriCustomTuloste::TulostaTarjotinKaavio(TTarjotin* Tarjotin) {
  TVakriHakija* h = VakriHakija();
  if (!Tarjotin || !Tarjotin->Jakso() || !h || !FTaulu) return;
  TSijGrid* grid = Tarjotin->Grid();
  TSijGridPaiva* pg = grid ? grid->PaivaGrid() : nullptr;
  TTulostusGrid* paa = FTaulu->MainGrid();
  TTulostusGrid* ala = FTaulu->FooterGrid();
  if (!pg || !paa || !ala) return;
  TSpecialRules r = paa->SpecialRules();
  r.Include(RelativeFromFooter);
  r.Include(LiftFooter);
  paa->SetSpecialRules(r);
  paa->SetMarginFromFooter(500);
  const int paivia = grid->Paivia();
  ala->SetVertMargin(70);
  // Five days give seven columns: 0 for the lesson, 1 to 5 for the days and one more that only the
  // title spans.
  ala->SetColCount(paivia + 2);

  TTuntikaavioHaku* haku = h->AddTuntikaavioHaku(this, FKoulu, Tarjotin->Jakso()->Idx(), Tarjotin->Idx());
  // The destructor returns the query however the function is left. A null query is skipped, and
  // the chart is then drawn with empty cells.
  struct Palauta {
    TVakriHakija* H;
    TObject* Kutsuja;
    TTuntikaavioHaku* Haku;
    ~Palauta() {
      if (Haku) H->FreeHaku(Kutsuja, Haku);
    }
  } palauta{h, this, haku};

  const TColor otsikko = ColorToRGB(VakriVarit().clTulostusOtsikkoTausta);
  const TColor otsikkoTeksti = TekstiVariTaustalle(otsikko, clBlack);
  auto otsikkoSolu = [&](int Rivi, int Sarake, const QString& Teksti) {
    TTulostusCell* c = ala->CreateCell(Rivi, Sarake, 0);
    c->SetText(Teksti);
    c->SetBorderBits(15);
    c->SetBold(true);
    c->SetHorizAlign(haCenter);
    c->SetVertAlign(vaCenter);
    c->SetBackColor(otsikko);
    c->Font()->SetColor(otsikkoTeksti);
    return c;
  };
  TTulostusCell* c = ala->CreateCell(0, 0, 0);
  c->SetText(LocText(3174, QStringLiteral("Tuntikaavio")));
  c->SetBold(true);
  c->SetColspan(paivia + 2);
  otsikkoSolu(1, 0, QStringLiteral("    ") + LocText(2831, QStringLiteral("Tunti")) + QStringLiteral("    "));
  // Day columns follow the school's week start, as in the timetable grids.
  for (int d = 1; d <= paivia; ++d) {
    const QString nimi = d <= 7 ? WeekdayAbbr(IndexToViikonpaiva(d - 1), -1) : QString();
    otsikkoSolu(1, d, QStringLiteral("    ") + nimi + QStringLiteral("    "));
  }
  const TColor varjo = SkaalaaVari(clWhite, 93);
  int rivi = 2;
  // The row advances with the lesson even when a lesson is missing, so lesson t stays on row t + 2
  // below the title and the day names.
  for (int t = 0; t < pg->RealTunnitCount(); ++t, ++rivi) {
    TSijGridTunti* tunti = pg->GetRealTunti(t);
    if (!tunti) continue;
    otsikkoSolu(rivi, 0,
                grid->NaytaTuntinumerot() ? QString::number(grid->GetTuntiNumero(tunti))
                                          : QStringLiteral("  ") + tunti->AltCaption() + QStringLiteral("  "))
        ->SetBold(false);
    for (int d = 1; d <= paivia; ++d) {
      QString teksti;
      // Columns count from 1 and day indexes from 0, hence d - 1. Columns past the seventh have no
      // weekday and stay blank.
      if (haku && d <= 7) haku->TuntikaavioTunnitString(teksti, tunti, IndexToViikonpaiva(d - 1), 0);
      TTulostusCell* s = ala->CreateCell(rivi, d, 0);
      s->SetText(teksti);
      s->SetBorderBits(15);
      s->SetHorizAlign(haCenter);
      s->SetVertAlign(vaCenter);
      s->Font()->SetSize(s->Font()->Size() + 1);
      if (!teksti.isEmpty()) s->SetBackColor(varjo);
    }
  }
}
