#include "mainscreen/RSAKeyWizard.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "Utils/Locale.h"
#include "controls/LargeFonts.h"
#include "config/KirjautumisAvain.h"
#include "platform/Crypto.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/Interaction.h"
#include "session/CliTalk.h"
#include "session/StrongCrypto.h"

TRSAKeyForm::TRSAKeyForm(TComponent* AOwner, TClientTalkBase* Session, int32_t KayttajaKortti)
    : TForm(AOwner), FSession(Session), FKayttajaKortti(KayttajaKortti) {
  SetName(QStringLiteral("RSAKeyForm"));
  SetBorderStyle(bsSizeable);
  SetClientSize(ScaleByDpi(460), ScaleByDpi(420));
  Constraints().SetMinWidth(ScaleByDpi(300));
  Constraints().SetMinHeight(ScaleByDpi(300));

  KeyMemo = new TMemo(this);
  KeyMemo->SetName(QStringLiteral("KeyMemo"));
  KeyMemo->SetReadOnly(true);
  KeyMemo->SetScrollBars(ssVertical);
  KeyMemo->SetVisible(false);
  KeyMemo->SetParent(this);

  BtnGenerate = new TButton(this);
  BtnGenerate->SetName(QStringLiteral("BtnGenerate"));
  BtnGenerate->SetCaption(QStringLiteral("Generoi"));
  BtnGenerate->SetBounds(ScaleByDpi(8), ClientHeight() - ScaleByDpi(33), ScaleByDpi(75), ScaleByDpi(25));
  BtnGenerate->SetAnchors(TAnchors{akLeft, akBottom});
  BtnGenerate->SetVisible(false);
  BtnGenerate->SetParent(this);
  BtnGenerate->OnClick = [this](TObject* s) { BtnGenerateClick(s); };

  BtnExit = new TButton(this);
  BtnExit->SetName(QStringLiteral("BtnExit"));
  BtnExit->SetCaption(QStringLiteral("Sulje"));
  BtnExit->SetBounds(ClientWidth() - ScaleByDpi(83), ClientHeight() - ScaleByDpi(33), ScaleByDpi(75),
                     ScaleByDpi(25));
  BtnExit->SetAnchors(TAnchors{akRight, akBottom});
  BtnExit->SetParent(this);
  BtnExit->OnClick = [this](TObject* s) { BtnExitClick(s); };

  OnShow = [this](TObject* s) { FormShow(s); };
  OnResize = [this](TObject* s) { FormResize(s); };
  FormCreate(this);
}

TRSAKeyForm::~TRSAKeyForm() { FormDestroy(this); }

void TRSAKeyForm::FormCreate(TObject*) {
  FInfo = std::make_unique<TSpeechBubbleControl>(nullptr);
  FInfo->SetParent(this);
  FInfo->SetIcon(IDI_INFORMATION);
  FInfo->SetAutoHeight(true);
  FormResize(this);
}

void TRSAKeyForm::FormDestroy(TObject*) { FInfo.reset(); }

void TRSAKeyForm::FormResize(TObject*) {
  if (!FInfo) return;
  FInfo->SetBounds(ScaleByDpi(10), ScaleByDpi(10), ClientWidth() - ScaleByDpi(20), FInfo->Height());
  const int top = FInfo->Top() + FInfo->Height() + ScaleByDpi(10);
  KeyMemo->SetBounds(ScaleByDpi(10), top, ClientWidth() - ScaleByDpi(20),
                     std::max(0, BtnGenerate->Top() - ScaleByDpi(10) - top));
}

void TRSAKeyForm::FormShow(TObject*) {
  SetCaption(LocText(30674, QStringLiteral("Kirjautumisavainten hallinta")));
  FInfo->Lines()->Clear();
  if (TCryptoUtils::LoadOpenSSL()) {
    FInfo->AddLine(LocText(30675, QStringLiteral("Generoi uusi avain painamalla alla olevaa nappia.")));
    FInfo->AddLine(LocText(30676, QStringLiteral("Tallenna tämän jälkeen \"private key\" tiedostoksi ja aseta se "
                                                 "vuderovu.ini tiedostoon esim:")));
    FInfo->AddLine(QStringLiteral("[Login]"));
    FInfo->AddLine(QStringLiteral("Keyfile=c:\\secrets\\privatekey.pem"));
    FInfo->AddLine(LocText(30679, QStringLiteral("Alla näytettävä private key:tä vastaava \"public key\" tallentuu "
                                                 "käyttäjätunnuksesi tietoihin.")));
    KeyMemo->SetText(FSession ? FSession->GetFieldText(QStringLiteral("Passwd"), FKayttajaKortti, 212) : QString());
    KeyMemo->SetVisible(true);
    BtnGenerate->SetVisible(true);
  } else {
    FInfo->AddLine(LocText(30677, QStringLiteral("Avainten hallinta vaatii OpenSSL kirjastot (libeay32.dll ja "
                                                 "ssleay32.dll).")));
    FInfo->AddLine(LocText(30678, QStringLiteral("Löydät tiedostot asennuspaketista tai ohjesivujen "
                                                 "asennusohjeesta.")));
    KeyMemo->SetVisible(false);
    BtnGenerate->SetVisible(false);
  }
  BtnExit->SetVisible(true);
  FormResize(this);
}

namespace {

// The private key goes to a temporary file beside the chosen one; only a
// registered key replaces the old file, so a refused registration leaves
// the user's working key file as it was.
QString rsakeyTempName(const QString& FileName) {
  return FileName + QStringLiteral(".new");
}

}  // namespace

void TRSAKeyForm::BtnGenerateClick(TObject*) {
  if (!FSession) return;
  if (!KeyMemo->Text().isEmpty() &&
      MessageBox(LocText(5286, QStringLiteral("Korvataanko vanhat tiedot?")), LocText(36, QStringLiteral("Tallennetaanko?")),
                 MB_OKCANCEL) != IDOK)
    return;

  TKirjautumisAvain avain;
  if (!avain.Generate()) return;

  // The private key is kept before the public one is registered: an account
  // must never hold a key whose private half the user has no copy of.
  TSaveDialog dialogi;
  dialogi.SetTitle(LocText(5208, QStringLiteral("Tallenna tiedostoksi...")));
  dialogi.SetFileName(QStringLiteral("privatekey.pem"));
  dialogi.SetDefaultExt(QStringLiteral("pem"));
  TOpenOptions optiot = dialogi.Options();
  optiot.Include(ofOverwritePrompt);
  dialogi.SetOptions(optiot);
  if (!dialogi.Execute()) return;
  const QString tiedosto = dialogi.FileName();

  TInputRequest kysymys;
  kysymys.Caption = LocText(29299, QStringLiteral("Anna avaintiedoston salasana"));
  kysymys.Prompt = kysymys.Caption;
  kysymys.Password = true;
  if (!Interaction().Input(kysymys)) return;
  QByteArray salasana = kysymys.Value.toUtf8();
  kysymys.Value.fill(QChar(u'\0'));

  const QString uusi = rsakeyTempName(tiedosto);
  try {
    avain.SavePrivateKey(uusi, salasana);
  } catch (...) {
    salasana.fill('\0');
    throw;
  }
  salasana.fill('\0');

  // A request that fails on the way may still have been taken by the
  // server: the new private key stays where it was saved.
  if (!avain.Register(*FSession)) {
    QFile::remove(uusi);
    return;
  }
  KeyMemo->SetText(avain.PublicKeyText());
  // rename() replaces the old file in one step. When it cannot, the server
  // already holds the new public key: its private half stays in the file it
  // was saved to, the only copy there is, and the user is told where.
  if (std::rename(QFile::encodeName(uusi).constData(), QFile::encodeName(tiedosto).constData()) != 0)
    throw EFCreateError(Format(LocText(0, QStringLiteral("Tiedostoa \"%s\" ei voitu luoda. Uusi yksityinen avain on "
                                                         "tallessa tiedostossa \"%s\".")),
                               {tiedosto, uusi}));
}

void TRSAKeyForm::BtnExitClick(TObject*) { Close(); }
