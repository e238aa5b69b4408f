// The study record of one course for one student: a packed piece of
// performance records stored as the data of one card field. The first
// record is the one that counts; the others are further attempts. Each
// record holds numbered items (grade, choice year, dates, scopes, teacher,
// texts, links, flags and the partial assessments of item 18). The record
// also travels as a small XML text on the clipboard.
//
// Texts and link lists are stored with a 16-bit length: a value longer than
// 32767 bytes cannot be stored, and the setter then answers false and leaves
// the old value in place.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "platform/DateTime.h"
#include "platform/Types.h"
#include "record/bittipala.h"
#include "record/kenttanum.h"

class TCustomOpsi;

class TCustomSuoritus : public TBittiPala {
 public:
  // The year a record of a school year is stored against: year - 1900 in one
  // byte (1..255).
  static constexpr int32_t ValintaVuosiAlku = 1900;
  // Grades from this number up mark a deleted grade.
  static constexpr int32_t PoistettuArvosana = 100000;

  TCustomSuoritus() = default;

  uint8_t ItemType(int32_t Item) const override;

  // Record set and cursor.
  QByteArray ArvPala() const { return Pala(); }
  // Replaces the piece and selects its first record.
  void SetArvPala(const QByteArray& Value) { SetPala(Value); }
  int32_t GetSuoritusLkm() { return GetPalaLkm(); }
  void UusiSuoritus();
  void PoistaSuoritus();
  void InsertArvPala(const QByteArray& Pala, int32_t Paikka);
  void SiirraEnsimmaiseksi(int32_t Lkm, int32_t Mones);
  void SortSuoritukset(bool VainNumerot);
  void SortSuorituksetByDate();
  bool Arvosteltu();
  int32_t GetArvLkm();
  bool ArvosanaPoistettu() const { return GetInt(1) >= PoistettuArvosana; }
  bool GetPoistettu() const { return ArvosanaPoistettu(); }
  static QByteArray GetValintaPala(int32_t Vuosi);

  // Items of the current record.
  int32_t GetValinta() const;
  void SetValinta(int32_t Vuosi);
  void SetValintaNykVuosi();
  int32_t GetArvosana() const;
  void SetArvosana(int32_t Arvosana);
  TDateTime Pvm() const { return GetPvmItem(2); }
  void SetPvm(TDateTime Value) { SetPvmItem(2, Value); }
  void SetTextPvm(const QString& Value);
  TDateTime AloitusPvm() const { return GetPvmItem(22); }
  void SetAloitusPvm(TDateTime Value) { SetPvmItem(22, Value); }

  TMurtoLuku GetOpareita() const { return GetMurto(3); }
  void SetOpareita(TMurtoLuku Value) { SetMurto(3, Value); }
  double GetNumOpareita() const;
  QByteArray GetBinOpareita() const { return GetBytes4(3); }
  void SetBinOpareita(const QByteArray& Value) { SetBytes4(3, Value); }
  TMurtoLuku GetOpisteita() const { return GetMurto(6); }
  void SetOpisteita(TMurtoLuku Value) { SetMurto(6, Value); }
  double GetNumOpisteita() const;
  QByteArray GetBinOpisteita() const { return GetBytes4(6); }
  void SetBinOpisteita(const QByteArray& Value) { SetBytes4(6, Value); }
  TMurtoLuku GetTKIPist() const { return GetMurto(30); }
  void SetTKIPist(TMurtoLuku Value) { SetMurto(30, Value); }
  double GetNumTKIPisteita() const;
  QByteArray GetBinTKIPist() const { return GetBytes4(30); }
  void SetBinTKIPist(const QByteArray& Value) { SetBytes4(30, Value); }
  TMurtoLuku GetOsaamispisteita() const { return GetMurto(32); }
  void SetOsaamispisteita(TMurtoLuku Value) { SetMurto(32, Value); }
  double GetNumOsaamispisteita() const;
  QByteArray GetBinOsaamispisteita() const { return GetBytes4(32); }
  void SetBinOsaamispisteita(const QByteArray& Value) { SetBytes4(32, Value); }
  TMurtoLuku GetAlkuperainenLaajuus() const { return GetMurto(34); }
  void SetAlkuperainenLaajuus(TMurtoLuku Value) { SetMurto(34, Value); }
  double GetNumAlkuperainenLaajuus() const;
  QByteArray GetBinAlkuperainenLaajuus() const { return GetBytes4(34); }
  void SetBinAlkuperainenLaajuus(const QByteArray& Value) { SetBytes4(34, Value); }
  TMurtoLuku GetLaajuus(TLaajuusTyyppi LaajuusTyyppi) const;

  int32_t GetTyyppi() const { return GetInt(4); }
  void SetTyyppi(int32_t Value) { SetInt(4, Value); }
  int32_t GetOpettaja() const { return GetInt(5); }
  void SetOpettaja(int32_t Value) { SetInt(5, Value); }
  int32_t GetKoulu() const { return GetInt(9); }
  void SetKoulu(int32_t Value) { SetInt(9, Value); }
  int32_t GetKaytos() const { return GetInt(13); }
  void SetKaytos(int32_t Value) { SetInt(13, Value); }
  int32_t GetPoissaolo() const { return GetInt(14); }
  void SetPoissaolo(int32_t Value) { SetInt(14, Value); }
  // The choice period of the current record, 0 when none.
  int32_t GetJakso() const { return GetInt(15); }
  void SetJakso(int32_t Value) { SetInt(15, Value); }
  int32_t GetTyopaikka() const { return GetInt(16); }
  void SetTyopaikka(int32_t Value) { SetInt(16, Value); }
  TDateTime GetTimeStamp() const { return GetDateTime(17); }
  void SetTimeStamp(TDateTime Value) { SetDateTime(17, Value); }
  int32_t GetLasku() const { return GetInt(20); }
  void SetLasku(int32_t Value) { SetInt(20, Value); }
  int32_t GetValSija() const { return GetInt(25); }
  void SetValSija(int32_t Value) { SetInt(25, Value); }
  int32_t GetArvKirja() const { return GetInt(26); }
  void SetArvKirja(int32_t Value) { SetInt(26, Value); }
  int32_t GetKorotusTaiUusinta() const { return GetInt(35); }
  void SetKorotusTaiUusinta(int32_t Value) { SetInt(35, Value); }

  QString GetKurssiNimi() const { return GetText(10); }
  bool SetKurssiNimi(const QString& Value) { return SetText(10, Value); }
  QString GetLisatieto() const { return GetText(11); }
  bool SetLisatieto(const QString& Value) { return SetText(11, Value); }
  QString GetSanla() const { return GetText(12); }
  bool SetSanla(const QString& Value) { return SetText(12, Value); }
  QString GetTyossaOppLisatietoja() const { return GetText(19); }
  bool SetTyossaOppLisatietoja(const QString& Value) { return SetText(19, Value); }
  QByteArray GetKoeArvVanhaTallennusmuoto() const { return GetStr(27); }

  // Link lists of demonstrations, on-the-job periods and recognitions. With
  // All the lists of every record merged in record order.
  QByteArray GetNaytot(bool All, bool Unique) { return GetLinkit(23, All, Unique); }
  bool SetNaytot(const QByteArray& Value) { return SetStr(23, Value); }
  QByteArray GetTopit(bool All, bool Unique) { return GetLinkit(24, All, Unique); }
  bool SetTopit(const QByteArray& Value) { return SetStr(24, Value); }
  QByteArray GetHyvLuvut(bool All, bool Unique) { return GetLinkit(29, All, Unique); }
  bool SetHyvLuvut(const QByteArray& Value) { return SetStr(29, Value); }

  // Flag bits of item 7.
  bool GetArvLaskettu() const { return GetFlag(1); }
  void SetArvLaskettu(bool Value) { SetFlag(1, Value); }
  bool GetOvLaskettu() const { return GetFlag(2); }
  void SetOvLaskettu(bool Value) { SetFlag(2, Value); }
  bool GetValLaskettu() const { return GetFlag(4); }
  void SetValLaskettu(bool Value) { SetFlag(4, Value); }
  bool GetHoploValinta() const { return GetFlag(8); }
  void SetHoploValinta(bool Value) { SetFlag(8, Value); }
  // 2 when the bit is set, 1 otherwise.
  int32_t GetSuorTyyppi() const { return GetFlag(16) ? 2 : 1; }
  void SetSuorTyyppi(int32_t Value) { SetFlag(16, Value == 2); }
  bool SiirraKoskeen() const { return GetFlag(32); }
  void SetSiirraKoskeen(bool Value) { SetFlag(32, Value); }

  // Hours: item 33, or the older item 8 when 33 is absent.
  double GetTuntimaara() const;
  TMurtoLuku GetTuntimaaraAsMurtoluku() const;
  void SetTuntimaara(double Tun);

  TPoint GetIstumapaikka() const;
  void SetIstumapaikka(int32_t X, int32_t Y);

  // The student's own copy of the course card (card bytes) in item 21.
  QByteArray GetOpsiMuutos() const { return GetLongStr(21); }
  void SetOpsiMuutos(const QByteArray& Value) { SetLongStr(21, Value); }
  void SetOppKohtKurssiMuutos(const QByteArray& Pala);
  QByteArray GetOverrideKurssiField(int32_t Kentta) const;
  QString GetOverrideKurssiFieldText(int32_t Kentta) const;
  int32_t GetOverrideKurssiFieldInt(int32_t Kentta) const;
  TMurtoLuku GetOverrideKurssiFieldMurto(int32_t Kentta) const;
  double GetOverrideKurssiFieldDecimal(int32_t Kentta) const;
  int32_t GetOverrideKurssiFieldLink(int32_t Kentta) const;

  bool ShowOpsissa();
  QByteArray GetSuoritusTiedotPala();
  QByteArray GetAjallisestiEkaValilehti();

  // Partial assessments (item 18): a list of grades, or nested records
  // holding grade, teacher, date and extra text row by row.
  bool HasLaajennettuMuuArviointi() const;
  QByteArray GetSanlaSuoritus() const;
  bool SetSanlaSuoritus(const QByteArray& SanlaSuorPala);
  bool ClearSanlaSuor();
  QByteArray GetSanlaArv() const;
  QByteArray GetSanlaOpe() const;
  QByteArray GetSanlaPvm() const;
  QByteArray GetSanlaLisatieto() const;
  bool SetSanlaArv(const QByteArray& Data, bool LaajennettuMuuArviointi);
  bool SetSanlaOpe(const QByteArray& Data);
  bool SetSanlaPvm(const QByteArray& Data);
  bool SetSanlaLisatieto(const QByteArray& Data);
  // Row edits; Komento "+" inserts, "-" deletes, anything else sets. Rivi 0
  // or less means the end of the list (or the whole list when setting).
  bool SetMuuArvosana(int32_t Arv, int32_t Rivi, const QString& Komento);
  bool SetMuuArvOpe(int32_t Ope, int32_t Rivi, const QString& Komento);
  bool SetMuuArvPvm(const QByteArray& Pvm, int32_t Rivi, const QString& Komento);
  bool SetMuuArvLisatieto(const QString& Lisatieto, int32_t Rivi, const QString& Komento);

  // Reads the study-record XML into the current record. True when the text
  // was a document and every value in it could be stored.
  virtual bool SetXMLArvPala(const QString& Value, int32_t Kurssi, TCustomOpsi* Opsi);
  // The names found in the XML; the client resolves them, the base ignores them.
  virtual void SetTyyppiNimi(const QString& Value);
  virtual void SetOpeNimi(const QString& Value);
  virtual void SetKouluNimi(const QString& Value);
  virtual void SetTopPaikkaNimi(const QString& Value);

  // The current record as the study-record XML, in the fixed element order;
  // the names of the scale, course type, teacher, school and workplace come
  // from the given lookups (an unset lookup gives no name).
  struct TXmlNimet {
    std::function<QString(int32_t Asteikko)> Asteikko;
    std::function<QString(int32_t Tyyppi)> KurssiTyyppi;
    std::function<QString(int32_t Opettaja)> Opettaja;
    std::function<QString(int32_t Koulu)> Oppilaitos;
    std::function<QString(int32_t Tyopaikka)> TopPaikka;
  };
  QString XmlArvPala(const TXmlNimet& Nimet);

 private:
  enum class TSanlaSarake { Arvosana, Opettaja, Pvm, Lisatieto };

  TDateTime GetPvmItem(int32_t n) const;
  void SetPvmItem(int32_t n, TDateTime Value);
  bool GetFlag(int32_t Bit) const { return (GetInt(7) & Bit) != 0; }
  void SetFlag(int32_t Bit, bool Value);
  bool HasItem(int32_t n) const { return !GetItem(n).isEmpty(); }
  QByteArray GetLinkit(int32_t n, bool All, bool Unique);
  QByteArray GetSanlaSarake(TSanlaSarake Sarake) const;
  bool SetSanlaSarake(TSanlaSarake Sarake, const QByteArray& Data);
  bool SetMuuArvRivi(TSanlaSarake Sarake, const QByteArray& Rivi, int32_t Kohta, const QString& Komento);
};

// A nested record of the partial assessments: grade, teacher, date and
// extra text; choice year 1901 holds the place of a record without them.
class TSanlaSuoritus : public TCustomSuoritus {
 public:
  static constexpr int32_t PaikkaVuosi = 1901;

  // Grade, teacher, date and text all absent (the placeholder does not count).
  bool Empty() const override;
  void ClearTyhjatSanlat(int32_t Alkaen);
  void AddTyhjaSuoritusLoppuun();
};

// Elements of the study-record XML.
enum TXmlSuoritusTags {
  xstKurssi,
  xstArvosanaId,
  xstArvosanaNimi,
  xstAsteikkoId,
  xstAsteikkoNimi,
  xstValinta,
  xstKaytosId,
  xstKaytosNimi,
  xstKaytosAsteikkoId,
  xstAloitusPvm,
  xstSuoritusPvm,
  xstOpintoviikot,
  xstOpintopisteet,
  xstTkiPisteet,
  xstOsaamispisteet,
  xstTunnit,
  xstAlkuperainenLaajuus,
  xstPoissaolot,
  xstKurssityyppiId,
  xstKurssityyppiNimi,
  xstOpettajaId,
  xstOpettajaNimi,
  xstOppilaitosId,
  xstOppilaitosNimi,
  xstLisatiedot,
  xstSanallinenArviointi,
  xstToppaikkaId,
  xstToppaikkaNimi,
  xstTopLisatiedot,
  xstSuoritustyyppi,
  xstMuuArvosanaId,
  xstMuuArvosanaOpettajaId,
  xstMuuArvosanaPvm,
  xstMuuArvosanaLisatiedot,
  xstKorotusTaiUusinta,
  xstUnknown
};

class TXmlSuoritusUtils {
 public:
  // The element of exactly this name; xstUnknown for any other text.
  static TXmlSuoritusTags GetXmlSuoritusTag(const QString& Value);
  static QString TagName(TXmlSuoritusTags Tag);
};

// Collects the element lines of one study-record XML.
class TXmlSuoritusBuilder {
 public:
  TXmlSuoritusBuilder() = default;

  void AddTxt(TXmlSuoritusTags Tag, const QString& Value);
  void AddInt(TXmlSuoritusTags Tag, int32_t Value);
  void AddDesim(TXmlSuoritusTags Tag, double Value);
  void AddPvm(TXmlSuoritusTags Tag, TDateTime Value);
  void AddMurto(TXmlSuoritusTags Tag, TMurtoLuku Value);
  void AddMultiTxt(TXmlSuoritusTags Tag, const QByteArray& Value);
  void AddMultiLink(TXmlSuoritusTags Tag, const QByteArray& Value);
  void AddMultiPvm(TXmlSuoritusTags Tag, const QByteArray& Value);
  // The lines, each ended by CR LF.
  QString GetResult() const;

  // Values as the reader takes them.
  static int32_t GetInt(const QString& Value);
  static double GetDesim(const QString& Value);
  static TDateTime GetPvm(const QString& Value);
  static QByteArray GetPackedPvm(const QString& Value);
  static TMurtoLuku GetMurto(const QString& Value);

 private:
  // Each row of a multi value with FLine at its number, 0 again afterwards.
  template <class F>
  void AddRivit(const QByteArray& Value, F LisaaRivi);

  int32_t FLine = 0;
  QStringList FXmlPalat;
};
