// The timetabling session: the one gateway to the timetabling server. Owns
// the current connection, runs every request under one lock, connects over
// TCP or HTTPS, logs the user in and turns a dropped connection into a
// logout notice. Every command goes through KouluRequest with the number
// of the school it concerns (0 for none).
#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "Utils/Enumerations.h"
#include "Utils/ThreadLock.h"
#include "Utils/murto.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/Object.h"
#include "record/kenttanum.h"
#include "session/ServerTransport.h"
#include "session/ClientSettings.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/OptimizationBase.h"
#include "vakri/server/VakriFileUtils.h"
#include "vakri/server/VakriHotMessageUtils.h"
#include "vakri/server/VakriMaintenanceUtils.h"

class TVakriConnectionBase;
class TVakriKoulu;
class TSafeTList;

// A command whose reply is not the answer it must be (a new object's index).
SELKAR_DECLARE_EXCEPTION(EVakriCommandException, Exception)

// The school's file versions, oldest first; the caller owns them.
using TVakriFilePropsList = std::vector<std::unique_ptr<TVakriFileProps>>;


class TVakriClientTalk : public TObject {
 public:
  TVakriClientTalk();
  ~TVakriClientTalk() override;

  // csOk, csConnectFail, csIPBlocked (the server dropped the connection at
  // once), csVersionFail or csCryptoFail.
  TConnectionStatus Connect(const QString& Host, int32_t Port, TProtocol Protocol);
  // HTTPS when the resolution forces it or names an HTTPS port that answers.
  TConnectionStatus Connect(const TIpResolveResult& IpResolve, TProtocol DefaultProtocol);
  bool Connected();
  void Disconnect();

  // Empty while a logout notice is queued or when the connection dropped.
  // A server that stays silent past the request time-out ends the
  // connection (a logout notice is queued) and EVakriTimeoutException is
  // raised to the caller.
  QByteArray KouluRequest(uint32_t KouluId, const QByteArray& Cmd);
  // The reply to the latest request (empty when none came), so that a
  // window can tell the user the server's reason for a refusal.
  QByteArray ViimeisinVastaus() const;
  // The reply parsed as JSON; null when it does not parse.
  std::unique_ptr<nlohmann::json> KouluRequestJSON(uint32_t KouluId, const QByteArray& Cmd);

  bool Login(const QString& Username, const QString& Moodi, const QString& Passwd);
  bool KouluSallittu(const TVakriKoulu* Koulu, bool OhitaOikeudet);
  QString GetLdapOikeudet();
  // A JSON object, or null.
  std::unique_ptr<nlohmann::json> GetStatusReport();
  // The change record bytes ("MUUT"); true on "ok".
  bool SaveMuutokset(uint32_t KouluId, const QByteArray& Buf);

  // --- Editing and file commands -------------------------------------------
  // The school id goes first; the server applies the change and pushes it
  // back through the change feed, so none of these touches the model. "ok"
  // results are true only on the reply "ok"; text results are the reply
  // decoded. Index lists are 4 bytes per object (OlioListaIdxBuf).

  bool AddKiertoTuntiKaavio(uint32_t KouluId, const QString& Nimi);
  bool AddKiertoTuntiPositio(uint32_t KouluId, int32_t KaavioId, const QString& Nimi);
  bool AddKurssi(uint32_t KouluId, int32_t SelkarKorttiNro, const QString& Tunnistus, const QString& Nimi,
                 const QString& Lyh, const QString& LkAste, const QString& Koodi, uint32_t Tyyppi, TMurtoLuku Vvt);
  bool AddResurssi(uint32_t KouluId, int32_t OlioTyyppi, int32_t SelkarKorttiNro, const QString& Tunnistus,
                   const QString& Nimi1, const QString& Nimi2, const QString& Lyh, const QString& KouluNimi,
                   const QString& LuokkaNimi, const QString& Laskutunniste);
  // The new group's index. Only a 4-byte reply is an index: any other reply
  // raises EVakriCommandException with the server's text.
  uint32_t AddRyhma(uint32_t KouluId, int32_t OlioTyyppi, uint32_t KurssiId, const QString& Nimi,
                    const QString& LkAste, const QString& Selite, const QString& KouluNimi);
  bool AddRyhmia(uint32_t KouluId, const QString& Optiot, const QByteArray& Kurssit, int32_t Lkm = -1);
  bool AddKurssityyppi(uint32_t KouluId, const QString& Nimi);
  bool AddSijGrid(uint32_t KouluId, const QString& Nimi, int32_t Paivia, int32_t Tunteja, int32_t Alkaa,
                  int32_t Kesto, int32_t Tauko, TMurtoLuku Vvt);
  bool AddSijGridTunti(uint32_t KouluId, uint32_t PaivaIdx, int32_t Alkaa, int32_t Loppuu, int32_t AltAlkaa,
                       int32_t AltLoppuu, TMurtoLuku Vvt, uint32_t AltEmoIdx);
  bool AddSijoitusTyyppi(uint32_t KouluId, const QString& Nimi, const QString& Lyhenne);
  bool AddTALaji(uint32_t KouluId, const QString& TALaji, uint32_t OpeIdx, int32_t Tavoite, int32_t Sidottu,
                 int32_t Sitomaton);
  // "ok", or the message to show (a tray of that name exists, or failed).
  QString AddTarjotin(uint32_t KouluId, const QString& Nimi, const QString& Kuvaus, const QString& Haku,
                      uint32_t JaksoIdx);
  bool ChangeTarjotin(uint32_t KouluId, uint32_t TarjotinId, const QString& Nimi, const QString& Kuvaus,
                      const QString& Haku, const QString& HakuVainLuku, TDateTime Alkaa, TDateTime Loppuu,
                      TDateTime AlkaaMuut, TDateTime LoppuuMuut, bool OpintojaksoTarjotin, bool NaytaTarj,
                      bool NaytaTarjAina, bool NaytaOpe, bool NaytaOppLkm, bool NaytaTarjMuut, bool SalliSamaKurssi,
                      int32_t MaxVal, int32_t MaxTupla, int32_t MaxValMuut, TMurtoLuku MaxValVvt,
                      TMurtoLuku MaxValVvtMuut, const QString& TunnusMuut);
  bool AddTarjotinPalkki(uint32_t KouluId, uint32_t TarjotinId, uint32_t PalkkiId, uint32_t EmoPalkkiId,
                         uint32_t YhdKohtaId, int32_t YhdLkm, const QString& Nimi);
  bool RemoveTarjotinPalkki(uint32_t KouluId, uint32_t PalkkiId, int32_t Tyyppi);
  bool ChangeJakso(uint32_t KouluId, uint32_t JJarjId, uint32_t JaksoId, const QString& Nimi, const QString& Kuvaus,
                   const QByteArray& PaivatIdx, TMurtoLuku JaksoPit);
  bool ChangeJJarj(uint32_t KouluId, uint32_t JJarjId, const QString& Nimi, bool OletusJJarj, bool OletusHoplossa,
                   bool SalliHoplossa);
  bool ChangeOppLuokka(uint32_t KouluId, uint32_t LuokkaId, uint32_t OppId);
  bool ChangeSijGrid(uint32_t KouluId, uint32_t GridId, const QString& Nimi, const QByteArray& PaivatBuf,
                     int32_t Oletus, int32_t MinOletus, int32_t TuntiNroAlk);
  bool ChangeSijGridPaiva(uint32_t KouluId, uint32_t PaivaId, const QByteArray& TunnitIdBuf);
  bool ChangeSijGridTunti(uint32_t KouluId, uint32_t TuntiId, int32_t Alkaa, int32_t Loppuu, int32_t Tyyppi,
                          TMurtoLuku Vvt, uint32_t AltEmo);
  bool ChangePalkinTarjotin(uint32_t KouluId, uint32_t PalkkiId, uint32_t TarjId);
  // The reply as JSON; null when it does not parse; a JSON value other
  // than an object raises EVakriCommandException.
  std::unique_ptr<nlohmann::json> ChangeKiertoTuntiPositio(uint32_t KouluId, const QByteArray& RyhmatBuffer,
                                                           uint32_t PositioId, const QString& Tekija);
  // Tunnit: the position's lessons (TKiertoTuntiPositioTunti).
  bool ChangeKiertoTuntiPositionTunnit(uint32_t KouluId, uint32_t PositioId, const TSafeTList* Tunnit);
  bool ChangeKouluNimi(uint32_t KouluId, const QString& Kuvaus);
  bool ErotaAikaa(uint32_t KouluId, const QByteArray& PalkitBuf, TMurtoLuku Vvt);
  bool MuutaKestoa(uint32_t KouluId, const QByteArray& PalkitTaiRyhmaBuf, TMurtoLuku Vvt, bool LahiopetusOv);
  bool ErotaLuokkia(uint32_t KouluId, uint32_t Palkki, const QByteArray& LkListaBuf, bool YhdistaErotetut);
  bool ErotaOppilaita(uint32_t KouluId, uint32_t Palkki, const QByteArray& OppListaBuf, const QString& RyhmaTun1,
                      const QString& RyhmaTun2);
  bool ErotaRyhmia(uint32_t KouluId, const QByteArray& PalkitBuf, bool YhdistaErotetut);
  QByteArray GetSchoolMetadataFromFile(uint32_t KouluId, const QByteArray& FileContents);
  bool Jaksota(uint32_t KouluId, uint32_t Palkki, uint32_t Jakso, TMurtoLuku Vvt, bool EstaMiinus);
  bool LukitseOliot(uint32_t KouluId, const QByteArray& IdBuf, int32_t OnOff);
  bool JaksotaViikoille(uint32_t KouluId, const QByteArray& IdBuf, uint32_t JJarjId, bool NollaaErotus,
                        const QString& Tekija);
  bool JarjestaPalkki(uint32_t KouluId, const QByteArray& PalkitBuf, int32_t Aakkostus);
  QString KopioiTyojarjestys(uint32_t KouluId, const QByteArray& PalkitBuf, uint32_t JaksoId,
                             TSalliPaallekkaisyys Paallekkaisyys, TSijoittamattomatMoodi Etsinta, bool KopioiTiedot,
                             bool KopioiRuoka, bool EstaMiinus, bool ToistoKaavaan, const QString& VkonPaivat,
                             const QString& Tekija);
  QString KopioiTyojarjestysToiseltaLuokalta(uint32_t KouluId, const QByteArray& FromLuokatBuf,
                                             const QByteArray& ToLuokatBuf, const QByteArray& PalkitBuf,
                                             uint32_t JaksoId, TSalliPaallekkaisyys Paallekkaisyys,
                                             TSijoittamattomatMoodi Etsinta, bool KaikkiLuokat, bool EstaMiinus,
                                             const QString& Tekija);
  QString SiirraToiseenJaksoon(uint32_t KouluId, const QByteArray& PalkitBuf, uint32_t JaksoId, bool SalliTuplat,
                               bool SiirraKaikki, bool SiirraSijoittamattomiin, const QString& Tekija);
  bool LisaaOppilasKohtainen(uint32_t KouluId, uint32_t VanhapalkkiId, uint32_t UusiPalkkiId, uint32_t OppilasId,
                             uint32_t Jaksolle, int32_t Paiva, int32_t Alkaa, int32_t Kesto,
                             const QByteArray& GridTunnitBuf, bool SalliTuplat, const QString& Tekija);
  bool PoistaOppilasKohtainen(uint32_t KouluId, uint32_t PalkkiId, uint32_t OppilasId);
  bool MuutaRastia(uint32_t KouluId, const QByteArray& IdBuf, bool OnOff, int32_t Typ);
  // Optiot "Del" also deletes the course selections of deleted resources.
  bool PoistaOlioita(uint32_t KouluId, int32_t Tyyppi, const QByteArray& Poistettavat, const QString& Optiot);
  QString SaveVakriCsv(uint32_t KouluId, uint32_t JJarjId, uint32_t GridId, const QByteArray& Buf);
  QString SaveZuzoderuzidCsv(uint32_t KouluId, uint32_t JJarjId, uint32_t GridId, const QString& Buf,
                             bool UpdateHloTunnisteet, bool UpdateResTunnisteet, bool UpdateKurLyhJaKoodi,
                             bool UpdateKorttiNumerot, bool UpdateVainVanhat, bool UpdateOppLuokat, bool SiirraKTyypit,
                             bool OhitaLkAsteet, bool MuutRekSiirto);
  // Vastaus (when given) receives the server's reply.
  bool SetVarit(uint32_t KouluId, uint32_t OlioIdx, int32_t Vari1, int32_t Vari2, int32_t NoneVari,
                QByteArray* Vastaus = nullptr);
  bool SijoitaAika(uint32_t KouluId, uint32_t Palkki, uint32_t Jaksolle, int32_t Kesto, int32_t Paiva,
                   int32_t Alkaa, const QByteArray& GridTunnitBuf, bool SalliTuplat, TSijoittamattomatMoodi Etsinta,
                   const QString& Tekija);
  bool SijoitaGridiin(uint32_t KouluId, uint32_t Palkki, uint32_t Jaksolle, int32_t Paiva, int32_t Alkaa,
                      int32_t Kesto, const QByteArray& GridTunnitBuf, bool SalliTuplat, const QString& Tekija);
  bool SijoitaVaraus(uint32_t KouluId, uint32_t SijKohde, uint32_t Varaus, uint32_t Jaksolle, int32_t Paiva,
                     int32_t Alkaa, int32_t Kesto, const QByteArray& GridTunnitBuf, bool SalliTuplat,
                     const QString& Tekija);
  // The problem goes out compactly with its members in their own order.
  TOptimizationStatus StartOptimizationProblem(uint32_t KouluId, const nlohmann::ordered_json& Problem);
  bool StressChange(uint32_t KouluId, bool JulkKaikki, bool TulKuvaus);

  bool MuokkaaSijoitustaHoplossa(uint32_t KouluId, uint32_t Palkki, uint32_t Kohde,
                                 const TPalkkiProperties& PalkkiProperties, const QString& Tekija);
  // False without a request for fewer than two bars.
  bool YhdistaPalkkeja(uint32_t KouluId, const QByteArray& Palkit, uint8_t Optiot);
  bool YhdistaPalkki(uint32_t KouluId, uint32_t Palkki1, uint32_t Palkki2, TSalliTuplat Tuplat);
  bool MuutaTarjotinPalkkiJarj(uint32_t KouluId, uint32_t Palkki1, uint32_t Palkki2);
  // ResurssiIdBuf may be the bytes "CLR": every selection of those courses.
  bool ClearKurssinValinnat(uint32_t KouluId, const QByteArray& KurssitTaiPalkitIdBuf, const QByteArray& ResurssiIdBuf);
  bool DelKurssiValinta(uint32_t KouluId, uint32_t KurssiTaiPalkkiId, uint32_t ResurssiId);
  bool DelKurssiValintoja(uint32_t KouluId, uint32_t KurssiTaiPalkkiId, const QByteArray& ResurssiIdBuf);
  bool AddKurssiValinta(uint32_t KouluId, uint32_t KurssiTaiPalkkiId, uint32_t ResurssiId);
  bool AddKurssiValintoja(uint32_t KouluId, uint32_t KurssiTaiPalkkiId, const QByteArray& ResurssiIdBuf);
  QString AddRyhmaValinta(uint32_t KouluId, uint32_t RyhmaTaiPalkkiId, uint32_t ResurssiId, uint32_t TarjotinId,
                          uint8_t Optiot);
  bool AddRyhmaValintoja(uint32_t KouluId, uint32_t RyhmaTaiPalkkiId, const QByteArray& ResurssiIdBuf,
                         uint8_t Optiot);
  bool AddRyhmaValintojaMassana(uint32_t KouluId, uint32_t KurssiTaiPalkkiId, uint8_t Optiot,
                                const QByteArray& ResurssiIdBuf);
  bool ClearRyhmanValinnat(uint32_t KouluId, const QByteArray& RyhmatTaiPalkitIdBuf, bool SiirraKurssiin);
  QString DelRyhmaValinta(uint32_t KouluId, uint32_t RyhmaTaiPalkkiId, uint32_t ResurssiId, uint32_t TarjotinId,
                          bool SiirraKurssiin, uint8_t Optiot);
  bool DelRyhmaValintoja(uint32_t KouluId, uint32_t RyhmaTaiPalkkiId, const QByteArray& ResurssiIdBuf,
                         bool SiirraKurssiin, uint8_t Optiot);
  bool PoistaSijoituksia(uint32_t KouluId, const QByteArray& Poistettavat, TSijoittamattomatMoodi Etsinta);
  bool AddPalkinResurssinTieto(uint32_t KouluId, uint32_t PalkkiId, uint32_t ResurssiId, uint32_t KurssiTyyppiId,
                               uint32_t SijoitusTyyppiId, const QString& Laskutunniste, int32_t TAMoodi);
  // The new query's number; -1 when the reply is not a number.
  int32_t AddSelkarSarakeHaku(uint32_t KouluId, const QString& Nimi, int32_t HakuTyyppi, const QString& HakuKanta,
                              const QString& Haku, int32_t HakuNumero);
  bool AddProjekti(uint32_t KouluId, const QString& Lyhenne, const QString& Nimi);
  bool AddKustannusPaikka(uint32_t KouluId, const QString& Nimi, const QString& Koodi);
  bool AddMuuTyo(uint32_t KouluId, const QString& Nimi, uint32_t KurssiId, uint32_t ProjektiId, uint32_t OpettajaId,
                 uint32_t KurssiTyyppiId, uint32_t SijoitusTyyppiId, TMurtoLuku Vvt, const QByteArray& OppTaiRyhBuf,
                 bool OppLasnaolo, int32_t TAMoodi);
  bool ChangeAsetukset(uint32_t KouluId, const QString& Asetukset, const QString& Lisatiedot,
                       const QByteArray& SingleSalasana, const QString& Erotin, const QByteArray& LukHidePvm,
                       const QByteArray& LukHidePvmOpp, uint8_t LuokkaNimiFormat, uint8_t RyhmaNimiFormat,
                       uint8_t RyhmaNimiFormatHoplo, uint8_t SijoitusVariHoplo, uint8_t TarjotinVariHoplo,
                       const QString& TALaji, uint8_t TAMoodiOpetus, uint8_t TAMoodiMuuTyo, const QString& ICalFolder);
  bool ChangeSarakeAsetukset(uint32_t KouluId, const QString& OldSarakeData, const QByteArray& SarakeData);
  // Kept only locally (true, nothing sent) for a user without the change
  // right (mode 9 with right 21 excepted) and in support mode.
  bool ChangeMenuAsetukset(TVakriKoulu* Koulu, const QByteArray& MenuData, int32_t Mode, QByteArray* Vastaus = nullptr);
  bool ChangeMinSijoitteluAsetukset(uint32_t KouluId, const QByteArray& KestotBuf, const QByteArray& PaussitBuf,
                                    int32_t MinsPerVvt);
  // False without a request for an empty identifier, without the change
  // right and in support mode.
  bool ChangeTulosteAsetukset(TVakriKoulu* Koulu, const QByteArray& Tunniste, bool Vaakaan, bool Varjosta,
                              const QString& FontName, int32_t FontSize, uint32_t JJarjIdx, int32_t Alk, int32_t Lop,
                              const QByteArray& Params);
  // "ok", or the reply without its first five characters.
  QString UploadKanta(uint32_t KouluId, int32_t AsiakasNro, const QString& Kuvaus, const QByteArray& Buf);
  QByteArray HaeLoytyykoKoulu(const QByteArray& UniqId, const QString& Tiedosto, int32_t AsiakasNro,
                              const QString& Kuvaus, const QString& VersionNumber, TVakriKouluHakuParams Mode);
  QString UploadVarmari(const QByteArray& UniqId, const QString& Tiedosto, const QByteArray& Buffer,
                        const QString& UusiKuvaus, uint32_t UusiAsiakasNro);
  // The backup copy's bytes; empty when the server refused.
  QByteArray DownloadVarmari(uint32_t KouluId, const QString& Tiedosto, const QByteArray& NewPassword);
  bool CheckFileLkm(int32_t AsiakasNro, int32_t& MaxLkm);
  // The same; Answered is false when the server gave no reply to read (no
  // limit is known then).
  bool CheckFileLkm(int32_t AsiakasNro, int32_t& MaxLkm, bool& Answered);
  QByteArray Yllapito(uint32_t KouluId, TVakriMaintenanceType Command, const QByteArray& Param,
                      const QByteArray& Param2, const QString& ExtraInfo);
  QByteArray SekoitaIdx(uint32_t KouluId);
  // Null when the list could not be had.
  std::unique_ptr<TVakriFilePropsList> GetVersions(uint32_t KouluId);
  bool CreateVersion(uint32_t KouluId, const QString& VersionNumber, const QString& Info);
  bool RemoveVersion(uint32_t KouluId, const QString& VersionNumber);
  bool ActivateVersion(uint32_t KouluId, const QString& VersionNumber);
  // Sets ServerVersionText and ServerVersionDate.
  void GetVersioTieto();
  bool GetFileTiedot(uint32_t KouluId, QString& FName, QString& FSize, QString& CDate, QString& MDate);
  QString GetICSFilenameHaku(uint32_t Tyyppi);
  bool GetICSVientiKaytossa();
  QString HaeResurssinICalendar(const QString& Tunnistus, int32_t HistoryLengthInDays, int32_t FutureLengthInDays);

  TVakriHotMessageItem GetHotMessage();
  void HotMessageHandled(const TVakriHotMessageItem& Item);

  int32_t Port() const { return FPort; }
  QString Host() const { return FHost; }
  // What the connections opened from now on are given.
  const TTransportOptions& TransportOptions() const { return FTransportOptions; }
  // The run's connection and mode settings (an own default set until the
  // main screen hands its one over).
  TClientSettings& Settings() const { return *FSettings; }
  const std::shared_ptr<TClientSettings>& SharedSettings() const { return FSettings; }
  void SetSettings(std::shared_ptr<TClientSettings> Value) {
    if (Value) FSettings = std::move(Value);
  }
  // Seconds between the polls of an HTTPS connection opened from now on, as
  // the registry server advised (0: the settings' own).
  void SetEventPollInterval(int32_t Seconds) { FEventPollInterval = Seconds; }
  QString Virhe() const { return FVirhe; }
  TTCPUseReason TCPUseReason() const { return FTCPUseReason; }
  void SetTCPUseReason(TTCPUseReason Value) { FTCPUseReason = Value; }
  TVakriHotMessageManager* HotMessageManager() const { return FHotMessageManager.get(); }
  TVakriConnectionBase* Socket() const { return FSocket.get(); }

  // On the connection's thread.
  virtual void HandleDisconnect(TObject* Sender);
  virtual void HandleMessage(TVakriConnectionBase* Sender, const QByteArray& Data);

  // --- for the school manager ---
 protected:
  // Ends the connection and waits for its threads; a subclass whose message
  // handlers reach its own members calls it first in its destructor.
  void EndConnection();
  // --- end of the school manager's part ---

 private:
  TConnectionStatus InternalConnect(TProtocol Protocol);

  int32_t FPort = 0;
  QString FHost;
  std::shared_ptr<TClientSettings> FSettings = std::make_shared<TClientSettings>();
  TTCPUseReason FTCPUseReason = tcpNone;
  std::atomic<bool> FDisconnectReceived{false};
  QString FVirhe;
  QByteArray FViimeisinVastaus;
  std::unique_ptr<TVakriConnectionBase> FSocket;
  mutable TThreadLock FConnectionLock{QStringLiteral("VakriConnectionLock")};
  std::unique_ptr<TVakriHotMessageManager> FHotMessageManager;
  TTransportOptions FTransportOptions;
  int32_t FEventPollInterval = 0;
};
