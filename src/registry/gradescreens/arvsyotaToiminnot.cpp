// The operations on the attempts of the grade-entry window: accepting, a
// new attempt, deleting and rejecting, moving an attempt first, and the
// state of the lock and transfer boxes.
#include <algorithm>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/murto.h"
#include "Utils/utils.h"
#include "controls/OptionReq.h"
#include "controls/skctrls.h"
#include "controls/skctrlsEdit.h"
#include "platform/DateTime.h"
#include "platform/Format.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "platform/StringList.h"
#include "record/multi.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/gradescreens/arvsyota.h"
#include "registry/grades/CliArv.h"
#include "registry/grades/CliCache.h"
#include "registry/grades/OhjelmanCachet.h"

namespace {

// Called with null it goes straight to the program-wide cache, as ArvToimLukitse does. The result
// can be null.
TClientKurssiCacheBase* ToimKurssit(TOpsi* Opsi) {
  if (Opsi && Opsi->KurssiCache()) return Opsi->KurssiCache();
  TOhjelmanCachet* c = OhjelmanCachet();
  return c ? c->KurssiCache() : nullptr;
}

// Only these three items are looked at. An attempt with just a date, a teacher or links still
// counts as empty, and OkClicked may delete it.
bool ArvToimTyhja(TSuoritus& S) {
  return S.GetArvosana() == 0 && S.GetSanla().isEmpty() && S.GetSanlaSuoritus().isEmpty();
}

// Callers take a negative result as a no. Otherwise the bits are the checked boxes, the first box
// being 1, the second 2, the third 4.
int ArvToimKysy(const QString& Viesti, const QString& Otsikko, TCustomForm* Owner, int Icon = IDI_QUESTION,
         TStrings* Laatikot = nullptr, int Valitut = 0, int Sallitut = 0) {
  return OptionRequest(Viesti, Otsikko, Laatikot, Valitut, rqYesNo, false, Icon, Owner, Sallitut);
}

}  // namespace

// The lock box's grade made by hand: a date and a course type filled in.
static void ArvToimLukitse(TSuoritus& S, int32_t Kurssi) {
  // An existing date and type are kept; only missing ones are filled in. The date must come from
  // here because an attempt can be locked without one ever being entered.
  S.SetArvLaskettu(false);
  if (S.Pvm() == 0) S.SetPvm(Date());
  if (S.GetTyyppi() == 0)
    if (TClientKurssiCacheBase* k = ToimKurssit(nullptr)) S.SetTyyppi(k->KurssiTyyppi(Kurssi, &S, nullptr));
}

// Saves the editor, asks about missing or odd values and then tidies the attempts to match the
// lock box. False means that a check or a question stopped the acceptance, but values may already
// have been written to the record by then.
bool TSuoritusTab::OkClicked() {
  if (!FSuoritus) return false;
  if (!FSanlaCap.isEmpty()) {
    TallennaSuoritus();
    return true;
  }
  TSuoritus& s = *FSuoritus;
  // The checks and the lock apply to the first attempt, so it is brought into view first.
  // TabChange saves the attempt being left before it moves the index.
  if (s.GetSuoritusLkm() > 1 && TabIndex() != 0) {
    SetTabIndex(0);
    TabChange(this);
  }
  if (MuuttunutEditori()) {
    if (!FHenkEdit->CheckPakolliset()) return false;
    if (FForm && !FForm->TarkistaSaannot()) return false;
  }
  TallennaSuoritus();
  TCheckBox* lukko = FForm ? FForm->ArvLukittuChk : nullptr;
  const bool lukkoNakyy = lukko && lukko->Visible();
  TMurtoLuku laajuus = s.GetOpareita();
  // If the usual extent is zero, the one of the form's extent type is tried, so a course measured
  // in another unit does not raise the question about a missing extent.
  if (MurtoIsZero(laajuus) && FForm) laajuus = s.GetLaajuus(FForm->LaajuusTyyppi());
  // The questions are asked when there is no visible lock box, or when a calculated grade is now
  // being locked. A record that already had a manual grade, or stays calculated, goes through
  // without them.
  if (!lukkoNakyy || (s.GetArvLaskettu() && lukko->Checked())) {
    if (FVanhaArvSuor && s.GetArvosana() < 1) {
      const QString poista = FForm && FForm->Poista ? FForm->Poista->Caption() : QString();
      const QString viesti = LocText(6120, QStringLiteral("Jos haluat poistaa koko suorituksen, tee se")) +
                             QStringLiteral(" ") + poista + LocText(6119, QStringLiteral("-painikkeella.")) +
                             QStringLiteral("\r\n") +
                             LocText(6133, QStringLiteral("Hyväksytäänkö arviointi, vaikka tietoja puuttuu?"));
      if (ArvToimKysy(viesti, LocText(6118, QStringLiteral("Suorituksesta puuttuu arvosana!")), FForm, IDI_WARNING) < 0)
        return false;
    }
    if (!FPvmData.isEmpty() && FForm && FForm->KysySuorPvmVarmistus()) {
      const TDateTime pvm = PvmRawToDate(FPvmData, true);
      const double ero = pvm - Now();
      // The difference is in days and works both ways: a date 365 days ago or ahead raises the
      // question, one 300 days away does not.
      if (pvm > 0 && (ero > 364 || ero < -364)) {
        TStringList laatikko;
        laatikko.Add(LocText(8217, QStringLiteral("Älä näytä tätä kysymystä enää jatkossa")));
        const int v = ArvToimKysy(Format(LocText(6132, QStringLiteral("Suorituspäivämäärä %s poikkeaa yli vuodella "
                                                               "nykyisestä päivämäärästä. Hyväksytäänkö arviointi?")),
                                  {FormatDateTime(QStringLiteral("dd.mm.yyyy"), pvm)}),
                           LocText(6123, QStringLiteral("Suorituspäivämäärän varmistus")), FForm, IDI_QUESTION,
                           &laatikko);
        if (v < 0) return false;
        // The dialog's only box is bit 1. Checking it turns the question off for later acceptances
        // too, but only if this one was answered with yes.
        if (v & 1) FForm->SetKysySuorPvmVarmistus(false);
      }
    }
    if (s.GetTyyppi() == 0 || MurtoIsZero(laajuus)) {
      if (ArvToimKysy(LocText(6133, QStringLiteral("Hyväksytäänkö arviointi, vaikka tietoja puuttuu?")),
               LocText(6131, QStringLiteral("Kurssin tyyppi ja/tai laajuus puuttuu")), FForm) < 0)
        return false;
    }
  }
  // Accepted: empty attempts beyond the second go.
  if (s.GetSuoritusLkm() > 2) {
    // Runs from the last attempt down to number 2, so a deletion does not shift the numbers still
    // to be visited. Attempt 1 is not touched here, and a record with exactly two attempts skips
    // the loop.
    for (int32_t i = s.GetSuoritusLkm(); i >= 2; --i) {
      s.SetIndex(i);
      if (ArvToimTyhja(s)) s.PoistaSuoritus();
    }
  }
  s.SetIndex(1);
  // The count is read again because the loop may have left only one attempt.
  if (s.GetSuoritusLkm() <= 1) {
    if (s.GetArvosana() == 0) {
      // Undoes the SetValintaNykVuosi that TallennaSuoritus may have made: without a grade, the
      // choice goes back to what it was when the record was opened.
      s.SetValinta(FValinta);
    } else if (lukkoNakyy && lukko->Checked()) {
      ArvToimLukitse(s, FKurssi);
    } else if (lukkoNakyy) {
      // An unlocked single attempt becomes a calculated one, and a calculated grade carries no
      // date entered by hand.
      s.SetPvm(0);
      s.SetArvLaskettu(true);
    }
    return true;
  }
  if (lukkoNakyy && lukko->Checked()) {
    s.SetArvLaskettu(false);
    if (s.GetArvosana() == 0) s.SetValinta(FValinta);
    ArvToimLukitse(s, FKurssi);
  } else if (lukkoNakyy) {
    if (!s.GetArvLaskettu()) {
      // Unlocked: one calculated record with every attempt's links.
      const QByteArray topit = s.GetTopit(true, true);
      const QByteArray naytot = s.GetNaytot(true, true);
      const QByteArray hyvluvut = s.GetHyvLuvut(true, true);
      s.SetIndex(1);
      QByteArray muutos = s.GetOpsiMuutos();
      for (int32_t i = s.GetSuoritusLkm(); i >= 1; --i) {
        s.SetIndex(i);
        // Going downwards, each non-empty change replaces the previous one, so the lowest-numbered
        // attempt wins. If attempts 2 and 3 have one and attempt 1 does not, the change from
        // attempt 2 is kept.
        if (!s.GetOpsiMuutos().isEmpty()) muutos = s.GetOpsiMuutos();
        s.PoistaSuoritus();
      }
      s.SetArvPala(QByteArray());
      s.UusiSuoritus();
      s.SetTopit(topit);
      s.SetNaytot(naytot);
      s.SetHyvLuvut(hyvluvut);
      s.SetOppKohtKurssiMuutos(muutos);
      s.SetArvLaskettu(true);
    }
  } else {
    s.SetIndex(1);
    // With no lock box in view, a first attempt that was added but never filled in is dropped.
    if (ArvToimTyhja(s)) s.PoistaSuoritus();
  }
  return true;
}

// Sets the course's values on a new attempt outright, whereas KurssinOletukset only raises what is
// too small. Zero extents and hours are replaced by the plan's calculation when there is a plan.
void TSuoritusTab::UudenKurssiarvot() {
  TOpsi* opsi = FForm ? FForm->Opsi() : nullptr;
  TClientKurssiCacheBase* k = ToimKurssit(opsi);
  if (!k || !FSuoritus) return;
  TSuoritus& s = *FSuoritus;
  s.SetTyyppi(k->KurssiTyyppi(FKurssi, nullptr, opsi));
  auto laajuus = [&](TMurtoLuku Arvo, TMurtoLuku (TCustomOpsi::*Lapset)(int32_t)) {
    if (MurtoIsZero(Arvo) && opsi) Arvo = (opsi->*Lapset)(FKurssi);
    return Arvo;
  };
  s.SetOpareita(laajuus(k->KurssiOv(FKurssi, nullptr, opsi, false), &TCustomOpsi::LaskeLapsiOpintoviikot));
  s.SetOpisteita(laajuus(k->KurssiOp(FKurssi, nullptr, opsi, false), &TCustomOpsi::LaskeLapsiOpintopisteet));
  s.SetTKIPist(laajuus(k->KurssiTKI(FKurssi, nullptr, opsi, false), &TCustomOpsi::LaskeLapsiTKIPisteet));
  s.SetOsaamispisteita(laajuus(k->KurssiOsp(FKurssi, nullptr, opsi, false), &TCustomOpsi::LaskeLapsiOsaamispisteet));
  double tunnit = k->KurssiTuntimaara(FKurssi, nullptr, opsi, false);
  if (tunnit == 0 && opsi) tunnit = opsi->LaskeLapsiTuntimaara(FKurssi);
  s.SetTuntimaara(tunnit);
}

void TSuoritusTab::UusiClicked() {
  if (!FSuoritus) return;
  if (MuuttunutEditori() && !FHenkEdit->CheckPakolliset()) return;
  // Saved before UusiSuoritus, while the index still points at the attempt on view; afterwards the
  // edits would land in the new one.
  TallennaSuoritus();
  Tabs()->Insert(0, LocText(6136, QStringLiteral("Viimeisin")));
  TSuoritus& s = *FSuoritus;
  // Read now because the new attempt becomes the current one and these getters would then read
  // from it. For a course the links are copied to the new attempt; other records carry over only
  // the transfer flag.
  const QByteArray topit = s.GetTopit(false, false);
  const QByteArray naytot = s.GetNaytot(false, false);
  const bool siirto = s.SiirraKoskeen();
  s.UusiSuoritus();
  if (FKurssi > 0 && !FMuuSuor) {
    UudenKurssiarvot();
    s.SetTopit(topit);
    s.SetNaytot(naytot);
  }
  if (FMuuSuor) s.SetSiirraKoskeen(siirto);
  SetTabIndex(0);
  NaytaSuoritus(false);
  if (CanFocus()) SetFocus();
}

// Deletes the current attempt. If others remain, the view moves to one of them; if it was the
// last, the user chooses which linked data to keep and the window closes.
void TSuoritusTab::PoistaClicked() {
  if (!FSuoritus) return;
  TSuoritus& s = *FSuoritus;
  // In this mode the attempt itself is not deleted. Its values are reset and shown again, and the
  // window stays open.
  if (!FSanlaCap.isEmpty()) {
    s.SetValinta(1901);
    s.SetArvosana(0);
    s.SetPvm(0);
    s.SetOpettaja(0);
    s.SetLisatieto(QString());
    NaytaSuoritus(false);
    if (CanFocus()) SetFocus();
    return;
  }
  if (Tabs()->Count() == 0) return;
  // Fetched before PoistaSuoritus so that they can be written back if the user wants to keep them.
  const QByteArray muutos = s.GetOpsiMuutos();
  const QByteArray naytot = s.GetNaytot(false, false);
  const QByteArray topit = s.GetTopit(false, false);
  const QByteArray hyvluvut = s.GetHyvLuvut(false, false);
  s.PoistaSuoritus();
  if (s.GetSuoritusLkm() > 0 && !s.ArvPala().isEmpty()) {
    const int i = TabIndex();
    if (i >= 0 && i < Tabs()->Count()) Tabs()->Delete(i);
    NaytaSuoritus(false);
    SetTabIndex(s.Index() - 1);
    if (CanFocus()) SetFocus();
    return;
  }
  const bool jotain = !muutos.isEmpty() || !naytot.isEmpty() || !topit.isEmpty() || !hyvluvut.isEmpty();
  if (jotain) {
    // Links the user may not delete stay, their boxes checked and disabled.
    int m = 0, lukitut = 0, tyhjat = 0;
    const struct {
      bool Loytyy;
      int Bitti;
      int32_t Oikeus;
    } lajit[] = {{!muutos.isEmpty(), 1, 0}, {!naytot.isEmpty(), 2, 79}, {!topit.isEmpty(), 4, 80},
                 {!hyvluvut.isEmpty(), 8, 81}};
    // Sorts each kind of link into one of three masks: present and deletable, present but locked,
    // or absent. The change data has right 0, which means no right is needed to delete it.
    for (const auto& l : lajit) {
      if (!l.Loytyy)
        tyhjat |= l.Bitti;
      else if (l.Oikeus == 0 || TArvSyottoForm::Oikeus(l.Oikeus))
        m |= l.Bitti;
      else
        lukitut |= l.Bitti;
    }
    TStringList laatikot;
    laatikot.Add(LocText(6115, QStringLiteral("Opiskelijakohtaiset kurssimuutokset")));
    laatikot.Add(LocText(56, QStringLiteral("Näytöt")));
    laatikot.Add(LocText(38, QStringLiteral("Työssäoppiminen")));
    laatikot.Add(LocText(8408, QStringLiteral("Osaamisen tunnustaminen")));
    // The present kinds start out checked. With bit 2 locked, bit 4 deletable and the rest absent,
    // the masks are 2, 4 and 9: boxes 6 are checked and 13 are allowed, which leaves only the
    // locked box disabled.
    const int v = ArvToimKysy(LocText(6145, QStringLiteral("Valitse tiedot, jotka haluat säilyttää suorituksessa")),
                       LocText(6144, QStringLiteral("Poistetaanko tiedot?")), FForm, IDI_QUESTION, &laatikot,
                       m | lukitut, lukitut ? (m | tyhjat) : m);
    // A no keeps everything, hence 15. Otherwise the locked kinds are added back whatever the
    // dialog returned, so they cannot be lost.
    const int pidettavat = v < 0 ? 15 : (v | lukitut);
    if (pidettavat & 1) s.SetOppKohtKurssiMuutos(muutos);
    if (pidettavat & 2) s.SetNaytot(naytot);
    if (pidettavat & 4) s.SetTopit(topit);
    if (pidettavat & 8) s.SetHyvLuvut(hyvluvut);
  }
  if (FForm) {
    // Marked before closing so that the form already has the flag set when Close runs.
    FForm->SetOKPainettu(true);
    FForm->Close();
  }
  if (CanFocus()) SetFocus();
}

// Called with the record's earlier data when the edits are rejected. For links that differ from
// that data, the user is asked whether to keep them; any other answer than yes restores the old
// ones.
void TSuoritusTab::HylkaaClicked(const QByteArray& VanhaPala) {
  if (!FSuoritus) return;
  // A temporary record without data sources, used only to read the old links. Its index must be
  // set to 1 before the getters are called.
  TSuoritus vanha{TSuoritusLahteet{}};
  vanha.SetArvPala(VanhaPala);
  vanha.SetIndex(1);
  TSuoritus& s = *FSuoritus;
  const QByteArray naytot = s.GetNaytot(false, false);
  if (!naytot.isEmpty() && naytot != vanha.GetNaytot(false, false)) {
    if (ShowMessageBox(LocText(6117, QStringLiteral("Säilytetäänkö kurssin näytöt?")),
                       LocText(56, QStringLiteral("Näytöt")), MB_YESNO | MB_ICONQUESTION) != IDYES)
      s.SetNaytot(vanha.GetNaytot(false, false));
  }
  const QByteArray topit = s.GetTopit(false, false);
  if (!topit.isEmpty() && topit != vanha.GetTopit(false, false)) {
    if (ShowMessageBox(LocText(6116, QStringLiteral("Säilytetäänkö kurssin työssäoppiminen?")),
                       LocText(38, QStringLiteral("Työssäoppiminen")), MB_YESNO | MB_ICONQUESTION) != IDYES)
      s.SetTopit(vanha.GetTopit(false, false));
  }
}

void TSuoritusTab::EkaksiClicked() {
  if (!FSuoritus) return;
  // The order of the attempts changes here, so the tab texts are rebuilt before the first tab is
  // selected and shown.
  FSuoritus->SiirraEnsimmaiseksi(FSuoritus->GetSuoritusLkm(), FSuoritus->Index());
  TaytaValilehdet();
  SetTabIndex(0);
  FSuoritus->SetIndex(1);
  NaytaSuoritus(false);
}

void TSuoritusTab::PaivitaLukitus(TSuoritus* S) {
  if (!FForm || !S) return;
  TCheckBox* lukko = FForm->ArvLukittuChk;
  if (lukko && lukko->Visible()) {
    // Locked means a grade that was not calculated, a grade that has been removed, or more than
    // one attempt. A single attempt with a calculated grade is unlocked.
    const bool lukittu =
        (S->GetArvosana() > 0 && !S->GetArvLaskettu()) || S->ArvosanaPoistettu() || S->GetSuoritusLkm() > 1;
    lukko->SetChecked(lukittu);
    // Opening a lock and setting one are separate rights: a locked record needs right 2 to change
    // the box, an unlocked one right 1.
    lukko->SetEnabled(TArvSyottoForm::Oikeus(lukittu ? 2 : 1));
    lukko->SetHint(S->GetSuoritusLkm() < 2
                       ? QString()
                       : LocText(8407, QStringLiteral("Poista lukitus poistamalla kaikki suoritusvälilehdet")));
    lukko->SetShowHint(!lukko->Hint().isEmpty());
  } else if (lukko) {
    // A hidden box is kept unchecked so that no state from the previous record remains in it.
    lukko->SetChecked(false);
  }
  if (TCheckBox* siirto = FForm->SiirraKoskeenChk; siirto && siirto->Visible())
    siirto->SetChecked(S->SiirraKoskeen() && FForm->MuuSuoritus());
}
