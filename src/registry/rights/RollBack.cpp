/*
 * Fetches the recorded changes of a register over the server session and reports the outcome as a
 * sentence in the window. Hae does the work: it drops the previous result, checks connection and
 * right, sends one request for the selected cards and keeps the raw answer in FMuutokset.
 * EnabloiOikeudet sets the fetch button, and Hae reads that same button state as its permission
 * check.
 */
#include "registry/rights/RollBack.h"

#include "Utils/Locale.h"
#include "controls/LargeFonts.h"
#include "platform/Exceptions.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "registry/register/RekRuutu.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

TRollBackForm::TRollBackForm(TCustomRekRuutu* RekRuutu) : TForm(RekRuutu), FRekRuutu(RekRuutu) {
  SetBorderStyle(bsSingle);
  SetBorderIcons(TBorderIcons{biSystemMenu});
  Font()->SetName(QStringLiteral("Tahoma"));
  Font()->SetHeight(-11);
  SetCaption(QStringLiteral("Rekisteriin tehdyt muutokset"));
  SetClientSize(ScaleByDpi(420), ScaleByDpi(120));

  Tila = new TLabel(this);
  Tila->SetName(QStringLiteral("Tila"));
  Tila->SetWordWrap(true);
  Tila->SetBounds(ScaleByDpi(12), ScaleByDpi(12), ScaleByDpi(396), ScaleByDpi(34));
  Tila->SetParent(this);

  Rajoitus = new TLabel(this);
  Rajoitus->SetName(QStringLiteral("Rajoitus"));
  Rajoitus->SetWordWrap(true);
  Rajoitus->SetCaption(QStringLiteral("Muutosten selaaminen ja peruminen eivät ole käytettävissä tässä ohjelmassa."));
  Rajoitus->SetBounds(ScaleByDpi(12), ScaleByDpi(52), ScaleByDpi(396), ScaleByDpi(30));
  Rajoitus->SetParent(this);

  HaeNappi = new TButton(this);
  HaeNappi->SetName(QStringLiteral("HaeNappi"));
  HaeNappi->SetCaption(QStringLiteral("Hae uudelleen"));
  HaeNappi->SetBounds(ScaleByDpi(224), ScaleByDpi(88), ScaleByDpi(89), ScaleByDpi(25));
  HaeNappi->SetParent(this);
  // The result of Hae can be ignored here, because on failure it has already written the reason to
  // Tila.
  HaeNappi->OnClick = [this](TObject*) { Hae(); };

  Sulje = new TButton(this);
  Sulje->SetName(QStringLiteral("Sulje"));
  Sulje->SetCaption(LocText(10, QStringLiteral("Ok")));
  Sulje->SetBounds(ScaleByDpi(319), ScaleByDpi(88), ScaleByDpi(89), ScaleByDpi(25));
  Sulje->SetModalResult(mrOk);
  Sulje->SetDefault(true);
  Sulje->SetCancel(true);
  Sulje->SetParent(this);
}

// Gives null when the window or its register is missing, so callers test one pointer instead of
// the whole chain.
static TKanta* RuudunKanta(TCustomRekRuutu* R) {
  return R && R->Rekisteri() ? R->Rekisteri()->Kanta() : nullptr;
}

// Leaves the button disabled when the session, its rights or the register is missing, not only
// when the right is denied.
void TRollBackForm::EnabloiOikeudet() {
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
  TKanta* kanta = RuudunKanta(FRekRuutu);
  HaeNappi->SetEnabled(o && kanta && o->KannanOikeusSallittu(kanta, 45));
}

bool TRollBackForm::Hae() {
  // Cleared before the first check, so after any failed fetch Muutokset() is empty and does not
  // still hold the history of an earlier selection.
  FMuutokset.clear();
  TVuDerovuTalk* talk = SelkarTalk();
  TKanta* kanta = RuudunKanta(FRekRuutu);
  if (!talk || !kanta) {
    Tila->SetCaption(QStringLiteral("Muutoksia ei voi hakea: yhteys rekisteripalvelimeen puuttuu."));
    return false;
  }
  // Must run before the test below: it works out the right again from the current session, and the
  // button's state then carries the answer.
  EnabloiOikeudet();
  if (!HaeNappi->Enabled()) {
    Tila->SetCaption(QStringLiteral("Sinulla ei ole oikeutta nähdä rekisteriin tehtyjä muutoksia."));
    return false;
  }
  const TIntegerArray kortit = FRekRuutu->Valitut();
  // An empty kortit means no card is selected, and the request then covers the whole register; the
  // message below makes the same distinction.
  THaeRollbackRequest pyynto(kanta->Nimi(), QString(), kortit, 0, QString());
  try {
    TCursorScope odota;
    talk->Request(&pyynto);
  } catch (const Exception& e) {
    Tila->SetCaption(QStringLiteral("Muutoksia ei voitu hakea: %1").arg(e.Message()));
    return false;
  }
  FMuutokset = pyynto.Tulos();
  // With 3 cards selected and 2048 bytes received, kohde is "3 valitusta kortista" and the label
  // reads "Muutoshistoriaa haettiin 2048 tavua 3 valitusta kortista." An empty answer still counts
  // as a successful fetch and returns true.
  const QString kohde = kortit.empty() ? QStringLiteral("rekisterin korteista")
                                       : QStringLiteral("%1 valitusta kortista").arg(kortit.size());
  Tila->SetCaption(FMuutokset.isEmpty() ? QStringLiteral("Muutoksia ei ole tallennettu %1.").arg(kohde)
                                        : QStringLiteral("Muutoshistoriaa haettiin %1 tavua %2.")
                                              .arg(FMuutokset.size())
                                              .arg(kohde));
  return true;
}
