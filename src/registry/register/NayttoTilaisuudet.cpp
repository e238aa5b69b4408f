// The demonstration events report: one search over the demonstrations
// register, the rows grouped into events in the client, then printed.
#include "registry/register/NayttoTilaisuudet.h"

#include <QStringList>
#include <memory>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "controls/TulostusAlign.h"
#include "platform/DateTime.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusGrid.h"
#include "print/TulostusPaaGrid.h"
#include "print/TulostusTauluSelkar.h"
#include "print/VirtPrinter.h"
#include "print/VirtualFont.h"
#include "record/kanta.h"
#include "registry/register/RekRuutu.h"
#include "registry/register/RekRuutuPalvelut.h"
#include "session/SkCliTalk.h"

namespace {

// Must equal the separator written out in NayttoTilaisuusLauseke, or the hits no longer split into
// their items.
const QString NayttoErotin = QStringLiteral("@^@");
constexpr TVirtualColor NayttoRiviVari = 16772044;

// Puts the printer's orientation back however the run ends.
class TNayttoSuunta {
 public:
  TNayttoSuunta() {
    if (!GlobalPrinter) return;
    GlobalPrinter->SaveOrientation();
    GlobalPrinter->SetOrientation(vpoLandscape);
  }
  ~TNayttoSuunta() {
    if (GlobalPrinter) GlobalPrinter->RestoreOrientation();
  }
  // A copy would restore the orientation a second time when it is destroyed.
  TNayttoSuunta(const TNayttoSuunta&) = delete;
  TNayttoSuunta& operator=(const TNayttoSuunta&) = delete;
};

TTulostusCell* NayttoKeskella(TTulostusCell* c) {
  c->SetHorizAlign(haCenter);
  return c;
}

void NayttoFontti(TTulostusGrid* g) {
  g->DefaultFont()->SetName(QStringLiteral("Arial"));
  g->DefaultFont()->SetSize(10);
}

}  // namespace

void TNayttoTilaisuudet::LisaaTilaisuus(const QString& Pvm, const QString& Oppilaitos, const QString& Tyopaikka,
                                        const QString& Opettaja, const QString& Ohjaaja, bool Hylatty) {
  TNayttoTilaisuus* t = nullptr;
  // The search stops at the first match, so the order of the rows decides which event a row joins.
  // An event keeps the texts of the row that started it; later rows only raise its counts.
  for (TNayttoTilaisuus& e : FTilaisuudet)
    if (e.Pvm == Pvm && (e.Oppilaitos == Oppilaitos || e.Tyopaikka == Tyopaikka) &&
        (e.Opettaja == Opettaja || e.Ohjaaja == Ohjaaja)) {
      t = &e;
      break;
    }
  // The pointer goes into the vector, so it is used only in this branch, where nothing is added
  // that could move the elements.
  if (t) {
    ++t->OppLkm;
    if (Hylatty) ++t->HylLkm;
  } else {
    TNayttoTilaisuus uusi;
    uusi.Pvm = Pvm;
    uusi.Oppilaitos = Oppilaitos;
    uusi.Tyopaikka = Tyopaikka;
    uusi.Opettaja = Opettaja;
    uusi.Ohjaaja = Ohjaaja;
    uusi.OppLkm = 1;
    uusi.HylLkm = Hylatty ? 1 : 0;
    FTilaisuudet.push_back(uusi);
    ++FLaskurit[5];
  }
  // Three rows of one event with one rejected give 1 event, 3 participants and 2 approved.
  ++FLaskurit[6];
  if (!Hylatty) ++FLaskurit[7];
}

// Adds to the counters already there, so a new run needs a new object. An empty hit list leaves
// them as they are.
void TNayttoTilaisuudet::LaskeOsumat(const TPikaHakuOsumat& Osumat) {
  QStringList edellinen;
  for (const TPikaHakuOsuma& o : Osumat) {
    // A short text is padded to ten items, so the fixed indexes below are always valid.
    QStringList t = o.Nimi.split(NayttoErotin);
    while (t.size() < 10) t << QString();
    // Only the hit just before is compared, so equal hits must arrive next to each other. The
    // first hit has nothing to compare with.
    const bool toistuva = edellinen.size() >= 2 && edellinen[0] == t[0] && edellinen[1] == t[1];
    edellinen = t;
    // Three neighbouring hits with the same first two items and "2" as the third item count once,
    // and counter 0 rises by 2. This comes before the checks for gaps, so a skipped repeat does
    // not raise their counters.
    if (toistuva && t[2] == QLatin1String("2")) {
      ++FLaskurit[0];
      continue;
    }
    bool puuttuu = false;
    // One row can raise several counters: without both grade and place it adds to 1 and 2. Their
    // sum can therefore exceed the number of rows left out.
    auto puute = [&](bool Ehto, int Laskuri) {
      if (!Ehto) return;
      ++FLaskurit[static_cast<size_t>(Laskuri)];
      puuttuu = true;
    };
    puute(t[4] == QLatin1String("0"), 1);
    puute(t[6].isEmpty() && t[7].isEmpty(), 2);
    puute(t[8].isEmpty() && t[9].isEmpty(), 3);
    puute(t[2] == QLatin1String("0"), 4);
    if (puuttuu) continue;
    // Items 8 and 9 join two parts with a blank; trimming removes that blank when a part is empty.
    LisaaTilaisuus(t[3], t[6], t[7], t[8].trimmed(), t[9].trimmed(), t[5] == QLatin1String("1"));
  }
}

// Both ends belong to the range, as the comparisons are >= and =<.
QString NayttoTilaisuusHaku(const QString& Alku, const QString& Loppu) {
  return QStringLiteral("K1=%B0% AND (K10>=%D") + Alku + QStringLiteral("% AND K10=<%D") + Loppu +
         QStringLiteral("%)");
}

// The order here fixes the indexes used in LaskeOsumat: K10, the date, is item 3, K40 gives items
// 4 and 5, K5 and K6 are 6 and 7, and K180 and K181 are 8 and 9. Moving an item means changing
// both places.
QString NayttoTilaisuusLauseke() {
  return QStringLiteral(
      "\"\"+K2^V1+\"@^@\"+K3^V1+\"@^@\"+N4+\"@^@\"+K10+\"@^@\"+K40^V1+\"@^@\"+K40^N6+\"@^@\"+K5^K2+\"@^@\"+K6^K2+"
      "\"@^@\"+K180^K2+\" \"+K180^K3+\"@^@\"+K181^K2+\" \"+K181^K3");
}

void TulostaTilaisuudet(TTulostusTauluSelkar& Tuloste, const TNayttoTilaisuudet& Tilaisuudet) {
  constexpr int Sarakkeet = 7;
  TTulostusGrid* h = Tuloste.CreateGrid({tgAll});
  Tuloste.SetHeaderGrid(h);
  h->SetLeft(500);
  h->SetTop(0);
  h->SetWidth(0);
  h->SetHeight(0);
  h->SetAutoHeight(true);
  h->SetColCount(Sarakkeet);
  NayttoFontti(h);
  Tuloste.AddHeaderSolu(1, 1, QString());
  const QString otsikot[] = {LocText(35, QStringLiteral("Pvm")), LocText(9824, QStringLiteral("Arvioija")),
                             LocText(8581, QStringLiteral("Paikka")),
                             LocText(9825, QStringLiteral("Osallistuneet")),
                             LocText(9826, QStringLiteral("Hyväksytyt"))};
  for (int i = 0; i < 5; ++i) NayttoKeskella(Tuloste.AddHeaderSolu(2, i + 1, otsikot[i]))->SetBorderBits(4);
  Tuloste.AddHeaderSolu(2, 6, QString());

  NayttoFontti(PaaGridOtsikonAlle(Tuloste, {.Saannot = {RelativeFromFooter}}));
  int rivi = 0;
  for (const TNayttoTilaisuus& t : Tilaisuudet.Tilaisuudet()) {
    // The teacher is printed before the supervisor and the school before the workplace; the second
    // is used only when the first is empty. Approved is the difference: 5 participants with 2
    // rejected print as 5 and 3.
    const QString solut[] = {t.Pvm, t.Opettaja.isEmpty() ? t.Ohjaaja : t.Opettaja,
                             t.Oppilaitos.isEmpty() ? t.Tyopaikka : t.Oppilaitos, QString::number(t.OppLkm),
                             QString::number(t.OppLkm - t.HylLkm)};
    for (int i = 0; i < 5; ++i) {
      TTulostusCell* c = NayttoKeskella(Tuloste.AddSolu(rivi, i + 1, solut[i]));
      // Rows count from 0, so the second, fourth and so on are shaded.
      if (rivi % 2 == 1) c->SetBackColor(NayttoRiviVari);
    }
    ++rivi;
  }

  TTulostusGrid* f = Tuloste.CreateGrid({tgLastPage});
  Tuloste.SetFooterGrid(f);
  // Position, width and column count are copied from the header grid so that the totals line up
  // under its columns; the header must be set up first.
  f->SetLeft(h->Left());
  f->SetWidth(h->Width());
  f->SetHeight(0);
  f->SetAutoHeight(true);
  f->SetColCount(h->ColCount());
  NayttoFontti(f);
  f->SetLastColToGridWidth(true);
  const TNayttoLaskurit& l = Tilaisuudet.Laskurit();
  Tuloste.AddFooterSolu(2, 1, LocText(24, QStringLiteral("Yhteensä")));
  const QString yhteensa[] = {LocText(9827, QStringLiteral("Tilaisuuksia")),
                              LocText(9825, QStringLiteral("Osallistuneet")),
                              LocText(9826, QStringLiteral("Hyväksytyt"))};
  for (int i = 0; i < 3; ++i) {
    NayttoKeskella(Tuloste.AddFooterSolu(1, i + 2, yhteensa[i]));
    // Counters 5, 6 and 7 go to columns 2, 3 and 4, so the titles above must stay in the order of
    // the counters.
    NayttoKeskella(Tuloste.AddFooterSolu(2, i + 2, QString::number(l[static_cast<size_t>(5 + i)])));
  }
  Tuloste.AddFooterSolu(3, 1, QString());
  const QString puutteet[] = {LocText(9828, QStringLiteral("Ohitettuja kokonäyttöjä")),
                              LocText(9829, QStringLiteral("Arvosana puuttuu")),
                              LocText(9830, QStringLiteral("Näyttöpaikka puuttuu")),
                              LocText(9831, QStringLiteral("Arvioija puuttuu")),
                              LocText(9832, QStringLiteral("Laajuus puuttuu"))};
  // Counters 0 to 4 go to rows 4 to 8, and the captions follow the numbering used in LaskeOsumat.
  // Row 9 closes the footer with an empty line.
  for (int i = 0; i < 5; ++i) {
    Tuloste.AddFooterSolu(4 + i, 1, puutteet[i])->SetHorizAlign(haLeft);
    NayttoKeskella(Tuloste.AddFooterSolu(4 + i, 2, QString::number(l[static_cast<size_t>(i)])));
  }
  Tuloste.AddFooterSolu(9, 1, QString());
  Tuloste.Print();
}

void TulostaNayttoTilaisuudet(TRekRuutu& Ohjain) {
  TCustomRekRuutu* ikkuna = Ohjain.Form();
  const QString otsikko = LocText(9823, QStringLiteral("Tulosta näyttötilaisuudet"));
  // The period first offered runs from the first of January of the current year to today.
  QString alku = FormatDateTime(QStringLiteral("dd.mm.yyyy"), EncodeDate(YearOf(Date()), 1, 1));
  QString loppu = FormatDateTime(QStringLiteral("dd.mm.yyyy"), Date());
  if (!RekRuutuPalvelut().KysyJakso(otsikko, LocText(4558, QStringLiteral("Päivämäärät")), 3, alku, loppu, ikkuna))
    return;
  // Cancelling the question ends the run silently, while an empty date shows an error and ends it
  // without asking again.
  if (alku.isEmpty() || loppu.isEmpty()) {
    ShowMessageBox(LocText(8562, QStringLiteral("Virheellinen päivämääräväli")), LocText(6955, QStringLiteral("Virhe")),
                   MB_OK | MB_ICONERROR);
    return;
  }
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || !Ohjain.Kanta()) return;
  // Declared before the printout, so landscape is already set when the print dialog opens and the
  // old orientation returns only after the printout is destroyed. The returns below restore it
  // too.
  TNayttoSuunta suunta;
  auto tuloste = std::make_unique<TTulostusTauluSelkar>(ikkuna);
  tuloste->SetKanta(Ohjain.Kanta());
  tuloste->SetTulosteNimi(otsikko);
  tuloste->ShowForm();
  // Leaving at the print dialog comes before the search, so the server is not asked for nothing.
  if (tuloste->TulostusKohde() == Hylkaa) return;
  TNayttoTilaisuudet tilaisuudet;
  {
    // The block ends the wait cursor and frees the hits before printing. With no hits the report
    // is still printed, with zero totals.
    TCursorScope odotus;
    TPikaHakuOsumat osumat;
    talk->HaeHaku(Ohjain.Kanta()->Nimi(), NayttoTilaisuusHaku(alku, loppu), NayttoTilaisuusLauseke(), osumat);
    tilaisuudet.LaskeOsumat(osumat);
  }
  TulostaTilaisuudet(*tuloste, tilaisuudet);
}
