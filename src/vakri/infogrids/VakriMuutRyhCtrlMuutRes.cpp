/*
 * Sets up the editable grid of other resources: the constructor binds it to its registry and
 * builds the shared resource menus, and CreateSarakkeet later adds the columns for the current
 * school. Columns are added one by one, and each result is tested before use because LisaaSarake
 * can return null. The cost columns share one small table, and their numbers must agree with those
 * in LaskutunnisteOsat.
 */
#include "vakri/infogrids/VakriMuutRyhCtrlKatalogi.h"
#include "vakri/infogrids/VakriMuutRyhCtrlMuutRes.h"

#include "Utils/Locale.h"
#include "platform/Menus.h"
#include "record/kanta.h"
#include "session/SkCliTalk.h"
#include "vakri/grid/VakriRyhmittelyCtrlOliot.h"
#include "vakri/infogrids/VakriMuutRyhCtrlSarakkeet.h"
#include "vakri/infogrids/VakriMuutRyhCtrlTilat.h"
#include "vakri/model/VakriBase.h"
#include "vakri/views/VakriHost.h"

namespace {

QString MuutResTeksti(int Nro, const char* Oletus) { return LocText(Nro, QString::fromUtf8(Oletus)); }

}  // namespace

TMuutResCtrl::TMuutResCtrl(TComponent* AOwner) : TPerusResTiedotCtrl(AOwner) {
  AlustaResGrid(QStringLiteral("kalusto"));
  // Runs this class's version even if a subclass overrides it, since the object is still under
  // construction.
  CreateMenus();
}

void TMuutResCtrl::CreateMenus() { LuoResMenut(); }

// The numbers of the three cost columns in the table of CreateSarakkeet; change both together.
uint8_t TMuutResCtrl::LaskutunnisteOsat() { return NaytetytLaskuOsat(596, 581, 582); }

void TMuutResCtrl::CreateSarakkeet(const QString& Nakyvat) {
  TPerusResTiedotCtrl::CreateSarakkeet(Nakyvat);
  TVakriKoulu* k = Koulu();
  // Without a school there is neither a layout to read nor a switch to ask, so what the base class
  // did stands.
  if (!k) return;
  SetSarakeString(k->ResSarStr());
  SetSarakeBase(500);
  // Cleared before the new columns exist, then set from whatever LisaaSarake returns, which may be
  // null.
  SetSortSarake(nullptr);
  SetNimiSarake(nullptr);
  SetSortSarake(LisaaSarake(new TLyhenneSarake, 500, MuutResTeksti(197, "Lyh."), 50));
  SetNimiSarake(LisaaSarake(new TCaptionSarake, 501, MuutResTeksti(7, "Nimi"), 150));
  if (TRyhSarake* s = LisaaSarake(new TResKuvausSarake, 504, MuutResTeksti(104, "Kuvaus"), 100))
    s->SetEditMode(editText);
  if (TRyhSarake* s =
          LisaaSarake(new TResurssinToteutunutTuntimaaraSarake, 503, MuutResTeksti(3422, "Tot. tuntimäärä"), 80))
    s->SetInfoSarake(true);
  // Holds just what differs between the cost columns; the width of 40, the text editing and the
  // picker are the same for the three and are set in the loop.
  const struct {
    TRyhSarake* Sarake;
    int Nro, Teksti;
    const char* Oletus;
    int HintTeksti;
    const char* Hint;
  } laskut[] = {
      {new TKustannusPaikkaSarake, 596, 2856, "KP", 3423, "Kustannuspaikka"},
      {new TLaskutunniste1Sarake, 581, 6556, "Tun1", 4262, "Laskentatunniste 1"},
      {new TLaskutunniste2Sarake, 582, 6557, "Tun2", 4261, "Laskentatunniste 2"},
  };
  for (const auto& l : laskut)
    if (TRyhSarake* s = LisaaSarake(l.Sarake, l.Nro, MuutResTeksti(l.Teksti, l.Oletus), 40,
                                    MuutResTeksti(l.HintTeksti, l.Hint))) {
      s->SetEditMode(editText);
      // The picker gets the column that opened it as its sender, so one handler serves the three
      // columns.
      s->OnOpenPicker = [this](TObject* S) { AvaaLaskutunnistePicker(S); };
    }
  LisaaSarake(new TPiilotaHoplossaValintaSarake, 595, MuutResTeksti(3473, "Piilota työjärjestys Hoplossa"), 100);
  if (TRyhSarake* s = LisaaSarake(new TEstettyHoplossaSarake, 507, MuutResTeksti(8597, "Estä Hoplossa"), 80))
    s->SetEditMode(editCheck);
  LisaaSarake(new TTunnisteSarake, 597, MuutResTeksti(195, "Tunnistetieto"), 150);
  if (TRyhSarake* s = LisaaSarake(new TVariSarake, 598, MuutResTeksti(3534, "Väri"), 40)) s->SetEditMode(editVari);
  if (TRyhSarake* s = LisaaSarake(new TKorttinumeroSarake, 502, MuutResTeksti(266, "Korttinumero"), 70,
                                  MuutResTeksti(3438, "Muun resurssin rekisterikortin numero")))
    s->SetInfoSarake(true);
  // The file name column exists only for schools with the public calendar export switched on, so a
  // change of that setting shows after the columns are rebuilt.
  if (k->JulkinenICSVienti())
    if (TRyhSarake* s = LisaaSarake(new TICSFileNameSarake, 550, MuutResTeksti(9321, "Tiedostonimi (.ics)"), 100,
                                    MuutResTeksti(9324, "Ajastetun iCalendar viennin tiedostonimi")))
      s->SetInfoSarake(true);
  if (VakriHostAdminMode()) LisaaIdxSarake(this, k, 599, false);
  CreateSelkarHakuSarakkeet();
}
