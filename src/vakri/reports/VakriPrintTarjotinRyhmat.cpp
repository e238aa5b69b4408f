/*
 * Lays out two kinds of printed grid from the bars of course trays. In the first, the lead numbers
 * are the columns and subjects, courses, teachers, rooms or students are the rows; in the second,
 * the lead numbers are the rows and the periods are the columns. Tulosta reads the form and
 * collects what was ticked, then a page loop sets the current tray, class or students in member
 * fields, which the header and body builders read, so those must be set before RakennaSivu. Row
 * and column headings are gathered first, a cell is made for each crossing, and the bars are then
 * placed by looking their keys up among the headings.
 */
#include "vakri/reports/VakriPrintTarjotinRyhmat.h"

#include <algorithm>

#include "Utils/Collation.h"
#include "Utils/Locale.h"
#include "Utils/murto.h"
#include "Utils/utils.h"
#include "platform/ComCtrls.h"
#include "platform/StdCtrls.h"
#include "print/TulostusForm.h"
#include "print/TulostusTauluSelkar.h"
#include "vakri/reports/TulostusVakriSivu.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriJaksoValinta.h"
#include "vakri/reports/VakriPrintTarjotin.h"
#include "vakri/views/VakriVarit.h"

namespace {

// Walks back from the end over ASCII digits and returns them: "MAA05" gives "05", "MAA" gives an
// empty string, and a text of digits alone comes back whole. The limit of 128 keeps out digits of
// other scripts, which isDigit also accepts.
QString LoppuNumerot(const QString& Teksti) {
  qsizetype i = Teksti.size();
  while (i > 0 && Teksti.at(i - 1).isDigit() && Teksti.at(i - 1).unicode() < 128) --i;
  return Teksti.mid(i);
}

// Reuses a cell that is already at the position, so header text can be set whether or not the
// inherited header code made that cell.
TTulostusCell* RyhSolu(TTulostusGrid* g, int r, int c) {
  TTulostusCell* s = g->FindCell(r, c, 0);
  return s ? s : g->CreateCell(r, c, 0);
}

// Sorts a copy of the pointers and writes them back over the same positions, so the list keeps its
// length and its objects. Vertaa must be a strict "comes before" test; items that compare equal
// keep their order.
template <class T>
void RyhJarjesta(TSafeTList* Lista, T Vertaa) {
  std::vector<void*> v;
  for (int i = 0; i < Lista->Count(); ++i) v.push_back(Lista->Items(i));
  std::stable_sort(v.begin(), v.end(), Vertaa);
  for (int i = 0; i < Lista->Count(); ++i) Lista->SetItems(i, v[static_cast<size_t>(i)]);
}

// An unchecked cast: the lists passed here must hold model objects whose TVakriBaseClass part
// starts at the stored address.
TVakriBaseClass* RyhOlio(void* p) { return static_cast<TVakriBaseClass*>(p); }

// In the Finnish order of the school's own lists.
bool CaptionEnnen(void* a, void* b) { return CompareSortKeyFi(RyhOlio(a)->Caption(), RyhOlio(b)->Caption()) < 0; }
// For students, whose rows in the tray printout show the long caption, so that the order matches
// the visible text.
bool LongCaptionEnnen(void* a, void* b) {
  return CompareSortKeyFi(RyhOlio(a)->LongCaption(), RyhOlio(b)->LongCaption()) < 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// "Kurssitarjotinryhmät"

TVakriTarjotinRyhmatTuloste::TVakriTarjotinRyhmatTuloste() {
  SetCaption(LocText(6596, QStringLiteral("Kurssitarjotinryhmät")));
  SetTulosteTyyppi(ttVakriTarjotinRyhmat);
  SetTunniste("tarjotinryhmat");
  SetHeaderHeightValue(1900);
  SetTulostaTyhjatSivut(false);
}

// Positions 70, 71 and 209 must stay the same as in LueOptiot, or saved settings are read back
// into the wrong controls. A combo with nothing selected has index -1, which is stored as 0.
void TVakriTarjotinRyhmatTuloste::TallennaOptiot(QByteArray& Options) {
  TVakriPerusTaulukkoTuloste::TallennaOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  KirjoitaOptioLippu(Options, 70, s->Chk(QStringLiteral("VakriTarjotinRyhmat_Kaavio"))->Checked());
  KirjoitaOptioNumero(Options, 71, std::max(0, s->Combo(QStringLiteral("VakriTarjotinRyhmat_Ryhmittele"))->ItemIndex()));
  KirjoitaOptioLippu(Options, 209, s->Chk(QStringLiteral("VakriTarjotinRyhmat_Tuplat"))->Checked());
}

void TVakriTarjotinRyhmatTuloste::LueOptiot(const QByteArray& Options) {
  TVakriPerusTaulukkoTuloste::LueOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  s->Chk(QStringLiteral("VakriTarjotinRyhmat_Kaavio"))->SetChecked(LueOptioLippu(Options, 70, false));
  s->Chk(QStringLiteral("VakriTarjotinRyhmat_Tuplat"))->SetChecked(LueOptioLippu(Options, 209, false));
  // The grouping is written at 71; bring it back so the next printout
  // groups as the last one did (0, "aineittain", reads as the default).
  TComboBox* c = s->Combo(QStringLiteral("VakriTarjotinRyhmat_Ryhmittele"));
  // A number outside the modes, or beyond the items the combo really has, leaves the current
  // selection alone.
  const int i = LueOptioNumero(Options, 71, 0);
  if (i >= 0 && i <= ttLkt && i < c->Items()->Count()) c->SetItemIndex(i);
}

// The grouping cannot be chosen in the class printout, where it is fixed. The duplicates box is
// for pages with students as rows: indexes 4 and 5 of the combo, or the class printout, in which
// the combo is disabled.
void TVakriTarjotinRyhmatTuloste::AlustaValintaLomake() {
  TVakriPerusTaulukkoTuloste::AlustaValintaLomake();
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  TComboBox* c = s->Combo(QStringLiteral("VakriTarjotinRyhmat_Ryhmittele"));
  c->SetEnabled(TulosteTyyppi() != ttVakriLkTarjotinRyhmat);
  TCheckBox* tuplat = s->Chk(QStringLiteral("VakriTarjotinRyhmat_Tuplat"));
  tuplat->SetEnabled(!c->Enabled() || c->ItemIndex() == 4 || c->ItemIndex() == 5);
}

void TVakriTarjotinRyhmatTuloste::TaytaTulostettavat() {
  if (Koulu()) TaytaValintaLista(Koulu()->Tarjottimet());
}

void TVakriTarjotinRyhmatTuloste::LueValintaLomake() {
  TVakriPerusTaulukkoTuloste::LueValintaLomake();
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  FTulostaKaavio = s->Chk(QStringLiteral("VakriTarjotinRyhmat_Kaavio"))->Checked();
  FTulostaTuplat = s->Chk(QStringLiteral("VakriTarjotinRyhmat_Tuplat"))->Checked();
  // The combo index is used directly as the mode, so the items must stand in the order of
  // TTarjTulMoodi. With no selection (-1) the earlier mode remains.
  const int i = s->Combo(QStringLiteral("VakriTarjotinRyhmat_Ryhmittele"))->ItemIndex();
  if (i >= 0 && i <= ttLkt) FTulostusMoodi = static_cast<TTarjTulMoodi>(i);
}

// Completes the title with the grouping, for example "Kurssitarjotinryhmät aineittain". Class
// pages show the class's caption instead; when a page has no class, the title stands alone.
void TVakriTarjotinRyhmatTuloste::TulostaSivunOtsikko() {
  TVakriPerusTaulukkoTuloste::TulostaSivunOtsikko();
  TTulostusGrid* g = Taulu() ? Taulu()->HeaderGrid() : nullptr;
  if (!g) return;
  QString sana;
  switch (FTulostusMoodi) {
    case ttAine: sana = LocText(7018, QStringLiteral("aineittain")); break;
    case ttKurssi: sana = LocText(7019, QStringLiteral("kursseittain")); break;
    case ttOpe: sana = LocText(7020, QStringLiteral("opettajittain")); break;
    case ttHne: sana = LocText(7021, QStringLiteral("opetustiloittain")); break;
    case ttOpp: sana = LocText(7022, QStringLiteral("opiskelijoittain")); break;
    case ttLkt: sana = FLuokka ? FLuokka->Caption() : QString(); break;
  }
  TTulostusCell* c = RyhSolu(g, 0, 0);
  c->Font()->SetSize(12);
  c->SetBold(true);
  c->SetText(sana.isEmpty() ? Caption() : QStringLiteral("%1 %2").arg(Caption(), sana));
  if (FTarjotin) {
    c = RyhSolu(g, 2, 0);
    c->Font()->SetSize(9);
    c->SetText(FTarjotin->LongCaption());
  }
}

// No chosen periods means no restriction. Otherwise the tray's period must be in the list as the
// same pointer, so a tray without a period passes when the list has a null entry.
bool TVakriTarjotinRyhmatTuloste::JaksoValittu(TTarjotin* Tarjotin) {
  return TulJaksot()->Count() == 0 || TulJaksot()->IndexOf(Tarjotin->Jakso()) >= 0;
}

// Each grid is created before it is filled. FTarjotin, FLuokka and FOppilaat must already describe
// this page, because the header and the body read them.
void TVakriTarjotinRyhmatTuloste::RakennaSivu() {
  LuoOtsikkoGrid();
  TulostaSivunOtsikko();
  LuoPaaGrid(TSpecialRules{RelativeFromFooter, LiftFooter});
  LuoAlatunnisteGrid();
  RakennaRunkoJaAlatunniste();
}

// Prints page i (from 0) of the n pages that belong to the current object. Returns false when the
// printing is being torn down or the table is gone, and the callers then leave their loops. The
// state is tested again at the end because it can change while the page is printed.
bool TVakriTarjotinRyhmatTuloste::TulostaSivuNro(int i, int n) {
  if (VapautusOdottaa() || !Taulu()) return false;
  RakennaSivu();
  // Last means both the last object and its last page: with n = 3, only i = 2 can qualify, and
  // only on the last object.
  const bool viimeinen = ViimeinenSivu() && i >= n - 1;
  Taulu()->SetKetjuIdx(Taulu()->KetjuIdx() + 1);
  TulostaSivu(viimeinen);
  return !VapautusOdottaa() && Taulu();
}

void TVakriTarjotinRyhmatTuloste::Tulosta() {
  if (!NaytaValintaLomake(true)) return;
  // Clears what an earlier run left, since a stale class or student list would change the rows,
  // the row keys and the title.
  FTarjotin = nullptr;
  FLuokka = nullptr;
  FOppilaat = nullptr;
  LueValintaLomake();
  LueRastitetut();
  KeraaTulostettavat();
  const int tyyppi = TulostettavaTyyppi();
  const bool elossa = SivuSilmukka([this, tyyppi] {
    if (tyyppi == vakrityyppi::Oppilas) {
      // Every chosen student at once: a page for each of their trays.
      TSafeTList oppilaat;
      // Steps through all the remaining selected students here, inside one round of the page loop,
      // because they share the pages. The loop is do-while since the first student is already
      // current on entry.
      do
        if (TulOlio()) oppilaat.Add(TulOlio());
      while (SeuraavaSivu());
      // FOppilaat is borrowed from this local list, so it has to be set back to null before the
      // list goes out of scope.
      FOppilaat = &oppilaat;
      std::unique_ptr<TSafeTList> tarjottimet = OppilaidenTarjottimet(&oppilaat);
      // Without trays one page is still built, with a null FTarjotin, for which TulostaRunko adds
      // no cells. The same rule holds for the class branch below.
      const int n = std::max(1, tarjottimet->Count());
      for (int i = 0; i < n; ++i) {
        FTarjotin = tarjottimet->Count() > 0 ? static_cast<TTarjotin*>(tarjottimet->Items(i)) : nullptr;
        if (!TulostaSivuNro(i, n)) break;
      }
      FOppilaat = nullptr;
    } else if (tyyppi == vakrityyppi::Luokka) {
      FLuokka = dynamic_cast<TLuokka*>(TulOlio());
      std::unique_ptr<TSafeTList> tarjottimet = LuokanTarjottimet(FLuokka);
      const int n = std::max(1, tarjottimet->Count());
      for (int i = 0; i < n; ++i) {
        FTarjotin = tarjottimet->Count() > 0 ? static_cast<TTarjotin*>(tarjottimet->Items(i)) : nullptr;
        if (!TulostaSivuNro(i, n)) break;
      }
    } else if (tyyppi == vakrityyppi::Tarjotin) {
      FTarjotin = dynamic_cast<TTarjotin*>(TulOlio());
      FLuokka = nullptr;
      // A tray grouped by class gives one page for each class that has bars on it, with FLuokka
      // picking the rows. If there are no classes, a single page is made with a null FLuokka and
      // so without student rows.
      if (FTulostusMoodi == ttLkt) {
        std::unique_ptr<TSafeTList> luokat = TarjottimenLuokat(FTarjotin);
        const int n = std::max(1, luokat->Count());
        for (int i = 0; i < n; ++i) {
          FLuokka = luokat->Count() > 0 ? static_cast<TLuokka*>(luokat->Items(i)) : nullptr;
          if (!TulostaSivuNro(i, n)) break;
        }
      } else if (FTulostusMoodi == ttOpp) {
        // All students of the tray share one page. The unique_ptr keeps the list alive while
        // FOppilaat points to it.
        std::unique_ptr<TSafeTList> oppilaat = TarjottimenOppilaat(FTarjotin);
        FOppilaat = oppilaat.get();
        TulostaSivuNro(0, 1);
        FOppilaat = nullptr;
      } else {
        TulostaSivuNro(0, 1);
      }
    }
  });
  // Skipped when the loop reports that the printing did not survive, as this object's state should
  // not be used after that.
  if (elossa) IlmoitaTyhjatSivut();
}

// The course caption without its trailing digits serves as the subject: "MAA05" and "MAA11" both
// give "MAA" and so share a row.
QString TVakriTarjotinRyhmatTuloste::KurssinAine(const TKurssi* Kurssi) const {
  if (!Kurssi) return QString();
  const QString c = Kurssi->Caption();
  return c.left(c.size() - LoppuNumerot(c).size());
}

// Puts the course's number in front of the group's identifier, since a subject row covers several
// courses. With course "MAA05", group "2" and separator "." the result is "05.2". If either part
// is empty, the other is returned without a separator, and an empty Erotin is replaced by the
// school's own.
QString TVakriTarjotinRyhmatTuloste::AineRyhmaTunnus(TRyhma* Ryhma, const QString& Erotin) const {
  if (!Ryhma) return QString();
  const QString tunnus = Ryhma->RyhmaTunnus();
  if (!Ryhma->Kurssi()) return tunnus;
  const QString numero = LoppuNumerot(Ryhma->Kurssi()->Caption());
  if (numero.isEmpty()) return tunnus;
  if (tunnus.isEmpty()) return numero;
  const QString erotin = Erotin.isEmpty() && Koulu() ? Koulu()->RyhmaErotin() : Erotin;
  return numero + erotin + tunnus;
}

// Shows just what the row heading leaves open: a course row needs the group's identifier, a
// subject row the course number too, and teacher, room and student rows the group's whole caption.
QString TVakriTarjotinRyhmatTuloste::SoluTeksti(TPalkki* Palkki) const {
  TRyhma* g = Palkki ? Palkki->Ryhma() : nullptr;
  if (!g) return QString();
  switch (FTulostusMoodi) {
    case ttAine: return AineRyhmaTunnus(g, QString());
    case ttKurssi: return g->RyhmaTunnus();
    default: return g->Caption();
  }
}

// Returns the headings of the rows the bar belongs to. One bar can have several, for example one
// for each of its teachers, and is then shown in each of those rows. The strings must equal the
// headings made in TulostaRunko character for character, or the bar is not placed.
std::unique_ptr<TSafeStringList> TVakriTarjotinRyhmatTuloste::RiviAvaimet(TPalkki* Palkki) const {
  auto l = std::make_unique<TSafeStringList>();
  TRyhma* g = Palkki ? Palkki->Ryhma() : nullptr;
  // On a class page the student rows are headed by the short caption, elsewhere by the long one,
  // and the keys have to follow the same choice.
  auto resurssit = [&](std::unique_ptr<TSafeTList> r) {
    for (int i = 0; r && i < r->Count(); ++i)
      l->Add(FLuokka ? RyhOlio(r->Items(i))->Caption() : RyhOlio(r->Items(i))->LongCaption());
  };
  switch (FTulostusMoodi) {
    case ttAine:
      if (g && g->Kurssi()) l->Add(KurssinAine(g->Kurssi()));
      break;
    case ttKurssi:
      if (g && g->Kurssi()) l->Add(g->Kurssi()->Caption());
      break;
    case ttOpe: resurssit(Palkki->PalkinMuutResurssit(true, vakrityyppi::Opettaja)); break;
    case ttHne: resurssit(Palkki->PalkinMuutResurssit(true, vakrityyppi::Huone)); break;
    case ttOpp:
    case ttLkt: resurssit(Palkki->PalkinOppResurssit(true, nullptr)); break;
  }
  return l;
}

// Orders bars by the text they show, so that groups joined in one cell run by number, "2" before
// "10".
int TVakriTarjotinRyhmatTuloste::VertaaPalkkeja(TPalkki* A, TPalkki* B) const {
  return VertaaJohtoNumeroita(SoluTeksti(A), SoluTeksti(B));
}

// Collects the classes found on the tray's bars. A class is usually met on many bars, so each is
// added once. No tray or no school gives an empty list, never null.
std::unique_ptr<TSafeTList> TVakriTarjotinRyhmatTuloste::TarjottimenLuokat(TTarjotin* Tarjotin) const {
  auto tulos = std::make_unique<TSafeTList>();
  if (!Tarjotin || !Koulu()) return tulos;
  std::unique_ptr<TSafeTList> palkit = Koulu()->GetTarjotinPalkit(Tarjotin, MurtoZero());
  for (int i = 0; palkit && i < palkit->Count(); ++i) {
    std::unique_ptr<TSafeTList> lk = static_cast<TPalkki*>(palkit->Items(i))->LkList(false);
    for (int k = 0; lk && k < lk->Count(); ++k)
      if (tulos->IndexOf(lk->Items(k)) < 0) tulos->Add(lk->Items(k));
  }
  RyhJarjesta(tulos.get(), CaptionEnnen);
  return tulos;
}

// The same walk as for classes, but over the bars' students, with repeats dropped before sorting.
std::unique_ptr<TSafeTList> TVakriTarjotinRyhmatTuloste::TarjottimenOppilaat(TTarjotin* Tarjotin) const {
  auto tulos = std::make_unique<TSafeTList>();
  if (!Tarjotin || !Koulu()) return tulos;
  std::unique_ptr<TSafeTList> palkit = Koulu()->GetTarjotinPalkit(Tarjotin, MurtoZero());
  for (int i = 0; palkit && i < palkit->Count(); ++i) {
    std::unique_ptr<TSafeTList> opp = static_cast<TPalkki*>(palkit->Items(i))->PalkinOppResurssit(false, nullptr);
    for (int k = 0; opp && k < opp->Count(); ++k)
      if (tulos->IndexOf(opp->Items(k)) < 0) tulos->Add(opp->Items(k));
  }
  RyhJarjesta(tulos.get(), LongCaptionEnnen);
  return tulos;
}

// Keeps the trays of the chosen periods that have at least one bar with the class. The bar loop
// stops at the first hit, so a tray cannot be added twice.
std::unique_ptr<TSafeTList> TVakriTarjotinRyhmatTuloste::LuokanTarjottimet(TLuokka* Luokka) {
  auto tulos = std::make_unique<TSafeTList>();
  if (!Luokka || !Koulu()) return tulos;
  for (int t = 0; t < Koulu()->Tarjottimet()->Count(); ++t) {
    auto* tarjotin = static_cast<TTarjotin*>(Koulu()->Tarjottimet()->Items(t));
    if (!JaksoValittu(tarjotin)) continue;
    std::unique_ptr<TSafeTList> palkit = Koulu()->GetTarjotinPalkit(tarjotin, MurtoZero());
    bool loytyi = false;
    for (int i = 0; palkit && i < palkit->Count() && !loytyi; ++i) {
      std::unique_ptr<TSafeTList> lk = static_cast<TPalkki*>(palkit->Items(i))->LkList(false);
      loytyi = lk && lk->IndexOf(Luokka) >= 0;
    }
    if (loytyi) tulos->Add(tarjotin);
  }
  RyhJarjesta(tulos.get(), CaptionEnnen);
  return tulos;
}

// One hit by any of the students is enough for a tray to be included, so a page can have rows for
// students who have nothing on that tray.
std::unique_ptr<TSafeTList> TVakriTarjotinRyhmatTuloste::OppilaidenTarjottimet(TSafeTList* Oppilaat) {
  auto tulos = std::make_unique<TSafeTList>();
  if (!Oppilaat || !Koulu()) return tulos;
  for (int t = 0; t < Koulu()->Tarjottimet()->Count(); ++t) {
    auto* tarjotin = static_cast<TTarjotin*>(Koulu()->Tarjottimet()->Items(t));
    if (!JaksoValittu(tarjotin)) continue;
    std::unique_ptr<TSafeTList> palkit = Koulu()->GetTarjotinPalkit(tarjotin, MurtoZero());
    bool loytyi = false;
    for (int i = 0; palkit && i < palkit->Count() && !loytyi; ++i)
      for (int k = 0; k < Oppilaat->Count() && !loytyi; ++k)
        loytyi = static_cast<TPalkki*>(palkit->Items(i))->OppilasExists(RyhOlio(Oppilaat->Items(k)), true, thVakriUser, true);
    if (loytyi) tulos->Add(tarjotin);
  }
  RyhJarjesta(tulos.get(), CaptionEnnen);
  return tulos;
}

// Works in passes: collect columns, bars and row keys; sort them; create the headings and empty
// cells; place the bars; shade. Sorting must come before cells are created, because a heading's
// position in its list decides its row or column.
void TVakriTarjotinRyhmatTuloste::TulostaRunko() {
  TTulostusGrid* g = MainGrid();
  if (!FTarjotin || !g || !Koulu()) return;
  g->SetHorizMargin(100);
  g->SetVertMargin(40);
  std::unique_ptr<TSafeTList> paat = Koulu()->GetTarjotinPalkit(FTarjotin, MurtoZero());
  QStringList sarakkeet;
  TSafeStringList rivit;
  std::vector<TPalkki*> palkit;
  const bool oppilaat = FTulostusMoodi == ttOpp || FTulostusMoodi == ttLkt;
  for (int i = 0; paat && i < paat->Count(); ++i) {
    auto* paa = static_cast<TPalkki*>(paat->Items(i));
    // Columns come from the chain heads. Heads with the same lead number share a column, and a
    // head without one gets none; its bars are dropped when they are placed.
    if (!paa->JohtoNumero().isEmpty() && !sarakkeet.contains(paa->JohtoNumero())) sarakkeet << paa->JohtoNumero();
    for (TPalkki* p = paa; p; p = p->KetjuNext) {
      if (!p->Ryhma() || !p->Ryhma()->Kurssi()) continue;
      // Student rows come from the class or the student list, not from the bars, so here the bar
      // is only remembered.
      if (oppilaat) {
        palkit.push_back(p);
        continue;
      }
      std::unique_ptr<TSafeStringList> avaimet = RiviAvaimet(p);
      // A bar without keys, such as one with no teacher in the teacher grouping, has no row to go
      // to.
      if (avaimet->Count() == 0) continue;
      palkit.push_back(p);
      // Exact keys, as the cells look their rows up by them.
      for (int k = 0; k < avaimet->Count(); ++k)
        if (rivit.CaseIndexOf(avaimet->Strings(k)) < 0) rivit.Add(avaimet->Strings(k));
    }
  }
  std::stable_sort(sarakkeet.begin(), sarakkeet.end(),
                   [](const QString& a, const QString& b) { return VertaaJohtoNumeroita(a, b) < 0; });
  // Must be done before the cells are filled, since texts are appended in this order: a cell reads
  // "05.1/05.2" and not the reverse.
  std::stable_sort(palkit.begin(), palkit.end(), [this](TPalkki* a, TPalkki* b) { return VertaaPalkkeja(a, b) < 0; });
  QStringList rivilista;
  for (int i = 0; i < rivit.Count(); ++i) rivilista << rivit.Strings(i);
  // Runs parallel to rivilista: entry r is the student of row r. It stays empty in the other
  // groupings.
  std::vector<TOppilas*> rivinOppilaat;
  if (oppilaat) {
    rivilista.clear();
    if (FLuokka) {
      for (int i = 0; i < FLuokka->OppCount(false); ++i)
        if (TOppilas* o = FLuokka->GetOppilas(i)) rivinOppilaat.push_back(o);
      std::stable_sort(rivinOppilaat.begin(), rivinOppilaat.end(),
                       [](TOppilas* a, TOppilas* b) { return CompareTextFi(a->Caption(), b->Caption()) < 0; });
      for (TOppilas* o : rivinOppilaat) rivilista << o->Caption();
    } else if (FOppilaat) {
      for (int i = 0; i < FOppilaat->Count(); ++i) {
        // A failed cast is stored as null and not skipped, so that the indexes stay in step with
        // the row headings. The overlap test checks for that null.
        rivinOppilaat.push_back(dynamic_cast<TOppilas*>(RyhOlio(FOppilaat->Items(i))));
        rivilista << RyhOlio(FOppilaat->Items(i))->LongCaption();
      }
    }
  } else {
    std::stable_sort(rivilista.begin(), rivilista.end(),
                     [](const QString& a, const QString& b) { return CompareTextFi(a, b) < 0; });
  }
  // With no columns or no rows the function leaves here, before a cell exists, and the body
  // remains empty.
  if (sarakkeet.isEmpty() || rivilista.isEmpty()) return;

  g->SetColCount(static_cast<int>(sarakkeet.size()) + 1);
  // Both arrays are indexed by FTulostusMoodi and must follow the order of the enum; a new mode
  // needs an entry in each. The two student modes share the same word.
  static const int sanat[] = {1410, 45, 6, 19, 9, 9};
  static const char* const oletukset[] = {"Aineet", "Kurssit", "Opettajat", "Opetustilat", "Opiskelijat", "Opiskelijat"};
  TTulostusCell* c = g->CreateCell(0, 0, 0);
  c->SetText(LocText(6597, QStringLiteral("Palkkien numerot")) + QStringLiteral("/\r\n") +
             LocText(sanat[FTulostusMoodi], QString::fromUtf8(oletukset[FTulostusMoodi])));
  c->SetVertAlign(vaCenter);
  c->SetBold(true);
  c->SetBorderBits(15);
  for (int k = 0; k < sarakkeet.size(); ++k) {
    c = g->CreateCell(0, k + 1, 0);
    c->SetText(QStringLiteral("  ") + sarakkeet[k] + QStringLiteral("  "));
    c->SetBold(true);
    c->SetBorderBits(15);
    c->SetVertAlign(vaBottom);
    c->SetHorizAlign(haCenter);
  }
  // Creates every cell of the body, also those that stay empty. The placing loop uses the result
  // of FindCell without a null test and relies on this. Row 0 and column 0 hold headings, hence
  // the + 1: with 8 lead numbers the grid has 9 columns.
  for (int r = 0; r < rivilista.size(); ++r) {
    c = g->CreateCell(r + 1, 0, 0);
    c->SetText(rivilista[r]);
    c->SetBold(FTulostusMoodi == ttAine || FTulostusMoodi == ttKurssi);
    c->SetBorderBits(15);
    c->SetBackColor(clWhite);
    for (int k = 0; k < sarakkeet.size(); ++k) {
      c = g->CreateCell(r + 1, k + 1, 0);
      c->SetBorderBits(15);
      c->SetVertAlign(vaCenter);
      c->SetHorizAlign(haCenter);
      // White also marks a cell that has no overlap yet, and the test below compares against it.
      c->SetBackColor(clWhite);
    }
  }
  // Background for a cell in which a further bar also has a group for the row's student. It is
  // converted to RGB once so that the shading pass can recognise such cells by comparing colours.
  const TVirtualColor paallekkain = ColorToRGB(VakriVarit().clRyhPaallekkaisyys);
  for (TPalkki* p : palkit) {
    std::unique_ptr<TSafeStringList> avaimet = RiviAvaimet(p);
    // The column is looked up by the head's lead number, because the columns were built from the
    // heads; parallel bars further down the chain land in the same column.
    const int sarake = static_cast<int>(sarakkeet.indexOf(p->FirstPalkki()->JohtoNumero()));
    if (sarake < 0) continue;
    for (int k = 0; k < avaimet->Count(); ++k) {
      const int rivi = static_cast<int>(rivilista.indexOf(avaimet->Strings(k)));
      // Expected on class pages: the tray's bars also hold students of other classes, who have no
      // row here.
      if (rivi < 0) continue;
      TTulostusCell* s = g->FindCell(rivi + 1, sarake + 1, 0);
      QString teksti = SoluTeksti(p);
      // An empty text is what marks a cell as unused, so a bar without a text needs a visible
      // sign, or the next bar would overwrite it.
      if (teksti.isEmpty()) teksti = QStringLiteral("+");
      if (s->Text().isEmpty()) {
        s->SetText(teksti);
        continue;
      }
      // The row's own student: a class's rows are sorted by caption, so the
      // class's student at the row's position may be another one.
      if (FTulostaTuplat && s->BackColor() == static_cast<TVirtualColor>(clWhite) && oppilaat &&
          rivi < static_cast<int>(rivinOppilaat.size()) && rivinOppilaat[static_cast<size_t>(rivi)] &&
          p->OppilaanRyhma(rivinOppilaat[static_cast<size_t>(rivi)], 1, thVakriUser))
        s->SetBackColor(paallekkain);
      // Further bars are appended after a slash, so "05.1" followed by "05.2" reads "05.1/05.2".
      s->SetText(s->Text() + QStringLiteral("/") + teksti);
    }
  }
  // Tints every other row, starting from the first below the headings. Overlap cells get a scaled
  // form of their own colour, so the highlight is still visible on tinted rows.
  if (Varjosta())
    for (int r = 1; r <= rivilista.size(); r += 2)
      for (int k = 0; k <= sarakkeet.size(); ++k)
        if (TTulostusCell* s = g->FindCell(r, k, 0))
          s->SetBackColor(s->BackColor() == paallekkain ? static_cast<TVirtualColor>(SkaalaaVari(paallekkain, 90))
                                                        : static_cast<TVirtualColor>(16772044));
}

void TVakriTarjotinRyhmatTuloste::TulostaAlatunniste() {
  if (FTulostaKaavio) TulostaTarjotinKaavio(FTarjotin);
}

// Runs after the base constructor and replaces the type set there. AlustaValintaLomake tests this
// type to lock the grouping combo.
TVakriLkTarjotinRyhmatTuloste::TVakriLkTarjotinRyhmatTuloste() { SetTulosteTyyppi(ttVakriLkTarjotinRyhmat); }

// Offers classes and students, which leads Tulosta into its class and student branches and not the
// tray branch.
void TVakriLkTarjotinRyhmatTuloste::TaytaTulostettavat() { TaytaLuokatJaOppilaat(); }

void TVakriLkTarjotinRyhmatTuloste::LueValintaLomake() {
  // The base call must come first, as it takes the mode from the combo and would otherwise
  // overwrite the fixed one.
  TVakriTarjotinRyhmatTuloste::LueValintaLomake();
  FTulostusMoodi = ttLkt;
}

// ---------------------------------------------------------------------------
// "Tarjotinpalkit jaksoittain"

TVakriTarjotinLukkariTuloste::TVakriTarjotinLukkariTuloste()
    : FJaksot(std::make_unique<TSafeTList>()),
      FTarjottimet(std::make_unique<TSafeTList>()),
      FJohtoNrot(std::make_unique<TSafeStringList>()) {
  SetCaption(LocText(6598, QStringLiteral("Tarjotinpalkit jaksoittain")));
  SetTulosteTyyppi(ttVakriTarjotinLukkari);
  SetTunniste("tarjotinlukkari");
  SetNaytaMyosJaksottamaton(true);
  SetHeaderHeightValue(2000);
  SetTulArkistoEnabled(true);
  SetTulostaTyhjatSivut(false);
}

TVakriTarjotinLukkariTuloste::~TVakriTarjotinLukkariTuloste() = default;

void TVakriTarjotinLukkariTuloste::KeraaTulostettavat() { KeraaOppilaatLuokista(); }

// Fills the lists that all pages share: periods as columns, trays as a filter, lead numbers as
// rows. Each stage depends on the previous one, and an early return leaves FJohtoNrot empty, which
// Tulosta takes as nothing to print.
void TVakriTarjotinLukkariTuloste::KeraaJaksotJaTarjottimet() {
  FJaksot->Clear();
  FTarjottimet->Clear();
  FJohtoNrot->Clear();
  TVakriKoulu* k = Koulu();
  if (!k) return;
  if (TulJaksot()->Count() > 0) {
    for (int i = 0; i < TulJaksot()->Count(); ++i) {
      auto* j = static_cast<TJakso*>(TulJaksot()->Items(i));
      // A chosen nil entry is the column of the trays without a period.
      if (k->GetJaksonDefaultTarjotin(j, nullptr)) FJaksot->Add(j);
    }
  } else {
    // With no chosen periods, the column for trays without a period comes first, if there is such
    // a tray, followed by the periods of the current division.
    if (k->GetJaksonDefaultTarjotin(nullptr, nullptr)) FJaksot->Add(nullptr);
    if (TJaksoJarj* jj = JaksoJarj())
      for (int i = 0; i < jj->Jaksot()->Count(); ++i) {
        auto* j = static_cast<TJakso*>(jj->Jaksot()->Items(i));
        // A period whose computed length is not positive is left out unless NaytaKoeviikot is on.
        // In either case a period without a tray gets no column.
        if ((MurtoIsPositive(j->LaskennallinenPituus()) || NaytaKoeviikot()) && k->GetJaksonDefaultTarjotin(j, nullptr))
          FJaksot->Add(j);
      }
  }
  if (FJaksot->Count() == 0) return;
  for (int i = 0; i < k->Tarjottimet()->Count(); ++i) {
    auto* t = static_cast<TTarjotin*>(k->Tarjottimet()->Items(i));
    // A null period matches the null column, so trays without a period are included exactly when
    // that column is.
    if (FJaksot->IndexOf(t->Jakso()) >= 0) FTarjottimet->Add(t);
  }
  if (FTarjottimet->Count() == 0) return;
  std::unique_ptr<TSafeTList> palkit = k->GetTarjotinPalkit(FTarjottimet.get(), 0, 0);
  for (int i = 0; palkit && i < palkit->Count(); ++i) {
    const QString nro = static_cast<TPalkki*>(palkit->Items(i))->JohtoNumero();
    if (nro.isEmpty() || FJohtoNrot->CaseIndexOf(nro) >= 0) continue;
    // Inserts in sorted order: into 1, 3, 10 the number 2 goes to index 1, before the 3. Different
    // texts that compare equal stay in the order they were met.
    int paikka = 0;
    while (paikka < FJohtoNrot->Count() && VertaaJohtoNumeroita(FJohtoNrot->Strings(paikka), nro) <= 0) ++paikka;
    FJohtoNrot->Insert(paikka, nro);
  }
}

void TVakriTarjotinLukkariTuloste::TulostaSivunOtsikko() {
  TVakriCustomTuloste::TulostaSivunOtsikko();
  TTulostusGrid* g = Taulu() ? Taulu()->HeaderGrid() : nullptr;
  if (!g) return;
  TTulostusCell* c = RyhSolu(g, 0, 0);
  c->Font()->SetSize(12);
  c->SetBold(true);
  c->SetText(Caption());
  // Blanks row 2 so that no inherited text stays above the name in row 3.
  RyhSolu(g, 2, 0)->SetText(QString());
  c = RyhSolu(g, 3, 0);
  c->Font()->SetSize(10);
  c->SetBold(true);
  c->SetText(TulOlio() ? TulOlio()->LongCaption() : QString());
}

// Builds the page of the current object from the shared lists, so KeraaJaksotJaTarjottimet must
// have run. The size depends on those lists alone: 12 lead numbers and 5 periods give 13 rows and
// 6 columns on every page.
void TVakriTarjotinLukkariTuloste::RakennaSivu() {
  LuoOtsikkoGrid();
  TulostaSivunOtsikko();
  TTulostusGrid* g = LuoPaaGrid(TSpecialRules{});
  g->SetHorizMargin(125);
  g->SetVertMargin(125);
  g->SetColCount(FJaksot->Count() + 1);
  // Holds chains made with new, which this function must free through VapautaKetjut. It is
  // declared outside the try block so that the catch can reach it.
  TSafeTList ketjut;
  IlmanPaivityksia([&] {
    try {
      TSafeTList palkit;
      if (Koulu() && TulOliot()->Count() > 0)
        Koulu()->GetRyhmiteltavat(TulOliot(), FJaksot.get(), &palkit, true, false, false, false, false,
                                  TRyhmaHakuParams{}, 0);
      for (int i = 0; i < palkit.Count(); ++i) {
        auto* p = static_cast<TPalkki*>(palkit.Items(i));
        // Drops bars that are in a chosen period but not on one of the collected trays.
        if (FTarjottimet->IndexOf(p->Tarjotin()) < 0) continue;
        auto* k = new TPalkkiKetju();
        // The chain is added to the list before it is filled, so it is freed even if one of the
        // following calls throws.
        ketjut.Add(k);
        k->AddPalkki(p);
        k->SetJakso(p->Jakso());
        k->SetNaytaJohtonumero(true);
        k->Jarjesta(TulOlio(), thVakriUser);
      }
      const TColor otsikko = ColorToRGB(VakriVarit().clTulostusOtsikkoTausta);
      const TColor otsikkoTeksti = TekstiVariTaustalle(otsikko, clBlack);
      auto otsikkoSolu = [&](int r, int c, const QString& t) {
        TTulostusCell* s = g->CreateCell(r, c, 0);
        s->SetText(t);
        s->SetBold(true);
        s->SetBorderBits(15);
        s->SetBackColor(otsikko);
        s->Font()->SetColor(otsikkoTeksti);
        return s;
      };
      // The text carries its line break as the literal characters #13#10, which have to be turned
      // into a real one before printing.
      otsikkoSolu(0, 0, LocText(6599, QStringLiteral("Palkkien#13#10numerot")).replace(QStringLiteral("#13#10"),
                                                                                          QStringLiteral("\r\n")))
          ->SetVertAlign(vaCenter);
      for (int j = 0; j < FJaksot->Count(); ++j) {
        auto* jakso = static_cast<TJakso*>(FJaksot->Items(j));
        TTulostusCell* s = otsikkoSolu(0, j + 1, jakso ? QStringLiteral(" ") + jakso->Caption() + QStringLiteral(" ")
                                                       : QStringLiteral(" - "));
        s->SetVertAlign(vaBottom);
        s->SetHorizAlign(haCenter);
      }
      // Cells start in this colour and turn white when a bar is placed, so what keeps the colour
      // shows the lead numbers where the page's object has nothing.
      const TColor tauko = ColorToRGB(VakriVarit().clTulostusValituntiTausta);
      for (int r = 0; r < FJohtoNrot->Count(); ++r) {
        otsikkoSolu(r + 1, 0, FJohtoNrot->Strings(r));
        for (int j = 0; j < FJaksot->Count(); ++j) {
          TTulostusCell* s = g->CreateCell(r + 1, j + 1, 0);
          s->SetBorderBits(15);
          s->SetVertAlign(vaCenter);
          s->SetHorizAlign(haCenter);
          s->SetBackColor(tauko);
        }
      }
      for (int i = 0; i < ketjut.Count(); ++i) {
        auto* k = static_cast<TPalkkiKetju*>(ketjut.Items(i));
        // Row and column are found by the same lead number text and period pointer that the
        // headings were made from. A chain that matches neither is left out, and the cell at any
        // match was created above.
        const int r = FJohtoNrot->CaseIndexOf(k->KetjunJohtonumero(QString()));
        const int c = FJaksot->IndexOf(k->Jakso());
        if (r < 0 || c < 0) continue;
        TTulostusCell* s = g->FindCell(r + 1, c + 1, 0);
        // Several bars can meet in one cell; their captions are joined with a slash, in the order
        // the bars were returned.
        QString t = s->Text();
        LisaaErottimella(t, k->Caption(true, false, false), QStringLiteral("/"));
        s->SetText(t);
        s->SetBackColor(clWhite);
      }
    } catch (...) {
      // Frees the chains on the error path as well, then passes the exception on.
      VapautaKetjut(&ketjut);
      throw;
    }
    VapautaKetjut(&ketjut);
  });
}

void TVakriTarjotinLukkariTuloste::Tulosta() {
  if (!NaytaValintaLomake(false)) return;
  LueValintaLomake();
  LueRastitetut();
  KeraaTulostettavat();
  // Must follow LueValintaLomake, since it works from the chosen periods, and come before the page
  // loop, as the pages only read its lists.
  KeraaJaksotJaTarjottimet();
  if (FJohtoNrot->Count() == 0) {
    // Without lead numbers the grid would have no rows, so the printing is released here and the
    // page loop is never entered.
    Vapauta(nullptr);
    return;
  }
  const bool elossa = SivuSilmukka([this] {
    RakennaSivu();
    if (Taulu()) Taulu()->SetKetjuIdx(Taulu()->KetjuIdx() + 1);
    TulostaSivu(ViimeinenSivu());
  });
  if (elossa) IlmoitaTyhjatSivut();
}
