/*
 * Shows one register card in a modal window of its own and keeps the outcome for the code that
 * opened it. The constructors build the window, its change set and its editor, and load the card.
 * For a linked study record the caller then hands in the student, type and courses, and ShowForm
 * prefills the card from them and blocks until the window closes. Afterwards the caller reads the
 * modal result and either the card index, where 0 means no linked card, or the raw bytes of a new
 * decision card.
 */
#include "registry/register/MiniRekNakymat.h"

#include <algorithm>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/askoptionsfrm.h"
#include "controls/skctrls.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/kenttamaar.h"
#include "record/kortti.h"
#include "record/multi.h"
#include "registry/cardeditor/henkedit.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "session/muutos.h"

namespace {

// The test on Kanta comes first so that a null register does not match a known register that is
// null as well.
bool NakymaKnown(TKanta* Kanta, TKnownKanta K) {
  TClientKannat* l = ClientKannat();
  return Kanta && l && l->Known(K) == Kanta;
}

}  // namespace

// ---------------------------------------------------------------------------
// The linked card of a study record

TOppMiniRekRuutu::TOppMiniRekRuutu(const QString& RekNimi, const QString& Caption, const QString& KorttiNum,
                                   int32_t Tyyppi)
    : TOppLisaRekRuutu(false) {
  FHenkEditHeight = 100;
  SetRekNimi(RekNimi);
  TClientKannat* kannat = ClientKannat();
  FKanta = kannat ? kannat->FindRekByName(RekNimi) : nullptr;
  FMuutokset = std::make_unique<TWorkThreadMuutokset>();
  // The register and the change set must be in place before SetRekisteri and InitHenkEdit, because
  // the editor is bound to the controller's register.
  FMuutokset->SetKanta(FKanta);
  FMiniForm = new TCustomMiniRekRuutu(Application);
  FMiniForm->SetHeight(ScaleByDpi(600));
  FMiniForm->SetWidth(ScaleByDpi(800));
  FMiniForm->SetRekisteri(this);
  FHenkEdit = FMiniForm->InitHenkEdit();
  if (!Caption.isEmpty()) FMiniForm->SetCaption(Caption);
  // Set before SetIndex below, which can already change it to mrIgnore. ShowForm overwrites it, so
  // a caller must look for mrIgnore before showing the window.
  FModalResult = mrNone;
  // Field 2 holds the student, which EsiTaytto fills in, so it stays disabled for all types.
  FDisabledFields = {2};
  FArvAsteikko = 11;
  switch (Tyyppi) {
    case 4:
      FGradingFields = {25, 26, 27, 30, 40};
      FDisabledFields = {2, 20, 3};
      FArvAsteikko = 800;
      break;
    case 5: FGradingFields = {11}; break;
    case 6: FGradingFields = {40, 99}; break;
    default: break;
  }
  CreateSpecialControls();
  bool ok = false;
  const int32_t kortti = KorttiNum.trimmed().toInt(&ok);
  // Text that is no number, and numbers below 1, become -1, a new card: "17" opens card 17, while
  // "0" and an empty text give -1.
  SetIndex(ok && kortti >= 1 ? kortti : -1);
  if (FHenkEdit) {
    FHenkEdit->UpdateOhjeet();
    FHenkEdit->SetShowSanlaMenu(true);
  }
}

// The window's pointer back to this controller is cleared first, so that the window cannot reach a
// destroyed object while it waits for its release. FForm is cleared so that the base destructor
// finds no window.
TOppMiniRekRuutu::~TOppMiniRekRuutu() {
  if (FMiniForm && FForm == FMiniForm) {
    FMiniForm->FRekisteri = nullptr;
    if (!Application->Terminated()) FMiniForm->Release();
    FForm = nullptr;
  }
}

bool TOppMiniRekRuutu::IsReadOnly() const { return FMiniForm && FForm == FMiniForm && FMiniForm->ReadOnly(); }

void TOppMiniRekRuutu::SetKurssi(int32_t Value) {
  // Duplicates are dropped and the order is kept, because a single-link field takes the first
  // course. With 12 and 15 stored, adding 12 changes nothing and adding 20 gives 12, 15, 20.
  if (std::find(FOrigKurssit.begin(), FOrigKurssit.end(), Value) == FOrigKurssit.end()) FOrigKurssit.push_back(Value);
}

void TOppMiniRekRuutu::SetIndex(int32_t Value) {
  TOppLisaRekRuutu::SetIndex(Value);
  // The base call has loaded the card by now, so Exists can be asked. Indexes of 0 and below leave
  // here, which also ends the recursion from the dialog below.
  if (Value <= 0 || !FHenkEdit || !FHenkEdit->kortti() || FHenkEdit->kortti()->Exists()) return;
  FIndex = 0;
  auto* dlg = new TAskOptionFrm(Application);
  CenterForm(dlg, FMiniForm);
  dlg->SetCaption(LocText(5167, QStringLiteral("Suoritukseen liitetty rekisterikortti on poistettu.")));
  dlg->SetListCaption(LocText(5166, QStringLiteral("Valitse toimenpide")));
  dlg->AddListItem(LocText(5165, QStringLiteral("Luo uusi rekisterikortti")), true, false);
  dlg->AddListItem(LocText(5164, QStringLiteral("Poista tiedot suorituksesta")), true, false);
  const int tulos = dlg->ShowModal();
  if (tulos == mrOk && !Application->Terminated()) {
    // Result 0 becomes -1, a new card, and result 1 becomes 0, no card. Only the latter sets
    // mrIgnore.
    SetIndex(dlg->Result() - 1);
    if (FIndex == 0) FModalResult = mrIgnore;
  }
  dlg->Release();
}

bool TOppMiniRekRuutu::CheckSpecialMuutettu() {
  const bool tulos = PaivitaArviointikohteet();
  // The null sender keeps EnabloiOikeudet from refreshing all the editor's fields on this path.
  EnabloiOikeudet(nullptr);
  return tulos;
}

void TOppMiniRekRuutu::CreateSpecialControls() {
  TOppLisaRekRuutu::CreateSpecialControls();
  // The test on FPoistaBtn keeps a repeated call from adding a second button.
  if (!FMiniForm || FPoistaBtn) return;
  TButton* tallenna = FMiniForm->TallennaBtn;
  FPoistaBtn = new TButton(FMiniForm);
  FPoistaBtn->SetParent(FMiniForm);
  FPoistaBtn->SetCaption(LocText(3, QStringLiteral("Poista")));
  FPoistaBtn->SetAnchors(TAnchors{akLeft, akBottom});
  FPoistaBtn->SetBounds(tallenna->Left() + tallenna->Width() + ScaleByDpi(2), tallenna->Top(), tallenna->Width(),
                        ScaleByDpi(25));
  FPoistaBtn->OnClick = [this](TObject* S) { PoistaBtnClick(S); };
}

void TOppMiniRekRuutu::DisabloiPoistaBtn() {
  if (FPoistaBtn) FPoistaBtn->SetEnabled(false);
}

void TOppMiniRekRuutu::PoistaBtnClick(TObject*) {
  if (ShowMessageBox(LocText(311, QStringLiteral("Haluatko varmasti poistaa rekisterikortin")),
                     LocText(5145, QStringLiteral("Haluatko varmasti poistaa?")), MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  // The card stays; the caller drops the link.
  FIndex = 0;
  // FIndex must already be 0 here, since this call finishes the window and the caller then reads
  // the index.
  FMiniForm->PoistaMuutokset();
}

void TOppMiniRekRuutu::EnabloiOikeudet(TObject* Sender) {
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
  // The listener is made once, on the first call that finds the rights object. Later changes of
  // rights come back into this method through it.
  if (!FOikeusNotify && o) {
    FOikeusNotify = o->CreateNotify();
    FOikeusNotify->OnChange = [this](TObject* S) { EnabloiOikeudet(S); };
  }
  if (FMiniForm && FMiniForm->TulMnu) FMiniForm->TulMnu->SetVisible(o && FKanta && o->KannanOikeusSallittu(FKanta, 5));
  if (Sender && FHenkEdit) FHenkEdit->UpdateFields();
  TOppLisaRekRuutu::EnabloiOikeudet(Sender);
  if (FGradingFields.empty() || !FHenkEdit) return;
  // Grades open only when the field they depend on is filled: field 20 for "suornaytot", field 3
  // for "suortopit" and "suorhyvluvut", where field 3 must also be on the form. Other registers
  // have no such condition.
  bool taytetty = true;
  if (FRekNimi.compare(QLatin1String("suornaytot"), Qt::CaseInsensitive) == 0)
    taytetty = !GetFieldData(20).isEmpty();
  else if (FRekNimi.compare(QLatin1String("suortopit"), Qt::CaseInsensitive) == 0 ||
           FRekNimi.compare(QLatin1String("suorhyvluvut"), Qt::CaseInsensitive) == 0)
    taytetty = FHenkEdit->FindControl(3) && FHenkEdit->NykKortti() && !FHenkEdit->NykKortti()->Get(3).isEmpty();
  EnabloiArvosanat(taytetty, true);
}

int32_t TOppMiniRekRuutu::SaveMuutokset() {
  // The marks must be in the change set before the base method saves it. The index test leaves out
  // the -1 that stands for no grade book.
  if (FMuutokset) {
    if (FOppRek) FMuutokset->AddMuutos(1000, "1", QByteArray());
    if (FArvKirjaIdx > 0) FMuutokset->AddMuutos(1001, IntToVarRaw(FArvKirjaIdx), QByteArray());
  }
  return TOppLisaRekRuutu::SaveMuutokset();
}

void TOppMiniRekRuutu::EsiTaytto() {
  if (!FHenkEdit) return;
  // Only a new card gets the student and type; a linked card keeps its own.
  if (FIndex == -1) {
    FHenkEdit->ChangeFieldData(2, IntToVarRaw(FOrigOppilas));
    FHenkEdit->ChangeFieldData(7, IntToVarRaw(FOrigTyyppi));
  }
  QByteArray kurssit;
  if (!FOrigKurssit.empty()) {
    TSelkarKentat* kentat = SelkarKentat();
    TKenttaMaaritys* m = kentat && FKanta ? kentat->Kentta(FKanta, 3) : nullptr;
    // A field of type -2 takes all the courses as links, any other only the first: 12 and 15 are
    // stored as both or as 12 alone. With no courses handed in the value is empty, and an already
    // filled field 3 is emptied.
    kurssit = m && m->Tyyppi() == -2 ? TaulukkoMultiLinkeiksi(FOrigKurssit) : IntToVarRaw(FOrigKurssit.front());
  }
  if (kurssit != FHenkEdit->GetFieldData(3)) FHenkEdit->ChangeFieldData(3, kurssit);
  CheckSpecialMuutettu();
}

void TOppMiniRekRuutu::ShowForm(TCustomForm* ParentForm) {
  FKurssit = FOrigKurssit;
  FOppilas = FOrigOppilas;
  // An existing card whose field 2 names another student is shown read-only and cannot be
  // unlinked. The fields are refreshed after SetReadOnly because IsReadOnly reads the window's
  // flag.
  const bool vieras = FHenkEdit && FHenkEdit->kortti() && FHenkEdit->Index() >= 1 &&
                      VarRawToInt(FHenkEdit->kortti()->Get(2)) != FOppilas;
  FMiniForm->SetReadOnly(vieras);
  if (vieras) {
    DisabloiPoistaBtn();
    if (FHenkEdit) FHenkEdit->UpdateFields();
  }
  EsiTaytto();
  // Both marks are worked out afresh from the parent window's register at each showing, and
  // SaveMuutokset sends them. A parent that is null or no register window leaves them at false and
  // -1.
  FOppRek = false;
  FArvKirjaIdx = -1;
  if (auto* isanta = dynamic_cast<TCustomRekRuutu*>(ParentForm); isanta && isanta->HenkEdit()) {
    TKanta* k = isanta->HenkEdit()->Kanta();
    FOppRek = NakymaKnown(k, TKnownKanta::OppHenk);
    if (NakymaKnown(k, TKnownKanta::PkHenk)) FArvKirjaIdx = isanta->HenkEdit()->Index();
  }
  CenterForm(FMiniForm, ParentForm);
  // Cleared only after EsiTaytto has used them, so the caller must hand them in again before
  // another showing. Kurssi still answers from the copy in FKurssit.
  FOrigKurssit.clear();
  FOrigOppilas = 0;
  CheckSpecialMuutettu();
  FModalResult = FMiniForm->ShowModal();
}

// ---------------------------------------------------------------------------
// A new decision card

TOppPaatosRekRuutu::TOppPaatosRekRuutu(const QString& RekNimi, const QString& Caption) {
  LuoMini(RekNimi);
  FMiniForm->SetHeight(ScaleByDpi(600));
  FMiniForm->SetWidth(ScaleByDpi(800));
  FMiniForm->SetCaption(Caption);
  FModalResult = mrNone;
  SetIndex(-1);
}

void TOppPaatosRekRuutu::EnabloiOikeudet(TObject* Sender) {
  // The base goes first so that its enabling of controls cannot undo the disabled link field. A
  // FLnkKentta of 0 means that no link field was named.
  TMiniRekRuutu::EnabloiOikeudet(Sender);
  if (!FHenkEdit) return;
  if (TCaptionControl* c = FLnkKentta > 0 ? FHenkEdit->FindControl(FLnkKentta) : nullptr) {
    c->SetText(LocText(8535, QStringLiteral("- automaattinen -")));
    c->EnableControl(false);
  }
  FHenkEdit->UpdateOhjeet();
}

// SaveMuutokset sends nothing, so this is how the typed values get out. It must be read before the
// controller is freed, and is empty when there is no editor or card.
QByteArray TOppPaatosRekRuutu::RekKorttiData() const {
  return FHenkEdit && FHenkEdit->NykKortti() ? FHenkEdit->NykKortti()->Data() : QByteArray();
}

void TOppPaatosRekRuutu::ShowForm(TCustomForm* ParentForm) {
  CenterForm(FMiniForm, ParentForm);
  CheckSpecialMuutettu();
  FModalResult = FMiniForm->ShowModal();
}
