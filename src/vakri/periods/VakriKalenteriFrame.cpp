/*
 * Builds the editor of one period and keeps its two date fields and the calendar's selected days
 * in step with the stored start and end. SetJakso pushes a period's values into the controls,
 * while typed dates come in through PvmExit and the date setters, which add the newly covered
 * working days; FInit tells the two directions apart. The calendar shows only while both dates are
 * above zero, and each rebuild of it is followed by SijoitaHissi, which refits the scroll bar.
 * Changes reach the owner through OnJaksoMuutos, and nothing is written back to the TJakso here.
 */
#include "vakri/periods/VakriKalenteriFrame.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/crcCounter.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/QuorScrollbar.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsErikois.h"
#include "platform/ExtCtrls.h"
#include "session/muutos.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/periods/VakriArkipaivat.h"
#include "vakri/periods/VakriKalenteri.h"
#include "vakri/views/VakriVarit.h"

namespace {

bool VapaaPaiva(int32_t D) { return IsViikonloppu(D) || IsArkipyha(D); }

bool Oikeus12() {
  return VakriOikeus(12);
}

}  // namespace

TVakriKalenteriFrame::TVakriKalenteriFrame(TComponent* Sender)
    : TFrame(Sender), FMuutokset(std::make_unique<TMuutokset>()) {
  SetAlign(alClient);
  Ylapalkki = new TPanel(this);
  Ylapalkki->SetParent(this);
  Ylapalkki->SetBevelOuter(bvNone);
  Ylapalkki->SetCaption(QString());
  Ylapalkki->SetHeight(40);
  Ylapalkki->SetAlign(alTop);
  Tausta = new TPanel(this);
  Tausta->SetParent(this);
  Tausta->SetBevelOuter(bvNone);
  Tausta->SetCaption(QString());
  Tausta->SetAlign(alClient);
  Tausta->OnClick = [this](TObject*) {
    if (Kalenteri->CanFocus()) Kalenteri->SetFocus();
  };
  Kalenteri = new TQuorCalendarGroup(this);
  Kalenteri->SetParent(Tausta);
  Kalenteri->SetLeft(0);
  Kalenteri->SetTop(0);
  Kalenteri->SetMultiSelect(true);
  Kalenteri->SetViikonloput(false);
  Kalenteri->SetArkipyhat(false);
  Kalenteri->SetShowToday(false);
  Kalenteri->SetLook(lookFlat);
  Kalenteri->SetWeekendColor(clRed);
  Kalenteri->SetMaxColumns(4);
  // The default caption colour is black in our colour table, which would
  // hide the month names and the weekday row.
  Kalenteri->SetCaptionColor(clInactiveCaption);

  TNameOfDays* paivat = Kalenteri->NameOfDays();
  paivat->SetUseIntlNames(false);
  const QString pv[] = {LocText(3632, QStringLiteral("ma")), LocText(3631, QStringLiteral("ti")),
                        LocText(3630, QStringLiteral("ke")), LocText(3629, QStringLiteral("to")),
                        LocText(3628, QStringLiteral("pe")), LocText(3627, QStringLiteral("la")),
                        LocText(3626, QStringLiteral("su"))};
  for (int i = 0; i < 7; ++i) paivat->SetDay(i + 1, pv[i]);
  TNameOfMonths* kuut = Kalenteri->NameOfMonths();
  kuut->SetUseIntlNames(false);
  const QString kk[] = {LocText(3625, QStringLiteral("tammi")),  LocText(3624, QStringLiteral("helmi")),
                        LocText(3623, QStringLiteral("maalis")), LocText(3622, QStringLiteral("huhti")),
                        LocText(3621, QStringLiteral("touko")),  LocText(3620, QStringLiteral("kesä")),
                        LocText(3619, QStringLiteral("heinä")),  LocText(3618, QStringLiteral("elo")),
                        LocText(3617, QStringLiteral("syys")),   LocText(3616, QStringLiteral("loka")),
                        LocText(3615, QStringLiteral("marras")), LocText(3614, QStringLiteral("joulu"))};
  for (int i = 0; i < 12; ++i) kuut->SetMonth(i + 1, kk[i]);

  Kalenteri->OnPopup = [this](TObject*) { Muuttui(); };
  Kalenteri->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) { Muuttui(); };
  TPopupText* pt = Kalenteri->PopUpText();
  pt->SelectAll = LocText(129, QStringLiteral("Valitse jakso"));
  pt->UnSelectAll = LocText(3635, QStringLiteral("Poista työpäivät jaksolta"));
  pt->SelectWeek = LocText(3634, QStringLiteral("Valitse viikko"));
  pt->UnSelectWeek = LocText(3633, QStringLiteral("Poista työpäivät viikolta"));

  // Each left edge is the previous left plus its width plus a gap of 2: Nimi ends at 2 + 129 =
  // 131, so Alk starts at 133. For Alk and Lop, OnChange tells the owner of typing, but the stored
  // dates move only when PvmExit runs.
  auto kentta = [this](TQuorEdit* f, int left, int width, const QString& caption) {
    f->SetParent(Ylapalkki);
    f->SetBounds(ScaleByDpi(left), 1, ScaleByDpi(width), 36);
    f->SetAnchors(TAnchors{akLeft, akTop});
    f->PaintDisableCaption = true;
    f->SetCaption(caption);
    f->SetMuutokset(FMuutokset.get());
    f->OnChange = [this](TObject*) { Muuttui(); };
  };
  Nimi = new TQuorEdit(this);
  kentta(Nimi, 2, 129, LocText(7, QStringLiteral("Nimi")));
  Alk = new TQuorPvmEdit(this);
  kentta(Alk, 133, 73, LocText(85, QStringLiteral("Alkaa")));
  Lop = new TQuorPvmEdit(this);
  kentta(Lop, 208, 73, LocText(134, QStringLiteral("Päättyy")));
  Viikot = new TQuorTextMurto(this);
  kentta(Viikot, 283, 57, LocText(3613, QStringLiteral("Viikkoja")));
  Kuvaus = new TQuorEdit(this);
  kentta(Kuvaus, 342, 235, LocText(104, QStringLiteral("Kuvaus")));
  for (TQuorPvmEdit* f : {Alk, Lop}) {
    f->OnFocus = [this](TObject* s) { PvmEnter(s); };
    f->OnLineExit = [this](TObject* s) { PvmExit(s); };
  }

  Kalenteri->SetDateSelectColor(VakriVarit().clRyhValinta);
  Kalenteri->SetDateDownColor(VakriVarit().clRyhValinta);
  Kalenteri->ModifyGroup(Kalenteri->ColCount(), Kalenteri->RowCount(), ScaleByDpi(170), ScaleByDpi(150));

  SetWeekStartDay(1);
  OnMouseWheel = [this](TObject*, TShiftState, int WheelDelta, TPoint, bool& Handled) {
    if (!FHissi) return;
    // A negative WheelDelta raises the position by 40, any other lowers it by 40, whatever its
    // size. The calendar then follows the value read back from the bar, so the two agree.
    FHissi->SetValue(FHissi->Value() + (WheelDelta < 0 ? 4 : -4) * 10);
    Kalenteri->SetTop(-FHissi->Value());
    Handled = true;
  };
  // Runs last because it needs the finished Kalenteri. Both dates are 0 here, so PaivitaKalenteri
  // leaves the calendar hidden.
  Tyhjenna();
}

// Defined here because the header only forward-declares TMuutokset, and unique_ptr needs the
// complete type to delete it.
TVakriKalenteriFrame::~TVakriKalenteriFrame() = default;

void TVakriKalenteriFrame::Muuttui() {
  if (OnJaksoMuutos) OnJaksoMuutos(this);
}

void TVakriKalenteriFrame::Tyhjenna() {
  Kalenteri->PoistaValinnat();
  SetJaksoAlkaa(0);
  SetJaksoLoppuu(0);
  FMuutokset->Clear();
}

void TVakriKalenteriFrame::SetJakso(TJakso* P) {
  // While FInit is up the setters fill Alk and Lop and add no working days, so loading does not
  // widen the period's own day list. FJakso must be set before the dates, because PaivitaKalenteri
  // reads the days from it as soon as both dates are valid.
  FInit = true;
  Tyhjenna();
  FJakso = P;
  if (P) {
    SetJaksoAlkaa(P->JaksoAlkaa());
    SetJaksoLoppuu(P->JaksoLoppuu());
    Nimi->SetDataText(P->Nimi());
    Kuvaus->SetDataText(P->Kuvaus());
    SetLaskennallinenPituus(P->LaskennallinenPituus());
  }
  FInit = false;
}

void TVakriKalenteriFrame::SetJaksoAlkaa(int32_t D) {
  // Repeating a positive date does nothing, but zero always goes on, so that clearing resets the
  // calendar even when no date was set.
  if (D == FJaksoAlkaa && FJaksoAlkaa > 0) return;
  Kalenteri->SetStartDate(D);
  // FJaksoAlkaa must still hold the old start here. Moving the start from day 100 to 95 adds the
  // working days of 95..100; with the assignment first, only day 95 would be looked at.
  if (!FInit) LisaaTyopaivat(FJaksoAlkaa, D);
  FJaksoAlkaa = D;
  if (FInit) Alk->SetData(D > 0 ? DateToPvmRaw(D) : QByteArray());
  PaivitaKalenteri();
}

void TVakriKalenteriFrame::SetJaksoLoppuu(int32_t D) {
  if (D == FJaksoLoppuu && FJaksoLoppuu > 0) return;
  Kalenteri->SetEndDate(D);
  if (!FInit) LisaaTyopaivat(FJaksoLoppuu, D);
  FJaksoLoppuu = D;
  if (FInit) Lop->SetData(D > 0 ? DateToPvmRaw(D) : QByteArray());
  PaivitaKalenteri();
}

QString TVakriKalenteriFrame::JaksoNimi() const { return Nimi->Text(); }
void TVakriKalenteriFrame::SetJaksoNimi(const QString& Value) { Nimi->SetDataText(Value); }
QString TVakriKalenteriFrame::JaksoKuvaus() const { return Kuvaus->Text(); }
void TVakriKalenteriFrame::SetJaksoKuvaus(const QString& Value) { Kuvaus->SetDataText(Value); }

TMurtoLuku TVakriKalenteriFrame::LaskennallinenPituus() const {
  // Anything but four raw bytes, such as a cleared field, reads as zero. The setter in turn clears
  // the field for zero, so an empty and a zero length are the same value to callers.
  const QByteArray d = Viikot->GetData();
  return d.size() == 4 ? RawToMurto(d) : MurtoZero();
}

void TVakriKalenteriFrame::SetLaskennallinenPituus(TMurtoLuku Value) {
  if (Value == MurtoEmpty() || MurtoNumerator(Value) == 0)
    Viikot->SetData(QByteArray());
  else
    Viikot->SetData(MurtoToRaw(Value));
}

TPvmArray TVakriKalenteriFrame::ValitutPaivat() {
  TPvmArray a;
  Kalenteri->GetPaivatArray(a);
  return a;
}

void TVakriKalenteriFrame::LisaaTyopaivat(int32_t A, int32_t B) {
  // A zero on either side means there is no earlier date, or no new one, and so no range to fill.
  // Otherwise A and B may come in either order, both ends count, and days already selected stay.
  if (A == 0 || B == 0) return;
  const int32_t Lo = std::min(A, B), Hi = std::max(A, B);
  TPvmArray paivat = ValitutPaivat();
  auto lisaa = [&](int32_t d) {
    if (PvmArrayIndexOf(paivat, d) < 0) PvmArrayAddSorted(paivat, d);
  };
  for (int32_t d = Lo; d <= Hi; ++d)
    if (!VapaaPaiva(d)) lisaa(d);
  // A period that ends on a weekend keeps its weekend.
  if (VapaaPaiva(Hi)) {
    // From Monday 44998 to Sunday 45004, with no holidays between, the loop adds 44998..45002;
    // then 45004 is added here and 45003 after it, being free and above Lo.
    lisaa(Hi);
    if (Hi - 1 > Lo && VapaaPaiva(Hi - 1)) lisaa(Hi - 1);
  }
  FCalColumns = Kalenteri->AlustaKalenteri(paivat);
  SijoitaHissi();
}

void TVakriKalenteriFrame::PaivitaKalenteri() {
  if (FJaksoAlkaa <= 0 || FJaksoLoppuu <= 0) {
    Kalenteri->Hide();
    return;
  }
  Kalenteri->Show();
  TPvmArray paivat = ValitutPaivat();
  // Right after loading the selection is empty, so the period's own days are shown; from then on a
  // non-empty selection wins.
  if (paivat.empty() && FJakso) paivat = FJakso->Paivat();
  FCalColumns = Kalenteri->AlustaKalenteri(paivat);
  SijoitaHissi();
}

void TVakriKalenteriFrame::Resize() {
  TFrame::Resize();
  if (!Kalenteri) return;
  SijoitaHissi();
  // With a Tausta 700 wide and a CalendarWidth of 170, (700 - 20) / 170 gives 4 columns. The inner
  // max prevents division by zero, the outer one keeps at least one column, and without FAutoSize
  // the limit is too high to matter.
  const int32_t raja =
      FAutoSize ? std::max(1, (Tausta->Width() - 20) / std::max(1, Kalenteri->CalendarWidth())) : 1000000;
  if (raja == Kalenteri->MaxColumns()) return;
  Kalenteri->SetMaxColumns(raja);
  // Without both dates there is no layout to redo (the calendar stays hidden).
  if (FJaksoAlkaa <= 0 || FJaksoLoppuu <= 0) return;
  FCalColumns = Kalenteri->AlustaKalenteri(ValitutPaivat());
  SijoitaHissi();
}

void TVakriKalenteriFrame::SijoitaHissi() {
  // SetNaytaHissi only stores the flag, so the bar appears or goes at the next call of this
  // method. FHissi must become null with it, since the wheel handler tests the pointer.
  if (!FNaytaHissi) {
    delete FHissi;
    FHissi = nullptr;
    return;
  }
  if (!Kalenteri || !Tausta) return;
  if (!FHissi) {
    FHissi = new TQuorScrollBar(this);
    FHissi->SetKind(sbVertical);
    FHissi->SetWidth(ScaleByDpi(16));
    FHissi->SetParent(this);
    FHissi->OnChange = [this](TObject*) { Kalenteri->SetTop(-FHissi->Value()); };
  }
  FHissi->SetSimple(Kalenteri->Height() + 5, Tausta->Height(), 10);
  FHissi->SetBounds(Width() - FHissi->Width(), Tausta->Top(), FHissi->Width(), Tausta->Height());
  Kalenteri->SetTop(-FHissi->Value());
}

void TVakriKalenteriFrame::PvmEnter(TObject*) { Kalenteri->SetUpdateKesken(true); }

void TVakriKalenteriFrame::PvmExit(TObject* Sender) {
  auto* kentta = dynamic_cast<TQuorPvmEdit*>(Sender);
  // A readable positive date goes through the setter. Unreadable text or a date of zero or less
  // puts the stored date back into the field. An empty field alone changes nothing; only when both
  // are empty are the stored dates set to 0 below.
  if (kentta && !kentta->Text().trimmed().isEmpty()) {
    const bool alku = kentta == Alk;
    TDateTime pvm = 0;
    bool ok = true;
    try {
      pvm = kentta->GetDataPvm();
    } catch (const Exception&) {
      ok = false;
    }
    if (ok && pvm > 0) {
      if (alku)
        SetJaksoAlkaa(static_cast<int32_t>(pvm));
      else
        SetJaksoLoppuu(static_cast<int32_t>(pvm));
    } else {
      const int32_t nyt = alku ? FJaksoAlkaa : FJaksoLoppuu;
      kentta->ChangeData(nyt > 0 ? DateToPvmRaw(nyt) : QByteArray());
    }
  }
  if (Alk->Text().trimmed().isEmpty() && Lop->Text().trimmed().isEmpty()) {
    FJaksoAlkaa = 0;
    FJaksoLoppuu = 0;
    Kalenteri->SetStartDate(0);
    Kalenteri->SetEndDate(0);
    PaivitaKalenteri();
  }
  Kalenteri->SetUpdateKesken(false);
  Muuttui();
}

void TVakriKalenteriFrame::UpdateForSave() {
  // Runs the exit step without waiting for the focus to move. OnJaksoMuutos fires once for each
  // field, and a handler that called UpdateForSave would recurse without end.
  PvmExit(Alk);
  PvmExit(Lop);
}

void TVakriKalenteriFrame::SetMultiSelect(bool M) {
  FMultiSelect = M;
  // The right is read at call time, so a change in it shows only after the next call. Description
  // and length depend on it alone, not on M.
  const bool oikeus = Oikeus12();
  for (TControl* c : std::initializer_list<TControl*>{Nimi, Alk, Lop, Kalenteri}) c->SetEnabled(!M && oikeus);
  Kuvaus->SetEnabled(oikeus);
  Viikot->SetEnabled(oikeus);
}

void TVakriKalenteriFrame::SetWeekStartDay(int32_t W) {
  FWeekStartDay = W;
  Kalenteri->SetStartDay(W);
}

void TVakriKalenteriFrame::SetNaytaKuvaus(bool Value) { Kuvaus->SetVisible(Value); }

uint32_t TVakriKalenteriFrame::CrcBufJakso() {
  // The order and raw form of the parts belong to the checksum: changing either gives the same
  // period another value. A hidden calendar adds no days, and an empty length goes in as the raw
  // form of zero.
  QByteArray b = Kalenteri->Visible() ? Kalenteri->GetPaivatString() : QByteArray();
  b += MurtoToRaw(LaskennallinenPituus());
  b += JaksoNimi().toUtf8();
  b += JaksoKuvaus().toUtf8();
  TCrcCounter crc;
  crc.Add(b);
  return crc.CountCRC();
}

bool TVakriKalenteriFrame::IsKuvausChange() { return Kuvaus->GetOldData() != Kuvaus->GetData(); }
bool TVakriKalenteriFrame::IsViikotChange() { return Viikot->GetOldData() != Viikot->GetData(); }
