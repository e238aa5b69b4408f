// The curriculum, course and course-type registers' controllers: the
// curricula recomputed ("LSKO") and printed ("OPSI") on the server, the rule
// page or the course-type page under the card editor, and the parent-course
// cycle check before a course card is saved.
#include "registry/register/OpsiRekRuutu.h"

#include <algorithm>
#include <set>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/FormUtil.h"
#include "controls/OptionReq.h"
#include "controls/askoptionsfrm.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/Printers.h"
#include "platform/StringList.h"
#include "print/SrvGrid.h"
#include "print/TulostusGrid.h"
#include "print/TulostusPaaGrid.h"
#include "print/TulostusTauluSelkar.h"
#include "print/VirtPrinter.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "registry/gradescreens/KurssiTieto.h"
#include "registry/cardeditor/OpsiKortinEditori.h"
#include "registry/gradescreens/eteneste.h"
#include "registry/grades/RekOpsiEdit.h"
#include "registry/national/siirto.h"
#include "registry/search/hakuform.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "session/muutos.h"

namespace {

// The printer's orientation, put back however the printout ends.
class TOpsiSuunta {
 public:
  // Saves the orientation and turns the page to portrait. With no printer both this and the
  // destructor do nothing.
  TOpsiSuunta() {
    if (!GlobalPrinter) return;
    GlobalPrinter->SaveOrientation();
    GlobalPrinter->SetOrientation(vpoPortrait);
  }
  ~TOpsiSuunta() {
    if (GlobalPrinter) GlobalPrinter->RestoreOrientation();
  }
  // A copy would restore the orientation a second time, so copying is ruled out.
  TOpsiSuunta(const TOpsiSuunta&) = delete;
  TOpsiSuunta& operator=(const TOpsiSuunta&) = delete;
};

// Null when the client registers are not there or hold no Kurssit; callers must check.
TKanta* KurssiKanta() {
  TClientKannat* kannat = ClientKannat();
  return kannat ? kannat->FindRekByName(QStringLiteral("Kurssit")) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// Curricula

TOpsiRekRuutu::TOpsiRekRuutu() { FHenkEditHeight = 20; }

// The window frees its controller before its controls: the editor goes
// first, while the card editor it talks to and the size buttons it placed
// on the window still exist.
TOpsiRekRuutu::~TOpsiRekRuutu() {
  if (!FOpsiEdit) return;
  // Both links are cut before the delete, so the dying editor can call neither the card editor
  // adapter nor the resize closure, which captures this.
  FOpsiEdit->SetHenkEdit(nullptr);
  FOpsiEdit->SetOnMinMax(nullptr);
  delete FOpsiEdit;
  FOpsiEdit = nullptr;
}

void TOpsiRekRuutu::KloonaaLisatiedot(int32_t, TRekKortti* VanhaKortti) {
  if (FOpsiEdit) FOpsiEdit->KloonaaKortti(VanhaKortti);
}

// The base class loads the card first, then the rule page follows to the same card. Both of the
// page's searches are put back to a bare wildcard on each change of card.
void TOpsiRekRuutu::SetIndex(int32_t Value) {
  TRekRuutu::SetIndex(Value);
  if (!FOpsiEdit) return;
  FOpsiEdit->SetIndex(Value);
  FOpsiEdit->SetKurssihaku(QStringLiteral("K1=%B0% AND K3=\"*\""));
  FOpsiEdit->HaeOpsit(QStringLiteral("K1=%B0% AND K2=\"*\""));
}

void TOpsiRekRuutu::EtsiMenuClick(TObject* Sender) {
  TRekRuutu::EtsiMenuClick(Sender);
  if (!FOpsiEdit) return;
  // The returned position is where the next search continues, and -1 disables the item for
  // searching on. The last argument tells a search started from the course menu item from a
  // continued one.
  FEtsiLahtien = FOpsiEdit->EtsiKurssi(FEtsittava.trimmed(), FEtsiLahtien, Sender == FEtsiKurssiMenu);
  if (FEtsiSeuraavaMenu) FEtsiSeuraavaMenu->SetEnabled(FEtsiLahtien != -1);
}

bool TOpsiRekRuutu::CheckPakolliset() { return !FOpsiEdit || FOpsiEdit->CheckOpsiMaaritys(); }

// Suoritukset is set to false whatever the answer, so deleting a curriculum never asks for study
// records to go with it. The second button, No, is the default, so a stray Enter deletes nothing.
bool TOpsiRekRuutu::KysyPoisto(bool& Suoritukset) {
  Suoritukset = false;
  return ShowMessageBox(LocText(5140, QStringLiteral("Oletko varma että haluat poistaa koko opetussunnitelman?")),
                        LocText(5139, QStringLiteral("Poistetaanko opetussuunnitelma?")),
                        MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

bool TOpsiRekRuutu::CheckSpecialMuutettu() {
  if (!FOpsiEdit) return false;
  if (FHenkEdit) {
    // The parent in field 101 is handed to the rule page before it is asked about changes, and
    // only when it differs, so an unchanged value is not set again at each check.
    const int32_t emo = VarRawToInt(FHenkEdit->GetFieldData(101));
    if (emo != FOpsiEdit->MuidenEmo()) FOpsiEdit->SetMuidenEmo(emo);
  }
  return FOpsiEdit->IsChanged();
}

void TOpsiRekRuutu::ClearMuutokset() {
  TRekRuutu::ClearMuutokset();
  if (FOpsiEdit) FOpsiEdit->ClearMuutokset();
}

void TOpsiRekRuutu::GetChanges() {
  TRekRuutu::GetChanges();
  // The base class collects the card's own changes first; the rule page then adds its changes to
  // the same set, so that they are saved together.
  if (FOpsiEdit && FMuutokset) FOpsiEdit->GetChanges(FMuutokset.get());
}

int32_t TOpsiRekRuutu::SaveMuutokset() {
  const int32_t tulos = TRekRuutu::SaveMuutokset();
  // The rule page is refreshed only when the base save returned -1; other results leave it as it
  // is.
  if (tulos == -1 && FOpsiEdit) FOpsiEdit->RefreshOpsi();
  return tulos;
}

// Lays out the card editor and the rule page in one of three ways. Enlarged, the page covers the
// full height; reduced, it is a strip at the bottom; otherwise it takes the space the card editor
// leaves. The page's left edge is kept, and its width follows the card editor's.
void TOpsiRekRuutu::ResizeSpecialControls() {
  if (!FOpsiEdit || !FHenkEdit || !FForm) return;
  const int ch = FForm->ClientHeight();
  if (FOpsiEdit->Big()) {
    // The hidden card editor still supplies the width. The other two branches must show it again.
    FHenkEdit->SetVisible(false);
    FOpsiEdit->SetBounds(FOpsiEdit->Left(), 0, FHenkEdit->Width(), ch);
  } else if (FOpsiEdit->Small()) {
    FHenkEdit->SetVisible(true);
    // At a scale of 1 and a client height of 600 the card editor gets 570; if it starts at 0, the
    // strip lies from 575 to 595.
    FHenkEdit->SetHeight(std::max(0, ch - ScaleByDpi(30)));
    FOpsiEdit->SetBounds(FOpsiEdit->Left(), FHenkEdit->Top() + FHenkEdit->Height() + ScaleByDpi(5),
                         FHenkEdit->Width(), ScaleByDpi(20));
  } else {
    FHenkEdit->SetVisible(true);
    const int top = FHenkEdit->Top() + FHenkEdit->Height() + ScaleByDpi(5);
    // With the card editor ending at 200 and a client height of 600, the page starts at 205 and is
    // 393 high. The lower limit of 0 guards against a negative height in a very low window.
    FOpsiEdit->SetBounds(FOpsiEdit->Left(), top, FHenkEdit->Width(), std::max(0, ch - top - ScaleByDpi(2)));
  }
  FOpsiEdit->ResizeSpecialControls();
}

void TOpsiRekRuutu::CreateSpecialControls() {
  TRekRuutu::CreateSpecialControls();
  if (!FForm) return;
  if (FHenkEdit) FHenkEdit->SetDynHeight(true);
  FOpsiEdit = new opsiedit::TRekOpsiEdit(FForm);
  FOpsiEdit->SetName(QStringLiteral("OpsiEdit"));
  FOpsiEdit->SetParent(FForm);
  // The page stays disabled until EnabloiOikeudet finds a card. The bounds below are a starting
  // point: ResizeSpecialControls keeps the left edge and computes the rest.
  FOpsiEdit->SetEnabled(false);
  FOpsiEdit->SetBounds(ScaleByDpi(3), ScaleByDpi(255), ScaleByDpi(550), ScaleByDpi(293));
  FOpsiEdit->SetKurssitVisible(true);
  FOpsiEdit->SetOpsitVisible(true);
  if (FHenkEdit) {
    // The adapter belongs to this controller, and the rule page only borrows it, so the destructor
    // detaches it before the page is deleted.
    FOpsiLiitos = std::make_unique<THenkEditOpsiLiitos>(FHenkEdit);
    FOpsiEdit->SetHenkEdit(FOpsiLiitos.get());
  }
  // Enlarging or reducing the page changes the space left for the card editor, so the whole window
  // is laid out again.
  FOpsiEdit->SetOnMinMax([this](TObject*) {
    if (FForm) FForm->FormResize();
  });
  LuoEtsiKurssiMenut();
  // A window may lack either menu; the item pointers then stay null, which EnabloiOikeudet allows
  // for.
  if (FForm->Lisatoiminnot)
    FPaivitaOpsiMnu = UusiItem(FForm->Lisatoiminnot, 5252, QStringLiteral("Päivitä opetussuunnitelma"),
                               [this](TObject* S) { PaivitaOpsiClick(S); });
  if (FForm->TulostusMenu) {
    UusiErotin(FForm->TulostusMenu);
    FTulostaOpsiMnu = UusiItem(FForm->TulostusMenu, 8789, QStringLiteral("Tulosta opetussuunnitelma"),
                               [this](TObject* S) { TulostaOpsiClick(S); });
  }
  LuoCopyToSuorMenu();
}

void TOpsiRekRuutu::EnabloiOikeudet(TObject* Sender) {
  TRekRuutu::EnabloiOikeudet(Sender);
  if (FOpsiEdit) {
    // While several cards are edited as a group the rules are read-only, since the page shows the
    // rules of one card.
    const bool ryhma = FHenkEdit && FHenkEdit->RyhmaMuutos();
    FOpsiEdit->SetEnabled(FIndex != 0);
    FOpsiEdit->SetReadOnly(IsReadOnly() || ryhma);
    // In a read-only window the two permissions are left as they were, and the page's own
    // read-only state holds instead. Otherwise dragging needs right 38 and changing courses right
    // 39.
    if (!IsReadOnly()) {
      FOpsiEdit->SetAllowDragging(FIndex != 0 && !ryhma && Oikeus(38));
      FOpsiEdit->SetAllowKurssiChange(FIndex != 0 && !ryhma && Oikeus(39));
    }
  }
  const bool valittuja = FForm && FForm->ValLkm() >= 1;
  if (FPaivitaOpsiMnu) FPaivitaOpsiMnu->SetEnabled(valittuja);
  if (FTulostaOpsiMnu) FTulostaOpsiMnu->SetEnabled(valittuja);
  if (FCopyToSuorMenu) {
    TVuDerovuTalk* talk = SelkarTalk();
    TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
    // Needs a card and right 8 on the opsi register; without a session there are no rights, and
    // the item is disabled.
    FCopyToSuorMenu->SetEnabled(FIndex != 0 && o && o->KannanOikeusSallittu(QStringLiteral("opsi"), 8));
  }
}

void TOpsiRekRuutu::PaivitaOpsiClick(TObject*) {
  // The server works on stored cards, so open changes are saved first, and a save that does not
  // succeed stops the update. The selection is read after the save.
  if (!FForm || !FForm->Tallenna()) return;
  const QByteArray valitut = FForm->ValitutString();
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || valitut.isEmpty()) return;
  talk->LaskeOpsit(valitut);
}

void TOpsiRekRuutu::TulostaOpsiClick(TObject*) {
  TVuDerovuTalk* talk = SelkarTalk();
  TKanta* kurssit = KurssiKanta();
  if (!FForm || !talk) return;
  TStrings* vaihtoehdot = new TStringList();
  vaihtoehdot->Add(LocText(8790, QStringLiteral("Kurssit-rekisterin oletusluettelojärjestys")));
  vaihtoehdot->Add(LocText(8791, QStringLiteral("Muu näkymä")));
  const int valinta = KysyVaihtoehto(LocText(3593, QStringLiteral("Valitse näkymä")),
                                     LocText(3022, QStringLiteral("Valitse...")), vaihtoehdot, FForm, true);
  // A negative choice means the question was cancelled. 0 prints in the register's default order,
  // and any other choice opens the dialog for an order of the user's own.
  if (valinta < 0) return;
  const QString oletus = kurssit ? kurssit->Aakkostus(0) : QString();
  QString aakkostus;
  if (valinta == 0) {
    aakkostus = oletus;
  } else {
    auto d = std::make_unique<TAakkostusHakuruutu>(nullptr);
    d->SetHistoriaEnabled(true);
    d->SetCaption(LocText(5154, QStringLiteral("Luettelojärjestys")));
    d->SetKanta(kurssit);
    d->SetHakuNimi(oletus);
    d->SetHakuRivi(oletus);
    d->SetRuutuTyyppi(rtAakk);
    CenterForm(d.get(), FForm);
    d->ShowModal();
    // When the application ended while the dialog was open, release() lets go of the dialog
    // without deleting it, and the printout is dropped.
    if (Application->Terminated()) {
      d.release();
      return;
    }
    if (d->ClickedOk()) aakkostus = d->HakuRivi();
  }
  // Covers a cancelled dialog as well as an empty order or a missing course register. Leaving here
  // comes before the printer is touched.
  if (aakkostus.isEmpty()) return;
  // Declared before the print table, so it is destroyed after it: the orientation is put back once
  // the table is gone, also when the user rejects the printout below.
  TOpsiSuunta suunta;
  auto t = std::make_unique<TTulostusTauluSelkar>(FForm);
  t->SetKanta(FKanta);
  t->SetTulosteNimi(LocText(8789, QStringLiteral("Tulosta opetussuunnitelma")));
  t->ShowForm();
  if (t->TulostusKohde() == Hylkaa) return;
  TServerGrid grid;
  {
    // The inner block limits the wait cursor to the server call; it is gone before the printout is
    // built.
    TCursorScope odotus;
    grid.SetDataString(talk->TulostaOpsi(FForm->ValitutString(), aakkostus));
  }
  RakennaOpsiTuloste(t.get(), &grid);
}

void TOpsiRekRuutu::RakennaOpsiTuloste(TTulostusTauluSelkar* Tuloste, TServerGrid* Grid) {
  if (!Tuloste || !Grid) return;
  // Two columns are added to those of the server's data, so 4 data columns give a grid of 6.
  const int sarakkeet = Grid->ColCount() + 2;
  const int leveys = GlobalPrinter ? GlobalPrinter->PageWidthmm() : 21000;
  TTulostusGrid* h = Tuloste->CreateGrid({tgAll});
  Tuloste->SetHeaderGrid(h);
  h->SetLeft(0);
  h->SetTop(0);
  h->SetWidth(leveys);
  h->SetAutoHeight(true);
  h->SetHorizMargin(50);
  h->SetVertMargin(50);
  h->SetColCount(sarakkeet);
  h->SetColWidth(0, 500);
  // The main grid sits under the header and is tied to the footer. Header, body and footer share
  // the first column width of 500, which keeps their left columns in line.
  TTulostusGrid* m = PaaGridOtsikonAlle(*Tuloste, {.Saannot = {RelativeFromFooter, LiftFooter}});
  m->SetMarginFromFooter(0);
  m->SetAutoHeight(true);
  m->SetColWidth(0, 500);
  TTulostusGrid* f = Tuloste->CreateGrid({tgAll});
  Tuloste->SetFooterGrid(f);
  f->SetLeft(h->Left());
  f->SetTop(0);
  f->SetHeight(500);
  f->SetMarginFromHeader(0);
  f->SetColCount(h->ColCount());
  f->SetColWidth(0, 500);
  // The header, main and footer grids must be in place before the server data is parsed into the
  // table, and printing comes last.
  Tuloste->ParseSrvGrid(Grid, 1, false);
  Tuloste->Print();
}

// ---------------------------------------------------------------------------
// Courses

TKurssiRekRuutu::TKurssiRekRuutu() { FHenkEditHeight = 55; }

void TKurssiRekRuutu::KloonaaLisatiedot(int32_t, TRekKortti* VanhaKortti) {
  if (FEtenEdit) FEtenEdit->KloonaaKortti(VanhaKortti);
}

void TKurssiRekRuutu::SetIndex(int32_t Value) {
  TRekRuutu::SetIndex(Value);
  if (FEtenEdit) FEtenEdit->SetIndex(Value);
}

// Gives the card editor the height that the rule page leaves, so it must be read after the page
// has its new height. At a scale of 1, a client height of 600 and a page of 220 leave 375. Before
// the page exists the preset value is returned.
int32_t TKurssiRekRuutu::HenkEditHeight() const {
  if (!FEtenEdit || !FForm) return FHenkEditHeight;
  return std::max(0, FForm->ClientHeight() - FEtenEdit->Height() - ScaleByDpi(5));
}

bool TKurssiRekRuutu::CheckPakolliset() {
  if (!TRekRuutu::CheckPakolliset()) return false;
  // A new card (index -1) has no number a chain could come back to.
  if (!FHenkEdit || FIndex <= 0 || !FHenkEdit->FindControl(EmoKentta)) return true;
  // Uses the parent now in the editor, which may not be saved yet.
  return TarkistaEmoKurssi(VarRawToInt(FHenkEdit->GetFieldData(EmoKentta)));
}

// Follows the chain of parents upwards from Emo and fails on meeting a card already seen. For card
// 10 with parent 20, where 20 has parent 30 and 30 has parent 10, the walk visits 20 and 30 and
// then rejects 10. A card chosen as its own parent fails at the first step, and a parent of 0 or
// less ends the chain as valid.
bool TKurssiRekRuutu::TarkistaEmoKurssi(int32_t Emo) {
  TVuDerovuTalk* talk = SelkarTalk();
  std::set<int32_t> kaydyt{FIndex};
  for (int32_t emo = Emo; emo > 0;) {
    if (kaydyt.count(emo)) {
      OptionRequest(LocText(5212, QStringLiteral("Valitsemasi emokurssi muodostaa kehän muiden samaan haaraan "
                                                 "kuuluvien kurssien kanssa!")),
                    LocText(5211, QStringLiteral("Virheellinen emokurssi")), nullptr, 0, rqOk, false, IDI_WARNING,
                    FForm);
      return false;
    }
    // Remembering each parent also ends the walk on a stored loop that does not pass through this
    // card, such as 20 to 30 and back to 20. That too is rejected.
    kaydyt.insert(emo);
    // Without a server connection only the direct parent can be checked, and the card is accepted
    // if that is not itself.
    if (!talk) break;
    emo = VarRawToInt(talk->GetField(QStringLiteral("kurssit"), emo, EmoKentta));
  }
  return true;
}

bool TKurssiRekRuutu::CheckSpecialMuutettu() { return FEtenEdit && FEtenEdit->IsChanged(); }

void TKurssiRekRuutu::ClearMuutokset() {
  TRekRuutu::ClearMuutokset();
  if (FEtenEdit) FEtenEdit->ClearMuutokset();
}

void TKurssiRekRuutu::CreateSpecialControls() {
  TRekRuutu::CreateSpecialControls();
  if (!FForm) return;
  // From here on HenkEditHeight returns pixels worked out from the window instead of the preset
  // 55.
  FHeightInPix = true;
  FEtenEdit = new TEtenEdit(FForm);
  FEtenEdit->SetName(QStringLiteral("EtenEdit"));
  FEtenEdit->SetKanta(FKanta);
  FEtenEdit->SetParent(FForm);
  const int h = ScaleByDpi(220);
  FEtenEdit->SetBounds(ScaleByDpi(3), FForm->ClientHeight() - h, ScaleByDpi(550), h);
  // Anchored to the bottom, the page keeps its place at the lower edge until ResizeSpecialControls
  // sets the bounds.
  FEtenEdit->SetAnchors({akLeft, akBottom});
  FEtenEdit->Sethenkedit(FHenkEdit);
  FEtenEdit->OnMinMax = [this](TObject*) {
    if (FForm) FForm->FormResize();
  };
  // Init follows once the register, the parent window and the card editor have been set.
  FEtenEdit->Init();
  LuoCopyToSuorMenu();
  LuoAutomaattiHaut(4);
  LuoVakriSiirtoMenu();
  LuoSiirtoMenu();
  // The transfer menu may be missing, and then FEPerusteMnu stays null.
  if (FSiirtoMenu) {
    UusiErotin(FSiirtoMenu);
    FEPerusteMnu = UusiItem(FSiirtoMenu, 10288, QStringLiteral("Hae ePerusteista"),
                            [this](TObject* S) { EPerusteMnuClick(S); });
    TSelkarKentat* kentat = SelkarKentat();
    // The item is created in any case but shown only when the register defines EPerusteKentta.
    // Whether it can be used is decided in EnabloiOikeudet.
    FEPerusteMnu->SetVisible(kentat && FKanta && kentat->Kentta(FKanta, EPerusteKentta));
  }
}

void TKurssiRekRuutu::EnabloiOikeudet(TObject* Sender) {
  TRekRuutu::EnabloiOikeudet(Sender);
  // Copying needs an open card and right 8; a new card, index -1, passes the first test.
  if (FCopyToSuorMenu) FCopyToSuorMenu->SetEnabled(FIndex != 0 && Oikeus(8));
  // Card 1 is the product family's own course: its rules are not edited.
  if (FEtenEdit) FEtenEdit->SetReadOnly(FIndex == 0 || FIndex == 1 || IsReadOnly());
  if (FEPerusteMnu) {
    TVuDerovuTalk* talk = SelkarTalk();
    TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
    // Defining the field is not enough here: the card layout in use must also have a control for
    // it, and the user needs right 31 on this register.
    FEPerusteMnu->SetEnabled(FHenkEdit && FHenkEdit->FindControl(EPerusteKentta) && o && FKanta &&
                             o->KannanOikeusSallittu(FKanta->Nimi(), 31));
  }
}

void TKurssiRekRuutu::GetChanges() {
  TRekRuutu::GetChanges();
  // Adds the rule page's changes to the set the base class has just filled, so both go to the
  // server in one save.
  if (FEtenEdit && FMuutokset) FEtenEdit->GetChanges(FMuutokset.get());
}

void TKurssiRekRuutu::KorttiChanged(TObject*, bool) {}

void TKurssiRekRuutu::ResizeSpecialControls() {
  if (!FEtenEdit || !FHenkEdit || !FForm) return;
  const int ch = FForm->ClientHeight();
  // The page is either 220 or 25 high before scaling, and in both cases it rests on the lower edge
  // of the window.
  if (FEtenEdit->Big()) {
    const int h = ScaleByDpi(220);
    FEtenEdit->SetBounds(FEtenEdit->Left(), ch - h, FHenkEdit->Width(), h);
  } else {
    const int h = ScaleByDpi(25);
    FEtenEdit->SetBounds(FEtenEdit->Left(), ch - h, FHenkEdit->Width(), h);
  }
  // Must follow SetBounds above, since HenkEditHeight reads the page's new height. At a scale of 1
  // in a window 600 high, the reduced page of 25 leaves 570 for the card editor.
  FHenkEdit->SetHeight(HenkEditHeight());
  FEtenEdit->ResizeSpecialControls();
}

// Does not go through the base class save. 0 is returned when no set of changes has been
// collected.
int32_t TKurssiRekRuutu::SaveMuutokset() { return FMuutokset ? FMuutokset->Save(false) : 0; }

bool TKurssiRekRuutu::KysyPoisto(bool& Suoritukset) {
  TStringList laatikot;
  laatikot.Add(LocText(5141, QStringLiteral("Poista opiskelijan suoritukset")));
  const int vastaus = OptionRequest(LocText(5147, QStringLiteral("Haluatko poistaa valitut kortit?")),
                                    LocText(141, QStringLiteral("Poistetaanko?")), &laatikot, 0, rqYesNo, false,
                                    IDI_QUESTION, FForm);
  // A negative answer means no deletion. Otherwise the answer is a bit mask of the ticked boxes,
  // with bit 0 for the only box: 0 deletes just the cards, and 1 the students' study records as
  // well.
  Suoritukset = vastaus > 0 && (vastaus & 1) != 0;
  return vastaus >= 0;
}

void TKurssiRekRuutu::NaytaPoistonVirheet(const QByteArray& Virheet) {
  // What holds no such list (a plain message) is shown as it is.
  if (ShowKorttiVirheet(LocText(5118, QStringLiteral("Seuraavia kursseja ei voitu poistaa, koska ne ovat käytössä.")),
                        LocText(5117, QStringLiteral("Poistettava kurssi")),
                        LocText(5116, QStringLiteral("Käytössä opsissa / opiskelijan hopsissa")), Virheet) == 0)
    TRekRuutu::NaytaPoistonVirheet(Virheet);
}

void TKurssiRekRuutu::EPerusteMnuClick(TObject*) {
  // The import window opens only when ClearRekRuutu succeeds; on false the present card stays and
  // nothing else happens.
  if (!ClearRekRuutu()) return;
  TRekAliIkkuna p;
  p.Luokka = QStringLiteral("TFromEPerusteForm");
  p.Kanta = FKanta ? FKanta->Nimi() : QString();
  AvaaAliIkkuna(p);
}

// ---------------------------------------------------------------------------
// Course types

TKurTypeRekRuutu::TKurTypeRekRuutu() { FHenkEditHeight = 50; }

void TKurTypeRekRuutu::KloonaaLisatiedot(int32_t, TRekKortti* VanhaKortti) {
  if (FKurssiTieto) FKurssiTieto->KloonaaKortti(VanhaKortti);
}

void TKurTypeRekRuutu::SetIndex(int32_t Value) {
  // The card goes to the base class first, then the type page follows to the same card number.
  TSimpleRekRuutu::SetIndex(Value);
  if (FKurssiTieto) FKurssiTieto->SetIndex(Value);
  UpdateSpecialControls();
}

bool TKurTypeRekRuutu::CheckSpecialMuutettu() { return FKurssiTieto && FKurssiTieto->IsChanged(); }

void TKurTypeRekRuutu::ClearMuutokset() {
  TSimpleRekRuutu::ClearMuutokset();
  if (FKurssiTieto) FKurssiTieto->ClearMuutokset();
}

void TKurTypeRekRuutu::CreateSpecialControls() {
  TSimpleRekRuutu::CreateSpecialControls();
  if (!FForm) return;
  FKurssiTieto = new TKurssiTieto(FForm);
  FKurssiTieto->SetName(QStringLiteral("KurssiTieto"));
  FKurssiTieto->SetKanta(FKanta);
  FKurssiTieto->SetParent(FForm);
  // The top, width and height are provisional and are replaced in ResizeSpecialControls; the left
  // edge is kept.
  FKurssiTieto->SetBounds(ScaleByDpi(3), ScaleByDpi(255), ScaleByDpi(550), ScaleByDpi(240));
  FKurssiTieto->Sethenkedit(FHenkEdit);
  UpdateSpecialControls();
}

void TKurTypeRekRuutu::EnabloiOikeudet(TObject* Sender) {
  TSimpleRekRuutu::EnabloiOikeudet(Sender);
  // Without right 28 the whole page is disabled, even where the card itself may be edited.
  if (FKurssiTieto) FKurssiTieto->SetEnabled(!IsReadOnly() && Oikeus(28));
}

void TKurTypeRekRuutu::GetChanges() {
  TSimpleRekRuutu::GetChanges();
  // The page is asked after the base class, which prepares the set of changes that the page adds
  // to.
  if (FKurssiTieto && FMuutokset) FKurssiTieto->GetChanges(FMuutokset.get());
}

void TKurTypeRekRuutu::KorttiChanged(TObject*, bool) {}

void TKurTypeRekRuutu::ResizeSpecialControls() {
  if (!FKurssiTieto || !FForm) return;
  // Without a card editor the page keeps its own top and width. With an editor ending at 260, a
  // scale of 1 and a client height of 600, the page starts at 265 and is 335 high.
  const int top = FHenkEdit ? FHenkEdit->Top() + FHenkEdit->Height() + ScaleByDpi(5) : FKurssiTieto->Top();
  FKurssiTieto->SetBounds(FKurssiTieto->Left(), top, FHenkEdit ? FHenkEdit->Width() : FKurssiTieto->Width(),
                          std::max(0, FForm->ClientHeight() - top));
  FKurssiTieto->ResizeSpecialControls();
}

// Saves the collected set directly instead of through the base class, and returns 0 when there is
// none.
int32_t TKurTypeRekRuutu::SaveMuutokset() { return FMuutokset ? FMuutokset->Save(false) : 0; }

// An empty step, called after the page is created and after each change of card.
void TKurTypeRekRuutu::UpdateSpecialControls() {}
