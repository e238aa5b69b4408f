// The behaviour-grade summary of the assessment books: the chosen grades,
// averaged by one of six kinds, over the window's cards.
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
#include "platform/StdCtrls.h"
#include "registry/summaries/ArvYhtVeto.h"
#include "registry/summaries/YhtVetoRyhmat.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

// The base class is given its settings object here, so Asetus() can later hand it out as a
// TKaytosyhteenveto. The body uses FArvYhtForm at once, so the form must exist when the base
// constructor returns.
TKaytosYhtVeto::TKaytosYhtVeto(TComponent* AOwner)
    : TArvosanaYhtVeto(AOwner, std::make_unique<TKaytosyhteenveto>()) {
  FArvYhtForm->SetMasterType(mtKaytos);
  FKeskiarvotLst = KeskiarvoLajit();
  FKaType = -1;
}

TKaytosYhtVeto::~TKaytosYhtVeto() = default;

QString TKaytosYhtVeto::OtsikkoSana() const {
  return LocText(8780, QStringLiteral("Käytösnumeroiden yhteenveto"));
}

// False as well before LuoSivu has made the check box.
bool TKaytosYhtVeto::PyoristetytArvosanat() { return FTulostaPyoristetty && FTulostaPyoristetty->Checked(); }

// Must run only once per form: a second run would add another check box and narrow the dialog
// again, as the sizes are changed relative to their current values.
void TKaytosYhtVeto::LuoSivu() {
  TArvYhtForm* f = FArvYhtForm;
  LuoArvosanaSivu();
  // The options: same-named grades, the rounded average, the class.
  TGroupBox* muut = f->MuutGrp;
  const int lev = muut->Width() - ScaleByDpi(16);
  // The same-named grades' box is shown after it has its place.
  int y = PinoaValinnat(muut, {f->KokoTunChk, f->PoistaTyhjat, f->YhdArvChk, f->SukupuoletChk}, false);
  f->YhdArvChk->SetVisible(true);
  f->EiLapsiaChk->SetVisible(false);
  FTulostaPyoristetty = LuoKontrolli<TCheckBox>(f, muut);
  FTulostaPyoristetty->SetName(QStringLiteral("TulostaPyoristetty"));
  FTulostaPyoristetty->SetCaption(LocText(9356, QStringLiteral("Näytä myös pyöristetty keskiarvo")));
  FTulostaPyoristetty->SetBounds(ScaleByDpi(8), y, lev, ScaleByDpi(17));
  y += ScaleByDpi(18);
  TVuDerovuTalk* talk = SelkarTalk();
  // With no session or no rights object this is false, just as with school index 0, and the longer
  // link path is used.
  const bool koulu = talk && talk->Oikeudet() && talk->Oikeudet()->KouluIdx() != 0;
  LuoOpettajaKentta(LocText(31, QStringLiteral("Luokka")), QStringLiteral("lk"),
                    koulu ? QStringLiteral("K2") : QStringLiteral("K2&K15[1]^K2"));
  FOpettajaLnkEdit->SetBounds(ScaleByDpi(8), y, lev, ScaleByDpi(40));
  // The 48 is the link field's height of 40 plus a margin of 8. The height has to be final before
  // the date group is placed under this one.
  muut->SetHeight(y + ScaleByDpi(48));
  FHakuMoodi->SetEnabled(false);
  // No course types here: the options and the dates take their place and
  // the dialog is narrower by the frame's width.
  TGroupBox* tyypit = f->TyyppiFrame;
  tyypit->SetVisible(false);
  muut->SetBounds(tyypit->Left(), tyypit->Top(), muut->Width(), muut->Height());
  FPvmGrp->SetBounds(muut->Left(), muut->Top() + muut->Height() + ScaleByDpi(4), FPvmGrp->Width(), FPvmGrp->Height());
  const int kapeampi = tyypit->Width();
  // The minimum width is lowered first, so that the old limit can't hold back the narrower client
  // width.
  f->Constraints().SetMinWidth(f->Constraints().MinWidth() - kapeampi);
  f->SetClientWidth(f->ClientWidth() - kapeampi);
  // The title, sort-order and orientation groups stay under them.
  const int alin = FPvmGrp->Top() + FPvmGrp->Height() + ScaleByDpi(4);
  // All three groups move by the same distance, which keeps their mutual spacing: with alin 300
  // and the title group at 260, each goes down 40. If the title group is already low enough,
  // nothing moves.
  if (f->OtsikkoGrp->Top() < alin) {
    const int alas = alin - f->OtsikkoGrp->Top();
    for (TControl* c : {static_cast<TControl*>(f->OtsikkoGrp), static_cast<TControl*>(f->AakkostusGrp),
                        static_cast<TControl*>(f->VaakaGrp)})
      c->SetTop(c->Top() + alas);
  }
  LueAsetukset();
}

void TKaytosYhtVeto::AlustaForm() {
  TCustomYhtVeto::AlustaForm();
  LuoPvmRyhma({{1, LocText(8779, QStringLiteral("Päättymispvm välillä"))}});
  FTapa = 9;
  QString otsikko = OtsikkoSana();
  if (!FYhteenveto->Nimi().isEmpty()) otsikko += QStringLiteral(" [") + FYhteenveto->Nimi() + QLatin1Char(']');
  FArvYhtForm->SetCaption(otsikko);
  // Only the first tab is kept; deleting from the end leaves its index untouched.
  TStrings* tabit = FArvYhtForm->YhtTyyppi->Tabs();
  while (tabit->Count() > 1) tabit->Delete(tabit->Count() - 1);
  if (!FSivuLuotu) {
    // Set before the page is built, because KaytosAsetuksetLomakkeelle returns without filling
    // anything while this is false.
    FSivuLuotu = true;
    LuoSivu();
  }
  TaytaArvosanatTyhjana();
}

void TKaytosYhtVeto::Tyhjenna() {
  TyhjennaArvosanat(LocText(8780, QStringLiteral("Käytösnumeroiden yhteenveto")));
}

void TKaytosYhtVeto::OmatAsetuksiin() { KaytosLomakeAsetuksiin(); }

void TKaytosYhtVeto::OmatLomakkeelle() { KaytosAsetuksetLomakkeelle(); }

// A date field that doesn't exist is stored as an empty value. The average kind is stored in raw
// form, which KaytosAsetuksetLomakkeelle turns back with VarRawToInt.
void TKaytosYhtVeto::KaytosLomakeAsetuksiin() {
  TKaytosyhteenveto& a = Asetus();
  a.Arvosanat = ValitutKoodit();
  a.Keskiarvo = IntToVarRaw(ValittuKeskiarvo());
  a.SamanNim = FArvYhtForm->YhdArvChk->Checked();
  a.Alkupvm = FAlkuEdit ? FAlkuEdit->GetData() : QByteArray();
  a.Loppupvm = FLoppuEdit ? FLoppuEdit->GetData() : QByteArray();
}

void TKaytosYhtVeto::KaytosAsetuksetLomakkeelle() {
  if (!FSivuLuotu) return;
  const TKaytosyhteenveto& a = Asetus();
  TikkaaArvosanat(a.Arvosanat);
  SetValittuKeskiarvo(VarRawToInt(a.Keskiarvo));
  FArvYhtForm->YhdArvChk->SetChecked(a.SamanNim);
  FAlkuEdit->SetData(a.Alkupvm);
  FLoppuEdit->SetData(a.Loppupvm);
  // Called last, when the grades, the average and the dates all show the stored settings.
  ValintaMuuttui();
}
