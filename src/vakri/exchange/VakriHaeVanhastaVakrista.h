// The older timetabling program's database folder read into import records:
// classes (8), students (1), teachers (2), rooms (3), groups (4) and after
// each group its lesson counts and placements (5).
//
// The folder holds text files of counts and field widths, fixed-width
// record files and PAKETTI, int16 pointer tables chained through "next"
// entries. Everything is checked against what the files hold: a pointer
// outside its table, a chain that meets a pointer twice, or a count or
// record the file cannot back fails the read instead of hanging or reading
// past a buffer.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Exceptions.h"

class TSafeStringListCRLFBuffer;

SELKAR_DECLARE_EXCEPTION(EVanhaVakriVirhe, Exception)

// A person or object taken over from the registry or from old files.
class TSelkarTieto {
 public:
  virtual ~TSelkarTieto() = default;
  int32_t KorttiNro = 0;
  QString Tunniste;
  QString Nimi1;
  QString Nimi2;
  QString Nimi3;
  QString Lyhenne;
  QString Tieto1;
  QString Aste;
  int32_t Osoitin1 = 0;
  int32_t Num = 0;
};

class TVanhaVakriOppilas : public TSelkarTieto {};

class TVanhaVakriLuokka : public TSelkarTieto {
 public:
  std::vector<TVanhaVakriOppilas*> Oppilaat;  // not owned, in file order
};

// Paiva and Alkaa 0: the period's lesson count, not a placement.
class TVanhaVakriSijoitus : public TSelkarTieto {
 public:
  int32_t Jakso = 0;
  int32_t Kesto = 0;
  int32_t Paiva = 0;
  int32_t Alkaa = 0;
};

class TVanhaVakriRyhma : public TSelkarTieto {
 public:
  TVanhaVakriRyhma* KetjuNext = nullptr;
  TVanhaVakriRyhma* KetjuPrev = nullptr;
  // Students, or whole classes (TVanhaVakriLuokka); not owned.
  std::vector<TSelkarTieto*> Oppilaat;
  std::vector<TSelkarTieto*> Resurssit;  // teachers and rooms; not owned
  std::vector<std::unique_ptr<TVanhaVakriSijoitus>> Sijoitukset;
  uint32_t Idx = 0;

  // Members joined by ",": a student's Tunniste, or "###LK###" and the
  // class's name.
  QString OppilaatTeksti() const;
  QByteArray OppilaatBuf() const;
  QString ResurssiBuf() const;
};

class TVanhastaVakrista {
 public:
  TVanhastaVakrista();
  ~TVanhastaVakrista();
  TVanhastaVakrista(const TVanhastaVakrista&) = delete;
  TVanhastaVakrista& operator=(const TVanhastaVakrista&) = delete;

  // The folder; a missing "/" at the end is supplied.
  const QString& Polku() const { return FPolku; }
  void SetPolku(const QString& Value);
  const QString& RyhmaErotin() const { return FRyhmaErotin; }
  void SetRyhmaErotin(const QString& Value) { FRyhmaErotin = Value; }
  bool NumOnRyhma() const { return FNumOnRyhma; }
  void SetNumOnRyhma(bool Value) { FNumOnRyhma = Value; }
  int32_t LkAsteMerkkeja() const { return FLkAsteMerkkeja; }
  void SetLkAsteMerkkeja(int32_t Value) { FLkAsteMerkkeja = Value; }
  bool KutsumaNimet() const { return FKutsumaNimet; }
  void SetKutsumaNimet(bool Value) { FKutsumaNimet = Value; }
  int32_t Versio() const { return FVersio; }
  TSafeStringListCRLFBuffer* CsvBuf() const { return FCsvBuf.get(); }

  // The nine record and count files are all there.
  bool CheckPolku() const;
  // Reads the whole folder into CsvBuf; false on any failure (the caller
  // then uses nothing of CsvBuf). Once per reader.
  bool Lue();
  // From POINTER; valid once it has been read, also after a failed Lue.
  int32_t GetJaksoja() const { return FJaksoja; }
  int32_t GetPaivia() const { return FxLkm; }
  int32_t GetTunteja() const { return FyMax; }
  // Why the last Lue failed (for the log); empty after success.
  const QString& Virhe() const { return FVirhe; }

  const std::vector<std::unique_ptr<TVanhaVakriLuokka>>& TempLuokat() const { return FTempLuokat; }
  const std::vector<std::unique_ptr<TVanhaVakriOppilas>>& TempOppilaat() const { return FTempOppilaat; }
  const std::vector<std::unique_ptr<TSelkarTieto>>& TempOpettajat() const { return FTempOpettajat; }
  const std::vector<std::unique_ptr<TSelkarTieto>>& TempHuoneet() const { return FTempHuoneet; }
  const std::vector<std::unique_ptr<TVanhaVakriRyhma>>& TempRyhmat() const { return FTempRyhmat; }

  // A subject name split into course abbreviation and group code by the
  // separator or digit rule, quotes removed and commas made full stops.
  void JaaNimi(const QString& Nimi, QString& Lyhenne, QString& Ryhma) const;

 private:
  struct TPaketti;
  class TTietueet;

  void LuePointer();
  void LueKentat();
  void LuePit();
  void HaeSelkarHenkilot(bool Opettajat);
  const TSelkarTieto* EtsiHenkilo(const std::vector<std::unique_ptr<TSelkarTieto>>& Lista, int32_t N,
                                  const QString& A, const QString& B) const;
  void LueOppilaat();
  void LueOpettajat();
  void LueHuoneet();
  void LueRyhmat();
  void TeeCsv();
  QString Tiedosto(const char* Nimi) const;

  QString FPolku;
  QString FRyhmaErotin;
  bool FNumOnRyhma = false;
  int32_t FLkAsteMerkkeja = 0;
  bool FKutsumaNimet = false;
  int32_t FVersio = 0;
  std::unique_ptr<TSafeStringListCRLFBuffer> FCsvBuf;
  QString FVirhe;

  int32_t FJaksoja = 0, FMaxPak = 0, FMaxEle = 0, FMaxTun = 0, FMaxAin = 0, FMaxVal = 0, FMaxJak = 0,
          FMaxOpHn = 0, FMaxEp = 0, FMaxEt = 0, Fll = 0, Fol = 0, Fhl = 0, FxLkm = 0, FyMax = 0, FJako = 0;
  int32_t FPriKent = 0, FValKent = 0, FANimKent = 0, FNroKent = 0, FSotuKent = 0, FKentta = 0, FPaKent = 0,
          FLNroKent = 0, FLLyhKent = 0, FLNimiKent = 0, FONroKent = 0, FOLyhKent = 0, FONimiKent = 0,
          FAnsKent = 0, FHNroKent = 0, FHLyhKent = 0, FHNimiKent = 0;
  int64_t FAinKent = 0, FOppKent = 0, FLuoKent = 0, FOpeKent = 0, FHneKent = 0;
  std::vector<int32_t> FPit;

  std::vector<std::unique_ptr<TVanhaVakriLuokka>> FTempLuokat;
  std::vector<std::unique_ptr<TVanhaVakriOppilas>> FTempOppilaat;
  std::vector<std::unique_ptr<TSelkarTieto>> FTempOpettajat;
  std::vector<std::unique_ptr<TSelkarTieto>> FTempHuoneet;
  std::vector<std::unique_ptr<TVanhaVakriRyhma>> FTempRyhmat;
  std::vector<std::unique_ptr<TSelkarTieto>> FSelkarOppilaat;
  std::vector<std::unique_ptr<TSelkarTieto>> FSelkarOpettajat;
};
