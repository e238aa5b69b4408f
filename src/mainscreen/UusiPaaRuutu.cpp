/*
 * The program's main window, built wholly in code: the login panels, the launcher lists for the
 * registry and timetabling sides, and the message bar. The constructor builds the controls,
 * FormCreate makes the program-wide objects and sizes the login panel, and SetPaaruutuMode
 * switches between login and launchers. A mode change ends in FormResize, which lays out the
 * panels and boxes, and in LokalisoiTekstit, which picks texts by the panels then visible. Closing
 * runs in three stages: FormCloseQuery asks, saves and says good-bye to the server, FormClose
 * stops the timers and threads, and FormDestroy frees what is left in order of dependence.
 */
#include "mainscreen/UusiPaaRuutu.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <nlohmann/json.hpp>
#include <vector>

#include "Utils/Digests.h"
#include "Utils/Locale.h"
#include "Utils/Log.h"
#include "Utils/Loggers.h"
#include "Utils/utils.h"
#include "Utils/versiotieto.h"
#include "controls/CliGfxUtils.h"
#include "controls/Juppari.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/SpeechBubbleCtrl.h"
#include "mainscreen/CliKentatRekisterit.h"
#include "mainscreen/CliTimer.h"
#include "registry/grades/OhjelmanCachet.h"
#include "registry/national/RuvoSiirto.h"
#include "registry/register/RekRuutu.h"
#include "config/DepedencyInjectionSelkarClient.h"
#include "config/IPUtils.h"
#include "config/LocaleSock.h"
#include "config/OpenIdClient.h"
#include "config/OpenIdModels.h"
#include "config/SelkarHub.h"
#include "config/cliupdate.h"
#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/DdeMan.h"
#include "platform/Dialogs.h"
#include "platform/FileUtils.h"
#include "platform/Fonts.h"
#include "platform/Format.h"
#include "platform/Interaction.h"
#include "platform/SysInfo.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusForm.h"
#include "print/TulostusSMTP.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/kouluntiedot.h"
#include "session/ConnectionVariables.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/mainwin/VakriIkkunaTehdas.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/model/VakriUser.h"
#include "vakri/views/HtmlHint.h"
#include "vakri/placement/VakriKopioiTyojarjestysForm.h"

namespace {

// Kept outside the form, since the silent update run reads it through UpdaterTarget without
// creating a main screen.
QString PaaRuutuUpdaterTarget;

// Design colours.
constexpr TColor PaaRuutuTausta = 0xF5F5F5;
// The low byte is red and the high byte blue, as FormCreate takes it apart: red 0, green 97, blue
// 153.
constexpr TColor PaaRuutuBanneriOletus = 0x996100;
// Positions are given unscaled and scaled here, so a caller must not scale them first. The size is
// a fixed 220 x 15; a label that needs another gets it from the caller afterwards.
TLabel* PaaRuutuLabel(TComponent* Owner, TWinControl* Parent, const QString& Name, int Left, int Top,
                      const QString& Caption) {
  auto* l = new TLabel(Owner);
  l->SetName(Name);
  l->SetParent(Parent);
  l->SetBounds(ScaleByDpi(Left), ScaleByDpi(Top), ScaleByDpi(220), ScaleByDpi(15));
  l->SetCaption(Caption);
  return l;
}

// Changes a label's font on a copy and sets it whole: each change of the
// font itself sizes the label to its text again, every step in a font of
// its own that the toolkit loads and keeps though the label never shows it.
void PaaRuutuFontti(TLabel* Label, const std::function<void(TFont&)>& Muuta) {
  TFont f;
  f.SetPixelsPerInch(Label->Font()->PixelsPerInch());
  f.Assign(*Label->Font());
  Muuta(f);
  Label->Font()->Assign(f);
}

TEdit* PaaRuutuEdit(TComponent* Owner, TWinControl* Parent, const QString& Name, int Left, int Top, int Width) {
  auto* e = new TEdit(Owner);
  e->SetName(Name);
  e->SetParent(Parent);
  e->SetBounds(ScaleByDpi(Left), ScaleByDpi(Top), ScaleByDpi(Width), ScaleByDpi(23));
  return e;
}

// A plain container: no bevel and no caption. A panel meant to show text, such as TestLabel, has
// to turn its caption back on.
TPanel* PaaRuutuPanel(TComponent* Owner, TWinControl* Parent, const QString& Name, int Left, int Top, int Width,
                      int Height) {
  auto* p = new TPanel(Owner);
  p->SetName(Name);
  p->SetParent(Parent);
  p->SetBevelOuter(bvNone);
  p->SetShowCaption(false);
  p->SetBounds(ScaleByDpi(Left), ScaleByDpi(Top), ScaleByDpi(Width), ScaleByDpi(Height));
  return p;
}

// A launcher box: a captioned group box with its list filling it.
TNumListBox* PaaRuutuLaatikko(TComponent* Owner, TWinControl* Parent, const QString& BoxName, TGroupBox*& Box) {
  // Box refers to the caller's own member, which is thus set before the list is made, while the
  // list is the return value.
  Box = new TGroupBox(Owner);
  Box->SetName(BoxName);
  Box->SetParent(Parent);
  auto* lista = new TNumListBox(Owner);
  // The list is named after its box: "RekGroupBox" gives "RekLista". The box name must contain
  // "GroupBox", or both would get the same name.
  lista->SetName(QString(BoxName).replace(QStringLiteral("GroupBox"), QStringLiteral("Lista")));
  lista->SetParent(Box);
  lista->SetAlign(alClient);
  return lista;
}

// Runs the step from the event loop once the window has been shown on the
// screen: its first exposure handled, the window painted.
class TPiirronJalkeen : public QObject {
 public:
  // The window is the parent, so if it is destroyed before it is ever exposed, this object goes
  // with it and the step does not run.
  TPiirronJalkeen(QWindow* Ikkuna, std::function<void()> Askel) : QObject(Ikkuna), FAskel(std::move(Askel)) {
    Ikkuna->installEventFilter(this);
  }

  bool eventFilter(QObject* Kohde, QEvent* e) override {
    auto* ikkuna = qobject_cast<QWindow*>(Kohde);
    // An expose event also comes when a window stops being exposed, so the state is checked as
    // well as the type.
    if (e->type() == QEvent::Expose && ikkuna && ikkuna->isExposed()) {
      // The filter goes first, so that a second expose event cannot start the step again. The
      // timer holds its own copy of the step, and runs it after the window has handled this event.
      // The object is deleted later, because it is still running its own event filter.
      ikkuna->removeEventFilter(this);
      QTimer::singleShot(0, FAskel);
      deleteLater();
    }
    return false;
  }

 private:
  std::function<void()> FAskel;
};

}  // namespace

void TIsoPaaruutu::SetUpdaterTarget(const QString& ExePath) { PaaRuutuUpdaterTarget = ExePath; }
QString TIsoPaaruutu::UpdaterTarget() { return PaaRuutuUpdaterTarget; }

// ---------------------------------------------------------------------------
// The form

TIsoPaaruutu::TIsoPaaruutu(TComponent* AOwner, std::shared_ptr<TClientSettings> Settings,
                           std::shared_ptr<const TClientIni> Ini)
    : TForm(AOwner),
      FSettings(std::move(Settings)),
      FIni(std::move(Ini)),
      FMessageBarQueue(std::make_unique<TMessageBarQueue>()) {
  // Noted before the next line fills in a default: after that FSettings is set in either case and
  // no longer tells whether the caller gave it.
  FSettingsGiven = FSettings != nullptr;
  if (!FSettings) FSettings = std::make_shared<TClientSettings>();
  BuildForm();
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
  OnCloseQuery = [this](TObject* s, bool& c) { FormCloseQuery(s, c); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  // Hooked after BuildForm, so the size changes made while the form is being built do not start a
  // layout.
  OnResize = [this](TObject* s) { FormResize(s); };
}

TIsoPaaruutu::~TIsoPaaruutu() {
  // Unhooked first, so that a size change during the teardown does not lay out panels whose data
  // is already going.
  OnResize = nullptr;
  FormDestroy(this);
}

// Creates the controls with the form as their owner, which frees them, and sets fixed places in
// unscaled design numbers. Captions such as IpCaption and LoginCaption stay empty here and are
// filled by LokalisoiTekstit, which can run again when the language changes. What depends on the
// settings is placed later, in FormCreate.
void TIsoPaaruutu::BuildForm() {
  SetName(QStringLiteral("IsoPaaruutu"));
  SetCaption(QStringLiteral("Orvex Selkar"));
  SetBorderStyle(bsSingle);
  SetBorderIcons(TBorderIcons{biSystemMenu, biMinimize});
  SetPosition(poScreenCenter);
  SetColor(PaaRuutuTausta);
  Font()->SetName(QStringLiteral("Open Sans Light"));
  Font()->SetHeight(-11);
  SetClientSize(ScaleByDpi(812), ScaleByDpi(574));

  PaaruutuTimer = new TTimer(this);
  PaaruutuTimer->SetEnabled(false);
  PaaruutuTimer->SetInterval(100);

  // Banner.
  Banneri = PaaRuutuPanel(this, this, QStringLiteral("Banneri"), 0, 0, 812, 64);
  Banneri->SetAlign(alTop);
  Banneri->SetParentBackground(false);
  Banneri->SetColor(PaaRuutuBanneriOletus);
  SelkarLabelPanel = PaaRuutuPanel(this, Banneri, QStringLiteral("SelkarLabelPanel"), 10, 6, 380, 54);
  SelkarLabelPanel->SetParentBackground(true);
  SelkarLabelPanel->SetParentColor(true);
  VersioLabel = PaaRuutuLabel(this, SelkarLabelPanel, QStringLiteral("VersioLabel"), 0, 0, QString());
  VersioLabel->SetHeight(ScaleByDpi(28));
  VersioLabel->SetWidth(ScaleByDpi(380));
  PaaRuutuFontti(VersioLabel, [](TFont& f) {
    f.SetName(QStringLiteral("Open Sans"));
    f.SetHeight(-20);
    f.SetColor(clWhite);
  });
  KouluLabel = PaaRuutuLabel(this, SelkarLabelPanel, QStringLiteral("KouluLabel"), 0, 30, QString());
  KouluLabel->Font()->SetColor(clWhite);
  LoggedUserNameLabel = PaaRuutuLabel(this, SelkarLabelPanel, QStringLiteral("LoggedUserNameLabel"), 230, 30, QString());
  LoggedUserNameLabel->Font()->SetColor(clWhite);
  TestLabel = PaaRuutuPanel(this, SelkarLabelPanel, QStringLiteral("TestLabel"), 0, 30, 40, 16);
  TestLabel->SetShowCaption(true);
  TestLabel->SetCaption(QStringLiteral(" TEST "));
  TestLabel->SetParentBackground(false);
  TestLabel->SetColor(clRed);
  TestLabel->Font()->SetColor(clWhite);
  TestLabel->SetVisible(false);
  VakriLabelPanel = PaaRuutuPanel(this, Banneri, QStringLiteral("VakriLabelPanel"), 420, 6, 380, 54);
  VakriLabelPanel->SetParentBackground(true);
  VakriLabelPanel->SetParentColor(true);
  VakriLabel = PaaRuutuLabel(this, VakriLabelPanel, QStringLiteral("VakriLabel"), 0, 0, QString());
  VakriLabel->SetHeight(ScaleByDpi(28));
  PaaRuutuFontti(VakriLabel, [](TFont& f) {
    f.SetName(QStringLiteral("Open Sans"));
    f.SetHeight(-20);
    f.SetColor(clWhite);
  });
  VakriTiedNimi = PaaRuutuLabel(this, VakriLabelPanel, QStringLiteral("VakriTiedNimi"), 0, 30, QString());
  VakriTiedNimi->Font()->SetColor(clWhite);
  VakriLabelPanel->SetVisible(false);
  OrvexLogo = PaaRuutuLabel(this, this, QStringLiteral("OrvexLogo"), 360, 530, QStringLiteral("ORVEX"));
  OrvexLogo->SetAutoSize(true);
  PaaRuutuFontti(OrvexLogo, [](TFont& f) {
    f.SetName(QStringLiteral("Open Sans"));
    f.SetHeight(-16);
    f.SetStyle(TFontStyles{fsBold});
    f.SetColor(static_cast<TColor>(0x999999));
  });

  // Registry login panel.
  SelkarLoginPanel = PaaRuutuPanel(this, this, QStringLiteral("SelkarLoginPanel"), 10, 74, 380, 260);
  IpCaption = PaaRuutuLabel(this, SelkarLoginPanel, QStringLiteral("IpCaption"), 8, 8, QString());
  SrvIp = PaaRuutuEdit(this, SelkarLoginPanel, QStringLiteral("SrvIp"), 8, 26, 260);
  PorttiCaption = PaaRuutuLabel(this, SelkarLoginPanel, QStringLiteral("PorttiCaption"), 280, 8, QString());
  SrvPort = PaaRuutuEdit(this, SelkarLoginPanel, QStringLiteral("SrvPort"), 280, 26, 92);
  ChkHttp = new TCheckBox(this);
  ChkHttp->SetName(QStringLiteral("ChkHttp"));
  ChkHttp->SetParent(SelkarLoginPanel);
  ChkHttp->SetBounds(ScaleByDpi(8), ScaleByDpi(56), ScaleByDpi(360), ScaleByDpi(19));
  // Shares its place with SubPanelOpenIdData. SetPaaruutuMode shows one of the two by
  // FOpenIdLoginEnabled, and FormCreate moves that one under the school field.
  SubPanelLoginData = PaaRuutuPanel(this, SelkarLoginPanel, QStringLiteral("SubPanelLoginData"), 0, 130, 380, 124);
  LoginCaption = PaaRuutuLabel(this, SubPanelLoginData, QStringLiteral("LoginCaption"), 8, 0, QString());
  LoginName = PaaRuutuEdit(this, SubPanelLoginData, QStringLiteral("LoginName"), 8, 18, 364);
  PasswdCaption = PaaRuutuLabel(this, SubPanelLoginData, QStringLiteral("PasswdCaption"), 8, 46, QString());
  Passwd = PaaRuutuEdit(this, SubPanelLoginData, QStringLiteral("Passwd"), 8, 64, 364);
  Passwd->SetPasswordChar(QLatin1Char('*'));
  Login = new TButton(this);
  Login->SetName(QStringLiteral("Login"));
  Login->SetParent(SubPanelLoginData);
  Login->SetBounds(ScaleByDpi(8), ScaleByDpi(96), ScaleByDpi(364), ScaleByDpi(26));
  // Not the default button: the fields take Enter themselves, and Enter in
  // the name field moves on to the password instead of logging in.
  SubPanelOpenIdData = PaaRuutuPanel(this, SelkarLoginPanel, QStringLiteral("SubPanelOpenIdData"), 0, 130, 380, 124);
  SubPanelOpenIdData->SetVisible(false);

  // Timetabling login panel.
  VakriLoginPanel = PaaRuutuPanel(this, this, QStringLiteral("VakriLoginPanel"), 10, 74, 380, 100);
  VakriServerCaption = PaaRuutuLabel(this, VakriLoginPanel, QStringLiteral("VakriServerCaption"), 8, 8, QString());
  VakriServerEdit = PaaRuutuEdit(this, VakriLoginPanel, QStringLiteral("VakriServerEdit"), 8, 26, 260);
  PorttiCaption2 = PaaRuutuLabel(this, VakriLoginPanel, QStringLiteral("PorttiCaption2"), 280, 8, QString());
  VakriPortEdit = PaaRuutuEdit(this, VakriLoginPanel, QStringLiteral("VakriPortEdit"), 280, 26, 92);
  LoginToVakri = new TButton(this);
  LoginToVakri->SetName(QStringLiteral("LoginToVakri"));
  LoginToVakri->SetParent(VakriLoginPanel);
  LoginToVakri->SetBounds(ScaleByDpi(8), ScaleByDpi(60), ScaleByDpi(364), ScaleByDpi(26));
  // The panel takes the timetabling launcher's width: the fields follow.
  VakriServerEdit->SetAnchors(TAnchors{akLeft, akTop, akRight});
  PorttiCaption2->SetAnchors(TAnchors{akTop, akRight});
  VakriPortEdit->SetAnchors(TAnchors{akTop, akRight});
  LoginToVakri->SetAnchors(TAnchors{akLeft, akTop, akRight});
  VakriLoginPanel->SetVisible(false);

  // Registry launcher.
  SelkarToiminnotPanel = PaaRuutuPanel(this, this, QStringLiteral("SelkarToiminnotPanel"), 10, 74, 550, 480);
  // The launcher boxes get no bounds here: JarjestaRekisteriLaatikot divides the panel among them
  // each time the launcher is laid out.
  RekLista = PaaRuutuLaatikko(this, SelkarToiminnotPanel, QStringLiteral("RekGroupBox"), RekGroupBox);
  ApuRekLista = PaaRuutuLaatikko(this, SelkarToiminnotPanel, QStringLiteral("ApuRekGroupBox"), ApuRekGroupBox);
  YllapitoLista = PaaRuutuLaatikko(this, SelkarToiminnotPanel, QStringLiteral("YllapitoGroupBox"), YllapitoGroupBox);
  AmmYleissivLista =
      PaaRuutuLaatikko(this, SelkarToiminnotPanel, QStringLiteral("AmmYleissivGroupBox"), AmmYleissivGroupBox);
  // Its visibility changes the whole right column: JarjestaRekisteriLaatikot stacks three boxes
  // there when it shows and two when it does not.
  AmmYleissivGroupBox->SetVisible(false);
  MuutRekLista = PaaRuutuLaatikko(this, SelkarToiminnotPanel, QStringLiteral("MuutRekGroupBox"), MuutRekGroupBox);
  ToimintoLista = PaaRuutuLaatikko(this, SelkarToiminnotPanel, QStringLiteral("ToimintoGroupBox"), ToimintoGroupBox);
  Pikahaku = new TEdit(this);
  Pikahaku->SetName(QStringLiteral("Pikahaku"));
  Pikahaku->SetParent(MuutRekGroupBox);
  // The search field takes the top edge of the box and the list the room that is left. In the
  // timetabling box the field is at the bottom.
  Pikahaku->SetAlign(alTop);
  SelkarToiminnotPanel->SetVisible(false);

  // Timetabling launcher.
  VakriToiminnotPanel = PaaRuutuPanel(this, this, QStringLiteral("VakriToiminnotPanel"), 570, 74, 275, 480);
  VakriLista = PaaRuutuLaatikko(this, VakriToiminnotPanel, QStringLiteral("VakriGroupBox"), VakriGroupBox);
  VakriGroupBox->SetAlign(alClient);
  VakriPikaHaku = new TEdit(this);
  VakriPikaHaku->SetName(QStringLiteral("VakriPikaHaku"));
  VakriPikaHaku->SetParent(VakriGroupBox);
  VakriPikaHaku->SetAlign(alBottom);
  VakriToiminnotPanel->SetVisible(false);

  BuildMessageBar();
  BuildOpenIdPanel();

  // Banner pop-up menu.
  PaaPopUp = new TPopupMenu(this);
  // A null Parent puts the item on the top level of PaaPopUp, anything else makes it a submenu
  // item. LocKieli must therefore exist before the languages under it.
  auto item = [this](TMenuItem* Parent, const QString& Name, const QString& Caption) {
    auto* m = new TMenuItem(this);
    m->SetName(Name);
    m->SetCaption(Caption);
    if (Parent) Parent->Add(m);
    else PaaPopUp->Items()->Add(m);
    return m;
  };
  LocRefresh = item(nullptr, QStringLiteral("LocRefresh"), QStringLiteral("Refresh loc"));
  LocNumbers = item(nullptr, QStringLiteral("LocNumbers"), QStringLiteral("View loc numbers"));
  FieldNumMenu = item(nullptr, QStringLiteral("FieldNumMenu"), QStringLiteral("View field numbers"));
  LocKieli = item(nullptr, QStringLiteral("LocKieli"), QStringLiteral("Kieli"));
  LocSuomi = item(LocKieli, QStringLiteral("LocSuomi"), QStringLiteral("Suomeksi"));
  LocSvenska = item(LocKieli, QStringLiteral("LocSvenska"), QStringLiteral("Svenska"));
  LocEnglish = item(LocKieli, QStringLiteral("LocEnglish"), QStringLiteral("English"));
  LocGerman = item(LocKieli, QStringLiteral("LocGerman"), QStringLiteral("German"));
  mnuKalusta = item(nullptr, QStringLiteral("mnuKalusta"), QStringLiteral("Avaa ikkuna uudelleen"));
  mnuNollaaAsetukset = item(nullptr, QStringLiteral("mnuNollaaAsetukset"), QStringLiteral("Nollaa käyttäjäasetukset"));
  mnuVakriStress = item(nullptr, QStringLiteral("mnuVakriStress"), QStringLiteral("Vakri Stress..."));
  mnuVakriDedazodo = item(nullptr, QStringLiteral("mnuVakriDedazodo"), QStringLiteral("Vakri Dedazodo..."));
  mnuVakriTest = item(nullptr, QStringLiteral("mnuVakriTest"), QStringLiteral("Vakri Test..."));
  SMTPTilarapMenuItem = item(nullptr, QStringLiteral("SMTPTilarapMenuItem"), LocText(5669, QStringLiteral("SMTP-tilaraportti")));
  SMStilaraporttiMenuttem =
      item(nullptr, QStringLiteral("SMStilaraporttiMenuttem"), LocText(5668, QStringLiteral("SMS-tilaraportti")));
  // The item is passed on as the sender. That is what lets SetPaaruutuMode lay out the current
  // mode again, when it would otherwise return because nothing changes.
  mnuKalusta->OnClick = [this](TObject* s) { SetPaaruutuMode(FPaaruutuMode, s); };
  VersioLabel->SetPopupMenu(PaaPopUp);

  // Events of the login controls.
  Login->OnClick = [this](TObject* s) { LoginClick(s); };
  LoginName->OnKeyPress = [this](TObject* s, QChar& k) { LoginNameKeyPress(s, k); };
  Passwd->OnKeyPress = [this](TObject* s, QChar& k) { PasswdKeyPress(s, k); };
  ChkHttp->OnClick = [this](TObject* s) { ChkHttpClick(s); };
  SrvIp->OnChange = [this](TObject* s) { SrvIpChange(s); };
  SrvPort->OnChange = [this](TObject* s) { SrvIpChange(s); };
  VakriServerEdit->OnChange = [this](TObject* s) { SrvIpChange(s); };

  // Warning icons above the right end of the address fields, and the
  // bubble that explains them.
  auto varoitus = [this](TWinControl* Parent, TEdit* Kentta, const QString& Nimi) {
    auto* i = new TImage(this);
    i->SetName(Nimi);
    i->SetParent(Parent);
    // The system's warning icon at 12 x 12 on the panel's own colour.
    const int koko = ScaleByDpi(12);
    // Painted with the panel's colour before the icon is drawn, so the transparent parts of the
    // icon blend into the panel.
    TBitmap kuva(koko, koko);
    kuva.Canvas()->Brush()->SetColor(Parent->Color());
    kuva.Canvas()->FillRect(TRect{0, 0, koko, koko});
    DrawSystemIcon(*kuva.Canvas(), 0, 0, IDI_EXCLAMATION, koko);
    i->SetAutoSize(true);
    // The picture must come before the bounds, because with AutoSize it gives the image the width
    // and height used there. For SrvIp at scale 1 and a 12-pixel icon, left is 8 + 260 - 12 = 256
    // and top 26 - 12 = 14.
    i->Picture()->Assign(kuva);
    // On the field's right end, following it when the panel widens.
    i->SetBounds(Kentta->Left() + Kentta->Width() - i->Width(), Kentta->Top() - i->Height(), i->Width(), i->Height());
    i->SetAnchors(TAnchors{akTop, akRight});
    i->SetCursor(crHandPoint);
    i->SetVisible(false);
    i->OnClick = [this](TObject* s) { ToggleLoginWarningInfo(s); };
    return i;
  };
  FLoginWarningIcon = varoitus(SelkarLoginPanel, SrvIp, QStringLiteral("LoginWarningIcon"));
  FLoginWarningVakriIcon = varoitus(VakriLoginPanel, VakriServerEdit, QStringLiteral("LoginWarningVakriIcon"));
  FLoginWarningInfo = new TSpeechBubbleControl(this);
  FLoginWarningInfo->SetName(QStringLiteral("LoginWarningInfo"));
  FLoginWarningInfo->SetParent(SelkarLoginPanel);
  FLoginWarningInfo->SetAnchors(TAnchors{akLeft, akTop, akRight});
  FLoginWarningInfo->SetIcon(IDI_WARNING);
  FLoginWarningInfo->SetBubbleDirection(bdTop);
  // Spans from the address field to just short of the port field's right end: at scale 1 that is
  // 280 + 92 - 5 - 8 = 359 wide, directly below the address field.
  FLoginWarningInfo->SetBounds(SrvIp->Left(), SrvIp->Top() + SrvIp->Height(),
                               SrvPort->Left() + SrvPort->Width() - ScaleByDpi(5) - SrvIp->Left(), ScaleByDpi(60));
  // Its text and height come when it is first shown: measuring them loads
  // a face that the login window does not show.
  FLoginWarningInfo->OnClick = [this](TObject* s) { ToggleLoginWarningInfo(s); };
  FLoginWarningInfo->SetVisible(false);

  // Launcher lists.
  for (TNumListBox* l : {RekLista, ApuRekLista, YllapitoLista, AmmYleissivLista, MuutRekLista})
    l->OnClick = [this](TObject* s) { RekListaClick(s); };
  ToimintoLista->OnClick = [this](TObject* s) { ToimintoListaClick(s); };
  ToimintoLista->SetStyle(lbOwnerDrawFixed);
  // The list is owner-drawn, so its rows appear only through this handler.
  ToimintoLista->OnDrawItem = [this](TWinControl* c, int i, const TRect& r, TOwnerDrawState st) {
    ToimintoListaDrawItem(c, i, r, st);
  };
  LoginToVakri->OnClick = [this](TObject* s) { LoginToVakriClick(s); };
  VakriPikaHaku->OnKeyUp = [this](TObject* s, TVirtualKey& k, TShiftState sh) { VakriPikaHakuKeyUp(s, k, sh); };
  mnuVakriStress->OnClick = [this](TObject* s) { mnuVakriStressClick(s); };
  mnuVakriDedazodo->OnClick = [this](TObject* s) { mnuVakriDedazodoClick(s); };
  PaaruutuTimer->OnTimer = [this](TObject* s) { PaaruutuTimerTimer(s); };
}

// Fills the bar at the bottom of the window: buttons on the right, a three-part status bar in the
// remaining room, and the browsing controls laid over its left end. The whole bar starts hidden,
// and FormResize gives its height to the launchers as long as it is.
void TIsoPaaruutu::BuildMessageBar() {
  MessagebarBackPanel = PaaRuutuPanel(this, this, QStringLiteral("MessagebarBackPanel"), 0, 544, 812, 30);
  MessagebarBackPanel->SetAlign(alBottom);
  MessagebarBackPanel->SetParentBackground(false);
  MessagebarBackPanel->SetColor(clWhite);
  UpdateMessagebarBtn = new TButton(this);
  UpdateMessagebarBtn->SetName(QStringLiteral("UpdateMessagebarBtn"));
  UpdateMessagebarBtn->SetParent(MessagebarBackPanel);
  UpdateMessagebarBtn->SetAlign(alRight);
  UpdateMessagebarBtn->SetWidth(ScaleByDpi(28));
  UpdateMessagebarBtn->SetCaption(QStringLiteral("\u21BB"));
  UpdateMessagebarBtn->OnClick = [this](TObject* s) { UpdateMessagebar(s); };
  HandleMessagebarBtn = new TButton(this);
  HandleMessagebarBtn->SetName(QStringLiteral("HandleMessagebarBtn"));
  HandleMessagebarBtn->SetParent(MessagebarBackPanel);
  HandleMessagebarBtn->SetAlign(alRight);
  HandleMessagebarBtn->SetWidth(ScaleByDpi(62));
  HandleMessagebarBtn->OnClick = [this](TObject* s) { HandleMessagebarBtnClick(s); };
  MessageBar = new TStatusBar(this);
  MessageBar->SetName(QStringLiteral("MessageBar"));
  MessageBar->SetParent(MessagebarBackPanel);
  MessageBar->SetAlign(alClient);
  MessageBar->SetColor(clWhite);
  MessageBar->SetSizeGrip(false);
  const int leveydet[] = {4, 20, 738};
  for (int i = 0; i < 3; ++i) {
    TStatusPanel* p = MessageBar->Panels()->Add();
    p->SetWidth(ScaleByDpi(leveydet[i]));
    p->SetBevel(pbNone);
    // Only the middle part is painted by the program, through MessageBarDrawPanel.
    if (i == 1) p->SetStyle(psOwnerDraw);
  }
  MessageBar->OnDrawPanel = [this](TStatusBar* b, TStatusPanel* Panel, const TRect& Rect) {
    MessageBarDrawPanel(b, Panel, Rect);
  };
  // The arrows use the same handler as the refresh button, so the sender is all that tells the
  // three apart there.
  auto selain = [this](const QString& Nimi, const QString& Kuva, int Left) {
    auto* b = new TBitBtn(this);
    b->SetName(Nimi);
    b->SetParent(MessagebarBackPanel);
    b->SetBounds(ScaleByDpi(Left), ScaleByDpi(3), ScaleByDpi(20), ScaleByDpi(24));
    TBitmap nuoli;
    nuoli.LoadFromResourceName(Kuva);
    b->SetGlyph(nuoli);
    b->SetVisible(false);
    b->OnClick = [this](TObject* s) { UpdateMessagebar(s); };
    return b;
  };
  MessageBarPrev = selain(QStringLiteral("MessageBarPrev"), QStringLiteral("NUOLIEDELLINEN_SMALL"), 2);
  MessageBarNext = selain(QStringLiteral("MessageBarNext"), QStringLiteral("NUOLISEURAAVA_SMALL"), 24);
  MessageBarLkm = PaaRuutuLabel(this, MessagebarBackPanel, QStringLiteral("MessageBarLkm"), 48, 8, QString());
  MessageBarLkm->SetWidth(ScaleByDpi(40));
  MessageBarLkm->SetAnchors(TAnchors{akTop, akRight});
  MessageBarLkm->SetVisible(false);
  // The status bar fills the panel, also under these controls. Without being brought to the front
  // they could be covered by it.
  MessageBarPrev->BringToFront();
  MessageBarNext->BringToFront();
  MessageBarLkm->BringToFront();
  MessagebarBackPanel->SetVisible(false);
}

void TIsoPaaruutu::BuildOpenIdPanel() {
  GetProviderChoicesBtn = new TButton(this);
  GetProviderChoicesBtn->SetName(QStringLiteral("GetProviderChoicesBtn"));
  GetProviderChoicesBtn->SetParent(SubPanelOpenIdData);
  GetProviderChoicesBtn->SetBounds(ScaleByDpi(8), 0, ScaleByDpi(364), ScaleByDpi(26));
  ProviderChoiceCaption =
      PaaRuutuLabel(this, SubPanelOpenIdData, QStringLiteral("ProviderChoiceCaption"), 8, 32, QString());
  ProviderChoiceComboBox = new TComboBox(this);
  ProviderChoiceComboBox->SetName(QStringLiteral("ProviderChoiceComboBox"));
  ProviderChoiceComboBox->SetParent(SubPanelOpenIdData);
  ProviderChoiceComboBox->SetStyle(csDropDownList);
  ProviderChoiceComboBox->SetBounds(ScaleByDpi(8), ScaleByDpi(50), ScaleByDpi(364), ScaleByDpi(23));
  LoginCodeCaption = PaaRuutuLabel(this, SubPanelOpenIdData, QStringLiteral("LoginCodeCaption"), 8, 80, QString());
  LoginCodeEdit = PaaRuutuEdit(this, SubPanelOpenIdData, QStringLiteral("LoginCodeEdit"), 8, 98, 270);
  LoginCodeEdit->SetReadOnly(true);
  LoginCodeCopyBtn = new TButton(this);
  LoginCodeCopyBtn->SetName(QStringLiteral("LoginCodeCopyBtn"));
  LoginCodeCopyBtn->SetParent(SubPanelOpenIdData);
  LoginCodeCopyBtn->SetBounds(ScaleByDpi(284), ScaleByDpi(97), ScaleByDpi(88), ScaleByDpi(25));
  OpenIdLoginInfoCaption =
      PaaRuutuLabel(this, SubPanelOpenIdData, QStringLiteral("OpenIdLoginInfoCaption"), 8, 128, QString());
  // Replaces the helper's one-line size: the text wraps within 364 x 64.
  OpenIdLoginInfoCaption->SetBounds(ScaleByDpi(8), ScaleByDpi(128), ScaleByDpi(364), ScaleByDpi(64));
  OpenIdLoginInfoCaption->SetWordWrap(true);
  OpenIdLoginBtn = new TButton(this);
  OpenIdLoginBtn->SetName(QStringLiteral("OpenIdLoginBtn"));
  OpenIdLoginBtn->SetParent(SubPanelOpenIdData);
  OpenIdLoginBtn->SetBounds(ScaleByDpi(8), ScaleByDpi(196), ScaleByDpi(364), ScaleByDpi(26));
  // The panel was made 124 high, but its last button ends at 196 + 26 = 222. The height set here
  // is also what FormCreate sizes the login panel by.
  SubPanelOpenIdData->SetHeight(ScaleByDpi(226));
  GetProviderChoicesBtn->OnClick = [this](TObject* s) { GetProviderChoicesBtnClick(s); };
  ProviderChoiceComboBox->OnSelect = [this](TObject* s) { ProviderChoiceComboBoxSelect(s); };
  OpenIdLoginBtn->OnClick = [this](TObject* s) { OpenIdLoginBtnClick(s); };
  LoginCodeCopyBtn->OnClick = [this](TObject* s) { LoginCodeCopyBtnClick(s); };
}

// ---------------------------------------------------------------------------
// Creation, showing, closing

void TIsoPaaruutu::FormCreate(TObject*) {
  SetProgramFormatSettings();
  // Every hint of the program is written in the hint markup.
  THtmlHintWindow::Install();

  FSelkarHub = std::make_unique<TSelkarHub>();
  FSelkarHub->SetSettings(FSettings);
  ReadIniSettings();

  FKannat = std::make_unique<TClientKannat>();
  // Other code gets the registers through this global pointer, while FKannat keeps the ownership.
  // FormDestroy withdraws the pointer before it frees the object.
  SetClientKannat(FKannat.get());

  FLogOutBtn = new TButton(this);
  FLogOutBtn->SetName(QStringLiteral("LogOutBtn"));
  FLogOutBtn->SetParent(this);
  FLogOutBtn->SetBounds(ClientWidth() - ScaleByDpi(100), 0, ScaleByDpi(100), ScaleByDpi(20));
  FLogOutBtn->SetAnchors(TAnchors{akTop, akRight});
  FLogOutBtn->SetCaption(LocText(1175, QStringLiteral("Kirjaudu ulos")));
  FLogOutBtn->OnClick = [this](TObject* s) { btnLogOutClick(s); };
  // Stays hidden through the login. SetPaaruutuMode shows it on entering another mode if
  // FUseLogOut is set, so it has to exist before the first mode is set below.
  FLogOutBtn->SetVisible(false);

  SelkarLoginPanel->SetLeft(ScaleByDpi(10));
  // Measured from the banner's height as it is now, not from the design numbers. The other panels
  // take the same top, so a mode change does not move the content up or down.
  SelkarLoginPanel->SetTop(Banneri->Height() + ScaleByDpi(10));
  VakriLoginPanel->SetTop(SelkarLoginPanel->Top());
  SelkarToiminnotPanel->SetTop(SelkarLoginPanel->Top());
  VakriToiminnotPanel->SetTop(SelkarLoginPanel->Top());
  KouluLabel->SetCaption(QString());
  LoggedUserNameLabel->SetCaption(QString());
  VakriTiedNimi->SetCaption(QString());

  FSelkarDDE = new TDdeServerConv(this);
  FSelkarDDE->OnOpen = [this](TObject* s) { DdeAiheChange(s); };
  // No pointer is kept: the form owns the item and frees it.
  new TDdeServerItem(this);
  // A socket that cannot be opened is only logged. The program starts without the link.
  if (!FSelkarDDE->Listen()) TLog::Warning(QStringLiteral("TIsoPaaruutu.FormCreate"), QStringLiteral("DDE socket"));

  SetScreenPixels(Screen->PixelsPerInch());
  FHaetutKoulut.clear();

  TDependencyInjectionUtils::HydrateGlobalContainer();
  FVuzir = std::make_unique<TVuzir>();
  // In milliseconds: a hint may stay up for an hour, long enough to read the longer ones.
  Application->SetHintHidePause(3600000);

  ChkHttp->SetChecked(FSettings->UseHttp);
  ChkHttp->SetCaption(LocText(31319, QStringLiteral("Käytä HTTP-protokollaa (suositus)")));

  // School field under the HTTP box. It links to no register: its choices
  // come from the server's school list, narrowed by what is typed.
  FKouluLista = new TQuorLinkBox(this);
  FKouluLista->SetName(QStringLiteral("KouluLista"));
  FKouluLista->SetParent(SelkarLoginPanel);
  FKouluLista->Font()->SetName(LoginName->Font()->Name());
  FKouluLista->SetCaption(LocText(5702, QStringLiteral("Koulu:")));
  FKouluLista->SetBounds(LoginName->Left(), ChkHttp->Top() + ChkHttp->Height() + ScaleByDpi(8), LoginName->Width(),
                         FKouluLista->Height());
  FKouluLista->SetLinkKanta(QStringLiteral("ignore"));
  // The field's arguments are not used. Each request for choices is answered afresh by
  // KouluListaGetList.
  FKouluLista->SetOnGetList([this](const QString&, const QString&, const QString&, const QString&, int32_t,
                                   TPikaHakuOsumat& Lista) { Lista = KouluListaGetList(); });
  FKouluLista->SetDropDownCount(10);
  FKouluLista->SetTabOrder(2);
  FKouluLista->SetAnchors(TAnchors{akLeft, akTop, akRight});
  FKouluLista->SetVisible(FShowSchoolField);

  // The sub-panel in use goes below the school field, whose place is counted even when it is
  // hidden, and the login panel ends where the sub-panel does. This must be done before
  // SetPaaruutuMode(prLoginSelkar), which takes the window's height from the login panel.
  TPanel* sub = FOpenIdLoginEnabled ? SubPanelOpenIdData : SubPanelLoginData;
  sub->SetTop(FKouluLista->Top() + FKouluLista->Height() + ScaleByDpi(8));
  SelkarLoginPanel->SetHeight(sub->Top() + sub->Height());

  SetPopupMenu(PaaPopUp);
  KytkeValikot();
  SetPaaruutuMode(prLoginSelkar);
  ReadUserObjectLimit();
  HandleOpenIdLoginFlow();

  // The banner is darkened until white text reads well on it.
  const TColor c = TextToColor(FBannerColorText, PaaRuutuBanneriOletus);
  int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
  // The weights add up to 256, so the result is a brightness from 0 to 255. White falls 255, 229,
  // 206, 185, 166, 149 and stops there, the first value below 150. The default colour gives 73 and
  // is left as it is. The casts round down, so every round darkens the colour and the loop ends.
  while ((r * 77 + g * 151 + b * 28) / 256 >= 150) {
    r = static_cast<int>(r * 0.9);
    g = static_cast<int>(g * 0.9);
    b = static_cast<int>(b * 0.9);
  }
  Banneri->SetColor(static_cast<TColor>(r | (g << 8) | (b << 16)));
}

void TIsoPaaruutu::FormShow(TObject*) {
  SetCaption(QStringLiteral("%1 Vakri / %2 [%3]")
                 .arg(QStringLiteral("Selkar ") + ShortClientVersion(), ServerFacts().SrvOmistaja, GetCurrentDir()));
  if (SelkarLoginPanel->Visible())
    VersioLabel->SetCaption(LocText(11244, QStringLiteral("Selkar kirjautuminen")));
  else if (SelkarToiminnotPanel->Visible())
    VersioLabel->SetCaption(QStringLiteral("Selkar ") + ShortClientVersion());
  else
    VersioLabel->SetCaption(LocText(11245, QStringLiteral("Vakri kirjautuminen")));
  VakriLabel->SetCaption(VakriLoginPanel->Visible() ? LocText(11245, QStringLiteral("Vakri kirjautuminen"))
                                                    : QStringLiteral("Vakri ") + ShortVersionText(FSettings->VakriVersionText));
  // The focus goes to the first thing still missing: the name, then the password, and the login
  // button when both are filled in or no password is asked. With the OpenID panel showing, the
  // focus is left alone.
  if (SubPanelLoginData->Visible() && LoginName->Visible() && LoginName->Enabled()) {
    TWinControl* kohde = Login;
    if (LoginName->Text().isEmpty())
      kohde = LoginName;
    else if (Passwd->Visible())
      kohde = Passwd->Text().isEmpty() ? static_cast<TWinControl*>(Passwd) : static_cast<TWinControl*>(Login);
    SetActiveControl(kohde);
    if (kohde->CanFocus()) kohde->SetFocus();
  }
  // The system's printer is asked for once the window is on the screen:
  // that loads the print system's libraries and talks to its server, the
  // longest step of the start. Till then the printer measures as one
  // without a device; nothing the user starts comes before it.
  if (!GlobalPrinter) {
    CreateGlobalPrinterWithoutDevice();
    // A widget without a native window has no exposure to wait for, so the step then runs at once.
    // The fonts below are handled the same way.
    if (QWindow* ikkuna = Widget()->windowHandle())
      new TPiirronJalkeen(ikkuna, [] { AskGlobalPrinterDevice(); });
    else
      AskGlobalPrinterDevice();
  }
  // The design faces the login window does not use (Tahoma) are registered
  // once it is on the screen; a control asking for one before that
  // registers it then.
  if (!DesignFontsInstalled()) {
    if (QWindow* ikkuna = Widget()->windowHandle())
      new TPiirronJalkeen(ikkuna, [] { InstallDesignFonts(); });
    else
      InstallDesignFonts();
  }
}

void TIsoPaaruutu::FormCloseQuery(TObject*, bool& CanClose) {
  // The close under way lets window messages through (it waits for the
  // requests below): a close asked again meanwhile is the same close, and
  // let through it would free the window under the first one.
  if (FSulkuKesken) {
    CanClose = false;
    return;
  }
  CanClose = true;
  // The server ended the connection: nothing is asked or saved.
  if (!YhteysKatkesiTeksti().isEmpty()) return;
  // The user has already agreed to an earlier close, whose questions and saving must not be
  // repeated.
  if (FClosing) return;
  // This refusal and a no to the question below both return before FClosing is set, so the next
  // attempt to close asks again.
  if (!SaakoKirjautuaUlos()) {
    CanClose = false;
    return;
  }

  // Gathered into a list of its own, because closing a window changes the screen's list while it
  // would be walked through.
  std::vector<TCustomRekRuutu*> ikkunat;
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (auto* r = dynamic_cast<TCustomRekRuutu*>(Screen->Forms(i))) ikkunat.push_back(r);
  if (!ikkunat.empty() &&
      Application->MessageBox(LocText(5736, QStringLiteral("Sinulla on vielä avoimia rekisteri-ikkunoita. Haluatko "
                                                           "varmasti sulkea Selkarin?")),
                              LocText(5728, QStringLiteral("Suljetaanko Selkar?")), MB_YESNO | MB_ICONQUESTION) !=
          IDYES) {
    CanClose = false;
    return;
  }
  // The two flags differ in how long they last: FClosing stays set from here on, while
  // FSulkuKesken holds only during this call and is cleared by kesken on every way out, an
  // exception included.
  FClosing = true;
  struct TKesken {
    bool& Lippu;
    ~TKesken() { Lippu = false; }
  } kesken{FSulkuKesken};
  FSulkuKesken = true;

  TCursorScope hourglass;
  // The wait below handles messages, and a transfer must not be started from outside in the middle
  // of closing.
  if (FSelkarDDE) FSelkarDDE->OnOpen = nullptr;
  for (TCustomRekRuutu* r : ikkunat)
    if (r->Rekisteri()) r->Rekisteri()->WriteAsetukset();
  // The wait below can free a window and leave its pointer in ikkunat dangling. From here on the
  // windows are therefore reached only through these references.
  const std::vector<TFormRef> odottaneet(ikkunat.begin(), ikkunat.end());
  TVuDerovuTalk* talk = FSession.get();
  // The connection is tested again, since the server may have ended it while the question above
  // stood open. Nothing is saved in support mode or in a read-only session.
  if (!FSettings->SupportMode && talk && YhteysKatkesiTeksti().isEmpty() && !talk->HasReadonlyMode()) {
    // The save writes the user's own card: its change goes to no listener.
    if (TKanta* passwd = FKannat ? FKannat->FindRekByName(QStringLiteral("passwd")) : nullptr) passwd->ResetEvents();
    if (TClientOikeudet* o = talk->Oikeudet(); o && o->LoggedUser() > 0) o->TallennaAsetukset();
  }
  if (talk) {
    // Requests still under way get their answers before the good-bye.
    const TDateTime loppu = Now() + 500.0 / 86400000.0;
    while (Now() < loppu) {
      Application->ProcessMessages();
      QThread::msleep(10);
    }
    try {
      // A failed good-bye is only logged, so the connections are still taken down and the window
      // still closes.
      talk->Quit();
    } catch (const Exception& e) {
      TLog::Warning(QStringLiteral("TIsoPaaruutu.FormCloseQuery"), e);
    }
    talk->DisconnectClients();
  }
  // A register window closed during the wait has gone.
  for (const TFormRef& ikkuna : odottaneet)
    if (auto* r = dynamic_cast<TCustomRekRuutu*>(ikkuna.Get())) {
      r->SetForceClose(true);
      r->Close();
    }
}

void TIsoPaaruutu::FormClose(TObject*, TCloseAction& Action) {
  Action = caFree;
  TCursorScope hourglass;
  // Both texts are fetched before the teardown and shown after it, when the timers and the
  // timetabling windows are already gone.
  const QString katkesi = YhteysKatkesiTeksti();
  const QString otsikko = YhteysKatkesiOtsikko();
  FOikeusNotify.reset();
  // The timers stop first, so no tick finds the session half taken down. The client timer is only
  // disabled here, because the session's message handler may still reach it. FormDestroy frees it
  // after the session.
  PaaruutuTimer->SetEnabled(false);
  if (FClientTimer) FClientTimer->SetEnabled(false);
  // Set before the threads are stopped, as in FormDestroy, which does it again for a form that is
  // freed without having been closed.
  if (!FOpenIdLoggedIn) FOpenIdLoginState = olsLoginCancel;
  LopetaOpenIdSaikeet();
  // The windows close before the user is cleared and the shared texts are freed. FormDestroy runs
  // the same calls in the same order, so each of them must bear being called twice.
  SuljeVakri();
  SetVakriUser(nullptr);
  // The timetabling module's texts and lists end with the program.
  VakriGlobalsFinalize();
  // Only a session that was opened through the provider is ended there, and only if the provider's
  // logout address is known.
  if (FOpenIdLoggedIn && !FOpenIdLogoutEndpoint.isEmpty()) AvaaSelaimessa(FOpenIdLogoutEndpoint);
  if (!katkesi.isEmpty()) {
    // Puts the normal pointer over the hourglass while the notice is up; the hourglass returns at
    // the end of the block.
    TCursorScope normaali(crDefault);
    ShowTimedNotice(katkesi, otsikko, 4, true, IDI_WARNING, this);
  }
  FSelkarHub.reset();
  TDependencyInjectionUtils::FreeGlobalContainer();
  // Only the application's main form ends the program.
  if (Application->MainForm() == this) Application->Terminate();
}

void TIsoPaaruutu::FormDestroy(TObject*) {
  // A sign-in still under way must not log in while its threads are awaited.
  if (!FOpenIdLoggedIn) FOpenIdLoginState = olsLoginCancel;
  LopetaOpenIdSaikeet();
  if (FSelkarDDE) {
    FSelkarDDE->OnOpen = nullptr;
    FSelkarDDE->Close();
  }
  // The timetabling windows go before the schools they show; the
  // timetabling user is the main screen's too.
  SuljeVakri();
  SetVakriUser(nullptr);
  // The timetabling module's texts and lists end with the program.
  VakriGlobalsFinalize();
  if (FPaivitysSaie) {
    // The thread must have ended before its object is freed, and before the session and registers
    // below go.
    FPaivitysSaie->WaitFor();
    FPaivitysSaie.reset();
  }
  VapautaArvosanaCachet();
  if (FSession) {
    // The global pointer is withdrawn before the object is freed, so nobody can fetch a dangling
    // one, and only if it points to this form's own session. The fields and the registers below
    // follow the same pattern.
    if (SelkarTalk() == FSession.get()) SetSelkarTalk(nullptr);
    FSession.reset();
  }
  // The session's message handler has stopped: no event reaches the timer.
  FClientTimer.reset();
  FTmpClientTalk.reset();
  FOikeusNotify.reset();
  FSelkarRekisterit.reset();
  if (SelkarKentat() == FSelkarKentat.get()) SetSelkarKentat(nullptr);
  FSelkarKentat.reset();
  FTulostusValinta.reset();
  FKoulunTiedot.reset();
  if (FKannat) {
    if (ClientKannat() == FKannat.get()) SetClientKannat(nullptr);
    FKannat.reset();
  }
  FSelkarHub.reset();
  FVuzir.reset();
  if (GlobalPrinter) FreeGlobalPrinter();
  PoistaTilapaistiedostot();
}

void TIsoPaaruutu::FormResize(TObject*) {
  // Until BuildForm has made the launcher panel there is nothing to lay out.
  if (!SelkarToiminnotPanel) return;
  // Both launchers get the same height, with a strip left under them for the logo. At scale 1,
  // without the message bar and with the window 640 high, it is 640 - 74 - 42 = 524.
  int h = 0;
  if (!SelkarToiminnotPanel->Visible())
    h = ClientHeight() - VakriToiminnotPanel->Top() - ScaleByDpi(45);
  else if (MessagebarBackPanel->Visible())
    h = MessagebarBackPanel->Top() - SelkarToiminnotPanel->Top() - ScaleByDpi(40);
  else
    h = ClientHeight() - SelkarToiminnotPanel->Top() - ScaleByDpi(42);
  SelkarToiminnotPanel->SetHeight(h);
  VakriToiminnotPanel->SetHeight(h);
  // The logo's 4 pixels are the one offset left unscaled.
  OrvexLogo->SetLeft((ClientWidth() - OrvexLogo->Width()) / 2 - 4);
  OrvexLogo->SetTop((MessagebarBackPanel->Visible() ? MessagebarBackPanel->Top() : ClientHeight()) -
                    OrvexLogo->Height() - ScaleByDpi(12));
  // In the login mode the window's size comes from the login panel, so there are no launchers to
  // divide it between.
  if (FPaaruutuMode == prNone || FPaaruutuMode == prLoginSelkar) return;
  const int W = ClientWidth();
  const int L = SelkarToiminnotPanel->Left();
  if (FPaaruutuMode == prOnlySelkar) {
    SelkarToiminnotPanel->SetWidth(W - 2 * L);
  } else {
    // The free width beyond 771 pixels goes one third to the registry
    // launcher and two thirds to the timetabling launcher.
    const int rek = ScaleByDpi(514) + static_cast<int>((W - 3 * L - ScaleByDpi(771)) / 3.0);
    // At scale 1, with L 10 and W 1101, the free width is 1101 - 30 - 771 = 300. The registry side
    // gets 514 + 100 = 614 and the timetabling side 1101 - 30 - 614 = 457, which is 257 + 200.
    SelkarToiminnotPanel->SetWidth(rek);
    VakriToiminnotPanel->SetWidth(W - 3 * L - rek);
    VakriToiminnotPanel->SetLeft(2 * L + rek + ScaleByDpi(4));
    // The timetabling login takes the place of its launcher, so both are kept in step even though
    // only one is visible. Its fields follow the width through their anchors.
    VakriLoginPanel->SetWidth(VakriToiminnotPanel->Width());
    VakriLoginPanel->SetLeft(VakriToiminnotPanel->Left() - ScaleByDpi(6));
    // The rows are painted by VakriListaDrawItem, so after a change of width they have to be
    // painted again.
    if (VakriLista->Visible()) VakriLista->Invalidate();
    if (SelkarToiminnotPanel->Visible()) VakriLabelPanel->SetLeft(VakriToiminnotPanel->Left());
    VakriLabelPanel->SetWidth(W - VakriLabelPanel->Left() - ScaleByDpi(10));
    VakriTiedNimi->SetWidth(VakriLabelPanel->Width());
  }
  // Comes last, since the boxes are divided from the panel's final width and height.
  JarjestaRekisteriLaatikot();
}

void TIsoPaaruutu::JarjestaRekisteriLaatikot() {
  const int i = ScaleByDpi(15), c = ScaleByDpi(18), d = ScaleByDpi(10), e = ScaleByDpi(9), f = ScaleByDpi(20);
  // The height a box needs for a number of lines: at scale 1 four lines take 18 + 4 * 15 + 9 + 2 =
  // 89.
  auto need = [&](int Lines) { return c + i * Lines + e + ScaleByDpi(2); };
  const int W = SelkarToiminnotPanel->Width() - f;
  // What is left for the boxes once the gaps are taken off: a column of three boxes has two gaps,
  // a column of two has one. The right column gets the spare gap back in H, so both columns end at
  // the same height.
  const int G = SelkarToiminnotPanel->Height() - 2 * d;
  const int H = AmmYleissivGroupBox->Visible() ? G : G + d;
  // An odd width gives its extra pixel to the right column. The gap between the columns is f,
  // which was already taken off W.
  const int vasen = W / 2, oikea = W - W / 2, oikeaX = f + W / 2;
  // Four registers always show; the maintenance box shrinks to its lines
  // within 40 % of the rest, never below four lines.
  const int m = need(4);
  // At scale 1 with G 504 and m 89, the limit is 415 * 0.4 = 166. Twelve lines need 209 and get
  // 166, six get their 119, and two are raised from 59 to 89.
  const int t = std::max(m, std::min(static_cast<int>((G - m) * 0.4), need(YllapitoLista->Count())));
  RekGroupBox->SetBounds(0, 0, vasen, m);
  // Takes whatever the other two boxes leave. In a window too low for them that would be negative,
  // hence the floor at 0.
  ApuRekGroupBox->SetBounds(0, m + d, vasen, std::max(0, G - m - t));
  YllapitoGroupBox->SetBounds(0, ApuRekGroupBox->Top() + ApuRekGroupBox->Height() + d, vasen, t);
  // The same rule for the right column: the functions box grows with its lines up to 30 % of the
  // height, but keeps room for four lines. The box of other registers takes the rest.
  const int u = std::max(m, std::min(static_cast<int>(H * 0.3), need(ToimintoLista->Count())));
  if (AmmYleissivGroupBox->Visible()) {
    const int a = std::max(m, std::min(static_cast<int>(H * 0.2), need(AmmYleissivLista->Count())));
    AmmYleissivGroupBox->SetBounds(oikeaX, 0, oikea, a);
    MuutRekGroupBox->SetBounds(oikeaX, a + d, oikea, std::max(0, H - a - u));
  } else {
    MuutRekGroupBox->SetBounds(oikeaX, 0, oikea, std::max(0, H - u));
  }
  // Placed from the box above it, so it lands right with or without the third box.
  ToimintoGroupBox->SetBounds(oikeaX, MuutRekGroupBox->Top() + MuutRekGroupBox->Height() + d, oikea, u);
}

// ---------------------------------------------------------------------------
// Modes and captions

void TIsoPaaruutu::SetPaaruutuMode(TPaaruutuMode Mode, TObject* Sender) {
  // A repeated call for the same mode does nothing, except from the menu item that lays the window
  // out again, and in support mode.
  if (Mode == FPaaruutuMode && Sender != mnuKalusta && !FSettings->SupportMode) return;
  if (Mode != prLoginSelkar && FUseLogOut && FLogOutBtn) {
    PoistaSuljeValikosta();
    FLogOutBtn->SetVisible(true);
    // The button lies on top of the banner, so it has to be raised to be seen.
    FLogOutBtn->BringToFront();
  }
  const auto oldResize = OnResize;
  // Every size and visibility change below would start a layout by the old mode with the panels
  // half switched. The handler is put back at the end and the layout is run once.
  OnResize = nullptr;
  const int L = SelkarToiminnotPanel->Left();
  switch (Mode) {
    case prLoginSelkar:
      // The minimum from a launcher mode must go first, or it would hold the window larger than
      // the login needs.
      Constraints().SetMinWidth(0);
      Constraints().SetMinHeight(0);
      // At scale 1 the width is 2 * 10 + 380 = 400. The height follows the login panel, which
      // FormCreate has fitted to the sub-panel in use.
      SetClientSize(2 * SelkarLoginPanel->Left() + SelkarLoginPanel->Width(),
                    Banneri->Height() + SelkarLoginPanel->Height() + ScaleByDpi(55));
      VakriLoginPanel->SetLeft(SelkarLoginPanel->Left());
      SubPanelLoginData->SetVisible(!FOpenIdLoginEnabled);
      SubPanelOpenIdData->SetVisible(FOpenIdLoginEnabled);
      break;
    case prOnlySelkar:
    case prSelkar_VakriLogin:
    case prSelkarVakri: {
      SetBorderStyle(bsSizeable);
      const int cols = Mode == prOnlySelkar ? 2 : 3;
      // At scale 1 two columns need 2 * 275 + 2 * 10 = 570 and three need 855.
      const int w = cols * ScaleByDpi(275) + cols * L;
      // The window only grows: a user who has made it larger keeps that size through a mode
      // change.
      SetClientSize(std::max(ClientWidth(), w), std::max(ClientHeight(), ScaleByDpi(640)));
      // The constraint is on the outer width, so the frame's width is added to the client width.
      Constraints().SetMinWidth(w + (Width() - ClientWidth()));
      Constraints().SetMinHeight(ScaleByDpi(640));
      if (Mode != prOnlySelkar) {
        VakriLoginPanel->SetTop(SelkarToiminnotPanel->Top());
        // A first place beside the registry launcher. FormResize at the end corrects it once the
        // launcher has its final width.
        VakriLoginPanel->SetLeft(2 * L + SelkarToiminnotPanel->Width());
      }
      break;
    }
    case prNone:
      break;
  }
  SelkarLoginPanel->SetVisible(Mode == prLoginSelkar);
  VakriLoginPanel->SetVisible(Mode == prSelkar_VakriLogin);
  SelkarToiminnotPanel->SetVisible(Mode == prOnlySelkar || Mode == prSelkar_VakriLogin || Mode == prSelkarVakri);
  VakriToiminnotPanel->SetVisible(Mode == prSelkarVakri);
  VakriLabelPanel->SetVisible(Mode == prSelkar_VakriLogin || Mode == prSelkarVakri);
  if (BorderStyle() == bsSizeable)
    SetBorderIcons(TBorderIcons{biSystemMenu, biMinimize, biMaximize});
  else
    SetBorderIcons(TBorderIcons{biSystemMenu, biMinimize});
  // With the log-out button the window has no Close of its own: the icons
  // just set must not bring it back.
  if (Mode != prLoginSelkar && FUseLogOut && FLogOutBtn) PoistaSuljeValikosta();
  if (VakriToiminnotPanel->Visible()) {
    VakriLabel->SetCaption(QStringLiteral("Vakri ") + ShortVersionText(FSettings->VakriVersionText));
    // The list's handlers are attached only when its launcher becomes visible. Entering the mode
    // again just replaces them.
    VakriLista->OnClick = [this](TObject* s) { VakriListaClick(s); };
    VakriLista->OnDrawItem = [this](TWinControl* c, int i, const TRect& r, TOwnerDrawState st) {
      VakriListaDrawItem(c, i, r, st);
    };
    VakriLista->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { VakriListaMouseMove(s, sh, x, y); };
    VakriToiminnotPanel->SetLeft(2 * L + SelkarToiminnotPanel->Width() + ScaleByDpi(4));
    VakriLabelPanel->SetLeft(VakriToiminnotPanel->Left());
  } else {
    // Without the timetabling launcher, the banner text is lined up with the login panel instead.
    VakriLabelPanel->SetLeft(VakriLoginPanel->Left() + ScaleByDpi(6));
    VakriLabel->SetCaption(LocText(11245, QStringLiteral("Vakri kirjautuminen")));
  }
  OnResize = oldResize;
  // FormResize reads FPaaruutuMode, so the new mode must be stored before it is called.
  // LokalisoiTekstit comes after both, because it chooses captions by which panels are visible.
  FPaaruutuMode = Mode;
  FormResize(this);
  LokalisoiTekstit();
}

void TIsoPaaruutu::LokalisoiTekstit() {
  // The two banner captions depend on what is showing, so a mode change needs this method as much
  // as a language change does.
  if (SelkarLoginPanel->Visible())
    VersioLabel->SetCaption(LocText(11244, QStringLiteral("Selkar kirjautuminen")));
  else if (SelkarToiminnotPanel->Visible())
    VersioLabel->SetCaption(QStringLiteral("multiSelkar ") + ShortClientVersion());
  else
    VersioLabel->SetCaption(LocText(11245, QStringLiteral("Vakri kirjautuminen")));
  VakriLabel->SetCaption(VakriLoginPanel->Visible() ? LocText(11245, QStringLiteral("Vakri kirjautuminen"))
                                                    : QStringLiteral("Vakri ") + ShortVersionText(FSettings->VakriVersionText));
  IpCaption->SetCaption(LocText(5711, QStringLiteral("Selkar-serverin osoite")));
  PorttiCaption->SetCaption(LocText(5706, QStringLiteral("Portti")));
  PorttiCaption2->SetCaption(LocText(5706, QStringLiteral("Portti")));
  LoginCaption->SetCaption(LocText(5701, QStringLiteral("Käyttäjätunnus:")));
  PasswdCaption->SetCaption(LocText(5700, QStringLiteral("Salasana:")));
  Login->SetCaption(LocText(5699, QStringLiteral("Kirjaudu Selkariin")));
  // The school field and the log-out button are made in FormCreate, not in BuildForm, so they are
  // tested before use.
  if (FKouluLista) FKouluLista->SetCaption(LocText(5702, QStringLiteral("Koulu:")));
  RekGroupBox->SetCaption(LocText(5740, QStringLiteral("Rekisterit")));
  ApuRekGroupBox->SetCaption(LocText(5739, QStringLiteral("Apurekisterit")));
  YllapitoGroupBox->SetCaption(LocText(5738, QStringLiteral("Ylläpidon rekisterit")));
  MuutRekGroupBox->SetCaption(LocText(5737, QStringLiteral("Muut rekisterit")));
  ToimintoGroupBox->SetCaption(LocText(240, QStringLiteral("Muut toiminnot")));
  // The box has no fixed title: it follows the home school's type, which is known only once the
  // registers exist. For any other type the caption stays as it was.
  if (AmmYleissivGroupBox->Visible() && FSelkarRekisterit) {
    if (FSelkarRekisterit->Kotikoulutyyppi() == ktAMM)
      AmmYleissivGroupBox->SetCaption(LocText(6796, QStringLiteral("Ammatilliset")));
    else if (FSelkarRekisterit->Kotikoulutyyppi() == ktPK)
      AmmYleissivGroupBox->SetCaption(LocText(6923, QStringLiteral("Yleissivistävä koulutus")));
  }
  OpenIdLoginBtn->SetCaption(LocText(5699, QStringLiteral("Kirjaudu Selkariin")));
  // The quick searches show a grey placeholder, also over a search typed.
  for (TEdit* haku : {Pikahaku, VakriPikaHaku}) {
    haku->SetText(QString());
    haku->SetTextHint(LocText(14, QStringLiteral("Hae")) + QStringLiteral("   "));
  }
  MessageBarPrev->SetHint(LocText(27320, QStringLiteral("Edellinen viesti")));
  MessageBarNext->SetHint(LocText(27321, QStringLiteral("Seuraava viesti")));
  GetProviderChoicesBtn->SetCaption(LocText(29272, QStringLiteral("Hae kirjautumisvaihtoehdot")));
  ProviderChoiceCaption->SetCaption(LocText(29273, QStringLiteral("Valitse kirjautumisvaihtoehto")));
  LoginCodeCaption->SetCaption(LocText(29274, QStringLiteral("Kirjautumiskoodi")));
  LoginCodeCopyBtn->SetCaption(LocText(52, QStringLiteral("Kopioi")));
  if (FLogOutBtn) FLogOutBtn->SetCaption(LocText(1175, QStringLiteral("Kirjaudu ulos")));
  VakriServerCaption->SetCaption(LocText(5712, QStringLiteral("Vakri-serverin osoite")));
  LoginToVakri->SetCaption(LocText(5710, QStringLiteral("Kirjaudu Vakriin")));
  LokalisoiVirheraportti();
}

void TIsoPaaruutu::PoistaSuljeValikosta() {
  // The window manager's close button is the system menu's Close here.
  TBorderIcons icons = BorderIcons();
  icons.Exclude(biSystemMenu);
  SetBorderIcons(icons);
}

void TIsoPaaruutu::DdeAiheChange(TObject*) {
  // Each opened conversation makes one transfer with an object of its own, so nothing is carried
  // over to the next. FormCloseQuery and FormDestroy detach this handler before the session goes.
  TRuvoSiirtaja siirtaja;
  siirtaja.ToArcView();
}

// Logging out is closing the window, so the questions, the saving and the good-bye in
// FormCloseQuery all apply.
void TIsoPaaruutu::btnLogOutClick(TObject*) { Close(); }

QString TIsoPaaruutu::ShortClientVersion() const { return ShortVersionText(FSettings->ClientVersionText); }

QString TIsoPaaruutu::IniFileName() const { return FIniFileName; }
