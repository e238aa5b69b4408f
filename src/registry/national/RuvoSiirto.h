// The route-planning exchange: requests to the route-planning and
// population-register programs through files of one exchange folder (a
// task, its data and a waiting marker the program removes when done),
// their answers through the import wizard, and the timetables the
// route-planning program asks of this client.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Object.h"

class THenkEditIsanta;
class TOptionRequForm;
class TCustomForm;
class TCustomSiirtoForm;
class TFormCloseHold;
class TRadioGroup;

// Wakes an outside program through its DDE service: a conversation on the
// service's topic that executes the command (the platform's conversations
// run over a local socket). Tests may record the calls instead.
class TOhjelmanHerattaja {
 public:
  virtual ~TOhjelmanHerattaja() = default;
  virtual void Herata(const QString& Palvelu, const QString& Aihe, const QString& Komento);
};

class TRuvoSiirtaja : public TObject {
 public:
  // Reads the exchange folder.
  TRuvoSiirtaja();
  ~TRuvoSiirtaja() override;
  TRuvoSiirtaja(const TRuvoSiirtaja&) = delete;
  TRuvoSiirtaja& operator=(const TRuvoSiirtaja&) = delete;

  const QString& Ohjelma() const { return FOhjelma; }
  // The name without "&" (a menu caption's accelerator).
  void SetOhjelma(const QString& Value);
  THenkEditIsanta* RekRuutu() const { return FRekRuutu; }
  // The register window is held open while the exchange lives: a close
  // meanwhile stops the exchange (nothing more is sent, waited for or
  // imported) and the window closes once the exchange has ended.
  void SetRekRuutu(THenkEditIsanta* Value);
  // The register window asked to close (or went) during the exchange.
  bool Keskeytetty() const { return FKeskeytetty; }
  void SetHerattaja(TOhjelmanHerattaja* Value);
  // The exchange folder, with a trailing separator.
  const QString& Polku() const { return FPolku; }
  // The answer file of the last task.
  const QString& Tiedosto() const { return FTiedosto; }
  // The waiting window while a program is called (nullptr otherwise).
  TOptionRequForm* OdoForm() const { return FOdoForm; }

  void FromArcViewMatkat();
  void FromArcViewPiirit();
  void FromArcViewKuljetusTiedot();
  void OppilaatKartalle();
  void LukkaritKartalle();
  void FromVRek();
  // Answers a request that the route-planning program left in the folder.
  void ToArcView();
  // How many requests were answered (the main screen's conversation count).
  static int ToArcViewCount();

  // The registry key and value of the exchange folder.
  static const QString& RekisteriAvain();
  static const QString& RekisteriArvo();

  // Distances in metres as kilometres with a decimal comma ("" for "0").
  static QString MetritKilometreiksi(const QString& Metrit);

 private:
  bool LahetaTehtava(const QString& Tehtava, const QString& Sarakkeet);
  bool KutsuOhjelmaa();
  bool OdotaOhjelmaa();
  bool KirjoitaPyynto(const QString& Tiedosto, const QStringList& Termit);
  void TuoVastaus(const QString& Maaritys);
  void MuunnaMatkat();
  bool KirjoitaLukujarjestykset(const QString& ListaTiedosto);
  bool HaeVaestorekisterista(int32_t Optio);
  void ArcViewTehtava(const QStringList& Termit, const QString& Tehtava, const QString& Sarakkeet,
                      const QString& Maaritys);
  QString KoulunNimi() const;
  // Path inside the exchange folder for a name the outside program gave;
  // empty when it would lead elsewhere.
  QString KansionTiedosto(const QString& Nimi) const;

  // The dialog of FromVRek and its choice, while it is shown.
  TCustomSiirtoForm* FForm = nullptr;
  QString FOhjelma;
  int32_t FOptio = -1;
  int32_t FVuosi = 0;
  TRadioGroup* FOptioRadio = nullptr;
  QString FTiedosto;
  THenkEditIsanta* FRekRuutu = nullptr;
  QString FArcTehtava;
  QString FArcTiedosto;
  QString FPolku;
  TOptionRequForm* FOdoForm = nullptr;
  TOhjelmanHerattaja* FHerattaja = nullptr;
  TOhjelmanHerattaja FEiHerataKetaan;
  std::unique_ptr<TFormCloseHold> FPito;
  bool FKeskeytetty = false;
};

// The exchange folder's files.
inline constexpr const char* RuvoTehtavaTiedosto = "p@p@p@p@.esi";
inline constexpr const char* RuvoDataTiedosto = "p@p@p@p@.dat";
inline constexpr const char* RuvoOppilasTiedosto = "p@p@p@p@.sot";
inline constexpr const char* RuvoOdotusTiedosto = "p@p@p@p@.odo";
