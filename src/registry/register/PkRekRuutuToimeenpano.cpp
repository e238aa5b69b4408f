// The assessment-book controller's batch operations on the selected books:
// execution and the other modes of "TOPA", the book copy "CPPK" and the
// student mover between two books.
#include <QRegularExpression>
#include <QStringList>
#include <memory>

#include "Utils/DesktopServices.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/OptionReq.h"
#include "controls/PickCode.h"
#include "controls/askoptionsfrm.h"
#include "controls/skctrls.h"
#include "platform/Buttons.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "platform/StringList.h"
#include "record/kanta.h"
#include "record/kouluntiedot.h"
#include "registry/cardeditor/tasoitusfrm.h"
#include "registry/gradescreens/pkpohja.h"
#include "registry/grades/ArvKirjaSiirtoFrm.h"
#include "registry/register/PkRekRuutu.h"
#include "registry/register/RekRuutuPalvelut.h"
#include "registry/search/RekRuutuUtils.h"
#include "session/CliTalk.h"
#include "session/MessageListService.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

// The card editor keeps its card while an operation runs.
struct TPkLukitus {
  THenkEdit* H;
  // A null editor is accepted and both ends then do nothing, so the guard can be set up without
  // testing for a card editor first.
  explicit TPkLukitus(THenkEdit* Edit) : H(Edit) {
    if (H) H->SetEstaVapautus(true);
  }
  // Runs on whichever return ends the enclosing method, so the early returns after the guard need
  // no cleanup of their own.
  ~TPkLukitus() {
    if (H) H->SetEstaVapautus(false);
  }
};

// Takes both line endings and drops empty rows: "a\r\n\r\nb" adds two rows, and an empty text adds
// none.
void PkRivit(const QString& Teksti, TSafeStringList& Lista) {
  for (const QString& r : Teksti.split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts)) Lista.Add(r);
}

}  // namespace

// The shared path of the batch modes. It wraps the selected books, the mode and the options in one
// request, runs it on a worker and shows the messages that came back. UudetKortit is emptied
// first, so a caller never sees cards left from an earlier run.
void TPkRekRuutu::AjaToimeenpano(int32_t Optiot, int32_t Moodi, const QString& Odotusotsikko,
                                 const QString& Listaotsikko, TIntegerArray& UudetKortit, const QByteArray& OptioStr) {
  UudetKortit.clear();
  if (!FForm) return;
  // The selection is read from the form at this point, so callers settle unsaved edits and restore
  // the selection before they call.
  auto pyynto = std::make_unique<TToimeenpanoRequest>(FForm->Valitut(), Moodi, Optiot);
  pyynto->SetOptioStr(OptioStr);
  TSafeStringList viestit;
  bool valmis = false;
  {
    // The inner block ends the wait cursor before the message list opens.
    TCursorScope odota;
    // The request is moved away here, so its results can be reached only through the callback,
    // which copies them into this method's variables.
    valmis = AjaTyoSaikeessa(std::move(pyynto), Odotusotsikko, [&](TCustomSelkarRequest& r) {
      auto& t = static_cast<TToimeenpanoRequest&>(r);
      UudetKortit = t.UudetKortit();
      // The error list may be null, which is why the loop condition tests it on each round before
      // asking for the count.
      for (int i = 0; t.Virheet() && i < t.Virheet()->Count(); ++i) viestit.Add(t.Virheet()->Get(i));
    });
  }
  if (!valmis) return;
  // An empty list title selects the general heading for errors and remarks; Toimeenpane relies on
  // this by passing an empty QString.
  ShowMessageList(Listaotsikko.isEmpty()
                      ? LocText(6093, QStringLiteral("Toimeenpanon virheet ja huomautukset"))
                      : Listaotsikko,
                  &viestit, 100, moNone);
}

// Settles pending edits before a batch job and tells whether the job may go on. Only a save result
// of 0 stops the caller. A missing form or a disabled save button counts as nothing to save.
bool TPkRekRuutu::TallennaEnsin(bool Varoita) {
  if (!FForm || !FForm->Save || !FForm->Save->Enabled()) return true;
  const int32_t tulos = FForm->SaveMuutokset(true);
  if (tulos == 0) return false;
  // With -2 the job still goes on, but with the stored data: the card is read again, and the user
  // is warned only when the caller asked for it.
  if (tulos == -2) {
    FForm->RestoreValitut();
    FForm->ReloadKortti();
    if (Varoita)
      ShowOptionMessage(LocText(6799, QStringLiteral("Tallentamattomat muutokset eivät siirry toimeenpanossa!")),
                        LocText(6800, QStringLiteral("Toimeenpano")), nullptr, 0, false, IDI_WARNING, FForm);
  } else {
    // The job takes its books from the form's selection, so the selection is put back after the
    // save as well.
    FForm->RestoreValitut();
  }
  return true;
}

// Mode -4 opens the removal dialog and returns from its own branch. Mode 1 adds checks of the
// school settings and end dates, and the other modes get the question about behaviour assessment.
// Both of the latter end in the same confirmation and run.
void TPkRekRuutu::Toimeenpane(int32_t Moodi) {
  if (!FForm) return;
  if (!TallennaEnsin(Moodi == 1 || Moodi == 2)) return;
  TIntegerArray uudet;
  // The value -4 is never sent on: the dialog's choice turns it into request mode 4 or 11.
  if (Moodi == -4) {
    auto frm = std::make_unique<TAskOptionFrm>(FForm);
    frm->SetPosition(poOwnerFormCenter);
    frm->SetCaption(LocText(5263, QStringLiteral("Poista lähteneitä opiskelijoita...")));
    frm->SetListCaption(LocText(5221, QStringLiteral("Poista arviointikirjoista")));
    frm->AddListItem(LocText(5220, QStringLiteral("Arkistoidut opiskelijat")), true, false);
    frm->AddListItem(LocText(5219, QStringLiteral("Muiden koulujen opiskelijat")), true, false);
    frm->AddListItem(LocText(5218, QStringLiteral("Arkistoidut ja muiden koulujen opiskelijat")), true, false);
    frm->AddListItem(LocText(5976, QStringLiteral("Valitse opiskelija")), true, false);
    frm->AddOption(LocText(5233, QStringLiteral("Huomioi myös toimeenpannut arvioinkirjat")));
    if (frm->ShowModal() == mrOk) {
      // Bit 0 belongs to the first option added, here the box for including books already
      // executed.
      const bool toimeenpannut = (frm->OptionResult() & 1) != 0;
      // The result is the row's index in the order of the AddListItem calls, so adding or moving a
      // row changes both the test for 3 and the option bits below.
      const int valinta = frm->Result();
      const QString odotus = LocText(5288, QStringLiteral("Poistan..."));
      const QString lista = LocText(5287, QStringLiteral("Poistetut opiskelijat"));
      if (valinta == 3) {
        TLinkPicker valitsin;
        valitsin.Caption = LocText(5976, QStringLiteral("Valitse opiskelija"));
        valitsin.KantaNimi = QStringLiteral("OppHenk");
        valitsin.HakuAakk = QStringLiteral("K2+\" \"+K3+\" (\"+V1+\")");
        if (TPickOne* f = valitsin.PickForm()) CenterForm(f, FForm);
        valitsin.Pick();
        // No student chosen: nothing to remove.
        const int32_t opiskelija = valitsin.PickIndex();
        // Mode 11 carries the student's number in the options argument and uses its sign for the
        // check box: student 120 goes as 120, or as -120 when executed books are included. The
        // test for a positive number keeps the sign free for this.
        if (opiskelija > 0) AjaToimeenpano(toimeenpannut ? -opiskelija : opiskelija, 11, odotus, lista, uudet);
      } else {
        // Rows 0, 1 and 2 become 2, 4 and 6, and the check box adds 1. Row 2, which covers both
        // groups, is thus the sum of the other two, and with the box ticked the value is 7.
        const int32_t optiot = (valinta >= 0 && valinta <= 2 ? 2 * (valinta + 1) : 0) + (toimeenpannut ? 1 : 0);
        AjaToimeenpano(optiot, 4, odotus, lista, uudet);
      }
    }
    frm.reset();
    // The card is read again even when the dialog was cancelled.
    FForm->ReloadKortti();
    return;
  }

  QString kysymys;
  QString otsikko;
  TVuDerovuTalk* talk = SelkarTalk();
  // This copy serves the checks and the question; AjaToimeenpano reads the selection from the form
  // again for the run itself.
  const TIntegerArray valitut = FForm->Valitut();
  if (Moodi == 1) {
    TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
    // Without a session or rights the school index falls back to 0.
    TClientKoulunTiedot koulu(ClientKannat(), o ? o->KouluIdx() : 0);
    const QByteArray siirrettavat = koulu.GetKentta(949);
    // Only a filled field without a single '1' stops the execution: "000" is refused, while "010"
    // and an empty field pass.
    if (!siirrettavat.isEmpty() && !siirrettavat.contains('1')) {
      ShowMessageBox(
          LocText(5292, QStringLiteral("Toimeenpanossa siirrettäviä tietoja ei ole määritelty Koulun tiedot-rekisterissä!")),
          LocText(5291, QStringLiteral("Toimeenpanon asetukset puuttuvat")), MB_OK | MB_ICONWARNING);
      return;
    }
    kysymys = LocText(5426, QStringLiteral("Haluatko toimeenpanna valitut arviointikirjat?"));
    otsikko = LocText(5425, QStringLiteral("Vahvista toimeenpano."));
    // Late end dates only add a line above the question and stop nothing. The search is limited to
    // the selected books, and the number of hits is the count shown.
    if (talk && !valitut.empty()) {
      TPikaHakuOsumat myohaiset;
      talk->HaeHaku(QStringLiteral("pkhenk"),
                    QStringLiteral("K1=%B0% AND ") + KorttinumerotHakuriviksi(valitut) + QStringLiteral(" AND K4>V2+60"),
                    QStringLiteral("V1"), myohaiset);
      if (!myohaiset.empty())
        kysymys = Format(LocText(8792, QStringLiteral("%d arviointikirjan päättymispäivä on yli 60 päivää tulevaisuudessa.")),
                         {static_cast<int>(myohaiset.size())}) +
                  QStringLiteral("\n") + kysymys;
    }
  } else {
    kysymys = LocText(5371, QStringLiteral("Haluatko toimeenpanna valittujen kurssipäiväkirjojen hajautetun "
                                           "käyttäytymisen arvioinnin?"));
    otsikko = LocText(5370, QStringLiteral("Vahvista hajautetun käyttäytymisen toimeenpano."));
  }
  // The curriculum check is made through the open assessment view, and only when one book is
  // selected. Its note is put in front last, so it stands above the end-date warning.
  if (valitut.size() == 1 && FPkPohja && !FPkPohja->KurssiOpseissa(Moodi == 2))
    kysymys = LocText(5231, QStringLiteral("Arviointikirjassa on opiskelijoita, joiden opsista puuttuu toimeenpantava "
                                           "kurssi.")) +
              QStringLiteral("\n") + kysymys;
  // Filled during the run but used only after the reload; while it stays empty, no second window
  // opens.
  QByteArray avattavat;
  if (AskYesNo(kysymys, otsikko, nullptr, 0, false, FForm) >= 0) {
    AjaToimeenpano(0, Moodi, LocText(5424, QStringLiteral("Toimeenpanen...")), QString(), uudet);
    // The offer to open new books comes only when the run returned card numbers; a negative answer
    // leaves the buffer empty.
    if (!uudet.empty() &&
        OptionRequest(LocText(9634, QStringLiteral("Haetaanko toimeenpanossa muodostetut uudet arviointikirjat?")),
                      LocText(9635, QStringLiteral("Haetaanko uudet arviointikirjat?")), nullptr, 0, rqYesNo, false,
                      IDI_QUESTION, FForm) >= 0)
      avattavat = TRekRuutuUtils::GetAvattavatHakuBuffer(
          KorttinumerotHakuriviksi(uudet), LocText(9636, QStringLiteral("Uudet arviointikirjat")), FForm->Aakkostus(),
          0, 0, amHaeMyosArkistosta);
  }
  // The reload is done also when the user declined, and it comes before the new register window is
  // opened on top.
  FForm->ReloadKortti();
  if (!avattavat.isEmpty())
    RekRuutuPalvelut().AvaaRekisteri(FRekNimi, FKanta ? FKanta->RekisteriNimi() : FRekNimi, avattavat, 0);
}

// With fewer than two books selected the open assessment view adds the group itself; from two up
// the work goes to the batch job as mode 7.
void TPkRekRuutu::LisaaRyhmanMukaanClick(TObject*) {
  if (!FForm) return;
  if (FForm->ValLkm() < 2) {
    if (FPkPohja) FPkPohja->LisaaRyhmanMukaan();
    return;
  }
  // A failed save ends the operation before the dialog, since the job works on the selected books
  // and not on edits in the window.
  if (!FForm->Tallenna()) return;
  auto frm = std::make_unique<TAskOptionFrm>(FForm);
  frm->SetPosition(poOwnerFormCenter);
  frm->SetCaption(LocText(5217, QStringLiteral("Lisää opiskelijat arviointikirjoihin")));
  frm->SetHelpText(LocText(5216, QStringLiteral("Toiminto lisää jokaiseen valittuun arviointikirjaan Ryhmä/Luokka "
                                                "-kentän mukaiset opiskelijat.")));
  frm->AddOption(LocText(5215, QStringLiteral("Lisää myös ryhmänohjaaja/luokanvalvoja ja ohjaajat")));
  if (frm->ShowModal() == mrOk) {
    TIntegerArray uudet;
    // The ticked box becomes option 1, and the returned messages are listed under a title for
    // changed books instead of the error heading.
    AjaToimeenpano((frm->OptionResult() & 1) ? 1 : 0, 7, LocText(5214, QStringLiteral("Lisään opiskelijoita")),
                   LocText(5213, QStringLiteral("Muuttuneet arviointikirjat")), uudet);
    FForm->ReloadKortti();
  }
}

// Sends the choices of the selected books to the student register as mode 6. Edits that could not
// be saved are left out without a warning, as TallennaEnsin is called with false.
void TPkRekRuutu::PaivitaValinnatClick(TObject*) {
  if (!TallennaEnsin(false)) return;
  if (AskYesNo(LocText(5257, QStringLiteral("Haluatko siirtää valittujen arviointikirjojen valinnat "
                                            "opiskelijarekisteriin?")),
               LocText(5342, QStringLiteral("Vahvista valintojen päivitys.")), nullptr, 0, false, FForm) < 0)
    return;
  TIntegerArray uudet;
  AjaToimeenpano(0, 6, LocText(5341, QStringLiteral("Siirrän valintoja...")),
                 LocText(5340, QStringLiteral("Valintojen päivitys opiskelijarekisteriin")), uudet);
}

void TPkRekRuutu::PaivitaOpprekisteristaClick(TObject*) {
  if (!FForm || !TallennaEnsin(false)) return;
  // The lock is held over the question, the column picker, the job and the reload, and is lifted
  // at whichever return comes first.
  TPkLukitus lukko(FHenkEdit);
  TStringList laatikot;
  laatikot.Add(LocText(7331, QStringLiteral("Päivitä myös arvostellut")));
  laatikot.Add(LocText(9167, QStringLiteral("Valitse päivitettävät tiedot")));
  const int vastaus = OptionRequest(LocText(5488, QStringLiteral("Päivitetäänkö suoritustiedot opiskelijarekisteristä?")),
                                    LocText(5487, QStringLiteral("Päivitys")), &laatikot, 0, rqYesNo, false,
                                    IDI_QUESTION, FForm);
  // A negative answer is a refusal; otherwise the value holds the boxes as bits, 1 for the first
  // and 2 for the second, so 3 means both were ticked.
  if (vastaus < 0) return;
  QByteArray sarakkeet;
  if (vastaus & 2) {
    // The visible columns go into the picker, and the same list is read back afterwards as the
    // columns to update. Without an assessment view it starts empty.
    TPikaHakuOsumat paivitettavat = FPkPohja ? FPkPohja->VisibleSarakkeetAsNimiLista() : TPikaHakuOsumat();
    auto t = std::make_unique<TSimpleTasoittaja>(FForm);
    t->SetCaption(LocText(9167, QStringLiteral("Valitse päivitettävät tiedot")));
    if (t->Otsikko1) t->Otsikko1->SetCaption(LocText(9168, QStringLiteral("Päivitettävät tiedot")));
    if (t->Otsikko2) t->Otsikko2->SetCaption(LocText(9169, QStringLiteral("Säilytettävät tiedot")));
    t->SetSalliTyhja(false);
    CenterForm(t.get(), FForm);
    // Cancelling the picker cancels the whole update, not just the limiting of columns.
    if (!t->KysySiirrettavat(paivitettavat, false, false, 1, TPikaHakuOsumat())) return;
    for (const TPikaHakuOsuma& s : paivitettavat) sarakkeet += IntToRaw(s.Numero);
  }
  TIntegerArray uudet;
  // The whole answer travels as the options, and the column numbers go separately as raw bytes,
  // which stay empty when the picker was not asked for.
  AjaToimeenpano(vastaus, 10, LocText(7332, QStringLiteral("Päivitän suoritustietoja")),
                 LocText(7333, QStringLiteral("Suoritustietojen päivitys opiskelijarekisteristä")), uudet, sarakkeet);
  FForm->ReloadKortti();
}

// Asks the session for the book's type, so the book need not be the open one. Without a session
// the answer is 0, which the callers treat as an ordinary book; they single out type 7.
int32_t TPkRekRuutu::KirjanTyyppi(int32_t Kirja) {
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return 0;
  return Kirjatyyppi(talk->GetField(QStringLiteral("pkhenk"), Kirja, 30));
}

// Builds the field choices from the card editor's own controls, so the result depends on which of
// them have captions and are enabled at the time of the call.
TPikaHakuOsumat TPkRekRuutu::KopioitavatKentat() const {
  TPikaHakuOsumat kentat;
  if (!FHenkEdit) return kentat;
  // These field numbers are never offered, even when their controls can be edited: 303 is held
  // back, while 306 passes.
  auto suljettu = [](int32_t n) {
    return n == 1 || n == 2 || n == 3 || n == 4 || n == 20 || n == 25 || (n >= 1000 && n <= 1003) || n == 60001 ||
           n == 60006 || (n >= 300 && n <= 305);
  };
  for (TCaptionControl* c : FHenkEdit->CapControls()) {
    if (!c || c->Caption().isEmpty()) continue;
    const QString tyyppi = c->Tyyppi.toLower();
    if (tyyppi == QLatin1String("summa") || tyyppi == QLatin1String("chksumma") || tyyppi == QLatin1String("ohjesumma"))
      continue;
    // A control is dropped only when both tests fail; passing either one is enough.
    if (!c->EnabledCheck(0) && !c->TempEnabled()) continue;
    if (suljettu(c->Kentta())) continue;
    kentat.push_back({c->Kentta(), c->Caption()});
  }
  return kentat;
}

// Asks first and copies last: the save, the question on type 7 books, the dates and the optional
// field picker can each end the operation before the session is called. The copying itself is a
// single call for all selected books.
void TPkRekRuutu::KopioiArvKirjatClick(TObject*) {
  if (!FForm || !FForm->Tallenna()) return;
  const TIntegerArray valitut = FForm->Valitut();
  for (int32_t kirja : valitut) {
    // The first book of type 7 brings up the question, and the break after it keeps the question
    // from repeating for the others.
    if (KirjanTyyppi(kirja) != 7) continue;
    TStringList laatikko;
    laatikko.Add(LocText(10858, QStringLiteral("Olen tekemässä tenttipäiväkirjoja")));
    if (OptionRequest(LocText(10827, QStringLiteral("Vakrista muodostettu arviointikirja kannattaa kopioida vain "
                                                    "tenttipäiväkirjaa varten. Haluatko kopioida arviointikirjat?")),
                      LocText(5464, QStringLiteral("Arviointikirjan kopiointi")), &laatikko, 0, rqYesCancel, true,
                      IDI_QUESTION, FForm) < 0)
      return;
    break;
  }
  // Taken from the live controls before the dialogs open and before ClearRek is called further
  // down.
  const TPikaHakuOsumat kopioitavat = KopioitavatKentat();
  TPkLukitus lukko(FHenkEdit);
  if (valitut.empty()) {
    ShowMessageBox(LocText(5238, QStringLiteral("Valitse kopioitavat arviointikirjat.")),
                   LocText(5237, QStringLiteral("Valitse arviointikirjat.")), MB_OK);
    return;
  }
  std::unique_ptr<TCopyArvKirjatFrm> frm(TKysyPvmOptFrm::Luo<TCopyArvKirjatFrm>(FForm));
  CenterForm(frm.get(), FForm);
  if (frm->ShowModal() != mrOk) return;
  QByteArray tyhjattavat;
  if (frm->ValitseKentat()) {
    // The picker changes the list it is given, so it gets a copy. The list is read back as the
    // fields to be emptied in the copies, not as those to keep.
    TPikaHakuOsumat kentat = kopioitavat;
    auto t = std::make_unique<TSimpleTasoittaja>(FForm);
    t->SetCaption(LocText(7497, QStringLiteral("Valitse kopioitavat kentät")));
    if (t->Otsikko1) t->Otsikko1->SetCaption(LocText(7499, QStringLiteral("Kopioitavat kentät")));
    if (t->Otsikko2) t->Otsikko2->SetCaption(LocText(7498, QStringLiteral("Tyhjättävät kentät")));
    t->SetSalliTyhja(true);
    CenterForm(t.get(), FForm);
    if (!t->KysySiirrettavat(kentat, false, true, 1, TPikaHakuOsumat())) return;
    for (const TPikaHakuOsuma& k : kentat) tyhjattavat += IntToRaw(k.Numero);
  }
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return;
  // The session call fills both numbers by reference.
  int32_t lkm = 0;
  int32_t ensimmainen = 0;
  QString viestit;
  {
    TCursorScope odota;
    // The selected numbers are packed before ClearRek, so clearing the register cannot change what
    // is sent.
    const QByteArray kirjat = FForm->ValitutString();
    FForm->ClearRek();
    viestit = talk->KopioiArviointikirjat(kirjat, tyhjattavat, frm->AlkamisPvm(), frm->PaattymisPvm(), lkm,
                                          ensimmainen, frm->PoistaArkistoidut(), frm->EiKurssiMuutosta(),
                                          frm->PoistaKaikki(), frm->SailytaNimi());
  }
  TSafeStringList rivit;
  PkRivit(viestit, rivit);
  ShowMessageList(LocText(6085, QStringLiteral("Virheitä arviointikirjojen kopioinnissa")), &rivit, 100, moNone);
  if (lkm > 0) {
    ShowMessageBox(Format(LocText(5234, QStringLiteral("Arviointikirjoja kopioitiin %d kpl.")), {lkm}),
                   LocText(5235, QStringLiteral("Arviointikirjojen kopiointi")), MB_OK);
    // Shows the copies by card number: a first copy of 5001 searches for V1>=5001. Without a first
    // number the count is told but no search is made.
    if (ensimmainen > 0) FForm->HaeHaku(QStringLiteral("K1=%B0% AND V1>=") + QString::number(ensimmainen), false);
  }
}

// Opens the student mover for exactly two books. The mover is not modal, so this method returns
// while it is still open, and TasoittajaSulkeutuu later undoes what was set here.
void TPkRekRuutu::TasoitusClick(TObject*) {
  if (!FForm || !FForm->Tallenna()) return;
  const TIntegerArray valitut = FForm->Valitut();
  if (valitut.size() != 2) {
    ShowOptionMessage(LocText(5284, QStringLiteral("Valitse luettelosta kaksi ryhmää, joiden välillä opiskelijoita "
                                                   "siirretään.")),
                      LocText(5283, QStringLiteral("Valitse kaksi arviointikirjaa.")), nullptr, 0, false, IDI_WARNING,
                      FForm);
    return;
  }
  // TPkLukitus would not do here, because the lock has to outlast this method. Any return added
  // before the mover is shown must lift it by hand, as the refusal below does.
  if (FHenkEdit) FHenkEdit->SetEstaVapautus(true);
  if (KirjanTyyppi(valitut[0]) == 7 || KirjanTyyppi(valitut[1]) == 7) {
    if (OptionRequest(LocText(10826, QStringLiteral("Arviointikirjojen opiskelijatietojen muuttaminen Selkarissa ei "
                                                    "päivitä Vakrin ryhmiä. Haluatko jatkaa?")),
                      LocText(5494, QStringLiteral("Opiskelijoiden lisääminen arviointikirjaan")), nullptr, 0, rqYesNo,
                      false, IDI_QUESTION, FForm) < 0) {
      if (FHenkEdit) FHenkEdit->SetEstaVapautus(false);
      return;
    }
  }
  // An existing mover is reused, so its handlers are set only once, at creation.
  if (!FTasoittaja) {
    FTasoittaja = new TPkTasoittaja(FForm);
    FTasoittaja->OnCloseQuery = [this](TObject*, bool& Voi) { Voi = FTasoittaja && FTasoittaja->ConfirmClose(); };
    // caFree leaves the freeing to the closing window itself; the controller only forgets its
    // pointer and must not delete it.
    FTasoittaja->OnClose = [this](TObject*, TCloseAction& Toimi) {
      Toimi = caFree;
      TasoittajaSulkeutuu();
    };
  }
  CenterForm(FTasoittaja, FForm);
  FTasoittaja->Show();
  FTasoittaja->Add(0, valitut[0]);
  FTasoittaja->Add(1, valitut[1]);
  // Disabling the main form keeps the user in the mover, much as a modal window would.
  FForm->SetEnabled(false);
}

// Reverses TasoitusClick: forgets the mover, enables the form and lifts the editor's lock. With no
// mover it returns false and touches nothing, so a repeated call has no effect.
bool TPkRekRuutu::TasoittajaSulkeutuu() {
  if (!FTasoittaja) return false;
  FTasoittaja = nullptr;
  if (FForm) FForm->SetEnabled(true);
  // The view is given the current card again, because the mover may have changed the students of
  // the book it shows.
  if (FPkPohja) FPkPohja->SetIndex(FIndex);
  if (FHenkEdit) FHenkEdit->SetEstaVapautus(false);
  return true;
}
