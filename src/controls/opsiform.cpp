/*
 * Builds an Opsi editing dialog and two variants: one that gathers changes in a set of its own,
 * and a course picker. The constructor makes only the buttons and shortcuts. The editor or the
 * picker's panel is created at the first show, so values set earlier wait in fields until then.
 * The picker uses its panel instead of the editor, so base methods that test OpsiEdit do nothing
 * there. It stores its page and selected Opsi as four bytes in the user's settings and reads them
 * back at the next first show.
 */
#include "controls/opsiform.h"

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/kysyrivi.h"
#include "platform/Menus.h"
#include "record/kanta.h"
#include "record/multi.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "session/muutos.h"

namespace opsiform {

const QString kOpsiHaku = QStringLiteral("K1=%B0% AND K2=\"*\"");
const QString kKurssiHaku = QStringLiteral("K1=%B0% AND K3=\"*\"");

// Low byte first. 300 is 0x012C and becomes 2C 01; a value outside 16 bits, such as 40000, is
// stored as 0 instead of being cut.
QByteArray Int16Raw(int32_t v) {
  if (v < -32768 || v > 32767) v = 0;
  const auto u = static_cast<uint16_t>(static_cast<int16_t>(v));
  QByteArray b(2, '\0');
  b[0] = static_cast<char>(u & 0xff);
  b[1] = static_cast<char>(u >> 8);
  return b;
}

// Reverse of Int16Raw; b must reach pos + 1. The uint8_t casts keep a byte such as FE from being
// sign-extended, and the last cast restores the sign: FE FF gives -2.
int16_t RawInt16(const QByteArray& b, int pos) {
  return static_cast<int16_t>(static_cast<uint8_t>(b[pos]) | (static_cast<uint8_t>(b[pos + 1]) << 8));
}

}  // namespace opsiform

TOpsiEditForm::TOpsiEditForm(TComponent* AOwner) : TForm(AOwner) {
  SetName(QStringLiteral("OpsiEditForm"));
  SetClientSize(ScaleByDpi(600), ScaleByDpi(460));
  SetCaption(QStringLiteral("Opsin muokkaus"));

  // Positions assume the 600 wide form: the last button starts at 503 and is 89 wide, so it ends 8
  // short of the edge. Buttons on the left replace the right anchor set here.
  auto nappi = [this](const QString& name, int left, const QString& caption) {
    auto* b = new TButton(this);
    b->SetName(name);
    b->SetCaption(caption);
    b->SetBounds(ScaleByDpi(left), ClientHeight() - ScaleByDpi(31), ScaleByDpi(89), ScaleByDpi(25));
    b->SetAnchors(TAnchors{akRight, akBottom});
    b->SetParent(this);
    return b;
  };
  EtsiBtn = nappi(QStringLiteral("EtsiBtn"), 8, QStringLiteral("Etsi"));
  EtsiBtn->SetAnchors(TAnchors{akLeft, akBottom});
  SeuraavaBtn = nappi(QStringLiteral("SeuraavaBtn"), 103, QStringLiteral("Etsi seuraava"));
  SeuraavaBtn->SetAnchors(TAnchors{akLeft, akBottom});
  SeuraavaBtn->SetEnabled(false);
  // Takes the search buttons' place in the course picker.
  OkBtn = nappi(QStringLiteral("OkBtn"), 8, QStringLiteral("Ok"));
  OkBtn->SetAnchors(TAnchors{akLeft, akBottom});
  OkBtn->SetModalResult(mrOk);
  OkBtn->SetVisible(false);
  Tallenna = nappi(QStringLiteral("Tallenna"), 408, QStringLiteral("Tallenna"));
  Hylkaa = nappi(QStringLiteral("Hylkaa"), 503, QStringLiteral("Hylkää"));
  Tallenna->OnClick = [this](TObject* s) { TallennaClick(s); };
  Hylkaa->OnClick = [this](TObject* s) { HylkaaClick(s); };
  Hylkaa->SetCancel(true);
  EtsiBtn->OnClick = [this](TObject* s) { EtsiBtnClick(s); };
  SeuraavaBtn->OnClick = [this](TObject* s) { EtsiBtnClick(s); };

  ActionList = new TActionList(this);
  EtsiAct = new TAction(this);
  EtsiAct->SetName(QStringLiteral("EtsiAct"));
  EtsiAct->SetShortCut(ShortCut(TVirtualKey('F'), TShiftState{ssCtrl}));
  EtsiAct->SetActionList(ActionList);
  // Buttons and shortcuts share one handler, which tells a new search from a continued one by
  // Sender.
  EtsiAct->OnExecute = [this](TObject* s) { EtsiBtnClick(s); };
  SeuraavaAct = new TAction(this);
  SeuraavaAct->SetName(QStringLiteral("SeuraavaAct"));
  SeuraavaAct->SetShortCut(ShortCut(TVirtualKey('N'), TShiftState{ssCtrl}));
  SeuraavaAct->SetActionList(ActionList);
  SeuraavaAct->OnExecute = [this](TObject* s) { EtsiBtnClick(s); };

  FormCreate(this);
}

TOpsiEditForm::~TOpsiEditForm() = default;

// An object set on the form wins over the session's. With neither the result is null, which
// callers treat as no rights and no stored settings.
TClientOikeudet* TOpsiEditForm::Oikeudet() const {
  if (FOikeudet) return FOikeudet;
  TVuDerovuTalk* talk = SelkarTalk();
  return talk ? talk->Oikeudet() : nullptr;
}

void TOpsiEditForm::FormCreate(TObject*) { ApplyDefaultFont(this); }

void TOpsiEditForm::DoShow() {
  FormShow(this);
  TForm::DoShow();
}

// The flag limits setup to the first show, so showing the form again keeps the editor and its
// contents.
void TOpsiEditForm::FormShow(TObject*) {
  if (FAlustettu) return;
  FAlustettu = true;
  AlustaNaytto();
}

void TOpsiEditForm::AlustaNaytto() {
  SetCaption(LocText(5742, QStringLiteral("Opsin muokkaus")));
  Tallenna->SetCaption(LocText(1, QStringLiteral("Tallenna")));
  Hylkaa->SetCaption(LocText(5, QStringLiteral("Hylkää")));
  EtsiBtn->SetCaption(LocText(37, QStringLiteral("Etsi")));
  SeuraavaBtn->SetCaption(LocText(63, QStringLiteral("Etsi seuraava")));

  if (!OpsiEdit) OpsiEdit = UusiOpsiEdit(this);
  OpsiEdit->SetBounds(ScaleByDpi(5), ScaleByDpi(5), ClientWidth() - 8, ClientHeight() - ScaleByDpi(40));
  OpsiEdit->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  OpsiEdit->SetParent(this);
  OpsiEdit->SetKurssitVisible(true);
  OpsiEdit->SetOpsitVisible(true);
  OpsiEdit->SetSuoritusKortti(FSuoritusKortti);
  // The flag tells a definition that was never given from one given as empty.
  if (FOpsiMaaritysAsetettu) OpsiEdit->SetMaaritys(FOpsiMaaritys);
  OpsiEdit->HaeOpsit(opsiform::kOpsiHaku);
  OpsiEdit->SetKurssihaku(opsiform::kKurssiHaku);

  TClientOikeudet* o = Oikeudet();
  OpsiEdit->SetAllowDragging(o && o->KannanOikeusSallittu(QStringLiteral("opsi"), 38));
  OpsiEdit->SetAllowKurssiChange(o && o->KannanOikeusSallittu(QStringLiteral("opsi"), 39));
  // Taken last, after the definition and searches are in place, so RakenneMuuttunut compares with
  // the state at the end of setup.
  FOrigPuuMaaritys = OpsiEdit->Rakenne();
}

QByteArray TOpsiEditForm::GetMaaritys() const { return OpsiEdit ? OpsiEdit->Maaritys() : FOpsiMaaritys; }

void TOpsiEditForm::SetMaaritys(const QByteArray& Value) {
  if (!FOpsiMaaritysAsetettu) FMuutettu = false;
  if (!FOpsiMaaritysAsetettu || Value != FOpsiMaaritys) {
    const bool eroaa = Value != FOpsiMaaritys;
    FOpsiMaaritys = Value;
    FOpsiMaaritysAsetettu = true;
    if (eroaa) FMuutettu = true;
    // When TallennaClick calls this, the value came from the editor itself, and the comparison
    // avoids loading it again.
    if (OpsiEdit && OpsiEdit->Maaritys() != Value) OpsiEdit->SetMaaritys(Value);
  }
}

void TOpsiEditForm::SetSuoritusKortti(TRekKortti* Value) {
  FSuoritusKortti = Value;
  if (OpsiEdit) OpsiEdit->SetSuoritusKortti(Value);
}

bool TOpsiEditForm::RakenneMuuttunut() const { return OpsiEdit && OpsiEdit->Rakenne() != FOrigPuuMaaritys; }

QByteArray TOpsiEditForm::RakenneMaaritys() const { return OpsiEdit ? OpsiEdit->GetPuuMaaritys() : QByteArray(); }

// A failed check keeps the dialog open and stores nothing. Saving here copies the editor's
// definition into the form, where GetMaaritys and the caller can reach it.
void TOpsiEditForm::TallennaClick(TObject*) {
  if (!OpsiEdit || !OpsiEdit->CheckOpsiMaaritys()) return;
  SetMuutettu(true);
  SetMaaritys(OpsiEdit->Maaritys());
  Close();
}

void TOpsiEditForm::HylkaaClick(TObject*) { Close(); }
void TOpsiEditForm::PoistuClick(TObject*) { Close(); }

void TOpsiEditForm::EtsiBtnClick(TObject* Sender) {
  if (!OpsiEdit) return;
  if (Sender == EtsiBtn || Sender == EtsiAct) {
    // The prompt works on a copy, so cancelling it leaves the earlier search text and position for
    // the next-button.
    QString s = FEtsittava;
    if (!AskText(LocText(5741, QStringLiteral("Anna hakusana, jolla etsitään kurssia")), s, this)) return;
    FEtsittava = s;
    FEtsiLahtien = -1;
  }
  // The returned position is where a continued search starts; a negative one means no hit and
  // turns the next-button off.
  FEtsiLahtien = OpsiEdit->EtsiKurssi(FEtsittava.trimmed(), FEtsiLahtien, true);
  SeuraavaBtn->SetEnabled(FEtsiLahtien >= 0);
}

TOppOpsiEditForm::TOppOpsiEditForm(TComponent* AOwner)
    : TOpsiEditForm(AOwner), FOppSuorMuutokset(std::make_unique<TMuutokset>()) {
  SetName(QStringLiteral("OppOpsiEditForm"));
}

TOppOpsiEditForm::~TOppOpsiEditForm() = default;

// The base has to run first, since it creates OpsiEdit. The change set takes its card here, so the
// card must be set before the first show. The editor gets a plain pointer, and the form keeps
// ownership.
void TOppOpsiEditForm::AlustaNaytto() {
  TOpsiEditForm::AlustaNaytto();
  if (FSuoritusKortti) FOppSuorMuutokset->SetKortti(FSuoritusKortti->kortti());
  OpsiEdit->SetOppSuorMuutokset(FOppSuorMuutokset.get());
}

void TOppOpsiEditForm::GetChanges(TCustomMuutokset* MainMuutokset) {
  if (MainMuutokset) FOppSuorMuutokset->CopyTo(MainMuutokset);
}

TSelectKurssiForm::TSelectKurssiForm(TComponent* AOwner) : TOpsiEditForm(AOwner) {
  SetName(QStringLiteral("SelectKurssiForm"));
}

TSelectKurssiForm::~TSelectKurssiForm() = default;

void TSelectKurssiForm::AlustaNaytto() {
  SetCaption(LocText(241, QStringLiteral("Valitse kurssi")));
  Tallenna->SetVisible(false);
  EtsiBtn->SetVisible(false);
  SeuraavaBtn->SetVisible(false);
  OkBtn->SetVisible(true);
  OkBtn->SetCaption(LocText(10, QStringLiteral("Ok")));
  Hylkaa->SetCaption(LocText(5, QStringLiteral("Hylkää")));

  FKurPaneeli = UusiKurssiOpsiPaneeli(this);
  const int top = ScaleByDpi(4);
  // Spans from the left edge of OK to the right edge of cancel: unscaled, 503 + 89 - 8 = 584 wide
  // and 429 - 2 - 4 = 423 high.
  FKurPaneeli->SetBounds(OkBtn->Left(), top, Hylkaa->Left() + Hylkaa->Width() - OkBtn->Left(),
                         OkBtn->Top() - ScaleByDpi(2) - top);
  FKurPaneeli->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  FKurPaneeli->SetParent(this);
  FKurPaneeli->SetKurssitVisible(true);
  FKurPaneeli->SetOpsitVisible(true);
  if (!FAakkostus.isEmpty()) FKurPaneeli->SetKurssiAakkostus(FAakkostus);
  FKurPaneeli->HaeOpsit(opsiform::kOpsiHaku);
  FKurPaneeli->HakuRajoitus = FHaku;
  FKurPaneeli->SetKurssihaku(opsiform::kKurssiHaku);
  FKurPaneeli->OnNodeSelect = FOnTreeNodeSelect;
  FKurPaneeli->KurssiLista.SetMultiSelect(FMultiSelect);
  FKurPaneeli->OpsiPuu.SetMultiSelect(FMultiSelect);
  FKurPaneeli->OnListDblClick = [this](TObject*) {
    // A double click without a chosen course must not accept the dialog. OkBtn closes without this
    // test, so callers check the selection themselves.
    if (SelectedKurssi() > 0) SetModalResult(mrOk);
  };

  TClientOikeudet* o = Oikeudet();
  const QByteArray a = o ? o->Asetus(AsetusSivu, true) : QByteArray();
  // Any other size, such as no stored setting, leaves the panel's defaults. Page 1 with Opsi 300
  // is stored as 01 00 2C 01, and the second number is used only if the panel really is on page 1.
  if (a.size() == 4) {
    FKurPaneeli->SetActivePageIndex(opsiform::RawInt16(a, 0));
    if (FKurPaneeli->ActivePageIndex() == 1) FKurPaneeli->SetValOpsi(opsiform::RawInt16(a, 2));
  }
}

void TSelectKurssiForm::DoClose(TCloseAction& Action) {
  // Does not look at the modal result, so a cancelled dialog remembers its page too.
  TallennaSivu();
  TOpsiEditForm::DoClose(Action);
}

void TSelectKurssiForm::TallennaSivu() {
  TClientOikeudet* o = Oikeudet();
  if (!FKurPaneeli || !o || !o->Asetukset()) return;
  o->Asetukset()->SetAsetus(AsetusSivu,
                            opsiform::Int16Raw(FKurPaneeli->ActivePageIndex()) +
                                opsiform::Int16Raw(FKurPaneeli->ValOpsi()),
                            true);
}

int32_t TSelectKurssiForm::SelectedKurssi() const { return FKurPaneeli ? FKurPaneeli->ValKurssi() : -1; }

QString TSelectKurssiForm::SelectedKurssiStr() const { return FKurPaneeli ? FKurPaneeli->ValKurssiStr() : QString(); }

int TSelectKurssiForm::ValLkm() const { return FKurPaneeli ? FKurPaneeli->ValKurssiLkm() : 0; }

QByteArray TSelectKurssiForm::ValData() const {
  if (!FKurPaneeli) return {};
  const auto t = FKurPaneeli->Valinta().ValitutNumerot();
  // No selection gives an empty array, not the data of an empty TLinkMulti, so callers can test
  // for emptiness.
  if (t.empty()) return {};
  TLinkMulti m;
  for (int32_t k : t) m.Add(k);
  const QByteArray d = m.Data();
  return d;
}
