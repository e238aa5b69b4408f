// One lesson-mark field of a student's marks card: absences, whole-day
// absence notices and praise or reprimand marks. The field number names the
// day and the time slot (day * 2048 + slot); the value is a packed piece per
// mark. One mark travels between cards as a small XML text.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "platform/DateTime.h"
#include "platform/Set.h"
#include "record/bittipala.h"

enum TPoissaoloTyyppi { ptUnknown, ptPoissaolo, ptPoissaoloIlmoitus, ptRisuRuusu };
using TPoissaoloTyypit = TSet<TPoissaoloTyyppi, 4>;

class TPoissaPala : public TBittiPala {
 public:
  // Slots run 0..2047 in the low 11 bits of the field number.
  static constexpr int32_t SlotBits = 11;
  static constexpr int32_t SlotMask = 2047;

  TPoissaPala() = default;

  uint8_t ItemType(int32_t Item) const override;
  void Clear() override;

  int32_t KntIndex() const { return FKntIndex; }
  void SetKntIndex(int32_t Value);
  const QByteArray& PoissaPala() const { return Pala(); }
  void SetPoissaPala(const QByteArray& Value) { SetPala(Value); }

  // The day as a whole-day date value.
  int32_t Pvm() const { return FPvm; }
  void SetPvm(int32_t Pvm);
  // The whole days of a packed date (0 for an empty one).
  void SetPvm(const QByteArray& Pvm);
  // The day as a packed date; empty for a day below 1.
  QByteArray GetPvm() const;
  int32_t GetMinuutti() const { return FKloMin; }
  void SetMinuutti(int32_t Min);
  int32_t Lesson() const { return GetMinuutti(); }
  void SetLesson(int32_t Value) { SetMinuutti(Value); }
  // The day plus the slot as a time of day (a lesson number reads as that
  // many minutes). A slot outside one day gives the day without a time.
  TDateTime GetDateTime() const;

  // Items of the selected mark.
  int32_t GetLuokitus() const { return GetInt(0); }
  void SetLuokitus(int32_t Value) { SetInt(0, Value); }
  int32_t GetKuriLuokitus() const { return GetInt(1); }
  void SetKuriLuokitus(int32_t Value) { SetInt(1, Value); }
  int32_t GetKurssi() const { return GetInt(2); }
  void SetKurssi(int32_t Value) { SetInt(2, Value); }
  QByteArray GetSelvitysPvm() const { return GetBytes3(3); }
  void SetSelvitysPvm(const QByteArray& Value) { SetBytes3(3, Value); }
  QByteArray GetSelvitysKasiteltyPvm() const { return GetBytes3(4); }
  void SetSelvitysKasiteltyPvm(const QByteArray& Value) { SetBytes3(4, Value); }
  TDateTime GetExcuseDate() const { return PakattuPvm(3); }
  void SetExcuseDate(TDateTime Value) { SetPakattuPvm(3, Value); }
  TDateTime GetExcuseSeen() const { return PakattuPvm(4); }
  void SetExcuseSeen(TDateTime Value) { SetPakattuPvm(4, Value); }
  // Texts longer than 32767 bytes are not stored: false, old text kept.
  QString GetHuomautus() const { return GetText(5); }
  bool SetHuomautus(const QString& Value) { return SetText(5, Value); }
  QString GetSelvitysTarkennus() const { return GetText(6); }
  bool SetSelvitysTarkennus(const QString& Value) { return SetText(6, Value); }
  int32_t GetOpe() const { return GetInt(7); }
  void SetOpe(int32_t Value) { SetInt(7, Value); }
  int32_t GetHenkiloKunta() const { return GetInt(8); }
  void SetHenkiloKunta(int32_t Value) { SetInt(8, Value); }
  bool GetHuomautusTiedoksi() const { return GetInt(9) != 0; }
  void SetHuomautusTiedoksi(bool OnOff) { SetInt(9, OnOff ? 1 : 0); }
  int32_t GetTuntiPituus() const { return GetInt(10); }
  void SetTuntiPituus(int32_t Value) { SetInt(10, Value); }
  int32_t GetSelvitysTekija() const { return GetInt(11); }
  void SetSelvitysTekija(int32_t Value) { SetInt(11, Value); }
  int32_t GetSelvitysPasswd() const { return GetInt(12); }
  void SetSelvitysPasswd(int32_t Value) { SetInt(12, Value); }

  // The same items under their property names.
  int32_t StatusNro() const { return GetLuokitus(); }
  void SetStatusNro(int32_t Value) { SetLuokitus(Value); }
  int32_t KuriNro() const { return GetKuriLuokitus(); }
  void SetKuriNro(int32_t Value) { SetKuriLuokitus(Value); }
  int32_t KurssiNro() const { return GetKurssi(); }
  void SetKurssiNro(int32_t Value) { SetKurssi(Value); }
  TDateTime ExcuseDate() const { return GetExcuseDate(); }
  TDateTime ExcuseSeen() const { return GetExcuseSeen(); }
  QString Huomautus() const { return GetHuomautus(); }
  QString ExcuseText() const { return GetSelvitysTarkennus(); }
  bool SetExcuseText(const QString& Value) { return SetSelvitysTarkennus(Value); }
  int32_t OpeNro() const { return GetOpe(); }
  void SetOpeNro(int32_t Value) { SetOpe(Value); }
  int32_t HenkNro() const { return GetHenkiloKunta(); }
  void SetHenkNro(int32_t Value) { SetHenkiloKunta(Value); }
  bool HuomNakyvissa() const { return GetHuomautusTiedoksi(); }
  void SetHuomNakyvissa(bool Value) { SetHuomautusTiedoksi(Value); }
  int32_t SelvitysTekija() const { return GetSelvitysTekija(); }
  int32_t SelvitysPasswd() const { return GetSelvitysPasswd(); }

  // "Huoltaja" for a guardian, "Opiskelija" for the student, else empty.
  virtual QString GetSelvitysTekijaStr(int32_t Kieli);
  // What the XML names by identity code, abbreviation or code; nothing here.
  virtual void SetOpeHetulla(const QString& Hetu);
  virtual void SetOpeLyhenteella(const QString& Lyh);
  virtual void SetHloHetulla(const QString& Hetu);
  virtual void SetKurssiKoodilla(const QString& Koodi);
  virtual void SetKurssiLyhenteella(const QString& Lyh);
  virtual void SetLuokitusKoodilla(const QString& Koodi);

  TPoissaoloTyyppi Tyyppi() const;
  bool IsPoissaolo() const { return Tyyppi() == ptPoissaolo; }
  bool IsHuomioitava(const TPoissaoloTyypit& HuomioitavatTyypit) const {
    return HuomioitavatTyypit.Contains(Tyyppi());
  }
  bool IsAjankohtana(TDateTime DateFirst, TDateTime DateLast, bool LoppuPaiva) const;
  bool PakollisetTaytetty() const;
  // Turns exception mode on (it stays on) and reads the lesson length.
  bool Tarkista();

  int32_t GetPoissapalaLkm() { return GetPalaLkm(); }
  void InsertPoissaPala(const QByteArray& Pala, int32_t Paikka) { InsertPala(Pala, Paikka); }
  // Without DeleteIndex the mark leaves an empty piece so that the places of
  // the marks after it stay.
  void PoistaPoissaolo(bool DeleteIndex) { DeletePala(!DeleteIndex); }

  // The selected mark as XML; empty when there is nothing to write.
  QString GetXMLPala() const;
  // Reads a mark's XML over the selected mark. True when the text was read
  // and every value in it could be stored.
  bool SetXMLPala(const QString& Data);

 private:
  TDateTime PakattuPvm(int32_t n) const;
  void SetPakattuPvm(int32_t n, TDateTime Value);
  void PaivitaKntIndex();

  int32_t FKntIndex = 0;
  int32_t FPvm = 0;
  int32_t FKloMin = 0;
};
