/*
 * Sets up the editable teacher grid: its menu, the state of the menu items for the current
 * selection and rights, and the columns numbered from 300. The constructor looks up the registry
 * bases before it builds the menu, and MenuPopup hides the workload items while FTyomaaraKanta is
 * null. The columns come from one table of factories, and the name and sort columns are picked out
 * as its rows are added. The workload command goes from selected teachers to registry card
 * numbers, then to the workload cards found for them, and opens those.
 */
#include "vakri/infogrids/VakriMuutRyhCtrlOpettajat.h"

#include "Utils/Locale.h"
#include "controls/OptionReq.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "record/kanta.h"
#include "record/kentat.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "vakri/grid/VakriRyhmittelyCtrlArvot.h"
#include "vakri/grid/VakriRyhmittelyCtrlOliot.h"
#include "vakri/grid/VakriRyhmittelyCtrlTyomaarat.h"
#include "vakri/infogrids/VakriMuutRyhCtrlKatalogi.h"
#include "vakri/infogrids/VakriMuutRyhCtrlSarakkeet.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/views/VakriHost.h"
#include "vakri/views/VakriSelkarTunnistus.h"
#include "vakri/views/VakriZuzoderuzidRajaus.h"

namespace {

TOpettaja* OptValittu(TSafeTList* Lista, int I) {
  return dynamic_cast<TOpettaja*>(static_cast<TObject*>(Lista->Items(I)));
}

}  // namespace

TOptTiedotCtrl::TOptTiedotCtrl(TComponent* AOwner) : TPerusResTiedotCtrl(AOwner) {
  SetMultiSelect(true);
  SetShowSummat(true);
  SetSummaRiviMode(srmRiviLkm);
  OnCheckClick = [this](TObject* Sender) { CheckClick(Sender); };
  // Without a registry connection both bases stay unset, and the later commands test for that.
  if (SelkarTalk() && ClientKannat()) {
    SetSelkarKanta(ClientKannat()->FindRekByName(QStringLiteral("OptHenk")));
    FTyomaaraKanta = ClientKannat()->FindRekByName(QStringLiteral("opttyomaarat"));
  }
  // The open lessons, attendance and work-time-type windows follow the clicked teacher.
  OnClick = [this](TObject* Sender) { PaivitaLapsiIkkunat(Sender); };
  // Called from a constructor, this runs the version of this class even when a derived class
  // overrides it.
  CreateMenus();
}

// The three numbers are those of the KP, Tun1 and Tun2 columns in CreateSarakkeet; they must
// change together.
uint8_t TOptTiedotCtrl::LaskutunnisteOsat() { return NaytetytLaskuOsat(396, 381, 382); }

// ---- menus

void TOptTiedotCtrl::CreateMenus() {
  // Starts from the menu of TCustomRyhCtrl rather than the nearer base's, because the shared items
  // are added one by one here. The order of the calls gives the order of the menu.
  TCustomRyhCtrl::CreateMenus();
  LuoPoistaMenu();
  LuoSelkarHakuMenut();
  // The registry is tested while the menu is being built, so FAvaaTyomaaraRek stays null without a
  // connection and MenuPopup has to check it.
  if (SelkarTalk()) {
    LuoAvaaSelkarMenut(LocText(3538, QStringLiteral("Avaa Selkarissa")) + QStringLiteral("..."));
    // Right under the open-in-registry item: the base's closing separator goes.
    TMenuItem* juuri = MainMenu()->Items();
    // The caption test keeps a real command from being deleted should the menu not end in a
    // separator.
    if (juuri->Count() > 0 && juuri->Items(juuri->Count() - 1)->Caption() == QLatin1String("-"))
      delete juuri->Items(juuri->Count() - 1);
    FAvaaTyomaaraRek = UusiMenu(LocText(10201, QStringLiteral("Avaa työmäärät Selkarissa")) + QStringLiteral("..."),
                                [this](TObject* S) { AvaaTyomaaraRekClick(S); });
  }
  LuoNaytaMenut();
  FAvaaTALajit = UusiMenu(LocText(10995, QStringLiteral("Näytä valitun työaikalajit")) + QStringLiteral("..."),
                          [this](TObject* S) { TALajitClick(S); });
  FAvaaTALajit->SetShortCut(ShortCut('T', TShiftState{ssCtrl}));
  UusiViiva();
  LuoLaskutunnisteMenu();
  LuoMuutaKorttiNroMenu();
  LuoLisaaMuutaTyotaMenu();
  // Created without a handler; the item can be reached through LisaaTALaji(), and likewise the
  // next one through TunnitSelkarseen().
  FLisaaTALaji =
      UusiMenu(LocText(10996, QStringLiteral("Lisää opettajalle työaikalajeja")) + QStringLiteral("..."), nullptr);
  UusiViiva();
  FTunnitSelkarseen =
      UusiMenu(LocText(10202, QStringLiteral("Opettajien työmäärät Selkariin")) + QStringLiteral("..."), nullptr);
  UusiViiva();
  LuoMuutaVariMenu();
  MainMenu()->OnPopup = [this](TObject* Sender) { MenuPopup(Sender); };
}

void TOptTiedotCtrl::MenuPopup(TObject* Sender) {
  // The base call comes first because the conditions below include the item's present Visible.
  // They can only narrow what it left: an item hidden by then stays hidden.
  TResTiedotCtrl::MenuPopup(Sender);
  TSafeTList* valitut = ValitutOliot();
  const int n = valitut->Count();
  TVuDerovuTalk* selkar = SelkarTalk();
  // Beyond the rights to open the base, the selection must yield a non-empty card number string,
  // so teachers without any card number do not bring the item up.
  if (FAvaaTyomaaraRek)
    FAvaaTyomaaraRek->SetVisible(FAvaaTyomaaraRek->Visible() && selkar && FTyomaaraKanta && selkar->Oikeudet() &&
                                 selkar->Oikeudet()->KannanAvausSallittu(FTyomaaraKanta->Nimi()) && n > 0 &&
                                 !SelkarKorttiNroStr(valitut, false).isEmpty());
  // Either of the two rights is enough to show the item; an empty selection only greys it.
  FTunnitSelkarseen->SetVisible(FTunnitSelkarseen->Visible() && selkar && FTyomaaraKanta &&
                                (VakriOikeus(24) || VakriOikeus(25)));
  FTunnitSelkarseen->SetEnabled(n > 0);
  // False also when no school is set, which is what keeps the Koulu() calls in the next condition
  // from running on null.
  const bool talajit = Koulu() && Koulu()->IsTALajitToimintoKaytossa();
  FAvaaTALajit->SetVisible(FAvaaTALajit->Visible() && talajit &&
                           (Koulu()->GetSarInfo(1900) || Koulu()->GetSarInfo(1901)));
  // Null unless exactly one row is selected, so with two teachers the command is greyed even if
  // both have work-time types.
  TOpettaja* yksi = n == 1 ? OptValittu(valitut, 0) : nullptr;
  FAvaaTALajit->SetEnabled(yksi && yksi->TALajit()->Count() > 0);
  FLisaaTALaji->SetVisible(FLisaaTALaji->Visible() && talajit);
  FLisaaTALaji->SetEnabled(n > 0);
}

// ---- commands

QString TOptTiedotCtrl::TyomaaraHakuRivi(const std::vector<int32_t>& Numerot) {
  // Numbers 12 and 34 give "K1=%B0% AND (K3^V1=12 OR K3^V1=34)". An empty list would leave empty
  // parentheses, so the caller must stop before that.
  QStringList osat;
  for (int32_t n : Numerot) osat << QStringLiteral("K3^V1=") + QString::number(n);
  return QStringLiteral("K1=%B0% AND (") + osat.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// Ends silently when there is no base, no recognised teacher or no card number; only a search
// without hits is told to the user.
void TOptTiedotCtrl::AvaaTyomaaraRekClick(TObject*) {
  TVuDerovuTalk* selkar = SelkarTalk();
  if (!FTyomaaraKanta || !selkar) return;
  // Falls back to the same base name that the constructor looks up.
  const QString opeKanta = SelkarKanta() ? SelkarKanta()->Nimi() : QStringLiteral("OptHenk");
  // The returned list is owned here and freed on every exit; it may be null.
  std::unique_ptr<TSafeTList> tunnistetut(TunnistaSelkarsessa(opeKanta, ValitutOliot(), true));
  if (!tunnistetut || tunnistetut->Count() == 0) return;
  std::vector<int32_t> numerot;
  for (int i = 0; i < tunnistetut->Count(); ++i)
    if (auto* r = dynamic_cast<TResurssi*>(static_cast<TObject*>(tunnistetut->Items(i))))
      numerot.push_back(r->SelkarKorttiNro());
  if (numerot.empty()) return;
  TPikaHakuOsumat osumat;
  // The search fills osumat with cards of the workload base. Their Numero values, not the
  // teachers' card numbers, are what gets opened below.
  selkar->HaeKenttaHaku(FTyomaaraKanta->Nimi(), TyomaaraHakuRivi(numerot), QStringLiteral("V1"), osumat);
  if (osumat.empty()) {
    ShowOptionMessage(LocText(10994, QStringLiteral("Valituille opettajille ei löytynyt yhtään korttia Opettajien "
                                                    "työmäärät -rekisteristä.")),
                      LocText(10201, QStringLiteral("Avaa työmäärät Selkarissa")), nullptr, 0, false, 32515,
                      Screen->ActiveForm());
    return;
  }
  // Hits 5 and 9 become "5,9".
  QStringList nrot;
  for (const TPikaHakuOsuma& o : osumat) nrot << QString::number(o.Numero);
  AvaaSelkarsessa(FTyomaaraKanta, nrot.join(QLatin1Char(',')));
}

// ---- columns

namespace {

// Wraps a column class that takes a workload mode into a factory. The mode is captured by value,
// so the factory stays valid after this returns, and no column exists until it is called.
template <typename T>
std::function<TRyhSarake*()> OptTyomaara(TTuntimaaraMoodi M) {
  return [M] { return new T(M); };
}

}  // namespace

void TOptTiedotCtrl::CreateSarakkeet(const QString& Nakyvat) {
  TResTiedotCtrl::CreateSarakkeet(Nakyvat);
  TVakriKoulu* k = Koulu();
  // Without a school only what the base call created remains.
  if (!k) return;
  // The school's layout string and the number base are set before the first column is added; 300
  // matches the numbering of the table below.
  SetSarakeString(k->OpeSarStr());
  SetSarakeBase(300);
  SetSortSarake(nullptr);
  SetNimiSarake(nullptr);
  // An empty factory, used for row 350 when the school has no public iCalendar export. Calling an
  // empty std::function throws, so it has to be tested first.
  const std::function<TRyhSarake*()> puuttuu;
  // A row holds the column number, factory, caption text id and default, hint text id and default
  // (0 and nullptr for none), width, edit mode and flags. One workload class serves three columns
  // through its mode: the target class is 303 for all work, 307 for teaching and 304 for other
  // work. Of these 307 is not editable, as its hint gives it as total minus other work.
  const TSarakeRivi rivit[] = {
      {300, SarakeRiviUusi<TLyhenneSarake>(), 197, "Lyh.", 0, nullptr, 50, editNone, 0},
      {301, SarakeRiviUusi<TCaptionSarake>(), 8, "Opettaja", 0, nullptr, 150, editNone, 0},
      {318, SarakeRiviUusi<TOpeVirkaNimiSarake>(), 9322, "Virka/toimi", 0, nullptr, 100, editText, 0},
      {313, SarakeRiviUusi<TResKuvausSarake>(), 89, "Selite", 0, nullptr, 100, editText, 0},
      {302, SarakeRiviUusi<TTuntiOpettajaSarake>(), 3484, "Tuntiopettaja", 0, nullptr, 50, editNone, 0},
      {314, SarakeRiviUusi<TTyosuhdeSarake>(), 8859, "Työsuhde", 0, nullptr, 100, editValinta, 0},
      // The workload columns are 80 wide as designed, narrower than most of
      // their captions: the header clips a caption on its one line and shows
      // it whole as the hint.
      {303, OptTyomaara<TOpeTyoMaaraTavoiteSarake>(tmmKaikki), 3483, "Kokonaistyöaika", 0, nullptr, 80, editText, 0},
      {305, OptTyomaara<TOpeTyoMaaraToteutunutSarake>(tmmKaikki), 3481, "Suunn. kokonaistyöaika", 0, nullptr, 80,
       editNone, srlInfo},
      {309, OptTyomaara<TOpeTyomaaraVajausSarake>(tmmKaikki), 3459, "Vaje/ylitys, kokonaistyöaika", 0, nullptr, 80,
       editNone, srlInfo},
      {307, OptTyomaara<TOpeTyoMaaraTavoiteSarake>(tmmOpetus), 3472, "Opetusta", 3460,
       "Opetusta = kokonaistyöaika - muuta työtä", 80, editNone, srlInfo},
      {308, OptTyomaara<TOpeTyoMaaraToteutunutSarake>(tmmOpetus), 3471, "Suunn. opetus", 0, nullptr, 80, editNone,
       srlInfo},
      {310, OptTyomaara<TOpeTyomaaraVajausSarake>(tmmOpetus), 3458, "Vaje/ylitys, opetus", 0, nullptr, 80, editNone,
       srlInfo},
      {304, OptTyomaara<TOpeTyoMaaraTavoiteSarake>(tmmMuuTyo), 3482, "Muuta työtä", 0, nullptr, 80, editText, 0},
      {306, OptTyomaara<TOpeTyoMaaraToteutunutSarake>(tmmMuuTyo), 3480, "Suunn. muu työ", 0, nullptr, 80, editNone,
       srlInfo},
      {311, OptTyomaara<TOpeTyomaaraVajausSarake>(tmmMuuTyo), 3457, "Vaje/ylitys, muu työ", 0, nullptr, 80, editNone,
       srlInfo},
      {396, SarakeRiviUusi<TKustannusPaikkaSarake>(), 2856, "KP", 3423, "Kustannuspaikka", 40, editText, srlLaskuPicker},
      {381, SarakeRiviUusi<TLaskutunniste1Sarake>(), 6556, "Tun1", 4262, "Laskentatunniste 1", 40, editText, srlLaskuPicker},
      {382, SarakeRiviUusi<TLaskutunniste2Sarake>(), 6557, "Tun2", 4261, "Laskentatunniste 2", 40, editText, srlLaskuPicker},
      {315, SarakeRiviUusi<TOpeOpetustyoViikotSarake>(), 8178, "Opetustyöviikot", 0, nullptr, 60, editText, 0},
      {316, SarakeRiviUusi<TTyosuhdeAlkSarake>(), 8866, "Työsuhde alkaa", 0, nullptr, 80, editText, srlPvm},
      {317, SarakeRiviUusi<TTyosuhdeLopSarake>(), 8867, "Työsuhde loppuu", 0, nullptr, 80, editText, srlPvm},
      {320, SarakeRiviUusi<TTASHuomautusSarake>(), 11194, "TAS-huomautus", 0, nullptr, 200, editNone, 0},
      {319, SarakeRiviUusi<TEsimiesSarake>(), 10199, "Esimies", 0, nullptr, 100, editText, 0},
      {321, SarakeRiviUusi<TDefaultHuoneSarake>(), 127, "Opetustila", 12447, "Opettajan opetustila oletuksena", 100, editCombo, srlPicker},
      {322, SarakeRiviUusi<TDefaultMuutResurssitSarake>(), 40, "Muut resurssit", 12451, "Opettajan muut resurssit oletuksena", 100, editCombo, srlPicker},
      {398, SarakeRiviUusi<TVariSarake>(), 3534, "Väri", 0, nullptr, 40, editVari, 0},
      {395, SarakeRiviUusi<TPiilotaHoplossaValintaSarake>(), 3473, "Piilota työjärjestys Hoplossa", 0, nullptr, 100,
       editNone, 0},
      {312, SarakeRiviUusi<TKorttinumeroSarake>(), 266, "Korttinumero", 3439, "Opettajan rekisterikortin numero", 70, editNone,
       srlInfo},
      {350, k->JulkinenICSVienti() ? SarakeRiviUusi<TICSFileNameSarake>() : puuttuu, 9321, "Tiedostonimi (.ics)", 9324,
       "Ajastetun iCalendar viennin tiedostonimi", 100, editNone, srlInfo},
  };
  // These stay null when their column is not added, so the code after the table must accept null.
  TRyhSarake* lyhenne = nullptr;
  TRyhSarake* nimi = nullptr;
  LisaaSarakeRivit(
      this, rivit, std::size(rivit),
      [this](TRyhSarake* S, int Nro, const QString& C, int L, const QString& H) { return LisaaSarake(S, Nro, C, L, H); },
      [&](const TSarakeRivi& R, TRyhSarake* S) {
        // Matched by column number rather than table position, so rows can be reordered freely.
        if (R.Nro == 300) lyhenne = S;
        if (R.Nro == 301) nimi = S;
      });
  SetNimiSarake(nimi);
  // Sorts by name or by abbreviation as the school has chosen. If that column was not added there
  // is no sort column; the other is not used instead.
  SetSortSarake(k->SortResCaptionsByName() ? nimi : lyhenne);
  if (VakriHostAdminMode()) LisaaIdxSarake(this, k, 399, false);
  CreateSelkarHakuSarakkeet();
}
