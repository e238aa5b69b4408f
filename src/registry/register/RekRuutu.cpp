#include "registry/register/RekRuutu.h"

#include <QStringList>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/versiotieto.h"
#include "config/ClientIni.h"
#include "controls/Ilmoita.h"
#include "controls/LargeFonts.h"
#include "controls/enhctrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "record/SelkarKentat.h"
#include "record/hakuosumat.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "record/multi.h"
#include "registry/search/hakuform.h"
#include "session/ConnectionVariables.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "session/muutos.h"

namespace {

// The user's rights, or nil without a registry session.
TClientOikeudet* RekOikeudet() {
  TVuDerovuTalk* talk = SelkarTalk();
  return talk ? talk->Oikeudet() : nullptr;
}

bool RekKantaOikeus(TKanta* Kanta, int32_t Oikeus) {
  TClientOikeudet* o = RekOikeudet();
  return o && Kanta && o->KannanOikeusSallittu(Kanta, Oikeus);
}

// The first three numbers of the program version ("4.65.2").
QString RekLyhytVersio() {
  QStringList osat = TVersiotieto::ProgramVersion().split(QLatin1Char('.'));
  while (osat.size() > 3) osat.removeLast();
  return osat.join(QLatin1Char('.'));
}

// The list width the settings hold: 225 pixels scaled when none, never more
// than half the window.
int RekListanLeveys(const QByteArray& Asetus, int IkkunanLeveys) {
  bool ok = false;
  int w = QString::fromLatin1(Asetus).toInt(&ok);
  if (!ok || w <= 0) w = ScaleByDpi(225);
  return std::min(w, IkkunanLeveys / 2);
}

// Each window of a register gets a name of its own: the first the
// register's, the next ones numbered, as the platform names a second form
// made from the same design.
QString VapaaNimi(TComponent* Owner, const QString& Nimi) {
  if (!Owner || !Owner->FindComponent(Nimi)) return Nimi;
  for (int i = 1;; ++i) {
    const QString ehdokas = Nimi + QStringLiteral("_%1").arg(i);
    if (!Owner->FindComponent(ehdokas)) return ehdokas;
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Windows

TCustomRekRuutu::TCustomRekRuutu(TComponent* Owner) : TForm(Owner) {}

TCustomRekRuutu::~TCustomRekRuutu() {
  FTuhoutuu = true;
  if (FRekisteri && FRekisteri->FForm == this) FRekisteri->FForm = nullptr;
  // The search and sort-order dialogs belong to the application; they go
  // with the window unless the whole program is ending.
  if (!Application->Terminated()) {
    if (FHakuRuutu) FHakuRuutu->Release();
    if (FAakkRuutu) FAakkRuutu->Release();
  }
}

void TCustomRekRuutu::LuoAukiMenu() {
  if (OnLuoAukiMenu) OnLuoAukiMenu(this);
}

TKanta* TCustomRekRuutu::RekKanta() const {
  if (FRekisteri && FRekisteri->Kanta()) return FRekisteri->Kanta();
  TClientKannat* kannat = ClientKannat();
  return FRekisteri && kannat && !FRekisteri->RekNimi().isEmpty() ? kannat->FindRekByName(FRekisteri->RekNimi())
                                                                  : nullptr;
}

QByteArray TCustomRekRuutu::ValitutString() const {
  QByteArray b;
  for (int32_t k : Valitut()) b += IntToRaw(k);
  return b;
}

void TCustomRekRuutu::CreateAutomaattiHaut(int32_t Tapa) { AutomaattiHaut.push_back(Tapa); }

TCustomMiniRekRuutu::TCustomMiniRekRuutu(TComponent* Owner) : TCustomRekRuutu(Owner) {}

TRekRuutuIkkuna::TRekRuutuIkkuna(TComponent* Owner) : TCustomRekRuutu(Owner) {
  SetClientSize(ScaleByDpi(924), ScaleByDpi(600));
  RekInfoPnl = new TLabel(this);
  RekInfoPnl->SetName(QStringLiteral("RekInfoPnl"));
  RekInfoPnl->SetParent(this);
  RekInfoPnl->SetAlign(alTop);
  RekInfoPnl->SetVisible(false);
  ListaPanel = new TPanel(this);
  ListaPanel->SetName(QStringLiteral("ListaPanel"));
  ListaPanel->SetParent(this);
  ListaPanel->SetAlign(alLeft);
  ListaPanel->SetCaption(QString());
  ListaPanel->SetWidth(ScaleByDpi(225));
  Lista = new TNumListBox(this);
  Lista->SetName(QStringLiteral("NimiLista"));
  Lista->SetParent(ListaPanel);
  Lista->SetAlign(alClient);
  Lista->SetMultiSelect(true);
  Lista->OnClick = [this](TObject* Sender) { ListaClick(Sender); };
  LiiteBtn = new TButton(this);
  LiiteBtn->SetName(QStringLiteral("LiiteBtn"));
  LiiteBtn->SetParent(ListaPanel);
  LiiteBtn->SetAlign(alBottom);
  LiiteBtn->SetCaption(LocText(5390, QStringLiteral("Liitetiedostot")));
  LiiteBtn->SetEnabled(false);
  HaeBtn = new TButton(this);
  HaeBtn->SetName(QStringLiteral("Hae"));
  HaeBtn->SetParent(ListaPanel);
  HaeBtn->SetAlign(alTop);
  HaeBtn->SetCaption(LocText(14, QStringLiteral("Hae")));
  LuoMenut();
  auto* edit = new TRekisteriHenkEdit(this);
  edit->SetParent(this);
  edit->SetRekRuutu(this);
  FHenkEdit = edit;
  OnClose = [this](TObject*, TCloseAction& Action) {
    if (!FForceClose && FHenkEdit && FHenkEdit->IsChanged()) {
      const int32_t v = ShowMessageBox(LocText(5157, QStringLiteral("Tallennetaanko korttiin tehdyt muutokset?")),
                                       LocText(36, QStringLiteral("Tallennetaanko?")), MB_YESNOCANCEL | MB_ICONQUESTION);
      if (v == IDCANCEL || (v == IDYES && !Tallenna())) {
        Action = caNone;
        return;
      }
    }
    Action = caFree;
  };
}

// The main menu of a register window, the items the controllers reach by
// name first; the controllers add their own.
void TRekRuutuIkkuna::LuoMenut() {
  MainMenu1 = new TMainMenu(this);
  MainMenu1->SetName(QStringLiteral("MainMenu1"));
  auto item = [this](TMenuItem* Isa, const QString& Nimi, int32_t Nro, const QString& Oletus) {
    auto* m = new TMenuItem(this);
    m->SetName(Nimi);
    m->SetCaption(Nro > 0 ? LocText(Nro, Oletus) : Oletus);
    Isa->Add(m);
    return m;
  };
  TMenuItem* juuri = MainMenu1->Items();
  Toiminnot = item(juuri, QStringLiteral("Toiminnot"), 12, QStringLiteral("Toiminnot"));
  Uusi = item(Toiminnot, QStringLiteral("Uusi"), 5152, QStringLiteral("Uusi rekisterikortti"));
  Uusi->SetShortCut(::ShortCut('U', {ssCtrl}));
  CloneKortti = item(Toiminnot, QStringLiteral("CloneKortti"), 5135, QStringLiteral("Kopioi rekisterikortti"));
  Poista = item(Toiminnot, QStringLiteral("Poista"), 5142, QStringLiteral("Poista rekisterikortti"));
  SaveMnu = item(Toiminnot, QStringLiteral("SaveMnu"), 5124, QStringLiteral("Tallenna rekisterikortti"));
  SaveMnu->SetShortCut(::ShortCut('S', {ssCtrl}));
  SaveMnu->SetEnabled(false);
  SaveMnu->OnClick = [this](TObject*) { Tallenna(); };
  item(Toiminnot, QStringLiteral("N2"), 0, QStringLiteral("-"));
  TulostusMenu = item(Toiminnot, QStringLiteral("TulostusMenu"), 247, QStringLiteral("Tulostus"));
  Luettelotulostus = item(TulostusMenu, QStringLiteral("Luettelotulostus"), 5786, QStringLiteral("Luettelotulostus"));
  Luettelotulostus->SetShortCut(::ShortCut(VK_F2, {}));
  Tulostuseditori = item(TulostusMenu, QStringLiteral("Tulostuseditori"), 5150, QStringLiteral("Tulostuseditori"));
  Tulostuseditori->SetShortCut(::ShortCut(VK_F5, {}));
  item(TulostusMenu, QStringLiteral("N1"), 0, QStringLiteral("-"));
  TulEditTulosta = item(TulostusMenu, QStringLiteral("TulEditTulosta"), 5151, QStringLiteral("Tulosta..."));
  Koosteet = item(Toiminnot, QStringLiteral("Koosteet"), 5143, QStringLiteral("Koosteet"));
  Jakaumat = item(Koosteet, QStringLiteral("Jakaumat"), 229, QStringLiteral("Jakaumat"));
  item(Toiminnot, QStringLiteral("N3"), 0, QStringLiteral("-"));
  Sulje = item(Toiminnot, QStringLiteral("Sulje"), 4, QStringLiteral("Sulje"));
  Sulje->OnClick = [this](TObject*) { Close(); };
  Lisatoiminnot = item(juuri, QStringLiteral("Lisatoiminnot"), 97, QStringLiteral("Lisätoiminnot"));
  item(Lisatoiminnot, QStringLiteral("ListToClip"), 5148, QStringLiteral("Kopioi luettelo leikepöydälle"));
  SendEmail = item(Lisatoiminnot, QStringLiteral("SendEmail"), 5136, QStringLiteral("Lähetä sähköpostia..."));
  SendSMS = item(Lisatoiminnot, QStringLiteral("SendSMS"), 5127, QStringLiteral("Lähetä tekstiviestejä..."));
  item(Lisatoiminnot, QStringLiteral("N4"), 0, QStringLiteral("-"));
  YllapitoMenu = item(juuri, QStringLiteral("YllapitoMenu"), 5149, QStringLiteral("Ylläpito"));
  KenttaEdit = item(YllapitoMenu, QStringLiteral("KenttaEdit"), 5890, QStringLiteral("Kenttäeditori"));
  Kayttajaluettelo = item(YllapitoMenu, QStringLiteral("Kayttajaluettelo"), 5733, QStringLiteral("Käyttäjäluettelo"));
  RollBackMenu = item(YllapitoMenu, QStringLiteral("RollBackMenu"), 5137, QStringLiteral("Rekisteriin tehdyt muutokset"));
  RollBackMenu->SetEnabled(false);
  EtsiMnu = item(juuri, QStringLiteral("EtsiMnu"), 37, QStringLiteral("Etsi"));
  item(EtsiMnu, QStringLiteral("EtsiNimiMnu"), 5879, QStringLiteral("Etsi kenttä..."))
      ->SetShortCut(::ShortCut('F', {ssCtrl}));
  TMenuItem* seur = item(EtsiMnu, QStringLiteral("EtsiSeurMnu"), 63, QStringLiteral("Etsi seuraava"));
  seur->SetShortCut(::ShortCut('N', {ssCtrl}));
  seur->SetEnabled(false);
  IkkunaMnu = item(juuri, QStringLiteral("IkkunaMnu"), 7757, QStringLiteral("Ikkunat"));
  item(IkkunaMnu, QStringLiteral("UusiIkkunaMnu"), 3742, QStringLiteral("Uusi ikkuna"));
  OhjeMnu = item(juuri, QStringLiteral("OhjeMnu"), 5821, QStringLiteral("Ohje"));
  item(OhjeMnu, QStringLiteral("VersiotiedotMnu"), 5675, QStringLiteral("Versiotiedot"))
      ->SetCaption(LocText(5675, QStringLiteral("Versiotiedot")) + QStringLiteral("..."));
  SetMenu(MainMenu1);
}

TRekRuutuIkkuna::~TRekRuutuIkkuna() {
  TRekRuutu* r = FRekisteri;
  if (r && r->FForm == this) {
    r->IkkunaSulkeutuu();
    delete r;
  }
  FRekisteri = nullptr;
}

void TRekRuutuIkkuna::InitHenkEdit() {
  if (!FRekisteri || !FHenkEdit) return;
  FHenkEdit->SetKanta(FRekisteri->Kanta());
  FHenkEdit->ShowFields();
  FHenkEdit->OnHeightChange = [this](TObject*) { ErikoisAsettelu(); };
  // Each edit enables saving and goes to the controller.
  FHenkEdit->OnKenttaChange = [this](TObject* Sender, bool Changed) {
    if (SaveMnu) SaveMnu->SetEnabled(Changed);
    if (FRekisteri) FRekisteri->KorttiChanged(Sender, Changed);
  };
}

void TRekRuutuIkkuna::Resize() {
  TCustomRekRuutu::Resize();
  Asettele();
}

void TRekRuutuIkkuna::Asettele() {
  if (!FHenkEdit || !ListaPanel) return;
  const int left = ListaPanel->Left() + ListaPanel->Width() + ScaleByDpi(4);
  const int top = RekInfoPnl && RekInfoPnl->Visible() ? RekInfoPnl->Top() + RekInfoPnl->Height() : 0;
  const int tila = std::max(0, ClientHeight() - top);
  int korkeus = tila;
  if (FRekisteri) {
    const int32_t h = FRekisteri->HenkEditHeight();
    korkeus = FRekisteri->HenkEditHeightInPix() ? h : tila * h / 100;
  }
  FHenkEdit->SetBounds(left, top, std::max(0, ClientWidth() - left), std::clamp(korkeus, 0, tila));
  // An editor of dynamic height fits itself to its card's fields.
  if (FHenkEdit->DynHeight() && !FAsettelee) FHenkEdit->SovitaKorkeus();
  ErikoisAsettelu();
}

void TRekRuutuIkkuna::ErikoisAsettelu() {
  if (!FRekisteri || FAsettelee) return;
  FAsettelee = true;
  FRekisteri->ResizeSpecialControls();
  FAsettelee = false;
}

int TRekRuutuIkkuna::Hae(const QString& HakuRivi) {
  Lista->Clear();
  FLastHaku = HakuRivi;
  FLastHakuArk = HakuRivi;
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || !FRekisteri || !FRekisteri->Kanta()) return 0;
  TPikaHakuOsumat osumat;
  // The server sorts the list ("#") and sends the sort order's texts.
  const QString a = FRekisteri->Aakkostus();
  talk->HaeHaku(FRekisteri->Kanta()->Nimi(), HakuRivi, a.startsWith(QLatin1Char('#')) ? a : QLatin1Char('#') + a,
                osumat);
  for (const auto& o : osumat) Lista->AddItem(o.Nimi, o.Numero);
  return Lista->Count();
}

// The saved search labelled " (oletus)", else " (oletus-multi)"; with saved
// searches but neither, none (an empty list); without saved searches every
// card.
int TRekRuutuIkkuna::HaeOletus() {
  TVuDerovuTalk* talk = SelkarTalk();
  TClientKannat* kannat = ClientKannat();
  TKanta* kanta = FRekisteri ? FRekisteri->Kanta() : nullptr;
  if (!talk || !kannat || !kanta) return 0;
  const QString hku = kanta->Nimi() + QStringLiteral(".hku");
  TPikaHakuOsumat haut;
  if (kannat->FindRekByName(hku)) talk->HaeHaku(hku, QStringLiteral("K50=\"1\""), QStringLiteral("#K2"), haut);
  if (haut.empty()) return Hae();
  // The label shows the default mark after the name: " (oletus)" for the
  // school's own default, " (oletus-multi)" for one of all schools.
  const QString oletus = LocText(257, QStringLiteral(" (oletus)"));
  const QString multi = QStringLiteral(" ") + LocText(7097, QStringLiteral("(oletus-multi)"));
  std::vector<std::pair<QString, QString>> nimet;
  for (const auto& h : haut) {
    THaku haku;
    haku.Init(kanta->Nimi());
    haku.Read(h.Numero);
    QString nimi = haku.Nimi;
    if (haku.Oletus()) nimi += haku.KaikkiKoulut ? multi : oletus;
    nimet.emplace_back(nimi, haku.HakuRivi());
  }
  for (const QString& merkki : {oletus, multi})
    for (const auto& [nimi, rivi] : nimet)
      if (nimi.contains(merkki)) return Hae(rivi);
  Lista->Clear();
  return 0;
}

TNimiLista TRekRuutuIkkuna::NimiLista() const {
  TNimiLista l;
  for (int i = 0; i < Lista->Count(); ++i)
    l.Rivit.push_back({Lista->GetNum(i), Lista->Items()->Strings(i), Lista->Selected(i)});
  l.ItemIndex = Lista->ItemIndex();
  return l;
}

int TRekRuutuIkkuna::ValLkm() const { return Lista->SelCount(); }

TIntegerArray TRekRuutuIkkuna::Valitut() const {
  TIntegerArray v;
  for (int i = 0; i < Lista->Count(); ++i)
    if (Lista->Selected(i)) v.push_back(Lista->GetNum(i));
  return v;
}

bool TRekRuutuIkkuna::Clear() {
  if (FHenkEdit && FHenkEdit->IsChanged()) {
    const int32_t v = ShowMessageBox(LocText(5157, QStringLiteral("Tallennetaanko korttiin tehdyt muutokset?")),
                                     LocText(36, QStringLiteral("Tallennetaanko?")), MB_YESNOCANCEL | MB_ICONQUESTION);
    if (v == IDCANCEL || (v == IDYES && !Tallenna())) return false;
  }
  if (FRekisteri && !FRekisteri->Clear()) return false;
  if (FRekisteri && FRekisteri->Index() != 0) FRekisteri->SetIndex(0);
  return true;
}

void TRekRuutuIkkuna::ReloadKortti() {
  if (Application->Terminated() || !FRekisteri) return;
  const TIntegerArray valitut = Valitut();
  FRekisteri->SetIndex(FRekisteri->Index());
  for (int32_t k : valitut) {
    const int i = Lista->FindIndex(k);
    if (i >= 0) Lista->SetSelected(i, true);
  }
}

void TRekRuutuIkkuna::ValitseKortti(int32_t Kortti) {
  // As a plain click on the row: that card alone is selected.
  for (int j = 0; j < Lista->Count(); ++j)
    if (Lista->Selected(j)) Lista->SetSelected(j, false);
  const int i = Lista->FindIndex(Kortti);
  Lista->SetItemIndex(i);
  if (i >= 0) Lista->SetSelected(i, true);
  AvaaKortti(Kortti);
}

void TRekRuutuIkkuna::ListaClick(TObject* Sender) {
  if (OnKorttiValinta) OnKorttiValinta(Sender);
  const int i = Lista->ItemIndex();
  if (i < 0 || !FRekisteri) return;
  if (!FRekisteri->Clear()) return;
  AvaaKortti(Lista->GetNum(i));
}

void TRekRuutuIkkuna::AvaaKortti(int32_t Kortti) {
  if (!FRekisteri) return;
  TVuDerovuTalk* talk = SelkarTalk();
  TKanta* kanta = FRekisteri->Kanta();
  bool lukuTila = Kortti > 0 && talk && kanta && talk->Readonly(kanta, Kortti);
  QString viesti;
  if (Kortti > 0 && !lukuTila && !FRekisteri->LukitseKortti(Kortti, viesti)) lukuTila = true;
  FReadOnly = lukuTila;
  FRekisteri->SetIndex(Kortti);
  if (!viesti.isEmpty())
    ShowIlmo(this, viesti, LocText(2482, QStringLiteral("Rekisterikortti lukutilassa")), 0, IDI_INFORMATION);
}

bool TRekRuutuIkkuna::Tallenna() {
  if (!FRekisteri || !FHenkEdit) return false;
  // Nothing to save: done.
  if (FRekisteri->Index() == 0 || (!FHenkEdit->IsChanged() && !FRekisteri->CheckSpecialMuutettu())) return true;
  if (!FRekisteri->CheckKasittelysaannot()) return false;
  if (!FRekisteri->CheckPakolliset()) return false;
  if (!FHenkEdit->CheckPakolliset()) return false;
  int32_t tulos = 0;
  {
    TCursorScope odota;
    FRekisteri->GetChanges();
    tulos = FRekisteri->SaveMuutokset();
  }
  TMuutokset* m = FRekisteri->Muutokset();
  if (tulos == 0) {
    if (m) {
      m->NaytaViestit();
      m->Clear();
    }
    return false;
  }
  FRekisteri->ClearMuutokset();
  if (m) m->Clear();
  if (tulos > 0 && tulos != FRekisteri->Index()) {
    if (Hae() > 0) ValitseKortti(tulos);
  }
  return true;
}

// ---------------------------------------------------------------------------
// The controller

TRekRuutu::TRekRuutu(TCustomRekRuutu* Form) { SetForm(Form); }

TRekRuutu::~TRekRuutu() {
  if (FOmaIkkuna) {
    if (!FAsetuksetKirjoitettu) WriteAsetukset();
    if (FLukittuKortti > 0) VapautaKortti(FLukittuKortti);
  }
  FOikeusNotify.reset();
  FMuutokset.reset();
  if (FForm && FForm->FRekisteri == this) FForm->FRekisteri = nullptr;
  if (FOmaIkkuna && FForm && !FIkkunaMenee && !Application->Terminated()) {
    TCustomRekRuutu* f = FForm;
    FForm = nullptr;
    f->Release();
  }
}

void TRekRuutu::SetForm(TCustomRekRuutu* Value) {
  FForm = Value;
  if (FForm) {
    FForm->FRekisteri = this;
    FHenkEdit = FForm->FHenkEdit;
  }
}

void TRekRuutu::Luo(const QString& ARekNimi, const QString& ACaption, const QByteArray& AAvattavat,
                    uint8_t AAvaaja) {
  FAvaaja = AAvaaja;
  if (FHenkEditHeight == 0) FHenkEditHeight = 100;
  FHeightInPix = false;
  SetRekNimi(ARekNimi);
  TClientKannat* kannat = ClientKannat();
  FKanta = kannat ? kannat->FindRekByName(ARekNimi) : nullptr;
  FMuutokset = std::make_unique<TWorkThreadMuutokset>();
  FMuutokset->SetKanta(FKanta);

  auto* ikkuna = new TRekRuutuIkkuna(Application);
  ikkuna->SetName(VapaaNimi(Application, QStringLiteral("RekRuutu_") + FRekNimi));
  FOmaIkkuna = true;
  SetForm(ikkuna);
  ikkuna->SetRekRuutuCaption(ACaption);
  const TServerFacts facts = ServerFacts();
  ikkuna->SetCaption(QStringLiteral("%1 multiSelkar %2 / %3").arg(ACaption, RekLyhytVersio(), facts.Omistaja));
  ikkuna->InitHenkEdit();
  FHenkEdit = ikkuna->HenkEdit();
  if (facts.TestiKanta) {
    TClientIni ini;
    ini.Read();
    const QString vari = ini.ColorTestMode();
    ikkuna->Lista->SetColor(StringToColor(vari.startsWith(QLatin1Char('#')) ? QStringLiteral("$00") + vari.mid(5, 2) +
                                                                                 vari.mid(3, 2) + vari.mid(1, 2)
                                                                           : vari));
  }
  const QString nimi = FRekNimi.toLower();
  if (nimi == QLatin1String("opthenk") || nimi == QLatin1String("huoltaja") || nimi == QLatin1String("henkilokunta") ||
      nimi == QLatin1String("hakijat") || nimi == QLatin1String("kirjasto"))
    LuoYleinenLaskuMenu();
  LuoLiitteetMenu();
  CreateSpecialControls();
  ResizeSpecialControls();
  if (nimi == QLatin1String("hankintasop") || nimi == QLatin1String("tyossaohj")) LuoOppisopimusLaskuMenut();
  if (nimi == QLatin1String("kirjasto")) LuoLainaLaskuMenu();

  ikkuna->SetLeft(0);
  ikkuna->SetTop(0);
  ReadAsetukset();
  Application->ProcessMessages();
  SetAakkostus(HaeOletusAakkostus());
  SetInfoTieto(HaeInfoTieto());

  QByteArray avattavat = AAvattavat;
  int32_t tulNro = 0;
  bool haku = false;
  TRekRuutuAvattavatHakuParams hakuParams;
  if (TRekRuutuUtils::IsAvattavaTulEdit(avattavat)) {
    tulNro = TRekRuutuUtils::GetAvattavaTulNro(avattavat);
    avattavat.clear();
  } else if (TRekRuutuUtils::IsAvattavatHaku(avattavat)) {
    hakuParams = TRekRuutuUtils::GetAvattavatHakuParams(avattavat);
    haku = true;
    avattavat.clear();
  }
  if (!avattavat.isEmpty() && (RekKantaOikeus(FKanta, 15) || FAvaaja == 2)) {
    ikkuna->Hae(QString::fromLatin1(avattavat));
  } else if (haku) {
    if (!hakuParams.Aakkostus.isEmpty()) SetAakkostus(hakuParams.Aakkostus);
    ikkuna->Hae(hakuParams.Haku);
  } else {
    ikkuna->HaeOletus();
  }
  if (!avattavat.isEmpty()) {
    const TRect tyoalue = Screen->WorkAreaRect();
    if (tyoalue.Height() > 668 + 40 && tyoalue.Width() > 924 + 40)
      ikkuna->SetBounds(40, 40, 924, 668);
    else
      ikkuna->SetWindowState(wsMaximized);
    bool ok = false;
    int32_t kehote = QString::fromLatin1(avattavat).toInt(&ok);
    if (!ok) kehote = 1;
    if (FAvaaja == 1 && (FKanta && (FKanta->Nimi().compare(QStringLiteral("Kurssit"), Qt::CaseInsensitive) == 0 ||
                                    FKanta->Nimi().compare(QStringLiteral("Opsi"), Qt::CaseInsensitive) == 0)))
      ikkuna->PromptOnSave = kehote;
    if (FAvaaja == 2) ikkuna->PromptOnVakriSave = kehote;
  }
  if (!CheckRuudunKoko(nullptr)) ikkuna->SetWindowState(wsMaximized);
  ikkuna->Asettele();
  ikkuna->Show();
  EnabloiOikeudet(nullptr);
  if (FHenkEdit) FHenkEdit->UpdateOhjeet();
  if (tulNro <= 0 && ikkuna->Lista->Count() == 1) ikkuna->ValitseKortti(ikkuna->Lista->GetNum(0));
}

void TRekRuutu::SetIndex(int32_t Value) {
  if (Value != FIndex && Value != FLukittuKortti && FLukittuKortti > 0) VapautaKortti(FIndex);
  if (FForm) {
    FForm->SetChangeAjastin(0);
    RemoveIlmo(FForm);
  }
  FIndex = Value;
  if (FHenkEdit) {
    FHenkEdit->SetRyhmaMuutos(FIndex > 0 && FForm && FForm->ValLkm() > 1);
    FHenkEdit->SetIndex(Value);
  }
  EnabloiOikeudet(nullptr);
}

void TRekRuutu::SetInfoTieto(const QString& Value) {
  FInfoTieto = Value;
  if (auto* ikkuna = dynamic_cast<TRekRuutuIkkuna*>(FForm)) {
    ikkuna->RekInfoPnl->SetCaption(Value);
    ikkuna->RekInfoPnl->SetVisible(!Value.isEmpty());
  }
}

void TRekRuutu::KloonaaLisatiedot(int32_t, TRekKortti*) {}

bool TRekRuutu::IsReadOnly() const { return FForm && FForm->ReadOnly(); }

bool TRekRuutu::HakuSallittu() const { return RekKantaOikeus(FKanta, 15); }

void TRekRuutu::ReadAsetukset() {
  TClientOikeudet* o = RekOikeudet();
  if (!o || !o->Asetukset() || !FForm) return;
  TKayttajaAsetukset* a = o->Asetukset();
  if (FKanta) a->SetKantaNimi(FKanta->Nimi());
  if (a->Asetus(1, true) == "1") FForm->SetWindowState(wsMaximized);
  if (auto* ikkuna = dynamic_cast<TRekRuutuIkkuna*>(FForm))
    ikkuna->ListaPanel->SetWidth(RekListanLeveys(a->Asetus(4, false), ikkuna->ClientWidth()));
}

void TRekRuutu::WriteAsetukset() {
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* o = RekOikeudet();
  if (!talk || !o || !o->Asetukset() || !FForm || talk->Settings().SupportMode) return;
  TKayttajaAsetukset* a = o->Asetukset();
  if (FKanta) a->SetKantaNimi(FKanta->Nimi());
  a->SetAsetus(1, FForm->WindowState() == wsMaximized ? "1" : "0", true);
  if (auto* ikkuna = dynamic_cast<TRekRuutuIkkuna*>(FForm))
    a->SetAsetus(4, QByteArray::number(ikkuna->ListaPanel->Width()), false);
}

bool TRekRuutu::CheckPakolliset() { return true; }

bool TRekRuutu::CheckSpecialMuutettu() { return false; }

void TRekRuutu::ClearMuutokset() {
  if (FHenkEdit) FHenkEdit->ClearMuutokset();
}

void TRekRuutu::DropFile(const QString&) {}

void TRekRuutu::GetChanges() {
  if (FHenkEdit && FMuutokset) FHenkEdit->GetChanges(FMuutokset.get());
}

void TRekRuutu::KloonaaKortista(int32_t Vanha, int32_t KohdeKoulu, bool FullCopy) {
  if (!FKanta || !FHenkEdit) return;
  std::unique_ptr<TRekKortti> kortti = FKanta->RekKorttiCreate();
  kortti->Read(Vanha);
  FHenkEdit->KloonaaKortista(kortti.get(), FullCopy);
  TClientKannat* kannat = ClientKannat();
  if (!FullCopy && kannat && FKanta == kannat->FindRekByName(QStringLiteral("OppHenk"))) {
    TVuDerovuTalk* talk = SelkarTalk();
    if (talk && talk->Settings().TammervaMode) {
      const int32_t koulu = TLinkMulti::First(kortti->Get(15));
      TKanta* koulut = kannat->FindRekByName(QStringLiteral("KoulunTiedot"));
      if (koulu > 0 && koulut) {
        std::unique_ptr<TRekKortti> k = koulut->RekKorttiCreate();
        if (k->Read(koulu)) FHenkEdit->ChangeFieldData(266, k->Get(2));
      }
    }
    FHenkEdit->ChangeFieldData(60005, QByteArray::number(Vanha));
    if (KohdeKoulu > 0) FHenkEdit->ChangeFieldData(15, TLinkMulti::ToMulti({KohdeKoulu}));
  }
  if (FullCopy) KloonaaLisatiedot(Vanha, kortti.get());
}

void TRekRuutu::KorttiValittu(TObject*) {}

bool TRekRuutu::KysyEsiTieto(QByteArray&) { return true; }

void TRekRuutu::VapautaKortti(int32_t Kortti) {
  if (Kortti <= 0) return;
  TVuDerovuTalk* talk = SelkarTalk();
  if (talk && FKanta) talk->VapautaKortti(FKanta, Kortti);
  if (Kortti == FLukittuKortti) FLukittuKortti = 0;
}

void TRekRuutu::KorttiChanged(TObject*, bool) {}

void TRekRuutu::ResizeSpecialControls() {}

int32_t TRekRuutu::SaveMuutokset() { return FMuutokset ? FMuutokset->Save(true) : 0; }

void TRekRuutu::TaytaEsiTieto(const QByteArray&) {}

void TRekRuutu::UpdateSpecialControls() {}

bool TRekRuutu::Clear() { return true; }

bool TRekRuutu::LukitseKortti(int32_t Kortti, QString& Viesti) {
  Viesti.clear();
  if (Kortti <= 0) return false;
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || !FKanta) return false;
  QString kayttaja;
  if (talk->LukitseKortti(FKanta, Kortti, kayttaja)) {
    if (FLukittuKortti != 0 && FLukittuKortti != Kortti) VapautaKortti(FLukittuKortti);
    FLukittuKortti = Kortti;
    return true;
  }
  const QString lukutila = LocText(5296, QStringLiteral("Avataan lukutilaan."));
  Viesti = kayttaja.isEmpty() ? LocText(5446, QStringLiteral("Kortti on varattu")) + QStringLiteral("\r\n") + lukutila
                              : LocText(5339, QStringLiteral("Kortin on varannut:")) + QLatin1Char(' ') + kayttaja +
                                    QStringLiteral("\r\n") + lukutila;
  return false;
}

bool TRekRuutu::CheckKasittelysaannot() {
  TSelkarKentat* kentat = SelkarKentat();
  TSelkarSaantoList* saannot = kentat && FKanta ? kentat->Saannot(FKanta) : nullptr;
  if (!saannot || saannot->Count() == 0) return true;
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return true;
  const QByteArray kortti = FHenkEdit && FHenkEdit->NykKortti() ? FHenkEdit->NykKortti()->Data() : QByteArray();
  const QByteArray vastaus = talk->GetVirtualWithRekKortti(FKanta->Nimi(), saannot->SaannotStr(), kortti, nullptr);
  TRawStringList viestit;
  for (int i = 0; i + 1 < vastaus.size(); i += 2) {
    const auto idx = static_cast<int16_t>(static_cast<uint8_t>(vastaus[i]) | (static_cast<uint8_t>(vastaus[i + 1]) << 8));
    viestit.Add(PackText16(saannot->GetOhje(idx)) + PackText16(saannot->GetSaanto(idx)));
  }
  if (viestit.Count() == 0) return true;
  ShowSaantoIlmo(FForm, FKanta, viestit, LocText(5387, QStringLiteral("Tallennus estetty")));
  return false;
}

bool TRekRuutu::RuutuMahtuu(const TRect& Tyoalue, const TRect* Ikkuna) {
  if (Ikkuna)
    return Tyoalue.Right - Ikkuna->Left >= SuunnitteluLeveys && Tyoalue.Bottom - Ikkuna->Top >= SuunnitteluKorkeus;
  return Tyoalue.Width() >= SuunnitteluLeveys && Tyoalue.Height() >= SuunnitteluKorkeus;
}

bool TRekRuutu::CheckRuudunKoko(TCustomForm* Formi) {
  if (Screen->MonitorCount() <= 0) return false;
  if (Formi) {
    const TMonitor m = Screen->MonitorFromWindow(Formi);
    const TRect r = Formi->BoundsRect();
    return RuutuMahtuu(m.WorkareaRect, &r);
  }
  return RuutuMahtuu(Screen->WorkAreaRect(), nullptr);
}

QString TRekRuutu::HaeOletusAakkostus() {
  if (!FKanta) return QStringLiteral("K2");
  QString a = FKanta->Aakkostus();
  if (!a.isEmpty()) return a;
  TVuDerovuTalk* talk = SelkarTalk();
  TClientKannat* kannat = ClientKannat();
  const QString hku = FKanta->Nimi() + QStringLiteral(".hku");
  if (talk && kannat && kannat->FindRekByName(hku)) {
    TPikaHakuOsumat osumat;
    talk->HaeHaku(hku, QStringLiteral("K50=\"2\""), QStringLiteral("#K2"), osumat);
    const QString merkki = LocText(7097, QStringLiteral("(oletus-multi)"));
    for (const auto& h : osumat) {
      if (!h.Nimi.contains(merkki)) continue;
      THaku haku;
      haku.Init(FKanta->Nimi());
      haku.Read(h.Numero);
      a = haku.HakuRivi();
    }
  }
  return a.isEmpty() ? QStringLiteral("K2") : a;
}

QString TRekRuutu::HaeInfoTieto() { return FKanta ? FKanta->RekisterinInfoTieto() : QString(); }

