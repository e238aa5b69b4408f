/*
 * Prints working hours divided by accounting tag, for teachers in total, for teachers by period,
 * and as summaries over many teachers or other resources. The common path is to collect the bars,
 * join them into chains, split the minutes of each counted chain over its tags with LtOsuudet, and
 * add them by tag name into a summary calculator. The tables are then written from the calculator,
 * with shares of its total. AlustaJaksot must run first, since the periods limit which bars are
 * collected. Chains that count as reliefs are kept out of the tag sums, and the chain lists are
 * freed by small guards in the collecting functions.
 */
#include "vakri/listreports/VakriPrintLaskutunnisteet.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "platform/Format.h"
#include "platform/Graphics.h"
#include "platform/StdCtrls.h"
#include "print/TulostusTauluSelkar.h"
#include "vakri/engines/VakriBaseTyomaaraRivit.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/model/VakriTuntimaara.h"
#include "vakri/reports/TulostusVakriSivu.h"
#include "vakri/reports/VakriPrintSummat.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"

namespace {

constexpr TVirtualColor LtVarjo = 0xFFEBCC;
constexpr TVirtualColor LtValkoinen = 0xFFFFFF;
constexpr TVirtualColor LtMusta = 0x000000;

// A missing page or box is passed over, so callers can list names without checking which ones the
// dialog has.
void LtSalli(TTulostusVakriSivu* s, const char* Nimi, bool Arvo) {
  if (TCheckBox* c = s ? s->Chk(QString::fromLatin1(Nimi)) : nullptr) c->SetEnabled(Arvo);
}

bool LtSallittu(TTulostusVakriSivu* s, const char* Nimi) {
  TCheckBox* c = s ? s->Chk(QString::fromLatin1(Nimi)) : nullptr;
  // A missing box counts as disabled, so a box that follows it is disabled too.
  return c && c->Enabled();
}

// The summaries' common dialog: no per-row extras, the amount boxes on.
void LtKoosteenRuudut(TTulostusVakriSivu* s) {
  // Must run after the base class has set up the dialog, because it overrides some of the same
  // boxes.
  for (const char* n : {"VakriTuntimaarat_KTyypit", "VakriTuntimaarat_STyypit", "VakriTuntimaarat_Ov",
                        "VakriTuntimaarat_Koko", "VakriTuntimaarat_Luokat", "VakriTuntimaarat_Allekirjoitus",
                        "VakriTuntimaarat_AMKMoodi"})
    LtSalli(s, n, false);
  for (const char* n : {"VakriTuntimaarat_Kontakti", "VakriTuntimaarat_Jaksotettu", "VakriTuntimaarat_Sijoitettu"})
    LtSalli(s, n, true);
}

// The separator of an accounting tag's parts.
const QChar LtOsaErotin(0x00A0);

// A chain's tags with their shares: one tag takes the whole, several
// their mean shares; none gives the row " ".
std::vector<std::pair<QString, double>> LtOsuudet(TPalkkiKetju* K) {
  const TVakriLaskuTunnisteet osat{all};
  std::unique_ptr<TSafeStringList> t = K->Laskutunnisteet(osat, true);
  std::vector<std::pair<QString, double>> v;
  const int n = t ? t->Count() : 0;
  // A tag made up of separators alone also trims to nothing, as the no-break space is white space
  // to Qt. It is then joined with the untagged hours under " ".
  for (int i = 0; i < n; ++i) {
    // A tag of empty parts is no tag.
    const QString nimi = t->Strings(i).trimmed().isEmpty() ? QStringLiteral(" ") : t->Strings(i);
    // The share is looked up with the tag's original text, not the replaced name. Shares are
    // fractions of one: 600 minutes with 0.25 and 0.75 become 150 and 450. A lone tag needs no
    // lookup.
    v.emplace_back(nimi, n == 1 ? 1.0 : K->LaskutunnisteProsentti(osat, t->Strings(i)));
  }
  // The result is thus not empty, and the hours of an untagged chain still reach the totals and
  // the percentages.
  if (v.empty()) v.emplace_back(QStringLiteral(" "), 1.0);
  return v;
}

// The tag's five parts for the columns "KP" .. "Tilinro".
QStringList LtOsat(const QString& Tunniste) {
  // A tag with two parts gives those two and three empty texts; a sixth part would be cut off. The
  // callers can therefore index 0 to 4 without checking the length.
  QStringList l = Tunniste.split(LtOsaErotin);
  while (l.size() < 5) l << QString();
  return l.mid(0, 5);
}

QString LtDes(double Arvo) { return FormatFloat(QStringLiteral("0.00"), Arvo); }

TTulostusCell* LtSolu(TTulostusGrid* g, int Rivi, int Sarake) {
  // Widens the grid when needed and returns the existing cell if there is one. This lets text,
  // border and background be set in separate passes over the same row.
  if (g->ColCount() < Sarake + 1) g->SetColCount(Sarake + 1);
  TTulostusCell* c = g->FindCell(Rivi, Sarake, 0);
  return c ? c : g->CreateCell(Rivi, Sarake, 0);
}

TTulostusCell* LtOtsikko(TTulostusGrid* g, int Rivi, int Sarake, const QString& Teksti, bool Oikea) {
  TTulostusCell* c = LtSolu(g, Rivi, Sarake);
  c->SetText(Teksti);
  c->SetBold(true);
  c->SetBorderBits(4);
  c->SetHorizAlign(Oikea ? haRight : haLeft);
  return c;
}

TTulostusCell* LtArvo(TTulostusGrid* g, int Rivi, int Sarake, const QString& Teksti) {
  TTulostusCell* c = LtSolu(g, Rivi, Sarake);
  c->SetText(Teksti);
  c->SetHorizAlign(haRight);
  return c;
}

QStringList LtTunnisteOtsikot() {
  return {LocText(2856, QStringLiteral("KP")), LocText(6556, QStringLiteral("Tun1")), LocText(6557, QStringLiteral("Tun2")),
          LocText(6562, QStringLiteral("Tun3")), LocText(8165, QStringLiteral("Tilinro"))};
}

// Collects a resource's bars the way the tag reports do: every kind of
// work, the query date, and the same resource in the other shared schools.
void LtKeraaPalkit(TVakriKoulu* Koulu, TVakriBaseClass* Kohde, TSafeTList* Oliot, TSafeTList* Jaksot, bool MuutKoulut,
                   int32_t HakuPvm, TSafeTList& Palkit) {
  // A given list takes precedence over the single object. The casts are there because the two
  // pointer types need a common base.
  TObject* kohteet = Oliot ? static_cast<TObject*>(Oliot) : Kohde;
  Koulu->GetRyhmiteltavat(kohteet, Jaksot, &Palkit, true, true, true, true, false, TRyhmaHakuParams{}, HakuPvm);
  // The other schools' bars are appended to the same list, so the callers handle them together
  // with the school's own.
  if (!MuutKoulut) return;
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk) return;
  TToistenKoulujenResurssit toiset;
  if (Oliot)
    talk->FindResurssienKoulut(Oliot, toiset, JaksojenPaivat(Jaksot, false));
  else
    talk->FindResurssinKoulut(Kohde, toiset, JaksojenPaivat(Jaksot, false));
  // The own school is skipped, as its bars were collected above and would otherwise be counted
  // twice.
  for (const auto& t : toiset)
    if (t && t->Koulu && t->Koulu != Koulu && t->Resurssit)
      t->Koulu->GetRyhmiteltavat(t->Resurssit.get(), Jaksot, &Palkit, true, true, true, true, false,
                                 TRyhmaHakuParams{}, HakuPvm);
}

void LtVapautaKetjut(TSafeTList* L) {
  // The list does not own its chains, so they are deleted here. Null entries are harmless, and
  // LaskeLaskutunnisteTunnit relies on that for chains it has given away.
  for (int i = 0; L && i < L->Count(); ++i) delete static_cast<TPalkkiKetju*>(L->Items(i));
  if (L) L->Clear();
}

}  // namespace

// ---------------------------------------------------------------------------
// Teachers by tag

void TVakriCustomLaskuTunnisteTuloste::LueValintaLomake() {
  TVakriTyosuunnitelmaTuloste::LueValintaLomake();
  // Set after the base class has read the dialog, so the choice made there cannot turn the tags
  // off in these reports.
  FTulostaKP = true;
}

TVakriLaskuTunnisteTuloste::TVakriLaskuTunnisteTuloste() {
  SetCaption(LocText(6600, QStringLiteral("Opettajan tuntijako laskentatunnisteittain")));
  SetTunniste("tunnistekooste");
  SetTulosteTyyppi(ttVakriTyomaarat);
}

void TVakriLaskuTunnisteTuloste::AlustaValintaLomake() {
  TVakriCustomTuntimaaratTuloste::AlustaValintaLomake();
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  LtSalli(s, "VakriTuntimaarat_Tunnisteet", false);
  for (const char* n : {"VakriTuntimaarat_KTyypit", "VakriTuntimaarat_STyypit", "VakriTuntimaarat_Kontakti",
                        "VakriTuntimaarat_Jaksotettu", "VakriTuntimaarat_Sijoitettu"})
    LtSalli(s, n, true);
  for (const char* n : {"VakriTuntimaarat_Ov", "VakriTuntimaarat_Koko", "VakriTuntimaarat_Luokat",
                        "VakriTuntimaarat_Allekirjoitus", "VakriTuntimaarat_AMKMoodi"})
    LtSalli(s, n, false);
  // The summary boxes copy the state of the row boxes, so this part must come after the settings
  // above. With VakriTuntimaarat_Tunnisteet just disabled, VakriYhteenveto_Tunnisteet becomes
  // disabled as well.
  LtSalli(s, "VakriYhteenveto_Tunnisteet", LtSallittu(s, "VakriTuntimaarat_Tunnisteet"));
  LtSalli(s, "VakriYhteenveto_KTyypit", LtSallittu(s, "VakriTuntimaarat_KTyypit"));
  LtSalli(s, "VakriYhteenveto_STyypit", LtSallittu(s, "VakriTuntimaarat_STyypit"));
  LtSalli(s, "VakriYhteenveto_Talajit", LtSallittu(s, "VakriTuntimaarat_TALajit"));
}

std::unique_ptr<TCustomSummaLaskija> TVakriLaskuTunnisteTuloste::LaskeLaskutunnisteTunnit(
    TOpettaja* Opettaja, std::vector<std::unique_ptr<TKetjuTulostusRivi>>* Rivit) {
  // The result is not null even when there is no teacher or school, so callers can ask for its
  // name count directly.
  auto tulos = std::make_unique<TCustomSummaLaskija>();
  // The callers read these columns by number, 0 to 5 in this order, and the arvot array below must
  // follow the same order.
  for (const char* t : {"yhteensa", "opetus", "muutyo", "jaksotettu", "sijoitettu", "tuntimaara"})
    tulos->CreateColumn(new TCustomSummaColumn(), QString(), QString::fromLatin1(t), -1);
  // The sums are members shared with the rest of the report. They are emptied for each call so
  // that one teacher's hours do not carry over to the next.
  Yhteensa()->Clear();
  Jaksotettu()->Clear();
  Sijoitettu()->Clear();
  Huojennukset()->Clear();
  for (TCustomSummaLaskija* l : {FKTSummaLaskija, FSTSummaLaskija, FKPSummaLaskija, FHUSummaLaskija, FTASummaLaskija})
    if (l) l->Clear();
  FSummaVvt = 0;
  UusiSivu();
  if (!Opettaja || !Koulu()) return tulos;
  if (FYhtVetoTA) LisaaTALajienTavoitteet(Opettaja, 1.0);

  TSafeTList palkit;
  LtKeraaPalkit(Koulu(), Opettaja, nullptr, &FJaksot, FMuutKoulut, HakuPvm(), palkit);
  std::unique_ptr<TSafeTList> ketjut = KeraaKetjut(&palkit, Opettaja);
  // Frees the remaining chains however the function is left. It is declared after ketjut and so is
  // destroyed before it, while the list still exists.
  struct Vapauta {
    TSafeTList* L;
    ~Vapauta() { LtVapautaKetjut(L); }
  } vapauta{ketjut.get()};
  const double W = OpetusViikot(Opettaja);
  const bool seuranta = TAMoodiSeuranta();
  for (int i = 0; i < ketjut->Count(); ++i) {
    auto* k = static_cast<TPalkkiKetju*>(ketjut->Items(i));
    std::unique_ptr<TTuntimaaraJako> jako = LaskeVuosiTuntimaara(k);
    // A chain of less than one minute is dropped before it can create a tag row of zeros.
    if (jako->Yhteensa() < 1) continue;
    const double yht = jako->Yhteensa();
    // Without teaching weeks the weekly hours have no value.
    auto seitseman = [&](TCustomSummaLaskija* l) {
      // Fills the seven columns of a summary calculator. The numbering differs from tulos: column
      // 3 here is weekly hours, so periodised and placed time sit one step further on. For
      // example, 4320 minutes over 36 weeks give 4320 / 60 / 36 = 2 in column 3.
      if (!l) return;
      l->GetColumn(0)->Add(k, yht);
      l->GetColumn(1)->Add(k, jako->Opetus());
      l->GetColumn(2)->Add(k, jako->MuuTyo());
      if (W > 0) l->GetColumn(3)->Add(k, yht / 60.0 / W);
      l->GetColumn(4)->Add(k, jako->Jaksotettu());
      l->GetColumn(5)->Add(k, jako->Sijoitettu());
      l->GetColumn(6)->Add(k, jako->Kontakti());
    };
    // Reliefs go to their own calculator and stop here, so they do not enter the tags or the other
    // summaries.
    if (k->LasketaanHuojennuksiin()) {
      seitseman(FHUSummaLaskija);
      continue;
    }
    if (FYhtVetoKT) seitseman(FKTSummaLaskija);
    if (FYhtVetoST) seitseman(FSTSummaLaskija);
    // This calculator has a layout of its own: the total goes into both column 0 and column 2, and
    // column 1 is not written in this loop. In tracking mode the bound, unbound and unregulated
    // minutes go in the same way into the first and third column of their groups, leaving 8, 11
    // and 14 alone.
    if (FYhtVetoTA && FTASummaLaskija) {
      TCustomSummaLaskija* l = FTASummaLaskija;
      l->GetColumn(0)->Add(k, yht);
      l->GetColumn(2)->Add(k, yht);
      if (W > 0) l->GetColumn(3)->Add(k, yht / 60.0 / W);
      l->GetColumn(4)->Add(k, jako->Jaksotettu());
      l->GetColumn(5)->Add(k, jako->Sijoitettu());
      l->GetColumn(6)->Add(k, jako->Kontakti());
      if (seuranta) {
        l->GetColumn(7)->Add(k, jako->Sidottu());
        l->GetColumn(9)->Add(k, jako->Sidottu());
        l->GetColumn(10)->Add(k, jako->Sitomaton());
        l->GetColumn(12)->Add(k, jako->Sitomaton());
        l->GetColumn(13)->Add(k, jako->Saantelematon());
        l->GetColumn(15)->Add(k, jako->Saantelematon());
      }
    }
    const double arvot[] = {yht, static_cast<double>(jako->Opetus()), static_cast<double>(jako->MuuTyo()),
                            static_cast<double>(jako->Jaksotettu()), static_cast<double>(jako->Sijoitettu()),
                            static_cast<double>(jako->Kontakti())};
    // Each of the six amounts is divided by the same shares, so a chain with two tags adds to two
    // rows while the column totals stay those of the chain.
    for (const auto& [nimi, osuus] : LtOsuudet(k))
      for (int c = 0; c < 6; ++c) tulos->GetColumn(c)->Add(nimi, arvot[c] * osuus);
    // When rows are wanted, the chain's slot is set to null before the guard runs; otherwise the
    // chain would be deleted while the row still uses it. With a null Rivit the guard frees the
    // chain.
    if (Rivit) {
      // The row takes the chain over.
      ketjut->SetItems(i, nullptr);
      Rivit->push_back(std::make_unique<TKetjuTulostusRivi>(Opettaja, k, &FJaksot, jako.get(), 0));
    }
  }
  return tulos;
}

void TVakriLaskuTunnisteTuloste::TulostaRunko() {
  TTulostusGrid* g = MainGrid();
  FOpettaja = dynamic_cast<TOpettaja*>(TulOlio());
  if (!g || !Koulu() || !FOpettaja) return;
  g->SetColCount(13);
  g->SetHorizMargin(125);
  // Has to come before the calculation, which hands FJaksot to the bar search.
  AlustaJaksot();
  std::unique_ptr<TCustomSummaLaskija> l = LaskeLaskutunnisteTunnit(FOpettaja, nullptr);
  TTuntimaaraJako jako;
  const int n = l->Names()->Count();
  if (n == 0) return;
  const double W = OpetusViikot(FOpettaja);
  const QStringList osat = LtTunnisteOtsikot();
  for (int c = 0; c < 5; ++c) LtOtsikko(g, 0, c, osat[c], false);
  QStringList maarat = {LocText(24, QStringLiteral("Yhteensä")), LocText(2853, QStringLiteral("Opetustyö")),
                        LocText(3454, QStringLiteral("Muu työ")), LocText(3067, QStringLiteral("Vvt")),
                        QStringLiteral("%")};
  if (FTulostaJaksotettu) maarat << LocText(2849, QStringLiteral("Jaksotettu"));
  if (FTulostaSijoitettu) maarat << LocText(3822, QStringLiteral("Sijoitettu"));
  if (FTulostaKontakti) maarat << LocText(214, QStringLiteral("Tuntimäärä"));
  for (int c = 0; c < maarat.size(); ++c) LtOtsikko(g, 0, 5 + c, maarat[c], true);

  // Sorted before names and sums are read by index, so the rows come out in the calculator's
  // order.
  l->Sort();
  const int32_t G = TuntimaaraMinuutit(l->GetColumn(0)->Yhteensa());
  // The amounts of a row or the totals into the division, then the cells.
  auto kirjoita = [&](int Rivi, const double Arvot[6], bool Summa) {
    // Arvot[1] is not used: the teaching time is read back from jako once the total and the other
    // work have been set. The same jako serves each row, which works because these five values are
    // set anew each time.
    jako.SetYhteensa(TuntimaaraMinuutit(Arvot[0]));
    jako.SetMuuTyo(TuntimaaraMinuutit(Arvot[2]));
    jako.SetJaksotettu(TuntimaaraMinuutit(Arvot[3]));
    jako.SetSijoitettu(TuntimaaraMinuutit(Arvot[4]));
    jako.SetKontakti(TuntimaaraMinuutit(Arvot[5]));
    const int32_t y = jako.Yhteensa();
    int c = 5;
    LtArvo(g, Rivi, c++, MinuutitToStr(y, true));
    LtArvo(g, Rivi, c++, MinuutitToStr(jako.Opetus(), true));
    LtArvo(g, Rivi, c++, MinuutitToStr(jako.MuuTyo(), true));
    // Without teaching weeks the weekly figure stays empty, which also avoids a division by zero.
    // A tag row needs a nonzero grand total as well.
    const bool vvt = Summa ? W > 0 : (G != 0 && W > 0);
    LtArvo(g, Rivi, c++, vvt ? LtDes(y / 60.0 / W) : QString());
    // A tag row shows its part of the grand total G: 300 minutes of 1200 give 25 per cent.
    if (Summa)
      LtArvo(g, Rivi, c++, QStringLiteral("100,00%"));
    else
      LtArvo(g, Rivi, c++, G != 0 ? LtDes(static_cast<double>(y) / G * 100) + QLatin1Char('%') : QStringLiteral("0.00%"));
    // The optional columns close up to the left when one is switched off, in the same order as
    // their headings above.
    if (FTulostaJaksotettu) LtArvo(g, Rivi, c++, MinuutitToStr(jako.Jaksotettu(), true));
    if (FTulostaSijoitettu) LtArvo(g, Rivi, c++, MinuutitToStr(jako.Sijoitettu(), true));
    if (FTulostaKontakti) LtArvo(g, Rivi, c++, MinuutitToStr(jako.Kontakti(), true));
    // The column after the last one written; the shading and the totals row use it as their width.
    return c;
  };
  for (int i = 0; i < n; ++i) {
    const int r = i + 1;
    const QStringList t = LtOsat(l->Names()->Strings(i));
    for (int c = 0; c < 5; ++c) LtSolu(g, r, c)->SetText(t[c]);
    double a[6];
    for (int c = 0; c < 6; ++c) a[c] = l->GetColumn(c)->Summa(i);
    const int loppu = kirjoita(r, a, false);
    if (Varjosta() && i % 2 == 0)
      for (int c = 0; c < loppu; ++c) LtSolu(g, r, c)->SetBackColor(LtVarjo);
  }
  const int r = n + 1;
  TTulostusCell* y = LtSolu(g, r, 0);
  y->SetText(LocText(24, QStringLiteral("Yhteensä")));
  y->SetColspan(5);
  double a[6];
  // The totals are taken from the calculator and not added up from the printed minutes, so
  // conversion to whole minutes in the rows does not build up.
  for (int c = 0; c < 6; ++c) a[c] = l->GetColumn(c)->Yhteensa();
  const int loppu = kirjoita(r, a, true);
  for (int c = 0; c < loppu; ++c) {
    TTulostusCell* s = LtSolu(g, r, c);
    s->SetBold(true);
    s->SetBorderBits(1);
  }
}

// ---------------------------------------------------------------------------
// Teachers by tag and period

TVakriLaskuTunnistePerJaksoTuloste::TVakriLaskuTunnistePerJaksoTuloste() {
  SetCaption(LocText(6602, QStringLiteral("Opettajan jaksottainen tuntijako laskentatunnisteittain")));
  SetTunniste("tunnistejaksokooste");
  SetParentTunniste(QByteArray());
  SetTulosteTyyppi(ttVakriTunnisteJaksoKooste);
  SetDefaultOrientation(vpoLandscape);
}

void TVakriLaskuTunnistePerJaksoTuloste::AlustaValintaLomake() {
  TVakriCustomTuntimaaratTuloste::AlustaValintaLomake();
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  for (const char* n : {"VakriTuntimaarat_KTyypit", "VakriTuntimaarat_STyypit", "VakriTuntimaarat_Ov",
                        "VakriTuntimaarat_Koko", "VakriTuntimaarat_Luokat", "VakriTuntimaarat_Kontakti",
                        "VakriTuntimaarat_Jaksotettu", "VakriTuntimaarat_Sijoitettu", "VakriTuntimaarat_Allekirjoitus",
                        "VakriTuntimaarat_AMKMoodi"})
    LtSalli(s, n, false);
}

void TVakriLaskuTunnistePerJaksoTuloste::TulostaRunko() {
  TTulostusGrid* g = MainGrid();
  FOpettaja = dynamic_cast<TOpettaja*>(TulOlio());
  if (!g || !Koulu() || !FOpettaja) return;
  AlustaJaksot();
  const int N = FJaksot.Count();
  // Five tag columns, and two for the total and for each period: four periods give 2 * 4 + 7 = 15.
  g->SetColCount(2 * N + 7);
  g->SetHorizMargin(125);
  std::vector<double> maarat(static_cast<size_t>(N), 0.0);

  // The unperiodised hours go into the period that follows them; with no
  // period after them they keep a column of their own.
  auto omaSarake = [&](int j) {
    // With a list of null, A and B and the switch on, the null entry gets no column of its own and
    // the table has the total, A and B.
    return FJaksot.Items(j) != nullptr || !FJaksottamattomatJaksolle || j + 1 >= N;
  };
  TCustomSummaLaskija l;
  l.CreateColumn(new TCustomSummaColumn(), LocText(24, QStringLiteral("Yhteensä")), -1);
  for (int j = 0; j < N; ++j) {
    if (!omaSarake(j)) continue;
    auto* jakso = static_cast<TJakso*>(FJaksot.Items(j));
    QString t;
    if (!jakso)
      t = LocText(80, QStringLiteral("Jaksottamatta"));
    else
      t = jakso->Caption().isEmpty() ? jakso->PvmCaption() : jakso->Caption();
    // The columns are created in the order of the periods, skipping the same ones as the adding
    // loop further down; the two must agree or minutes end up under the wrong heading.
    l.CreateColumn(new TCustomSummaColumn(), t, -1);
  }

  TSafeTList palkit;
  // Bars are sought for the page's objects, but the chains are then built for the teacher in
  // FOpettaja.
  LtKeraaPalkit(Koulu(), nullptr, TulOliot(), &FJaksot, FMuutKoulut, HakuPvm(), palkit);
  std::unique_ptr<TSafeTList> ketjut = KeraaKetjut(&palkit, FOpettaja);
  struct Vapauta {
    TSafeTList* L;
    ~Vapauta() { LtVapautaKetjut(L); }
  } vapauta{ketjut.get()};
  const bool vainValittu = TulostaVainValittuJjarj();
  for (int i = 0; i < ketjut->Count(); ++i) {
    auto* k = static_cast<TPalkkiKetju*>(ketjut->Items(i));
    if (k->LasketaanHuojennuksiin()) continue;
    // The buffer is shared by the chains, so the previous chain's minutes must be cleared first.
    std::fill(maarat.begin(), maarat.end(), 0.0);
    double summa = 0;
    std::unique_ptr<TSafeTList> jp = k->JaksoPalkit();
    for (int b = 0; b < jp->Count(); ++b) {
      auto* p = static_cast<TPalkki*>(jp->Items(b));
      for (int j = 0; j < N; ++j) {
        auto* J = static_cast<TJakso*>(FJaksot.Items(j));
        // When only the selected arrangement is printed, a bar counts in the very period it
        // belongs to and not in others it may overlap.
        if (vainValittu && J != p->Jakso()) continue;
        // The no-period entry is the bars without a period: the model gives
        // a periodised bar its own minutes there, which its period counts.
        if (!J && p->Jakso()) continue;
        // First the bar's minutes within the period, then the part of them that falls to this
        // teacher; just positive results are added.
        const double M = Koulu()->LaskePalkinTyomaaraMinuutit(p, true, J, false);
        const double t = FOpettaja->LaskePalkinTyomaara(p, M, tmmKaikki, false);
        if (t > 0) {
          maarat[static_cast<size_t>(j)] += t;
          summa += t;
        }
      }
    }
    // A chain without minutes in these periods would otherwise bring in a tag row of zeros.
    if (!(summa > 0)) continue;
    const auto osuudet = LtOsuudet(k);
    // Column 0 is the total, so the periods start from 1. The number moves on only after a period
    // with its own column: a leading null entry and the period after it then both add to column 1.
    int sarake = 1;
    for (int j = 0; j < N; ++j) {
      for (const auto& [nimi, osuus] : osuudet) {
        const double v = maarat[static_cast<size_t>(j)] * osuus;
        // Column 0 collects the same values as the period columns together, which keeps the total
        // equal to their sum.
        l.GetColumn(0)->Add(nimi, v);
        l.GetColumn(sarake)->Add(nimi, v);
      }
      if (omaSarake(j)) ++sarake;
    }
  }

  const int n = l.Names()->Count();
  if (n == 0) return;
  // With one period the total would repeat it, so the loops below start from column 1 instead of
  // 0.
  const bool yhteensa = N > 1;
  const QStringList osat = LtTunnisteOtsikot();
  for (int c = 0; c < 5; ++c) LtOtsikko(g, 0, c, osat[c], false);
  int c = 5;
  // Each calculator column takes two grid columns, minutes and percentage, under one heading that
  // spans both.
  for (int k = yhteensa ? 0 : 1; k < l.ColumnCount(); ++k, c += 2) {
    TTulostusCell* o = LtOtsikko(g, 0, c, l.GetColumn(k)->Caption(), false);
    o->SetHorizAlign(haCenter);
    o->SetColspan(2);
    LtSolu(g, 0, c + 1)->SetBorderBits(4);
  }
  l.Sort();
  const TVirtualColor harmaa = ColorToRGB(clGrayText);
  for (int i = 0; i < n; ++i) {
    const int r = i + 1;
    const QStringList t = LtOsat(l.Names()->Strings(i));
    for (int k = 0; k < 5; ++k) LtSolu(g, r, k)->SetText(t[k]);
    int s = 5;
    for (int k = yhteensa ? 0 : 1; k < l.ColumnCount(); ++k, s += 2) {
      // The percentage is of the column's own total, not of the whole table: 30 minutes of a
      // period's 120 give 25.00%. A column without minutes shows 0.00% and avoids dividing by
      // zero.
      const int32_t T = TuntimaaraMinuutit(l.GetColumn(k)->Yhteensa());
      const int32_t v = TuntimaaraMinuutit(l.GetColumn(k)->Summa(i));
      TTulostusCell* a = LtArvo(g, r, s, MinuutitToStr(v, true));
      a->SetBorderBits(8);
      TTulostusCell* p = LtArvo(g, r, s + 1, T != 0 ? LtDes(static_cast<double>(v) / T * 100) + QLatin1Char('%')
                                                   : QStringLiteral("0.00%"));
      p->SetBorderBits(2);
      for (TTulostusCell* x : {a, p}) x->Font()->SetColor(v == 0 ? harmaa : LtMusta);
    }
    // After the loop above s is the first column past the row, so the shading covers exactly the
    // cells written.
    if (Varjosta() && i % 2 == 0)
      for (int k = 0; k < s; ++k) LtSolu(g, r, k)->SetBackColor(LtVarjo);
  }
  const int r = n + 1;
  TTulostusCell* y = LtSolu(g, r, 0);
  y->SetText(LocText(24, QStringLiteral("Yhteensä")));
  y->SetColspan(5);
  y->SetBold(true);
  y->SetBorderBits(1);
  int s = 5;
  for (int k = yhteensa ? 0 : 1; k < l.ColumnCount(); ++k, s += 2) {
    const int32_t T = TuntimaaraMinuutit(l.GetColumn(k)->Yhteensa());
    TTulostusCell* a = LtArvo(g, r, s, MinuutitToStr(T, true));
    TTulostusCell* p = LtArvo(g, r, s + 1, T != 0 ? QStringLiteral("100.00%") : QStringLiteral("0.00%"));
    for (TTulostusCell* x : {a, p}) {
      x->SetBold(true);
      x->SetBorderBits(1);
      // Grey marks a period in which no tag has minutes, like the zero cells above it.
      if (T == 0) x->Font()->SetColor(harmaa);
    }
  }
}

// ---------------------------------------------------------------------------
// The teacher summary

TVakriLaskutunnisteKoosteTuloste::TVakriLaskutunnisteKoosteTuloste() {
  SetCaption(LocText(8150, QStringLiteral("Laskentatunnisteiden tuntijaon kooste")));
  SetTunniste("tunnistejaksokoostelista");
  SetTulosteTyyppi(ttVakriTunnisteKooste);
  SetDefaultOrientation(vpoPortrait);
  SetHeaderHeightValue(1600);
  SetKoosteTuloste(true);
  SetTulArkistoEnabled(false);
  SetOlioitaPaperille(0);
}

void TVakriLaskutunnisteKoosteTuloste::AlustaValintaLomake() {
  TVakriLaskuTunnisteTuloste::AlustaValintaLomake();
  // Called last so that it overrides the base class, which enables the KTyypit and STyypit row
  // boxes. The summary boxes for them were set before this and keep their state.
  LtKoosteenRuudut(VakriSivu());
}

bool TVakriLaskutunnisteKoosteTuloste::SeuraavaSivu() {
  return KaikkiYhdellaSivulla();
}

void TVakriLaskutunnisteKoosteTuloste::TulostaRunko() {
  TTulostusGrid* g = MainGrid();
  if (!g || !Koulu()) return;
  // One column for the teacher, five for the tag, five amounts and up to three optional ones.
  g->SetColCount(14);
  g->SetHorizMargin(125);
  AlustaJaksot();
  TTuntimaaraJako R, O;
  const QStringList osat = LtTunnisteOtsikot();
  LtOtsikko(g, 0, 0, LocText(8, QStringLiteral("Opettaja")), false);
  for (int c = 0; c < 5; ++c) LtOtsikko(g, 0, 1 + c, osat[c], false);
  QStringList maarat = {LocText(24, QStringLiteral("Yhteensä")), LocText(2853, QStringLiteral("Opetustyö")),
                        LocText(3454, QStringLiteral("Muu työ")), LocText(3067, QStringLiteral("Vvt")),
                        QStringLiteral("%")};
  if (FTulostaJaksotettu) maarat << LocText(2849, QStringLiteral("Jaksotettu"));
  if (FTulostaSijoitettu) maarat << LocText(3822, QStringLiteral("Sijoitettu"));
  if (FTulostaKontakti) maarat << LocText(214, QStringLiteral("Tuntimäärä"));
  for (int c = 0; c < maarat.size(); ++c) LtOtsikko(g, 0, 6 + c, maarat[c], true);

  // The yearly target is scaled with this share of the chosen periods: a target of 48000 minutes
  // and a share of 0.5 are compared as 24000.
  const double osuus = JaksojenOsuus(&FJaksot);
  TSafeTList* oliot = ApuTulOliot();
  int rivi = 1;
  int k = 0;
  for (int o = 0; o < oliot->Count(); ++o) {
    auto* ope = dynamic_cast<TOpettaja*>(static_cast<TVakriBaseClass*>(oliot->Items(o)));
    if (!ope) continue;
    FOpettaja = ope;
    // Besides the tag sums this empties the shared sums, Huojennukset() among them. The relief
    // rows further down therefore need it run for this teacher first.
    std::unique_ptr<TCustomSummaLaskija> l = LaskeLaskutunnisteTunnit(ope, nullptr);
    const TTuntimaaraJako* tavoite = ope->Tuntimaara()->Tavoite();
    // A teacher without tagged hours is still shown if there is a target to compare with. Those
    // left out do not advance k, so the shading keeps alternating between the teachers printed.
    if (l->Names()->Count() == 0 && !(tavoite->Yhteensa() > 0)) continue;
    const double W = OpetusViikot(ope);
    const TVirtualColor tausta = Varjosta() && k % 2 == 0 ? LtVarjo : LtValkoinen;
    ++k;
    const int r0 = rivi;
    TTulostusCell* otsikko = LtSolu(g, r0, 0);
    otsikko->SetText(ope->Caption());
    otsikko->SetBold(true);
    otsikko->Font()->SetSize(otsikko->Font()->Size() + 1);
    otsikko->SetColspan(14);
    QString tiedot;
    int c = 0;
    // The returned number is the least count of rows the block must have below the heading, to
    // make room for the details in the left cell; 0 sets no minimum.
    if (TulostaTyosuhde() || TulostaTASHuom())
      c = OpettajanTiedot(ope, tiedot);
    else
      g->Column(0)->SetWidth(3000);
    TTulostusCell* tiedotSolu = LtSolu(g, r0 + 1, 0);
    tiedotSolu->SetText(tiedot);
    tiedotSolu->SetVertAlign(vaTop);
    tiedotSolu->SetBackColor(tausta);
    rivi = r0 + 1;

    l->Sort();
    const int n = l->Names()->Count();
    const int32_t G = TuntimaaraMinuutit(l->GetColumn(0)->Yhteensa());
    // Writes the optional columns that are switched on and returns the next free column. With
    // Tayta false the cells are made and coloured but left without text.
    auto valinnaiset = [&](int Rivi, int Sarake, const TTuntimaaraJako& J, bool Tayta, bool Lihava) {
      const std::pair<bool, int32_t> v[] = {
          {FTulostaJaksotettu, J.Jaksotettu()}, {FTulostaSijoitettu, J.Sijoitettu()}, {FTulostaKontakti, J.Kontakti()}};
      for (const auto& [paalla, arvo] : v) {
        if (!paalla) continue;
        TTulostusCell* s = LtArvo(g, Rivi, Sarake++, Tayta ? MinuutitToStr(arvo, true) : QString());
        s->SetBackColor(tausta);
        s->SetBold(Lihava);
      }
      return Sarake;
    };
    for (int j = 0; j < n; ++j, ++rivi) {
      const QStringList t = LtOsat(l->Names()->Strings(j));
      for (int p = 0; p < 5; ++p) LtSolu(g, rivi, 1 + p)->SetText(t[p]);
      // R is reused from row to row; the teaching time follows from the total and the other work
      // set here.
      R.SetYhteensa(TuntimaaraMinuutit(l->GetColumn(0)->Summa(j)));
      R.SetMuuTyo(TuntimaaraMinuutit(l->GetColumn(2)->Summa(j)));
      R.SetJaksotettu(TuntimaaraMinuutit(l->GetColumn(3)->Summa(j)));
      R.SetSijoitettu(TuntimaaraMinuutit(l->GetColumn(4)->Summa(j)));
      R.SetKontakti(TuntimaaraMinuutit(l->GetColumn(5)->Summa(j)));
      LtArvo(g, rivi, 6, MinuutitToStr(R.Yhteensa(), true));
      LtArvo(g, rivi, 7, MinuutitToStr(R.Opetus(), true));
      LtArvo(g, rivi, 8, MinuutitToStr(R.MuuTyo(), true));
      LtArvo(g, rivi, 9, G != 0 && W > 0 ? LtDes(R.Yhteensa() / 60.0 / W) : QString());
      LtArvo(g, rivi, 10, G != 0 ? LtDes(static_cast<double>(R.Yhteensa()) / G * 100) + QLatin1Char('%')
                                 : QStringLiteral("0.00%"));
      const int loppu = valinnaiset(rivi, 11, R, true, false);
      // Starts from column 1, as column 0 is covered by the details cell. The last tag row gets
      // the border that separates it from the sums.
      for (int s = 1; s < loppu; ++s) {
        TTulostusCell* x = LtSolu(g, rivi, s);
        x->SetBackColor(tausta);
        if (j == n - 1) x->SetBorderBits(4);
      }
    }
    O.Clear();
    O.SetYhteensa(TuntimaaraMinuutit(tavoite->Yhteensa() * osuus));
    O.SetMuuTyo(TuntimaaraMinuutit(tavoite->MuuTyo() * osuus));
    // From here on R holds the teacher's totals and O the scaled target; the rows below compare
    // the two.
    R.Clear();
    R.SetYhteensa(TuntimaaraMinuutit(l->GetColumn(0)->Yhteensa()));
    R.SetMuuTyo(TuntimaaraMinuutit(l->GetColumn(2)->Yhteensa()));
    R.SetJaksotettu(TuntimaaraMinuutit(l->GetColumn(3)->Yhteensa()));
    R.SetSijoitettu(TuntimaaraMinuutit(l->GetColumn(4)->Yhteensa()));
    R.SetKontakti(TuntimaaraMinuutit(l->GetColumn(5)->Yhteensa()));
    // One summary row: the label over the tag columns, then the amounts.
    auto summaRivi = [&](const QString& Nimi, double Opetus, double Muu, const TTuntimaaraJako& J, double Vvt,
                         double Osuus, bool Lihava) {
      // This also creates the row if it is new, which the FindRow below depends on.
      TTulostusCell* a = LtSolu(g, rivi, 1);
      a->SetText(Nimi);
      a->SetColspan(5);
      a->SetHorizAlign(haRight);
      a->SetBackColor(tausta);
      a->SetBold(Lihava);
      if (Lihava) {
        TTulostusRow* rr = g->FindRow(rivi);
        rr->SetAutoHeight(false);
        rr->SetHeight(TekstinKorkeusMm(1.5));
      }
      const QString arvot[] = {MinuutitToStr(TuntimaaraMinuutit(Opetus + Muu), true),
                               MinuutitToStr(TuntimaaraMinuutit(Opetus), true),
                               MinuutitToStr(TuntimaaraMinuutit(Muu), true), W > 0 ? LtDes(Vvt) : QString(),
                               Osuus != 0 ? LtDes(Osuus) + QLatin1Char('%') : QString()};
      // A share of 0 leaves the percentage empty; the target and difference rows pass 0 since they
      // are not parts of the total.
      for (int s = 0; s < 5; ++s) {
        TTulostusCell* x = LtArvo(g, rivi, 6 + s, arvot[s]);
        x->SetBackColor(tausta);
        x->SetBold(Lihava);
      }
      // Lihava also decides whether the optional amounts are shown, so they appear on the bold
      // totals row and stay blank on the target rows.
      valinnaiset(rivi, 11, J, Lihava, Lihava);
      // The lambda advances the shared row number itself, so each call continues directly below
      // the previous one.
      ++rivi;
    };
    summaRivi(LocText(24, QStringLiteral("Yhteensä")), R.Opetus(), R.MuuTyo(), R, W > 0 ? R.Yhteensa() / 60.0 / W : 0,
              100, true);
    if (TulostaLukuvuosiSuunnitelma() && tavoite->Yhteensa() > 0) {
      summaRivi(LocText(2851, QStringLiteral("Opetusvelvollisuus")), O.Opetus(), O.MuuTyo(), O,
                W > 0 ? O.Yhteensa() / 60.0 / W : 0, 0, false);
      const TTuntimaaraJako* H = Huojennukset();
      if (H->Yhteensa() > 0) {
        // Changes O itself, so the difference row below is measured against the target after
        // reliefs. With 24000 minutes done, a target of 25000 and reliefs of 1000, the difference
        // becomes 0.
        O.SetYhteensa(O.Yhteensa() - H->Yhteensa());
        O.SetMuuTyo(O.MuuTyo() - H->MuuTyo());
        summaRivi(LocText(8368, QStringLiteral("Vuotuinen opetusvelvollisuus")), O.Opetus(), O.MuuTyo(), O,
                  W > 0 ? O.Yhteensa() / 60.0 / W : 0, 0, false);
      }
      // Done minus required, so a shortfall is negative: 23000 against 24000 gives -1000 minutes.
      // Printed just for teachers who have a teaching obligation.
      if (ope->IsOpetusvelvollisuudessa())
        summaRivi(LocText(2848, QStringLiteral("Vaje/ylitys")), R.Opetus() - O.Opetus(), R.MuuTyo() - O.MuuTyo(), O,
                  W > 0 ? (R.Yhteensa() / 60.0 - O.Yhteensa() / 60.0) / W : 0, 0, false);
    }
    // Pads the block to at least c rows below the heading. With c = 5, two tag rows and the totals
    // row, two more rows are added.
    while (rivi <= r0 + c) {
      TTulostusCell* x = LtSolu(g, rivi, 1);
      x->SetColspan(13);
      x->SetBackColor(tausta);
      ++rivi;
    }
    // Set only now, when the block's last row is known; the cell reaches from below the heading to
    // the row before rivi.
    tiedotSolu->SetRowspan(rivi - (r0 + 1));
    LisaaRivi(rivi, TekstinKorkeusMm(1));
    bool viimeinen = true;
    // Looks ahead for another teacher, since other kinds of objects in the list print nothing.
    // After the last teacher no page break is suggested.
    for (int m = o + 1; m < oliot->Count(); ++m)
      if (dynamic_cast<TOpettaja*>(static_cast<TVakriBaseClass*>(oliot->Items(m)))) viimeinen = false;
    if (!viimeinen) LisaaRivi(rivi, 600)->SetSuggestPageBreak(true);
  }
}

// This report keeps its own selection list and sorts it with VertaaOlioita. The base class gets a
// plain pointer, so ownership stays in FOmatValitut.
TVakriLaskutunnisteetTuloste::TVakriLaskutunnisteetTuloste() : FOmatValitut(std::make_unique<TSafeTList>()) {
  FOmatValitut->SetOnSortCompare([this](void* a, void* b) {
    return VertaaOlioita(static_cast<TVakriBaseClass*>(a), static_cast<TVakriBaseClass*>(b));
  });
  SetValitutOliot(FOmatValitut.get());
}

// The pointer is withdrawn before FOmatValitut is destroyed, because the base class destructor
// runs after that and must not find a freed list.
TVakriLaskutunnisteetTuloste::~TVakriLaskutunnisteetTuloste() { SetValitutOliot(nullptr); }

// ---------------------------------------------------------------------------
// The resource summaries

TVakriResurssinLaskutunnisteKoosteTuloste::TVakriResurssinLaskutunnisteKoosteTuloste() {
  SetCaption(LocText(8150, QStringLiteral("Laskentatunnisteiden tuntijaon kooste")));
  SetTunniste("restunnistejaksokoostelista");
  SetDefaultOrientation(vpoPortrait);
  SetHeaderHeightValue(1600);
  SetKoosteTuloste(true);
  SetTulArkistoEnabled(false);
  SetOlioitaPaperille(0);
}

void TVakriResurssinLaskutunnisteKoosteTuloste::AlustaValintaLomake() {
  TVakriResurssinTuntimaaratTuloste::AlustaValintaLomake();
  LtKoosteenRuudut(VakriSivu());
}

bool TVakriResurssinLaskutunnisteKoosteTuloste::SeuraavaSivu() {
  return KaikkiYhdellaSivulla();
}

void TVakriResurssinLaskutunnisteKoosteTuloste::LueValintaLomake() {
  TVakriResurssinTuntimaaratTuloste::LueValintaLomake();
  // Set after the dialog has been read, as in the teacher reports, so the tags are on whatever was
  // chosen there.
  FTulostaKP = true;
}

std::unique_ptr<TCustomSummaLaskija> TVakriResurssinLaskutunnisteKoosteTuloste::LaskeLaskutunnisteTunnit(
    TVakriBaseClass* Resurssi) {
  auto tulos = std::make_unique<TCustomSummaLaskija>();
  // Column 0 is the total and column 1 the teaching time; the table's amounts and percentages come
  // from column 0.
  tulos->CreateColumn(new TCustomSummaColumn(), QString(), -1);
  tulos->CreateColumn(new TCustomSummaColumn(), QString(), -1);
  if (!Resurssi || !Koulu()) return tulos;
  TSafeTList palkit;
  LtKeraaPalkit(Koulu(), Resurssi, nullptr, &FJaksot, FMuutKoulut, HakuPvm(), palkit);
  std::unique_ptr<TSafeTList> ketjut = KeraaKetjut(&palkit, Resurssi);
  struct Vapauta {
    TSafeTList* L;
    ~Vapauta() { LtVapautaKetjut(L); }
  } vapauta{ketjut.get()};
  for (int i = 0; i < ketjut->Count(); ++i) {
    auto* k = static_cast<TPalkkiKetju*>(ketjut->Items(i));
    std::unique_ptr<TTuntimaaraJako> jako = LaskeVuosiTuntimaara(k);
    // Empty chains and reliefs are left out, so they neither create tag rows nor affect the
    // percentages.
    if (!(jako->Yhteensa() > 0) || k->LasketaanHuojennuksiin()) continue;
    for (const auto& [nimi, osuus] : LtOsuudet(k)) {
      tulos->GetColumn(0)->Add(nimi, jako->Yhteensa() * osuus);
      tulos->GetColumn(1)->Add(nimi, jako->Opetus() * osuus);
    }
  }
  return tulos;
}

void TVakriResurssinLaskutunnisteKoosteTuloste::TulostaRunko() {
  TTulostusGrid* g = MainGrid();
  if (!g || !Koulu()) return;
  g->SetColCount(9);
  g->SetHorizMargin(125);
  AlustaJaksot();
  QString tyyppi;
  // The heading of the name column follows the object type that the subclasses set; another type
  // leaves it empty.
  switch (FOlioTyyppi) {
    case vakrityyppi::Huone: tyyppi = LocText(127, QStringLiteral("Opetustila")); break;
    case vakrityyppi::Henkilokunta: tyyppi = LocText(41, QStringLiteral("Henkilökunta")); break;
    case vakrityyppi::MuuResurssi: tyyppi = LocText(40, QStringLiteral("Muut resurssit")); break;
    default: break;
  }
  LtOtsikko(g, 0, 0, tyyppi, false);
  const QStringList osat = LtTunnisteOtsikot();
  for (int c = 0; c < 5; ++c) LtOtsikko(g, 0, 1 + c, osat[c], false);
  LtOtsikko(g, 0, 6, LocText(24, QStringLiteral("Yhteensä")), true);
  LtOtsikko(g, 0, 7, LocText(3067, QStringLiteral("Vvt")), true);
  LtOtsikko(g, 0, 8, QStringLiteral("%"), true);
  TSafeTList* oliot = ApuTulOliot();
  int rivi = 1;
  int k = 0;
  for (int o = 0; o < oliot->Count(); ++o) {
    auto* res = static_cast<TVakriBaseClass*>(oliot->Items(o));
    const double W = OpetusViikot(res);
    std::unique_ptr<TCustomSummaLaskija> l = LaskeLaskutunnisteTunnit(res);
    const int n = l->Names()->Count();
    // A resource without tag sums prints nothing and does not advance k, so the shading continues
    // evenly at the next one printed.
    if (n == 0) continue;
    const TVirtualColor tausta = Varjosta() && k % 2 == 0 ? LtVarjo : LtValkoinen;
    ++k;
    const int r0 = rivi;
    TTulostusCell* otsikko = LtSolu(g, r0, 0);
    otsikko->SetText(res->Caption());
    otsikko->SetBold(true);
    otsikko->Font()->SetSize(otsikko->Font()->Size() + 1);
    otsikko->SetColspan(9);
    // One cell in column 0 runs down beside the whole block; its height is set once the rows have
    // been written.
    TTulostusCell* vasen = LtSolu(g, r0 + 1, 0);
    vasen->SetBackColor(tausta);
    g->Column(0)->SetWidth(8000);
    rivi = r0 + 1;
    l->Sort();
    const int32_t G = TuntimaaraMinuutit(l->GetColumn(0)->Yhteensa());
    for (int j = 0; j < n; ++j, ++rivi) {
      const QStringList t = LtOsat(l->Names()->Strings(j));
      for (int p = 0; p < 5; ++p) LtSolu(g, rivi, 1 + p)->SetText(t[p]);
      // With v 540, a total G of 2160 and 36 weeks, the row shows 540 / 60 / 36 = 0.25 weekly
      // hours and 25 per cent.
      const int32_t v = TuntimaaraMinuutit(l->GetColumn(0)->Summa(j));
      LtArvo(g, rivi, 6, MinuutitToStr(v, true));
      LtArvo(g, rivi, 7, G != 0 && W > 0 ? LtDes(v / 60.0 / W) : QString());
      LtArvo(g, rivi, 8, G != 0 ? LtDes(static_cast<double>(v) / G * 100) + QLatin1Char('%') : QStringLiteral("0.00%"));
      for (int s = 1; s < 9; ++s) {
        TTulostusCell* x = LtSolu(g, rivi, s);
        x->SetBackColor(tausta);
        if (j == n - 1) x->SetBorderBits(4);
      }
    }
    TTulostusCell* y = LtSolu(g, rivi, 1);
    y->SetText(LocText(24, QStringLiteral("Yhteensä")));
    y->SetColspan(5);
    y->SetHorizAlign(haRight);
    // The row exists already, as the cell above was made in it, so it can be found here and given
    // a fixed height.
    TTulostusRow* rr = g->FindRow(rivi);
    rr->SetAutoHeight(false);
    rr->SetHeight(TekstinKorkeusMm(1.5));
    LtArvo(g, rivi, 6, MinuutitToStr(G, true));
    LtArvo(g, rivi, 7, W > 0 ? LtDes(G / 60.0 / W) : QString());
    LtArvo(g, rivi, 8, LtDes(100) + QLatin1Char('%'));
    // Runs after the amounts are written and also covers the cells under the spanning label, so
    // the totals row gets an unbroken background.
    for (int s = 1; s < 9; ++s) {
      TTulostusCell* x = LtSolu(g, rivi, s);
      x->SetBold(true);
      x->SetBackColor(tausta);
      x->SetHorizAlign(haRight);
    }
    ++rivi;
    // Counts the tag rows and the totals row: three tags give a span of 4.
    vasen->SetRowspan(rivi - (r0 + 1));
    LisaaRivi(rivi, TekstinKorkeusMm(1));
    if (o + 1 < oliot->Count()) LisaaRivi(rivi, 600)->SetSuggestPageBreak(true);
  }
}

TVakriHneLaskutunnisteKoosteTuloste::TVakriHneLaskutunnisteKoosteTuloste() {
  // The three subclasses differ just in their types. The object type picks the heading in
  // TulostaRunko, and the printable type is set to the same value so that the two agree.
  SetTulosteTyyppi(ttVakriHneTunnisteKooste);
  SetOlioTyyppi(vakrityyppi::Huone);
  SetTulostettavaTyyppi(vakrityyppi::Huone);
}

TVakriHloLaskutunnisteKoosteTuloste::TVakriHloLaskutunnisteKoosteTuloste() {
  SetTulosteTyyppi(ttVakriHloTunnisteKooste);
  SetOlioTyyppi(vakrityyppi::Henkilokunta);
  SetTulostettavaTyyppi(vakrityyppi::Henkilokunta);
}

TVakriMuuLaskutunnisteKoosteTuloste::TVakriMuuLaskutunnisteKoosteTuloste() {
  SetTulosteTyyppi(ttVakriMuuTunnisteKooste);
  SetOlioTyyppi(vakrityyppi::MuuResurssi);
  SetTulostettavaTyyppi(vakrityyppi::MuuResurssi);
}
