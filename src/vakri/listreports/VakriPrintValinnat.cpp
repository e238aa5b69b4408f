/*
 * Builds and prints the choice matrix in three stages: the selection dialog is read into the
 * report's flags and marks, the source lists are filtered into row and column lists, and the main
 * grid is drawn from those two lists. ValintaTila is the one place that decides what a student has
 * chosen, and both the filtering and the drawing ask it, so a kept row and its cells agree. The
 * page heading counts the filtered rows, which is why filtering comes before it. Around a model
 * change the source lists are stored as index and type pairs and looked up again afterwards, since
 * object pointers may not survive the change.
 */
#include "vakri/listreports/VakriPrintValinnat.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "platform/CheckLst.h"
#include "platform/Graphics.h"
#include "platform/StdCtrls.h"
#include "print/TulostusForm.h"
#include "print/TulostusTauluSelkar.h"
#include "vakri/reports/TulostusVakriSivu.h"
#include "vakri/model/VakriBase.h"
#include "vakri/reports/VakriPrintTarjotin.h"
#include "vakri/views/VakriVarit.h"

namespace {

// Passes a missing page on as a missing box, so callers test the result alone and need no check of
// the page first.
TCheckBox* ValinnatChk(TTulostusVakriSivu* s, const char* Nimi) {
  return s ? s->Chk(QString::fromLatin1(Nimi)) : nullptr;
}

// Gives the course that a column belongs to, so neighbouring group columns of one course can be
// recognised as one choice. The result is null for a group without a course and for other classes.
TKurssi* ValinnatKurssi(TVakriBaseClass* o) {
  if (auto* k = dynamic_cast<TKurssi*>(o)) return k;
  if (auto* r = dynamic_cast<TRyhma*>(o)) return r->Kurssi();
  return nullptr;
}

}  // namespace

TVakriValinnatTuloste::TVakriValinnatTuloste()
    : FTulRyhmatTaiKurssit(std::make_unique<TSafeTList>()),
      FTulKaikki(std::make_unique<TSafeTList>()),
      FTulValitut(std::make_unique<TSafeTList>()),
      FTulRivit(std::make_unique<TSafeTList>()),
      FTulSarakkeet(std::make_unique<TSafeTList>()) {
  SetCaption(LocText(2868, QStringLiteral("Valintatuloste")));
  SetHeaderHeightValue(2000);
  SetTulosteTyyppi(ttVakriValinnat);
  SetTunniste("valinnat");
}

TVakriValinnatTuloste::~TVakriValinnatTuloste() = default;

// Copies the entries in the given order, and a null Value just empties the list. Value must not be
// FTulKaikki itself, because the list is cleared before the copy.
void TVakriValinnatTuloste::SetTulKaikki(const TSafeTList* Value) {
  FTulKaikki->Clear();
  for (int i = 0; Value && i < Value->Count(); ++i) FTulKaikki->Add(Value->Items(i));
}

// Sorts by the school's caption comparison, so the school has to be set before this call; without
// one the given order stays. Entries that compare equal keep their relative order. The entries are
// gathered in v before the clear, so the source may even be the list being replaced.
void TVakriValinnatTuloste::SetTulValitut(const TSafeTList* Value) {
  std::vector<void*> v;
  for (int i = 0; Value && i < Value->Count(); ++i) v.push_back(Value->Items(i));
  if (Koulu())
    std::stable_sort(v.begin(), v.end(), [k = Koulu()](void* a, void* b) { return k->CompareOppLongCaption(a, b) < 0; });
  FTulValitut->Clear();
  for (void* o : v) FTulValitut->Add(o);
}

// Being placed in a group outranks having chosen the course. Take a student who is in group 1 of a
// course and also on the course's choice list: the column of group 1 gives 1, the column of group
// 2 gives 2, and a column for the course itself gives 1.
int TVakriValinnatTuloste::ValintaTila(TVakriBaseClass* Sarake, TVakriBaseClass* Oppilas) const {
  // An object that casts to both classes is handled as a course further down.
  if (auto* r = dynamic_cast<TRyhma*>(Sarake); r && !dynamic_cast<TKurssi*>(Sarake)) {
    if (r->OppilasExists(Oppilas)) return 1;
    TKurssi* k = r->Kurssi();
    // A group without a course can give just 1 or 0, as there is no choice list to look in.
    return k && k->Valinnat()->IndexOf(Oppilas) >= 0 ? 2 : 0;
  }
  if (auto* k = dynamic_cast<TKurssi*>(Sarake)) {
    // Membership in one of the course's groups is enough, so the search stops at the first group
    // that has the student.
    for (int i = 0; i < k->Ryhmat()->Count(); ++i)
      if (static_cast<TRyhma*>(k->Ryhmat()->Items(i))->OppilasExists(Oppilas)) return 1;
    return k->Valinnat()->IndexOf(Oppilas) >= 0 ? 2 : 0;
  }
  return 0;
}

// Rows are chosen first, against the full column list, and columns afterwards against the rows
// that remain. Dropping empty columns therefore cannot empty a kept row: the column that holds the
// row's choice also finds that row and stays.
void TVakriValinnatTuloste::KeraaRivitJaSarakkeet() {
  FTulRivit->Clear();
  FTulSarakkeet->Clear();
  const TSafeTList* lahde = FVainValitut ? FTulValitut.get() : FTulKaikki.get();
  auto sarake = [this](int i) { return static_cast<TVakriBaseClass*>(FTulRyhmatTaiKurssit->Items(i)); };
  for (int i = 0; i < lahde->Count(); ++i) {
    auto* o = static_cast<TVakriBaseClass*>(lahde->Items(i));
    // With the flag off ota starts as true, which skips the search and keeps the row. With it on,
    // one column with a state above 0 is enough.
    bool ota = !FHuomioiTyhjatRivit;
    for (int c = 0; !ota && c < FTulRyhmatTaiKurssit->Count(); ++c) ota = ValintaTila(sarake(c), o) > 0;
    if (ota) FTulRivit->Add(o);
  }
  for (int c = 0; c < FTulRyhmatTaiKurssit->Count(); ++c) {
    // If no rows were kept and this flag is on, the search has nothing to find and the column list
    // ends up empty.
    bool ota = !FHuomioiTyhjatSarakkeet;
    for (int i = 0; !ota && i < FTulRivit->Count(); ++i)
      ota = ValintaTila(sarake(c), static_cast<TVakriBaseClass*>(FTulRivit->Items(i))) > 0;
    if (ota) FTulSarakkeet->Add(sarake(c));
  }
}

// The numbers 110 and 111 must match those in LueOptiot. A missing check box is stored as false,
// and without a page just the base class's options are written.
void TVakriValinnatTuloste::TallennaOptiot(QByteArray& Options) {
  TVakriPerusTaulukkoTuloste::TallennaOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  TCheckBox* r = ValinnatChk(s, "VakriValinnat_PoistaTyhjatRivit");
  TCheckBox* c = ValinnatChk(s, "VakriValinnat_PoistaTyhjatSarakkeet");
  KirjoitaOptioLippu(Options, 110, r && r->Checked());
  KirjoitaOptioLippu(Options, 111, c && c->Checked());
}

// An option string without these flags clears both boxes, through the false given as the default.
// The page needs no test here, because ValinnatChk accepts null.
void TVakriValinnatTuloste::LueOptiot(const QByteArray& Options) {
  TVakriPerusTaulukkoTuloste::LueOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  if (TCheckBox* r = ValinnatChk(s, "VakriValinnat_PoistaTyhjatRivit")) r->SetChecked(LueOptioLippu(Options, 110, false));
  if (TCheckBox* c = ValinnatChk(s, "VakriValinnat_PoistaTyhjatSarakkeet"))
    c->SetChecked(LueOptioLippu(Options, 111, false));
}

// The box is usable only when there are selected students. LueValintaLomake also asks whether it
// is enabled, so a tick left in a disabled box has no effect.
void TVakriValinnatTuloste::AlustaValintaLomake() {
  TVakriPerusTaulukkoTuloste::AlustaValintaLomake();
  if (TCheckBox* c = ValinnatChk(VakriSivu(), "VakriValinnat_VainValitut")) c->SetEnabled(FTulValitut->Count() > 0);
}

void TVakriValinnatTuloste::TaytaTulostettavat() {
  TTulostusValintaForm* f = VakriTulostusValintaForm();
  if (!f) return;
  // Clearing first keeps a repeated call from adding a second entry, and the one added next is
  // entry 0, which is then ticked.
  f->Lista->Items()->Clear();
  f->Lista->Items()->Add(LocText(2868, QStringLiteral("Valintatuloste")));
  f->Lista->SetChecked(0, true);
}

// A missing edit field leaves the mark set earlier, whereas a missing check box turns its flag
// off. With no page at all, the values given through the setters stay in force.
void TVakriValinnatTuloste::LueValintaLomake() {
  TVakriPerusTaulukkoTuloste::LueValintaLomake();
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  if (TEdit* e = s->Edit(QStringLiteral("VakriValinnat_RyhmaMerkki"))) FRyhmaMerkki = e->Text();
  if (TEdit* e = s->Edit(QStringLiteral("VakriValinnat_KurssiMerkki"))) FKurssiMerkki = e->Text();
  TCheckBox* v = ValinnatChk(s, "VakriValinnat_VainValitut");
  FVainValitut = v && v->Checked() && v->Enabled();
  TCheckBox* r = ValinnatChk(s, "VakriValinnat_PoistaTyhjatRivit");
  FHuomioiTyhjatRivit = r && r->Checked();
  TCheckBox* c = ValinnatChk(s, "VakriValinnat_PoistaTyhjatSarakkeet");
  FHuomioiTyhjatSarakkeet = c && c->Checked();
}

// The figure is the number of printed rows, not of all students: of 30 students with 4 rows
// dropped as empty it shows 26. FTulRivit must therefore be filled before this runs.
void TVakriValinnatTuloste::TulostaSivunOtsikko() {
  TVakriPerusTaulukkoTuloste::TulostaSivunOtsikko();
  TTulostusGrid* h = Taulu() ? Taulu()->HeaderGrid() : nullptr;
  if (!h) return;
  TTulostusCell* c = h->FindCell(3, 0, 0);
  // A cell already at this place is reused, so the heading text replaces what it held.
  if (!c) c = h->CreateCell(3, 0, 0);
  c->SetText(LocText(2865, QStringLiteral("Opiskelijoita yhteensä:")) + QStringLiteral(" ") +
             QString::number(FTulRivit->Count()));
  c->Font()->SetSize(9);
}

// The order matters: the flags read from the dialog steer the filtering, and both the heading and
// the body use the filtered lists. A refused dialog ends the method before anything is collected.
void TVakriValinnatTuloste::Tulosta() {
  if (!NaytaValintaLomake(true)) return;
  LueValintaLomake();
  KeraaRivitJaSarakkeet();
  LuoOtsikkoGrid();
  TulostaSivunOtsikko();
  TTulostusGrid* g = LuoPaaGrid(TSpecialRules{});
  if (g) {
    g->SetHorizMargin(50);
    g->SetVertMargin(50);
  }
  TulostaRunko();
  TulostaSivu(true);
}

// Records what FindOlio needs to find the objects again, in list order. The entries must not be
// null.
TVakriValinnatTuloste::TIdxBuffer TVakriValinnatTuloste::Puskuriin(const TSafeTList* Lista) const {
  TIdxBuffer b;
  for (int i = 0; i < Lista->Count(); ++i) {
    auto* o = static_cast<TVakriBaseClass*>(Lista->Items(i));
    b.emplace_back(o->Idx(), o->Tyyppi());
  }
  return b;
}

// An empty buffer or a missing school leaves the list as it is instead of clearing it. Otherwise
// the order is kept and objects not found are skipped, so three pairs with one lost object give
// two entries.
void TVakriValinnatTuloste::Puskurista(const TIdxBuffer& Puskuri, TSafeTList* Lista) const {
  if (Puskuri.empty() || !Koulu()) return;
  Lista->Clear();
  for (const auto& [idx, tyyppi] : Puskuri)
    if (TVakriBaseClass* o = Koulu()->FindOlio(idx, tyyppi)) Lista->Add(o);
}

// Buffers are taken just for a report that has been printed and has updating enabled. They cover
// the three source lists, from which KeraaRivitJaSarakkeet derives the rows and columns.
void TVakriValinnatTuloste::HandleBeforeChange(TObject* Sender) {
  TVakriPerusTaulukkoTuloste::HandleBeforeChange(Sender);
  if (!UpdateEnabled() || !Taulu() || !Taulu()->Printed()) return;
  FTulKaikkiBuffer = Puskuriin(FTulKaikki.get());
  FTulValitutBuffer = Puskuriin(FTulValitut.get());
  FTulRyhmatTaiKurssitBuffer = Puskuriin(FTulRyhmatTaiKurssit.get());
}

// The lists are restored before the base class handler runs, so that it works on objects looked up
// after the change.
void TVakriValinnatTuloste::HandleAfterChange(TObject* Sender) {
  // The objects that disappeared drop out; the reprint shows the rest.
  Puskurista(FTulKaikkiBuffer, FTulKaikki.get());
  Puskurista(FTulValitutBuffer, FTulValitut.get());
  Puskurista(FTulRyhmatTaiKurssitBuffer, FTulRyhmatTaiKurssit.get());
  TVakriPerusTaulukkoTuloste::HandleAfterChange(Sender);
}

// Grid row 0 holds the headings, rows 1 to R the students and the rows below them the sums. Column
// 0 is the student, 1 the group total, 2 the course total, and the choice columns start at 3.
void TVakriValinnatTuloste::TulostaRunko() {
  TTulostusGrid* g = MainGrid();
  if (!g) return;
  const int R = FTulRivit->Count(), N = FTulSarakkeet->Count();
  g->SetColCount(N + 4);
  // 255 times 0.93 is about 237, which is 0xED in each colour part.
  const TVirtualColor harmaa = 0xEDEDED;  // white times 0.93
  const TVirtualColor valkoinen = 0xFFFFFF;
  const TVirtualColor ryhmaVari = ColorToRGB(VakriVarit().clRyhValinta);
  const TVirtualColor kurssiVari = ColorToRGB(VakriVarit().clRyhSijoittamatonValinta);
  auto sarake = [this](int i) { return static_cast<TVakriBaseClass*>(FTulSarakkeet->Items(i)); };
  for (int i = 0; i < N; ++i) {
    TTulostusCell* c = g->CreateCell(0, i + 3, 0);
    c->SetText(TruncateMiddle(sarake(i)->Caption(), 35, QStringLiteral("...")));
    c->SetVertical(true);
    c->SetBold(true);
  }
  // The counters are kept per column and per row, because the totals are written after the whole
  // matrix has been walked.
  std::vector<int> sarRyhma(static_cast<size_t>(N), 0), sarKurssi(static_cast<size_t>(N), 0);
  std::vector<int> oppRyhma(static_cast<size_t>(R), 0), oppKurssi(static_cast<size_t>(R), 0);
  bool ryhmaValintoja = false, kurssiValintoja = false;
  int ryhmaYht = 0, kurssiYht = 0;
  for (int j = 0; j < R; ++j) {
    auto* o = static_cast<TVakriBaseClass*>(FTulRivit->Items(j));
    const TVirtualColor tausta = Varjosta() && j % 2 == 0 ? harmaa : valkoinen;
    TTulostusCell* nimi = g->CreateCell(j + 1, 0, 0);
    nimi->SetText(o->LongCaption());
    nimi->SetBackColor(tausta);
    // The course of the row's previous course-choice cell.
    TKurssi* edellinen = nullptr;
    bool kurssiValinta = false;
    TTulostusCell* viimeinen = nullptr;
    for (int i = 0; i < N; ++i) {
      TTulostusCell* c = g->CreateCell(j + 1, i + 3, 0);
      // All four border bits, 1, 2, 4 and 8, are set to begin with; course-choice cells replace
      // them below.
      c->SetBorderBits(15);
      c->SetHorizAlign(haCenter);
      c->SetVertAlign(vaCenter);
      c->Font()->SetSize(7);
      viimeinen = c;
      const int tila = ValintaTila(sarake(i), o);
      TKurssi* kurssi = ValinnatKurssi(sarake(i));
      if (tila == 1) {
        c->SetBackColor(ryhmaVari);
        c->Font()->SetColor(0xFFFFFF);
        c->SetText(FRyhmaMerkki);
        ++oppRyhma[static_cast<size_t>(j)];
        ++sarRyhma[static_cast<size_t>(i)];
        ryhmaValintoja = true;
      } else if (tila == 2) {
        c->SetBackColor(kurssiVari);
        c->SetText(FKurssiMerkki);
        // Counts each column by itself, unlike the row count. A course chosen without a group and
        // shown in three group columns adds 1 to each of the three column sums but 1 in total to
        // the student's count.
        ++sarKurssi[static_cast<size_t>(i)];
        kurssiValintoja = true;
        // The columns of one chosen course print as one box and count once,
        // also across the group-choice or empty cells between them.
        if (kurssiValinta && kurssi == edellinen) {
          c->SetBorderBits(1 | 4);
        } else {
          c->SetBorderBits(1 | 4 | 8);
          // For columns of courses A, A and B, all in state 2, the first A counts 1, the second A
          // continues its box, and B brings the count to 2. Columns of one course have to follow
          // one another for this, so the column order matters.
          ++oppKurssi[static_cast<size_t>(j)];
        }
        edellinen = kurssi;
        kurssiValinta = true;
      } else {
        c->SetBackColor(tausta);
      }
    }
    // Course-choice cells leave bit 2 out so that their box can continue; the row's last cell gets
    // it back to close the box. With no columns viimeinen stays null.
    if (viimeinen && !(viimeinen->BorderBits() & 2)) viimeinen->SetBorderBits(viimeinen->BorderBits() | 2);
    ryhmaYht += oppRyhma[static_cast<size_t>(j)];
    kurssiYht += oppKurssi[static_cast<size_t>(j)];
  }
  auto luku = [](int n) { return QStringLiteral(" ") + QString::number(n) + QStringLiteral(" "); };
  // This is a second pass because a blank or a zero depends on the whole table: if no student has
  // a choice of a kind, its total column stays blank instead of showing zeros.
  for (int j = 0; j < R; ++j) {
    const TVirtualColor tausta = Varjosta() && j % 2 == 0 ? harmaa : valkoinen;
    TTulostusCell* a = g->CreateCell(j + 1, 1, 0);
    TTulostusCell* b = g->CreateCell(j + 1, 2, 0);
    a->SetBackColor(tausta);
    b->SetBackColor(tausta);
    a->SetHorizAlign(haCenter);
    b->SetHorizAlign(haCenter);
    if (ryhmaValintoja) a->SetText(luku(oppRyhma[static_cast<size_t>(j)]));
    if (kurssiValintoja) b->SetText(luku(oppKurssi[static_cast<size_t>(j)]));
  }
  TTulostusCell* ro = g->CreateCell(0, 1, 0);
  TTulostusCell* ko = g->CreateCell(0, 2, 0);
  for (TTulostusCell* c : {ro, ko}) {
    c->SetVertical(true);
    c->SetVertAlign(vaCenter);
    c->SetBold(true);
  }
  if (ryhmaValintoja) ro->SetText(LocText(2867, QStringLiteral("Ryhmävalintoja")));
  if (kurssiValintoja) ko->SetText(LocText(2866, QStringLiteral("Kurssivalintoja")));
  // With 20 students the headings are on row 0, the students on rows 1 to 20 and the first sum row
  // on 21.
  int rivi = R + 1;
  bool kurssiSarake = false;
  for (int n : sarKurssi) kurssiSarake = kurssiSarake || n > 0;
  // Writes one sum row and moves rivi on through the reference capture, so the order of the calls
  // is the order of the rows. SummaSarake has to be the total column of the same kind, 1 for
  // groups and 2 for courses. With Nayta false the cells are created but stay blank.
  auto summaRivi = [&](int Nro, const char* Teksti, bool Nayta, int SummaSarake, int Yht, const std::vector<int>& Sar) {
    TTulostusCell* o = g->CreateCell(rivi, 0, 0);
    o->SetHorizAlign(haRight);
    o->SetBold(true);
    if (Nayta) o->SetText(LocText(Nro, QString::fromUtf8(Teksti)));
    TTulostusCell* y = g->CreateCell(rivi, SummaSarake, 0);
    y->SetHorizAlign(haCenter);
    if (Nayta) y->SetText(luku(Yht));
    for (int i = 0; i < N; ++i) {
      TTulostusCell* c = g->CreateCell(rivi, i + 3, 0);
      c->SetVertical(true);
      c->SetHorizAlign(haRight);
      if (Nayta) c->SetText(luku(Sar[static_cast<size_t>(i)]));
    }
    ++rivi;
  };
  // Without course choices their sum row is left out and column 2 shrinks to width 0. It is kept
  // in the grid, so the choice columns still start at 3.
  if (kurssiSarake) {
    summaRivi(2866, "Kurssivalintoja", true, 2, kurssiYht, sarKurssi);
  } else {
    ko->SetText(QString());
    g->Column(2)->SetAutoWidth(false);
    g->Column(2)->SetWidth(0);
  }
  // The group row is added in either case, directly under the students when there is no course
  // row.
  summaRivi(2867, "Ryhmävalintoja", ryhmaValintoja, 1, ryhmaYht, sarRyhma);
}
