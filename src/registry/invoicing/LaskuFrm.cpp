/*
 * Builds the modal invoicing dialog and carries the steps the invoicers share. TLaskuForm holds
 * the frames and pages and passes its events to the TLaskuttaja attached to it, which creates the
 * fields, reads them into members and starts the run. ShowForm builds the dialog on first use; the
 * OK button leads to OkClick, which reads the form, checks it and calls TeeLaskut, in that order.
 * HaeLaskutettavat turns the user's choice of cards into the run's list and has the server
 * pre-check them. The price field follows the invoice rows as long as FLaskeSumma is set, and
 * FHuomioiMaksuSuunnitelma holds only together with an invoice type.
 */
#include "registry/invoicing/LaskuApu.h"
#include "registry/invoicing/LaskuFrm.h"

#include <algorithm>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/PickCode.h"
#include "controls/enhctrls.h"
#include "controls/skctrlsCheck.h"
#include "controls/skctrlsCombo.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsErikois.h"
#include "controls/skctrlsLink.h"
#include "controls/skctrlsLookup.h"
#include "platform/ComCtrls.h"
#include "platform/DateTime.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/Format.h"
#include "platform/Interaction.h"
#include "platform/ScrollBox.h"
#include "platform/StdCtrls.h"
#include "print/SrvGrid.h"
#include "print/TulostusTauluSelkar.h"
#include "print/TulostusCanvas.h"
#include "print/VirtPrinter.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "record/kouluntiedot.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/invoicing/LaskuCliCommon.h"
#include "registry/national/siirto.h"
#include "session/CliTalk.h"
#include "session/GetWithParseriCache.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "session/muutos.h"

// ---------------------------------------------------------------------------
// TLaskuForm

TLaskuForm::TLaskuForm(TComponent* AOwner) : TForm(AOwner) {
  SetName(QStringLiteral("LaskuForm"));
  SetBorderStyle(bsDialog);
  Font()->SetName(QStringLiteral("Tahoma"));
  Font()->SetHeight(-11);
  SetClientSize(ScaleByDpi(392), ScaleByDpi(730));

  LaskuOppilaat = new TRadioGroup(this);
  LaskuOppilaat->SetName(QStringLiteral("LaskuOppilaat"));
  LaskuOppilaat->SetAlign(alTop);
  LaskuOppilaat->SetHeight(ScaleByDpi(64));
  LaskuOppilaat->SetParent(this);

  BtnPnl = new TPanel(this);
  BtnPnl->SetName(QStringLiteral("BtnPnl"));
  BtnPnl->SetAlign(alBottom);
  BtnPnl->SetHeight(ScaleByDpi(41));
  BtnPnl->SetBevelOuter(bvNone);
  BtnPnl->SetCaption(QString());
  BtnPnl->SetParent(this);

  Kopioi = LuoNimetty<TCheckBox>(this, BtnPnl, QStringLiteral("Kopioi"), 8, 12, 140, 17);

  // The buttons keep the copy box's margin of 8 from the right edge.
  Ok = LuoNimetty<TButton>(this, BtnPnl, QStringLiteral("Ok"), 158, 8, 124, 25);
  Ok->SetAnchors(TAnchors{akRight, akBottom});
  Ok->OnClick = [this](TObject* s) { OkClick(s); };

  Sulje = LuoNimetty<TButton>(this, BtnPnl, QStringLiteral("Sulje"), 288, 8, 96, 25);
  Sulje->SetAnchors(TAnchors{akRight, akBottom});
  Sulje->OnClick = [this](TObject* s) { SuljeClick(s); };

  // The page control fills what the radio group above and the button panel below leave free, so
  // extra height given to the form goes to the pages.
  TabCtrl = new TPageControl(this);
  TabCtrl->SetName(QStringLiteral("TabCtrl"));
  TabCtrl->SetAlign(alClient);
  TabCtrl->SetParent(this);
  TabCtrl->OnChange = [this](TObject* s) { TabCtrlChange(s); };
  auto sivu = [this](const char* Nimi) {
    auto* t = new TTabSheet(this);
    t->SetName(QString::fromLatin1(Nimi));
    t->SetPageControl(TabCtrl);
    return t;
  };
  TabPerus = sivu("TabPerus");
  TabLisa = sivu("TabLisa");
  TabErittely = sivu("TabErittely");

  // A height of 0 leaves the group's height alone; LisaFrame passes it because alClient sizes it
  // from the space below LaskuFrame.
  auto ryhma = [this](const char* Nimi, TAlign Asettelu, int Korkeus) {
    auto* g = new TGroupBox(this);
    g->SetName(QString::fromLatin1(Nimi));
    g->SetAlign(Asettelu);
    if (Korkeus > 0) g->SetHeight(ScaleByDpi(Korkeus));
    g->SetParent(TabPerus);
    return g;
  };
  LaskuFrame = ryhma("LaskuFrame", alTop, 270);
  LisaFrame = ryhma("LisaFrame", alClient, 0);

  ErittelyBox = new TScrollBox(this);
  ErittelyBox->SetName(QStringLiteral("ErittelyBox"));
  ErittelyBox->SetAlign(alClient);
  ErittelyBox->SetParent(TabErittely);
  TabCtrl->SetActivePage(TabPerus);
  // Tab goes down the dialog: the choice of cards, the pages, the buttons.
  LaskuOppilaat->SetTabOrder(0);
  TabCtrl->SetTabOrder(1);
  BtnPnl->SetTabOrder(2);

  OnShow = [this](TObject* s) { FormShow(s); };
  OnClose = [this](TObject* s, TCloseAction& Action) { FormClose(s, Action); };
}

// Plain Tab and Shift+Tab are offered to the row walk first. When RiviTab returns false, for
// example because the focus is outside the rows or the walk has run past the last row, the key
// gets the form's ordinary handling.
bool TLaskuForm::DialogKey(TVirtualKey Key, TShiftState Shift) {
  if (Key == VK_TAB && !Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt) && RiviTab(!Shift.Contains(ssShift)))
    return true;
  return TForm::DialogKey(Key, Shift);
}

bool TLaskuForm::RiviTab(bool Eteen) {
  // The rows are columns of their own, each holding its rows: left alone,
  // Tab would go down a column and a typed amount land in the next row's
  // text. A row is walked along as it is read.
  TCaptionControl* sarake = nullptr;
  // Climbs from the focused control to the column that sits directly in ErittelyBox. The focus may
  // be several levels inside the column, so comparing the focused control itself would not be
  // enough.
  for (TControl* c = ActiveControl(); c; c = c->Parent())
    if (auto* cc = dynamic_cast<TCaptionControl*>(c); cc && cc->Parent() == ErittelyBox) {
      sarake = cc;
      break;
    }
  if (!sarake) return false;
  int rivi = 0;
  // Climbs again, this time until the column recognises one of its rows. Rows count from 1 here,
  // and 0 means that none was found.
  for (TControl* c = ActiveControl(); c && c != sarake && !rivi; c = c->Parent()) rivi = sarake->FindRivi(c);
  if (rivi < 1) return false;
  // Only visible, enabled, multi-row columns take part, so a column an invoicer has hidden is
  // stepped over. They are sorted by their left edge because the order of creation need not be the
  // order on screen.
  std::vector<TCaptionControl*> sarakkeet;
  for (int i = 0; i < ErittelyBox->ControlCount(); ++i)
    if (auto* cc = dynamic_cast<TCaptionControl*>(ErittelyBox->Controls(i));
        cc && cc->Visible() && cc->Enabled() && cc->Multiple())
      sarakkeet.push_back(cc);
  std::stable_sort(sarakkeet.begin(), sarakkeet.end(),
                   [](const TCaptionControl* a, const TCaptionControl* b) { return a->Left() < b->Left(); });
  auto it = std::find(sarakkeet.begin(), sarakkeet.end(), sarake);
  if (it == sarakkeet.end()) return false;
  size_t i = static_cast<size_t>(it - sarakkeet.begin());
  const size_t n = sarakkeet.size();
  // The next field that takes the focus, by column and then by row.
  for (;;) {
    // Moves one column on, and at the edge one row down or up. With three columns, Tab in row 1 of
    // the last column goes to row 2 of the first, and Shift+Tab there comes back. The walk ends
    // when the row passes the line count of the starting column or falls below 1.
    if (Eteen) {
      if (++i == n) {
        i = 0;
        if (++rivi > sarake->Lines()) return false;
      }
    } else if (i-- == 0) {
      // The test above has already decremented the unsigned index past zero, so it must be set to
      // the last column before it is used again.
      i = n - 1;
      if (--rivi < 1) return false;
    }
    // Columns may show different numbers of rows. One that has no such row is passed over, since
    // RowControl would be asked for a row beyond its end.
    if (rivi > sarakkeet[i]->Lines()) continue;
    TWinControl* kohde = sarakkeet[i]->RowControl(rivi - 1);
    if (kohde && kohde->CanFocus()) {
      kohde->SetFocus();
      return true;
    }
  }
}

// Clears the keep-open request when the dialog closes, so that it does not carry over to the next
// showing.
void TLaskuForm::FormClose(TObject*, TCloseAction&) {
  if (FLaskuttaja) FLaskuttaja->SetLeaveOpen(false);
}

void TLaskuForm::FormShow(TObject*) {
  SetCaption(LocText(5399, QStringLiteral("Laskutus")));
  TabPerus->SetCaption(LocText(102, QStringLiteral("Perustiedot")));
  TabLisa->SetCaption(LocText(4279, QStringLiteral("Lisätiedot")));
  TabErittely->SetCaption(LocText(4270, QStringLiteral("Laskurivit")));
  LaskuFrame->SetCaption(LocText(102, QStringLiteral("Perustiedot")));
  LisaFrame->SetCaption(LocText(4279, QStringLiteral("Lisätiedot")));
  Kopioi->SetCaption(LocText(0, QStringLiteral("Kopioi tiedot")));
}

void TLaskuForm::SuljeClick(TObject*) { Close(); }

void TLaskuForm::OkClick(TObject*) {
  if (FLaskuttaja) FLaskuttaja->OkClick();
}

void TLaskuForm::TabCtrlChange(TObject* Sender) {
  if (FLaskuttaja) FLaskuttaja->TabCtrlChange(Sender);
}

// ---------------------------------------------------------------------------
// TLaskuttaja: construction and the dialog

namespace {

// Gives nullptr when the registers are not available, so callers must be ready for a missing
// register; LaskuKantaNimi turns that into an empty name.
TKanta* LaskuKanta(const QString& Nimi) {
  TClientKannat* kannat = ClientKannat();
  return kannat ? kannat->FindRekByName(Nimi) : nullptr;
}

QString LaskuKantaNimi(TKanta* Kanta) { return Kanta ? Kanta->Nimi() : QString(); }

}  // namespace

// A TDateTime counts days with the time of day as the fraction, so the cast to a whole number
// keeps the date alone: 45000.75 becomes 45000. Due dates are counted from this value.
TLaskuttaja::TLaskuttaja()
    : FKanta(LaskuKanta(QStringLiteral("Laskutus"))),
      FPvmNyt(static_cast<double>(static_cast<int64_t>(Now()))),
      FCache(std::make_unique<TGetWithParseriCache>()) {
  FVuosiKoodi = FormatDateTime(QStringLiteral("yy"), FPvmNyt);
}

TLaskuttaja::~TLaskuttaja() {
  if (FLaskuForm) {
    // The form is detached before it is deleted, because its event handlers call the invoicer
    // whenever the pointer is set. Once the application has terminated, the form is not deleted
    // here.
    FLaskuForm->SetLaskuttaja(nullptr);
    if (!Application->Terminated()) delete FLaskuForm;
  }
}

// Chooses the register to be invoiced and with it the link field for the person's invoices: 360 in
// OppHenk, 200 in the others. The change set is emptied as well, so changes collected for the
// previous register are lost; call this before collecting starts.
void TLaskuttaja::SetLaskutusKanta(TKanta* Value) {
  FLaskutusKanta = Value;
  FLaskutusKentta = LaskuKantaNimi(Value).compare(QStringLiteral("OppHenk"), Qt::CaseInsensitive) == 0 ? 360 : 200;
  if (!FLaskutusMuutos) FLaskutusMuutos = std::make_unique<TMuutokset>();
  FLaskutusMuutos->Clear();
  FLaskutusMuutos->SetKanta(Value);
}

// Builds the dialog once; later calls return at once, without centring it again. The order
// matters: the form must exist before KalustaForm places fields in its frames, and the register
// must be set before it too, because the register decides which check boxes are made.
void TLaskuttaja::LuoForm(TCustomForm* Caller) {
  if (FLaskuForm) return;
  FLaskuForm = new TLaskuForm(nullptr);
  FLaskuForm->SetLaskuttaja(this);
  if (!FLaskutusKanta) SetLaskutusKanta(LaskuKanta(QStringLiteral("OppHenk")));
  KalustaForm();
  AsetaOletukset();
  // The invoicers move and hide fields after creating them: Tab follows the
  // fields as they stand, row by row.
  for (TWinControl* g : {static_cast<TWinControl*>(FLaskuForm->LaskuFrame),
                         static_cast<TWinControl*>(FLaskuForm->LisaFrame)}) {
    std::vector<TWinControl*> kentat;
    for (int i = 0; i < g->ControlCount(); ++i)
      if (auto* w = dynamic_cast<TWinControl*>(g->Controls(i))) kentat.push_back(w);
    // Sorts by the top edge and then by the left, so two fields on one line are visited from left
    // to right. Fields at the very same place keep their order of creation.
    std::stable_sort(kentat.begin(), kentat.end(), [](const TWinControl* a, const TWinControl* b) {
      return a->Top() != b->Top() ? a->Top() < b->Top() : a->Left() < b->Left();
    });
    for (size_t i = 0; i < kentat.size(); ++i) kentat[i]->SetTabOrder(static_cast<int>(i));
  }
  if (Caller) CenterForm(FLaskuForm, Caller);
}

// With cards selected in the register view, the choice starts at item 0, the selected cards. With
// none, it is locked to item 1, the cards listed in the view. This is set again at each showing,
// since the selection may have changed while the built dialog was kept.
void TLaskuttaja::ShowForm(TCustomForm* Caller) {
  LuoForm(Caller);
  const bool valittuja = FRekRuutu && !FRekRuutu->IsantaValitut().empty();
  FLaskuForm->LaskuOppilaat->SetItemIndex(valittuja ? 0 : 1);
  FLaskuForm->LaskuOppilaat->SetEnabled(valittuja);
  // Typing goes to the first field of the page shown, not to a button left
  // focused by the last showing.
  if (TTabSheet* sivu = FLaskuForm->TabCtrl->ActivePage())
    if (TWinControl* eka = sivu->FindNextControl(nullptr, true, true, false)) FLaskuForm->SetActiveControl(eka);
  FLaskuForm->ShowModal();
}

// Places a field in a frame and gives it its caption. Sivu 0 is the basic frame, 1 the additional
// frame and any other value the row page. Left, Top and Width are unscaled and are scaled here, so
// callers must not scale them first; the height stays the control's own. Johtaja has an effect
// only when Moni is set.
void TLaskuttaja::SijoitaKontrolli(TCaptionControl* Control, int Left, int Top, int Width, int Sivu,
                                   const QString& Caption, bool Moni, TCaptionControl* Johtaja) {
  if (Moni) {
    Control->SetMultiple(true);
    if (Johtaja) Control->SetLeader(Johtaja);
  }
  TWinControl* vanhempi = Sivu == 0   ? static_cast<TWinControl*>(FLaskuForm->LaskuFrame)
                          : Sivu == 1 ? static_cast<TWinControl*>(FLaskuForm->LisaFrame)
                                      : static_cast<TWinControl*>(FLaskuForm->ErittelyBox);
  Control->SetParent(vanhempi);
  Control->SetBounds(ScaleByDpi(Left), ScaleByDpi(Top), ScaleByDpi(Width), Control->Height());
  Control->SetOrigTop(ScaleByDpi(Top));
  Control->SetCaption(Caption);
}

// Each use below defines one factory method that creates a control owned by the form and hands it
// to SijoitaKontrolli. Link boxes and check boxes have methods of their own, because they need a
// further step after being placed.
#define SELKAR_LASKU_LUO(Tyyppi, Nimi)                                                                          \
  Tyyppi* TLaskuttaja::Nimi(int Left, int Top, int Width, int Sivu, const QString& Caption, bool Moni,       \
                            TCaptionControl* Johtaja) {                                                       \
    auto* c = new Tyyppi(FLaskuForm);                                                                         \
    SijoitaKontrolli(c, Left, Top, Width, Sivu, Caption, Moni, Johtaja);                                      \
    return c;                                                                                                 \
  }
SELKAR_LASKU_LUO(TQuorEdit, LuoEdit)
SELKAR_LASKU_LUO(TQuorNumEdit, LuoNumEdit)
SELKAR_LASKU_LUO(TQuorPvmEdit, LuoPvmEdit)
SELKAR_LASKU_LUO(TQuorMemo, LuoMemo)
SELKAR_LASKU_LUO(TQuorValintaBox, LuoValintaBox)
SELKAR_LASKU_LUO(TQuorViiteEdit, LuoViiteEdit)
SELKAR_LASKU_LUO(TQuorAakkostusRivi, LuoAakkostusRivi)
#undef SELKAR_LASKU_LUO

TQuorLinkBox* TLaskuttaja::LuoLinkBox(int Left, int Top, int Width, int Sivu, const QString& Caption, bool Moni,
                                      TCaptionControl* Johtaja) {
  auto* c = new TQuorLinkBox(FLaskuForm);
  SijoitaKontrolli(c, Left, Top, Width, Sivu, Caption, Moni, Johtaja);
  AsetaLinkkiLista(c);
  return c;
}

TQuorCheckBox* TLaskuttaja::LuoCheckBox(int Left, int Top, int Width, int Sivu, const QString& Caption, bool Moni,
                                        TCaptionControl* Johtaja) {
  auto* c = new TQuorCheckBox(FLaskuForm);
  SijoitaKontrolli(c, Left, Top, Width, Sivu, Caption, Moni, Johtaja);
  c->SetRowHeight(ScaleByDpi(20));
  return c;
}

// Makes room when fields reach below the basic frame. With the lowest visible field ending at 300,
// a margin of 8 and a client height of 250, the frame grows by 58. The form grows by the same
// amount, so the frame below keeps its height. Hidden fields do not count, and nothing is ever
// shrunk.
void TLaskuttaja::SovitaPerustiedot() {
  if (!FLaskuForm) return;
  TGroupBox* g = FLaskuForm->LaskuFrame;
  int alin = 0;
  for (int i = 0; i < g->ControlCount(); ++i)
    if (TControl* c = g->Controls(i); c && c->Visible()) alin = std::max(alin, c->Top() + c->Height());
  const int lisa = alin + ScaleByDpi(8) - g->ClientHeight();
  if (lisa <= 0) return;
  g->SetHeight(g->Height() + lisa);
  FLaskuForm->SetClientSize(FLaskuForm->ClientWidth(), FLaskuForm->ClientHeight() + lisa);
}

// Makes an ordinary check box in the additional frame, not one of the caption controls. Its state
// is therefore read with Checked, not from field data.
TCheckBox* TLaskuttaja::LuoValinta(int Left, int Top, int Width, const QString& Caption) {
  auto* c = new TCheckBox(FLaskuForm);
  c->SetParent(FLaskuForm->LisaFrame);
  c->SetBounds(ScaleByDpi(Left), ScaleByDpi(Top), ScaleByDpi(Width), ScaleByDpi(17));
  c->SetCaption(Caption);
  return c;
}

void TLaskuttaja::AsetaLinkkiLista(TQuorLinkBox* Box) {
  Box->SetOnGetList([this](const QString& Filter, const QString& Kanta, const QString& Muoto, const QString& Haku,
                           int32_t Valittu, TPikaHakuOsumat& Lista) {
    HaeLinkkiLista(Filter, Kanta, Muoto, Haku, Valittu, Lista);
  });
}

// Without a session or a display format the list is left as it came in.
void TLaskuttaja::HaeLinkkiLista(const QString& Filter, const QString& Kanta, const QString& Muoto,
                                 const QString& Haku, int32_t Valittu, TPikaHakuOsumat& Lista) {
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || Muoto.isEmpty()) return;
  // The server sorts by the format's fields joined into one text.
  talk->HaeLinkCache(Kanta, FieldListToExpression(Muoto), Filter + QStringLiteral("*"), Valittu, 100, false, Lista,
                     false, -1, Haku);
}

// Reads a field of the user's own school, or of school card 1 when the rights name no school.
// KalustaForm's own koulu has no such fallback: there 0 leaves the account, the bank and the IBAN
// empty.
QByteArray TLaskuttaja::KoulunKentta(int32_t Kentta) {
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
  const int32_t koulu = o && o->KouluIdx() > 0 ? o->KouluIdx() : 1;
  return talk ? talk->GetField(QStringLiteral("KoulunTiedot"), koulu, Kentta) : QByteArray();
}

// Creates the fields and gives them their starting values. A field that is not made for the
// current register stays null, which is why the methods that read fields test the pointers first.
// An invoicer that overrides this and moves or hides fields can do so after calling it.
void TLaskuttaja::KalustaForm() {
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
  const int32_t koulu = o ? o->KouluIdx() : 0;
  const QString kt = QStringLiteral("KoulunTiedot");
  auto koulunTeksti = [&](const char* Muoto) {
    return koulu > 0 ? FCache->Get(kt, QString::fromLatin1(Muoto), koulu, 0) : QString();
  };

  FEditSaajanTili = LuoEdit(8, 20, 180, 0, LocText(4363, QStringLiteral("Saajan tilinumero")));
  FEditSaajanTili->SetDataText(koulunTeksti("K42^K2"));
  FEditSaajanPankki = LuoEdit(194, 20, 180, 0, LocText(4362, QStringLiteral("Saajan pankki")));
  FEditSaajanPankki->SetDataText(koulunTeksti("K42^K3"));
  FEditErittely = LuoMemo(8, 140, 365, 0, LocText(4341, QStringLiteral("Erittely")));
  FEditErittely->SetMemoHeight(ScaleByDpi(75));
  FEditLaskuNro = LuoEdit(8, 60, 180, 0, LocText(4361, QStringLiteral("Laskun numero")));
  FEditLaskuNro->SetDataText(FLaskuNro);
  FEditViite = LuoViiteEdit(194, 60, 180, 0, LocText(4360, QStringLiteral("Viite")));
  FEditEraPaiva = LuoPvmEdit(8, 100, 87, 0, LocText(4359, QStringLiteral("Eräpäivä")));
  // Needs FEditEraPaiva to exist already; called earlier, it would return without setting a date.
  AsetaEraPaiva();
  FEditLaskLisa = LuoNumEdit(101, 100, 87, 0, LocText(4358, QStringLiteral("Laskutuslisä")));
  FEditVero = LuoNumEdit(194, 100, 87, 0, LocText(4357, QStringLiteral("Veroprosentti")));
  FEditAlkuPvm = LuoPvmEdit(8, 220, 87, 0, LocText(4354, QStringLiteral("Alkupvm")));
  FEditLoppuPvm = LuoPvmEdit(101, 220, 87, 0, LocText(4353, QStringLiteral("Loppupvm")));
  FEditSaajanEOs = LuoEdit(8, 20, 180, 1, LocText(4289, QStringLiteral("Saajan IBAN-tilinumero")));
  FEditSaajanEOper = LuoLinkBox(192, 20, 180, 1, LocText(4288, QStringLiteral("Saajan BIC-koodi")));
  FEditSaajanEOper->SetLinkKanta(QStringLiteral("elaskuoper"));
  FEditSaajanEOper->SetLinkMuoto(QStringLiteral("K2&L3"));
  FEditYhteysTieto = LuoEdit(8, 260, 364, 1, LocText(6661, QStringLiteral("Laskuttajan yhteystieto")));

  const QString laskutettava = LaskuKantaNimi(FLaskutusKanta);
  const bool opp = laskutettava.compare(QStringLiteral("OppHenk"), Qt::CaseInsensitive) == 0;
  if (opp || laskutettava.compare(QStringLiteral("tyossaohj"), Qt::CaseInsensitive) == 0 ||
      laskutettava.compare(QStringLiteral("hankintasop"), Qt::CaseInsensitive) == 0) {
    FEditTallennaLasku = LuoValinta(8, 100, 180, LocText(4278, QStringLiteral("Tallenna Laskutus-kenttään")));
    FEditTallennaLasku->SetChecked(!KoulunKentta(478).isEmpty());
  }
  // The payment plan, the rows from a table and the payment table are offered for students only.
  // The first two exclude each other through their click handlers.
  if (opp) {
    FEditMaksuSuunnitelma = LuoValinta(8, 120, 160, LocText(4276, QStringLiteral("Huomioi maksusuunnitelma")));
    FEditMaksuSuunnitelma->OnClick = [this](TObject* s) { MaksuSuunnitelmaMouseUp(s); };
    FEditMaksuSuunnitelma->OnKeyUp = [this](TObject* s, TVirtualKey& Key, TShiftState) { MaksuSuunnitelmaKeyUp(s, Key); };
    FEditRivitTaulukosta = LuoValinta(8, 140, 160, LocText(4271, QStringLiteral("Laskurivit taulukosta")));
    FEditRivitTaulukosta->OnClick = [this](TObject* s) { RivitTaulukostaClick(s); };
    FEditMaksuTaulu = LuoValinta(8, 160, 160, LocText(4252, QStringLiteral("Huomioi maksutaulukko")));
    // Stays disabled until the rows are taken from the table; RivitTaulukostaClick switches it.
    FEditMaksuTaulu->SetEnabled(false);
  }
  FEditLaskuTyyppi = LuoLinkBox(8, 60, 180, 1, LocText(4347, QStringLiteral("Laskun tyyppi")));
  FEditLaskuTyyppi->SetLinkKanta(QStringLiteral("laskutyypit"));
  FEditLaskuTyyppi->SetLinkMuoto(QStringLiteral("K6&K2"));
  FEditLaskuTyyppi->OnChange = [this](TObject* s) { LaskuTyyppiChange(s); };
  FEditAutoNrot = LuoValintaBox(192, 60, 180, 1, LocText(4251, QStringLiteral("Hae laskutyypin perusteella")));
  FEditAutoNrot->SetRolString(laskuapu::Valinnat({LocText(4250, QStringLiteral("Lasku- ja viitenumero")),
                                                 LocText(4249, QStringLiteral("Laskunumero")),
                                                 LocText(4248, QStringLiteral("Viitenumero"))}),
                              QString());
  FEditAutoNrot->SetComboStyle(csDropDownList);
  FEditAutoNrot->OnChange = [this](TObject* s) { AutoNrotChange(s); };
  FEditAutoNrot->EnableControl(false);
  FEditTaTili = LuoLinkBox(192, 140, 180, 1, LocText(4315, QStringLiteral("TA-tili")));
  FEditTaTili->SetLinkKanta(QStringLiteral("tatilit"));
  FEditTaTili->SetLinkMuoto(QStringLiteral("K20&K21&K22&K2"));
  FEditReskoLaji = LuoEdit(8, 180, 127, 1, LocText(4287, QStringLiteral("Reskontratositelaji")));
  FEditReskoKoodi = LuoEdit(139, 180, 117, 1, LocText(4286, QStringLiteral("Reskontrakoodi")));
  FEditRiviLaji = LuoEdit(262, 180, 109, 1, LocText(4285, QStringLiteral("Rivilaji")));
  FEditMaksKehKoodi = LuoEdit(8, 220, 127, 1, LocText(4284, QStringLiteral("Maksukehotuskoodi")));
  FEditKorkoVelKoodi = LuoEdit(139, 220, 117, 1, LocText(4283, QStringLiteral("Korkoveloituskoodi")));
  FEditKoroton = LuoCheckBox(262, 235, 109, 1, LocText(4282, QStringLiteral("Koroton")));

  // The text column is made first because the other row columns take it as their leader. Creating
  // it later would hand them a null leader.
  FEritSelite = LuoEdit(6, 8, 160, 2, LocText(89, QStringLiteral("Selite")), true);
  FEritSelite->SetMaxLines(10);
  FEritSelite->OnRiviCountChange = [this](TObject*, int, int) { RiviMaaraMuuttui(); };
  FEritVeroton = LuoNumEdit(170, 8, 55, 2, LocText(4268, QStringLiteral("Veroton")), true, FEritSelite);
  FEritVerollinen = LuoNumEdit(229, 8, 55, 2, LocText(4263, QStringLiteral("Verollinen")), true, FEritSelite);
  FEritTaTili = LuoLinkBox(288, 8, 125, 2, LocText(4267, QStringLiteral("Tili")), true, FEritSelite);
  FEritTaTili->SetLinkKanta(QStringLiteral("tatilit"));
  FEritTaTili->SetLinkMuoto(QStringLiteral("K2&K20"));
  FEritKustPaikka = LuoLinkBox(417, 8, 125, 2, LocText(4265, QStringLiteral("Kust.paikka")), true, FEritSelite);
  FEritKustPaikka->SetLinkKanta(QStringLiteral("kustalueet"));
  FEritKustPaikka->SetLinkMuoto(QStringLiteral("K3&K2"));
  FEritKorollinen = LuoCheckBox(546, 22, 80, 2, LocText(4266, QStringLiteral("Korollinen")), true, FEritSelite);
  const int tunnisteTekstit[] = {4262, 4261, 4260};
  TQuorLinkBox** tunnisteet[] = {&FEritTunniste1, &FEritTunniste2, &FEritTunniste3};
  // The three identifier columns are 142 wide and start 146 apart, at 624, 770 and 916. The next
  // step, 1062, is where the product column begins, so a changed width or count here means moving
  // that column too.
  for (int i = 0; i < 3; ++i) {
    *tunnisteet[i] = LuoLinkBox(624 + 146 * i, 8, 142, 2,
                                LocText(tunnisteTekstit[i], QStringLiteral("Laskentatunniste %1").arg(i + 1)), true,
                                FEritSelite);
    (*tunnisteet[i])->SetLinkKanta(QStringLiteral("laskutunnisteet"));
    (*tunnisteet[i])->SetLinkMuoto(QStringLiteral("K2&K3"));
  }
  FEritTuote = LuoLinkBox(1062, 8, 142, 2, LocText(4259, QStringLiteral("Tuotenimike")), true, FEritSelite);
  FEritTuote->SetLinkKanta(QStringLiteral("tnimike"));
  FEritTuote->SetLinkMuoto(QStringLiteral("K2&K3"));
  // The row's amount and text follow its product when the product is left,
  // not at each pick in the list.
  FEritTuote->OnLineExit = [this](TObject* s) { TuoteExit(s); };
  for (TQuorLinkBox* b : {FEditTaTili, FEritTaTili, FEritKustPaikka, FEritTunniste1, FEritTunniste2, FEritTunniste3,
                          FEritTuote})
    b->OnLinkBoxKeyDown = [this](TObject* s, TVirtualKey& k, TShiftState sh) { LinkBoxValitse(s, k, sh); };
  FTyhjRivitBtn = new TQuorButton(FLaskuForm);
  FTyhjRivitBtn->SetParent(FLaskuForm->ErittelyBox);
  FTyhjRivitBtn->SetCaption(LocText(145, QStringLiteral("Tyhjennä")));
  FTyhjRivitBtn->SetBounds(FEritSelite->Left(), 0, ScaleByDpi(75), ScaleByDpi(25));
  FTyhjRivitBtn->OnClick = [this](TObject* s) { TyhjennaRivitClick(s); };
  RiviMaaraMuuttui();

  if (koulu > 0) {
    // The school's own IBAN goes before the one reached through its bank link. The BIC works the
    // same way: field 566 first, then field 5 of the linked bank card. With neither, the field is
    // left empty.
    QString iban = RawToStr(KoulunKentta(565));
    if (iban.isEmpty()) iban = koulunTeksti("K42^K4");
    FEditSaajanEOs->SetDataText(iban);
    int32_t bic = VarRawToInt(KoulunKentta(566));
    const int32_t pankki = VarRawToInt(KoulunKentta(42));
    if (bic <= 0 && pankki > 0 && talk) bic = VarRawToInt(talk->GetField(QStringLiteral("pankit"), pankki, 5));
    if (bic > 0) FEditSaajanEOper->SetData(IntToVarRaw(bic));
  }
  // An invoicer that already has its invoice type shows it and locks the field, so LueForm reads
  // that same type back.
  if (FLaskutyyppi > 0) {
    FEditLaskuTyyppi->SetData(IntToVarRaw(FLaskutyyppi));
    FEditLaskuTyyppi->EnableControl(false);
  }
  TRadioGroup* r = FLaskuForm->LaskuOppilaat;
  // The order of the two items is fixed by other code: ShowForm sets the index to 0 or 1, and
  // LaskutettavatKortit takes index 1 to mean the whole list of the register view.
  r->Items()->Clear();
  r->Items()->Add(LocText(4333, QStringLiteral("Valitut rekisterikortit")));
  r->Items()->Add(LocText(95, QStringLiteral("Rekisteriruutuun haetut")));
  r->SetItemIndex(0);
  r->SetCaption(LocText(4332, QStringLiteral("Laskutettavat")));
  FLaskuForm->Sulje->SetCaption(LocText(4, QStringLiteral("Sulje")));
  FLaskuForm->Ok->SetCaption(LocText(4345, QStringLiteral("Muodosta laskut")));
}

void TLaskuttaja::AsetaOletukset() {}

// Sets the due date from the school's payment term in field 459. "30" gives 30 days from FPvmNyt,
// "0" gives FPvmNyt itself, and both an empty field and text that is not a number give 14 days.
void TLaskuttaja::AsetaEraPaiva() {
  if (!FEditEraPaiva) return;
  // Only an empty field means the usual 14 days; 0 days is due today.
  const QByteArray kentta = KoulunKentta(459).trimmed();
  const int paivia = kentta.isEmpty() ? 14 : RawStrToIntDef(kentta, 14);
  FEditEraPaiva->SetData(DateToPvmRaw(FPvmNyt + paivia));
}

// Opens the card picker for the focused row of a link box. The screen's active control is tried
// when the form has none, and nothing happens unless that control is a row of the box that sent
// the event.
void TLaskuttaja::LinkBoxValitse(TObject* Sender, TVirtualKey&, TShiftState) {
  auto* link = dynamic_cast<TQuorLinkBox*>(Sender);
  TWinControl* aktiivinen = FLaskuForm ? FLaskuForm->ActiveControl() : nullptr;
  if (!aktiivinen && TScreen::Current()) aktiivinen = TScreen::Current()->ActiveControl();
  auto* rivi = dynamic_cast<TNumComboBox*>(aktiivinen);
  if (!link || !rivi || link->FindRivi(rivi) <= 0) return;
  TLinkPicker picker;
  picker.SetCaller(PCLista);
  if (TPickOne* f = picker.PickForm(); f && FLaskuForm) CenterForm(f, FLaskuForm);
  picker.Caption = LocText(107, QStringLiteral("Valitse kortti"));
  picker.KantaNimi = link->Kanta();
  picker.HakuAakk = link->LinkMuoto();
  picker.Pick();
  // A cancelled pick gives no positive card number and leaves the row as it was. The application
  // may also have been shut down while the picker was open, so that is tested before the controls
  // are touched again.
  if (Application->Terminated() || picker.PickIndex() <= 0) return;
  // The chosen card into the focused row: its display text is the pick's.
  if (link->Multiple()) {
    // FindRivi gives the row as it stands on screen, while the data counts from the start of the
    // list. Visible row 2 with a scroll position of 3 is therefore data row 5. The other rows are
    // read first and written back with it.
    TLinkMulti m;
    m.SetData(link->GetData());
    m.AddToRivi(link->FindRivi(rivi) + link->ScrollPosition(), picker.PickIndex());
    link->ChangeData(m.Data());
  } else {
    link->ChangeData(IntToVarRaw(picker.PickIndex()));
  }
}

// Keeps the clear button just under the rows as their number changes. The row-count event is
// connected before the button is created, so the test for null is needed while the dialog is still
// being built.
void TLaskuttaja::RiviMaaraMuuttui() {
  if (!FTyhjRivitBtn || !FEritSelite) return;
  FTyhjRivitBtn->SetTop(FEritSelite->Top() + FEritSelite->Height() + ScaleByDpi(10));
}

void TLaskuttaja::TyhjennaRivitClick(TObject*) {
  if (!FLaskuForm) return;
  TScrollBox* box = FLaskuForm->ErittelyBox;
  for (int i = 0; i < box->ControlCount(); ++i)
    if (auto* c = dynamic_cast<TCaptionControl*>(box->Controls(i))) c->Clear();
  RiviMaaraMuuttui();
}

// Completes rows from their product: field 40 gives a missing amount and field 2 a missing text. A
// product priced 12,5 on an empty row fills in both, while a row with an amount of 20 keeps the 20
// and gets at most the text.
void TLaskuttaja::TuoteExit(TObject*) {
  if (!FEritTuote || !FEritVeroton || !FEritSelite) return;
  TTextMulti selitteet;
  selitteet.SetData(FEritSelite->GetData());
  TRahaMulti verottomat;
  verottomat.SetData(FEritVeroton->GetData());
  // The same column is read twice: as numbers, to find the missing amounts, and as raw rows, so
  // that untouched amounts can be put back without being re-encoded.
  TCustomMulti verottomatRaw;
  verottomatRaw.SetData(FEritVeroton->GetData());
  TLinkMulti tuotteet;
  tuotteet.SetData(FEritTuote->GetData());
  const QString tn = QStringLiteral("tnimike");
  // The columns can end at different rows, so the longest decides. A product on row 4 is handled
  // even if only two texts have been typed.
  const int32_t rivit = std::max({selitteet.Count(), verottomat.Count(), tuotteet.Count()});
  TTextMulti uudetSelitteet;
  TCustomMulti uudetHinnat;
  bool muuttui = false;
  for (int32_t r = 1; r <= rivit; ++r) {
    QString selite = selitteet.GetRivi(r);
    double hinta = verottomat.GetRivi(r);
    const int32_t tuote = tuotteet.GetRivi(r);
    // An amount of 0 counts as missing, just like an empty one, so a typed 0 on a row with a
    // product is replaced by the product's price.
    if (tuote > 0 && hinta == 0) {
      hinta = laskuapu::Luku(StrToRaw(FCache->Get(tn, QStringLiteral("K40"), tuote, 0)));
      muuttui = true;
    }
    if (tuote > 0 && selite.isEmpty()) {
      selite = FCache->Get(tn, QStringLiteral("K2"), tuote, 0);
      muuttui = true;
    }
    uudetSelitteet.Add(selite);
    // A row the product did not fill keeps its amount as typed, empty or not.
    if (tuote > 0 && verottomat.GetRivi(r) == 0)
      uudetHinnat.Add(verottomat.Encode(hinta));
    else
      uudetHinnat.Add(verottomatRaw.GetRivi(r));
  }
  // Writes to the fields only when a product has filled something in.
  if (!muuttui) return;
  FEritSelite->SetData(uudetSelitteet.Data());
  FEritVeroton->SetData(uudetHinnat.Data());
}

// Decides whether the price goes on following the rows. After a calculated sum of 150, a typed 120
// stops it; emptying the field, typing 0 or typing 150 again starts it once more.
void TLaskuttaja::HintaExit(TObject*) {
  if (!FEditHinta) return;
  const double hinta = laskuapu::Luku(FEditHinta->GetData());
  FLaskeSumma = hinta == 0 || hinta == FLaskettuSumma;
}

// Recalculates the price field from the invoice rows, provided the row page is in use and the
// price has not been typed by hand.
void TLaskuttaja::TabCtrlChange(TObject* Sender) {
  if (!FLaskuForm || !FEditHinta || !FLaskeSumma || !FEritSelite) return;
  if (!FLaskuForm->TabErittely->TabVisible()) return;
  // A page change counts only on arrival at the basic page, where the price is seen. OkClick
  // passes null to force the calculation while the row page is still open.
  if (Sender && FLaskuForm->TabCtrl->ActivePage() != FLaskuForm->TabPerus) return;
  TRahaMulti verottomat, verolliset;
  verottomat.SetData(FEritVeroton->GetData());
  verolliset.SetData(FEritVerollinen->GetData());
  TLinkMulti tilit;
  tilit.SetData(FEritTaTili->GetData());
  const int32_t rivit = std::max(verottomat.Count(), verolliset.Count());
  double summa = 0;
  for (int32_t r = 1; r <= rivit; ++r) {
    double veroton = verottomat.GetRivi(r);
    // The amount without VAT is used when the row has one. Otherwise it is counted back from the
    // taxed amount with the percent of the row's account: 125.50 at 25.5 percent gives 125.50 /
    // 1.255 = 100. A row with no account is taken at 0 percent.
    if (veroton == 0) {
      const int32_t tili = tilit.GetRivi(r);
      // Read as a decimal, as the run's own VAT factor does: "25,5" is 25.5.
      const double p =
          tili > 0 ? laskuapu::Luku(FCache->Get(QStringLiteral("tatilit"), QStringLiteral("K30"), tili, 0)) : 0;
      veroton = verolliset.GetRivi(r) / (1 + p / 100);
    }
    summa += veroton;
  }
  // Kept unrounded: the taxed total counted back from it is the rows' own.
  // The kept sum is the one the edit reads back, so that leaving the edit
  // untouched keeps it following the rows. Written in the default number
  // format, as a typed price is: a whole sum has no decimals. The dialog's
  // VAT percent does not enter here, only the rows' accounts.
  if (summa > 0) {
    FEditHinta->SetData(FloatToRawStr(summa));
    FLaskettuSumma = laskuapu::Luku(FEditHinta->GetData());
  }
}

// Switches invoicing by payment plan on or off. Switching it on may open a picker for the invoice
// type; if no type results, the box is unticked again.
void TLaskuttaja::MaksuSuunnitelmaMouseUp(TObject*) {
  if (!FEditMaksuSuunnitelma) return;
  FLaskutyyppi = FEditLaskuTyyppi ? FEditLaskuTyyppi->GetDataLink() : 0;
  SetHuomMaksuSuunnitelma(FEditMaksuSuunnitelma->Checked());
  if (FHuomioiMaksuSuunnitelma && FLaskutyyppi > 0) {
    // The picked type must go into the field, because LueForm reads the type from there. Left out
    // of it, the type would be lost and LueForm would switch the plan off.
    if (FEditLaskuTyyppi) FEditLaskuTyyppi->SetData(IntToVarRaw(FLaskutyyppi));
  } else {
    FEditMaksuSuunnitelma->SetChecked(false);
  }
  // With the plan in use the rows do not come from the dialog, so the row page is hidden and the
  // choice of rows from the table is disabled. Both come back when the plan is switched off.
  if (FLaskuForm && FEritSelite) FLaskuForm->TabErittely->SetTabVisible(!FHuomioiMaksuSuunnitelma);
  if (FEditRivitTaulukosta) FEditRivitTaulukosta->SetEnabled(!FHuomioiMaksuSuunnitelma);
}

void TLaskuttaja::MaksuSuunnitelmaKeyUp(TObject*, TVirtualKey& Key) {
  // Space has toggled the box already (its click ran); Enter does not.
  if (Key == VK_RETURN && FEditMaksuSuunnitelma && FEditMaksuSuunnitelma->Enabled()) FEditMaksuSuunnitelma->Toggle();
}

// Can be called before the dialog exists; the type then comes from FLaskutyyppi as it stands. The
// flag ends up set only if a type is known or was picked, and callers must read it afterwards
// because a cancelled pick leaves it false.
void TLaskuttaja::SetHuomMaksuSuunnitelma(bool Value) {
  FHuomioiMaksuSuunnitelma = Value;
  if (FEditLaskuTyyppi) FLaskutyyppi = FEditLaskuTyyppi->GetDataLink();
  if (Value && FLaskutyyppi <= 0) {
    // The plan's rows are taken by invoice type: one must be chosen.
    TLinkPicker picker;
    if (TPickOne* f = picker.PickForm(); f && FRekRuutu && FRekRuutu->IsantaIkkuna())
      CenterForm(f, FRekRuutu->IsantaIkkuna());
    picker.Caption = LocText(4275, QStringLiteral("Valitse laskutyyppi"));
    picker.KantaNimi = QStringLiteral("laskutyypit");
    picker.HakuAakk = QStringLiteral("K6&K2");
    picker.Pick();
    if (picker.PickIndex() > 0) FLaskutyyppi = picker.PickIndex();
  }
  FHuomioiMaksuSuunnitelma = Value && FLaskutyyppi > 0;
}

// The counterpart of the payment-plan switch: rows from the table hide the row page and disable
// the plan. The payment table depends on this choice, so it is unticked as well as disabled when
// the choice is removed.
void TLaskuttaja::RivitTaulukostaClick(TObject*) {
  if (!FEditRivitTaulukosta || !FLaskuForm) return;
  const bool taulukosta = FEditRivitTaulukosta->Checked();
  if (FEritSelite) FLaskuForm->TabErittely->SetTabVisible(!taulukosta);
  if (FEditMaksuSuunnitelma) FEditMaksuSuunnitelma->SetEnabled(!taulukosta);
  if (FEditMaksuTaulu) {
    FEditMaksuTaulu->SetEnabled(taulukosta);
    if (!taulukosta) FEditMaksuTaulu->SetChecked(false);
  }
}

// Runs one invoicing from the dialog. A failed TarkistaTiedot returns early and leaves the dialog
// open with its values. After the run the dialog closes unless copying is ticked or the run has
// set FLeaveOpen.
void TLaskuttaja::OkClick() {
  TCursorScope odota;
  // Pressing OK on the row page skips the page change that normally updates the price, so it is
  // updated here. This must come before LueForm, which would otherwise let the run start from the
  // old sum.
  if (FLaskuForm && FLaskuForm->TabCtrl->ActivePage() == FLaskuForm->TabErittely) TabCtrlChange(nullptr);
  LueForm();
  // Agreeing to zero sums holds for one run only.
  FSalliNollaSumma = false;
  // An invoicer kept open past midnight dates its invoices with the run's day.
  FPvmNyt = static_cast<double>(static_cast<int64_t>(Now()));
  if (!TarkistaTiedot()) return;
  TeeLaskut();
  if (FLaskuForm && !FLaskuForm->Kopioi->Checked() && !FLeaveOpen) FLaskuForm->Close();
}

// Copies the dialog into members, so that the run works from these and not from the controls. Most
// members keep their value when their field does not exist; the exceptions are the two period
// dates, which become 0, and FTallennaRekKortille, which becomes false.
void TLaskuttaja::LueForm() {
  // Spaces are taken out, so a number typed as "12 345" is kept as "12345".
  if (FEditLaskuNro) FLaskuNro = FEditLaskuNro->GetDataText().remove(QLatin1Char(' '));
  if (FEditViite) FViiteNro = FEditViite->GetDataText();
  if (FEditSaajanTili) FTilinumero = FEditSaajanTili->GetDataText();
  if (FEditSaajanPankki) FPankki = FEditSaajanPankki->GetDataText();
  if (FEditLaskLisa) FLaskutusLisa = laskuapu::Luku(FEditLaskLisa->GetData());
  if (FEditReskoLaji) FReskoLaji = FEditReskoLaji->GetDataText();
  if (FEditReskoKoodi) FReskoKoodi = FEditReskoKoodi->GetDataText();
  if (FEditMaksKehKoodi) FMaksKehKoodi = FEditMaksKehKoodi->GetDataText();
  if (FEditKorkoVelKoodi) FKorkoVelKoodi = FEditKorkoVelKoodi->GetDataText();
  FKustPaikka = RawToStr(KoulunKentta(453));
  if (FEditEraPaiva) FEraPaiva = FEditEraPaiva->GetDataPvm();
  if (FEditYhteysTieto) FYhteysTieto = FEditYhteysTieto->GetDataText();
  if (FEditVero) FVeroprosentti = laskuapu::Luku(FEditVero->GetData());
  if (FEditSaajanEOs) FSaajanEOs = FEditSaajanEOs->GetDataText();
  if (FEditSaajanEOper) FSaajanEOper = FEditSaajanEOper->GetDataLink();
  if (FEditKoroton) FKoroton = !FEditKoroton->GetData().isEmpty();
  if (FEditRiviLaji) FRiviLaji = FEditRiviLaji->GetDataText();
  FTallennaRekKortille = FEditTallennaLasku && FEditTallennaLasku->Checked();
  if (FEditLaskuTyyppi) FLaskutyyppi = FEditLaskuTyyppi->GetDataLink();
  // The type may have been emptied after the plan was switched on; the plan is then dropped,
  // because its rows are taken by type.
  FHuomioiMaksuSuunnitelma = FHuomioiMaksuSuunnitelma && FLaskutyyppi > 0;
  if (FEditRivitTaulukosta) FRivitTaulukosta = FEditRivitTaulukosta->Checked();
  if (FEditMaksuTaulu) FMaksuTaulu = FEditMaksuTaulu->Checked();
  // One test covers the whole row table, since KalustaForm creates its columns together. The
  // columns are kept as raw multi-row data, in which the same row number means the same invoice
  // row.
  if (FEritSelite) {
    FRiviTaTili = FEritTaTili->GetData();
    FRiviSelite = FEritSelite->GetData();
    FRiviVeroton = FEritVeroton->GetData();
    FRiviKorollinen = FEritKorollinen->GetData();
    FRiviKustPaikka = FEritKustPaikka->GetData();
    FRiviVerollinen = FEritVerollinen->GetData();
    FRiviTuote = FEritTuote->GetData();
    // The rows' calculation identifiers go with them into 240 to 242, as
    // the collected rows' do, so an identifier picked here is not dropped.
    FRiviTun1 = FEritTunniste1->GetData();
    FRiviTun2 = FEritTunniste2->GetData();
    FRiviTun3 = FEritTunniste3->GetData();
  }
  FAlkuPvm = FEditAlkuPvm ? FEditAlkuPvm->GetDataPvm() : 0;
  FLoppuPvm = FEditLoppuPvm ? FEditLoppuPvm->GetDataPvm() : 0;
  // The invoice numbers of the previous run are forgotten, which matters when the dialog stays
  // open for several runs.
  FLaskuNrot.clear();
  FTammervaLaskuNro = 0;
}

// The base class accepts everything; an invoicer with requirements of its own overrides this and
// returns false to stop OkClick before any invoice is made.
bool TLaskuttaja::TarkistaTiedot() { return true; }

void TLaskuttaja::HaeEsiTiedot() {}

// Resets the taxed total gathered from the rows, so an invoicer that overrides this should call it
// too, or the total would carry over into its next use.
void TLaskuttaja::VapautaEsiTiedot() { FVerollinenRiveilta = 0; }

QString TLaskuttaja::LaskunTunnus() { return QString(); }

QString TLaskuttaja::ErittelyTeksti() { return FEditErittely ? FEditErittely->GetDataText() : QString(); }

void TLaskuttaja::NaytaVaroitukset() {
  if (FWarnings.isEmpty()) return;
  ShowKorttiVirheet(LocText(0, QStringLiteral("Virheet laskuja muodostettaessa")), LocText(0, QStringLiteral("Nimi")),
                    LocText(0, QStringLiteral("Korttinumero")), VaroitusKortti());
}

// Packs the warnings into a card as text fields 1, 2, 3 and so on, in the order they were added,
// which is the form ShowKorttiVirheet is given them in.
QByteArray TLaskuttaja::VaroitusKortti() const {
  TRekKorttiBase k;
  k.Clear();
  int32_t n = 0;
  for (const QString& w : FWarnings) k.AddText(++n, w);
  return k.Data();
}

void TLaskuttaja::LisaaVaroitus(const QString& Teksti) { FWarnings << Teksti; }

void TLaskuttaja::VapautaKortit() { FCardLista.clear(); }

// Joins the card numbers in their raw form, one after another with no count or separator. An empty
// list gives empty data.
QByteArray TLaskuttaja::Pakkaa(const std::vector<int32_t>& Kortit) {
  QByteArray out;
  for (int32_t k : Kortit) out += IntToRaw(k);
  return out;
}

// Gives the cards to invoice, in the order of their source. Item 1 of the choice means the cards
// listed in the register view; item 0, or no dialog at all, means the selected cards. Without a
// register view the result is empty.
std::vector<int32_t> TLaskuttaja::LaskutettavatKortit() const {
  std::vector<int32_t> kortit;
  if (!FRekRuutu) return kortit;
  if (FLaskuForm && FLaskuForm->LaskuOppilaat->ItemIndex() == 1) {
    if (TNumListBox* lista = FRekRuutu->IsantaNimiLista())
      for (int i = 0; i < lista->Items()->Count(); ++i) kortit.push_back(lista->GetNum(i));
  } else {
    kortit = FRekRuutu->IsantaValitut();
  }
  return kortit;
}

// Prepares the cards of a run and returns whether it may go on. FCardLista and FKortitStr are made
// from the same vector, so the entries and the packed numbers stay in the same order. FLeaveOpen
// is cleared first, because a stop in an earlier run would otherwise keep the dialog open after
// this one.
bool TLaskuttaja::HaeLaskutettavat() {
  if (FLeaveOpen) FLeaveOpen = false;
  FCardLista.clear();
  const std::vector<int32_t> kortit = LaskutettavatKortit();
  for (int32_t k : kortit) {
    auto e = std::make_unique<TMaksuSuunnitelmaOppilas>();
    e->Kortti = k;
    FCardLista.push_back(std::move(e));
  }
  FKortitStr = Pakkaa(kortit);
  return EsiTarkistus();
}

// Asks the server to look for shortcomings in the chosen cards before anything is invoiced.
// Returns false without a session or when the user decides not to continue.
bool TLaskuttaja::EsiTarkistus() {
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return false;
  // The type is sent as a 16-bit number. One outside that range goes as 0, not cut down to some
  // other type's number: 40000 would otherwise wrap to -25536.
  const int16_t tyyppi = FLaskutyyppi >= -32768 && FLaskutyyppi <= 32767 ? static_cast<int16_t>(FLaskutyyppi) : 0;
  QByteArray params = SmallIntToRaw(tyyppi);
  // Each date follows as its length and then its bytes. A missing date is sent with length 0, so
  // the second date can still be found when the first is absent.
  for (TDateTime pvm : {FAlkuPvm, FLoppuPvm}) {
    const QByteArray p = pvm != 0 ? DateToPvmRaw(pvm) : QByteArray();
    params += SmallIntToRaw(static_cast<int32_t>(p.size())) + p;
  }
  const QByteArray vastaus = talk->LaskutusEsiTarkistus(FKortitStr, params);
  // A clean pre-check runs on without a question; only findings ask.
  if (vastaus == "ok") return true;
  // The server's findings are shown before the user decides.
  if (vastaus.size() > 4) {
    // Printed upright; the printer's orientation comes back afterwards.
    TSiirtoSuuntaTalteen suunta;
    if (GlobalPrinter) GlobalPrinter->SetOrientation(vpoPortrait);
    TServerGrid grid;
    auto tuloste = std::make_unique<TTulostusTauluSelkar>(FLaskuForm);
    tuloste->SetTulosteNimi(LocText(7048, QStringLiteral("Puutteet tiedoissa")));
    tuloste->SetTulostusKohde(Esikatselu);
    try {
      TCursorScope odota;
      // The findings start after the first four bytes of the answer, so those are cut off before
      // the grid is read. An answer of four bytes or fewer has nothing to show and goes straight
      // to the question.
      grid.SetDataString(vastaus.mid(4));
      tuloste->ParseSrvGrid(&grid, 0, false);
      tuloste->Print();
    } catch (const Exception& e) {
      // A preview that fails only shows its message; the question below is still asked, so the
      // user makes the decision either way.
      ShowMessage(e.Message());
    }
  }
  const int vastattu = AskYesNo(LocText(7047, QStringLiteral("Muodostetaanko laskut huomautuksista huolimatta?")),
                                LocText(7048, QStringLiteral("Puutteet tiedoissa")), nullptr, 0, false,
                                FRekRuutu ? FRekRuutu->IsantaIkkuna() : nullptr);
  if (vastattu >= 0) return true;
  // Tells OkClick to keep the dialog open, so the values typed remain there for another try.
  FLeaveOpen = true;
  return false;
}
