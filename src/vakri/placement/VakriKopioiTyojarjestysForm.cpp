/*
 * Builds and runs the dialog in which a user chooses what placements to copy, from which periods
 * and to which ones; it gathers answers and moves no placement itself. The window's period and the
 * chosen bars are given before showing, and FormShow then makes the index lists once, fills the
 * texts and restores the remembered choices. A change in a control leads to PaivitaKaytettavyys,
 * which derives what may be used, or straight to OnTarkistaTallennus, which proposes sources,
 * remembers the choices and decides whether copying may start. UpdateKesken stops the lists' own
 * change events from starting that check again while code writes to them, and FInitDone holds it
 * back until the form is filled. The dialog ends with mrYes or mrNo, and the answer methods at the
 * end read the controls.
 */
#include "vakri/placement/VakriKopioiTyojarjestysForm.h"
#include "vakri/views/VakriPalvelut.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/pvmutils.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/SpeechBubbleCtrl.h"
#include "controls/enhctrls.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsLink.h"
#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"
#include "platform/ScrollBox.h"
#include "platform/StdCtrls.h"
#include "record/multi.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseYksikot.h"

namespace {

// Colours of the range page's pair count.
constexpr TColor KopioOhjeHarmaa = clGray;
constexpr TColor KopioOhjePunainen = clRed;

// The captioned list controls of the dialog: one row or several, object
// indices as row data, the pick list given as (index, caption) pairs.
TQuorNimiListaBox* KopioLista(TComponent* Owner, TWinControl* Parent, const QString& Caption, bool Useita, int Rivit,
                              int MaxRivit) {
  auto* b = new TQuorNimiListaBox(Owner);
  b->SetParent(Parent);
  b->SetCaption(Caption);
  // A one-row list is left non-multiple, so its data are the bare bytes of one index and not a
  // block of rows. RiviJakso and AsetaYksiJakso count on that difference.
  if (Useita) {
    b->SetMaxLines(MaxRivit);
    b->SetMultiple(true);
    b->SetLines(Rivit);
  }
  b->PaintDisableCaption = false;
  return b;
}

int32_t KopioRivinIdx(const QByteArray& Data, int Rivi) { return TLinkMulti::Row(Data, Rivi); }

// A target list offers only what its other rows do not hold yet: a period
// or class is a target once.
void TarjoaVainUudet(TQuorNimiListaBox* Box) {
  Box->SetOnGetList([Box](const QString&, const QString&, const QString&, const QString&, int32_t Valittu,
                          TPikaHakuOsumat& Lista) {
    // The taken indices are read anew at each request, so the offer follows the current rows. The
    // edited row's own value is not counted as taken: with rows 3 and 5 and the second being
    // edited, a list of 3, 5 and 7 offers 5 and 7.
    QList<int32_t> muut;
    for (const QByteArray& d : Box->AllLinesData())
      if (const int32_t v = VarRawToInt(d); v > 0 && v != Valittu) muut << v;
    Lista.clear();
    for (const TPikaHakuOsuma& o : Box->OrigList)
      if (!muut.contains(o.Numero)) Lista.push_back(o);
  });
}

}  // namespace

// Builds just the fixed controls. The lists of periods and classes come at the first FormShow, so
// methods that can run before it test FFromJaksot for null.
TKopioiTyojarjestysForm::TKopioiTyojarjestysForm(TComponent* AOwner)
    : TForm(AOwner),
      FTmpFromJaksot(std::make_unique<TCustomMulti>()),
      FTmpToJaksot(std::make_unique<TCustomMulti>()),
      FTmpFromLuokat(std::make_unique<TCustomMulti>()),
      FTmpToLuokat(std::make_unique<TCustomMulti>()),
      FValitutPalkit(std::make_unique<TSafeTList>()) {
  LuoKomponentit();
  SetWidth(ScaleByDpi(650));
  SetHeight(ScaleByDpi(570));
  OnShow = [this](TObject*) { FormShow(); };
  OnClose = [this](TObject*, TCloseAction&) { FormClose(); };
  OnResize = [this](TObject* S) { FormResize(S); };
}

// Defaulted here, where TCustomMulti and TSafeTList are complete types, as the unique_ptr members
// need for deleting them.
TKopioiTyojarjestysForm::~TKopioiTyojarjestysForm() = default;

// Controls are made without captions; AsetaTekstit gives them at each showing. The form owns them
// all, so nothing here is deleted by hand.
void TKopioiTyojarjestysForm::LuoKomponentit() {
  SetBorderStyle(bsSizeable);
  // Two kinds of reaction: tarkista just repeats the check, while kaytettavyys also works out what
  // is enabled and ends in the same check. Either may be raised by a SetChecked during building;
  // both stop at once while FFromJaksot is null.
  auto tarkista = [this](TObject* S) { TarkistaTallennusClick(S); };
  auto kaytettavyys = [this](TObject* S) { CheckEnabledClick(S); };
  auto ryhma = [this](TWinControl* Isa) {
    auto* g = new TGroupBox(this);
    g->SetParent(Isa);
    return g;
  };
  // A box given nullptr as its Click affects neither the enabling of other controls nor the check;
  // its state is just read by an answer method.
  auto valinta = [this](TWinControl* Isa, int Top, TNotifyEvent Click) {
    auto* c = new TCheckBox(this);
    c->SetParent(Isa);
    c->SetBounds(10, Top, 330, 19);
    c->OnClick = std::move(Click);
    return c;
  };

  AlaPaneeli = new TPanel(this);
  AlaPaneeli->SetParent(this);
  AlaPaneeli->SetAlign(alBottom);
  AlaPaneeli->SetHeight(36);
  AlaPaneeli->SetBevelOuter(bvNone);
  AlaPaneeli->SetShowCaption(false);
  Paluu = new TButton(this);
  Paluu->SetParent(AlaPaneeli);
  Paluu->SetBounds(AlaPaneeli->Width() - 95, 6, 90, 25);
  Paluu->SetAnchors(TAnchors{akRight, akTop});
  Paluu->OnClick = [this](TObject* S) { PaluuClick(S); };
  Paluu->SetCancel(true);
  Tallenna = new TButton(this);
  Tallenna->SetParent(AlaPaneeli);
  Tallenna->SetBounds(Paluu->Left() - 95, 6, 90, 25);
  Tallenna->SetAnchors(TAnchors{akRight, akTop});
  Tallenna->OnClick = [this](TObject* S) { TallennaClick(S); };

  AsetuksetPageCtrl = new TPageControl(this);
  AsetuksetPageCtrl->SetParent(this);
  AsetuksetPageCtrl->SetAlign(alClient);
  AsetuksetTab = new TTabSheet(this);
  AsetuksetTab->SetPageControl(AsetuksetPageCtrl);
  PoliisiTab = new TTabSheet(this);
  PoliisiTab->SetPageControl(AsetuksetPageCtrl);

  // The settings page: the object list on the left, the groups stacked on
  // the right.
  KopioiPanel = ryhma(AsetuksetTab);
  ListaBox = new TNumListBox(this);
  ListaBox->SetParent(KopioiPanel);
  ListaBox->SetMultiSelect(true);
  ListaBox->SetBounds(7, 18, 100, 100);
  ListaBox->OnClick = tarkista;

  KopioitavatTiedot = ryhma(AsetuksetTab);
  KopioitavatTiedot->SetBounds(0, 0, 350, 96);
  Valitut = new TRadioButton(this);
  Valitut->SetParent(KopioitavatTiedot);
  Valitut->SetBounds(10, 18, 330, 19);
  Valitut->OnClick = kaytettavyys;
  Kaikki = new TRadioButton(this);
  Kaikki->SetParent(KopioitavatTiedot);
  Kaikki->SetBounds(10, 40, 330, 19);
  Kaikki->SetChecked(true);
  Kaikki->OnClick = kaytettavyys;
  Siirra = new TComboBox(this);
  Siirra->SetParent(KopioitavatTiedot);
  Siirra->SetStyle(csDropDownList);
  Siirra->SetBounds(26, 63, 310, 21);
  // The empty rows fix the number of choices; AsetaTekstit replaces them with captions. The row's
  // position is what the rest of the code goes by.
  for (int i = 0; i < 6; ++i) Siirra->Items()->Add(QString());
  Siirra->OnChange = tarkista;

  KopioitavatAset = ryhma(AsetuksetTab);
  KopioitavatAset->SetBounds(0, 0, 350, 200);
  PaalComboLabel = new TLabel(this);
  PaalComboLabel->SetParent(KopioitavatAset);
  PaalComboLabel->SetBounds(10, 18, 330, 15);
  PaalCombo = new TComboBox(this);
  PaalCombo->SetParent(KopioitavatAset);
  PaalCombo->SetStyle(csDropDownList);
  PaalCombo->SetBounds(10, 35, 326, 21);
  for (int i = 0; i < 3; ++i) PaalCombo->Items()->Add(QString());
  Jaksotettu = valinta(KopioitavatAset, 62, kaytettavyys);
  Jaksotettu->SetChecked(true);
  EstaMiinus = valinta(KopioitavatAset, 84, nullptr);
  EstaMiinus->SetChecked(true);
  Ruokavuorot = valinta(KopioitavatAset, 106, nullptr);
  SamatTiedot = valinta(KopioitavatAset, 128, nullptr);
  TulostaPaallekkaisyydet = valinta(KopioitavatAset, 150, nullptr);
  Toistokaava = valinta(KopioitavatAset, 172, nullptr);

  JaksotTab = new TPageControl(this);
  JaksotTab->SetParent(AsetuksetTab);
  JaksotTab->SetBounds(0, 0, 350, 223);
  JaksotTab->OnChange = tarkista;
  KopioitavatJaksot = new TTabSheet(this);
  KopioitavatJaksot->SetPageControl(JaksotTab);
  AikavalinJaksot = new TTabSheet(this);
  AikavalinJaksot->SetPageControl(JaksotTab);
  OtsikkoPanel = new TPanel(this);
  OtsikkoPanel->SetParent(KopioitavatJaksot);
  OtsikkoPanel->SetAlign(alTop);
  OtsikkoPanel->SetHeight(18);
  OtsikkoPanel->SetBevelOuter(bvNone);
  OtsikkoPanel->SetShowCaption(false);
  JaksostaLbl = new TLabel(this);
  JaksostaLbl->SetParent(OtsikkoPanel);
  JaksostaLbl->SetBounds(4, 2, 160, 15);
  JaksoonLbl = new TLabel(this);
  JaksoonLbl->SetParent(OtsikkoPanel);
  JaksoonLbl->SetBounds(170, 2, 160, 15);
  KopioiLinkkiPanel = new TPanel(this);
  KopioiLinkkiPanel->SetParent(KopioitavatJaksot);
  KopioiLinkkiPanel->SetAlign(alBottom);
  KopioiLinkkiPanel->SetHeight(26);
  KopioiLinkkiPanel->SetBevelOuter(bvNone);
  KopioiLinkkiPanel->SetShowCaption(false);
  auto linkki = [this](int Left) {
    auto* l = new TLabel(this);
    l->SetParent(KopioiLinkkiPanel);
    l->SetBounds(Left, 6, 120, 15);
    l->SetCursor(crHandPoint);
    l->Font()->SetColor(clBlue);
    l->Font()->SetStyle(TFontStyles{fsUnderline});
    // KopioiLinkkiClick tells the two links apart by Sender, so the label itself is passed on. The
    // Enabled test is what makes SetEnabled(false) in OnTarkistaTallennus stop the link.
    l->OnMouseUp = [this, l](TObject*, TMouseButton, TShiftState, int, int) {
      if (l->Enabled()) KopioiLinkkiClick(l);
    };
    return l;
  };
  lblThisJakso = linkki(4);
  lblNextJakso = linkki(130);
  Tyhjaa = new TButton(this);
  Tyhjaa->SetParent(KopioiLinkkiPanel);
  Tyhjaa->SetBounds(262, 2, 75, 22);
  Tyhjaa->OnClick = [this](TObject* S) { TyhjaaClick(S); };
  JaksotPanel = new TScrollBox(this);
  JaksotPanel->SetParent(KopioitavatJaksot);
  JaksotPanel->SetAlign(alClient);
  JaksotPanel->SetBorderStyle(bsNone);
  JaksotPanel->OnResize = [this](TObject* S) { JaksotPanelResize(S); };

  Viikonpaivat = ryhma(AsetuksetTab);
  Viikonpaivat->SetBounds(0, 0, 350, 66);
  LblVko = new TLabel(this);
  LblVko->SetParent(Viikonpaivat);
  LblVko->SetBounds(10, 44, 200, 15);
  LblVko->SetCursor(crHandPoint);
  LblVko->Font()->SetColor(clBlue);
  LblVko->Font()->SetStyle(TFontStyles{fsUnderline});
  LblVko->OnMouseUp = [this](TObject* S, TMouseButton, TShiftState, int, int) {
    if (LblVko->Enabled()) PaivatLinkkiClick(S);
  };
  // Box i stands for weekday i + 1, a shift repeated wherever ChkPaivat meets a day number. At 47
  // apart the last box starts at 10 + 6 * 47 = 292 and ends at 336, inside the group's width of
  // 350.
  for (int i = 0; i < 7; ++i) {
    ChkPaivat[static_cast<size_t>(i)] = valinta(Viikonpaivat, 20, tarkista);
    ChkPaivat[static_cast<size_t>(i)]->SetBounds(10 + i * 47, 20, 44, 19);
  }

  LisaAset = ryhma(PoliisiTab);
  LisaAset->SetBounds(4, 4, 560, 70);
  TarkistaLuokat = valinta(LisaAset, 20, nullptr);
  TarkistaLuokat->SetWidth(540);
  TarkistaLuokat->SetChecked(true);
  ToiseltaLuokalta = valinta(LisaAset, 42, kaytettavyys);
  ToiseltaLuokalta->SetWidth(540);

  // Shows the number of period pairs on the range page; OnTarkistaTallennus sets its text and
  // colour.
  FOhje = new TSpeechBubbleControl(this);
  FOhje->SetParent(AikavalinJaksot);
  FOhje->SetBubbleDirection(bdTop);
  FOhje->SetMargin(4);
  FOhje->SetTextAligment(taCenter);
  FOhje->Font()->SetColor(KopioOhjeHarmaa);
  FOhje->Font()->SetStyle(TFontStyles{fsItalic});
  FOhje->Font()->SetSize(7);
  FOhje->SetLeft(ScaleByDpi(5));
  FOhje->SetTop(ScaleByDpi(85));
  FOhje->SetAutoWidth(true);
  FOhje->SetAutoHeight(true);
  JaksotTab->SetActivePage(KopioitavatJaksot);
}

// Runs its body once: a set FFromJaksot marks the lists as made. Other methods test that one
// pointer and then use all the lists made here, so a new list that they use must be created here
// too.
void TKopioiTyojarjestysForm::LuoAjonaikaiset() {
  if (FFromJaksot) return;
  auto tarkista = [this](TObject*) { OnTarkistaTallennus(); };
  FFromLuokat = KopioLista(this, KopioiPanel, LocText(6495, QStringLiteral("Mistä luokasta")), true, 5, 18);
  FToLuokat = KopioLista(this, KopioiPanel, LocText(6496, QStringLiteral("Mihin luokkaan")), true, 5, 18);
  FToLuokat->SetLeader(FFromLuokat);
  TarjoaVainUudet(FToLuokat);
  FFromLuokat->SetVisible(false);
  FToLuokat->SetVisible(false);
  FFromLuokat->OnChange = tarkista;
  FToLuokat->OnChange = tarkista;
  FFromJaksot = KopioLista(this, JaksotPanel, QString(), true, 6, 52);
  FToJaksot = KopioLista(this, JaksotPanel, QString(), true, 6, 52);
  FToJaksot->SetLeader(FFromJaksot);
  TarjoaVainUudet(FToJaksot);
  FFromJaksot->OnChange = tarkista;
  // A changed target passes true, so a source can be proposed for a new row. A changed source
  // passes nothing, so the check leaves the source rows as the user just set them.
  FToJaksot->OnChange = [this](TObject*) { OnTarkistaTallennus(true); };
  FFromJakso = KopioLista(this, AikavalinJaksot, LocText(2773, QStringLiteral("Mistä kopioidaan")), false, 1, 1);
  FFromJakso->SetBounds(5, 5, 200, 40);
  FFromJakso->OnChange = tarkista;
  FJaksoToista = new TQuorNumEdit(this);
  FJaksoToista->SetParent(AikavalinJaksot);
  FJaksoToista->SetCaption(LocText(8202, QStringLiteral("Monenko jakson välein")));
  FJaksoToista->SetBounds(215, 5, 120, 40);
  FJaksoToista->OnChange = [this](TObject*) { OnTarkistaTallennus(true); };
  FToJaksoAlk = KopioLista(this, AikavalinJaksot, LocText(6497, QStringLiteral("Alkaen jaksosta")), false, 1, 1);
  FToJaksoAlk->SetBounds(5, 45, 160, 40);
  FToJaksoAlk->OnChange = [this](TObject*) { OnJaksoAlkChange(); };
  FToJaksoLop = KopioLista(this, AikavalinJaksot, LocText(6498, QStringLiteral("Päättyen jaksoon")), false, 1, 1);
  FToJaksoLop->SetBounds(175, 45, 160, 40);
  FToJaksoLop->OnChange = [this](TObject*) { OnJaksoLopChange(); };
}

// A grid set for the form goes before the school's default one. Without either the result is null,
// which PaivitaKaytettavyys takes as no weekday being available.
TSijGrid* TKopioiTyojarjestysForm::Grid() const {
  if (FGrid) return FGrid;
  return FKoulu ? FKoulu->DefaultGrid() : nullptr;
}

void TKopioiTyojarjestysForm::SetJakso(TJakso* Value) {
  FJakso = Value;
  TJaksoJarj* jj = Value ? Value->JaksoJarj() : nullptr;
  // Moving to another period of the same system keeps what the user chose earlier. Stored choices
  // are indices of periods and classes, and they are dropped just when the system changes.
  if (jj == FJJarj) return;
  // Another period system: the remembered choices belong to the old one.
  FTmpFromJakso.clear();
  FTmpToJaksoAlk.clear();
  FTmpToJaksoLop.clear();
  TTmpJaksoToista = QByteArrayLiteral("1");
  FTmpFromJaksot->Clear();
  FTmpToJaksot->Clear();
  FTmpFromLuokat->Clear();
  FTmpToLuokat->Clear();
  // The lists do not exist before the first showing, hence the null tests; the stored copies
  // cleared above are then enough, as LataaValinnat fills the lists from them.
  for (TQuorNimiListaBox* b : {FFromLuokat, FToLuokat, FFromJaksot, FToJaksot, FFromJakso, FToJaksoAlk, FToJaksoLop})
    if (b) b->SetData(QByteArray());
  if (FJaksoToista) FJaksoToista->SetDataText(QStringLiteral("1"));
  FJJarj = jj;
}

// Takes bars and chains mixed: a chain is replaced by its SijPalkki, or left out if it has none,
// and other objects are skipped. FValitutCount counts the items given, FValitutPalkit holds the
// bars found. FormClose empties the bars, so they must be given again before the next showing.
void TKopioiTyojarjestysForm::SetValitutPalkit(const TSafeTList* Value) {
  FValitutPalkit->Clear();
  FValitutCount = Value ? Value->Count() : 0;
  for (int i = 0; Value && i < Value->Count(); ++i) {
    auto* o = static_cast<TObject*>(Value->Items(i));
    if (auto* k = dynamic_cast<TPalkkiKetju*>(o)) {
      if (k->SijPalkki()) FValitutPalkit->Add(VakriItem(k->SijPalkki()));
    } else if (auto* p = dynamic_cast<TPalkki*>(o)) {
      FValitutPalkit->Add(VakriItem(p));
    }
  }
}

// ---- periods of the lists

QString TKopioiTyojarjestysForm::JaksonOtsikko(const TJakso* Jakso) {
  if (!Jakso) return QString();
  if (Jakso->Paivat().empty()) return Jakso->Caption();
  return QStringLiteral("%1  (%2)").arg(Jakso->Caption(), Jakso->PvmCaptionSort());
}

// Rows count from 1, and a one-row list answers for row 1 alone. An index of zero or less, or one
// that finds no TJakso, gives nullptr, which callers read as "nothing chosen".
TJakso* TKopioiTyojarjestysForm::RiviJakso(TCaptionControl* Box, int Rivi) {
  if (!Box || !FKoulu) return nullptr;
  // A one-row list holds the row's bytes as they are.
  const QByteArray d = Box->GetData();
  const int32_t idx = Box->Multiple() ? KopioRivinIdx(d, Rivi) : (Rivi == 1 && !d.isEmpty() ? VarRawToInt(d) : 0);
  if (idx <= 0) return nullptr;
  return dynamic_cast<TJakso*>(FKoulu->FindOlio(static_cast<uint32_t>(idx), vakrityyppi::Jakso));
}

// A row without a period stays in the result as nullptr, so item i is still row i + 1. The pairing
// of source and target rows depends on this.
QList<TJakso*> TKopioiTyojarjestysForm::RivienJaksot(TCaptionControl* Box) {
  QList<TJakso*> l;
  if (!Box) return l;
  const int n = TBaseMulti::RowCount(Box->GetData());
  for (int i = 1; i <= n; ++i) l << RiviJakso(Box, i);
  return l;
}

// The reverse of RivienJaksot: nullptr becomes an empty row and keeps the later rows in their
// places. An empty list clears the data altogether.
void TKopioiTyojarjestysForm::AsetaRivienJaksot(TCaptionControl* Box, const QList<TJakso*>& Jaksot) {
  if (!Box) return;
  TCustomMulti m;
  for (TJakso* j : Jaksot) m.Add(j ? IntToVarRaw(static_cast<int32_t>(j->Idx())) : QByteArray());
  Box->SetData(Jaksot.isEmpty() ? QByteArray() : m.Data());
}

// For the one-row lists: writes the bare index, with no row block around it, as RiviJakso expects
// to read it.
void TKopioiTyojarjestysForm::AsetaYksiJakso(TQuorNimiListaBox* Box, TJakso* J) {
  if (Box) Box->SetData(J ? IntToVarRaw(static_cast<int32_t>(J->Idx())) : QByteArray());
}

// An index outside the system gives nullptr, so callers may ask for the period after the last one
// without checking first.
TJakso* TKopioiTyojarjestysForm::JaksoIndeksista(int Index) const {
  if (!FJJarj || Index < 0 || Index >= FJJarj->Jaksot()->Count()) return nullptr;
  return VakriOlioAs<TJakso>(FJJarj->Jaksot(), Index);
}

// Gives -1 for nullptr or when no period system is set; callers either test for a negative value
// or raise it to 0 with std::max.
int TKopioiTyojarjestysForm::JaksonIndeksi(const TJakso* J) const {
  if (!FJJarj || !J) return -1;
  return FJJarj->Jaksot()->IndexOf(VakriItem(const_cast<TJakso*>(J)));
}

// The step between target periods, at least 1. An empty field, letters, 0 or a negative number all
// give 1, which KopioitavatJaksotCount needs because it divides by this value.
int TKopioiTyojarjestysForm::Askel() const {
  bool ok = false;
  const int n = FJaksoToista ? FJaksoToista->GetDataText().trimmed().toInt(&ok) : 1;
  return ok && n >= 1 ? n : 1;
}

bool TKopioiTyojarjestysForm::AikavaliSivu() const { return JaksotTab->ActivePage() == AikavalinJaksot; }

// Rebuilds the offers of the period lists from the period system. Must be repeated when the first
// target row changes, since the targets' offer starts from it.
void TKopioiTyojarjestysForm::TaytaJaksoListat() {
  if (!FFromJaksot) return;
  TPikaHakuOsumat kaikki;
  for (int i = 0; FJJarj && i < FJJarj->Jaksot()->Count(); ++i) {
    TJakso* j = JaksoIndeksista(i);
    kaikki.push_back({static_cast<int32_t>(j->Idx()), JaksonOtsikko(j)});
  }
  FFromJaksot->OrigList = kaikki;
  FFromJakso->OrigList = kaikki;
  FToJaksoAlk->OrigList = kaikki;
  // The targets from the first row's period onward.
  TPikaHakuOsumat kohteet;
  // Positions in kaikki equal period indices, so the captions can be reused. With ten periods and
  // index 4 in the first target row, indices 4 to 9 are offered; without a first target the index
  // -1 is raised to 0 and all ten are.
  const int eka = std::max(0, JaksonIndeksi(RiviJakso(FToJaksot, 1)));
  for (int i = eka; FJJarj && i < FJJarj->Jaksot()->Count(); ++i) kohteet.push_back(kaikki[static_cast<size_t>(i)]);
  FToJaksot->OrigList = kohteet;
  TaytaLoppuLista();
}

void TKopioiTyojarjestysForm::TaytaLoppuLista() {
  if (!FToJaksoLop) return;
  TPikaHakuOsumat l;
  // The end is offered from the start period onward, that period included, so a range of a single
  // period can be chosen. Without a start the offer begins at the first period.
  const int alku = std::max(0, JaksonIndeksi(RiviJakso(FToJaksoAlk, 1)));
  for (int i = alku; FJJarj && i < FJJarj->Jaksot()->Count(); ++i) {
    TJakso* j = JaksoIndeksista(i);
    l.push_back({static_cast<int32_t>(j->Idx()), JaksonOtsikko(j)});
  }
  FToJaksoLop->OrigList = l;
}

// ---- showing

void TKopioiTyojarjestysForm::AsetaTekstit() {
  SetCaption(LocText(2769, QStringLiteral("Sijoitusten kopiointi")));
  AsetuksetTab->SetCaption(LocText(11, QStringLiteral("Asetukset")));
  KopioitavatTiedot->SetCaption(LocText(2771, QStringLiteral("Kopioitavat tiedot")));
  Valitut->SetCaption(LocText(2763, QStringLiteral("Vain työjärjestyksessä valitut")));
  Kaikki->SetCaption(LocText(2762, QStringLiteral("Kaikki työjärjestyksen..")));
  // Emptying the items loses the selection, so it is kept over the refill. No selection (-1)
  // becomes 0, the blank kind, which does not pass the check unless just the chosen bars are
  // copied.
  const int siirra = std::max(0, Siirra->ItemIndex());
  // The order is fixed: KopioiOpetus, KopioiTehtavat, KopioiVaraukset, KopioiKaikki and
  // PaivitaKaytettavyys compare ItemIndex with these positions. A kind added in between would
  // change the meaning of those after it.
  const QStringList lajit = {QString(),
                             LocText(9987, QStringLiteral("Opetus")),
                             LocText(2774, QStringLiteral("Opetus ja muut tehtävät")),
                             LocText(8486, QStringLiteral("Muut tehtävät")),
                             LocText(199, QStringLiteral("Varaukset")),
                             LocText(2757, QStringLiteral("Opetus, muut tehtävät ja varaukset"))};
  Siirra->Items()->Clear();
  for (const QString& s : lajit) Siirra->Items()->Add(s);
  Siirra->SetItemIndex(siirra);
  KopioitavatAset->SetCaption(LocText(2758, QStringLiteral("Kopioinnin asetukset")));
  PaalComboLabel->SetCaption(LocText(186, QStringLiteral("Päällekkäisyydet")));
  // Kept over the refill in the same way; SalliPaallekkaisyys translates the positions.
  const int paal = std::max(0, PaalCombo->ItemIndex());
  PaalCombo->Items()->Clear();
  PaalCombo->Items()->Add(LocText(185, QStringLiteral("Ei sallita päällekkäisyyksiä")));
  PaalCombo->Items()->Add(LocText(2760, QStringLiteral("Salli päällekkäisyydet varausten osalta")));
  PaalCombo->Items()->Add(LocText(2759, QStringLiteral("Salli kaikki päällekkäisyydet")));
  PaalCombo->SetItemIndex(paal);
  Jaksotettu->SetCaption(LocText(2768, QStringLiteral("Ryhmät on jaksotettu")));
  Ruokavuorot->SetCaption(LocText(2761, QStringLiteral("Kopioi ryhmien vaihtoehtoiset ajat")));
  EstaMiinus->SetCaption(LocText(6499, QStringLiteral("Estä ryhmien jaksotus miinukselle")));
  TulostaPaallekkaisyydet->SetCaption(LocText(7513, QStringLiteral("Tulosta aina lista päällekkäisyyksistä")));
  Toistokaava->SetCaption(LocText(8204, QStringLiteral("Kopioi toistuvana")));
  SamatTiedot->SetCaption(LocText(8203, QStringLiteral("Kopioi ryhmien ominaisuudet (tee identtiset kopiot)")));
  KopioitavatJaksot->SetCaption(LocText(2764, QStringLiteral("Kopioitavat jaksot")));
  AikavalinJaksot->SetCaption(LocText(626, QStringLiteral("Aikaväli")));
  JaksostaLbl->SetCaption(LocText(2773, QStringLiteral("Mistä kopioidaan")));
  JaksoonLbl->SetCaption(LocText(2772, QStringLiteral("Mihin kopioidaan")));
  lblThisJakso->SetCaption(LocText(9066, QStringLiteral("Kopioi nykyiselle jaksolle")));
  lblNextJakso->SetCaption(LocText(9067, QStringLiteral("Kopioi seuraavalle jaksolle")));
  Tyhjaa->SetCaption(LocText(55, QStringLiteral("Tyhjää")));
  KopioiPanel->SetCaption(LocText(6500, QStringLiteral("Kopioitavat")));
  Viikonpaivat->SetCaption(LocText(8205, QStringLiteral("Viikonpäivät, joille kopioidaan")));
  LblVko->SetCaption(LocText(8206, QStringLiteral("Kopioi koko viikolle")));
  for (int i = 0; i < 7; ++i) ChkPaivat[static_cast<size_t>(i)]->SetCaption(WeekdayAbbr(i + 1, -1));
  PoliisiTab->SetCaption(LocText(97, QStringLiteral("Lisätoiminnot")));
  LisaAset->SetCaption(LocText(4853, QStringLiteral("Lisäasetukset")));
  TarkistaLuokat->SetCaption(LocText(6501, QStringLiteral("Kopioi vain sijoitukset, joiden kaikki luokat on "
                                                          "listattu kopioitaviksi  (suositus)")));
  ToiseltaLuokalta->SetCaption(LocText(2766, QStringLiteral("Kopioi toisen luokan työjärjestys")));
  Tallenna->SetCaption(LocText(52, QStringLiteral("Kopioi")));
  Paluu->SetCaption(LocText(2765, QStringLiteral("Hylkää")));
}

// Lists the school's objects of the same kind as the shown one, with the object's Idx as the row's
// number; KopioitavatOliot finds the objects by it later. Another kind leaves lista null and the
// box empty.
void TKopioiTyojarjestysForm::TaytaKopioitavat() {
  ListaBox->Clear();
  if (!FKoulu || !FNaytettava) return;
  TSafeTList* lista = nullptr;
  switch (FNaytettava->Tyyppi()) {
    case vakrityyppi::Oppilas:
      lista = FKoulu->Oppilaat();
      break;
    case vakrityyppi::Opettaja:
      lista = FKoulu->Opettajat();
      break;
    case vakrityyppi::Huone:
      lista = FKoulu->Huoneet();
      break;
    case vakrityyppi::MuuResurssi:
      lista = FKoulu->MuutResurssit();
      break;
    case vakrityyppi::Henkilokunta:
      lista = FKoulu->Henkilokunta();
      break;
    case vakrityyppi::Luokka:
      lista = FKoulu->Luokat();
      break;
    default:
      break;
  }
  for (int i = 0; lista && i < lista->Count(); ++i) {
    TVakriBaseClass* o = VakriOlio(lista->Items(i));
    ListaBox->AddItem(o->LongCaption(), static_cast<int32_t>(o->Idx()));
  }
  // The shown object is selected beforehand, so copying its own timetable needs no picking. When
  // just the chosen bars are copied, the selection is not used.
  if (!Valitut->Checked()) {
    const int i = ListaBox->FindIndex(static_cast<int32_t>(FNaytettava->Idx()));
    if (i >= 0) ListaBox->SetSelected(i, true);
  }
}

void TKopioiTyojarjestysForm::LataaValinnat() {
  if (!FJakso) return;
  TPikaHakuOsumat luokat;
  for (int i = 0; FKoulu && i < FKoulu->Luokat()->Count(); ++i) {
    TVakriBaseClass* l = VakriOlio(FKoulu->Luokat()->Items(i));
    luokat.push_back({static_cast<int32_t>(l->Idx()), l->Caption()});
  }
  FFromLuokat->OrigList = luokat;
  FToLuokat->OrigList = luokat;
  const bool oli = UpdateKesken;
  UpdateKesken = true;
  // The data go in before TaytaJaksoListat runs, because it reads the first target row and the
  // range start to know where the offers begin.
  FFromLuokat->SetData(FTmpFromLuokat->Data());
  FToLuokat->SetData(FTmpToLuokat->Data());
  FFromJaksot->SetData(FTmpFromJaksot->Data());
  FToJaksot->SetData(FTmpToJaksot->Data());
  FFromJakso->SetData(FTmpFromJakso);
  FToJaksoAlk->SetData(FTmpToJaksoAlk);
  FToJaksoLop->SetData(FTmpToJaksoLop);
  FJaksoToista->SetData(TTmpJaksoToista);
  TaytaJaksoListat();
  // Rows shown again with the captions of the lists.
  FFromJaksot->SetData(FTmpFromJaksot->Data());
  FToJaksot->SetData(FTmpToJaksot->Data());
  FFromJakso->SetData(FTmpFromJakso);
  FToJaksoAlk->SetData(FTmpToJaksoAlk);
  FToJaksoLop->SetData(FTmpToJaksoLop);
  UpdateKesken = oli;
  OnTarkistaTallennus(true);
  OnTarkistaTallennus();
}

void TKopioiTyojarjestysForm::FormShow() {
  // While this is false, the check and the resize handlers return at once, so filling the controls
  // below does not run them on a half-ready form.
  FInitDone = false;
  LuoAjonaikaiset();
  const bool luokka = FNaytettava && FNaytettava->Tyyppi() == vakrityyppi::Luokka;
  PoliisiTab->SetTabVisible(luokka);
  // KopioitavatOliot reads this box without asking the kind of the shown object, so a tick left
  // from showing a class must not stay when something else is shown.
  if (!luokka) ToiseltaLuokalta->SetChecked(false);
  AsetaTekstit();
  TaytaKopioitavat();
  // Has to be set before LataaValinnat, whose closing checks would otherwise return without doing
  // anything.
  FInitDone = true;
  LataaValinnat();
  // Needed twice: the test just below reads Valitut->Enabled, which this call sets, and the radio
  // button and weekday ticks set after it change what may be enabled, which the second call takes
  // into account.
  PaivitaKaytettavyys();
  if (Valitut->Enabled() && FValitutCount > 0)
    Valitut->SetChecked(true);
  else
    Kaikki->SetChecked(true);
  // The preset is made anew at each showing: on in simple mode with a weekly period system,
  // otherwise off.
  Toistokaava->SetChecked(FSimpleMode && FJJarj && FJJarj->IsViikkoJJarj());
  AsetaViikonpaivat();
  PaivitaKaytettavyys();
  AsetteleLomake();
  CenterForm(this, Screen->ActiveForm());
  AsetuksetPageCtrl->SetActivePage(AsetuksetTab);
}

// Undoes the tick that AsetaViikonpaivat makes beforehand. If bars of day 3 leave just box 3
// ticked, it is cleared, and bars of day 5 can get their own day next time. Any other choice of
// days is kept. The bars are emptied last, since ValittujenPaiva reads them.
void TKopioiTyojarjestysForm::FormClose() {
  const int oma = ValittujenPaiva();
  if (oma > 0) {
    int checked = 0;
    for (TCheckBox* c : ChkPaivat) checked += c->Checked() ? 1 : 0;
    if (checked == 1 && ChkPaivat[static_cast<size_t>(oma - 1)]->Checked()) {
      const bool oli = UpdateKesken;
      UpdateKesken = true;
      for (TCheckBox* c : ChkPaivat) c->SetChecked(false);
      UpdateKesken = oli;
    }
  }
  FValitutPalkit->Clear();
}

// ---- enabling

void TKopioiTyojarjestysForm::PaivitaKaytettavyys() {
  if (!FFromJaksot) return;
  const bool oli = UpdateKesken;
  UpdateKesken = true;
  const bool kaikki = Kaikki->Checked();
  // Copying from another class holds when everything is copied and the box is ticked, usable and
  // on a visible page. It replaces the object list with the two class lists.
  const bool toinen = kaikki && ToiseltaLuokalta->Enabled() && ToiseltaLuokalta->Checked() && PoliisiTab->TabVisible();
  bool varaukset = false;
  if (!kaikki) {
    // Among chosen bars a single one that is not a reservation makes this false; when everything
    // is copied, the kind at position 4 decides. Reservations alone have no use for the group
    // options below.
    varaukset = true;
    for (int i = 0; i < FValitutPalkit->Count(); ++i)
      if (!VakriOlioAs<TPalkki>(FValitutPalkit.get(), i)->IsVaraus()) varaukset = false;
  } else {
    varaukset = Siirra->ItemIndex() == 4;
  }
  Valitut->SetEnabled(!toinen && FValitutCount > 0);
  Kaikki->SetEnabled(!toinen);
  Siirra->SetEnabled(!toinen && kaikki);
  Jaksotettu->SetEnabled(!varaukset);
  EstaMiinus->SetEnabled(Jaksotettu->Enabled() && !Jaksotettu->Checked());
  Ruokavuorot->SetEnabled(!toinen && !varaukset);
  SamatTiedot->SetEnabled(!toinen && !varaukset && Jaksotettu->Checked());
  // Weekdays can be chosen when the chosen bars share one day, because a copy to other days starts
  // from that day. Bars of days 2 and 4 leave the group disabled.
  const bool paivat = !toinen && !kaikki && ValittujenPaiva() > 0 && FValitutCount > 0;
  Viikonpaivat->SetEnabled(paivat);
  LblVko->SetEnabled(paivat);
  TSijGrid* g = Grid();
  // A weekday is open if its column exists in the grid: with five days, column indices 0 to 4
  // pass.
  for (int i = 0; i < 7; ++i)
    ChkPaivat[static_cast<size_t>(i)]->SetEnabled(paivat && g && ViikonpaivaToIndex(i + 1) < g->Paivia());
  ToiseltaLuokalta->SetEnabled(kaikki);
  TarkistaLuokat->SetEnabled(toinen);
  ListaBox->SetEnabled(kaikki);
  // Clearing the selection also keeps TallennaClick from asking about several objects, as that
  // question depends on SelCount.
  if (!kaikki)
    for (int i = 0; i < ListaBox->Count(); ++i) ListaBox->SetSelected(i, false);
  FFromJaksot->SetEnabled(kaikki);
  FFromJakso->SetEnabled(kaikki);
  // Chosen bars lie in the window's period, so it is the one possible source. The range page gets
  // it once and the row page once for each target row, at least one: three targets give three
  // equal source rows.
  if (!kaikki && FJakso) {
    AsetaYksiJakso(FFromJakso, FJakso);
    QList<TJakso*> lahteet = RivienJaksot(FFromJaksot);
    const int n = std::max(1, static_cast<int>(RivienJaksot(FToJaksot).size()));
    lahteet.clear();
    for (int i = 0; i < n; ++i) lahteet << FJakso;
    AsetaRivienJaksot(FFromJaksot, lahteet);
  }
  ListaBox->SetVisible(!toinen);
  FFromLuokat->SetVisible(toinen);
  FToLuokat->SetVisible(toinen);
  // Copying from another class is fixed to position 1, teaching; the list was disabled above, so
  // the user cannot change it.
  if (toinen) Siirra->SetItemIndex(1);
  // The two pages share one link panel, which is moved to the page in view. The clear button acts
  // on the row lists and is hidden on the range page.
  KopioiLinkkiPanel->SetParent(JaksotTab->ActivePage());
  Tyhjaa->SetVisible(!AikavaliSivu());
  UpdateKesken = oli;
  // Comes after UpdateKesken has its earlier value back, as the check would otherwise return at
  // once. If a caller had set the flag, the check still does not run here.
  OnTarkistaTallennus();
}

// The common day of the chosen bars: -1 without bars, 0 when the days differ, otherwise the day
// from 1 up. Days 2, 2 give 2 and days 2, 4 give 0; callers test for a value above 0.
int TKopioiTyojarjestysForm::ValittujenPaiva() const {
  int paiva = -1;
  for (int i = 0; i < FValitutPalkit->Count(); ++i) {
    const int p = VakriOlioAs<TPalkki>(FValitutPalkit.get(), i)->Paiva();
    if (paiva == -1)
      paiva = p;
    else if (paiva != p)
      return 0;
  }
  return paiva;
}

void TKopioiTyojarjestysForm::AsetaViikonpaivat() {
  const int oma = ValittujenPaiva();
  Viikonpaivat->SetVisible(oma > 0);
  if (oma <= 0) return;
  bool yksikin = false;
  for (TCheckBox* c : ChkPaivat) yksikin = yksikin || c->Checked();
  // Ticks from an earlier showing stay; the bars' own day is ticked just when no box is.
  // UpdateKesken keeps this from starting a check in the middle of the set-up.
  if (!yksikin) {
    const bool oli = UpdateKesken;
    UpdateKesken = true;
    ChkPaivat[static_cast<size_t>(oma - 1)]->SetChecked(true);
    UpdateKesken = oli;
  }
}

void TKopioiTyojarjestysForm::PaivatLinkkiClick(TObject*) {
  // The flag gathers the ticks into one check at the end. Disabled days, which the grid does not
  // have, are left alone.
  const bool oli = UpdateKesken;
  UpdateKesken = true;
  for (TCheckBox* c : ChkPaivat)
    if (c->Enabled()) c->SetChecked(true);
  UpdateKesken = oli;
  OnTarkistaTallennus();
}

// ---- the check

TJakso* TKopioiTyojarjestysForm::EhdotaLahdeJakso(int Rivi) {
  // Proposes a source for the new target row Rivi from the pattern of the rows before it. The
  // first row has no pattern and takes the window's period; the second repeats the first source,
  // since one pair does not yet show a direction.
  if (Rivi <= 1) return FJakso;
  const QList<TJakso*> lahteet = RivienJaksot(FFromJaksot);
  const QList<TJakso*> kohteet = RivienJaksot(FToJaksot);
  // Both take row numbers from 1 and give nullptr outside the list, so the source of the new row,
  // which does not exist yet, can be asked for without harm.
  auto lahde = [&](int r) { return r >= 1 && r <= lahteet.size() ? lahteet[r - 1] : nullptr; };
  auto kohde = [&](int r) { return r >= 1 && r <= kohteet.size() ? kohteet[r - 1] : nullptr; };
  if (Rivi == 2) return lahde(1);
  // Three patterns are tested over the earlier rows: sources equal to their targets, sources
  // following one another, and one source throughout. Sources at indices 1, 2 propose 3; sources
  // 1, 1 propose 1.
  bool samat = true, perakkaiset = true, sama = true;
  for (int r = 1; r < Rivi; ++r) {
    TJakso* s = lahde(r);
    TJakso* t = kohde(r);
    // A row with only one of its periods breaks every rule.
    if (!s || !t) {
      samat = perakkaiset = sama = false;
      break;
    }
    if (s != t) samat = false;
    if (r > 1 && JaksonIndeksi(s) != JaksonIndeksi(lahde(r - 1)) + 1) perakkaiset = false;
    if (s != lahde(1)) sama = false;
  }
  // Tested before the run on purpose: with sources and targets both 4, 5 and a new target 9, this
  // gives 9, while the run would give 6.
  if (samat) return kohde(Rivi);
  // Past the system's end the run gives nothing, and the row before's
  // source stands.
  if (perakkaiset)
    if (TJakso* seuraava = JaksoIndeksista(JaksonIndeksi(lahde(Rivi - 1)) + 1)) return seuraava;
  // No pattern left but a constant source; failing that, the source of the row before is repeated.
  if (sama) return lahde(1);
  return lahde(Rivi - 1);
}

void TKopioiTyojarjestysForm::TallennaValinnat() {
  // Runs at each completed check and not at the closing buttons, so the choices come back at the
  // next showing even after the dialog was rejected.
  FTmpFromLuokat->SetData(FFromLuokat->GetData());
  FTmpToLuokat->SetData(FToLuokat->GetData());
  FTmpFromJaksot->SetData(FFromJaksot->GetData());
  FTmpToJaksot->SetData(FToJaksot->GetData());
  FTmpFromJakso = FFromJakso->GetData();
  FTmpToJaksoAlk = FToJaksoAlk->GetData();
  FTmpToJaksoLop = FToJaksoLop->GetData();
  TTmpJaksoToista = FJaksoToista->GetData();
}

void TKopioiTyojarjestysForm::OnTarkistaTallennus(bool Kohteista) {
  // The flag is known to be false past this point, so it can be set to plain false at the end
  // without saving its value. Writing to the lists in between may raise their change events, which
  // then stop here.
  if (!FInitDone || UpdateKesken || !FFromJaksot) return;
  UpdateKesken = true;
  // 1. Sources proposed for new target rows.
  if (Kohteista) {
    QList<TJakso*> lahteet = RivienJaksot(FFromJaksot);
    const QList<TJakso*> kohteet = RivienJaksot(FToJaksot);
    // With chosen bars each filled target row gets the window's period as its source, and source
    // rows are added until there are as many as targets.
    if (Valitut->Checked()) {
      while (lahteet.size() < kohteet.size()) lahteet << nullptr;
      for (int i = 0; i < kohteet.size(); ++i)
        if (kohteet[i]) lahteet[i] = FJakso;
      AsetaRivienJaksot(FFromJaksot, lahteet);
    } else if (kohteet.size() == lahteet.size() + 1 && kohteet.last()) {
      // A source is proposed when exactly one filled target row has been added at the end, say two
      // sources and three targets. Any other difference is left for the user to fill, and existing
      // sources are not touched.
      const int n = static_cast<int>(kohteet.size());
      lahteet << EhdotaLahdeJakso(n);
      AsetaRivienJaksot(FFromJaksot, lahteet);
    }
    TaytaJaksoListat();
  }
  // 2. Remembered.
  TallennaValinnat();
  // 3. The range page's pair count.
  const int parit = KopioitavatJaksotCount();
  if (AikavaliSivu()) {
    FOhje->Font()->SetColor(parit > 0 ? KopioOhjeHarmaa : KopioOhjePunainen);
    FOhje->SetText(Format(LocText(6502, QStringLiteral("Kopioitavia jaksoja: %d")), {parit}));
  }
  // 4. Links.
  bool avoinPaiva = false;
  for (TCheckBox* c : ChkPaivat) avoinPaiva = avoinPaiva || (c->Enabled() && !c->Checked());
  LblVko->SetEnabled(Viikonpaivat->Enabled() && avoinPaiva);
  // The links are judged by the targets of the page in view: the periods the range passes through,
  // or the target rows.
  QList<TJakso*> kohteet;
  if (AikavaliSivu()) {
    for (int i = 1; i <= parit; ++i) kohteet << SelectedToJakso(i);
  } else {
    kohteet = RivienJaksot(FToJaksot);
  }
  // Once the system's last period is a target, or is the window's own period, there is no later
  // one to add, and the link for the next period is disabled.
  TJakso* viimeinen =
      FJJarj && FJJarj->Jaksot()->Count() > 0 ? JaksoIndeksista(FJJarj->Jaksot()->Count() - 1) : nullptr;
  lblThisJakso->SetEnabled(FJakso && !kohteet.contains(FJakso));
  lblNextJakso->SetEnabled(viimeinen && viimeinen != FJakso && !kohteet.contains(viimeinen));
  Tyhjaa->SetEnabled(FFromJaksot->GetFilledLines() > 0 || FToJaksot->GetFilledLines() > 0);
  // 5. "Kopioi".
  bool ok = parit > 0 && (Siirra->ItemIndex() > 0 || Valitut->Checked()) && SelectedFromJakso(1) && SelectedToJakso(1);
  if (ok) {
    // Both class lists need a filled row and must not be equal. Their bytes are compared, so rows
    // 7, 9 and 9, 7 count as different, which allows classes to exchange timetables.
    if (ToiseltaLuokalta->Checked()) {
      const QByteArray a = FFromLuokat->GetData(), b = FToLuokat->GetData();
      ok = TBaseMulti::IsFilled(a) && TBaseMulti::IsFilled(b) && a != b;
    } else {
      ok = ListaBox->SelCount() > 0 || Valitut->Checked();
    }
  }
  // When the weekdays are in use, at least one must be ticked; a disabled group sets no condition.
  if (ok && Viikonpaivat->Enabled()) {
    bool yksi = false;
    for (TCheckBox* c : ChkPaivat) yksi = yksi || c->Checked();
    ok = yksi;
  }
  Tallenna->SetEnabled(ok);
  UpdateKesken = false;
  // 6. Layout.
  AsetteleJaksoListat();
}

int TKopioiTyojarjestysForm::KopioitavatJaksotCount() {
  if (!FFromJaksot) return 0;
  if (!AikavaliSivu()) {
    FFromJaksot->GetData();
    FToJaksot->GetData();
    return FFromJaksot->GetFilledLinesGroup();
  }
  // The range runs from start to end in steps of Askel. Start 2, end 9 and step 3 give 7 / 3 + 1 =
  // 3 periods, namely 2, 5 and 8. Without an end the start alone counts; without a start, or with
  // an end before it, the count is 0.
  if (!FJakso) return 0;
  const int alku = JaksonIndeksi(RiviJakso(FToJaksoAlk, 1));
  TJakso* lop = RiviJakso(FToJaksoLop, 1);
  const int loppu = lop ? JaksonIndeksi(lop) : alku;
  if (alku < 0 || loppu < alku) return 0;
  return (loppu - alku) / Askel() + 1;
}

TJakso* TKopioiTyojarjestysForm::SelectedFromJakso(int Rivi) {
  // The range page has one source for all its targets, so the row number matters on the row page
  // alone.
  if (AikavaliSivu()) return RiviJakso(FFromJakso, 1);
  return RiviJakso(FFromJaksot, Rivi);
}

TJakso* TKopioiTyojarjestysForm::SelectedToJakso(int Rivi) {
  if (!AikavaliSivu()) return RiviJakso(FToJaksot, Rivi);
  // Row 1 is the start and each further row lies one step later: from 2 in steps of 3, row 3 is
  // index 8. The range end is not looked at here, so callers must keep Rivi within 1 to
  // KopioitavatJaksotCount.
  const int alku = JaksonIndeksi(RiviJakso(FToJaksoAlk, 1));
  if (alku < 0) return nullptr;
  return JaksoIndeksista(alku + (Rivi - 1) * Askel());
}

void TKopioiTyojarjestysForm::OnJaksoAlkChange() {
  if (UpdateKesken) return;
  // The offered ends depend on the start and must be renewed before the check.
  TaytaLoppuLista();
  OnTarkistaTallennus(true);
}

void TKopioiTyojarjestysForm::OnJaksoLopChange() {
  if (UpdateKesken) return;
  TJakso* lahde = RiviJakso(FFromJakso, 1);
  TJakso* loppu = RiviJakso(FToJaksoLop, 1);
  // An end chosen before any start brings the source period in as the start, provided that the end
  // does not begin earlier than the source; otherwise the range would run backwards.
  if (!RiviJakso(FToJaksoAlk, 1) && lahde && loppu && loppu->JaksoAlkaa() >= lahde->JaksoAlkaa()) {
    UpdateKesken = true;
    AsetaYksiJakso(FToJaksoAlk, lahde);
    UpdateKesken = false;
    TaytaLoppuLista();
    // Set again because the offer was just rebuilt from the new start. Should this raise the
    // change event, the nested call finds a start and skips this block.
    AsetaYksiJakso(FToJaksoLop, loppu);
  }
  OnTarkistaTallennus(true);
}

// ---- links and buttons

void TKopioiTyojarjestysForm::KopioiLinkkiClick(TObject* Sender) {
  if (!FJakso || !FJJarj) return;
  const bool nykyinen = Sender == lblThisJakso;
  if (!AikavaliSivu()) {
    // Empty rows and repeated periods drop out here, as a period is a target once. The targets are
    // then put in order of their start dates, both before and after the new one is added.
    QList<TJakso*> kohteet;
    for (TJakso* j : RivienJaksot(FToJaksot))
      if (j && !kohteet.contains(j)) kohteet << j;
    TVakriKoulu* k = FKoulu;
    auto jarjesta = [k, &kohteet] {
      std::stable_sort(kohteet.begin(), kohteet.end(), [k](TJakso* A, TJakso* B) {
        return k->SortCompareJaksonAlkupvm(VakriItem(A), VakriItem(B)) < 0;
      });
    };
    jarjesta();
    TJakso* uusi = nullptr;
    if (nykyinen) {
      uusi = FJakso;
    } else {
      // After the latest target, or after the window's period without one.
      int viimeisin = kohteet.isEmpty() ? JaksonIndeksi(FJakso) : -1;
      for (TJakso* j : kohteet) viimeisin = std::max(viimeisin, JaksonIndeksi(j));
      uusi = viimeisin >= 0 ? JaksoIndeksista(viimeisin + 1) : nullptr;
    }
    if (uusi && !kohteet.contains(uusi)) kohteet << uusi;
    jarjesta();
    UpdateKesken = true;
    // Written twice: TaytaJaksoListat takes the start of the offers from the first target row, and
    // the rows are then set again against the renewed offers.
    AsetaRivienJaksot(FToJaksot, kohteet);
    UpdateKesken = false;
    TaytaJaksoListat();
    AsetaRivienJaksot(FToJaksot, kohteet);
  } else {
    TJakso* alku = RiviJakso(FToJaksoAlk, 1);
    TJakso* loppu = RiviJakso(FToJaksoLop, 1);
    UpdateKesken = true;
    if (nykyinen) {
      // Without a start the current period becomes it. A start earlier than the current period
      // makes the current one the end, in place of any end chosen before.
      if (!alku) {
        AsetaYksiJakso(FToJaksoAlk, FJakso);
      } else if (JaksonIndeksi(alku) < JaksonIndeksi(FJakso)) {
        AsetaYksiJakso(FToJaksoLop, FJakso);
      } else {
        // The start is at or after the current period, so the range grows backwards. The old start
        // becomes the end if there was none: start 6 and current period 4 give the range 4 to 6.
        if (!loppu || JaksonIndeksi(loppu) < JaksonIndeksi(alku)) AsetaYksiJakso(FToJaksoLop, alku);
        AsetaYksiJakso(FToJaksoAlk, FJakso);
      }
    } else {
      // The step is counted from the range's end, else from its start, else from the window's
      // period. Start 2 without an end and step 3 put the end at 5; a result outside the system
      // falls back to the base period.
      TJakso* pohja = loppu ? loppu : (alku ? alku : FJakso);
      bool ok = false;
      int askel = FJaksoToista->GetDataText().trimmed().toInt(&ok);
      if (!ok) askel = 1;
      const int i = JaksonIndeksi(pohja) + askel;
      TJakso* uusi = i > 0 && i < FJJarj->Jaksot()->Count() ? JaksoIndeksista(i) : pohja;
      AsetaYksiJakso(alku ? FToJaksoLop : FToJaksoAlk, uusi);
    }
    UpdateKesken = false;
  }
  TaytaLoppuLista();
  OnTarkistaTallennus(true);
}

void TKopioiTyojarjestysForm::TyhjaaClick(TObject*) {
  // Both lists are emptied under the flag, so no check sees one cleared and the other still full.
  // The offers are then refilled, because without a first target all periods are available again.
  UpdateKesken = true;
  FFromJaksot->SetData(QByteArray());
  FToJaksot->SetData(QByteArray());
  UpdateKesken = false;
  TaytaJaksoListat();
  OnTarkistaTallennus();
}

void TKopioiTyojarjestysForm::TallennaClick(TObject*) {
  // More than one selected object needs a confirmation that names the number. A negative answer
  // returns with the dialog still open and the choices untouched.
  if (ListaBox->SelCount() > 1) {
    const bool luokka = FNaytettava && FNaytettava->Tyyppi() == vakrityyppi::Luokka;
    const QString luokkaKysymys = QStringLiteral("Haluatko varmasti kopioida useamman luokan sijoituksen?");
    const QString resurssiKysymys = QStringLiteral("Haluatko varmasti kopioida useamman resurssin sijoituksen?");
    const QString kysymys = luokka ? LocText(2756, luokkaKysymys) : LocText(2755, resurssiKysymys);
    if (AskYesNo(Format(QStringLiteral("%s (%d kpl)"), {kysymys, ListaBox->SelCount()}),
                 LocText(2754, QStringLiteral("Sijoitusten kopiointi")), nullptr, 0, false, this) < 0)
      return;
  }
  // Called before the modal result is set, so it comes before the dialog closes; simple mode goes
  // without it.
  if (!FSimpleMode) VakriPalvelut().KopioVarmuuskopioTarkistus(1, this);
  SetModalResult(mrYes);
}

void TKopioiTyojarjestysForm::PaluuClick(TObject*) { SetModalResult(mrNo); }

// ---- layout

void TKopioiTyojarjestysForm::FormResize(TObject*) {
  if (FInitDone) AsetteleJaksoListat();
}

void TKopioiTyojarjestysForm::JaksotPanelResize(TObject*) {
  if (FInitDone) AsetteleJaksoListat();
}

void TKopioiTyojarjestysForm::CheckEnabledClick(TObject*) { PaivitaKaytettavyys(); }

void TKopioiTyojarjestysForm::TarkistaTallennusClick(TObject* Sender) {
  // The kind and the period page also change what may be enabled; a page
  // change counts as a change of the target periods.
  if (Sender == Siirra || Sender == JaksotTab) PaivitaKaytettavyys();
  OnTarkistaTallennus(Sender == JaksotTab);
}

void TKopioiTyojarjestysForm::AsetteleJaksoListat() {
  if (!FFromJaksot) return;
  // When the rows are taller than the panel, a vertical scroll bar takes its share, so 17 scaled
  // pixels are taken off the width first. A remaining width of 340 gives two columns of 168 with a
  // gap of 2.
  const int rivit = FFromJaksot->Height();
  int leveys = JaksotPanel->ClientWidth();
  if (rivit > JaksotPanel->ClientHeight()) leveys -= ScaleByDpi(17);
  const int puoli = std::max(40, leveys / 2);
  FFromJaksot->SetBounds(0, 0, puoli - 2, FFromJaksot->Height());
  FToJaksot->SetBounds(puoli, 0, puoli - 2, FToJaksot->Height());
  const int lk = std::max(40, (KopioiPanel->ClientWidth() - 14) / 2);
  FFromLuokat->SetBounds(7, 18, lk - 2, FFromLuokat->Height());
  FToLuokat->SetBounds(7 + lk, 18, lk - 2, FToLuokat->Height());
}

// Sets the form for simple or full mode and stacks the visible groups on the right. Called at each
// showing, because the visibility of the groups and the mode may have changed since the last one.
void TKopioiTyojarjestysForm::AsetteleLomake() {
  const int oikea = 2;
  const int ryhmaLeveys = KopioitavatTiedot->Width();
  if (FSimpleMode) {
    Valitut->SetChecked(true);
    KopioitavatTiedot->SetVisible(false);
    PoliisiTab->SetTabVisible(false);
    // Only the placements chosen in the grid are repeated: no room or use
    // for the object list.
    KopioiPanel->SetVisible(false);
    // The limits are lifted first, since those of an earlier showing would restrict the new width.
    // Afterwards the smallest and largest width are set equal, so in simple mode just the height
    // can be dragged.
    Constraints().SetMinWidth(0);
    Constraints().SetMaxWidth(0);
    SetClientWidth(ryhmaLeveys + 12);
    Constraints().SetMinWidth(Width());
    Constraints().SetMaxWidth(Width());
  } else {
    // An earlier simple showing may have left a largest width, which must go before the form can
    // widen.
    Constraints().SetMaxWidth(0);
    SetClientWidth(ScaleByDpi(620));
    KopioitavatTiedot->SetVisible(true);
    KopioiPanel->SetVisible(true);
    PoliisiTab->SetTabVisible(FNaytettava && FNaytettava->Tyyppi() == vakrityyppi::Luokka);
    Constraints().SetMinWidth(ScaleByDpi(450));
  }
  // The tab's client width may still be 0 before it has been laid out; the form's width less 8 is
  // used then.
  const int sivu = AsetuksetTab->ClientWidth() > 0 ? AsetuksetTab->ClientWidth() : ClientWidth() - 8;
  const int left = sivu - oikea - ryhmaLeveys;
  int top = 4;
  int minimi = 50;
  // Hidden groups take no space. With heights of 96, 200, 223 and 66, all visible, top ends at 609
  // and minimi at 608, as the period pages count as 180 in the smallest height and get 4 extra
  // above them in the stack.
  for (TControl* c : std::initializer_list<TControl*>{KopioitavatTiedot, KopioitavatAset, JaksotTab, Viikonpaivat}) {
    if (!c->Visible()) continue;
    if (c == JaksotTab) top += 4;
    c->SetLeft(std::max(0, left));
    c->SetTop(top);
    c->SetWidth(ryhmaLeveys);
    top += c->Height() + 4;
    minimi += (c == JaksotTab ? 180 : c->Height()) + 4;
  }
  // The object list takes the width left of the groups and as much height as their stack, but
  // never less than 60 by 100.
  KopioiPanel->SetBounds(4, 4, std::max(60, left - 8 - 4), std::max(100, top - 8));
  ListaBox->SetBounds(7, 18, KopioiPanel->Width() - 14, KopioiPanel->Height() - 26);
  // The height that the tabs and borders of the page control take. A difference outside 1 to 59 is
  // not believed, and 30 is used in its place.
  const int kehys = AsetuksetPageCtrl->Height() - AsetuksetTab->ClientHeight();
  SetClientHeight(top + (kehys > 0 && kehys < 60 ? kehys : 30) + AlaPaneeli->Height() + 30);
  Constraints().SetMinHeight(minimi + AlaPaneeli->Height() + 30);
  AsetteleJaksoListat();
}

// ---- answers

std::unique_ptr<TSafeTList> TKopioiTyojarjestysForm::KopioitavatOliot() {
  // Three cases in order of precedence: the target classes when copying from another class, the
  // shown object when just the chosen bars are copied, otherwise the objects selected in the list.
  // The result is never null but may be empty; the caller owns the list.
  auto l = std::make_unique<TSafeTList>();
  if (!FKoulu) return l;
  if (ToiseltaLuokalta->Checked()) {
    const QByteArray d = FToLuokat->GetData();
    // An index below zero is raised to 0 before the cast, as it would otherwise turn into a huge
    // unsigned number.
    for (int i = 1; i <= TBaseMulti::RowCount(d); ++i)
      if (TVakriBaseClass* o = FKoulu->FindOlio(static_cast<uint32_t>(std::max(0, KopioRivinIdx(d, i))), 0))
        l->Add(VakriItem(o));
  } else if (Valitut->Checked()) {
    if (FNaytettava) l->Add(VakriItem(FNaytettava));
  } else {
    for (int i = 0; i < ListaBox->Count(); ++i)
      if (ListaBox->Selected(i))
        if (TVakriBaseClass* o = FKoulu->FindOlio(static_cast<uint32_t>(ListaBox->GetNum(i)), 0)) l->Add(VakriItem(o));
  }
  return l;
}

// The source classes in row order. A row that finds no object is left out, so a position in the
// result need not match the row number.
std::unique_ptr<TSafeTList> TKopioiTyojarjestysForm::SelectedFromLuokat() {
  auto l = std::make_unique<TSafeTList>();
  if (!FKoulu || !FFromLuokat) return l;
  const QByteArray d = FFromLuokat->GetData();
  for (int i = 1; i <= TBaseMulti::RowCount(d); ++i)
    if (TVakriBaseClass* o = FKoulu->FindOlio(static_cast<uint32_t>(std::max(0, KopioRivinIdx(d, i))), 0))
      l->Add(VakriItem(o));
  return l;
}

bool TKopioiTyojarjestysForm::KopioiVainValitut() const { return Valitut->Checked(); }
// The kinds overlap: position 2 answers true for teaching and tasks, position 5 for teaching,
// tasks and reservations, and the blank position 0 for none of them.
bool TKopioiTyojarjestysForm::KopioiOpetus() const {
  const int i = Siirra->ItemIndex();
  return i == 1 || i == 2 || i == 5;
}
bool TKopioiTyojarjestysForm::KopioiTehtavat() const {
  const int i = Siirra->ItemIndex();
  return i == 2 || i == 3 || i == 5;
}
bool TKopioiTyojarjestysForm::KopioiVaraukset() const {
  const int i = Siirra->ItemIndex();
  return i == 4 || i == 5;
}
bool TKopioiTyojarjestysForm::KopioiKaikki() const { return Siirra->ItemIndex() == 5; }
// No selection counts as the strictest choice, so no overlap is allowed by default.
TSalliPaallekkaisyys TKopioiTyojarjestysForm::SalliPaallekkaisyys() const {
  const int i = PaalCombo->ItemIndex();
  if (i <= 0) return EiPaallekkaisyyksia;
  return i == 1 ? SalliVaraukset : SalliKaikki;
}
bool TKopioiTyojarjestysForm::IsJaksotettu() const { return Jaksotettu->Checked(); }
bool TKopioiTyojarjestysForm::EstaJaksotusMiinukselle() const { return EstaMiinus->Checked(); }
bool TKopioiTyojarjestysForm::IsKopioiRuoka() const { return Ruokavuorot->Checked(); }
bool TKopioiTyojarjestysForm::IsTulostaPaallekkaisyydet() const { return TulostaPaallekkaisyydet->Checked(); }
bool TKopioiTyojarjestysForm::IsToistoKaavaan() const { return Toistokaava->Checked(); }
bool TKopioiTyojarjestysForm::IsKopioiTiedot() const { return SamatTiedot->Checked(); }
bool TKopioiTyojarjestysForm::KaikkiLuokatLoydyttava() const { return TarkistaLuokat->Checked(); }
// The tick alone is not enough: the shown object must also be a class.
bool TKopioiTyojarjestysForm::IsKopioiToselta() const {
  return ToiseltaLuokalta->Checked() && FNaytettava && FNaytettava->Tyyppi() == vakrityyppi::Luokka;
}

// One digit for each ticked day, in order: ticks on the first, third and fifth box give "135". The
// string is empty when the weekday choice is not in use.
QString TKopioiTyojarjestysForm::KopioitavatVkonPaivat() const {
  if (!Viikonpaivat->Enabled()) return QString();
  QString s;
  for (int i = 0; i < 7; ++i)
    if (ChkPaivat[static_cast<size_t>(i)]->Checked()) s += QString::number(i + 1);
  return s;
}
