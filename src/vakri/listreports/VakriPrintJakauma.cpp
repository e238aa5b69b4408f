/*
 * Builds a cross table that sums the lesson chains each row object shares with each column object.
 * The dialog's state comes in steps: LueOptiot restores the controls from the option buffer,
 * LueValintaLomake copies the controls to fields, and TulostaRunko works from those fields.
 * TulostaRunko first merges the columns by caption, then adds the chains of row after row to a sum
 * calculator, and writes the grid last. The order matters, because percentages and empty columns
 * are known only when all rows have been summed.
 */
#include "vakri/listreports/VakriPrintJakauma.h"

#include <QHash>
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "Utils/Collation.h"
#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "platform/Format.h"
#include "platform/StdCtrls.h"
#include "print/TulostusTauluSelkar.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/listreports/VakriPrintTunnit.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/reports/TulostusVakriSivu.h"
#include "vakri/reports/VakriPrintSummat.h"
#include "vakri/reports/VakriPrintTarjotin.h"

namespace {

// Background of every other body row when shading is on, beginning with the first one.
constexpr TVirtualColor JakaumaVaalea = 16772044;

// A checkbox of the dialog and its place in the option buffer. Paikka belongs to the stored
// format, so changing it makes saved options read as something else. Oletus is what LueOptioLippu
// is given as the default.
struct TJakaumaOptio {
  int Paikka;
  const char* Nimi;
  bool Oletus;
};
// Positions 140 and 142 are not here because they hold numbers, written separately in
// TallennaOptiot. A new option needs a position that neither this table, those two nor the base
// class uses.
const TJakaumaOptio JakaumaOptiot[] = {{138, "VakriJakauma_MuutKoulut", false},
                                       {139, "VakriJakauma_VainHuomioitavat", false},
                                       {141, "VakriJakauma_VainSijoitetut", false},
                                       {143, "VakriJakauma_PoistaTyhjatRivit", true},
                                       {144, "VakriJakauma_PoistaTyhjatSarakkeet", true},
                                       {145, "VakriJakauma_Prosentit", false}};

// A missing page or a missing checkbox counts as unchecked; the table's default is not used here.
bool JakaumaRastittu(TTulostusVakriSivu* s, const char* Nimi) {
  TCheckBox* c = s ? s->Chk(QString::fromLatin1(Nimi)) : nullptr;
  return c && c->Checked();
}

// A period whose computed length is zero. The entry without a period is null and does not count as
// one.
bool JakaumaKoeViikko(const TJakso* j) { return j && MurtoIsZero(j->LaskennallinenPituus()); }

}  // namespace

TVakriJakaumaTuloste::TVakriJakaumaTuloste() : FValitut(std::make_unique<TSafeTList>()) {
  SetCaption(LocText(10212, QStringLiteral("Tuntijakauma")));
  SetNaytaMyosJaksottamaton(true);
  SetTulosteTyyppi(ttVakriJakauma);
  SetTunniste("jakauma");
  SetKoosteTuloste(true);
  // The comparison must be in place before SetValitutRivit adds rows, since SortAdd puts each
  // object in its place by it. The report owns the list, so the captured this lives as long as the
  // list does.
  FValitut->SetOnSortCompare([this](void* a, void* b) {
    return VertaaOlioita(static_cast<TVakriBaseClass*>(a), static_cast<TVakriBaseClass*>(b));
  });
}

TVakriJakaumaTuloste::~TVakriJakaumaTuloste() = default;

// Replaces the earlier rows; a null list leaves the report without rows. The argument must not be
// the report's own list, as that is cleared before the copying starts.
void TVakriJakaumaTuloste::SetValitutRivit(const TSafeTList* Oliot) {
  FValitut->Clear();
  for (int i = 0; Oliot && i < Oliot->Count(); ++i) FValitut->SortAdd(Oliot->Items(i));
}

void TVakriJakaumaTuloste::TallennaOptiot(QByteArray& Options) {
  TVakriCustomJaksotusTuloste::TallennaOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  for (const TJakaumaOptio& o : JakaumaOptiot) KirjoitaOptioLippu(Options, o.Paikka, JakaumaRastittu(s, o.Nimi));
  TComboBox* k = s->Combo(QStringLiteral("VakriYleiset_TulostaKesto"));
  // A combo with no choice has the index -1, which is stored as 0, the first item.
  KirjoitaOptioNumero(Options, 142, k ? std::max(0, k->ItemIndex()) : 0);
  KirjoitaOptioNumero(Options, 140, TulostettavatTunnit());
}

void TVakriJakaumaTuloste::LueOptiot(const QByteArray& Options) {
  TVakriCustomJaksotusTuloste::LueOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  for (const TJakaumaOptio& o : JakaumaOptiot)
    if (TCheckBox* c = s->Chk(QString::fromLatin1(o.Nimi))) c->SetChecked(LueOptioLippu(Options, o.Paikka, o.Oletus));
  if (TComboBox* k = s->Combo(QStringLiteral("VakriYleiset_TulostaKesto"))) {
    // The stored index may not fit the present items: with three items, both 5 and -1 select the
    // first one.
    const int i = LueOptioNumero(Options, 142, 0);
    k->SetItemIndex(i >= 0 && i < k->Items()->Count() ? i : 0);
  }
  AsetaTulostettavatTunnit(LueOptioNumero(Options, 140, 0));
}

bool TVakriJakaumaTuloste::SeuraavaSivu() { return KaikkiSamalleSivulle(); }

void TVakriJakaumaTuloste::LueValintaLomake() {
  TVakriCustomJaksotusTuloste::LueValintaLomake();
  TTulostusVakriSivu* s = VakriSivu();
  // Without the page these fields keep their former values, while the settings after the block are
  // made in either case.
  if (s) {
    FTulostaMuutKoulut = JakaumaRastittu(s, "VakriJakauma_MuutKoulut");
    FTulostaVainHuomioitavat = JakaumaRastittu(s, "VakriJakauma_VainHuomioitavat");
    FTulostaVainSijoitukset = JakaumaRastittu(s, "VakriJakauma_VainSijoitetut");
    FTulostaProsentit = JakaumaRastittu(s, "VakriJakauma_Prosentit");
    FHuomioiTyhjatRivit = JakaumaRastittu(s, "VakriJakauma_PoistaTyhjatRivit");
    FHuomioiTyhjatSarakkeet = JakaumaRastittu(s, "VakriJakauma_PoistaTyhjatSarakkeet");
  }
  // Chains of other course types, placement types or resources stay apart
  // and relief chains count.
  FTulostaJohtonumerot = false;
  FTulostaTA = false;
  FTulostaKT = true;
  FTulostaST = true;
  FTulostaMyosHuojennukset = true;
  FResurssiKohtaisetRivit = true;
}

void TVakriJakaumaTuloste::TulostaSivunOtsikko() {
  TVakriCustomJaksotusTuloste::TulostaSivunOtsikko();
  TTulostusGrid* h = Taulu() ? Taulu()->HeaderGrid() : nullptr;
  if (!h) return;
  // The inherited heading may already have made this cell, so it is looked up first and created
  // only when missing.
  TTulostusCell* c = h->FindCell(0, 0, 0);
  if (!c) c = h->CreateCell(0, 0, 0);
  c->SetText(Caption());
  TTulostusCell* j = h->FindCell(2, 0, 0);
  if (!j) j = h->CreateCell(2, 0, 0);
  j->SetText(TulostettavatJaksotTeksti(*this, true));
  j->Font()->SetSize(9);
}

std::unique_ptr<TSafeTList> TVakriJakaumaTuloste::TulostettavatOliot() { return SivunOliot(); }

// With percentages on, A = 2, B = 8 and C = 5 give the value on the first line, then 25 % and 40 %
// on their own lines. The shares are counted from the unrounded A, so they can differ slightly
// from what the printed value would give.
QString TVakriJakaumaTuloste::ArvoJaProsentit(double A, double B, double C) const {
  QString s = MuotoileKesto(RoundToDecimals(A, 2), FTulostaKestoksi, true);
  if (!FTulostaProsentit) return s;
  // A whole of zero gives 0 % instead of a division by zero.
  auto prosentti = [](double X, double Y) {
    return FormatFloat(QStringLiteral("0.00"), Y > 0 ? RoundToDecimals(X / Y * 100, 2) : 0) + QStringLiteral("%");
  };
  return s + QStringLiteral("\r\n") + prosentti(A, B) + QStringLiteral("\r\n") + prosentti(A, C);
}

// Nothing is written to the grid when there are no column objects or when the calculator ends up
// without rows.
void TVakriJakaumaTuloste::TulostaRunko() {
  TVakriCustomJaksotusTuloste::TulostaRunko();
  TTulostusGrid* g = MainGrid();
  if (!g) return;
  g->SetHorizMargin(60);
  g->SetVertMargin(60);
  FTulKT = FTulST = FTulJN = FTulKP = FTulPvm = false;
  // The columns by their long captions; equal captions share a column.
  std::unique_ptr<TSafeTList> sarakeOliot = JaksotettavatOliot();
  std::vector<QString> nimet;
  for (int i = 0; i < sarakeOliot->Count(); ++i)
    if (auto* o = static_cast<TVakriBaseClass*>(sarakeOliot->Items(i))) nimet.push_back(o->LongCaption());
  // std::unique drops only neighbouring equals, so the sort and the removal must use the same
  // comparison. As the sort is stable, the first spelling met among equal captions becomes the
  // heading.
  std::stable_sort(nimet.begin(), nimet.end(), [](const QString& a, const QString& b) { return CompareTextFi(a, b) < 0; });
  nimet.erase(std::unique(nimet.begin(), nimet.end(), [](const QString& a, const QString& b) { return CompareTextFi(a, b) == 0; }),
              nimet.end());
  if (nimet.empty()) return;
  // One column for the row names and one for the totals are added: five captions give seven
  // columns. Empty columns may be dropped later, so this is an upper bound.
  g->SetColCount(static_cast<int>(nimet.size()) + 2);
  TCustomSummaLaskija laskija;
  for (const QString& n : nimet) laskija.CreateColumn(new TCustomSummaColumn, n, -1);
  // Each column object's column, found once.
  std::vector<std::pair<TVakriBaseClass*, TCustomSummaColumn*>> sarakkeet;
  {
    // The keys are in lower case, so captions that differ only in case lead to one column.
    QHash<QString, TCustomSummaColumn*> nimella;
    for (int i = 0; i < laskija.ColumnCount(); ++i)
      nimella.insert(laskija.GetColumn(i)->Caption().toLower(), laskija.GetColumn(i));
    for (int i = 0; i < sarakeOliot->Count(); ++i)
      if (auto* o = static_cast<TVakriBaseClass*>(sarakeOliot->Items(i)))
        if (TCustomSummaColumn* c = nimella.value(o->LongCaption().toLower())) sarakkeet.emplace_back(o, c);
  }
  // In these two units a period of zero length is skipped in the summing below; in the other units
  // it is counted.
  const bool minuutit = FTulostaKestoksi == TTulostaKesto::OpTunnit || FTulostaKestoksi == TTulostaKesto::TyoTunnit;
  // A chain can hold a resource column only through its bars' resources:
  // those are looked up first instead of asking the chain for every column.
  std::unordered_map<const TVakriBaseClass*, std::vector<size_t>> sarakeIndeksit;
  // vainResurssit allows the quick lookup below only while every column is a resource; one column
  // of another kind turns it off for the whole report. oppilaat tells whether students must also
  // be searched for through the bars' groups.
  bool vainResurssit = true, oppilaat = false;
  for (size_t i = 0; i < sarakkeet.size(); ++i) {
    // A list of indices, because the same object may stand among the columns more than once.
    sarakeIndeksit[sarakkeet[i].first].push_back(i);
    vainResurssit = vainResurssit && vakrityyppi::IsResurssi(sarakkeet[i].first->Tyyppi());
    oppilaat = oppilaat || sarakkeet[i].first->Tyyppi() == vakrityyppi::Oppilas;
  }
  // A class's bars, found once for all rows.
  std::unordered_map<const TVakriBaseClass*, std::vector<TPalkki*>> luokanPalkit;
  // The prepared bar lists are used only when there are rows and all of them are classes.
  bool luokat = FValitut->Count() > 0;
  for (int r = 0; r < FValitut->Count(); ++r)
    luokat = luokat && static_cast<TVakriBaseClass*>(FValitut->Items(r))->Tyyppi() == vakrityyppi::Luokka;
  if (luokat && Koulu()) {
    // Only the bars of the report's periods. A bar is a class's when the
    // class's own query would take it: the classes its students belong to
    // and the classes its groups name are only the candidates.
    std::vector<TRyhma*> omat;
    // Keeps each class once for a bar, so that the bar is not listed twice for the same row.
    auto ehdokas = [&omat](TRyhma* l) {
      if (l && l->Tyyppi() == vakrityyppi::Luokka && std::find(omat.begin(), omat.end(), l) == omat.end())
        omat.push_back(l);
    };
    for (TPalkki* p : JaksojenPalkit(Koulu(), nullptr)) {
      omat.clear();
      // A virtual placement is tested by its linked bar, as the queries do.
      TPalkki* t = p->Tyyppi() == vakrityyppi::VirtuaaliPalkki && p->VirtualLink ? p->VirtualLink : p;
      // The whole chain of linked bars is walked, since a class may be reached only through a
      // later bar.
      for (TPalkki* q = t->FirstPalkki(); q; q = q->KetjuNext) {
        for (int o = 0, n = q->OppCount(false, true); o < n; ++o)
          if (TOppilas* opp = q->GetOppilas(o)) ehdokas(opp->MainRyhma());
        if (TRyhma* g = q->Ryhma())
          for (int i = 0; i < g->NimettyRyhmaCount(); ++i) ehdokas(g->GetNimettyRyhma(i));
        for (int i = 0; q->MuutResurssit() && i < q->MuutResurssit()->Count(); ++i)
          if (auto* r = dynamic_cast<TResurssi*>(VakriOlio(q->MuutResurssit()->Items(i)))) ehdokas(r->MainRyhma());
      }
      // The test is made on t but p is what gets listed, so a virtual placement enters the row's
      // chains as itself.
      for (TRyhma* l : omat)
        if (t->RyhmaExists(l, {KokoPalkki}, thVakriUser)) luokanPalkit[l].push_back(p);
    }
  }
  // Given for a class that has no bars. Null would be wrong there, as it is what rows without a
  // prepared list pass.
  static const std::vector<TPalkki*> eiPalkkeja;
  // One bar's chain is made again for each row its students' classes
  // reach: their classes are found once. The school does not change while
  // the rows are summed, and every chain goes before the memory does.
  TPalkkienLuokatMuisti luokkaMuisti;
  FLuokkaMuisti = &luokkaMuisti;
  // Resets the field on every way out, early returns included, so it does not point to the local
  // memory after that is gone. It is declared after luokkaMuisti and is therefore destroyed before
  // it.
  struct Unohda {
    TPalkkienLuokatMuisti*& Muisti;
    ~Unohda() { Muisti = nullptr; }
  } unohda{FLuokkaMuisti};
  std::vector<size_t> osuvat;
  for (int r = 0; r < FValitut->Count(); ++r) {
    auto* rivi = static_cast<TVakriBaseClass*>(FValitut->Items(r));
    if (!rivi) continue;
    FTulOlio = rivi;
    // The columns are plain sum columns: they take a row object by its caption.
    const QString rivinNimi = rivi->Caption();
    // Added at once, the object gets a row even without hours. Otherwise the row first appears
    // with its first positive value, and an object with none is left out. Objects with the same
    // caption add up in the same row.
    if (!FHuomioiTyhjatRivit) laskija.AddOlio(rivi);
    TSafeTList ketjut;
    if (luokat) {
      const auto l = luokanPalkit.find(rivi);
      // The cells add up whatever the chains' order. The class's bars were
      // found by the class's own test.
      LisaaOlionKetjut(rivi, ketjut, false, l == luokanPalkit.end() ? &eiPalkkeja : &l->second, false, true);
    } else {
      LisaaOlionKetjut(rivi, ketjut, false, nullptr, false);
    }
    // The other schools of the resource with no date limit.
    if (FTulostaMuutKoulut && vakrityyppi::IsResurssi(rivi->Tyyppi())) LisaaToistenKoulujenKetjut(rivi, ketjut, false, false);
    for (int k = 0; k < ketjut.Count(); ++k) {
      TPalkkiKetju* ketju = KetjuItem(&ketjut, k);
      osuvat.clear();
      // A chain from another school is tried against every column instead, as are all chains when
      // some column is not a resource.
      if (vainResurssit && !ketju->IsToisenKoulunKetju()) {
        auto osuu = [&](const TVakriBaseClass* o) {
          if (const auto s = sarakeIndeksit.find(o); s != sarakeIndeksit.end())
            osuvat.insert(osuvat.end(), s->second.begin(), s->second.end());
        };
        for (int i = 0; i < ketju->Count(); ++i) {
          TPalkki* pala = ketju->Pala(i);
          std::unique_ptr<TSafeTList> res = pala->PalkinMuutResurssit(true, 0);
          for (int x = 0; x < res->Count(); ++x) osuu(static_cast<TVakriBaseClass*>(res->Items(x)));
          // A group's students are not among the bar's own resources.
          if (oppilaat)
            for (int x = 0, n = pala->OppCount(true, true); x < n; ++x) osuu(pala->GetOppilas(x));
        }
        // The same resource may come from several bars of the chain, and dropping the repeats
        // keeps its hours from being added twice. The sorting also gives the column order of the
        // full loop, which decides the first teacher met below.
        std::sort(osuvat.begin(), osuvat.end());
        osuvat.erase(std::unique(osuvat.begin(), osuvat.end()), osuvat.end());
      } else {
        for (size_t i = 0; i < sarakkeet.size(); ++i) osuvat.push_back(i);
      }
      for (size_t i : osuvat) {
        const auto& [olio, sarake] = sarakkeet[i];
        // The lookup only narrows the columns down; this test decides whether the chain really
        // counts for one.
        if (!ketju->OlioExists(olio, true)) continue;
        // The workload of a lesson shared by teachers is that of the
        // first teacher column met.
        if (FTulostaKestoksi == TTulostaKesto::TyoTunnit && olio->Tyyppi() == vakrityyppi::Opettaja &&
            !(ketju->JarjKohde() && ketju->JarjKohde()->Tyyppi() == vakrityyppi::Opettaja))
          ketju->SetJarjKohde(olio);
        for (int j = 0; j < FJaksot.Count(); ++j) {
          auto* jakso = static_cast<TJakso*>(FJaksot.Items(j));
          if (jakso && minuutit && JakaumaKoeViikko(jakso)) continue;
          // The chain's full value goes to each column object it matches. A chain of 2 hours with
          // two of them adds 2 to both, so a row's total can exceed the hours of its chains.
          const double v = KetjunArvo(ketju, jakso, TTulostaKesto::Default, -1);
          if (v > 0) sarake->Add(rivinNimi, v);
        }
      }
    }
    VapautaKetjut(&ketjut);
  }
  const TSafeStringList* rivit = laskija.Names();
  if (!rivit || rivit->Count() == 0) return;
  const double G = laskija.YhteensaSumma();
  std::vector<int> tulostetut;
  // Maps printed columns to the calculator's columns. If the middle one of three is empty, the
  // list is 0 and 2, and the second printed column shows the calculator's column 2.
  for (int i = 0; i < laskija.ColumnCount(); ++i)
    if (!FHuomioiTyhjatSarakkeet || laskija.GetColumn(i)->Yhteensa() > 0) tulostetut.push_back(i);
  // With a single printed column the total would only repeat it.
  const bool yhteensaSarake = tulostetut.size() > 1;
  const int yhtSarake = static_cast<int>(tulostetut.size()) + 1;
  // The header: the kinds of the rows and of the columns, then the columns.
  auto* ekaRivi = static_cast<TVakriBaseClass*>(FValitut->Count() > 0 ? FValitut->Items(0) : nullptr);
  // The corner names the kinds by the first row and the first column object, so it speaks for the
  // others only when they are of the same kind.
  auto* ekaSarake = static_cast<TVakriBaseClass*>(sarakeOliot->Count() > 0 ? sarakeOliot->Items(0) : nullptr);
  TTulostusCell* kulma = g->CreateCell(0, 0, 0);
  kulma->SetText((ekaRivi ? OlioTyyppiCaption(ekaRivi->Tyyppi(), true) : QStringLiteral("-")) + QStringLiteral("/\r\n") +
                 (ekaSarake ? OlioTyyppiCaption(ekaSarake->Tyyppi(), true) : QStringLiteral("-")));
  kulma->SetBold(true);
  kulma->SetVertAlign(vaBottom);
  auto pystyOtsikko = [&](int Sarake, const QString& Teksti) {
    TTulostusCell* c = g->CreateCell(0, Sarake, 0);
    c->SetText(Teksti);
    c->SetBold(true);
    c->SetVertical(true);
    c->SetHorizAlign(haCenter);
    c->SetVertAlign(vaCenter);
    return c;
  };
  for (size_t i = 0; i < tulostetut.size(); ++i)
    pystyOtsikko(static_cast<int>(i) + 1,
                 TruncateMiddle(laskija.GetColumn(tulostetut[i])->Caption(), 35, QStringLiteral("...")));
  if (yhteensaSarake) pystyOtsikko(yhtSarake, LocText(24, QStringLiteral("Yhteensä")))->SetBorderBits(15);
  auto solu = [&](int Rivi, int Sarake, const QString& Teksti, TVirtualColor Tausta) {
    TTulostusCell* c = g->CreateCell(Rivi, Sarake, 0);
    c->SetText(Teksti);
    c->SetBorderBits(15);
    c->SetBackColor(Tausta);
    if (Sarake > 0) c->SetHorizAlign(haRight);
    return c;
  };
  // Row 0 is the header. After the loop r is the index of the total row: three rows fill 1 to 3
  // and the totals go to 4.
  int r = 1;
  for (int i = 0; i < rivit->Count(); ++i, ++r) {
    const TVirtualColor tausta = Varjosta() && r % 2 == 1 ? JakaumaVaalea : 0xFFFFFF;
    const double b = laskija.RowSumma(i);
    solu(r, 0, rivit->Strings(i), tausta);
    for (size_t c = 0; c < tulostetut.size(); ++c) {
      // The shares are of the row and then of the column: 3 hours in a row of 12 and a column of 6
      // give 25 % and 50 %. A cell without hours stays blank but keeps its border and background.
      const double a = laskija.GetColumn(tulostetut[c])->Summa(i);
      solu(r, static_cast<int>(c) + 1, a > 0 ? ArvoJaProsentit(a, b, laskija.ColSumma(tulostetut[c])) : QString(), tausta);
    }
    // The first share is the row's share of itself, the second its share of the grand total.
    if (yhteensaSarake) solu(r, yhtSarake, ArvoJaProsentit(b, b, G), tausta);
  }
  // The total row would only repeat a single row.
  if (rivit->Count() < 2) return;
  solu(r, 0, LocText(24, QStringLiteral("Yhteensä")), 0xFFFFFF)->SetBold(true);
  for (size_t c = 0; c < tulostetut.size(); ++c) {
    const double s = laskija.ColSumma(tulostetut[c]);
    // Here the order is the share of the grand total and then of the column itself. An empty
    // column that was kept shows 0 % for both.
    solu(r, static_cast<int>(c) + 1, ArvoJaProsentit(s, G, s), 0xFFFFFF);
  }
  if (yhteensaSarake) solu(r, yhtSarake, ArvoJaProsentit(G, G, G), 0xFFFFFF);
}
