// The grade summary: grades of the chosen course types or courses, with an
// average of one of six kinds and sums of the chosen extent units.
#include <memory>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/enhctrls.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsLink.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "platform/StrUtils.h"
#include "record/kanta.h"
#include "record/kouluntiedot.h"
#include "registry/summaries/ArvYhtVeto.h"
#include "registry/summaries/YhtVetoRyhmat.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

// A course's averaging method as the kind it preselects; 0 for none.
int32_t ArvKurssinKeskiarvo(int32_t Tapa) {
  // Methods 4, 6 and 7 get 0 just as unknown ones do. AsetaTyyppi then leaves the averaging box
  // alone, and LueAsetukset may still fill it from the remembered kind.
  switch (Tapa) {
    case 1: return 1;
    case 2: return 3;
    case 3: return 4;
    case 5: return 2;
    case 8: return 5;
    default: return 0;
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// TArvosanaYhtVeto

QString TArvosanaYhtVeto::TulosteNimi() const { return LocText(4573, QStringLiteral("Yhteenveto arvoinneista")); }

// Item 0 of the box stands for no average, so item i belongs to entry i - 1 of FKeskiarvotLst:
// index 3 gives the Numero of entry 2. With no box, no selection (-1) or an index past the list
// the result is 0.
int32_t TArvosanaYhtVeto::ValittuKeskiarvo() const {
  const int i = FKaTapaCbo ? FKaTapaCbo->ItemIndex() : 0;
  return i > 0 && i <= static_cast<int>(FKeskiarvotLst.size()) ? FKeskiarvotLst[static_cast<size_t>(i) - 1].Numero : 0;
}

// A kind that is not in FKeskiarvotLst leaves the current selection as it is, so a caller can't
// rely on the box having changed.
void TArvosanaYhtVeto::SetValittuKeskiarvo(int32_t Laji) {
  if (!FKaTapaCbo) return;
  if (Laji == 0) {
    FKaTapaCbo->SetItemIndex(0);
    return;
  }
  for (size_t i = 0; i < FKeskiarvotLst.size(); ++i)
    if (FKeskiarvotLst[i].Numero == Laji) FKaTapaCbo->SetItemIndex(static_cast<int>(i) + 1);
}

// The remembered kind fills in only when nothing is chosen. AlustaForm calls this after
// AsetaTyyppi so that a course's own method gets in first.
void TArvosanaYhtVeto::LueAsetukset() {
  if (ValittuKeskiarvo() == 0) SetValittuKeskiarvo(MuistettuKeskiarvo());
}

void TArvosanaYhtVeto::KirjoitaAsetukset() {
  MuistaKeskiarvo(ValittuKeskiarvo());
  TCustomYhtVeto::KirjoitaAsetukset();
}

void TArvosanaYhtVeto::MuistaValitut(TNumCheckListBox* Lista) {
  TCustomYhtVeto::MuistaValitut(Lista);
  ValintaMuuttui();
}

// The box is enabled while at least one grade is ticked, and the loop stops at the first tick it
// finds. Before the list exists the box is disabled. Its own tick is not touched here.
void TArvosanaYhtVeto::ValintaMuuttui() {
  bool yksi = false;
  for (int i = 0; FArvLista && i < FArvLista->Count() && !yksi; ++i) yksi = FArvLista->Checked(i);
  FArvYhtForm->YhdArvChk->SetEnabled(yksi);
}

// The grade frame must be made first, because the averaging frame is placed from its bottom edge.
void TArvosanaYhtVeto::LuoArvosanaSivu() {
  LuoArvosanaLista(FArvFrame, FArvLista, FTop);
  LuoKeskiarvoValinta(FKaTapaFrame, FKaTapaCbo, FArvFrame->Top() + FArvFrame->Height() + ScaleByDpi(4),
                      FKeskiarvotLst);
}

// Runs at each AlustaForm, so both steps are guarded: a list that already has rows keeps them and
// their ticks, and the popup menu is made once.
void TArvosanaYhtVeto::TaytaArvosanatTyhjana() {
  if (FArvLista->Count() == 0) TaytaArvosanaLista(FArvLista);
  if (!FArvListPopup) {
    FArvListPopup = LuoValintaValikko(FArvLista);
    FArvLista->SetPopupMenu(FArvListPopup);
  }
}

// Adds ticks and removes none, so old ticks must be cleared beforehand, as TyhjennaArvosanat does.
// Numbers that the list doesn't hold are skipped.
void TArvosanaYhtVeto::TikkaaArvosanat(const QByteArray& Numerot) {
  for (int32_t n : RawToIntArray(Numerot))
    if (const int i = FArvLista->FindIndex(n); i >= 0) FArvLista->SetChecked(i, true);
}

void TArvosanaYhtVeto::TyhjennaArvosanat(const QString& Otsikko) {
  TCustomYhtVeto::Tyhjenna();
  FArvYhtForm->SetCaption(Otsikko);
  FYhteenveto->Tyhjaa();
  // Has to come before OmatLomakkeelle, which ticks the record's grades but leaves other rows as
  // they were.
  for (int i = 0; FArvLista && i < FArvLista->Count(); ++i) FArvLista->SetChecked(i, false);
  // The emptied record's values, its average kind 1 ("Aritmeettinen")
  // among them: an emptied summary starts from the plain average.
  OmatLomakkeelle();
  // Comes after the record is emptied, since the Save item depends on the record's name and
  // number.
  PaivitaValikot();
}

// ---------------------------------------------------------------------------
// TArvYhtVeto

TArvYhtVeto::TArvYhtVeto(TComponent* AOwner) : TArvosanaYhtVeto(AOwner, std::make_unique<TArvyhteenveto>()) {
  FArvYhtForm->SetMasterType(mtArviointi);
  FKeskiarvotLst = KeskiarvoLajit();
  // -1 means that the preselected kind has not been decided yet. AsetaTyyppi replaces it with 0 or
  // a kind, and so decides once for this object.
  FKaType = -1;
}

TArvYhtVeto::~TArvYhtVeto() = default;

QString TArvYhtVeto::OtsikkoSana() const { return LocText(4635, QStringLiteral("Arviointiyhteenveto")); }
TPickOneCaller TArvYhtVeto::PickerKutsuja() const { return PCArvYhteenveto; }

void TArvYhtVeto::LuoSivu() {
  LuoArvosanaSivu();

  LuoOpettajaKentta(LocText(8, QStringLiteral("Opettaja")), QStringLiteral("Opthenk"), QStringLiteral("K2&K3"));

  LuoLaajuusKehys();
}

void TArvYhtVeto::AlustaForm() {
  TCustomYhtVeto::AlustaForm();
  LuoPvmRyhma({{1, LocText(4571, QStringLiteral("Suorituspvm välillä"))},
               {2, LocText(4570, QStringLiteral("Osallistuttu välillä"))}});
  FTapa = 1;
  QString otsikko = LocText(4635, QStringLiteral("Arviointiyhteenveto"));
  if (!FYhteenveto->Nimi().isEmpty()) otsikko += QStringLiteral(" [") + FYhteenveto->Nimi() + QLatin1Char(']');
  FArvYhtForm->SetCaption(otsikko);
  if (!FSivuLuotu) {
    // The flag must be up before AsetaTyyppi is called, because that method leaves early while the
    // page is unbuilt. LueAsetukset comes last, as it needs the averaging box and yields to what
    // AsetaTyyppi chose.
    FSivuLuotu = true;
    LuoSivu();
    AsetaTyyppi(FType);
    LueAsetukset();
  }
  TaytaArvosanatTyhjana();
}

// The grade list, the teacher field and the first-completion box show for ytKurType alone; the
// frames are then stacked again for the new set. Before the page is built just the base class part
// runs.
void TArvYhtVeto::AsetaTyyppi(TYhtVetoTyyppi T) {
  TCustomYhtVeto::AsetaTyyppi(T);
  if (!FSivuLuotu) return;
  TArvYhtForm* f = FArvYhtForm;
  const bool kurssityypit = T == ytKurType;
  FPvmGrp->SetVisible(true);
  f->YhdArvChk->SetVisible(true);
  f->HistoriaChk->SetVisible(true);
  f->HistoriaChk->SetEnabled(true);
  FArvFrame->SetVisible(kurssityypit);
  FOpettajaLnkEdit->SetVisible(kurssityypit);
  f->VainAjallisestiEkaSuorChk->SetVisible(kurssityypit);
  // The option boxes one under the other, the teacher field last.
  const int y = PinoaValinnat(f->MuutGrp,
                              {f->KokoTunChk, f->PoistaTyhjat, f->YhdArvChk, f->EiLapsiaChk, f->HistoriaChk,
                               f->SukupuoletChk, f->TulostaValitutJaksotChk, f->VainAjallisestiEkaSuorChk},
                              true);
  if (FOpettajaLnkEdit->Visible())
    FOpettajaLnkEdit->SetBounds(ScaleByDpi(8), y + ScaleByDpi(2), f->MuutGrp->Width() - ScaleByDpi(16),
                                ScaleByDpi(40));
  f->MuutGrp->SetHeight(ScaleByDpi(FOpettajaLnkEdit->Visible() ? 186 : 129));
  const int s4 = ScaleByDpi(4);
  // Places C four scaled pixels below Ylla using where Ylla is now, so the calls below must run
  // from top to bottom: a frame is moved before another is hung under it.
  auto alle = [s4](TControl* C, TControl* Ylla) { C->SetTop(Ylla->Top() + Ylla->Height() + s4); };
  if (T == ytKurssit) {
    FTilastoFrame->SetBounds(f->HakuValinta->Left(), 0, f->HakuValinta->Width(), FTilastoFrame->Height());
    alle(FTilastoFrame, f->HakuValinta);
    alle(FPvmGrp, f->MuutGrp);
    alle(FKaTapaFrame, FTilastoFrame);
  } else {
    FTilastoFrame->SetBounds(f->MuutGrp->Left(), 0, f->MuutGrp->Width(), FTilastoFrame->Height());
    alle(FTilastoFrame, f->MuutGrp);
    alle(FPvmGrp, FTilastoFrame);
    alle(FKaTapaFrame, FArvFrame);
  }
  // A kind already in the box is kept. Otherwise the method in field 10 of the course card is
  // translated: method 2 preselects kind 3. A missing register, an unread card or an exception
  // counts as method 0, which leaves the box untouched.
  if (FKaType == -1) {
    FKaType = ValittuKeskiarvo();
    if (FKaType == 0) {
      // A course's own averaging method wins over the user's last kind.
      int32_t tapa = 0;
      TKanta* kurssit = ClientKannat() ? ClientKannat()->FindRekByName(QStringLiteral("kurssit")) : nullptr;
      if (kurssit) {
        TRekKortti k;
        k.SetKanta(kurssit);
        k.SetSalliNollakortti(true);
        try {
          if (k.Read(FKurssiNum)) tapa = VarRawToInt(k.Get(10));
        } catch (const Exception&) {
          tapa = 0;
        }
      }
      FKaType = ArvKurssinKeskiarvo(tapa);
      if (FKaType > 0) SetValittuKeskiarvo(FKaType);
    }
  }
}

// On tab 1 the grade ticks don't count, so OmatAsetuksiin stores an empty grade list there
// whatever the list shows.
QByteArray TArvYhtVeto::ValitutKoodit() {
  return FArvYhtForm->YhtTyyppi->TabIndex() == 1 ? QByteArray() : TArvosanaYhtVeto::ValitutKoodit();
}

// Builds a bit mask: 16 is set in every result and each ticked box adds its own power of two once.
// Boxes 8 and 512 together give 16 + 8 + 512 = 536. The history box counts only when it is both
// visible and enabled.
int32_t TArvYhtVeto::TilastoValinnat() {
  int32_t v = 16;
  TCheckBox* h = FArvYhtForm->HistoriaChk;
  if (FOvChk && FOvChk->Checked()) v += 8;
  if (FOpChk && FOpChk->Checked()) v += 512;
  if (FTunnitChk && FTunnitChk->Checked()) v += 1024;
  if (h->Visible() && h->Enabled() && h->Checked()) v += 256;
  if (FTKIChk && FTKIChk->Checked()) v += 4096;
  if (FOspChk && FOspChk->Checked()) v += 8192;
  return v;
}

QString TArvYhtVeto::TulosteOtsikko() {
  QString t = TCustomYhtVeto::TulosteOtsikko();
  if (FOpettajaLnkEdit && !FOpettajaLnkEdit->GetData().isEmpty())
    t += QStringLiteral(", ") + FOpettajaLnkEdit->Text();
  return t + KeskiarvoOtsikko(FKaTapaCbo);
}

void TArvYhtVeto::Tyhjenna() { TyhjennaArvosanat(LocText(4635, QStringLiteral("Arviointiyhteenveto"))); }

void TArvYhtVeto::OmatAsetuksiin() {
  TArvyhteenveto& a = Asetus();
  TArvYhtForm* f = FArvYhtForm;
  a.Arvosanat = ValitutKoodit();
  a.Keskiarvo = IntToVarRaw(ValittuKeskiarvo());
  a.SamanNim = f->YhdArvChk->Checked();
  a.Opettaja = FOpettajaLnkEdit ? FOpettajaLnkEdit->GetData() : QByteArray();
  a.Laajuudet.Opintoviikot = FOvChk && FOvChk->Checked();
  a.Laajuudet.Opintopisteet = FOpChk && FOpChk->Checked();
  a.Laajuudet.TKIPisteet = FTKIChk && FTKIChk->Checked();
  a.Laajuudet.Osaamispisteet = FOspChk && FOspChk->Checked();
  a.Laajuudet.Tunnit = FTunnitChk && FTunnitChk->Checked();
  a.Alkupvm = FAlkuEdit ? FAlkuEdit->GetData() : QByteArray();
  a.Loppupvm = FLoppuEdit ? FLoppuEdit->GetData() : QByteArray();
  a.Aikarajaus = IntToVarRaw(PvmMoodi());
  // A hidden box is stored as off, so a tick left over from another tab doesn't reach the record.
  a.HuomioiHistoria = f->HistoriaChk->Visible() && f->HistoriaChk->Checked();
  a.EnsimmainenSuoritus = f->VainAjallisestiEkaSuorChk->Visible() && f->VainAjallisestiEkaSuorChk->Checked();
}

// The mirror of OmatAsetuksiin. It returns while the page is unbuilt, since the controls below are
// used without null tests.
void TArvYhtVeto::OmatLomakkeelle() {
  if (!FSivuLuotu) return;
  const TArvyhteenveto& a = Asetus();
  TArvYhtForm* f = FArvYhtForm;
  TikkaaArvosanat(a.Arvosanat);
  SetValittuKeskiarvo(VarRawToInt(a.Keskiarvo));
  f->YhdArvChk->SetChecked(a.SamanNim);
  FOpettajaLnkEdit->SetData(a.Opettaja);
  FOvChk->SetChecked(a.Laajuudet.Opintoviikot);
  FOpChk->SetChecked(a.Laajuudet.Opintopisteet);
  FTKIChk->SetChecked(a.Laajuudet.TKIPisteet);
  FOspChk->SetChecked(a.Laajuudet.Osaamispisteet);
  FTunnitChk->SetChecked(a.Laajuudet.Tunnit);
  FAlkuEdit->SetData(a.Alkupvm);
  FLoppuEdit->SetData(a.Loppupvm);
  SetPvmMoodi(VarRawToInt(a.Aikarajaus));
  if (f->HistoriaChk->Visible()) f->HistoriaChk->SetChecked(a.HuomioiHistoria);
  TCheckBox* eka = f->VainAjallisestiEkaSuorChk;
  if (eka->Visible() && eka->Enabled()) eka->SetChecked(a.EnsimmainenSuoritus);
  // Last, so that the state of YhdArvChk follows the grades just ticked.
  ValintaMuuttui();
}
