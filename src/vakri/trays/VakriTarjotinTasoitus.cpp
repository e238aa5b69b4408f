/*
 * The code drives a window that evens out group sizes by moving students along a chain of
 * transfers between bars on a tray surface. Choosing trays starts a search, its bar chains fill
 * the surface, and a drag or the popup menu adds a rule whose source must lie in the bar chain
 * where the previous rule ended. The rules hold bar indices, and from them come the list of
 * students who can make the whole journey, the colouring and the next permitted sources. The
 * transfer button then sends the moves to the server one by one and undoes the finished ones if
 * one fails. A change of the model is bracketed by a before and an after handler, which save the
 * window's state as indices and replay it on the new objects.
 */
#include "vakri/trays/VakriTarjotinTasoitus.h"

#include <algorithm>
#include <set>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/CliGfxUtils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/enhctrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Interaction.h"
#include "platform/ListView.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "vakri/editor/VakriEditoriForm.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/engines/VakriHakijaRyhmittely.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/grid/VakriRyhmittelyCtrlRuudukko.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriCliTalkKoodaus.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriMuutokset.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/trays/VakriDragDropTarjotin.h"
#include "vakri/trays/VakriRyhmittelyKoneCtrl.h"
#include "vakri/trays/VakriValintaRyhCtrl.h"
#include "vakri/trays/VakriValitseRyhCtrlForm.h"
#include "vakri/views/VakriPiirto.h"
#include "vakri/views/VakriTarkistukset.h"
#include "vakri/views/VakriVarit.h"
#include "vakri/views/VakriPalvelut.h"

namespace {

// The settings mode of the view menu.
constexpr int32_t TasoitusMenuMoodi = 10;
// The change record fields of the school's group-size limits.
constexpr uint8_t KenttaMinKoko = 11;
constexpr uint8_t KenttaMaxKoko = 12;
constexpr TColor TasoitettavaVari = 0x00B000;  // red 0, green 176, blue 0

// An edit's number; anything else (empty too) is no limit.
int32_t RajaArvo(const TEdit* Edit) {
  // The conversion clears the flag for empty, non-numeric and overflowing text, and zero or a
  // negative number is turned away too. Thus " 24 " gives 24, while "abc", "-3" and "0" give 0,
  // the value that switches a limit off.
  bool ok = false;
  const int32_t v = Edit->Text().trimmed().toInt(&ok);
  return ok && v > 0 ? v : 0;
}

// Chain positions are compared by the first bar, so two bars of one chain count as the same place.
// Null passes through, which lets callers hand over the result of a failed lookup directly.
TPalkki* Paa(TPalkki* P) { return P ? P->FirstPalkki() : nullptr; }

// The number comes from the chain's first bar and the caption from the bar itself. Both go into
// one two-argument call, so a percent sign in the first text is not taken for a placeholder when
// the second is filled in.
QString PalkinTeksti(TPalkki* P) {
  TPalkki* paa = Paa(P);
  return QStringLiteral("%1: %2").arg(paa ? paa->JohtoNumero() : QString(), P ? P->SingleCaption() : QString());
}

// A null bar counts as 0 students, so with a minimum in force it falls under the limit.
int32_t Koko(TPalkki* P) { return P ? P->OppCount(true, false) : 0; }

bool RyhmassaOpp(TRyhma* G, const TVakriBaseClass* Opp) {
  return G && Opp && G->OppResurssit()->IndexOf(VakriItem(const_cast<TVakriBaseClass*>(Opp))) >= 0;
}

// The refusal text of the last reply, else the title.
QString KiellonTeksti() {
  // Read this straight after the refused call: it looks at the latest reply, which a further
  // server call may replace. With no connection the text is empty, and the callers then show their
  // title instead.
  TVakriKoulutManagerClient* talk = VakriTalk();
  return talk ? vakrikoodaus::KiellonSyy(talk->ViimeisinVastaus()) : QString();
}

}  // namespace


// ===========================================================================
// TTarjotinSaanto
// ===========================================================================

TPalkki* TTarjotinSaanto::Source() const { return Koulu ? Koulu->FindPalkki(SourceIdx) : nullptr; }
// Both ends are looked up by index at each call and no bar pointer is kept, so a rule outlives a
// renewal of the model. A bar that has disappeared gives null, which the chain check treats as a
// broken chain.
TPalkki* TTarjotinSaanto::Dest() const { return Koulu ? Koulu->FindPalkki(DestIdx) : nullptr; }
TPalkki* TTarjotinSaanto::SourceKetju() const { return Paa(Source()); }
TPalkki* TTarjotinSaanto::DestKetju() const { return Paa(Dest()); }
// The tray is asked from the first bar of the chain, not from the bar the rule names.
TTarjotin* TTarjotinSaanto::SourceTarjotin() const {
  TPalkki* p = SourceKetju();
  return p ? p->Tarjotin() : nullptr;
}
TTarjotin* TTarjotinSaanto::DestTarjotin() const {
  TPalkki* p = DestKetju();
  return p ? p->Tarjotin() : nullptr;
}

// ===========================================================================
// Creation
// ===========================================================================

TTarjotinTasoitaForm::TTarjotinTasoitaForm(TComponent* AOwner)
    : TForm(AOwner),
      FKetjuOppilaat(std::make_unique<TSafeTList>()),
      FTarjotinLista(std::make_unique<TSafeTList>()),
      FFiltterit(std::make_unique<TSafeStringList>()),
      FNotFiltterit(std::make_unique<TSafeStringList>()) {
  SetName(QStringLiteral("TarjotinTasoitaForm"));
  SetTag(7);
  Font()->SetName(QStringLiteral("Tahoma"));
  Font()->SetHeight(-11);
  SetClientSize(ScaleByDpi(924), ScaleByDpi(668));
  // The controls must exist before the rest of the constructor runs: the tray list and the surface
  // are placed on panels made here, and the popup menu made here is given to the surface and
  // filled below.
  LuoKontrollit();

  // Registration is under this window's pointer, and the destructor releases it by the same
  // pointer. Without a timer the window still works but gets no change callbacks from it.
  if (TVakriUpdateTimer* t = VakriUpdateTimer()) {
    FUpdateOlio = t->AddUpdateOlio(this);
    FUpdateOlio->OnBeforeChange = [this](TObject* S) { HandleBeforeChange(S); };
    FUpdateOlio->OnAfterChange = [this](TObject* S) { HandleAfterChange(S); };
  }

  FTarjottimetCtrl = new TTarjotinValintaCtrl(this);
  FTarjottimetCtrl->SetParent(TarjottimetPanel);
  FTarjottimetCtrl->SetAlign(alClient);
  FTarjottimetCtrl->SetMultiSelect(true);
  if (FTarjottimetCtrl->Header()) FTarjottimetCtrl->Header()->SetImages(CreateSortImageList(FTarjottimetCtrl));
  FTarjottimetCtrl->OnSelect = [this](TObject* S) { TarjottimetClick(S); };

  FTarjotinCtrl = new TTarjotinTasoitusCtrl(this);
  FTarjotinCtrl->SetParent(TarjotinPanel);
  FTarjotinCtrl->SetAlign(alClient);
  FTarjotinCtrl->ShowVarikko = false;
  FTarjotinCtrl->ShowTarjotinInfo = false;
  FTarjotinCtrl->EnableHighLights = true;
  FTarjotinCtrl->EnableKetjuSelect = false;
  FTarjotinCtrl->NaytaOpeVari = false;
  FTarjotinCtrl->NaytaKurTypeVari = false;
  FTarjotinCtrl->NaytaSijTypeVari = false;
  FTarjotinCtrl->SetPopupMenu(FPopupMenu);
  // Colouring hangs on the end of the arranging, so a rebuild gets its colours through this event.
  // RakennaTarjotin calls Varita itself only if the handler is not set.
  FTarjotinCtrl->OnAfterArrangeItems = [this](TObject* S) { Varita(S); };
  // Mouse movement decides beforehand whether a drag may start, drag-over judges the target, and
  // the drop adds the rule. The three share the surface's EnableDrag flag and its selected item.
  FTarjotinCtrl->OnMouseMove = [this](TObject* S, TShiftState Sh, int X, int Y) { TarjotinMouseMove(S, Sh, X, Y); };
  FTarjotinCtrl->OnDragOver = [this](TObject* S, TObject* Src, int X, int Y, TDragState St, bool& A) {
    TarjotinDragOver(S, Src, X, Y, St, A);
  };
  FTarjotinCtrl->OnDragDrop = [this](TObject* S, TObject* Src, int X, int Y) { TarjotinDragDrop(S, Src, X, Y); };
  FTarjotinCtrl->OnSelectItem = [this](TObject* S) { TarjotinSelectItem(S); };

  RyhmakootGroup->SetCaption(LocText(2566, QStringLiteral("Ryhmäkoot")));
  MinLabel->SetCaption(LocText(2565, QStringLiteral("Minimi:")));
  MaxLabel->SetCaption(LocText(2564, QStringLiteral("Maksimi:")));
  SiirtoSaannotLabel->SetCaption(LocText(2563, QStringLiteral("Siirtoketju")));
  OppListalabel->SetCaption(LocText(2562, QStringLiteral("Mahdolliset opiskelijat")));
  Tyhjenna->SetCaption(LocText(145, QStringLiteral("Tyhjennä")));
  Peruuta->SetCaption(LocText(3, QStringLiteral("Poista")));
  NaytaValinnat->SetCaption(LocText(2561, QStringLiteral("Näytä valinnat")));
  Siirra->SetCaption(LocText(43, QStringLiteral("Siirrä")));
  FilterEditTxt->SetCaption(LocText(3259, QStringLiteral("Näytä ryhmät")));
  NotFilterEditTxt->SetCaption(LocText(3258, QStringLiteral("Piilota ryhmät")));
  TeeRajaus->SetCaption(LocText(10, QStringLiteral("Ok")));

  // This entry has no click handler of its own. Its submenu is filled with the permitted targets
  // each time the popup opens.
  FPopupLisaaKetjuun = new TMenuItem(this);
  FPopupLisaaKetjuun->SetCaption(LocText(2560, QStringLiteral("Lisää siirtoketjuun")));
  FPopupMenu->Items()->Add(FPopupLisaaKetjuun);
  // A caption of a single hyphen makes a menu item a separator line. A new item is made for each
  // place, since an item can sit in a menu just once.
  auto viiva = [this]() {
    auto* m = new TMenuItem(this);
    m->SetCaption(QStringLiteral("-"));
    FPopupMenu->Items()->Add(m);
  };
  viiva();
  FPopupPiilota = new TMenuItem(this);
  FPopupPiilota->SetCaption(LocText(191, QStringLiteral("Piilota")));
  FPopupPiilota->OnClick = [this](TObject* S) { PopupPiilotaClick(S); };
  FPopupMenu->Items()->Add(FPopupPiilota);
  FPopupPiilotaKaikki = new TMenuItem(this);
  FPopupPiilotaKaikki->SetCaption(LocText(1041, QStringLiteral("Piilota kaikki")));
  // The same handler serves hiding one area and hiding all of them; it tells the two apart by the
  // sender and reads from the tag whether to hide or to open.
  FPopupPiilotaKaikki->OnClick = [this](TObject* S) { PopupPiilotaClick(S); };
  FPopupMenu->Items()->Add(FPopupPiilotaKaikki);
  viiva();
  FPopupNaytaOpp = new TMenuItem(this);
  FPopupNaytaOpp->SetCaption(LocText(66, QStringLiteral("Näytä opiskelijat...")));
  FPopupNaytaOpp->OnClick = [this](TObject* S) { PopupNaytaOppClick(S); };
  FPopupMenu->Items()->Add(FPopupNaytaOpp);
  viiva();
  FpopupOminaisuudet = new TMenuItem(this);
  FpopupOminaisuudet->SetCaption(LocText(59, QStringLiteral("Ominaisuudet...")));
  FpopupOminaisuudet->OnClick = [this](TObject* S) { PopupOminaisuudetClick(S); };
  FPopupMenu->Items()->Add(FpopupOminaisuudet);
  FPopupMenu->OnPopup = [this](TObject* S) { PopupMenuPopup(S); };

  // The filter row is laid out after the captions are set, because the label widths it measures
  // depend on those texts.
  AsetteleRajaus();
  PaivitaPainikkeet();
}

void TTarjotinTasoitaForm::LuoKontrollit() {
  // The size is a height for panels at the top or bottom and a width for those at the sides. A
  // panel that fills the remaining space ignores it, which is why such calls pass 0.
  auto paneeli = [this](const QString& Nimi, TWinControl* Parent, TAlign Align, int Koko) {
    auto* p = new TPanel(this);
    p->SetName(Nimi);
    p->SetCaption(QString());
    p->SetBevelOuter(bvNone);
    if (Align == alTop || Align == alBottom)
      p->SetHeight(Koko);
    else if (Align != alClient)
      p->SetWidth(Koko);
    p->SetAlign(Align);
    p->SetParent(Parent);
    return p;
  };
  auto nappi = [this](const QString& Nimi, TWinControl* Parent, int X, int Y, int W, TNotifyEvent Click) {
    auto* b = new TButton(this);
    b->SetName(Nimi);
    b->SetBounds(X, Y, W, ScaleByDpi(25));
    b->SetParent(Parent);
    b->OnClick = std::move(Click);
    return b;
  };
  auto teksti = [this](const QString& Nimi, TWinControl* Parent, int X, int Y) {
    auto* l = new TLabel(this);
    l->SetName(Nimi);
    l->SetLeft(X);
    l->SetTop(Y);
    l->SetParent(Parent);
    return l;
  };

  MainMenu1 = new TMainMenu(this);
  MenuToiminnot = new TMenuItem(this);
  MenuSulje = new TMenuItem(this);
  MenuSulje->OnClick = [this](TObject*) { Close(); };
  MenuToiminnot->Add(MenuSulje);
  MenuNayta = new TMenuItem(this);
  MenuNaytaOpe = new TMenuItem(this);
  MenuNaytaKoko = new TMenuItem(this);
  MenuNaytaTaulukkona = new TMenuItem(this);
  for (TMenuItem* m : {MenuNaytaOpe, MenuNaytaKoko, MenuNaytaTaulukkona}) {
    m->OnClick = [this](TObject* S) { MenuNaytaClick(S); };
    MenuNayta->Add(m);
  }
  // These are the defaults: teacher and size shown, equal-width table off. FormShow replaces them
  // with the school's stored choices, as far as the stored string reaches.
  MenuNaytaOpe->SetChecked(true);
  MenuNaytaKoko->SetChecked(true);
  MenuTulosteet = new TMenuItem(this);
  MenuTulosteet->OnClick = [this](TObject* S) { MenuTulosteetClick(S); };
  MenuTulostaTarjotin = new TMenuItem(this);
  MenuTulostaTarjotin->OnClick = [this](TObject* S) { MenuTulostaTarjotinClick(S); };
  MenuTulosteet->Add(MenuTulostaTarjotin);
  MainMenu1->Items()->Add(MenuToiminnot);
  MainMenu1->Items()->Add(MenuNayta);
  MainMenu1->Items()->Add(MenuTulosteet);
  SetMenu(MainMenu1);
  FPopupMenu = new TPopupMenu(this);

  // The bottom: the chain, its students and the size limits.
  ToimintoPanel = paneeli(QStringLiteral("ToimintoPanel"), this, alBottom, ScaleByDpi(185));
  SiirtoKetjuPanel = paneeli(QStringLiteral("SiirtoKetjuPanel"), ToimintoPanel, alLeft, ScaleByDpi(400));
  SiirtoSaannotLabel = teksti(QStringLiteral("SiirtoSaannotLabel"), SiirtoKetjuPanel, ScaleByDpi(8), ScaleByDpi(6));
  SiirtoSaannot = new TListView(this);
  SiirtoSaannot->SetName(QStringLiteral("SiirtoSaannot"));
  SiirtoSaannot->SetViewStyle(vsReport);
  SiirtoSaannot->SetRowSelect(true);
  SiirtoSaannot->SetReadOnly(true);
  SiirtoSaannot->SetShowColumnHeaders(false);
  SiirtoSaannot->SetBounds(ScaleByDpi(8), ScaleByDpi(22), ScaleByDpi(384), ScaleByDpi(124));
  SiirtoSaannot->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  SiirtoSaannot->SetParent(SiirtoKetjuPanel);
  // The three columns match what LisaaSiirtoSaanto writes: the source as the row's caption, then
  // the arrow and the destination as its two subitems.
  const int sarake[3] = {ScaleByDpi(170), ScaleByDpi(36), ScaleByDpi(170)};
  for (int i = 0; i < 3; ++i) {
    TListColumn* c = SiirtoSaannot->Columns()->Add();
    c->SetWidth(sarake[i]);
    if (i == 1) c->SetAlignment(taCenter);
  }
  Peruuta = nappi(QStringLiteral("Peruuta"), SiirtoKetjuPanel, ScaleByDpi(8), ScaleByDpi(153), ScaleByDpi(90),
                  [this](TObject* S) { PeruutaClick(S); });
  Peruuta->SetAnchors(TAnchors{akLeft, akBottom});
  Tyhjenna = nappi(QStringLiteral("Tyhjenna"), SiirtoKetjuPanel, ScaleByDpi(104), ScaleByDpi(153), ScaleByDpi(90),
                   [this](TObject* S) { TyhjennaClick(S); });
  Tyhjenna->SetAnchors(TAnchors{akLeft, akBottom});

  RyhmakootPanel = paneeli(QStringLiteral("RyhmakootPanel"), ToimintoPanel, alRight, ScaleByDpi(150));
  RyhmakootGroup = new TGroupBox(this);
  RyhmakootGroup->SetName(QStringLiteral("RyhmakootGroup"));
  RyhmakootGroup->SetBounds(ScaleByDpi(8), ScaleByDpi(6), ScaleByDpi(134), ScaleByDpi(80));
  RyhmakootGroup->SetParent(RyhmakootPanel);
  MinLabel = teksti(QStringLiteral("MinLabel"), RyhmakootGroup, ScaleByDpi(10), ScaleByDpi(24));
  MaxLabel = teksti(QStringLiteral("MaxLabel"), RyhmakootGroup, ScaleByDpi(10), ScaleByDpi(52));
  // A limit is stored both on leaving the field and on Enter. Leaving after Enter costs no second
  // save, because TallennaRajat compares with the school's values first.
  auto raja = [this](const QString& Nimi, int Y) {
    auto* e = new TEdit(this);
    e->SetName(Nimi);
    e->SetBounds(ScaleByDpi(72), Y, ScaleByDpi(50), ScaleByDpi(21));
    e->SetParent(RyhmakootGroup);
    e->OnExit = [this](TObject*) { TallennaRajat(); };
    e->OnKeyPress = [this](TObject* S, QChar& K) { RajaEditKeyPress(S, K); };
    e->OnKeyDown = [this](TObject* S, TVirtualKey& K, TShiftState Sh) { RajaEditKeyDown(S, K, Sh); };
    return e;
  };
  MinKoko = raja(QStringLiteral("MinKoko"), ScaleByDpi(20));
  MaxKoko = raja(QStringLiteral("MaxKoko"), ScaleByDpi(48));

  OppilaatPanel = paneeli(QStringLiteral("OppilaatPanel"), ToimintoPanel, alClient, 0);
  OppListalabel = teksti(QStringLiteral("OppListalabel"), OppilaatPanel, ScaleByDpi(8), ScaleByDpi(6));
  Lukumaarat = teksti(QStringLiteral("Lukumaarat"), OppilaatPanel, ScaleByDpi(200), ScaleByDpi(6));
  OppLista = new TNumListBox(this);
  OppLista->SetName(QStringLiteral("OppLista"));
  OppLista->SetMultiSelect(true);
  // Owner drawing is needed for OppListaDrawItem to be called; it chooses the row colours by
  // student.
  OppLista->SetStyle(lbOwnerDrawFixed);
  OppLista->SetBounds(ScaleByDpi(8), ScaleByDpi(22), ScaleByDpi(350), ScaleByDpi(124));
  OppLista->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  OppLista->SetParent(OppilaatPanel);
  OppLista->OnDrawItem = [this](TWinControl* C, int I, const TRect& R, TOwnerDrawState St) {
    OppListaDrawItem(C, I, R, St);
  };
  OppLista->OnClick = [this](TObject* S) { OppListaClick(S); };
  NaytaValinnat = new TCheckBox(this);
  NaytaValinnat->SetName(QStringLiteral("NaytaValinnat"));
  NaytaValinnat->SetBounds(ScaleByDpi(8), ScaleByDpi(157), ScaleByDpi(180), ScaleByDpi(17));
  NaytaValinnat->SetAnchors(TAnchors{akLeft, akBottom});
  NaytaValinnat->SetParent(OppilaatPanel);
  // The check box shares the list's click handler, so ticking or clearing it recomputes the
  // highlighted student and recolours the surface at once.
  NaytaValinnat->OnClick = [this](TObject* S) { OppListaClick(S); };
  Siirra = nappi(QStringLiteral("Siirra"), OppilaatPanel, ScaleByDpi(268), ScaleByDpi(153), ScaleByDpi(90),
                 [this](TObject* S) { SiirraClick(S); });
  Siirra->SetAnchors(TAnchors{akRight, akBottom});
  Splitter1 = new TSplitter(this);
  Splitter1->SetName(QStringLiteral("Splitter1"));
  Splitter1->SetHeight(ScaleByDpi(3));
  Splitter1->SetAlign(alBottom);
  Splitter1->SetParent(this);

  RajausPaneeli = paneeli(QStringLiteral("RajausPaneeli"), this, alTop, ScaleByDpi(31));
  // The zero left positions here and in the filter edits are provisional; AsetteleRajaus places
  // the row from right to left afterwards.
  FilterEditTxt = teksti(QStringLiteral("FilterEditTxt"), RajausPaneeli, 0, ScaleByDpi(9));
  NotFilterEditTxt = teksti(QStringLiteral("NotFilterEditTxt"), RajausPaneeli, 0, ScaleByDpi(9));
  auto suodin = [this](const QString& Nimi) {
    auto* e = new TEdit(this);
    e->SetName(Nimi);
    e->SetBounds(0, ScaleByDpi(5), ScaleByDpi(140), ScaleByDpi(21));
    e->SetParent(RajausPaneeli);
    // Leaving the field applies the filter in the same way as Enter or the button.
    e->OnExit = [this](TObject* S) { TeeRajausClick(S); };
    e->OnKeyDown = [this](TObject* S, TVirtualKey& K, TShiftState Sh) { FilterKeyDown(S, K, Sh); };
    return e;
  };
  FilterEdit = suodin(QStringLiteral("FilterEdit"));
  NotFilterEdit = suodin(QStringLiteral("NotFilterEdit"));
  TeeRajaus = nappi(QStringLiteral("TeeRajaus"), RajausPaneeli, 0, ScaleByDpi(3), ScaleByDpi(40),
                    [this](TObject* S) { TeeRajausClick(S); });

  TarjottimetPanel = paneeli(QStringLiteral("TarjottimetPanel"), this, alRight, ScaleByDpi(200));
  Splitter2 = new TSplitter(this);
  Splitter2->SetName(QStringLiteral("Splitter2"));
  Splitter2->SetWidth(ScaleByDpi(3));
  Splitter2->SetAlign(alRight);
  Splitter2->SetParent(this);
  TarjotinPanel = paneeli(QStringLiteral("TarjotinPanel"), this, alClient, 0);
}

// Right-aligned with 4-pixel gaps: label, edit, label, edit, button.
void TTarjotinTasoitaForm::AsetteleRajaus() {
  // The cursor x is the right edge of the next control. With a panel 924 wide and no scaling it
  // starts at 920; the 40-wide button goes to 880 and x becomes 876, so the 140-wide edit after it
  // lands at 736. The calls must therefore run from the rightmost control to the leftmost, and the
  // anchors keep the distances to the right edge when the panel is resized.
  const int vali = ScaleByDpi(4);
  int x = RajausPaneeli->ClientWidth() - vali;
  auto aseta = [&](TControl* C) {
    x -= C->Width();
    C->SetLeft(x);
    C->SetAnchors(TAnchors{akTop, akRight});
    x -= vali;
  };
  aseta(TeeRajaus);
  aseta(NotFilterEdit);
  // Autosizing comes before placing, since the placement subtracts the label's width.
  NotFilterEditTxt->SetAutoSize(true);
  aseta(NotFilterEditTxt);
  aseta(FilterEdit);
  FilterEditTxt->SetAutoSize(true);
  aseta(FilterEditTxt);
}

// The order matters. The editor is detached while the surface still exists, and the change
// callbacks stop before the state they use is taken down. The surface must let go of the tray
// list, because that list is a member and is destroyed before the base class destroys the owned
// controls. The chain pointers come from the search's results, so they are dropped before the
// search is given back.
TTarjotinTasoitaForm::~TTarjotinTasoitaForm() {
  IrrotaEditori();
  if (TVakriUpdateTimer* t = VakriUpdateTimer()) t->FreeUpdateOlio(this);
  FUpdateOlio = nullptr;
  if (FTarjotinCtrl) {
    FTarjotinCtrl->ClearAll();
    FTarjotinCtrl->SetTarjottimet(nullptr);
  }
  FKetjut.clear();
  FPopupItems.clear();
  FSaannot.clear();
  if (FTarjotinHaku)
    if (TVakriHakija* h = VakriHakija()) h->FreeHaku(this, FTarjotinHaku);
  FTarjotinHaku = nullptr;
}

// ===========================================================================
// Properties
// ===========================================================================

void TTarjotinTasoitaForm::SetKoulu(TVakriKoulu* Value) {
  // The school is merely stored and passed on here; the tray list is filled when the window is
  // first shown. It must therefore be set before showing.
  FKoulu = Value;
  FTarjottimetCtrl->SetKoulu(Value);
  FTarjotinCtrl->SetKoulu(Value);
}

void TTarjotinTasoitaForm::SetJaksoJarj(TJaksoJarj* Value) {
  FJaksoJarj = Value;
  FTarjotinCtrl->SetJaksoJarj(Value);
}

// The window takes over the responsibility for the search: HaeTarjottimet gives it back when
// another replaces it, and the destructor gives back the last one.
void TTarjotinTasoitaForm::SetTarjotinHaku(TTarjotinHaku* Value) {
  FTarjotinHaku = Value;
  FTarjotinCtrl->SetNollaaTarjotin(true);
}

TKestoMoodi TTarjotinTasoitaForm::KestoMode() const { return FTarjotinCtrl->KestoMode(); }
void TTarjotinTasoitaForm::SetKestoMode(TKestoMoodi Value) { FTarjotinCtrl->SetKestoMode(Value); }

// Before the first showing the list is still empty, so the tray is added to make it selectable.
// FormShow then rebuilds the list and keeps this selection by the tray's index. Null leaves the
// selection as it was.
void TTarjotinTasoitaForm::SetValittuTarjotin(TTarjotin* Tarjotin) {
  if (!Tarjotin) return;
  if (FTarjottimetCtrl->Oliot()->IndexOf(static_cast<TObject*>(Tarjotin)) < 0) FTarjottimetCtrl->AddOlio(Tarjotin);
  TSafeTList l;
  l.Add(static_cast<TObject*>(Tarjotin));
  FTarjottimetCtrl->SetValitutOliot(&l);
}

TTarjotinItem* TTarjotinTasoitaForm::ItemOf(const TPalkki* Palkki) const {
  if (!Palkki) return nullptr;
  for (int i = 0; i < FTarjotinCtrl->DragItemCount(); ++i)
    if (FTarjotinCtrl->DragItem(i)->Palkki() == Palkki) return FTarjotinCtrl->DragItem(i);
  return nullptr;
}

std::vector<TTarjotin*> TTarjotinTasoitaForm::ValitutTarjottimet() const {
  // In the list's order.
  std::vector<TTarjotin*> tulos;
  TSafeTList* rivit = FTarjottimetCtrl->Oliot();
  TSafeTList* valitut = FTarjottimetCtrl->ValitutOliot();
  for (int i = 0; i < rivit->Count(); ++i)
    if (valitut->IndexOf(rivit->Items(i)) >= 0)
      if (auto* t = dynamic_cast<TTarjotin*>(static_cast<TObject*>(rivit->Items(i)))) tulos.push_back(t);
  return tulos;
}

// ===========================================================================
// Show and close
// ===========================================================================

void TTarjotinTasoitaForm::DoShow() {
  // The content is built before the base class runs its own show handling, so whatever that
  // triggers meets a filled window.
  FormShow();
  TForm::DoShow();
}

void TTarjotinTasoitaForm::FormShow() {
  SetCaption(LocText(2559, QStringLiteral("Kurssitarjottimen ryhmäkokojen tasoitus")));
  MenuToiminnot->SetCaption(LocText(12, QStringLiteral("Toiminnot")));
  MenuNayta->SetCaption(LocText(18, QStringLiteral("Näytä")));
  MenuTulosteet->SetCaption(LocText(16, QStringLiteral("Tulosteet")));
  MenuSulje->SetCaption(LocText(4, QStringLiteral("Sulje")));
  MenuNaytaOpe->SetCaption(LocText(3561, QStringLiteral("Ryhmän opettaja")));
  MenuNaytaKoko->SetCaption(LocText(2553, QStringLiteral("Ryhmän opiskelijamäärä")));
  MenuNaytaTaulukkona->SetCaption(LocText(6607, QStringLiteral("Tarjottimen ryhmät tasalevyisinä")));
  MenuTulostaTarjotin->SetCaption(LocText(28, QStringLiteral("Kurssitarjotin")));
  // The captions above are set again at each showing, but the loading below happens once. A second
  // pass would overwrite the limit edits and search the trays anew.
  if (FNaytetty) return;
  FNaytetty = true;
  TarjottimetPanel->SetWidth(FTarjottimetCtrl->SarakeWidth() + ScaleByDpi(20));
  if (FKoulu) {
    MinKoko->SetText(QString::number(FKoulu->MinRyhmaKoko()));
    MaxKoko->SetText(QString::number(FKoulu->MaxRyhmaKoko()));
  }
  // The limits have to be read before the surface is built further down, because the colouring
  // compares group sizes with them.
  LueRajat();
  if (FKoulu) {
    // One character per menu item, "1" for checked. "101" turns the teacher on, the size off and
    // the table on; a shorter string leaves the remaining items at their defaults. The order must
    // stay the same as in MenuNaytaClick, which writes the string.
    const QByteArray m = FKoulu->TasoittajaMenuStr();
    TMenuItem* menut[3] = {MenuNaytaOpe, MenuNaytaKoko, MenuNaytaTaulukkona};
    for (int i = 0; i < 3 && i < m.size(); ++i) menut[i]->SetChecked(m[i] == '1');
  }
  // The list comes first, as TarjottimetClick reads the selected trays from it to build the
  // surface.
  TaytaTarjottimet();
  PaivitaLukumaarat();
  TarjottimetClick(this);
}

// The school's trays but the course-unit ones, in the school's order; the
// checked ones stay checked.
void TTarjotinTasoitaForm::TaytaTarjottimet(const std::vector<uint32_t>* Valitut) {
  if (!FKoulu) return;
  // The selection is copied as indices before the list is cleared, because it is read from that
  // list. HandleAfterChange passes in indices saved earlier, since the tray objects may have
  // changed in between.
  std::vector<uint32_t> valitut;
  if (Valitut)
    valitut = *Valitut;
  else
    for (TTarjotin* t : ValitutTarjottimet()) valitut.push_back(t->Idx());
  FTarjottimetCtrl->Clear(0, false);
  TSafeTList l;
  for (int i = 0; i < FKoulu->Tarjottimet()->Count(); ++i) {
    auto* t = VakriOlioAs<TTarjotin>(FKoulu->Tarjottimet(), i);
    if (!t || t->OpintojaksoTarjotin()) continue;
    FTarjottimetCtrl->AddOlio(t);
    // A saved index that no longer matches a listed tray simply drops out of the selection. If a
    // rule still needs that tray, TarkistaSiirtoketju notices it later.
    if (std::find(valitut.begin(), valitut.end(), t->Idx()) != valitut.end()) l.Add(static_cast<TObject*>(t));
  }
  FTarjottimetCtrl->SetValitutOliot(&l);
}

// The window frees itself after closing, so a pointer to it must not be used after that. The
// action is set before the base class runs, which leaves a close handler the chance to change it.
void TTarjotinTasoitaForm::DoClose(TCloseAction& Action) {
  IrrotaEditori();
  Action = caFree;
  TForm::DoClose(Action);
}

// The lesson editor opened from the surface must not keep it as its
// parent control once the window is gone.
void TTarjotinTasoitaForm::IrrotaEditori() {
  // Both closing and destruction come here, since a window may be destroyed without being closed
  // first. There may be no editor at all.
  if (TEditori* e = Editori(); e && FTarjotinCtrl) e->CheckParentCtrl(FTarjotinCtrl);
}

// ===========================================================================
// Limits
// ===========================================================================

void TTarjotinTasoitaForm::LueRajat() {
  // Zero switches a limit off and leaves its edit white. An active limit gives the edit the same
  // colour Varita uses for the bars that break it, so the edits also work as the legend.
  FRyhmaMin = RajaArvo(MinKoko);
  FRyhmaMax = RajaArvo(MaxKoko);
  MinKoko->SetColor(FRyhmaMin > 0 ? VakriVarit().clTarjotinRyhmaMin : clWhite);
  MaxKoko->SetColor(FRyhmaMax > 0 ? VakriVarit().clTarjotinRyhmaMax : clWhite);
}

void TTarjotinTasoitaForm::TallennaRajat() {
  if (!FKoulu) return;
  // An empty or unreadable edit means no limit, as the window reads it.
  const int32_t mini = RajaArvo(MinKoko);
  const int32_t maksi = RajaArvo(MaxKoko);
  // Leaving an edit runs this method even when nothing was typed, so equal values end here without
  // a server call. The reread still matters: it brings the stored limits and the colours in line
  // with the edits.
  if (mini == FKoulu->MinRyhmaKoko() && maksi == FKoulu->MaxRyhmaKoko()) {
    LueRajat();
    return;
  }
  TVakriMuutos m;
  // Both limits travel in one change record addressed to the school, so they are accepted or
  // refused together.
  m.SetMuutosIdx(FKoulu->Idx());
  m.AddMuutos(KenttaMinKoko, IntToRawStr(mini));
  m.AddMuutos(KenttaMaxKoko, IntToRawStr(maksi));
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk) return;
  const bool ok = talk->SaveMuutokset(FKoulu->KouluId(), m.MuutosBuf());
  // The refusal text is fetched before the update call, which could replace the last reply.
  const QString syy = ok ? QString() : KiellonTeksti();
  VakriUpdateNow();
  if (!ok) {
    // The edits show the limits the school still has.
    MinKoko->SetText(QString::number(FKoulu->MinRyhmaKoko()));
    MaxKoko->SetText(QString::number(FKoulu->MaxRyhmaKoko()));
    const QString otsikko = LocText(3967, QStringLiteral("Tallennus epäonnistui"));
    ShowOptionMessage(syy.isEmpty() ? otsikko : syy, otsikko, nullptr, 0, false, 32515, this);
  }
  // By now the edits hold either the accepted values or the school's old ones, so the reread gives
  // Varita limits that match the school in both cases.
  LueRajat();
  Varita();
}

void TTarjotinTasoitaForm::RajaEditKeyPress(TObject*, QChar& Key) {
  // Enter is left for the key-down handler. Digits and backspace (8) pass, and any other character
  // is dropped by zeroing the key. Text that arrives without typing is not filtered here; RajaArvo
  // deals with it when the edit is read.
  if (Key == QChar(13)) return;
  if (!Key.isDigit() && Key != QChar(8)) Key = QChar(0);
}

void TTarjotinTasoitaForm::RajaEditKeyDown(TObject*, TVirtualKey& Key, TShiftState) {
  if (Key == VK_RETURN) {
    // Zeroing the key marks Enter as handled, so it goes no further.
    Key = 0;
    TallennaRajat();
  }
}

void TTarjotinTasoitaForm::FilterKeyDown(TObject* Sender, TVirtualKey& Key, TShiftState) {
  if (Key == VK_RETURN) {
    Key = 0;
    TeeRajausClick(Sender);
  }
}

// ===========================================================================
// Trays and the surface
// ===========================================================================

void TTarjotinTasoitaForm::TarjottimetClick(TObject*) {
  // A new selection may leave out trays the chain still uses. If the chain uses A and B and the
  // user now has A and C selected, the missing set is B; a reply of 0 or more selects A, B and C.
  // After a negative reply the selection stays, the check further down fails and the chain is
  // emptied.
  if (!FSaannot.empty()) {
    // A set, because several rules may refer to the same tray, and source and destination may
    // share one.
    std::set<TTarjotin*> puuttuvat;
    const std::vector<TTarjotin*> valitut = ValitutTarjottimet();
    for (const auto& s : FSaannot)
      for (TTarjotin* t : {s->SourceTarjotin(), s->DestTarjotin()})
        if (t && std::find(valitut.begin(), valitut.end(), t) == valitut.end()) puuttuvat.insert(t);
    if (!puuttuvat.empty()) {
      const int r = OptionRequest(
          LocText(2552, QStringLiteral("Kaikkia siirtoketjuun kuuluvia tarjottimia ei ole valittuna.#13#10Haluatko "
                                       "säilyttää siirtoketjun ja valita puuttuvat tarjottimet?"))
              .replace(QStringLiteral("#13#10"), QStringLiteral("\r\n")),
          LocText(2551, QStringLiteral("Siirtoketju kesken")), nullptr, 0, rqYesNo, false, 32514, this);
      if (r >= 0) {
        TSafeTList l;
        TSafeTList* rivit = FTarjottimetCtrl->Oliot();
        for (int i = 0; i < rivit->Count(); ++i) {
          auto* t = dynamic_cast<TTarjotin*>(static_cast<TObject*>(rivit->Items(i)));
          if (t && (std::find(valitut.begin(), valitut.end(), t) != valitut.end() || puuttuvat.count(t) > 0))
            l.Add(rivit->Items(i));
        }
        FTarjottimetCtrl->SetValitutOliot(&l);
        FTarjottimetCtrl->Invalidate();
      }
    }
  }
  // The chain is checked before the surface is rebuilt, so that the rebuild does not mark the bars
  // of a chain that no longer holds.
  if (!TarkistaSiirtoketju()) KatkaiseKetju();
  HaeTarjottimet();
}

void TTarjotinTasoitaForm::KatkaiseKetju() {
  // The text carries its line break as the characters #13#10. They are replaced after the lookup,
  // so the break works in whichever text the lookup returns.
  ShowOptionMessage(LocText(2558, QStringLiteral("Siirtoketjuun kuuluvaan ryhmään on tullut muutoksia.#13#10"
                                                 "Siirtoketju tyhjätään."))
                        .replace(QStringLiteral("#13#10"), QStringLiteral("\r\n")),
                    LocText(2557, QStringLiteral("Virhe siirtoketjussa")), nullptr, 0, false, 32515, this);
  TyhjennaClick(this);
}

// A chain holds when both bars of each rule are found, their trays are selected, and each later
// rule starts in the bar chain where the one before ended. Rules 10 to 25 and 27 to 31 fit
// together if bars 25 and 27 have the same first bar. An empty chain holds. Group memberships are
// not examined here.
bool TTarjotinTasoitaForm::TarkistaSiirtoketju() {
  const std::vector<TTarjotin*> valitut = ValitutTarjottimet();
  auto valittu = [&](TTarjotin* t) { return t && std::find(valitut.begin(), valitut.end(), t) != valitut.end(); };
  TPalkki* edellinen = nullptr;
  for (size_t i = 0; i < FSaannot.size(); ++i) {
    const TTarjotinSaanto* s = FSaannot[i].get();
    if (!s->Source() || !s->Dest()) return false;
    if (!valittu(s->SourceTarjotin()) || !valittu(s->DestTarjotin())) return false;
    if (i > 0 && s->SourceKetju() != edellinen) return false;
    edellinen = s->DestKetju();
  }
  return true;
}

// The chain and candidate lists point into the old search and the old surface items, so they are
// emptied before either is replaced.
void TTarjotinTasoitaForm::HaeTarjottimet() {
  FKetjut.clear();
  FPopupItems.clear();
  TVakriHakija* h = VakriHakija();
  TTarjotinHaku* uusi = nullptr;
  if (h && FKoulu) {
    TSafeTList l;
    for (TTarjotin* t : ValitutTarjottimet()) l.Add(VakriItem(t));
    uusi = h->AddTarjotinHaku(this, FKoulu, QByteArray(), OlioListaIdxBuf(&l), true);
  }
  // Getting the held search back means it has been requested twice, so one request is returned and
  // the single release in the destructor stays in balance. Otherwise the old search is released,
  // after the new one has been obtained.
  if (uusi && uusi == FTarjotinHaku) {
    h->FreeHaku(this, uusi);
  } else {
    if (FTarjotinHaku && h) h->FreeHaku(this, FTarjotinHaku);
    FTarjotinHaku = uusi;
  }
  if (FTarjotinHaku)
    for (int i = 0; i < FTarjotinHaku->Tulokset()->Count(); ++i) {
      // Results without an original bar, without a tray or without a number are left out of the
      // surface.
      auto* k = static_cast<TPalkkiKetju*>(FTarjotinHaku->Tulokset()->Items(i));
      TPalkki* p = k ? k->OrigPalkki() : nullptr;
      if (p && p->Tarjotin() && !p->JohtoNumero().isEmpty()) FKetjut.push_back(k);
    }
  RakennaTarjotin();
}

// Exclusion is tested first, so a text matched by both lists is rejected. With no inclusion
// patterns the text is accepted but Osuma stays false; that difference lets the caller show
// everything without marking everything as found.
bool TTarjotinTasoitaForm::SopiiFilttereihin(const QString& Teksti, bool& Osuma) const {
  Osuma = false;
  const QString t = Teksti.toLower();
  if (FNotFiltterit)
    for (int i = 0; i < FNotFiltterit->Count(); ++i)
      if (WildcardMatch(t, FNotFiltterit->Strings(i))) return false;
  if (!FFiltterit || FFiltterit->Count() == 0) return true;
  for (int i = 0; i < FFiltterit->Count(); ++i)
    if (WildcardMatch(t, FFiltterit->Strings(i))) {
      Osuma = true;
      return true;
    }
  return false;
}

// The selection is remembered as a bar, because the surface items are thrown away and made again.
// While a model change is being handled, the saved index takes precedence and is looked up in the
// renewed school.
void TTarjotinTasoitaForm::RakennaTarjotin() {
  TTarjotinItem* ennen = FTarjotinCtrl->SelectedItem();
  TPalkki* valittu = ennen ? ennen->Palkki() : nullptr;
  if (FTempSelected) valittu = FKoulu ? FKoulu->FindPalkki(FTempSelected) : nullptr;
  // The candidates are pointers to surface items and must go before the surface is cleared.
  FPopupItems.clear();
  FTarjotinCtrl->Clear();
  FTarjotinCtrl->NaytaOpe = MenuNaytaOpe->Checked();
  FTarjotinCtrl->NaytaLk = MenuNaytaKoko->Checked();
  FTarjotinCtrl->NaytaTaulukko = MenuNaytaTaulukkona->Checked();
  // The surface reads the list; the window keeps it.
  FTarjotinLista->Clear();
  for (TTarjotin* t : ValitutTarjottimet()) FTarjotinLista->Add(VakriItem(t));
  FTarjotinCtrl->SetTarjottimet(FTarjotinLista.get());
  // The patterns are parsed at each build, so the text standing in the edits takes effect with the
  // next rebuild, whatever caused it.
  ParseSearchPatterns(FilterEdit->Text(), FFiltterit, true);
  ParseSearchPatterns(NotFilterEdit->Text(), FNotFiltterit, true);
  std::set<uint32_t> saantoPalkit;
  for (const auto& s : FSaannot) {
    saantoPalkit.insert(s->SourceIdx);
    saantoPalkit.insert(s->DestIdx);
  }
  TTarjotinItem* uusiValittu = nullptr;
  for (TPalkkiKetju* k : FKetjut) {
    TPalkki* paa = k->OrigPalkki();
    bool osuma = false;
    // The caption of the first bar decides for the whole chain: either the chain is shown or none
    // of its bars are.
    if (!paa || !SopiiFilttereihin(paa->Caption(), osuma)) continue;
    // The walk ends at the chain's end or at the first bar that has no tray.
    for (TPalkki* p = paa; p && p->Tarjotin(); p = p->KetjuNext) {
      auto* i = new TTarjotinTasoitusItem(FTarjotinCtrl);
      i->SetPalkki(p);
      // The chain is attached to the item of its first bar alone; the other items carry just their
      // own bar.
      if (p == paa) i->SetKetju(k);
      i->SetVvt(k->TarjotinKesto(p->Jakso()));
      i->Select(false);
      // Here the bar's own caption is tested, and the return value is ignored on purpose. The hit
      // flag tells which bars of a shown chain match the search themselves.
      bool yksi = false;
      SopiiFilttereihin(p->SingleCaption(), yksi);
      i->SetHaettava(yksi);
      i->SetLukittu(p->Ryhma() && p->Ryhma()->Lukittu());
      i->SetTasoitettava(saantoPalkit.count(p->Idx()) > 0);
      i->SetColor(clBlack);
      i->Init();
      FTarjotinCtrl->AddDragItem(i);
      if (p == valittu) uusiValittu = i;
    }
  }
  if (uusiValittu) {
    uusiValittu->Select(true);
    // The select handler is detached while the old selection is put back. Otherwise the
    // restoration would act like a user's choice and could move an open lesson editor. The
    // candidates it would have filled are filled at the end of this method.
    auto edel = FTarjotinCtrl->OnSelectItem;
    FTarjotinCtrl->OnSelectItem = nullptr;
    FTarjotinCtrl->SetSelectedItem(uusiValittu);
    FTarjotinCtrl->OnSelectItem = edel;
  }
  FTarjotinCtrl->RearrangeItems(Visible());
  if (!FTarjotinCtrl->OnAfterArrangeItems) Varita();
  // This comes last, since it compares the restored selection with all the new items.
  TaytaEhdokkaat();
}

// Recolours the surface from the current limits, rules and highlighted student without rebuilding
// it. Later choices override earlier ones: size limit, dimming, membership in a rule, highlighted
// student. With a maximum of 24, a group of 27 gets the maximum colour; once its bar joins a rule
// it turns green, and if the highlighted student is in the group the selection colour wins.
void TTarjotinTasoitaForm::Varita(TObject*) {
  // The groups of each course on the surface (a group may stand in several bars).
  std::map<const TKurssi*, std::set<const TRyhma*>> kurssit;
  for (int n = 0; n < FTarjotinCtrl->DragItemCount(); ++n) {
    TPalkki* p = FTarjotinCtrl->DragItem(n)->Palkki();
    // Groups are gathered in a set so that a group standing in several bars counts once. Groups
    // left out by the filters are not on the surface and do not count.
    if (p && p->Ryhma()) kurssit[p->Ryhma()->Kurssi()].insert(p->Ryhma());
  }
  std::set<uint32_t> saantoPalkit;
  for (const auto& s : FSaannot) {
    saantoPalkit.insert(s->SourceIdx);
    saantoPalkit.insert(s->DestIdx);
  }
  // The value -1 stands for no highlighted student.
  TVakriBaseClass* korostettu =
      FHighLightOpp >= 0 && FKoulu ? FKoulu->FindOlio(static_cast<uint32_t>(FHighLightOpp), 0) : nullptr;
  for (int n = 0; n < FTarjotinCtrl->DragItemCount(); ++n) {
    auto* i = static_cast<TTarjotinTasoitusItem*>(FTarjotinCtrl->DragItem(n));
    TPalkki* p = i->Palkki();
    TRyhma* g = p ? p->Ryhma() : nullptr;
    const int32_t koko = Koko(p);
    TColor tausta = VakriVarit().clTarjotinPalkkiTausta;
    // The comparisons are strict, so a group exactly at a limit is within it: with a minimum of
    // 12, a size of 12 is normal and 11 is coloured.
    if (FRyhmaMax > 0 && koko > FRyhmaMax)
      tausta = VakriVarit().clTarjotinRyhmaMax;
    else if (FRyhmaMin > 0 && koko < FRyhmaMin)
      tausta = VakriVarit().clTarjotinRyhmaMin;
    // Dimmed bars cannot begin a useful move: they have no group, the group is locked, or the
    // course has no second group on the surface. The map lookup finds an existing entry, because
    // the first pass added each group seen here.
    bool tumma = !g || g->Lukittu() || kurssit[g->Kurssi()].size() < 2;
    // Once a chain has begun, the next move must start from where it ended. A bar stays bright
    // only if it belongs to that last bar chain and its group holds at least one student who can
    // still follow the whole chain.
    if (!tumma && FViimPalkki) {
      bool ketjunOpp = false;
      for (int o = 0; o < FKetjuOppilaat->Count() && !ketjunOpp; ++o)
        ketjunOpp = RyhmassaOpp(g, VakriOlio(FKetjuOppilaat->Items(o)));
      TPalkki* paa = Paa(p);
      tumma = !ketjunOpp || !paa || paa->Idx() != FViimPalkki;
    }
    if (tumma) tausta = ScaleColor(tausta, 85);
    // The mark is set here as well as in the rebuild, because a rule can be added or removed while
    // the surface items stay the same. SiirtoSallittu relies on it.
    i->SetTasoitettava(p && saantoPalkit.count(p->Idx()) > 0);
    if (i->Tasoitettava()) tausta = TasoitettavaVari;
    TColor teksti = clBlack;
    if (korostettu && RyhmassaOpp(g, korostettu)) {
      tausta = VakriVarit().clRyhValinta;
      teksti = clWhite;
    }
    i->SetBackColor(tausta);
    i->SetColor(teksti);
  }
  // While a chain exists, the box of the bar chain where it ends is selected and the others are
  // disabled; with no chain, none is selected or disabled.
  for (int b = 0; b < FTarjotinCtrl->KetjuBoxCount(); ++b) {
    TTarjotinKetjuBox* box = FTarjotinCtrl->KetjuBox(b);
    box->SetEnabled(true);
    const bool viimeinen = FViimPalkki && box->OrigPalkki() && box->OrigPalkki()->Idx() == FViimPalkki;
    box->SetSelected(viimeinen);
    box->SetDisabled(FViimPalkki != 0 && !viimeinen);
  }
  FTarjotinCtrl->Invalidate();
}

// ===========================================================================
// Choosing the moves
// ===========================================================================

bool TTarjotinTasoitaForm::SiirtoSallittu(TTarjotinItem* Source, TTarjotinItem* Target) const {
  if (!Source || !Target || !FTarjotinCtrl->EnableDrag) return false;
  auto* s = dynamic_cast<TTarjotinTasoitusItem*>(Source);
  auto* t = dynamic_cast<TTarjotinTasoitusItem*>(Target);
  // A bar may belong to one rule at most, on either side. LisaaSiirtoSaanto repeats this test
  // against the rules themselves.
  if ((s && s->Tasoitettava()) || (t && t->Tasoitettava())) return false;
  TRyhma* gs = Source->Palkki() ? Source->Palkki()->Ryhma() : nullptr;
  TRyhma* gt = Target->Palkki() ? Target->Palkki()->Ryhma() : nullptr;
  if (!gs || !gt || gs->Lukittu() || gt->Lukittu()) return false;
  // Comparing the groups as well as the items is needed, because one group may stand in several
  // bars and a move within it would change nothing.
  if (!Source->SamaKurssi(Target) || gs == gt) return false;
  // Only the source is tied to the end of the chain; the target may lie in any bar chain on the
  // surface.
  if (FViimPalkki) {
    TPalkki* paa = Paa(Source->Palkki());
    if (!paa || paa->Idx() != FViimPalkki) return false;
  }
  return true;
}

void TTarjotinTasoitaForm::TarjotinMouseMove(TObject*, TShiftState, int X, int Y) {
  // This decides whether a drag may begin from the item under the mouse.
  // The surface also calls it during a drag over each accepted target, and
  // a target outside the last bar would switch dragging off and refuse the
  // drop; there the drag-over's own check decides.
  if (FTarjotinCtrl->Dragging()) return;
  TTarjotinItem* i = FTarjotinCtrl->ItemAt(X, Y);
  if (!i) return;
  auto* t = dynamic_cast<TTarjotinTasoitusItem*>(i);
  TPalkki* paa = Paa(i->Palkki());
  // Over empty space the method has already returned, so the flag keeps its value from the last
  // item passed. SiirtoSallittu reads the same flag, which means it also affects the targets
  // offered in the popup menu.
  FTarjotinCtrl->EnableDrag = !(t && t->Tasoitettava()) && !Suljettu() &&
                              (!FViimPalkki || (paa && paa->Idx() == FViimPalkki));
}

void TTarjotinTasoitaForm::TarjotinDragOver(TObject*, TObject*, int X, int Y, TDragState, bool& Accept) {
  Accept = SiirtoSallittu(FTarjotinCtrl->SelectedItem(), FTarjotinCtrl->ItemAt(X, Y));
}

void TTarjotinTasoitaForm::TarjotinDragDrop(TObject*, TObject*, int X, int Y) {
  TTarjotinItem* s = FTarjotinCtrl->SelectedItem();
  TTarjotinItem* t = FTarjotinCtrl->ItemAt(X, Y);
  // Course and lock were judged during the drag-over. LisaaSiirtoSaanto checks the continuity of
  // the chain and repeated bars once more, so a drop may still end without a new rule.
  if (s && t && s->Palkki() && t->Palkki()) LisaaSiirtoSaanto(s->Palkki(), t->Palkki(), true);
}

// Highlights the bars that share the selected bar's course and collects the permitted targets for
// the popup menu. The list holds pointers to surface items, so it is valid only until the surface
// is next cleared.
void TTarjotinTasoitaForm::TaytaEhdokkaat() {
  FPopupItems.clear();
  TTarjotinItem* valittu = FTarjotinCtrl->SelectedItem();
  for (int n = 0; n < FTarjotinCtrl->DragItemCount(); ++n) FTarjotinCtrl->DragItem(n)->SetHighLight(false);
  if (!valittu) return;
  std::set<TRyhma*> listatut;
  bool samoja = false;
  for (int n = 0; n < FTarjotinCtrl->DragItemCount(); ++n) {
    TTarjotinItem* i = FTarjotinCtrl->DragItem(n);
    if (i == valittu || !i->SamaKurssi(valittu)) continue;
    samoja = true;
    i->SetHighLight(true);
    TRyhma* g = i->Palkki() ? i->Palkki()->Ryhma() : nullptr;
    // One entry per group is enough, and the first permitted bar in surface order represents it.
    // The permission test comes first, so a refused bar does not use up its group's place when a
    // later bar of the same group would do.
    if (SiirtoSallittu(valittu, i) && listatut.insert(g).second) FPopupItems.push_back(i);
  }
  // The selected bar is highlighted only when the surface has another bar of the same course.
  valittu->SetHighLight(samoja);
}

void TTarjotinTasoitaForm::TarjotinSelectItem(TObject*) {
  TaytaEhdokkaat();
  TTarjotinItem* i = FTarjotinCtrl->SelectedItem();
  // Selecting a bar moves an existing lesson editor to it but does not open one. The focus
  // condition limits this to selections made while the surface is in use.
  if (i && i->Palkki() && FTarjotinCtrl->Focused() && Editori())
    AvaaEditori(FKoulu, i->Palkki(), FTarjotinCtrl, i->Palkki()->Idx(), i->Palkki()->Jakso(), nullptr);
  FTarjotinCtrl->Invalidate();
}

void TTarjotinTasoitaForm::PopupMenuPopup(TObject*) {
  // The old targets are taken out of the submenu and then deleted, as removing an item does not
  // free it.
  while (FPopupLisaaKetjuun->Count() > 0) {
    TMenuItem* m = FPopupLisaaKetjuun->Items(0);
    FPopupLisaaKetjuun->Remove(m);
    delete m;
  }
  // The tray's name is shown only when several trays are selected and the number alone could be
  // ambiguous.
  const bool monta = ValitutTarjottimet().size() > 1;
  for (TTarjotinItem* i : FPopupItems) {
    TPalkki* p = i->Palkki();
    TPalkki* paa = Paa(p);
    const int32_t koko = Koko(p);
    // The mark shows which side of the limits the target is on: with limits 12 and 24, a size of 9
    // gets a minus, 30 a plus and 18 nothing.
    QString merkki;
    if (FRyhmaMin > 0 && koko < FRyhmaMin)
      merkki = QStringLiteral("-");
    else if (FRyhmaMax > 0 && koko > FRyhmaMax)
      merkki = QStringLiteral("+");
    const QString tarjotin = monta && paa && paa->Tarjotin() ? paa->Tarjotin()->Caption() + QStringLiteral("   ") : QString();
    auto* m = new TVakriMenuItem(this);
    // With one tray selected, number 3, caption "X.2" and nine students below the minimum give "3:
    // X.2  (9)  -".
    m->SetCaption(Format(QStringLiteral("%s%s: %s  (%d)  %s"),
                         {tarjotin, paa ? paa->JohtoNumero() : QString(), p->SingleCaption(), koko, merkki}));
    // The entry keeps the bar's index and not the surface item, so a rebuild between opening the
    // menu and the click does no harm.
    m->SetIdx(p->Idx());
    m->OnClick = [this](TObject* S) { PopupLisaaClick(S); };
    FPopupLisaaKetjuun->Add(m);
  }
  FPopupLisaaKetjuun->SetEnabled(FPopupLisaaKetjuun->Count() > 0);
  const bool valittu = FTarjotinCtrl->SelectedItem() != nullptr;
  FPopupNaytaOpp->SetEnabled(valittu);
  FpopupOminaisuudet->SetEnabled(valittu);
  TTarjotinAlueBox* alue = FTarjotinCtrl->SelectedAlueBox();
  const bool piilossa = alue && FTarjotinCtrl->IsHiddenAlueBox(alue);
  FPopupPiilota->SetCaption(piilossa ? LocText(246, QStringLiteral("Avaa")) : LocText(191, QStringLiteral("Piilota")));
  FPopupPiilotaKaikki->SetCaption(piilossa ? LocText(10497, QStringLiteral("Avaa kaikki"))
                                           : LocText(1041, QStringLiteral("Piilota kaikki")));
  // The tag carries the action to PopupPiilotaClick: 2 hides and 1 opens. It must be set together
  // with the captions, or the entry would do something other than its text says.
  FPopupPiilota->SetTag(piilossa ? 1 : 2);
  FPopupPiilotaKaikki->SetTag(piilossa ? 1 : 2);
  FPopupPiilota->SetEnabled(alue != nullptr);
  FTarjotinCtrl->RearrangeItems(true);
}

void TTarjotinTasoitaForm::PopupLisaaClick(TObject* Sender) {
  auto* m = dynamic_cast<TVakriMenuItem*>(Sender);
  TTarjotinItem* s = FTarjotinCtrl->SelectedItem();
  if (!m || !s || !s->Palkki() || !FKoulu) return;
  // If the bar has disappeared since the menu was opened, the lookup gives null and no rule is
  // made.
  if (TPalkki* d = FKoulu->FindPalkki(m->Idx())) LisaaSiirtoSaanto(s->Palkki(), d, true);
}

void TTarjotinTasoitaForm::PopupPiilotaClick(TObject* Sender) {
  auto* m = dynamic_cast<TMenuItem*>(Sender);
  // A null area stands for all areas. The single-area entry must therefore stop when nothing is
  // selected, or it would act on the whole surface.
  TTarjotinAlueBox* a = Sender == FPopupPiilotaKaikki ? nullptr : FTarjotinCtrl->SelectedAlueBox();
  if (Sender != FPopupPiilotaKaikki && !a) return;
  FTarjotinCtrl->HideAlueBox(a, m && m->Tag() == 2);
}

void TTarjotinTasoitaForm::PopupNaytaOppClick(TObject*) {
  if (TTarjotinItem* i = FTarjotinCtrl->SelectedItem(); i && i->Palkki())
    NaytaOpiskelijat(FKoulu, i->Palkki(), naytaRyhmanOpp);
}

void TTarjotinTasoitaForm::PopupOminaisuudetClick(TObject*) {
  if (TTarjotinItem* i = FTarjotinCtrl->SelectedItem(); i && i->Palkki())
    AvaaEditori(FKoulu, i->Palkki(), FTarjotinCtrl, i->Palkki()->Idx(), i->Palkki()->Jakso(), nullptr);
}

// Adds one rule at the end of the chain and keeps the rule vector, the visible rows and the
// end-of-chain index in step. Null bars are ignored, which lets a replay skip a rule whose bar has
// gone.
void TTarjotinTasoitaForm::LisaaSiirtoSaanto(TPalkki* Source, TPalkki* Dest, bool Recompute) {
  if (!Source || !Dest) return;
  TPalkki* lahtoPaa = Paa(Source);
  // An end index of 0 means no chain yet, and the first rule may then start anywhere. Later ones
  // must start from any bar in the chain where the last move ended; anything else is refused with
  // a message.
  if (FViimPalkki && (!lahtoPaa || lahtoPaa->Idx() != FViimPalkki)) {
    ShowOptionMessage(LocText(2556, QStringLiteral("Siirtoketjua on jatkettava palkista, johon edellinen siirto päättyi.")),
                      LocText(3992, QStringLiteral("Siirtoketju katkesi")), nullptr, 0, false, 32516, this);
    return;
  }
  // A bar already used on either side of any rule is turned away silently. This stops the chain
  // from returning to a bar it has visited.
  for (const auto& s : FSaannot)
    if (s->SourceIdx == Source->Idx() || s->DestIdx == Source->Idx() || s->SourceIdx == Dest->Idx() ||
        s->DestIdx == Dest->Idx())
      return;
  auto s = std::make_unique<TTarjotinSaanto>();
  s->Koulu = FKoulu;
  s->SourceIdx = Source->Idx();
  s->DestIdx = Dest->Idx();
  FSaannot.push_back(std::move(s));
  TPalkki* kohdePaa = Paa(Dest);
  // The first bar of the destination's chain is stored, not the destination itself, so the next
  // move may leave from any bar of that chain.
  FViimPalkki = kohdePaa ? kohdePaa->Idx() : 0;
  if (FSaannot.size() == 1) FAlkuPalkki = lahtoPaa ? lahtoPaa->Idx() : 0;
  TListItem* rivi = SiirtoSaannot->Items()->Add();
  rivi->SetCaption(PalkinTeksti(Source));
  rivi->SubItems()->Add(QStringLiteral("-->"));
  rivi->SubItems()->Add(PalkinTeksti(Dest));
  // When several rules are replayed in a row, the calculation and repainting are left to the last
  // one, since intermediate results would be thrown away.
  if (Recompute) {
    LaskeKetjunOpiskelijat();
    Varita();
    TaytaEhdokkaat();
    TaytaOpiskelijat();
  }
  PaivitaPainikkeet();
}

// Finds the students who can make every move: those who belong to the source group of each rule,
// because the transfer sends the same students through the whole chain. If the first source group
// has students 1, 2, 3 and 4 and the second has 2, 4 and 5, the result is 2 and 4.
void TTarjotinTasoitaForm::LaskeKetjunOpiskelijat() {
  FKetjuOppilaat->Clear();
  for (size_t n = 0; n < FSaannot.size(); ++n) {
    TPalkki* p = FSaannot[n]->Source();
    TRyhma* g = p ? p->Ryhma() : nullptr;
    if (!g) {
      // If one source group cannot be found, no student is offered at all, rather than a list
      // based on part of the chain.
      FKetjuOppilaat->Clear();
      return;
    }
    if (n == 0) {
      // The caller owns the list returned here, hence the smart pointer.
      std::unique_ptr<TSafeTList> opp(g->GetOppilaat());
      for (int i = 0; i < opp->Count(); ++i) FKetjuOppilaat->Add(opp->Items(i));
      continue;
    }
    // Going backwards keeps the indices of the unvisited students valid after a deletion.
    for (int i = FKetjuOppilaat->Count() - 1; i >= 0; --i)
      if (!RyhmassaOpp(g, VakriOlio(FKetjuOppilaat->Items(i)))) FKetjuOppilaat->Delete(i);
  }
}

void TTarjotinTasoitaForm::TaytaOpiskelijat() {
  std::vector<TVakriBaseClass*> ehdokkaat;
  TPalkki* viim = FViimPalkki && FKoulu ? FKoulu->FindPalkki(FViimPalkki) : nullptr;
  for (int i = 0; i < FKetjuOppilaat->Count(); ++i) {
    TVakriBaseClass* o = VakriOlio(FKetjuOppilaat->Items(i));
    // A student who already has a group in any bar of the chain's final bar chain is left out. The
    // stored end is the first bar, so following the links covers the entire chain. The test is
    // skipped when Suljettu() holds.
    bool estetty = false;
    if (!Suljettu() && viim)
      for (TPalkki* p = viim; p && !estetty; p = p->KetjuNext) estetty = RyhmassaOpp(p->Ryhma(), o);
    if (!estetty) ehdokkaat.push_back(o);
  }
  // The list is refilled only if its set of students has changed. Equal counts and a match for
  // each row mean the same students, and leaving the rows alone then preserves the user's
  // selection.
  bool sama = static_cast<int>(ehdokkaat.size()) == OppLista->Count();
  for (int i = 0; sama && i < OppLista->Count(); ++i) {
    TNumListBoxItem* t = OppLista->GetTunniste(i);
    sama = std::find_if(ehdokkaat.begin(), ehdokkaat.end(), [&](TVakriBaseClass* o) {
             return static_cast<int32_t>(o->Idx()) == t->Num;
           }) != ehdokkaat.end();
  }
  if (ehdokkaat.empty() || !sama) {
    if (FKoulu)
      std::sort(ehdokkaat.begin(), ehdokkaat.end(), [this](TVakriBaseClass* a, TVakriBaseClass* b) {
        return FKoulu->CompareLongCaption(VakriItem(a), VakriItem(b)) < 0;
      });
    OppLista->Clear();
    for (TVakriBaseClass* o : ehdokkaat) OppLista->AddItem(o->LongCaption(), static_cast<int32_t>(o->Idx()));
  }
  PaivitaPainikkeet();
  PaivitaLukumaarat();
}

void TTarjotinTasoitaForm::PaivitaLukumaarat() {
  if (OppLista->Count() == 0) {
    Lukumaarat->SetCaption(QString());
    return;
  }
  // Shown as selected/total, for example "2/15". The lower bound of 0 is there because a list box
  // can report a negative selection count.
  Lukumaarat->SetCaption(Format(QStringLiteral("%d/%d"), {std::max(0, OppLista->SelCount()), OppLista->Count()}));
}

void TTarjotinTasoitaForm::PaivitaPainikkeet() {
  const bool rivit = SiirtoSaannot->Items()->Count() > 0;
  Tyhjenna->SetEnabled(rivit);
  Peruuta->SetEnabled(rivit);
  // The transfer needs a current row as well as a filled list, so resetting the item index also
  // disables the button at the next refresh.
  Siirra->SetEnabled(OppLista->Count() > 0 && OppLista->ItemIndex() >= 0);
}

void TTarjotinTasoitaForm::OppListaDrawItem(TWinControl*, int Index, const TRect& Rect, TOwnerDrawState State) {
  TCanvas* c = OppLista->Canvas();
  TNumListBoxItem* t = OppLista->GetTunniste(Index);
  // The rows store the student's index as a signed number, so it is cast back for the lookup. A
  // student no longer found is still drawn, in the ordinary colours.
  TVakriBaseClass* o = t && FKoulu ? FKoulu->FindOlio(static_cast<uint32_t>(t->Num), 0) : nullptr;
  auto* opp = dynamic_cast<TOppilas*>(o);
  const bool valittu = State.Contains(odSelected);
  TColor tausta = clWhite;
  TColor teksti = clBlack;
  // Students for whom IsUlkopuolinen() holds have a colour of their own: it is the text colour
  // normally and becomes the background when the row is selected, so they stand out in both
  // states.
  if (opp && opp->IsUlkopuolinen()) {
    if (valittu) {
      tausta = VakriVarit().clRyhEiKohdeText;
      teksti = clWhite;
    } else {
      teksti = VakriVarit().clRyhEiKohdeText;
    }
  } else if (valittu) {
    tausta = VakriVarit().clRyhValinta;
    teksti = clWhite;
  }
  c->Brush()->SetColor(tausta);
  c->FillRect(Rect);
  c->Font()->SetColor(teksti);
  c->TextOut(Rect.Left + 2, Rect.Top, OppLista->Items()->Strings(Index));
}

void TTarjotinTasoitaForm::OppListaClick(TObject*) {
  PaivitaPainikkeet();
  // A student is highlighted only when the check box is on and exactly one row is selected;
  // otherwise the reset value stands. It has to be settled before Varita, which reads it.
  FHighLightOpp = -1;
  if (NaytaValinnat->Checked() && OppLista->SelCount() == 1)
    for (int i = 0; i < OppLista->Count(); ++i)
      if (OppLista->Selected(i)) FHighLightOpp = OppLista->GetNum(i);
  Varita();
  PaivitaLukumaarat();
}

// ===========================================================================
// The transfer
// ===========================================================================

bool TTarjotinTasoitaForm::LahetaSiirrot(const QByteArray& Oppilaat) {
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk || !FKoulu) return false;
  const uint32_t koulu = FKoulu->KouluId();
  // Finished moves are noted as group indices and not as pointers, because the update after each
  // move may renew the objects.
  struct TTehty {
    uint32_t Lahde;
    uint32_t Kohde;
  };
  std::vector<TTehty> tehdyt;
  QString syy;
  bool kesken = false;
  for (const auto& s : FSaannot) {
    // The bars are looked up again in each round, after the previous round's update. If either
    // group is missing, the loop stops with no refusal text and the message falls back to its
    // title.
    TPalkki* lahde = s->Source();
    TPalkki* kohde = s->Dest();
    TRyhma* gl = lahde ? lahde->Ryhma() : nullptr;
    TRyhma* gk = kohde ? kohde->Ryhma() : nullptr;
    if (!gl || !gk) {
      kesken = true;
      break;
    }
    if (!talk->DelRyhmaValintoja(koulu, gl->Idx(), Oppilaat, false, 0)) {
      // A refused removal has changed nothing for this move, so there is nothing of its own to put
      // back; the earlier moves are undone below.
      syy = KiellonTeksti();
      kesken = true;
      break;
    }
    if (!talk->AddRyhmaValintoja(koulu, gk->Idx(), Oppilaat, 0)) {
      // The reason is saved before the restoring call, whose reply would take its place.
      syy = KiellonTeksti();
      // What this move removed goes back first.
      talk->AddRyhmaValintoja(koulu, gl->Idx(), Oppilaat, 0);
      kesken = true;
      break;
    }
    // A move is noted only when both halves have succeeded, so the undoing touches complete moves
    // alone.
    tehdyt.push_back({gl->Idx(), gk->Idx()});
    VakriUpdateNow();
  }
  // Undoing works backwards: if A to B and B to C succeeded and the third move failed, the
  // students first go from C to B and then from B to A. A student group is added back only where
  // the removal succeeded.
  if (!kesken) return true;
  // The moves made are undone, last first, so no student is left between groups.
  for (auto it = tehdyt.rbegin(); it != tehdyt.rend(); ++it)
    if (talk->DelRyhmaValintoja(koulu, it->Kohde, Oppilaat, false, 0))
      talk->AddRyhmaValintoja(koulu, it->Lahde, Oppilaat, 0);
  VakriUpdateNow();
  const QString otsikko = LocText(3967, QStringLiteral("Tallennus epäonnistui"));
  ShowOptionMessage(syy.isEmpty() ? otsikko : syy, otsikko, nullptr, 0, false, 32515, this);
  return false;
}

// Sends the selected students through the chain and then removes their rows. The numbers and the
// objects are collected separately: the objects are needed for the check and the message, the
// numbers for finding the rows afterwards.
void TTarjotinTasoitaForm::SiirraClick(TObject*) {
  std::vector<int32_t> valitut;
  std::vector<TVakriBaseClass*> oppilaat;
  for (int i = OppLista->Count() - 1; i >= 0; --i)
    if (OppLista->Selected(i)) {
      valitut.push_back(OppLista->GetNum(i));
      if (TVakriBaseClass* o = FKoulu ? FKoulu->FindOlio(static_cast<uint32_t>(OppLista->GetNum(i)), 0) : nullptr)
        oppilaat.push_back(o);
    }
  OppLista->SetItemIndex(-1);
  FHighLightOpp = -1;
  if (oppilaat.empty() || FSaannot.empty()) return;
  TVakriHiljaa hiljaa;
  if (!Suljettu()) {
    // The choices are checked against the last group of the chain, and a negative result stops the
    // transfer before anything is sent.
    TPalkki* kohde = FSaannot.back()->Dest();
    if (!kohde || !kohde->Ryhma() || !TarkistaRyhmaValinnat(kohde->Ryhma(), oppilaat)) return;
  }
  QByteArray buf;
  // The indices are packed into one buffer before the first server call, so the student objects
  // are not needed while the moves are being made.
  for (TVakriBaseClass* o : oppilaat) buf += OlioIdxBuf(o);
  if (!LahetaSiirrot(buf)) return;
  // Rows are searched by number, since deleting one shifts the others and the list may have been
  // refilled during the transfer. A row that is already gone is skipped.
  for (int32_t n : valitut)
    if (const int i = OppLista->FindIndex(n); i >= 0) OppLista->DelItem(i);
  PaivitaPainikkeet();
  PaivitaLukumaarat();
}

// Packs the chain into 8 bytes per rule, 4 for the source index and 4 for the destination, so
// three rules take 24 bytes. The undo button and the change handlers read it back in the same
// steps.
QByteArray TTarjotinTasoitaForm::SaannotBuf() const {
  QByteArray b;
  for (const auto& s : FSaannot) b += CardinalToRaw(s->SourceIdx) + CardinalToRaw(s->DestIdx);
  return b;
}

void TTarjotinTasoitaForm::PeruutaClick(TObject*) {
  if (FSaannot.size() <= 1) {
    TyhjennaClick(this);
    return;
  }
  // The buffer is taken before the chain is cleared. Of three rules the first 16 bytes remain, and
  // replaying them also moves the end of the chain back to the second rule's destination.
  const QByteArray b = SaannotBuf().left((static_cast<int>(FSaannot.size()) - 1) * 8);
  TyhjennaKetju();
  for (int i = 0; i + 8 <= b.size(); i += 8) {
    TPalkki* s = FKoulu->FindPalkki(RawToCardinal(b.mid(i, 4)));
    TPalkki* d = FKoulu->FindPalkki(RawToCardinal(b.mid(i + 4, 4)));
    // The recalculation runs for the last rule alone: with 16 bytes, the step at 0 gives 8, which
    // is short of the end, and the step at 8 gives 16, which reaches it.
    LisaaSiirtoSaanto(s, d, i + 8 >= b.size());
  }
  FTarjotinCtrl->Invalidate();
}

// Resets the chain's data, its rows and the marks on the bars, but repaints nothing and leaves the
// student list as it is. A replay after it can thus find the same students in the list and keep
// their selection; other callers must refresh the view themselves.
void TTarjotinTasoitaForm::TyhjennaKetju() {
  FSaannot.clear();
  SiirtoSaannot->Items()->Clear();
  FKetjuOppilaat->Clear();
  FAlkuPalkki = 0;
  FViimPalkki = 0;
  for (int n = 0; n < FTarjotinCtrl->DragItemCount(); ++n)
    if (auto* i = dynamic_cast<TTarjotinTasoitusItem*>(FTarjotinCtrl->DragItem(n))) i->SetTasoitettava(false);
}

void TTarjotinTasoitaForm::TyhjennaClick(TObject*) {
  // Clearing comes first, because the refreshes after it read the cleared state: the candidates
  // are no longer tied to an end bar, and the empty set of chain students empties the list.
  TyhjennaKetju();
  TaytaEhdokkaat();
  TaytaOpiskelijat();
  Varita();
  Tyhjenna->SetEnabled(false);
  Peruuta->SetEnabled(false);
  Siirra->SetEnabled(false);
  FTarjotinCtrl->Invalidate();
}

// Applying the filter borrows the course of a model change: the selection, the chain and the
// chosen students are saved, the surface is rebuilt with the new patterns, and the saved state is
// replayed.
void TTarjotinTasoitaForm::TeeRajausClick(TObject*) {
  HandleBeforeChange(this);
  HandleAfterChange(this);
}

// ===========================================================================
// Menus
// ===========================================================================

void TTarjotinTasoitaForm::MenuNaytaClick(TObject* Sender) {
  // The item does not change its own check mark, so it is turned here before the string is put
  // together.
  if (auto* m = dynamic_cast<TMenuItem*>(Sender)) m->SetChecked(!m->Checked());
  // The string lists the three items in a fixed order, for example "110" when the table is off.
  // FormShow reads it back by position.
  QByteArray s;
  for (TMenuItem* m : {MenuNaytaOpe, MenuNaytaKoko, MenuNaytaTaulukkona}) s += m->Checked() ? '1' : '0';
  TVakriKoulutManagerClient* talk = VakriTalk();
  // The surface is rebuilt whether or not the setting could be saved, so the choice takes effect
  // in this window in any case.
  if (FKoulu && talk && talk->ChangeMenuAsetukset(FKoulu, s, TasoitusMenuMoodi)) VakriUpdateNow();
  RakennaTarjotin();
}

void TTarjotinTasoitaForm::MenuTulosteetClick(TObject*) {
  TVakriUser* u = VakriUser();
  // The right to print is tested when the menu is opened. Either of the two rights is enough, and
  // without a user the entry is disabled.
  MenuTulostaTarjotin->SetEnabled(u && (u->Sallittu(3) || u->Sallittu(16)));
}

void TTarjotinTasoitaForm::MenuTulostaTarjotinClick(TObject*) {
  TSafeTList l;
  for (TTarjotin* t : ValitutTarjottimet()) l.Add(VakriItem(t));
  VakriPalvelut().TasoitusTarjotinTuloste(this, FKoulu, &l);
}

// ===========================================================================
// Server changes
// ===========================================================================

void TTarjotinTasoitaForm::HandleBeforeChange(TObject* Sender) {
  // The state is stored as indices before the model changes, because the objects behind the
  // present pointers may be replaced. HandleAfterChange consumes and clears these values, so the
  // two must be called as a pair.
  FTempSaannot = SaannotBuf();
  TTarjotinItem* i = FTarjotinCtrl->SelectedItem();
  // Zero means that nothing was selected; RakennaTarjotin then falls back to the surface's own
  // selection.
  FTempSelected = i && i->Palkki() ? i->Palkki()->Idx() : 0;
  FTempHighLightOpp = FHighLightOpp;
  FTempOppilaat.clear();
  for (int n = 0; n < OppLista->Count(); ++n)
    if (OppLista->Selected(n)) FTempOppilaat += CardinalToRaw(static_cast<uint32_t>(OppLista->GetNum(n)));
  FTempTarjottimet.clear();
  for (TTarjotin* t : ValitutTarjottimet()) FTempTarjottimet.push_back(t->Idx());
  FTarjottimetCtrl->HandleBeforeChange(Sender);
}

// Rebuilds the window on the renewed model from what HandleBeforeChange saved: first the tray
// list, then the limits, the surface, the chain and lastly the selected students. Each stage uses
// the result of the ones before it.
void TTarjotinTasoitaForm::HandleAfterChange(TObject* Sender) {
  FTarjottimetCtrl->HandleAfterChange(Sender);
  // Rebuilt by index: the trays may have been replaced meanwhile.
  TaytaTarjottimet(&FTempTarjottimet);
  FTempTarjottimet.clear();
  // The old item may refer to a bar that has been replaced, so the selection is dropped; the
  // rebuild restores it from the saved index.
  FTarjotinCtrl->SetSelectedItem(nullptr);
  FPopupItems.clear();
  LueRajat();
  // The rules point at bars by index: they survive the model's renewal.
  const bool ehja = TarkistaSiirtoketju();
  HaeTarjottimet();
  // An intact chain is still cleared and replayed, because the students in its groups may have
  // changed and the row texts may be out of date. Replaying recomputes both.
  if (ehja && !FTempSaannot.isEmpty()) {
    FHighLightOpp = FTempHighLightOpp;
    TyhjennaKetju();
    for (int i = 0; i + 8 <= FTempSaannot.size(); i += 8)
      LisaaSiirtoSaanto(FKoulu->FindPalkki(RawToCardinal(FTempSaannot.mid(i, 4))),
                        FKoulu->FindPalkki(RawToCardinal(FTempSaannot.mid(i + 4, 4))), i + 8 >= FTempSaannot.size());
    // The rows must be in place before they can be selected, so this follows the replay. A student
    // who no longer qualifies has no row and is passed over.
    for (int i = 0; i + 4 <= FTempOppilaat.size(); i += 4)
      if (const int n = OppLista->FindIndex(static_cast<int32_t>(RawToCardinal(FTempOppilaat.mid(i, 4)))); n >= 0)
        OppLista->SetSelected(n, true);
    PaivitaLukumaarat();
  } else if (!ehja) {
    // Told only now that the surface holds the new bars: the box lets it repaint.
    KatkaiseKetju();
  }
  // The saved values must not linger: a leftover selected index would make each later rebuild
  // return to that bar instead of the user's current choice.
  FTempSaannot.clear();
  FTempOppilaat.clear();
  FTempHighLightOpp = -1;
  FTempSelected = 0;
  Varita();
}

// The window has no owner and frees itself when closed, so the returned pointer is valid only
// until then. The school, the period order and the tray are set before showing, since the first
// showing loads the content from them.
TTarjotinTasoitaForm* AvaaTarjotinTasoitus(TCustomForm* Kutsuja, TVakriKoulu* Koulu, TJaksoJarj* JaksoJarj,
                                          TTarjotin* Tarjotin, TKestoMoodi KestoMode) {
  auto* f = new TTarjotinTasoitaForm(nullptr);
  f->SetTag(7);
  f->SetKoulu(Koulu);
  f->SetJaksoJarj(JaksoJarj);
  f->SetValittuTarjotin(Tarjotin);
  f->SetKestoMode(KestoMode);
  CenterForm(f, Kutsuja);
  f->Show();
  return f;
}
