// The registry client's side of the grade model: the grade-scale cache
// filled from the server, the study-record piece with the states of its
// linked demonstrations, recognitions and on-the-job periods and its
// clipboard XML, the study-record locator's card buffers and the course
// cache's batch fill.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "record/ArvCacheBase.h"
#include "record/GradebookUtils.h"
#include "record/KurssiCacheBase.h"
#include "record/arvbase.h"

class TClientKannat;
class TClientKurssiCacheBase;
class TKanta;
class TKurssiTyypitCache;
enum class TKnownKanta;
class TOpettajaCache;
class TVuDerovuTalk;

// The program-wide grade-scale cache of the registry client.
class TArvosanat : public TCustomArvoSanat {
 public:
  // The program-wide session; Tyypit answers the failed-as-completed rule.
  explicit TArvosanat(TKurssiTyypitCache* Tyypit);
  TArvosanat(TKurssiTyypitCache* Tyypit, TVuDerovuTalk* Talk);

  // Every grade with one "ARVL" request.
  void GetFromServer();
  // The reply: a card whose fields are grade cards by card number. A reply
  // that is not a card adds nothing; grades not in it stay.
  void SetArvosanat(const QByteArray& SrvData);
  bool HuomioiHylsySuorituksena(int32_t Kurssityyppi) override;

 private:
  TKurssiTyypitCache* FTyypit;
  TVuDerovuTalk* FTalk;
};

// Where the client's study-record piece finds what it looks up.
struct TSuoritusLahteet {
  TVuDerovuTalk* Talk = nullptr;
  TClientKannat* Kannat = nullptr;
  TKurssiTyypitCache* Tyypit = nullptr;
  TOpettajaCache* Opettajat = nullptr;
  TClientKurssiCacheBase* Kurssit = nullptr;
};

// The study-record piece as the client uses it.
class TSuoritus : public TCustomSuoritus {
 public:
  explicit TSuoritus(const TSuoritusLahteet& Lahteet);

  // 1 passed, 0 open, 2 failed, -1 nothing linked.
  int32_t GetNayttoTila();
  int32_t GetHyvLukuTila(int32_t Kurssi);
  int32_t GetTopHyv(int32_t Kurssi);

  // The current record as clipboard XML.
  QString GetXMLArvPala(int32_t Kurssi);
  // A whole document replaces the piece; scopes, hours and type left empty
  // are taken from the course.
  bool SetXMLArvPala(const QString& Value, int32_t Kurssi, TCustomOpsi* Opsi) override;
  void SetTyyppiNimi(const QString& Value) override;
  void SetOpeNimi(const QString& Value) override;
  void SetKouluNimi(const QString& Value) override;
  void SetTopPaikkaNimi(const QString& Value) override;

 private:
  QString Nimi(const QString& Kanta, const QString& Muoto, int32_t Kortti) const;
  void Luokittele(int32_t Arvosana, int32_t& Tila, bool& Avoin) const;
  // The state of the linked cards of a register for Kurssi: the course rows
  // in field 3, their grades in ArvKentta; Jaksot reads a period's state.
  int32_t LinkkienTila(const QByteArray& Linkit, TKnownKanta Kanta, int32_t Kurssi, int32_t ArvKentta, bool Jaksot);

  TSuoritusLahteet FLahteet;
};

// The study-record locator over the client's registers.
class TSuoritusHelper : public TCustomSuoritusHelper {
 public:
  TSuoritusHelper(TGradebookSuorKantaMode Mode, TClientKannat* Kannat);

 protected:
  void Init() override;

 private:
  TClientKannat* FKannat;
};

// The curriculum's course-card cache; missing courses are read in one batch.
class TCliKurssiCache : public TCustomKurssit {
 public:
  // A card buffer of the course register.
  explicit TCliKurssiCache(TKanta* Kurssit);
  void InitCache(const TIntegerArray& Kurssit) override;

 private:
  TKanta* FKurssit;
};
