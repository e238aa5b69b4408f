// The grade-book page between the grid's input and the columns: the
// current cell, storing a row (recorded only when its bytes differ), the
// choice list, painting and hints, the statistics rows, the page's sizes,
// the kept column widths and the verbal assessment with its phrase bank.
#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/CliGfxUtils.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/enhctrls.h"
#include "controls/kysyrivi.h"
#include "controls/skctrls.h"
#include "controls/skctrlsCheck.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/Grids.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "platform/StringList.h"
#include "record/ArvCacheBase.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/gradescreens/SanaForm.h"
#include "registry/gradescreens/pkpohja.h"
#include "registry/grades/CliArv.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "session/muutos.h"
#include "vakri/model/VakriMarkup.h"

namespace {

// Answers no while there is no session or no rights object, so a control that depends on it stays
// as it is until both exist.
bool PkSoluOikeus(int32_t Id) {
  TVuDerovuTalk* talk = SelkarTalk();
  return talk && talk->Oikeudet() && talk->Oikeudet()->KannanOikeusSallittu(QStringLiteral("PkHenk"), Id);
}

// The text of a grid cell at one pixel from its left and top edges, clipped.
void PkSoluTeksti(TCanvas* C, const TRect& R, const QString& Teksti) {
  // The clear brush keeps TextRect from painting over the background that the caller has just
  // filled. Solid is put back because the canvas is shared and the next cell's fill needs it.
  C->Brush()->SetStyle(bsClear);
  C->TextRect(R, R.Left + 1, R.Top + 1, Teksti);
  C->Brush()->SetStyle(bsSolid);
}

}  // namespace

// A position outside the grid reads as empty text. FHiiri can be -1, -1 after MaxButtonClick, so
// callers may pass it on without testing it.
QString TPkPohja::GridSolu(int C, int R) const {
  if (!FGrid || C < 0 || R < 0 || C >= FGrid->ColCount() || R >= FGrid->RowCount()) return QString();
  return FGrid->Cells(C, R);
}

// A write outside the grid is dropped silently, the counterpart of GridSolu.
void TPkPohja::SetGridSolu(int C, int R, const QString& Teksti) {
  if (!FGrid || C < 0 || R < 0 || C >= FGrid->ColCount() || R >= FGrid->RowCount()) return;
  FGrid->SetCells(C, R, Teksti);
}

// ---------------------------------------------------------------------------
// The current cell

bool TPkPohja::SoluVaihtuu(int C, int R) const { return C != FHiiri.X || R != FHiiri.Y; }

// Leaves the cell in FHiiri, so it has to run before FHiiri and FNykSarake are moved on. Without a
// current column or a student on the row it does nothing.
void TPkPohja::PoistuSolusta() {
  TPkOppTieto* opp = OppTieto(FHiiri.Y);
  if (!FNykSarake || !opp) return;
  // A text left in the cell that could not be stored: the stored value
  // comes back, with a beep.
  const QString jaanyt = GridSolu(FHiiri.X, FHiiri.Y);
  if (FTaulukkoEnabled && !FNykSarake->ReadOnly() && !FNykSarake->TekstiKelpaa(jaanyt)) MessageBeep(0);
  // The text is fetched after ExitSolu, so the cell shows the stored value as the column leaves
  // it, whether the typed text was accepted or not.
  FNykSarake->ExitSolu(FHiiri.X, FHiiri.Y);
  SetGridSolu(FHiiri.X, FHiiri.Y, FNykSarake->TxtData(FHiiri.Y, opp->Suoritus()));
}

// Moves the current cell in a fixed order: the old cell is left, FHiiri and FNykSarake change, the
// grid and the choice list follow, the new cell is entered and last the memo is loaded. With -1,
// -1 the range tests below leave the grid's own Col and Row where they are.
void TPkPohja::ValitseSolu(int C, int R, bool Vapauta) {
  if (SoluVaihtuu(C, R)) PoistuSolusta();
  // Both flags are taken before FHiiri is overwritten; afterwards the comparison would find no
  // change.
  const bool sarakeVaihtui = C != FHiiri.X;
  const bool riviVaihtui = R != FHiiri.Y;
  FHiiri = TPoint(C, R);
  FNykSarake = GetSarake(C);
  if (FGrid) {
    bool voi = true;
    GridSelectCell(FGrid, C, R, voi);
    // The options are read after GridSelectCell, so a change it makes to goEditing is followed
    // here. The editor stays shown exactly when editing is on.
    TGridOptions o = FGrid->Options();
    if (o.Contains(goEditing))
      o.Include(goAlwaysShowEditor);
    else
      o.Exclude(goAlwaysShowEditor);
    FGrid->SetOptions(o);
  }
  if (sarakeVaihtui) {
    // Column 0 holds the names, and going there leaves name editing as it is. Any other column
    // ends it, and FNimiEdit is cleared first because AsetaKiinteatSarakkeet reads it.
    if (C != 0) {
      if (Vapauta) SetEstaVapautus(false);
      FNimiEdit = false;
      AsetaKiinteatSarakkeet();
      AsetaRiviMaara();
    }
    // Hidden on a column change and filled again below if the new column has a list, so a column
    // without one does not keep the previous column's choices.
    PiilotaValintaLista();
    PaivitaTilastot();
  }
  // A row change in the same column refills the list too, since the student's curriculum can give
  // the course another scale.
  if ((sarakeVaihtui || riviVaihtui) && FNykSarake && FTaulukkoEnabled) {
    if (FNykSarake->ValLista()) TaytaValintaLista(FNykSarake, R);
    FNykSarake->EnterSolu(C, R);
  }
  if (FGrid && R >= FGrid->FixedRows() && R < FGrid->RowCount() && FNykSarake && FTaulukkoEnabled) {
    // A fixed column cannot be current; its row still can, so that the
    // row's commands take the student clicked in the name column.
    if (FGrid->Col() != C && C >= FGrid->FixedCols() && C < FGrid->ColCount()) FGrid->SetCol(C);
    if (FGrid->Row() != R) FGrid->SetRow(R);
  }
  if (!FSanlaMemo) return;
  TPkOppTieto* opp = OppTieto(R);
  const bool nakyy = FSanlaMemo->Visible();
  // Without right 55 the enabled state of the memo and the phrase bank button is left untouched.
  if (nakyy && PkSoluOikeus(55)) {
    const bool paalla = opp && FTaulukkoEnabled;
    FSanlaMemo->EnableControl(paalla);
    if (FSanlaPankki) FSanlaPankki->SetEnabled(paalla);
  }
  // Both stay empty when the memo is hidden or the row has no student, so the previous student's
  // text does not remain in the memo.
  QString arvio, nimi;
  if (nakyy && opp) {
    arvio = opp->Suoritus()->GetSanla();
    nimi = opp->Nimi;
  }
  FSanlaMemo->SetDataText(arvio);
  FSanlaMemo->SetCaption(LocText(5501, QStringLiteral("Sanallinen arviointi")) + QStringLiteral(" ") + nimi);
}

// Compares the row's bytes with the card's and records the difference. PaivitaNimi also redraws
// the name and the other cells of the row; the verbal assessment passes false, as its text is in
// the memo.
void TPkPohja::TallennaRivi(int R, bool PaivitaNimi) {
  TPkOppTieto* opp = OppTieto(R);
  if (!opp) return;
  TSuoritus* s = opp->Suoritus();
  // An ungraded row without a chosen year gets a default one before the bytes are taken, so the
  // default is part of what is compared and stored.
  if (!s->Arvosteltu() && s->GetValinta() == 0) {
    if (SuorKantaMode() == gbPkSuor)
      s->SetValinta(TSanlaSuoritus::PaikkaVuosi);
    else
      s->SetValintaNykVuosi();
  }
  const QByteArray uusi = s->ArvPala();
  const QByteArray vanha = FSuorKortti->Get(opp->KorttiNumero);
  if (uusi == vanha) return;
  // The helper is shared by all rows, so gradebook, course and student are set again before each
  // recorded change.
  FSuorHelper->SetGradebook(FIndex);
  FSuorHelper->SetCourse(FNykPkKurssi);
  FSuorHelper->SetStudent(opp->KorttiNumero);
  // The local card is updated only after the change has been accepted. If it is refused, the card
  // keeps the old bytes and the next call finds the same difference and tries again.
  if (!LisaaSuorMuutos(FSuorHelper.get(), uusi, vanha)) return;
  FSuorKortti->Add(opp->KorttiNumero, uusi);
  AnnounceChange();
  if (PaivitaNimi) {
    if (!FFixedSarakkeet.empty()) SetGridSolu(0, R, FFixedSarakkeet.front()->TxtData(R, s));
    TaytaRivi(R, false);
  }
}

// Reads a course field as a number, with 0 for no course or no session. With Override the
// student's own curriculum goes first, but a 0 there means no override: 3 over the course's 1
// gives 3, while 0 over 1 gives 1. FOppilasOpsi must already point at the right student, which
// TaytaValintaLista sees to with OsoitaOpsi.
int32_t TPkPohja::KurssinKentta(int32_t Kurssi, int32_t Kentta, bool Override) {
  if (Kurssi <= 0) return 0;
  if (Override && FOppilasOpsi) {
    const int32_t oma = VarRawToInt(FOppilasOpsi->GetOverrideKurssiField(Kurssi, Kentta));
    if (oma != 0) return oma;
  }
  TVuDerovuTalk* talk = SelkarTalk();
  return talk ? VarRawToInt(talk->GetField(QStringLiteral("Kurssit"), Kurssi, Kentta)) : 0;
}

// Fills the choice list for column S on row R. Filtteri, when given, keeps only the texts that
// match its wildcard pattern.
void TPkPohja::TaytaValintaLista(TCustomPkSarake* S, int R, const QString* Filtteri) {
  if (!S || !FValintaLista) return;
  // A row without a student empties the curriculum (-1): the previous
  // student's course overrides must not choose this row's scale.
  OsoitaOpsi(OppKorttiNumero(R));
  int32_t asteikko = 0;
  int32_t tyyppi = 0;
  // The first match decides, so a column type derived from another one tested here has to come
  // before its base. Other column types keep 0 in both variables.
  if (dynamic_cast<TPkArvSarake*>(S))
    asteikko = KurssinKentta(PkKurssi(), 11, true);
  else if (dynamic_cast<TPkKaytosSarake*>(S))
    asteikko = KurssinKentta(PkKaytosKurssi(), 11, true);
  else if (dynamic_cast<TPkMuuArvSarake*>(S))
    asteikko = KurssinKentta(PkKurssi(), 76, true);
  else if (dynamic_cast<TPkTyyppiSarake*>(S))
    tyyppi = KurssinKentta(PkKurssi(), 7, false);
  FValintaLista->Clear();
  // Several entries can be selected at once in the name column only, where the choices are
  // students to add to the book.
  const bool nimiSarake = dynamic_cast<TPkOppNimiSarake*>(S) != nullptr;
  FValintaLista->SetMultiSelect(nimiSarake);
  // The scale and the type are handed over before ValLista is called below, so that the column can
  // choose its list by them.
  if (auto* l = dynamic_cast<TPkLinkSarake*>(S)) l->SetValAsteikko(asteikko);
  if (auto* t = dynamic_cast<TPkTyyppiSarake*>(S)) t->SetValTyyppi(tyyppi);
  if (TRawStringList* lista = S->ValLista()) {
    for (int32_t i = 0; i < lista->Count(); ++i) {
      const QByteArray rivi = lista->Get(i);
      // The number is read from the start of the row and the text begins after four bytes, so a
      // 9-byte row has 5 bytes of text. A shorter row has no whole number and is skipped.
      if (rivi.size() < 4) continue;
      const int32_t nro = RawPosToInt(rivi, 1);
      const QString teksti = RawToStr(rivi.mid(4, 1000));
      if (Filtteri && !WildcardMatch(teksti, *Filtteri)) continue;
      // Students already in the book are left out, so that nobody is offered twice.
      if (nimiSarake && OppilasKirjassa(nro)) continue;
      FValintaLista->AddItem(teksti, nro);
    }
  }
  // The list can be filled while no column is current; it then stays hidden and disabled, with an
  // empty caption.
  FValintaLista->SetEnabled(!S->ReadOnly() && FTaulukkoEnabled && FNykSarake);
  FValintaLista->SetVisible(FNykSarake != nullptr);
  if (FStLBoxText) FStLBoxText->SetCaption(FNykSarake ? FNykSarake->ValListaCaption() : QString());
  if (FPaintBox) FPaintBox->Invalidate();
}

// Also drops the selection, so that a hidden list does not hold on to a choice. TaytaValintaLista
// brings it back into view.
void TPkPohja::PiilotaValintaLista() {
  if (!FValintaLista) return;
  FValintaLista->SetVisible(false);
  if (FStLBoxText) FStLBoxText->SetCaption(QString());
  FValintaLista->SetAbsIndex(-1);
}

// A disabled table locks every cell. Otherwise the column decides, except that column 0 and
// numbers past the last column count as unlocked: with 6 columns, 1 to 5 are asked.
bool TPkPohja::SoluLukittu(int C) const {
  if (!FTaulukkoEnabled) return true;
  if (C >= 1 && C <= SarakkeidenLkm() - 1) return GetSarake(C)->ReadOnly();
  return false;
}

// While names are being edited no column is fixed, because a fixed column cannot hold the current
// cell. The grid must keep at least one column that is not fixed, so a count that reaches ColCount
// is not applied.
void TPkPohja::AsetaKiinteatSarakkeet() {
  if (!FGrid) return;
  const int n = FNimiEdit ? 0 : static_cast<int>(FFixedSarakkeet.size());
  if (n < FGrid->ColCount() && FGrid->FixedCols() != n) FGrid->SetFixedCols(n);
}

void TPkPohja::SetTaulukkoEnabled(bool Value) {
  FTaulukkoEnabled = Value;
  if (!FGrid) return;
  TGridOptions o = FGrid->Options();
  if (Value) {
    o.Include(goEditing);
    o.Include(goRangeSelect);
  } else {
    o.Exclude(goEditing);
    o.Exclude(goRangeSelect);
    // Enabling does not put this option back; ValitseSolu does so for the next chosen cell,
    // following goEditing.
    o.Exclude(goAlwaysShowEditor);
  }
  FGrid->SetOptions(o);
}

// Editing needs a person editor that is not read-only, a page that is not small, and either
// exactly one entry in IsantaValitut or FIndex -1. In gbOppSuor mode a course must be chosen as
// well. Small reads a button's tag, so the size handlers set the tag before calling this.
void TPkPohja::UpdateTaulukkoEnabled() {
  bool paalla = FHenkEdit && !FHenkEdit->ReadOnly();
  const size_t valitut = FHenkEdit && FHenkEdit->RekRuutu() ? FHenkEdit->RekRuutu()->IsantaValitut().size() : 0;
  paalla = paalla && (valitut == 1 || FIndex == -1) && !Small();
  paalla = paalla && !(SuorKantaMode() == gbOppSuor && FNykPkKurssi <= 0);
  SetTaulukkoEnabled(paalla);
}

// ---------------------------------------------------------------------------
// Statistics

void TPkPohja::PaivitaTilastot() {
  TPkCustomArvSarake* s = ArvSarake();
  TCustomArvoSanat* arvot = ArvosanaCache();
  if (s && arvot && FLkmKaInfot[0]) {
    // Rows whose grade pointer is 0 or less are left out of all three figures, but the first label
    // still shows FOppLkm: with 20 students of whom 15 are graded it reads 20.
    TKeskari kaikki(arvot, nullptr), miehet(arvot, nullptr), naiset(arvot, nullptr);
    for (int r = 1; r <= FOppLkm; ++r) {
      const int32_t a = s->GetArvPointer(r);
      if (a <= 0) continue;
      kaikki.Add(a);
      // Any other value than 1 or 2 counts in the overall figure alone, so the two part figures
      // need not add up to it.
      const int32_t sp = OppTieto(r)->Sukupuoli();
      if (sp == 1) miehet.Add(a);
      if (sp == 2) naiset.Add(a);
    }
    FLkmKaInfot[0]->SetCaption(QString::number(FOppLkm));
    // The order here has to match labels 1 to 3; label 0 is the number of students.
    const TKeskari* ka[] = {&kaikki, &miehet, &naiset};
    for (int i = 0; i < 3; ++i) FLkmKaInfot[i + 1]->SetCaption(FloatToStr(RoundToDecimals(ka[i]->Num(), 2)));
  }
  if (FPaintBox) FPaintBox->Invalidate();
}

// Row 0 holds the headings and is not looked at. A missing grid counts as empty.
bool TPkPohja::GridiTyhja() const {
  if (!FGrid) return true;
  for (int r = 1; r < FGrid->RowCount(); ++r)
    for (int c = 0; c < FGrid->ColCount(); ++c)
      if (!FGrid->Cells(c, r).isEmpty()) return false;
  return true;
}

bool TPkPohja::LisaRekisteritKaytossa() {
  // The first answer is kept, a negative one too, so registers that appear later go unnoticed
  // until the flag is cleared.
  if (FCheckLisaRekCached) return FCheckLisaRekCachedResult;
  FCheckLisaRekCached = true;
  FCheckLisaRekCachedResult = false;
  TClientKannat* kannat = ClientKannat();
  for (const char* nimi : {"suortopit", "suornaytot", "suorhyvluvut"}) {
    TKanta* k = kannat ? kannat->FindRekByName(QString::fromLatin1(nimi)) : nullptr;
    if (k && k->MaxKortteja() > 0) {
      FCheckLisaRekCachedResult = true;
      break;
    }
  }
  return FCheckLisaRekCachedResult;
}

// ---------------------------------------------------------------------------
// Painting and hints

void TPkPohja::GridDrawCell(TObject*, int ACol, int ARow, const TRect& Rect, TGridDrawState) {
  TCanvas* c = FGrid->Canvas();
  const int kiinteat = static_cast<int>(FFixedSarakkeet.size());
  const bool kiinteita = FGrid->FixedCols() > 0;
  // While names are being edited there are no fixed columns, and the name cells take the grid's
  // normal colour to look editable.
  const TColor nimiTausta = kiinteita ? FGrid->FixedColor() : FGrid->Color();
  TColor tausta = clWhite;
  TColor teksti = clBlack;
  const QString t = GridSolu(ACol, ARow);
  if (ARow == 0) {
    tausta = FGrid->FixedColor();
  } else if (ACol == 0 && ARow <= FOppLkm) {
    TPkOppTieto* opp = OppTieto(ARow);
    c->Brush()->SetColor(nimiTausta);
    c->FillRect(Rect);
    // A red name marks a student whose curriculum lacks the chosen course; without a chosen course
    // names stay black.
    c->Font()->SetColor(PkKurssi() >= 1 && opp && !opp->KurssiOpsissa() ? clRed : clBlack);
    PkSoluTeksti(c, Rect, t);
    if (!opp) return;
    TSuoritus* oma = opp->OppSuorSuoritus();
    const bool muutos = !opp->Suoritus()->GetOpsiMuutos().isEmpty();
    const bool linkkeja = oma && (!oma->GetNaytot(false, false).isEmpty() || !oma->GetTopit(false, false).isEmpty() ||
                                  !oma->GetHyvLuvut(false, false).isEmpty());
    // Nothing to mark, so the name keeps the full width of the cell.
    if (!muutos && !linkkeja) return;
    // The marks are laid over the right end of the name, from right to left. With unscaled sizes
    // and a right edge at 200, the strip runs from 185 to 203, the first image is drawn at 190 and
    // the next at 177.
    TRect ala = Rect;
    ala.Top += ScaleByDpi(2);
    ala.Left = ala.Right - ScaleByDpi(15);
    ala.Right += ScaleByDpi(3);
    c->Brush()->SetColor(nimiTausta);
    c->Pen()->SetColor(nimiTausta);
    c->FillRect(ala);
    c->FrameRect(ala);
    auto piirra = [&](TBitmap* Kuva) {
      // A missing image returns before the strip is moved, so it leaves no gap between the marks.
      if (!Kuva) return;
      c->Draw(ala.Left + ScaleByDpi(5), ala.Top + ScaleByDpi(3), Kuva);
      ala.Left -= ScaleByDpi(13);
      ala.Right -= ScaleByDpi(13);
    };
    if (muutos) piirra(FMuutosBmp.get());
    if (oma) {
      const int32_t kurssi = FNykPkKurssi;
      // States 0 to 2 pick an image by index; anything else gives null, which piirra skips.
      auto tila = [](int32_t T, const std::array<std::unique_ptr<TBitmap>, 3>& Kuvat) {
        return T >= 0 && T <= 2 ? Kuvat[static_cast<size_t>(T)].get() : nullptr;
      };
      piirra(tila(oma->GetNayttoTila(), FNayttoBmp));
      piirra(tila(oma->GetTopHyv(kurssi), FTopBmp));
      piirra(tila(oma->GetHyvLukuTila(kurssi), FHyvLukuBmp));
    }
    return;
  } else if (ACol < kiinteat) {
    tausta = ACol != 0 && kiinteita ? ScaleColor(FGrid->FixedColor(), 90) : nimiTausta;
  } else if (SoluLukittu(ACol)) {
    tausta = static_cast<TColor>(0xF2F2F2);
    teksti = static_cast<TColor>(0x7F7F7F);
  } else {
    // Rows below the last student get the grey of locked cells but keep black text.
    tausta = ARow > FOppLkm ? static_cast<TColor>(0xF2F2F2) : clWhite;
  }
  c->Brush()->SetColor(tausta);
  c->FillRect(Rect);
  c->Font()->SetColor(teksti);
  PkSoluTeksti(c, Rect, t);
}

void TPkPohja::GridMouseMove(TObject*, TShiftState, int X, int Y) {
  const TGridCoord solu = FGrid->MouseCoord(X, Y);
  if (solu.X < 0) return;
  TCustomPkSarake* s = GetSarake(solu.X);
  QString vihje;
  // On a student row the column builds the hint from the cell; on the heading row it gets no
  // student, only its own caption in bold.
  if (s && !s->Caption().isEmpty()) {
    if (solu.Y >= 1 && solu.Y < FGrid->RowCount())
      vihje = s->TooltipText(OppTieto(solu.Y), s->Caption(), GridSolu(solu.X, solu.Y));
    else
      vihje = s->TooltipText(nullptr, QString(), FormatMarkup(QStringLiteral("<b> </b>"), s->Caption()));
  }
  // Touched only when the text changes. Otherwise each mouse move would cancel the hint before it
  // could be read.
  if (vihje != FGrid->Hint()) {
    Application->CancelHint();
    FGrid->SetHint(vihje);
  }
}

void TPkPohja::ValintaListaMouseMove(TObject*, TShiftState, int X, int Y) {
  const int i = FValintaLista->ItemAtPos(TPoint(X, Y), true);
  const QString t = i >= 0 ? FValintaLista->Items()->Strings(i) : QString();
  if (t.isEmpty()) {
    FValintaLista->SetHint(QString());
    return;
  }
  if (t != FValintaLista->Hint()) {
    Application->CancelHint();
    FValintaLista->SetHint(t);
  }
}

void TPkPohja::ValintaListaDblClick(TObject*) {
  // The scroll position is taken first and put back afterwards, because clearing the selection may
  // scroll the list.
  const int ylin = FValintaLista->TopIndex();
  FValintaLista->SetItemIndex(-1);
  if (ylin >= 0 && ylin < FValintaLista->Count()) FValintaLista->SetTopIndex(ylin);
}

void TPkPohja::GridExit(TObject*) {
  // Only the column is told. FHiiri and FNykSarake stay, so the same cell is still current when
  // the focus returns.
  if (FNykSarake) FNykSarake->ExitSolu(FHiiri.X, FHiiri.Y);
}

bool TPkPohja::GridMouseWheelDown() {
  const int r = FGrid->Row() + 1;
  // Stops at the last student, even if the grid has more rows. The wheel counts as handled there
  // too, so the grid does not scroll by itself.
  if (r >= 1 && r <= FOppLkm) ValitseSolu(FGrid->Col(), r, true);
  return true;
}

bool TPkPohja::GridMouseWheelUp() {
  const int r = FGrid->Row();
  // Row 1 is the first student, so the step up needs at least row 2.
  if (r >= 2) ValitseSolu(FGrid->Col(), r - 1, true);
  return true;
}

// ---------------------------------------------------------------------------
// Sizes

bool TPkPohja::Big() const { return FMaxButton && FMaxButton->Tag() == 1; }
// The button tags are the page's size: 1 on the max button is big, 1 on the min button is small,
// and 0 on both is normal. The click handlers move one step at a time, so they do not set both to
// 1.
bool TPkPohja::Small() const { return FMinButton && FMinButton->Tag() == 1; }

// One step larger, from small to normal or from normal to big.
void TPkPohja::MaxButtonClick(TObject*) {
  if (Small()) {
    // The tag goes first, since UpdateTaulukkoEnabled asks Small and would otherwise leave the
    // table disabled.
    FMinButton->SetTag(0);
    FMinButton->SetEnabled(true);
    UpdateTaulukkoEnabled();
    EnabloiOikeudet();
    // Clears the current cell, so the next chosen cell counts as a change of both column and row
    // and is entered in full.
    ValitseSolu(-1, -1, true);
  } else {
    FMaxButton->SetTag(1);
    FMaxButton->SetEnabled(false);
  }
  BringToFront();
  if (OnMinMax) OnMinMax(this);
}

// One step smaller, from big to normal or from normal to small.
void TPkPohja::MinButtonClick(TObject*) {
  if (Big()) {
    FMaxButton->SetTag(0);
    FMaxButton->SetEnabled(true);
  } else {
    FMinButton->SetTag(1);
    FMinButton->SetEnabled(false);
    // ValitseSolu looks at this visibility and gives a hidden memo no text.
    if (FSanlaMemo) FSanlaMemo->SetVisible(false);
    EnabloiOikeudet();
  }
  UpdateTaulukkoEnabled();
  BringToFront();
  if (OnMinMax) OnMinMax(this);
}

void TPkPohja::SetBig(bool Value) {
  if (!FMaxButton) return;
  if (Value && !Big()) {
    // From small it takes two steps to reach big, and OnMinMax is raised for each of them.
    if (Small()) MaxButtonClick(this);
    MaxButtonClick(this);
  } else if (!Value && Big()) {
    MinButtonClick(this);
  }
}

void TPkPohja::SetSmall(bool Value) {
  if (!FMinButton) return;
  if (Value && !Small()) {
    if (Big()) MinButtonClick(this);
    MinButtonClick(this);
  } else if (!Value && Small()) {
    MaxButtonClick(this);
  }
}

// ---------------------------------------------------------------------------
// Column widths

void TPkPohja::WriteAsetukset() {
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
  if (!o || !o->Asetukset()) return;
  o->Asetukset()->SetKantaNimi(QStringLiteral("PkPohja"));
  for (int c = 0; c < SarakkeidenLkm(); ++c) {
    TCustomPkSarake* s = GetSarake(c);
    // Widths are stored without the screen's scaling so that they suit another screen: 120 pixels
    // at 150 % is saved as 80. A column with a negative Sarake has no key to save under and is
    // passed over.
    if (s->Sarake() >= 0) o->Asetukset()->SetAsetus(s->Sarake(), IntToVarRaw(UnscaleByDpi(s->Width())), false);
  }
}

void TPkPohja::SaadaNimenLeveysClick(TObject*) {
  if (FFixedSarakkeet.empty() || !FGrid) return;
  TCustomPkSarake* nimi = FFixedSarakkeet.front().get();
  QString teksti = QString::number(nimi->Width());
  if (!AskText(LocText(5495, QStringLiteral("Anna nimisarakkeen leveys")), teksti, GetParentForm(this))) return;
  // Text that is not a number becomes 0 and fails the lower limit. In a grid 600 pixels wide,
  // widths from 10 to 579 are accepted.
  const int w = teksti.trimmed().toInt();
  if (w > 9 && w < FGrid->Width() - 20) {
    nimi->SetWidth(w);
    FGrid->SetColWidths(0, w);
    TVuDerovuTalk* talk = SelkarTalk();
    if (TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr; o && o->Asetukset()) {
      o->Asetukset()->SetKantaNimi(QStringLiteral("PkPohja"));
      o->Asetukset()->SetAsetus(nimi->Sarake(), IntToVarRaw(UnscaleByDpi(w)), false);
    }
  }
  SarakeAsettelu();
}

void TPkPohja::TyhjennaSarakeClick(TObject* Sender) {
  auto* m = dynamic_cast<TMenuItem*>(Sender);
  // The menu item carries the column number in its Tag. Any other sender gives -1, which the next
  // test refuses together with the fixed columns.
  const int c = m ? static_cast<int>(m->Tag()) : -1;
  if (!FTaulukkoEnabled || c < static_cast<int>(FFixedSarakkeet.size()) || c >= SarakkeidenLkm()) return;
  TCustomPkSarake* s = GetSarake(c);
  for (int r = 1; r <= FOppLkm; ++r) {
    s->TyhjennaRivi(r);
    SetGridSolu(c, r, QString());
  }
  if (dynamic_cast<TPkCustomArvSarake*>(s) && FPaintBox) FPaintBox->Invalidate();
}

// ---------------------------------------------------------------------------
// Verbal assessment

void TPkPohja::TallennaSanla(TObject*) {
  TPkOppTieto* opp = OppTieto(FHiiri.Y);
  if (!opp || !FSanlaMemo) return;
  // The text goes to the student on FHiiri's row, so the memo has to be showing that row, which
  // ValitseSolu takes care of. Unchanged text gives equal bytes in TallennaRivi and records
  // nothing.
  opp->Suoritus()->SetSanla(FSanlaMemo->GetDataText());
  TallennaRivi(FHiiri.Y, false);
}

void TPkPohja::SanlaPankkiClick(TObject*) {
  if (!FLauseForm) {
    // The form is created and placed once, on the first click, and then kept, so a position the
    // user gives it later is not overridden here.
    FLauseForm = new TLauseForm(nullptr);
    TCustomForm* f = RekIkkuna();
    const int fx = f ? f->Left() : 0;
    const int fy = f ? f->Top() : 0;
    const int sarake0 = FGrid->ColWidths(0);
    FLauseForm->SetBounds(fx + FGrid->Left() + sarake0 + ScaleByDpi(12),
                          fy + Top() + FValintaLista->Top() + ScaleByDpi(22),
                          FGrid->Width() + FValintaLista->Width() - FGrid->Left() - sarake0, FValintaLista->Height());
  }
  FLauseForm->OnLisaa = [this](TObject* s) { LauseLisaa(s); };
  FLauseForm->SetOnLisaaKaikille([this](TObject* s) { LauseLisaaKaikille(s); });
  // Set on every click, because the course may have changed since the form was last shown.
  FLauseForm->SetKurssi(PkKurssi());
  FLauseForm->Show();
}

void TPkPohja::LauseLisaa(TObject*) {
  if (!FLauseForm || !FSanlaMemo) return;
  const QString lause = FLauseForm->ValittuLause();
  if (lause.isEmpty()) return;
  const QString vanha = FSanlaMemo->GetDataText();
  // A new phrase goes on a line of its own. The memo has to hold the joined text before
  // TallennaSanla is called, as that reads it from there.
  FSanlaMemo->SetDataText(vanha.isEmpty() ? lause : vanha + QStringLiteral("\r\n") + lause);
  TallennaSanla(FSanlaMemo);
}

void TPkPohja::LauseLisaaKaikille(TObject*) {
  if (!FLauseForm) return;
  if (FVarmistaListays) {
    TStringList laatikko;
    laatikko.Add(LocText(6683, QStringLiteral("Älä varmista lauseen lisäämistä.")));
    const int vastaus = OptionRequest(
        LocText(6684, QStringLiteral("Sanallinen lause lisätään jokaiselle arvioitikirjan opiskelijalle. Haluatko "
                                     "jatkaa?")),
        LocText(6685, QStringLiteral("Lauseen lisääminen kaikille opiskelijoille")), &laatikko, 0, rqYesNo, false,
        IDI_QUESTION, RekIkkuna());
    // -1 means the question was declined, and nothing is added. 0 is a yes with the box unticked,
    // so the question is asked again next time; a ticked box ends the asking.
    if (vastaus == -1) return;
    FVarmistaListays = vastaus == 0;
  }
  const QString lause = FLauseForm->ValittuLause();
  if (lause.isEmpty()) return;
  for (int r = 1; r <= FOppLkm; ++r) {
    TSuoritus* s = OppTieto(r)->Suoritus();
    const QString arvio = s->GetSanla();
    // Keeps a repeated click from doubling the phrase. Any occurrence inside the text counts, so a
    // phrase that is part of a longer one already there is skipped too.
    if (arvio.contains(lause)) continue;
    s->SetSanla(arvio.isEmpty() ? lause : arvio + QStringLiteral("\r\n") + lause);
    TallennaRivi(r, false);
  }
  // The loop wrote past the memo, so the current student's text is loaded again. Otherwise the
  // next TallennaSanla would store the old text without the phrase.
  if (TPkOppTieto* opp = OppTieto(FHiiri.Y); opp && FSanlaMemo) FSanlaMemo->SetDataText(opp->Suoritus()->GetSanla());
}
