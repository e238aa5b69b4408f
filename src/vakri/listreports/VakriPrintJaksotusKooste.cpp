/*
 * Builds a table with a row per object and a column per period, plus totals and weighted averages.
 * The dialog is read into the limits and the empty-row switch, and TulostaRunko then works object
 * by object: it gathers the object's chains, adds their values per period, feeds the footer's
 * summary calculators and writes the row. A period of zero length is shown in grey but kept out of
 * the row's total and average. Two closing rows follow when at least two objects were printed. The
 * course variant changes the identifiers and the default object type.
 */
#include "vakri/listreports/VakriPrintJaksotusKooste.h"

#include <vector>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "platform/Format.h"
#include "platform/Graphics.h"
#include "platform/StdCtrls.h"
#include "print/TulostusTauluSelkar.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/reports/TulostusVakriSivu.h"
#include "vakri/reports/VakriPrintSummat.h"
#include "vakri/reports/VakriPrintTarjotin.h"
#include "vakri/views/VakriVarit.h"

namespace {

// Background of the odd table rows when Varjosta() is on; the first object row is row 1, so it is
// shaded.
constexpr TVirtualColor KoosteVaalea = 16772044;

// True for a period whose computed length is zero. A null period gives false, so its values still
// count in the row's total.
bool KoosteKoeViikko(const TJakso* j) { return j && MurtoIsZero(j->LaskennallinenPituus()); }

double KoostePituus(const TJakso* j) { return j ? MurtoToFloat(j->LaskennallinenPituus()) : 0; }

TCheckBox* KoosteChk(TTulostusVakriSivu* s, const char* Nimi) { return s ? s->Chk(QString::fromLatin1(Nimi)) : nullptr; }

// A missing field, an empty one or text that is not a whole number gives 0, which switches the
// limit off in TulostaRunko.
int KoosteLuku(TTulostusVakriSivu* s, const char* Nimi) {
  TEdit* e = s ? s->Edit(QString::fromLatin1(Nimi)) : nullptr;
  bool ok = false;
  const int n = e ? e->Text().trimmed().toInt(&ok) : 0;
  return ok ? n : 0;
}

struct TKoosteOptio {
  int Paikka;
  const char* Nimi;
};
// Saving and loading both walk this table, so a box keeps the same flag position in both
// directions. Changing a Paikka makes options stored earlier land on the wrong box.
const TKoosteOptio KoosteOptiot[] = {{60, "VakriJaksotusKooste_PoistaTyhjat"},
                                     {80, "VakriYhteenveto_KTyypit"},
                                     {81, "VakriYhteenveto_Tunnisteet"},
                                     {122, "VakriYhteenveto_STyypit"},
                                     {224, "VakriYhteenveto_Tuntimaarat"}};

}  // namespace

TVakriJaksotusKoosteTuloste::TVakriJaksotusKoosteTuloste() {
  SetCaption(LocText(3233, QStringLiteral("Jaksotuksen yhteenveto")));
  SetTulosteTyyppi(ttVakriJaksotusKooste);
  SetTunniste("jaksotuskooste");
  SetParentTunniste("jaksotus");
  SetNaytaMyosJaksottamaton(true);
  SetKoosteTuloste(true);
}

TVakriJaksotusKoosteTuloste::~TVakriJaksotusKoosteTuloste() = default;

void TVakriJaksotusKoosteTuloste::TallennaOptiot(QByteArray& Options) {
  TVakriCustomJaksotusTuloste::TallennaOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  for (const TKoosteOptio& o : KoosteOptiot) {
    // A box that is not on the page is written as unchecked, so its position still gets a definite
    // value.
    TCheckBox* c = KoosteChk(s, o.Nimi);
    KirjoitaOptioLippu(Options, o.Paikka, c && c->Checked());
  }
}

void TVakriJaksotusKoosteTuloste::LueOptiot(const QByteArray& Options) {
  TVakriCustomJaksotusTuloste::LueOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  // Needs no test for a null page: KoosteChk then returns null and the loop changes nothing.
  for (const TKoosteOptio& o : KoosteOptiot)
    if (TCheckBox* c = KoosteChk(s, o.Nimi)) c->SetChecked(LueOptioLippu(Options, o.Paikka, false));
}

void TVakriJaksotusKoosteTuloste::AlustaValintaLomake() {
  TVakriCustomJaksotusTuloste::AlustaValintaLomake();
  TTulostusVakriSivu* s = VakriSivu();
  for (const char* n : {"VakriYleiset_Tyosuhde", "VakriYleiset_TASHuom"})
    if (TCheckBox* c = KoosteChk(s, n)) c->SetEnabled(false);
}

bool TVakriJaksotusKoosteTuloste::SeuraavaSivu() { return KaikkiSamalleSivulle(); }

void TVakriJaksotusKoosteTuloste::LueValintaLomake() {
  TVakriCustomJaksotusTuloste::LueValintaLomake();
  TTulostusVakriSivu* s = VakriSivu();
  // Without the page the limits and the switch keep their present values, such as those given
  // through the setters.
  if (!s) return;
  FKorostaYli = KoosteLuku(s, "VakriJaksotusKooste_KestoYli");
  FKorostaAlle = KoosteLuku(s, "VakriJaksotusKooste_KestoAlle");
  TCheckBox* c = KoosteChk(s, "VakriJaksotusKooste_PoistaTyhjat");
  FHuomioiTyhjatRivit = c && c->Checked();
}

void TVakriJaksotusKoosteTuloste::TulostaSivunOtsikko() {
  TVakriCustomJaksotusTuloste::TulostaSivunOtsikko();
  TTulostusGrid* h = Taulu() ? Taulu()->HeaderGrid() : nullptr;
  if (!h) return;
  QString otsikko = Caption();
  if (HakuPvm() > 0) otsikko += QStringLiteral(", ") + FormatDateTime(QStringLiteral("dd.mm.yyyy"), HakuPvm());
  // The base class may already have made this cell; it is reused if found, so the title replaces
  // its text.
  TTulostusCell* c = h->FindCell(0, 0, 0);
  if (!c) c = h->CreateCell(0, 0, 0);
  c->SetText(otsikko);
  if (TulostaAikavalilta()) return;
  TTulostusCell* j = h->FindCell(2, 0, 0);
  if (!j) j = h->CreateCell(2, 0, 0);
  j->SetText(JaksoJarj() ? JaksoJarj()->Caption() : QString());
  j->Font()->SetSize(9);
}

std::unique_ptr<TSafeTList> TVakriJaksotusKoosteTuloste::TulostettavatOliot() { return SivunOliot(); }

void TVakriJaksotusKoosteTuloste::TulostaRunko() {
  TVakriCustomJaksotusTuloste::TulostaRunko();
  // Reset ahead of the early returns, so TulostetutOliot() reports 0 for an empty page and not the
  // previous page's count.
  FTulostetut = 0;
  TTulostusGrid* g = MainGrid();
  if (!g) return;
  g->SetHorizMargin(60);
  g->SetVertMargin(60);
  FTulKT = FTulST = FTulJN = FTulKP = FTulPvm = false;
  const int n = FJaksot.Count();
  g->SetColCount(FSarLkm + 3);
  std::unique_ptr<TSafeTList> oliot = JaksotettavatOliot();
  if (oliot->Count() == 0) return;
  auto jakso = [this](int i) { return static_cast<TJakso*>(FJaksot.Items(i)); };
  auto otsikko = [&](int Sarake, const QString& Teksti, bool Pysty) {
    TTulostusCell* c = g->CreateCell(0, Sarake, 0);
    c->SetText(Teksti);
    c->SetBold(true);
    c->SetBorderBits(15);
    c->SetVertical(Pysty);
    c->SetHorizAlign(Pysty ? haCenter : haLeft);
    c->SetVertAlign(Pysty ? vaCenter : vaBottom);
  };
  otsikko(0, LocText(7, QStringLiteral("Nimi")), false);
  for (int i = 0; i < n; ++i) {
    TJakso* j = jakso(i);
    otsikko(i + 1, !j ? QStringLiteral("-") : (j->Caption().isEmpty() ? j->PvmCaption() : j->Caption()), true);
  }
  // With a single period the total and the average would only repeat its column, so both are left
  // out here and in the rows below.
  if (n > 1) {
    otsikko(n + 1, LocText(24, QStringLiteral("Yhteensä")), true);
    otsikko(n + 2, LocText(6595, QStringLiteral("Jaksoissa (ka.)")), true);
  }
  const double pituus = JaksojenPituus();
  auto solu = [&](int Rivi, int Sarake, const QString& Teksti, TVirtualColor Tausta) {
    TTulostusCell* c = g->CreateCell(Rivi, Sarake, 0);
    c->SetText(Teksti);
    c->SetBorderBits(15);
    c->SetBackColor(Tausta);
    c->SetHorizAlign(Sarake == 0 ? haLeft : haCenter);
    c->SetVertAlign(vaCenter);
    return c;
  };
  const std::pair<bool, TCustomSummaLaskija*> laskijat[] = {{FYhtVetoST, FSTSummaLaskija.get()},
                                                            {FYhtVetoKT, FKTSummaLaskija.get()},
                                                            {FYhtVetoKP, FKPSummaLaskija.get()},
                                                            {FYhtVetoTA, FTASummaLaskija.get()}};
  int rivi = 1;
  for (int o = 0; o < oliot->Count(); ++o) {
    FTulOlio = static_cast<TVakriBaseClass*>(oliot->Items(o));
    TSafeTList ketjut;
    LisaaOlionKetjut(FTulOlio, ketjut, false);
    if (FTulostaMuutKoulut) LisaaToistenKoulujenKetjut(FTulOlio, ketjut);
    std::vector<double> arvot(static_cast<size_t>(n), 0.0);
    double summa = 0, painotettu = 0;
    bool arvoja = false;
    const double viikot = OpetusViikot(FTulOlio);
    for (int i = 0; i < n; ++i) {
      TJakso* j = jakso(i);
      for (int k = 0; k < ketjut.Count(); ++k) {
        TPalkkiKetju* ketju = KetjuItem(&ketjut, k);
        // Chains not in force on the query date add nothing to the row or to the footer's
        // calculators.
        if (!ketju->IsVoimassaoleva(HakuPvm())) continue;
        const double v = KetjunArvo(ketju, j, TTulostaKesto::Default, i);
        if (v <= 0) continue;
        const double p = RoundToDecimals(v, 5);
        arvot[static_cast<size_t>(i)] += p;
        arvoja = true;
        // The value is already in its period's cell; leaving here keeps a zero-length period out
        // of the total and the calculators.
        if (KoosteKoeViikko(j)) continue;
        summa += p;
        // Without teaching weeks of the object or the school there is no
        // weekly figure: its cell stays empty.
        const double m = KetjunArvo(ketju, j, TTulostaKesto::OpTunnit, i);
        // Minutes to hours per teaching week: 1080 minutes over 36 weeks give 1080 / 60 / 36 =
        // 0.5.
        const double h = viikot > 0 ? m / 60.0 / viikot : 0;
        for (const auto& [paalla, l] : laskijat) {
          if (!paalla) continue;
          l->GetColumn(0)->Add(ketju, p);
          if (h > 0) l->GetColumn(1)->Add(ketju, h);
        }
      }
    }
    // Freed before the empty-row test, so a skipped object does not leak its chains. The row below
    // needs just the numbers gathered above.
    VapautaKetjut(&ketjut);
    // Skipping before rivi and FTulostetut grow leaves no gap in the table, keeps the shading
    // alternating and keeps the object out of the closing average.
    if (FHuomioiTyhjatRivit && !arvoja) continue;
    const bool varjo = Varjosta() && rivi % 2 == 1;
    const TVirtualColor tausta = varjo ? KoosteVaalea : 0xFFFFFF;
    solu(rivi, 0, RyhmanOtsikko(FTulOlio), tausta);
    for (int i = 0; i < n; ++i) {
      TJakso* j = jakso(i);
      const double a = arvot[static_cast<size_t>(i)];
      // The cell is made even without a value so that its border and background are drawn. An
      // empty cell then leaves the loop and is not marked as being below the minimum.
      TTulostusCell* c = solu(rivi, i + 1, QString(), tausta);
      if (a <= 0) continue;
      c->SetText(MuotoileKesto(a, FTulostaKestoksi, true));
      if (KoosteKoeViikko(j))
        c->Font()->SetColor(ColorToRGB(clGrayText));
      else
        painotettu += a * KoostePituus(j);
      const double luku = ArvoLukuna(a);
      TColor korostus = 0;
      bool korosta = false;
      // The lower limit is tested first and wins if both match: with Alle 5 and Yli 3, a value of
      // 4 gets the lower limit's colour. A value equal to a limit is not highlighted.
      if (FKorostaAlle > 0 && luku < FKorostaAlle) {
        korostus = VakriVarit().clTarjotinRyhmaMin;
        korosta = true;
      } else if (FKorostaYli > 0 && luku > FKorostaYli) {
        korostus = VakriVarit().clTarjotinRyhmaMax;
        korosta = true;
      }
      if (korosta) {
        c->SetBold(true);
        c->SetBackColor(varjo ? SkaalaaVari(korostus, 90) : korostus);
      }
    }
    if (n > 1) {
      solu(rivi, n + 1, summa > 0 ? MuotoileKesto(summa, FTulostaKestoksi, true) : QString(), tausta);
      // Average weighted by period length: 4 over length 2 and 2 over length 1 make 10, which
      // divided by a total length of 3 gives about 3.33.
      const double ka = pituus > 0 ? painotettu / pituus : 0;
      solu(rivi, n + 2, ka > 0 ? MuotoileKesto(ka, FTulostaKestoksi, true) : QString(), tausta);
    }
    ++rivi;
    ++FTulostetut;
  }
  // With fewer than two rows the closing rows would add nothing. Past this point the division by
  // FTulostetut cannot be by zero.
  if (FTulostetut < 2) return;
  const int yht = rivi, ka = rivi + 1;
  solu(yht, 0, LocText(24, QStringLiteral("Yhteensä")), 0xFFFFFF)->SetBold(true);
  solu(ka, 0, LocText(4582, QStringLiteral("Keskiarvo")), 0xFFFFFF)->SetBold(true);
  double painotettu = 0;
  // Writes a column's sum and, below it, the sum divided by the printed rows: 12 over 4 rows gives
  // 3. Without a positive sum both cells stay empty but bordered.
  auto pari = [&](int Sarake, double Summa, bool Harmaa) {
    TTulostusCell* a = solu(yht, Sarake, QString(), 0xFFFFFF);
    TTulostusCell* b = solu(ka, Sarake, QString(), 0xFFFFFF);
    if (Summa <= 0) return;
    a->SetText(MuotoileKesto(Summa, FTulostaKestoksi, true));
    b->SetText(MuotoileKesto(Summa / FTulostetut, FTulostaKestoksi, true));
    if (Harmaa) {
      a->Font()->SetColor(ColorToRGB(clGrayText));
      b->Font()->SetColor(ColorToRGB(clGrayText));
    }
  };
  for (int i = 0; i < n; ++i) {
    TJakso* j = jakso(i);
    // FSummat is read by period index, with the sum over the periods at index n.
    const double s = FSummat[static_cast<size_t>(i)];
    pari(i + 1, s, KoosteKoeViikko(j));
    if (s > 0 && !KoosteKoeViikko(j)) painotettu += s * KoostePituus(j);
  }
  if (n > 1) {
    pari(n + 1, FSummat[static_cast<size_t>(n)], false);
    pari(n + 2, pituus > 0 ? painotettu / pituus : 0, false);
  }
}

// ---------------------------------------------------------------------------
// Courses

TVakriKurssienJaksotuksenKoosteTuloste::TVakriKurssienJaksotuksenKoosteTuloste() {
  // The base constructor has already run, so these replace its type and identifier while its
  // caption and parent identifier stay.
  SetTulosteTyyppi(ttVakriKurssienJaksotusKooste);
  SetTunniste("kurjaksotuskooste");
}

void TVakriKurssienJaksotuksenKoosteTuloste::TaytaTulostettavat() {
  if (!Koulu()) return;
  // Read before the list is filled and put back afterwards, so an earlier choice survives; 0 means
  // none was made and becomes courses.
  const int tyyppi = TulostettavaTyyppi();
  TaytaValintaLista(Koulu()->Kurssit());
  SetTulostettavaTyyppi(tyyppi ? tyyppi : vakrityyppi::Kurssi);
}
