// The report editor's report definition: it owns the grids of one report
// (three page-header and three page-footer slots, the table grids and the
// special grids), places them on the editor's page, keeps the page,
// pre-search, rights and type settings, and tells the editor window what
// changed. The printing side reads definitions with a document of its own
// (TTulosteFile of TulostusTulostusEditorista.h), hence the namespace.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Object.h"
#include "platform/Types.h"
#include "print/TulostusSelkar.h"
#include "registry/search/EsiHakuAsetukset.h"

class TCustomForm;
class TFont;
class TKanta;
class TLineFile;
class TLinkMulti;
class TTxtBufLineFile;
class TCustomMulti;
class TRekKortti;
class TCellContent;
class TTulEditCell;
class TTulEditGrid;
class TTulEditPohja;
class THeaderGrid;

namespace tulfile {

using TGridEvent = std::function<void(TObject* Sender, TTulEditGrid* Grid)>;
// The readable text of a search line of a register.
using TTilakoneEvent = std::function<QString(TObject* Sender, TKanta* Kanta, const QString& HakuRivi)>;

class TTulosteFile : public TObject, public TEsiHakuAsetukset {
 public:
  TTulosteFile();
  ~TTulosteFile() override;
  TTulosteFile(const TTulosteFile&) = delete;
  TTulosteFile& operator=(const TTulosteFile&) = delete;

  // Frees every grid (OnGridCountChange) and resets the settings; the
  // name, number, register and page size stay.
  void Clear();
  // A grid of the kind on the page at a rectangle of 96-dpi pixels, at
  // least 10 x 10 screen pixels, hidden; raises OnGridSetEvents and
  // OnGridCountChange.
  TTulEditGrid* CreateGrid(TGridTyyppi Tyyppi, const TRect& GridRect);
  // A page header (HeaderTaulu) or footer (any other kind) into slot Idx:
  // 0 first page, 1 middle pages, 2 last page.
  THeaderGrid* CreateHeader(int Idx, TGridTyyppi Tyyppi, const TRect& Rect);
  // A new definition: a header 80 high at the top and a footer 80 high at
  // the bottom of the paper in each of the three slots.
  void CreateHeaders();
  // The slot's grid, or the nearest earlier slot's; nullptr when none.
  THeaderGrid* GetHeader(int Idx) const;
  THeaderGrid* GetFooter(int Idx) const;
  // The slot is empty: its pages use the previous page's.
  bool ClonedHeader(int Idx) const;
  bool ClonedFooter(int Idx) const;
  void RemoveGrid(TTulEditGrid* Grid);
  void RemoveHeader(THeaderGrid* Grid);
  TTulEditGrid* SuoritusGrid() const;
  TTulEditGrid* PkGrid() const;
  TTulEditGrid* PoissaoloGrid() const;
  TTulEditGrid* OpsiKurssiGrid() const;
  bool LuetteloTuloste() const;
  bool HiddenCells() const;
  // The measuring printer's page in screen pixels.
  int CountPaperWidth() const;
  int CountPaperHeight() const;
  // Takes the measuring printer's page (written back to the arguments)
  // and moves and stretches the grids by the change.
  void AdjustPaperSize(int& NewWidth, int& NewHeight);
  // A grid freed elsewhere (with its page) leaves the lists.
  void GridVapautettu(const TTulEditGrid* Grid);

  // The definition text. One line into the document at the current grid
  // and cell; a line that does not fit where it stands is skipped.
  void ParsaaRivi(const QString& Rivi);
  // A whole text into the cleared document; the last grid read is fitted.
  void LueMaaritys(QStringView Teksti);
  // The whole definition, every line ended by CR LF.
  std::unique_ptr<TTxtBufLineFile> SaveTulosteBuf();
  QString MaaritysTeksti();
  void SaveGrid(TLineFile* tulfile, TTulEditGrid* Grid);
  // CopyEmpty writes an empty cell too; OverRow and OverCol (both 0 or
  // more) replace the cell's position.
  void SaveCell(TLineFile* tulfile, TTulEditCell* Cell, bool CopyEmpty, int OverRow, int OverCol);
  // The next cell written carries its font line.
  void BeforeClip() { FLastFont.clear(); }
  // Name, text and the settings kept only in the store.
  uint32_t CountCrc();

  // The report store of the register (Kanta). Saving writes a card of the
  // store, made when missing; a new definition gets its number. False when
  // nothing was stored (a definition without a name says nothing, a
  // refused save says so).
  bool SaveTuloste(bool FromFile);
  // Card TulosteNumero of the store into the cleared document.
  void LoadTuloste();
  // The card as saving fills it, not written.
  void SaveTulosteToRekKortti(TRekKortti* RekKortti);
  // Deletes card TulosteNumero; the document stays. False (said) when the
  // server refused.
  bool PoistaTuloste();
  bool ReadOnly() const;
  // A local ".tul" file imported as a new definition under a free name;
  // a file that cannot be taken is said and leaves the document as it was.
  bool LoadTulosteTiedostosta(const QString& FileName);
  // Stored definition Tulnum of the register to a local file; false (said
  // when the file failed) when nothing was written.
  bool SaveTulosteTiedostoon(int32_t Tulnum, const QString& FileName);

  const std::vector<TTulEditGrid*>& Grids() const { return FGrids; }
  const std::vector<THeaderGrid*>& Headers() const { return FHeaders; }
  const std::vector<THeaderGrid*>& Footers() const { return FFooters; }
  std::vector<THeaderGrid*>& Headers() { return FHeaders; }
  std::vector<THeaderGrid*>& Footers() { return FFooters; }

  const QString& FileName() const { return FFileName; }
  void SetFileName(const QString& Value) { FFileName = Value; }
  TCustomForm* Editori() const { return FEditori; }
  void SetEditori(TCustomForm* Value) { FEditori = Value; }
  TTulEditGrid* LastGrid() const { return FLastGrid; }
  void SetLastGrid(TTulEditGrid* Value) {
    FLastGrid = Value;
    FOhitaSolu = false;
  }
  TTulEditCell* LastCell() const { return FLastCell; }
  // Also starts the cell's conditions afresh.
  void SetLastCell(TTulEditCell* Value) {
    FLastCell = Value;
    FEhto = 0;
    FOhitaSolu = false;
  }
  TKanta* Kanta() const { return FKanta; }
  void SetKanta(TKanta* Value) { FKanta = Value; }
  int32_t TulosteNumero() const { return FTulosteNumero; }
  void SetTulosteNumero(int32_t Value) { FTulosteNumero = Value; }
  TRekKortti* TulosteKortti() const { return FTulosteKortti.get(); }
  TTulEditPohja* Pohja() const { return FPohja; }
  void SetPohja(TTulEditPohja* Value) { FPohja = Value; }
  int PaperHeight() const { return FPaperHeight; }
  void SetPaperHeight(int Value) { FPaperHeight = Value; }
  int PaperWidth() const { return FPaperWidth; }
  void SetPaperWidth(int Value) { FPaperWidth = Value; }
  bool ThumbScale() const { return FThumbScale; }
  void SetThumbScale(bool Value) { FThumbScale = Value; }
  int ThumbYCount() const { return FThumbYCount; }
  // Held within 1..50.
  void SetThumbYCount(int Value);
  int ThumbXCount() const { return FThumbXCount; }
  void SetThumbXCount(int Value);
  bool OikeusKaikkiKoulut() const { return FOikeusKaikkiKoulut; }
  void SetOikeusKaikkiKoulut(bool Value) { FOikeusKaikkiKoulut = Value; }
  int32_t OikeusVainRyhma() const { return FOikeusVainRyhma; }
  void SetOikeusVainRyhma(int32_t Value) { FOikeusVainRyhma = Value; }
  int32_t Omistaja() const { return FTulIdx; }
  void SetOmistaja(int32_t Value) { FTulIdx = Value; }
  int PakkoSivuja() const { return FPakkoSivuja; }
  TLinkMulti* KetjuTulosteet() const { return FKetjuTulosteet.get(); }
  uint32_t TulosteCRC() const { return FTulosteCRC; }
  void SetTulosteCRC(uint32_t Value) { FTulosteCRC = Value; }
  // The report types as a multi value; an empty value clears them.
  QByteArray TulosteTyypit() const;
  void SetTulosteTyypit(const QByteArray& Value);
  TCustomMulti* TulTypeMulti() const { return FTulTypeMulti.get(); }
  bool EiRyhmaaTulArk() const { return FEiRyhmaaTulArk; }
  void SetEiRyhmaaTulArk(bool Value) { FEiRyhmaaTulArk = Value; }
  const QString& TulostusEhto() const { return FTulEhto; }
  void SetTulostusEhto(const QString& Value) { FTulEhto = Value; }
  uint16_t PaperSize() const { return FPaperSize; }
  void SetPaperSize(uint16_t Value) { FPaperSize = Value; }
  bool SalliAllekirjoitus() const { return FSalliAllekirjoitus; }
  void SetSalliAllekirjoitus(bool Value) { FSalliAllekirjoitus = Value; }
  bool SalliSuomiFiViesti() const { return FSalliSuomiFiViesti; }
  void SetSalliSuomiFiViesti(bool Value) { FSalliSuomiFiViesti = Value; }

  TGridEvent OnGridSetEvents;
  TGridEvent OnGridChange;
  TTilakoneEvent OnAvaaHakuRivi;
  TNotifyEvent OnPaperChange;
  TNotifyEvent OnGridCountChange;

 private:
  void VapautaGridit();
  void Vapauta(TTulEditGrid* Grid);
  void LueGrid(TGridTyyppi Tyyppi, const std::vector<QStringView>& Osat);
  void LueSolu(const std::vector<QStringView>& Osat);
  void LueFontti(const std::vector<QStringView>& Osat);
  void LueKuva(const std::vector<QStringView>& Osat);
  void LuePaperi(const std::vector<QStringView>& Osat);
  void LueKoot(const std::vector<QStringView>& Osat, bool Rivit);
  void LueEhto(QStringView Argumentti);
  // The lines of a text into the document as it stands.
  void LueRivit(QStringView Teksti);
  // The store's card filled from the document.
  void TaytaKortti(TRekKortti& Kortti, const QString& Teksti);
  // The readable text of a definition in the current grid's register.
  QString NaytettavaTeksti(const QString& Maaritys);
  void KirjoitaFontti(TLineFile* tulfile, const QString& Etuliite, const TFont& Fontti);
  void KirjoitaSisalto(TLineFile* tulfile, TTulEditCell* Cell, const TCellContent* Sisalto);

  QString FFileName;
  // Writer and reader state of the definition text.
  QString FLastFont;
  std::unique_ptr<TFont> FLastLoadFont;
  std::vector<TTulEditGrid*> FGrids;
  std::vector<THeaderGrid*> FHeaders;
  std::vector<THeaderGrid*> FFooters;
  TCustomForm* FEditori = nullptr;
  int FEhto = 0;
  // A cell line that named no cell: its lines are skipped up to the next
  // cell or grid.
  bool FOhitaSolu = false;
  TTulEditGrid* FLastGrid = nullptr;
  TTulEditCell* FLastCell = nullptr;
  TKanta* FKanta = nullptr;
  int32_t FTulosteNumero = 0;
  std::unique_ptr<TRekKortti> FTulosteKortti;
  TTulEditPohja* FPohja = nullptr;
  int FPaperHeight = 0;
  int FPaperWidth = 0;
  bool FThumbScale = false;
  int FThumbYCount = 1;
  int FThumbXCount = 1;
  bool FOikeusKaikkiKoulut = false;
  int32_t FOikeusVainRyhma = 0;
  int32_t FTulIdx = -1;
  int FPakkoSivuja = 0;
  std::unique_ptr<TLinkMulti> FKetjuTulosteet;
  uint32_t FTulosteCRC = 0;
  std::unique_ptr<TCustomMulti> FTulTypeMulti;
  bool FEiRyhmaaTulArk = false;
  QString FTulEhto;
  uint16_t FPaperSize = 0;
  bool FSalliAllekirjoitus = false;
  bool FSalliSuomiFiViesti = false;
};

}  // namespace tulfile
