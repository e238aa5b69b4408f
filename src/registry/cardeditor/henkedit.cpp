/*
 * Builds the pages and field controls of a register card, loads a card into them and keeps track
 * of edits. ShowFields makes the controls from the layout, and SetIndex then reads a card through
 * LueKortti and hands it to TaytaKentat, which fills the controls by a THenkEditRunner walk.
 * FInKortti holds the card as read and FNykKortti the card with later edits, while FMuutokset
 * collects the changes to be saved. FCapControls lists the editor's live controls, and the
 * file-level counter adds them up over all editors against a session-wide budget.
 */
#include "registry/cardeditor/henkedit.h"
#include "registry/cardeditor/LausePankkiPalvelut.h"

#include <algorithm>

#include "Utils/Collation.h"
#include "Utils/Locale.h"
#include "Utils/ThreadLock.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/SpeechBubbleCtrl.h"
#include "controls/TabTracker.h"
#include "controls/mover.h"
#include "controls/skctrls.h"
#include "controls/skctrlsCheck.h"
#include "controls/skctrlsCombo.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsErikois.h"
#include "controls/skctrlsLink.h"
#include "controls/enhctrls.h"
#include "controls/skctrlsLookup.h"
#include "controls/skctrlsSumma.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/ScrollBox.h"
#include "platform/StdCtrls.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/kenttanum.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "session/muutos.h"

namespace {

// Field controls the card editors of the program hold now.
int32_t gKontrolliLkm = 0;
// The user has been told that the budget is used up; told again only after
// the count has fallen below it.
bool gBudjettiIlmoitettu = false;

TClientOikeudet* KayttajanOikeudet() {
  TVuDerovuTalk* talk = SelkarTalk();
  return talk ? talk->Oikeudet() : nullptr;
}

// False for a null register or when the client has no register list, so callers may ask before a
// register has been set.
bool OnKnown(TKanta* Kanta, TKnownKanta K) {
  TClientKannat* l = ClientKannat();
  return Kanta && l && l->Known(K) == Kanta;
}

}  // namespace

// An empty list gives nullptr. Top 10 with height 20 and top 25 with height 5 both end at 30, so
// the larger Left decides between them; if that is equal too, the earlier one in the list stays.
TCaptionControl* AlinKontrolli(const std::vector<TCaptionControl*>& Lista) {
  TCaptionControl* alin = nullptr;
  for (TCaptionControl* c : Lista) {
    if (!alin) {
      alin = c;
      continue;
    }
    const int b = c->Top() + c->Height();
    const int ab = alin->Top() + alin->Height();
    if (b > ab || (b == ab && c->Left() > alin->Left())) alin = c;
  }
  return alin;
}

// ---------------------------------------------------------------------------
// THenkEditRunner

void THenkEditRunner::Run() {
  // A visitor that calls Run on its own walker gets no nested walk. Code that needs another walk
  // inside a visit makes its own THenkEditRunner, as FindControl does.
  if (FRunning) return;
  FRunning = true;
  try {
    if (FOnlyActive || FHenkEdit->ArvSyottoEditori()) {
      RunPage(FHenkEdit->FindActivePage());
    } else {
      for (int i = 0; i < FHenkEdit->PageCount(); ++i)
        if (!RunPage(FHenkEdit->Pages(i))) break;
    }
  } catch (...) {
    // Both flags are put back on failure too; otherwise a throwing visitor would leave this walker
    // refusing all later runs.
    FOnlyActive = false;
    FRunning = false;
    throw;
  }
  FOnlyActive = false;
  FRunning = false;
}

bool THenkEditRunner::RunPage(TWinControl* Sivu) {
  if (!Sivu) {
    FLastControl = nullptr;
    return false;
  }
  TWinControl* isanta = FHenkEdit->ArvSyottoEditori() ? FHenkEdit->ActiveScrollBox() : nullptr;
  if (!isanta && Sivu->ControlCount() > 0) isanta = dynamic_cast<TWinControl*>(Sivu->Controls(0));
  // The walk goes over a copy of the page's list, so a visitor may free the control it is
  // visiting. It has to call SetRemoved(true) when it does: the entry is then dropped from the
  // copy, and the emptiness test below sees what is really left on the page.
  std::vector<TCaptionControl*> lista = FHenkEdit->SivunControls(isanta);
  size_t i = 0;
  while (i < lista.size()) {
    // Set before the visit, so that a visitor returning false leaves its own control in
    // LastControl. FindControl gets its result this way.
    FLastControl = lista[i];
    if (OnControl && !OnControl(lista[i], isanta)) return false;
    if (Removed())
      lista.erase(lista.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  }
  // A completed page walk also shows or hides the page's tab, whatever the visitor was for. Layout
  // mode is left out so that empty pages stay reachable there, and a visit that stops the walk
  // returns before this point.
  if (FHenkEdit->Kanta() && !FOnlyActive && !FHenkEdit->EditMode() && !FHenkEdit->ArvSyottoEditori())
    if (auto* sheet = dynamic_cast<TTabSheet*>(Sivu))
      sheet->SetTabVisible(!lista.empty());
  FLastControl = nullptr;
  return true;
}

// ---------------------------------------------------------------------------
// Creation and the register

THenkEdit::THenkEdit(TComponent* AOwner) : TPageControl(AOwner) {
  FArrangeLock = std::make_unique<TThreadLock>(QStringLiteral("ArrangeLock"));
  FNykKortti = std::make_unique<TRekKortti>();
  FReportChange = true;
  FRunner = std::make_unique<THenkEditRunner>(this);
  FMenu = new TPopupMenu(this);
  FMenu->OnPopup = [this](TObject* s) { MenuPopup(s); };
  SetPopupMenu(FMenu);
  // Inside a constructor a virtual call reaches THenkEdit's own version, so an override in a
  // derived editor has no part in building this first menu.
  CreateNormalMenu();
  FControlMover = std::make_unique<TControlMover>();
  FControlMover->SetAllowMove(true);
  FMuutokset = std::make_unique<TMuutokset>();
  OnChange = [this](TObject*) { SivuVaihtui(); };
  OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) { SivuHiiriYlos(); };
  FDynHeight = false;
  FTabTracker = std::make_unique<TTabTracker>();
  FTabTracker->SetOnTabPress([this](TObject* s, bool shift, bool& handled) { TabPainettu(s, shift, handled); });
}

THenkEdit::~THenkEdit() {
  // The program-wide phrase bank outlives the editor: it lets go of it.
  LausePankkiPalvelut().IrrotaLausePankista(this, nullptr);
  PoistaLeaderMaaritykset();
  FTabTracker.reset();
  // The controls go with the component; they leave the count now.
  gKontrolliLkm -= static_cast<int32_t>(FCapControls.size());
  // The notice is armed again when the remaining controls fit the budget or when there is no
  // limit. Controls freed earlier through VapautaKontrolli have already left both the list and the
  // count, so nothing is subtracted twice.
  if (gKontrolliLkm < KontrolliBudjetti() || KontrolliBudjetti() <= 0) gBudjettiIlmoitettu = false;
  FCapControls.clear();
  FLeaders.clear();
  FDisOletukset.clear();
  FSiirtoKenttaLista.clear();
}

// FInKortti exists after this call even for a null register: an existing card is rebound,
// otherwise the register creates one, and without a register a plain card is made. LueKortti and
// ChangeFieldData rely on that when they call this with the current register.
void THenkEdit::SetKanta(TKanta* Value) {
  FKanta = Value;
  FMuutokset->SetKanta(Value);
  if (FInKortti) {
    FInKortti->SetKanta(Value);
  } else if (Value) {
    FInKortti = Value->RekKorttiCreate();
  } else {
    FInKortti = std::make_unique<TRekKortti>();
  }
}

QString THenkEdit::KantaNimi() const { return FKanta ? FKanta->Nimi() : QString(); }

int32_t THenkEdit::KontrolliBudjetti() {
  TVuDerovuTalk* talk = SelkarTalk();
  return talk ? talk->Settings().KenttaBudjetti : 0;
}

int32_t THenkEdit::KontrolliLkm() { return gKontrolliLkm; }

// With a budget of 500, a count of 499 still lets one control be made and 500 does not. Zero or
// less means no limit, which is also what KontrolliBudjetti gives without a session.
bool THenkEdit::BudjettiTaynna() {
  const int32_t budjetti = KontrolliBudjetti();
  if (budjetti <= 0 || gKontrolliLkm < budjetti) {
    gBudjettiIlmoitettu = false;
    return false;
  }
  if (!gBudjettiIlmoitettu) {
    // Marked before the box opens, so a call arriving while the box is still up does not open a
    // second one.
    gBudjettiIlmoitettu = true;
    Application->MessageBox(LocText(31293, QStringLiteral("Näytettävien kenttien maksimimäärä ylitetty. Sulje "
                                                          "avoimia rekisteri-ikkunoita.")),
                            LocText(31292, QStringLiteral("Liikaa avoimia rekisteri-ikkunoita")),
                            MB_OK | MB_ICONWARNING);
  }
  return true;
}

// ---------------------------------------------------------------------------
// Loading and filling

void THenkEdit::SetIndex(int32_t Value) {
  // Filling the controls can run their change handlers. With this flag down KenttaMuuttui does not
  // raise OnKenttaChange, so loading a card is not reported to the host as an edit; the flag is
  // raised again on the failure path as well.
  FReportChange = false;
  // Asking for the same number again rereads the card and refills the controls but leaves the
  // recorded changes in place.
  if (Value != FIndex) {
    FMuutokset->SetKortti(Value);
    FMuutokset->Clear();
  }
  FIndex = Value;
  try {
    LueJaTayta();
  } catch (...) {
    FReportChange = true;
    throw;
  }
  // This must follow LueJaTayta, because TaytaKentta enables controls field by field and would
  // undo the lock. The lock on card 1 is skipped only when both settings are on.
  if (FInKortti && FInKortti->kortti() == 1 && OnKnown(FKanta, TKnownKanta::Kurssit)) {
    TVuDerovuTalk* talk = SelkarTalk();
    const bool huolto = talk && talk->Settings().SupportMode && talk->Settings().SekoitusMode;
    if (!huolto) LukitseKortti();
  }
  if (FDynHeight) SovitaKorkeus();
  FReportChange = true;
}

// The summary values are asked in the same batch as the card is shown.
void THenkEdit::LueJaTayta() {
  // The queue exists just for the duration of the fill. Link texts asked for meanwhile are
  // collected in it and sent together at the end; it is dropped on failure too, so that later
  // requests do not land in a batch nobody sends.
  FReqQueue = std::make_unique<TSelkarRequestQueue>();
  try {
    LueKortti();
    TaytaKentat();
    if (FReqQueue->Count() > 0)
      if (TVuDerovuTalk* talk = SelkarTalk()) talk->RequestQueue(FReqQueue.get());
  } catch (...) {
    FReqQueue.reset();
    throw;
  }
  FReqQueue.reset();
}

void THenkEdit::LueKortti() {
  RyhmaRiviKorostus(nullptr, -1);
  if (!FInKortti) SetKanta(FKanta);
  FInKortti->Clear();
  // Index 0 and the new card -1 leave FInKortti cleared; a positive number is read. OnReadNewData
  // runs before the copy to FNykKortti below, so whatever the host alters in the card it is given
  // ends up in both cards.
  if (FIndex > 0) {
    FInKortti->ReadAndLog(FIndex);
    if (OnReadNewData) OnReadNewData(this, FInKortti.get());
  }
  FNykKortti->SetData(FInKortti->Data());
}

// Works in three steps: the walk fills the controls and collects group leaders and fields awaiting
// a default, then the leaders get AfterFillFields, and last the defaults are applied. The defaults
// therefore meet a card whose controls have all been filled.
void THenkEdit::TaytaKentat() {
  FVrkKentat = FNykKortti->GetVrkKentat();
  FLeaders.clear();
  FDisOletukset.clear();
  if (!FEditMode) FControlMover->SetControl(nullptr);
  THenkEditRunner runner(this);
  runner.OnControl = [this](TCaptionControl* c, TWinControl* s) { return TaytaKentta(c, s); };
  runner.Run();
  for (TCaptionControl* l : FLeaders) l->AfterFillFields();
  // A copy, so that applying one default may change FDisOletukset without disturbing the loop.
  const std::vector<TCaptionControl*> oletukset = FDisOletukset;
  for (TCaptionControl* c : oletukset) AsetaOletusarvo(c, nullptr, true);
}

// Returns true for all controls so that the walk reaches the whole editor. The value goes in
// before rights are decided, since KenttaSallittu takes into account whether the control is empty.
bool THenkEdit::TaytaKentta(TCaptionControl* FControl, TWinControl* Sivu) {
  TCaptionControl* c = FControl;
  c->SetRyhmaMuutos(false);
  c->VrkKentta = FVrkKentat && FVrkKentat->FindKentta(c->Kentta());
  c->HideChangeButton();
  bool ohitaEnable = false;
  if (FRyhmaMuutos && c->Multiple()) {
    c->TempDisable(KenttaSallittu(c, true));
    if (c->IsLeader() && !TaulukossaVrkKentta(c)) c->ShowChangeButton();
    // The enabling step at the end is skipped for these controls, as it would override the
    // temporary state set here.
    ohitaEnable = true;
  }
  c->SetControlMover(FEditMode ? FControlMover.get() : nullptr);
  // The mover takes the control's mouse moves; the editor hands them on.
  c->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { KenttaMouseMove(s, sh, x, y); };
  c->ResetScroll();
  // Numbers from 1000000 up are summary fields: 999999 gets its stored value from the card, while
  // 1000000 gets the card number further down and works its value out from that.
  const bool summa = c->Kentta() >= 1000000;
  if (FIndex == 0) {
    if (auto* sb = dynamic_cast<TScrollBox*>(Sivu)) {
      sb->HorzScrollBar()->SetPosition(0);
      sb->VertScrollBar()->SetPosition(0);
    }
    c->Clear();
  } else if (!summa && !dynamic_cast<TQuorButton*>(c)) {
    const QByteArray arvo = FInKortti->Get(c->Kentta());
    // Mode 0 is the ordinary load and uses SetData. The others are cloning and use ChangeData:
    // mode 2 takes the fields marked copyable, any other mode the fields the user may write,
    // leaving out those IsAvainkoodiKentta recognises.
    switch (FCloneMode) {
      case 0: c->SetData(arvo); break;
      case 2:
        if (c->Kopioitavissa()) c->ChangeData(arvo);
        break;
      default:
        if (!IsAvainkoodiKentta(c->Kentta(), FKanta) &&
            (KenttaSallittu(c, false) || dynamic_cast<TQuorOpsiCheckBox*>(c)))
          c->ChangeData(arvo);
        break;
    }
  }
  if (summa && !dynamic_cast<TQuorOhjeSumma*>(c)) c->SetData(IntToVarRaw(FIndex));
  if (c->Multiple()) {
    // A control without a leader stands as its own. A table of three columns under one leader thus
    // adds a single entry, and AfterFillFields runs once for the table.
    TCaptionControl* leader = c->Leader() ? c->Leader() : c;
    if (std::find(FLeaders.begin(), FLeaders.end(), leader) == FLeaders.end()) FLeaders.push_back(leader);
  }
  // Defaults concern a new card (-1) only, and only fields that are still empty, so a value
  // brought in by cloning is not replaced.
  if (FIndex == -1 && !FEiOletusarvoja && !c->OletusMaaritys.isEmpty() && c->GetData().isEmpty() &&
      (OnKnown(FKanta, TKnownKanta::Passwd) || c->OletusHeti))
    FDisOletukset.push_back(c);
  if (!ohitaEnable) {
    bool sallittu = KenttaSallittu(c, true);
    bool veto = false;
    // The host's check is asked only after the rights have allowed the field, so it can forbid but
    // not grant. PaintDisableCaption tells its refusal apart from a refusal by rights.
    if (sallittu && OnCheckEnabledSpecial && !OnCheckEnabledSpecial(c)) {
      sallittu = false;
      veto = true;
    }
    c->PaintDisableCaption = veto;
    c->EnableControl(sallittu);
  }
  return true;
}

void THenkEdit::LukitseKortti() {
  for (TCaptionControl* c : FCapControls)
    if (!dynamic_cast<TQuorSumma*>(c)) c->EnableControl(false);
}

// The first matching rule decides. CheckReadOnly false leaves out the window's read-only state,
// which cloning uses; layout mode lifts the write-group rule but none of the others. The last rule
// overrides them all: summary controls other than TQuorChkSumma stay enabled even with no card
// open.
bool THenkEdit::KenttaSallittu(TCaptionControl* FControl, bool CheckReadOnly) {
  bool r;
  if (CheckReadOnly && ReadOnly()) {
    r = false;
  } else if (!FControl->WriteEnabled(KantaNimi()) && !FEditMode) {
    r = false;
  } else if (FIndex == 0) {
    r = false;
  } else if (FControl->Readonly()) {
    r = false;
  } else {
    TClientOikeudet* o = KayttajanOikeudet();
    r = !IsReadonlyKentta(LowerStr(KantaNimi()), FControl->Kentta(), o ? o->KouluIdx() : 0,
                          FControl->GetData().isEmpty());
  }
  if (dynamic_cast<TQuorSumma*>(FControl) && !dynamic_cast<TQuorChkSumma*>(FControl)) r = true;
  return r;
}

// One field of the table found in FVrkKentat is enough to mark the whole table, whichever of its
// controls is asked about.
bool THenkEdit::TaulukossaVrkKentta(TCaptionControl* FControl) {
  if (!FControl->Leader() && FControl->Group().empty()) return false;
  if (!FVrkKentat || FVrkKentat->Count() == 0 || !SelkarKentat()) return false;
  const int32_t leader = FControl->Leader() ? FControl->Leader()->Kentta() : FControl->Kentta();
  auto kentat = SelkarKentat()->KaikkiKentatByLeader(FKanta, leader);
  for (int i = 0; i < kentat->Count(); ++i)
    if (FVrkKentat->FindKentta(kentat->GetInt(i))) return true;
  return false;
}

// ---------------------------------------------------------------------------
// Showing the fields

void THenkEdit::ShowFields() {
  if (OnKnown(FKanta, TKnownKanta::OppHenk)) FHenkOpsiChkMode = false;
  // Clear deletes the pages, so the active one is remembered by its index and restored at the end
  // if that many pages still exist. Index 2 is dropped when only two pages come back.
  const int muistettu = ActivePageIndex();
  Clear();
  TSelkarKentat* kentat = SelkarKentat();
  if (kentat && FKanta) {
    TKenttaList* sijoitetut = kentat->Kentat(FKanta);
    TSafeObjectList* summat = kentat->Summat(FKanta);
    TSafeStringList* sivut = kentat->Sivut(FKanta);
    // Pages are made before any field, so the tabs follow the layout's page list and not the order
    // in which fields happen to name them.
    for (int i = 0; sivut && i < sivut->Count(); ++i) FindPage(sivut->Strings(i), true);
    std::vector<TKenttaMaaritys*> johdetut;
    bool raja = false;
    for (int i = 0; sijoitetut && i < sijoitetut->Count(); ++i) {
      if (BudjettiTaynna()) {
        raja = true;
        break;
      }
      TKenttaMaaritys* m = sijoitetut->Maaritys(i);
      if (m->Leader() > 0) johdetut.push_back(m);
      KenttaNaytetaan(m, m->AluKentta());
    }
    for (int i = 0; !raja && summat && i < summat->Count(); ++i) {
      if (BudjettiTaynna()) break;
      KenttaNaytetaan(nullptr, static_cast<TSummaKentta*>(summat->Items(i)));
    }
    // Leaders are linked in a second pass because a leader may come later in the list than its
    // followers. Either control can also be absent, through missing read rights or a full budget,
    // and then no link is made.
    for (TKenttaMaaritys* m : johdetut) {
      TCaptionControl* c = FindControl(m->Numero());
      TCaptionControl* l = FindControl(m->Leader());
      if (c && l) c->SetLeader(l);
    }
  }
  if (PageCount() == 0) CreateDefaultPage();
  if (muistettu >= 0 && muistettu != ActivePageIndex() && muistettu < PageCount()) SetActivePageIndex(muistettu);
  SivuVaihtui();
}

void THenkEdit::KenttaNaytetaan(TKenttaMaaritys* Kentta, TAluKentta* AKentta) {
  if (!AKentta) return;
  TClientOikeudet* o = KayttajanOikeudet();
  bool nayta = FEditMode || (o && FKanta && o->KannanOikeusSallittu(FKanta, 40));
  if (!nayta && o) {
    const QByteArray& ryhmat = AKentta->ReadGroups();
    const TIntegerArray& omat = o->Ryhmat();
    // ReadGroups packs group numbers in two bytes, and the reading position counts from 1. Six
    // bytes are read at positions 1, 3 and 5; an odd byte at the end is ignored.
    for (int p = 0; p + 1 < ryhmat.size() && !nayta; p += 2) {
      const int32_t g = RawPosToSmallInt(ryhmat, p + 1);
      nayta = std::find(omat.begin(), omat.end(), g) != omat.end();
    }
  }
  if (nayta) AddControl(Kentta, AKentta);
}

void THenkEdit::SetKentanVahvistus(int32_t Kentta, std::function<bool(TObject*)> Vahvistus) {
  auto it = std::find_if(FKenttaVahvistukset.begin(), FKenttaVahvistukset.end(),
                         [&](const auto& v) { return v.first == Kentta; });
  if (it == FKenttaVahvistukset.end())
    FKenttaVahvistukset.emplace_back(Kentta, Vahvistus);
  else
    it->second = Vahvistus;
  if (TCaptionControl* c = FindControl(Kentta)) c->OnConfirmChange = Vahvistus;
}

void THenkEdit::UpdateFields() {
  // A rebuild would destroy the controls holding unsaved edits, so only the pending flag is set
  // here and the rebuild has to be asked for again once the changes are gone.
  if (IsChanged()) {
    FKayttajaRyhmaChangePending = true;
    return;
  }
  FKayttajaRyhmaChangePending = false;
  RyhmaRiviKorostus(nullptr, -1);
  ShowFields();
  if (FIndex >= 0) LueJaTayta();
}

void THenkEdit::PoistaLeaderMaaritykset() {
  THenkEditRunner runner(this);
  runner.OnControl = [](TCaptionControl* c, TWinControl*) {
    c->ClearLeaderMaaritys();
    return true;
  };
  runner.Run();
}

void THenkEdit::LisaaKontrolli(TCaptionControl* C) {
  FCapControls.push_back(C);
  ++gKontrolliLkm;
}

// Drops the editor's own references to the control before deleting it. A new member or list that
// keeps a control pointer must be cleared here as well, or it will dangle after a rebuild.
void THenkEdit::VapautaKontrolli(TCaptionControl* C) {
  auto pois = [C](std::vector<TCaptionControl*>& v) { v.erase(std::remove(v.begin(), v.end(), C), v.end()); };
  pois(FCapControls);
  pois(FLeaders);
  pois(FDisOletukset);
  pois(FSiirtoKenttaLista);
  if (FPopCtrl == C) FPopCtrl = nullptr;
  if (FLastGroupLeader == C) FLastGroupLeader = nullptr;
  if (lastCtrl == C) lastCtrl = nullptr;
  if (FControlMover->Control() == C) FControlMover->SetControl(nullptr);
  LausePankkiPalvelut().IrrotaLausePankista(this, C);
  delete C;
  --gKontrolliLkm;
}

void THenkEdit::Clear() {
  FPopCtrl = nullptr;
  delete FKenttaOhje;
  FKenttaOhje = nullptr;
  // Has to come before the loop below, because the walk finds the controls through FCapControls.
  PoistaLeaderMaaritykset();
  const int32_t ennen = gKontrolliLkm;
  while (!FCapControls.empty()) VapautaKontrolli(FCapControls.back());
  if (gKontrolliLkm < ennen) gBudjettiIlmoitettu = false;
  FLastSearchPoint = -1;
  // Runs backwards since deleting a page shifts the indices of those after it.
  for (int i = PageCount() - 1; i >= 0; --i) delete Pages(i);
  NaytaEiKenttia(false);
  // The pages' entries in the layout menu go with the pages.
  for (TMenuItem* valikko : {FSiirtoMenu, FSiirraSivuMenu})
    if (valikko) valikko->Clear();
}

// ---------------------------------------------------------------------------
// Field values and change tracking

QByteArray THenkEdit::GetFieldData(int32_t Num) {
  // The control comes first because it holds edits not yet saved. A field without a control falls
  // back to the card as read, and with no card open the result is empty.
  if (TCaptionControl* c = FindControl(Num)) return c->GetData();
  if (FIndex != 0 && FInKortti) return FInKortti->Get(Num);
  return {};
}

QString THenkEdit::GetKorttiText(int32_t Num) { return RawToStr(GetFieldData(Num)); }

void THenkEdit::SetFieldData(int32_t Num, const QByteArray& Data) {
  if (TCaptionControl* c = FindControl(Num)) c->SetData(Data);
}

void THenkEdit::ChangeFieldData(int32_t Num, const QByteArray& Data) {
  TCaptionControl* c = FindControl(Num);
  if (!FInKortti) SetKanta(FKanta);
  // Taken before the new value is written, because the change record needs the value being
  // replaced.
  const QByteArray vanha = c ? c->GetData() : FInKortti->Get(Num);
  if (c) {
    c->ChangeData(Data);
  } else {
    FInKortti->Add(Num, Data);
    FNykKortti->Add(Num, Data);
  }
  if (!(c && c->OnChange)) FMuutokset->AddMuutos(Num, Data, vanha, 0, {}, false);
}

void THenkEdit::ChangeFieldDataCheckOikeudet(int32_t Num, const QByteArray& Data) {
  TCaptionControl* c = FindControl(Num);
  if (c && c->EnabledCheck(0)) ChangeFieldData(Num, Data);
}

bool THenkEdit::IsChanged() const { return FMuutokset->Count() > 0; }

void THenkEdit::GetChanges(TMuutokset* MainMuutokset) {
  if (MainMuutokset) FMuutokset->CopyTo(MainMuutokset);
}

void THenkEdit::ClearMuutokset() {
  FMuutokset->Clear();
  for (TCaptionControl* c : FCapControls) c->DataSaved();
  // KenttaSallittu depends on whether the field is empty, so a field 1001 that was filled in and
  // has now been saved may get a different answer than it did at load time.
  if (OnKnown(FKanta, TKnownKanta::OppHenk) || OnKnown(FKanta, TKnownKanta::PkHenk))
    if (TCaptionControl* c = FindControl(1001)) c->EnableControl(KenttaSallittu(c, true));
  for (TCaptionControl* l : FLeaders) l->AfterFillFields();
}

void THenkEdit::KenttaMuuttui(TObject* Sender) {
  auto* c = dynamic_cast<TCaptionControl*>(Sender);
  if (!c) return;
  if (FReportChange && OnKenttaChange) OnKenttaChange(this, IsChanged());
  // Done even while reporting is off, so FNykKortti follows the controls during a load too.
  FNykKortti->Add(c->Kentta(), c->GetData());
}

// ---------------------------------------------------------------------------
// Controls and pages

TCaptionControl* THenkEdit::FindControl(int32_t Num) {
  THenkEditRunner runner(this);
  // Stopping at the match leaves it in LastControl, and a walk with no match ends with nullptr.
  // The search is linear over the pages, and like any full walk it updates the tab visibility of
  // the pages it passes.
  runner.OnControl = [Num](TCaptionControl* c, TWinControl*) { return c->Kentta() != Num; };
  runner.Run();
  return runner.LastControl();
}

TCaptionControl* THenkEdit::FindTabControl(int Num) {
  TScrollBox* sb = ActiveScrollBox();
  if (!sb) return nullptr;
  for (TCaptionControl* c : FCapControls)
    if (c->Parent() == sb && c->TabOrder() == Num) return c;
  return nullptr;
}

std::vector<TCaptionControl*> THenkEdit::SortedControls(TWinControl* Sivu) {
  std::vector<TCaptionControl*> r;
  for (TCaptionControl* c : FCapControls)
    if (c->Parent() == Sivu) r.push_back(c);
  // The sort is stable: controls at the same top and left keep their creation order, which keeps
  // the tab order from SetTabOrders steady.
  std::stable_sort(r.begin(), r.end(), [](TCaptionControl* a, TCaptionControl* b) {
    if (a->Top() != b->Top()) return a->Top() < b->Top();
    return a->Left() < b->Left();
  });
  return r;
}

std::vector<TCaptionControl*> THenkEdit::SivunControls(TWinControl* Sivu) {
  if (ArvSyottoEditori()) return FCapControls;
  std::vector<TCaptionControl*> r;
  if (!Sivu) return r;
  for (TCaptionControl* c : FCapControls)
    if (c->Parent() == Sivu) r.push_back(c);
  return r;
}

int THenkEdit::CountTextWidth(const QString& Txt) {
  TBitmap bmp(1, 1);
  bmp.Canvas()->SetFont(*Font());
  return bmp.Canvas()->TextWidth(Txt);
}

TScrollBox* THenkEdit::SivunScrollBox(TWinControl* Sivu) {
  if (!Sivu || Sivu->ControlCount() == 0) return nullptr;
  // Relies on AddPage making the scroll box the first child of the sheet; anything else put on a
  // sheet must be added after it.
  return dynamic_cast<TScrollBox*>(Sivu->Controls(0));
}

TTabSheet* THenkEdit::KontrollinSivu(TCaptionControl* C) {
  TWinControl* sb = C ? C->Parent() : nullptr;
  return sb ? dynamic_cast<TTabSheet*>(sb->Parent()) : nullptr;
}

TTabSheet* THenkEdit::AddPage(const QString& PageName, const QString& Caption) {
  auto* sivu = new TTabSheet(this);
  sivu->SetName(PageName);
  sivu->SetCaption(Caption);
  sivu->SetPageControl(this);
  auto* sb = new TScrollBox(sivu);
  sb->SetParent(sivu);
  sb->SetAlign(alClient);
  sb->SetBorderStyle(bsNone);
  sb->SetColor(clBtnFace);
  sb->HorzScrollBar()->SetTracking(true);
  sb->VertScrollBar()->SetTracking(true);
  sb->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    HandleMouseDown(s, b, sh, x, y);
  };
  return sivu;
}

TScrollBox* THenkEdit::FindPage(const QString& Name, bool LuoUusi) {
  int pisin = 0;
  for (int i = 0; i < PageCount(); ++i) {
    TTabSheet* s = Pages(i);
    if (s->Caption() == Name) return SivunScrollBox(s);
    pisin = std::max(pisin, static_cast<int>(s->Name().size()));
  }
  if (!LuoUusi) return nullptr;
  // Pages are looked up by caption, while the component name just has to be unique. One letter
  // more than the longest existing name ensures that: with "a" and "aaa" present the new page
  // becomes "aaaa", even though "aa" is free.
  TTabSheet* sivu = AddPage(QString(pisin + 1, QLatin1Char('a')), Name);
  LisaaSivuValikkoihin(sivu);
  TScrollBox* sb = SivunScrollBox(sivu);
  sb->OnClick = [this](TObject* s) { SivuKlikkaus(s); };
  sb->OnMouseWheel = [this](TObject* s, TShiftState sh, int delta, TPoint p, bool& handled) {
    if (delta < 0)
      HiiriRullaAlas(s, sh, p, handled);
    else if (delta > 0)
      HiiriRullaYlos(s, sh, p, handled);
  };
  sb->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) { KenttaMouseUp(s, b, sh, x, y); };
  KytkeRaahaus(sb);
  return sb;
}

TWinControl* THenkEdit::FindActivePage() { return ActivePage(); }

TScrollBox* THenkEdit::ActiveScrollBox() { return SivunScrollBox(FindActivePage()); }

void THenkEdit::CreateDefaultPage() { FindPage(LocText(146, QStringLiteral("Tiedot")), true); }

void THenkEdit::SivuVaihtui() {
  ClearSiirtoKenttaLista();
  SetTabOrders();
  if (FDynHeight) SovitaKorkeus();
  if (!FEditMode && !ArvSyottoEditori()) {
    bool kenttia = false;
    for (int i = 0; i < PageCount(); ++i) {
      const bool sivulla = ContainControls(SivunScrollBox(Pages(i)));
      Pages(i)->SetTabVisible(sivulla);
      kenttia = kenttia || sivulla;
    }
    NaytaEiKenttia(!kenttia && FKanta);
  } else {
    NaytaEiKenttia(false);
  }
}

// A user who may read none of the register's fields would get an empty editor
// without a word. With every tab hidden no page shows, so the notice lies on
// the editor itself.
void THenkEdit::NaytaEiKenttia(bool Nayta) {
  // The label is found by its component name, so no member has to be kept in step with it. When it
  // does not exist the delete below gets nullptr, which does nothing.
  auto* l = dynamic_cast<TLabel*>(FindComponent(QStringLiteral("EiKenttiaLabel")));
  if (!Nayta) {
    delete l;
    return;
  }
  if (!l) {
    l = new TLabel(this);
    l->SetName(QStringLiteral("EiKenttiaLabel"));
    l->SetParent(this);
    l->SetWordWrap(true);
    l->SetAnchors({akLeft, akTop, akRight});
  }
  l->SetCaption(LocText(0, QStringLiteral("Tässä rekisterissä ei ole kenttiä, joihin käyttäjäryhmälläsi on "
                                          "lukuoikeus. Pyydä pääkäyttäjää antamaan ryhmällesi oikeus rekisterin "
                                          "kenttiin.")));
  const TRect alue = DisplayRect();
  l->SetBounds(alue.Left + ScaleByDpi(12), alue.Top + ScaleByDpi(12),
               std::max(ScaleByDpi(100), alue.Width() - ScaleByDpi(24)), ScaleByDpi(60));
  l->BringToFront();
}

void THenkEdit::ClearSiirtoKenttaLista() {
  for (TCaptionControl* c : FSiirtoKenttaLista) c->SetMultiSiirto(false);
  FSiirtoKenttaLista.clear();
}

void THenkEdit::SetTabOrders() {
  TScrollBox* sb = ActiveScrollBox();
  if (!sb) return;
  const std::vector<TCaptionControl*> lista = SortedControls(sb);
  for (size_t i = 0; i < lista.size(); ++i) lista[i]->SetTabOrder(static_cast<int>(i));
}

void THenkEdit::FocusFirst() {
  TCaptionControl* c = FindTabControl(0);
  if (c && c->CanFocus() && c->EnabledCheck(0) && c->ReadEnabled() && c->WriteEnabled(KantaNimi())) c->SetFocus();
}

void THenkEdit::SovitaKorkeus() {
  const int vanhempi = Parent() ? Parent()->Height() : Height();
  // At most 45 percent of the parent's height less a margin, and lower when the fields need less.
  // Unscaled, a parent of 1000 gives 425; a lowest control ending at 200 gives 270, which wins,
  // while one ending at 400 gives 470 and 425 stays.
  int h = vanhempi * 45 / 100 - ScaleByDpi(25);
  if (TScrollBox* sb = ActiveScrollBox()) {
    const std::vector<TCaptionControl*> lista = SivunControls(sb);
    if (TCaptionControl* alin = AlinKontrolli(lista)) {
      int raja = alin->Top() + alin->Height() + ScaleByDpi(70);
      // Control positions shift with scrolling, so the scrolled distance is added back: a bottom
      // edge seen at 200 with the bar at 50 really lies at 250.
      if (sb->VertScrollBar()->IsScrollBarVisible()) raja += sb->VertScrollBar()->Position();
      h = std::min(h, raja);
    }
  }
  SetHeight(h);
  if (OnHeightChange) OnHeightChange(this);
}

QString THenkEdit::GetHenkEditLinkKanta(int32_t KntNum) {
  TSelkarKentat* k = SelkarKentat();
  TKenttaMaaritys* m = k && FKanta ? k->Kentta(FKanta, KntNum) : nullptr;
  return m ? m->LinkKanta() : QString();
}

void THenkEdit::SetEditMode(bool Value) {
  FEditMode = Value;
  if (Value) {
    CreateKntEditMenu();
  } else {
    // The normal menu frees the layout menu's entries.
    UnohdaAsetteluValikko();
    CreateNormalMenu();
  }
  // The refill gives the controls the mover or takes it away and decides their enabling anew.
  // FEditMode has to be set before this, as the walk and TaytaKentta both read it.
  TaytaKentat();
}

