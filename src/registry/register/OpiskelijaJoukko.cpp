// The student-set dialog shared by the national-service transfers.
#include "registry/register/OpiskelijaJoukko.h"

#include "Utils/Locale.h"
#include "controls/FormUtil.h"
#include "controls/askoptionsfrm.h"
#include "record/kentat.h"
#include "registry/register/RekRuutu.h"
#include "session/SkCliTalk.h"

// The order in which entries are added is a contract with ValitutOpiskelijat, which reads the
// first list's result as 0, 1 or 2 and the second list's 0 as production. Inserting or moving an
// entry here means changing the switch there too. Ikkuna may be null.
std::unique_ptr<TAskOptionFrm> LuoOpiskelijaJoukkoDialogi(const TOpiskelijaJoukko& Joukko, TCustomRekRuutu* Ikkuna,
                                                          bool TestiKanta) {
  auto dlg = std::make_unique<TAskOptionFrm>(Ikkuna);
  dlg->SetEnableDblClick(false);
  dlg->SetCaption(Joukko.Otsikko.isEmpty() ? LocText(4760, QStringLiteral("Siirrettävät opiskelijat")) : Joukko.Otsikko);
  dlg->SetListCaption(LocText(8936, QStringLiteral("Valitse tiedonsiirrossa huomioivat opiskelijat")));
  // A null window counts as one with no rows and no selection, so neither of the first two entries
  // gets a true flag.
  const bool rivit = Ikkuna && !Ikkuna->NimiLista().Rivit.empty();
  const bool valitut = Ikkuna && !Ikkuna->Valitut().empty();
  dlg->AddListItem(LocText(4630, QStringLiteral("Rekisteriruutuun haetut opiskelijat")), rivit, false);
  dlg->AddListItem(LocText(2787, QStringLiteral("Valitut opiskelijat")), valitut, valitut);
  if (Joukko.LajinPerusteella) dlg->AddListItem(LocText(8935, QStringLiteral("Opiskelijalajin perusteella")), true, false);
  dlg->SetSecondaryListCaption(Joukko.Ehoks ? LocText(12763, QStringLiteral("eHOKS-ympäristö"))
                                            : LocText(12163, QStringLiteral("KOSKI-ympäristö")));
  if (Joukko.Lukeminen) {
    // On a test database the flags turn to the second entry: the production row gets false twice
    // and the test row true twice.
    dlg->AddSecondaryListItem(LocText(31464, QStringLiteral("Siirrä tuotantoympäristöstä")), !TestiKanta, false);
    dlg->AddSecondaryListItem(LocText(31465, QStringLiteral("Siirrä testiympäristöstä")), true, TestiKanta);
  } else {
    dlg->AddSecondaryListItem(LocText(12026, QStringLiteral("Siirrä tuotantoympäristöön")), !TestiKanta, false);
    dlg->AddSecondaryListItem(LocText(12162, QStringLiteral("Siirrä testiympäristöön")), true, TestiKanta);
  }
  const QString palvelu =
      Joukko.Ehoks ? LocText(12737, QStringLiteral("eHOKS")) : LocText(11381, QStringLiteral("KOSKI"));
  const QString ohje =
      Joukko.Lukeminen
          ? LocText(31466, QStringLiteral("-testiympäristöstä ei ole sallittu siirtää tietoja tuotantodataan.")) +
                QLatin1Char(' ') +
                LocText(31467, QStringLiteral("Tästä syystä testiympäristöstä siirretään vain opiskelijat, joiden "
                                              "opiskelijalajille on rastittu \"Testiopiskelija\"."))
          : LocText(27304, QStringLiteral("-testiympäristöön ei ole sallittu siirtää tuotantodataa.")) + QLatin1Char(' ') +
                LocText(27305, QStringLiteral("Tästä syystä testiympäristöön siirretään vain ne opiskelijat, joiden "
                                              "opiskelijalajille on rastittu \"Testiopiskelija\"."));
  // The guidance starts with a hyphen and no space because the service name is joined to it here,
  // giving "KOSKI-testiympäristöön ei ole sallittu ...".
  dlg->SetHelpText(palvelu + ohje);
  dlg->SetHelpDirection(bdTop);
  if (Ikkuna) CenterForm(dlg.get(), Ikkuna);
  return dlg;
}

TIntegerArray ValitutOpiskelijat(TAskOptionFrm& Dialogi, const TOpiskelijaJoukko& Joukko, TCustomRekRuutu* Ikkuna,
                                 bool TestiKanta, bool& Tuotanto) {
  // Set before the switch, so the caller gets a value even when no students come back. A second
  // result of 0 on a test database still gives false.
  Tuotanto = Dialogi.SecondaryResult() == 0 && !TestiKanta;
  TIntegerArray opiskelijat;
  switch (Dialogi.Result()) {
    case 0:
      if (Ikkuna)
        for (const TNimiListaRivi& r : Ikkuna->NimiLista().Rivit) opiskelijat.push_back(r.Numero);
      break;
    case 1:
      if (Ikkuna) opiskelijat = Ikkuna->Valitut();
      break;
    case 2:
      // The student-kind entry ignores the window and takes the card numbers that Joukko.HakuRivi
      // finds in OppHenk. Without a server connection the result is empty, which a caller cannot
      // tell from a search with no hits.
      if (TVuDerovuTalk* talk = SelkarTalk()) {
        TPikaHakuOsumat osumat;
        talk->HaeHaku(QStringLiteral("OppHenk"), Joukko.HakuRivi, QStringLiteral("#V1"), osumat);
        for (const TPikaHakuOsuma& o : osumat) opiskelijat.push_back(o.Numero);
      }
      break;
    default:
      break;
  }
  return opiskelijat;
}
