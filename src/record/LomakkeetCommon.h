// The form registers of the web service: each form is bound to a register
// of the registry in one role. The list is fixed; registers are resolved
// through the program's register list on first use.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "Utils/utils.h"
#include "platform/Object.h"

class TCustomKanta;
class TKanta;

class TLomakeKantaMaaritys : public TObject {
 public:
  TLomakeKantaMaaritys(int32_t Numero, const QString& Nimi, const QString& DefaultAakkostus, bool IsGeneric,
                       bool AllowNewCard);

  // The caption set for the language, else the register's localised name.
  QString Caption(int32_t Kieli) const;
  void SetCaption(int32_t Kieli, const QString& Cap);
  QString Aakkostus(int32_t Koulu) const;
  // Resolves the register on first use; nullptr when the list has none.
  TCustomKanta* Kanta() const;

  QString Nimi;
  int32_t Numero = 0;
  TCustomKanta* kanta = nullptr;
  bool IsGeneric = false;
  QString DefaultAakkostus;
  bool AllowNewCard = false;

 private:
  std::vector<QString> FCaptions;
};

class TLomakeKannat : public TObject {
 public:
  static constexpr int32_t MaxNumero = 44;

  TLomakeKannat();
  ~TLomakeKannat() override;

  int Count() const { return static_cast<int>(FItems.size()); }
  TLomakeKantaMaaritys* GetLomakeKantaMaaritys(int32_t Num) const;
  TKanta* GetLomakeTietokanta(int32_t Num) const;
  bool KantaOnGeneerinen(int32_t Num) const;
  static bool KantaOnKoulutusIlmo(int32_t Num);
  int32_t KantaToKantaNro(const TCustomKanta* kanta) const;
  TIntegerArray KantaToKantaNrot(const TCustomKanta* kanta) const;
  TLomakeKantaMaaritys* KantaToLomakeKantaMaaritys(const TCustomKanta* kanta) const;
  int32_t NameToKantaNro(const QString& KantaNimi) const;
  void ClearKantaCache();
  // The choices of the form-register field, one per definition in number
  // order: field 10 stores the form register's number, so no entry may move
  // up. Those whose register this registry lacks are hidden
  // (LomakkeetPiilotetut: '1' for each hidden entry).
  QByteArray LomakkeetRolString(int32_t Kieli) const;
  QByteArray LomakkeetPiilotetut() const;
  bool LiittymaEnabled(int32_t UserTyyppi, int32_t KantaIdx, int32_t LomakeTyyppi) const;

 private:
  std::vector<std::unique_ptr<TLomakeKantaMaaritys>> FItems;
};

// The one program-wide instance.
TLomakeKannat& LomakeKannat();
