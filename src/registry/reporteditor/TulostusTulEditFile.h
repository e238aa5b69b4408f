// A report designed in the report editor as the printing side reads it: the
// keyword lines of a stored definition (field 100 of its card) read straight
// into print grids and cells, with the page, thumbnail and pre-search
// settings the printer and the print dialog take over.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/Object.h"
#include "platform/Types.h"
#include "print/TulostusSelkar.h"
#include "registry/search/EsiHakuAsetukset.h"

class TLinkMulti;
class TVirtualFont;

// A stored definition that cannot be read: names the definition and the
// line; the definition is left empty.
SELKAR_DECLARE_EXCEPTION(ETulosteMaaritysVirhe, Exception)

class TTulosteFile : public TObject, public TEsiHakuAsetukset {
 public:
  TTulosteFile();
  ~TTulosteFile() override;
  TTulosteFile(const TTulosteFile&) = delete;
  TTulosteFile& operator=(const TTulosteFile&) = delete;

  // Frees the grids (a cloned header or footer once) and resets the
  // settings; paper size, orientation, card number and name stay.
  void Clear();
  // Clears, then reads Data line by line (CR LF). A line that cannot be
  // read raises ETulosteMaaritysVirhe and leaves the definition empty.
  void LoadTuloste(const QString& Data);
  void ParsaaRivi(const QString& Rivi);
  TTulostusSelkarGrid* CreateGrid(TGridTyyppi Tyyppi, const TRect& GridRect);
  // Nullptr for an absent entry and past the entries read.
  TTulostusSelkarHeader* GetHeader(int Idx) const;
  TTulostusSelkarHeader* GetFooter(int Idx) const;
  int HeaderCount() const { return static_cast<int>(FHeaders.size()); }
  int FooterCount() const { return static_cast<int>(FFooters.size()); }
  // Some body grid is a list.
  bool LuetteloTuloste() const;

  // The body grids, in the order of their lines.
  const std::vector<TTulostusSelkarGrid*>& Grids() const { return FGrids; }
  TTulostusSelkarGrid* LastGrid() const { return FLastGrid; }
  TTulostusSelkarCell* LastCell() const { return FLastCell; }
  void SetLastCell(TTulostusSelkarCell* Value);

  int32_t TulosteNumero() const { return FTulosteNumero; }
  void SetTulosteNumero(int32_t Value) { FTulosteNumero = Value; }
  const QString& TulosteNimi() const { return FTulosteNimi; }
  void SetTulosteNimi(const QString& Value) { FTulosteNimi = Value; }
  // The definition's kind (field 3 of its card): "tuledit", "list", ...
  const QString& Laji() const { return FLaji; }
  void SetLaji(const QString& Value) { FLaji = Value; }
  int PaperHeight() const { return FPaperHeight; }
  void SetPaperHeight(int Value) { FPaperHeight = Value; }
  int PaperWidth() const { return FPaperWidth; }
  void SetPaperWidth(int Value) { FPaperWidth = Value; }
  uint16_t PaperSize() const { return FPaperSize; }
  void SetPaperSize(uint16_t Value) { FPaperSize = Value; }
  bool Landscape() const { return FLandscape; }
  void SetLandscape(bool Value) { FLandscape = Value; }
  bool ThumbScale() const { return FThumbScale; }
  void SetThumbScale(bool Value) { FThumbScale = Value; }
  int ThumbXCount() const { return FThumbXCount; }
  void SetThumbXCount(int Value);
  int ThumbYCount() const { return FThumbYCount; }
  void SetThumbYCount(int Value);
  bool OikeusKaikkiKoulut() const { return FOikeusKaikkiKoulut; }
  void SetOikeusKaikkiKoulut(bool Value) { FOikeusKaikkiKoulut = Value; }
  int32_t OikeusVainRyhma() const { return FOikeusVainRyhma; }
  void SetOikeusVainRyhma(int32_t Value) { FOikeusVainRyhma = Value; }
  int32_t TulKouluIdx() const { return FTulIdx; }
  void SetTulKouluIdx(int32_t Value) { FTulIdx = Value; }
  TLinkMulti* KetjuTulosteet() const { return FKetjuTulosteet.get(); }
  bool EiRyhmaaTulArk() const { return FEiRyhmaaTulArk; }
  void SetEiRyhmaaTulArk(bool Value) { FEiRyhmaaTulArk = Value; }
  const QString& TulostusEhto() const { return FTulEhto; }
  void SetTulostusEhto(const QString& Value) { FTulEhto = Value; }
  bool SalliAllekirjoitus() const { return FSalliAllekirjoitus; }
  void SetSalliAllekirjoitus(bool Value) { FSalliAllekirjoitus = Value; }
  bool SalliSuomiFiViesti() const { return FSalliSuomiFiViesti; }
  void SetSalliSuomiFiViesti(bool Value) { FSalliSuomiFiViesti = Value; }
  const std::function<void(TObject*)>& OnGridCountChange() const { return FOnGridCountChange; }
  void SetOnGridCountChange(std::function<void(TObject*)> Value) { FOnGridCountChange = std::move(Value); }

 private:
  void LueRivi(const QString& Rivi);
  void GridRivi(TGridTyyppi Tyyppi, const QStringList& Osat);
  void LuoSolu(int Rivi, int Sarake, int Alaindeksi);
  void UusiFontti(const QStringList& Osat);
  void LueKuva(const QStringList& Osat);
  void VapautaGridit();

  std::unique_ptr<TVirtualFont> FLastLoadFont;
  std::vector<TTulostusSelkarGrid*> FGrids;
  std::vector<TTulostusSelkarHeader*> FHeaders;
  std::vector<TTulostusSelkarHeader*> FFooters;
  int FEhto = 0;
  TTulostusSelkarGrid* FLastGrid = nullptr;
  TTulostusSelkarCell* FLastCell = nullptr;
  int FLastCellIndex = 0;
  int32_t FTulosteNumero = 0;
  int FPaperHeight = 0;
  int FPaperWidth = 0;
  std::function<void(TObject*)> FOnGridCountChange;
  bool FThumbScale = false;
  int FThumbYCount = 1;
  int FThumbXCount = 1;
  bool FOikeusKaikkiKoulut = false;
  int32_t FOikeusVainRyhma = 0;
  int32_t FTulIdx = -1;
  std::unique_ptr<TLinkMulti> FKetjuTulosteet;
  QString FTulosteNimi;
  QString FLaji = QStringLiteral("tuledit");
  bool FLandscape = false;
  bool FEiRyhmaaTulArk = false;
  QString FTulEhto;
  uint16_t FPaperSize = 0;
  bool FSalliAllekirjoitus = false;
  bool FSalliSuomiFiViesti = false;
};
