/*
 * Builds a modal dialog that asks a period and yes/no options. The constructor makes the frames
 * and buttons, and the caller then sets the mode, the dates and the option boxes. Showing the form
 * creates the date fields once and lays everything out from the mode bits and the number of boxes.
 * Until then the getters answer from the stored initial dates, afterwards from the fields.
 * KysyJaksoOptioFormilla wraps the whole sequence for callers that need only a period.
 */
#include "registry/summaries/optiofrm.h"

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/skctrlsEdit.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"

namespace {

// A field's date as text; a field that holds no readable date is empty.
QString OptioPvmTeksti(const QByteArray& Pvm) {
  try {
    return PvmRawToText(Pvm);
  } catch (const std::exception&) {
    return QString();
  }
}

// An unreadable field counts as an empty one, so a half-typed date cannot throw out of the getters
// or the exit handler through this read.
QByteArray OptioKentanPvm(TQuorPvmEdit* Kentta) {
  try {
    return Kentta->GetData();
  } catch (const std::exception&) {
    return QByteArray();
  }
}

}  // namespace

TOptionForm::TOptionForm(TComponent* AOwner) : TForm(AOwner) {
  SetName(QStringLiteral("OptionForm"));
  Font()->SetName(QStringLiteral("Tahoma"));
  Font()->SetHeight(-11);
  SetBorderStyle(bsDialog);
  SetClientSize(ScaleByDpi(234), ScaleByDpi(160));

  btnPanel = new TPanel(this);
  btnPanel->SetName(QStringLiteral("btnPanel"));
  btnPanel->SetParent(this);
  btnPanel->SetAlign(alBottom);
  btnPanel->SetHeight(ScaleByDpi(39));
  btnPanel->SetBevelOuter(bvNone);
  btnPanel->SetShowCaption(false);
  btnOK = new TBitBtn(this);
  btnOK->SetName(QStringLiteral("btnOK"));
  btnOK->SetParent(btnPanel);
  btnOK->SetCaption(QStringLiteral("OK"));
  btnOK->SetDefault(true);
  btnOK->SetModalResult(mrOk);
  btnOK->SetBounds(ScaleByDpi(8), ScaleByDpi(8), ScaleByDpi(75), ScaleByDpi(25));
  btnCancel = new TBitBtn(this);
  btnCancel->SetName(QStringLiteral("btnCancel"));
  btnCancel->SetParent(btnPanel);
  btnCancel->SetCaption(QStringLiteral("Peruuta"));
  btnCancel->SetCancel(true);
  btnCancel->SetModalResult(mrCancel);
  btnCancel->SetBounds(ScaleByDpi(151), ScaleByDpi(8), ScaleByDpi(75), ScaleByDpi(25));

  OptioGrp2 = new TGroupBox(this);
  OptioGrp2->SetName(QStringLiteral("OptioGrp2"));
  OptioGrp2->SetParent(this);
  OptioGrp2->SetAlign(alBottom);
  OptioGrp = new TGroupBox(this);
  OptioGrp->SetName(QStringLiteral("OptioGrp"));
  OptioGrp->SetParent(this);
  OptioGrp->SetAlign(alClient);
  OptioGrp->SetCaption(QStringLiteral("Optiot"));

  // The handlers are set before DoCreate, which raises OnCreate and so makes FOptLista.
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnDestroy = [this](TObject* s) { FormDestroy(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
  DoCreate();
}

TOptionForm::~TOptionForm() {
  // The base fires OnDestroy after this class's members are gone.
  OnDestroy = nullptr;
  // Called by hand in place of the cleared event, while FOptLista still exists.
  FormDestroy(this);
}

void TOptionForm::FormCreate(TObject*) { FOptLista = std::make_unique<TSafeStringList>(); }

void TOptionForm::FormDestroy(TObject*) { FOptLista.reset(); }

void TOptionForm::SetAlkuPvmBin(const QByteArray& Value) { FAlkuPvmStr = Value.isEmpty() ? TodayPvmRaw() : Value; }

void TOptionForm::SetLoppuPvmBin(const QByteArray& Value) { FLoppuPvmStr = Value.isEmpty() ? TodayPvmRaw() : Value; }

// The form owns the box and the arrays hold plain pointers. The order of the calls fixes both the
// layout and the position of each flag in GetCheckValues. Bounds are given only when the form is
// shown.
void TOptionForm::AddOptio(const QString& Cap, bool Value, int GroupNr) {
  auto* c = new TCheckBox(this);
  c->SetParent(GroupNr == 2 ? OptioGrp2 : OptioGrp);
  c->SetCaption(Cap);
  c->SetChecked(Value);
  (GroupNr == 2 ? FOptioArray2 : FOptioArray).push_back(c);
}

QString TOptionForm::AlkuPvm() const {
  // Before the first showing there is no field, so the stored date is used, or today if none was
  // set.
  if (!FAlkuPvm) return OptioPvmTeksti(FAlkuPvmStr.isEmpty() ? TodayPvmRaw() : FAlkuPvmStr);
  return OptioPvmTeksti(OptioKentanPvm(FAlkuPvm));
}

QString TOptionForm::LoppuPvm() const {
  if (!FLoppuPvm) return OptioPvmTeksti(FLoppuPvmStr.isEmpty() ? TodayPvmRaw() : FLoppuPvmStr);
  return OptioPvmTeksti(OptioKentanPvm(FLoppuPvm));
}

// False before the first showing, when the box does not exist yet.
bool TOptionForm::TulostaErittely() const { return FTulostaErittely && FTulostaErittely->Checked(); }

// Three boxes with the first two checked give "110"; with AsMkiStr the same three characters
// follow their length. A frame without boxes gives an empty row of flags.
QByteArray TOptionForm::GetCheckValues(bool AsMkiStr, int OptGrpNr) const {
  QByteArray arvot;
  for (TCheckBox* c : Optiot(OptGrpNr)) arvot += c->Checked() ? '1' : '0';
  return AsMkiStr ? PackLen16(arvot) : arvot;
}

void TOptionForm::FormShow(TObject*) {
  SetHeight(ScaleByDpi(160));
  SetWidth(ScaleByDpi(250));
  // The controls are made once, but the layout runs at each showing and loads the stored dates
  // again. Dates edited in an earlier showing are therefore replaced by the initial ones.
  if (!FAlkuPvm) LuoKontrollit();
  JarjestaKontrollit();
}

void TOptionForm::LuoKontrollit() {
  FAlkuPvm = new TQuorPvmEdit(this);
  FAlkuPvm->SetName(QStringLiteral("AlkuPvm"));
  FLoppuPvm = new TQuorPvmEdit(this);
  FLoppuPvm->SetName(QStringLiteral("LoppuPvm"));
  FTulostaErittely = new TCheckBox(this);
  FTulostaErittely->SetName(QStringLiteral("TulostaErittely"));
  // All three start hidden; JarjestaKontrollit shows those whose mode bit is set.
  for (TControl* c : std::initializer_list<TControl*>{FAlkuPvm, FLoppuPvm, FTulostaErittely}) {
    c->SetVisible(false);
    c->SetParent(OptioGrp);
  }
}

void TOptionForm::JarjestaKontrollit() {
  if (Caption().isEmpty()) SetCaption(LocText(2581, QStringLiteral("Opettajan oppilaat ja tehtävät")));
  // The constructor has already given this frame a caption, so the default applies only after a
  // caller has set an empty one.
  if (OptioGrp->Caption().isEmpty()) OptioGrp->SetCaption(LocText(6677, QStringLiteral("Tarkastelujakson rajaus")));
  btnCancel->SetCaption(LocText(2, QStringLiteral("Peruuta")));
  int top = 16;
  const int korkeus = FAlkuPvm->Height();
  if (FShowMode & 1) {
    FAlkuPvm->SetCaption(LocText(2573, QStringLiteral("Alkupvm.")));
    FAlkuPvm->SetBounds(ScaleByDpi(22), ScaleByDpi(top), ScaleByDpi(80), korkeus);
    FAlkuPvm->OnLineExit = [this](TObject* s) { PvmMuuttui(s); };
    FAlkuPvm->SetVisible(true);
  }
  if (FShowMode & 2) {
    FLoppuPvm->SetCaption(LocText(6678, QStringLiteral("Loppupvm.")));
    FLoppuPvm->SetBounds(ScaleByDpi(132), ScaleByDpi(top), FAlkuPvm->Width(), korkeus);
    FLoppuPvm->OnLineExit = [this](TObject* s) { PvmMuuttui(s); };
    FLoppuPvm->SetVisible(true);
    top += 40;
  }
  if (FShowMode & 4) {
    FTulostaErittely->SetCaption(LocText(6679, QStringLiteral("Tulosta erittely")));
    FTulostaErittely->SetBounds(ScaleByDpi(22), ScaleByDpi(top), ScaleByDpi(120), FTulostaErittely->Height());
    FTulostaErittely->SetVisible(true);
    top += 20;
  }
  // With mode 3 the date row moves top from 16 to 56. Three boxes in frame 1 then stand at 56, 76
  // and 96 and the result is 116, so the client height is 124 scaled units plus the button panel.
  top = JarjestaOptiot(top);
  SetClientHeight(ScaleByDpi(top + 8) + btnPanel->Height());
  if (FAlkuPvmStr.isEmpty()) FAlkuPvmStr = TodayPvmRaw();
  if (FLoppuPvmStr.isEmpty()) FLoppuPvmStr = TodayPvmRaw();
  // Hidden fields get their dates too, so AlkuPvm and LoppuPvm give a date whatever the mode.
  FAlkuPvm->SetData(FAlkuPvmStr);
  FLoppuPvm->SetData(FLoppuPvmStr);
}

int TOptionForm::JarjestaOptiot(int Top) {
  for (TCheckBox* c : FOptioArray) {
    c->SetBounds(ScaleByDpi(22), ScaleByDpi(Top), ScaleByDpi(200), c->Height());
    Top += 20;
  }
  // Positions in frame 2 start again from 16 because they are relative to that frame.
  int y = 16;
  for (TCheckBox* c : FOptioArray2) {
    c->SetBounds(ScaleByDpi(22), ScaleByDpi(y), ScaleByDpi(200), c->Height());
    y += 20;
  }
  if (!FOptioArray2.empty()) {
    // Two boxes give 28 + 2 * 20 = 68. The same amount is added to Top so that the form grows by
    // the height of the frame.
    const int k = 28 + 20 * static_cast<int>(FOptioArray2.size());
    OptioGrp2->SetHeight(ScaleByDpi(k));
    OptioGrp2->SetVisible(true);
    Top += k;
  } else {
    OptioGrp2->SetVisible(false);
  }
  return Top;
}

// The field just left wins and the other one follows it. If the start is set to 10 May while the
// end is 1 May, the end becomes 10 May. Leaving an emptied end field empties the start as well,
// since empty bytes sort before a packed date.
void TOptionForm::PvmMuuttui(TObject* Sender) {
  if (!FAlkuPvm || !FLoppuPvm) return;
  const QByteArray alku = OptioKentanPvm(FAlkuPvm);
  const QByteArray loppu = OptioKentanPvm(FLoppuPvm);
  if (Sender == FAlkuPvm) {
    if (PvmRawToDate(alku, true) > PvmRawToDate(loppu, true)) FLoppuPvm->SetData(alku);
  } else if (Sender == FLoppuPvm) {
    // Packed dates sort as bytes; an empty one sorts first.
    if (loppu < alku) FAlkuPvm->SetData(loppu);
  }
}

bool KysyJaksoOptioFormilla(const QString& Otsikko, const QString& KehysOtsikko, uint8_t ShowMode, QString& Alku,
                            QString& Loppu, TCustomForm* Omistaja) {
  TOptionForm f;
  if (Omistaja) CenterForm(&f, Omistaja);
  f.SetCaption(Otsikko);
  f.OptioGrp->SetCaption(KehysOtsikko);
  f.SetShowMode(ShowMode);
  // An empty text is passed on as an empty value, which the setter turns into today, and
  // PvmTextToRaw is not called for it.
  f.SetAlkuPvmBin(Alku.isEmpty() ? QByteArray() : PvmTextToRaw(Alku));
  f.SetLoppuPvmBin(Loppu.isEmpty() ? QByteArray() : PvmTextToRaw(Loppu));
  if (f.ShowModal() != mrOk) return false;
  // Alku and Loppu change only after OK. They can come back empty if the user cleared a field.
  Alku = f.AlkuPvm();
  Loppu = f.LoppuPvm();
  return true;
}
