// The decisions register's controller: decision fields carried over to the
// students' cards ("TOHA"), the server proposing, the user reviewing in the
// transfer summary, the client saving; and the students of the chosen
// decisions opened in the student register.
#include <QStringList>
#include <memory>
#include <set>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/HakuriviAsText.h"
#include "controls/OptionReq.h"
#include "controls/skctrls.h"
#include "controls/skctrlsLink.h"
#include "platform/Buttons.h"
#include "platform/DateTime.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "platform/StringList.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/kenttamaar.h"
#include "record/kenttanum.h"
#include "record/kortti.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/cardeditor/tasoitusfrm.h"
#include "registry/register/RekRuutuPalvelut.h"
#include "registry/register/rekform.h"
#include "registry/register/siirtoyhteenveto.h"
#include "registry/search/RekRuutuUtils.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "session/muutos.h"

namespace {

// The student register's definition, or null when the registers are not available or it is not
// among them; the callers stop on null.
TKanta* PaatosOppKanta() {
  TClientKannat* kannat = ClientKannat();
  return kannat ? kannat->FindRekByName(QStringLiteral("OppHenk")) : nullptr;
}

}  // namespace

void THakemusPaatosRekRuutu::CreateSpecialControls() {
  TRekRuutu::CreateSpecialControls();
  if (!FForm) return;
  if (FForm->Lisatoiminnot)
    FToimeenpanoMnu = UusiItem(FForm->Lisatoiminnot, 9597, QStringLiteral("Päivitä kentät opiskelijarekisteriin"),
                               [this](TObject* S) { ToimeenpanoMnuClick(S); });
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
  // Made only for users who may open the student register.
  if (o && o->KannanAvausSallittu(QStringLiteral("opphenk")))
    FForm->AssignHakuMenu(LocText(5450, QStringLiteral("Avaa opiskelijarekisterissä")),
                          [this](TObject* S) { AvaaOpiskelijarekisterissaClick(S); });
}

void THakemusPaatosRekRuutu::EnabloiOikeudet(TObject* Sender) {
  TRekRuutu::EnabloiOikeudet(Sender);
  // The update needs a shown card as well as right 8, and ToimeenpanoMnuClick tests the same
  // condition again.
  if (FToimeenpanoMnu) FToimeenpanoMnu->SetEnabled(FIndex > 0 && Oikeus(8));
}

void THakemusPaatosRekRuutu::AvaaOpiskelijarekisterissaClick(TObject*) {
  TVuDerovuTalk* talk = SelkarTalk();
  TKanta* opp = PaatosOppKanta();
  if (!FForm || !FKanta || !talk || !opp) return;
  const TIntegerArray valitut = FForm->Valitut();
  if (valitut.empty()) return;
  std::unique_ptr<TRekKortti> kysely = FKanta->RekKorttiCreate();
  // The query is a card whose fields are numbered from 1 and hold the chosen decision numbers:
  // decisions 12 and 40 become field 1 = 12 and field 2 = 40.
  for (size_t i = 0; i < valitut.size(); ++i) kysely->Add(static_cast<int32_t>(i + 1), IntToRaw(valitut[i]));
  std::unique_ptr<TRekKortti> vastaus = FKanta->RekKorttiCreate();
  // One call fetches the student number of all the chosen decisions, instead of one call for each.
  vastaus->SetData(talk->GetFieldMultiKortti(FKanta->Nimi(), QStringLiteral("K2^V1"), nullptr, kysely->Data()));
  // Each student once, in ascending order.
  std::set<int32_t> opiskelijat;
  QByteArray d;
  for (int32_t k = vastaus->GetFirst(d); k > 0; k = vastaus->GetNext(d)) {
    const int32_t n = RawToStr(d).trimmed().toInt();
    // An empty or non-numeric value turns into 0 and is skipped, so replies "17", "17" and ""
    // leave just student 17.
    if (n > 0) opiskelijat.insert(n);
  }
  const QString haku = KorttinumerotHakuriviksi(TIntegerArray(opiskelijat.begin(), opiskelijat.end()));
  if (opiskelijat.empty() || haku.isEmpty()) return;
  const QByteArray avattavat = TRekRuutuUtils::GetAvattavatHakuBuffer(
      haku, KannanHakuriviAsText(opp, haku, -1), opp->Aakkostus(0), 0, 0, amHaeMyosArkistosta);
  RekRuutuPalvelut().AvaaRekisteri(opp->Nimi(), opp->RekisteriNimi(), avattavat, 1);
}

void THakemusPaatosRekRuutu::ToimeenpanoMnuClick(TObject*) {
  if (!FForm || !FKanta) return;
  // The menu item may be clicked from code; the right is asked again.
  if (!(FIndex > 0 && Oikeus(8))) return;
  // Unsaved edits are saved first, because the server works from the stored cards. A save that
  // returns 0 ends the update, and after a successful one the selection is restored before it is
  // read below.
  if (FForm->Save && FForm->Save->Enabled()) {
    if (FForm->SaveMuutokset(true) == 0) return;
    FForm->RestoreValitut();
  }
  const TIntegerArray valitut = FForm->Valitut();
  if (valitut.empty()) return;
  TVuDerovuTalk* talk = SelkarTalk();
  TKanta* opp = PaatosOppKanta();
  if (!talk || !opp) return;
  // The editor keeps its card lock through the dialogs, the server call and the reload at the end.
  TEstaVapautusScope esta(FHenkEdit);

  TSelkarKentat* kentat = SelkarKentat();
  // Without a definition for the date field its box is not offered, and paivitaPvm stays false.
  TKenttaMaaritys* pvmKentta = kentat ? kentat->Kentta(FKanta, SiirtoPvmKentta) : nullptr;
  TStringList laatikot;
  laatikot.Add(LocText(9599, QStringLiteral("Siirrä myös tyhjät kentät")));
  if (pvmKentta)
    laatikot.Add(Format(LocText(10389, QStringLiteral("Täydennä kenttä \"%s\"")), {pvmKentta->LocaleNimi(0)}));
  // The answer has one bit for each box: 3 is yes with both, 0 is yes with neither, and a negative
  // value is no. The date box is ticked beforehand when it is offered.
  const int vastaus =
      OptionRequest(LocText(9598, QStringLiteral("Päivitetäänkö tiedot opiskelijarekisteriin?")),
                    LocText(5487, QStringLiteral("Päivitys")), &laatikot, pvmKentta ? 2 : 0, rqYesNo, false,
                    IDI_QUESTION, FForm);
  if (vastaus < 0) return;
  const bool siirraTyhjat = (vastaus & 1) != 0;
  const bool paivitaPvm = pvmKentta && (vastaus & 2) != 0;

  // Only fields that map to a student field, and of those only the ones the
  // user's groups may read unless the user may read everything.
  TClientOikeudet* o = talk->Oikeudet();
  const bool kaikki = o && (o->KaikkiSallittu() || o->KannanOikeusSallittu(QStringLiteral("opphenk"), 40));
  TPikaHakuOsumat tarjotut;
  if (FHenkEdit)
    for (TCaptionControl* c : FHenkEdit->CapControls()) {
      if (!c) continue;
      const int32_t oppKentta = LomakeToPaatosKentta(c->Kentta());
      if (oppKentta <= 0) continue;
      // The read right is tested on the student field, but the entry added below carries the
      // form's own field number, which is what the server call gets.
      if (!kaikki && !(kentat && o && kentat->KentanLukuoikeusRyhmilla(opp, oppKentta, o->Ryhmat()))) continue;
      tarjotut.push_back({c->Kentta(), c->Caption()});
    }
  {
    auto t = std::make_unique<TSimpleTasoittaja>(FForm);
    t->SetCaption(LocText(9167, QStringLiteral("Valitse päivitettävät tiedot")));
    if (t->Otsikko1) t->Otsikko1->SetCaption(LocText(9169, QStringLiteral("Säilytettävät tiedot")));
    if (t->Otsikko2) t->Otsikko2->SetCaption(LocText(9168, QStringLiteral("Päivitettävät tiedot")));
    CenterForm(t.get(), FForm);
    // The dialog works on tarjotut itself; what the list holds afterwards is taken as the user's
    // choice.
    const bool ok = t->KysySiirrettavat(tarjotut, false, true, 1, TPikaHakuOsumat());
    if (Application->Terminated()) {
      // When the program is closing, the form is left to its owner; deleting it here could hit a
      // form that is already gone.
      t.release();
      return;
    }
    if (!ok) return;
  }
  TIntegerArray valitutKentat;
  for (const TPikaHakuOsuma& k : tarjotut) valitutKentat.push_back(k.Numero);
  if (valitutKentat.empty()) return;

  QByteArray muutokset;
  {
    TCursorScope odotus;
    // The server only proposes here. The student cards change when PaivitysYhteenveto saves what
    // the user kept.
    muutokset = talk->ToimeenpaneHakemusPaatos(valitut, valitutKentat, siirraTyhjat, paivitaPvm, false);
  }
  // Three outcomes: an empty reply or "error" is a failure, a reply of exactly one header is a
  // card without fields and so no changes, and anything else goes to the user for checking.
  if (muutokset.isEmpty() || muutokset == "error") {
    ShowMessageBox(LocText(3762, QStringLiteral("Virhe tietoja haettaessa.")), LocText(6955, QStringLiteral("Virhe")),
                   MB_OK | MB_ICONERROR);
  } else if (muutokset.size() == TRekKorttiBase::HeaderSize) {
    ShowMessageBox(LocText(9600, QStringLiteral("Yksikään rekisterikortti ei sisällä muuttuvia tietoja")),
                   LocText(9601, QStringLiteral("Ei muuttuvia tietoja")), MB_OK | MB_ICONINFORMATION);
  } else {
    PaivitysYhteenveto(muutokset);
  }
  // Done after each outcome, since the save may have written the transfer date to the decision
  // that is on the screen.
  FForm->ReloadKortti();
}

// Returns the number of students updated; 0 also when the user cancels, the save fails or the
// program closes.
int32_t THakemusPaatosRekRuutu::PaivitysYhteenveto(const QByteArray& Muutokset) {
  TKanta* opp = PaatosOppKanta();
  if (!opp || !FForm) return 0;
  QByteArray pidetyt;
  {
    auto f = std::make_unique<TSiirtoYhteenvetoForm>(FForm);
    CenterForm(f.get(), FForm);
    f->SetKanta(opp);
    // Students are shown in the way the decision form's own link field shows them; the fixed
    // caption and format serve when that field is missing.
    auto* linkki = FHenkEdit ? dynamic_cast<TQuorLinkBox*>(FHenkEdit->FindControl(OpiskelijaKentta)) : nullptr;
    if (linkki)
      f->SetTunniste(linkki->Caption(), linkki->LinkMuoto());
    else
      f->SetTunniste(LocText(33, QStringLiteral("Opiskelija")), QStringLiteral("K8^K2&K2&K3"));
    f->SetMuutosData(Muutokset);
    const int tulos = f->ShowModal();
    if (Application->Terminated()) {
      f.release();
      return 0;
    }
    if (tulos != mrOk) return 0;
    // Fetched while the form still exists, as the end of the block frees it.
    pidetyt = f->GetMuutosData();
  }
  TRekKorttiBase kortti;
  // Data shorter than a header is replaced by a blank header, so that the card can be read and
  // simply yields no students.
  kortti.SetData(pidetyt.size() >= TRekKorttiBase::HeaderSize ? pidetyt
                                                             : QByteArray(TRekKorttiBase::HeaderSize, '\0'));
  TMuutokset tallennus;
  tallennus.SetKanta(opp);
  // Read once, so all the decisions of one run get the same date even when it passes midnight.
  const TDateTime tanaan = Date();
  int32_t opiskelijoita = 0;
  QByteArray d;
  // The data is nested: the outer field number is the student's number, and its value is again a
  // card with that student's changed fields.
  for (int32_t oppNro = kortti.GetFirst(d); oppNro > 0; oppNro = kortti.GetNext(d)) {
    TRekKorttiBase kentat;
    kentat.SetData(d.size() >= TRekKorttiBase::HeaderSize ? d : QByteArray(TRekKorttiBase::HeaderSize, '\0'));
    // AddNewMuutos applies to the register and card set last, so both are set before the student's
    // fields are added.
    tallennus.SetKanta(opp);
    tallennus.SetKortti(oppNro);
    int32_t paatos = 0;
    QByteArray x;
    for (int32_t f = kentat.GetFirst(x); f > 0; f = kentat.GetNext(x)) {
      // This entry is no field change; it carries the number of the decision the changes came
      // from.
      if (f == TSiirtoYhteenvetoForm::EiMuutos) {
        paatos = VarRawToInt(x);
        continue;
      }
      // The value is two length-prefixed pieces in a row. The first call only moves pos past the
      // first piece, the second returns the new value: from "A" and "B" it is "B".
      int pos = 1;
      UnpackLen32(x, pos);
      const QByteArray uusi = UnpackLen32(x, pos);
      tallennus.AddNewMuutos(f, uusi, MuutosIgnore);
    }
    ++opiskelijoita;
    // The date goes to the decision's card in this register, so the target is switched and then
    // set back. Without a decision number no date is written.
    if (paatos > 0) {
      tallennus.SetKanta(FKanta);
      tallennus.SetKortti(paatos);
      tallennus.AddNewMuutosPvm(SiirtoPvmKentta, tanaan);
      tallennus.SetKanta(opp);
    }
  }
  // No student kept: nothing to save, the count 0 is still told. A save
  // that fails has shown its own error and tells no count.
  if (opiskelijoita > 0 && tallennus.Save(false) == 0) return 0;
  ShowMessageBox(LocText(5330, QStringLiteral("Kortteja päivitettiin")) + QLatin1Char(' ') +
                     QString::number(opiskelijoita),
                 LocText(4457, QStringLiteral("Tallennus")), MB_OK | MB_ICONINFORMATION);
  return opiskelijoita;
}
