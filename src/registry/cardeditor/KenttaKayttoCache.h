// Where the fields of one register are used outside the layout being
// edited: in the stored layouts of the other schools and in the web forms
// bound to the register. Read once per register, in a few batched
// exchanges; the field-layout editor shows it per selected field.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "Utils/SafeStringList.h"
#include "Utils/utils.h"

class TKanta;
class TKenttaMaaritys;

// A card found during the build: a school's number for a layout, a form
// card's number for a web form, with its name ("#" and the number when
// none is known).
class TSimpleKorttiItem : public TObject {
 public:
  int32_t kortti = 0;
  QString Nimi;
};

class TKenttaKayttoItem : public TObject {
 public:
  ~TKenttaKayttoItem() override;
  // Owned.
  TKenttaMaaritys* Kentta = nullptr;
  // The cache's entries; not owned.
  std::vector<TSimpleKorttiItem*> Asetteluissa;
  std::vector<TSimpleKorttiItem*> Lomakkeissa;
};

// Items sorted by field number; owns them.
class TKenttaKayttoCache : public TSafeTList {
 public:
  TKenttaKayttoCache();
  ~TKenttaKayttoCache() override;

  // Builds the cache for Kanta; nothing when Kanta is the one held.
  void Init(TKanta* Kanta);
  // The item of field Numero; nullptr when the field is not known.
  TKenttaKayttoItem* Etsi(int32_t Numero);
  TKenttaKayttoItem* Item(int Index) const { return static_cast<TKenttaKayttoItem*>(Items(Index)); }
  TKanta* Kanta() const { return FKanta; }
  const std::vector<std::unique_ptr<TSimpleKorttiItem>>& KouluLista() const { return FKouluLista; }
  const std::vector<std::unique_ptr<TSimpleKorttiItem>>& LomakeLista() const { return FLomakeLista; }

  void Clear() override;

  // The two numbers of a "<layout school>@<school>" hit; 0 where none.
  static int32_t AsetteluKoulu(const QString& Osuma);
  // The field number of a web-form definition line (any case); 0 when the
  // line names no field.
  static int32_t LomakeRivinKentta(const QString& Rivi);

 private:
  void HaeAsettelut();
  void HaeLomakkeet();

  int32_t FHaettava = 0;
  TKanta* FKanta = nullptr;
  std::vector<std::unique_ptr<TSimpleKorttiItem>> FKouluLista;
  std::vector<std::unique_ptr<TSimpleKorttiItem>> FLomakeLista;
};
