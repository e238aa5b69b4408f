// Controllers of the administration registers: web-service accounts,
// message queue, error log, rooms, loaders, qualifications and settings.
#include "registry/register/rekform.h"

#include <memory>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/HakuriviAsText.h"
#include "controls/OptionReq.h"
#include "controls/kysyrivi.h"
#include "controls/skctrls.h"
#include "controls/skctrlsLookup.h"
#include "platform/Buttons.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "registry/search/hakuform.h"
#include "session/ConnectionVariables.h"
#include "session/SkCliTalk.h"
#include "session/muutos.h"

namespace {

bool RekformSekoitus() {
  TVuDerovuTalk* talk = SelkarTalk();
  return talk && talk->Settings().SekoitusMode;
}

}  // namespace

// ---------------------------------------------------------------------------
// TWPasswdRekRuutu

void TWPasswdRekRuutu::CreateSpecialControls() {
  TRekRuutu::CreateSpecialControls();
  if (!FForm || !FForm->Lisatoiminnot) return;
  FPoistaVahvaTunnistusMnu = UusiItem(FForm->Lisatoiminnot, 11842, QStringLiteral("Poista vahva tunnistautuminen"),
                                      [this](TObject* S) { PoistaVahvaTunnistusClick(S); });
  if (RekformSekoitus() && ServerFacts().SrvFeatureBit0)
    FLisaaVahvaTunnistusMnu = UusiItem(FForm->Lisatoiminnot, 0, QStringLiteral("Lisää vahva tunnistus (Orvex)"),
                                       [this](TObject* S) { LisaaVahvaTunnistusClick(S); });
}

void TWPasswdRekRuutu::LisaaVahvaTunnistusClick(TObject*) {
  // Only for the maker's staff, whoever reaches the handler.
  if (!RekformSekoitus() || !ServerFacts().SrvFeatureBit0 || !FForm || !FKanta) return;
  const TIntegerArray valitut = FForm->Valitut();
  std::unique_ptr<TRekKortti> kortti = FKanta->RekKorttiCreate();
  TMuutokset muutokset;
  muutokset.SetKanta(FKanta);
  muutokset.SetVrkTallennus(true);
  QString puuttuvat;
  for (int32_t k : valitut) {
    muutokset.SetKortti(k);
    if (!kortti->Read(k)) continue;
    if (!kortti->GetHetu(1041).isEmpty()) continue;
    const QString hetu = kortti->GetHetu(100);
    if (!hetu.isEmpty()) {
      muutokset.AddMuutosHetu(1041, hetu);
      muutokset.AddMuutosBoolean(1042, true);
    } else {
      if (!puuttuvat.isEmpty()) puuttuvat += QStringLiteral("\r\n");
      puuttuvat += QStringLiteral("\"Henkilötunnus\" puuttuu: ") + QString::number(k);
    }
  }
  muutokset.Save(false);
  FForm->ReloadKortti();
  if (!puuttuvat.isEmpty()) ShowMessage(puuttuvat);
}

void TWPasswdRekRuutu::PoistaVahvaTunnistusClick(TObject*) {
  if (!FForm) return;
  if (OptionRequest(LocText(11843, QStringLiteral("Tämä poistaa vahvan tunnistautumisen valituilta korteilta. Oletko varma?")),
                    LocText(11842, QStringLiteral("Poista vahva tunnistautuminen")), nullptr, 0, rqYesNo, false,
                    IDI_WARNING, FForm) < 0)
    return;
  const TIntegerArray valitut = FForm->Valitut();
  TClientKannat* kannat = ClientKannat();
  TMuutokset muutokset;
  muutokset.SetKanta(kannat ? kannat->FindRekByName(QStringLiteral("wpasswd")) : FKanta);
  muutokset.SetVrkPaivitys(true);
  for (int32_t k : valitut) {
    muutokset.SetKortti(k);
    muutokset.AddMuutosText(1041, QString(), QString::fromLatin1(MuutosIgnore));
    muutokset.AddMuutosBoolean(1042, false);
  }
  muutokset.Save(false);
  FForm->ReloadKortti();
}

// ---------------------------------------------------------------------------
// TViestiJonoRekRuutu

void TViestiJonoRekRuutu::CreateSpecialControls() {
  TRekRuutu::CreateSpecialControls();
  if (!FForm || !FForm->Lisatoiminnot) return;
  FRetryMenu = UusiItem(FForm->Lisatoiminnot, 7050, QStringLiteral("Lähetä uudelleen valitut viestit"),
                        [this](TObject* S) { RetryMenuClick(S); });
}

void TViestiJonoRekRuutu::EnabloiOikeudet(TObject* Sender) {
  TRekRuutu::EnabloiOikeudet(Sender);
  if (FRetryMenu) FRetryMenu->SetEnabled(FIndex > 0);
}

void TViestiJonoRekRuutu::RetryMenuClick(TObject*) {
  if (!FForm) return;
  const TIntegerArray valitut = FForm->Valitut();
  TClientKannat* kannat = ClientKannat();
  TMuutokset muutokset;
  int32_t tallennettu = 0;
  {
    TCursorScope odota;
    muutokset.SetKanta(kannat ? kannat->FindRekByName(QStringLiteral("viestijono")) : FKanta);
    for (int32_t k : valitut) muutokset.AddKortti(k);
    // Cleared, the queue sends the messages again.
    for (int32_t kentta : {1, 2, 62}) muutokset.AddMuutos(kentta, QByteArray(), MuutosIgnore);
    tallennettu = muutokset.Save(false);
  }
  // A refused save tells the server's reasons, not that the messages go.
  if (tallennettu == 0) {
    muutokset.NaytaViestit();
    FForm->ReloadKortti();
    return;
  }
  OptionRequest(QString::number(valitut.size()) + QLatin1Char(' ') +
                    LocText(6928, QStringLiteral("viestiä lähetetään uudelleen.")),
                LocText(6929, QStringLiteral("Viestien uudelleenlähetys")), nullptr, 0, rqOk, false, IDI_INFORMATION,
                FForm);
  FForm->ReloadKortti();
}

// ---------------------------------------------------------------------------
// TVirheetRekRuutu

void TVirheetRekRuutu::CreateSpecialControls() {
  TRekRuutu::CreateSpecialControls();
  if (!FForm || !FForm->Lisatoiminnot) return;
  if (RekformSekoitus() && ServerFacts().SrvTestiKanta)
    FRetryMenu = UusiItem(FForm->Lisatoiminnot, 0, QStringLiteral("Testaa virhe"),
                          [this](TObject* S) { TestaaVirheClick(S); });
}

void TVirheetRekRuutu::EnabloiOikeudet(TObject* Sender) {
  TRekRuutu::EnabloiOikeudet(Sender);
  if (FRetryMenu) FRetryMenu->SetEnabled(FIndex > 0);
}

void TVirheetRekRuutu::TestaaVirheClick(TObject*) {
  if (!FHenkEdit || !FRetryMenu) return;
  const QByteArray pyynto = FHenkEdit->GetFieldData(100);
  if (pyynto.isEmpty()) return;
  QString komento;
  if (!AskText(QStringLiteral("Komento"), komento, FForm)) return;
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return;
  try {
    talk->RawCmd(StrToAnsiStrict(komento) + pyynto);
  } catch (const Exception& e) {
    ShowMessage(e.Message());
  }
}

// ---------------------------------------------------------------------------
// THuoneRekRuutu

void THuoneRekRuutu::CreateSpecialControls() {
  TRekRuutu::CreateSpecialControls();
  if (!FForm || !FForm->Lisatoiminnot) return;
  FYoTilaMnu = UusiItem(FForm->Lisatoiminnot, 8570, QStringLiteral("Yo-istumajärjestyksen paikat"),
                        [this](TObject* S) { YoTilaMnuClick(S); });
}

void THuoneRekRuutu::EnabloiOikeudet(TObject* Sender) {
  TRekRuutu::EnabloiOikeudet(Sender);
  if (FYoTilaMnu) FYoTilaMnu->SetEnabled(FIndex != 0 && FForm && FForm->ValLkm() == 1 && Oikeus(97));
}

void THuoneRekRuutu::YoTilaMnuClick(TObject*) {
  TRekAliIkkuna p;
  p.Luokka = QStringLiteral("TPaikkaMuokkausForm");
  p.Kanta = FKanta ? FKanta->Nimi() : QString();
  p.Kortti = FIndex;
  AvaaAliIkkuna(p);
}

// ---------------------------------------------------------------------------
// TLoaderRekRuutu

void TLoaderRekRuutu::SetIndex(int32_t Value) {
  if (FHenkEdit && !FHenkEdit->OnReadNewData)
    FHenkEdit->OnReadNewData = [this](TObject* S, TRekKortti* K) { LoaderReadData(S, K); };
  TRekRuutu::SetIndex(Value);
}

void TLoaderRekRuutu::CreateSpecialControls() {
  if (FHenkEdit) FHenkEdit->OnReadNewData = [this](TObject* S, TRekKortti* K) { LoaderReadData(S, K); };
  TRekRuutu::CreateSpecialControls();
  if (TCaptionControl* c = FHenkEdit ? FHenkEdit->FindControl(61) : nullptr) c->SetEnabled(false);
}

void TLoaderRekRuutu::LoaderReadData(TObject*, TRekKortti*) {
  auto* c = dynamic_cast<TQuorAakkostusRivi*>(FHenkEdit ? FHenkEdit->FindControl(61) : nullptr);
  if (!c || c->OnDecode()) return;
  TKanta* kanta = FKanta;
  c->SetOnDecode([kanta](TObject*, const QString& Rivi) { return KannanHakuriviAsText(kanta, Rivi, -1); });
}

void TLoaderRekRuutu::EnabloiOikeudet(TObject* Sender) {
  TRekRuutu::EnabloiOikeudet(Sender);
  auto* c = dynamic_cast<TQuorAakkostusRivi*>(FHenkEdit ? FHenkEdit->FindControl(61) : nullptr);
  if (!c) return;
  const bool luku = c->ReadEnabled();
  if (IsReadOnly() || !(luku || Oikeus(40)) || !(luku || Oikeus(41))) {
    c->SetEnabled(false);
    return;
  }
  if (!FForm || FForm->ValLkm() <= 1)
    c->SetEnabled(FIndex != 0);
  else
    c->TempDisable(FIndex != 0);
  c->OnClick = [this](TObject* S) { ParametriClick(S); };
}

void TLoaderRekRuutu::ParametriClick(TObject* Sender) {
  MuokkaaRiviKentanRivi(Sender, LocText(9806, QStringLiteral("Haluatko poistaa valitun rivin?")),
                        [&](const QString& Vanha, QString& Uusi) {
                          auto f = std::make_unique<TAakkostusHakuruutu>(nullptr);
                          CenterForm(f.get(), FForm);
                          f->SetCaption(LocText(9807, QStringLiteral("Parametrin oletusarvo")));
                          f->SetKanta(FKanta);
                          f->SetRuutuTyyppi(rtVainVakio);
                          TVakiot vakiot = f->Vakiot();
                          vakiot.Include(22);
                          f->SetVakiot(vakiot);
                          f->SetHakuRivi(Vanha);
                          f->ShowModal();
                          if (!f->ClickedOk()) return false;
                          Uusi = f->HakuRivi();
                          return true;
                        });
}

// ---------------------------------------------------------------------------
// TTutkintoRekRuutu

void TTutkintoRekRuutu::CreateSpecialControls() {
  TRekRuutu::CreateSpecialControls();
  LuoSiirtoMenu();
  TSelkarKentat* kentat = SelkarKentat();
  const bool kentta18 = kentat && FKanta && kentat->Kentta(FKanta, 18);
  UusiErotin(FSiirtoMenu);
  FEPerusteMnu = UusiItem(FSiirtoMenu, 10288, QStringLiteral("Hae ePerusteista"),
                          [this](TObject* S) { EPerusteMnuClick(S); });
  FEPerusteMnu->SetVisible(kentta18);
}

void TTutkintoRekRuutu::EnabloiOikeudet(TObject* Sender) {
  TRekRuutu::EnabloiOikeudet(Sender);
  if (FEPerusteMnu) FEPerusteMnu->SetEnabled(FHenkEdit && FHenkEdit->FindControl(18) && Oikeus(31));
}

void TTutkintoRekRuutu::EPerusteMnuClick(TObject*) {
  if (!FForm || !FForm->Clear()) return;
  TRekAliIkkuna p;
  p.Luokka = QStringLiteral("TFromEPerusteForm");
  p.Kanta = FKanta ? FKanta->Nimi() : QString();
  AvaaAliIkkuna(p);
}

// ---------------------------------------------------------------------------
// TAsetuksetRekRuutu

void TAsetuksetRekRuutu::CreateSpecialControls() {}

void TAsetuksetRekRuutu::EnabloiOikeudet(TObject* Sender) {
  TRekRuutu::EnabloiOikeudet(Sender);
  if (!FForm) return;
  for (TMenuItem* m : {FForm->Uusi, FForm->Poista, FForm->CloneKortti})
    if (m) m->SetVisible(false);
  if (FForm->NewButton) FForm->NewButton->SetEnabled(false);
}
