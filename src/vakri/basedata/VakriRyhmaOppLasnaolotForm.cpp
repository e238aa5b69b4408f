/*
 * Edits which lessons of a group a student attends: a selected row means present. KeraaPalkit
 * fills two parallel lists, the rows and each row's group, and RivinPalkki resolves a row to the
 * object whose students are read and saved. ValitseOppilaanTunnit turns the model into a
 * selection, Eroja compares the two, and the enabled save button is the flag for unsaved changes.
 * TallennaLasnaolot sends the differences and may then offer to remove the student from the group.
 * Around model updates the object pointers are stored as indexes and looked up again.
 */
#include "vakri/basedata/VakriRyhmaOppLasnaolotForm.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/enhctrls.h"
#include "platform/ActnList.h"
#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Format.h"
#include "platform/Graphics.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "platform/StringList.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPalkkiNaytot.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriMuutokset.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/basedata/VakriPerustietoLista.h"
#include "vakri/editor/VakriEditoriForm.h"
#include "vakri/trays/VakriHaeForm.h"
#include "vakri/views/VakriPiirto.h"
#include "vakri/views/VakriTarkistukset.h"

namespace {

constexpr int LoIkoniKysymys = 32514;
constexpr int LoIkoniVaroitus = 32515;
constexpr int LoIkoniInfo = 32516;
// Messages call a group of this type other work instead of a group.
constexpr int LoTyyppiMuuTyo = 39;
// Set while AvaaOppilasLasnaolot runs, so that a second call made during the opening returns at
// once.
bool LoAvaamassa = false;

// Korkeus is already scaled by the caller, unlike the measures given to LoNappi and LoNuoli, which
// scale them themselves. Zero leaves the height alone, for a panel that fills the remaining space.
TPanel* LoPaneeli(TWinControl* Parent, TComponent* Owner, TAlign Align, int Korkeus) {
  auto* p = new TPanel(Owner);
  p->SetParent(Parent);
  if (Korkeus > 0) p->SetHeight(Korkeus);
  p->SetAlign(Align);
  p->SetBevelOuter(bvNone);
  p->SetCaption(QString());
  return p;
}

TButton* LoNappi(TWinControl* Parent, TComponent* Owner, const QString& Teksti, int X, int Y, int L, int K) {
  auto* b = new TButton(Owner);
  b->SetParent(Parent);
  b->SetCaption(Teksti);
  b->SetBounds(ScaleByDpi(X), ScaleByDpi(Y), ScaleByDpi(L), ScaleByDpi(K));
  return b;
}

TSpeedButton* LoNuoli(TWinControl* Parent, TComponent* Owner, const char* Kuva, int X) {
  auto* b = new TSpeedButton(Owner);
  b->SetParent(Parent);
  b->SetBounds(ScaleByDpi(X), ScaleByDpi(4), ScaleByDpi(22), ScaleByDpi(23));
  TBitmap g;
  g.LoadFromResourceName(QString::fromLatin1(Kuva));
  b->SetGlyph(g);
  return b;
}

// Without Isanta the item is created but joins no menu; the caller adds it to the main menu. A
// zero Pika means no shortcut.
TMenuItem* LoMenu(TComponent* Owner, TMenuItem* Isanta, const QString& Teksti, TNotifyEvent OnClick,
                  TShortCut Pika = 0) {
  auto* m = new TMenuItem(Owner);
  m->SetCaption(Teksti);
  if (Pika) m->SetShortCut(Pika);
  m->OnClick = std::move(OnClick);
  if (Isanta) Isanta->Add(m);
  return m;
}

// Gives null for a list item that is not a TPalkki, so callers test the result instead of the
// item's type.
TPalkki* LoPalkki(void* P) { return dynamic_cast<TPalkki*>(VakriOlio(P)); }

}  // namespace

// This choice and the next one outlive the window: FormShow reads them and FormClose writes them
// back, so the next window opens with the same view until the program ends.
bool& LasnaolotMyosSijoittamattomat() {
  static bool arvo = false;
  return arvo;
}

bool& LasnaolotNaytaKurssi() {
  static bool arvo = false;
  return arvo;
}

TRyhmaOppLasnaolotForm::TRyhmaOppLasnaolotForm(TComponent* AOwner) : TForm(AOwner) {
  SetCaption(QStringLiteral("Valitse.."));
  SetBorderIcons({biSystemMenu});
  SetClientWidth(ScaleByDpi(529));
  SetClientHeight(ScaleByDpi(412));
  Font()->SetName(QStringLiteral("Tahoma"));
  Font()->SetSize(8);

  YlaPaneeli = LoPaneeli(this, this, alTop, ScaleByDpi(31));
  Edellinen = LoNuoli(YlaPaneeli, this, "NUOLIEDELLINEN", 4);
  Edellinen->OnClick = [this](TObject* S) { EdellinenClick(S); };
  Seuraava = LoNuoli(YlaPaneeli, this, "NUOLISEURAAVA", 27);
  Seuraava->OnClick = [this](TObject* S) { SeuraavaClick(S); };
  NimiCombo = new TNumComboBox(this);
  NimiCombo->SetParent(YlaPaneeli);
  NimiCombo->SetStyle(csDropDownList);
  NimiCombo->SetDropDownCount(30);
  NimiCombo->SetBounds(ScaleByDpi(54), ScaleByDpi(5), ClientWidth() - ScaleByDpi(58), ScaleByDpi(21));
  NimiCombo->SetAnchors({akLeft, akTop, akRight});
  NimiCombo->OnChange = [this](TObject* S) { NimiComboChange(S); };

  AlaPaneeli = LoPaneeli(this, this, alBottom, ScaleByDpi(54));
  MyosSijoittamattomat = new TCheckBox(this);
  MyosSijoittamattomat->SetParent(AlaPaneeli);
  MyosSijoittamattomat->SetBounds(ScaleByDpi(8), ScaleByDpi(2), ScaleByDpi(400), ScaleByDpi(17));
  MyosSijoittamattomat->SetCaption(QStringLiteral("Näytä myös sijoittamattomat tunnit"));
  MyosSijoittamattomat->OnClick = [this](TObject*) {
    // FormShow sets the box in code, and that must not start a rebuild, so clicks count only after
    // the first showing is done.
    if (FInitDone) Paivita(true);
  };
  TallennaJaSulje = LoNappi(AlaPaneeli, this, QStringLiteral("Tallenna ja poistu"), 8, 23, 120, 25);
  TallennaJaSulje->OnClick = [this](TObject* S) { TallennaJaSuljeClick(S); };
  Tallenna = LoNappi(AlaPaneeli, this, QStringLiteral("Tallenna"), 134, 23, 90, 25);
  Tallenna->OnClick = [this](TObject* S) { TallennaClick(S); };
  Sulje = LoNappi(AlaPaneeli, this, QStringLiteral("Sulje"), 0, 23, 90, 25);
  Sulje->SetLeft(ClientWidth() - ScaleByDpi(98));
  Sulje->SetAnchors({akRight, akTop});
  Sulje->OnClick = [this](TObject* S) { SuljeClick(S); };

  TyoPaneeli = LoPaneeli(this, this, alClient, 0);
  // Margins left and right only: the grid meets the strips above and below.
  TyoPaneeli->Margins().SetMargins(ScaleByDpi(3), 0, ScaleByDpi(3), 0);
  TyoPaneeli->SetAlignWithMargins(true);

  Actions = new TActionList(this);
  Save = new TAction(this);
  Save->SetCaption(QStringLiteral("Save"));
  Save->SetShortCut(::ShortCut('S', {ssCtrl}));
  Save->SetActionList(Actions);
  Save->OnExecute = [this](TObject* S) { SaveExecute(S); };
  // Both actions share SaveExecute, which tells them apart by the sender.
  SaveAndExit = new TAction(this);
  SaveAndExit->SetCaption(QStringLiteral("SaveAndExit"));
  SaveAndExit->SetShortCut(::ShortCut('S', {ssCtrl, ssShift}));
  SaveAndExit->SetActionList(Actions);
  SaveAndExit->OnExecute = [this](TObject* S) { SaveExecute(S); };

  MainMenu = new TMainMenu(this);
  // The handler reads ToiminnotMenu when the menu opens. Passing its value here would not work,
  // because the member is assigned only after LoMenu returns.
  ToiminnotMenu = LoMenu(this, nullptr, QStringLiteral("Toiminnot"), [this](TObject*) { MenuOpening(ToiminnotMenu); });
  MainMenu->Items()->Add(ToiminnotMenu);
  // The items take their keys only while enabled, as the save buttons are
  // (AsetaNapit); otherwise the keys go to the actions.
  TallennaMenu = LoMenu(this, ToiminnotMenu, QStringLiteral("Tallenna"), [this](TObject* S) { TallennaClick(S); },
                        ::ShortCut('S', {ssCtrl}));
  TallennaJaSuljeMenu = LoMenu(this, ToiminnotMenu, QStringLiteral("Tallenna ja poistu"),
                               [this](TObject* S) { TallennaJaSuljeClick(S); }, ::ShortCut('S', {ssCtrl, ssShift}));
  LoMenu(this, ToiminnotMenu, QStringLiteral("-"), nullptr);
  SuljeMenu = LoMenu(this, ToiminnotMenu, QStringLiteral("Sulje"), [this](TObject* S) { SuljeClick(S); });
  AsetuksetMenu = LoMenu(this, nullptr, QStringLiteral("Asetukset"), [this](TObject*) { MenuOpening(AsetuksetMenu); });
  MainMenu->Items()->Add(AsetuksetMenu);
  NaytaKurssiMenu = LoMenu(this, AsetuksetMenu, QStringLiteral("Näytä kurssin kaikkien ryhmien tunnit"),
                           [this](TObject*) { Paivita(true); });
  // The item switches its own check mark before its handler runs, so Paivita already sees the new
  // state.
  NaytaKurssiMenu->SetAutoCheck(true);
  LisatoiminnotMenu =
      LoMenu(this, nullptr, QStringLiteral("Lisätoiminnot"), [this](TObject*) { MenuOpening(LisatoiminnotMenu); });
  MainMenu->Items()->Add(LisatoiminnotMenu);
  KopioiKaikkiMenu = LoMenu(this, LisatoiminnotMenu, QStringLiteral("Kopioi läsnäolot ryhmän kaikille opiskelijoille"),
                            [this](TObject* S) { KopioiMenuClick(S); }, ::ShortCut('V', {ssCtrl, ssShift}));
  KopioiMenu = LoMenu(this, LisatoiminnotMenu, QStringLiteral("Valitse opiskelijat, joille läsnäolot kopioidaan..."),
                      [this](TObject* S) { KopioiMenuClick(S); }, ::ShortCut('C', {ssCtrl, ssShift}));
  SetMenu(MainMenu);
  // Needs both the buttons and the menu items, so it can run only after all four exist.
  AsetaNapit(false);

  // FormCreate
  FRyhmat = std::make_unique<TSafeTList>();
  FPalkit = std::make_unique<TSafeTList>();
  if (VakriUpdateTimer()) {
    FUpdateOlio = VakriUpdateTimer()->AddUpdateOlio(this);
    FUpdateOlio->OnBeforeChange = [this](TObject* S) { HandleBeforeChange(S); };
    FUpdateOlio->OnAfterChange = [this](TObject* S) { HandleAfterChange(S); };
  }
  FLista = new TValitsePalkitLasnaoloTiedotCtrl(this);
  FLista->SetParent(TyoPaneeli);
  FLista->SetAlign(alClient);
  FLista->SetOwnerForm(this);
  FLista->OnClick = [this](TObject* S) { TarkistaMuutokset(S); };
  // Finds a row's group by its position, which works only while FPalkit and FRyhmat have the same
  // length and order.
  FLista->OnGetSelectedAliOlio = [this](TObject* Olio) -> TVakriBaseClass* {
    const int i = FPalkit->IndexOf(Olio);
    return i >= 0 && i < FRyhmat->Count() ? VakriOlio(FRyhmat->Items(i)) : nullptr;
  };
  if (THeaderControl* h = FLista->Header()) h->SetImages(CreateSortImageList(FLista));
  Constraints().SetMinWidth(ScaleByDpi(350));
  Constraints().SetMinHeight(ScaleByDpi(250));
  OnShow = [this](TObject*) { FormShow(); };
  OnClose = [this](TObject*, TCloseAction& A) { FormClose(A); };
}

// Clears the opener's pointer, but only if it still points to this window, since a newer window
// may have taken the field over.
TRyhmaOppLasnaolotForm::~TRyhmaOppLasnaolotForm() {
  if (FHaltija && *FHaltija == this) *FHaltija = nullptr;
  if (VakriUpdateTimer()) VakriUpdateTimer()->FreeUpdateOlio(this);
  TCustomForm* isanta = PopupParent();
  // The grid is deleted here because its callback reads FPalkit and FRyhmat. Left to the base
  // class, it would be freed only after these members are gone.
  delete FLista;
  FLista = nullptr;
  if (isanta) isanta->BringToFront();
}

// The enabled state is also the record of unsaved changes: KysyTallennetaanko, KopioiMenuClick and
// HandleAfterChange read it from the save button. Turning it off therefore means there is nothing
// left to save.
void TRyhmaOppLasnaolotForm::AsetaNapit(bool Paalla) {
  Tallenna->SetEnabled(Paalla);
  TallennaJaSulje->SetEnabled(Paalla);
  TallennaMenu->SetEnabled(Paalla);
  TallennaJaSuljeMenu->SetEnabled(Paalla);
}

// The tag decides what closing does in FormClose: with 7 the window is freed, and with 77 and a
// parent it is only hidden for later use.
void TRyhmaOppLasnaolotForm::SetParentForm(TCustomForm* Value) {
  SetPopupMode(pmExplicit);
  SetPopupParent(Value);
  SetTag(Value ? 77 : 7);
}

// Used when a new window replaces this one. The old window is marked to free itself on closing,
// and the new one gets its parent.
TCustomForm* TRyhmaOppLasnaolotForm::ChangeParentForm() {
  SetTag(7);
  return PopupParent();
}

void TRyhmaOppLasnaolotForm::SetRyhma(TRyhma* Value) {
  if (Value == FRyhma) return;
  // Asked while FRyhma and the rows still belong to the old group, because the save uses both.
  KysyTallennetaanko(rqYesNo);
  FRyhma = Value;
  FRyhmaIdx = Value ? Value->Idx() : 0;
  if (!Value) return;
  FLista->SetKoulu(Value->Koulu());
  TKestoMoodi m;
  m.Include(Value->IsLahiopetus() ? Tuntimaarat : Opetustuokiot).Include(JaksottamattaSumma);
  FLista->SetKestoMode(m);
}

// Takes the student only if the current group has them, so SetRyhma must be called first. Suppose
// the group holds A and B and A is current: asking for C keeps A, but if A is not in the group
// either, the choice becomes empty. A null student is ignored.
void TRyhmaOppLasnaolotForm::SetOppilas(TOppilas* Value) {
  if (!Value || Value == FOppilas) return;
  KysyTallennetaanko(rqYesNo);
  if (FRyhma) {
    if (FRyhma->OppilasExists(Value))
      FOppilas = Value;
    else if (FOppilas && !FRyhma->OppilasExists(FOppilas))
      FOppilas = nullptr;
  }
  FOppilasIdx = FOppilas ? static_cast<int32_t>(FOppilas->Idx()) : 0;
  FLista->SetSelectedOppilas(FOppilas);
}

// ---- rows

TPalkki* TRyhmaOppLasnaolotForm::RivinPalkki(int Rivi) const {
  // Finds the object that carries the students of a row: the one for the row's own group or, when
  // the whole course is shown, the one for the course. A null result means the row has no
  // attendance to compare, and callers skip it.
  if (Rivi < 0 || Rivi >= FPalkit->Count()) return nullptr;
  TPalkki* rivi = LoPalkki(FPalkit->Items(Rivi));
  auto* ryhma = dynamic_cast<TRyhma*>(VakriOlio(FRyhmat->Items(Rivi)));
  if (!rivi || !ryhma) return nullptr;
  TPalkki* p = rivi->EtsittavaPalkki(ryhma, 0);
  if (!p && ryhma->Kurssi() && NaytaKurssiMenu->Checked()) p = rivi->EtsittavaPalkki(ryhma->Kurssi(), 0);
  return p;
}

bool TRyhmaOppLasnaolotForm::Lasna(TPalkki* Palkki) const {
  // Absent is also the answer when there is no row object or no student.
  return Palkki && FOppilas && Palkki->OppilasExists(FOppilas, false, thVakriUser, true);
}

void TRyhmaOppLasnaolotForm::KeraaPalkit() {
  // Rebuilds the rows and their groups from the model. The selection is not touched here; Paivita
  // decides whether it is renewed.
  FPalkit->Clear();
  FRyhmat->Clear();
  if (!FRyhma) return;
  const bool myos = MyosSijoittamattomat->Checked();
  auto lisaa = [this](TPalkki* P, TRyhma* R) {
    // A row reached through several groups is listed once, under the first of them. FRyhma is
    // searched first, so its own rows stay with it.
    if (FPalkit->IndexOf(VakriItem(P)) >= 0) return;
    // Finds the place by the school's order; equal rows stay in the order they came. Both lists
    // get the new entry at the same index, which keeps them parallel.
    int i = 0;
    while (i < FPalkit->Count() && FKoulu && FKoulu->CompareRyhmanPalkit(FPalkit->Items(i), VakriItem(P)) <= 0) ++i;
    FPalkit->Insert(i, VakriItem(P));
    FRyhmat->Insert(i, VakriItem(R));
  };
  std::vector<TRyhma*> ryhmat{FRyhma};
  if (NaytaKurssiMenu->Checked() && FRyhma->Kurssi())
    for (int i = 0; i < FRyhma->Kurssi()->Ryhmat()->Count(); ++i)
      if (auto* r = dynamic_cast<TRyhma*>(VakriOlio(FRyhma->Kurssi()->Ryhmat()->Items(i))); r && r != FRyhma)
        ryhmat.push_back(r);
  for (TRyhma* r : ryhmat)
    for (int i = 0; i < r->Palkit()->Count(); ++i) {
      TPalkki* p = LoPalkki(r->Palkit()->Items(i));
      if (!p) continue;
      p = p->FirstPalkki();
      if (!p) continue;
      // Here the lesson itself is listed only when unplaced ones are wanted, and its virtual
      // placements are looked at one by one. Take a lesson with two of them, one passing
      // IsVirtSijoitus: the box unticked gives one row, ticked it gives three.
      if (p->Tarjotin() || MurtoIsZero(p->Vvt())) {
        if (myos) lisaa(p, r);
        std::unique_ptr<TSafeTList> virt = p->HaeVirtuaaliSijoitukset();
        for (int v = 0; virt && v < virt->Count(); ++v) {
          TPalkki* vp = LoPalkki(virt->Items(v));
          if (vp && (myos || vp->IsVirtSijoitus())) lisaa(vp, r);
        }
      } else if (p->IsSijoitus() || myos) {
        lisaa(p, r);
      }
    }
  FLista->SetSelectedOppilas(FOppilas);
  // The rows' groups, each row's own found through OnGetSelectedAliOlio.
  FLista->SetSelectedAliOlio(FRyhmat.get());
}

void TRyhmaOppLasnaolotForm::TaytaOppilaat() {
  NimiCombo->Clear();
  SetCaption(FRyhma ? LocText(10190, QStringLiteral("Opiskelijoiden läsnäolot tunneilla")) + QStringLiteral(":  ") +
                          FRyhma->Caption()
                    : LocText(10190, QStringLiteral("Opiskelijoiden läsnäolot tunneilla")));
  // The group's student list can have empty places or the same student twice, so each is collected
  // once before sorting.
  TSafeTList opp;
  for (int i = 0; FRyhma && i < FRyhma->OppCount(false); ++i)
    if (TOppilas* o = FRyhma->GetOppilas(i); o && opp.IndexOf(VakriItem(o)) < 0) opp.Add(VakriItem(o));
  std::vector<TOppilas*> lista;
  for (int i = 0; i < opp.Count(); ++i) lista.push_back(static_cast<TOppilas*>(VakriOlio(opp.Items(i))));
  if (FKoulu)
    std::stable_sort(lista.begin(), lista.end(), [this](TOppilas* a, TOppilas* b) {
      return FKoulu->CompareLongCaption(VakriItem(a), VakriItem(b)) < 0;
    });
  int valittu = -1;
  for (TOppilas* o : lista) {
    const int i = NimiCombo->AddItem(o->LongCaption(), static_cast<int32_t>(o->Idx()));
    if (o == FOppilas) valittu = i;
  }
  const bool on = !lista.empty();
  Edellinen->SetEnabled(on);
  Seuraava->SetEnabled(on);
  NimiCombo->SetEnabled(on);
  // Marking needs both a student and the user's right. TarkistaMuutokset checks this flag too and
  // undoes a click made without it.
  FValintaSallittu = on && VakriUser() && VakriUser()->Sallittu(4);
  if (FLista->ValintaEnabled() != FValintaSallittu) FLista->SetValintaEnabled(FValintaSallittu);
  if (on) {
    // If the current student is still listed, only the combo is set and the row selection is left
    // alone, which keeps unsaved marks during an update. Otherwise the first student is taken
    // through NimiComboChange, which also loads their rows.
    if (valittu >= 0) {
      NimiCombo->SetItemIndex(valittu);
    } else {
      NimiCombo->SetItemIndex(0);
      NimiComboChange(nullptr);
    }
  } else if (FRyhma) {
    FOppilas = nullptr;
    FOppilasIdx = 0;
    FLista->SetSelectedOppilas(nullptr);
    // The number -1 marks a text that is not a student; NimiComboChange stops at numbers of zero
    // or less.
    NimiCombo->AddItem(QStringLiteral("(") + LocText(8212, QStringLiteral("Ei opiskelijoita")) + QStringLiteral(")"), -1);
    NimiCombo->SetItemIndex(0);
  }
}

// Replaces the selection with the attendance stored in the model, so unsaved marks are lost.
// Callers must have asked about them first. Without a student the selection becomes empty.
void TRyhmaOppLasnaolotForm::ValitseOppilaanTunnit() {
  TSafeTList valitut;
  for (int i = 0; FOppilas && i < FPalkit->Count(); ++i)
    if (Lasna(RivinPalkki(i))) valitut.Add(FPalkit->Items(i));
  FLista->SetValitutOliot(&valitut);
  FLista->Invalidate();
}

// With Uusi the user is asked about unsaved marks and the selection is read again from the model;
// without it the marks stay. The question comes first, because the save needs the rows as they
// were when they were marked.
void TRyhmaOppLasnaolotForm::Paivita(bool Uusi) {
  if (Uusi) KysyTallennetaanko(rqYesNo);
  KeraaPalkit();
  FLista->SetNakyvaLista(FPalkit.get());
  TaytaOppilaat();
  if (Uusi) ValitseOppilaanTunnit();
  FLista->Invalidate();
}

bool TRyhmaOppLasnaolotForm::Eroja() const {
  if (!FOppilas) return false;
  TSafeTList* valitut = FLista->ValitutOliot();
  for (int i = 0; i < FPalkit->Count(); ++i) {
    TPalkki* p = RivinPalkki(i);
    // A row differs when it is selected but the student is absent, or the other way round. If the
    // student attends rows 1 and 2 and rows 1 and 3 are selected, row 2 already settles the
    // answer.
    if (p && (valitut->IndexOf(FPalkit->Items(i)) >= 0) != Lasna(p)) return true;
  }
  return false;
}

void TRyhmaOppLasnaolotForm::TarkistaMuutokset(TObject*) {
  if (!FValintaSallittu && FOppilas) {
    // Without the right the selection stays the student's attendance.
    ValitseOppilaanTunnit();
    return;
  }
  // Compared afresh after each click, so putting a mark back as it was disables the save buttons
  // again.
  if (FOppilas) AsetaNapit(Eroja());
}

// ---- student choice

void TRyhmaOppLasnaolotForm::NimiComboChange(TObject*) {
  const int i = NimiCombo->ItemIndex();
  if (i < 0) return;
  // The number is read before the question, as the save may refill the combo and move the items.
  // FOppilas is still the previous student at that point, so the marks are saved for the right
  // person.
  const int32_t nro = NimiCombo->GetNum(i);
  KysyTallennetaanko(rqYesNo);
  // The save may have rebuilt the list (a removal from the group): the
  // item is found again by its number.
  int j = -1;
  for (int k = 0; k < NimiCombo->Items()->Count() && j < 0; ++k)
    if (NimiCombo->GetNum(k) == nro) j = k;
  if (j < 0) return;
  NimiCombo->SetItemIndex(j);
  if (nro <= 0 || !FKoulu) return;
  // SetOppilas asks about saving too, but the question above has been answered by now and the save
  // button is off, so the user sees it once.
  SetOppilas(dynamic_cast<TOppilas*>(FKoulu->FindOlio(static_cast<uint32_t>(nro), vakrityyppi::Oppilas)));
  ValitseOppilaanTunnit();
}

void TRyhmaOppLasnaolotForm::EdellinenClick(TObject*) {
  const int n = NimiCombo->Items()->Count();
  if (n == 0) return;
  // Goes round from the first student to the last; with five students, index 0 leads to 4. Having
  // nothing selected also leads to the last.
  NimiCombo->SetItemIndex(NimiCombo->ItemIndex() <= 0 ? n - 1 : NimiCombo->ItemIndex() - 1);
  NimiComboChange(nullptr);
}

void TRyhmaOppLasnaolotForm::SeuraavaClick(TObject*) {
  const int n = NimiCombo->Items()->Count();
  if (n == 0) return;
  NimiCombo->SetItemIndex(NimiCombo->ItemIndex() >= n - 1 ? 0 : NimiCombo->ItemIndex() + 1);
  NimiComboChange(nullptr);
}

// ---- saving

int TRyhmaOppLasnaolotForm::KysyTallennetaanko(int Napit) {
  // Returns 0 without asking when there is nothing to save. An answer of zero or more saves, and
  // -2 is a cancel that leaves the changes pending. Other negative answers give the changes up.
  // FormClose alone offers the cancel choice, because the other callers ignore the result and
  // carry on.
  if (!Tallenna->Enabled() || !FRyhma || !FOppilas) return 0;
  const QString viesti =
      LocText(10234, QStringLiteral("Haluatko tallentaa opiskelijan läsnäoloihin tehdyt muutokset?")) +
      QStringLiteral("\r\n\r\n") +
      (FRyhma->Tyyppi() == LoTyyppiMuuTyo ? LocText(3454, QStringLiteral("Muu työ")) : LocText(42, QStringLiteral("Ryhmä"))) +
      QStringLiteral(": ") + FRyhma->Caption() + QStringLiteral("\r\n") + LocText(33, QStringLiteral("Opiskelija")) +
      QStringLiteral(": ") + FOppilas->Caption();
  const int vastaus = OptionRequest(viesti, LocText(36, QStringLiteral("Tallennetaanko?")), nullptr, 0, Napit, false,
                                    LoIkoniKysymys, Screen->ActiveForm());
  if (vastaus >= 0) TallennaClick(nullptr);
  if (vastaus != -2) AsetaNapit(false);
  return vastaus;
}

void TRyhmaOppLasnaolotForm::TallennaClick(TObject*) {
  // Turned off before sending, so that an update arriving during the save does not find the flag
  // on and ask about the same changes again.
  AsetaNapit(false);
  TallennaLasnaolot(FOppilas);
}

// Makes the attendance of Opp match the rows selected in the grid. Opp need not be the student on
// show: Kopioi uses this to give the same selection to others.
void TRyhmaOppLasnaolotForm::TallennaLasnaolot(TOppilas* Opp) {
  if (!FRyhma || !Opp || !FKoulu) return;
  // The send below can bring in an update that deletes the student. This reference is read again
  // afterwards, where the plain pointer could be dangling.
  TVakriViite<TOppilas> oppilas(Opp);
  TSafeTList* valitut = FLista->ValitutOliot();
  VakriSetSilentMode(true);
  try {
    // One record: its headers carry over, so a plain row after a virtual
    // one must set the link back to 0.
    TVakriMuutos m;
    for (int i = 0; i < FPalkit->Count(); ++i) {
      TPalkki* p = RivinPalkki(i);
      if (!p) continue;
      const bool valittu = valitut->IndexOf(FPalkit->Items(i)) >= 0;
      // Rows that already match are left out, so running this again on an unchanged student sends
      // nothing.
      if (valittu == p->OppilasExists(Opp, false, thVakriUser, true)) continue;
      // The change carries the lesson's whole new student list, not just the added or removed one,
      // so it starts from the present list. A missing list counts as empty.
      std::unique_ptr<TSafeTList> lista = p->GetOppilaat();
      if (!lista) lista = std::make_unique<TSafeTList>();
      if (valittu) {
        if (lista->IndexOf(VakriItem(Opp)) < 0) {
          int k = 0;
          // The list is in the order of type and caption.
          while (k < lista->Count() && FKoulu->CompareResurssiTyyppiCaption(lista->Items(k), VakriItem(Opp)) <= 0) ++k;
          lista->Insert(k, VakriItem(Opp));
        }
      } else {
        lista->Remove(VakriItem(Opp));
      }
      TPalkki* rivi = LoPalkki(FPalkit->Items(i));
      m.SetVirtualLinkIdx(rivi && rivi->IsVirtSijoitus() ? rivi->Idx() : 0);
      m.SetMuutosIdx(p->Idx());
      m.AddMuutos(49, OlioListaIdxBuf(lista.get()));
    }
    if (m.MuutosCount() > 0) TCustomPerusTietoEdit::LahetaMuutokset(FKoulu, m.MuutosBuf());
  } catch (...) {
    VakriSetSilentMode(false);
    throw;
  }
  // Silent mode is ended on both paths, here and in the handler above, so an exception does not
  // leave it on.
  VakriSetSilentMode(false);
  // The save's own update may have taken the student or the group away.
  if (TOppilas* o = oppilas.get(); o && FRyhma) TarjoaPoisto(o);
}

// Offers to take the student out of a group in which no lesson has them any more. With the course
// view on, each of the course's groups is checked and asked about separately.
void TRyhmaOppLasnaolotForm::TarjoaPoisto(TOppilas* Opp) {
  if (!FRyhma || !Opp) return;
  std::vector<TRyhma*> ryhmat{FRyhma};
  if (NaytaKurssiMenu->Checked() && FRyhma->Kurssi())
    for (int i = 0; i < FRyhma->Kurssi()->Ryhmat()->Count(); ++i)
      if (auto* r = dynamic_cast<TRyhma*>(VakriOlio(FRyhma->Kurssi()->Ryhmat()->Items(i))); r && r != FRyhma)
        ryhmat.push_back(r);
  VakriSetSilentMode(true);
  try {
    for (TRyhma* r : ryhmat) {
      // Skips other types, locked groups and groups the student does not belong to, as there is
      // nothing to remove there.
      if (r->Tyyppi() != vakrityyppi::Ryhma || r->Lukittu() || !r->OppilasExists(Opp)) continue;
      bool mukana = false;
      // Goes through all of the group's lessons, not the rows on show, so attendance at a lesson
      // hidden from the grid still prevents the question.
      for (int i = 0; i < r->Palkit()->Count() && !mukana; ++i) {
        TPalkki* p = LoPalkki(r->Palkit()->Items(i));
        p = p ? p->FirstPalkki() : nullptr;
        if (!p) continue;
        TPalkki* b = p->EtsittavaPalkki(r, 0);
        if (!b && r->Kurssi() && NaytaKurssiMenu->Checked()) b = p->EtsittavaPalkki(r->Kurssi(), 0);
        mukana = b && b->OppilasExists(Opp, false, thVakriUser, true);
      }
      if (mukana) continue;
      TStringList rasti;
      rasti.Add(LocText(3796, QStringLiteral("Siirrä poistettu valinta kurssiin")));
      const int vastaus = OptionRequest(
          Format(LocText(10225, QStringLiteral("%s ei ole enää mukana yhdelläkään ryhmän %s tunnilla.#13#10Haluatko "
                                              "poistaa opiskelijan ryhmästä?")),
                 {Opp->Caption(), r->Caption()}),
          LocText(9271, QStringLiteral("Varmistus")), &rasti, 0, rqYesNo, false, LoIkoniKysymys, Screen->ActiveForm());
      // The second confirmation is reached only after a yes to the first, and either refusal moves
      // on to the next group.
      if (vastaus < 0 || !VahvistaLuokittaisenRyhmanMuutos(r)) continue;
      if (TVakriKoulutManagerClient* talk = VakriTalk()) {
        // The lowest bit of the answer is the tick box: 1 means yes with the selection moved to
        // the course, 0 means yes without it.
        const QString tulos =
            talk->DelRyhmaValinta(FKoulu->KouluId(), r->Idx(), Opp->Idx(), 0, (vastaus & 1) != 0, 16);
        VakriUpdateNow();
        if (tulos != QStringLiteral("ok")) TCustomPerusTietoEdit::IlmoitaHylatty(talk->ViimeisinVastaus());
      }
    }
  } catch (...) {
    VakriSetSilentMode(false);
    throw;
  }
  VakriSetSilentMode(false);
}

void TRyhmaOppLasnaolotForm::SaveExecute(TObject* Sender) {
  // Both states are read before anything runs, because saving turns the buttons off. Each action
  // does its own command if that is enabled and otherwise tries the other one.
  const bool tallenna = Tallenna->Enabled();
  const bool jaSulje = TallennaJaSulje->Enabled();
  if (Sender == Save) {
    if (tallenna)
      TallennaClick(nullptr);
    else if (jaSulje)
      TallennaJaSuljeClick(nullptr);
  } else {
    if (jaSulje)
      TallennaJaSuljeClick(nullptr);
    else if (tallenna)
      TallennaClick(nullptr);
  }
}

void TRyhmaOppLasnaolotForm::TallennaJaSuljeClick(TObject*) {
  // The save turns the flag off, so closing normally asks nothing more.
  TallennaClick(nullptr);
  SuljeClick(nullptr);
}

void TRyhmaOppLasnaolotForm::SuljeClick(TObject*) {
  // The result is mrNo after a save as well, so a caller of the modal window cannot tell from it
  // whether anything was stored.
  SetModalResult(mrNo);
  Close();
}

// ---- menus and copying

void TRyhmaOppLasnaolotForm::MenuOpening(TMenuItem* Menu) {
  // Sets the items just before the menu is shown. The course view makes sense only when the course
  // has more than one group.
  if (Menu == ToiminnotMenu) {
    TallennaMenu->SetEnabled(Tallenna->Enabled());
    TallennaJaSuljeMenu->SetEnabled(TallennaJaSulje->Enabled());
  } else if (Menu == LisatoiminnotMenu) {
    KopioiKaikkiMenu->SetEnabled(FRyhma && FOppilas);
    KopioiMenu->SetEnabled(FRyhma && FOppilas);
  } else if (Menu == AsetuksetMenu) {
    NaytaKurssiMenu->SetEnabled(FRyhma && FRyhma->Kurssi() && FRyhma->Kurssi()->Ryhmat()->Count() > 1);
  }
}

void TRyhmaOppLasnaolotForm::KopioiMenuClick(TObject* Sender) {
  if (!FRyhma || !FOppilas) return;
  // What is copied is the selection on screen, so it must first be saved as this student's own
  // attendance; otherwise the others would get marks the student does not have.
  if (Tallenna->Enabled()) {
    ShowOptionMessage(Format(LocText(10230, QStringLiteral("Tallenna ensin opiskelijan (%s) läsnäolot.")),
                             {FOppilas->Caption()}),
                      LocText(6191, QStringLiteral("Toiminto estetty")), nullptr, 0, false, LoIkoniVaroitus);
    return;
  }
  TSafeTList* valitut = FLista->ValitutOliot();
  // Collects the students whose attendance differs from the selection on at least one row. Those
  // who already match would gain nothing from the copy and are not offered.
  TSafeTList ehdokkaat;
  for (int i = FRyhma->OppCount(false) - 1; i >= 0; --i) {
    TOppilas* o = FRyhma->GetOppilas(i);
    if (!o || o == FOppilas) continue;
    for (int r = 0; r < FPalkit->Count(); ++r) {
      TPalkki* p = RivinPalkki(r);
      if (p && p->OppilasExists(o, false, thVakriUser, true) != (valitut->IndexOf(FPalkit->Items(r)) >= 0)) {
        ehdokkaat.Add(VakriItem(o));
        break;
      }
    }
  }
  if (ehdokkaat.Count() == 0) {
    ShowOptionMessage(LocText(10231, QStringLiteral("Ryhmän opiskelijoiden läsnäoloissa ei ole eroja.")),
                      LocText(7058, QStringLiteral("Huomautus")), nullptr, 0, false, LoIkoniInfo);
    return;
  }
  // The direct command needs only a confirmation; the other one first lets the user pick from the
  // same candidates.
  if (Sender == KopioiKaikkiMenu) {
    if (OptionRequest(Format(LocText(10232, QStringLiteral("Haluatko varmasti kopioida opiskelijan (%s) läsnäolot "
                                                           "kaikille ryhmän opiskelijoille?")),
                             {FOppilas->Caption()}),
                      LocText(9271, QStringLiteral("Varmistus")), nullptr, 0, rqYesNo, false, LoIkoniKysymys,
                      Screen->ActiveForm()) >= 0)
      Kopioi(&ehdokkaat);
    return;
  }
  auto haku = std::make_unique<THaeForm>(nullptr);
  haku->SetTag(7);
  haku->SetKoulu(FKoulu);
  haku->SetNakyvat(QStringLiteral("000001"));
  haku->SetHakuLaji(5);
  haku->SetNaytettavat(&ehdokkaat);
  haku->SetNaytaSummat(true);
  haku->SetHaeOppLk(false);
  haku->SetCaption(LocText(10223, QStringLiteral("Valitse opiskelijat, joille läsnäolot kopioidaan")));
  haku->btnOK->SetCaption(LocText(52, QStringLiteral("Kopioi")));
  haku->btnSulje->SetCaption(LocText(2, QStringLiteral("Peruuta")));
  haku->SetParentForm(this);
  haku->Init();
  CenterForm(haku.get(), this);
  if (haku->ShowModal() == mrOk && haku->HakuTulokset()->Count() > 0) {
    TSafeTList kohteet;
    // The chosen students are copied to a list of their own, so the question and the saving do not
    // depend on the dialog's result list.
    kohteet.CopyFrom(*haku->HakuTulokset());
    if (OptionRequest(Format(LocText(10233, QStringLiteral("Haluatko varmasti kopioida opiskelijan (%s) läsnäolot "
                                                           "valituille opiskelijoille? (%d kpl)")),
                             {FOppilas->Caption(), kohteet.Count()}),
                      LocText(9271, QStringLiteral("Varmistus")), nullptr, 0, rqYesNo, false, LoIkoniKysymys,
                      Screen->ActiveForm()) >= 0)
      Kopioi(&kohteet);
  }
}

// First checks whether the targets differ from each other, by comparing each with the first one on
// every row. If A attends a lesson and B does not, the copy would wipe out an individual
// difference, so the user is warned, with No as the default. A single target cannot cause the
// warning.
void TRyhmaOppLasnaolotForm::Kopioi(TSafeTList* Kohteet) {
  bool eroja = false;
  for (int r = 0; r < FPalkit->Count() && !eroja; ++r) {
    TPalkki* p = RivinPalkki(r);
    if (!p || Kohteet->Count() == 0) continue;
    const bool eka = p->OppilasExists(VakriOlio(Kohteet->Items(0)), false, thVakriUser, true);
    for (int k = 1; k < Kohteet->Count() && !eroja; ++k)
      eroja = p->OppilasExists(VakriOlio(Kohteet->Items(k)), false, thVakriUser, true) != eka;
  }
  if (eroja &&
      OptionRequest(LocText(10228, QStringLiteral("Kopioitaviksi valituilla oppilailla on eroja ryhmän läsnäoloissa.#13#10"
                                                  "Jos tallennat läsnäolot, poistuvat opiskelijakohtaiset muutokset "
                                                  "läsnäoloihin.#13#10Haluatko varmasti jatkaa?")),
                    LocText(9271, QStringLiteral("Varmistus")), nullptr, 0, rqYesNo | rqNoDefault, false,
                    LoIkoniVaroitus, Screen->ActiveForm()) < 0)
    return;
  VakriSetSilentMode(true);
  try {
    for (int k = 0; k < Kohteet->Count(); ++k)
      if (auto* o = dynamic_cast<TOppilas*>(VakriOlio(Kohteet->Items(k)))) TallennaLasnaolot(o);
  } catch (...) {
    VakriSetSilentMode(false);
    throw;
  }
  VakriSetSilentMode(false);
  ShowOptionMessage(Format(LocText(10229, QStringLiteral("Läsnäolot kopioitu %d opiskelijalle.")), {Kohteet->Count()}),
                    LocText(3947, QStringLiteral("Tallennettu")), nullptr, 0, false, LoIkoniInfo);
}

// ---- showing, closing, model changes

void TRyhmaOppLasnaolotForm::FormShow() {
  // Replaces the fixed texts of the constructor with those of the language in use. Paivita below
  // adds the group's name to the window title.
  SetCaption(LocText(10190, QStringLiteral("Opiskelijoiden läsnäolot tunneilla")));
  Tallenna->SetCaption(LocText(1, QStringLiteral("Tallenna")));
  TallennaJaSulje->SetCaption(LocText(3809, QStringLiteral("Tallenna ja poistu")));
  Sulje->SetCaption(LocText(4, QStringLiteral("Sulje")));
  ToiminnotMenu->SetCaption(LocText(12, QStringLiteral("Toiminnot")));
  LisatoiminnotMenu->SetCaption(LocText(97, QStringLiteral("Lisätoiminnot")));
  AsetuksetMenu->SetCaption(LocText(11, QStringLiteral("Asetukset")));
  TallennaMenu->SetCaption(LocText(1, QStringLiteral("Tallenna")));
  TallennaJaSuljeMenu->SetCaption(LocText(3809, QStringLiteral("Tallenna ja poistu")));
  SuljeMenu->SetCaption(LocText(4, QStringLiteral("Sulje")));
  NaytaKurssiMenu->SetCaption(LocText(11022, QStringLiteral("Näytä kurssin kaikkien ryhmien tunnit")));
  KopioiKaikkiMenu->SetCaption(LocText(10222, QStringLiteral("Kopioi läsnäolot ryhmän kaikille opiskelijoille")));
  KopioiMenu->SetCaption(LocText(10223, QStringLiteral("Valitse opiskelijat, joille läsnäolot kopioidaan")) +
                         QStringLiteral("..."));
  MyosSijoittamattomat->SetCaption(LocText(10224, QStringLiteral("Näytä myös sijoittamattomat tunnit")));
  const bool init = FInitDone;
  FInitDone = false;  // the settings below do not rebuild on their own
  NaytaKurssiMenu->SetChecked(LasnaolotNaytaKurssi());
  MyosSijoittamattomat->SetChecked(LasnaolotMyosSijoittamattomat());
  FInitDone = init;
  // Cleared before Paivita so that showing the window does not begin with a question about saving.
  AsetaNapit(false);
  if (!PopupParent()) SetFormStyle(fsStayOnTop);
  Paivita(true);
  // The size and place are set on the first showing only, so later ones keep what the user has
  // chosen. The window is widened to fit the columns but not narrowed: at normal scale, columns of
  // 600 make it 620 instead of 529.
  if (!FInitDone) {
    FLista->CreateNaytaSarakkeet();
    const int leveys = FLista->SarakeWidth() + ScaleByDpi(20);
    if (leveys > ClientWidth()) SetClientWidth(leveys);
    FLista->UpdateScrollByValitutOliot();
    CenterForm(this, PopupParent() ? PopupParent() : Screen->ActiveForm());
  }
  FInitDone = true;
}

void TRyhmaOppLasnaolotForm::FormClose(TCloseAction& Action) {
  // Cancelling leaves the window open with its marks, as nothing has been cleared yet.
  if (KysyTallennetaanko(rqYesNoCancel) == -2) {
    Action = caNone;
    return;
  }
  TCustomForm* isanta = PopupParent();
  TEditori* editori = Editori();
  // A window that does not belong to the editor lets go of its group and student, so the next
  // opening loads them anew. Under the editor they stay, and opening the same pair again just
  // shows the window.
  if (!isanta || isanta != editori) {
    FRyhma = nullptr;
    FOppilas = nullptr;
    FRyhmaIdx = 0;
    FOppilasIdx = 0;
    AsetaNapit(false);
    if (editori) editori->CheckParentCtrl(FLista);
  }
  LasnaolotMyosSijoittamattomat() = MyosSijoittamattomat->Checked();
  LasnaolotNaytaKurssi() = NaytaKurssiMenu->Checked();
  // A hidden window is kept for reuse by AvaaOppilasLasnaolot. Without a parent, or with tag 7, it
  // is freed.
  Action = (!isanta || Tag() == 7) ? caFree : caHide;
}

// The update may delete or replace objects, so the group, the student and each row with its group
// are noted by index for HandleAfterChange.
void TRyhmaOppLasnaolotForm::HandleBeforeChange(TObject* Sender) {
  FRyhmaIdx = FRyhma ? FRyhma->Idx() : 0;
  FOppilasIdx = FOppilas ? static_cast<int32_t>(FOppilas->Idx()) : 0;
  FRivitIdx.clear();
  for (int i = 0; i < FPalkit->Count() && i < FRyhmat->Count(); ++i)
    FRivitIdx.emplace_back(OlioIdx(VakriOlio(FPalkit->Items(i))), OlioIdx(VakriOlio(FRyhmat->Items(i))));
  FLista->HandleBeforeChange(Sender);
}

void TRyhmaOppLasnaolotForm::HandleAfterChange(TObject*) {
  if (!FKoulu) return;
  // The change check below still reads the old rows: only those the round
  // left alive, found again by index (another user may have deleted one).
  FPalkit->Clear();
  FRyhmat->Clear();
  for (const auto& [palkki, ryhma] : FRivitIdx) {
    TVakriBaseClass* p = palkki ? FKoulu->FindOlio(palkki, 0) : nullptr;
    TRyhma* r = ryhma ? FKoulu->FindRyhma(ryhma) : nullptr;
    // A row is dropped if either half of the pair is gone, so the two lists stay parallel.
    if (!p || !r) continue;
    FPalkit->Add(VakriItem(p));
    FRyhmat->Add(VakriItem(r));
  }
  FRivitIdx.clear();
  FRyhma = FRyhmaIdx ? FKoulu->FindRyhma(FRyhmaIdx) : nullptr;
  FOppilas = FOppilasIdx > 0
                 ? dynamic_cast<TOppilas*>(FKoulu->FindOlio(static_cast<uint32_t>(FOppilasIdx), vakrityyppi::Oppilas))
                 : nullptr;
  // The update took the student out of the group. The user is told if the window is visible, and
  // the flag is turned off because the marks no longer have an owner.
  if (FOppilas && (!FRyhma || !FRyhma->OppilasExists(FOppilas))) {
    if (Visible() && FRyhma)
      ShowOptionMessage(
          Format(FRyhma->Tyyppi() == LoTyyppiMuuTyo ? LocText(10226, QStringLiteral("%s ei ole enää mukana tehtävässä %s"))
                                                    : LocText(10227, QStringLiteral("%s ei ole enää mukana ryhmässä %s")),
                 {FOppilas->Caption(), FRyhma->Caption()}),
          LocText(7058, QStringLiteral("Huomautus")), nullptr, 0, false, LoIkoniVaroitus, Screen->ActiveForm());
    FOppilas = nullptr;
    FOppilasIdx = 0;
    AsetaNapit(false);
  }
  FLista->SetSelectedOppilas(FOppilas);
  // Checks the user's marks against the updated model. If they still differ, the rebuild below
  // keeps them; if not, the selection is read afresh from the model.
  TarkistaMuutokset(nullptr);
  Paivita(!Tallenna->Enabled());
}

// ---- openers

void AvaaOppilasLasnaolot(TForm*& Lomake, TVakriKoulu* Koulu, TRyhma* Ryhma, TOppilas* Oppilas, bool Uusi) {
  if (LoAvaamassa) return;
  LoAvaamassa = true;
  // Resets the guard on every way out, including the early return below and an exception.
  struct TPalauta {
    ~TPalauta() { LoAvaamassa = false; }
  } palauta;
  auto* vanha = dynamic_cast<TRyhmaOppLasnaolotForm*>(Lomake);
  TRyhmaOppLasnaolotForm* f = nullptr;
  bool uusi = false;
  if (Uusi || !vanha) {
    // The new window takes over the old one's parent, and the old one is from now on freed when
    // closed.
    TCustomForm* isanta = vanha ? vanha->ChangeParentForm() : Screen->ActiveForm();
    // The field passes to the new window: the old one may outlive the
    // opener and must not reach its field when it frees itself.
    if (vanha) vanha->SetHaltija(nullptr);
    f = new TRyhmaOppLasnaolotForm(nullptr);
    f->SetTag(77);
    f->SetKoulu(Koulu);
    f->SetRyhma(Ryhma);
    f->SetOppilas(Oppilas);
    f->SetParentForm(isanta);
    uusi = true;
  } else {
    f = vanha;
    // A student outside the group is treated as not given, so the window keeps its current student
    // or falls back to the first in the list.
    if (Oppilas && Ryhma && !Ryhma->OppilasExists(Oppilas)) Oppilas = nullptr;
    // The window already shows what is asked for, so it is only brought into view and unsaved
    // marks are kept.
    if (f->Ryhma() == Ryhma && (!Oppilas || f->Oppilas() == Oppilas)) {
      f->SetVisible(true);
      return;
    }
    f->SetRyhma(Ryhma);
    f->SetOppilas(Oppilas);
  }
  // A new window loads its rows in FormShow when it is shown. A reused one may be visible already
  // and get no such event, so it is refreshed directly.
  if (uusi)
    f->Show();
  else
    f->Paivita(true);
  f->SetVisible(true);
  Lomake = f;
  // Lets the destructor clear the opener's field, so the field must stay alive for as long as it
  // is registered here.
  f->SetHaltija(&Lomake);
}

int AvaaOppilasLasnaolotModaali(TVakriKoulu* Koulu, TRyhma* Ryhma, TOppilas* Oppilas) {
  auto* f = new TRyhmaOppLasnaolotForm(nullptr);
  // With this tag FormClose frees the window after closing, so it is not deleted here.
  f->SetTag(7);
  f->SetKoulu(Koulu);
  f->SetRyhma(Ryhma);
  f->SetOppilas(Oppilas);
  const int tulos = f->ShowModal();
  // A modal window that closed itself with caFree has been released.
  return tulos;
}
