/*
 * Sets up the editable student grid, with its menu and the columns numbered from 100, and carries
 * out the clearing of course choices. MenuPopup greys the commands by rights and selection each
 * time the menu opens. Clearing asks for confirmation, then sends one request per selected student
 * with the indexes of the courses that student has chosen. It runs in silent mode and reports a
 * refusal once at the end.
 */
#include "vakri/infogrids/VakriMuutRyhCtrlKatalogi.h"
#include "vakri/infogrids/VakriMuutRyhCtrlOppilaat.h"

#include <QtEndian>

#include "Utils/Locale.h"
#include "controls/OptionReq.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "record/kanta.h"
#include "session/SkCliTalk.h"
#include "vakri/infogrids/VakriMuutRyhCtrlSarakkeet.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/views/VakriHost.h"

namespace {

// Four bytes, lowest first, whatever the byte order of the machine: 258 becomes 02 01 00 00.
// Appending such pieces makes the index list sent to the server.
QByteArray OppInt32Le(uint32_t V) {
  QByteArray b(4, '\0');
  qToLittleEndian<uint32_t>(V, b.data());
  return b;
}

}  // namespace

TOppTiedotCtrl::TOppTiedotCtrl(TComponent* AOwner) : TResTiedotCtrl(AOwner) {
  SetSummaRiviMode(srmRiviLkm);
  SetMultiSelect(true);
  OnCheckClick = [this](TObject* Sender) { CheckClick(Sender); };
  // Set before the menus are built; without a connection the registry base is left unset.
  if (SelkarTalk() && ClientKannat()) SetSelkarKanta(ClientKannat()->FindRekByName(QStringLiteral("OppHenk")));
  CreateMenus();
}

void TOppTiedotCtrl::CreateMenus() {
  // As in the teacher grid, the menu starts from TCustomRyhCtrl and the shared items are added in
  // the order wanted.
  TCustomRyhCtrl::CreateMenus();
  LuoPoistaMenu();
  FSiirraRyhmiin = UusiMenu(LocText(9519, QStringLiteral("Siirrä kurssivalinnat ryhmiin")) + QStringLiteral("..."),
                            nullptr);
  FTyhjennaKurssiValinnat = UusiMenu(LocText(3464, QStringLiteral("Tyhjennä kurssivalinnat")),
                                     [this](TObject* S) { TyhjennaValinnat(S); });
  LuoSelkarHakuMenut();
  LuoAvaaSelkarMenut();
  LuoNaytaMenut();
  LuoLaskutunnisteMenu();
  LuoMuutaKorttiNroMenu();
  UusiViiva();
  FPaivitaAjat = UusiMenu(
      LocText(3503, QStringLiteral("Päivien alkamis- ja päättymisajat Selkariin")) + QStringLiteral("..."), nullptr);
  UusiViiva();
  FPoistaValintoja = UusiMenu(
      LocText(8353, QStringLiteral("Poista valintoja Selkarista päivittämällä")) + QStringLiteral("..."), nullptr);
  MainMenu()->OnPopup = [this](TObject* Sender) { MenuPopup(Sender); };
}

void TOppTiedotCtrl::MenuPopup(TObject* Sender) {
  TResTiedotCtrl::MenuPopup(Sender);
  const bool valittu = ValitutOliot()->Count() > 0;
  if (FPaivitaAjat) {
    // Only an item still visible is tested, so one hidden earlier is not brought back by a
    // registry connection.
    if (FPaivitaAjat->Visible()) FPaivitaAjat->SetVisible(SelkarTalk() != nullptr);
    FPaivitaAjat->SetEnabled(VakriOikeus(6));
  }
  if (FTyhjennaKurssiValinnat) FTyhjennaKurssiValinnat->SetEnabled(valittu && VakriOikeus(12));
  // Needs rows in the grid, not a selection, and either of the two rights will do.
  if (FPoistaValintoja) FPoistaValintoja->SetEnabled((VakriOikeus(12) || VakriOikeus(6)) && Oliot()->Count() > 0);
  if (FSiirraRyhmiin) FSiirraRyhmiin->SetEnabled(valittu && VakriOikeus(12));
}

// The numbers of the KP, Tun1 and Tun2 columns added in CreateSarakkeet.
uint8_t TOppTiedotCtrl::LaskutunnisteOsat() { return NaytetytLaskuOsat(196, 181, 182); }

void TOppTiedotCtrl::CreateSarakkeet(const QString& Nakyvat) {
  TResTiedotCtrl::CreateSarakkeet(Nakyvat);
  if (!Koulu()) return;
  SetSarakeString(Koulu()->OppSarStr());
  SetSarakeBase(100);
  SetSortSarake(nullptr);
  SetNimiSarake(nullptr);
  auto picker = [this](TObject* S) { AvaaLaskutunnistePicker(S); };
  // Added first so that, when shown, the school column becomes the sort column.
  if (TRyhSarake* s = LisaaSarake(new TOppKouluNimiSarake, 190, LocText(60, QStringLiteral("Koulu")), 100)) {
    s->SetEditMode(editText);
    s->OnOpenPicker = [this](TObject*) {
      PickEditTieto(LocText(6558, QStringLiteral("Valitse koulu")), QStringLiteral("kouluntiedot"),
                    QStringLiteral("K2"), QString(), 2);
    };
    SetSortSarake(s);
  }
  // Takes the sorting only if the school column did not; with neither shown, no sort column is
  // set.
  if (TRyhSarake* s = LisaaSarake(new TOppLkSarake, 100, LocText(94, QStringLiteral("Lk")), 50))
    if (!SortSarake()) SetSortSarake(s);
  if (TRyhSarake* s = LisaaSarake(new TCaptionSarake, 101, LocText(33, QStringLiteral("Opiskelija")), 150))
    SetNimiSarake(s);
  if (TRyhSarake* s = LisaaSarake(new TSukupuoliSarake, 109, LocText(137, QStringLiteral("Sukupuoli")), 55))
    s->SetEditMode(editValinta);
  struct TInfo {
    TRyhSarake* Sarake;
    int Nro, Teksti;
    const char* Oletus;
    int Leveys;
  };
  // The column objects are created together with the table, before it is known which are shown.
  // From LisaaSarake on, only its return value is used, and that may be null.
  const TInfo infot[] = {
      {new TOppKurssiValKaikkiSarake, 107, 3462, "Kurssivalintoja (ov)", 50},
      {new TOppValKaikkiSarake, 102, 4051, "Valintoja", 50},
      {new TOppValSijoitettuSarake, 103, 3555, "Sijoitettu", 50},
      {new TOppValSijoittamattaSarake, 104, 3554, "Sijoittamatta", 50},
      {new TOppRyhmatSarake, 105, 3567, "Ryhmävalinnat", 150},
      {new TOppValinnatSarake, 106, 3553, "Kurssivalinnat", 100},
  };
  for (const TInfo& i : infot)
    if (TRyhSarake* s = LisaaSarake(i.Sarake, i.Nro, LocText(i.Teksti, QString::fromUtf8(i.Oletus)), i.Leveys))
      s->SetInfoSarake(true);
  struct TLasku {
    TRyhSarake* Sarake;
    int Nro, Teksti;
    const char* Oletus;
    int HintTeksti;
    const char* Hint;
  };
  const TLasku laskut[] = {
      {new TKustannusPaikkaSarake, 196, 2856, "KP", 3423, "Kustannuspaikka"},
      {new TLaskutunniste1Sarake, 181, 6556, "Tun1", 4262, "Laskentatunniste 1"},
      {new TLaskutunniste2Sarake, 182, 6557, "Tun2", 4261, "Laskentatunniste 2"},
  };
  for (const TLasku& l : laskut)
    if (TRyhSarake* s = LisaaSarake(l.Sarake, l.Nro, LocText(l.Teksti, QString::fromUtf8(l.Oletus)), 55,
                                    LocText(l.HintTeksti, QString::fromUtf8(l.Hint)))) {
      // Reached only for a column that was really added; the three share one picker handler.
      s->SetEditMode(editText);
      s->OnOpenPicker = picker;
    }
  LisaaSarake(new TPiilotaHoplossaValintaSarake, 195, LocText(3473, QStringLiteral("Piilota työjärjestys Hoplossa")),
              100);
  if (TRyhSarake* s = LisaaSarake(new TKorttinumeroSarake, 108, LocText(266, QStringLiteral("Korttinumero")), 70,
                                  LocText(3440, QStringLiteral("Opiskelijan rekisterikortin numero"))))
    s->SetInfoSarake(true);
  if (Koulu()->JulkinenICSVienti())
    if (TRyhSarake* s = LisaaSarake(new TICSFileNameSarake, 150, LocText(9321, QStringLiteral("Tiedostonimi (.ics)")),
                                    100, LocText(9324, QStringLiteral("Ajastetun iCalendar viennin tiedostonimi"))))
      s->SetInfoSarake(true);
  if (VakriHostAdminMode()) LisaaIdxSarake(this, Koulu(), 199, false, false, 100);
  CreateSelkarHakuSarakkeet();
}

// Clears the course choices of the selected students. Any answer other than 0, the first choice,
// leaves everything as it was.
void TOppTiedotCtrl::TyhjennaValinnat(TObject*) {
  if (OptionRequest(LocText(3461, QStringLiteral("Haluatko varmasti tyhjentää valittujen opiskelijoiden kurssivalinnat?")),
                    LocText(3501, QStringLiteral("Varmista tyhjennys")), nullptr, 0, rqYesNo, false, 32514,
                    Screen->ActiveForm()) != 0)
    return;
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk || !Koulu()) return;
  // The refusals are told once, after the whole run.
  QByteArray hylatty;
  // A flag of its own, since the reply kept in hylatty could itself be empty.
  bool hylatyt = false;
  // Silent mode must be switched off on each way out, which is why the catch block does so before
  // rethrowing. A return added inside the try would leave it on.
  VakriSetSilentMode(true);
  try {
    TSafeTList* valitut = ValitutOliot();
    for (int i = 0; i < valitut->Count(); ++i) {
      auto* opp = dynamic_cast<TOppilas*>(static_cast<TObject*>(valitut->Items(i)));
      if (!opp) continue;
      TVakriKoulu* k = opp->Koulu() ? opp->Koulu() : Koulu();
      QByteArray kurssit;
      for (int j = 0; j < k->Kurssit()->Count(); ++j) {
        auto* kurssi = static_cast<TKurssi*>(k->Kurssit()->Items(j));
        // Collects each course whose choices include the student. Courses with indexes 3 and 7
        // give eight bytes: 03 00 00 00 07 00 00 00.
        if (kurssi->Valinnat() && kurssi->Valinnat()->IndexOf(opp) >= 0) kurssit += OppInt32Le(kurssi->Idx());
      }
      // A student without choices costs no request.
      if (kurssit.isEmpty()) continue;
      // The request must stay the left operand: it is then sent for every student, while only the
      // first refusal's reply is kept. With the flag tested first, clearing would stop after one
      // refusal.
      if (!talk->ClearKurssinValinnat(Koulu()->KouluId(), kurssit, OppInt32Le(opp->Idx())) && !hylatyt) {
        hylatyt = true;
        hylatty = talk->ViimeisinVastaus();
      }
      // Runs after refused requests too, before the next student's choices are read.
      VakriUpdateNow();
    }
  } catch (...) {
    VakriSetSilentMode(false);
    throw;
  }
  // Ends silent mode before the refusal is told.
  VakriSetSilentMode(false);
  if (hylatyt) {
    VakriUpdateNow();
    IlmoitaHylatty(hylatty);
  }
}
