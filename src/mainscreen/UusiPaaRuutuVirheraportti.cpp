// The crash reporter's texts, its sending assistant's names and the
// sending of a report: a mail to the support address through the registry
// server's message queue, the report attached, as the print dialog's mail.
#include <QFileInfo>

#include "Utils/Locale.h"
#include "config/cliupdate.h"
#include "mainscreen/UusiPaaRuutu.h"
#include "platform/DateTime.h"
#include "platform/StdCtrls.h"
#include "print/TulostusSMTP.h"
#include "session/SelkarRequests.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

// The texts the report window and its assistant both show.
QString JatkaTeksti() { return LocText(9346, QStringLiteral("Jatka")); }
// Kept in one place so that the report window's button and the assistant's page title stay the
// same.
QString LisatiedotTeksti() { return LocText(4279, QStringLiteral("Lisätiedot")); }

}  // namespace

// Writes straight into the reporter's own texts. They are stored as ready strings, so after a
// change of language this must run again. It needs no main screen object, which lets
// AsennaVirheraportoija call it on the class.
void TIsoPaaruutu::LokalisoiVirheraportti() {
  TCrashReportTexts& t = CrashReporter->Texts();
  t.Title = LocText(6955, QStringLiteral("Virhe"));
  t.Message = LocText(11747, QStringLiteral("Ohjelmassa tapahtui odottamaton virhe.#13#10Auta meitä kehittämään ohjelmaa "
                                            "lähettämällä virheraportti tukipalveluun.#13#10Jos ongelma on akuutti niin "
                                            "ota yhteyttä tukipalveluun."));
  t.Send = LocText(4238, QStringLiteral("Lähetä"));
  t.Save = LocText(1, QStringLiteral("Tallenna"));
  t.Print = LocText(20, QStringLiteral("Tulosta"));
  t.Show = LocText(18, QStringLiteral("Näytä"));
  t.Continue = JatkaTeksti();
  t.Restart = LocText(11739, QStringLiteral("Käynnistä uudelleen"));
  t.Close = LocText(4, QStringLiteral("Sulje"));
  t.Ok = LocText(10, QStringLiteral("Ok"));
  t.Details = LisatiedotTeksti();
  t.WaitTitle = LocText(4192, QStringLiteral("Odota"));
  t.WaitText = t.WaitTitle;
  // The subject isn't translated, so reports arrive under the same subject whatever the user's
  // language.
  t.MailSubject = QStringLiteral("bug report");
  t.MailBody = LocText(11740, QStringLiteral("Katso liitteenä oleva bugiraportti"));
  t.SendTitle = t.Send;
  t.AddAttachment = LocText(11741, QStringLiteral("Lisätään liitetiedostoa"));
  t.FindServer = LocText(11742, QStringLiteral("Etsitään lähetyspalvelinta"));
  t.Connecting = LocText(11743, QStringLiteral("Yhdistetään"));
  t.SendingMail = LocText(11744, QStringLiteral("Lähetetään sähköpostia"));
  t.SendingAttachment = LocText(11744, QStringLiteral("Lähetetään liitettä"));
  t.Finishing = LocText(11745, QStringLiteral("Viimeistellään"));
  t.SendFailed = LocText(11746, QStringLiteral("Lähetys epäonnistui"));
  // No address is built in: the installation's texts give it.
  t.MailAddress = LocText(31580, QString());
}

void TIsoPaaruutu::LokalisoiVirheapuri(TCrashAssistant& Apuri) {
  const QString jatka = JatkaTeksti();
  const QString ohita = LocText(8173, QStringLiteral("Ohita"));
  const QString peruuta = LocText(2, QStringLiteral("Peruuta"));
  // Sets what the assistant's pages have in common: the title, the subtitle and the three buttons.
  // A page that isn't found gives null, and the callers then skip its other texts.
  auto sivu = [&](const char* Nimi, const QString& Otsikko, const QString& Alaotsikko) {
    TCrashAssistantPage* s = Apuri.Page(QString::fromLatin1(Nimi));
    if (!s) return s;
    s->SetTitle(Otsikko);
    s->SetSubTitle(Alaotsikko);
    s->ContinueBtn->SetCaption(jatka);
    s->SkipBtn->SetCaption(ohita);
    s->CancelBtn->SetCaption(peruuta);
    return s;
  };
  // Finds a control on the page by name and sets its caption if it is a label or a check box. A
  // missing page or control, or one of another type, is passed over.
  auto teksti = [](TCrashAssistantPage* Sivu, const char* Nimi, const QString& Teksti) {
    TComponent* c = Sivu ? Sivu->FindComponent(QString::fromLatin1(Nimi)) : nullptr;
    if (auto* l = dynamic_cast<TLabel*>(c))
      l->SetCaption(Teksti);
    else if (auto* b = dynamic_cast<TCheckBox*>(c))
      b->SetCaption(Teksti);
  };
  const QString yhteystiedot = LocText(11736, QStringLiteral("Yhteystiedot"));
  if (TCrashAssistantPage* s = sivu("ContactForm", yhteystiedot, yhteystiedot)) {
    teksti(s, "NameLabel", LocText(7, QStringLiteral("Nimi")));
    teksti(s, "EmailLabel", LocText(7103, QStringLiteral("Sähköpostiosoite")));
  }
  if (TCrashAssistantPage* s = sivu("DetailsForm", LisatiedotTeksti(),
                                    LocText(11737, QStringLiteral("Mitä teit virheen tapahtuessa?"))))
    teksti(s, "DetailsLabel", LocText(11738, QStringLiteral("Kirjoita lyhyt kuvaus tapahtuneesta")));
  if (TCrashAssistantPage* s = sivu("ScrShotForm", LocText(11748, QStringLiteral("Kuvankaappaus")),
                                    LocText(11749, QStringLiteral("Lisää raporttiin kuva avatusta toiminnosta")))) {
    teksti(s, "AttachCheck", LocText(11751, QStringLiteral("Liitä kuva sähköpostiin")));
    teksti(s, "InfoLabel", LocText(11750, QStringLiteral("(muokkaa klikkaamalla kuvaa)")));
  }
}

// Each stage is reported before its work begins, so the window shows the step in progress. The
// checks come first, then the attachment and last the mail. Failures of the connection, the
// address or the attachment leave an explanation in Syy.
bool LahetaVirheraportti(const QString& Tiedosto, const TCrashReport& Raportti,
                         const std::function<void(TCrashSendStage)>& Vaihe, QString& Syy) {
  const TCrashReportTexts& t = CrashReporter->Texts();
  Vaihe(csAddAttachment);
  if (!QFileInfo::exists(Tiedosto)) return false;
  Vaihe(csFindServer);
  TVuDerovuTalk* talk = SelkarTalk();
  // The connecting stage is reported only if there is a talk object. The next check covers both
  // its absence and a lost connection with the same message.
  if (talk) Vaihe(csConnecting);
  if (!talk || !talk->IsConnected()) {
    Syy = LocText(10990, QStringLiteral("Ei yhteyttä Selkariin"));
    return false;
  }
  // The address comes from the installation's own text, which is empty by default. One of mere
  // spaces counts as missing too.
  const QString osoite = t.MailAddress.trimmed();
  if (osoite.isEmpty()) {
    Syy = LocText(12504, QStringLiteral("Sähköpostiosoitteita puuttuu"));
    return false;
  }
  Vaihe(csSendingAttachment);
  // The file is attached before the request is made, because the message carries the name returned
  // here. An empty result means failure, and the explanation then names the file without its
  // folder.
  const QString liite = SMTPLiitaTiedosto(Tiedosto);
  if (liite.isEmpty()) {
    Syy = LocText(7033, QStringLiteral("Liitetiedoston (%s) liittäminen ei onnistunut!!"))
              .replace(QStringLiteral("%s"), QFileInfo(Tiedosto).fileName());
    return false;
  }
  Vaihe(csSendingMail);
  // The school index comes from the user's rights, or is 0 when there are none, so a report can be
  // sent without a rights object.
  TSendMessageRequest req(talk->Oikeudet() ? talk->Oikeudet()->KouluIdx() : 0, mtSMTP, osoite, true);
  TMessageProps* p = req.Props();
  p->SendDateTime = Now();
  p->Subject = t.MailSubject;
  p->Body = t.MailBody;
  p->Sender->Name = Raportti.ContactName;
  // The user types this address in the assistant, so it may be empty or malformed. It is then left
  // out, and the report still goes with the name alone.
  if (SMTPOsoiteKelpaa(Raportti.ContactEmail)) p->Sender->EmailAddress = Raportti.ContactEmail.trimmed();
  p->LangId = GlobalLocale() ? GlobalLocale()->LangId() : 1;
  p->Attachments = SMTPLiitteet({liite});
  talk->Request(&req);
  Vaihe(csFinishing);
  // The outcome is read from the request itself after the call. If the request fails, the result
  // is false and Syy gets no text here.
  return req.Success();
}

// The texts and the three callbacks are set before Install(), so the reporter is complete when it
// comes into use. The sending needs the texts as well: the mail's address, subject and body are
// read from them.
void AsennaVirheraportoija() {
  TIsoPaaruutu::LokalisoiVirheraportti();
  CrashReporter->OnAssistant = &TIsoPaaruutu::LokalisoiVirheapuri;
  CrashReporter->OnSend = &LahetaVirheraportti;
  CrashReporter->OnRestart = [] { TSelkarClientUpdater::RestartClient(true); };
  CrashReporter->Install();
}
