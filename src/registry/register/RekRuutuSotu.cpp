// The person registers with identity codes: the code asked before a new
// card (completed, the century sign settled, duplicates refused or handed
// to the new-card dialog), the sex field kept in step with the code, the
// update from another card of the same person, and applications and
// decisions for the selected cards.
#include <QStringList>
#include <algorithm>
#include <memory>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/pvmutils.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/PickCodeMany.h"
#include "controls/kysyrivi.h"
#include "controls/skctrls.h"
#include "platform/DateTime.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "record/kanta.h"
#include "record/kentat.h"
#include "record/multi.h"
#include "record/muutokset.h"
#include "registry/register/MiniRek.h"
#include "registry/register/MiniRekNakymat.h"
#include "registry/register/RekRuutu.h"
#include "registry/register/UusiOppRuutu.h"
#include "session/SkCliTalk.h"
#include "session/muutos.h"
#include "session/clioikeudet.h"

namespace {

// Null without a server connection; the callers test for it before asking about rights.
TClientOikeudet* SotuOikeudet() {
  TVuDerovuTalk* talk = SelkarTalk();
  return talk ? talk->Oikeudet() : nullptr;
}

TKanta* SotuKanta(const char* Nimi) {
  TClientKannat* kannat = ClientKannat();
  return kannat ? kannat->FindRekByName(QLatin1String(Nimi)) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// TSotuRekRuutu

void TSotuRekRuutu::CreateSpecialControls() {
  TRekRuutu::CreateSpecialControls();
  if (FRekNimi == QLatin1String("JOHTOKUNTA")) LuoKuvaMassatuontiMenu();
  // Only a controller that knows its identity-code field before the window
  // is built (the student register) offers the update from another card.
  if (FKouluSiirtoMenu && FPaivitaKopKortitMenu && FSotuKentta > 0) {
    FPaivitaHetullaMenu = UusiItem(FKouluSiirtoMenu, 10013, QStringLiteral("Päivitä henkilön toiselta kortilta"),
                                   [this](TObject* S) { PaivitaHetullaClick(S); },
                                   FKouluSiirtoMenu->Count() < 3 ? -1 : 3);
  }
  // Set after the menu test above on purpose: set earlier, FSotuKentta > 0 would hold for every
  // register and the update item would no longer be limited. PaivitaSukupuoli reads the code from
  // the first field and writes the sex to the second.
  if (FRekNimi == QLatin1String("OPTHENK") || FRekNimi == QLatin1String("HENKILOKUNTA")) {
    FSotuKentta = 4;
    FSukuKentta = 19;
  } else {
    FSotuKentta = 5;
    FSukuKentta = 6;
  }
}

void TSotuRekRuutu::EnabloiOikeudet(TObject* Sender) {
  TRekRuutu::EnabloiOikeudet(Sender);
  // The inherited call comes first, so the state it leaves on FPaivitaKopKortitMenu is the one
  // followed here. The update works on one card, hence exactly one selected.
  if (FPaivitaHetullaMenu)
    FPaivitaHetullaMenu->SetEnabled(FPaivitaKopKortitMenu && FPaivitaKopKortitMenu->Enabled() && FForm &&
                                    FForm->ValLkm() == 1);
}

void TSotuRekRuutu::KorttiChanged(TObject* Sender, bool Changed) {
  TRekRuutu::KorttiChanged(Sender, Changed);
  // The test for a null Sender matters: without it a null Sender would match an FHenkEdit that is
  // not there yet.
  if (Sender && Sender == FHenkEdit) PaivitaSukupuoli();
}

void TSotuRekRuutu::PaivitaSukupuoli() {
  if (FSotuKentta == 0 || !FHenkEdit) return;
  TCaptionControl* c = FHenkEdit->FindControl(FSotuKentta);
  // A code left untouched changes nothing, so a sex entered by hand stays on a card whose code is
  // not being edited.
  if (!c || !c->DataChanged()) return;
  const int32_t nykyinen = VarRawToInt(FHenkEdit->GetFieldData(FSukuKentta));
  const int32_t suku = HetuToSex(HetuRawToText(FHenkEdit->GetFieldData(FSotuKentta)));
  // Writing just a differing value lets this run after each change: once the sex matches the code,
  // the next call does nothing. A code that yields no sex leaves the field as it is.
  if (suku > 0 && suku != nykyinen) FHenkEdit->ChangeFieldData(FSukuKentta, IntToVarRaw(suku));
}

// Has three outcomes: false when the question is cancelled, true with an empty Hetu for a card
// without a code, and true with a completed code. A code that cannot be completed is asked again,
// from an empty line.
bool TSotuRekRuutu::KysyHetu(QString& Hetu) {
  for (;;) {
    QString rivi;
    if (!AskText(LocText(5314, QStringLiteral("Anna henkilötunnus")), rivi, FForm)) return false;
    // Only a line left empty means a card without a code; blanks alone are
    // a mistyped code and are asked again.
    if (rivi.isEmpty()) {
      Hetu.clear();
      return true;
    }
    Hetu = CompleteHetu(rivi.trimmed());
    if (!Hetu.isEmpty()) break;
    ShowMessageBox(LocText(5004, QStringLiteral("Virheellinen henkilötunnus")),
                   LocText(128, QStringLiteral("Virhe tiedoissa")), MB_OK | MB_ICONERROR);
  }
  // Any 1900s sign (the hyphen or the reform's Y, X, W, V, U) that makes the
  // person 100 or older is asked about.
  const TDateTime syntynyt = HetuToDate(Hetu);
  // The size test guards Hetu[6], the sign after the six digits of the birth date. For example
  // 010120- means 1920 and is asked about; a yes makes it 010120A, 2020. The check character is
  // computed from the digits alone, so it stays valid.
  if (Hetu.size() >= 7 && syntynyt > 0 && YearsBetween(Now(), syntynyt) >= 100 &&
      ShowMessageBox(LocText(6692, QStringLiteral("Tällä hetulla henkilö olisi yli 100-vuotias. Muutetaanko "
                                                  "väliviiva A:ksi?")),
                     LocText(6693, QStringLiteral("Väärä välimerkki henkilötunnuksessa?")),
                     MB_YESNO | MB_ICONINFORMATION) == IDYES)
    Hetu[6] = QLatin1Char('A');
  return true;
}

// True lets the new card be made, with EsiTieto handed on to TaytaEsiTieto; false stops it.
// EsiTieto already holds the code when a duplicate is refused, so callers must go by the return
// value. Without a connection or a register the duplicate search is skipped and the code accepted.
bool TSotuRekRuutu::KysyEsiTieto(QByteArray& EsiTieto) {
  EsiTieto.clear();
  QString hetu;
  if (!KysyHetu(hetu)) return false;
  if (hetu.isEmpty()) return true;
  EsiTieto = hetu.toLatin1();
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || !FKanta) return true;
  TPikaHakuOsumat osumat;
  QString viesti;
  {
    // The inner block ends the cursor scope before the message box opens.
    TCursorScope odotus;
    talk->HaeLinkCache(FKanta->Nimi(), QStringLiteral("K%1").arg(FSotuKentta), hetu, 0, 1, true, osumat, true, -1,
                       QString());
    if (osumat.empty()) return true;
    const int32_t kortti = osumat.front().Numero;
    const QString teksti = talk->GetWithParseri(
        FKanta->Nimi(), QStringLiteral("K1&\"@^@\"&K%1[1]^K2").arg(FKanta->IndexKentta()), kortti, nullptr, 0);
    // The answer has the archive mark before the separator and the school after it. Without a
    // separator the whole text is taken as the archive mark and no school is named.
    const int p = teksti.indexOf(QLatin1String("@^@"));
    QString arkisto = p >= 0 ? teksti.left(p) : teksti;
    if (arkisto.endsWith(QLatin1Char(' '))) arkisto.chop(1);
    const QString koulu = p >= 0 ? teksti.mid(p + 3).trimmed() : QString();
    viesti = Format(LocText(5270, QStringLiteral("Et voi luoda uutta korttia sillä henkilötunnus %s löytyy jo "
                                                 "kortilta %d.")),
                    {hetu, kortti});
    // Inserted before the last character, so the full stop stays at the end: "kortilta 12."
    // becomes "kortilta 12 (arkistoitu)."
    if (IsYesText(arkisto) && !viesti.isEmpty())
      viesti.insert(viesti.size() - 1, LocText(5260, QStringLiteral(" (arkistoitu)")));
    if (!koulu.isEmpty())
      viesti += QLatin1Char(' ') + Format(LocText(5269, QStringLiteral("Kortin omistaa %s.")), {koulu});
  }
  ShowMessageBox(viesti, LocText(5442, QStringLiteral("Annettu henkilötunnus löytyy jo Selkarista")),
                 MB_OK | MB_ICONWARNING);
  return false;
}

void TSotuRekRuutu::TaytaEsiTieto(const QByteArray& EsiTieto) {
  if (!FHenkEdit) return;
  if (TCaptionControl* c = FHenkEdit->FindControl(FSotuKentta))
    c->ChangeData(EsiTieto.isEmpty() ? QByteArray() : HetuToRaw(QString::fromLatin1(EsiTieto)));
}

void TSotuRekRuutu::PaivitaHetullaClick(TObject*) {
  if (!FForm || !FHenkEdit || !FKanta) return;
  // The search and the update below are given the card's number, not the form's contents, so open
  // edits are saved first; a failed save ends the command.
  if (!FForm->Tallenna()) return;
  const QString hetu = HetuRawToText(FHenkEdit->GetFieldData(FSotuKentta));
  if (!CheckHetu(hetu, false, false)) {
    ShowMessageBox(LocText(6278, QStringLiteral("Puutteellinen henkilötunnus")), LocText(6955, QStringLiteral("Virhe")),
                   MB_OK | MB_ICONERROR);
    return;
  }
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return;
  TPikaHakuOsumat osumat;
  // The V1 condition keeps the open card out of its own results: with code field 5 and card 12 the
  // search ends in AND V1<>12. The three parts of the answer, split at "@^@", fill the three
  // columns of the picker below in the same order.
  talk->HaeHaku(FKanta->Nimi(), QStringLiteral("K%1=\"%2\" AND V1<>%3").arg(FSotuKentta).arg(hetu).arg(FIndex),
                QStringLiteral("K15[1]^K2+\"@^@\"+K171^K2+\"@^@\"+K60001"), osumat);
  if (osumat.empty()) {
    ShowMessageBox(LocText(10012, QStringLiteral("Henkilötunnuksella ei löydy muita kortteja")),
                   LocText(7748, QStringLiteral("Päivitys epäonnistui")), MB_OK | MB_ICONINFORMATION);
    return;
  }
  auto valinta = std::make_unique<TPickManyForm>(FForm);
  valinta->SetCaption(LocText(107, QStringLiteral("Valitse kortti")));
  valinta->Clear();
  valinta->SetErotin(QStringLiteral("@^@"));
  valinta->AddColumn(LocText(60, QStringLiteral("Koulu")));
  valinta->AddColumn(LocText(253, QStringLiteral("Opiskelijalaji")));
  valinta->AddColumn(LocText(6829, QStringLiteral("Arkistointipvm")));
  valinta->SetMultiSelect(false);
  for (const TPikaHakuOsuma& o : osumat) valinta->Add(o.Numero, o.Nimi);
  CenterForm(valinta.get(), FForm);
  valinta->ShowModal();
  if (Application->Terminated()) {
    valinta.release();  // the application frees its windows
    return;
  }
  // Cancelling counts as card 0, which ends the command without an update.
  const int32_t valittu = valinta->Tulos() ? valinta->Valittu() : 0;
  valinta.reset();
  if (valittu <= 0) return;
  PaivitaKopioidutKortit(IntToRaw(FIndex) + IntToRaw(valittu), 'H');
}

// ---------------------------------------------------------------------------
// TOppSotuRekRuutu

void TOppSotuRekRuutu::EnabloiOikeudet(TObject* Sender) {
  TSotuRekRuutu::EnabloiOikeudet(Sender);
  if (!FLuoPaatosMenu) return;
  TKanta* paatokset = SotuKanta("opppaatokset");
  TClientOikeudet* o = SotuOikeudet();
  // Needs an open card, a writable form and the right in the decisions register, which is another
  // register than this window's own.
  FLuoPaatosMenu->SetEnabled(FIndex != 0 && FForm && !FForm->ReadOnly() && paatokset && o &&
                             o->KannanOikeusSallittu(paatokset, 1));
}

// Replaces the inherited refusal of duplicates with a dialog. True returns an empty EsiTieto, the
// code alone, or a "#copy#" record naming a card to clone; TaytaEsiTieto tells them apart. False
// means that no new card is to be made, which is also the answer after a school was added to an
// existing card.
bool TOppSotuRekRuutu::KysyEsiTieto(QByteArray& EsiTieto) {
  EsiTieto.clear();
  QString hetu;
  if (!KysyHetu(hetu)) return false;
  if (hetu.isEmpty()) return true;
  EsiTieto = hetu.toLatin1();
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* o = SotuOikeudet();
  if (!talk || !FKanta) return true;

  // The user's schools, with their names for the school question.
  TIntegerArray koulut;
  TPikaHakuOsumat kouluOsumat;
  const int32_t yhteiso = o ? o->YhteisoIdx() : 0;
  const int32_t omaKoulu = o ? o->KouluIdx() : 0;
  // A user with a school of their own and no yhteiso gets that school without a search.
  // kouluOsumat then stays empty, which does no harm, as its names are needed just when there are
  // several schools to choose from.
  if (yhteiso < 1 && omaKoulu != 0) {
    koulut.push_back(omaKoulu);
  } else {
    QString haku = QStringLiteral("K1=%B0%");
    if (yhteiso > 0) haku += QStringLiteral(" AND K500^V1=") + QString::number(yhteiso);
    talk->HaeHaku(QStringLiteral("KoulunTiedot"), haku, QStringLiteral("K2&\"@^@\"&K88^L3"), kouluOsumat);
    for (const TPikaHakuOsuma& k : kouluOsumat) koulut.push_back(k.Numero);
  }

  auto dlg = std::make_unique<TTeeUusiForm>(FForm);
  dlg->SetKanta(FKanta);
  dlg->SetUserKoulut(koulut);
  dlg->Hae(hetu, FForm);
  if (Application->Terminated()) {
    dlg.release();
    return false;
  }
  // Negative ends the command, 0 goes on to a new card with the code alone, and a positive number
  // is the existing card to use.
  const int32_t kortti = dlg->Index();
  if (kortti < 0) return false;
  const bool vainKoulu = dlg->LisaaVainKoulu();
  const bool suoritukset = dlg->KopioiSuoritukset();
  const QByteArray oppKoulut = dlg->OppKoulut();
  dlg.reset();
  if (kortti == 0) return true;

  // Leaves the user's schools that the card does not have yet, so the question below offers no
  // school twice.
  if (vainKoulu) koulut = IntsWithout(TLinkMulti::ToArray(oppKoulut), koulut);
  // Without any school to offer the card is taken as one without a school.
  int32_t koulu = 0;
  if (koulut.size() == 1) {
    koulu = koulut.front();
  } else if (koulut.size() > 1) {
    auto valinta = std::make_unique<TPickManyForm>(FForm);
    valinta->SetCaption(LocText(6558, QStringLiteral("Valitse koulu")));
    valinta->Clear();
    valinta->SetErotin(QStringLiteral(" @^@"));
    valinta->AddColumn(LocText(60, QStringLiteral("Koulu")));
    valinta->AddColumn(LocText(5320, QStringLiteral("Oppilaitostyyppi")));
    valinta->SetMultiSelect(false);
    for (const TPikaHakuOsuma& k : kouluOsumat)
      if (std::find(koulut.begin(), koulut.end(), k.Numero) != koulut.end()) valinta->Add(k.Numero, k.Nimi);
    CenterForm(valinta.get(), FForm);
    valinta->ShowModal();
    if (Application->Terminated()) {
      valinta.release();
      return false;
    }
    koulu = valinta->Tulos() ? valinta->Valittu() : 0;
    if (koulu <= 0) return false;
  }

  if (vainKoulu) {
    if (koulu > 0 && FMuutokset) {
      // FMuutokset is a member that outlives this call: it is cleared first so that older changes
      // are not saved along, and again afterwards so that this one is not left behind.
      FMuutokset->Clear();
      FMuutokset->SetKanta(FKanta);
      FMuutokset->SetKortti(kortti);
      FMuutokset->AddMuutos(FKanta->IndexKentta(), TLinkMulti::AddToMulti(oppKoulut, koulu, false),
                            QByteArrayLiteral("IGNORE"));
      FMuutokset->Save(false);
      FMuutokset->Clear();
    }
    if (FForm) FForm->ValitseKortti(kortti);
    // The existing card has been selected instead, so the caller must not go on to create one.
    // This holds also when there was no school to add.
    return false;
  }
  // The record is 15 bytes: the mark at 0 to 5, the card at 6 to 9, the flag character at 10 and
  // the school at 11 to 14, 0 for none. TaytaEsiTieto reads by these offsets, so both must change
  // together.
  EsiTieto = QByteArrayLiteral("#copy#") + IntToRaw(kortti) + (suoritukset ? '1' : '0') + IntToRaw(koulu);
  return true;
}

void TOppSotuRekRuutu::TaytaEsiTieto(const QByteArray& EsiTieto) {
  // Tested before anything else, as the record is binary and must not reach the conversion of an
  // identity code. A record shorter than 15 bytes is dropped without cloning.
  if (EsiTieto.startsWith("#copy#")) {
    if (EsiTieto.size() >= 15) KloonaaKortista(RawToInt(EsiTieto.mid(6, 4)), RawToInt(EsiTieto.mid(11, 4)), false);
    return;
  }
  if (!FHenkEdit) return;
  if (TCaptionControl* c = FHenkEdit->FindControl(5))
    c->ChangeData(EsiTieto.isEmpty() ? QByteArray() : HetuToRaw(QString::fromLatin1(EsiTieto)));
}

void TOppSotuRekRuutu::CreateLuoPaatosMenu() {
  // Without the decisions register no item is made, and EnabloiOikeudet then has nothing to
  // enable.
  if (!FForm || !FForm->Lisatoiminnot || !SotuKanta("opppaatokset")) return;
  UusiErotin(FForm->Lisatoiminnot);
  FLuoPaatosMenu = UusiItem(FForm->Lisatoiminnot, 8539,
                            QStringLiteral("Luo hakemus tai päätös valituille rekisterikorteille"),
                            [this](TObject* S) { LuoPaatosClick(S); });
}

void TOppSotuRekRuutu::LuoPaatosClick(TObject*) {
  TKanta* paatokset = SotuKanta("opppaatokset");
  if (!paatokset || !FForm) return;
  // Taken once, before the window opens: the same list is used for the copying and for the count
  // in the message.
  const TIntegerArray valitut = FForm->Valitut();
  if (valitut.empty()) return;
  // The field that links a decision to its card depends on the register. The window and the
  // copying must be given the same one.
  const int32_t linkki = FRekNimi == QLatin1String("HAKIJAT") ? 6 : 2;
  // The decisions window: a small register window over this one, owned by
  // it while it is open; its card is copied to every selected card.
  auto paatos = std::make_unique<TOppPaatosRekRuutu>(
      paatokset->Nimi(), LocText(8538, QStringLiteral("Uusi hakemus tai päätös valituille rekisterikorteille")));
  TCustomForm* ikkuna = paatos->MiniForm();
  if (ikkuna) FForm->AddPopupForm(ikkuna);
  paatos->SetLnkKentta(linkki);
  paatos->EnabloiOikeudet(nullptr);
  paatos->ShowForm(FForm);
  if (Application->Terminated()) {
    paatos.release();  // the application frees its windows
    return;
  }
  const int tulos = paatos->ModalResult();
  // The result and the card's data are fetched while the window exists, since the reset below
  // destroys it. Both mrOk and mrIgnore lead to copying; with another result the data stays empty
  // and the command ends.
  const QByteArray data = tulos == mrOk || tulos == mrIgnore ? paatos->RekKorttiData() : QByteArray();
  if (ikkuna) FForm->RemovePopupForm(ikkuna);
  paatos.reset();
  if (tulos != mrOk && tulos != mrIgnore) return;
  TVuDerovuTalk* talk = SelkarTalk();
  // A failed copy ends here, with neither the message nor the reload.
  if (!talk || !talk->KopioiRekKorttiDataKorteille(paatokset->Nimi(), data, valitut, linkki)) return;
  // One new card is made for each selected card, so three selected cards are reported as 3.
  ShowMessageBox(Format(LocText(8537, QStringLiteral("Uusia hakemuksia ja päätöksiä luotiin %d kpl.")),
                        {static_cast<int32_t>(valitut.size())}),
                 LocText(8536, QStringLiteral("Rekisterikorttien kopiointi")), MB_OK | MB_ICONINFORMATION);
  // The open card may be among the selected ones, so it is read again.
  FForm->ReloadKortti();
}
