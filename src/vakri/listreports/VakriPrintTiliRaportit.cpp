/*
 * Sums teachers' minutes by account, teacher, class or billing tag and prints them as tables. A
 * report collects the bars of a teacher or class, joins them into chains with KeraaTiliKetjut,
 * adds each chain's minutes to a TTiliSummaLaskija and prints that with TulostaLaskija and
 * TulostaYhteensaRivi. FLaskijat carries the printed calculators between those two, so the closing
 * total must be asked for while they are alive. Tag reports walk the checked tags with
 * SeuraavaSivu, which sets FLaskutunniste for the heading, the chain filter and the share of
 * minutes.
 */
#include "vakri/listreports/VakriPrintTiliRaportit.h"

#include <algorithm>
#include <utility>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "platform/CheckLst.h"
#include "platform/ComCtrls.h"
#include "platform/Graphics.h"
#include "platform/StdCtrls.h"
#include "print/TulostusForm.h"
#include "print/TulostusTauluSelkar.h"
#include "record/kentat.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/model/VakriTuntimaara.h"
#include "vakri/reports/TulostusVakriSivu.h"
#include "vakri/reports/VakriPrintSummat.h"
#include "vakri/reports/VakriPrintTarjotin.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"

namespace {

// Places of the two check boxes in the saved options. Writing and reading share them, so moving
// one would make options saved earlier be read from the wrong place.
constexpr int TrMuutKoulutPaikka = 125;
constexpr int TrJaksottamattaPaikka = 126;
constexpr TVirtualColor TrVarjo = 0xFFEBCC;
// Must stay equal to the separator written inside the return expressions in TaytaTulostettavat,
// because the hits are split with it.
const QString TrErotin = QStringLiteral("<|>");

TCheckBox* TrChk(TTulostusVakriSivu* s, const char* Nimi) {
  return s ? s->Chk(QString::fromLatin1(Nimi)) : nullptr;
}

bool TrRastittu(TTulostusVakriSivu* s, const char* Nimi) {
  TCheckBox* c = TrChk(s, Nimi);
  return c && c->Checked();
}

void TrSalli(TTulostusVakriSivu* s, const char* Nimi, bool Arvo) {
  if (TCheckBox* c = TrChk(s, Nimi)) c->SetEnabled(Arvo);
}

// Widens the grid first when the column lies outside it, so callers may write to any column:
// column 3 makes the grid at least 4 wide. It never narrows the grid and reuses a cell that
// exists.
TTulostusCell* TrSolu(TTulostusGrid* g, int Rivi, int Sarake) {
  if (g->ColCount() < Sarake + 1) g->SetColCount(Sarake + 1);
  TTulostusCell* c = g->FindCell(Rivi, Sarake, 0);
  return c ? c : g->CreateCell(Rivi, Sarake, 0);
}

// A minutes cell: right-aligned, grey when exactly zero.
void TrMinuutit(TTulostusGrid* g, int Rivi, int Sarake, double Arvo, bool Lihava, uint8_t Reunat) {
  TTulostusCell* c = TrSolu(g, Rivi, Sarake);
  c->SetText(MinuutitToStr(TuntimaaraMinuutit(Arvo), true));
  c->SetHorizAlign(haRight);
  if (Arvo == 0) c->Font()->SetColor(ColorToRGB(clGrayText));
  if (Lihava) c->SetBold(true);
  if (Reunat) c->SetBorderBits(Reunat);
}

void TrVapautaKetjut(TSafeTList* L) {
  for (int i = 0; L && i < L->Count(); ++i) delete static_cast<TPalkkiKetju*>(L->Items(i));
  if (L) L->Clear();
}

// Owns both the list and the chains in it, as the list holds plain pointers. The chains die with
// this object, so nothing may keep a pointer to one beyond its scope.
struct TrKetjut {
  std::unique_ptr<TSafeTList> L;
  ~TrKetjut() { TrVapautaKetjut(L.get()); }
};

// A null period stands for the minutes outside all periods. A period without a caption is shown by
// its dates.
QString TrJaksonOtsikko(TJakso* J) {
  if (!J) return LocText(80, QStringLiteral("Jaksottamatta"));
  return J->Caption().isEmpty() ? J->PvmCaption() : J->Caption();
}

}  // namespace

// ---------------------------------------------------------------------------
// Common base

TCustomTiliRaporttiTuloste::~TCustomTiliRaporttiTuloste() { FLaskijat.clear(); }

void TCustomTiliRaporttiTuloste::TallennaOptiot(QByteArray& Options) {
  TVakriCustomTuntimaaratTuloste::TallennaOptiot(Options);
  // The flags come straight from the form's check boxes, so without the form page only the base
  // class options are written.
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  KirjoitaOptioLippu(Options, TrMuutKoulutPaikka, TrRastittu(s, "VakriTiliraportti_MuutKoulut"));
  KirjoitaOptioLippu(Options, TrJaksottamattaPaikka, TrRastittu(s, "VakriTiliraportti_JaksottamattaJaksolle"));
}

void TCustomTiliRaporttiTuloste::LueOptiot(const QByteArray& Options) {
  TVakriCustomTuntimaaratTuloste::LueOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  if (TCheckBox* c = TrChk(s, "VakriTiliraportti_MuutKoulut"))
    c->SetChecked(LueOptioLippu(Options, TrMuutKoulutPaikka, true));
  if (TCheckBox* c = TrChk(s, "VakriTiliraportti_JaksottamattaJaksolle"))
    c->SetChecked(LueOptioLippu(Options, TrJaksottamattaPaikka, false));
}

void TCustomTiliRaporttiTuloste::AlustaValintaLomake() {
  TVakriCustomTuntimaaratTuloste::AlustaValintaLomake();
  // Reports that have no period columns call this method first and then disable the box again.
  TrSalli(VakriSivu(), "VakriTiliraportti_JaksottamattaJaksolle", true);
}

void TCustomTiliRaporttiTuloste::LueValintaLomake() {
  TVakriCustomTuntimaaratTuloste::LueValintaLomake();
  // Without the check box the field keeps the value it had.
  if (TCheckBox* c = TrChk(VakriSivu(), "VakriTiliraportti_MuutKoulut")) FMuutKoulut = c->Checked();
}

// Appends to Palkit and doesn't empty it, so callers clear the list between targets. The parameter
// MuutKoulut decides whether the target is looked up in other schools; the field FMuutKoulut is a
// separate flag passed to every bar query. For a class the summary passes false as the parameter
// even when the field is true.
void TCustomTiliRaporttiTuloste::KeraaKohteenPalkit(TVakriBaseClass* Kohde, bool MuutKoulut, TSafeTList& Palkit) {
  TVakriKoulu* k = Koulu();
  if (!k || !Kohde) return;
  k->GetRyhmiteltavat(Kohde, &FJaksot, &Palkit, true, true, true, true, FMuutKoulut, TRyhmaHakuParams{}, 0);
  if (!MuutKoulut) return;
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk) return;
  TToistenKoulujenResurssit toiset;
  talk->FindResurssinKoulut(Kohde, toiset, JaksojenPaivat(&FJaksot, false));
  // The own school was queried above; taking it again here would collect its bars twice.
  for (const auto& t : toiset)
    if (t && t->Koulu && t->Koulu != k && t->Resurssit)
      t->Koulu->GetRyhmiteltavat(t->Resurssit.get(), &FJaksot, &Palkit, true, true, true, true, FMuutKoulut,
                                 TRyhmaHakuParams{}, 0);
}

// Makes a one-bar chain for each bar and teacher, drops those that don't count, and joins chains
// with equal keys. With keys (false, 7), (true, 3) and (false, 7) the third bar goes into the
// first chain and two chains remain. The caller must free the returned chains, which TrKetjut
// does; a null bar list or target gives an empty list.
std::unique_ptr<TSafeTList> TCustomTiliRaporttiTuloste::KeraaTiliKetjut(TSafeTList* Palkit, TVakriBaseClass* Kohde,
                                                                        const TVakriLaskuTunnisteet& Osat,
                                                                        const QString& Laskutunniste) {
  auto tulos = std::make_unique<TSafeTList>();
  if (!Palkit || !Kohde) return tulos;
  // Search order: non-teaching first, then the simple checksum.
  std::vector<TPalkkiKetju*> haku;
  auto avain = [](TPalkkiKetju* k) { return std::make_pair(k->IsOpetusta(), k->KetjuSimpleCrc()); };
  auto ennen = [&](TPalkkiKetju* a, const std::pair<bool, uint32_t>& b) { return avain(a) < b; };
  auto* ope = dynamic_cast<TOpettaja*>(Kohde);
  for (int i = 0; i < Palkit->Count(); ++i) {
    auto* p = static_cast<TPalkki*>(Palkit->Items(i));
    if (!p) continue;
    // The teachers the chain is made for.
    std::vector<TVakriBaseClass*> opettajat;
    // For a teacher the chain is made for that teacher alone. For a class the teachers are
    // gathered from the pieces of the bar where the class appears, each teacher once; a bar with
    // no teacher there gives no chain.
    if (ope) {
      opettajat.push_back(ope);
    } else {
      for (int n = 0;; ++n) {
        TPalkki* pala = p->EtsittavaPalkki(Kohde, n);
        if (!pala) break;
        TSafeTList* muut = pala->MuutResurssit();
        for (int m = 0; muut && m < muut->Count(); ++m) {
          auto* o = static_cast<TVakriBaseClass*>(muut->Items(m));
          if (o && o->Tyyppi() == vakrityyppi::Opettaja &&
              std::find(opettajat.begin(), opettajat.end(), o) == opettajat.end())
            opettajat.push_back(o);
        }
      }
    }
    for (TVakriBaseClass* o : opettajat) {
      // The chain is at first only a probe for the tests and the key below. Until it is released
      // into haku the unique pointer frees it, which covers both the rejected chains and those
      // merged into an earlier one.
      auto k = std::make_unique<TPalkkiKetju>();
      k->SetNaytaJohtonumero(false);
      k->HuomioiSijoitusTyyppi = true;
      k->HuomioiKurssiTyyppi = true;
      k->HuomioiEriOpettajat = true;
      k->AddPalkki(p);
      k->Jarjesta(o, thVakriUser);
      if (!k->LasketaanLaajuuksiin() || k->LasketaanHuojennuksiin()) continue;
      // An empty tag turns the filter off, which the teacher and class summaries use to take all
      // chains. Otherwise the chain must have a share above zero for the tag.
      if (!Laskutunniste.isEmpty() && !(k->LaskutunnisteProsentti(Osat, Laskutunniste) > 0)) continue;
      const auto a = avain(k.get());
      // haku has to stay ordered by the key throughout the loop, since both this search and the
      // insertion below rely on it.
      auto it = std::lower_bound(haku.begin(), haku.end(), a, ennen);
      if (it != haku.end() && avain(*it) == a) {
        (*it)->AddPalkkiAllowDupe(p, true);
        continue;
      }
      haku.insert(it, k.release());
    }
  }
  // Print order replaces search order only after the last lookup; sorting earlier would break the
  // binary search. The sort is stable, so chains that compare equal keep their search order,
  // non-teaching before teaching.
  std::stable_sort(haku.begin(), haku.end(), [this](TPalkkiKetju* a, TPalkkiKetju* b) { return VertaaKetjuja(a, b) < 0; });
  for (TPalkkiKetju* k : haku) tulos->Add(k);
  return tulos;
}

// Prints one table from Rivi on and leaves Rivi at the next free row. An empty calculator prints
// nothing and isn't remembered for the grand total.
void TCustomTiliRaporttiTuloste::TulostaLaskija(int& Rivi, TTiliSummaLaskija* Laskija) {
  TTulostusGrid* g = MainGrid();
  if (!g || !Laskija || Laskija->Names()->Count() == 0) return;
  const int sarakkeet = Laskija->ColumnCount();
  // Column headings are written only at the top of the grid. A second table further down has none
  // of its own and must therefore have the same columns as the first.
  if (Rivi == 0) {
    auto otsikko = [&](int Sarake, const QString& Teksti, bool Oikea) {
      TTulostusCell* c = TrSolu(g, 0, Sarake);
      c->SetText(Teksti);
      c->SetBold(true);
      c->SetBorderBits(4);
      if (Oikea) c->SetHorizAlign(haRight);
    };
    otsikko(0, Laskija->Caption(), false);
    for (int j = 0; j < sarakkeet; ++j) otsikko(j + 1, Laskija->GetColumn(j)->Caption(), true);
    ++Rivi;
  }
  // Sorting comes before the loop because names and sums are read by the same row index.
  Laskija->Sort();
  const int n = Laskija->Names()->Count();
  for (int i = 0; i < n; ++i) {
    TrSolu(g, Rivi, 0)->SetText(Laskija->Names()->Strings(i));
    for (int j = 0; j < sarakkeet; ++j) TrMinuutit(g, Rivi, j + 1, Laskija->GetColumn(j)->Summa(i), false, 0);
    // Shades every other row, starting with the first: rows 0, 2 and 4 of the table.
    if (Varjosta() && i % 2 == 0)
      for (int j = 0; j <= sarakkeet; ++j) TrSolu(g, Rivi, j)->SetBackColor(TrVarjo);
    ++Rivi;
  }
  // Only the pointer is kept. The calculator must live until TulostaYhteensaRivi is called with
  // null, which empties the list.
  FLaskijat.push_back(Laskija);
}

// Works in two ways. With a calculator it prints that table's subtotal, left out when the table
// has at most one row. With null it prints the grand total of all tables printed since the last
// such call and forgets them.
void TCustomTiliRaporttiTuloste::TulostaYhteensaRivi(int& Rivi, TTiliSummaLaskija* Laskija) {
  TTulostusGrid* g = MainGrid();
  if (!g) return;
  if (Laskija) {
    if (Laskija->Names()->Count() <= 1) return;
    TrSolu(g, Rivi, 0)->SetBorderBits(1);
    for (int j = 0; j < Laskija->ColumnCount(); ++j)
      TrMinuutit(g, Rivi, j + 1, Laskija->GetColumn(j)->Yhteensa(), false, 1);
    ++Rivi;
    return;
  }
  if (FLaskijat.empty()) return;
  // A single table with a single row would only be repeated by a total. The list is still emptied,
  // so no pointer to a finished calculator is left for the next page.
  if (FLaskijat.size() == 1 && FLaskijat.front()->Names()->Count() < 2) {
    FLaskijat.clear();
    return;
  }
  // Two tables of one row each get no subtotals but do get this gap and a grand total.
  if (FLaskijat.size() > 1) LisaaRivi(Rivi, 500);
  TTulostusCell* c = TrSolu(g, Rivi, 0);
  c->SetText(LocText(24, QStringLiteral("Yhteensä")));
  c->SetBold(true);
  c->SetBorderBits(1);
  // Columns are matched by index and their number comes from the first table, so tables on one
  // page need the same columns in the same order.
  TTiliSummaLaskija* eka = FLaskijat.front();
  for (int j = 0; j < eka->ColumnCount(); ++j) {
    double s = 0;
    for (TTiliSummaLaskija* l : FLaskijat)
      if (j < l->ColumnCount()) s += l->GetColumn(j)->Yhteensa();
    TrMinuutit(g, Rivi, j + 1, s, true, 1);
  }
  FLaskijat.clear();
  ++Rivi;
}

// The name for other tasks is the same text that UusiKoosteLaskija gives its column, so
// KoosteSarake finds that column and doesn't add a new one.
QString TCustomTiliRaporttiTuloste::SarakeNimi(TPalkkiKetju* Ketju) {
  return Ketju->IsOpetusta() ? Ketju->TiliTunnus() : LocText(194, QStringLiteral("Muut tehtävät"));
}

// Starts a summary with three fixed columns: contact teaching, other tasks and total. Nimet
// mirrors the calculator's columns index by index, and KoosteSarake relies on the first staying
// first and the other two last.
std::unique_ptr<TTiliSummaLaskija> TCustomTiliRaporttiTuloste::UusiKoosteLaskija(const QString& Otsikko,
                                                                                TSafeStringList& Nimet) {
  auto l = std::make_unique<TTiliSummaLaskija>();
  l->SetCaption(Otsikko);
  Nimet.Clear();
  for (const QString& t : {LocText(9546, QStringLiteral("Lähiopetus")), LocText(194, QStringLiteral("Muut tehtävät")),
                           LocText(24, QStringLiteral("Yhteensä"))}) {
    Nimet.Add(t);
    l->CreateColumn(new TCustomMinutesSummaColumn(), t, -1);
  }
  return l;
}

// Returns the column for a name, adding it when missing. With contact teaching, 4000, 4200, other
// tasks and total in place, muut is 3; for 4100 the search passes 4000, stops at 4200 and inserts
// at 2. Later columns then move one to the right, so callers must ask for the index anew for each
// chain and not store it.
int TCustomTiliRaporttiTuloste::KoosteSarake(TTiliSummaLaskija& Laskija, TSafeStringList& Nimet, const QString& Nimi) {
  const int i = Nimet.IndexOf(Nimi);
  if (i >= 0) return i;
  // New accounts stand between contact teaching and other tasks, in
  // code-unit order.
  const int muut = Nimet.Count() - 2;
  int paikka = 1;
  while (paikka < muut && Nimet.Strings(paikka).compare(Nimi) < 0) ++paikka;
  // The name and the column go in at the same place; otherwise the indexes of the two lists would
  // part.
  Nimet.Insert(paikka, Nimi);
  Laskija.CreateColumn(new TCustomMinutesSummaColumn(), Nimi, paikka);
  return paikka;
}

void TCustomTiliRaporttiTuloste::TulostaKooste(TTiliSummaLaskija& Laskija, const TSafeStringList& Nimet) {
  TTulostusGrid* g = MainGrid();
  if (!g) return;
  // One column more than there are names, for the row captions on the left.
  g->SetColCount(Nimet.Count() + 1);
  g->SetHorizMargin(150);
  if (Laskija.Names()->Count() == 0) return;
  int rivi = 0;
  // Starting from row 0 makes TulostaLaskija write the column headings.
  TulostaLaskija(rivi, &Laskija);
  TulostaYhteensaRivi(rivi, nullptr);
}

// Runs a report whose rows all go on one page run, so there is no page loop here: TulostaRunko
// itself steps through the selection with SeuraavaSivu. The choices must therefore be read and
// collected before the body, and the header and main grids created before they are filled.
// Cancelling the form leaves everything undone.
void TCustomTiliRaporttiTuloste::TulostaYksiSivu() {
  if (!NaytaValintaLomake(true)) return;
  AlustaJaksot();
  LueValintaLomake();
  LueRastitetut();
  KeraaTulostettavat();
  LuoOtsikkoGrid();
  TulostaSivunOtsikko();
  LuoPaaGrid(TSpecialRules{LiftFooter});
  LuoAlatunnisteGrid();
  TulostaRunko();
  TulostaSivu(true);
}

// ---------------------------------------------------------------------------
// Tag-driven reports

TCustomTiliRaporttiKpTuloste::TCustomTiliRaporttiKpTuloste() : FLaskutunnisteet(std::make_unique<TSafeStringList>()) {
  SetTulostaTyhjatSivut(false);
  SetKoosteTuloste(true);
  SetHeaderHeightValue(2300);
}

TCustomTiliRaporttiKpTuloste::~TCustomTiliRaporttiKpTuloste() = default;

// FLaskutunnisteOsat holds one part as set by TaytaTulostettavat. When that is all, no test
// matches and the general name is returned.
QString TCustomTiliRaporttiKpTuloste::OsanNimi() const {
  if (FLaskutunnisteOsat.Contains(kp)) return LocText(3423, QStringLiteral("Kustannuspaikka"));
  if (FLaskutunnisteOsat.Contains(tun1)) return LocText(4262, QStringLiteral("Laskentatunniste 1"));
  if (FLaskutunnisteOsat.Contains(tun2)) return LocText(4261, QStringLiteral("Laskentatunniste 2"));
  if (FLaskutunnisteOsat.Contains(tun3)) return LocText(4260, QStringLiteral("Laskentatunniste 3"));
  if (FLaskutunnisteOsat.Contains(tnro)) return LocText(8166, QStringLiteral("Tilinumero"));
  return LocText(2807, QStringLiteral("Tunniste"));
}

// Builds the list of tags to choose from. The form's tab picks the part, so tab 0 gives kp and tab
// 4 gives tnro; without a form, or on another tab, all is used. Tags of the own teachers come
// first, then those from other schools are gathered into the same list, names are added from the
// registry, and the form is updated last.
void TCustomTiliRaporttiKpTuloste::TaytaTulostettavat() {
  FLaskutunniste.clear();
  FLaskutunnisteet->Clear();
  TTulostusValintaForm* f = VakriTulostusValintaForm();
  const int tab = f ? f->TulostettavatTab->TabIndex() : -1;
  static constexpr TVakriLaskuTunnisteOsa Osat[] = {kp, tun1, tun2, tun3, tnro};
  FLaskutunnisteOsat = TVakriLaskuTunnisteet{tab >= 0 && tab < 5 ? Osat[tab] : all};
  TVakriKoulu* k = Koulu();
  if (!k) return;

  TJaksoJarj* jj = k->DefaultJaksoJarjLaskennassa(true);
  TSafeTList jaksot;
  for (int i = 0; jj && i < jj->Jaksot()->Count(); ++i) jaksot.Add(jj->Jaksot()->Items(i));
  k->GetLaskentaTunnisteet(k->Opettajat(), &jaksot, FLaskutunnisteet.get(), FLaskutunnisteOsat);
  if (TVakriKoulutManagerClient* talk = VakriTalk()) {
    TToistenKoulujenResurssit toiset;
    talk->FindResurssienKoulut(k->Opettajat(), toiset, TPvmArray{});
    for (const auto& t : toiset)
      if (t && t->Koulu && t->Koulu != k && t->Resurssit)
        t->Koulu->GetLaskentaTunnisteet(t->Resurssit.get(), &jaksot, FLaskutunnisteet.get(), FLaskutunnisteOsat);
  }

  // The registry's names of cost centres and billing codes.
  const bool kustannus = FLaskutunnisteOsat.Contains(kp);
  const bool laskutunniste =
      FLaskutunnisteOsat.Contains(tun1) || FLaskutunnisteOsat.Contains(tun2) || FLaskutunnisteOsat.Contains(tun3);
  TVuDerovuTalk* selkar = SelkarTalk();
  if (selkar && FLaskutunnisteet->Count() > 0 && (kustannus || laskutunniste)) {
    // The registry field that holds the tag differs between the two tables. Tags 100 and 200 as
    // cost centres give the condition (K3="100" OR K3="200").
    const QString kentta = kustannus ? QStringLiteral("K3") : QStringLiteral("K2");
    QStringList ehdot;
    // A quote would end the text early and change the search.
    for (int i = 0; i < FLaskutunnisteet->Count(); ++i)
      if (!FLaskutunnisteet->Strings(i).contains(QLatin1Char('"')))
        ehdot << kentta + QStringLiteral("=\"") + FLaskutunnisteet->Strings(i) + QLatin1Char('"');
    if (!ehdot.isEmpty()) {
      const QString ehto = QLatin1Char('(') + ehdot.join(QStringLiteral(" OR ")) + QLatin1Char(')');
      QString kanta, rivi, palautus;
      if (kustannus) {
        kanta = QStringLiteral("kustalueet");
        rivi = ehto + QStringLiteral(" AND #K1=%B0%");
        palautus = QStringLiteral("K3+\"<|>\"+K2");
      } else {
        // A billing code is accepted when K6, K7 and K8 all equal %B0%, or when the field of the
        // chosen part equals %B1%.
        const QString oma = FLaskutunnisteOsat.Contains(tun1)   ? QStringLiteral("K6=%B1%")
                            : FLaskutunnisteOsat.Contains(tun2) ? QStringLiteral("K7=%B1%")
                                                                : QStringLiteral("K8=%B1%");
        kanta = QStringLiteral("laskutunnisteet");
        rivi = ehto + QStringLiteral(" AND ((K6=%B0% AND K7=%B0% AND K8=%B0%) OR ") + oma +
               QStringLiteral(") AND #K1=%B0%");
        // Both return expressions put the tag first and its name second, though the fields are the
        // other way round here; the split below depends on that order.
        palautus = QStringLiteral("K2+\"<|>\"+K3");
      }
      TPikaHakuOsumat osumat;
      selkar->HaeHaku(kanta, rivi, palautus, osumat);
      for (const TPikaHakuOsuma& o : osumat) {
        const QStringList osat = o.Nimi.split(TrErotin);
        if (osat.size() < 2) continue;
        for (int i = 0; i < FLaskutunnisteet->Count(); ++i)
          if (FLaskutunnisteet->Strings(i).compare(osat[0], Qt::CaseInsensitive) == 0) {
            // Tag 100 becomes the tag, a tab, a space and the name. The tab marks where
            // KatkaiseTunniste cuts. A row that already has a name no longer equals the bare tag,
            // so a second hit for it adds nothing.
            FLaskutunnisteet->SetStrings(i, FLaskutunnisteet->Strings(i) + QStringLiteral("\t ") + osat[1]);
            break;
          }
      }
    }
  }

  if (!f) return;
  // The form is refilled only when the texts differ, because refilling clears the user's check
  // marks.
  bool sama = f->Lista->Count() == FLaskutunnisteet->Count();
  for (int i = 0; sama && i < FLaskutunnisteet->Count(); ++i)
    sama = f->Lista->Items()->Strings(i) == FLaskutunnisteet->Strings(i);
  if (sama) return;
  f->Clear();
  for (int i = 0; i < FLaskutunnisteet->Count(); ++i) {
    f->Lista->Items()->Add(FLaskutunnisteet->Strings(i));
    f->Lista->SetChecked(f->Lista->Count() - 1, false);
  }
  if (f->OtsikkoTxt) f->OtsikkoTxt->SetText(Caption());
}

// From here on FLaskutunnisteet holds only the checked tags, no longer all that were found. The
// texts come from the form and still include the names after the tab.
void TCustomTiliRaporttiKpTuloste::KeraaTulostettavat() {
  AlustaTulostettavat();
  FLaskutunnisteet->Clear();
  TTulostusValintaForm* f = VakriTulostusValintaForm();
  int n = 0;
  for (int i = 0; f && i < f->Lista->Count(); ++i)
    if (f->Lista->Checked(i)) {
      FLaskutunnisteet->Add(f->Lista->Items()->Strings(i));
      ++n;
    }
  SetTulostettavatLkm(n);
}

// Moves to the next checked tag. Past the end FLaskutunniste becomes empty and the result is
// false, so two tags give true, true and false.
bool TCustomTiliRaporttiKpTuloste::SeuraavaSivu() {
  if (FLaskutunnisteet->Count() == 0) return false;
  const int i = TulostettavatKursori();
  FLaskutunniste = i < FLaskutunnisteet->Count() ? FLaskutunnisteet->Strings(i) : QString();
  SetTulostettavatKursori(i + 1);
  return !FLaskutunniste.isEmpty();
}

// Leaves the bare tag, which the chain filter and the shares need. It must run after the heading
// or row caption has taken the full text; a tag without a name stays as it is.
void TCustomTiliRaporttiKpTuloste::KatkaiseTunniste() {
  const int tab = FLaskutunniste.indexOf(QLatin1Char('\t'));
  if (tab >= 0) FLaskutunniste.truncate(tab);
}

// Calls Tee for each chain of each teacher that has a share in the current tag, which
// KatkaiseTunniste must have cut first. The chains are freed before the next teacher, so Tee must
// not store them.
void TCustomTiliRaporttiKpTuloste::OpettajienKetjut(
    const std::function<void(TVakriBaseClass* Ope, TPalkkiKetju* Ketju)>& Tee) {
  TVakriKoulu* k = Koulu();
  TSafeTList* opet = k ? k->Opettajat() : nullptr;
  TSafeTList palkit;
  for (int o = 0; opet && o < opet->Count(); ++o) {
    auto* ope = static_cast<TVakriBaseClass*>(opet->Items(o));
    palkit.Clear();
    KeraaKohteenPalkit(ope, FMuutKoulut, palkit);
    TrKetjut ketjut{KeraaTiliKetjut(&palkit, ope, FLaskutunnisteOsat, FLaskutunniste)};
    for (int i = 0; i < ketjut.L->Count(); ++i) Tee(ope, static_cast<TPalkkiKetju*>(ketjut.L->Items(i)));
  }
}

// The tag's part of the chain's minutes: 600 minutes with a share of 0.25 give 150. Minutes or
// shares of zero or less give 0.
double TCustomTiliRaporttiKpTuloste::TunnisteenMinuutit(TPalkkiKetju* Ketju, TVakriBaseClass* JaksoTaiJarj) {
  std::unique_ptr<TTuntimaaraJako> jako = LaskeKetjunTuntimaarat(Ketju, JaksoTaiJarj);
  const int32_t y = jako->Yhteensa();
  if (y <= 0) return 0;
  const double osuus = Ketju->LaskutunnisteProsentti(FLaskutunnisteOsat, FLaskutunniste);
  return osuus > 0 ? y * osuus : 0;
}

// Counts over the whole default period system at once, for the summaries that have no period
// columns.
double TCustomTiliRaporttiKpTuloste::TunnisteenMinuutit(TPalkkiKetju* Ketju) {
  return TunnisteenMinuutit(Ketju, Koulu() ? Koulu()->DefaultJaksoJarj() : nullptr);
}

// ---------------------------------------------------------------------------
// A page per tag

TVakriTiliRaporttiTuloste::TVakriTiliRaporttiTuloste() {
  SetCaption(LocText(9544, QStringLiteral("Tiliraportti")));
  SetTunniste("tiliraporttikp");
  SetTulosteTyyppi(ttVakriTiliRaportti);
}

TVakriTiliRaporttiOptTuloste::TVakriTiliRaporttiOptTuloste() {
  SetCaption(LocText(9550, QStringLiteral("Tiliraportti opettajittain")));
  SetTunniste("tiliraporttiopt");
  SetParentTunniste("tiliraporttikp");
  // Makes the shared TulostaRunko use teachers as rows instead of accounts and tasks.
  SetKoosteTuloste(false);
}

void TVakriTiliRaporttiTuloste::LueValintaLomake() {
  TCustomTiliRaporttiTuloste::LueValintaLomake();
  if (TCheckBox* c = TrChk(VakriSivu(), "VakriTiliraportti_JaksottamattaJaksolle"))
    FJaksottamattomatJaksolle = c->Checked();
}

void TVakriTiliRaporttiTuloste::TulostaSivunOtsikko() {
  TVakriCustomTuntimaaratTuloste::TulostaSivunOtsikko();
  TTulostusGrid* g = Taulu() ? Taulu()->HeaderGrid() : nullptr;
  if (!g || FLaskutunniste.isEmpty()) return;
  TTulostusCell* c = TrSolu(g, 3, 0);
  // Here the tag still carries its name, since Tulosta cuts it only after the heading.
  c->SetText(FLaskutunniste);
  c->SetBold(true);
  c->Font()->SetSize(10);
  c = TrSolu(g, 2, 1);
  c->SetText(OsanNimi());
  c->SetHorizAlign(haRight);
  c->SetVertAlign(vaBottom);
  c->Font()->SetSize(9);
}

void TVakriTiliRaporttiTuloste::Tulosta() {
  if (!NaytaValintaLomake(true)) return;
  AlustaJaksot();
  LueValintaLomake();
  KeraaTulostettavat();
  const bool elossa = SivuSilmukka([this] {
    LuoOtsikkoGrid();
    TulostaSivunOtsikko();
    LuoPaaGrid(TSpecialRules{RelativeFromFooter, LiftFooter});
    LuoAlatunnisteGrid();
    // Between the heading, which shows the name, and the body, which needs the bare tag.
    KatkaiseTunniste();
    RakennaRunkoJaAlatunniste();
    if (Taulu()) Taulu()->SetKetjuIdx(Taulu()->KetjuIdx() + 1);
    TulostaSivu(ViimeinenSivu());
  });
  // Members may be used after the page loop only when it returned true.
  if (elossa) IlmoitaTyhjatSivut();
}

// Fills two calculators with a column per period and a total, then prints them. Both get the same
// columns, which the common headings and the grand total require.
void TVakriTiliRaporttiTuloste::TulostaRunko() {
  TTulostusGrid* g = MainGrid();
  TVakriKoulu* k = Koulu();
  if (!g || !k) return;
  TTiliSummaLaskija paa, muut;
  paa.SetCaption(KoosteTuloste() ? LocText(9545, QStringLiteral("Erittely")) : LocText(8, QStringLiteral("Opettaja")));
  muut.SetCaption(LocText(194, QStringLiteral("Muut tehtävät")));
  const int N = FJaksot.Count();
  g->SetColCount(N + 2);
  g->SetHorizMargin(150);
  // The unperiodised minutes go into the period after them; with no period
  // after them they keep a column of their own, counted once in the total.
  auto omaSarake = [&](int j) {
    return FJaksot.Items(j) != nullptr || !FJaksottamattomatJaksolle || j + 1 >= N;
  };
  for (int j = 0; j < N; ++j) {
    if (!omaSarake(j)) continue;
    const QString t = TrJaksonOtsikko(static_cast<TJakso*>(FJaksot.Items(j)));
    paa.CreateColumn(new TCustomMinutesSummaColumn(), t, -1);
    muut.CreateColumn(new TCustomMinutesSummaColumn(), t, -1);
  }
  const QString yht = LocText(24, QStringLiteral("Yhteensä"));
  paa.CreateColumn(new TCustomMinutesSummaColumn(), yht, -1);
  muut.CreateColumn(new TCustomMinutesSummaColumn(), yht, -1);
  const int yhtSarake = paa.ColumnCount() - 1;

  // By teacher, all chains go to paa under the teacher's name. Otherwise teaching goes to paa by
  // account and other tasks go to muut by their own caption. A chain with a blank row name is left
  // out of the totals too.
  OpettajienKetjut([&](TVakriBaseClass* Ope, TPalkkiKetju* Ketju) {
    TTiliSummaLaskija* l = &paa;
    QString rivi;
    if (!KoosteTuloste()) {
      rivi = Ope->LongCaption();
    } else if (Ketju->IsOpetusta()) {
      rivi = Ketju->TiliTunnus();
    } else {
      rivi = Ketju->Caption(true, true, false);
      l = &muut;
    }
    if (rivi.trimmed().isEmpty()) return;
    int sarake = 0;
    for (int j = 0; j < N; ++j) {
      const double x = TunnisteenMinuutit(Ketju, static_cast<TVakriBaseClass*>(FJaksot.Items(j)));
      if (x > 0) {
        l->GetColumn(sarake)->Add(rivi, x);
        // The total grows in the same step as the period, so it equals the sum of the row's
        // columns.
        l->GetColumn(yhtSarake)->Add(rivi, x);
      }
      // An unperiodised entry without its own column doesn't advance the index. For null, J1, J2
      // with the setting on, both null and J1 add to column 0 and J2 to column 1; for J1, J2, null
      // the last keeps column 2.
      if (omaSarake(j)) ++sarake;
    }
  });

  int rivi = 0;
  const bool paaRivit = paa.Names()->Count() > 0, muutRivit = muut.Names()->Count() > 0;
  if (paaRivit) {
    TulostaLaskija(rivi, &paa);
    // Subtotals are needed only when both tables are printed; with one table the grand total says
    // the same.
    if (muutRivit) TulostaYhteensaRivi(rivi, &paa);
  }
  if (muutRivit) {
    // When muut comes first on the page, TulostaLaskija writes its caption in the heading row, so
    // this title would repeat it.
    if (rivi > 0) {
      LisaaRivi(rivi, 500);
      TTulostusCell* c = TrSolu(g, rivi, 0);
      c->SetText(LocText(194, QStringLiteral("Muut tehtävät")));
      c->SetBold(true);
      ++rivi;
    }
    TulostaLaskija(rivi, &muut);
    if (paaRivit) TulostaYhteensaRivi(rivi, &muut);
  }
  // Needed even when no total is printed, because it empties FLaskijat before paa and muut go out
  // of scope.
  TulostaYhteensaRivi(rivi, nullptr);
}

// ---------------------------------------------------------------------------
// Tag summary

TVakriTiliRaporttiKpKoosteTuloste::TVakriTiliRaporttiKpKoosteTuloste() {
  SetCaption(LocText(9549, QStringLiteral("Tiliraportti kooste")));
  SetTunniste("tiliraporttikpkooste");
  SetTulosteTyyppi(ttVakriTiliRaporttiKp);
}

void TVakriTiliRaporttiKpKoosteTuloste::AlustaValintaLomake() {
  TCustomTiliRaporttiTuloste::AlustaValintaLomake();
  TrSalli(VakriSivu(), "VakriTiliraportti_JaksottamattaJaksolle", false);
}

void TVakriTiliRaporttiKpKoosteTuloste::Tulosta() {
  TulostaYksiSivu();
}

void TVakriTiliRaporttiKpKoosteTuloste::TulostaRunko() {
  TVakriKoulu* k = Koulu();
  if (!k) return;
  TSafeStringList nimet;
  std::unique_ptr<TTiliSummaLaskija> l = UusiKoosteLaskija(OsanNimi(), nimet);
  while (SeuraavaSivu()) {
    // The row caption keeps the name of the tag, so it is copied before the cut.
    const QString rivi = FLaskutunniste;
    KatkaiseTunniste();
    OpettajienKetjut([&](TVakriBaseClass*, TPalkkiKetju* Ketju) {
      const QString nimi = SarakeNimi(Ketju);
      if (nimi.trimmed().isEmpty()) return;
      const int sarake = KoosteSarake(*l, nimet, nimi);
      // Read after KoosteSarake, which may just have added a column and moved the total.
      const int yht = nimet.Count() - 1;
      const double v = TunnisteenMinuutit(Ketju);
      if (v > 0) {
        l->GetColumn(sarake)->Add(rivi, v);
        l->GetColumn(yht)->Add(rivi, v);
      }
    });
  }
  TulostaKooste(*l, nimet);
}

// ---------------------------------------------------------------------------
// Teacher and class summaries

TVakriTiliRaporttiKoosteTuloste::TVakriTiliRaporttiKoosteTuloste() {
  SetKoosteTuloste(true);
  SetHeaderHeightValue(2100);
}

TVakriTiliRaporttiOptKoosteTuloste::TVakriTiliRaporttiOptKoosteTuloste() {
  SetCaption(LocText(9547, QStringLiteral("Opettajakohtainen tiliraportti")));
  SetTunniste("tiliraporttioptkooste");
  SetParentTunniste("tiliraporttikpkooste");
  SetTulosteTyyppi(ttVakriTiliRaporttiOpt);
  FOlioTyyppi = vakrityyppi::Opettaja;
}

TVakriTiliRaporttiLkKoosteTuloste::TVakriTiliRaporttiLkKoosteTuloste() {
  SetCaption(LocText(9548, QStringLiteral("Luokittainen tiliraportti")));
  SetTunniste("tiliraporttilkkooste");
  SetParentTunniste("tiliraporttikpkooste");
  SetTulosteTyyppi(ttVakriTiliRaporttiLkt);
  FOlioTyyppi = vakrityyppi::Luokka;
}

void TVakriTiliRaporttiKoosteTuloste::AlustaValintaLomake() {
  TCustomTiliRaporttiTuloste::AlustaValintaLomake();
  TrSalli(VakriSivu(), "VakriTiliraportti_JaksottamattaJaksolle", false);
}

// Fills the choices with teachers or classes by FOlioTyyppi; with another type the list is left as
// it is.
void TVakriTiliRaporttiKoosteTuloste::TaytaTulostettavat() {
  if (!Koulu()) return;
  if (FOlioTyyppi == vakrityyppi::Opettaja)
    TaytaValintaLista(Koulu()->Opettajat());
  else if (FOlioTyyppi == vakrityyppi::Luokka)
    TaytaValintaLista(Koulu()->Luokat());
}

void TVakriTiliRaporttiKoosteTuloste::Tulosta() { TulostaYksiSivu(); }

void TVakriTiliRaporttiKoosteTuloste::TulostaRunko() {
  TVakriKoulu* k = Koulu();
  if (!k) return;
  QString otsikko = LocText(9545, QStringLiteral("Erittely"));
  if (FOlioTyyppi == vakrityyppi::Opettaja) otsikko = LocText(8, QStringLiteral("Opettaja"));
  if (FOlioTyyppi == vakrityyppi::Luokka) otsikko = LocText(31, QStringLiteral("Luokka"));
  TSafeStringList nimet;
  std::unique_ptr<TTiliSummaLaskija> l = UusiKoosteLaskija(otsikko, nimet);
  TSafeTList palkit;
  const TVakriLaskuTunnisteet kaikki{all};
  while (SeuraavaSivu()) {
    TVakriBaseClass* o = TulOlio();
    if (!o) continue;
    auto* luokka = o->Tyyppi() == vakrityyppi::Luokka ? dynamic_cast<TLuokka*>(o) : nullptr;
    palkit.Clear();
    // Only teachers are looked up in other schools; a class is taken from its own school.
    KeraaKohteenPalkit(o, FMuutKoulut && !luokka, palkit);
    // All parts and an empty tag: no chain is dropped for its tag.
    TrKetjut ketjut{KeraaTiliKetjut(&palkit, o, kaikki, QString())};
    for (int i = 0; i < ketjut.L->Count(); ++i) {
      auto* ketju = static_cast<TPalkkiKetju*>(ketjut.L->Items(i));
      const QString nimi = SarakeNimi(ketju);
      if (nimi.trimmed().isEmpty()) continue;
      const int sarake = KoosteSarake(*l, nimet, nimi);
      const int yht = nimet.Count() - 1;
      std::unique_ptr<TTuntimaaraJako> jako = LaskeVuosiTuntimaara(ketju);
      const int32_t v = jako->Yhteensa();
      if (v <= 0) continue;
      // A class carries only its pupils' share of a chain: 600 minutes at 0.4 add 240. A teacher
      // gets the full minutes.
      const double kerroin = luokka ? ketju->LuokanOppilasLkmProsentti(luokka) : 1.0;
      l->GetColumn(sarake)->Add(o->LongCaption(), v * kerroin);
      l->GetColumn(yht)->Add(o->LongCaption(), v * kerroin);
    }
  }
  TulostaKooste(*l, nimet);
}
