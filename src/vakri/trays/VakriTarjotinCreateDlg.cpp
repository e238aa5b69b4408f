/*
 * Edits the settings of one TTarjotin in a modal form and hands them back through read accessors;
 * the form itself writes nothing to the model. The constructor builds the controls, SetKoulu gives
 * the school and makes the layout possible, and SetTarjotin clears the fields and then fills them
 * from an object, or leaves them blank for a new one. Showing the form applies the user's rights.
 * TallennaClick checks the name and both registration periods before it closes with mrOk, after
 * which the caller reads the accessors. FLadatut carries the loaded times from SetTarjotin to the
 * time accessors, so that a time the fields can't fully express survives.
 */
#include "vakri/trays/VakriTarjotinCreateDlg.h"

#include <cmath>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/SimpleCapCtrls.h"
#include "controls/SpeechBubbleCtrl.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsErikois.h"
#include "platform/ActnList.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Keys.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/trays/VakriHaeForm.h"

namespace {

// A date field and a clock field as one date-time. 24.00 is no time; a
// time typed without a date is no value at all (it would be a day of 1899).
// A stored time without a date that the fields still show as filled is
// kept as it was, so that a save of the untouched dialog does not drop it.
TDateTime TcPvmKlo(TQuorPvmEdit* Pvm, TQuorKloEdit* Klo, TDateTime Ladattu) {
  const QString pvm = PvmRawToText(Pvm->GetData());
  if (pvm.isEmpty()) {
    // Ladattu between 0 and 1 is a time of day with no day part. It is given back when the clock
    // field still holds the same minutes: a stored 0.5 shows as 720, and with 720 still there the
    // result is 0.5. With 600 typed over it the result is 0.
    const bool ennallaan = Ladattu > 0 && Ladattu < 1 && Klo->GetData() == IntToRawStr(TimeOfDayMinutes(Ladattu));
    return ennallaan ? Ladattu : 0;
  }
  QString klo = RawToStr(Klo->GetData());
  // The clock field counts in minutes, so 1440 is 24.00. Clearing it leaves the date alone, which
  // TcIlmoittautuminenOk then reads as open to the end of that day.
  if (klo == QStringLiteral("1440")) klo.clear();
  return PvmKloToDateTime(pvm, klo);
}

// The reverse of TcPvmKlo. It writes just the parts that X has, so the fields must be empty
// beforehand; SetTarjotin sees to that.
void TcAsetaPvmKlo(TDateTime X, TQuorPvmEdit* Pvm, TQuorKloEdit* Klo) {
  if (X == 0) return;
  // Below 1 there is no day part, and the date field stays empty instead of showing a day of 1899.
  if (X >= 1) Pvm->SetData(DateToPvmRaw(X));
  const int m = TimeOfDayMinutes(X);
  // Midnight leaves the clock empty, so a date at 00.00 and a date without a time look the same in
  // the dialog.
  if (m > 0) Klo->SetData(IntToRawStr(m));
}

// Open from Alkaa up to the end: a day without a time is open to its end.
bool TcIlmoittautuminenOk(TDateTime Alkaa, TDateTime Loppuu) {
  // A missing start or end leaves the period open on that side, and there is nothing to compare.
  if (Alkaa <= 0 || Loppuu <= 0) return true;
  // An end without a fraction is moved to the start of the next day. Start 45000.5 with end 45000
  // compares 45000.5 < 45001 and passes, while start and end both at 45000.5 are refused because
  // the comparison is strict.
  const TDateTime loppu = Loppuu - std::floor(Loppuu) > 0 ? Loppuu : Loppuu + 1;
  return Alkaa < loppu;
}

}  // namespace

// Controls are created with this form as owner, which frees them with it and lets FormShow reach
// them through Components. The bounds given here are starting values for a 480 by 540 client area;
// FormResize recalculates the parts that depend on the width.
TTarjotinCreateDlg::TTarjotinCreateDlg(TComponent* AOwner) : TForm(AOwner) {
  Font()->SetName(QStringLiteral("Tahoma"));
  Font()->SetHeight(-11);
  SetClientSize(ScaleByDpi(480), ScaleByDpi(540));

  Tausta = new TPanel(this);
  Tausta->SetName(QStringLiteral("Tausta"));
  Tausta->SetParent(this);
  Tausta->SetBevelOuter(bvNone);
  Tausta->SetCaption(QString());
  Tausta->SetHeight(ScaleByDpi(178));
  Tausta->SetAlign(alTop);

  auto edit = [this](const char* Nimi, const QString& Otsikko) {
    auto* e = new TSimpleCCEdit(this);
    e->SetName(QString::fromLatin1(Nimi));
    e->SetParent(Tausta);
    e->SetCap(Otsikko);
    return e;
  };
  EditNimi = edit("EditNimi", LocText(3090, QStringLiteral("Tarjottimen nimi")));
  EditNimi->SetBounds(ScaleByDpi(8), ScaleByDpi(4), ScaleByDpi(464), ScaleByDpi(40));
  EditNimi->SetAnchors(TAnchors{akLeft, akTop, akRight});
  EditKuvaus = new TSimpleCCMemo(this);
  EditKuvaus->SetName(QStringLiteral("EditKuvaus"));
  EditKuvaus->SetParent(Tausta);
  EditKuvaus->SetCap(LocText(3088, QStringLiteral("Tarjottimen kuvaus")));
  EditKuvaus->SetBounds(ScaleByDpi(8), ScaleByDpi(48), ScaleByDpi(464), ScaleByDpi(80));
  EditKuvaus->SetAnchors(TAnchors{akLeft, akTop, akRight});
  EditKuvaus->Memo()->SetScrollBars(ssBoth);
  EditHakuWrite = edit("EditHakuWrite", LocText(11010, QStringLiteral("Valintojen teko (luokkahaku)")));
  EditHakuWrite->SetBounds(ScaleByDpi(8), ScaleByDpi(132), ScaleByDpi(226), ScaleByDpi(40));
  EditHakuRead = edit("EditHakuRead", LocText(11011, QStringLiteral("Vain lukuoikeus (luokkahaku)")));
  EditHakuRead->SetBounds(ScaleByDpi(246), ScaleByDpi(132), ScaleByDpi(226), ScaleByDpi(40));

  // The menu is set on both the captioned control and its inner edit, so that a right click on
  // either opens it. Item is returned by reference because ValitseMenuClick tells the two fields
  // apart by comparing the sender with the stored menu item.
  auto popup = [this](TSimpleCCEdit* Edit, TMenuItem*& Item) {
    auto* p = new TPopupMenu(this);
    Item = new TMenuItem(this);
    Item->SetCaption(LocText(265, QStringLiteral("Valitse listasta")) + QStringLiteral("..."));
    Item->OnClick = [this](TObject* s) { ValitseMenuClick(s); };
    p->Items()->Add(Item);
    Edit->SetPopupMenu(p);
    Edit->Edit()->SetPopupMenu(p);
    return p;
  };
  PopupMenuWrite = popup(EditHakuWrite, ValitseMenuWrite);
  PopupMenuRead = popup(EditHakuRead, ValitseMenuRead);

  Tallenna = new TButton(this);
  Tallenna->SetName(QStringLiteral("Tallenna"));
  Tallenna->SetParent(this);
  Tallenna->SetBounds(ScaleByDpi(8), ScaleByDpi(507), ScaleByDpi(75), ScaleByDpi(25));
  Tallenna->SetAnchors(TAnchors{akLeft, akBottom});
  Tallenna->SetCaption(LocText(1, QStringLiteral("Tallenna")));
  // Not the default button: Enter in a field saves nothing, the button
  // or the Save action does.
  Tallenna->OnClick = [this](TObject* s) { TallennaClick(s); };
  Peruuta = new TButton(this);
  Peruuta->SetName(QStringLiteral("Peruuta"));
  Peruuta->SetParent(this);
  Peruuta->SetBounds(ScaleByDpi(397), ScaleByDpi(507), ScaleByDpi(75), ScaleByDpi(25));
  Peruuta->SetAnchors(TAnchors{akRight, akBottom});
  Peruuta->SetCaption(LocText(2, QStringLiteral("Peruuta")));
  // Esc presses this button, so it ends the dialog with the same result as a click.
  Peruuta->SetCancel(true);
  Peruuta->OnClick = [this](TObject* s) { PeruutaClick(s); };

  TarjTab = new TPageControl(this);
  TarjTab->SetName(QStringLiteral("TarjTab"));
  TarjTab->SetParent(this);
  // The pages start at 182, just below the 178 high top panel, and end at 499, which leaves 8
  // above the buttons at 507. Being anchored on all four sides, they take up the growth when the
  // form is enlarged.
  TarjTab->SetBounds(ScaleByDpi(8), ScaleByDpi(182), ScaleByDpi(464), ScaleByDpi(317));
  TarjTab->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  TarjTabHoplo = new TTabSheet(this);
  TarjTabHoplo->SetPageControl(TarjTab);
  TarjTabHoplo->SetCaption(LocText(3076, QStringLiteral("Hoplon asetukset")));
  TarjTabMuut = new TTabSheet(this);
  TarjTabMuut->SetPageControl(TarjTab);
  TarjTabMuut->SetCaption(LocText(3075, QStringLiteral("Muut koulut")));

  // No position is given here: FormResize stacks the boxes on their page, and a new box must be
  // added there too.
  auto chk = [this](const char* Nimi, TTabSheet* Sivu, const QString& Teksti) {
    auto* c = new TCheckBox(this);
    c->SetName(QString::fromLatin1(Nimi));
    c->SetParent(Sivu);
    c->SetCaption(Teksti);
    c->SetHeight(ScaleByDpi(17));
    return c;
  };
  chkNakyyHoplossa = chk("chkNakyyHoplossa", TarjTabHoplo, LocText(3080, QStringLiteral("Tarjotin näkyy Hoplossa")));
  chkNaytaOpt = chk("chkNaytaOpt", TarjTabHoplo, LocText(3079, QStringLiteral("Näytä ryhmän opettaja Hoplossa")));
  chkSalliTuplat =
      chk("chkSalliTuplat", TarjTabHoplo, LocText(3078, QStringLiteral("Salli monta valintaa samasta palkista")));
  chkNakyyHoplossaMuut =
      chk("chkNakyyHoplossaMuut", TarjTabMuut, LocText(3074, QStringLiteral("Tarjotin näkyy muille kouluille")));
  chkAllowSameCourse = chk("chkAllowSameCourse", TarjTabHoplo,
                           LocText(3073, QStringLiteral("Salli monta ryhmävalintaa samasta kurssista")));
  chkNaytaLkm =
      chk("chkNaytaLkm", TarjTabHoplo, LocText(8873, QStringLiteral("Näytä ryhmän opiskelijamäärä Hoplossa")));
  chkNaytaHoplossaAina =
      chk("chkNaytaHoplossaAina", TarjTabHoplo,
          LocText(11012, QStringLiteral("Näytä tarjotin Hoplon etusivulla myös ilmoittautumisajan ulkopuolella")));
  chkOpintojaksoTarjotin =
      chk("chkOpintojaksoTarjotin", TarjTabHoplo, LocText(28811, QStringLiteral("Opintojaksotarjotin (lähinnä lukiot)")));
  chkOpintojaksoTarjotin->SetHint(LocText(28812, QStringLiteral("Opintojaksotarjottimessa valitaan tarjotinpalkin "
                                                                 "kaikki ryhmät kerralla, ei yksittäisiä ryhmiä kuten "
                                                                 "normaalissa tarjottimessa")));
  chkOpintojaksoTarjotin->SetShowHint(true);
  chkNakyyHoplossa->OnClick = [this](TObject* s) { chkNakyyHoplossaClick(s); };
  chkOpintojaksoTarjotin->OnClick = [this](TObject* s) { chkOpintojaksoTarjotinClick(s); };

  ActionList1 = new TActionList(this);
  Save = new TAction(this);
  Save->SetName(QStringLiteral("Save"));
  Save->SetShortCut(ShortCut(static_cast<TVirtualKey>('S'), TShiftState{ssCtrl}));
  Save->SetActionList(ActionList1);
  // Ctrl+S runs the same handler as the button, so the checks are the same by either way.
  Save->OnExecute = [this](TObject* s) { TallennaClick(s); };

  // Returns the base type, and the callers cast back to the class they have just created in the
  // argument, which is why static_cast is enough. Himmea is true for the four choice limits, the
  // fields that chkOpintojaksoTarjotinClick switches off.
  auto kentta = [this](TQuorEdit* f, TTabSheet* Sivu, const QString& Otsikko, bool Himmea) {
    f->SetParent(Sivu);
    f->SetCaption(Otsikko);
    f->SetHeight(ScaleByDpi(36));
    f->PaintDisableCaption = Himmea;
    return f;
  };
  const QString maxVal = LocText(3082, QStringLiteral("Valintoja enintään (kpl)"));
  const QString maxVvt = LocText(7581, QStringLiteral("Valintoja enintään (h tai ov)"));
  const QString alkaa = LocText(3086, QStringLiteral("Ilmoittautuminen alkaa"));
  const QString loppuu = LocText(3084, QStringLiteral("Ilmoittautuminen loppuu"));
  const QString alkaaKlo = LocText(3085, QStringLiteral("Ilmoittautuminen alkaa klo"));
  const QString loppuuKlo = LocText(3083, QStringLiteral("Ilmoittautuminen loppuu klo"));
  FEditMaxVal = static_cast<TQuorNumEdit*>(kentta(new TQuorNumEdit(this), TarjTabHoplo, maxVal, true));
  FEditMaxValVvt = static_cast<TQuorTextMurto*>(kentta(new TQuorTextMurto(this), TarjTabHoplo, maxVvt, true));
  FEditIlmAlkaa = static_cast<TQuorPvmEdit*>(kentta(new TQuorPvmEdit(this), TarjTabHoplo, alkaa, false));
  FEditIlmLoppuu = static_cast<TQuorPvmEdit*>(kentta(new TQuorPvmEdit(this), TarjTabHoplo, loppuu, false));
  FEditIlmAlkaaKlo = static_cast<TQuorKloEdit*>(kentta(new TQuorKloEdit(this), TarjTabHoplo, alkaaKlo, false));
  FEditilmLoppuuKlo = static_cast<TQuorKloEdit*>(kentta(new TQuorKloEdit(this), TarjTabHoplo, loppuuKlo, false));
  FEditTunnusMuut = kentta(new TQuorEdit(this), TarjTabMuut, LocText(3077, QStringLiteral("Tarjottimen tunnus")), false);
  FEditMaxValMuut = static_cast<TQuorNumEdit*>(kentta(new TQuorNumEdit(this), TarjTabMuut, maxVal, true));
  FEditMaxValVvtMuut = static_cast<TQuorTextMurto*>(kentta(new TQuorTextMurto(this), TarjTabMuut, maxVvt, true));
  FEditIlmAlkaaMuut = static_cast<TQuorPvmEdit*>(kentta(new TQuorPvmEdit(this), TarjTabMuut, alkaa, false));
  FEditIlmLoppuuMuut = static_cast<TQuorPvmEdit*>(kentta(new TQuorPvmEdit(this), TarjTabMuut, loppuu, false));
  FEditIlmAlkaaKloMuut = static_cast<TQuorKloEdit*>(kentta(new TQuorKloEdit(this), TarjTabMuut, alkaaKlo, false));
  FEditilmLoppuuKloMuut = static_cast<TQuorKloEdit*>(kentta(new TQuorKloEdit(this), TarjTabMuut, loppuuKlo, false));

  FOhje = new TSpeechBubbleControl(this);
  FOhje->SetParent(TarjTabMuut);
  FOhje->SetBubbleDirection(bdTop);
  FOhje->SetAutoHeight(true);
  FOhje->SetText(LocText(9563, QStringLiteral("Syötä tunnus Koulun tiedot -rekisterissä Vakrin tarjotintunnukset "
                                              "-kenttään niille kouluille, joille tarjotin halutaan avata")));

  SetCaption(LocText(3196, QStringLiteral("Uusi tarjotin")));
}

TTarjotinCreateDlg::~TTarjotinCreateDlg() = default;

// Must be called before the layout can work, since FormResize returns at once without a school.
// The pointer is also passed on to the search form in ValitseMenuClick; the dialog does not delete
// it.
void TTarjotinCreateDlg::SetKoulu(TVakriKoulu* Value) {
  FKoulu = Value;
  FormResize();
}

// Nil means a new one: the fields stay blank. Call this before showing the form, because the
// handlers run at its end enable controls again that FormShow disables for a user without the
// right.
void TTarjotinCreateDlg::SetTarjotin(TTarjotin* Value) {
  // 1.
  EditNimi->Edit()->SetText(QString());
  EditHakuWrite->Edit()->SetText(QString());
  EditHakuRead->Edit()->SetText(QString());
  EditKuvaus->Memo()->SetText(QString());
  for (TCheckBox* c : {chkOpintojaksoTarjotin, chkNakyyHoplossa, chkNaytaHoplossaAina, chkNaytaOpt, chkNaytaLkm,
                       chkSalliTuplat, chkNakyyHoplossaMuut, chkAllowSameCourse})
    c->SetChecked(false);
  for (TQuorEdit* f : std::initializer_list<TQuorEdit*>{
           FEditMaxVal, FEditMaxValVvt, FEditIlmAlkaa, FEditIlmLoppuu, FEditIlmAlkaaKlo, FEditilmLoppuuKlo,
           FEditTunnusMuut, FEditMaxValMuut, FEditMaxValVvtMuut, FEditIlmAlkaaMuut, FEditIlmLoppuuMuut,
           FEditIlmAlkaaKloMuut, FEditilmLoppuuKloMuut})
    f->SetData(QByteArray());
  // Forgotten together with the fields; otherwise a time loaded for the previous object could come
  // back through TcPvmKlo.
  FLadatut = {};
  // 2.
  if (!Value) {
    TarjTab->SetActivePage(TarjTabHoplo);
    // The handlers are called directly, so that the enabled states are right whether or not
    // SetChecked raises OnClick.
    chkOpintojaksoTarjotinClick(nullptr);
    chkNakyyHoplossaClick(nullptr);
    return;
  }
  // 3.
  EditNimi->Edit()->SetText(Value->Nimi());
  EditKuvaus->Memo()->SetText(Value->Kuvaus());
  EditHakuWrite->Edit()->SetText(Value->LuokkaHaku());
  EditHakuRead->Edit()->SetText(Value->LuokkaHakuVainLuku());
  // The order is fixed by the indexes in the accessors: 0 and 1 for Alkaa and Loppuu, 2 and 3 for
  // AlkaaMuut and LoppuuMuut.
  FLadatut = {Value->IlmAlkaa(), Value->IlmLoppuu(), Value->IlmAlkaaMuut(), Value->IlmLoppuuMuut()};
  TcAsetaPvmKlo(Value->IlmAlkaa(), FEditIlmAlkaa, FEditIlmAlkaaKlo);
  TcAsetaPvmKlo(Value->IlmLoppuu(), FEditIlmLoppuu, FEditilmLoppuuKlo);
  TcAsetaPvmKlo(Value->IlmAlkaaMuut(), FEditIlmAlkaaMuut, FEditIlmAlkaaKloMuut);
  TcAsetaPvmKlo(Value->IlmLoppuuMuut(), FEditIlmLoppuuMuut, FEditilmLoppuuKloMuut);
  chkOpintojaksoTarjotin->SetChecked(Value->OpintojaksoTarjotin());
  chkNakyyHoplossa->SetChecked(Value->NakyyHoplossa());
  chkNaytaHoplossaAina->SetChecked(Value->NaytaHoplossaAina());
  chkNaytaOpt->SetChecked(Value->NaytaRyhmanOpt());
  chkNaytaLkm->SetChecked(Value->NaytaRyhmanOppLkm());
  chkNakyyHoplossaMuut->SetChecked(Value->NakyyHoplossaMuut());
  chkAllowSameCourse->SetChecked(Value->SalliKurssiTuplaValinta());
  chkSalliTuplat->SetChecked(Value->MaxTuplia() == 1);
  // A limit of 0 is shown as an empty field, and MaxVal reads an empty field back as 0, so the
  // value survives an untouched save. The other three limits skip non-positive values in the same
  // way.
  if (Value->MaxValintoja() > 0) FEditMaxVal->SetDataText(QString::number(Value->MaxValintoja()));
  if (Value->MaxValintojaMuut() > 0) FEditMaxValMuut->SetDataText(QString::number(Value->MaxValintojaMuut()));
  if (MurtoIsPositive(Value->MaxValintojaVvt())) FEditMaxValVvt->SetData(MurtoToRaw(Value->MaxValintojaVvt()));
  if (MurtoIsPositive(Value->MaxValintojaVvtMuut()))
    FEditMaxValVvtMuut->SetData(MurtoToRaw(Value->MaxValintojaVvtMuut()));
  FEditTunnusMuut->SetDataText(Value->TunnusMuut());
  chkOpintojaksoTarjotinClick(nullptr);
  chkNakyyHoplossaClick(nullptr);
}

QString TTarjotinCreateDlg::Nimi() const { return EditNimi->Edit()->Text(); }
QString TTarjotinCreateDlg::Kuvaus() const { return EditKuvaus->Memo()->Text(); }
QString TTarjotinCreateDlg::Haku() const { return EditHakuWrite->Edit()->Text(); }
QString TTarjotinCreateDlg::HakuVainLuku() const { return EditHakuRead->Edit()->Text(); }
bool TTarjotinCreateDlg::OpintojaksoTarjotin() const { return chkOpintojaksoTarjotin->Checked(); }
bool TTarjotinCreateDlg::ShowTarjotin() const { return chkNakyyHoplossa->Checked(); }
bool TTarjotinCreateDlg::ShowTarjotinAina() const { return chkNaytaHoplossaAina->Checked(); }
bool TTarjotinCreateDlg::ShowOpe() const { return chkNaytaOpt->Checked(); }
bool TTarjotinCreateDlg::ShowOppLkm() const { return chkNaytaLkm->Checked(); }
bool TTarjotinCreateDlg::ShowTarjotinMuut() const { return chkNakyyHoplossaMuut->Checked(); }
bool TTarjotinCreateDlg::AllowSameCourse() const { return chkAllowSameCourse->Checked(); }
// The tick box stands for a number, 1 or 0, matching the MaxTuplia() == 1 test in SetTarjotin.
int32_t TTarjotinCreateDlg::MaxTupla() const { return chkSalliTuplat->Checked() ? 1 : 0; }
int32_t TTarjotinCreateDlg::MaxVal() const { return RawStrToIntDef(FEditMaxVal->GetData(), 0); }
int32_t TTarjotinCreateDlg::MaxValMuut() const { return RawStrToIntDef(FEditMaxValMuut->GetData(), 0); }
TMurtoLuku TTarjotinCreateDlg::MaxValVvt() const { return RawToMurto(FEditMaxValVvt->GetData()); }
TMurtoLuku TTarjotinCreateDlg::MaxValVvtMuut() const { return RawToMurto(FEditMaxValVvtMuut->GetData()); }
QString TTarjotinCreateDlg::TunnusMuut() const { return FEditTunnusMuut->GetDataText(); }
// The four time accessors build their value anew on each call, and TallennaClick checks these same
// values, so what is checked is what the caller gets.
TDateTime TTarjotinCreateDlg::Alkaa() const { return TcPvmKlo(FEditIlmAlkaa, FEditIlmAlkaaKlo, FLadatut[0]); }
TDateTime TTarjotinCreateDlg::Loppuu() const { return TcPvmKlo(FEditIlmLoppuu, FEditilmLoppuuKlo, FLadatut[1]); }
TDateTime TTarjotinCreateDlg::AlkaaMuut() const { return TcPvmKlo(FEditIlmAlkaaMuut, FEditIlmAlkaaKloMuut, FLadatut[2]); }
TDateTime TTarjotinCreateDlg::LoppuuMuut() const { return TcPvmKlo(FEditIlmLoppuuMuut, FEditilmLoppuuKloMuut, FLadatut[3]); }

// The logic is inverted: ticking the box disables the duplicate options and the choice limits on
// both pages. Their contents are not cleared, and the accessors go on returning them.
void TTarjotinCreateDlg::chkOpintojaksoTarjotinClick(TObject*) {
  const bool paalla = !chkOpintojaksoTarjotin->Checked();
  chkSalliTuplat->SetEnabled(paalla);
  chkAllowSameCourse->SetEnabled(paalla);
  for (TQuorEdit* f : std::initializer_list<TQuorEdit*>{FEditMaxVal, FEditMaxValVvt, FEditMaxValMuut,
                                                         FEditMaxValVvtMuut})
    f->EnableControl(paalla);
}

// The box for showing it outside the registration period can be changed only while showing in
// Hoplo is on. Its tick is kept when it is disabled.
void TTarjotinCreateDlg::chkNakyyHoplossaClick(TObject*) {
  chkNaytaHoplossaAina->SetEnabled(chkNakyyHoplossa->Checked());
}

// Stops at the first failed check, with the focus on the field to correct, and the dialog stays
// open. Nothing is stored here: mrOk tells the caller to read the accessors.
void TTarjotinCreateDlg::TallennaClick(TObject*) {
  // Without the right the dialog is read-only: nothing saves it.
  if (!Tallenna->Enabled()) return;
  const QString otsikko = LocText(3072, QStringLiteral("Tarjottimen tallennus"));
  auto virhe = [&](const QString& Viesti) {
    OptionRequest(Viesti, otsikko, nullptr, 0, rqOk, false, 32515, this);
  };
  if (Nimi().isEmpty()) {
    virhe(LocText(3087, QStringLiteral("Anna tarjottimelle nimi.")));
    EditNimi->Edit()->SetFocus();
    return;
  }
  if (!TcIlmoittautuminenOk(Alkaa(), Loppuu())) {
    virhe(LocText(3071, QStringLiteral("Ilmoittautumisen päättymisaika on sama tai aikaisempi kuin alkamisaika.")));
    // The page is brought up before the focus is set, since a field on a hidden page can't take
    // it.
    TarjTab->SetActivePage(TarjTabHoplo);
    FEditIlmAlkaa->SetFocus();
    return;
  }
  if (!TcIlmoittautuminenOk(AlkaaMuut(), LoppuuMuut())) {
    virhe(LocText(3070, QStringLiteral("Muiden koulujen ilmoittautumisen päättymisaika on sama tai aikaisempi kuin "
                                       "alkamisaika.")));
    TarjTab->SetActivePage(TarjTabMuut);
    FEditIlmAlkaaMuut->SetFocus();
    return;
  }
  SetModalResult(mrOk);
}

// Closes without any check and leaves the edited fields as they are; the next SetTarjotin clears
// them.
void TTarjotinCreateDlg::PeruutaClick(TObject*) { SetModalResult(mrNo); }

// Lets the user build the class search of one of the two fields in THaeForm, starting from the
// field's present text. Any sender other than ValitseMenuRead means the write field.
void TTarjotinCreateDlg::ValitseMenuClick(TObject* Sender) {
  TSimpleCCEdit* edit = Sender == ValitseMenuRead ? EditHakuRead : EditHakuWrite;
  // Created without an owner, so the delete at the end is what frees it, whichever way the search
  // was closed.
  auto* hae = new THaeForm(nullptr);
  hae->SetTag(7);
  hae->SetKoulu(FKoulu);
  hae->SetHakurivi(edit->Edit()->Text());
  hae->SetNakyvat(QStringLiteral("010000"));
  hae->SetHaeOppLk(false);
  hae->SetHaeLyhCap(true);
  hae->SetHakuLaji(0);
  hae->Init();
  CenterForm(hae, this);
  // A result of just "*" is written back as an empty field, other search rows as they are. If the
  // search is not accepted, the field keeps its text.
  if (hae->ShowModal() == mrOk)
    edit->Edit()->SetText(hae->Hakurivi() == QStringLiteral("*") ? QString() : hae->Hakurivi());
  delete hae;
}

// Layout and rights are settled before the base class goes on with showing the form.
void TTarjotinCreateDlg::DoShow() {
  FormShow();
  TForm::DoShow();
}

// Having no user at all is treated like lacking the right: the dialog becomes read-only.
void TTarjotinCreateDlg::FormShow() {
  FormResize();
  TVakriUser* u = VakriUser();
  if (u && u->Sallittu(19)) {
    // The dialog is kept and shown again: it starts in the name field as a
    // new one does, not on the button that closed it last time.
    if (EditNimi->Edit()->CanFocus()) SetActiveControl(EditNimi->Edit());
    return;
  }
  // Read-only: only the cancel button works; Ctrl+S does not save either.
  for (int i = 0; i < ComponentCount(); ++i) {
    // The cast passes over owned components that are not windowed controls, such as menus and
    // actions. TarjTab is left enabled so that the user can still change pages and read both.
    auto* c = dynamic_cast<TWinControl*>(Components(i));
    if (c && c != TarjTab) c->SetEnabled(false);
  }
  // The loop has disabled this button as well, so it must be enabled after it. Save is an action,
  // which the loop does not touch, and needs its own line.
  Peruuta->SetEnabled(true);
  Save->SetEnabled(false);
}

void TTarjotinCreateDlg::Resize() {
  TForm::Resize();
  FormResize();
}

// Places the controls from the current widths, so it can be repeated at any time: on a resize, on
// showing and when the school is set. The figures below are for the initial size without DPI
// scaling.
void TTarjotinCreateDlg::FormResize() {
  if (!FKoulu || !TarjTab) return;
  // 1.
  const int hakuLev = (Tausta->Width() - ScaleByDpi(16)) / 2 - ScaleByDpi(6);
  EditHakuWrite->SetWidth(hakuLev);
  EditHakuRead->SetWidth(hakuLev);
  EditHakuRead->SetLeft(EditNimi->Left() + EditNimi->Width() - hakuLev);
  // 2.
  const int w = TarjTab->Width() - ScaleByDpi(16);
  const int puoli = w / 2 - ScaleByDpi(6);
  const int vasen = ScaleByDpi(4);
  int y = ScaleByDpi(4);
  // 3.
  for (TCheckBox* c : {chkOpintojaksoTarjotin, chkNakyyHoplossa, chkNaytaHoplossaAina, chkNaytaOpt, chkNaytaLkm,
                       chkSalliTuplat, chkAllowSameCourse}) {
    c->SetBounds(vasen, y, w, c->Height());
    c->SetVisible(true);
    y += ScaleByDpi(20);
  }
  y += ScaleByDpi(8);
  // Sets a pair of fields side by side and moves y on by 40, which leaves 4 between fields 36
  // high. It changes the shared y, so the order of the calls is the order of the rows.
  auto rivi = [&](TQuorEdit* a, TQuorEdit* b) {
    a->SetBounds(vasen, y, puoli, a->Height());
    b->SetBounds(w - puoli, y, puoli, b->Height());
    y += ScaleByDpi(40);
  };
  // Seven boxes bring y to 4 + 7 * 20 + 8 = 152. The value is kept so that the same three rows
  // start at the same height on the other page.
  const int ekaRivi = y;
  rivi(FEditIlmAlkaa, FEditIlmAlkaaKlo);
  rivi(FEditIlmLoppuu, FEditilmLoppuuKlo);
  rivi(FEditMaxVal, FEditMaxValVvt);
  // 4.
  y = ScaleByDpi(4);
  chkNakyyHoplossaMuut->SetBounds(vasen, y, w, chkNakyyHoplossaMuut->Height());
  y += ScaleByDpi(20) + ScaleByDpi(4);
  FEditTunnusMuut->SetBounds(vasen, y, w - ScaleByDpi(4), FEditTunnusMuut->Height());
  // The bottom edge of the code field, 28 + 36 = 64, is where the help bubble goes, in the space
  // above the rows at 152.
  const int tunnusAla = FEditTunnusMuut->Top() + FEditTunnusMuut->Height();
  y = ekaRivi;
  rivi(FEditIlmAlkaaMuut, FEditIlmAlkaaKloMuut);
  rivi(FEditIlmLoppuuMuut, FEditilmLoppuuKloMuut);
  rivi(FEditMaxValMuut, FEditMaxValVvtMuut);
  // 5.
  FOhje->SetAutoWidth(true);
  FOhje->SetLeft(FOhje->Margin());
  FOhje->SetTop(tunnusAla);
  if (FOhje->Width() > TarjTab->Width() - ScaleByDpi(20)) {
    FOhje->SetAutoWidth(false);
    FOhje->SetWidth(TarjTab->Width() - ScaleByDpi(20));
  }
}
