// The lesson editor's per-tab snapshot of one lesson's editable values
// (loaded and edited copies, compared by a field mask, difference records
// that carry pending edits across a model reload) and the copy dialog that
// holds a copied snapshot for pasting while the program runs.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "Utils/SafeStringList.h"
#include "platform/Forms.h"
#include "vakri/views/VakriInfo.h"
#include "vakri/model/VakriBaseFwd.h"

class TCheckBox;
class TGroupBox;
class TPanel;
class TButton;
class TUpdateOlio;

// The text an unchanged text field of a difference record holds.
extern const QString EditoriEiDataa;
// The number an unchanged number field of a difference record holds.
constexpr uint32_t EditoriEiMuutosta = 999999999u;

class TEditoriTiedot : public TObject {
 public:
  explicit TEditoriTiedot(TVakriKoulu* Koulu);
  ~TEditoriTiedot() override;
  TEditoriTiedot(const TEditoriTiedot&) = delete;
  TEditoriTiedot& operator=(const TEditoriTiedot&) = delete;

  // A copy for the same school without the two student counts (caller owns).
  TEditoriTiedot* Kloonaa() const;
  // The difference from this record (as loaded) to DiffData (as edited):
  // markers for unchanged values, nil lists for unchanged lists.
  TEditoriTiedot* Muutetut(const TEditoriTiedot* DiffData) const;
  // Whether any field selected by CheckBuffer ("1" at position p selects
  // field p; missing positions select) differs from OrigData.
  bool Muutoksia(const TEditoriTiedot* OrigData, const QString& CheckBuffer) const;
  // Resurssit followed by the students of OppRes not in it yet (caller owns).
  TSafeTList* KaikkiResurssit() const;
  // Keep the lists valid across a model change: indices out, objects back.
  void HandleBeforeChange(TObject* Sender);
  void HandleAfterChange(TObject* Sender);

  TVakriKoulu* Koulu() const { return FKoulu; }
  // The list of a resource type (1 students, 2 teachers, 3 rooms, 4 other
  // resources, 5 staff); nil for another type or a missing list.
  TSafeTList* Lista(int Tyyppi) const;
  // A new empty list kept in the model's resource order.
  TSafeTList* UusiLista() const;
  // Empties the list and adds the objects of Lahde (nil: nothing) in order.
  void TaytaLista(TSafeTList* Lista, const TSafeTList* Lahde) const;

  uint32_t PalkkiIdx = 0;
  uint32_t Kurssi = 0;
  uint32_t Kurssityyppi = 0;
  uint32_t Sijoitustyyppi = 0;
  int32_t TAMoodi = 0;
  QString KurssiNimi;
  QString RyhmaTunnus;
  QString Lisatietoja;
  QString Muistiinpanot;
  QString Tunnus;
  bool AlkaaMyohemmin = false;
  TSafeTList* Resurssit = nullptr;
  TSafeTList* OpeRes = nullptr;
  TSafeTList* HneRes = nullptr;
  TSafeTList* HloRes = nullptr;
  TSafeTList* MuuRes = nullptr;
  TSafeTList* OppRes = nullptr;
  bool RyhmaLukittu = false;
  int32_t RyhmaManualOppLkm = 0;
  int32_t RyhmaMaxOppLkm = 0;
  // In a difference record: the edited alternative start differs from the
  // loaded one. AlkaaMyohemmin alone cannot tell an edit from the value as
  // loaded, and putting an untouched value back would undo a saved or
  // another user's change.
  bool AlkaaMyohemminMuutettu = false;

 private:
  friend class TEditoriCopyDlg;
  void VapautaLista(int Tyyppi);

  TVakriKoulu* FKoulu = nullptr;
  QByteArray FTempOpe, FTempHne, FTempHlo, FTempMuu, FTempOpp, FTempRes;
  bool FTurvattu = false;
};

// The panel fields whose values TaytaEditoriTiedot keeps: those edited
// although the lessons differ.
struct TEditoriPidettavat {
  bool Kurssi = false;
  bool RyhmaTunnus = false;
  bool Kurssityyppi = false;
  bool Sijoitustyyppi = false;
  bool TAMoodi = false;
  bool Tunnus = false;
  bool Lisatietoja = false;
  bool Muistiinpanot = false;
};

// Fills Tiedot from a bar; Varattu: the editor edits reservations;
// Uudelleen: another bar's values are laid over the record (its students
// and alternative start are kept).
void TaytaEditoriTiedot(TEditoriTiedot& Tiedot, TPalkki* Palkki, bool Uudelleen, bool Varattu,
                        const TEditoriPidettavat& Pidettavat = {});

// The copy buffer: ticks choose what of the copied lesson is pasted.
class TEditoriCopyDlg : public TForm {
 public:
  explicit TEditoriCopyDlg(TComponent* AOwner = nullptr);
  ~TEditoriCopyDlg() override;

  TGroupBox* KopioitavatPanel = nullptr;
  TCheckBox* Kurssityyppi = nullptr;
  TCheckBox* Sijoitustyyppi = nullptr;
  TCheckBox* Tunnus = nullptr;
  TCheckBox* Lisatiedot = nullptr;
  TCheckBox* Opettajat = nullptr;
  TCheckBox* Opetustilat = nullptr;
  TCheckBox* MuutResurssit = nullptr;
  TCheckBox* Opiskelijat = nullptr;
  TCheckBox* Muistiinpanot = nullptr;
  TCheckBox* Henkilokunta = nullptr;
  TCheckBox* TAMoodi = nullptr;
  TPanel* AlaPaneeli = nullptr;
  TButton* Ok = nullptr;
  TButton* Hylkaa = nullptr;

  void CheckControlsEnabled(const TEditoriTiedot* Tiedot);
  void Clear();

  bool CopyKurssiTyyppi() const;
  bool CopySijoitusTyyppi() const;
  bool CopyTunnus() const;
  bool CopyLisatiedot() const;
  bool CopyMuistiinpanot() const;
  bool CopyOpettajat() const;
  bool CopyOpetustilat() const;
  bool CopyHenkilokunta() const;
  bool CopyMuutResurssit() const;
  bool CopyOpiskelijat() const;
  bool CopyTAMoodi() const;

  TForm* ParentForm() const { return FParentForm; }
  void SetParentForm(TForm* Value);
  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value) { FKoulu = Value; }
  bool Varattu() const { return FVarattu; }
  void SetVarattu(bool Value) { FVarattu = Value; }
  bool Opetusta() const { return FOpetusta; }
  void SetOpetusta(bool Value) { FOpetusta = Value; }
  TEditoriTiedot* CopyTiedot() const { return FCopyTiedot; }
  // Stores a clone of Value (nil clears).
  void SetCopyTiedot(const TEditoriTiedot* Value);

  void CheckClick(TObject* Sender);
  void OkClick(TObject* Sender);
  void HylkaaClick(TObject* Sender);

 protected:
  void DoShow() override;

 private:
  void AsetaPaikat();

  TVakriKoulu* FKoulu = nullptr;
  QByteArray FTempOpe, FTempHne, FTempHlo, FTempMuu, FTempOpp, FTempRes;
  TUpdateOlio* FUpdate = nullptr;
  bool FVarattu = false;
  bool FOpetusta = false;
  TEditoriTiedot* FCopyTiedot = nullptr;
  TForm* FParentForm = nullptr;
};

// The one copy dialog (nil until the first copy); it nils itself when freed.
TEditoriCopyDlg* EditoriCopyDlg();
// Makes the dialog at the first use; it lives until the program frees it.
TEditoriCopyDlg* LuoEditoriCopyDlg();
void VapautaEditoriCopyDlg();

// The lesson editor's bar-groups panel: one column per edited lesson, from
// the tabs' records so that unsaved edits show.
class TSijEditorPanel : public TCustomInfoPanel {
 public:
  TSijEditorPanel();
  TCustomInfoPanel* Kloonaa(TCustomInfoPanel* Kloonattava) override;
  void FillData() override;

  // TEditoriTiedot per edited lesson, not owned; nil when the lessons differ.
  TSafeTList* Tiedot() const { return FTiedot; }
  void SetTiedot(TSafeTList* Value) { FTiedot = Value; }
  // Columns from this index on are drawn in the marking colour.
  int KetjuJarjLkm() const { return FKetjuJarjLkm; }
  void SetKetjuJarjLkm(int Value) { FKetjuJarjLkm = Value; }
  bool Varattu() const { return FVarattu; }
  void SetVarattu(bool Value) { FVarattu = Value; }

 private:
  TSafeTList* FTiedot = nullptr;
  int FKetjuJarjLkm = 0;
  bool FVarattu = false;
};
