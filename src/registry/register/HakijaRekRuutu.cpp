// The applicant register's controller: the chosen applicants move into the
// student register in one server request, with the options of the move and
// the applicant's own fields to empty.
#include <QRegularExpression>
#include <QStringList>
#include <memory>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/OptionReq.h"
#include "controls/skctrls.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/kenttamaar.h"
#include "record/kenttanum.h"
#include "registry/cardeditor/tasoitusfrm.h"
#include "registry/register/RekRuutu.h"
#include "session/ClientSettings.h"
#include "session/MessageListService.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

// The maker's administration database: the administration mode with the
// customer register present.
bool HakijaYllapitoKanta(TVuDerovuTalk* Talk) {
  // A missing connection, register set or customer register gives false. MoveToOppClick then
  // preselects deletion for users who hold the deletion right.
  TClientKannat* kannat = ClientKannat();
  return Talk && Talk->Settings().AdminMode && kannat && kannat->FindRekByName(QStringLiteral("quorasdata"));
}

}  // namespace

void THakijaRekRuutu::CreateSpecialControls() {
  // The base class runs first. LuoSiirtoMenu has to come before UusiItem, which hangs the command
  // under FSiirtoMenu. Without a form or main menu nothing is added, which is why EnabloiOikeudet
  // tests FMoveToOppMenu before using it.
  TOppSotuRekRuutu::CreateSpecialControls();
  if (!FForm || !FForm->MainMenu1) return;
  LuoSiirtoMenu();
  FMoveToOppMenu = UusiItem(FSiirtoMenu, 5433, QStringLiteral("Siirrä opiskelijarekisteriin"),
                            [this](TObject* S) { MoveToOppClick(S); });
  CreateLuoPaatosMenu();
}

void THakijaRekRuutu::EnabloiOikeudet(TObject* Sender) {
  TOppSotuRekRuutu::EnabloiOikeudet(Sender);
  // The command needs both a current card (FIndex other than 0) and right 254.
  if (FMoveToOppMenu) FMoveToOppMenu->SetEnabled(FIndex != 0 && Oikeus(254));
}

// Keeps deletion and archiving from being chosen together: checking one box clears the other,
// while both may be left unchecked. Clearing a box cannot bounce back, because a sender that is
// not checked matches neither branch. The two pointers are set only while the dialog of
// MoveToOppClick is open.
void THakijaRekRuutu::PoistoArkistoChkClick(TObject* Sender) {
  if (Sender && Sender == FPoistoChkBox && FPoistoChkBox->Checked() && FArkistoChkBox)
    FArkistoChkBox->SetChecked(false);
  else if (Sender && Sender == FArkistoChkBox && FArkistoChkBox->Checked() && FPoistoChkBox)
    FPoistoChkBox->SetChecked(false);
}

void THakijaRekRuutu::MoveToOppClick(TObject*) {
  if (!FForm) return;
  // Pending edits are saved before the move, and a save that returns 0 abandons it. RestoreValitut
  // runs before the selection is read for the request further down.
  if (FForm->Save && FForm->Save->Enabled()) {
    if (FForm->SaveMuutokset(true) == 0) return;
    FForm->RestoreValitut();
  }
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return;
  TClientOikeudet* o = talk->Oikeudet();
  // Without a rights object there is no deletion right. Deletion is preselected when the right
  // exists and HakijaYllapitoKanta is false.
  const bool poistoOikeus = o && o->KannanOikeusSallittu(QStringLiteral("hakijat"), 2);
  const bool poisto = poistoOikeus && !HakijaYllapitoKanta(talk);
  const bool lyhyt = !talk->GetField(QStringLiteral("KoulunTiedot"), 1, 2036).isEmpty();
  const bool liitteet = talk->GetSalliLiitteet() != assDisabled;

  int tulos = -1;
  {
    auto* f = new TOptionRequForm(Application);
    f->SetName(QStringLiteral("HakijaSiirto"));
    f->SetCaption(LocText(5431, QStringLiteral("Siirretäänkö valitut kortit?")));
    f->Viesti->SetText(LocText(5432, QStringLiteral("Haluatko siirtää valitut kortit opiskelijarekisteriin?")));
    f->Init();
    // The order of the AddCheckBox calls fixes the bit positions decoded from the result below, so
    // a box added or moved here needs the same change in Bitit.
    FPoistoChkBox =
        f->AddCheckBox(LocText(5401, QStringLiteral("Poista siirretyt hakijarekisteristä")), poisto, poistoOikeus);
    // Starts as the opposite of the deletion box, so exactly one of the pair is checked when the
    // dialog opens.
    FArkistoChkBox = f->AddCheckBox(LocText(11110, QStringLiteral("Arkistoi siirretyt hakijarekisterissä")), !poisto, true);
    f->AddCheckBox(LocText(8245, QStringLiteral("Siirrä lyhytkestoisen koulutuksen arviointikirjoihin")), false, lyhyt);
    f->AddCheckBox(LocText(8286, QStringLiteral("Kopioi liitetiedostot opiskelijarekisteriin")), liitteet, liitteet);
    f->AddCheckBox(LocText(10146, QStringLiteral("Valitse tyhjättävät omat kentät")), false, true);
    // The handler assigned here calls the form's own CheckBoxClick first and then applies the
    // mutual exclusion.
    for (TCheckBox* cb : {FPoistoChkBox, FArkistoChkBox})
      cb->OnClick = [this, f](TObject* S) {
        f->CheckBoxClick(S);
        PoistoArkistoChkClick(S);
      };
    f->SetReqMode(rqYesNo);
    f->SetIcon(IDI_QUESTION);
    CenterForm(f, FForm);
    f->ShowModal();
    tulos = f->Tulos();
    // The boxes belong to the dialog, so the members are cleared before either way out of this
    // block and cannot point to released controls.
    FPoistoChkBox = nullptr;
    FArkistoChkBox = nullptr;
    if (Application->Terminated()) return;
    f->Release();
  }
  if (tulos < 0) return;
  // Maps box order to the request's mode bits, which run in another order. With the first and
  // fourth boxes checked, tulos is 1 + 8 = 9 and moodi becomes 1 | 4 = 5; the second box alone
  // gives tulos 2 and moodi 16.
  static constexpr int32_t Bitit[] = {1, 16, 2, 4, 8};
  int32_t moodi = 0;
  for (int i = 0; i < 5; ++i)
    if (tulos & (1 << i)) moodi |= Bitit[i];

  QByteArray tyhjattavat;
  // Bit 8 comes from the fifth box, the choice of own fields to empty. Without it tyhjattavat goes
  // to the server empty.
  if (moodi & 8) {
    TPikaHakuOsumat omat;
    TSelkarKentat* kentat = SelkarKentat();
    TKenttaList* lista = kentat && FKanta ? kentat->KaikkiKentat(FKanta) : nullptr;
    // Candidates are the fields that have a control in the open editor and whose definition has
    // the subject "Omat kentät". A control without a definition is passed by.
    if (FHenkEdit && lista)
      for (TCaptionControl* c : FHenkEdit->CapControls()) {
        TKenttaMaaritys* m = c ? lista->Etsi(c->Kentta()) : nullptr;
        if (m && m->Aihe() == QLatin1String("Omat kentät")) omat.push_back({c->Kentta(), c->Caption()});
      }
    auto t = std::make_unique<TSimpleTasoittaja>(FForm);
    t->SetCaption(LocText(7497, QStringLiteral("Valitse kopioitavat kentät")));
    if (t->Otsikko1) t->Otsikko1->SetCaption(LocText(7499, QStringLiteral("Kopioitavat kentät")));
    if (t->Otsikko2) t->Otsikko2->SetCaption(LocText(7498, QStringLiteral("Tyhjättävät kentät")));
    t->SetSalliTyhja(true);
    CenterForm(t.get(), FForm);
    const bool ok = t->KysySiirrettavat(omat, false, true, 1, TPikaHakuOsumat());
    if (Application->Terminated()) {
      // Gives up ownership without destroying the form, which was created with FForm as its owner.
      t.release();
      return;
    }
    // Cancelling the field choice cancels the whole move, not just the emptying; no request has
    // been sent yet.
    if (!ok) return;
    for (const TPikaHakuOsuma& k : omat) tyhjattavat += IntToRaw(k.Numero);
  }

  TCursorScope odotus;
  QString virheet;
  TIntegerArray uudet;
  const bool hyvaksytty = talk->SiirraHakijat(moodi, FForm->ValitutString(), tyhjattavat, QString(), uudet, virheet);
  // Both CRLF and LF end a line, and blank lines are dropped, so a reply of bare line breaks
  // counts as having no messages.
  QStringList rivit = virheet.split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
  // Messages take precedence over the accepted flag: when the server returns text, the list is
  // shown and neither the failure box nor the completion box follows.
  if (!rivit.isEmpty()) {
    TSafeStringList lista;
    for (const QString& r : rivit) lista.Add(r);
    ShowMessageList(LocText(6087, QStringLiteral("Hakijoiden siirto opiskelijarekisteriin")), &lista, 100, moAuto);
    return;
  }
  // A refused request is not a success; an accepted one that lists no new
  // cards is.
  if (!hyvaksytty) {
    ShowMessageBox(LocText(0, QStringLiteral("Hakijoiden siirto epäonnistui.")),
                   LocText(6087, QStringLiteral("Hakijoiden siirto opiskelijarekisteriin")), MB_OK | MB_ICONERROR);
    return;
  }
  FForm->BringToFront();
  ShowMessageBox(LocText(11385, QStringLiteral("Siirto valmis")), LocText(2004, QStringLiteral("Yhteenveto")),
                 MB_OK | MB_ICONINFORMATION);
}
