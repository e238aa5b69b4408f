// The workday calculators of ArvKirjaSiirtoFrm.h.
#include <cmath>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/SimpleCapCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Format.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "registry/grades/ArvKirjaSiirtoFrm.h"
#include "registry/grades/akklaskenta.h"

namespace {

// Blank or unreadable text becomes 0, and the callers treat 0 as "not given".
double AkkLuku(const QString& Teksti) { return StrToFloatDefAny(Teksti.trimmed(), 0); }

// The ";"-separated parts of a line; double quotes protect a part.
QStringList AkkOsat(const QString& Rivi) {
  // Quote marks only toggle the protection and are dropped from the result: a;"b;c" gives the
  // parts a and b;c.
  QStringList osat;
  QString osa;
  bool lainaus = false;
  for (const QChar ch : Rivi) {
    if (ch == QLatin1Char('"'))
      lainaus = !lainaus;
    else if (ch == QLatin1Char(';') && !lainaus) {
      osat << osa;
      osa.clear();
    } else
      osa += ch;
  }
  // The last part has no separator after it, so it is added here. An empty line therefore gives
  // one empty part, not an empty list.
  osat << osa;
  return osat;
}

}  // namespace

// ---------------------------------------------------------------------------
// TAkkLaskinFrm

// Named apart from the other date-option dialogs: a window may own the
// workday report's dialog beside its calculator.
TAkkLaskinFrm::TAkkLaskinFrm(TComponent* AOwner) : TKysyPvmOptFrm(AOwner) { SetName(QStringLiteral("AkkLaskinFrm")); }

TAkkLaskinFrm::~TAkkLaskinFrm() = default;

// TSrvAkkLaskinFrm has its own version that fills FSrvLaskin and leaves FLaskin null, which is why
// LaskeClick below tests the pointer first.
void TAkkLaskinFrm::LuoLaskin() {
  FLaskin = std::make_unique<TAkkLaskin>();
  FLaskin->SetForm(this);
}

void TAkkLaskinFrm::VapautaLaskin() { FLaskin.reset(); }

void TAkkLaskinFrm::LuoKontrollit() {
  TKysyPvmOptFrm::LuoKontrollit();
  SetCaption(LocText(2793, QStringLiteral("Työpäivälaskin")));
  OkBtn->SetCaption(LocText(223, QStringLiteral("Laske")));
  // With mrNone the button does not close the dialog, so the results can be shown in the same
  // fields.
  OkBtn->SetModalResult(mrNone);
  OkBtn->OnClick = [this](TObject* s) { LaskeClick(s); };
  OptiotGrp->SetCaption(LocText(146, QStringLiteral("Tiedot")));
  SetClientWidth(ScaleByDpi(330));
  FPaivaLkmEdit = Lapsi<TSimpleCCEdit>(OptiotGrp, QStringLiteral("PaivaLkmEdit"));
  FPaivaLkmEdit->SetCap(LocText(2792, QStringLiteral("Päivien lkm")));
  FPaivaLkmEdit->SetBounds(ScaleByDpi(216), ScaleByDpi(16), ScaleByDpi(94), AlkuPvmEdit->Height());
  TyhjaaBtn->SetVisible(true);
  TyhjaaBtn->SetLeft(ScaleByDpi(240));
  TyhjaaBtn->OnClick = [this](TObject* s) { Tyhjenna(s); };
  HylkaaBtn->SetVisible(false);
  LuoLaskin();
}

void TAkkLaskinFrm::AsetaKoko() { AsetaKorkeus(150); }

// Of start date, end date and day count, exactly two must be given. The missing one selects the
// calculator mode, and after a successful run all three fields are rewritten from the calculator.
void TAkkLaskinFrm::LaskeClick(TObject*) {
  if (!FLaskin) return;
  const QByteArray alku = AlkamisPvm();
  const QByteArray loppu = PaattymisPvm();
  const double lkm = AkkLuku(FPaivaLkmEdit->Edit()->GetText());
  const QString otsikko = LocText(2793, QStringLiteral("Työpäivälaskin"));
  // A count that is blank, unreadable, zero or negative counts as missing.
  const bool a = !alku.isEmpty(), l = !loppu.isEmpty(), n = lkm > 0;
  if (a && l && n) {
    ShowIconMessage(LocText(2791, QStringLiteral("Täytä vain 2 tietoa!")), otsikko, IDI_INFORMATION, this);
    return;
  }
  if (a && l)
    FLaskin->SetLaskinMode(akkLasLkm);
  else if (a && n)
    FLaskin->SetLaskinMode(akkLasLoppu);
  else if (l && n)
    FLaskin->SetLaskinMode(akkLasAlku);
  else {
    ShowIconMessage(LocText(2790, QStringLiteral("Täytä 2 tietoa!")), otsikko, IDI_INFORMATION, this);
    return;
  }
  // All three values are passed on, the missing one as an empty date or a count that is not
  // positive. The mode set above tells which one to work out.
  FLaskin->SetPvmAlkuBin(alku);
  FLaskin->SetPvmLoppuBin(loppu);
  FLaskin->SetPaivaLkm(lkm);
  // When the calculation fails, the fields keep what the user typed.
  if (!FLaskin->Laske()) return;
  AlkuPvmEdit->Edit()->SetText(FLaskin->PvmAlku());
  LoppuPvmEdit->Edit()->SetText(FLaskin->PvmLoppu());
  NaytaPaivaLkm(FLaskin->PaivaLkm());
}

// Zero or a negative result leaves the field as it was.
void TAkkLaskinFrm::NaytaPaivaLkm(double Value) {
  if (Value > 0) FPaivaLkmEdit->Edit()->SetText(FormatFloat(QStringLiteral("0.00"), Value));
}

void TAkkLaskinFrm::Tyhjenna(TObject*) {
  AlkuPvmEdit->Edit()->SetText(QString());
  LoppuPvmEdit->Edit()->SetText(QString());
  FPaivaLkmEdit->Edit()->SetText(QString());
}

// ---------------------------------------------------------------------------
// TSrvAkkLaskinFrm

TSrvAkkLaskinFrm::TSrvAkkLaskinFrm(TComponent* AOwner) : TAkkLaskinFrm(AOwner) {}

TSrvAkkLaskinFrm::~TSrvAkkLaskinFrm() = default;

void TSrvAkkLaskinFrm::LuoLaskin() {
  FSrvLaskin = std::make_unique<TSrvAkkLaskuri>();
  FSrvLaskin->SetParentForm(this);
}

void TSrvAkkLaskinFrm::VapautaLaskin() { FSrvLaskin.reset(); }

// The base version must run first: the code below uses OptiotGrp, the date fields and
// FPaivaLkmEdit, which have to exist by then.
void TSrvAkkLaskinFrm::LuoKontrollit() {
  TAkkLaskinFrm::LuoKontrollit();
  AsetaKorkeus(600);
  SetFormStyle(fsStayOnTop);
  // The values to return to are taken when the form is shown, so dates filled in before that count
  // as the original ones.
  OnShow = [this](TObject* s) { NaytaClick(s); };
  // Typing a count updates only OkBtn; NollaaBtn is updated when the field is left.
  FPaivaLkmEdit->Edit()->OnKeyUp = [this](TObject*, TVirtualKey&, TShiftState) { TarkistaArvot(); };
  FPaivaLkmEdit->OnExit = [this](TObject*) { PaivitaTila(); };
  // The field pointer is captured by value because the loop variable is gone when the handler
  // runs. PvmExit comes first, so PaivitaTila sees the text as it leaves it.
  for (TSimpleCCEdit* e : {AlkuPvmEdit, LoppuPvmEdit})
    e->OnExit = [this, e](TObject*) {
      PvmExit(e);
      PaivitaTila();
    };

  const int leveys = OptiotGrp->Width() - ScaleByDpi(16);
  auto* viiva = Lapsi<TBevel>(OptiotGrp, QStringLiteral("Viiva"));
  viiva->SetShape(bsTopLine);
  viiva->SetBounds(ScaleByDpi(8), ScaleByDpi(54), leveys, ScaleByDpi(2));
  FKortinTiedotChk = Lapsi<TCheckBox>(OptiotGrp, QStringLiteral("KortinTiedotChk"));
  FKortinTiedotChk->SetBounds(ScaleByDpi(8), ScaleByDpi(58), leveys, ScaleByDpi(17));
  auto edit = [&](const char* Nimi, int Vasen, int Leveys, int32_t Nro, const char* Oletus) {
    auto* e = Lapsi<TSimpleCCEdit>(OptiotGrp, QString::fromLatin1(Nimi));
    e->SetCap(LocText(Nro, QString::fromUtf8(Oletus)));
    e->SetBounds(ScaleByDpi(Vasen), ScaleByDpi(77), ScaleByDpi(Leveys), AlkuPvmEdit->Height());
    return e;
  };
  FOppLkmEdit = edit("OppLkmEdit", 8, 64, 91, "Opiskelijoita");
  FOpetustuntejaPerPaivaEdit = edit("OpetustuntejaPerPaivaEdit", 74, 107, 8236, "Opetustunteja/päivä");
  FTuntejaPerOTPEdit = edit("TuntejaPerOTPEdit", 183, 130, 8237, "Tunteja/opiskelijatyöpäivä");
  FOpetuspaivatGrp = Lapsi<TGroupBox>(OptiotGrp, QStringLiteral("OpetuspaivatGrp"));
  FOpetuspaivatGrp->SetCaption(LocText(8238, QStringLiteral("Opetuspäivät")));
  FOpetuspaivatGrp->SetBounds(ScaleByDpi(8), ScaleByDpi(114), leveys, ScaleByDpi(38));
  // The text numbers run downwards while the days run from ma to su; both arrays must keep the
  // same order.
  const int32_t nrot[7] = {3632, 3631, 3630, 3629, 3628, 3627, 3626};
  const char* const nimet[7] = {"ma", "ti", "ke", "to", "pe", "la", "su"};
  const int w = FOpetuspaivatGrp->Width() / 7 - ScaleByDpi(2);
  // Index 0 is ma and index 6 is su. InitOpetuspaivat and LaskeClick rely on this order.
  for (int i = 0; i < 7; ++i) {
    FPaivaChk[i] = Lapsi<TCheckBox>(FOpetuspaivatGrp, QStringLiteral("PaivaChk%1").arg(i + 1));
    FPaivaChk[i]->SetCaption(LocText(nrot[i], QString::fromLatin1(nimet[i])));
    FPaivaChk[i]->SetBounds(ScaleByDpi(6) + i * (w + ScaleByDpi(2)) / 1, ScaleByDpi(16), w, ScaleByDpi(17));
  }
  FKortinTiedotChk->SetChecked(false);
  FKortinTiedotChk->OnClick = [this](TObject* s) { KortinTiedotClick(s); };
  // A SetKortti call made before the check box existed could only store the number, so it is
  // repeated here to set the caption.
  SetKortti(FKortti);
  NollaaBtn->SetVisible(true);
  NollaaBtn->OnClick = [this](TObject* s) { NollaaClick(s); };
}

void TSrvAkkLaskinFrm::AsetaKoko() { AsetaKorkeus(240); }

void TSrvAkkLaskinFrm::SetKortti(int32_t Value) {
  FKortti = Value;
  if (!FKortinTiedotChk) return;
  FKortinTiedotChk->SetCaption(Value <= 0 ? LocText(8251, QStringLiteral("Laske koulun rekisterikortin tiedoilla"))
                                          : LocText(8235, QStringLiteral("Laske valitun rekisterikortin tiedoilla")));
}

// Returns 0 when the card's data is used, whatever the disabled field still holds.
double TSrvAkkLaskinFrm::TuntejaPerOPT() const {
  if (FKortinTiedotChk->Checked()) return 0;
  return AkkLuku(FTuntejaPerOTPEdit->Edit()->GetText());
}

void TSrvAkkLaskinFrm::InitOpetuspaivat(const QString& Pilkkurivi) {
  const QStringList osat = AkkOsat(Pilkkurivi);
  double summa = 0;
  int positiivisia = 0;
  for (int i = 0; i < 7 && i < osat.size(); ++i) {
    const double arvo = AkkLuku(osat[i]);
    FPaivaChk[i]->SetChecked(arvo > 0);
    if (arvo > 0) {
      summa += arvo;
      ++positiivisia;
    }
  }
  if (summa > 0) FOpetustuntejaPerPaivaEdit->Edit()->SetText(FloatToDecimalText(summa / positiivisia, 2));
}

void TSrvAkkLaskinFrm::NaytaTunnit() {
  const double t = FTuntejaPerOTP;
  QString teksti;
  // Whole hours are shown without decimals, and zero or less as an empty field.
  if (t > 0) teksti = t != std::floor(t) ? FormatFloat(QStringLiteral("0.##"), t) : QString::number(t, 'f', 0);
  FTuntejaPerOTPEdit->Edit()->SetText(teksti);
}

void TSrvAkkLaskinFrm::NaytaClick(TObject*) {
  NollaaBtn->SetTop(OkBtn->Top());
  NollaaBtn->SetLeft(TyhjaaBtn->Left() - NollaaBtn->Width() - ScaleByDpi(2));
  NaytaTunnit();
  FOrigAlkuPvm = AlkuPvmEdit->Edit()->GetText();
  FOrigLoppuPvm = LoppuPvmEdit->Edit()->GetText();
  FOrigPvmLkm = FPaivaLkmEdit->Edit()->GetText();
  // Must follow the three assignments above, since it compares the fields with them; NollaaBtn
  // thus starts disabled.
  PaivitaTila();
}

// The fields are only disabled, not emptied, so the user's own figures are back when the tick is
// removed.
void TSrvAkkLaskinFrm::KortinTiedotClick(TObject*) {
  const bool omat = !FKortinTiedotChk->Checked();
  FOppLkmEdit->SetEnabled(omat);
  FOpetustuntejaPerPaivaEdit->SetEnabled(omat);
  FTuntejaPerOTPEdit->SetEnabled(omat);
  for (TCheckBox* c : FPaivaChk) c->SetEnabled(omat);
}

// Returns an empty text when no positive count is given. It is not a plain getter: a count over
// 32767, say 40000, brings up a message and is replaced with 32767 in the field. As TarkistaArvot
// calls this, that can happen while typing.
QString TSrvAkkLaskinFrm::PaivaLkmTeksti() {
  double lkm = AkkLuku(FPaivaLkmEdit->Edit()->GetText());
  if (lkm <= 0) return {};
  if (lkm > 32767) {
    ShowIconMessage(LocText(8291, QStringLiteral("Laskettavien päivien suurin mahdollinen arvo on")) +
                        QStringLiteral(" 32767!"),
                    LocText(8065, QStringLiteral("Virheellinen arvo")), IDI_WARNING, this);
    FPaivaLkmEdit->Edit()->SetText(QStringLiteral("32767"));
    lkm = 32767;
  }
  return FloatToDecimalText(lkm, 2);
}

void TSrvAkkLaskinFrm::TarkistaArvot() {
  if (!FPaivaLkmEdit) return;
  const int annettu = (AlkamisPvm().isEmpty() ? 0 : 1) + (PaattymisPvm().isEmpty() ? 0 : 1) +
                      (PaivaLkmTeksti().isEmpty() ? 0 : 1);
  // Calculation is possible only with exactly two of the three values, so LaskeClick needs no
  // messages of its own for this.
  OkBtn->SetEnabled(annettu == 2);
}

void TSrvAkkLaskinFrm::PaivitaTila() {
  NollaaBtn->SetEnabled(AlkuPvmEdit->Edit()->GetText() != FOrigAlkuPvm ||
                        LoppuPvmEdit->Edit()->GetText() != FOrigLoppuPvm ||
                        FPaivaLkmEdit->Edit()->GetText() != FOrigPvmLkm);
  TarkistaArvot();
}

// Copies the form's values to the calculator, runs it and shows the result.
void TSrvAkkLaskinFrm::LaskeClick(TObject*) {
  TSrvAkkLaskuri& l = *FSrvLaskin;
  const bool kortilta = FKortinTiedotChk->Checked();
  if (kortilta) {
    // Zero students and empty hours are passed in place of the form's own figures, as
    // TuntejaPerOPT does with its 0.
    l.SetOpiskelijaLkm(0);
    l.SetOpetustunnit({});
  } else {
    bool ok = false;
    const int opp = FOppLkmEdit->Edit()->GetText().trimmed().toInt(&ok);
    // Blank text or text that is not a whole number counts as one student.
    l.SetOpiskelijaLkm(ok ? opp : 1);
    const double tunnit = AkkLuku(FOpetustuntejaPerPaivaEdit->Edit()->GetText());
    QByteArray viikko;
    bool jokin = false;
    // Builds seven raw doubles in a row, ma first, with the same hours for each ticked day: 5
    // hours on ma and ke gives 5, 0, 5, 0, 0, 0, 0. With no day ticked, an empty value is passed
    // instead of seven zeros.
    for (TCheckBox* c : FPaivaChk) {
      viikko += DoubleToRaw(c->Checked() ? tunnit : 0);
      jokin = jokin || c->Checked();
    }
    l.SetOpetustunnit(jokin ? viikko : QByteArray());
  }
  l.SetTuntejaPerOTP(TuntejaPerOPT());
  l.SetAloitusPvm(AlkamisPvm());
  l.SetPaattymisPvm(PaattymisPvm());
  const QString lkm = PaivaLkmTeksti();
  l.SetPaivienLkm(lkm.isEmpty() ? 0 : AkkLuku(lkm));
  l.SetKortit(IntToRaw(FKortti));
  l.SetKanta(FKanta);
  if (!l.Laske()) return;
  // The inputs must be saved before the results overwrite them. NollaaBtn then returns to the
  // values behind this calculation, and a failed run leaves the earlier ones in force.
  FOrigAlkuPvm = AlkuPvmEdit->Edit()->GetText();
  FOrigLoppuPvm = LoppuPvmEdit->Edit()->GetText();
  FOrigPvmLkm = FPaivaLkmEdit->Edit()->GetText();
  AlkuPvmEdit->Edit()->SetText(l.FinAloitusPvm());
  LoppuPvmEdit->Edit()->SetText(l.FinPaattymisPvm());
  NaytaPaivaLkm(l.PaivienLkm());
  PaivitaTila();
}

// Unlike the base version, a zero result is reported with a message and the count field is left
// alone.
void TSrvAkkLaskinFrm::NaytaPaivaLkm(double Value) {
  if (Value != 0) {
    FPaivaLkmEdit->Edit()->SetText(FloatToDecimalText(Value, 2));
    return;
  }
  QString viesti = LocText(6424, QStringLiteral("Opiskelijatyöpäiviä 0 ajanjaksolla %s-%s"));
  // Each round replaces the first %s still left, so the start date goes to the first place and the
  // end date to the second. A text without the mark is left as it is.
  for (const QString& pvm : {FSrvLaskin->FinAloitusPvm(), FSrvLaskin->FinPaattymisPvm()}) {
    const qsizetype i = viesti.indexOf(QStringLiteral("%s"));
    if (i >= 0) viesti.replace(i, 2, pvm);
  }
  ShowIconMessage(viesti,
                  LocText(6425, QStringLiteral("Opiskelijatyöpäivälaskuri")), IDI_INFORMATION, this);
}

void TSrvAkkLaskinFrm::NollaaClick(TObject*) {
  AlkuPvmEdit->Edit()->SetText(FOrigAlkuPvm);
  LoppuPvmEdit->Edit()->SetText(FOrigLoppuPvm);
  FPaivaLkmEdit->Edit()->SetText(FOrigPvmLkm);
  PaivitaTila();
}

// The saved originals are kept, so NollaaBtn can bring the cleared values back. The hours per
// student workday return to FTuntejaPerOTP, while the student count, daily hours and day ticks
// stay.
void TSrvAkkLaskinFrm::Tyhjenna(TObject*) {
  AlkuPvmEdit->Edit()->SetText(QString());
  LoppuPvmEdit->Edit()->SetText(QString());
  FPaivaLkmEdit->Edit()->SetText(QString());
  NaytaTunnit();
  PaivitaTila();
}
