// The import engine: a transfer file (or any loader's line stream) read
// into incoming cards, its fields mapped to the fields of one register, and
// the values of each card kept in the form the registry stores.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Object.h"
#include "record/kentat.h"
#include "registry/transfers/Loaders.h"

class TKanta;
class TKenttaMaaritys;
class TVrkKentat;
class TCustomForm;
class TToSelkarSiirto;

enum TSiirtoOptio : uint8_t { soU2L, soArkisto, soCaseSens, soMonirivit, soUusina };

// A set of options (another module of the program has a class of this
// name: this one lives in the module's namespace).
namespace toselkar {
class TSiirtoOptiot {
 public:
  TSiirtoOptiot() = default;
  TSiirtoOptiot(std::initializer_list<TSiirtoOptio> Optiot) {
    for (TSiirtoOptio o : Optiot) Lisaa(o);
  }
  bool Sisaltaa(TSiirtoOptio o) const { return (FBitit >> o) & 1u; }
  void Lisaa(TSiirtoOptio o) { FBitit |= 1u << o; }
  void Poista(TSiirtoOptio o) { FBitit &= ~(1u << o); }
  bool Tyhja() const { return FBitit == 0; }

 private:
  uint32_t FBitit = 0;
};
}  // namespace toselkar

// ---------------------------------------------------------------------------
// Fields

// A field of the register that incoming fields are mapped to; shared by
// every incoming field mapped to the same expression and caption.
class TKohdeKentta : public TObject {
 public:
  TKohdeKentta();
  ~TKohdeKentta() override;

  const QString& Maaritys() const { return FMaaritys; }
  // A raw target reads the register's stored form: every "K" becomes "N".
  void SetMaaritys(const QString& Value);
  int32_t Numero() const { return FNumero; }
  const QString& MaaritysNimi() const { return FMaaritysNimi; }
  void SetMaaritysNimi(const QString& Value) { FMaaritysNimi = Value; }
  TKenttaMaaritys* KenttaMaaritys() const { return FKenttaMaaritys; }
  void SetKenttaMaaritys(TKenttaMaaritys* Value) { FKenttaMaaritys = Value; }
  int32_t Sarake() const { return FSarake; }
  void SetSarake(int32_t Value) { FSarake = Value; }
  int32_t UseCount() const { return FUseCount; }
  bool Raw() const { return FRaw; }
  void SetRaw(bool Value) { FRaw = Value; }

  bool Multi() const;
  // Types whose all-upper-case texts may be title-cased.
  bool U2LSallittu() const;
  void IncUse() { ++FUseCount; }
  void DecUse() { --FUseCount; }
  // The expression as seen from the link's target register.
  QString LinkMaaritys() const;

 private:
  QString FMaaritys;
  int32_t FNumero = 0;
  QString FMaaritysNimi;
  TKenttaMaaritys* FKenttaMaaritys = nullptr;
  int32_t FSarake = 0;
  int32_t FUseCount = 0;
  bool FRaw = false;
};

// An incoming field: one column of the transfer file.
class TToKentta : public TObject {
 public:
  TToKentta() = default;
  explicit TToKentta(const QString& Nimi) : FNimi(Nimi) {}

  const QString& Nimi() const { return FNimi; }
  bool Selected() const { return FSelected; }
  void SetSelected(bool Value) { FSelected = Value; }
  TKohdeKentta* Kohde() const { return FKohde; }
  void SetKohde(TKohdeKentta* Value) { FKohde = Value; }
  bool Kopio() const { return FKopio; }
  // A copy for a repeated element; the target's use count stays.
  std::unique_ptr<TToKentta> Kopioi() const;
  QString MaaritysNimi() const;

 private:
  QString FNimi;
  bool FSelected = false;
  TKohdeKentta* FKohde = nullptr;
  bool FKopio = false;
};

// ---------------------------------------------------------------------------
// Values

// One piece of data with its display text.
class TToData {
 public:
  const QByteArray& Data() const { return FData; }
  // Text (not binary) data loses trailing blanks and control characters.
  void SetData(const QByteArray& Value);
  QString Caption;
  bool BinMode = false;
  bool Unknown = false;

 private:
  QByteArray FData;
};

// The value of one target field on one card.
class TToTieto : public TObject {
 public:
  TToTieto();
  ~TToTieto() override;

  // The data; an empty number or yes/no value gives its default.
  virtual QByteArray Data() const;
  virtual int32_t Riveja() const { return 1; }
  virtual QString Caption() const;
  virtual QByteArray GetRiviData(int32_t Rivi) const;
  virtual QString GetRiviText(int32_t Rivi) const;
  virtual QString GetRiviCaption(int32_t Rivi) const;
  // The data in the stored form of the register, for the change set.
  virtual QByteArray MuutosData() const;
  virtual void SetData(const QString& Value, bool U2L);
  // Binary data (a resolved link or choice).
  virtual void SetRiviData(int32_t Rivi, const QString& Caption, const QByteArray& Tieto);
  virtual void SetRiviText(int32_t Rivi, const QString& Caption, const QString& Tieto);
  virtual bool GetBinary(int32_t Rivi) const;
  virtual bool GetUnknown(int32_t Rivi) const;
  virtual void SetTuntematon(int32_t Rivi, bool Tuntematon);
  virtual std::unique_ptr<TToTieto> Clone() const;

  TKohdeKentta* Kohde = nullptr;
  bool Muuttuva = false;
  // On an existing card, the population register keeps this field.
  bool VrkKentta() const { return FVrkKentta; }
  void SetVrkKentta(bool Value) { FVrkKentta = Value; }
  // An unknown text emptied before saving: the existing cards keep their
  // value of the field.
  bool Ohitettava = false;

  // The data converted by the target's type: Syotto for a text given, else
  // the stored form.
  QByteArray MuunnaData(const QByteArray& Data, bool Syotto) const;
  // Bank accounts become validated IBANs, e-mail fields keep their valid
  // addresses.
  QByteArray CheckData(const QByteArray& Data) const;

 protected:
  bool FVrkKentta = false;
  // The default shown for an empty value of a number or yes/no target.
  QByteArray Oletus() const;
  TToData FToData;
};

// A value of a multi-row target: one TToData per row.
class TToMultiTieto : public TToTieto {
 public:
  QByteArray Data() const override;
  int32_t Riveja() const override { return static_cast<int32_t>(FMultiToData.size()); }
  QString Caption() const override;
  QByteArray GetRiviData(int32_t Rivi) const override;
  QString GetRiviText(int32_t Rivi) const override;
  QString GetRiviCaption(int32_t Rivi) const override;
  QByteArray MuutosData() const override;
  // Appends a row per line of Value.
  void SetData(const QString& Value, bool U2L) override;
  void SetRiviData(int32_t Rivi, const QString& Caption, const QByteArray& Tieto) override;
  void SetRiviText(int32_t Rivi, const QString& Caption, const QString& Tieto) override;
  bool GetBinary(int32_t Rivi) const override;
  bool GetUnknown(int32_t Rivi) const override;
  void SetTuntematon(int32_t Rivi, bool Tuntematon) override;
  std::unique_ptr<TToTieto> Clone() const override;

  // New row j is old row Jarjestys[j]; the sizes must match.
  void JarjestaRivit(const std::vector<int32_t>& Jarjestys);
  void AddTyhjaRivi();
  void ClearData() { FMultiToData.clear(); }
  // The existing card's rows (stored form, each length-prefixed, no count)
  // kept ahead of the incoming ones.
  void SetOldData(const QByteArray& Data, int32_t RiviLkm);
  // The rows in stored form, each length-prefixed, without a count.
  QByteArray PakatutRivit() const;

 private:
  bool RivillaDataa(const TToData& d) const;
  // The last row that has data; -1 when none.
  int32_t ViimeinenDatarivi() const;
  TToData& Rivi(int32_t Rivi);

  std::vector<TToData> FMultiToData;
  QByteArray FOldData;
  int32_t FOldRiviLkm = 0;
};

// An incoming card, or a sub-card holding an existing card's values.
class TToKortti : public TObject {
 public:
  explicit TToKortti(TToSelkarSiirto* Siirto = nullptr);
  ~TToKortti() override;

  void AddTieto(TKohdeKentta* Kohde, const QString& Tieto);
  TToTieto* GetTieto(const TKohdeKentta* Kohde) const;
  void RemoveTieto(const TKohdeKentta* Kohde);
  void ChangeTieto(TKohdeKentta* Kohde, std::unique_ptr<TToTieto> UusiTieto);
  QByteArray GetKohdeData(const TKohdeKentta* Kohde) const;
  QString GetKohdeText(const TKohdeKentta* Kohde) const;
  void AddTunnistusKortti(int32_t Numero);
  void ClearTunnistus() { FAliKortit.clear(); }
  // Drops the sub-cards whose values all equal this card's.
  void FilterSamat();
  // Puts the incoming guardian table in the existing card's row order;
  // false (nothing changed) when the rows cannot be matched.
  bool SortHuoltajaTaulukko(const TKohdeKentta* Kohde);

  const std::vector<std::unique_ptr<TToTieto>>& Tiedot() const { return FTiedot; }
  const std::vector<std::unique_ptr<TToKortti>>& AliKortit() const { return FAliKortit; }
  // Keeps the sub-cards whose Valittu is set.
  void PoistaValitsemattomatAliKortit();
  void PoistaTiedot() { FTiedot.clear(); }
  // Fills up a sub-card's multi-row values before the existing rows are
  // written back: every column of a table ends with the same row count.
  void FillRivit(const TToKortti& UusiKortti);
  int32_t Numero() const { return FNumero; }
  void SetNumero(int32_t Value) { FNumero = Value; }
  TToSelkarSiirto* Siirto() const { return FSiirto; }
  bool Valittu() const { return FValittu; }
  void SetValittu(bool Value) { FValittu = Value; }
  // No non-empty text has been added yet.
  bool TyhjaRivi() const { return FTyhjaRivi; }
  // Of a sub-card: the fields the existing card keeps from the population
  // register; nullptr when it names none.
  TVrkKentat* VrkKentat() const { return FVrkKentat.get(); }
  void SetVrkKentat(std::unique_ptr<TVrkKentat> Value);

 private:
  std::vector<std::unique_ptr<TToTieto>> FTiedot;
  std::vector<std::unique_ptr<TToKortti>> FAliKortit;
  int32_t FNumero = 0;
  TToSelkarSiirto* FSiirto = nullptr;
  bool FValittu = false;
  bool FTyhjaRivi = true;
  std::unique_ptr<TVrkKentat> FVrkKentat;
};

// ---------------------------------------------------------------------------
// Texts that did not resolve

class TTuntematonLinkkiTieto {
 public:
  TToTieto* Tieto = nullptr;
  int32_t Rivi = 0;
};

// One unknown text of one target field, with all its occurrences.
class TTuntematonLinkki : public TObject {
 public:
  void Add(TToTieto* Tieto, int32_t Rivi) { LinkkiTiedot.push_back({Tieto, Rivi}); }

  QString Data;
  QString RemapData;
  TKohdeKentta* Kohde = nullptr;
  std::vector<TTuntematonLinkkiTieto> LinkkiTiedot;
};

// ---------------------------------------------------------------------------
// The transfer

class TToSelkarSiirto : public TObject {
 public:
  // The wizard window the loader's failures are shown over.
  TCustomForm* Ikkuna() const { return FIkkuna; }
  void SetIkkuna(TCustomForm* Value) { FIkkuna = Value; }
  using TSiirtoOptiot = toselkar::TSiirtoOptiot;
  static constexpr int32_t kOmaSiirtotiedosto = 1000000;

  TToSelkarSiirto();
  ~TToSelkarSiirto() override;

  // One value line of a record (Rivi 1-based).
  virtual void AddSiirtoTieto(int32_t Rivi, const QString& Tieto);
  // Reads every record into incoming cards. A record with more value lines
  // than the header names refuses the file: nothing is read into cards.
  virtual void LueTiedot();
  virtual void InitSiirtoKentat();

  void Clear();
  // Feeds one line; the caller keeps the three state variables between
  // calls, starting from empty and 0.
  void AddRivi(const QString& Rivi, QString& HunkNimi, int32_t& NykRivi, int32_t& RiviLkm);
  // The character set and the header: the incoming fields, mapped by name.
  void LueMaaritykset();
  void TunnistaKentat();
  void SetKenttaMaar(TToKentta* Kentta, const QString& Hakurivi, const QString& Tekstina);
  int32_t GetKenttaLkm() const { return static_cast<int32_t>(FSiirtoHeaders.size()); }
  void PoistaTyhjat();
  void LoaderVirhe(TObject* Sender);
  // Drops existing cards that would not change, and incoming cards left
  // without any.
  void FilterSamat();
  // Keeps the cards and sub-cards of the listed line numbers: card index
  // times 1000, plus the sub-card's number from 1.
  void FilterPoistetut(const std::vector<int32_t>& Numerot);
  // Incoming cards with no, one and several existing cards.
  void GetLukumaarat(int32_t& Uusia, int32_t& Muuttuvia, int32_t& MuuttaaUseita) const;

  // Finds the existing cards of every incoming card by the identifying
  // field (at most 999 each).
  void Tunnista();
  // Fetches the existing cards' values. A reply that does not answer
  // exactly the cards asked raises: nothing is compared or saved.
  void LueSelkarTiedot();
  // Marks the existing cards' values that the population register keeps;
  // with one existing card the incoming card takes them over, so that the
  // save leaves them as they are.
  void FilterVrkKentat();
  void TaydennaSyottoapuKentat();
  // Resolves link, choice and yes/no texts; the rest become unknown values.
  void EtsiLinkit();
  void ClearTuntemattomat() { FTuntemattomat.clear(); }
  // Empties the texts still unknown; on existing cards such a field is left
  // out of the change (counted in OhitetutKentat) unless known rows of a
  // multi-row value remain.
  void PoistaTuntemattomatLinkit();
  // One change set: new cards -1, -2, ...; existing cards get the values
  // marked as changing. The server's save result.
  int32_t Tallenna();
  const std::vector<std::unique_ptr<TTuntematonLinkki>>& Tuntemattomat() const { return FTuntemattomat; }
  // Fields of existing cards left out of the save because their text was
  // unknown. No message tells it: the user saw those texts in the step of
  // unknown values and left them without a replacement.
  int32_t OhitetutKentat() const { return FOhitetutKentat; }
  // The only card the save changed or made; 0 when there were several.
  int32_t AinoaMuuttunut() const { return FAinoaMuuttunut; }

  const QString& Tiedosto() const { return FTiedosto; }
  void SetTiedosto(const QString& Value) { FTiedosto = Value; }
  int32_t LoaderNum() const { return FLoaderNum; }
  void SetLoaderNum(int32_t Value) { FLoaderNum = Value; }
  TKanta* Kanta() const { return FKanta; }
  void SetKanta(TKanta* Value) { FKanta = Value; }
  // Nullptr until a header section has been read.
  TToKenttaLista* SiirtoKentat() const { return FSiirtoKentat.get(); }
  const std::vector<std::unique_ptr<TKohdeKentta>>& KohdeKentat() const { return FKohdeKentat; }
  TKohdeKentta* TunnistusKentta() const { return FTunnistusKentta; }
  void SetTunnistusKentta(TKohdeKentta* Value) { FTunnistusKentta = Value; }
  std::vector<std::unique_ptr<TToKortti>>& Kortit() { return FKortit; }
  TCustomLoader* Loader() const { return FLoader.get(); }
  void SetLoader(std::unique_ptr<TCustomLoader> Value);
  const TSiirtoOptiot& Optiot() const { return FOptiot; }
  void SetOptiot(const TSiirtoOptiot& Value) { FOptiot = Value; }
  const QStringList& SiirtoHeaders() const { return FSiirtoHeaders; }

 private:
  void SetMerkkisarja(const QString& Nimi);
  void HaeLinkkiListat(const QString& LinkKanta, const QString& Tulos, bool Lajittele);
  void RatkaiseLinkit(TKohdeKentta* Kohde, bool Linkki);
  bool EtsiLinkista(TToTieto* Tieto, int32_t Rivi, const QString& Teksti);
  bool EtsiValinnasta(TToTieto* Tieto, int32_t Rivi, const QString& Teksti);
  void TaydennaSyottoavusta(TToTieto* Tieto, int32_t Rivi, const QString& Teksti);
  void AddTuntematon(TKohdeKentta* Kohde, TToTieto* Tieto, int32_t Rivi, const QString& Teksti);
  void MerkitseUseatOsumat();

  QString FTiedosto;
  int32_t FLoaderNum = 0;
  TKanta* FKanta = nullptr;
  std::unique_ptr<TToKenttaLista> FSiirtoKentat;
  std::vector<std::unique_ptr<TKohdeKentta>> FKohdeKentat;
  TKohdeKentta* FTunnistusKentta = nullptr;
  std::vector<std::unique_ptr<TToKortti>> FKortit;
  std::unique_ptr<TCustomLoader> FLoader;
  QStringList FSiirtoHeaders;
  TSiirtoOptiot FOptiot;
  // Of the record being read: its number in the file, for the error text.
  int32_t FTietueNro = 0;
  std::vector<std::unique_ptr<TTuntematonLinkki>> FTuntemattomat;
  TPikaHakuOsumat FLinkLista;
  TPikaHakuOsumat FLinkListaArk;
  QString FEtsittavaTieto;
  int32_t FOhitetutKentat = 0;
  int32_t FAinoaMuuttunut = 0;
  TCustomForm* FIkkuna = nullptr;
};
