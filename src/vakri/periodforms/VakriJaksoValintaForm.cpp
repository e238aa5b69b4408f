/*
 * Lets the user pick a period in a modal dialog that shows the same choice as a list and, if
 * asked, as a calendar of mini timetables. The free functions at the end drive it: they set the
 * inputs, call Init, set the starting period, show the dialog, read the answer and then call
 * Clear, so that one window can serve many calls. The list's selected row is the real state;
 * Jakso() reads it, and the calendar is kept in step with it. For a move, periods that would cause
 * overlaps are marked with the reason. TJaksoPerusLista and TJaksoValintaLista supply the rows.
 */
#include "vakri/periodforms/VakriJaksoValintaForm.h"

#include "vakri/periodforms/VakriJaksoEdit.h"
#include "vakri/periodforms/VakriJaksoKalenteriForm.h"

#include <memory>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/enhctrls.h"
#include "platform/ActnList.h"
#include "platform/ComCtrls.h"
#include "platform/DateTime.h"
#include "platform/ExtCtrls.h"
#include "platform/Keys.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "platform/Timers.h"
#include "vakri/grid/VakriRyhmittelyCtrlArvot.h"
#include "vakri/infogrids/VakriMuutRyhCtrlJaksot.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriJaksoValinta.h"
#include "vakri/periods/VakriJaksoValintaCtrl.h"
#include "vakri/placement/VakriSijoitteluCtrlKalenteri.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriMuutokset.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/views/VakriPiirto.h"

namespace {

// The most overlap messages listed for a period; a sixth one turns the whole text into "#MAX_5".
constexpr int JvMaxPaallekkaisyydet = 5;
// Sizing settles this long before the mini timetables rebuild.
constexpr unsigned JvResizeViive = 150;

TJakso* JvJakso(void* Item) { return dynamic_cast<TJakso*>(VakriOlio(Item)); }

// False for null and for a length that is zero or less, which is how this dialog recognises an
// exam week.
bool JvPituusOn(const TJakso* J) { return J && MurtoIsPositive(J->LaskennallinenPituus()); }

// The period of the system that holds today, nullptr when none.
TJakso* JvTanaan(const TJaksoJarj* JJarj) {
  // Trunc drops the time of day, leaving the day number that period dates are compared with.
  return JJarj ? JJarj->FindJakso(static_cast<int32_t>(Trunc(Now()))) : nullptr;
}

// The period of the new system for the first date of the old one: the one
// holding it; before all of them the first; in a gap the walk ends on the
// last period.
TJakso* JvVastaavaJakso(const TJaksoJarj* JJarj, int32_t Pvm) {
  // Date 0 means that no period was chosen, so none is proposed. With periods 100–140 and 150–190,
  // date 160 gives the second, date 90 the first, and date 145, in the gap, the second as the last
  // one walked.
  if (Pvm == 0 || !JJarj) return nullptr;
  TJakso* ehdokas = nullptr;
  TSafeTList* jaksot = JJarj->Jaksot();
  for (int i = 0; i < jaksot->Count(); ++i) {
    TJakso* j = JvJakso(jaksot->Items(i));
    if (!j) continue;
    ehdokas = j;
    if (j->JaksoAlkaa() <= Pvm && j->JaksoLoppuu() >= Pvm) return j;
    if (i == 0 && j->JaksoAlkaa() > Pvm) return j;
  }
  return ehdokas;
}

}  // namespace

// ===========================================================================
// TJaksoPerusLista
// ===========================================================================

TJaksoPerusLista::TJaksoPerusLista(TComponent* AOwner) : TJaksoPerusLista(AOwner, true) {}

// A virtual call made in a constructor reaches the version of the class being built.
// TJaksoValintaLista therefore passes false and runs the two steps itself, where its own versions
// of the methods are in force. FNollaJakso is a period owned by this list that stands for "no
// period" and does not belong to a school.
TJaksoPerusLista::TJaksoPerusLista(TComponent* AOwner, bool Alustetaan)
    : TCustomPerusTietoEdit(AOwner), FNollaJakso(std::make_unique<TJakso>()) {
  FNollaJakso->SetNimi(LocText(80, QStringLiteral("Jaksottamatta")));
  if (Alustetaan) {
    Alusta();
    KytkeLista();
  }
}

TJaksoPerusLista::~TJaksoPerusLista() = default;

// An editable control sends its cell edits to TallennaSolu; the other kind gets no edit handler.
TJaksoTiedotCtrl* TJaksoPerusLista::LuoJaksoCtrl(bool Muokattava) {
  auto* g = new TJaksoTiedotCtrl(Owner());
  g->SetPerusTyyppi(vakrityyppi::Jakso);
  if (Muokattava) {
    g->OnEdit = [this](TCustomRyhCtrl* Sender, TObject* Olio, TRyhSarake* Sarake, const QString& Data,
                       const QString& OrigData) { return TallennaSolu(Sender, Olio, Sarake, Data, OrigData); };
  } else {
    g->SetOverrideOikeudet(false);
  }
  return g;
}

TResTiedotCtrl* TJaksoPerusLista::LuoListaCtrl() {
  TJaksoTiedotCtrl* g = LuoJaksoCtrl(true);
  g->CreateMenus();
  return g;
}

// Has to run after Alusta, since it needs the list control. Key presses go the same way as clicks,
// so that moving with the keyboard also updates the current period.
void TJaksoPerusLista::KytkeLista() {
  TResTiedotCtrl* g = ListaCtrl();
  if (!g) return;
  g->OnSelect = [this](TObject* Sender) { ListaClick(Sender); };
  g->OnRyhKeyDown = [this](TObject*, TVirtualKey&, TShiftState) { ListaCtrlKeyDown(); };
  g->OnCheckChanges = [this](TObject* Sender) { return OnListCheckChanges ? OnListCheckChanges(Sender) : false; };
}

TJaksoTiedotCtrl* TJaksoPerusLista::JaksoCtrl() const { return dynamic_cast<TJaksoTiedotCtrl*>(ListaCtrl()); }

// Builds the rows in a fixed order: the "no period" row first when asked for, then the periods. An
// explicit list of periods takes the place of the system's own. TJaksoValForm::SetJakso relies on
// the first row being the "no period" one.
uint32_t TJaksoPerusLista::HaeUudetTiedot() {
  TSafeTList* Uudet = UudetTiedot();
  Uudet->Clear();
  if (FHaeNollaJakso) Uudet->Add(static_cast<TObject*>(FNollaJakso.get()));
  TJaksoJarj* jj = JaksoJarj();
  TSafeTList* lahde = FValittavatJaksot ? FValittavatJaksot : (jj ? jj->Jaksot() : nullptr);
  for (int i = 0; lahde && i < lahde->Count(); ++i) {
    TVakriBaseClass* o = VakriOlio(lahde->Items(i));
    if (o && o->Tyyppi() == vakrityyppi::Jakso) Uudet->Add(static_cast<TObject*>(o));
  }
  return static_cast<uint32_t>(Uudet->Count());
}

// The columns are made at the first refresh. The remembered period is selected again only if
// nothing is selected and it is among the rows, so a live selection is not overridden.
void TJaksoPerusLista::Paivita() {
  TResTiedotCtrl* g = ListaCtrl();
  if (!g) return;
  if (g->SarakeCount() == 0) CreateSarakkeet();
  TCustomPerusTietoEdit::Paivita();
  if (TJakso* j = Jakso(); j && g->ValitutOliot()->Count() == 0 && g->Oliot()->IndexOf(static_cast<TObject*>(j)) >= 0)
    g->SetSelectedOlio(j);
  g->Invalidate();
}

void TJaksoPerusLista::LuoMuokkausPaneeli() {
  if (TResTiedotCtrl* g = ListaCtrl()) g->OnSelect = [this](TObject* Sender) { ListaClick(Sender); };
}

QByteArray TJaksoPerusLista::GetSelected() const {
  TResTiedotCtrl* g = ListaCtrl();
  return g ? OlioListaIdxBuf(g->ValitutOliot()) : QByteArray();
}

QByteArray TJaksoPerusLista::GetSelectedAll() const {
  TResTiedotCtrl* g = ListaCtrl();
  return g ? OlioListaIdxBuf(g->Oliot()) : QByteArray();
}

// The system is kept as an index and looked up at each call, as is the period below, so no pointer
// is held while the data changes. Without a school the answer is null.
TJaksoJarj* TJaksoPerusLista::JaksoJarj() const {
  return Koulu() ? dynamic_cast<TJaksoJarj*>(Koulu()->FindOlio(FJaksoJarjIdx, vakrityyppi::JaksoJarj)) : nullptr;
}

void TJaksoPerusLista::SetJaksoJarj(TJaksoJarj* Value) {
  FJaksoJarjIdx = OlioIdx(Value);
  Paivita();
}

TJakso* TJaksoPerusLista::Jakso() const {
  return Koulu() ? dynamic_cast<TJakso*>(Koulu()->FindOlio(FJaksoIdx, vakrityyppi::Jakso)) : nullptr;
}

// The comparison needs the old index, so FJaksoIdx is stored last. Setting the same period again
// leaves the selection and the scroll position alone.
void TJaksoPerusLista::SetJakso(TJakso* Value) {
  TResTiedotCtrl* g = ListaCtrl();
  if (Value != Jakso() && g) {
    g->SetSelectedOlio(Value);
    g->UpdateScrollByValitutOliot();
  }
  FJaksoIdx = OlioIdx(Value);
}

// Stores the index before calling OnListClick, so that a handler asking for Jakso() gets the new
// choice.
void TJaksoPerusLista::ListaClick(TObject*) {
  TResTiedotCtrl* g = ListaCtrl();
  auto* o = g ? dynamic_cast<TVakriBaseClass*>(g->SelectedOlio()) : nullptr;
  FJaksoIdx = OlioIdx(o);
  if (OnListClick) OnListClick(this);
}

void TJaksoPerusLista::ListaCtrlKeyDown() { ListaClick(nullptr); }

// Called when a cell edit ends; true accepts the value and false returns the cell to the stored
// one. Objects without a school or with index 0 are accepted without sending. Only a
// TPiilotaHoplossaValintaSarake column adds a field to the change, so " 2 " is sent as "2" in
// field 6.
bool TJaksoPerusLista::TallennaSolu(TCustomRyhCtrl*, TObject* EditOlio, TRyhSarake* Sarake, const QString& Data,
                                    const QString&) {
  auto* o = dynamic_cast<TVakriBaseClass*>(EditOlio);
  if (!o || !o->Koulu() || o->Idx() == 0) return true;
  TVakriMuutos m;
  m.SetMuutosIdx(o->Idx());
  if (dynamic_cast<TPiilotaHoplossaValintaSarake*>(Sarake)) {
    // A value that is no mode number is not sent: it would clear the mode.
    bool ok = false;
    const int moodi = Data.trimmed().toInt(&ok);
    if (!ok) return true;
    m.AddMuutosText(6, QString::number(moodi));
  }
  const QByteArray buf = m.MuutosBuf();
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (buf.isEmpty() || !talk) return true;
  const bool ok = talk->SaveMuutokset(o->Koulu()->KouluId(), buf);
  // The reply is taken before the refresh, so that the message shows the answer to this save even
  // if the refresh brings a newer one.
  const QByteArray vastaus = talk->ViimeisinVastaus();
  VakriUpdateNow();
  // On a refusal the cell goes back to the stored mode; the user is told why.
  if (!ok) IlmoitaHylatty(vastaus);
  return ok;
}

// ===========================================================================
// TJaksoValintaLista
// ===========================================================================

TJaksoValintaLista::TJaksoValintaLista(TComponent* AOwner) : TJaksoPerusLista(AOwner, false) {
  Alusta();
  KytkeLista();
}

TResTiedotCtrl* TJaksoValintaLista::LuoListaCtrl() { return LuoJaksoCtrl(false); }

// Takes the rows of the base class and drops the exam weeks when they are hidden. The "no period"
// row is spared, whatever its length.
uint32_t TJaksoValintaLista::HaeUudetTiedot() {
  TJaksoPerusLista::HaeUudetTiedot();
  TSafeTList* Uudet = UudetTiedot();
  if (!NaytaKoeviikot())
    for (int i = Uudet->Count() - 1; i >= 0; --i) {
      auto* j = dynamic_cast<TJakso*>(static_cast<TObject*>(Uudet->Items(i)));
      if (j && j != NollaJakso() && !JvPituusOn(j)) Uudet->Delete(i);
    }
  return static_cast<uint32_t>(Uudet->Count());
}

// ===========================================================================
// TJaksoValForm
// ===========================================================================

TJaksoValForm::TJaksoValForm(TComponent* AOwner) : TForm(AOwner) {
  SetTag(7);
  SetName(QStringLiteral("JaksoValForm"));
  Font()->SetName(QStringLiteral("Tahoma"));
  Font()->SetHeight(-11);
  SetBorderIcons(TBorderIcons{biSystemMenu});
  Constraints().SetMinWidth(ScaleByDpi(230));
  SetClientSize(ScaleByDpi(500), ScaleByDpi(550));

  AlaPanel = new TPanel(this);
  AlaPanel->SetParent(this);
  AlaPanel->SetAlign(alBottom);
  AlaPanel->SetHeight(ScaleByDpi(41));
  AlaPanel->SetBevelOuter(bvNone);
  AlaPanel->SetShowCaption(false);

  Tallenna = new TButton(this);
  Tallenna->SetName(QStringLiteral("Tallenna"));
  Tallenna->SetParent(AlaPanel);
  Tallenna->SetBounds(ScaleByDpi(8), ScaleByDpi(8), ScaleByDpi(75), ScaleByDpi(25));
  Tallenna->SetDefault(true);
  Tallenna->OnClick = [this](TObject*) { SetModalResult(mrOk); };

  Hylkaa = new TButton(this);
  Hylkaa->SetName(QStringLiteral("Hylkaa"));
  Hylkaa->SetParent(AlaPanel);
  Hylkaa->SetBounds(AlaPanel->Width() - ScaleByDpi(83), ScaleByDpi(8), ScaleByDpi(75), ScaleByDpi(25));
  Hylkaa->SetAnchors(TAnchors{akTop, akRight});
  Hylkaa->SetCancel(true);
  Hylkaa->OnClick = [this](TObject*) { SetModalResult(mrCancel); };

  NaytaPanel = new TPanel(this);
  NaytaPanel->SetParent(this);
  NaytaPanel->SetAlign(alBottom);
  NaytaPanel->SetBevelOuter(bvNone);
  NaytaPanel->SetShowCaption(false);
  NaytaPanel->SetHeight(ScaleByDpi(44));

  LblTanaan = new TLabel(this);
  LblTanaan->SetName(QStringLiteral("LblTanaan"));
  LblTanaan->SetParent(NaytaPanel);
  LblTanaan->SetLeft(ScaleByDpi(8));
  LblTanaan->Font()->SetColor(clBlue);
  LblTanaan->Font()->SetStyle(TFontStyles{fsUnderline});
  LblTanaan->SetCursor(crHandPoint);
  LblTanaan->SetCaption(QStringLiteral("Valitse tämän päivän jakso"));
  LblTanaan->OnClick = [this](TObject* s) { LblTanaanClick(s); };
  // A double-click picks today's period and accepts the dialog in one go.
  LblTanaan->OnDblClick = [this](TObject* s) {
    LblTanaanClick(s);
    SetModalResult(mrOk);
  };

  chkNaytaKoeviikot = new TCheckBox(this);
  chkNaytaKoeviikot->SetName(QStringLiteral("chkNaytaKoeviikot"));
  chkNaytaKoeviikot->SetParent(NaytaPanel);
  chkNaytaKoeviikot->SetBounds(ScaleByDpi(8), 0, ScaleByDpi(300), ScaleByDpi(17));
  chkNaytaKoeviikot->SetCaption(QStringLiteral("Näytä koeviikot"));

  JJarjPaneeli = new TPanel(this);
  JJarjPaneeli->SetParent(this);
  JJarjPaneeli->SetAlign(alTop);
  JJarjPaneeli->SetHeight(ScaleByDpi(41));
  JJarjPaneeli->SetBevelOuter(bvNone);
  JJarjPaneeli->SetShowCaption(false);

  Tabi = new TTabControl(this);
  Tabi->SetParent(this);
  Tabi->SetAlign(alClient);
  Tabi->OnChange = [this](TObject* s) { TabiChange(s); };

  ListaPaneeli = new TPanel(this);
  ListaPaneeli->SetParent(Tabi);
  ListaPaneeli->SetAlign(alClient);
  ListaPaneeli->SetBevelOuter(bvNone);
  ListaPaneeli->SetShowCaption(false);

  // Gives the Enter key an action of its own that accepts the dialog, beside the default button.
  ActionList1 = new TActionList(this);
  Enter = new TAction(this);
  Enter->SetActionList(ActionList1);
  Enter->SetShortCut(ShortCut(VK_RETURN, {}));
  Enter->OnExecute = [this](TObject*) { SetModalResult(mrOk); };

  FResizeAjastin = new TTimer(this);
  FResizeAjastin->SetEnabled(false);
  FResizeAjastin->SetInterval(JvResizeViive);
  // Stops itself so that it fires once per sizing. A hidden calendar is not painted here;
  // TabiChange paints it when its tab is opened.
  FResizeAjastin->OnTimer = [this](TObject*) {
    FResizeAjastin->SetEnabled(false);
    if (!FMiniKalenteri) return;
    FMiniKalenteri->SetResizeKesken(false);
    if (FMiniKalenteri->Visible()) FMiniKalenteri->PaivitaRuutu(false);
  };
}

// The calendar is created without an owner, so it is deleted here.
TJaksoValForm::~TJaksoValForm() {
  delete FMiniKalenteri;
  FMiniKalenteri = nullptr;
}

TSijGrid* TJaksoValForm::Grid() const {
  if (FGrid) return FGrid;
  return FKoulu ? FKoulu->DefaultGrid() : nullptr;
}

// Null returns to the school's default grid. Before Init has made the calendar the value is just
// stored, and Init applies it.
void TJaksoValForm::SetGrid(TSijGrid* Value) {
  if (Value == FGrid) return;
  FGrid = Value;
  if (FMiniKalenteri) {
    FMiniKalenteri->SetGrid(Grid());
    PaivitaMiniKalenteri();
  }
}

// May be called before or after Init. Before it, the system is just stored and Init passes it on.
// After it, the list is refreshed and the picker is moved to the item whose text key equals the
// system's index.
void TJaksoValForm::SetJaksoJarj(TJaksoJarj* Value) {
  FJaksoJarj = Value;
  if (FJaksoLista) FJaksoLista->SetJaksoJarj(Value);
  if (FJJarjCombo && Value)
    for (int i = 0; i < FJJarjCombo->Count(); ++i)
      if (TNumListBoxItem* t = FJJarjCombo->GetTunniste(i); t && t->StrTunniste == QString::number(Value->Idx()))
        FJJarjCombo->SetItemIndex(i);
  AsetaAlaPaneeli();
}

// Applies the current inputs and may be called again for each showing. Controls are created the
// first time and reused later, while captions, rows and settings are set anew. It has to come
// before SetJakso, which does nothing until the list exists.
void TJaksoValForm::Init() {
  if (FNaytaKalenteri) {
    // Keeps the tab the user had open last time; clearing the tabs would lose it. The first time
    // there is no tab chosen, so the list is taken.
    int indeksi = Tabi->TabIndex();
    if (indeksi < 0) indeksi = 0;
    Tabi->Tabs()->Clear();
    Tabi->Tabs()->Add(LocText(6492, QStringLiteral("Listanäkymä")));
    Tabi->Tabs()->Add(LocText(6491, QStringLiteral("Kalenterinäkymä")));
    Tabi->SetTabIndex(indeksi);
  } else {
    Tabi->Tabs()->Clear();
  }

  if (!FJaksoLista) {
    FJaksoLista = new TJaksoValintaLista(this);
    FJaksoLista->SetParent(ListaPaneeli);
    FJaksoLista->SetAlign(alClient);
  }
  // The school, the "no period" row, the allowed periods and the columns are all set before
  // SetJaksoJarj below, because that call refreshes the list.
  FJaksoLista->SetKoulu(FKoulu);
  FJaksoLista->SetHaeNollaJakso(FNaytaNollaJakso);
  FJaksoLista->SetValittavatJaksot(FValittavat);
  if (TJaksoTiedotCtrl* g = FJaksoLista->JaksoCtrl()) {
    // One period at a time, and a click cannot leave the list without a selection.
    g->SetMultiSelect(false);
    g->SetUnSelectEnabled(false);
    g->SetValintaCtrl(FValintaCtrl);
    // Double-clicking accepts a real period. When the "no period" row is offered, an empty answer
    // is accepted too, since there it is a valid choice.
    g->OnDblClick = FDblClickEnabled ? TNotifyEvent([this](TObject*) {
      if (Jakso() || FNaytaNollaJakso) SetModalResult(mrOk);
    })
                                     : TNotifyEvent();
    if (THeaderControl* h = g->Header(); h && !h->Images()) h->SetImages(CreateSortImageList(g));
    g->SetVainNimiSarakkeet(true);
    g->CreateSarakkeet(QString());
  }
  FJaksoLista->OnListClick = [this](TObject* s) { ListaKlikattu(s); };
  FJaksoLista->SetJaksoJarj(FJaksoJarj);

  if (!FJJarjCap) {
    FJJarjCap = new TLabel(this);
    FJJarjCap->SetParent(JJarjPaneeli);
    FJJarjCap->SetLeft(ScaleByDpi(3));
    FJJarjCap->SetTop(ScaleByDpi(3));
    FJJarjCombo = new TNumComboBox(this);
    FJJarjCombo->SetParent(JJarjPaneeli);
    FJJarjCombo->SetStyle(csDropDownList);
    FJJarjCombo->OnChange = [this](TObject* s) { JJarjComboChange(s); };
  }
  FJJarjCap->SetCaption(LocText(131, QStringLiteral("Jaksojärjestelmä")));
  FJJarjCombo->SetBounds(ScaleByDpi(3), FJJarjCap->Top() + FJJarjCap->Height() + ScaleByDpi(2),
                         JJarjPaneeli->Width() - 2 * ScaleByDpi(3), FJJarjCombo->Height());
  FJJarjCombo->SetAnchors(TAnchors{akLeft, akTop, akRight});
  FJJarjCombo->Clear();
  if (FKoulu) {
    TSafeTList* jjt = FKoulu->JaksoJarjestelmat();
    for (int i = 0; i < jjt->Count(); ++i) {
      auto* jj = dynamic_cast<TJaksoJarj*>(VakriOlio(jjt->Items(i)));
      if (!jj) continue;
      // The index is stored as text with the item; SetJaksoJarj and JJarjComboChange find the
      // system by it.
      const int k = FJJarjCombo->AddItem(jj->Caption(), i, QString::number(jj->Idx()), jj);
      if (jj == FJaksoJarj) FJJarjCombo->SetItemIndex(k);
    }
  }

  // Made once, when a calendar is first asked for, and hidden until TabiChange opens its tab.
  // Click and key press carry the choice to the list; a double-click also accepts it.
  if (FNaytaKalenteri && !FMiniKalenteri) {
    FMiniKalenteri = new TMiniKalenteriSijCtrl(nullptr);
    FMiniKalenteri->SetParent(ListaPaneeli);
    FMiniKalenteri->SetAlign(alClient);
    FMiniKalenteri->SetVisible(false);
    FMiniKalenteri->OnClick = [this](TObject*) { MiniValinta(false); };
    FMiniKalenteri->OnKeyDownEvent = [this](TObject*) { MiniValinta(false); };
    FMiniKalenteri->OnDblClick = [this](TObject*) { MiniValinta(true); };
  }
  if (FMiniKalenteri) {
    FMiniKalenteri->SetKoulu(FKoulu);
    FMiniKalenteri->SetGrid(Grid());
    FMiniKalenteri->SetNaytaSijMahdollisuudet(false);
    FMiniKalenteri->NaytaTayttoaste = false;
    FMiniKalenteri->NaytaLyhytNimiFormat = true;
    FMiniKalenteri->NaytaVainOma = true;
    FMiniKalenteri->SetNaytettava(FNaytettava);
    FMiniKalenteri->PiilotaMuutKoulut = FPiilotaMuutKoulut;
    FMiniKalenteri->SetSelectedJakso(FJaksoLista->Jakso());
    FMiniKalenteri->SetSijMoodi(smMinuutti);
    FMiniKalenteri->SetSijTarkkuus(1);
  }

  chkNaytaKoeviikot->SetCaption(LocText(8858, QStringLiteral("Näytä koeviikot")));
  chkNaytaKoeviikot->SetChecked(NaytaKoeviikot());
  chkNaytaKoeviikot->OnClick = [this](TObject* s) { NaytaKoeviikotClick(s); };
  // The state to return to if the dialog is cancelled; DoClose uses it.
  FOrigNaytaKoeviikot = NaytaKoeviikot();

  SetCaption(FOtsikko.isEmpty() ? LocText(129, QStringLiteral("Valitse jakso")) : FOtsikko);
  Tallenna->SetCaption(LocText(10, QStringLiteral("Ok")));
  Hylkaa->SetCaption(LocText(5, QStringLiteral("Hylkää")));
  LblTanaan->SetCaption(LocText(10198, QStringLiteral("Valitse tämän päivän jakso")));
  JJarjPaneeli->SetVisible(FNaytaJJarj);
  AsetaAlaPaneeli();
}

// The flag is changed along with the panel, because Init sets the panel's visibility from the
// flag.
void TJaksoValForm::PiilotaJJarjValikko() {
  FNaytaJJarj = false;
  JJarjPaneeli->SetVisible(false);
}

// Shows just the helpers that apply: the "today" link when the system has a period for today, and
// the exam-week box when it has exam weeks. At normal scale, with a link 13 high and a box 17
// high, the link sits at 4, the box at 4 + 13 + 5 = 22, and the panel becomes 22 + 17 + 5 - 2 = 42
// high.
void TJaksoValForm::AsetaAlaPaneeli() {
  TJakso* t = JvTanaan(FJaksoJarj);
  const bool koeviikkoja = FJaksoJarj && FJaksoJarj->IsKoeViikkoja();
  NaytaPanel->SetVisible(t || koeviikkoja);
  LblTanaan->SetVisible(t != nullptr);
  chkNaytaKoeviikot->SetVisible(koeviikkoja);
  int top = ScaleByDpi(4);
  if (t) {
    LblTanaan->SetTop(top);
    top += LblTanaan->Height() + ScaleByDpi(5);
  }
  if (koeviikkoja) {
    chkNaytaKoeviikot->SetTop(top);
    top += chkNaytaKoeviikot->Height() + ScaleByDpi(5);
  }
  NaytaPanel->SetHeight(top - ScaleByDpi(2));
  // Bottom-aligned panels stack in creation order: keep the buttons lowest.
  NaytaPanel->SetTop(AlaPanel->Top() - NaytaPanel->Height());
}

// Reads the list's selection each time and looks the period up in the school by index. Null when
// nothing is selected or when Init has not been run.
TJakso* TJaksoValForm::Jakso() const {
  if (!FJaksoLista || !FKoulu) return nullptr;
  TResTiedotCtrl* g = FJaksoLista->ListaCtrl();
  if (!g || g->ValitutOliot()->Count() == 0) return nullptr;
  auto* o = dynamic_cast<TVakriBaseClass*>(static_cast<TObject*>(g->ValitutOliot()->Items(0)));
  return dynamic_cast<TJakso*>(FKoulu->FindOlio(OlioIdx(o), 0));
}

// Null means the "no period" row when that is offered, which is then the first row; otherwise null
// is passed on as the selection. List and calendar are both moved, so the two tabs agree.
void TJaksoValForm::SetJakso(TJakso* Value) {
  if (!FJaksoLista) return;
  TResTiedotCtrl* g = FJaksoLista->ListaCtrl();
  if (Value || !FNaytaNollaJakso) {
    FJaksoLista->SetJakso(Value);
    if (g) {
      g->SetSelectedOlio(Value);
      g->UpdateScrollByValitutOliot();
    }
  } else if (g && g->Oliot()->Count() > 0) {
    g->SetSelectedOlio(static_cast<TObject*>(g->Oliot()->Items(0)));
  }
  // Today is highlighted only in a system made of weeks, and only if the caller asked for it.
  const bool tanaan = FKorostaTanaan && FJaksoJarj && FJaksoJarj->IsViikkoJJarj();
  if (TJaksoTiedotCtrl* j = FJaksoLista->JaksoCtrl()) j->SetKorostaTanaan(tanaan);
  if (FMiniKalenteri) {
    FMiniKalenteri->SetKorostaTanaan(tanaan);
    FMiniKalenteri->SetSelectedJakso(Value);
  }
}

// Keeps the user near the same time when the system changes. An item without a valid index, or a
// system no longer found, leaves the system as it was.
void TJaksoValForm::JJarjComboChange(TObject*) {
  TNumListBoxItem* t = FJJarjCombo ? FJJarjCombo->AbsTunniste() : nullptr;
  bool ok = false;
  const uint32_t idx = t ? t->StrTunniste.toUInt(&ok) : 0;
  auto* jj = (ok && idx != 0 && FKoulu) ? dynamic_cast<TJaksoJarj*>(FKoulu->FindOlio(idx, vakrityyppi::JaksoJarj))
                                        : nullptr;
  if (jj) {
    // The start date is read before the list switches to the new system, because the old selection
    // goes with the old rows. Without a selection the date is 0 and no period is proposed.
    TJakso* nyt = Jakso();
    const int32_t d = nyt ? nyt->JaksoAlkaa() : 0;
    FJaksoJarj = jj;
    if (FJaksoLista) FJaksoLista->SetJaksoJarj(jj);
    SetJakso(JvVastaavaJakso(jj, d));
  }
  PaivitaMiniKalenteri();
  AsetaAlaPaneeli();
}

// Rebuilds the calendar from the dialog's inputs, with the same exam-week filter as the list, so
// both tabs offer the same periods.
void TJaksoValForm::PaivitaMiniKalenteri() {
  if (!FMiniKalenteri || !FKoulu) return;
  std::unique_ptr<TSafeTList> valitut(FKoulu->FindOliot(FValitutBuf, 0));
  // A bar is used for overlaps only when exactly one object is being moved and it is a TPalkki;
  // with two or more there is none.
  TPalkki* paal = valitut->Count() == 1 ? dynamic_cast<TPalkki*>(VakriOlio(valitut->Items(0))) : nullptr;
  TSafeTList jaksot;
  TSafeTList* lahde = FValittavat ? FValittavat : (FJaksoJarj ? FJaksoJarj->Jaksot() : nullptr);
  for (int i = 0; lahde && i < lahde->Count(); ++i) {
    TJakso* j = JvJakso(lahde->Items(i));
    if (j && (NaytaKoeviikot() || JvPituusOn(j))) jaksot.Add(VakriItem(j));
  }
  FMiniKalenteri->SetGrid(Grid());
  FMiniKalenteri->SetNaytettava(FNaytettava);
  FMiniKalenteri->AddJaksot(&jaksot);
  FMiniKalenteri->SetPaallekkaisPalkki(paal);
  FMiniKalenteri->UpdateHaku();
  FMiniKalenteri->PaivitaRuutu(true);
  // The selection and the highlight are set after the rebuild, so that they apply to the newly
  // drawn timetables.
  FMiniKalenteri->SetValitutOliot(FValitutBuf, true);
  FMiniKalenteri->Korosta(paal);
  FMiniKalenteri->Invalidate();
}

// The overlaps are marked first, because that may add a column, and the width needed is measured
// after it. The window is made wider if necessary but never narrower here. Without objects to move
// there is nothing to mark.
void TJaksoValForm::DoShow() {
  if (!FValitutBuf.isEmpty()) MerkitsePaallekkaisyydet();
  if (FJaksoLista && FJaksoLista->ListaCtrl()) {
    const int tarve = FJaksoLista->ListaCtrl()->SarakeWidth() + ScaleByDpi(25);
    if (ClientWidth() < tarve) SetClientWidth(tarve);
  }
  TabiChange(nullptr);
  PaivitaMiniKalenteri();
  CenterForm(this, Screen->ActiveForm() != this ? Screen->ActiveForm() : nullptr);
  TForm::DoShow();
}

void TJaksoValForm::TabiChange(TObject*) {
  // With the calendar turned off there are no tabs, so the list is shown whatever the index says.
  const bool kalenteri = Tabi->Tabs()->Count() > 1 && Tabi->TabIndex() == 1;
  if (FJaksoLista) FJaksoLista->SetVisible(!kalenteri);
  if (FMiniKalenteri) {
    FMiniKalenteri->SetVisible(kalenteri);
    if (kalenteri) {
      FMiniKalenteri->PaivitaRuutu(false);
      if (FMiniKalenteri->CanFocus()) FMiniKalenteri->SetFocus();
    }
  }
}

// Tells what would clash if the given placements moved to the period, each keeping its weekday,
// start and length while the dates come from the period. Returns an empty text for no clash, up to
// five messages joined with commas, or "#MAX_5" for more. With no school or period the text is
// empty.
QString SiirronPaallekkaisyydet(TVakriKoulu* Koulu, const QByteArray& ValitutBuf, TJakso* Jakso) {
  if (!Koulu || !Jakso) return QString();
  std::unique_ptr<TSafeTList> palkit(Koulu->FindOliot(ValitutBuf, 0));
  TSafeStringList tekstit;
  const TPvmArray& paivat = Jakso->Paivat();
  // More than five messages already decide the result, so the search stops at the sixth. The same
  // test is repeated after the checks below.
  for (int i = 0; i < palkit->Count() && tekstit.Count() <= JvMaxPaallekkaisyydet; ++i) {
    auto* b = dynamic_cast<TPalkki*>(VakriOlio(palkit->Items(i)));
    if (!b) continue;
    // A placement already in the period ends the period's checks.
    if (b->Jakso() == Jakso) break;
    // A placement that allows overlaps cannot cause a refusal and is skipped.
    if (b->SalliPaallekkaisyydet()) continue;
    const int paiva = b->Paiva();
    const int alkaa = b->SijoitusAlkaa();
    const int kesto = b->SijoitusMinuutteja();
    Koulu->CheckPaallekkaisyys(b, paivat, paiva, alkaa, kesto, EiPaallekkaisyyksia, b, &tekstit, true);
    if (tekstit.Count() > JvMaxPaallekkaisyydet) break;
    // The same persons and rooms in the other shared schools.
    TVakriKoulutManagerClient* talk = VakriTalk();
    // Without a server connection just the placement's own school is checked.
    if (!talk) continue;
    TToistenKoulujenResurssit muut;
    // Both calls add to the same collection: first the schools that share the placement's
    // resources, then those that share its group's.
    talk->FindResurssinKoulut(b, muut, paivat);
    if (b->Ryhma()) talk->FindResurssinKoulut(b->Ryhma(), muut, paivat);
    for (const auto& m : muut) {
      if (!m || !m->Koulu || !m->Resurssit) continue;
      m->Koulu->CheckPaallekkaisyys(m->Resurssit.get(), paivat, paiva, alkaa, kesto, EiPaallekkaisyyksia, b, &tekstit,
                                    true);
      // Leaves the inner loop only; the outer loop's condition then ends the whole search.
      if (tekstit.Count() > JvMaxPaallekkaisyydet) break;
    }
  }
  if (tekstit.Count() == 0) return QString();
  if (tekstit.Count() > JvMaxPaallekkaisyydet) return QStringLiteral("#MAX_%1").arg(JvMaxPaallekkaisyydet);
  QStringList l;
  for (int i = 0; i < tekstit.Count(); ++i) l << tekstit.Strings(i);
  return l.join(QStringLiteral(", "));
}

// Asks SiirronPaallekkaisyydet about each period of the system and marks those that give a reason,
// in the list with the text and in the calendar's disabled list. Old marks are removed first,
// since the dialog is reused with other placements.
void TJaksoValForm::MerkitsePaallekkaisyydet() {
  if (!FJaksoJarj || !FJaksoLista) return;
  TJaksoTiedotCtrl* g = FJaksoLista->JaksoCtrl();
  if (!g) return;
  g->ClearDisabledListat();
  if (FMiniKalenteri) FMiniKalenteri->DisabledLista()->Clear();
  bool sarake = false;
  // The overlap column is recognised by its caption, so that marking a second time does not add
  // another one.
  for (int i = 0; i < g->SarakeCount() && !sarake; ++i)
    sarake = g->Sarake(i)->Caption() == LocText(6566, QStringLiteral("Päällekkäisyys"));
  if (!sarake) g->NaytaDisabloituSarake();
  TSafeTList* jaksot = FJaksoJarj->Jaksot();
  for (int i = 0; i < jaksot->Count(); ++i) {
    TJakso* p = JvJakso(jaksot->Items(i));
    const QString syy = SiirronPaallekkaisyydet(FKoulu, FValitutBuf, p);
    if (syy.isEmpty()) continue;
    g->AddDisabledListat(p, syy);
    if (FMiniKalenteri) FMiniKalenteri->DisabledLista()->Add(VakriItem(p));
  }
  g->Invalidate();
}

void TJaksoValForm::ListaKlikattu(TObject*) {
  if (FMiniKalenteri) {
    FMiniKalenteri->SetSelectedJakso(Jakso());
    FMiniKalenteri->Invalidate();
  }
}

// Carries the calendar's choice to the list, because Jakso() reads the list. A click outside the
// periods changes nothing, and a double-click there does not close the dialog.
void TJaksoValForm::MiniValinta(bool Vahvista) {
  if (!FMiniKalenteri || !FJaksoLista) return;
  TJakso* j = FMiniKalenteri->SelectedJakso();
  if (TResTiedotCtrl* g = FJaksoLista->ListaCtrl(); g && j) {
    g->SetSelectedOlio(j);
    g->UpdateScrollByValitutOliot();
  }
  if (Vahvista && j) SetModalResult(mrOk);
}

void TJaksoValForm::LblTanaanClick(TObject*) {
  TJakso* t = JvTanaan(FJaksoJarj);
  if (t && t != Jakso()) SetJakso(t);
  if (FMiniKalenteri) FMiniKalenteri->Invalidate();
}

// The shared setting is changed first, since the list and the calendar both filter by it. The
// chosen period is read before the refresh and selected again after it.
void TJaksoValForm::NaytaKoeviikotClick(TObject*) {
  SetNaytaKoeviikot(chkNaytaKoeviikot->Checked());
  TJakso* nyt = Jakso();
  if (FJaksoLista) FJaksoLista->Paivita();
  if (nyt) SetJakso(nyt);
  PaivitaMiniKalenteri();
}

void TJaksoValForm::Resize() {
  // While the user sizes the dialog the mini timetables wait; they rebuild
  // once the sizing settles.
  if (FMiniKalenteri && FResizeAjastin) {
    FMiniKalenteri->SetResizeKesken(true);
    // Off and on again restarts the wait, so the rebuild comes 150 ms after the last size change.
    FResizeAjastin->SetEnabled(false);
    FResizeAjastin->SetEnabled(true);
  }
  TForm::Resize();
}

// The exam-week box changes the shared setting at once, to show its effect while the dialog is
// open. OK keeps the new value and runs an update if it differs from the one at Init; closing in
// another way puts the old value back.
void TJaksoValForm::DoClose(TCloseAction& Action) {
  if (ModalResult() == mrOk) {
    if (NaytaKoeviikot() != FOrigNaytaKoeviikot || chkNaytaKoeviikot->Checked() != FOrigNaytaKoeviikot) {
      SetNaytaKoeviikot(chkNaytaKoeviikot->Checked());
      VakriUpdateNow();
    }
  } else {
    SetNaytaKoeviikot(FOrigNaytaKoeviikot);
  }
  TForm::DoClose(Action);
}

// Drops the references to the school's objects between uses, since the window lives on and the
// data may change meanwhile. FValittavat in particular may point to a list that belongs to a
// system. It also empties the rows, so the answer must be read before this call.
void TJaksoValForm::Clear() {
  if (FJaksoLista && FJaksoLista->ListaCtrl()) {
    FJaksoLista->ListaCtrl()->ClearDisabledListat();
    TSafeTList tyhja;
    FJaksoLista->ListaCtrl()->SetNakyvaLista(&tyhja);
  }
  if (FMiniKalenteri) {
    FMiniKalenteri->AddJaksot(nullptr);
    FMiniKalenteri->DisabledLista()->Clear();
  }
  FJaksoJarj = nullptr;
  FNaytettava = nullptr;
  FValittavat = nullptr;
  FValitutBuf.clear();
}

// Asks for the target period of a move. Returns the current period on cancel, so the caller sees
// no change; after OK a null result can mean the "no period" row. A dialog is made if none is
// passed in, without an owner, and is left in Dialogi for the next call.
TJakso* ValitseSiirtoJakso(TJaksoValForm*& Dialogi, TVakriKoulu* Koulu, TVakriBaseClass* Naytettava,
                           const QByteArray& ValitutBuf, TSijGrid* Grid, TJakso* Nykyinen, TJaksoJarj* JaksoJarj,
                           bool NaytaNollaJakso) {
  if (!Dialogi) Dialogi = new TJaksoValForm(nullptr);
  TJaksoValForm* d = Dialogi;
  d->SetKoulu(Koulu);
  d->SetOtsikko(LocText(2748, QStringLiteral("Palkin siirtäminen")));
  d->SetNaytettava(Naytettava);
  d->SetValitutBuffer(ValitutBuf);
  // Limits the choice to this system's periods. Without a system the list stays unset, as Clear
  // left it.
  if (JaksoJarj) d->SetValittavat(JaksoJarj->Jaksot());
  d->PiilotaJJarjValikko();
  d->SetNaytaNollaJakso(NaytaNollaJakso);
  d->SetDblClickEnabled(true);
  d->SetNaytaKalenteri(true);
  d->SetKorostaTanaan(true);
  d->SetValintaCtrl(true);
  d->Init();
  d->SetJaksoJarj(JaksoJarj);
  d->SetGrid(Grid);
  // Comes after Init and SetJaksoJarj, because it needs the list and its rows to select in.
  d->SetJakso(Nykyinen);
  TJakso* tulos = Nykyinen;
  if (d->ShowModal() == mrOk) tulos = d->Jakso();
  d->Clear();
  return tulos;
}

namespace {

// Reuses the caller's stored window if it is this dialog. A window of another class is deleted and
// replaced; deleting null is harmless, so the first call takes the same path.
TJaksoValForm* JvDialogi(TComponent* Owner, TForm*& Dialogi) {
  auto* d = dynamic_cast<TJaksoValForm*>(Dialogi);
  if (!d) {
    delete Dialogi;
    d = new TJaksoValForm(Owner);
    Dialogi = d;
  }
  return d;
}

}  // namespace

TJakso* ValitseSiirtoJaksoDialogilla(TComponent* Owner, TForm*& Dialogi, TVakriKoulu* Koulu,
                                     TVakriBaseClass* Naytettava, const QByteArray& ValitutBuf, TSijGrid* Grid,
                                     TJakso* Nykyinen, TJaksoJarj* JaksoJarj, bool NaytaNollaJakso) {
  // The window is made here with its owner, so ValitseSiirtoJakso finds one ready and does not
  // create its own.
  TJaksoValForm* d = JvDialogi(Owner, Dialogi);
  return ValitseSiirtoJakso(d, Koulu, Naytettava, ValitutBuf, Grid, Nykyinen, JaksoJarj, NaytaNollaJakso);
}

// The general choice, where the system may be changed too. The answer fields of P are written only
// on OK, and ValittuJJarj may differ from the JaksoJarj that was passed in.
bool ValitseJaksoDialogilla(TComponent* Owner, TForm*& Dialogi, TJaksoValintaPyynto& P) {
  TJaksoValForm* d = JvDialogi(Owner, Dialogi);
  // These values are stored before Init, which applies them all at once. The starting period has
  // to wait until after it.
  d->SetKoulu(P.Koulu);
  d->SetGrid(P.Grid);
  d->SetJaksoJarj(P.JaksoJarj);
  d->SetNaytaNollaJakso(P.NaytaNollaJakso);
  d->SetNaytaKalenteri(P.NaytaKalenteri);
  d->SetNaytettava(P.Naytettava);
  d->SetPiilotaMuutKoulut(P.PiilotaMuutKoulut);
  d->SetKorostaTanaan(true);
  d->Init();
  d->SetJakso(P.Jakso);
  const bool ok = d->ShowModal() == mrOk;
  if (ok) {
    // Read before Clear, which empties the selection and the system.
    P.Valittu = d->Jakso();
    P.ValittuJJarj = d->JaksoJarj();
  }
  d->Clear();
  return ok;
}
