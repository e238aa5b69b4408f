#include "vakri/exchange/VakriSelkarseenTunnitForm.h"

#include <algorithm>
#include <cmath>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/calendarform.h"
#include "controls/kysyrivi.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Format.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "print/errorlog.h"
#include "record/kanta.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "vakri/exchange/VakriCliPrint.h"
#include "vakri/infogrids/VakriMuutRyhCtrlHlo.h"
#include "vakri/views/VakriPiirto.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/views/VakriSelkarTunnistus.h"

namespace {

const QString StKanta = QStringLiteral("opttyomaarat");
constexpr int StIkoniHuomio = 32515;
constexpr int StIkoniInfo = 32516;

// Remembered for the program run: the identifiers of the two kinds and
// the three dates.
struct TStMuistetut {
  QString TunnisteSuunnitelma;
  QString TunnisteAikavali;
  int32_t Pvm = 0;
  int32_t Alk = 0;
  int32_t Lop = 0;
};
TStMuistetut& StMuistetut() {
  static TStMuistetut m;
  return m;
}

template <class T>
T* StLuo(TWinControl* Parent, TComponent* Owner, int X, int Y, int W, int H) {
  auto* c = new T(Owner);
  c->SetParent(Parent);
  c->SetBounds(ScaleByDpi(X), ScaleByDpi(Y), ScaleByDpi(W), ScaleByDpi(H));
  return c;
}

QString StPvm(int32_t Paiva) { return Paiva > 0 ? FormatDateTime(QStringLiteral("dd.mm.yyyy"), Paiva) : QString(); }

}  // namespace

void UnohdaTyomaaraSiirronArvot() { StMuistetut() = TStMuistetut(); }

TSelkarseenTunnitDlg::TSelkarseenTunnitDlg(TComponent* AOwner) : TForm(AOwner) {
  SetCaption(QStringLiteral("Opettajien työmäärät Selkariin"));
  SetBorderStyle(bsDialog);
  SetPosition(poOwnerFormCenter);
  Tausta = StLuo<TGroupBox>(this, this, 8, 8, 560, 72);
  SiirraKaikki = StLuo<TRadioButton>(Tausta, this, 12, 20, 530, 20);
  SiirraAikavalilta = StLuo<TRadioButton>(Tausta, this, 12, 44, 530, 20);
  SiirraKaikki->SetChecked(true);
  SiirraKaikki->OnClick = [this](TObject*) { SiirtoMoodiChange(); };
  SiirraAikavalilta->OnClick = [this](TObject*) { SiirtoMoodiChange(); };

  AseTausta = StLuo<TGroupBox>(this, this, 8, 88, 560, 196);
  TunnisteLbl = StLuo<TLabel>(AseTausta, this, 12, 22, 220, 16);
  Tunniste = StLuo<TEdit>(AseTausta, this, 240, 18, 160, 23);
  Tunniste->OnChange = [this](TObject*) { CheckControlEnabled(); };
  SiirtoTapaLbl = StLuo<TLabel>(AseTausta, this, 12, 52, 220, 16);
  SiirtoTapaCombo = StLuo<TComboBox>(AseTausta, this, 240, 48, 308, 23);
  SiirtoTapaCombo->SetStyle(csDropDownList);
  SiirtoTapaCombo->OnChange = [this](TObject* S) { SiirtoTapaComboClick(S); };
  VoimassaoloLbl = StLuo<TLabel>(AseTausta, this, 12, 82, 220, 16);
  Voimassaolo = StLuo<TEdit>(AseTausta, this, 240, 78, 100, 23);
  Voimassaolo->OnChange = [this](TObject*) { CheckControlEnabled(); };
  Voimassaolo->OnExit = [this](TObject* S) { PvmEditExit(S); };
  AikavaliTausta = StLuo<TPanel>(AseTausta, this, 4, 106, 552, 30);
  AikavaliTausta->SetBevelOuter(bvNone);
  SiirraAlkLbl = StLuo<TLabel>(AikavaliTausta, this, 8, 8, 110, 16);
  SiirraAlk = StLuo<TEdit>(AikavaliTausta, this, 120, 4, 100, 23);
  SiirraViiva = StLuo<TLabel>(AikavaliTausta, this, 226, 8, 8, 16);
  SiirraViiva->SetCaption(QStringLiteral("-"));
  SiirraLopLbl = StLuo<TLabel>(AikavaliTausta, this, 240, 8, 110, 16);
  SiirraLop = StLuo<TEdit>(AikavaliTausta, this, 352, 4, 100, 23);
  for (TEdit* e : {SiirraAlk, SiirraLop}) {
    e->OnChange = [this](TObject*) { CheckControlEnabled(); };
    e->OnExit = [this](TObject* S) { PvmEditExit(S); };
  }
  TulArkisto = StLuo<TCheckBox>(AseTausta, this, 12, 142, 536, 20);
  TulArkisto->OnClick = [this](TObject* S) { TulArkistoClick(S); };
  HuomVainSijoitetut = StLuo<TCheckBox>(AseTausta, this, 12, 166, 536, 20);
  HuomVainSijoitetut->OnClick = [this](TObject* S) { HuomVainSijoitetutClick(S); };

  OpeTausta = StLuo<TGroupBox>(this, this, 8, 292, 560, 240);
  ListaTausta = StLuo<TPanel>(OpeTausta, this, 8, 20, 544, 180);
  ListaTausta->SetBevelOuter(bvNone);
  FLista = new TNaytaOptTyoaikaTiedotCtrl(this);
  FLista->SetParent(ListaTausta);
  FLista->SetAlign(alClient);
  FLista->SetCheckEnabled(true);
  FLista->SetCheckCaption(LocText(5875, QStringLiteral("Valinta")));
  FLista->SetMultiSelect(true);
  FLista->SetOwnerForm(this);
  FLista->SetOverrideOikeudet(true);
  if (THeaderControl* h = FLista->Header()) h->SetImages(CreateSortImageList(FLista));
  FLista->OnCheckClick = [this](TObject*) { CheckControlEnabled(); };
  Kaikki = StLuo<TButton>(OpeTausta, this, 8, 206, 130, 25);
  Tyhjaa = StLuo<TButton>(OpeTausta, this, 146, 206, 130, 25);
  Kaikki->OnClick = [this](TObject* S) { kaikkiTyhjaaClick(S); };
  Tyhjaa->OnClick = [this](TObject* S) { kaikkiTyhjaaClick(S); };

  Siirra = StLuo<TButton>(this, this, 8, 542, 100, 25);
  Siirra->OnClick = [this](TObject*) {
    if (TarkistaAikavali()) SetModalResult(mrYes);
  };
  Esikatselu = StLuo<TButton>(this, this, 116, 542, 100, 25);
  Esikatselu->OnClick = [this](TObject*) { EsikatseluClick(); };
  Paluu = StLuo<TButton>(this, this, 468, 542, 100, 25);
  Paluu->SetCancel(true);
  Paluu->OnClick = [this](TObject*) { SetModalResult(mrCancel); };
  SetClientSize(ScaleByDpi(576), ScaleByDpi(575));

  auto kohta = [this](TMenu* Valikko, TMenuItem* Ylempi, const std::function<void()>& Toiminto) {
    auto* m = new TMenuItem(this);
    if (Toiminto) m->OnClick = [Toiminto](TObject*) { Toiminto(); };
    if (Ylempi)
      Ylempi->Add(m);
    else
      Valikko->Items()->Add(m);
    return m;
  };
  PvmPopupMenu = new TPopupMenu(this);
  PopupPvm = kohta(PvmPopupMenu, nullptr, [this] { PopupPvmClick(); });
  HaePopupMenu = new TPopupMenu(this);
  PopupHae = kohta(HaePopupMenu, nullptr, [this] { PopupHaeClick(); });
  kohta(HaePopupMenu, nullptr, nullptr)->SetCaption(QStringLiteral("-"));
  PopupCut = kohta(HaePopupMenu, nullptr, nullptr);
  PopupCopy = kohta(HaePopupMenu, nullptr, nullptr);
  PopupPaste = kohta(HaePopupMenu, nullptr, nullptr);
  for (TMenuItem* m : {PopupCut, PopupCopy, PopupPaste}) m->OnClick = [this](TObject* S) { CopyCutPasteMenu(S); };
  PaaValikko = new TMainMenu(this);
  MenuToiminnot = kohta(PaaValikko, nullptr, nullptr);
  MenuSulje = kohta(PaaValikko, MenuToiminnot, [this] { SetModalResult(mrCancel); });
  MenuLisatoiminnot = kohta(PaaValikko, nullptr, nullptr);
  MenuHae = kohta(PaaValikko, MenuLisatoiminnot, [this] { PopupHaeClick(); });
  SetMenu(PaaValikko);
  OnShow = [this](TObject*) { FormShow(); };
  OnClose = [this](TObject*, TCloseAction&) { FormClose(); };
}

TSelkarseenTunnitDlg::~TSelkarseenTunnitDlg() = default;

void TSelkarseenTunnitDlg::SiirtoTapaComboClick(TObject*) {
  NykyisetOptiot().SiirtoTapa = SiirtoTapaCombo->ItemIndex();
}

void TSelkarseenTunnitDlg::TulArkistoClick(TObject*) { NykyisetOptiot().TulArkisto = TulArkisto->Checked(); }

void TSelkarseenTunnitDlg::HuomVainSijoitetutClick(TObject*) {
  NykyisetOptiot().Sijoitetut = HuomVainSijoitetut->Checked();
}

void TSelkarseenTunnitDlg::PvmEditExit(TObject* Sender) {
  if (auto* e = dynamic_cast<TEdit*>(Sender)) TarkistaPvmKentta(e, true);
}

void TSelkarseenTunnitDlg::kaikkiTyhjaaClick(TObject* Sender) {
  FLista->SetCheckLista(Sender == Kaikki ? FLista->Oliot() : nullptr);
  CheckControlEnabled();
}

// Cut, copy and paste act on the focused edit, else on the identifier.
void TSelkarseenTunnitDlg::CopyCutPasteMenu(TObject* Sender) {
  auto* e = dynamic_cast<TEdit*>(ActiveControl());
  if (!e) e = Tunniste;
  if (Sender == PopupCut) e->CutToClipboard();
  if (Sender == PopupCopy) e->CopyToClipboard();
  if (Sender == PopupPaste) e->PasteFromClipboard();
}

void TSelkarseenTunnitDlg::SetKoulu(TVakriKoulu* Value) {
  FKoulu = Value;
  // The display columns follow the school's column settings.
  FLista->SetKoulu(Value);
  FLista->CreateNaytaSarakkeet();
}

void TSelkarseenTunnitDlg::SetValitutOliot(const TSafeTList* Value) {
  FEsivalitut.clear();
  if (!Value) return;
  for (int i = 0; i < Value->Count(); ++i)
    if (auto* o = dynamic_cast<TOpettaja*>(VakriOlio(Value->Items(i)))) FEsivalitut.push_back(o);
}

std::vector<TOpettaja*> TSelkarseenTunnitDlg::ValitutOliot() const {
  std::vector<TOpettaja*> v;
  for (int i = 0; i < FLista->CheckLista()->Count(); ++i)
    if (auto* o = dynamic_cast<TOpettaja*>(static_cast<TObject*>(FLista->CheckLista()->Items(i)))) v.push_back(o);
  return v;
}

bool TSelkarseenTunnitDlg::Init() {
  if (!FKoulu) return false;
  std::unique_ptr<TSafeTList> ehdokkaat(TunnistaSelkarsessa(QStringLiteral("opthenk"), FKoulu->Opettajat(), true));
  if (!ehdokkaat || ehdokkaat->Count() == 0) return false;
  TVakriUser* u = VakriUser();
  const bool kaikki = u && u->Sallittu(25);
  // Without right 25 only the user's subordinates (right 24).
  std::vector<int32_t> alaiset;
  TVuDerovuTalk* talk = SelkarTalk();
  if (!kaikki && u && u->Sallittu(24) && talk && talk->Oikeudet()) {
    const int32_t ope = talk->Oikeudet()->Opettajanumero();
    const int32_t hlo = talk->Oikeudet()->Henkilonumero();
    QString ehto;
    if (ope >= 1 && hlo >= 1)
      ehto = Format(QStringLiteral("(K4348^V1=%d OR K4344^V1=%d)"), {ope, hlo});
    else if (ope > 0)
      ehto = Format(QStringLiteral("(K4348^V1=%d)"), {ope});
    else if (hlo > 0)
      ehto = Format(QStringLiteral("(K4344^V1=%d)"), {hlo});
    if (!ehto.isEmpty()) {
      TPikaHakuOsumat osumat;
      talk->HaeKenttaHaku(QStringLiteral("opthenk"), QStringLiteral("K1=%B0% AND ") + ehto, QStringLiteral("K2&K5"),
                          osumat);
      for (const TPikaHakuOsuma& o : osumat) alaiset.push_back(o.Numero);
    }
  }
  FLista->SetValitutOliot(nullptr);
  FLista->SetCheckLista(nullptr);
  FLista->Clear(0, false);
  TSafeTList valitut;
  for (int i = 0; i < ehdokkaat->Count(); ++i) {
    auto* ope = dynamic_cast<TOpettaja*>(VakriOlio(ehdokkaat->Items(i)));
    if (!ope) continue;
    if (!kaikki && std::find(alaiset.begin(), alaiset.end(), ope->SelkarKorttiNro()) == alaiset.end()) continue;
    const bool valittu = std::find(FEsivalitut.begin(), FEsivalitut.end(), ope) != FEsivalitut.end();
    LisaaOpettaja(ope, valittu);
    if (valittu) valitut.Add(static_cast<TObject*>(ope));
  }
  FLista->SetValitutOliot(&valitut);
  FLista->UpdateScrollByValitutOliot();
  FLista->Invalidate();
  if (FLista->Oliot()->Count() == 0) {
    ShowIconMessage(LocText(10255, QStringLiteral("Tiedostosta ei löytynyt yhtään opettajaa jonka esimies olet.")),
                    LocText(10237, QStringLiteral("Työmäärien siirto Selkariin")), StIkoniHuomio, Screen->ActiveForm());
    return false;
  }
  return true;
}

void TSelkarseenTunnitDlg::LisaaOpettaja(TOpettaja* Opettaja, bool Valittu) {
  FLista->AddOlio(Opettaja);
  if (Valittu && FLista->CheckLista()->IndexOf(static_cast<TObject*>(Opettaja)) < 0) {
    TSafeTList l;
    for (int i = 0; i < FLista->CheckLista()->Count(); ++i) l.Add(FLista->CheckLista()->Items(i));
    l.Add(static_cast<TObject*>(Opettaja));
    FLista->SetCheckLista(&l);
  }
}

int32_t TSelkarseenTunnitDlg::Paiva(const TEdit* Edit) {
  const QString t = Edit->Text().trimmed();
  if (t.isEmpty()) return 0;
  try {
    return static_cast<int32_t>(std::floor(PvmKloToDateTime(t, QString())));
  } catch (const Exception&) {
    return 0;
  }
}

bool TSelkarseenTunnitDlg::SiirraSuunnitelma() const { return SiirraKaikki->Checked(); }
QString TSelkarseenTunnitDlg::PalkkaKausi() const { return Tunniste->Text(); }
int32_t TSelkarseenTunnitDlg::PalkkaKausiPvm() const { return SiirraSuunnitelma() ? Paiva(Voimassaolo) : 0; }

int32_t TSelkarseenTunnitDlg::PalkkaKausiAlk() const {
  if (!SiirraSuunnitelma()) return Paiva(SiirraAlk);
  TJaksoJarj* jj = FKoulu ? FKoulu->DefaultJaksoJarjLaskennassa(false) : nullptr;
  return jj ? jj->Alkaa() : 0;
}

int32_t TSelkarseenTunnitDlg::PalkkaKausiLop() const {
  if (!SiirraSuunnitelma()) return Paiva(SiirraLop);
  TJaksoJarj* jj = FKoulu ? FKoulu->DefaultJaksoJarjLaskennassa(false) : nullptr;
  return jj ? jj->Loppuu() : 0;
}

QString TSelkarseenTunnitDlg::PalkkaKausiPvmString() const {
  if (SiirraSuunnitelma()) return StPvm(PalkkaKausiPvm());
  return AikavaliCaption(QStringLiteral("dd.mm. - dd.mm.yyyy"), PalkkaKausiAlk(), PalkkaKausiLop(),
                         QStringLiteral(" - "));
}

TJaksoJarj* TSelkarseenTunnitDlg::PalkkaKausiJJarj() {
  if (!FKoulu) return nullptr;
  if (SiirraSuunnitelma()) return FKoulu->DefaultJaksoJarjLaskennassa(false);
  const int32_t alk = PalkkaKausiAlk();
  const int32_t lop = PalkkaKausiLop();
  if (!FAikavaliJJarj || FAikavaliJJarj->EkaPaiva() != alk || FAikavaliJJarj->VimppaPaiva() != lop)
    FAikavaliJJarj.reset(FKoulu->CreateAikavaliJaksoJarj(alk, lop, QStringLiteral("0100")));
  return FAikavaliJJarj.get();
}

bool TSelkarseenTunnitDlg::HuomioiVainSijoitetut() const {
  return HuomVainSijoitetut->Checked() && HuomVainSijoitetut->Enabled();
}
bool TSelkarseenTunnitDlg::TallennaTulArkistoon() const { return TulArkisto->Checked() && TulArkisto->Enabled(); }

TSiirtoTapa TSelkarseenTunnitDlg::SiirtoTapa() const {
  switch (SiirtoTapaCombo->ItemIndex()) {
    case 1: return stPaivitaTaiUusiJosMuutos;
    case 2: return stKaikkiUusina;
    default: return stPaivitaTaiUusi;
  }
}

TTyomaaraSiirtoValinnat TSelkarseenTunnitDlg::Valinnat() {
  TTyomaaraSiirtoValinnat v;
  v.PalkkaKausi = PalkkaKausi();
  v.PalkkaKausiPvm = PalkkaKausiPvm();
  v.PalkkaKausiAlk = PalkkaKausiAlk();
  v.PalkkaKausiLop = PalkkaKausiLop();
  v.PalkkaKausiPvmString = PalkkaKausiPvmString();
  v.PalkkaKausiJJarj = PalkkaKausiJJarj();
  v.SiirraSuunnitelma = SiirraSuunnitelma();
  v.HuomioiVainSijoitetut = HuomioiVainSijoitetut();
  v.SiirtoTapa = SiirtoTapa();
  return v;
}

TSiirtoOptiot& TSelkarseenTunnitDlg::NykyisetOptiot() {
  return SiirraAikavalilta->Checked() ? OptiotAikavalilta : OptiotSuunnitelma;
}

void TSelkarseenTunnitDlg::NaytaOptiot() {
  SiirraKaikki->SetChecked(!SiirraAikavalilta->Checked());
  const TSiirtoOptiot o = NykyisetOptiot();
  SiirtoTapaCombo->SetItemIndex(o.SiirtoTapa);
  TulArkisto->SetChecked(o.TulArkisto);
  HuomVainSijoitetut->SetChecked(o.Sijoitetut);
}

QByteArray TSelkarseenTunnitDlg::SiirtoAsetukset() const {
  auto b = [](bool v) { return QByteArray(v ? "1" : "0"); };
  return PackLen16(QByteArray::number(OptiotSuunnitelma.SiirtoTapa)) + PackLen16(b(OptiotSuunnitelma.TulArkisto)) +
         PackLen16(b(SiirraAikavalilta->Checked())) + PackLen16(QByteArray::number(OptiotAikavalilta.SiirtoTapa)) +
         PackLen16(b(OptiotAikavalilta.TulArkisto)) + PackLen16(b(OptiotAikavalilta.Sijoitetut));
}

void TSelkarseenTunnitDlg::LueSiirtoAsetukset() {
  const QByteArray s = FKoulu ? FKoulu->TunnitSelkarseenMenuStr() : QByteArray();
  if (!s.isEmpty()) {
    int pos = 1;
    QByteArray f[6];
    for (QByteArray& k : f) k = pos <= s.size() ? UnpackLen16(s, pos) : QByteArray();
    auto numero = [](const QByteArray& v) {
      bool ok = false;
      const int n = v.toInt(&ok);
      return ok ? n : 0;
    };
    auto kylla = [](const QByteArray& v, bool Tyhja) { return v.isEmpty() ? Tyhja : v == "1"; };
    OptiotSuunnitelma.SiirtoTapa = numero(f[0]);
    OptiotSuunnitelma.TulArkisto = kylla(f[1], true);
    SiirraAikavalilta->SetChecked(kylla(f[2], false));
    OptiotAikavalilta.SiirtoTapa = numero(f[3]);
    OptiotAikavalilta.TulArkisto = kylla(f[4], true);
    OptiotAikavalilta.Sijoitetut = kylla(f[5], true);
    OptiotSuunnitelma.Sijoitetut = false;
  }
  TVuDerovuTalk* talk = SelkarTalk();
  TulArkisto->SetEnabled(talk && talk->Oikeudet() && talk->Oikeudet()->KannanOikeusSallittu(StKanta, 121));
  for (TSiirtoOptiot* o : {&OptiotSuunnitelma, &OptiotAikavalilta})
    if (o->SiirtoTapa < 0 || o->SiirtoTapa >= SiirtoTapaCombo->Items()->Count()) o->SiirtoTapa = 0;
  NaytaOptiot();
}

void TSelkarseenTunnitDlg::TallennaSiirtoAsetukset() {
  if (!FKoulu) return;
  const QByteArray s = SiirtoAsetukset();
  if (s == FKoulu->TunnitSelkarseenMenuStr()) return;
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (talk && talk->ChangeMenuAsetukset(FKoulu, s, 17)) VakriUpdateNow();
}

void TSelkarseenTunnitDlg::FormShow() {
  FInitDone = false;
  SetCaption(LocText(10202, QStringLiteral("Opettajien työmäärät Selkariin")));
  Siirra->SetCaption(LocText(43, QStringLiteral("Siirrä")));
  Paluu->SetCaption(LocText(2, QStringLiteral("Peruuta")));
  Esikatselu->SetCaption(LocText(4904, QStringLiteral("Esikatselu")));
  Tausta->SetCaption(LocText(3313, QStringLiteral("Siirrettävät tiedot")));
  SiirraKaikki->SetCaption(LocText(11462, QStringLiteral("Siirrä opettajien työsuunnitelmat Selkariin")));
  SiirraAikavalilta->SetCaption(LocText(11463, QStringLiteral("Siirrä opettajien työmäärät aikaväliltä Selkariin")));
  SiirraAlkLbl->SetCaption(LocText(2800, QStringLiteral("Alkamispäivä")));
  SiirraLopLbl->SetCaption(LocText(3843, QStringLiteral("Päättymispäivä")));
  AseTausta->SetCaption(LocText(218, QStringLiteral("Tiedonsiirron asetukset")));
  OpeTausta->SetCaption(
      LocText(10247, QStringLiteral("Rastita listalta opettajat, joiden työmäärät siirretään Selkariin")));
  TunnisteLbl->SetCaption(LocText(10248, QStringLiteral("Palkkakauden tunniste")));
  VoimassaoloLbl->SetCaption(LocText(10249, QStringLiteral("Laske työmäärät päivämäärältä")));
  Kaikki->SetCaption(LocText(23, QStringLiteral("Valitse kaikki")));
  Tyhjaa->SetCaption(LocText(3590, QStringLiteral("Poista valinnat")));
  HuomVainSijoitetut->SetCaption(LocText(11464, QStringLiteral("Huomioi työmäärissä vain sijoitukset")));
  SiirtoTapaLbl->SetCaption(LocText(3920, QStringLiteral("Siirtotapa")));
  SiirtoTapaCombo->Items()->Clear();
  SiirtoTapaCombo->Items()->Add(
      LocText(10252, QStringLiteral("Päivitä, jos palkkakausi löytyy, muuten siirrä uutena")));
  SiirtoTapaCombo->Items()->Add(LocText(
      10253,
      QStringLiteral("Päivitä, jos palkkakausi löytyy, muuten siirrä uutena, jos muutoksia edelliseen palkkakauteen")));
  SiirtoTapaCombo->Items()->Add(LocText(10254, QStringLiteral("Siirrä kaikki uutena")));
  Voimassaolo->SetHint(
      QStringLiteral("<color=clGray>") +
      LocText(11465, QStringLiteral("Anna tähän päivämäärä, jonka tilanteen mukaiset työsuunnitelmat siirretäään "
                                    "Selkariin.")) +
      QStringLiteral("\r\n") +
      LocText(11466, QStringLiteral("Työsuunnitelmiin lasketaan mukaan vain sellaiset tunnit, jotka ovat voimassa "
                                    "annettuna päivämääränä.")) +
      QStringLiteral("</color>"));
  Voimassaolo->SetShowHint(true);
  PopupPvm->SetCaption(LocText(6471, QStringLiteral("Valitse kalenterista")) + QStringLiteral("..."));
  PopupHae->SetCaption(LocText(10251, QStringLiteral("Hae viimeisimmän palkkakauden tiedot Selkarista")));
  MenuHae->SetCaption(PopupHae->Caption());
  MenuToiminnot->SetCaption(LocText(12, QStringLiteral("Toiminnot")));
  MenuLisatoiminnot->SetCaption(LocText(97, QStringLiteral("Lisätoiminnot")));
  MenuSulje->SetCaption(LocText(2, QStringLiteral("Peruuta")));
  PopupCut->SetCaption(LocText(143, QStringLiteral("Leikkaa")));
  PopupCopy->SetCaption(LocText(52, QStringLiteral("Kopioi")));
  PopupPaste->SetCaption(LocText(106, QStringLiteral("Liitä")));
  for (TEdit* e : {Voimassaolo, SiirraAlk, SiirraLop}) e->SetPopupMenu(PvmPopupMenu);
  LueSiirtoAsetukset();
  const TStMuistetut& m = StMuistetut();
  Tunniste->SetText(SiirraAikavalilta->Checked() ? m.TunnisteAikavali : m.TunnisteSuunnitelma);
  if (m.Pvm > 0) Voimassaolo->SetText(StPvm(m.Pvm));
  if (m.Alk > 0) SiirraAlk->SetText(StPvm(m.Alk));
  if (m.Lop > 0) SiirraLop->SetText(StPvm(m.Lop));
  Tunniste->SetPopupMenu(HaePopupMenu);
  if (Tunniste->CanFocus()) Tunniste->SetFocus();
  CheckControlEnabled();
  FInitDone = true;
}

void TSelkarseenTunnitDlg::PopupHaeClick() {
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || !FKoulu) return;
  const QString asiakas = QStringLiteral("\"") + QString::number(FKoulu->AsiakasNro()) + QStringLiteral("\"");
  const QString erotin = QStringLiteral("&\"|\"&");
  TPikaHakuOsumat osumat;
  if (SiirraSuunnitelma())
    talk->HaeKenttaHaku(StKanta, QStringLiteral("K1=%B0% AND (K8=") + asiakas + QStringLiteral(") AND K6<>\"\""),
                        QStringLiteral("-V1") + erotin + QStringLiteral("K5") + erotin + QStringLiteral("K6"), osumat);
  else
    talk->HaeKenttaHaku(StKanta, QStringLiteral("K1=%B0% AND (K8=") + asiakas + QStringLiteral(") AND K6=\"\""),
                        QStringLiteral("-V1") + erotin + QStringLiteral("K5") + erotin + QStringLiteral("K52") + erotin +
                            QStringLiteral("K53"),
                        osumat);
  if (osumat.empty()) {
    ShowIconMessage(LocText(10240, QStringLiteral("Edellisiä palkkakausia ei löytynyt")),
                    LocText(7058, QStringLiteral("Huomautus")), StIkoniInfo, this);
    return;
  }
  // Card number, identifier, first date, second date (the rest).
  const QStringList osat = osumat.front().Nimi.split(QLatin1Char('|'));
  auto osa = [&osat](int i) {
    if (i >= osat.size()) return QString();
    return (i == 3 ? osat.mid(3).join(QLatin1Char('|')) : osat.at(i)).trimmed();
  };
  Tunniste->SetText(osa(1));
  Tunniste->SetSelStart(static_cast<int>(Tunniste->Text().size()));
  if (SiirraSuunnitelma()) {
    Voimassaolo->SetText(osa(2));
    TarkistaPvmKentta(Voimassaolo, false);
  } else {
    SiirraAlk->SetText(osa(2));
    SiirraLop->SetText(osa(3));
    TarkistaPvmKentta(SiirraAlk, false);
    TarkistaPvmKentta(SiirraLop, false);
  }
}

void TSelkarseenTunnitDlg::PopupPvmClick() {
  auto* e = dynamic_cast<TEdit*>(ActiveControl());
  if (e != Voimassaolo && e != SiirraAlk && e != SiirraLop) return;
  auto* c = new TCalendarFrm(this);
  CenterForm(c, Screen->ActiveForm());
  const int32_t nyt = Paiva(e);
  c->SetDefaultDate(nyt > 0 ? nyt : Date());
  if (FKoulu) {
    c->SetMinDate(std::floor(FKoulu->EkaPaiva()));
    c->SetMaxDate(std::floor(FKoulu->VikaPaiva()));
  }
  if (c->ShowModal() == mrOk && c->Result() > 0) {
    e->SetText(StPvm(static_cast<int32_t>(c->Result())));
    TarkistaPvmKentta(e, true);
  }
  if (!Application->Terminated()) c->Release();
}

void TSelkarseenTunnitDlg::FormClose() {
  TStMuistetut& m = StMuistetut();
  (SiirraAikavalilta->Checked() ? m.TunnisteAikavali : m.TunnisteSuunnitelma) = Tunniste->Text();
  m.Pvm = Paiva(Voimassaolo);
  m.Alk = Paiva(SiirraAlk);
  m.Lop = Paiva(SiirraLop);
  TallennaSiirtoAsetukset();
}

void TSelkarseenTunnitDlg::SiirtoMoodiChange() {
  if (!FInitDone) return;
  TStMuistetut& m = StMuistetut();
  if (SiirraKaikki->Checked()) {
    m.TunnisteAikavali = Tunniste->Text();
    Tunniste->SetText(m.TunnisteSuunnitelma);
  } else {
    m.TunnisteSuunnitelma = Tunniste->Text();
    Tunniste->SetText(m.TunnisteAikavali);
  }
  NaytaOptiot();
  CheckControlEnabled();
}

void TSelkarseenTunnitDlg::CheckControlEnabled() {
  const bool suunnitelma = SiirraSuunnitelma();
  Voimassaolo->SetEnabled(suunnitelma);
  AikavaliTausta->SetVisible(!suunnitelma);
  HuomVainSijoitetut->SetEnabled(!suunnitelma);
  TulArkisto->SetCaption(
      suunnitelma ? LocText(10250, QStringLiteral("Tallenna opettajien työsuunnitelmat tulostearkistoon"))
                  : LocText(11468, QStringLiteral("Tallenna opettajien työmäärät tulostearkistoon")));
  const bool pvmOk = suunnitelma ? PalkkaKausiPvm() > 0 : (PalkkaKausiAlk() > 0 && PalkkaKausiLop() > 0);
  const bool valittu = FLista->CheckLista()->Count() > 0;
  Siirra->SetEnabled(valittu && !Tunniste->Text().isEmpty() && pvmOk);
  Esikatselu->SetEnabled(valittu && pvmOk);
}

void TSelkarseenTunnitDlg::TarkistaPvmKentta(TEdit* Edit, bool Ilmoita) {
  QString t = NormalizePvmText(ExpandTodayShortcut(Edit->Text().trimmed()));
  int32_t paiva = 0;
  if (!t.isEmpty()) {
    try {
      paiva = static_cast<int32_t>(std::floor(PvmKloToDateTime(t, QString())));
    } catch (const Exception&) {
      t.clear();
    }
  }
  if (paiva > 0 && FKoulu) {
    const int32_t eka = static_cast<int32_t>(std::floor(FKoulu->EkaPaiva()));
    const int32_t vika = static_cast<int32_t>(std::floor(FKoulu->VikaPaiva()));
    if (paiva < eka || paiva > vika) {
      t.clear();
      if (Ilmoita)
        ShowIconMessage(
            LocText(10520, QStringLiteral("Annettu aikaväli tulee osua tiedoston ensimmäisen ja viimeisen jakson välille.")) +
                QStringLiteral("\r\n\r\n") +
                Format(LocText(10521, QStringLiteral("Sallittu aikaväli: %s")),
                       {AikavaliCaption(QStringLiteral("dd.mm. - dd.mm.yyyy"), eka, vika, QStringLiteral(" - "))}),
            LocText(5515, QStringLiteral("Huomautus")), StIkoniHuomio, this);
    }
  }
  Edit->SetText(t);
}

bool TSelkarseenTunnitDlg::TarkistaAikavali() {
  if (!SiirraSuunnitelma() && PalkkaKausiLop() < PalkkaKausiAlk()) {
    ShowIconMessage(LocText(11467, QStringLiteral("Tarkista aikavälin päivämäärärajaus.")),
                    LocText(2628, QStringLiteral("Tarkista tiedot")), StIkoniHuomio, Screen->ActiveForm());
    return false;
  }
  return true;
}

void TSelkarseenTunnitDlg::EsikatseluClick() {
  if (!TarkistaAikavali()) return;
  const std::vector<TOpettaja*> opet = ValitutOliot();
  if (opet.empty()) return;
  auto* r = new TVakriLaskutunniteetSelkarseenTuloste();
  r->SetKoulu(FKoulu);
  r->SetKutsuForm(this);
  r->SetUpdateEnabled(false);
  TSafeTList valitut;
  for (TOpettaja* o : opet) valitut.Add(o);
  r->AsetaValitutOliot(&valitut);
  r->SetRastitettavat(&valitut);
  r->SetPalkkaKausi(PalkkaKausi());
  r->SetVoimassaoloPvm(PalkkaKausiPvm());
  r->SetJaksoJarj(PalkkaKausiJJarj());
  r->SetTulostaLukuvuosiSuunnitelma(SiirraSuunnitelma());
  r->SetNaytaMyosJaksottamaton(SiirraSuunnitelma());
  r->SetHuomioiVainSijoitetutTunnit(HuomioiVainSijoitetut());
  r->Tulosta();
}

bool TallennaTulosteetArkistoon(TForm* D, TVakriKoulu* Koulu, TKanta* Kanta,
                                const TTyomaaraSiirtoValinnat& V, const TTyomaaraSiirtoAjo& Ajo) {
  const QString otsikko = V.SiirraSuunnitelma ? LocText(3377, QStringLiteral("Opettajan työsuunnitelma"))
                                              : LocText(11469, QStringLiteral("Opettajan työmäärät"));
  QString nimi = Format(QStringLiteral("%s: %s, %s"), {otsikko, V.PalkkaKausi, V.PalkkaKausiPvmString});
  if (!AskText(LocText(10235, QStringLiteral("Anna tulostearkiston tulosteelle nimi")), nimi, D)) return false;
  TCursorScope kursori;
  TVakriTyosuunnitelmaSelkarseenTuloste* r =
      V.SiirraSuunnitelma ? new TVakriTyosuunnitelmaSelkarseenTuloste() : new TVakriTyomaaratSelkarseenTuloste();
  r->SetKoulu(Koulu);
  r->SetKutsuForm(D);
  TSafeTList siirretyt;
  for (TOpettaja* o : Ajo.Siirretyt()) siirretyt.Add(o);
  r->SetRastitettavat(&siirretyt);
  r->SetRastitetut(&siirretyt);
  r->SetUpdateEnabled(false);
  r->SetPalkkaKausi(V.PalkkaKausi);
  r->SetVoimassaoloPvm(V.PalkkaKausiPvm);
  r->SetJaksoJarj(V.PalkkaKausiJJarj);
  r->SetTulostaLukuvuosiSuunnitelma(V.SiirraSuunnitelma);
  r->SetNaytaMyosJaksottamaton(V.SiirraSuunnitelma);
  r->SetHuomioiVainSijoitetutTunnit(V.HuomioiVainSijoitetut);
  r->SetTulostusKohde(TulArkisto);
  r->SetTulArkistoKanta(Kanta);
  r->SetTulArkistoKortit(TIntegerArray(Ajo.Kortit().begin(), Ajo.Kortit().end()));
  r->SetTulArkistoSaveName(nimi);
  // Filing closes no preview, so nothing frees the printout: it goes here.
  bool vapautettu = false;
  r->OnVapautettu = [&vapautettu](TObject*) { vapautettu = true; };
  r->Tulosta();
  if (!vapautettu) {
    r->OnVapautettu = nullptr;
    r->Close();
  }
  return true;
}

void SiirraTyomaaratSelkarseen(TForm* Form, TVakriKoulu* Koulu, TSafeTList* Opettajat, TForm*& Kept) {
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) {
    ShowOptionMessage(LocText(3655, QStringLiteral("Toimintoa ei voi suorittaa ilman yhteyttä Selkariin.")),
                      LocText(3654, QStringLiteral("Kirjaudu ensin Selkariin")), nullptr, 0, false, StIkoniInfo, Form);
    return;
  }
  TClientKannat* kannat = ClientKannat();
  TKanta* kanta = kannat ? kannat->FindRekByName(StKanta) : nullptr;
  if (!kanta) return;
  auto* d = dynamic_cast<TSelkarseenTunnitDlg*>(Kept);
  if (!d) {
    d = new TSelkarseenTunnitDlg(Form);
    Kept = d;
  }
  d->SetKoulu(Koulu);
  d->SetValitutOliot(Opettajat);
  if (!d->Init()) return;
  TVakriHiljaa hiljaa;
  CenterForm(d, Form);
  if (d->ShowModal() != mrYes) return;
  const TTyomaaraSiirtoValinnat v = d->Valinnat();
  TTyomaaraSiirtoAjo ajo(Koulu, kanta, v);
  {
    TCursorScope kursori;
    ajo.Suorita(d->ValitutOliot(), TyomaaraSiirtajanNimi());
  }
  const QString otsikko = LocText(10237, QStringLiteral("Työmäärien siirto Selkariin"));
  if (ajo.Rivit().empty()) {
    ShowIconMessage(LocText(10246, QStringLiteral("Tiedot ovat ajantasalla.")), otsikko, StIkoniInfo, d);
    return;
  }
  TMessageList lista;
  lista.SetOrientation(moAuto);
  lista.SetMainHeader(otsikko + QStringLiteral(": ") + v.PalkkaKausi + QStringLiteral(", ") + v.PalkkaKausiPvmString);
  lista.SetMkiHeaders(PackText16(LocText(8, QStringLiteral("Opettaja"))) +
                      PackText16(LocText(4179, QStringLiteral("Toimenpide"))) +
                      PackText16(LocText(2474, QStringLiteral("Syy"))));
  for (const TTyomaaraSiirtoRivi& r : ajo.Rivit()) {
    lista.MkiError(PackText16(r.Opettaja) + PackText16(r.Toimenpide) + PackText16(r.Syy));
    lista.UpdateShadowRow();
  }
  if (d->TallennaTulArkistoon() && !ajo.Siirretyt().empty()) {
    // The list trims its info text as it does for every caller: the
    // leading blanks do not show, the "*" does.
    if (TallennaTulosteetArkistoon(d, Koulu, kanta, v, ajo))
      lista.SetMainInfo(QStringLiteral("   * ") + LocText(10244, QStringLiteral("Tulosteet tallennettu tulostearkistoon")),
                        true);
    else
      lista.SetMainInfo(
          QStringLiteral("   * ") + LocText(10245, QStringLiteral("Tulosteita EI tallennettu tulostearkistoon")), true);
  }
  lista.Nayta();
}
