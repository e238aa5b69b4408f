// The card-data fetch: the values of chosen expressions on chosen cards,
// asked in one print request per batch of cards and split into one answer
// per card at the server's "CARD" separators.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "Utils/utils.h"
#include "platform/Object.h"

class TKanta;
class TRekKortti;

// One value of a card: the number of the asked expression (its Idx in
// AddKentta) and the text.
class TTulVastausTieto : public TObject {
 public:
  TTulVastausTieto(int32_t AIndex, const QString& AData) : Index(AIndex), Data(AData) {}
  int32_t Index = 0;
  QString Data;
};

class TTulVastaus : public TObject {
 public:
  explicit TTulVastaus(int32_t AKortti) : Kortti(AKortti) {}
  void AddTieto(int32_t Index, const QString& Data);

  int32_t Kortti = 0;
  std::vector<std::unique_ptr<TTulVastausTieto>> Tiedot;
};

class THaeTulData : public TObject {
 public:
  THaeTulData();
  ~THaeTulData() override;
  THaeTulData(const THaeTulData&) = delete;
  THaeTulData& operator=(const THaeTulData&) = delete;

  TKanta* Kanta() const { return FKanta; }
  void SetKanta(TKanta* Value) { FKanta = Value; }
  // Asks expression Haku under the number Idx (from 0).
  void AddKentta(int32_t Idx, const QString& Haku);
  // One request for the cards Kor in language Kieli; the answers follow the
  // order of Kor. A reply with more card sections than cards is a range
  // error; a failed request raises.
  void Hae(const TIntegerArray& Kor, int32_t Kieli);
  int32_t VastausCount() const { return static_cast<int32_t>(FVastaus.size()); }
  // Nullptr outside the answers.
  TTulVastaus* GetVastaus(int32_t Index) const;
  // The values of expression Idx on answer Index joined with CR LF, a line
  // break inside one value as a vertical tab; empty without an answer.
  QString GetIndexTieto(int32_t Index, int32_t Idx) const;
  void ClearVastaukset();
  // The request card: one cell definition per asked expression.
  QByteArray KyselyData() const;

 private:
  void LueVastaus(const QByteArray& Data);

  std::unique_ptr<TRekKortti> FKyselyKortti;
  std::unique_ptr<TRekKortti> FVastausKortti;
  TKanta* FKanta = nullptr;
  std::vector<std::unique_ptr<TTulVastaus>> FVastaus;
  TIntegerArray FKortit;
};
