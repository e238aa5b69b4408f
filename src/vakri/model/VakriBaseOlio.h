// The base of every timetabling object, its index and list-item helpers,
// the colour pairs and the chain-row interface of the bar lists.
#pragma once

#include "vakri/model/VakriBaseFwd.h"

class TVakriViitePohja;

// A row object that stands for a bar chain (the lesson chain of the lists):
// type checks answer for its origin bar.
class TVakriPalkkiRivi {
 public:
  virtual ~TVakriPalkkiRivi() = default;
  virtual TPalkki* RivinPalkki() const = 0;
  // Study weeks of the chain's course-tray bars in the period.
  virtual TMurtoLuku TarjotinKesto(const TJakso* Jakso) const = 0;
};

// A list item of bars or chain rows: the row, nil for a bar.
const TVakriPalkkiRivi* VakriPalkkiRiviItem(void* Item);
// The bar itself, or the bar a chain row was built from.
TPalkki* VakriRivinPalkkiItem(void* Item);
// Tray measure of a list item: a chain row's study weeks in its bar's
// period, a bar's tray weekly hours.
TMurtoLuku VakriTarjotinMitta(void* Item, TPalkki* P);
// Bars with a lead number first, then by its value ("," or "." as the
// decimal separator), then as text; 0 when the lead numbers decide nothing.
int32_t VakriVertaaJohtoNumerot(const QString& A, const QString& B);
// Numeric texts by value, then others (a non-number counts as INT32_MAX), empty last.
int32_t VakriVertaaNumeroTekstit(const QString& A, const QString& B);

// The colour-pair service of every object that carries colours.
class TVakriColors {
 public:
  static void SetColor(TVariList& Lista, int32_t Vari1, int32_t Vari2);
  static int32_t GetColor(const TVariList& Lista, int Idx, int32_t Default);
  static bool IsDefined(const TVariList& Lista);
};

// ===========================================================================
// Object base
// ===========================================================================

class TVakriBaseClass : public TObject {
 public:
  TVakriBaseClass();
  ~TVakriBaseClass() override;
  TVakriBaseClass(const TVakriBaseClass&) = delete;
  TVakriBaseClass& operator=(const TVakriBaseClass&) = delete;

  uint32_t Idx() const { return FIdx; }
  void SetIdx(uint32_t value) { FIdx = value; }
  uint8_t Tyyppi() const { return FTyyppi; }
  void SetTyyppi(uint8_t value) { FTyyppi = value; }
  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* value) { FKoulu = value; }
  TVakriDeteteStatus Deleted() const { return FDeleted; }
  // A deleted object never becomes live again.
  void SetDeleted(TVakriDeteteStatus value);
  uint32_t ChangeCount() const { return FChangeCount; }
  void SetChangeCount(uint32_t value) { FChangeCount = value; }
  bool Lukittu() const { return FLukittu; }
  void SetLukittu(bool value) { FLukittu = value; }
  TVakriAnnounceStatus AnnounceChangeStatus() const { return FAnnounceChangeStatus; }
  // asMinor never lowers a pending asMajor.
  void SetAnnounceChangeStatus(TVakriAnnounceStatus value);
  uint8_t PiilotaHoplossaMode() const { return GetPiilotaHoplossaMode(); }
  void SetPiilotaHoplossaMode(uint8_t value) { FPiilotaHoplossaMode = value; }

  // Slots 0..8.
  virtual uint8_t GetPiilotaHoplossaMode() const;
  virtual QString Caption() const;
  // Type code, Idx and ChangeCount (little-endian): 9 bytes.
  virtual QByteArray CrcBuf() const;
  virtual QString LongCaption() const;
  virtual QString LyhCaption() const;
  virtual void AnnounceChange();
  virtual void Vapauta();
  virtual void FindTunnisteet(TResTunnisteet& Tunnisteet) const;
  virtual void UpdateSortedLists();

  void AnnounceDelete();
  void SortIndexes();
  // Re-sorts Item in List; this object announces itself when the place changed.
  void SortAgainIn(TSafeTList* List, TVakriBaseClass* Item);
  // The same for each of Items, in one pass when they are many.
  void SortAgainIn(TSafeTList* List, const TSafeTList* Items);
  bool Piilotettu(TVakriUserContext Context) const;
  static void AsetaOsa(QString& Kentta, const TStrings* Osat, int Idx, bool VainTyhjaan);

  // Joining a school: school set, index 0, default announcement.
  void LiitaKouluun(TVakriKoulu* Koulu);

 protected:
  friend class TVakriViitePohja;
  // The windows' holds on this object (VakriViite.h); freeing it lets go
  // of them.
  TVakriViitePohja* FViitteet = nullptr;
  uint32_t FIdx = 0;
  uint8_t FTyyppi = 0;
  TVakriKoulu* FKoulu = nullptr;
  TVakriDeteteStatus FDeleted = dsAktiivinen;
  uint32_t FChangeCount = 1;
  bool FLukittu = false;
  TVakriAnnounceStatus FAnnounceChangeStatus = asDefault;
  uint8_t FPiilotaHoplossaMode = 0;
};

// Index functions: the one way an object reference becomes a stored number.
uint32_t OlioIdx(const TVakriBaseClass* Olio);
QString OlioIdxStr(const TVakriBaseClass* Olio);
QByteArray OlioIdxBuf(const TVakriBaseClass* Olio);
QByteArray OlioListaIdxBuf(const TSafeTList* Lista);
TCardinalArray OlioListaIdxArray(const TSafeTList* Lista);
uint32_t OlioListaCrc(const TSafeTList* Lista);
TSafeTList* KoulunTyyppiLista(const TVakriKoulu* Koulu, uint8_t Tyyppi);
QString OlioTyyppiCaption(uint8_t Tyyppi, bool Monikko);
QString OlionTyyppiCaption(const TVakriBaseClass* Olio, bool Monikko);

// List item helpers: model lists hold TVakriBaseClass pointers.
inline void* VakriItem(TVakriBaseClass* Olio) { return static_cast<void*>(Olio); }
inline TVakriBaseClass* VakriOlio(void* Item) { return static_cast<TVakriBaseClass*>(Item); }
template <typename T>
T* VakriOlioAs(const TSafeTList* Lista, int Index) {
  return static_cast<T*>(VakriOlio(Lista->Items(Index)));
}
