/*
 * Builds the editable grid of placement types: its menus, its columns and the question asked
 * before types are deleted. The constructor sets the grid's modes and creates the menus, while
 * CreateSarakkeet reads the school's column settings and adds the columns when called. Several
 * columns depend on which features the school has in use, and two follow the settings of a third.
 * On deletion, PoistaValitut has LaskeKaytot go through the school's bars and puts the counts into
 * the question that the base class then handles.
 */
#include "vakri/infogrids/VakriMuutRyhCtrlKatalogi.h"
#include "vakri/infogrids/VakriMuutRyhCtrlSijTyypit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlTALajit.h"

#include "Utils/Locale.h"
#include "platform/Format.h"
#include "platform/Menus.h"
#include "vakri/grid/VakriRyhmittelyCtrlArvot.h"
#include "vakri/grid/VakriRyhmittelyCtrlOliot.h"
#include "vakri/infogrids/VakriMuutRyhCtrlSarakkeet.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriMarkup.h"
#include "vakri/views/VakriHost.h"

namespace {

// Oletus must be a UTF-8 literal, since texts such as "Väri" hold letters outside ASCII that
// fromUtf8 decodes.
QString SijTeksti(int Nro, const char* Oletus) { return LocText(Nro, QString::fromUtf8(Oletus)); }

// The hint's closing line in the reservation colour as a list item.
QString SijHuomio(int Nro, const char* Oletus) {
  QString s;
  AddInfoItem(s, SijTeksti(Nro, Oletus), QString(), QStringLiteral("<color=clMaroon> </color>"));
  return s;
}

}  // namespace

// CreateMenus is virtual, but a call from a constructor runs this class's version even when the
// object is of a derived class. A subclass with menus of its own has to call its version itself.
TSijoitusTyyppiTiedotCtrl::TSijoitusTyyppiTiedotCtrl(TComponent* AOwner) : TVakriTyypitysTiedotCtrl(AOwner) {
  SetMultiSelect(true);
  SetSummaRiviMode(srmRiviLkm);
  OnCheckClick = [this](TObject* Sender) { CheckClick(Sender); };
  CreateMenus();
}

void TSijoitusTyyppiTiedotCtrl::CreateMenus() {
  // Calls the grid root's version directly, so anything the immediate base class does in its own
  // CreateMenus is not run here. The menu items wanted are added one by one below.
  TCustomRyhCtrl::CreateMenus();
  LuoPoistaMenu();
  LuoLaskutunnisteMenu();
  LuoMuutaVariMenu();
  MainMenu()->OnPopup = [this](TObject* Sender) { MenuPopup(Sender); };
}

// The numbers are those of the billing columns in CreateSarakkeet, in the order of parts 1-5: cost
// centre, codes 1-3, account number. Renumbering a column there means changing it here too.
uint8_t TSijoitusTyyppiTiedotCtrl::LaskutunnisteOsat() { return NaytetytLaskuOsat(1396, 1381, 1382, 1383, 1384); }

void TSijoitusTyyppiTiedotCtrl::CreateSarakkeet(const QString& Nakyvat) {
  TVakriTyypitysTiedotCtrl::CreateSarakkeet(Nakyvat);
  TVakriKoulu* k = Koulu();
  // Without a school there are no column settings to read, so the grid is left with what the base
  // class made.
  if (!k) return;
  SetSarakeString(k->SijTypeSarStr());
  SetSarakeBase(1300);
  // Both are cleared first because LisaaSarake can return null. They then stay null when 1301 or
  // 1300 is not added, instead of pointing at a column from an earlier build.
  SetSortSarake(nullptr);
  SetNimiSarake(nullptr);
  const QString vainVaraukset = SijHuomio(11198, "Huomioidaan vain varauksissa");
  const QString vainMuut = SijHuomio(11534, "Huomioidaan vain muissa tehtävissä ja varauksissa");
  const QString rivi = QStringLiteral("\r\n");
  if (TRyhSarake* s = LisaaSarake(new TLyhenneSarake, 1301, SijTeksti(197, "Lyh."), 100)) SetSortSarake(s);
  if (TRyhSarake* s = LisaaSarake(new TCaptionSarake, 1300, SijTeksti(7, "Nimi"), 150)) SetNimiSarake(s);
  if (TRyhSarake* s = LisaaSarake(new TLaskeLaajuusSarake, 1302, SijTeksti(3505, "Huomioi työmäärissä"), 80))
    s->SetEditMode(editCheck);
  // The result is not used, so unlike its neighbours this column gets no edit mode here.
  LisaaSarake(new TLaskeTyomaariinSarake, 1307, SijTeksti(11808, "Kerryttää työmäärää"), 80);
  if (TRyhSarake* s = LisaaSarake(new TSalliPaallekkaisyydetSarake, 1303, SijTeksti(7451, "Salli päällekkäisyydet"), 80,
                                  SijTeksti(7451, "Salli päällekkäisyydet") + rivi + vainMuut))
    s->SetEditMode(editCheck);
  if (TRyhSarake* s = LisaaSarake(new TEstettyHoplossaSarake, 1304, SijTeksti(8597, "Estä Hoplossa"), 80))
    s->SetEditMode(editCheck);
  if (TRyhSarake* s = LisaaSarake(new TPiilotaSijoitusHoplossaValintaSarake, 1305,
                                  SijTeksti(10200, "Piilota sijoitus Hoplossa"), 80))
    s->SetEditMode(editValinta);
  if (TRyhSarake* s = LisaaSarake(new TVariSarake, 1398, SijTeksti(3534, "Väri"), 50)) s->SetEditMode(editVari);
  // The columns are created as the table is initialised, so all five exist before the loop starts,
  // and each must be passed to LisaaSarake exactly once. Picker is false for the account number
  // alone, which is typed in without a picker.
  const struct {
    TRyhSarake* Sarake;
    int Nro, Teksti;
    const char* Oletus;
    int HintTeksti;
    const char* Hint;
    bool Picker;
  } laskut[] = {
      {new TKustannusPaikkaSarake, 1396, 2856, "KP", 3423, "Kustannuspaikka", true},
      {new TLaskutunniste1Sarake, 1381, 6556, "Tun1", 4262, "Laskentatunniste 1", true},
      {new TLaskutunniste2Sarake, 1382, 6557, "Tun2", 4261, "Laskentatunniste 2", true},
      {new TLaskutunniste3Sarake, 1383, 6562, "Tun3", 4260, "Laskentatunniste 3", true},
      {new TTiliNumeroSarake, 1384, 8165, "Tilinro", 8166, "Tilinumero", false},
  };
  for (const auto& l : laskut)
    if (TRyhSarake* s = LisaaSarake(l.Sarake, l.Nro, SijTeksti(l.Teksti, l.Oletus), 40,
                                    SijTeksti(l.HintTeksti, l.Hint) + rivi + vainVaraukset)) {
      s->SetEditMode(editText);
      if (l.Picker) s->OnOpenPicker = [this](TObject* S) { AvaaLaskutunnistePicker(S); };
    }
  if (TRyhSarake* s = LisaaSarake(new TKurssiTyyppiSarake, 1391, SijTeksti(6568, "Tehtävän tyyppi"), 100)) {
    s->SetEditMode(editCombo);
    s->OnOpenPicker = [this](TObject* S) { OpenPicker(S); };
  }
  if (k->IsTALajitToimintoKaytossa())
    if (TRyhSarake* s = LisaaSarake(new TTAlajiSarake, 1390, SijTeksti(10963, "Työaikalaji"), 100)) {
      s->SetEditMode(editCombo);
      s->OnOpenPicker = [this](TObject* S) { OpenPicker(S); };
    }
  if (k->IsTAMoodiSeurantaKaytossa())
    LisaaSarake(new TTAMoodiSarake, 1392, SijTeksti(11523, "Työn luonne"), 75,
                SijTeksti(11523, "Työn luonne") + rivi + vainVaraukset);
  // Columns 1331 and 1332 are created inside this branch, so when the leader is not added they do
  // not come into being either.
  if (TRyhSarake* s = LisaaSarake(new TSalliOpetusSarake, 1330, SijTeksti(11494, "Salli opetuksessa"), 100)) {
    s->SetEditMode(editCheck);
    // The other two follow the leader's visibility and position.
    const struct {
      TRyhSarake* Sarake;
      int Nro, Teksti;
      const char* Oletus;
    } seuraajat[] = {{new TSalliMuuTyoSarake, 1331, 11495, "Salli muissa tehtävissä"},
                     {new TSalliVarausSarake, 1332, 11496, "Salli varauksissa"}};
    for (const auto& f : seuraajat) {
      // These values stand if GetSarInfo leaves them alone, as its result is not checked. A width
      // of 0 then leads to the default width worked out from the title, while a saved width above
      // 0 is scaled.
      int32_t koko = 0, paikka = 100;
      k->GetSarInfo(1330, f.Nro, koko, paikka);
      // AddSarake is called directly for these two, so the number, position, selectability and
      // edit mode are set by hand first.
      f.Sarake->SetNro(f.Nro);
      f.Sarake->SetPaikkaNro(paikka);
      f.Sarake->SetAllowSelect(true);
      f.Sarake->SetEditMode(editCheck);
      const QString otsikko = SijTeksti(f.Teksti, f.Oletus);
      AddSarake(f.Sarake, otsikko, koko > 0 ? ScaleSarakeWidth(koko, 100, 0) : OletusSarakeWidth(otsikko, 100));
    }
  }
  if (VakriHostAdminMode()) LisaaIdxSarake(this, k, 1399, true, true);
}

void TSijoitusTyyppiTiedotCtrl::LaskeKaytot(int& Varauksia, int& Ryhmia) const {
  // Zeroed before the early return, so a caller gets 0 and 0 when there is no school or nothing is
  // selected.
  Varauksia = Ryhmia = 0;
  TVakriKoulu* k = Koulu();
  TSafeTList* valitut = ValitutOliot();
  if (!k || valitut->Count() == 0) return;
  for (int i = 0; i < k->Palkit()->Count(); ++i) {
    auto* p = static_cast<TPalkki*>(VakriOlio(k->Palkit()->Items(i)));
    // Ends as 0, 1 or 2. A bar whose own type is selected and which has three resource data, two
    // of them naming selected types, gives 2: one for itself and one for the data as a whole.
    int n = 0;
    if (TSijoitusTyyppi* t = p->SijoitusTyyppi(nullptr, false); t && valitut->IndexOf(static_cast<TObject*>(t)) >= 0) ++n;
    if (TSafeTList* tiedot = p->PalkinResurssienTiedot())
      for (int j = 0; j < tiedot->Count(); ++j) {
        auto* tieto = static_cast<TPalkinResurssinTieto*>(tiedot->Items(j));
        if (tieto->SijoitusTyyppi() && valitut->IndexOf(static_cast<TObject*>(tieto->SijoitusTyyppi())) >= 0) {
          ++n;
          // Stops at the first match, which keeps the data's share at one however many of them
          // name a selected type.
          break;
        }
      }
    (p->IsVaraus() ? Varauksia : Ryhmia) += n;
  }
}

bool TSijoitusTyyppiTiedotCtrl::PoistaValitut(const QString& Teksti) {
  // A caller's own question goes straight to the base class, and no uses are counted.
  if (!Teksti.isEmpty()) return TVakriTyypitysTiedotCtrl::PoistaValitut(Teksti);
  int varauksia = 0, ryhmia = 0;
  LaskeKaytot(varauksia, ryhmia);
  // Stays empty when the selected types are not used anywhere, and the base class then receives
  // the same empty text as this method did.
  QString kysymys;
  // The line break marks are replaced in the localised template before the numbers go in. The
  // arguments must keep the order reservations, groups, selected types: 2, 1 and 3 read as 2
  // reservations, 1 group and 3 types to delete.
  if (varauksia > 0 || ryhmia > 0)
    kysymys = Format(SijTeksti(3504, "Valittuja tyyppejä on käytetty %d varauksessa ja %d ryhmässä.#13#10#13#10"
                                     "Haluatko varmasti poistaa valitut sijoitustyypit? (%d kpl)")
                         .replace(QLatin1String("#13#10"), QLatin1String("\r\n")),
                     {varauksia, ryhmia, ValitutOliot()->Count()});
  return TVakriTyypitysTiedotCtrl::PoistaValitut(kysymys);
}
