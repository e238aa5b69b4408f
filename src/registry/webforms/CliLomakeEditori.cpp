/*
 * Prints chosen web forms through a table of cells. Tulosta runs the whole job: ShowPrintDialog
 * fills the dialog from the window's name list, CollectValitut turns its checks into card numbers,
 * and AddHeader and AddContent build the grids that FTaulu prints. FRivi is the shared row cursor
 * that the content methods move downwards, and FBlokinAlku the row where the open block began. The
 * editor is borrowed: its database changes while the rows are made and is put back when Tulosta
 * ends.
 */
#include "registry/webforms/CliLomakeEditori.h"

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/enhctrls.h"
#include "platform/CheckLst.h"
#include "platform/DateTime.h"
#include "platform/Forms.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusForm.h"
#include "print/TulostusGrid.h"
#include "print/TulostusTauluSelkar.h"
#include "print/VirtPrinter.h"
#include "print/VirtualFont.h"
#include "record/LomakkeetCommon.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/kenttamaar.h"
#include "record/kortti.h"
#include "record/multi.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/webforms/LomakeEditori.h"
#include "session/SkCliTalk.h"

namespace {

constexpr TVirtualColor kTulLaatikkoVari = 0xF0F0F0;

// Language 1 stands in when there are no client databases or their language is not positive.
int32_t TulKieli() {
  TClientKannat* kannat = ClientKannat();
  return kannat && kannat->Kieli() > 0 ? kannat->Kieli() : 1;
}

bool TulAsetettu(const QByteArray& Raw) { return !Raw.isEmpty() && VarRawToInt(Raw) != 0; }

QString TulKyllaEi(bool Arvo) {
  return Arvo ? LocText(70, QStringLiteral("Kyllä")) : LocText(105, QStringLiteral("Ei"));
}

// The text of choice Valinta of the forms register's field Kentta.
QString TulValinta(TKanta* Lomakkeet, int32_t Kentta, int32_t Valinta) {
  TSelkarKentat* kentat = SelkarKentat();
  TKenttaMaaritys* m = kentat && Lomakkeet ? kentat->Kentta(Lomakkeet, Kentta) : nullptr;
  return m ? m->Rol(Valinta, TulKieli()) : QString();
}

}  // namespace

TLomakeTulostaja::TLomakeTulostaja() { LuoTaulu(); }
TLomakeTulostaja::~TLomakeTulostaja() = default;

// Starts a fresh table. The constructor calls it before a window is set, and Tulosta calls it for
// a repeated print or when the forms register was not found earlier. The callback captures this
// and lives in FTaulu, which this object owns.
void TLomakeTulostaja::LuoTaulu() {
  TClientKannat* kannat = ClientKannat();
  FLomakkeet = kannat ? kannat->FindRekByName(QStringLiteral("lomakkeet")) : nullptr;
  FTaulu = std::make_unique<TTulostusTauluSelkar>(FRekRuutu ? FRekRuutu->IsantaIkkuna() : nullptr);
  FTaulu->SetKanta(FLomakkeet);
  FTaulu->SetTilasto(true);
  FTaulu->SetLuettelo(true);
  FTaulu->OnShowForm = [this](TObject* S) { ShowPrintDialog(S); };
}

void TLomakeTulostaja::SetRekRuutu(THenkEditIsanta* Value) {
  FRekRuutu = Value;
  FTaulu->SetParentForm(FRekRuutu ? FRekRuutu->IsantaIkkuna() : nullptr);
}

// An existing shared dialog is used; otherwise one is made here and FTaulu is told so through
// SetVapautaTulostusForm. The dialog must stay alive after this call because CollectValitut reads
// its checks.
void TLomakeTulostaja::ShowPrintDialog(TObject*) {
  TTulostusValintaForm* f = TulostusValintaForm();
  const bool oma = f == nullptr;
  if (oma) f = new TTulostusValintaForm(nullptr);
  FTaulu->SetTulostusForm(f);
  FTaulu->SetVapautaTulostusForm(oma);
  f->SetVarjostusChkVisible(FTaulu->Tilasto());
  f->SetStretchFilesVisible(FTaulu->Tilasto());
  TCustomForm* ikkuna = FRekRuutu ? FRekRuutu->IsantaIkkuna() : nullptr;
  f->Clear();
  FKortit.clear();
  if (TNumListBox* l = FRekRuutu ? FRekRuutu->IsantaNimiLista() : nullptr) {
    // Row i must mean the same form in Lista, ListaNumerot and FKortit; CollectValitut relies on
    // that.
    for (int i = 0; i < l->Count(); ++i) {
      f->Lista->Items()->Add(l->Items()->Strings(i));
      f->ListaNumerot.push_back(l->GetNum(i));
      f->Lista->SetChecked(i, l->Selected(i));
      FKortit.push_back(l->GetNum(i));
    }
  }
  if (ikkuna) CenterForm(f, ikkuna);
  f->SetParentForm(ikkuna);
  const int tulos = f->ShowModal();
  f->SetParentForm(nullptr);
  // Tulosta recognises a cancelled dialog by this target.
  if (tulos != mrOk) f->SetTulostusKohde(Hylkaa);
}

// With FKortit 12, 15 and 20 and rows 0 and 2 checked, FValitut becomes 12 and 20, in list order.
// Both lengths bound the loop, since the dialog's list and FKortit are separate containers.
void TLomakeTulostaja::CollectValitut() {
  FValitut.clear();
  TTulostusValintaForm* f = FTaulu->TulostusForm();
  if (!f) return;
  for (int i = 0; i < f->Lista->Items()->Count() && i < static_cast<int>(FKortit.size()); ++i)
    if (f->Lista->Checked(i)) FValitut.push_back(FKortit[static_cast<size_t>(i)]);
}

bool TLomakeTulostaja::Tulosta() {
  // A printer prints once; asked again, it starts from an empty table.
  if (FTulostettu || !FLomakkeet) LuoTaulu();
  if (!FEditori || !FLomakkeet) return false;
  // Set before the dialog, so a cancelled attempt also gets a new table next time.
  FTulostettu = true;
  FTaulu->ShowForm();
  // The printer and the editor are still untouched, so leaving here needs no restoring.
  if (FTaulu->TulostusKohde() == Hylkaa) return false;
  if (GlobalPrinter) {
    GlobalPrinter->SaveOrientation();
    GlobalPrinter->SaveFont();
  }
  TCursorScope odotus;
  // The editor shows the same form afterwards, whatever the printout met.
  const int32_t nro = FEditori->KantaNro();
  TKanta* kanta = FEditori->Kanta();
  const QString maaritys = FEditori->Maaritys();
  // The destructor runs on a normal return and on an exception alike. The definition is set last,
  // when the editor has its own database again, and font and orientation are restored in the
  // reverse of the order in which they were saved.
  struct TPalautus {
    TLomakeTulostaja* T;
    int32_t Nro;
    TKanta* Kanta;
    QString Maaritys;
    ~TPalautus() {
      TLomakeEditori* e = T->FEditori;
      if (e->KantaNro() != Nro) e->SetKantaNro(Nro);
      if (e->Kanta() != Kanta) e->SetKanta(Kanta);
      e->SetMaaritys(Maaritys);
      if (GlobalPrinter) {
        GlobalPrinter->RestoreFont();
        GlobalPrinter->RestoreOrientation();
      }
    }
  } palautus{this, nro, kanta, maaritys};
  FTaulu->SetTulosteNimi(LocText(7809, QStringLiteral("Lomakkeen tiedot")));
  CollectValitut();
  // Must come before AddHeader, which reads the page width and the text height from the printer.
  if (GlobalPrinter) {
    GlobalPrinter->SetOrientation(vpoPortrait);
    GlobalPrinter->SetFont(FTaulu->Font());
  }
  FTaulu->SetSivutaHoriz(false);
  AddHeader();
  AddContent();
  FTaulu->Print();
  return true;
}

void TLomakeTulostaja::AddHeader() {
  TTulostusGrid* h = FTaulu->CreateGrid({tgAll});
  FTaulu->SetHeaderGrid(h);
  const int leveys = GlobalPrinter ? GlobalPrinter->PageWidthmm() : 21000;
  h->SetLeft(0);
  h->SetTop(0);
  h->SetWidth(leveys);
  // Three text lines of the printout's font (the printer holds it now) and
  // room under them; taller rows still make it grow.
  h->SetAutoHeight(true);
  if (GlobalPrinter) h->SetHeight(3 * GlobalPrinter->ConvertPrtPix2mm(GlobalPrinter->TextHeight()) + 500);
  h->SetColCount(6);
  h->SetColWidths({1000, 500, 6500, 500, 12000});
  h->SetLastColToGridWidth(true);
  FTaulu->AddHeaderSolu(1, 1, LocText(7809, QStringLiteral("Lomakkeen tiedot")) + QLatin1Char(' ') +
                                  FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn:ss"), Now()))
      ->SetColspan(h->ColCount());
  FTaulu->AddHeaderSolu(2, 1, LocText(62, QStringLiteral("Sivu")) + QStringLiteral(" ###PageNum### / ###PageCount###"))
      ->SetColspan(h->ColCount());
  FTaulu->AddHeaderSolu(3, 1, QStringLiteral(" "));

  TTulostusGrid* m = FTaulu->CreateGrid({tgAll});
  FTaulu->SetMainGrid(m);
  // The main grid is inset by 250 on both sides: at a page width of 21000 it runs from 250 to
  // 20750.
  m->SetLeft(250);
  m->SetWidth(leveys - 500);
  m->SetTop(0);
  m->SetSpecialRules({RelativeFromHeader});
  m->SetMarginFromHeader(0);
  m->SetHeight((GlobalPrinter ? GlobalPrinter->PageHeightmm() : 29700) - 1000);
  m->SetHorizMargin(40);
  m->SetVertMargin(25);
  // In the basic data, columns 1 and 2 carry headings and 3 and 4 values, while 0 and 5 take the
  // side lines from CloseBlock.
  m->SetColCount(6);
  m->SetColWidths({0, 500, 6500, 500, 12000});
  m->SetLastColToGridWidth(true);
}

// Writes a heading and its value at FRivi and returns that row, leaving FRivi one further. The
// default border bits 8 and 2 belong to the outer sides of the box; its last row passes 12 and 6,
// the same bits with 4 added, to close it.
int32_t TLomakeTulostaja::Rivi(const QString& Otsikko, const QString& Arvo, bool Kasvaa, uint8_t OtsikkoReuna,
                               uint8_t ArvoReuna) {
  TTulostusCell* o = FTaulu->AddSolu(FRivi, 1, Otsikko);
  o->SetBold(true);
  o->SetBorderBits(OtsikkoReuna);
  o->SetColspan(2);
  TTulostusCell* a = FTaulu->AddSolu(FRivi, 3, Arvo);
  a->SetBorderBits(ArvoReuna);
  a->SetColspan(2);
  if (Kasvaa) FTaulu->MainGrid()->FindRow(FRivi)->SetAutoHeightIncByRivi(true);
  return FRivi++;
}

// Writes the box of basic data and, on the way, points FEditori at the form's own database.
// AddContent depends on that side effect, since it asks TulMaaritys right afterwards.
void TLomakeTulostaja::AddPerustiedot(TRekKortti& Kortti, bool Ensimmainen) {
  TTulostusCell* otsikko = FTaulu->AddSolu(FRivi, 1, LocText(102, QStringLiteral("Perustiedot")));
  otsikko->SetBold(true);
  otsikko->Font()->SetSize(FTaulu->Font()->Size() + 1);
  otsikko->SetBorderBits(15);
  otsikko->SetColspan(4);
  otsikko->SetBackColor(kTulLaatikkoVari);
  if (!Ensimmainen) otsikko->SetForcePageBreak(true);
  ++FRivi;
  Rivi(LocText(7810, QStringLiteral("Lomakkeen nimi")), RawToStr(Kortti.Get(2)), false);
  // An empty or non-positive number leaves the editor without a database, and AddContent then
  // prints no definition rows for the form.
  const QByteArray rekisteri = Kortti.Get(10);
  const int32_t nro = rekisteri.isEmpty() ? 0 : VarRawToInt(rekisteri);
  TLomakeKantaMaaritys* lk = nro > 0 ? LomakeKannat().GetLomakeKantaMaaritys(nro) : nullptr;
  Rivi(LocText(7811, QStringLiteral("Lomakkeen tietokanta")), lk ? lk->Caption(TulKieli()) : QString(), true);
  // The definition is read as the form's own register reads it.
  TKanta* kanta = nro > 0 ? LomakeKannat().GetLomakeTietokanta(nro) : nullptr;
  if (FEditori->Kanta() != kanta) FEditori->SetKanta(kanta);
  FEditori->SetKantaNro(nro);
  const QByteArray tyyppi = Kortti.Get(160);
  Rivi(LocText(5163, QStringLiteral("Lomakkeen tyyppi")),
       tyyppi.isEmpty() ? QString() : TulValinta(FLomakkeet, 160, VarRawToInt(tyyppi)), true);
  QStringList liittymat;
  const QByteArray liput = Kortti.Get(50);
  // Character i stands for choice i + 1, so 101 selects choices 1 and 3. A leading word that
  // starts with # is cut off the caption: #12 Name becomes Name, and such a caption without a
  // blank becomes empty.
  for (int i = 0; i < liput.size(); ++i) {
    if (liput[i] != '1') continue;
    QString t = TulValinta(FLomakkeet, 50, i + 1);
    if (t.startsWith(QLatin1Char('#'))) {
      const qsizetype tyhja = t.indexOf(QLatin1Char(' '));
      t = tyhja < 0 ? QString() : t.mid(tyhja + 1);
    }
    liittymat << TrimRight(t);
  }
  Rivi(LocText(7813, QStringLiteral("Käytössä Hoplon liittymissä")), liittymat.join(QStringLiteral("\r\n")), true);
  Rivi(LocText(7814, QStringLiteral("Lomake näkyy Hoplossa")), TulKyllaEi(TulAsetettu(Kortti.Get(150))), true);
  // The group's and the schools' names are the server's.
  TVuDerovuTalk* talk = SelkarTalk();
  const QByteArray ryhma = Kortti.Get(200);
  const int32_t ryhmaNro = ryhma.isEmpty() ? 0 : VarRawToInt(ryhma);
  if (talk && ryhmaNro > 0) {
    const QString nimi = talk->GetWithParseri(QStringLiteral("groups"), QStringLiteral("L2"), ryhmaNro, nullptr, 0);
    if (!nimi.isEmpty()) Rivi(LocText(7250, QStringLiteral("Käyttäjäryhmä")), nimi, true);
  }
  QStringList koulut;
  for (int32_t koulu : TLinkMulti::ToArray(Kortti.Get(15)))
    if (talk && koulu > 0) koulut << talk->GetFieldText(QStringLiteral("kouluntiedot"), koulu, 2);
  if (!koulut.isEmpty()) Rivi(LocText(7457, QStringLiteral("Koulu")), koulut.join(QStringLiteral("\r\n")), true);
  const QString testaaja = RawToStr(Kortti.Get(151));
  if (!testaaja.isEmpty()) Rivi(LocText(7815, QStringLiteral("Käyttäjätunnus (testaus)")), testaaja, false);
  Rivi(LocText(7816, QStringLiteral("Uuden rekisterikortin luominen sallittu")),
       TulKyllaEi(TulAsetettu(Kortti.Get(161))), false);
  const QString ilmoitus = RawToStr(Kortti.Get(170));
  if (!ilmoitus.isEmpty()) Rivi(LocText(7817, QStringLiteral("Tallennusilmoitus")), ilmoitus, true);
  // The last row closes the box.
  Rivi(LocText(7818, QStringLiteral("Älä näytä tulostettavaa versiota")), TulKyllaEi(TulAsetettu(Kortti.Get(180))), false,
       12, 6);
}

// Frames the rows since FBlokinAlku and starts the next block. With FBlokinAlku 10 and FRivi 14,
// the side cells span 14 - 10 + 1 = 5 rows, the closing line lands on row 14, and the new block
// begins at row 15.
void TLomakeTulostaja::CloseBlock() {
  if (FBlokinAlku >= 0) {
    for (const auto& [sarake, reuna] : {std::pair<int, uint8_t>{0, 2}, std::pair<int, uint8_t>{5, 8}}) {
      TTulostusCell* c = FTaulu->AddSolu(FBlokinAlku, sarake, QString());
      c->SetBorderBits(reuna);
      c->SetRowspan(FRivi - FBlokinAlku + 1);
      c->SetSuggestPageBreak(true);
    }
  }
  TTulostusCell* viiva = FTaulu->AddSolu(FRivi, 1, QString());
  viiva->SetBorderBits(1);
  viiva->SetColspan(4);
  ++FRivi;
  FBlokinAlku = FRivi;
}

void TLomakeTulostaja::AddContent() {
  FRivi = 1;
  std::unique_ptr<TRekKortti> kortti = FLomakkeet->RekKorttiCreate();
  bool ensimmainen = true;
  for (int32_t numero : FValitut) {
    // A card that cannot be read is passed over without touching ensimmainen, so the first form
    // printed gets no page break before it.
    if (!kortti->Read(numero)) continue;
    AddPerustiedot(*kortti, ensimmainen);
    ensimmainen = false;
    FBlokinAlku = FRivi;
    // Indexed by ChapterCapId 1 or 2; index 0 stays unused. It starts anew for each form so that
    // both headings can appear again.
    bool luvut[3] = {false, false, false};
    if (FEditori->Kanta()) {
      for (const TLomakeTulCell& c : FEditori->TulMaaritys(RawToStr(kortti->Get(1001)), FMode)) {
        if (c.ChapterCapId > 0 && c.ChapterCapId < 3 && !luvut[c.ChapterCapId]) {
          luvut[c.ChapterCapId] = true;
          // From row 20 the separator goes to 21 and the heading to 22; a cell in column 1 then
          // opens row 23.
          ++FRivi;
          TTulostusCell* vali = FTaulu->AddSolu(FRivi, 1, QString());
          vali->SetBorderBits(5);
          vali->SetColspan(4);
          ++FRivi;
          TTulostusCell* o = FTaulu->AddSolu(FRivi, 1, c.ChapterCapId == 1
                                                          ? LocText(7819, QStringLiteral("Lomakkeen näkymisehto"))
                                                          : LocText(5825, QStringLiteral("Tarkistussäännöt")));
          o->SetBold(true);
          o->Font()->SetSize(FTaulu->Font()->Size() + 1);
          o->SetBorderBits(15);
          o->SetColspan(4);
          o->SetBackColor(kTulLaatikkoVari);
          FTaulu->MainGrid()->FindRow(FRivi)->SetAutoHeightIncByRivi(true);
        }
        // Cells must come row by row: one in column 1 or 2 opens a new row, the others join the
        // current one. A cell with PageBreak first closes the block, which moves the cell another
        // row down.
        if (c.ColumnNumber == 1 || c.ColumnNumber == 2) ++FRivi;
        if (c.PageBreak) CloseBlock();
        TTulostusCell* t = FTaulu->AddSolu(FRivi, c.ColumnNumber, c.Text);
        t->SetBold(c.Bold || c.ColumnNumber == 1);
        t->SetBorderBits(c.Borders);
        if (c.BackColor != 0xFFFFFF) t->SetBackColor(static_cast<TVirtualColor>(c.BackColor));
        if (c.PageBreak) t->Font()->SetSize(FTaulu->Font()->Size() + 1);
        if (c.Colspan > 1) t->SetColspan(c.Colspan);
        FTaulu->MainGrid()->FindRow(FRivi)->SetAutoHeightIncByRivi(true);
      }
    }
    // The last block has no following PageBreak cell to close it.
    ++FRivi;
    CloseBlock();
  }
}
