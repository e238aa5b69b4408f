/*
 * Collects the overlaps of one object at a time and writes each colliding pair as two rows into
 * the main grid. TulostaRunko drives the body: it asks TarkistettavatKohteet for the objects,
 * KohteenPaallekkaisyydet for an object's overlaps and TulostetaankoPari about a pair, then lets
 * KirjoitaPari write it. The file report answers those three questions differently and pages
 * differently, but shares the body. The dialog's boxes reach the search through FVainOpetus and
 * FMuutKoulut, which LueValintaLomake fills before the body can use them.
 */
#include "vakri/listreports/VakriPrintSijTuplat.h"

#include <cmath>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "platform/CheckLst.h"
#include "platform/Format.h"
#include "platform/StdCtrls.h"
#include "print/TulostusForm.h"
#include "print/TulostusSkaalaa.h"
#include "print/TulostusTauluSelkar.h"
#include "session/VuzirHook.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/reports/TulostusVakriSivu.h"
#include "vakri/reports/VakriPrintTarjotin.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/views/VakriVarit.h"

namespace {

constexpr TVirtualColor TuplatVaalea = 0xFFEBCC;
constexpr TVirtualColor TuplatValkoinen = 0xFFFFFF;

TPaallekkaisyys* TuplatPaall(const TSafeTList* L, int i) {
  return static_cast<TPaallekkaisyys*>(VakriOlio(L->Items(i)));
}

// Deletes the overlaps and then empties the list, so no dangling pointers stay in it. A null list
// is accepted, and a second call on the same list finds nothing to delete.
void TuplatVapauta(TSafeTList* L) {
  for (int i = 0; L && i < L->Count(); ++i) delete TuplatPaall(L, i);
  if (L) L->Clear();
}

}  // namespace

// Without a header grid or without objects the row is left untouched. The names are written first
// and measured afterwards; the count replaces them when the scaler reports more than one line.
void KohteetOtsikkoon(TVakriCustomTuloste& Tuloste, const TSafeTList* Oliot, int Rivi) {
  TTulostusGrid* h = Tuloste.Taulu() ? Tuloste.Taulu()->HeaderGrid() : nullptr;
  if (!h || !Oliot || Oliot->Count() == 0) return;
  TTulostusCell* c = h->FindCell(Rivi, 0, 0);
  if (!c) c = h->CreateCell(Rivi, 0, 0);
  c->SetText(ListaLyhCaption(Oliot, QStringLiteral(", "), 0));
  c->SetItalic(false);
  c->Font()->SetSize(9);
  c->SetColspan(2);
  // The measuring comes after the text, font size and column span are set, since the line count
  // has to be that of the cell as it will be printed.
  TTulostusSkaalaaja sk;
  sk.SetVPrinter(Tuloste.VPrinter());
  int riveja = 0;
  sk.SkaalaaSolu(c, riveja);
  if (riveja > 1) c->SetText(Format(LocText(2840, QStringLiteral("Tulostettavia kohteita: %d")), {Oliot->Count()}));
}

void TaytaTulosteRivi(TVakriCustomTuloste& Tuloste) {
  TTulostusValintaForm* f = Tuloste.VakriTulostusValintaForm();
  if (!f) return;
  f->Lista->Items()->Clear();
  // ListaNumerot runs parallel to the rows of Lista, so both are cleared and both get one entry.
  // Adding a row to just one of them would shift the numbers against the rows.
  f->ListaNumerot.clear();
  f->Lista->Items()->Add(LocText(88, QStringLiteral("Tuloste")));
  f->ListaNumerot.push_back(-1);
  f->Lista->SetChecked(0, true);
}

// ---------------------------------------------------------------------------

TVakriSijoitusTuplatTuloste::TVakriSijoitusTuplatTuloste() {
  SetCaption(LocText(2830, QStringLiteral("Päällekkäisyydet sijoittelussa")));
  SetTunniste("sijtuplat");
  SetTulosteTyyppi(ttVakriSijTuplatTuloste);
  SetHeaderHeightValue(2300);
  SetTulostaOliotJaksottain(true);
  SetTulostaYksiJaksoPerSivu(true);
  SetTulostaTyhjatSivut(false);
}

// Positions 68 and 76 must be the same here and in LueOptiot. A box that the page lacks leaves its
// position as the base class wrote it.
void TVakriSijoitusTuplatTuloste::TallennaOptiot(QByteArray& Options) {
  TVakriPerusTaulukkoTuloste::TallennaOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  if (TCheckBox* c = s->Chk(QStringLiteral("VakriPaallekkaisyydet_VainOpetus"))) KirjoitaOptioLippu(Options, 68, c->Checked());
  if (TCheckBox* c = s->Chk(QStringLiteral("VakriPaallekkaisyydet_VainOmaKoulu"))) KirjoitaOptioLippu(Options, 76, c->Checked());
}

// Sets the boxes alone; FVainOpetus and FMuutKoulut follow when LueValintaLomake next reads them.
void TVakriSijoitusTuplatTuloste::LueOptiot(const QByteArray& Options) {
  TVakriPerusTaulukkoTuloste::LueOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  if (TCheckBox* c = s->Chk(QStringLiteral("VakriPaallekkaisyydet_VainOpetus"))) c->SetChecked(LueOptioLippu(Options, 68, false));
  if (TCheckBox* c = s->Chk(QStringLiteral("VakriPaallekkaisyydet_VainOmaKoulu"))) c->SetChecked(LueOptioLippu(Options, 76, false));
}

// The step to the next SeuraavaKoontiJakso is taken after the base class has granted a page, so
// the end of the paging causes no extra step.
bool TVakriSijoitusTuplatTuloste::SeuraavaSivu() {
  const bool tulos = TVakriPerusTaulukkoTuloste::SeuraavaSivu();
  if (tulos) SeuraavaKoontiJakso();
  return tulos;
}

// A missing box leaves its field at the earlier value. SetOlioitaPaperille(0) comes after the base
// call so that it replaces whatever that call read from the form.
void TVakriSijoitusTuplatTuloste::LueValintaLomake() {
  TVakriPerusTaulukkoTuloste::LueValintaLomake();
  SetOlioitaPaperille(0);
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  if (TCheckBox* c = s->Chk(QStringLiteral("VakriPaallekkaisyydet_VainOpetus"))) FVainOpetus = c->Checked();
  // The box says "own school only" while the field says "other schools too", hence the negation: a
  // checked box gives FMuutKoulut false.
  if (TCheckBox* c = s->Chk(QStringLiteral("VakriPaallekkaisyydet_VainOmaKoulu"))) FMuutKoulut = !c->Checked();
}

void TVakriSijoitusTuplatTuloste::TulostaSivunOtsikko() {
  TVakriPerusTaulukkoTuloste::TulostaSivunOtsikko();
  TTulostusGrid* h = Taulu() ? Taulu()->HeaderGrid() : nullptr;
  if (!h) return;
  QString nimi;
  switch (TulostettavaTyyppi()) {
    case vakrityyppi::Oppilas:
    case vakrityyppi::Luokka: nimi = LocText(2879, QStringLiteral("opiskelijat")); break;
    case vakrityyppi::Opettaja: nimi = LocText(3604, QStringLiteral("opettajat")); break;
    case vakrityyppi::Huone: nimi = LocText(2829, QStringLiteral("opetustilat")); break;
    default: break;
  }
  // For teachers the title becomes "Päällekkäisyydet sijoittelussa, opettajat" with the default
  // texts. A type outside the switch leaves nimi empty and the base class's title in place.
  if (!nimi.isEmpty()) {
    TTulostusCell* c = h->FindCell(0, 0, 0);
    if (!c) c = h->CreateCell(0, 0, 0);
    c->SetText(Caption() + QStringLiteral(", ") + nimi);
  }
  KohteetOtsikkoon(*this, ApuTulOliot(), 3);
  if (!FTulInfo.isEmpty()) {
    // Row 3 belongs to the object names written just above, so the info text starts from row 4 at
    // the earliest: a RowCount of 2 gives 4, a RowCount of 6 gives 6.
    int rivi = std::max(h->RowCount(), 4);
    LisaaRivi(rivi, 400, h);
    TTulostusCell* c = h->FindCell(rivi, 0, 0);
    if (!c) c = h->CreateCell(rivi, 0, 0);
    c->SetText(FTulInfo);
    c->Font()->SetSize(9);
    c->SetColspan(2);
    if (TTulostusCol* col = h->Column(0)) col->SetMultiLine(true);
  }
}

// With other schools left out each pair passes. With them included, a pair is dropped when both
// bars are in the same chain and the first one is an IsOpintojaksoTarjottimessa bar; both
// conditions must hold.
bool TVakriSijoitusTuplatTuloste::TulostetaankoPari(TPalkki* Palkki1, TPalkki* Palkki2) {
  if (!FMuutKoulut) return true;
  return !(Palkki1->SamassaKetjussa(Palkki2) && Palkki1->IsOpintojaksoTarjottimessa(true));
}

// A class is replaced by its students, because overlaps are looked up per student; other objects
// go in as they are. A student of two chosen classes is added once for each class. TulostaRunko
// does not delete these objects, just their overlaps.
std::unique_ptr<TSafeTList> TVakriSijoitusTuplatTuloste::TarkistettavatKohteet() {
  auto l = std::make_unique<TSafeTList>();
  for (int i = 0; i < ApuTulOliot()->Count(); ++i) {
    auto* o = static_cast<TVakriBaseClass*>(ApuTulOliot()->Items(i));
    if (auto* lk = dynamic_cast<TLuokka*>(o); lk && o->Tyyppi() == vakrityyppi::Luokka) {
      TSafeTList* opp = lk->OppResurssit();
      for (int k = 0; opp && k < opp->Count(); ++k) l->Add(opp->Items(k));
    } else {
      l->Add(o);
    }
  }
  return l;
}

// Without a period the search gets an empty day array. The period itself is passed on just when
// the report is limited to the selected one, and the same setting keeps HaeResPaallekkaisyydet
// from asking other schools.
std::unique_ptr<TSafeTList> TVakriSijoitusTuplatTuloste::KohteenPaallekkaisyydet(TVakriBaseClass* Kohde) {
  static const TPvmArray eiPaivia;
  TJakso* j = Jakso();
  return HaeResPaallekkaisyydet(Kohde, j ? j->Paivat() : eiPaivia, FVainOpetus,
                                TulostaVainValittuJjarj() ? j : nullptr);
}

// Gives an empty list rather than null when the school or the object is missing, so callers can
// loop over the result without a check. The overlaps in the list belong to the caller, and
// TulostaRunko releases them with TuplatVapauta.
std::unique_ptr<TSafeTList> TVakriSijoitusTuplatTuloste::HaeResPaallekkaisyydet(TVakriBaseClass* Kohde,
                                                                                 const TPvmArray& Paivat,
                                                                                 bool VainOpetus, TJakso* VainJakso) {
  auto l = std::make_unique<TSafeTList>();
  if (!Koulu() || !Kohde) return l;
  const TSalliPaallekkaisyys salli = VainOpetus ? SalliVaraukset : EiPaallekkaisyyksia;
  // The infos are requested here because TulostaRunko builds its pairs from Infot(); an overlap
  // without them would be passed over there.
  const TPaallekkaisyysHakuParams param{RakennaPaallekkaisyysInfot};
  Koulu()->GetResPaallekkaisyydet(Kohde, l.get(), Paivat, nullptr, -1, nullptr, VainJakso, salli, param, nullptr);
  // Overlaps found in the other schools are appended to the same list after the own school's.
  // Without a VakriTalk() connection the result holds the own school's overlaps alone.
  if (FMuutKoulut && !TulostaVainValittuJjarj() && VakriTalk()) {
    TToistenKoulujenResurssit toiset;
    VakriTalk()->FindResurssinKoulut(Kohde, toiset, TPvmArray());
    for (auto& toinen : toiset) {
      if (toinen && toinen->Koulu && toinen->Resurssit)
        toinen->Koulu->GetResPaallekkaisyydet(toinen->Resurssit.get(), l.get(), Paivat, nullptr, -1, nullptr, nullptr,
                                              salli, param, nullptr);
      // Each school's resources are released as soon as they have been searched, instead of all
      // being held until the loop ends.
      toinen.reset();
    }
  }
  return l;
}

// Writes the object's heading and column titles before its first pair, then the pair's two rows.
// Rivi, ViimeOtsikko and OtsikkoKirjoitettu are the caller's running state and carry over from
// pair to pair. An object with no printed pair therefore leaves no heading.
void TVakriSijoitusTuplatTuloste::KirjoitaPari(TVakriBaseClass* Kohde, TPaallekkaisyysInfo* I1,
                                               TPaallekkaisyysInfo* I2, int& Rivi, int PariNro,
                                               TVakriBaseClass*& ViimeOtsikko, bool& OtsikkoKirjoitettu) {
  TTulostusGrid* g = MainGrid();
  TPalkki* b1 = I1->GetEmoPalkki();
  TPalkki* s1 = I1->GetSijoitus();
  TPalkki* b2 = I2->GetEmoPalkki();
  TPalkki* s2 = I2->GetSijoitus();
  // The first row shows the period and the weekday, so the placement with a period and fewer days
  // is preferred there. If s1 covers five days and s2 one, they change places and the weekday
  // shown is that of the one-day placement. Bar and placement must be swapped together to stay
  // matched.
  if (!s1->Jakso() || s1->Paivat.size() > s2->Paivat.size()) {
    std::swap(b1, b2);
    std::swap(s1, s2);
  }
  // The times shown are those of the common part: 8:00-9:30 against 9:00-10:15 gives max(480, 540)
  // = 540 and min(570, 615) = 570, printed as 9:00 and 9:30.
  const int alkaa = std::max(s1->SijoitusAlkaa(), s2->SijoitusAlkaa());
  const int loppuu = std::min(s1->SijoitusLoppuu(), s2->SijoitusLoppuu());
  // The colour goes by pair and not by row, so the two rows read as one band. PariNro starts from
  // 0 for each object, which makes an object's first pair the tinted one.
  const TVirtualColor vari = Varjosta() && PariNro % 2 == 0 ? TuplatVaalea : TuplatValkoinen;
  const int tyyppi = TulostettavaTyyppi();
  // The column of the printed type itself is left out, as the heading already names the object.
  // TulostaRunko repeats these conditions to count the columns, so a change here has to be made
  // there too.
  const bool luokat = tyyppi != vakrityyppi::Oppilas && tyyppi != vakrityyppi::Luokka;
  const bool opettajat = tyyppi != vakrityyppi::Opettaja;
  const bool huoneet = tyyppi != vakrityyppi::Huone;
  const bool jaksot = !(Jakso() && Jakso()->IsViikkoJakso());
  if (Kohde != ViimeOtsikko) {
    if (Rivi > 0) LisaaRivi(Rivi, 500);
    TTulostusCell* o = g->CreateCell(Rivi, 0, 0);
    o->SetText(Kohde->LongCaption());
    o->SetBold(true);
    o->Font()->SetSize(g->DefaultFont()->Size() + 2);
    o->Font()->SetColor(static_cast<TVirtualColor>(VakriVarit().clRyhTuplaValinta));
    o->SetColspan(6);
    // The first heading of the printout gets no page break suggestion, as nothing precedes it; the
    // flag is raised just after this test.
    if (OtsikkoKirjoitettu) o->SetSuggestPageBreak(true);
    OtsikkoKirjoitettu = true;
    ViimeOtsikko = Kohde;
    ++Rivi;
    QStringList otsikot;
    std::vector<bool> rajaa;
    auto lisaa = [&](const QString& T, bool R) {
      otsikot << T;
      rajaa.push_back(R);
    };
    // The titles must be added under the same conditions and in the same order as the values in t
    // further down, otherwise the texts end up under the wrong title.
    if (jaksot) lisaa(LocText(32, QStringLiteral("Jakso")), false);
    lisaa(LocText(2845, QStringLiteral("Päivä")), false);
    lisaa(LocText(85, QStringLiteral("Alkaa")), false);
    lisaa(LocText(3782, QStringLiteral("Loppuu")), false);
    lisaa(LocText(42, QStringLiteral("Ryhmä")), false);
    if (luokat) lisaa(LocText(15, QStringLiteral("Luokat")), true);
    if (opettajat) lisaa(LocText(8, QStringLiteral("Opettaja")), true);
    if (huoneet) lisaa(LocText(127, QStringLiteral("Opetustila")), true);
    if (FMuutKoulut) lisaa(LocText(11037, QStringLiteral("Koulu")), false);
    for (int c = 0; c < otsikot.size(); ++c) {
      TTulostusCell* s = g->CreateCell(Rivi, c, 0);
      s->SetText(otsikot[c]);
      s->SetBorderBits(4);
      if (rajaa[static_cast<size_t>(c)]) RajoitaSarakeLeveys(s, 5000);
    }
    ++Rivi;
  }
  const QString erotin = QStringLiteral("/");
  for (int n = 0; n < 2; ++n) {
    TPalkki* b = n == 0 ? b1 : b2;
    TPalkki* s = n == 0 ? s1 : s2;
    QStringList t;
    // The second row leaves period, day and times empty because they are common to the pair. The
    // period is tested again, since after the swap neither placement is sure to have one.
    if (jaksot) t << (n == 0 && s->Jakso() ? s->Jakso()->Caption() : QString());
    t << (n == 0 ? WeekdayAbbr(s->Paiva(), -1) : QString());
    t << (n == 0 ? MinutesToText(alkaa, QStringLiteral(":"), true) : QString());
    t << (n == 0 ? MinutesToText(loppuu, QStringLiteral(":"), true) : QString());
    QString ryhma;
    if (TPalkki* tp = b->FirstTarjotinPalkinPalkki(); tp && !tp->JohtoNumero().isEmpty())
      ryhma = tp->JohtoNumero() + QStringLiteral(": ");
    t << ryhma + b->SingleCaption();
    if (luokat) t << PalkinLuokatCaption(b, erotin, false, nullptr, TulostavaHenkilo());
    if (opettajat) t << PalkinResurssitCaption(b, vakrityyppi::Opettaja, erotin, false, nullptr, TulostavaHenkilo());
    if (huoneet) t << PalkinResurssitCaption(b, vakrityyppi::Huone, erotin, false, nullptr, TulostavaHenkilo());
    // The school is named just for a bar of another school; an empty cell means the own school or
    // a bar without one.
    if (FMuutKoulut) t << (b->Koulu() != Koulu() && b->Koulu() ? b->Koulu()->Kuvaus() : QString());
    for (int c = 0; c < t.size(); ++c) {
      TTulostusCell* solu = g->CreateCell(Rivi, c, 0);
      solu->SetText(t[c]);
      solu->SetBackColor(vari);
    }
    ++Rivi;
  }
}

void TVakriSijoitusTuplatTuloste::TulostaRunko() {
  TTulostusGrid* g = MainGrid();
  if (!g || !Koulu()) return;
  g->SetHorizMargin(125);
  const int tyyppi = TulostettavaTyyppi();
  // The five are day, start, end, group and school; the school column is reserved even when it
  // gets no title. A teacher report over an ordinary period has 5 + 1 (classes) + 1 (rooms) + 1
  // (period) = 8.
  int sarakkeita = 5;
  if (tyyppi != vakrityyppi::Oppilas && tyyppi != vakrityyppi::Luokka) ++sarakkeita;
  if (tyyppi != vakrityyppi::Opettaja) ++sarakkeita;
  if (tyyppi != vakrityyppi::Huone) ++sarakkeita;
  if (!(Jakso() && Jakso()->IsViikkoJakso())) ++sarakkeita;
  g->SetColCount(sarakkeita);
  TVuzirIndicator* v = tyyppi == 0 ? Vuzir() : nullptr;
  if (v) v->ShowForm(this);
  // Hides the indicator on each way out of the method, including an exception from the search or
  // the writing.
  struct TPiilota {
    TVuzirIndicator* V;
    ~TPiilota() {
      if (V) V->HideForm();
    }
  } piilota{v};
  std::unique_ptr<TSafeTList> kohteet = TarkistettavatKohteet();
  int rivi = 0;
  TVakriBaseClass* viime = nullptr;
  bool otsikko = false;
  for (int i = 0; i < kohteet->Count(); ++i) {
    auto* kohde = static_cast<TVakriBaseClass*>(kohteet->Items(i));
    std::unique_ptr<TSafeTList> paall = KohteenPaallekkaisyydet(kohde);
    int pareja = 0;
    try {
      for (int p = 0; p < paall->Count(); ++p) {
        TPaallekkaisyys* x = TuplatPaall(paall.get(), p);
        TSafeTList* infot = x->Infot();
        // A pair needs two infos, so smaller groups are skipped. The loops below take each pair
        // once: three infos give 0-1, 0-2 and 1-2.
        if (x->Tyyppi() != 0 || !infot || infot->Count() < 2) continue;
        for (int j = 0; j + 1 < infot->Count(); ++j) {
          auto* ij = static_cast<TPaallekkaisyysInfo*>(infot->Items(j));
          TPalkki* bj = ij->GetEmoPalkki();
          if (!bj || !ij->GetSijoitus()) continue;
          for (int k = j + 1; k < infot->Count(); ++k) {
            auto* ik = static_cast<TPaallekkaisyysInfo*>(infot->Items(k));
            // Belonging to the same overlap is not enough: each pair is tested by itself, and a
            // bar or placement missing on either side also drops it. KirjoitaPari relies on this
            // and uses all four pointers unchecked.
            if (!TPaallekkaisyys::IsPaallekkaisyys(ij, ik)) continue;
            TPalkki* bk = ik->GetEmoPalkki();
            if (!bk || !ik->GetSijoitus() || !TulostetaankoPari(bj, bk)) continue;
            KirjoitaPari(kohde, ij, ik, rivi, pareja, viime, otsikko);
            ++pareja;
          }
        }
      }
    } catch (...) {
      // The list holds plain pointers, so the overlaps have to be freed here before the exception
      // goes on, just as after a normal round.
      TuplatVapauta(paall.get());
      throw;
    }
    TuplatVapauta(paall.get());
    // Counts the objects before this one: four objects give 0, 25, 50 and 75. The loop body runs
    // just for a non-empty list, so the divisor is never zero.
    if (v) v->SetProsentti(static_cast<int32_t>(std::lround(100.0 * i / kohteet->Count())));
  }
}

// ---------------------------------------------------------------------------

namespace {

QString TuplatTiedostoOtsikko(const QString& TulCaption) {
  const QString c = LocText(11177, QStringLiteral("Päällekkäisyydet sijoittelussa"));
  return TulCaption.isEmpty() ? c : TulCaption + QStringLiteral(" - ") + c;
}

}  // namespace

// The base constructor has already run, so the caption and the report type replace its values,
// while the tunniste "sijtuplat", the header height and the page settings stay.
TVakriTuoTiedostoTuplatTuloste::TVakriTuoTiedostoTuplatTuloste(const QString& TulCaption, const QString& TulInfo) {
  SetCaption(TuplatTiedostoOtsikko(TulCaption));
  SetTulosteTyyppi(ttVakriMuutKoulutSijTuplatTuloste);
  FTyhjaSivuInfo = (LocText(11208, QStringLiteral("Tiedostosta ei löytynyt yhtään päällekkäisyyttä muiden "
                                                 "tiedostojen sijoitusten kanssa.")));
  FTulInfo = TulInfo;
}

void TVakriTuoTiedostoTuplatTuloste::TaytaTulostettavat() { TaytaTulosteRivi(*this); }

// The dialog's one row stands for no object, so nothing is collected from it; the objects come
// from TarkistettavatKohteet.
void TVakriTuoTiedostoTuplatTuloste::LueRastitetut() { Rastitetut()->Clear(); }

// Every run gives its one page again: an update of the preview runs the
// same report once more.
void TVakriTuoTiedostoTuplatTuloste::KeraaTulostettavat() {
  TVakriSijoitusTuplatTuloste::KeraaTulostettavat();
  FSivuAnnettu = false;
}

// Replaces the base class's paging altogether: the first call gives the page, the next ends the
// run. The text for an empty page is handed over before the body is printed.
bool TVakriTuoTiedostoTuplatTuloste::SeuraavaSivu() {
  if (Taulu()) Taulu()->SetTyhjaSivuInfo(FTyhjaSivuInfo);
  SetTulostettavatLkm(1);
  SetTulostettavatKursori(1);
  if (FSivuAnnettu) return false;
  FSivuAnnettu = true;
  return true;
}

void TVakriTuoTiedostoTuplatTuloste::LueValintaLomake() {
  TVakriSijoitusTuplatTuloste::LueValintaLomake();
  // The saved "own school only" of the placement window's report is not
  // shown here: the file report exists to compare with the other schools.
  FMuutKoulut = true;
}

// True when exactly one of the bars is from the report's school. With own school A, the pair A-B
// is printed, while A-A and B-C are not.
bool TVakriTuoTiedostoTuplatTuloste::TulostetaankoPari(TPalkki* Palkki1, TPalkki* Palkki2) {
  return Palkki1->Koulu() != Palkki2->Koulu() && (Palkki1->Koulu() == Koulu() || Palkki2->Koulu() == Koulu());
}

std::unique_ptr<TSafeTList> TVakriTuoTiedostoTuplatTuloste::TarkistettavatKohteet() {
  auto l = std::make_unique<TSafeTList>();
  if (!Koulu()) return l;
  for (TSafeTList* lahde : {Koulu()->Oppilaat(), Koulu()->Opettajat(), Koulu()->Henkilokunta(), Koulu()->Huoneet(),
                            Koulu()->MuutResurssit()})
    for (int i = 0; lahde && i < lahde->Count(); ++i) l->Add(lahde->Items(i));
  return l;
}

// Covers the whole span of the school's placement days instead of one period, both ends included:
// 100.0 to 102.5 gives days 100, 101 and 102. Reservations are not singled out, as VainOpetus is
// passed as false whatever the dialog says.
std::unique_ptr<TSafeTList> TVakriTuoTiedostoTuplatTuloste::KohteenPaallekkaisyydet(TVakriBaseClass* Kohde) {
  TPvmArray paivat;
  if (Koulu()) {
    const int32_t eka = static_cast<int32_t>(std::floor(Koulu()->EkaPaiva()));
    const int32_t vika = static_cast<int32_t>(std::floor(Koulu()->VikaPaiva()));
    for (int32_t p = eka; p <= vika; ++p) paivat.push_back(p);
  }
  return HaeResPaallekkaisyydet(Kohde, paivat, false, nullptr);
}

// The school must be set before Tulosta, as the objects, the days and the pair test all come from
// it. The pointer is not to be used after Tulosta, since the report takes care of its own release.
void TulostaTiedostonTuplat(TCustomForm* Kutsuja, TVakriKoulu* Koulu, const QString& Otsikko, const QString& Info,
                            bool Julkaisu) {
  if (!Koulu) return;
  TVakriTuoTiedostoTuplatTuloste* r = Julkaisu ? new TVakriJulkaiseTiedostoTuplatTuloste(Otsikko, Info)
                                               : new TVakriTuoTiedostoTuplatTuloste(Otsikko, Info);
  r->SetKoulu(Koulu);
  r->SetKutsuForm(Kutsuja);
  r->Tulosta();
}
