/*
 * Builds and shows a modal dialog of up to three stacked panels with version numbers and dates.
 * The constructor makes the controls once, partly with placeholder texts; FormShow then fills
 * them, hides panels that do not apply and places the rest from the top down. FormShow reads the
 * set of wanted panels, so NaytaVersiotiedot stores it before the dialog is shown. Client and
 * registry values come from what the program already holds, while the timetabling server may be
 * asked over a short connection of its own.
 */
#include "mainscreen/VersioInfo.h"

#include <memory>

#include "Utils/Locale.h"
#include "Utils/versiotieto.h"
#include "controls/CliGfxUtils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "mainscreen/UusiPaaRuutu.h"
#include "platform/DateTime.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"
#include "session/ConnectionVariables.h"
#include "session/SkCliTalk.h"
#include "vakri/server/VakriClientSock.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"


namespace {

constexpr TColor VersioInfoPalvelinVari = 0x996100;
constexpr int VersioInfoLeveys = 300;
constexpr int VersioInfoArvoX = 150;

// Brightness from 0 to 255, with green weighing most. The weights add up to 256, so a grey keeps
// its own value: 200 in all three channels gives 200.
int VersioInfoKirkkaus(TColor c) { return (77 * GetRValue(c) + 151 * GetGValue(c) + 28 * GetBValue(c)) / 256; }

// Form owns the panel and frees it, so the dialog's pointers need no delete. Top and Korkeus are
// given unscaled.
TPanel* VersioInfoRyhma(TForm* Form, const QString& Nimi, int Top, int Korkeus) {
  auto* p = new TPanel(Form);
  p->SetName(Nimi);
  p->SetParent(Form);
  p->SetCaption(QString());
  p->SetBevelOuter(bvNone);
  p->SetBorderStyle(bsSingle);
  p->SetParentBackground(false);
  p->SetColor(clWhite);
  p->SetBounds(ScaleByDpi(10), ScaleByDpi(Top), ScaleByDpi(VersioInfoLeveys), ScaleByDpi(Korkeus));
  return p;
}

TLabel* VersioInfoLabel(TForm* Form, TPanel* Ryhma, const QString& Nimi, int X, int Y, const QString& Teksti) {
  auto* l = new TLabel(Form);
  l->SetName(Nimi);
  l->SetParent(Ryhma);
  l->SetCaption(Teksti);
  l->SetLeft(ScaleByDpi(X));
  l->SetTop(ScaleByDpi(Y));
  return l;
}

// Hands back the strip and its image through the last two parameters. The image fills the strip,
// so what VarjaaNauha paints on it covers the panel's plain colour.
void VersioInfoNauha(TForm* Form, TPanel* Ryhma, const QString& Nimi, TPanel*& Nauha, TImage*& Kuva) {
  Nauha = new TPanel(Form);
  Nauha->SetName(Nimi + QStringLiteral("Color"));
  Nauha->SetParent(Ryhma);
  Nauha->SetCaption(QString());
  Nauha->SetBevelOuter(bvNone);
  Nauha->SetParentBackground(false);
  Nauha->SetAlign(alLeft);
  Nauha->SetWidth(ScaleByDpi(5));
  Kuva = new TImage(Form);
  Kuva->SetName(Nimi + QStringLiteral("Gradient"));
  Kuva->SetParent(Nauha);
  Kuva->SetAlign(alClient);
  Kuva->SetStretch(true);
}

}  // namespace

TColor VersioInfoClientVari(const QString& BanneriVari) {
  // ColorToRGB is needed because a system colour holds an index instead of channels, which the
  // brightness sum would misread. White then goes 255, 229, 206, 185, 166, 149 and stops there, as
  // 149 is under 150; a colour that is dark enough already is returned unchanged.
  TColor c = ColorToRGB(TextToColor(BanneriVari, VersioInfoPalvelinVari));
  // Ten steps take any colour below the limit.
  for (int i = 0; i < 64 && VersioInfoKirkkaus(c) >= 150; ++i)
    c = RGB(GetRValue(c) * 90 / 100, GetGValue(c) * 90 / 100, GetBValue(c) * 90 / 100);
  return c;
}

TfrmVersioInfo::TfrmVersioInfo(TComponent* AOwner) : TForm(AOwner) {
  SetName(QStringLiteral("frmVersioInfo"));
  SetBorderStyle(bsToolWindow);
  SetColor(0xF5F5F5);
  SetCaption(QStringLiteral("Versiotiedot"));

  // Tops of 10, 120 and 230 leave 10 units between the panels, but the lower two are placed again
  // in FormShow when visible.
  ClientGroup = VersioInfoRyhma(this, QStringLiteral("ClientGroup"), 10, 100);
  VersioInfoNauha(this, ClientGroup, QStringLiteral("Client"), ClientColor, ClientGradient);
  ClientOtsikko = VersioInfoLabel(this, ClientGroup, QStringLiteral("ClientOtsikko"), 15, 8, QString());
  ClientVersioCap = VersioInfoLabel(this, ClientGroup, QStringLiteral("ClientVersioCap"), 15, 32, QString());
  ClientVersio = VersioInfoLabel(this, ClientGroup, QStringLiteral("ClientVersio"), VersioInfoArvoX, 32,
                                 QStringLiteral("X.XX"));
  ClientPvmCap = VersioInfoLabel(this, ClientGroup, QStringLiteral("ClientPvmCap"), 15, 52, QString());
  ClientPvm = VersioInfoLabel(this, ClientGroup, QStringLiteral("ClientPvm"), VersioInfoArvoX, 52,
                              QStringLiteral("DD.MM.YYYY"));
  ClientProtocolCap = VersioInfoLabel(this, ClientGroup, QStringLiteral("ClientProtocolCap"), 15, 72, QString());
  ClientProtocol = VersioInfoLabel(this, ClientGroup, QStringLiteral("ClientProtocol"), VersioInfoArvoX, 72,
                                   QString());

  ServerGroup = VersioInfoRyhma(this, QStringLiteral("ServerGroup"), 120, 100);
  VersioInfoNauha(this, ServerGroup, QStringLiteral("Server"), ServerColor, ServerGradient);
  ServerOtsikko = VersioInfoLabel(this, ServerGroup, QStringLiteral("ServerOtsikko"), 15, 8, QString());
  ServerVersioCap = VersioInfoLabel(this, ServerGroup, QStringLiteral("ServerVersioCap"), 15, 32, QString());
  ServerVersio = VersioInfoLabel(this, ServerGroup, QStringLiteral("ServerVersio"), VersioInfoArvoX, 32,
                                 QStringLiteral("X.XX"));
  ServerPvmCap = VersioInfoLabel(this, ServerGroup, QStringLiteral("ServerPvmCap"), 15, 52, QString());
  ServerPvm = VersioInfoLabel(this, ServerGroup, QStringLiteral("ServerPvm"), VersioInfoArvoX, 52,
                              QStringLiteral("DD.MM.YYYY"));
  KantaPvmCap = VersioInfoLabel(this, ServerGroup, QStringLiteral("KantaPvmCap"), 15, 72, QString());
  KantaPvm = VersioInfoLabel(this, ServerGroup, QStringLiteral("KantaPvm"), VersioInfoArvoX, 72,
                             QStringLiteral("DD.MM.YYYY"));

  VakriGroup = VersioInfoRyhma(this, QStringLiteral("VakriGroup"), 230, 80);
  VersioInfoNauha(this, VakriGroup, QStringLiteral("Vakri"), VakriColor, VakriGradient);
  VakriServerOtsikko = VersioInfoLabel(this, VakriGroup, QStringLiteral("VakriServerOtsikko"), 15, 8, QString());
  VakriVersioCap = VersioInfoLabel(this, VakriGroup, QStringLiteral("VakriVersioCap"), 15, 32, QString());
  VakriServerVersio = VersioInfoLabel(this, VakriGroup, QStringLiteral("VakriServerVersio"), VersioInfoArvoX, 32,
                                      QStringLiteral("X.XX"));
  VakriPvmCap = VersioInfoLabel(this, VakriGroup, QStringLiteral("VakriPvmCap"), 15, 52, QString());
  VakriServerPvm = VersioInfoLabel(this, VakriGroup, QStringLiteral("VakriServerPvm"), VersioInfoArvoX, 52,
                                   QStringLiteral("DD.MM.YYYY"));
  for (TLabel* l : {ClientOtsikko, ServerOtsikko, VakriServerOtsikko}) {
    TFontStyles s = l->Font()->Style();
    s.Include(fsBold);
    l->Font()->SetStyle(s);
  }

  // Enter and Esc both press this button, so either key ends the dialog with mrOk. Its place is
  // set in FormShow, once the visible panels are known.
  OK = new TButton(this);
  OK->SetName(QStringLiteral("OK"));
  OK->SetParent(this);
  OK->SetCaption(QStringLiteral("OK"));
  OK->SetDefault(true);
  OK->SetCancel(true);
  OK->SetBounds(0, 0, ScaleByDpi(75), ScaleByDpi(25));
  OK->OnClick = [this](TObject* s) { OKClick(s); };

  OnShow = [this](TObject* s) { FormShow(s); };
  SetClientSize(ClientGroup->Width() + 2 * ClientGroup->Left(), ScaleByDpi(350));
  FormCreate(this);
}

TfrmVersioInfo::~TfrmVersioInfo() = default;

// Called directly by the constructor; both servers are wanted until SetVersiot changes the set.
void TfrmVersioInfo::FormCreate(TObject*) { FVersiot = TVersioInfot{viSelkar, viVakri}; }

void TfrmVersioInfo::VarjaaNauha(TPanel* Nauha, TImage* Kuva, TColor Vari) {
  Nauha->SetColor(Vari);
  // A light top fading into the colour.
  const int k = 32;
  TCanvas* c = Kuva->Canvas();
  for (int y = 0; y < k; ++y) {
    // The share of Vari in this band: 60 at y = 0, as 31 * 40 / 31 is 40, and 100 at y = 31. A
    // channel that is 0 in Vari thus starts at 102 and ends at 0.
    const int osuus = 100 - (k - 1 - y) * 40 / (k - 1);
    const TColor v = RGB(255 - (255 - GetRValue(Vari)) * osuus / 100, 255 - (255 - GetGValue(Vari)) * osuus / 100,
                         255 - (255 - GetBValue(Vari)) * osuus / 100);
    c->Brush()->SetColor(v);
    // Each band runs one pixel into the next, which paints over it; an image lower than 32 pixels
    // still gets a row for every band.
    c->FillRect(TRect(0, y * Kuva->Height() / k, Kuva->Width(), (y + 1) * Kuva->Height() / k + 1));
  }
}

void TfrmVersioInfo::FormShow(TObject*) {
  // The top of the next visible panel and in the end of the button. With the client panel alone
  // the button lands at 120 before scaling, right where the server panel would start.
  int y = ClientGroup->Top() + ClientGroup->Height() + ScaleByDpi(10);

  TVuDerovuTalk* talk = SelkarTalk();
  TVakriKoulutManagerClient* vakri = VakriTalk();
  // The run's settings come with either session.
  const TClientSettings& asetukset = talk ? talk->Settings() : VakriSettings();
  ClientVersio->SetCaption(ShortVersionText(asetukset.ClientVersionText));
  ClientPvm->SetCaption(TVersiotieto::GetVersioPvmAsString());
  // Stays empty without a registry session or with a protocol other than these two.
  QString protokolla;
  if (talk) {
    if (talk->UsedProtocol() == pTCP) protokolla = QStringLiteral("TCP");
    else if (talk->UsedProtocol() == pHTTP) protokolla = QStringLiteral("HTTP");
  }
  ClientProtocol->SetCaption(protokolla);

  ServerGroup->SetVisible(FVersiot.Contains(viSelkar) && talk);
  if (ServerGroup->Visible()) {
    ServerGroup->SetTop(y);
    ServerGroup->SetHeight(ScaleByDpi(100));
    y = ServerGroup->Top() + ServerGroup->Height() + ScaleByDpi(10);
    const TServerFacts facts = ServerFacts();
    // A date that is not above zero counts as missing: its row is hidden and the panel is 80 units
    // high instead of 100.
    const bool kanta = facts.SrvKantaPvm > 0;
    KantaPvmCap->SetVisible(kanta);
    KantaPvm->SetVisible(kanta);
    if (kanta) KantaPvm->SetCaption(FormatDateTime(QStringLiteral("dd\".\"mm\".\"yyyy"), facts.SrvKantaPvm));
    ServerGroup->SetHeight(ScaleByDpi(kanta ? 100 : 80));
    ServerVersio->SetCaption(facts.SrvVersio);
    ServerPvm->SetCaption(FormatDateTime(QStringLiteral("dd\".\"mm\".\"yyyy"), facts.SrvVersioPvm));
  }

  SetCaption(LocText(5675, QStringLiteral("Versiotiedot")));
  ClientOtsikko->SetCaption(QStringLiteral("Selkarvakri client"));
  ServerOtsikko->SetCaption(QStringLiteral("Selkar server"));
  VakriServerOtsikko->SetCaption(QStringLiteral("Vakri server"));
  const QString versio = LocText(11209, QStringLiteral("Ohjelmaversio")) + QStringLiteral(":");
  const QString pvm = LocText(11210, QStringLiteral("Versiopäivämäärä")) + QStringLiteral(":");
  for (TLabel* l : {ClientVersioCap, ServerVersioCap, VakriVersioCap}) l->SetCaption(versio);
  for (TLabel* l : {ClientPvmCap, ServerPvmCap, VakriPvmCap}) l->SetCaption(pvm);
  ClientProtocolCap->SetCaption(LocText(31321, QStringLiteral("Liikenneprotokolla")) + QStringLiteral(":"));
  KantaPvmCap->SetCaption(LocText(11246, QStringLiteral("Tietokannan päivämäärä")) + QStringLiteral(":"));

  // Painting waits until the server panel has its final height, because the bands are divided over
  // the image's current height. Only the client strip follows the banner colour.
  VarjaaNauha(ClientColor, ClientGradient, VersioInfoClientVari(asetukset.BannerBackColorText));
  VarjaaNauha(ServerColor, ServerGradient, VersioInfoPalvelinVari);
  VarjaaNauha(VakriColor, VakriGradient, VersioInfoPalvelinVari);

  // This test also guards the pointer: vakri is used below only while the panel is visible, which
  // needs a session object.
  VakriGroup->SetVisible(FVersiot.Contains(viVakri) && vakri);
  if (VakriGroup->Visible()) {
    VakriGroup->SetTop(y);
    y = VakriGroup->Top() + VakriGroup->Height() + ScaleByDpi(10);
    try {
      // An open connection is reused. Otherwise a temporary client takes over the session's
      // settings, asks and disconnects, and the session's own connection is left alone. A result
      // other than csOk just skips the query.
      if (vakri->Connected()) {
        vakri->GetVersioTieto();
      } else {
        TVakriClientTalk tilapainen;
        tilapainen.SetSettings(vakri->SharedSettings());
        const TClientSettings& s = vakri->Settings();
        if (tilapainen.Connect(s.VakriHost, s.VakriPort, s.Protocol()) == csOk) {
          tilapainen.GetVersioTieto();
          tilapainen.Disconnect();
        }
      }
    } catch (const Exception&) {
      // The values of an earlier fetch stay.
    }
    // Either way of asking is read back through these two functions. An empty text leaves the
    // label as it is, so the placeholder remains if nothing was ever fetched.
    if (!ServerVersionText().isEmpty()) VakriServerVersio->SetCaption(ServerVersionText());
    if (!ServerVersionDate().isEmpty()) VakriServerPvm->SetCaption(ServerVersionDate());
  }

  // The width goes first, as the button is centred on it. The 40 units below y hold the button's
  // 25 and a margin of 15.
  SetClientWidth(ClientGroup->Width() + 2 * ClientGroup->Left());
  OK->SetLeft((ClientWidth() - OK->Width()) / 2);
  OK->SetTop(y);
  SetClientHeight(y + ScaleByDpi(40));
}

void TfrmVersioInfo::OKClick(TObject*) { SetModalResult(mrOk); }

// The dialog has no owner component, so the unique_ptr alone frees it, also when ShowModal throws.
void NaytaVersiotiedot(TVersioInfot Versiot) {
  auto dlg = std::make_unique<TfrmVersioInfo>(nullptr);
  CenterForm(dlg.get(), Screen->ActiveForm());
  dlg->SetVersiot(Versiot);
  dlg->ShowModal();
}
