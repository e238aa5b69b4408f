// The maker's customer register: the caption shows whether the customer is
// hosted, login key pairs are made for the selected customers (the public
// key to the key register, the private key to a file for the customer), and
// the customer's e-signature organisation is found or created.
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/DirDialog.h"
#include "controls/OptionReq.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/Format.h"
#include "platform/Graphics.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "record/multi.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/messages/OrvexSign.h"
#include "registry/register/rekform.h"
#include "session/ClientSettings.h"
#include "session/SkCliTalk.h"
#include "session/StrongCrypto.h"
#include "session/clioikeudet.h"
#include "session/muutos.h"

namespace {

const char* const QuorAvainKanta = "quorkeys";

// The text as it survives the ANSI code page, cut to Pituus characters.
QString QuorAnsi(const QString& S, int Pituus) {
  QString r;
  for (const QChar c : S.left(Pituus)) r += IsAnsiSafe(QString(c)) ? c : QChar(u'?');
  return r;
}

// Writes the private key owner-readable only: first into a temporary file
// of the folder (made 0600), moved over the final name once the key card
// is saved, so that no half-written key and no key without its card stays.
class TQuorAvainTiedosto {
 public:
  explicit TQuorAvainTiedosto(const QString& Tiedosto)
      : FTiedosto(Tiedosto), FTemp(QFileInfo(Tiedosto).absolutePath() + QStringLiteral("/.avainXXXXXX")) {}
  bool Kirjoita(const QByteArray& Data) {
    if (!FTemp.open()) return false;
    FTemp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const bool ok = FTemp.write(Data) == Data.size() && FTemp.flush();
    FTemp.close();
    return ok;
  }
  bool Valmis() {
    if (std::rename(QFile::encodeName(FTemp.fileName()).constData(), QFile::encodeName(FTiedosto).constData()) != 0)
      return false;
    FTemp.setAutoRemove(false);
    return true;
  }

 private:
  QString FTiedosto;
  QTemporaryFile FTemp;
};

}  // namespace

void TQuorAsRekRuutu::SetIndex(int32_t Value) {
  TRekRuutu::SetIndex(Value);
  PaivitaOtsikonTila();
}

void TQuorAsRekRuutu::PaivitaOtsikonTila() {
  TLabel* l = FForm ? FForm->RekRuutuCaptionLbl : nullptr;
  if (!l) return;
  l->SetTransparent(false);
  TColor vari = clBtnFace;
  QString vihje;
  if (FIndex > 0 && FHenkEdit && !FHenkEdit->GetFieldData(145).isEmpty()) {
    vari = HostausVari;
    vihje = QStringLiteral("Asiakas hostauksessa");
  }
  l->SetColor(vari);
  l->SetHint(vihje);
  l->SetShowHint(!vihje.isEmpty());
}

void TQuorAsRekRuutu::CreateSpecialControls() {
  TRekRuutu::CreateSpecialControls();
  if (!FForm) return;
  LuoLaskutusMenu();
  if (FLaskutusMenu)
    FSahkoinenAllekirjoitus = UusiItem(FLaskutusMenu, 0, QStringLiteral("Hae/muodosta sähköisen allekirjoituksen organisaatio"),
                                       [this](TObject* S) { SahkoinenAllekirjoitusClick(S); });
  if (FForm->YllapitoMenu) {
    FAuthKeyMenu = UusiItem(FForm->YllapitoMenu, 0, QStringLiteral("Luo kirjautumisavain"),
                            [this](TObject* S) { AuthKeyMenuClick(S); });
    FAuthKeyMenu->SetEnabled(false);
  }
}

void TQuorAsRekRuutu::EnabloiOikeudet(TObject* Sender) {
  TRekRuutu::EnabloiOikeudet(Sender);
  if (FSahkoinenAllekirjoitus) FSahkoinenAllekirjoitus->SetEnabled(true);
  if (FAuthKeyMenu) {
    TVuDerovuTalk* talk = SelkarTalk();
    TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
    FAuthKeyMenu->SetEnabled(FForm && FForm->ValLkm() > 0 && o &&
                             o->KannanAvausSallittu(QString::fromLatin1(QuorAvainKanta)));
  }
}

void TQuorAsRekRuutu::AuthKeyMenuClick(TObject*) {
  if (!FForm) return;
  TIntegerArray valitut = FForm->Valitut();
  if (FForm->Save && FForm->Save->Enabled()) {
    if (FForm->SaveMuutokset(true) == 0) return;
    FForm->RestoreValitut();
  }
  TClientKannat* kannat = ClientKannat();
  TKanta* avainKanta = kannat ? kannat->FindRekByName(QString::fromLatin1(QuorAvainKanta)) : nullptr;
  if (!avainKanta) {
    ShowMessage(QStringLiteral("Avainkanta puuttuu"));
    return;
  }
  const QString tunniste = InputBox(QStringLiteral("Tunniste"), QStringLiteral("Anna avaimen tunniste"), QString()).trimmed();
  if (tunniste.isEmpty()) {
    ShowMessage(QStringLiteral("Virheellinen tunniste"));
    return;
  }
  TDirDialog kansioDialogi;
  kansioDialogi.SetCaption(LocText(4740, QStringLiteral("Tallennushakemisto")));
  kansioDialogi.SetSaveMode(true);
  if (!kansioDialogi.Execute(FForm)) return;
  QString kansio = kansioDialogi.Path();
  if (!kansio.isEmpty()) kansio = ForceFullPath(kansio, false);

  // The search line has no escape inside quotes: a quote of the identifier
  // becomes the one-character wildcard, so the line stays one condition.
  QString haettava = tunniste;
  haettava.replace(QLatin1Char('"'), QLatin1Char('?'));
  if (TVuDerovuTalk* talk = SelkarTalk()) {
    TPikaHakuOsumat osumat;
    talk->HaeHaku(avainKanta->Nimi(), QStringLiteral("K2=\"") + haettava + QLatin1Char('"'), QStringLiteral("K5^V1"),
                  osumat);
    for (const TPikaHakuOsuma& o : osumat) {
      const int32_t asiakas = StrToIntDef(o.Nimi.trimmed(), 0);
      const auto loytyi = std::find(valitut.begin(), valitut.end(), asiakas);
      if (asiakas <= 0 || loytyi == valitut.end()) continue;
      ShowMessage(Format(QStringLiteral("Kortilla %d on jo avain tunnisteella %s. Avainta ei tallenneta."),
                         {asiakas, tunniste}));
      valitut.erase(loytyi);
    }
  }
  if (valitut.empty()) {
    ShowMessage(QStringLiteral("Ei tallennettavaa"));
    return;
  }

  int32_t lkm = 0;
  TRSAKeyManager avaimet;
  TMuutokset muutokset;
  muutokset.SetKanta(avainKanta);
  for (const int32_t asiakas : valitut) {
    const QString tiedosto = kansio + Format(QStringLiteral("%d_privatekey.pem"), {asiakas});
    if (QFileInfo::exists(tiedosto) &&
        OptionRequest(Format(QStringLiteral("Tiedosto %s on jo olemassa. Korvataanko se?"), {tiedosto}),
                      QStringLiteral("Luo kirjautumisavain"), nullptr, 0, rqYesNo, false, IDI_QUESTION, FForm) < 0)
      continue;
    avaimet.GenerateKeys(TCryptoModes{cmOpenssl});
    const QByteArray yksityinen = avaimet.GetPrivateKey(cmOpenssl);
    QString julkinen = RawToStr(avaimet.GetPublicKey(cmOpenssl));
    julkinen.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    julkinen.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    if (yksityinen.isEmpty() || julkinen.isEmpty()) {
      ShowMessage(QStringLiteral("Avainparin luonti epäonnistui."));
      break;
    }
    TQuorAvainTiedosto avainTiedosto(tiedosto);
    if (!avainTiedosto.Kirjoita(yksityinen)) {
      ShowMessage(Format(QStringLiteral("Tiedostoon %s ei voitu kirjoittaa."), {tiedosto}));
      continue;
    }
    muutokset.Clear();
    muutokset.SetKortti(-1);
    muutokset.AddNewMuutosText(2, tunniste);
    muutokset.AddNewMuutosText(3, julkinen);
    muutokset.AddNewMuutosLink(5, asiakas);
    if (muutokset.Save(false) <= 0) continue;
    ++lkm;
    if (!avainTiedosto.Valmis()) ShowMessage(Format(QStringLiteral("Tiedostoon %s ei voitu kirjoittaa."), {tiedosto}));
  }
  ShowMessage(Format(QStringLiteral("%d avainta tallennettu"), {lkm}));
}

void TQuorAsRekRuutu::SahkoinenAllekirjoitusClick(TObject*) {
  const QString otsikko = QStringLiteral("Sähköinen allekirjoitus");
  auto viesti = [&](const QString& Teksti, int Ikoni) {
    ShowOptionMessage(Teksti, otsikko, nullptr, 0, false, Ikoni, FForm);
  };
  if (!FForm || FForm->ValLkm() != 1 || !FHenkEdit || !FHenkEdit->kortti() || FIndex <= 0) {
    viesti(QStringLiteral("Valitse yksi kortti."), IDI_INFORMATION);
    return;
  }
  TRekKortti* kortti = FHenkEdit->kortti();
  kortti->Read(FIndex);
  const int32_t palvelu = kortti->GetLink(454);
  if (palvelu == 0) {
    viesti(QStringLiteral("Sähköisen allekirjoituksen palvelu on tyhjä."), IDI_ERROR);
    return;
  }
  if (palvelu != 1) return;

  TVuDerovuTalk* talk = SelkarTalk();
  TOrvexSignSettings asetukset;
  if (talk) asetukset.ApiUrl = talk->Settings().OrvexSignApiUrl;
  TOrvexSignOrganization org(asetukset);
  org.SetBusinessID(kortti->GetText(455));
  if (org.BusinessID().isEmpty()) {
    viesti(QStringLiteral("Y-tunnus on virheellinen."), IDI_ERROR);
    return;
  }
  auto tallennaTunniste = [&]() {
    kortti->AddText(453, org.OrganizationId());
    kortti->Write(FIndex);
    FHenkEdit->UpdateFields();
  };
  bool loytyi = false;
  {
    TCursorScope odota;
    loytyi = org.GetOrganization();
  }
  if (loytyi) {
    tallennaTunniste();
    viesti(QStringLiteral("Asiakastunniste haettu onnistuneesti."), IDI_INFORMATION);
    return;
  }
  // A service that did not answer is no "not found": nothing is offered.
  if (!org.LastError().isEmpty()) {
    viesti(org.LastError(), IDI_ERROR);
    return;
  }
  if (OptionRequest(QStringLiteral("Y-tunnuksella ei löytynyt organisaatiota. Haluatko luoda uuden organisaation "
                                   "valitun kortin tiedoilla?"),
                    otsikko, nullptr, 0, rqYesNo, false, IDI_QUESTION, FForm) < 0)
    return;

  org.Name = kortti->GetText(2);
  org.PostalAddress = kortti->GetText(3);
  org.Affiliate = kortti->GetText(450);
  TClientKannat* kannat = ClientKannat();
  if (const int32_t kunta = kortti->GetLink(15); kunta > 0 && kannat) {
    if (TKanta* kunnat = kannat->FindRekByName(QStringLiteral("kunnat"))) {
      std::unique_ptr<TRekKortti> k = kunnat->RekKorttiCreate();
      if (k->Read(kunta)) org.Municipality = k->GetText(2);
    }
  }
  org.PostalCode = kortti->GetText(4).left(5);
  org.SetOrgType(kortti->GetLink(456));

  const TIntegerArray yhteyshenkilot = MultiLinkitTaulukoksi(kortti->Get(470));
  if (TKanta* hk = kannat ? kannat->FindRekByName(QStringLiteral("quoryhteyshenkilot")) : nullptr;
      hk && !yhteyshenkilot.empty()) {
    std::unique_ptr<TRekKortti> h = hk->RekKorttiCreate();
    for (const int32_t n : yhteyshenkilot) h->AddPrefetch(n);
    for (const int32_t n : yhteyshenkilot) {
      if (!h->Read(n)) continue;
      TOrvexSignAdmin admin;
      admin.Identifier = QuorAnsi(HetuRawToText(h->Get(5)), 11);
      admin.FirstName = QuorAnsi(h->GetText(11), 25);
      admin.LastName = QuorAnsi(h->GetText(10), 25);
      admin.Email = h->GetText(14);
      if (!org.AddAdmin(admin)) {
        viesti(QStringLiteral("Yhteyshenkilön ") + QString::number(n) + QStringLiteral(" tiedoissa on puutteita."),
               IDI_INFORMATION);
        return;
      }
    }
  }
  if (const QString puuttuu = org.CheckOrgInfo(); !puuttuu.isEmpty()) {
    viesti(puuttuu, IDI_ERROR);
    return;
  }
  bool luotu = false;
  {
    TCursorScope odota;
    luotu = org.CreateOrganization();
  }
  if (luotu) {
    tallennaTunniste();
    viesti(QStringLiteral("Organisaatio luotu onnistuneesti."), IDI_INFORMATION);
  } else {
    viesti(QStringLiteral("Organisaation luonnissa tapahtui virhe."), IDI_ERROR);
  }
}
