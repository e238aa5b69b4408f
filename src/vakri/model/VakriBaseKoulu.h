// The school, the database of loaded schools and the unit's helpers that
// belong to neither.
#pragma once

#include <atomic>

#include "vakri/model/VakriBaseJaksot.h"
#include "vakri/model/VakriBaseOlio.h"
#include "vakri/model/VakriBasePalkit.h"
#include "vakri/model/VakriBaseRuudukot.h"
#include "vakri/model/VakriListCache.h"
#include "vakri/model/VakriTuntimaara.h"
#include "vakri/model/VakriVersionControl.h"

// ===========================================================================
// School
// ===========================================================================

// One lesson of a period's lesson scheme: when a tray bar is taught, where
// its chain is placed or at its rotating-lesson position.
class TTuntikaavioTunti : public TObject {
 public:
  int32_t Paiva = 0;  // weekday 1-7
  int32_t Alkaa = 0;
  int32_t Loppuu = 0;
  QString JohtoNumero;  // the tray bar's number or the position's name
  uint32_t OrigPalkkiIdx = 0;
  uint32_t PositioIdx = 0;  // 0 for a placed lesson
};

class TVakriKoulu : public TVakriBaseClass {
 public:
  TVakriKoulu();
  ~TVakriKoulu() override;

  // --- identity and file ---
  uint32_t KouluId() const { return FKouluId; }
  void SetKouluId(uint32_t value) { FKouluId = value; }
  const QByteArray& UniqueId() const { return FUniqueId; }
  void SetUniqueId(const QByteArray& value);
  const QString& HoploTunnus() const { return FHoploTunnus; }
  const TVakriFileVersion& Version() const { return FVersion; }
  void SetVersion(const TVakriFileVersion& value) { FVersion = value; }
  const QString& Tiedosto() const { return FTiedosto; }
  void SetTiedosto(const QString& value) { FTiedosto = value; }
  const QString& SrvFileName() const { return FSrvFileName; }
  void SetSrvFileName(const QString& value) { FSrvFileName = value; }
  int32_t AsiakasNro() const { return FAsiakasNro; }
  void SetAsiakasNro(int32_t value) { FAsiakasNro = value; }
  const QString& Kuvaus() const { return FKuvaus; }
  void SetKuvaus(const QString& value) { FKuvaus = value; }
  const QString& Lisatiedot() const { return FLisatiedot; }
  void SetLisatiedot(const QString& value) { FLisatiedot = value; }
  bool Update() const { return FUpdate; }
  void SetUpdate(bool value) { FUpdate = value; }
  TKouluActiveStatus ActiveStatus() const { return FActiveStatus.load(); }
  void SetActiveStatus(TKouluActiveStatus value) { FActiveStatus = value; }
  bool Active() const { return FActiveStatus.load() == asActive; }
  TDateTime LastVarmariPvm() const { return FLastVarmariPvm; }
  void SetLastVarmariPvm(TDateTime value) { FLastVarmariPvm = value; }
  const TConvertParams& ConvertParams() const { return FConvertParams; }
  void SetConvertParams(const TConvertParams& value) { FConvertParams = value; }
  const QByteArray& FilePassword() const { return FFilePassword; }
  void SetFilePassword(const QByteArray& value) { FFilePassword = value; }
  bool AskFilePasswdInLogin() const { return FAskFilePasswdInLogin; }
  void SetAskFilePasswdInLogin(bool value) { FAskFilePasswdInLogin = value; }

  // --- calendar and lesson time ---
  int32_t TuntiPituus() const { return FTuntiPituus; }
  void SetTuntiPituus(int32_t value) { FTuntiPituus = value; }
  int32_t WeekStartDay() const { return FWeekStartDay; }
  void SetWeekStartDay(int32_t value) { FWeekStartDay = value; }
  // The stored first and last day; 0 = to be worked out.
  // The stored date, else the earliest start (latest end) of the period
  // systems, which is then stored.
  TDateTime EkaPaiva() const;
  void SetEkaPaiva(TDateTime value) { FEkaPaiva = value; }
  TDateTime VikaPaiva() const;
  void SetVikaPaiva(TDateTime value) { FVikaPaiva = value; }
  TDateTime LukkariHidePvm() const { return FLukkariHidePvm; }
  void SetLukkariHidePvm(TDateTime value) { FLukkariHidePvm = value; }
  // The students' hiding date, or the general one when that is set and
  // earlier; the Raw form is the stored students' date.
  TDateTime LukkariHidePvmOpp() const;
  TDateTime LukkariHidePvmOppRaw() const { return FLukkariHidePvmOpp; }
  void SetLukkariHidePvmOpp(TDateTime value) { FLukkariHidePvmOpp = value; }
  uint32_t CurrJaksoIdx() const { return FCurrJaksoIdx; }
  void SetCurrJaksoIdx(uint32_t value) { FCurrJaksoIdx = value; }
  uint32_t CurrGridIdx() const { return FCurrGridIdx; }
  void SetCurrGridIdx(uint32_t value) { FCurrGridIdx = value; }
  // The chosen default, else the first grid / period system; nil when the
  // school has none. The Raw forms give the stored choice alone.
  TSijGrid* DefaultGrid() const { return DefaultGridTaiEka(); }
  TSijGrid* DefaultGridRaw() const { return FDefaultGrid; }
  void SetDefaultGrid(TSijGrid* value) { FDefaultGrid = value; }
  TJaksoJarj* DefaultJaksoJarj() const { return OletusJaksoJarj(); }
  TJaksoJarj* DefaultJaksoJarjRaw() const { return FDefaultJaksoJarj; }
  void SetDefaultJaksoJarj(TJaksoJarj* value) { FDefaultJaksoJarj = value; }
  TJaksoJarj* DefaultJaksoJarjHoplossa() const { return FDefaultJaksoJarjHoplossa; }
  void SetDefaultJaksoJarjHoplossa(TJaksoJarj* value) { FDefaultJaksoJarjHoplossa = value; }
  TJakso* DefaultJakso() const { return FDefaultJakso; }
  void SetDefaultJakso(TJakso* value) { FDefaultJakso = value; }

  // --- presentation of names ---
  const QString& RyhmaErotin() const { return FRyhmaErotin; }
  void SetRyhmaErotin(const QString& value) { FRyhmaErotin = value; }
  bool RyhmatunnusEteen() const { return FRyhmatunnusEteen; }
  void SetRyhmatunnusEteen(bool value) { FRyhmatunnusEteen = value; }
  uint8_t RyhmaNumerointi() const { return FRyhmaNumerointi; }
  void SetRyhmaNumerointi(uint8_t value) { FRyhmaNumerointi = value; }
  uint8_t RyhmaNimiFormat() const { return FRyhmaNimiFormat; }
  void SetRyhmaNimiFormat(uint8_t value) { FRyhmaNimiFormat = value; }
  uint8_t LuokkaNimiFormat() const { return FLuokkaNimiFormat; }
  // A change sorts the student and class lists again (their captions follow).
  void SetLuokkaNimiFormat(uint8_t value);
  bool UseLongCaptions() const { return FUseLongCaptions; }
  void SetUseLongCaptions(bool value) { FUseLongCaptions = value; }
  bool SortResCaptionsByName() const { return FSortResCaptionsByName; }
  // A change sorts the resource lists again (their captions follow).
  void SetSortResCaptionsByName(bool value);
  bool DisplayMinutesAsDesimal() const { return FDisplayMinutesAsDesimal; }
  void SetDisplayMinutesAsDesimal(bool value) { FDisplayMinutesAsDesimal = value; }
  bool TulostaKuvaus() const { return FTulostaKuvaus; }
  void SetTulostaKuvaus(bool value) { FTulostaKuvaus = value; }

  // --- publication and web service ---
  bool JulkinenVakri() const { return FJulkinenVakri; }
  void SetJulkinenVakri(bool value) { FJulkinenVakri = value; }
  bool JulkinenHoplo() const { return FJulkinenHoplo; }
  void SetJulkinenHoplo(bool value) { FJulkinenHoplo = value; }
  bool JulkinenKaikkiKoulut() const { return FJulkinenKaikkiKoulut; }
  void SetJulkinenKaikkiKoulut(bool value) { FJulkinenKaikkiKoulut = value; }
  bool JulkinenICSVienti() const { return FJulkinenICSVienti; }
  void SetJulkinenICSVienti(bool value) { FJulkinenICSVienti = value; }
  const QString& JulkinenICSFolder() const { return FJulkinenICSFolder; }
  void SetJulkinenICSFolder(const QString& value) { FJulkinenICSFolder = value; }
  bool HoploSalliRyhmienSijoittelu() const { return FHoploSalliRyhmienSijoittelu; }
  void SetHoploSalliRyhmienSijoittelu(bool value) { FHoploSalliRyhmienSijoittelu = value; }
  bool HoploSalliVaraustenSijoittelu() const { return FHoploSalliVaraustenSijoittelu; }
  void SetHoploSalliVaraustenSijoittelu(bool value) { FHoploSalliVaraustenSijoittelu = value; }
  bool HoploSalliTehtavienSijoittelu() const { return FHoploSalliTehtavienSijoittelu; }
  void SetHoploSalliTehtavienSijoittelu(bool value) { FHoploSalliTehtavienSijoittelu = value; }
  bool HoploSalliOminaisuudet() const { return FHoploSalliOminaisuudet; }
  void SetHoploSalliOminaisuudet(bool value) { FHoploSalliOminaisuudet = value; }
  bool HoploSalliJaksottamattomat() const { return FHoploSalliJaksottamattomat; }
  void SetHoploSalliJaksottamattomat(bool value) { FHoploSalliJaksottamattomat = value; }
  bool HoploSalliMenneidenMuokkaus() const { return FHoploSalliMenneidenMuokkaus; }
  void SetHoploSalliMenneidenMuokkaus(bool value) { FHoploSalliMenneidenMuokkaus = value; }
  bool HoploEstaRyhmaMaxOppLkmYlitys() const { return FHoploEstaRyhmaMaxOppLkmYlitys; }
  void SetHoploEstaRyhmaMaxOppLkmYlitys(bool value) { FHoploEstaRyhmaMaxOppLkmYlitys = value; }
  uint8_t HoploNaytaRyhmaNimiFormat() const { return FHoploNaytaRyhmaNimiFormat; }
  void SetHoploNaytaRyhmaNimiFormat(uint8_t value) { FHoploNaytaRyhmaNimiFormat = value; }
  uint8_t HoploUserRyhmaNimiFormat() const { return FHoploUserRyhmaNimiFormat; }
  void SetHoploUserRyhmaNimiFormat(uint8_t value) { FHoploUserRyhmaNimiFormat = value; }
  bool HoploNaytaSijoitustenLisatiedot() const { return FHoploNaytaSijoitustenLisatiedot; }
  void SetHoploNaytaSijoitustenLisatiedot(bool value) { FHoploNaytaSijoitustenLisatiedot = value; }
  bool HoploNaytaSijoitustenMuistiinpanot() const { return FHoploNaytaSijoitustenMuistiinpanot; }
  void SetHoploNaytaSijoitustenMuistiinpanot(bool value) { FHoploNaytaSijoitustenMuistiinpanot = value; }
  bool HoploNaytaSijoitustenLuokat() const { return FHoploNaytaSijoitustenLuokat; }
  void SetHoploNaytaSijoitustenLuokat(bool value) { FHoploNaytaSijoitustenLuokat = value; }
  uint8_t HoploNaytaSijoitustenVariFormat() const { return FHoploNaytaSijoitustenVariFormat; }
  void SetHoploNaytaSijoitustenVariFormat(uint8_t value) { FHoploNaytaSijoitustenVariFormat = value; }
  uint8_t HoploNaytaTarjottimenVariFormat() const { return FHoploNaytaTarjottimenVariFormat; }
  void SetHoploNaytaTarjottimenVariFormat(uint8_t value) { FHoploNaytaTarjottimenVariFormat = value; }
  bool HoploSalliTulosteet() const { return FHoploSalliTulosteet; }
  void SetHoploSalliTulosteet(bool value) { FHoploSalliTulosteet = value; }
  bool JulkinenHoploChanged() const { return FJulkinenHoploChanged; }
  void SetJulkinenHoploChanged(bool value) { FJulkinenHoploChanged = value; }
  bool JulkinenKaikkiKoulutChanged() const { return FJulkinenKaikkiKoulutChanged; }
  void SetJulkinenKaikkiKoulutChanged(bool value) { FJulkinenKaikkiKoulutChanged = value; }

  // --- groups, workload and placement limits (arithmetic elsewhere) ---
  int32_t MinRyhmaKoko() const { return FMinRyhmaKoko; }
  void SetMinRyhmaKoko(int32_t value) { FMinRyhmaKoko = value; }
  int32_t MaxRyhmaKoko() const { return FMaxRyhmaKoko; }
  void SetMaxRyhmaKoko(int32_t value) { FMaxRyhmaKoko = value; }
  // Read forms of the numbers below: a stored 0 is "not set" and reads as
  // the default (38 weeks, 45 minutes, modes 1); the cards carry the raw value.
  TMurtoLuku OpetustyoViikot() const;
  // Shown name of the school's default (teaching) work-time type.
  QString TALajiCaption() const { return TALajiNimiCaption(FTALaji); }
  // The chosen default period system, else the first; nil when none.
  TJaksoJarj* OletusJaksoJarj() const;
  // The group-naming format in force: the logged-in user's own choice when
  // set, else the school's.
  uint8_t GetRyhmaNimiFormat() const;
  int32_t CompareString(const QString& A, const QString& B) const;
  // Removes Item from List and adds it again sorted; announces the school
  // when its place changed.
  void ResortItem(TSafeTList* List, TVakriBaseClass* Item);
  // Every placed bar of the period takes the period's dates on its weekday.
  void UudelleenSijoitaJaksonPalkit(TJakso* Jak);
  void SetOpetustyoViikot(TMurtoLuku value) { FOpetustyoViikot = value; }
  bool LaskeExactTyomaaraPaivat() const { return FLaskeExactTyomaaraPaivat; }
  void SetLaskeExactTyomaaraPaivat(bool value) { FLaskeExactTyomaaraPaivat = value; }
  int32_t ArviointiKerratMode() const { return FArviointiKerratMode; }
  void SetArviointiKerratMode(int32_t value) { FArviointiKerratMode = value; }
  const QString& TALaji() const { return FTALaji; }
  void SetTALaji(const QString& value) { FTALaji = value; }
  int32_t TAMoodiOpetus() const { return FTAMoodiOpetus != 0 ? FTAMoodiOpetus : 1; }
  void SetTAMoodiOpetus(int32_t value) { FTAMoodiOpetus = value; }
  int32_t TAMoodiMuuTyo() const { return FTAMoodiMuuTyo != 0 ? FTAMoodiMuuTyo : 1; }
  void SetTAMoodiMuuTyo(int32_t value) { FTAMoodiMuuTyo = value; }
  TMurtoLuku JaksotusKerroinRaw() const { return FJaksotusKerroin; }
  void SetJaksotusKerroinRaw(TMurtoLuku value) { FJaksotusKerroin = value; }
  int32_t MinSijoitteluMinsPerVvt() const { return FMinSijoitteluMinsPerVvt != 0 ? FMinSijoitteluMinsPerVvt : 45; }
  void SetMinSijoitteluMinsPerVvt(int32_t value) { FMinSijoitteluMinsPerVvt = value; }
  const TIntegerArray& MinSijoitteluKestoArray() const { return FMinSijoitteluKestoArray; }
  void SetMinSijoitteluKestoArray(const TIntegerArray& value) { FMinSijoitteluKestoArray = value; }
  const TIntegerArray& MinSijoitteluPauseArray() const { return FMinSijoitteluPauseArray; }
  void SetMinSijoitteluPauseArray(const TIntegerArray& value) { FMinSijoitteluPauseArray = value; }

  // --- column, menu and print settings (VakriBaseAsetukset.cpp) ---
  // The family text of a column number; empty for numbers of no family.
  const QByteArray& SarakeStr(int32_t SarNro) const;
  void SetSarakeStr(int32_t SarNro, const QByteArray& value);
  const QByteArray& OppSarStr() const { return SarakeStr(100); }
  void SetOppSarStr(const QByteArray& value) { SetSarakeStr(100, value); }
  const QByteArray& LktSarStr() const { return SarakeStr(200); }
  void SetLktSarStr(const QByteArray& value) { SetSarakeStr(200, value); }
  const QByteArray& OpeSarStr() const { return SarakeStr(300); }
  void SetOpeSarStr(const QByteArray& value) { SetSarakeStr(300, value); }
  const QByteArray& HneSarStr() const { return SarakeStr(400); }
  void SetHneSarStr(const QByteArray& value) { SetSarakeStr(400, value); }
  const QByteArray& ResSarStr() const { return SarakeStr(500); }
  void SetResSarStr(const QByteArray& value) { SetSarakeStr(500, value); }
  const QByteArray& KurSarStr() const { return SarakeStr(600); }
  void SetKurSarStr(const QByteArray& value) { SetSarakeStr(600, value); }
  const QByteArray& RyhSarStr() const { return SarakeStr(700); }
  // A changed group text makes every group announce itself.
  void SetRyhSarStr(const QByteArray& value);
  const QByteArray& JaksoSarStr() const { return SarakeStr(800); }
  void SetJaksoSarStr(const QByteArray& value) { SetSarakeStr(800, value); }
  const QByteArray& SijSarStr() const { return SarakeStr(900); }
  void SetSijSarStr(const QByteArray& value) { SetSarakeStr(900, value); }
  const QByteArray& RyhmitSarStr() const { return SarakeStr(1000); }
  void SetRyhmitSarStr(const QByteArray& value) { SetSarakeStr(1000, value); }
  const QByteArray& KurTypeSarStr() const { return SarakeStr(1200); }
  void SetKurTypeSarStr(const QByteArray& value) { SetSarakeStr(1200, value); }
  const QByteArray& SijTypeSarStr() const { return SarakeStr(1300); }
  void SetSijTypeSarStr(const QByteArray& value) { SetSarakeStr(1300, value); }
  const QByteArray& SijPuuttuvatStr() const { return SarakeStr(1400); }
  void SetSijPuuttuvatStr(const QByteArray& value) { SetSarakeStr(1400, value); }
  const QByteArray& MuuTyoSarStr() const { return SarakeStr(1500); }
  void SetMuuTyoSarStr(const QByteArray& value) { SetSarakeStr(1500, value); }
  const QByteArray& ProjektiSarStr() const { return SarakeStr(1600); }
  void SetProjektiSarStr(const QByteArray& value) { SetSarakeStr(1600, value); }
  const QByteArray& KustPaikkaSarStr() const { return SarakeStr(1700); }
  void SetKustPaikkaSarStr(const QByteArray& value) { SetSarakeStr(1700, value); }
  const QByteArray& HloSarStr() const { return SarakeStr(1800); }
  void SetHloSarStr(const QByteArray& value) { SetSarakeStr(1800, value); }
  const QByteArray& TALajiSarStr() const { return SarakeStr(1900); }
  void SetTALajiSarStr(const QByteArray& value) { SetSarakeStr(1900, value); }
  const QByteArray& KiertoTuntiKaavioSarStr() const { return SarakeStr(2000); }
  void SetKiertoTuntiKaavioSarStr(const QByteArray& value) { SetSarakeStr(2000, value); }
  const QByteArray& NaytaOppSarStr() const { return SarakeStr(10100); }
  void SetNaytaOppSarStr(const QByteArray& value) { SetSarakeStr(10100, value); }
  const QByteArray& NaytaLktSarStr() const { return SarakeStr(10200); }
  void SetNaytaLktSarStr(const QByteArray& value) { SetSarakeStr(10200, value); }
  const QByteArray& NaytaOpeSarStr() const { return SarakeStr(10300); }
  void SetNaytaOpeSarStr(const QByteArray& value) { SetSarakeStr(10300, value); }
  const QByteArray& NaytaHneSarStr() const { return SarakeStr(10400); }
  void SetNaytaHneSarStr(const QByteArray& value) { SetSarakeStr(10400, value); }
  const QByteArray& NaytaResSarStr() const { return SarakeStr(10500); }
  void SetNaytaResSarStr(const QByteArray& value) { SetSarakeStr(10500, value); }
  const QByteArray& NaytaHloSarStr() const { return SarakeStr(10800); }
  void SetNaytaHloSarStr(const QByteArray& value) { SetSarakeStr(10800, value); }
  const QByteArray& PerusMenuStr() const { return FMenuStr[0]; }
  // The base-data window's ask-again flags, kept only while the program runs.
  const QByteArray& PerusRuntime() const { return FPerusRuntime; }
  void SetPerusRuntime(const QByteArray& value) { FPerusRuntime = value; }
  // The grouping window's switches of the run, never sent.
  const QByteArray& RyhmitRuntime() const { return FRyhmitRuntime; }
  void SetRyhmitRuntime(const QByteArray& value) { FRyhmitRuntime = value; }
  // The course-selection window's switches of the run, never sent.
  const QByteArray& ValinnatRuntime() const { return FValinnatRuntime; }
  void SetValinnatRuntime(const QByteArray& value) { FValinnatRuntime = value; }
  void SetPerusMenuStr(const QByteArray& value) { FMenuStr[0] = value; }
  const QByteArray& ValinnatMenuStr() const { return FMenuStr[1]; }
  void SetValinnatMenuStr(const QByteArray& value) { FMenuStr[1] = value; }
  const QByteArray& RyhmitMenuStr() const { return FMenuStr[2]; }
  void SetRyhmitMenuStr(const QByteArray& value) { FMenuStr[2] = value; }
  const QByteArray& SijMenuStr() const { return FMenuStr[3]; }
  void SetSijMenuStr(const QByteArray& value) { FMenuStr[3] = value; }
  const QByteArray& RyhInfotStr() const { return FMenuStr[4]; }
  void SetRyhInfotStr(const QByteArray& value) { FMenuStr[4] = value; }
  const QByteArray& MinitMenuStr() const { return FMenuStr[5]; }
  void SetMinitMenuStr(const QByteArray& value) { FMenuStr[5] = value; }
  const QByteArray& TulRuutuStr() const { return FMenuStr[6]; }
  void SetTulRuutuStr(const QByteArray& value) { FMenuStr[6] = value; }
  const QByteArray& VakriVaritStr() const { return FMenuStr[7]; }
  void SetVakriVaritStr(const QByteArray& value) { FMenuStr[7] = value; }
  const QByteArray& VakriMiniNakymaStr() const { return FMenuStr[8]; }
  void SetVakriMiniNakymaStr(const QByteArray& value) { FMenuStr[8] = value; }
  const QByteArray& TasoittajaMenuStr() const { return FMenuStr[9]; }
  void SetTasoittajaMenuStr(const QByteArray& value) { FMenuStr[9] = value; }
  const QByteArray& RyhInfotMenuStr() const { return FMenuStr[10]; }
  void SetRyhInfotMenuStr(const QByteArray& value) { FMenuStr[10] = value; }
  const QByteArray& TulRuutu2Str() const { return FMenuStr[11]; }
  void SetTulRuutu2Str(const QByteArray& value) { FMenuStr[11] = value; }
  const QByteArray& SelkarseenMenuStr() const { return FMenuStr[12]; }
  void SetSelkarseenMenuStr(const QByteArray& value) { FMenuStr[12] = value; }
  const QByteArray& ZuzoderuzidMenuStr() const { return FMenuStr[13]; }
  void SetZuzoderuzidMenuStr(const QByteArray& value) { FMenuStr[13] = value; }
  // The registry import window's settings of the session, never sent.
  const QByteArray& ZuzoderuzidMenuRuntime() const { return FZuzoderuzidMenuRuntime; }
  void SetZuzoderuzidMenuRuntime(const QByteArray& value) { FZuzoderuzidMenuRuntime = value; }
  // The registry transfer dialog's settings of the session, never sent.
  const QByteArray& SelkarseenMenuRuntime() const { return FSelkarseenMenuRuntime; }
  void SetSelkarseenMenuRuntime(const QByteArray& value) { FSelkarseenMenuRuntime = value; }
  const QByteArray& EditoriMenuStr() const { return FMenuStr[14]; }
  void SetEditoriMenuStr(const QByteArray& value) { FMenuStr[14] = value; }
  // The lesson editor's own settings, kept in this client's copy only
  // (first character "0": the recurring-placement question is not asked).
  const QByteArray& EditoriRuntime() const { return FEditoriRuntime; }
  void SetEditoriRuntime(const QByteArray& value) { FEditoriRuntime = value; }
  const QByteArray& PerusInfotMenuStr() const { return FMenuStr[15]; }
  void SetPerusInfotMenuStr(const QByteArray& value) { FMenuStr[15] = value; }
  const QByteArray& TunnitSelkarseenMenuStr() const { return FMenuStr[16]; }
  void SetTunnitSelkarseenMenuStr(const QByteArray& value) { FMenuStr[16] = value; }
  const QByteArray& TulAsetuksetStr() const { return FTulAsetuksetStr; }
  void SetTulAsetuksetStr(const QByteArray& value) { FTulAsetuksetStr = value; }
  TAikavaliJaksoJarj* AikavaliJaksoJarj() const { return FAikavaliJaksoJarj.get(); }
  // Takes ownership; the old one is freed.
  void SetAikavaliJaksoJarj(TAikavaliJaksoJarj* value);

  static int32_t GetSarInfoBase(int32_t SarNro);
  bool GetSarInfo(int32_t SarNro, int32_t& Koko, int32_t& Paikka) const;
  bool GetSarInfo(int32_t SarNro) const;
  bool GetSarInfo(int32_t LeaderSarNro, int32_t SarNro, int32_t& Koko, int32_t& Paikka) const;
  bool GetSarInfo(const std::vector<int32_t>& SarNrot) const;
  bool GetSarInfo(const std::vector<int32_t>& SarNrot, int32_t& Koko, int32_t& Paikka) const;
  bool GetSarInfoRange(int32_t FromSarNro, int32_t ToSarNro) const;
  int32_t GetSarInfoKoko(int32_t SarNro) const;
  bool GetInfotInfo(int32_t InfoNro, int32_t& Lev, int32_t& Kohta) const;
  void ChangeSarakkeet(const QByteArray& ParamsStr);
  void ChangeMenut(int32_t Mode, const QByteArray& buffer);
  bool FindTulosteAsetukset(const QByteArray& Tunniste, bool& Vaakaan, bool& Varjosta, QString& FontName,
                            int32_t& FontSize, uint32_t& JJarjIdx, int32_t& Alkaa, int32_t& Loppuu,
                            QString& Params) const;
  TJaksoJarj* DefaultJaksoJarjLaskennassa(bool HuomioiAikavali);
  TAikavaliJaksoJarj* GetAikavaliJaksoJarj(int32_t Alk, int32_t Lop, const QString& Params);
  TAikavaliJaksoJarj* CreateAikavaliJaksoJarj(int32_t Alk, int32_t Lop, const QString& Params);

  // --- settings accessors and feature flags (VakriBaseAsetukset.cpp) ---
  // The default (else first) grid and period system; nil when none.
  TSijGrid* DefaultGridTaiEka() const;
  TJaksoJarj* DefaultJaksoJarjTaiEka() const { return OletusJaksoJarj(); }
  TJaksoJarj* GuessDefaultJaksoJarj() const;
  TSijGrid* CurrentGrid() const;
  void SetCurrentGrid(TSijGrid* value) { FCurrGridIdx = OlioIdx(value); }
  TJakso* CurrentJakso() const;
  void SetCurrentJakso(TJakso* value) { FCurrJaksoIdx = OlioIdx(value); }
  TJaksoJarj* CurrentJaksoJarj() const;
  // Gives the system the web-service placement right when it lacked it.
  void ChangeDefaultJaksoJarjHoplossa(TJaksoJarj* value);
  int32_t GetLukkariHidePvm(TVakriUserContext Context) const;
  void ChangeJulkinenKaikkiKoulut(bool value) { FJulkinenKaikkiKoulut = value; }
  bool KiertoTuntiKaavioKaytossa() const { return FIsKiertoTuntikaavioToimintoKaytossa; }
  void SetKiertoTuntiKaavioKaytossa(bool value) { FIsKiertoTuntikaavioToimintoKaytossa = value; }
  bool TALajitKaytossa() const { return FIsTALajitToimintoKaytossa; }
  void SetTALajitKaytossa(bool value) { FIsTALajitToimintoKaytossa = value; }
  // --- settings the school card carries ---
  bool IsTAMoodiSeurantaKaytossa() const { return FIsTAMoodiSeurantaKaytossa; }
  void SetTAMoodiSeurantaKaytossa(bool value) { FIsTAMoodiSeurantaKaytossa = value; }
  // The built-in reserved type counts in extents exactly when reservations
  // are counted, and never allows overlaps.
  void SetHuomioiVarattu(bool value);
  bool IsSijoituksia(int32_t minLkm) const;
  bool IsJaksotettu() const;
  bool IsVain1Jakso() const;
  bool IsOpintojaksoTarjottimia() const;
  bool IsAineittaisiaKursseja() const;
  bool IsArviointiKerratToimintoKaytossa() const { return FArviointiKerratMode == 1; }
  // Whether the groups' grade books exist in the registry (true offline).
  bool IsArviointiKirjoja() const;
  bool IsMuutTehtavatToimintoKaytossa() const;
  bool IsKurssinResurssitOpettajaltaToimintoKaytossa(int32_t Tyyppi) const;
  bool IsKiertoTuntiKaavioToimintoKaytossa() const;
  bool IsTALajitToimintoKaytossa() const;
  bool HoploSalliMuokkausKaikille(const TResurssi* Uusi) const;
  bool HoploSalliTulostusKaikille(const TResurssi* Uusi) const;
  QString KuvausWithVersion() const;
  void ChangeFileVersion(TVakriFileVersionMode Mode);
  QString TiedostoLower() const { return FTiedosto.toLower(); }

  // --- finding groups (VakriBaseRyhma.cpp) ---
  TRyhma* FindMuuTyoRyhma(const QByteArray& Avain) const;
  // The bar's attendees from object indices; options "R" add them to the
  // group, "D" drop group students who attend no bar, "K" keep their choice.
  void ImportPalkinOppilaat(TPalkki* Palkki, const QByteArray& IdxString, const QString& Optiot);
  TRyhma* FindIdenttinenRyhma(const TRyhma* Ryhma) const;
  int32_t CompareRyhmaNimettyTyyppiCaption(void* Item1, void* Item2) const;

  // --- change tracking ---
  TSafeTList* ChangeList() const { return FChangeList.get(); }
  // Puts Olio on the change list unless it is there already (constant time:
  // building a school announces every object).
  void AddToChangeList(TVakriBaseClass* Olio);
  TSafeTList* UudetOliot() const { return FUudetOliot.get(); }
  void* Muuttaja() const { return FMuuttaja; }
  bool ResurssinTunnisteChanged() const { return FResurssinTunnisteChanged; }
  void SetResurssinTunnisteChanged(bool value) { FResurssinTunnisteChanged = value; }
  bool JaksojenTiedotChanged() const { return FJaksojenTiedotChanged; }
  void SetJaksojenTiedotChanged(bool value) { FJaksojenTiedotChanged = value; }
  bool TempJaksotCleared() const { return FTempJaksotCleared; }
  void SetTempJaksotCleared(bool value) { FTempJaksotCleared = value; }
  TVakriListCaches* ListCaches() const { return FListCaches.get(); }
  TSijoitusTyyppi* VarattuSijoitus() const { return FVarattuSijoitus.get(); }
  bool HuomioiVarattu() const { return FHuomioiVarattu; }
  TSafeTList* TempYhtResurssit() const { return FTempYhtResurssit.get(); }

  // --- events ---
  TVakriKouluEvent OnDestroy;
  TVakriKouluResurssiEvent OnAddResurssi;
  TVakriKouluResurssiEvent OnDestroyResurssi;
  TVakriKouluCheckPaallekkaisyysEvent OnCheckPaallekkaisyys;
  TVakriKouluResurssiEvent OnZuvuzUrumerateClass;
  TVakriKouluResurssiEvent OnVakriSaveClass;
  TVakriExportEvent OnExport;
  TVakriYllapitoEvent OnMaintenance;

  // --- object lists ---
  TSafeTList* Oliot() const { return FOliot.get(); }
  TSafeTList* Kurssit() const { return FKurssit.get(); }
  TSafeTList* Resurssit() const { return FResurssit.get(); }
  TSafeTList* Luokat() const { return FLuokat.get(); }
  TSafeTList* Oppilaat() const { return FOppilaat.get(); }
  TSafeTList* Opettajat() const { return FOpettajat.get(); }
  TSafeTList* Huoneet() const { return FHuoneet.get(); }
  TSafeTList* Henkilokunta() const { return FHenkilokunta.get(); }
  TSafeTList* MuutResurssit() const { return FMuutResurssit.get(); }
  TSafeTList* Ryhmat() const { return FRyhmat.get(); }
  TSafeTList* MuutTehtavat() const { return FMuutTehtavat.get(); }
  TSafeTList* Palkit() const { return FPalkit.get(); }
  TSafeTList* Jaksot() const { return FJaksot.get(); }
  TSafeTList* JaksoJarjestelmat() const { return FJaksoJarjestelmat.get(); }
  TSafeTList* Tarjottimet() const { return FTarjottimet.get(); }
  TSafeTList* SijGrids() const { return FSijGrids.get(); }
  TSafeTList* SijPaivat() const { return FSijPaivat.get(); }
  TSafeTList* SijTunnit() const { return FSijTunnit.get(); }
  TSafeTList* KiertoTuntiKaaviot() const { return FKiertoTuntiKaaviot.get(); }
  TSafeTList* KiertoTuntiPositiot() const { return FKiertoTuntiPositiot.get(); }
  TSafeTList* KiertoTuntiPositioTunnit() const { return FKiertoTuntiPositioTunnit.get(); }
  TSafeTList* KurssiTyypit() const { return FKurssiTyypit.get(); }
  TSafeTList* SijoitusTyypit() const { return FSijoitusTyypit.get(); }
  TSafeTList* Projektit() const { return FProjektit.get(); }
  TSafeTList* TALajit() const { return FTALajit.get(); }
  TSafeTList* SelkarSarakeHaut() const { return FSelkarSarakeHaut.get(); }

  // --- lifecycle ---
  void AddOlio(TVakriBaseClass* Olio);
  bool CheckIdx(TVakriBaseClass* Olio, uint32_t Idx);
  void Lock(void* Muuttaja);
  void UnLock();
  void HandleChanges();
  void HandleUudetOliot();
  void SaveChanges();
  void InitChanges();
  // While a whole school is loaded the resource, class, group and course
  // lists are sorted once at the end instead of on every added or changed
  // object.
  void AloitaLataus();
  void LopetaLataus();
  void ConvertTiedot();
  QByteArray ExportKoulu();
  QString DoMaintenance(const QString& Operaatio, const QString& Param, const QString& Param2);
  bool SamaanAikaan(const TVakriKoulu* Toinen) const;
  void ClearTempJaksot();
  TJakso* GetDefaultJakso();
  TMurtoLuku GetDefaultJaksottamattaKerroin();
  TMurtoLuku GetDefaultLaskennallinenPituus();

  // --- workload, weekly hours and work-time types (VakriBaseTyomaara.cpp) ---
  // Read forms: the value when set, else its default.
  TMurtoLuku JaksotusKerroin() const;
  TMurtoLuku LaskePalkinTyomaaraPaivat(TPalkki* Palkki, bool LaskeJaksolta, TJakso* Jakso);
  double LaskePalkinTyomaaraMinuutit(TPalkki* Palkki, bool LaskeJaksolta, TJakso* Jakso, bool HuomioiMiinus);
  TMurtoLuku LaskePalkinVvt(TPalkki* Palkki);
  TMurtoLuku LaskeJaksoChangeVvt(TMurtoLuku Vvt, const TJakso* Jaksosta, const TJakso* Jaksoon) const;
  TMurtoLuku LaskeJaksottamatonVvt(const TPalkki* Palkki, TMurtoLuku JaksotettuVvt, const TJakso* Jaksolle) const;
  TMurtoLuku LaskePalkinOpintoviikot(TPalkki* Palkki, const TRyhma* Ryhma, TMurtoLuku RyhmanKesto);
  // Alkaa and Kesto become the span of the lessons when there are any.
  TMurtoLuku LaskePalkinSijoitettavaVvt(const TPalkki* Palkki, const TSafeTList* Tunnit, int32_t& Alkaa, int32_t& Kesto);
  // The stored mode of a bar kind (0 when not set).
  int32_t TAMoodi(uint8_t Tyyppi) const;
  int32_t TAMoodi(const TPalkki* Palkki) const { return TAMoodi(Palkki ? Palkki->Tyyppi() : uint8_t(0)); }
  QString TAMoodiCaption(uint8_t Tyyppi) const { return TAMoodiNimi(TAMoodi(Tyyppi)); }
  bool IsTALajiNimiOletus(const QString& Nimi) const;
  // New lists; the caller frees them.
  std::unique_ptr<TSafeStringList> TALajiVaihtoehdot() const;
  std::unique_ptr<TSafeStringList> GetTiliTunnisteet() const;
  // Work-time types of the school's teachers by long caption; the types of
  // other schools only when asked.
  std::unique_ptr<TSafeTList> TALajitLista(bool MyosMuutKoulut);
  // Names of the registry's work-time types, filled from the registry: the
  // program's one list (::RekisterinTALajit), not the school's.
  TSafeStringList* RekisterinTALajit() const;
  // Empties the names and reads them again from the registry, when connected.
  void HaeRekisterinTALajit();
  uint32_t LaskeSijoitustenCrc(const TSafeTList* Palkit) const;
  static QByteArray MakeUniqueId();
  // --- overlap queries (VakriBasePaallekkaisyydet.cpp) ---
  // Busy times of the targets (one object or a list) as overlap records added
  // to TulosLista; the caller owns the records.
  void GetResPaallekkaisyydet(TObject* EtsittavaTaiEtsittavat, TSafeTList* TulosLista, const TPvmArray& Paivat,
                              TPalkki* SelfPalkki, int Paiva, TRyhma* VainRyhma, TJakso* VainJakso,
                              TSalliPaallekkaisyys Paallekkaisyys, const TPaallekkaisyysHakuParams& HakuParam,
                              TVakriBaseClass* Ohitettava);
  void GetPaallekkaisyydet(TPalkki* Palkki, TSafeTList* TulosLista, const TPvmArray& Paivat, int Paiva,
                           const TSafeTList* VainResurssit, TSalliPaallekkaisyys Paallekkaisyys,
                           const TPaallekkaisyysHakuParams& HakuParam, TVakriBaseClass* Ohitettava);
  void GetKiertoTuntiKaavioPaallekkaisyydet(TPalkki* Palkki, TJakso* Jakso, TSafeTList* TulosLista);
  void GetKiertoTuntiKaavioResPaallekkaisyydet(TPalkki* Palkki, TJakso* Jakso, TSafeTList* TulosLista);
  void GetOpintojaksoPaallekkaisyydet(TPalkki* Palkki, TJakso* Jakso, TSafeTList* TulosLista);
  void GetPaallekkaisetSijoitukset(const TSafeTList* EtsittavatResurssit, const TSafeTList* Paallekkaiset,
                                   TSafeTList* TulosLista, const TPvmArray& Paivat, const TRyhma* EiRyhma);
  // The dates of Paivat within the school's first and last date.
  void FindYhteisetPaivat(const TPvmArray& Paivat, TPvmArray& Yhteiset) const;
  // Weekday in the school's week order, then start minute.
  int32_t ComparePaallekkaisyysInfot(void* Item1, void* Item2) const;

  // --- overlap checks ---
  // Whether the target (a resource, a bar, a group or a list of them) is
  // busy on the dates and weekday within Alkaa .. Alkaa + Minuutteja.
  bool CheckPaallekkaisyys(TObject* Kohde, const TPvmArray& Paivat, int Paiva, int Alkaa, int Minuutteja,
                           TSalliPaallekkaisyys Paallekkaisyys, TVakriBaseClass* Ohitettava,
                           TSafeStringList* Paallekkaisyydet, bool ShortMuoto);
  // Short captions joined by Erotin; "KAIKKI" for the whole kind, cut after ten.
  QString ResurssiListaCaption(const TSafeTList* Lista, int32_t Tyyppi, const QString& Erotin) const;

  // --- placement lists (VakriBaseSijoituslistat.cpp) ---
  // KohdeTaiKohteet: one object or a TSafeTList of them; nil = every bar.
  // Results go into the caller's list, which gets the sort comparison.
  void GetSijoitukset(TObject* KohdeTaiKohteet, TSafeTList* TulosLista, const TPvmArray& Paivat,
                      TDateTime PiilotaAlkaen, TSafeTList* SourcePalkit, bool AlwaysTarjotinPalkit, TJakso* VainJakso,
                      bool MyosMuutKoulut, int32_t HakuPvm, TVakriUserContext Context);
  void GetSijoitettavat(TVakriBaseClass* Kohde, TSafeTList* TulosLista, TJakso* Jakso, TMurtoLuku MinKesto,
                        bool MyosMuutJJarj);
  // Hakemisto: the caller's index for a run of queries with resources as
  // targets; only the bars holding a target are then tested.
  void GetRyhmiteltavat(TObject* KohdeTaiKohteet, TSafeTList* Jaksot, TSafeTList* TulosLista, bool MyosSijoitukset,
                        bool MyosMuutTyot, bool MyosVaraukset, bool MyosMuutJJarj, bool MyosMuutKoulut,
                        const TRyhmaHakuParams& HakuParam, int32_t HakuPvm,
                        TVakriResurssiHakemisto* Hakemisto = nullptr);
  // Billing identifiers of the bars of the targets in the periods, sorted
  // and unique ignoring case (VakriBaseLaskutus.cpp).
  void GetLaskentaTunnisteet(TObject* KohdeTaiKohteet, TSafeTList* Jaksot, TSafeStringList* TulosLista,
                             const TVakriLaskuTunnisteet& Osat);
  // Params: "<" earlier, ">" later repetitions, "!" only identical ones.
  std::unique_ptr<TSafeTList> GetToistetutSijoitukset(TPalkki* Sijoitus, const QString& Params);
  int32_t GetToistetutSijoituksetCount(TPalkki* Sijoitus, const QString& Params);
  std::unique_ptr<TSafeTList> GetLukitutSijoitukset(TJakso* Jakso, bool Lukitut);

  // --- reserved resources and reservations (VakriBaseVaraukset.cpp) ---
  // Removes the candidates busy at the bars' time; their identifiers go to
  // VarTunnisteet (made sorted, no repeats). Bars that may overlap leave Palkit.
  void FilterVaratutResurssit(TSafeTList* Palkit, TSafeTList* Etsittavat, TSafeStringList* VarTunnisteet,
                              TRyhma* RyhmaFilter);
  void FilterVaratutResurssit(TPalkki* Palkki, TSafeTList* Etsittavat, TSafeStringList* VarTunnisteet,
                              TRyhma* RyhmaFilter);
  // Removes the rooms the bar's students would overfill.
  void FilterTaydetHuoneet(TPalkki* Palkki, TSafeTList* Huoneet);
  // Tulos "ok", or "error1" busy, "error5" no date, "error6" no type or no
  // resource, "error7" type not for reservations; nil on failure.
  TPalkki* SijoitaVaraus(QString& Tulos, TSafeTList* Kohteet, int32_t VarausKoodi, TJakso* Jaksolle, int Paiva,
                         int Alkaa, int Kesto, TSafeTList* Tunnit, TSalliPaallekkaisyys Paallekkaisyys,
                         const QString& Tekija);
  void GetTunninVaratutResurssit(TJakso* Jakso, int Paiva, int Alkaa, int Loppuu, TSafeTList* ResLista,
                                 TSafeStringList* Varoitukset, TSafeStringList* Virheet, TPalkki* SelfPalkki,
                                 TSafeTList* Etsittavat);
  void UpdateVarattuNimi(int32_t Kieli);

  // --- group, selection and tray-bar lists (VakriBaseRyhmalistat.cpp) ---
  std::unique_ptr<TSafeTList> GetOppilaanValittavat(TSafeTList* Haettavat, TJakso* Jakso, bool VainLkAste);
  void GetRyhmat(TSafeTList* Haettavat, TSafeTList* TulosLista, TJakso* Jakso, bool MyosTyhjat, bool VainLkAste);
  void GetResRyhmat(TResurssi* Haettava, TSafeTList* TulosLista);
  // Chain heads in a tray (Tarjotin's only when given), with tray weekly
  // hours Vvt when it is positive.
  std::unique_ptr<TSafeTList> GetTarjotinPalkit(const TTarjotin* Tarjotin, TMurtoLuku Vvt);
  // Heads in the trays (any tray for nil); OppilasIdx > 0 only the student's
  // bars, < 0 only the bars without the student.
  std::unique_ptr<TSafeTList> GetTarjotinPalkit(TSafeTList* Tarjottimet, int32_t OppilasIdx, int32_t MinValLkm);
  void UudelleenJarjestaTarjotinPalkit(TTarjotin* Tarjotin, TPalkki* UusiPalkki);
  TTarjotin* GetJaksonDefaultTarjotin(TJakso* Jakso, TTarjotin* VanhaTarjotin);
  std::unique_ptr<TSafeTList> YhteisetResurssit(TPalkki* Palkki);
  std::unique_ptr<TSafeTList> GetResurssienKaikkiJulkisetKoulut();
  int32_t ComparePalkkiJaksoTuntimaaraTarjotinCaption(void* Item1, void* Item2) const;
  int32_t ComparePalkkiCrcTarjotinIdx(void* Item1, void* Item2) const;

  // --- creating ---
  TResurssi* CreateResurssi(uint8_t Tyyppi, int32_t KorttiNro, const QString& Tunnistus, const QString& Nimi,
                            const QString& Nimi2, const QString& Lyhenne, const QString& KouluNimi,
                            const QString& Luokka, const QString& Laskutunniste);
  TRyhma* CreateRyhma(uint8_t Tyyppi, TKurssi* Kurssi, const QString& Lyhenne, const QString& Selite);
  void AddRyhma(TRyhma* Ryhma, uint8_t Tyyppi);
  TPalkki* CreatePalkki(TRyhma* Ryhma);
  TPalkki* CreateVaraus(TSijoitusTyyppi* SijoitusTyyppi);
  TRyhma* CreateMuuTyo(const QString& Nimi);
  TKurssi* CreateKurssi(int32_t KorttiNro, const QString& Tunnistus, const QString& Nimi, const QString& Lyhenne);
  TJakso* CreateJakso(TJaksoJarj* JaksoJarj, const QString& Nimi, int32_t Alkaa, int32_t Loppuu);
  TJaksoJarj* CreateJaksoJarj(const QString& Nimi);
  TTarjotin* CreateTarjotin(const QString& Nimi);
  TSijGrid* CreateSijGrid(const QString& Nimi);
  TSijGridPaiva* CreateSijGridPaiva(const QString& Nimi);
  TSijGridTunti* CreateSijGridTunti(const QString& Nimi);
  TSelkarSarakeHaku* CreateSelkarSarakeHaku(const QString& Nimi);
  TKiertoTuntiKaavio* CreateKiertoTuntiKaavio(const QString& Nimi);
  TKiertoTuntiPositio* CreateKiertoTuntiPositio(const QString& Nimi);
  TKiertoTuntiPositioTunti* CreateKiertoTuntiPositioTunti();
  TKurssiTyyppi* CreateKurssityyppi(const QString& Nimi);
  TSijoitusTyyppi* CreateSijoitustyyppi(const QString& Nimi, const QString& Lyhenne);
  TProjekti* CreateProjekti(const QString& Nimi, const QString& Lyhenne);
  TTALaji* CreateTALaji(const QString& Nimi);
  TPalkinResurssinTieto* CreatePalkinResurssinTieto(const TPalkinResurssinTieto* Kopioitava);

  // --- deleting ---
  void PoistaListoilta(TVakriBaseClass* Olio);
  // Unlinks an object the server deleted from every list and reference of
  // the school (as the delete rules above would), announcing nothing: the
  // server already knows. The caller frees the object.
  void IrrotaPoistettu(TVakriBaseClass* Olio);
  void PoistaResurssi(TResurssi* Res);
  void PoistaRyhma(TRyhma* Ryhma);
  void PoistaRyhmanPalkit(TRyhma* Ryhma);
  void PoistaPalkki(TPalkki* Palkki);
  bool PoistaKurssi(TKurssi* Kurssi);
  bool PoistaJakso(TJakso* Jakso);
  bool PoistaJaksoJarjestys(TJaksoJarj* JaksoJarj);
  void PoistaTarjotin(TTarjotin* Tarjotin);
  void PoistaKurssiTyyppi(TKurssiTyyppi* Tyyppi);
  QString PoistaSijoitusTyyppi(TSijoitusTyyppi* Tyyppi);
  bool PoistaProjekti(TProjekti* Projekti);
  bool PoistaTALaji(TTALaji* TALaji);
  bool PoistaSijGrid(TSijGrid* Grid);
  bool PoistaSijGridPaiva(TSijGridPaiva* Paiva);
  bool PoistaSijGridTunti(TSijGridTunti* Tunti);
  bool PoistaKiertoTuntiKaavio(TKiertoTuntiKaavio* Kaavio);
  bool PoistaKiertoTuntiPositio(TKiertoTuntiPositio* Positio);
  bool PoistaKiertoTuntiPositioTunti(TKiertoTuntiPositioTunti* Tunti);
  bool PoistaSelkarSarakeHaku(TSelkarSarakeHaku* Haku);

  // --- finding ---
  TVakriBaseClass* FindOlio(uint32_t Idx, int32_t Tyyppi) const;
  TVakriBaseClass* FindOlio(const QString& IdxText, int32_t Tyyppi) const;
  TSafeTList* FindOliot(const QByteArray& IdxString, int32_t Tyyppi) const;
  void ImportFromString(TSafeTList* Lista, const QByteArray& IdxString, int32_t Tyyppi) const;
  TPalkki* FindPalkki(uint32_t Idx) const;
  TPalkki* FindPalkki(const QString& IdxText) const;
  TRyhma* FindRyhma(uint32_t Idx) const;
  TResurssi* FindResurssi(const QString& Tunnistus, int32_t Tyyppi) const;
  void FindResurssit(TVakriBaseClass* Etsittava, TSafeTList* Tulokset) const;
  void FindResurssit(TSafeTList* Etsittavat, TSafeTList* Tulokset) const;
  TKurssi* FindKurssi(const QString& Tunnistus) const;
  TKurssi* FindKurssiByKorttinumero(int32_t KorttiNro, const QString& Opsi, const QString& LkAste) const;
  TLuokka* FindLuokka(const QString& Lyhenne, const QString& LkAste, const QString& KouluNimi) const;
  TSijGrid* FindGrid(uint32_t Idx) const;
  TSijGrid* FindGridByNimi(const QString& Nimi) const;
  TTALaji* FindTALaji(const QString& Tunnistus) const;
  TTALaji* FindTALaji(const QString& Nimi, const TOpettaja* Opettaja) const;
  TKiertoTuntiPositio* FindKiertoTuntiPositio(const QString& LongCaption) const;
  TKurssiTyyppi* FindKurssityyppi(const QString& Nimi, const TKurssiTyyppi* Ohitettava) const;
  TSijoitusTyyppi* FindSijoitustyyppi(const QString& Lyhenne, const TSijoitusTyyppi* Ohitettava) const;
  TSijoitusTyyppi* FindSijoitustyyppiByNimi(const QString& Nimi) const;
  TProjekti* FindProjekti(const QString& Nimi) const;
  TSelkarSarakeHaku* FindSelkarSarakeHaku(int32_t Nro) const;
  TRyhma* FindRyhmaByArvPkNro(int32_t Nro) const;
  TJakso* FindJaksoByDate(int32_t Pvm, TVakriUserContext Context) const;
  void GetKurssit(TSafeTList* Haettavat, TSafeTList* TulosLista, TJakso* Jakso);

  // --- comparisons (list events) ---
  int32_t CompareIdx(void* Item1, void* Item2) const;
  int32_t CompareCaption(void* Item1, void* Item2) const;
  int32_t CompareCaptionIdx(void* Item1, void* Item2) const;
  int32_t CompareLongCaption(void* Item1, void* Item2) const;
  int32_t CompareLyhCaption(void* Item1, void* Item2) const;
  int32_t CompareOppLongCaption(void* Item1, void* Item2) const;
  int32_t CompareKurssiTunnistus(void* Item1, void* Item2) const;
  int32_t CompareResurssiTunnistus(void* Item1, void* Item2) const;
  int32_t CompareResurssiTyyppiTunnistus(void* Item1, void* Item2) const;
  int32_t CompareResurssiTyyppiCaption(void* Item1, void* Item2) const;
  int32_t CompareRyhmaTyyppiCaption(void* Item1, void* Item2) const;
  int32_t ComparePalkkiCrc(void* Item1, void* Item2) const;
  int32_t ComparePalkkiCrcIdx(void* Item1, void* Item2) const;
  int32_t ComparePalkkiJaksoPaivaAlkaa(void* Item1, void* Item2) const;
  int32_t SortCompareSijoitus(void* Item1, void* Item2) const;
  int32_t SortCompareSijoitusByJakso(void* Item1, void* Item2) const;

  int32_t CompareFindIdx(void* Item) const;
  int32_t CompareFindCaption(void* Item) const;
  int32_t CompareFindKurssiTunnistus(void* Item) const;
  int32_t CompareFindResurssiTunnistus(void* Item) const;
  int32_t CompareFindPalkkiCrc(void* Item) const;
  int32_t CompareFindResurssiTyyppiTunnistus(void* Item) const;
  int32_t CompareFindResurssiTyyppiCaption(void* Item) const;
  int32_t CompareFindRyhmaTyyppiCaption(void* Item) const;

  // --- joins of alike bars, finding by text, upkeep (VakriBaseYllapito.cpp) ---
  // Each join returns the bar that remains, or nil.
  TPalkki* YhdistaSamanlaiseen(TPalkki* Palkki);
  TPalkki* YhdistaSamanlaisiin(TPalkki* Palkki, bool KaikkiJaksot);
  TPalkki* YhdistaSamannimiseen(TPalkki* Palkki, bool HuomioiLuokka);
  TResurssi* FindOpettajaByLyhenne(const QString& Lyh) const;
  TResurssi* FindHuoneByLyhenne(const QString& Lyh) const;
  // Items at commas (else at "/"), each a wildcard pattern on the short
  // captions; the first failing item is reported in Virheet.
  std::unique_ptr<TSafeTList> FindOliotByLyhenne(const QString& Rivi, const TSafeTList* HakuLista, QString& Virheet,
                                                 TVakriBaseClass* Kohde);
  TVakriBaseClass* FindOlioByLyhenne(const QString& Lyh, const TSafeTList* HakuLista) const;
  TVakriBaseClass* FindOlioByLyhenne(const QString& Lyh, const TSafeTList* HakuLista, QString& Virheet,
                                     TVakriBaseClass* Kohde);
  TResurssi* FindResByNimi(int32_t Tyyppi, const QString& Enimi, const QString& Snimi, const QString& Lk) const;
  TResurssi* FindResByKorttiNumero(int32_t Tyyppi, int32_t SkKNro) const;
  // A resource turned into a teacher, room, other resource or staff member:
  // the new one takes its place on every bar. Returns the one that stands.
  TResurssi* VaihdaResurssinTyyppi(TResurssi* Olio, int32_t UusiTyyppi, int32_t SkKorttiNro,
                                   const QString& Tunnistus, const QString& Nimi, const QString& Nimi2,
                                   const QString& Lyhenne);
  void PoistaOppilailtaLuokka(TLuokka* Luokka);
  bool CheckUusiKurssiTunniste(const QString& Lyhenne, const QString& LkAste, const QString& Koodi,
                               const QString& Opsi, QString& UusiTunniste, const TKurssi* VanhaKur) const;
  bool CheckUusiGridNimi(const QString& UusiNimi, const TSijGrid* VanhaGrid) const;
  bool CheckUusiKiertoTuntiKaavioNimi(const QString& UusiNimi, const TKiertoTuntiKaavio* VanhaKaavio) const;
  // Called as a bar or group goes; nothing is kept that would need it.
  void EtsiListoilta(TVakriBaseClass* Olio) { (void)Olio; }
  void PoistaMuidenKoulujenPalkit();
  // The identifiers of the resources that may be published.
  void FindTunnisteet(TResTunnisteet& Tunnisteet) const override;
  int32_t CompareRyhmanPalkit(void* Item1, void* Item2) const;
  int32_t CompareKetjuAjat(void* Item1, void* Item2) const;
  int32_t CompareKoulut(void* Item1, void* Item2) const;
  // Lessons of a lesson scheme (TTuntikaavioTunti items).
  int32_t CompareTuntikaavioTunnit(void* Item1, void* Item2) const;
  // Stored global identifiers of groups and bars brought to their built form.
  void TarkistaRyhmienGlobTunnisteet();
  int32_t ComparePalkkiSingleCaption(void* Item1, void* Item2) const;
  int32_t ComparePalkkiSingleLyhCaption(void* Item1, void* Item2) const;
  int32_t ComparePalkkiKurssityyppiCaption(void* Item1, void* Item2) const;
  int32_t ComparePalkkiSijoitustyyppiCaption(void* Item1, void* Item2) const;
  int32_t ComparePalkkiCrcSimple(void* Item1, void* Item2) const;
  int32_t ComparePalkkiTuntimaaraCaption(void* Item1, void* Item2) const;
  int32_t ComparePalkkiJaksoTarjotinTuntimaaraCaptionCrc(void* Item1, void* Item2) const;
  // Another school's period P as a period of this school, or nil.
  TJakso* FindToisenKoulunJakso(const TJakso* P, TJakso* D) const;
  int32_t CompareString(void* Item1, void* Item2) const;
  int32_t CompareNumString(void* Item1, void* Item2) const;
  int32_t SortCompareJaksonAlkupvm(void* Item1, void* Item2) const;

  // Comparison functions bound to this school, for the lists of others.
  TSafeTListSortCompare SortCompare(int32_t (TVakriKoulu::*Compare)(void*, void*) const);
  TSafeTListSearchStringCompare SearchCompare(int32_t (TVakriKoulu::*Compare)(void*) const);

  // Search keys of the binary searches; a search must not start inside
  // another search's comparison.
  uint32_t FEtsittavaIdx = 0;
  QString FEtsittavaCaption;
  uint32_t FEtsittavaPalkkiCrc = 0;
  QString FEtsittavaRyhmaCaption;
  int32_t FEtsittavaRyhmaTyyppi = 0;
  QString FEtsittavaKurssiTunnistus;
  int32_t FEtsittavaTyyppi = 0;
  QString FEtsittavaTunnistus;

 private:
  std::unique_ptr<TSafeTList> NewList(int32_t (TVakriKoulu::*Sort)(void*, void*) const,
                                      int32_t (TVakriKoulu::*Search)(void*) const);
  template <typename T>
  T* Liita(T* Olio, uint8_t Tyyppi);
  void Rekisteroi(TVakriBaseClass* Olio, TSafeTList* Lista, bool Lajittele);
  // Liita, name, Rekisteroi: the common way a named object comes to be.
  template <typename T>
  T* LuoNimetty(T* Olio, uint8_t Tyyppi, const QString& Nimi, TSafeTList* Lista, bool Lajittele);
  int32_t PaivaJarjestys(int32_t Paiva) const;
  void TyhjennaTyypinTiedot(TPalkki* Palkki, TKurssiTyyppi* KTyyppi, TSijoitusTyyppi* STyyppi);

  uint32_t FKouluId = 0;
  QByteArray FUniqueId;
  QString FHoploTunnus;
  TVakriFileVersion FVersion;
  QString FTiedosto;
  QString FSrvFileName;
  int32_t FAsiakasNro = 0;
  QString FKuvaus;
  QString FLisatiedot;
  bool FUpdate = false;
  // Set by the connection's reader when the link goes down, read by the
  // windows.
  std::atomic<TKouluActiveStatus> FActiveStatus{asActive};
  TDateTime FLastVarmariPvm = 0;
  TConvertParams FConvertParams;
  QByteArray FFilePassword;
  bool FAskFilePasswdInLogin = false;

  int32_t FTuntiPituus = 45;
  int32_t FWeekStartDay = 1;
  mutable TDateTime FEkaPaiva = 0;
  mutable TDateTime FVikaPaiva = 0;
  TDateTime FLukkariHidePvm = 0;
  TDateTime FLukkariHidePvmOpp = 0;
  uint32_t FCurrJaksoIdx = 0;
  uint32_t FCurrGridIdx = 0;
  TSijGrid* FDefaultGrid = nullptr;
  TJaksoJarj* FDefaultJaksoJarj = nullptr;
  TJaksoJarj* FDefaultJaksoJarjHoplossa = nullptr;
  TJakso* FDefaultJakso = nullptr;

  QString FRyhmaErotin = QStringLiteral(".");
  bool FRyhmatunnusEteen = false;
  uint8_t FRyhmaNumerointi = 0;
  uint8_t FRyhmaNimiFormat = 0;
  uint8_t FLuokkaNimiFormat = 1;
  bool FUseLongCaptions = false;
  bool FSortResCaptionsByName = false;
  bool FDisplayMinutesAsDesimal = false;
  bool FTulostaKuvaus = false;

  bool FJulkinenVakri = false;
  bool FJulkinenHoplo = false;
  bool FJulkinenKaikkiKoulut = false;
  bool FJulkinenICSVienti = false;
  QString FJulkinenICSFolder;
  bool FHoploSalliRyhmienSijoittelu = false;
  bool FHoploSalliVaraustenSijoittelu = false;
  bool FHoploSalliTehtavienSijoittelu = false;
  bool FHoploSalliOminaisuudet = false;
  bool FHoploSalliJaksottamattomat = false;
  bool FHoploSalliMenneidenMuokkaus = false;
  bool FHoploEstaRyhmaMaxOppLkmYlitys = false;
  uint8_t FHoploNaytaRyhmaNimiFormat = 0;
  uint8_t FHoploUserRyhmaNimiFormat = 0;
  bool FHoploNaytaSijoitustenLisatiedot = false;
  bool FHoploNaytaSijoitustenMuistiinpanot = false;
  bool FHoploNaytaSijoitustenLuokat = false;
  uint8_t FHoploNaytaSijoitustenVariFormat = 0;
  uint8_t FHoploNaytaTarjottimenVariFormat = 0;
  bool FHoploSalliTulosteet = false;
  bool FJulkinenHoploChanged = false;
  bool FJulkinenKaikkiKoulutChanged = false;

  int32_t FMinRyhmaKoko = 0;
  int32_t FMaxRyhmaKoko = 0;
  TMurtoLuku FOpetustyoViikot = 0;
  bool FLaskeExactTyomaaraPaivat = true;
  int32_t FArviointiKerratMode = 0;
  QString FTALaji;
  int32_t FTAMoodiOpetus = 0;
  int32_t FTAMoodiMuuTyo = 0;
  TIntegerArray FMinSijoitteluKestoArray;
  TIntegerArray FMinSijoitteluPauseArray;
  int32_t FMinSijoitteluMinsPerVvt = 0;
  TMurtoLuku FJaksotusKerroin = 0;

  std::unique_ptr<TSafeTList> FChangeList;
  std::unordered_set<const void*> FChangeSet;  // the members of FChangeList
  std::unique_ptr<TSafeTList> FUudetOliot;
  void* FMuuttaja = nullptr;
  bool FResurssinTunnisteChanged = false;
  bool FJaksojenTiedotChanged = false;
  bool FTempJaksotCleared = true;
  std::unique_ptr<TVakriListCaches> FListCaches;
  // Placed bars by the resources, classes and students they take; rebuilt
  // after the next announced change.
  struct TPaallekkaisyysHakemisto;
  std::shared_ptr<TPaallekkaisyysHakemisto> FHakemisto;
  TPaallekkaisyysHakemisto& Hakemisto();
  std::unique_ptr<TSijoitusTyyppi> FVarattuSijoitus;
  bool FHuomioiVarattu = false;
  std::unique_ptr<TSafeTList> FTempYhtResurssit;

  std::unique_ptr<TSafeTList> FOliot;
  std::unique_ptr<TSafeTList> FKurssit;
  std::unique_ptr<TSafeTList> FResurssit;
  std::unique_ptr<TSafeTList> FLuokat;
  std::unique_ptr<TSafeTList> FOppilaat;
  std::unique_ptr<TSafeTList> FOpettajat;
  std::unique_ptr<TSafeTList> FHuoneet;
  std::unique_ptr<TSafeTList> FHenkilokunta;
  std::unique_ptr<TSafeTList> FMuutResurssit;
  std::unique_ptr<TSafeTList> FRyhmat;
  std::unique_ptr<TSafeTList> FMuutTehtavat;
  std::unique_ptr<TSafeTList> FPalkit;
  std::unique_ptr<TSafeTList> FJaksot;
  std::unique_ptr<TSafeTList> FJaksoJarjestelmat;
  std::unique_ptr<TSafeTList> FTarjottimet;
  std::unique_ptr<TSafeTList> FSijGrids;
  std::unique_ptr<TSafeTList> FSijPaivat;
  std::unique_ptr<TSafeTList> FSijTunnit;
  std::unique_ptr<TSafeTList> FKiertoTuntiKaaviot;
  std::unique_ptr<TSafeTList> FKiertoTuntiPositiot;
  std::unique_ptr<TSafeTList> FKiertoTuntiPositioTunnit;
  std::unique_ptr<TSafeTList> FKurssiTyypit;
  std::unique_ptr<TSafeTList> FSijoitusTyypit;
  std::unique_ptr<TSafeTList> FProjektit;
  std::unique_ptr<TSafeTList> FTALajit;
  std::unique_ptr<TSafeTList> FSelkarSarakeHaut;

  std::vector<std::pair<int32_t, QByteArray>> FSarakeStr;  // by family base
  std::array<QByteArray, 17> FMenuStr;
  QByteArray FPerusRuntime;
  QByteArray FZuzoderuzidMenuRuntime;
  QByteArray FSelkarseenMenuRuntime;
  QByteArray FRyhmitRuntime;
  QByteArray FValinnatRuntime;
  QByteArray FTulAsetuksetStr;
  QByteArray FEditoriRuntime;
  std::unique_ptr<TAikavaliJaksoJarj> FAikavaliJaksoJarj;
  bool FIsKiertoTuntikaavioToimintoKaytossa = false;
  bool FIsTALajitToimintoKaytossa = false;
  bool FIsTAMoodiSeurantaKaytossa = false;
};

// ===========================================================================
// Database of loaded schools
// ===========================================================================

// Another school's resources gathered for the cross-school overlap check.
class TToisenKoulunResurssit : public TObject {
 public:
  TToisenKoulunResurssit();
  ~TToisenKoulunResurssit() override;

  TVakriKoulu* Koulu = nullptr;
  std::unique_ptr<TSafeTList> Resurssit;
};

// Counterparts of one object in other loaded schools, one object at a time.
class TToistenKoulujenResurssitCache : public TObject {
 public:
  ~TToistenKoulujenResurssitCache() override;

  // Koulu's resources that share Kohde's identifiers; a new list.
  std::unique_ptr<TSafeTList> GetResurssit(TVakriKoulu* Koulu, TVakriBaseClass* Kohde);
  void Clear();

 private:
  TVakriBaseClass* FKohde = nullptr;
  std::vector<std::unique_ptr<TToisenKoulunResurssit>> FLista;
};

// Identifiers of resources made from registry data.
class TVakriTunnisteGenerator {
 public:
  static QString GenerateTunnisteHlo(int32_t KorttiNumero, const QString& Sukunimi, const QString& Etunimi);
  static QString GenerateTunnisteHne(int32_t KorttiNumero, const QString& Lyhenne);
  static QString GenerateTunnisteMuu(int32_t Numero, const QString& Nimike);
};

// Clean-up of names and memos from outside programs.
class TZizirUimiFormatter {
 public:
  static QString GetValidText(const QString& Text);
  static QString GetValidMemo(const QString& Text);
};

// Texts of the unit, looked up in the user's language.
QString VakriMarkerText();      // "!"
QString VakriUseitaText();      // several values
QString VakriTyhjiaText();      // empty values
QString VakriLkAsteText();      // prefix of grade-level keys
QString VakriTALajiOletusText();  // the default work-time type name

class TVakriKanta : public TObject {
 public:
  TVakriKanta();
  ~TVakriKanta() override;
  TVakriKanta(const TVakriKanta&) = delete;
  TVakriKanta& operator=(const TVakriKanta&) = delete;

  // Owned; in the order added.
  TSafeTList* Koulut() const { return FKoulut.get(); }
  // Shared-resource records by identifier (ordinal).
  TSafeTList* KaikkiResurssit() const { return FKaikkiResurssit.get(); }

  void AddKoulu(TVakriKoulu* Koulu);
  void RemoveKoulu(TVakriKoulu* Koulu);
  void AddResurssi(TVakriKoulu* Koulu, TResurssi* Res);
  void RemoveResurssi(TVakriKoulu* Koulu, TResurssi* Res);
  TVakriKoulu* FindKouluId(uint32_t KouluId) const;
  TVakriKoulu* GetKouluByName(const QString& Tiedosto) const;
  TGlobaaliResurssi* FindGlobaaliResurssi(const QString& Tunnistus);
  bool CheckPaallekkaisyys(TVakriKoulu* Koulu, TSafeTList* Etsittavat, const TPvmArray& Paivat, int Paiva, int Alkaa,
                           int Minuutteja, TSalliPaallekkaisyys Paallekkaisyys, TSafeStringList* Paallekkaisyydet);
  void Lock(const QString& Kutsuja);
  void UnLock();

  // Whether an overlap of Paall. starting at PAlkaa and lasting PKesto
  // meets the checked interval Alkaa + Minuutteja.
  static bool OsuuValille(int PAlkaa, int PKesto, int Alkaa, int Minuutteja);

 private:
  std::unique_ptr<TSafeTList> FKoulut;
  std::unique_ptr<TSafeTList> FKaikkiResurssit;
  QString FEtsittavaTunnistus;
  std::unique_ptr<TThreadLock> FVakriKantaLock;
};
