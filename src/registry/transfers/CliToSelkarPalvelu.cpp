// The import wizard's service step: a web service's login, its query
// parameters, the fetch and saving what was fetched.
#include <QRegularExpression>

#include "Utils/Locale.h"
#include "Utils/QuorFileUtils.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/HakuriviAsText.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsErikois.h"
#include "controls/skctrlsLookup.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/Format.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "record/multi.h"
#include "registry/search/hakuform.h"
#include "registry/transfers/CliToSelkar.h"
#include "registry/transfers/RestJsonLoader.h"
#include "registry/transfers/ToSelkar.h"

// Runs the web-service step of the wizard, in which every action goes through RestLoader and does
// nothing when the transfer's loader is not a TRestJsonLoader. AlustaPalvelu builds the login and
// parameter edits from the loader's stored values and sets the buttons from its state. Control
// then runs from a login, which opens the fetch button, to a fetch, which opens Next and the
// save-to-file button once there is data. The loader holds the ticket and the fetched text, so a
// return to the step finds both again.
TRestJsonLoader* TToSelkarForm::RestLoader() const {
  return FSiirto ? dynamic_cast<TRestJsonLoader*>(FSiirto->Loader()) : nullptr;
}

std::unique_ptr<TCustomLoader> TToSelkarForm::LuoRestLoader() const { return std::make_unique<TRestJsonLoader>(); }

// A transfer without a service loader needs no login, so the answer is then false rather than an
// error.
bool TToSelkarForm::KirjautuminenTarvitaan() const {
  const TRestJsonLoader* l = RestLoader();
  return l && l->LoginRequired();
}

// May run on each entry to the step. The edits are created only while their pointers are null, so
// what the user typed survives a return, while layout and button states are worked out afresh
// every time. The form owns the edits.
void TToSelkarForm::AlustaPalvelu() {
  TRestJsonLoader* l = RestLoader();
  if (!l) return;
  if (KirjautumisTunnusPanel->Visible()) {
    if (!FTunnusEdit) {
      FTunnusEdit = new TQuorEdit(this);
      FTunnusEdit->SetName(QStringLiteral("TunnusEdit"));
      FTunnusEdit->SetParent(KirjautumisTunnusPanel);
      FTunnusEdit->SetCaption(LocText(5701, QStringLiteral("Käyttäjätunnus:")));
      FTunnusEdit->SetLeft(ScaleByDpi(8));
      FTunnusEdit->SetTop(ScaleByDpi(8));
      // A user name the loader already knows is shown but locked; the password below is treated
      // the same way. KirjauduBtnClick reads both from the edits, locked or not.
      if (!l->Username().isEmpty()) {
        FTunnusEdit->SetText(l->Username());
        FTunnusEdit->SetEnabled(false);
      }
    }
    if (!FSalasanaEdit) {
      FSalasanaEdit = new TQuorPasswdEdit(this);
      FSalasanaEdit->SetName(QStringLiteral("SalasanaEdit"));
      FSalasanaEdit->SetParent(KirjautumisTunnusPanel);
      FSalasanaEdit->SetCaption(LocText(5700, QStringLiteral("Salasana:")));
      FSalasanaEdit->SetTop(FTunnusEdit->Top());
      if (!l->Password().isEmpty()) {
        FSalasanaEdit->SetText(l->Password());
        FSalasanaEdit->SetEnabled(false);
      }
    }
    KirjautumisTunnusPanelResize(nullptr);
    KirjautumisParamsPanel->SetTop(KirjautumisTunnusPanel->Top() + KirjautumisTunnusPanel->Height());
  } else {
    // With the login panel hidden, the parameter panel moves up into its place.
    KirjautumisParamsPanel->SetTop(KirjautumisTunnusPanel->Top());
  }
  // Takes the height left below the panel's top, less a margin, so the top must have been set
  // first.
  KirjautumisParamsPanel->SetHeight(ToSelkarFrame->ClientHeight() - KirjautumisParamsPanel->Top() - ScaleByDpi(8));
  if (!FParamNimet) {
    FParamNimet = new TQuorEdit(this);
    FParamNimet->SetName(QStringLiteral("ParamNimet"));
    FParamNimet->SetParent(KirjautumisParamsPanel);
    FParamNimet->SetCaption(LocText(9812, QStringLiteral("Kyselyparametrit")));
    FParamNimet->SetMultiple(true);
    FParamNimet->SetLeft(ScaleByDpi(8));
    FParamNimet->SetTop(ScaleByDpi(8));
    FParamNimet->SetData(l->ParamsData());
    FParamHaut = new TQuorAakkostusRivi(this);
    FParamHaut->SetName(QStringLiteral("ParamHaut"));
    FParamHaut->SetParent(KirjautumisParamsPanel);
    FParamHaut->SetCaption(LocText(9813, QStringLiteral("Parametrien arvot")));
    FParamHaut->SetMultiple(true);
    FParamHaut->SetTop(FParamNimet->Top());
    FParamHaut->SetLeader(FParamNimet);
    // Turns a stored search row into readable text for display. Without a register there is
    // nothing to interpret the row by, so it is shown as it is.
    FParamHaut->SetOnDecode([this](TObject*, const QString& Rivi) {
      return Rivi.isEmpty() || !FKanta ? Rivi : KannanHakuriviAsText(FKanta, Rivi);
    });
    FParamHaut->SetData(l->ParamsValuesData());
    // The click gives only the control that was hit. Its row is found by comparing pointers and
    // passed on counted from 1, as ParamHautClick expects.
    FParamHaut->OnClick = [this](TObject* S) {
      for (int i = 0; i < FParamHaut->Lines(); ++i)
        if (FParamHaut->Rivi(i) == S) ParamHautClick(i + 1);
    };
  }
  KirjautumisParamsPanelResize(nullptr);
  const bool dataa = !l->FullData().isEmpty();
  Seuraava->SetEnabled(dataa);
  TallennaTiedostoonBtn->SetEnabled(dataa);
  // A service that requires a login can be queried only once the loader holds a ticket.
  HaeRESTJSONBtn->SetEnabled(!l->LoginRequired() || !l->Ticket().isEmpty());
}

void TToSelkarForm::KirjautumisTunnusPanelResize(TObject*) {
  // A resize can come before AlustaPalvelu has made the edits.
  if (!FTunnusEdit || !FSalasanaEdit) return;
  // Four gaps and the login button are taken off before halving. With a panel of 600, a button of
  // 80 and gaps of 8, each edit gets (600 - 80 - 32) / 2 = 244.
  const int leveys = (KirjautumisTunnusPanel->Width() - KirjauduBtn->Width() - 4 * ScaleByDpi(8)) / 2;
  FTunnusEdit->SetWidth(leveys);
  FSalasanaEdit->SetLeft(FTunnusEdit->Left() + leveys + ScaleByDpi(8));
  FSalasanaEdit->SetWidth(leveys);
}

void TToSelkarForm::KirjautumisParamsPanelResize(TObject*) {
  if (!FParamNimet || !FParamHaut) return;
  // Three gaps here, as no button shares the row: a panel of 600 with gaps of 8 gives (600 - 24) /
  // 2 = 288 for each edit.
  const int leveys = (KirjautumisParamsPanel->Width() - 3 * ScaleByDpi(8)) / 2;
  FParamNimet->SetWidth(leveys);
  FParamHaut->SetLeft(FParamNimet->Left() + leveys + ScaleByDpi(8));
  FParamHaut->SetWidth(leveys);
}

// Rivi counts from 1 and may lie beyond the stored values, since a parameter can have a name but
// no value yet. Cancelling the dialog changes nothing; an empty result is taken as a wish to
// delete the row.
void TToSelkarForm::ParamHautClick(int32_t Rivi) {
  if (!FParamHaut) return;
  TCustomMulti arvot;
  arvot.SetData(FParamHaut->GetData());
  const QString vanha = Rivi <= arvot.Count() ? arvot.GetRiviText(Rivi) : QString();
  auto d = std::make_unique<TAakkostusHakuruutu>(nullptr);
  d->SetCaption(LocText(9807, QStringLiteral("Parametrin oletusarvo")));
  d->SetKanta(FKanta);
  d->SetRuutuTyyppi(rtVainVakio);
  d->SetVakiot(TVakiot{22});
  d->SetHakuRivi(vanha);
  CenterForm(d.get(), this);
  d->ShowModal();
  if (!d->ClickedOk()) return;
  const QString uusi = d->HakuRivi();
  if (!uusi.isEmpty()) {
    TCustomMulti m;
    // Rebuilds the whole list with one row replaced, padding with empty rows so that values stay
    // level with their names. With one stored value and Rivi 3, the result is the old value, an
    // empty row and the new value.
    for (int32_t i = 1; i <= std::max(arvot.Count(), Rivi); ++i)
      m.AddText(i == Rivi ? uusi : i <= arvot.Count() ? arvot.GetRiviText(i) : QString());
    FParamHaut->ChangeData(m.Data());
  } else if (!vanha.isEmpty() &&
             OptionRequest(LocText(9806, QStringLiteral("Haluatko poistaa valitun rivin?")),
                           LocText(6805, QStringLiteral("Rivin poistaminen")), nullptr, 0, rqYesNo, false,
                           IDI_QUESTION, this) >= 0) {
    // The rows of the edit count from 0 here, hence the subtraction.
    FParamHaut->AddRemoveRow(false, Rivi - 1);
  }
}

void TToSelkarForm::KirjauduBtnClick(TObject*) {
  TRestJsonLoader* l = RestLoader();
  if (!l) return;
  KirjauduBtn->SetEnabled(false);
  // Enables the button again on every way out of the method, early returns and exceptions
  // included.
  struct TTakaisin {
    TButton* B;
    ~TTakaisin() { B->SetEnabled(true); }
  } takaisin{KirjauduBtn};
  const QString tunnus = FTunnusEdit ? FTunnusEdit->Text() : QString();
  const QString salasana = FSalasanaEdit ? FSalasanaEdit->Text() : QString();
  if (tunnus.isEmpty() || salasana.isEmpty()) {
    OptionRequest(LocText(9811, QStringLiteral("Puutteelliset kirjautumistiedot")), LocText(6955, QStringLiteral("Virhe")),
                  nullptr, 0, rqOk, false, IDI_ERROR, this);
    return;
  }
  // Success opens the fetch button at once, the same state AlustaPalvelu would set from the ticket
  // on a later visit.
  if (l->Login(FKanta ? FKanta->Nimi() : QString(), tunnus, salasana)) {
    HaeRESTJSONBtn->SetEnabled(true);
    OptionRequest(LocText(9920, QStringLiteral("Kirjautuminen palveluun onnistui")),
                  LocText(9919, QStringLiteral("Kirjautuminen onnistui")), nullptr, 0, rqOk, false, IDI_ASTERISK, this);
  }
}

void TToSelkarForm::HaeRESTJSONBtnClick(TObject*) {
  TRestJsonLoader* l = RestLoader();
  if (!l) return;
  HaeRESTJSONBtn->SetEnabled(false);
  struct TTakaisin {
    TButton* B;
    ~TTakaisin() { B->SetEnabled(true); }
  } takaisin{HaeRESTJSONBtn};
  const int32_t n = l->FetchJSONData(FKanta ? FKanta->Nimi() : QString(), FParamNimet ? FParamNimet->GetData() : QByteArray(),
                                     FParamHaut ? FParamHaut->GetData() : QByteArray());
  l->FreeObjects();
  // Zero records or a negative result keep the user on this step. Zero is still reported as a
  // count, while a negative result gets no message here.
  Seuraava->SetEnabled(n > 0);
  if (n >= 0)
    OptionRequest(Format(LocText(9809, QStringLiteral("Tietueita haettu %d kpl")), {n}),
                  LocText(9810, QStringLiteral("Tiedot haettu")), nullptr, 0, rqOk, false, IDI_ASTERISK, this);
  TallennaTiedostoonBtn->SetEnabled(!l->FullData().isEmpty());
}

void TToSelkarForm::TallennaTiedostoonBtnClick(TObject*) {
  TRestJsonLoader* l = RestLoader();
  if (!l) return;
  auto d = std::make_unique<TSaveDialog>(nullptr);
  d->SetTitle(LocText(261, QStringLiteral("Kopioi tiedostoon...")));
  QString nimi = LocText(5948, QStringLiteral("Hakutulos"));
  // The default name comes from a translatable text, so characters that Windows forbids in file
  // names are removed: "Haku/tulos" would become "Hakutulos".
  nimi.remove(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")));
  d->SetFileName(nimi + QStringLiteral(".txt"));
  d->SetDefaultExt(QStringLiteral("txt"));
  d->SetOptions(TOpenOptions{ofOverwritePrompt, ofPathMustExist, ofHideReadOnly, ofNoChangeDir});
  if (!d->Execute()) return;
  try {
    TQuorFileWriter w(d->FileName(), csUtf);
    // Must be set before the text is written. If writing throws, Commit is never reached and the
    // user gets the error message below.
    w.SetWriteThenRename(true);
    w.WriteText(l->FullData());
    w.Commit();
  } catch (const Exception&) {
    OptionRequest(LocText(228, QStringLiteral("Virhe tallennuksessa")), LocText(6955, QStringLiteral("Virhe")), nullptr,
                  0, rqOk, false, IDI_ERROR, this);
  }
}
