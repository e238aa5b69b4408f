#include "registry/cardeditor/KntEdit.h"

#include <QCollator>
#include <algorithm>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/crcCounter.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/QuorTree.h"
#include "controls/enhctrls.h"
#include "controls/skctrls.h"
#include "controls/skctrlsCombo.h"
#include "controls/skctrlsEdit.h"
#include "platform/ActnList.h"
#include "platform/CheckLst.h"
#include "platform/Keys.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/kenttamaar.h"

namespace {

TMenuItem* Valikko(TComponent* Omistaja, TMenuItem* Isa, const char* Nimi, const QString& Teksti,
                   TNotifyEvent Klikkaus = nullptr) {
  auto* m = new TMenuItem(Omistaja);
  m->SetName(QString::fromLatin1(Nimi));
  m->SetCaption(Teksti);
  if (Klikkaus) m->OnClick = std::move(Klikkaus);
  Isa->Add(m);
  return m;
}

TPanel* Paneeli(TComponent* Omistaja, TWinControl* Isa, const char* Nimi, TAlign Tasaus) {
  auto* p = new TPanel(Omistaja);
  p->SetName(QString::fromLatin1(Nimi));
  p->SetCaption(QString());
  p->SetBevelOuter(bvNone);
  p->SetParent(Isa);
  p->SetAlign(Tasaus);
  return p;
}

TTabSheet* Valilehti(TComponent* Omistaja, TPageControl* Sivut, const char* Nimi) {
  auto* t = new TTabSheet(Omistaja);
  t->SetName(QString::fromLatin1(Nimi));
  t->SetPageControl(Sivut);
  return t;
}

// The register's name in the user interface's language.
QString KannanNimi(TKanta* Kanta) {
  if (!Kanta) return QString();
  const int32_t kieli = GlobalLocale() ? GlobalLocale()->LangId() : 1;
  return Kanta->LokalisoituRekisteriNimi(kieli);
}

}  // namespace

TKenttaEditori::TKenttaEditori(TComponent* AOwner) : TForm(AOwner) {
  SetName(QStringLiteral("KenttaEditori"));
  SetCaption(QStringLiteral("Kenttäeditori"));
  Font()->SetName(QStringLiteral("Tahoma"));
  Font()->SetHeight(-11);
  SetBounds(0, 0, ScaleByDpi(900), ScaleByDpi(640));
  Constraints().SetMinWidth(ScaleByDpi(750));
  Constraints().SetMinHeight(ScaleByDpi(400));
  SetKeyPreview(true);

  // ---- menus
  MainMenu1 = new TMainMenu(this);
  TMenuItem* juuri = MainMenu1->Items();
  Toiminnot = Valikko(this, juuri, "Toiminnot", QStringLiteral("Toiminnot"));
  Tallenna = Valikko(this, Toiminnot, "Tallenna", QStringLiteral("Tallenna"), [this](TObject* s) { TallennaClick(s); });
  Tallenna->SetShortCut(ShortCut(TVirtualKey('S'), TShiftState{ssCtrl}));
  TallennaAs = Valikko(this, Toiminnot, "TallennaAs", QStringLiteral("Tallenna asetteluun..."),
                       [this](TObject* s) { TallennaAsClick(s); });
  TallennaAs->SetShortCut(ShortCut(TVirtualKey('S'), TShiftState{ssCtrl, ssShift}));
  TulMenu = Valikko(this, Toiminnot, "TulMenu", QStringLiteral("Tulostus"));
  TulKenttaOikMenu = Valikko(this, TulMenu, "TulKenttaOikMenu", QStringLiteral("Kenttien oikeudet"),
                             [this](TObject* s) { TulKenttaMenuClick(s); });
  TulKenttaInfoMenu = Valikko(this, TulMenu, "TulKenttaInfoMenu", QStringLiteral("Kenttien tiedot"),
                              [this](TObject* s) { TulKenttaMenuClick(s); });
  TulRekKentatMnu = Valikko(this, TulMenu, "TulRekKentatMnu", QStringLiteral("Rekisterin kentät"),
                            [this](TObject* s) { TulKenttaMenuClick(s); });
  TuoMnu = Valikko(this, Toiminnot, "TuoMnu", QStringLiteral("Kopioi tiedostosta..."));
  TuoKokMnu = Valikko(this, TuoMnu, "TuoKokMnu", QStringLiteral("Koko asettelu"), [this](TObject* s) { TuoMnuClick(s); });
  TuoYksiMnu =
      Valikko(this, TuoMnu, "TuoYksiMnu", QStringLiteral("Yksi välilehti"), [this](TObject* s) { TuoMnuClick(s); });
  VieMnu = Valikko(this, Toiminnot, "VieMnu", QStringLiteral("Kopioi tiedostoon..."));
  VieKokMenu =
      Valikko(this, VieMnu, "VieKokMenu", QStringLiteral("Koko asettelu"), [this](TObject* s) { VieMnuClick(s); });
  VieAktMenu = Valikko(this, VieMnu, "VieAktMenu", QStringLiteral("Aktiivinen välilehti"),
                       [this](TObject* s) { VieMnuClick(s); });
  Sulje = Valikko(this, Toiminnot, "Sulje", QStringLiteral("Sulje"), [this](TObject* s) { SuljeClick(s); });
  EtsiMenu = Valikko(this, juuri, "EtsiMenu", QStringLiteral("Etsi"));
  EtsiKentta = Valikko(this, EtsiMenu, "EtsiKentta", QStringLiteral("Etsi kenttä..."),
                       [this](TObject* s) { EtsiKenttaMerkkijonolla(s); });
  EtsiKentta->SetShortCut(ShortCut(TVirtualKey('F'), TShiftState{ssCtrl}));
  EtsiSeuraava = Valikko(this, EtsiMenu, "EtsiSeuraava", QStringLiteral("Etsi seuraava"),
                         [this](TObject* s) { EtsiKenttaMerkkijonolla(s); });
  EtsiSeuraava->SetShortCut(ShortCut(TVirtualKey('N'), TShiftState{ssCtrl}));
  EtsiSeuraava->SetEnabled(false);
  SaannotMnu = Valikko(this, juuri, "SaannotMnu", QStringLiteral("Tarkistussäännöt"));
  MuokkaaSaannotMnu = Valikko(this, SaannotMnu, "MuokkaaSaannotMnu", QStringLiteral("Muokkaa tarkistussääntöjä"),
                              [this](TObject* s) { MuokkaaSaannotMnuClick(s); });
  JarjMnu = Valikko(this, juuri, "JarjMnu", QStringLiteral("Järjestäminen"));
  JarjAutoMnu = Valikko(this, JarjMnu, "JarjAutoMnu", QStringLiteral("Järjestä automaattisesti"),
                        [this](TObject* s) { JarjAutoMnuClick(s); });
  SetMenu(MainMenu1);

  // ---- actions
  ActionList1 = new TActionList(this);
  auto toiminto = [this](const char* Nimi, TNotifyEvent Suoritus) {
    auto* a = new TAction(this);
    a->SetName(QString::fromLatin1(Nimi));
    a->SetActionList(ActionList1);
    a->OnExecute = std::move(Suoritus);
    return a;
  };
  auto sivulle = [this](TObject* s) { PreviousTabActExecute(s); };
  FirstTabAct = toiminto("FirstTabAct", sivulle);
  PreviousTabAct = toiminto("PreviousTabAct", sivulle);
  NextTabAct = toiminto("NextTabAct", sivulle);
  LastTabAct = toiminto("LastTabAct", sivulle);
  SelectAllAct = toiminto("SelectAllAct", [this](TObject* s) { SelectAllActExecute(s); });
  SelectAllAct->SetShortCut(ShortCut(TVirtualKey('A'), TShiftState{ssCtrl}));

  // ---- the catalogue on the right
  KenttaLista = new TPageControl(this);
  KenttaLista->SetName(QStringLiteral("KenttaLista"));
  KenttaLista->SetParent(this);
  KenttaLista->SetAlign(alRight);
  KenttaLista->SetWidth(ScaleByDpi(225));
  KenttaTabi = Valilehti(this, KenttaLista, "KenttaTabi");
  KenttaPuu = new TChkQuorTree(this);
  KenttaPuu->SetName(QStringLiteral("KenttaPuu"));
  KenttaPuu->SetParent(KenttaTabi);
  KenttaPuu->SetBounds(0, 0, ScaleByDpi(217), ScaleByDpi(300));
  KenttaPuu->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  KenttaPuu->OnNodeClick = [this](TObject* s, TQuorNode* n, TMouseButton b) { KenttaPuuNodeClick(s, n, b); };
  KenttaPuu->OnCheck = [this](TObject* s) { KenttaPuuCheck(s); };
  KenttaPuu->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    KenttaPuuMouseDown(s, b, sh, x, y);
  };
  KenttaPuu->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { KenttaPuuMouseMove(s, sh, x, y); };
  KenttaPuu->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    KenttaPuuMouseUp(s, b, sh, x, y);
  };
  HakuPanel = new TPanel(this);
  HakuPanel->SetName(QStringLiteral("HakuPanel"));
  HakuPanel->SetCaption(QString());
  HakuPanel->SetBevelOuter(bvNone);
  HakuPanel->SetParent(KenttaTabi);
  HakuPanel->SetBounds(0, ScaleByDpi(302), ScaleByDpi(217), ScaleByDpi(90));
  HakuPanel->SetAnchors(TAnchors{akLeft, akRight, akBottom});
  FilterGroup = new TGroupBox(this);
  FilterGroup->SetName(QStringLiteral("FilterGroup"));
  FilterGroup->SetParent(HakuPanel);
  FilterGroup->SetAlign(alClient);
  Kuvaus = new TMemo(this);
  Kuvaus->SetName(QStringLiteral("Kuvaus"));
  Kuvaus->SetParent(KenttaTabi);
  Kuvaus->SetReadOnly(true);
  Kuvaus->SetColor(clInfoBk);
  Kuvaus->SetBounds(0, ScaleByDpi(394), ScaleByDpi(217), ScaleByDpi(110));
  Kuvaus->SetAnchors(TAnchors{akLeft, akRight, akBottom});
  SummaTabi = Valilehti(this, KenttaLista, "SummaTabi");
  SummaLista = new TNumCheckListBox(this);
  SummaLista->SetName(QStringLiteral("SummaLista"));
  SummaLista->SetParent(SummaTabi);
  SummaLista->SetBounds(0, 0, ScaleByDpi(217), ScaleByDpi(400));
  SummaLista->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  SummaLista->OnClick = [this](TObject* s) { SummaListaClick(s); };
  SummaLista->OnClickCheck = [this](TObject* s) { SummaListaCheck(s); };
  SummaLista->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    SummaListaMouseDown(s, b, sh, x, y);
  };
  SummaLista->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { SummaListaMouseMove(s, sh, x, y); };
  SummaLista->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    SummaListaMouseUp(s, b, sh, x, y);
  };
  auto nappi = [this](TWinControl* Isa, const char* Nimi, int Vasen, TNotifyEvent Klikkaus) {
    auto* b = new TButton(this);
    b->SetName(QString::fromLatin1(Nimi));
    b->SetParent(Isa);
    b->SetBounds(Vasen, ScaleByDpi(402), ScaleByDpi(70), ScaleByDpi(25));
    b->SetAnchors(TAnchors{akLeft, akBottom});
    b->OnClick = std::move(Klikkaus);
    return b;
  };
  UusiSumma = nappi(SummaTabi, "UusiSumma", 0, [this](TObject* s) { UusiSummaClick(s); });
  UusiEhto = nappi(SummaTabi, "UusiEhto", ScaleByDpi(72), [this](TObject* s) { UusiSummaClick(s); });
  UusiOhje = nappi(SummaTabi, "UusiOhje", ScaleByDpi(144), [this](TObject* s) { UusiOhjeClick(s); });

  // ---- the canvas and the lower panel
  PohjaPanel = Paneeli(this, this, "PohjaPanel", alClient);
  AlaPnl = Paneeli(this, PohjaPanel, "AlaPnl", alBottom);
  AlaPnl->SetHeight(ScaleByDpi(160));
  AlaPnl->Constraints().SetMinHeight(ScaleByDpi(120));
  HenkEditPnl = Paneeli(this, PohjaPanel, "HenkEditPnl", alClient);
  HenkEditPnl->Constraints().SetMinHeight(ScaleByDpi(150));
  PageControlAlatabit = new TPageControl(this);
  PageControlAlatabit->SetName(QStringLiteral("PageControlAlatabit"));
  PageControlAlatabit->SetParent(AlaPnl);
  PageControlAlatabit->SetAlign(alClient);
  TabOikeudet = Valilehti(this, PageControlAlatabit, "TabOikeudet");
  TabKenttaKaytto = Valilehti(this, PageControlAlatabit, "TabKenttaKaytto");
  auto otsake = [this](TWinControl* Isa, const char* Nimi, int Vasen) {
    auto* l = new TLabel(this);
    l->SetName(QString::fromLatin1(Nimi));
    l->SetParent(Isa);
    l->SetLeft(Vasen);
    l->SetTop(ScaleByDpi(4));
    return l;
  };
  ReadGroupLabel = otsake(TabOikeudet, "ReadGroupLabel", ScaleByDpi(4));
  WriteGroupLabel = otsake(TabOikeudet, "WriteGroupLabel", ScaleByDpi(244));
  KopioiSivulle = nappi(TabOikeudet, "KopioiSivulle", ScaleByDpi(484), [this](TObject* s) { KopioiOikeudet(s); });
  KopioiSivulle->SetBounds(ScaleByDpi(484), ScaleByDpi(20), ScaleByDpi(140), ScaleByDpi(25));
  KopioiSivulle->SetAnchors(TAnchors{akLeft, akTop});
  KopioiJokaSivulle =
      nappi(TabOikeudet, "KopioiJokaSivulle", ScaleByDpi(484), [this](TObject* s) { KopioiOikeudetJokaSivulle(s); });
  KopioiJokaSivulle->SetBounds(ScaleByDpi(484), ScaleByDpi(50), ScaleByDpi(140), ScaleByDpi(25));
  KopioiJokaSivulle->SetAnchors(TAnchors{akLeft, akTop});
  AsetteluissaLabel = otsake(TabKenttaKaytto, "AsetteluissaLabel", ScaleByDpi(4));
  LomakkeillaLabel = otsake(TabKenttaKaytto, "LomakkeillaLabel", ScaleByDpi(244));

  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  FormCreate(this);
}

TKenttaEditori::~TKenttaEditori() { FormDestroy(this); }

void TKenttaEditori::FormCreate(TObject*) {
  StoreAnchors(this);
  SetDefTabIndex(0);
  FirstTabAct->SetShortCut(ShortCut(VK_UP, TShiftState{ssCtrl}));
  PreviousTabAct->SetShortCut(ShortCut(VK_LEFT, TShiftState{ssCtrl}));
  NextTabAct->SetShortCut(ShortCut(VK_RIGHT, TShiftState{ssCtrl}));
  LastTabAct->SetShortCut(ShortCut(VK_DOWN, TShiftState{ssCtrl}));
  FTulostetutOikeudet.clear();
  LuoKenttaKayttoCache();
}

void TKenttaEditori::FormDestroy(TObject*) {
  if (FHenkEdit) FHenkEdit->SetKenttaEditori(nullptr);
  FPoistoKentat.clear();
  FKantaKentat.reset();
  VapautaKenttaKayttoCache();
}

void TKenttaEditori::SetKanta(TKanta* Value) {
  FKanta = Value;
  AlustaKenttaKayttoCache();
}

void TKenttaEditori::Sethenkedit(THenkEdit* Value) {
  FHenkEdit = Value;
  if (FHenkEdit) FHenkEdit->SetKenttaEditori(this);
}

void TKenttaEditori::DoShow() {
  if (!FNaytetty) {
    FNaytetty = true;
    FormShow(this);
  }
  TForm::DoShow();
}

void TKenttaEditori::DoClose(TCloseAction& Action) { TForm::DoClose(Action); }

void TKenttaEditori::Resize() {
  TForm::Resize();
  FormResize(this);
}

void TKenttaEditori::FormShow(TObject*) {
  QString otsikko = LocText(5890, QStringLiteral("Kenttäeditori"));
  const QString nimi = KannanNimi(FKanta);
  if (FKanta && nimi != QLatin1String("hide")) otsikko += QStringLiteral(" - ") + nimi;
  SetCaption(otsikko);
  AlustaHenkEdit();
  AsetteleRuutu();
}

void TKenttaEditori::AlustaHenkEdit() {
  if (!FHenkEdit) Sethenkedit(new THenkEdit(this));
  FHenkEdit->SetParent(HenkEditPnl);
  FHenkEdit->SetAlign(alClient);
  FHenkEdit->SetKanta(FKanta);
  FHenkEdit->SetEditMode(true);
  FHenkEdit->ShowFields();
}

void TKenttaEditori::AsetteleRuutu() { LuoAlaPaneelinListat(); }

void TKenttaEditori::TallennaKentat() {
  if (FHenkEdit) FHenkEdit->SaveFields(this);
  FSaved = true;
}

void TKenttaEditori::FormClose(TObject*, TCloseAction&) {}

void TKenttaEditori::FormResize(TObject*) {}

void TKenttaEditori::FormCanResize(TObject*, int&, int&, bool&) {}

QString TKenttaEditori::TyyppiNimi(int32_t) { return QString(); }

QString TKenttaEditori::KentanKuvaus(TKenttaMaaritys*) const { return QString(); }

void TKenttaEditori::TaytaKenttaPuu() {}

void TKenttaEditori::TyhjennaSuodattimet() {}

void TKenttaEditori::SuodatinMuuttui(TObject*) {}

void TKenttaEditori::ValitseControl(TCaptionControl* Control) { FSelectedControl = Control; }

void TKenttaEditori::NaytaKentanSivu() {}

TQuorNode* TKenttaEditori::EtsiSolmu(const QString&, TQuorNode*, bool) { return nullptr; }

uint32_t TKenttaEditori::LaskeCrc() { return 0; }

void TKenttaEditori::PoistaVanhatKentat() {}

void TKenttaEditori::KenttaPuuNodeClick(TObject*, TQuorNode*, TMouseButton) {}

void TKenttaEditori::HenkEditKenttaClick(TObject*) {}

void TKenttaEditori::PreviousTabActExecute(TObject*) {}

void TKenttaEditori::EtsiKenttaMerkkijonolla(TObject*) {}

void TKenttaEditori::JarjAutoMnuClick(TObject*) {}

void TKenttaEditori::MuokkaaSaannotMnuClick(TObject*) {}

void TKenttaEditori::TallennaClick(TObject*) {
  TallennaKentat();
  Close();
}

void TKenttaEditori::SuljeClick(TObject*) { Close(); }

bool TKenttaEditori::CrcKontrolli(TCaptionControl*, TWinControl*) { return true; }

void TKenttaEditori::NaytaHaunOsuma(TQuorNode*) {}

bool TKenttaEditori::SuodatinKaytossa() const {
  return !FCurrentNimiFiltteri.isEmpty() || FCurrentNumeroFiltteri > 0 || FCurrentTyyppiFiltteri != KaikkiTyypit;
}

TQuorNode* TKenttaEditori::KenttaSolmu(int) const { return nullptr; }

// ---------------------------------------------------------------------------

void TRekisteriKenttaEditori::AlustaHenkEdit() {
  if (!FHenkEdit) Sethenkedit(new TRekisteriHenkEdit(this));
  TKenttaEditori::AlustaHenkEdit();
}

void TRekisteriKenttaEditori::TallennaKentat() {
  TKenttaEditori::TallennaKentat();
  if (TSelkarKentat* k = SelkarKentat()) k->Recreate(FKanta);
}

void TArviointiKenttaEditori::AlustaHenkEdit() {
  if (!FHenkEdit) Sethenkedit(new TArvSyottoHenkEdit(this));
  TKenttaEditori::AlustaHenkEdit();
}

void TArviointiKenttaEditori::AsetteleRuutu() { TKenttaEditori::AsetteleRuutu(); }

bool AvaaRekisteriKenttaEditori(TCustomForm* Omistaja, const TKenttaEditoriAvaus& Avaus) {
  (void)Omistaja;
  (void)Avaus;
  return false;
}
