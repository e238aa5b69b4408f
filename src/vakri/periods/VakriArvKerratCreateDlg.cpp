/*
 * Builds a modal dialog that turns rows of start and end dates into one period system, with a
 * period for each filled row. FormShow() creates the edit fields anew at each show, and a change
 * in them or a click on a check box runs OnTarkistaTallennus(), which enables or disables
 * Tallenna. TallennaClick() sends the name, finds the resulting system by that name and then sends
 * the periods one by one; with FArvKerratMoodi set it first looks for a system with the same dates
 * and takes that instead. The result stays in FJJarj, which KysyUusiArvKerratJJarj() reads after
 * the dialog has ended with mrYes.
 */
#include "vakri/periods/VakriArvKerratCreateDlg.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/murto.h"
#include "Utils/pvmutils.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/SpeechBubbleCtrl.h"
#include "controls/skctrlsEdit.h"
#include "platform/Keys.h"
#include "platform/StdCtrls.h"
#include "record/multi.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPohja.h"
#include "vakri/model/VakriBase.h"
#include "vakri/periods/VakriArkipaivat.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"

namespace {

constexpr int AkMaxRivit = 6;
constexpr int AkIkoniVaroitus = 32515;
constexpr int AkIkoniInfo = 32516;

// Rows count from 1. A row past the end and an empty row both give 0, which the callers read as no
// date, so two columns of unequal length can be read with the same index.
int32_t AkRivinPvm(const TCustomMulti& M, int Rivi) {
  if (Rivi > M.Count()) return 0;
  const QByteArray d = M.GetRivi(Rivi);
  if (d.isEmpty()) return 0;
  return static_cast<int32_t>(PvmRawToDate(d, true));
}

}  // namespace

TArvKerratCreateDialog::TArvKerratCreateDialog(TComponent* AOwner) : TForm(AOwner) {
  Font()->SetName(QStringLiteral("Tahoma"));
  Font()->SetHeight(-11);
  SetBorderStyle(bsDialog);
  SetClientSize(ScaleByDpi(420), ScaleByDpi(300));

  Tausta = new TGroupBox(this);
  Tausta->SetName(QStringLiteral("Tausta"));
  Tausta->SetParent(this);
  Tausta->SetCaption(QString());
  Tausta->SetBounds(ScaleByDpi(8), ScaleByDpi(4), ScaleByDpi(404), ScaleByDpi(250));
  Tausta->SetAnchors(TAnchors{akLeft, akTop, akRight});

  Tallenna = new TButton(this);
  Tallenna->SetName(QStringLiteral("Tallenna"));
  Tallenna->SetParent(this);
  Tallenna->SetCaption(LocText(1, QStringLiteral("Tallenna")));
  Tallenna->SetBounds(ScaleByDpi(8), ScaleByDpi(262), ScaleByDpi(75), ScaleByDpi(25));
  Tallenna->SetEnabled(false);
  Tallenna->OnClick = [this](TObject* s) { TallennaClick(s); };

  Peruuta = new TButton(this);
  Peruuta->SetName(QStringLiteral("Peruuta"));
  Peruuta->SetParent(this);
  Peruuta->SetCaption(LocText(2, QStringLiteral("Peruuta")));
  Peruuta->SetBounds(ScaleByDpi(337), ScaleByDpi(262), ScaleByDpi(75), ScaleByDpi(25));
  Peruuta->SetAnchors(TAnchors{akTop, akRight});
  Peruuta->SetCancel(true);
  Peruuta->SetModalResult(mrCancel);

  auto chk = [this](const char* Nimi, const QString& Teksti) {
    auto* c = new TCheckBox(this);
    c->SetName(QString::fromLatin1(Nimi));
    c->SetParent(Tausta);
    c->SetCaption(Teksti);
    c->SetChecked(true);
    c->SetBounds(ScaleByDpi(8), 0, ScaleByDpi(380), ScaleByDpi(17));
    // Attached after SetChecked(true): OnTarkistaTallennus() reads both check boxes, and Arkipyhat
    // does not exist yet while the first one is being set up.
    c->OnClick = [this](TObject*) { OnTarkistaTallennus(); };
    return c;
  };
  Viikonloppu = chk("Viikonloppu", QStringLiteral("Poista jaksolta viikonlopun päivät"));
  Arkipyhat = chk("Arkipyhat", QStringLiteral("Poista jaksolta arkipyhät"));
  // Tab walks the date rows pairwise: start r, end r, start r + 1.
  OnShortCut = [this](TVirtualKey Key, TShiftState Shift, bool& Handled) {
    // Handled stays false for whatever this handler does not move itself, so the ordinary key
    // handling goes on: other keys, Ctrl+Tab, a focus outside the two columns and both ends of the
    // walk.
    if (Key != VK_TAB || Shift.Contains(ssCtrl) || !FAlkavat || !FPaattyvat) return;
    TWinControl* aktiivinen = ActiveControl();
    const int alku = FAlkavat->FindRivi(aktiivinen);
    const int loppu = FPaattyvat->FindRivi(aktiivinen);
    if (alku == 0 && loppu == 0) return;
    const bool taakse = Shift.Contains(ssShift);
    TQuorPvmEdit* kentta = nullptr;
    int rivi = 0;
    // With three rows, Tab on start 2 goes to end 2 and Shift+Tab to end 1. On start 1 Shift+Tab
    // has no row to go to, so kentta is null.
    if (alku > 0) {
      kentta = taakse ? (alku > 1 ? FPaattyvat : nullptr) : FPaattyvat;
      rivi = taakse ? alku - 1 : alku;
    } else {
      // From end 2, Tab goes to start 3 and Shift+Tab to start 2. Tab on the last end row finds no
      // next start and leaves the columns.
      kentta = taakse ? FAlkavat : (loppu < FAlkavat->Lines() ? FAlkavat : nullptr);
      rivi = taakse ? loppu : loppu + 1;
    }
    if (!kentta) return;
    kentta->FocusRivi(rivi);
    Handled = true;
  };
}

TArvKerratCreateDialog::~TArvKerratCreateDialog() = default;

void TArvKerratCreateDialog::DoShow() {
  FormShow();
  TForm::DoShow();
}

void TArvKerratCreateDialog::FormShow() {
  SetCaption(FArvKerratMoodi ? LocText(10526, QStringLiteral("Uusien arviointikertojen luominen"))
                             : LocText(3668, QStringLiteral("Uuden jaksojärjestelmän luominen")));
  // Cleared at each show, so that cancelling a reopened dialog does not leave the system of the
  // earlier round in JJarj().
  FJJarj = nullptr;
  // A second show builds the fields again.
  delete FNimi;
  delete FAlkavat;
  delete FPaattyvat;
  delete FOhje;
  // Rivit(), OnTarkistaTallennus() and the Tab handler test these pointers, so they must not hold
  // deleted fields while the new ones are built.
  FNimi = nullptr;
  FAlkavat = FPaattyvat = nullptr;
  FOhje = nullptr;

  const int leveys = Tausta->Width() / 2 - ScaleByDpi(10);
  int top = ScaleByDpi(12);
  auto muutos = [this](TObject*) { OnTarkistaTallennus(); };

  FNimi = new TQuorEdit(this);
  FNimi->SetParent(Tausta);
  FNimi->SetCaption(LocText(3686, QStringLiteral("Jaksojärjestelmän nimi")));
  FNimi->SetBounds(ScaleByDpi(8), top, Tausta->Width() - ScaleByDpi(16), ScaleByDpi(36));
  FNimi->SetAnchors(TAnchors{akLeft, akTop, akRight});
  if (FArvKerratMoodi) {
    FNimi->SetVisible(false);
    // The hidden field needs some text, as OnTarkistaTallennus() accepts no blank name. This text
    // is not sent: TallennaClick() makes up its own name in this mode.
    FNimi->SetDataText(QStringLiteral("###"));
  } else {
    top += FNimi->Height() + ScaleByDpi(6);
  }
  FNimi->OnChange = muutos;

  auto pvmKentta = [&](const QString& Otsikko, int Left) {
    auto* k = new TQuorPvmEdit(this);
    k->SetParent(Tausta);
    k->SetCaption(Otsikko);
    k->SetMaxLines(AkMaxRivit);
    k->SetMultiple(true);
    k->SetLines(AkMaxRivit);
    k->SetLeft(Left);
    k->SetTop(top);
    k->SetWidth(leveys);
    return k;
  };
  FAlkavat = pvmKentta(FArvKerratMoodi ? LocText(10527, QStringLiteral("Arvioinnit alkavat"))
                                       : LocText(3685, QStringLiteral("Jaksot alkavat")),
                       ScaleByDpi(8));
  FPaattyvat = pvmKentta(FArvKerratMoodi ? LocText(10528, QStringLiteral("Arvioinnit päättyvät"))
                                         : LocText(3684, QStringLiteral("Jaksot päättyvät")),
                         FAlkavat->Left() + leveys + ScaleByDpi(5));
  // The end rows follow the start rows.
  FPaattyvat->SetLeader(FAlkavat);
  FAlkavat->OnChange = muutos;
  FPaattyvat->OnChange = muutos;

  if (FArvKerratMoodi) {
    top += FAlkavat->Height() + ScaleByDpi(3);
    Viikonloppu->SetVisible(false);
    Arkipyhat->SetVisible(false);
    // An unticked box means that the days are kept, so in this mode a range is judged with its
    // weekends and holidays, and even a lone Saturday is accepted.
    Viikonloppu->SetChecked(false);
    Arkipyhat->SetChecked(false);
    FOhje = new TSpeechBubbleControl(this);
    FOhje->SetParent(Tausta);
    FOhje->SetBubbleDirection(bdTop);
    FOhje->SetIcon(AkIkoniInfo);
    FOhje->SetBounds(ScaleByDpi(5), top, Tausta->Width() - ScaleByDpi(10), ScaleByDpi(60));
    FOhje->SetAutoHeight(true);
    FOhje->SetText(LocText(10529, QStringLiteral("Syötä arviointikertoja vastaa määrä rivejä arviointikertojen "
                                                 "päivämäärillä. Arvointikerrat tallentuvat Jaksojärjestelmät "
                                                 "-välilehdelle normaalien jaksojen tapaan.")));
    top += FOhje->Height();
  } else {
    top += FAlkavat->Height() + ScaleByDpi(6);
    Viikonloppu->SetVisible(true);
    Arkipyhat->SetVisible(true);
    Viikonloppu->SetTop(top);
    Arkipyhat->SetTop(top + ScaleByDpi(18));
    top += ScaleByDpi(36);
  }

  // The box, the buttons and the form take their places from the height that the fields used up,
  // which differs between the two modes.
  Tausta->SetHeight(top + ScaleByDpi(6));
  const int napit = Tausta->Top() + Tausta->Height() + ScaleByDpi(6);
  Tallenna->SetTop(napit);
  Peruuta->SetTop(napit);
  SetClientHeight(napit + Tallenna->Height() + ScaleByDpi(6));
  if (FNimi->Visible())
    FNimi->FocusRivi(1);
  else
    FAlkavat->FocusRivi(1);
  OnTarkistaTallennus();
}

std::vector<TArvKerratCreateDialog::TRivi> TArvKerratCreateDialog::Rivit() const {
  std::vector<TRivi> v;
  if (!FAlkavat || !FPaattyvat) return v;
  TCustomMulti alk, lop;
  alk.SetData(FAlkavat->GetData());
  lop.SetData(FPaattyvat->GetData());
  // An end date typed under an empty start still counts as a row.
  const int n = std::max(alk.Count(), lop.Count());
  // The shorter column is filled up with 0: three starts and two ends give a third row whose end
  // is 0, which OnTarkistaTallennus() rejects. Blank rows stay in the list, so an index here is
  // the row number less one.
  for (int i = 1; i <= n; ++i) v.push_back({AkRivinPvm(alk, i), AkRivinPvm(lop, i)});
  return v;
}

// Goes through the rows in order, with p holding the end of the last filled row. One bad row drops
// the count to 0 and disables Tallenna, so the result is either the number of filled rows or 0.
int TArvKerratCreateDialog::OnTarkistaTallennus() {
  int n = 0;
  int32_t p = 0;
  const bool viikonloput = !Viikonloppu->Checked();
  const bool pyhat = !Arkipyhat->Checked();
  for (const TRivi& r : Rivit()) {
    const int32_t s = r.Alkaa, e = r.Loppuu;
    // A blank row leaves p as it was, so the next filled row is still compared with the one before
    // the gap.
    if (s == 0 && e == 0) continue;
    // Ranges must ascend without sharing a day: after 1..5 a start of 5 is refused and 6 accepted,
    // and gaps are allowed. The tests for 0 come before AikavalinPaivat(), so a row with only an
    // end does not run the day loop from 0. A range that loses all its days to the check boxes is
    // refused too.
    const bool virhe = (p > 0 && s > 0 && s <= p) || e < s || s == 0 || e == 0 ||
                       AikavalinPaivat(s, e, viikonloput, pyhat).empty();
    if (virhe) {
      n = 0;
      break;
    }
    p = e;
    ++n;
  }
  const bool nimi = FNimi && !FNimi->GetDataText().trimmed().isEmpty();
  Tallenna->SetEnabled(nimi && n > 0);
  return n;
}

// Compares by position: period k + 1 must have the dates of row k, both cut to whole days. The
// first match in list order wins. The counts are compared first, so no period number beyond the
// system's own is asked for.
TJaksoJarj* TArvKerratCreateDialog::SamaJJarj(const std::vector<TRivi>& Rivit) const {
  TSafeTList* jjt = FKoulu->JaksoJarjestelmat();
  for (int i = 0; i < jjt->Count(); ++i) {
    auto* jj = static_cast<TJaksoJarj*>(jjt->Items(i));
    // Counted with exam weeks, as the periods are numbered below.
    if (jj->Jaksot()->Count() != static_cast<int>(Rivit.size())) continue;
    bool sama = true;
    for (size_t k = 0; sama && k < Rivit.size(); ++k) {
      const auto nro = static_cast<int32_t>(k + 1);
      sama = static_cast<int32_t>(jj->JaksoAlkaa(nro)) == Rivit[k].Alkaa &&
             static_cast<int32_t>(jj->JaksoLoppuu(nro)) == Rivit[k].Loppuu;
    }
    if (sama) return jj;
  }
  return nullptr;
}

// Id 0 goes with a name that has no system yet. The result is false both when VakriTalk() gives no
// client and when the change is refused.
bool TArvKerratCreateDialog::LahetaNimi(const QString& Nimi) {
  TVakriKoulutManagerClient* talk = VakriTalk();
  return talk && talk->ChangeJJarj(FKoulu->KouluId(), 0, Nimi, false, false, false);
}

void TArvKerratCreateDialog::TallennaClick(TObject*) {
  OnTarkistaTallennus();
  if (!Tallenna->Enabled() || !FKoulu) return;
  const std::vector<TRivi> rivit = Rivit();
  QString nimi;
  if (FArvKerratMoodi) {
    // A system with exactly these dates is taken as the result, and nothing is sent.
    if (TJaksoJarj* jj = SamaJJarj(rivit)) {
      FJJarj = jj;
      SetModalResult(mrYes);
      return;
    }
    const QString pohja = QString(LocText(10530, QStringLiteral("Arviointikertoja: %d")))
                              .replace(QLatin1String("%d"), QString::number(rivit.size()));
    // At most ten names are tried. Four rows give, with the default text, "Arviointikertoja: 4",
    // then "Arviointikertoja: 4  (2)" and so on up to (10); the first accepted name ends the loop.
    for (int yritys = 1; yritys <= 10 && nimi.isEmpty(); ++yritys) {
      const QString ehdokas = yritys == 1 ? pohja : QStringLiteral("%1  (%2)").arg(pohja).arg(yritys);
      if (LahetaNimi(ehdokas)) nimi = ehdokas;
    }
    if (nimi.isEmpty()) {
      // Every name was refused: say so instead of doing nothing.
      ShowOptionMessage(LocText(3675, QStringLiteral("Samanniminen jaksojärjestelmä on jo olemassa.")),
                        LocText(3676, QStringLiteral("Jaksojärjestelmän tallennus")), nullptr, 0, false,
                        AkIkoniVaroitus, this);
      return;
    }
  } else {
    nimi = FNimi->GetDataText().trimmed();
    if (!LahetaNimi(nimi)) {
      ShowOptionMessage(LocText(3675, QStringLiteral("Samanniminen jaksojärjestelmä on jo olemassa.")),
                        LocText(3676, QStringLiteral("Jaksojärjestelmän tallennus")), nullptr, 0, false,
                        AkIkoniVaroitus, this);
      FNimi->SetDataText(QString());
      FNimi->FocusRivi(1);
      return;
    }
  }
  // LahetaNimi() tells only success or failure, so the new system has to be looked up by its name,
  // and the update must come before that search.
  VakriUpdateNow();
  FJJarj = dynamic_cast<TJaksoJarj*>(FKoulu->FindOlioByLyhenne(nimi, FKoulu->JaksoJarjestelmat()));
  if (!FJJarj) return;

  const bool viikonloput = !Viikonloppu->Checked();
  const bool pyhat = !Arkipyhat->Checked();
  // The periods get equal shares: if OpetustyoViikot() is 38, four rows get 9.5 each. The test for
  // an empty list keeps the divisor from being 0.
  const TMurtoLuku pituus =
      rivit.empty() ? MurtoEmpty() : MurtoDivInt(FKoulu->OpetustyoViikot(), static_cast<int64_t>(rivit.size()));
  int hylatyt = 0;
  // Silent mode must end on both ways out of the loop. Without the catch, an exception would leave
  // it on after the dialog is gone.
  VakriSetSilentMode(true);
  try {
    for (size_t k = 0; k < rivit.size(); ++k) {
      const TRivi& r = rivit[k];
      if (r.Alkaa == 0 || r.Loppuu == 0) continue;
      const TPvmArray paivat = AikavalinPaivat(r.Alkaa, r.Loppuu, viikonloput, pyhat);
      if (paivat.empty()) continue;
      // The period is named after its row, so row 3 becomes period 3 even when row 2 was blank.
      // Only the days that passed the filter are sent, not the bare range.
      if (VakriTalk()->ChangeJakso(FKoulu->KouluId(), FJJarj->Idx(), 0, QString::number(k + 1), QString(),
                                   PvmArrayToRaw(paivat), pituus))
        VakriUpdateNow();
      else
        ++hylatyt;
    }
  } catch (...) {
    VakriSetSilentMode(false);
    throw;
  }
  VakriSetSilentMode(false);
  // A refused period leaves the system incomplete: the user is told.
  if (hylatyt > 0)
    ShowOptionMessage(QString(LocText(6487, QStringLiteral("Kaikkia jaksoja ei voitu luoda Vakriin. (%d kpl)#13#10"
                                                           "Tarkista jaksojen alkamis- ja päättymispäivät koulun "
                                                           "tiedoista.")))
                          .replace(QLatin1String("%d"), QString::number(hylatyt))
                          .replace(QLatin1String("#13#10"), QStringLiteral("\r\n")),
                      LocText(6488, QStringLiteral("Virheitä jaksojen luonnissa")), nullptr, 0, false,
                      AkIkoniVaroitus, this);
  // The answer is Yes even after refused periods, since the system itself exists by now and FJJarj
  // refers to it.
  SetModalResult(mrYes);
}

TJaksoJarj* KysyUusiArvKerratJJarj(TVakriKoulu* Koulu, TForm* Omistaja) {
  TArvKerratCreateDialog d(Omistaja);
  d.SetTag(7);
  d.SetKoulu(Koulu);
  d.SetPosition(Omistaja ? poOwnerFormCenter : poScreenCenter);
  // The result may also be a system that existed before, if SamaJJarj() found one. It comes from
  // the school's list and not from the dialog, so it can be returned while d goes out of scope.
  if (d.ShowModal() != mrYes) return nullptr;
  return d.JJarj();
}
