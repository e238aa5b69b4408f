/*
 * Builds, lays out and saves the period frames of the form. LuoJaksot finds the period system by
 * its index, loads one frame per period and ends in TaustaResize, which places the panels in rows
 * and sets the scroll bars. A frame counts as edited when its checksum differs from that of the
 * stored period; this switches the Tallenna button and picks what TallennaJaksot sends to the
 * server. While the form is shown, the update timer calls LuoJaksot after a model change, so
 * periods are remembered by index and looked up again. SetKoulu must come before SetJaksoJarj.
 */
#include "vakri/periods/VakriJaksojarjForm.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/pvmutils.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/QuorScrollbar.h"
#include "platform/ActnList.h"
#include "platform/ExtCtrls.h"
#include "platform/Keys.h"
#include "platform/StdCtrls.h"
#include "vakri/model/VakriBase.h"
#include "vakri/periods/VakriKalenteri.h"
#include "vakri/periods/VakriKalenteriFrame.h"
#include "vakri/server/VakriCliTalkKoodaus.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"

namespace {

// Type codes given to FKoulu->FindOlio. The result still goes through dynamic_cast, so an index
// that finds another type gives null.
constexpr int JjTyyppiJaksoJarj = 60;
constexpr int JjTyyppiJakso = 61;
constexpr int JjIkoniVaroitus = 32515;
constexpr int JjIkoniKysymys = 32514;
// Unscaled sizes: the uses pass them through ScaleByDpi. TaustaResize counts its rows with the
// same height that LuoJaksot gives a panel; if the two differed, rows would overlap or drift
// apart.
constexpr int JjPaneelinKorkeus = 194;
constexpr int JjVali = 4;

}  // namespace

void IlmoitaJaksoHylatty(const QByteArray& Vastaus) {
  QString syy = vakrikoodaus::KiellonSyy(Vastaus);
  // An answer without a reason still produces a message, with the general text.
  if (syy.isEmpty()) syy = LocText(3967, QStringLiteral("Tallennus epäonnistui"));
  ShowOptionMessage(syy, LocText(6191, QStringLiteral("Toiminto estetty")), nullptr, 0, false, JjIkoniVaroitus,
                    Screen->ActiveForm());
}

// The order of creation matters: Tausta takes its height from the top of Alapaneeli, and
// AsetaHissit places the bars against Tausta, so it comes last.
TVakriJaksojarj::TVakriJaksojarj(TComponent* AOwner) : TForm(AOwner) {
  SetTag(7);
  SetName(QStringLiteral("VakriJaksojarj"));
  Font()->SetName(QStringLiteral("Tahoma"));
  Font()->SetHeight(-11);
  TForm::SetCaption(LocText(131, QStringLiteral("Jaksojärjestelmä")));
  Constraints().SetMinWidth(ScaleByDpi(400));
  Constraints().SetMinHeight(ScaleByDpi(300));
  SetBorderIcons(TBorderIcons{biSystemMenu, biMaximize});
  SetClientSize(ScaleByDpi(730), ScaleByDpi(500));

  Alapaneeli = new TPanel(this);
  Alapaneeli->SetParent(this);
  Alapaneeli->SetAlign(alBottom);
  Alapaneeli->SetHeight(ScaleByDpi(41));
  Alapaneeli->SetBevelOuter(bvNone);
  Alapaneeli->SetShowCaption(false);
  Tallenna = new TButton(this);
  Tallenna->SetName(QStringLiteral("Tallenna"));
  Tallenna->SetParent(Alapaneeli);
  Tallenna->SetCaption(LocText(1, QStringLiteral("Tallenna")));
  Tallenna->SetBounds(ScaleByDpi(8), ScaleByDpi(8), ScaleByDpi(75), ScaleByDpi(25));
  Tallenna->SetEnabled(false);
  Tallenna->OnClick = [this](TObject* s) { TallennaClick(s); };
  Poistu = new TButton(this);
  Poistu->SetName(QStringLiteral("Poistu"));
  Poistu->SetParent(Alapaneeli);
  Poistu->SetCaption(LocText(4237, QStringLiteral("Poistu")));
  // 83 is the button's width of 75 plus a right margin of 8; the right anchor keeps that margin
  // when the form widens.
  Poistu->SetBounds(Alapaneeli->Width() - ScaleByDpi(83), ScaleByDpi(8), ScaleByDpi(75), ScaleByDpi(25));
  Poistu->SetAnchors(TAnchors{akTop, akRight});
  Poistu->OnClick = [this](TObject* s) { PoistuClick(s); };

  Tausta = new TPanel(this);
  Tausta->SetName(QStringLiteral("Tausta"));
  Tausta->SetParent(this);
  Tausta->SetBevelOuter(bvNone);
  Tausta->SetShowCaption(false);
  Tausta->SetColor(clSilver);
  // The 18 left free on the right and below is the strip that AsetaHissit fills with bars of the
  // same thickness.
  Tausta->SetBounds(0, 0, ClientWidth() - ScaleByDpi(18), Alapaneeli->Top() - ScaleByDpi(18));
  Tausta->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  // Attached after SetBounds, so that sizing Tausta above cannot run TaustaResize while
  // ScrollTausta is still null.
  Tausta->OnResize = [this](TObject* s) { TaustaResize(s); };
  ScrollTausta = new TPanel(this);
  ScrollTausta->SetParent(Tausta);
  ScrollTausta->SetBevelOuter(bvNone);
  ScrollTausta->SetShowCaption(false);
  ScrollTausta->SetColor(clSilver);
  ScrollTausta->SetBounds(0, 0, Tausta->Width(), Tausta->Height());

  ActionList = new TActionList(this);
  Save = new TAction(this);
  Save->SetName(QStringLiteral("Save"));
  Save->SetActionList(ActionList);
  Save->SetShortCut(::ShortCut('S', {ssCtrl}));
  // Ctrl+S takes the same path as the button. With no changed frame MuutetutJaksot returns an
  // empty list and nothing is sent.
  Save->OnExecute = [this](TObject* s) { TallennaClick(s); };

  OnMouseWheel = [this](TObject*, TShiftState, int WheelDelta, TPoint, bool& Handled) {
    if (!FHissi) return;
    // One wheel event moves 10 units whatever the size of WheelDelta. HissiMuuttui is called
    // directly, so the panel follows even if SetValue raises no OnChange.
    FHissi->SetValue(FHissi->Value() + (WheelDelta < 0 ? 10 : -10));
    HissiMuuttui(FHissi);
    Handled = true;
  };
  AsetaHissit();
}

TVakriJaksojarj::~TVakriJaksojarj() {
  // CloseQuery may already have given the update object back and cleared the pointer; the test
  // keeps it from being freed twice.
  if (TVakriUpdateTimer* t = VakriUpdateTimer(); t && FUpdateOlio) t->FreeUpdateOlio(this);
  FUpdateOlio = nullptr;
  VapautaJaksot();
}

// LuoJaksot replaces the pointer set here with what FKoulu finds for the index. Without a Koulu
// the form therefore ends up with no system and no frames.
void TVakriJaksojarj::SetJaksoJarj(TJaksoJarj* Value) {
  FJaksoJarj = Value;
  FJJarjIdx = OlioIdx(Value);
  LuoJaksot();
  // A hidden form gets its caption later, from DoShow.
  if (Visible()) PaivitaOtsikko();
}

void TVakriJaksojarj::PaivitaOtsikko() {
  TForm::SetCaption(LocText(3639, QStringLiteral("Jaksojärjestelmä:")) + QStringLiteral(" ") +
                    (FJaksoJarj ? FJaksoJarj->Nimi() : QString()));
}

void TVakriJaksojarj::DoShow() {
  // Registers once per showing: CloseQuery clears FUpdateOlio, so the next show registers again,
  // while a repeated DoShow keeps the object it has.
  if (TVakriUpdateTimer* t = VakriUpdateTimer(); t && !FUpdateOlio) {
    FUpdateOlio = t->AddUpdateOlio(this);
    FUpdateOlio->OnBeforeChange = [this](TObject* s) { JaksotMuuttumassa(s); };
    FUpdateOlio->OnAfterChange = [this](TObject* s) { JaksotMuuttuneet(s); };
  }
  PaivitaOtsikko();
  TForm::DoShow();
  if (Tausta->CanFocus()) Tausta->SetFocus();
}

// The frames are children of the panels and go first. The four vectors share one position per
// period, so they must be emptied together.
void TVakriJaksojarj::VapautaJaksot() {
  for (TVakriKalenteriFrame* f : FCalFrame) delete f;
  for (TPanel* p : FJaksoPanel) delete p;
  FCalFrame.clear();
  FJaksoPanel.clear();
  FFrameIdx.clear();
  FFrameCrc.clear();
}

// The change may replace the object, so its index is noted while it can still be read; LuoJaksot
// uses it afterwards.
void TVakriJaksojarj::JaksotMuuttumassa(TObject*) { FJJarjIdx = OlioIdx(FJaksoJarj); }

void TVakriJaksojarj::JaksotMuuttuneet(TObject*) { LuoJaksot(); }

void TVakriJaksojarj::LuoJaksot() {
  TCursorScope kursori(crHourGlass);
  // Null when the system is gone or no Koulu is set; the count below is then 0 and the existing
  // frames are removed.
  FJaksoJarj = (FKoulu && FJJarjIdx)
                   ? dynamic_cast<TJaksoJarj*>(FKoulu->FindOlio(FJJarjIdx, JjTyyppiJaksoJarj))
                   : nullptr;
  TSafeTList* jaksot = FJaksoJarj ? FJaksoJarj->Jaksot() : nullptr;
  const int n = jaksot ? jaksot->Count() : 0;
  // A different number of periods throws away the frames with their unsaved edits. With the same
  // number they are reused by position, and the checksum test further down decides which ones are
  // loaded again.
  if (static_cast<int>(FJaksoPanel.size()) != n) VapautaJaksot();
  for (int i = 0; i < n; ++i) {
    auto* jakso = dynamic_cast<TJakso*>(VakriOlio(jaksot->Items(i)));
    if (static_cast<int>(FJaksoPanel.size()) <= i) {
      auto* p = new TPanel(this);
      p->SetParent(ScrollTausta);
      p->SetBevelOuter(bvNone);
      p->SetShowCaption(false);
      p->SetHeight(ScaleByDpi(JjPaneelinKorkeus));
      p->SetColor(clBtnFace);
      FJaksoPanel.push_back(p);
      auto* f = new TVakriKalenteriFrame(this);
      f->SetParent(p);
      f->SetAlign(alNone);
      f->SetAutoSize(false);
      f->SetNaytaHissi(false);
      f->SetNaytaKuvaus(false);
      // A cap this high keeps the months in one row: in AlustaKalenteri five months give n = 4, so
      // 5 columns and 4 / 1000000 + 1 = 1 row.
      f->Kalenteri->SetMaxColumns(1000000);
      // The panel's width leaves the frame's left offset only: the frame
      // reaches the panel's right edge, so that the last month is not cut.
      f->SetBounds(ScaleByDpi(JjVali), ScaleByDpi(JjVali), p->Width() - ScaleByDpi(JjVali),
                   p->Height() - 2 * ScaleByDpi(JjVali));
      f->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
      f->OnJaksoMuutos = [this](TObject* s) { PaivitaTallenna(s); };
      FCalFrame.push_back(f);
      // A checksum of 0 fails the test below, so a new frame is sure to be loaded.
      FFrameIdx.push_back(0);
      FFrameCrc.push_back(0);
    }
    TPanel* p = FJaksoPanel[static_cast<size_t>(i)];
    TVakriKalenteriFrame* f = FCalFrame[static_cast<size_t>(i)];
    if (FKoulu) f->SetWeekStartDay(FKoulu->WeekStartDay());
    const size_t k = static_cast<size_t>(i);
    // Unsaved edits survive a refresh that left the stored period as it was.
    if (jakso && FFrameIdx[k] == jakso->Idx() && FFrameCrc[k] != 0 && FFrameCrc[k] == jakso->CrcBufJakso()) continue;
    // Reached by a new frame, by another period in this position and by a stored period changed
    // since it was loaded. The test compares the stored checksum of then and now; edits in the
    // frame itself play no part in it.
    f->SetJakso(jakso);
    FFrameIdx[k] = OlioIdx(jakso);
    FFrameCrc[k] = jakso ? jakso->CrcBufJakso() : 0;
    // Set after SetJakso, because the number of month columns depends on the period. A period of
    // one month still gets the width of two; the frame is anchored right and widens with its
    // panel.
    p->SetWidth(std::max(f->CalColumns(), 2) * f->Kalenteri->CalendarWidth() + f->Kalenteri->Left() +
                ScaleByDpi(JjVali));
    f->SetVisible(true);
  }
  TaustaResize(nullptr);
}

// Fills rows from the left and wraps when the next panel would pass the right edge of Tausta.
// Unscaled example: with Tausta 712 wide and panels of 300, the lefts are 4 and 308; the third
// would need 612 + 304 = 916, so it goes to left 4, top 4 + 198 = 202.
void TVakriJaksojarj::TaustaResize(TObject*) {
  // HissiMuuttui at the end handles waiting messages, and a resize among them must not start a
  // second layout inside this one.
  if (FResizeKesken) return;
  FResizeKesken = true;
  const int vali = ScaleByDpi(JjVali);
  const int rivi = ScaleByDpi(JjPaneelinKorkeus) + vali;
  int top = vali, left = vali;
  FJaksotWidth = 0;
  FJaksotHeight = 0;
  for (size_t i = 0; i < FJaksoPanel.size(); ++i) {
    TPanel* p = FJaksoPanel[i];
    const int askel = p->Width() + vali;
    // The first panel is not wrapped, so one wider than Tausta stays on the first row and is
    // reached with the horizontal bar.
    if (i > 0 && left + askel > Tausta->Width()) {
      top += rivi;
      left = vali;
    }
    if (p->Left() != left || p->Top() != top) p->SetBounds(left, top, p->Width(), p->Height());
    left += p->Width() + vali;
    FJaksotWidth = std::max(FJaksotWidth, p->Left() + p->Width() + vali);
  }
  FJaksotHeight = top + rivi;
  // The bars get their new ranges before HissiMuuttui reads their values to place ScrollTausta.
  AsetaHissit();
  ScrollTausta->SetBounds(ScrollTausta->Left(), ScrollTausta->Top(), std::max(FJaksotWidth, Tausta->Width()),
                          std::max(FJaksotHeight, Tausta->Height()));
  HissiMuuttui(nullptr);
  FResizeKesken = false;
}

void TVakriJaksojarj::AsetaHissit() {
  // Both bars are made together, so testing FHissi answers for FScroll too, here and in
  // HissiMuuttui.
  if (!FHissi) {
    FHissi = new TQuorScrollBar(this);
    FHissi->SetKind(sbVertical);
    FHissi->SetParent(this);
    FHissi->OnChange = [this](TObject* s) { HissiMuuttui(s); };
    FScroll = new TQuorScrollBar(this);
    FScroll->SetKind(sbHorizontal);
    FScroll->SetParent(this);
    FScroll->OnChange = [this](TObject* s) { HissiMuuttui(s); };
  }
  const int paksuus = ScaleByDpi(18);
  FHissi->SetBounds(Tausta->Left() + Tausta->Width(), 1, paksuus, Tausta->Height() - 1);
  FHissi->SetSimple(FJaksotHeight, Tausta->Height(), 10);
  FScroll->SetBounds(1, Tausta->Top() + Tausta->Height(), Tausta->Width() - 1, paksuus);
  FScroll->SetSimple(FJaksotWidth, Tausta->Width(), 10);
}

void TVakriJaksojarj::HissiMuuttui(TObject*) {
  if (FScrollKesken || !FHissi) return;
  FScrollKesken = true;
  // A bar's value is how far the content has scrolled, so the panel moves by its negative.
  ScrollTausta->SetLeft(-FScroll->Value());
  ScrollTausta->SetTop(-FHissi->Value());
  // Lets the move be painted at once. FScrollKesken drops scroll events that arrive among these
  // messages.
  Application->ProcessMessages();
  FScrollKesken = false;
}

// Looks the period up on each call, since a refresh may replace the objects. Null means no Koulu,
// a position out of range, an empty frame or a period that no longer exists.
TJakso* TVakriJaksojarj::TallennettuJakso(size_t Frame) const {
  if (!FKoulu || Frame >= FFrameIdx.size() || FFrameIdx[Frame] == 0) return nullptr;
  return dynamic_cast<TJakso*>(FKoulu->FindOlio(FFrameIdx[Frame], JjTyyppiJakso));
}

// A frame that is not in FCalFrame, or has no stored period, counts as unchanged, so it neither
// enables saving nor holds up closing.
bool TVakriJaksojarj::Muuttunut(TVakriKalenteriFrame* F) const {
  const auto it = std::find(FCalFrame.begin(), FCalFrame.end(), F);
  TJakso* tallennettu = it == FCalFrame.end() ? nullptr : TallennettuJakso(static_cast<size_t>(it - FCalFrame.begin()));
  return tallennettu && F->CrcBufJakso() != tallennettu->CrcBufJakso();
}

int TVakriJaksojarj::MuuttetujaJaksojaLkm() {
  int n = 0;
  for (TVakriKalenteriFrame* f : FCalFrame) n += Muuttunut(f) ? 1 : 0;
  return n;
}

void TVakriJaksojarj::PaivitaTallenna(TObject*) { Tallenna->SetEnabled(MuuttetujaJaksojaLkm() > 0); }

// One edited frame without a name stops the whole save: the list is emptied, and TallennaClick
// treats that as nothing to do.
std::vector<TJakso*> TVakriJaksojarj::MuutetutJaksot() {
  std::vector<TJakso*> v;
  for (size_t i = 0; i < FCalFrame.size(); ++i) {
    TVakriKalenteriFrame* f = FCalFrame[i];
    if (!Muuttunut(f)) continue;
    // A name of blanks would be stored as a name nobody sees: it is none.
    if (f->JaksoNimi().trimmed().isEmpty()) {
      v.clear();
      ShowOptionMessage(LocText(3679, QStringLiteral("Nimi on pakollinen tieto.")),
                        LocText(3641, QStringLiteral("Jakson tallennus")), nullptr, 0, false, JjIkoniVaroitus, this);
      return v;
    }
    v.push_back(TallennettuJakso(i));
  }
  return v;
}

int TVakriJaksojarj::KalenteriIndeksi(uint32_t JaksoIdx) const {
  for (size_t i = 0; i < FFrameIdx.size(); ++i)
    if (FFrameIdx[i] == JaksoIdx) return static_cast<int>(i);
  return -1;
}

void TVakriJaksojarj::TallennaClick(TObject*) {
  const std::vector<TJakso*> jaksot = MuutetutJaksot();
  if (!jaksot.empty()) TallennaJaksot(jaksot);
}

void TVakriJaksojarj::TallennaJaksot(const std::vector<TJakso*>& Jaksot) {
  // Edits are blocked until lopuksi runs, as the loop reads the frames while updates and dialogs
  // are handled.
  Tausta->SetEnabled(false);
  Screen->SetCursor(crHourGlass);
  VakriSetSilentMode(true);
  QStringList paallekkaiset;
  std::vector<uint32_t> idxt;
  // VakriUpdateNow in the loop may replace the period objects, so the pointers in Jaksot are read
  // here only and each round looks its period up by index.
  for (TJakso* j : Jaksot) idxt.push_back(OlioIdx(j));
  auto lopuksi = [this]() {
    VakriSetSilentMode(false);
    Screen->SetCursor(crDefault);
    Tausta->SetEnabled(true);
    PaivitaTallenna(nullptr);
  };
  try {
    for (uint32_t idx : idxt) {
      auto* j = FKoulu ? dynamic_cast<TJakso*>(FKoulu->FindOlio(idx, JjTyyppiJakso)) : nullptr;
      if (!j) continue;
      // The frames may have been rebuilt by the previous round's update, so the position is
      // searched again too.
      const int k = KalenteriIndeksi(idx);
      if (k < 0) continue;
      TVakriKalenteriFrame* f = FCalFrame[static_cast<size_t>(k)];
      TPvmArray valitut;
      f->Kalenteri->GetPaivatArray(valitut);
      // The overlap check gets its own copy, so the days to be sent stay as chosen whatever it
      // does to its argument.
      TPvmArray tarkistus = valitut;
      if (FJaksoJarj && FJaksoJarj->Paallekkaisyys(tarkistus, j->Idx())) {
        paallekkaiset << j->Nimi();
        continue;
      }
      QByteArray paivat = PvmArrayToRaw(valitut);
      // Asked only when saving would empty a period that has days. Any answer but 0 sends the
      // stored days instead, while the name, description and length are still saved.
      if (valitut.empty() && !j->Paivat().empty()) {
        const QString kysymys =
            QString(LocText(9533, QStringLiteral("Jaksolle (%s) ei ole valittu yhtään päivää. Haluatko varmasti "
                                                 "tallentaa?")))
                .replace(QLatin1String("%s"), f->JaksoNimi()) +
            QStringLiteral("\r\n\r\n") +
            LocText(9539, QStringLiteral("Jakso, jossa ei ole yhtään päivää, kannattaa yleensä poistaa. Jakso "
                                         "kannattaa säilyttää vain siinä tapauksessa, jos sille halutaan rakentaa "
                                         "esimerkiksi kurssitarjotin."));
        if (OptionRequest(kysymys, LocText(3641, QStringLiteral("Jakson tallennus")), nullptr, 0, 1 | 8, false,
                          JjIkoniKysymys, Screen->ActiveForm()) != 0)
          paivat = PvmArrayToRaw(j->Paivat());
      }
      TVakriKoulutManagerClient* talk = VakriTalk();
      if (!talk) continue;
      const bool ok = talk->ChangeJakso(FKoulu->KouluId(), OlioIdx(FJaksoJarj), j->Idx(), f->JaksoNimi(),
                                        f->JaksoKuvaus(), paivat, f->LaskennallinenPituus());
      // Taken before VakriUpdateNow, so that the reason shown belongs to this change.
      const QByteArray vastaus = talk->ViimeisinVastaus();
      VakriUpdateNow();
      // A refused change keeps its frame (and the user's edits) as it is.
      if (ok)
        FFrameCrc[static_cast<size_t>(k)] = 0;
      else
        IlmoitaJaksoHylatty(vastaus);
    }
    // Overlapping periods are collected and reported in one message; the others have been sent by
    // then.
    if (!paallekkaiset.isEmpty())
      ShowOptionMessage(QString(LocText(3638, QStringLiteral("Seuraavien jaksojen päivämäärissä päällekkäisyyksiä: "
                                                             "%s%sNäiden jaksojen muutoksia ei tallennettu.")))
                            .replace(QLatin1String("%s%s"), paallekkaiset.join(QStringLiteral(", ")) +
                                                                QStringLiteral("\r\n")),
                        LocText(3641, QStringLiteral("Jakson tallennus")), nullptr, 0, false, JjIkoniVaroitus,
                        this);
  } catch (...) {
    // The cursor, silent mode and Tausta are restored on the failing path too, before the
    // exception goes on.
    lopuksi();
    throw;
  }
  lopuksi();
}

void TVakriJaksojarj::PoistuClick(TObject*) { Close(); }

bool TVakriJaksojarj::CloseQuery() {
  if (MuuttetujaJaksojaLkm() > 0) {
    const int v = OptionRequest(LocText(3640, QStringLiteral("Jaksoihin on tehty muutoksia. Haluatko tallentaa "
                                                             "tehdyt muutokset?")),
                                QStringLiteral("Vakri"), nullptr, 0, 1, false, JjIkoniKysymys, this);
    if (v == 0) {
      TallennaClick(nullptr);
      // Edits that remain were not stored, for example because of a missing name, an overlap or a
      // refusal, so the form stays open with them.
      if (MuuttetujaJaksojaLkm() > 0) return false;
    }
  }
  if (!TForm::CloseQuery()) return false;
  // Released only when closing is certain; a form that stays open still needs its refreshes.
  if (TVakriUpdateTimer* t = VakriUpdateTimer(); t && FUpdateOlio) t->FreeUpdateOlio(this);
  FUpdateOlio = nullptr;
  SetModalResult(mrNo);
  return true;
}
