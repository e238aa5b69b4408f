/*
 * Base panel for one kind of basic record: a grid of objects with a strip of edit fields and
 * buttons under it. Selecting in the grid leads to SetTiedot, which asks about unsaved input,
 * copies the selection into the panel and opens or locks the fields. Edits gather in the shared
 * change set FMuutokset, and the Save button follows its count. Identifier changes and the
 * single-field helpers go out through LahetaMuutokset, which refreshes the data afterwards. Alusta
 * must run before the grid is available, and CreateEditControls before the strip is.
 * TCaptionPerusTietoEdit adds a frame of information panels beside the fields.
 */
#include "vakri/basedata/VakriPerustietoLista.h"
#include "vakri/basedata/VakriPerustiedotForm.h"

#include <algorithm>
#include <vector>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "vakri/server/VakriCliTalkKoodaus.h"
#include "vakri/views/VakriPopupMenuUtils.h"
#include "controls/skctrlsCombo.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsErikois.h"
#include "controls/skctrlsLink.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Imaging.h"
#include "platform/StdCtrls.h"
#include "session/muutos.h"
#include "vakri/basedata/VakriSyottoApuForm.h"
#include "vakri/infogrids/VakriMuutRyhCtrl.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriMuutokset.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/views/VakriInfo.h"
#include "vakri/views/VakriInfoCtrl.h"
#include "vakri/views/VakriInfoPaneelit.h"
#include "vakri/views/VakriVarit.h"

namespace {

constexpr int PlIkoniKysymys = 32514;
constexpr int PlIkoniVaroitus = 32515;
constexpr int PlIkoniInfo = 32516;
// Stands for "no colour given": NaytaHuomautus keeps the dot's present colour when it gets this.
constexpr TColor PlEiVaria = 0x1FFFFFFF;
constexpr int PlEditGroupLeveys = 470;

// With no user logged in the answer is no. SetTiedot asks again on each selection, while the New
// button is set from this only when the strip is built.
bool PlSaaMuuttaa() { return VakriUser() && VakriUser()->Sallittu(12); }

// List items are untyped pointers, so they must have been stored as TObject pointers for the first
// cast to hold. Null or an object of another class gives null.
TVakriBaseClass* PlOlio(void* P) { return dynamic_cast<TVakriBaseClass*>(static_cast<TObject*>(P)); }

// The base-data window the panel's action strip switches the keys of.
TPerustietoForm* PlIkkuna(const TCustomPerusTietoEdit* P) {
  // Looks at the owner and then one level further up, so a panel owned by a frame inside the
  // window still finds it. Null when neither is the window.
  TComponent* o = P->Owner();
  auto* f = dynamic_cast<TPerustietoForm*>(o);
  if (!f && o) f = dynamic_cast<TPerustietoForm*>(o->Owner());
  return f;
}

}  // namespace

// The grids tell the panel they sit on about deletions, keys and the end
// of an in-place edit.
bool TCustomPerusTietoEdit::RyhCtrlPoistaTieto(TCustomRyhCtrl*) {
  // The grid gets true whatever came of the deletion; PoistaTieto gives no result to pass on.
  PoistaTieto(nullptr);
  return true;
}

void TCustomPerusTietoEdit::RyhCtrlNappain(TCustomRyhCtrl*) { ListaCtrlKeyDown(); }

void TCustomPerusTietoEdit::RyhCtrlEditStop(TCustomRyhCtrl*) {
  if (OnListaStopEdit) OnListaStopEdit(nullptr);
}

// Right edge for fields inside the edit group, in units before DPI scaling: 470 - 8 = 462. Callers
// scale the result themselves.
int OikeaReuna() { return PlEditGroupLeveys - 8; }


// ---- construction

TCustomPerusTietoEdit::TCustomPerusTietoEdit(TComponent* AOwner)
    : TCustomControl(AOwner),
      FMuutokset(std::make_unique<TMuutokset>()),
      FValitutOliot(std::make_unique<TSafeTList>()),
      FUudetTiedot(std::make_unique<TSafeTList>()),
      FTaplaVari(VakriVarit().clResTunnistusWarning) {
  SetBounds(0, 0, 300, 400);
  SetParentColor(true);
  OnResize = [this](TObject*) { PaivitaHakuLabel(); };
}

TCustomPerusTietoEdit::~TCustomPerusTietoEdit() {
  // The grid may belong to the panel's owner: it goes first, with its
  // events that reach back into the panel.
  TResTiedotCtrl* g = FListaCtrl;
  // Cleared before the delete, so an event raised while the grid is being destroyed finds no grid
  // and the null checks in the methods stop it.
  FListaCtrl = nullptr;
  delete g;
}

// Run once after construction. LuoListaCtrl may return null; the panel then works without a grid,
// which is why the other methods test FListaCtrl first.
void TCustomPerusTietoEdit::Alusta() {
  FListaCtrl = LuoListaCtrl();
  if (!FListaCtrl) return;
  FListaCtrl->SetParent(this);
  FListaCtrl->SetAlign(alClient);
  // A left mouse-up over a row is the panel's click (sender nil); whatever
  // the grid's click did before still runs.
  TNotifyEvent vanha = FListaCtrl->OnClick;
  // The earlier handler is captured by value and runs first, so the grid has finished its own
  // click work before the panel's listener is told.
  FListaCtrl->OnClick = [this, vanha](TObject* Sender) {
    if (vanha) vanha(Sender);
    if (OnClick) OnClick(nullptr);
  };
}

// Alusta does not pass the stored value on to a grid it has just created, so call this after
// Alusta when the grid needs it.
void TCustomPerusTietoEdit::SetKoulu(TVakriKoulu* Value) {
  FKoulu = Value;
  if (FListaCtrl) FListaCtrl->SetKoulu(Value);
}

// ---- virtual operations

bool TCustomPerusTietoEdit::TallennaSolu(TCustomRyhCtrl*, TObject*, TRyhSarake*, const QString&, const QString&) {
  // The base accepts each in-place edit and stores nothing.
  return true;
}

// Sends nothing itself; it only goes through SetTiedot, with the save question allowed.
void TCustomPerusTietoEdit::Tallenna(TObject*) { SetTiedot(true, true); }

void TCustomPerusTietoEdit::AsetaOletukset(bool) {}

// Adds nothing to FUudetTiedot, so a panel that does not override this shows an empty grid after
// Paivita.
uint32_t TCustomPerusTietoEdit::HaeUudetTiedot() { return 0; }

void TCustomPerusTietoEdit::HandleAfterChange() {}

// The caller owns the returned list and must delete it. Without a grid it is empty, not null.
// Compare ValitutOliot, whose list stays the panel's.
TSafeTList* TCustomPerusTietoEdit::HaeValitutOliot(int) {
  auto* l = new TSafeTList();
  if (FListaCtrl) l->CopyFrom(*FListaCtrl->ValitutOliot());
  return l;
}

void TCustomPerusTietoEdit::ListaCtrlKeyDown() {
  if (MuokkausKaytossa()) SetTiedot(true, true);
}

// Refills the grid: collect into FUudetTiedot, filter, prune the checked rows, show. FUudetTiedot
// is only a work list and is emptied at the end. With no grid or no columns it returns early, and
// OnAfterPaivitys is not raised.
void TCustomPerusTietoEdit::Paivita() {
  HaeUudetTiedot();
  if (!FListaCtrl || FListaCtrl->SarakeCount() == 0) return;
  try {
    // One filled filter box is enough to run the filter; with both empty the list goes on whole.
    if (FShowFilter && FNaytaTxt && FPiilotaTxt && !(FNaytaTxt->Text().isEmpty() && FPiilotaTxt->Text().isEmpty()))
      SuodataLista(FUudetTiedot.get());
    TSafeTList* tarkistetut = FListaCtrl->CheckLista();
    if (tarkistetut && tarkistetut->Count() > 0) {
      // Drops check marks from objects that are not in the new list. Runs from the end because
      // Delete moves the later items down, which would make a forward loop skip one.
      for (int i = tarkistetut->Count() - 1; i >= 0; --i)
        if (FUudetTiedot->IndexOf(tarkistetut->Items(i)) < 0) tarkistetut->Delete(i);
    }
    FListaCtrl->SetNakyvaLista(FUudetTiedot.get());
  } catch (...) {
    // The failure path also empties the work list and raises the event, so a listener waiting for
    // the end of the refresh is told either way before the exception goes on.
    FUudetTiedot->Clear();
    if (OnAfterPaivitys) OnAfterPaivitys(this);
    throw;
  }
  FUudetTiedot->Clear();
  if (OnAfterPaivitys) OnAfterPaivitys(this);
}

// ---- building

void TCustomPerusTietoEdit::CreateEditControls() {
  // The order matters: the field pass needs the fields that LuoMuokkausPaneeli creates, and
  // LuoCtrlMenu does nothing until FEditGroup exists.
  LuoToimintoPanel();
  LuoMuokkausPaneeli();
  // Clearing a field puts it back at its OrigTop: a subclass's field
  // placed without one stays where it was placed.
  KaikkiKentat([](TCaptionControl* c) {
    if (c->OrigTop() == 0 && c->Top() != 0) c->SetOrigTop(c->Top());
  });
  LuoCtrlMenu();
}

void TCustomPerusTietoEdit::LuoToimintoPanel() {
  // Several builders call this, so a second call must leave the existing strip alone.
  if (FToimintoPanel) return;
  FToimintoPanel = new TPanel(this);
  FToimintoPanel->SetParent(this);
  FToimintoPanel->SetHeight(ScaleByDpi(130));
  FToimintoPanel->SetAlign(alBottom);
  FToimintoPanel->SetBevelOuter(bvNone);
  FToimintoPanel->SetBevelInner(bvNone);
  FToimintoPanel->SetParentBackground(false);
  FToimintoPanel->SetColor(clBtnFace);
  FToimintoPanel->SetCaption(QString());
  FToimintoPanel->OnEnter = [this](TObject* S) { ToimintoPanelEnter(S); };
  FToimintoPanel->OnExit = [this](TObject* S) { ToimintoPanelExit(S); };
}

// For panels that show information but have no edit fields: FEditCtrls is not set here, so
// HandleMouseUp does not reload the strip and ClearValinnat touches no fields.
void TCustomPerusTietoEdit::LuoPelkkaInfoPanel() {
  LuoToimintoPanel();
  if (FInfoPanel) return;
  FInfoPanel = new TPanel(this);
  FInfoPanel->SetParent(FToimintoPanel);
  FInfoPanel->SetAlign(alClient);
  FInfoPanel->SetBevelOuter(bvNone);
  FInfoPanel->SetBevelInner(bvNone);
  FInfoPanel->SetCaption(QString());
}

// Focus entering the strip passes false to the window and leaving it passes true. The two must
// stay paired, or the window keeps the last status it was given.
void TCustomPerusTietoEdit::ToimintoPanelEnter(TObject*) {
  if (TPerustietoForm* f = PlIkkuna(this)) f->MuutaActionListStatus(false);
}

void TCustomPerusTietoEdit::ToimintoPanelExit(TObject*) {
  if (TPerustietoForm* f = PlIkkuna(this)) f->MuutaActionListStatus(true);
}

void TCustomPerusTietoEdit::LuoMuokkausPaneeli() {
  LuoToimintoPanel();
  // Tells ClearValinnat and HandleMouseUp that there are fields to clear, lock and reload.
  FEditCtrls = true;

  FEditPanel = new TPanel(this);
  FEditPanel->SetParent(FToimintoPanel);
  FEditPanel->SetWidth(ScaleByDpi(590));
  FEditPanel->SetAlign(alLeft);
  FEditPanel->SetBevelOuter(bvNone);
  FEditPanel->SetBevelInner(bvNone);
  FEditPanel->SetCaption(QString());

  FInfoPanel = new TPanel(this);
  FInfoPanel->SetParent(FToimintoPanel);
  FInfoPanel->Margins().SetMargins(0, ScaleByDpi(3), 0, 0);
  FInfoPanel->SetAlignWithMargins(true);
  FInfoPanel->SetAlign(alClient);
  FInfoPanel->SetBevelOuter(bvNone);
  FInfoPanel->SetBevelInner(bvNone);
  FInfoPanel->SetCaption(QString());

  FEditGroup = new TGroupBox(this);
  FEditGroup->SetParent(FEditPanel);
  FEditGroup->SetBounds(ScaleByDpi(4), ScaleByDpi(4), ScaleByDpi(PlEditGroupLeveys), ScaleByDpi(122));
  FEditGroup->SetCaption(LocText(3365, QStringLiteral("Tietojen syöttö/muokkaus")));

  const int oikeaReuna = OikeaReuna();
  int x = 8;

  // Shares its place with FTunniste below: both sit at 8, 58 and start hidden. LisaaTieto and
  // TunnisteNakyvissa decide which of them is seen.
  FHetu = new TQuorMD5SotuEdit(this);
  FHetu->SetParent(FEditGroup);
  FHetu->SetBounds(ScaleByDpi(x), ScaleByDpi(58), ScaleByDpi(288), FHetu->Height());
  FHetu->SetOrigTop(ScaleByDpi(58));
  FHetu->SetKentta(1);
  FHetu->SetMuutokset(FMuutokset.get());
  FHetu->OnChange = [this](TObject* S) { KenttaMuuttui(S); };
  FHetu->SetVisible(false);
  FHetu->SetCaption(LocText(4528, QStringLiteral("Henkilötunnus")));
  FHetu->SetTabOrder(3);
  FHetu->PaintDisableCaption = true;

  FTunniste = new TQuorEdit(this);
  FTunniste->SetParent(FEditGroup);
  FTunniste->SetBounds(ScaleByDpi(x), ScaleByDpi(58), ScaleByDpi(350), FTunniste->Height());
  FTunniste->SetOrigTop(ScaleByDpi(58));
  FTunniste->SetKentta(2);
  FTunniste->SetMuutokset(FMuutokset.get());
  FTunniste->OnChange = [this](TObject* S) { KenttaMuuttui(S); };
  FTunniste->SetVisible(false);
  FTunniste->SetCaption(LocText(195, QStringLiteral("Tunnistetieto")));
  FTunniste->SetTabOrder(4);
  // Stays disabled for good: AvaaKentat and LukitseKentat both skip this field. Its value changes
  // through the FMuutaID dialog or, for a new record, from TunnisteNimesta.
  FTunniste->EnableControl(false);
  FTunniste->PaintDisableCaption = true;
  FTunniste->SetPakollinen(true);

  // 8 + 350 + 6 puts the button at 364, and 462 - 364 leaves it 98 wide, so it ends at the group's
  // right edge.
  x += 350 + 6;
  FMuutaID = new TButton(this);
  FMuutaID->SetParent(FEditGroup);
  FMuutaID->SetBounds(ScaleByDpi(x), ScaleByDpi(69), ScaleByDpi(oikeaReuna - x), ScaleByDpi(25));
  FMuutaID->SetCaption(LocText(3364, QStringLiteral("Muuta tunniste")));
  FMuutaID->OnClick = [this](TObject* S) { MuutaTunnisteClick(S); };
  FMuutaID->SetVisible(false);
  FMuutaID->SetTabOrder(5);
  FMuutaID->SetEnabled(false);

  // Left and Width are read back from a placed control and are already scaled, so only the gap of
  // 6 is scaled here and the sum is used below as it is.
  const int napinVasen = FEditGroup->Left() + FEditGroup->Width() + ScaleByDpi(6);
  auto nappi = [this, napinVasen](int Top, const char* Kuva, const QString& Teksti, TNotifyEvent Click) {
    auto* b = new TBitBtn(this);
    b->SetParent(FEditPanel);
    b->SetBounds(napinVasen, ScaleByDpi(Top), ScaleByDpi(100), ScaleByDpi(25));
    b->SetMargin(10);
    // Without the picture resource the button simply shows its caption.
    if (BitmapResourceExists(QString::fromLatin1(Kuva))) b->SetGlyph(*LoadBitmapResource(QString::fromLatin1(Kuva)));
    b->SetCaption(Teksti);
    b->OnClick = std::move(Click);
    return b;
  };
  FUusi = nappi(9, "UUSI", LocText(3388, QStringLiteral("Uusi tieto")), [this](TObject* S) { UusiTieto(S); });
  // Adding needs only the user's right, not a selection, so this is the one button that can be
  // enabled from the start.
  FUusi->SetEnabled(PlSaaMuuttaa());
  FKopioi = nappi(39, "KOPIOI", LocText(3387, QStringLiteral("Kopioi tieto")), [this](TObject* S) { KopioiTieto(S); });
  FKopioi->SetEnabled(false);
  FTallenna = nappi(69, "TALLENNA", LocText(1, QStringLiteral("Tallenna")), [this](TObject* S) {
    // The one object being edited was deleted meanwhile: told, nothing
    // saved. Of several, the ones left are saved.
    if (!FMultiple && FValittuOlio.Poistunut()) {
      // A null object makes OlioOlemassa skip the lookup and go straight to its message.
      OlioOlemassa(nullptr, true);
      return;
    }
    Tallenna(S);
  });
  FTallenna->SetEnabled(false);
  FPoista = nappi(99, "POISTA", LocText(3, QStringLiteral("Poista")), [this](TObject* S) { PoistaTieto(S); });
  FPoista->SetEnabled(false);
}

// Ties a field to the shared change set under its field number. The field starts locked and stays
// so until AvaaKentat runs. EiPilkkua adds the handler that keeps commas out, which KenttaMuuttui
// also calls on each change.
void TCustomPerusTietoEdit::SidoKentta(TCaptionControl* C, int Kentta, bool EiPilkkua) {
  C->SetKentta(Kentta);
  C->SetMuutokset(FMuutokset.get());
  C->OnChange = [this](TObject* S) { KenttaMuuttui(S); };
  C->PaintDisableCaption = true;
  C->EnableControl(false);
  if (EiPilkkua) C->OnKeyPress = [this](TObject* S, QChar& K) { DesimaaliKeyPress(S, K); };
}

// Positions are given unscaled. A Leveys of 0 or less stretches the field to the right edge: with
// Vasen 8 it becomes 462 - 8 = 454. A negative TabOrder leaves the order as it is. FEditGroup must
// exist first.
void TCustomPerusTietoEdit::AsetaKentta(TCaptionControl* C, const QString& Otsikko, int Rivi, int Vasen, int Leveys,
                                        int Kentta, bool Pakollinen, bool EiPilkkua, int TabOrder) {
  C->SetParent(FEditGroup);
  C->SetCaption(Otsikko);
  const int w = Leveys > 0 ? Leveys : OikeaReuna() - Vasen;
  // The control's own height is already in pixels, so it is not scaled again.
  C->SetBounds(ScaleByDpi(Vasen), ScaleByDpi(Rivi), ScaleByDpi(w), C->Height());
  // The control lays its rows out from OrigTop.
  C->SetOrigTop(ScaleByDpi(Rivi));
  SidoKentta(C, Kentta, EiPilkkua);
  C->SetPakollinen(Pakollinen);
  if (TabOrder >= 0) C->SetTabOrder(TabOrder);
}

TQuorEdit* TCustomPerusTietoEdit::LuoKentta(const QString& Otsikko, int Rivi, int Vasen, int Leveys, int Kentta,
                                            bool Pakollinen, bool EiPilkkua, int TabOrder) {
  // The panel has to be the owner: KaikkiKentat walks the panel's components, and a field owned
  // elsewhere would never be cleared, opened or locked.
  auto* e = new TQuorEdit(this);
  AsetaKentta(e, Otsikko, Rivi, Vasen, Leveys, Kentta, Pakollinen, EiPilkkua, TabOrder);
  return e;
}

void TCustomPerusTietoEdit::LuoCtrlMenu() {
  if (!FEditGroup) return;
  FCtrlMenu = std::make_unique<TVakriEditControlsPopupMenu>();
  FCtrlMenu->CreatePopupMenus(FEditGroup);
}

// FSarakeInitDone is false for as long as the columns are being rebuilt.
void TCustomPerusTietoEdit::CreateSarakkeet(const QString& Nakyvat) {
  FSarakeInitDone = false;
  if (FListaCtrl) {
    FListaCtrl->CreateSarakkeet(Nakyvat);
    if (FShowFilter) {
      // The filter may still point at a column that the rebuild removed. It is dropped before the
      // filter panel is built on it.
      if (FFilterSarake && FListaCtrl->Sarakkeet()->IndexOf(FFilterSarake) < 0) FFilterSarake = nullptr;
      CreateFilterPanel();
    }
  }
  FSarakeInitDone = true;
}

// Counts columns without the index column: one TIdxSarake and four others give 4.
int TCustomPerusTietoEdit::RealSarakkeetCount() const {
  if (!FListaCtrl) return 0;
  int n = 0;
  for (int i = 0; i < FListaCtrl->SarakeCount(); ++i)
    if (!dynamic_cast<TIdxSarake*>(FListaCtrl->Sarake(i))) ++n;
  return n;
}

// ---- the edit strip's state

template <class F>
void TCustomPerusTietoEdit::KaikkiKentat(F Tee) {
  // Goes by ownership, not by parent, so it reaches fields on any child panel as long as this
  // panel owns them.
  for (int i = 0; i < ComponentCount(); ++i)
    if (auto* c = dynamic_cast<TCaptionControl*>(Components(i))) Tee(c);
}

// Moves the grid's selection into the edit strip. False means only that the user cancelled, and
// the caller must then stop. Paivita false leaves the field contents alone, which LisaaTieto needs
// when copying. When editing is not in use it does nothing and returns true.
bool TCustomPerusTietoEdit::SetTiedot(bool KysyTallennus, bool Paivita) {
  if (!MuokkausKaytossa()) return true;
  if (FTallenna && FTallenna->Enabled() && KysyTallennus && !KysyTallennetaanko()) return false;
  // The selection is read only after the question, because the answer may save, refresh the data
  // or put the grid's selection back.
  OtaValitut(nullptr);
  FValittuOlio = nullptr;
  if (FListaCtrl) {
    OtaValitut(FListaCtrl->ValitutOliot());
    FValittuOlio = dynamic_cast<TVakriBaseClass*>(FListaCtrl->SelectedOlio());
  }
  FMultiple = FValitutOliot->Count() > 1;
  // Without the right to edit, the fields are left as they are, which is locked since SidoKentta.
  if (PlSaaMuuttaa()) {
    if (FValittuOlio)
      AvaaKentat();
    else
      LukitseKentat();
  }
  KenttaMuuttui(nullptr);
  if (Paivita) {
    TyhjennaKentat();
    // Raised after the clearing, so that what the listener writes into the fields is not wiped.
    if (OnSetTiedot) OnSetTiedot(this);
  }
  return true;
}

// True means the caller may go on, not that the save went through. Zero or more is yes and -1 is
// no; any other answer counts as cancel.
bool TCustomPerusTietoEdit::KysyTallennetaanko() {
  const int vastaus = OptionRequest(LocText(3349, QStringLiteral("Tallennetaanko muutokset?")),
                                    LocText(36, QStringLiteral("Tallennetaanko?")), nullptr, 0, rqYesNoCancel, false,
                                    PlIkoniKysymys, Screen->ActiveForm());
  if (vastaus >= 0) {
    // Goes through the button, so its check for a deleted object applies here too.
    TallennaClick();
    return true;
  }
  if (vastaus == -1) {
    PeruMuutokset();
    return true;
  }
  // Cancel: the grid goes back to the objects being edited.
  ValitseIndekseilla(OlioListaIdxBuf(ValitutOliot()));
  return false;
}

// When copying, the field contents stay as the starting point of the new record; otherwise they
// are emptied. The fields end up locked in both cases.
void TCustomPerusTietoEdit::ClearValinnat(bool Kopiointi) {
  // Quietly: the grid's own clearing would raise its click, which takes
  // the (empty) selection back into the edit strip.
  if (FListaCtrl) FListaCtrl->SetValitutOliot(nullptr);
  FValittuOlio = nullptr;
  OtaValitut(nullptr);
  if (FEditCtrls) {
    if (!Kopiointi) TyhjennaKentat();
    LukitseKentat();
  }
}

void TCustomPerusTietoEdit::ShowHideAlaPanel(bool Nakyvissa) {
  if (!FToimintoPanel) return;
  FToimintoPanel->SetVisible(Nakyvissa);
  // The selection may have changed while the strip was hidden, since HandleMouseUp skips a hidden
  // strip. Reloading catches up, and pending input is dropped without a question.
  if (Nakyvissa) SetTiedot(false, true);
}

void TCustomPerusTietoEdit::UusiTieto(TObject*) { LisaaTieto(false); }

void TCustomPerusTietoEdit::KopioiTieto(TObject*) { LisaaTieto(true); }

// Prepares the strip for a new record; nothing is sent here. Unsaved input is asked about first,
// and a cancel leaves everything as it was. After ClearValinnat no object is selected while the
// new one is typed in.
void TCustomPerusTietoEdit::LisaaTieto(bool Kopiointi) {
  if (!SetTiedot(true, false)) return;
  ClearValinnat(Kopiointi);
  if (Parent()) Parent()->SetTabStop(false);
  // Has to be set before AvaaKentat, which enables the fields only when a single object is edited.
  FMultiple = false;
  const uint8_t tyyppi = FListaCtrl ? FListaCtrl->PerusTyyppi() : 0;
  if (vakrityyppi::IsResurssi(tyyppi) && FHetu && FTunniste) {
    // A student, teacher or staff member is entered with FHetu; other resources show the FTunniste
    // row if FEnabled allows it.
    const bool henkilo = tyyppi == vakrityyppi::Oppilas || tyyppi == vakrityyppi::Opettaja ||
                         tyyppi == vakrityyppi::Henkilokunta;
    if (FEnabled) TunnisteNakyvissa(!henkilo);
    FHetu->SetVisible(henkilo);
    NaytaHuomautus(false, QString(), PlEiVaria);
    FTunniste->SetData(QByteArray());
  }
  if (FFirstEdit && !FFirstEdit->EnabledStatus()) AvaaKentat();
  AsetaOletukset(Kopiointi);
  if (FFirstEdit && FFirstEdit->CanFocus()) FFirstEdit->SetFocus();
  // Called directly, so the window is told even when no focus change raises OnEnter, for instance
  // when there is no FFirstEdit.
  ToimintoPanelEnter(nullptr);
  // AvaaKentat has just enabled these three, but they act on an existing object and the new one
  // does not exist yet.
  if (FPoista) FPoista->SetEnabled(false);
  if (FKopioi) FKopioi->SetEnabled(false);
  if (FMuutaID) FMuutaID->SetEnabled(false);
}

void TCustomPerusTietoEdit::PoistaTieto(TObject*) {
  if (FListaCtrl) FListaCtrl->PoistaOlioita();
  // The fields may still show a deleted object, so they are emptied and the selection is read
  // again without offering to save.
  TyhjennaKentat();
  SetTiedot(false, true);
}

// This and the two below press the real button, and only when it is enabled and visible, so other
// callers are held to the same conditions as the mouse.
void TCustomPerusTietoEdit::UusiClick() {
  if (FUusi && FUusi->Enabled() && FUusi->Visible()) FUusi->Click();
}

void TCustomPerusTietoEdit::TallennaClick() {
  if (FTallenna && FTallenna->Enabled() && FTallenna->Visible()) FTallenna->Click();
}

void TCustomPerusTietoEdit::PoistaClick() {
  if (FPoista && FPoista->Enabled() && FPoista->Visible()) FPoista->Click();
}

void TCustomPerusTietoEdit::ValitseKaikkiClick() {
  if (FListaCtrl) FListaCtrl->ValitseKaikki();
}

void TCustomPerusTietoEdit::PoistaKaikkiValinnatClick() {
  if (!FListaCtrl) return;
  FListaCtrl->PoistaValinnat();
  FListaCtrl->PoistaSarakeValinnat();
}

void TCustomPerusTietoEdit::HandleBeforeChange() {
  if (FListaCtrl) FListaCtrl->HandleBeforeChange(this);
}

void TCustomPerusTietoEdit::HandleMouseUp(TObject*) {
  // Reloads the strip for the clicked rows, but only while it can be seen.
  if (FEditCtrls && FToimintoPanel && FToimintoPanel->Visible()) SetTiedot(true, true);
}

void TCustomPerusTietoEdit::TyhjennaKentat() {
  KaikkiKentat([](TCaptionControl* c) {
    c->Clear();
    c->SetText(QString());
  });
  // Emptied after the fields, since they hold the same change set and clearing them may still
  // record something in it.
  FMuutokset->Clear();
  // Save follows the change set, which is empty now.
  KenttaMuuttui(nullptr);
}

// Gives up the pending changes without emptying the fields. SetTiedot, which got here through the
// question, goes on to load the new selection.
void TCustomPerusTietoEdit::PeruMuutokset() {
  KaikkiKentat([](TCaptionControl* c) { c->DataSaved(); });
  FMuutokset->Clear();
  KenttaMuuttui(nullptr);
}

// Runs on each field change; a null sender only brings the Save button up to date.
void TCustomPerusTietoEdit::KenttaMuuttui(TObject* Sender) {
  if (auto* e = dynamic_cast<TQuorEdit*>(Sender); e && e->OnKeyPress) {
    QChar k(0);
    // A null key lets the key handler look at the whole text, which catches pasted input: "1,5"
    // becomes "1.5". If setting the text raises another change, the second round finds no comma
    // and stops.
    e->OnKeyPress(e, k);
  }
  if (FTallenna) FTallenna->SetEnabled(FMuutokset->Count() > 0);
}

// With several objects selected the fields and FMuutaID are disabled, while Delete and Copy are
// enabled. Fields with PaintDisableControl set are left as they are.
void TCustomPerusTietoEdit::AvaaKentat() {
  KaikkiKentat([this](TCaptionControl* c) {
    if (c != FTunniste && !c->PaintDisableControl) c->EnableControl(!FMultiple);
  });
  if (FMuutaID) FMuutaID->SetEnabled(!FMultiple);
  if (FPoista) FPoista->SetEnabled(true);
  if (FKopioi) FKopioi->SetEnabled(true);
}

// Also takes the note line away, since it belongs to the object that was open.
void TCustomPerusTietoEdit::LukitseKentat() {
  KaikkiKentat([this](TCaptionControl* c) {
    if (c != FTunniste) c->EnableControl(false);
  });
  if (FMuutaID) FMuutaID->SetEnabled(false);
  if (FPoista) FPoista->SetEnabled(false);
  if (FKopioi) FKopioi->SetEnabled(false);
  NaytaHuomautus(false, QString(), PlEiVaria);
}

// FEnabled remembers the choice for LisaaTieto. Hiding the row does not bring FHetu up; LisaaTieto
// does that itself for a person.
void TCustomPerusTietoEdit::TunnisteNakyvissa(bool Nakyvissa) {
  FEnabled = Nakyvissa;
  if (FTunniste) FTunniste->SetVisible(Nakyvissa);
  if (FMuutaID) FMuutaID->SetVisible(Nakyvissa);
  // The identity code of a new person sits where the identifier row is.
  if (Nakyvissa && FHetu) FHetu->SetVisible(false);
}

// ---- the note line

void TCustomPerusTietoEdit::LuoHuomautus(const QString& Teksti) {
  // Needs the edit group and builds the note only once; a later call does not even change its
  // text.
  if (!FEditGroup || FHuomautus) return;
  FHuomautus = new TLabel(this);
  FHuomautus->SetParent(FEditGroup);
  FHuomautus->SetLeft(ScaleByDpi(18));
  FHuomautus->SetTop(ScaleByDpi(97));
  FHuomautus->SetCaption(Teksti);
  FHuomautus->SetVisible(false);
  FHuomTapla = new TPaintBox(this);
  FHuomTapla->SetParent(FEditGroup);
  FHuomTapla->SetBounds(ScaleByDpi(8), ScaleByDpi(100), ScaleByDpi(7), ScaleByDpi(7));
  FHuomTapla->OnPaint = [this](TObject*) { PiirraTapla(); };
  FHuomTapla->SetVisible(false);
}

// An empty text or PlEiVaria keeps the previous value, so the call with false, an empty text and
// PlEiVaria just hides the note. The text takes the dot's colour only for an error and is black
// otherwise.
void TCustomPerusTietoEdit::NaytaHuomautus(bool Nakyvissa, const QString& Teksti, TColor Vari) {
  if (!FHuomautus || !FHuomTapla) return;
  if (Vari != PlEiVaria) FTaplaVari = Vari;
  if (!Teksti.isEmpty()) FHuomautus->SetCaption(Teksti);
  FHuomautus->Font()->SetColor(FTaplaVari == VakriVarit().clResTunnistusError ? FTaplaVari : clBlack);
  FHuomautus->SetVisible(Nakyvissa);
  FHuomTapla->SetVisible(Nakyvissa);
  if (Nakyvissa) FHuomTapla->Invalidate();
}

// Draws with whatever FTaplaVari holds at that moment, which is why NaytaHuomautus invalidates the
// box after a change.
void TCustomPerusTietoEdit::PiirraTapla() {
  if (!FHuomTapla) return;
  TCanvas* c = FHuomTapla->Canvas();
  c->Brush()->SetColor(FTaplaVari);
  c->Pen()->SetColor(SkaalaaVari(FTaplaVari, 50));
  c->Ellipse(1, 1, 6, 6);
}

// ---- checks and messages

bool TCustomPerusTietoEdit::OlioOlemassa(TVakriBaseClass* Olio, bool Ilmoita) {
  // Looks the object up again by index in the current data. Its index is read from the object, so
  // Olio must be null or still alive.
  if (Olio && FKoulu && FKoulu->FindOlio(Olio->Idx(), 0)) return true;
  if (Ilmoita)
    ShowOptionMessage(LocText(3348, QStringLiteral("Muokkaamaasi tietoa ei enää löytynyt.#13#10Todennäköisesti toinen "
                                                   "käyttäjä on poistanut sen. Tietoja ei tallennettu.")),
                      LocText(3347, QStringLiteral("Virhe tallennettaessa")), nullptr, 0, false, PlIkoniInfo,
                      Screen->ActiveForm());
  return false;
}

void TCustomPerusTietoEdit::NaytaTuplaVirhe() {
  ShowOptionMessage(LocText(6581, QStringLiteral("Samanniminen tai samalla tunnisteella oleva tieto on jo olemassa.#13#10"
                                                 "Tietoja ei tallennettu.")),
                    LocText(128, QStringLiteral("Virhe tiedoissa")), nullptr, 0, false, PlIkoniVaroitus,
                    Screen->ActiveForm());
}

// An empty message means no error and returns true, so a check can return this call's result
// directly.
bool TCustomPerusTietoEdit::NaytaVirhe(const QString& Viesti, const QString& Otsikko) {
  if (Viesti.isEmpty()) return true;
  ShowOptionMessage(Viesti, Otsikko.isEmpty() ? LocText(3350, QStringLiteral("Virhe tunnistuksessa")) : Otsikko,
                    nullptr, 0, false, PlIkoniVaroitus, Screen->ActiveForm());
  return false;
}

// True means the identifier is taken. Classes are searched before resources, and without a school
// nothing counts as taken.
bool TCustomPerusTietoEdit::TunnisteVarattu(const QString& Tunniste, uint8_t, bool Hiljaa) {
  if (!FKoulu) return false;
  TVakriBaseClass* toinen = FKoulu->FindLuokka(Tunniste, QStringLiteral("-2"), QStringLiteral("-2"));
  if (!toinen) toinen = FKoulu->FindResurssi(Tunniste, 0);
  if (!toinen) return false;
  if (!Hiljaa) {
    ShowOptionMessage(
        QString(LocText(3361, QStringLiteral("Resurssia ei voitu lisätä, koska toisella resurssilla (%s) on jo sama "
                                             "tunniste.")))
            .replace(QLatin1String("%s"), toinen->LyhCaption()),
        LocText(3362, QStringLiteral("Resurssia ei voitu lisätä")), nullptr, 0, false, PlIkoniVaroitus,
        Screen->ActiveForm());
    // Opens the identifier dialog again, which comes back here if the next identifier is taken
    // too. The rounds end when the user gives a free one or cancels.
    MuutaTunnisteClick(nullptr);
  }
  return true;
}

QString TCustomPerusTietoEdit::MuodostaTunniste(const QString& Teksti, uint8_t PerusTyyppi) const {
  // Type 3, customer number 120 and the text "Pallo" give "#3/120/Pallo". The typed text is filled
  // in last, so a "%1" inside it is not taken for a placeholder.
  return QStringLiteral("#%1/%2/%3").arg(PerusTyyppi).arg(FKoulu ? FKoulu->AsiakasNro() : 0).arg(Teksti);
}

void TCustomPerusTietoEdit::TunnisteNimesta(TCaptionControl* Sender) {
  // FMuutaID is enabled when one existing object is open, and that object's identifier must not
  // follow its name. LisaaTieto disables the button, so here a new record gets through.
  if (!Sender || !FTunniste || !FMuutaID || FMuutaID->Enabled()) return;
  FTunniste->SetDataText(MuodostaTunniste(Sender->Text(), FListaCtrl ? FListaCtrl->PerusTyyppi() : 0));
}

// A typed comma is swallowed, not turned into a point. Any other key, including the null key from
// KenttaMuuttui, replaces commas already in the text.
void TCustomPerusTietoEdit::DesimaaliKeyPress(TObject* Sender, QChar& Key) {
  if (Key == QLatin1Char(',')) {
    Key = QChar(0);
    return;
  }
  auto* e = dynamic_cast<TQuorEdit*>(Sender);
  if (!e) return;
  const QString t = e->Text();
  if (!t.contains(QLatin1Char(','))) return;
  const int kohta = e->SelStart();
  QString uusi = t;
  uusi.replace(QLatin1Char(','), QLatin1Char('.'));
  e->SetText(uusi);
  // One character replaces one, so the old caret position still fits.
  e->SetSelStart(kohta);
}

// ---- selection by identifier or index

void TCustomPerusTietoEdit::ValitseTunnisteella(const QString& Tunnistus, uint8_t Tyyppi) {
  // An empty identifier leaves the selection alone, while an identifier that is not found passes
  // null to the grid.
  if (Tunnistus.isEmpty() || !FKoulu || !FListaCtrl) return;
  TVakriBaseClass* o = nullptr;
  switch (Tyyppi) {
    case vakrityyppi::Luokka: o = FKoulu->FindLuokka(Tunnistus, QStringLiteral("-2"), QStringLiteral("-2")); break;
    case vakrityyppi::SijoitusTyyppi: o = FKoulu->FindSijoitustyyppi(Tunnistus, nullptr); break;
    case vakrityyppi::Projekti: o = FKoulu->FindProjekti(Tunnistus); break;
    case vakrityyppi::TALaji: o = FKoulu->FindTALaji(Tunnistus); break;
    case vakrityyppi::Kurssi: o = FKoulu->FindKurssi(Tunnistus); break;
    case vakrityyppi::KurssiTyyppi: o = FKoulu->FindKurssityyppi(Tunnistus, nullptr); break;
    default: o = FKoulu->FindResurssi(Tunnistus, Tyyppi); break;
  }
  FListaCtrl->SetSelectedOlio(o);
}

void TCustomPerusTietoEdit::ValitseIndekseilla(const QByteArray& Indeksit) {
  if (!FListaCtrl || !FKoulu) return;
  // The list from FindOliot is released here.
  std::unique_ptr<TSafeTList> oliot(FKoulu->FindOliot(Indeksit, 0));
  FListaCtrl->SetValitutOliot(oliot.get());
  // Setting the grid's selection this way does not raise its click, so the panel's copy is updated
  // by hand. It is read back from the grid, not from the list given to it. FValittuOlio is not
  // changed.
  OtaValitut(FListaCtrl->ValitutOliot());
}

// Keeps the selection twice: the plain list for callers, and references that know when their
// object has been deleted. Both must hold the same items in the same order. Do not pass
// FValitutOliot itself, since it is emptied first.
void TCustomPerusTietoEdit::OtaValitut(const TSafeTList* Lista) {
  FValitutOliot->Clear();
  FValitutViitteet.clear();
  if (!Lista) return;
  FValitutOliot->CopyFrom(*Lista);
  FValitutViitteet.reserve(static_cast<size_t>(Lista->Count()));
  for (int i = 0; i < Lista->Count(); ++i) {
    void* item = Lista->Items(i);
    auto* olio = dynamic_cast<TVakriBaseClass*>(static_cast<TObject*>(item));
    FValitutViitteet.push_back({item, TVakriViite<TVakriBaseClass>(olio)});
  }
}

// Although const, this first drops objects deleted since the selection was made: of A, B and C
// with B gone, A and C remain. The deleted object's pointer is never followed. The list stays the
// panel's, so the caller must not delete it.
TSafeTList* TCustomPerusTietoEdit::ValitutOliot() const {
  const auto poissa = [](const TValittu& v) { return v.Olio.Poistunut(); };
  if (std::any_of(FValitutViitteet.begin(), FValitutViitteet.end(), poissa)) {
    FValitutViitteet.erase(std::remove_if(FValitutViitteet.begin(), FValitutViitteet.end(), poissa),
                           FValitutViitteet.end());
    FValitutOliot->Clear();
    for (const TValittu& v : FValitutViitteet) FValitutOliot->Add(v.Item);
  }
  return FValitutOliot.get();
}

// ---- pick lists

namespace {

// A list of neither class, or a null one, is passed over and the hits are dropped.
void PlAsetaLista(TQuorComboBox* Lista, TPikaHakuOsumat Osumat) {
  if (auto* n = dynamic_cast<TQuorNimiListaBox*>(Lista))
    n->OrigList = std::move(Osumat);
  else if (auto* f = dynamic_cast<TQuorFreeNimiListaBox*>(Lista))
    f->OrigList = std::move(Osumat);
}

}  // namespace

// Each row carries the object's index, so a choice leads back to the object. Sorting uses the
// school's own comparison when there is one. With Vapauta the list is deleted here and the caller
// must not use it again.
void TCustomPerusTietoEdit::TaytaNimiLista(TQuorComboBox* Lista, TSafeTList* Oliot, bool Vapauta) {
  std::vector<TVakriBaseClass*> v;
  for (int i = 0; Oliot && i < Oliot->Count(); ++i)
    if (TVakriBaseClass* o = PlOlio(Oliot->Items(i))) v.push_back(o);
  TVakriKoulu* k = FKoulu;
  std::stable_sort(v.begin(), v.end(), [k](TVakriBaseClass* A, TVakriBaseClass* B) {
    return k ? k->CompareLongCaption(VakriItem(A), VakriItem(B)) < 0 : A->LongCaption() < B->LongCaption();
  });
  TPikaHakuOsumat osumat;
  for (TVakriBaseClass* o : v) osumat.push_back({static_cast<int32_t>(o->Idx()), o->LongCaption()});
  PlAsetaLista(Lista, std::move(osumat));
  if (Vapauta) delete Oliot;
}

void TCustomPerusTietoEdit::TaytaTekstiLista(TQuorComboBox* Lista, TSafeStringList* Tekstit, bool Vapauta) {
  QStringList v;
  for (int i = 0; Tekstit && i < Tekstit->Count(); ++i) v.push_back(Tekstit->Strings(i));
  TVakriKoulu* k = FKoulu;
  std::stable_sort(v.begin(), v.end(), [k](const QString& A, const QString& B) {
    return k ? k->CompareString(A, B) < 0 : A < B;
  });
  TPikaHakuOsumat osumat;
  // The number is the position after sorting: "b", "a" become a = 0 and b = 1. It cannot be used
  // as an index into Tekstit.
  for (int i = 0; i < v.size(); ++i) osumat.push_back({i, v[i]});
  PlAsetaLista(Lista, std::move(osumat));
  if (Vapauta) delete Tekstit;
}

// Offers the types allowed for Tyyppi, plus the current one even if it is not allowed. With
// Nykyinen 7 and type 7 not allowed, 7 is listed and highlighted, while other disallowed types are
// left out.
void TCustomPerusTietoEdit::TaytaTyypitysLista(TQuorComboBox* Lista, TSafeTList* Tyypitykset, int Tyyppi,
                                               int Nykyinen) {
  TSafeTList kelpaavat;
  std::vector<int32_t> korostetut;
  for (int i = 0; Tyypitykset && i < Tyypitykset->Count(); ++i) {
    auto* t = dynamic_cast<TVakriTyypitys*>(PlOlio(Tyypitykset->Items(i)));
    if (!t) continue;
    const bool sallittu = t->Sallittu(Tyyppi);
    if (!sallittu && static_cast<int>(t->Idx()) != Nykyinen) continue;
    kelpaavat.Add(VakriItem(t));
    if (!sallittu) korostetut.push_back(static_cast<int32_t>(t->Idx()));
  }
  if (Lista) Lista->SetHighLightLines(korostetut);
  // Must be false: kelpaavat is a local variable and cannot be deleted by the callee.
  TaytaNimiLista(Lista, &kelpaavat, false);
}

// ---- the identifier

void TCustomPerusTietoEdit::MuutaTunnisteClick(TObject*) {
  // Only resources have this dialog; with another kind of object or none selected, nothing
  // happens.
  auto* res = dynamic_cast<TResurssi*>(FValittuOlio.get());
  if (!res) return;
  auto dlg = std::make_unique<TSyottoApuForm>(nullptr);
  CenterForm(dlg.get(), FindParentForm(this));
  dlg->SetTag(7);
  dlg->SetResurssi(res);
  if (dlg->ShowModal() == mrOk) {
    const QString uusi = dlg->Tunniste();
    const bool muuttunut = uusi != res->Tunnistus();
    const bool kortti = dlg->SelkarKorttiNro() > 0;
    if (muuttunut || kortti) {
      // An unchanged identifier skips the check, because the search would find the object itself.
      // That case gets here only when a card number was given, and the identifier is then sent
      // again as it was.
      if (!muuttunut || !TunnisteVarattu(uusi, FListaCtrl ? FListaCtrl->PerusTyyppi() : 0, false)) {
        TVakriMuutos m;
        m.SetMuutosIdx(res->Idx());
        m.AddMuutosText(24, uusi);
        if (kortti) m.AddMuutos(25, QByteArray::number(dlg->SelkarKorttiNro()));
        LahetaMuutokset(res->Koulu() ? res->Koulu() : FKoulu, m.MuutosBuf());
      }
      SetTiedot(true, true);
    }
  }
  // The dialog is released before the focus goes back to the grid.
  dlg.reset();
  if (FListaCtrl && FListaCtrl->CanFocus()) FListaCtrl->SetFocus();
}

// ---- change records

void TCustomPerusTietoEdit::IlmoitaHylatty(const QByteArray& Vastaus) {
  const QString syy = vakrikoodaus::KiellonSyy(Vastaus);
  QString viesti = LocText(3347, QStringLiteral("Virhe tallennettaessa"));
  if (!syy.isEmpty()) viesti += QStringLiteral("\r\n\r\n") + syy;
  ShowOptionMessage(viesti, LocText(3347, QStringLiteral("Virhe tallennettaessa")), nullptr, 0, false,
                    PlIkoniVaroitus, Screen->ActiveForm());
}

// False can also mean that there was nothing to send, no connection or no school; only a refused
// save shows a message.
bool TCustomPerusTietoEdit::LahetaMuutokset(TVakriKoulu* Koulu, const QByteArray& Buf) {
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (Buf.isEmpty() || !talk || !Koulu) return false;
  const bool ok = talk->SaveMuutokset(Koulu->KouluId(), Buf);
  // Read before the refresh, which could replace the last answer if it uses the same connection.
  const QByteArray vastaus = talk->ViimeisinVastaus();
  // Runs after a refused save too, so the panel shows what the server really holds.
  VakriUpdateNow();
  if (!ok) IlmoitaHylatty(vastaus);
  return ok;
}

bool TCustomPerusTietoEdit::LahetaMuutos(int Kentta, TVakriBaseClass* Olio, const QByteArray& Tieto) {
  if (!Olio || !Olio->Koulu()) return false;
  TVakriMuutos m;
  m.SetMuutosIdx(Olio->Idx());
  // The field number is narrowed to one byte and must stay within 0 to 255: 256 would be sent as
  // 0.
  m.AddMuutos(static_cast<uint8_t>(Kentta), Tieto);
  return LahetaMuutokset(Olio->Koulu(), m.MuutosBuf());
}

bool TCustomPerusTietoEdit::LahetaMuutosTeksti(int Kentta, TVakriBaseClass* Olio, const QString& Teksti) {
  return LahetaMuutos(Kentta, Olio, StrToRaw(Teksti));
}

// ---- panels with an info frame

TCaptionPerusTietoEdit::TCaptionPerusTietoEdit(TComponent* AOwner) : TCustomPerusTietoEdit(AOwner) {}

TCaptionPerusTietoEdit::~TCaptionPerusTietoEdit() {
  // The frame's areas paint the panels: the frame goes before them.
  TInfoCtrl* kehys = FInfoKehys;
  // Cleared first, so HandleAfterChange finds no frame to repaint during the deletion. The frame
  // and both panels are created without an owner, so nothing else is named to release them.
  FInfoKehys = nullptr;
  delete kehys;
  delete FTuntiKehys;
  FTuntiKehys = nullptr;
  delete FOptTunnit;
  FOptTunnit = nullptr;
}

// Fills the work list with the objects of LahdeLista whose type matches the grid's. It empties the
// list itself first, since an early return in Paivita can leave items in it.
uint32_t TCaptionPerusTietoEdit::HaeUudetTiedot() {
  TSafeTList* uudet = UudetTiedot();
  uudet->Clear();
  if (!Koulu() || !ListaCtrl()) return 0;
  const uint8_t tyyppi = ListaCtrl()->PerusTyyppi();
  TSafeTList* kaikki = LahdeLista();
  for (int i = 0; kaikki && i < kaikki->Count(); ++i)
    if (TVakriBaseClass* o = PlOlio(kaikki->Items(i)); o && o->Tyyppi() == tyyppi) uudet->Add(kaikki->Items(i));
  return static_cast<uint32_t>(uudet->Count());
}

// Resources are the default source; a panel for other objects supplies its own list here.
TSafeTList* TCaptionPerusTietoEdit::LahdeLista() { return Koulu() ? Koulu()->Resurssit() : nullptr; }

void TCaptionPerusTietoEdit::HandleAfterChange() {
  TCustomPerusTietoEdit::HandleAfterChange();
  if (FInfoKehys) FInfoKehys->RePaintInfot(true);
}

// Builds the frame once, and only if an info panel exists. Areas are numbered as they are added: a
// group gets the hours at 0 and the teachers' load at 1, a course only the hours, other types an
// empty frame. The panels take the school here, so it should be set before.
void TCaptionPerusTietoEdit::LuoInfoKehys(int OlioTyyppi) {
  FOlioTyyppi = OlioTyyppi;
  if (!InfoPanel() || FInfoKehys) return;
  FInfoKehys = new TInfoCtrl(nullptr);
  FInfoKehys->SetParent(InfoPanel());
  FInfoKehys->SetAlign(alClient);
  int alue = 0;
  if (OlioTyyppi == vakrityyppi::Ryhma || OlioTyyppi == vakrityyppi::Kurssi) {
    FTuntiKehys = new TOpetusTunnitPanel();
    FTuntiKehys->SetCaption(LocText(3360, QStringLiteral("Tuntikehys")));
    FTuntiKehys->SetLkAsteittain(true);
    FTuntiKehys->SetKoulu(Koulu());
    FTuntiKehys->SetHaetut(Koulu() ? Koulu()->Luokat() : nullptr);
    FInfoKehys->CreateInfoArea(QStringLiteral("Tuntikehys"));
    FInfoKehys->InfoArea(alue++)->SetPanel(FTuntiKehys);
  }
  if (OlioTyyppi == vakrityyppi::Ryhma) {
    FOptTunnit = new TOptVvtInfoPanel();
    FOptTunnit->SetCaption(LocText(3359, QStringLiteral("Opettajien kuormitus")));
    FOptTunnit->SetKoulu(Koulu());
    FOptTunnit->SetPalkit(Koulu() ? Koulu()->Palkit() : nullptr);
    FInfoKehys->CreateInfoArea(QStringLiteral("Opettajien kuormitus"));
    FInfoKehys->InfoArea(alue++)->SetPanel(FOptTunnit);
  }
  // Read before the first paint, so the panels appear at once with the user's settings.
  LueInfoMenuAsetukset();
  FInfoKehys->SetEditablePanels(true);
  FInfoKehys->RePaintInfot(true);
  FInfoKehys->ReKalusta();
}

// Each setting is one character in a string, counted from 1, where '1' means on. A string too
// short for a position leaves that setting as it is: for a group, "01" turns LkAsteittain on and
// leaves positions 3 to 8 alone.
void TCaptionPerusTietoEdit::LueInfoMenuAsetukset() {
  if (!Koulu()) return;
  const QByteArray s = Koulu()->PerusInfotMenuStr();
  auto lue = [&s](int Kohta, auto Aseta) {
    if (s.size() >= Kohta) Aseta(s[Kohta - 1] == '1');
  };
  if (FTuntiKehys) {
    if (FOlioTyyppi == vakrityyppi::Kurssi) lue(1, [this](bool B) { FTuntiKehys->SetLkAsteittain(B); });
    if (FOlioTyyppi == vakrityyppi::Ryhma) lue(2, [this](bool B) { FTuntiKehys->SetLkAsteittain(B); });
  }
  if (FOptTunnit) {
    lue(3, [this](bool B) { FOptTunnit->SetMyosNollat(B); });
    lue(4, [this](bool B) { FOptTunnit->SetKaikkiRivit(B); });
    lue(5, [this](bool B) { FOptTunnit->SetVainValittuJakso(B); });
    lue(6, [this](bool B) { FOptTunnit->SetMyosSijoitukset(B); });
    lue(7, [this](bool B) { FOptTunnit->SetMyosJaksottamattomat(B); });
    lue(8, [this](bool B) { FOptTunnit->SetVainOpetus(B); });
    // The selected period is not known at opening.
    FOptTunnit->SetVainValittuJakso(false);
  }
}

// Writes the settings back to the positions that LueInfoMenuAsetukset reads. It starts from the
// stored string, so positions belonging to panels not shown here keep their values. Padding to 10
// makes each written position exist.
void TCaptionPerusTietoEdit::InfoMenuAsetusSave() {
  if (!Koulu()) return;
  QByteArray s = Koulu()->PerusInfotMenuStr();
  while (s.size() < 10) s += '0';
  auto kirjoita = [&s](int Kohta, bool B) { s[Kohta - 1] = B ? '1' : '0'; };
  if (FTuntiKehys) kirjoita(FOlioTyyppi == vakrityyppi::Kurssi ? 1 : 2, FTuntiKehys->LkAsteittain());
  if (FOptTunnit) {
    kirjoita(3, FOptTunnit->MyosNollat());
    kirjoita(4, FOptTunnit->KaikkiRivit());
    kirjoita(5, FOptTunnit->VainValittuJakso());
    kirjoita(6, FOptTunnit->MyosSijoitukset());
    kirjoita(7, FOptTunnit->MyosJaksottamattomat());
    kirjoita(8, FOptTunnit->VainOpetus());
  }
  // Nothing is sent when nothing changed. A stored string shorter than 10 differs after the
  // padding and is sent even so.
  if (s == Koulu()->PerusInfotMenuStr()) return;
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (talk && talk->ChangeMenuAsetukset(Koulu(), s, 16)) VakriUpdateNow();
}
