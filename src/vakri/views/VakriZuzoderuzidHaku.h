// Registry links of the timetabling views: the fetcher of a grid column
// whose values come from a registry expression over the cards of the rows'
// persons, courses or groups.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Object.h"
#include "record/kentat.h"

class TKanta;
class TSafeTList;
class TSelkarSarakeHaku;
class TVakriKoulu;

// A registry query bound to a view.
class TCustomVakriSelkarHaku : public TObject {
 public:
  TCustomVakriSelkarHaku() = default;
  ~TCustomVakriSelkarHaku() override = default;

  TKanta* HaeKanta() const { return FHaeKanta; }
  void SetHaeKanta(TKanta* Value) { FHaeKanta = Value; }
  TKanta* SelkarKanta() const { return FSelkarKanta; }
  void SetSelkarKanta(TKanta* Value) { FSelkarKanta = Value; }
  const QString& SelkarHaku() const { return FSelkarHaku; }
  void SetSelkarHaku(const QString& Value) { FSelkarHaku = Value; }
  // The readable form of the query (kept once computed).
  QString SelkarHakuAsText();
  // The searched register's name when it is not the register of the
  // view's objects, else empty.
  QString SelkarHakuTarkenne() const;
  // The active school of the timetabling session; a test may set its own.
  TVakriKoulu* Koulu() const;
  void SetKoulu(TVakriKoulu* Value) { FKoulu = Value; }
  virtual void Clear();

 protected:
  // The row object's card number in the searched register: -1 for none,
  // -100 for a bar or group without a course.
  int32_t KohteenKorttiNro(TObject* Olio) const;
  // The school's own list of the searched register's objects; nullptr
  // without a registry session, register or school.
  TSafeTList* HaettavatOliot() const;
  // A new list of Olio's persons of the register; nullptr for courses,
  // grade books and other registers.
  std::unique_ptr<TSafeTList> KohteenHenkilot(const QString& RekisteriNimi, TObject* Olio) const;
  // The objects the registry can know: persons it recognises, other
  // objects with a card number.
  std::unique_ptr<TSafeTList> TunnistetutOliot(TSafeTList* Oliot) const;
  QString HaeKantaNimi() const;

  TKanta* FHaeKanta = nullptr;
  TKanta* FSelkarKanta = nullptr;
  QString FSelkarHakuAsText;
  QString FSelkarHaku;
  TVakriKoulu* FKoulu = nullptr;
};

class TVakriSelkarSarakeHakija : public TCustomVakriSelkarHaku {
 public:
  TVakriSelkarSarakeHakija() = default;

  // Takes the column's name, number, registers, expression and last values.
  void SetSarakeHaku(TSelkarSarakeHaku* Value);
  TSelkarSarakeHaku* SarakeHaku() const { return FSarakeHaku; }
  const QString& SarakeNimi() const { return FSarakeNimi; }
  int32_t SarakeNumero() const { return FSarakeNumero; }
  const TPikaHakuOsumat& HakuTulokset() const { return FHakuTulokset; }
  bool HakuDone() const { return FHakuDone; }

  // Fetches the values of every object of the searched kind.
  void Hae();
  // The column value of a row's object.
  QString Tulos(TObject* Olio);
  // Hint markup explaining an error value; empty without one.
  QString Error(TObject* Olio);

  // Called instead of a fetch of this column alone when values are stale.
  TNotifyEvent OnUpdateHaut;

 private:
  QString Arvo(int Positio, TObject* Olio, bool& Vanhentunut);

  TPikaHakuOsumat FHakuTulokset;
  TSelkarSarakeHaku* FSarakeHaku = nullptr;
  QString FSarakeNimi;
  int32_t FSarakeNumero = 0;
  bool FHakuDone = true;
};
