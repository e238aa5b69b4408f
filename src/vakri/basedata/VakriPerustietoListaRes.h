// The resource panels of the base-data window: students, teachers, rooms,
// classes and other resources. Each lists its kind in an entity grid, shows
// the selected object in its edit fields and sends what is saved to the
// timetabling server.
#pragma once

#include <QString>
#include <functional>

#include "vakri/basedata/PerusTietoSiirrot.h"
#include "vakri/basedata/VakriPerustietoLista.h"

class TForm;
class TQuorNimiListaBox;
class TRyhSarake;
class TSafeTList;
class TVakriBaseClass;


class TCaptionControl;
class TQuorEdit;
class TVakriMuutos;

// The note of a room's identifier: text and dot colour.
struct THuomautusInfo {
  QString Teksti;
  TColor Vari = 0;
};

// What the five resource panels share: their edit fields and how a cell
// edit and a room or other resource are saved.
class TResPerusTietoEdit : public TCaptionPerusTietoEdit {
 public:
  explicit TResPerusTietoEdit(TComponent* AOwner = nullptr);

 protected:
  enum class TResLaji { Opp, Opt, Hne, Lk, Muu, Hlo };

  // A cell edit of the grid by the column's class; false refuses it.
  bool TallennaResSolu(TResLaji Laji, TObject* EditOlio, TRyhSarake* Sarake, const QString& Data);
  // Rooms and other resources: false when the save stopped.
  bool TallennaTila(int Tyyppi, TQuorEdit* Lyh, TQuorEdit* Nimi, QString& Tunniste);
  // Sends a change record (nothing for one without items), applies the
  // pushed changes; false when the server refused it (the user is told).
  bool LahetaTietue(TVakriMuutos& M);
  // The grid's selection becomes the panel's.
  void OtaGridinValinnat();
  // Binds a new list grid of the kind to the panel: cell edits, the
  // registry-search label, the edit strip following the selection.
  template <class TGrid>
  TGrid* LuoResGrid(uint8_t Tyyppi) {
    auto* g = new TGrid(Owner());
    SidoResGrid(g, Tyyppi);
    return g;
  }
  void SidoResGrid(TResTiedotCtrl* Grid, uint8_t Tyyppi);
  // Fills the edit strip from the grid's selection.
  virtual void NaytaValittu(TObject* Sender) = 0;

 private:
  bool SoluTiedot(TResLaji Laji, TObject* EditOlio, TRyhSarake* Sarake, const QString& Data, TVakriMuutos& M);
  // A value for an unsigned item: refused (with the error box) when negative.
  bool EiNegatiivinen(const QString& Teksti, int Arvo);
  QString VapaaTunniste(const QString& Tunniste, int Tyyppi);
};

class TOppPerusTietoEdit : public TResPerusTietoEdit {
 public:
  explicit TOppPerusTietoEdit(TComponent* AOwner = nullptr);

  TResTiedotCtrl* LuoListaCtrl() override;
  void LuoMuokkausPaneeli() override;
  void Tallenna(TObject* Sender) override;
  bool TallennaSolu(TCustomRyhCtrl* Sender, TObject* EditOlio, TRyhSarake* Sarake, const QString& Data,
                    const QString& OrigData) override;
  void HandleAfterChange() override;

  // Grid commands (the window's menu calls the first two too).
  void PaivitaAjatClick(TObject* Sender);
  void PoistaValintojaVakristaClick(TObject* Sender);
  void SiirraRyhmiinClick(TObject* Sender);

  TQuorEdit* OppEtuNimiEdit() const { return OppEtuNimi; }
  TQuorEdit* OppSukuNimiEdit() const { return OppSukuNimi; }
  TQuorNimiListaBox* LkBox() const { return Lk; }

 private:
  void NaytaValittu(TObject* Sender) override;
  // Moves the student to the chosen class (none: out of its class).
  void AsetaLuokka(TVakriBaseClass* Oppilas, TVakriBaseClass* Luokka);
  bool RekisteriYhteys() const;

  TQuorEdit* OppEtuNimi = nullptr;
  TQuorEdit* OppSukuNimi = nullptr;
  TQuorNimiListaBox* Lk = nullptr;
};

// Teachers and staff: abbreviation, surname and first name in one row with
// the identifier row below, saved alike; only the resource type differs.
class THenkiloPerusTietoEdit : public TResPerusTietoEdit {
 public:
  THenkiloPerusTietoEdit(TComponent* AOwner, uint8_t Tyyppi);

  void LuoMuokkausPaneeli() override;
  void Tallenna(TObject* Sender) override;

  TQuorEdit* HloEtunimiEdit() const { return HloEtunimi; }
  TQuorEdit* HloSukunimiEdit() const { return HloSukunimi; }
  TQuorEdit* HloLyhenneEdit() const { return HloLyhenne; }

 protected:
  void NaytaValittu(TObject* Sender) override;

 private:
  uint8_t FHenkiloTyyppi;
  TQuorEdit* HloEtunimi = nullptr;
  TQuorEdit* HloSukunimi = nullptr;
  TQuorEdit* HloLyhenne = nullptr;
};

class TOptPerusTietoEdit : public THenkiloPerusTietoEdit {
 public:
  explicit TOptPerusTietoEdit(TComponent* AOwner = nullptr);
  ~TOptPerusTietoEdit() override;

  TResTiedotCtrl* LuoListaCtrl() override;
  bool TallennaSolu(TCustomRyhCtrl* Sender, TObject* EditOlio, TRyhSarake* Sarake, const QString& Data,
                    const QString& OrigData) override;

  // Raised by the grid's "Opettajien työmäärät Selkariin".
  TNotifyEvent OnTunnitSelkarseen;
  // The add-work-time-types dialog for the selected teachers, made on first
  // use (tag 77) and kept.
  void LisaaTALajiClick(TObject* Sender);

  TQuorEdit* OptEtunimiEdit() const { return HloEtunimiEdit(); }
  TQuorEdit* OptSukunimiEdit() const { return HloSukunimiEdit(); }
  TQuorEdit* OptLyhenneEdit() const { return HloLyhenneEdit(); }
  TForm* TALajiDialogi() const { return TALajiFormi; }

 private:
  TForm* TALajiFormi = nullptr;
};

// The staff members (resources of type 5).
class THloPerusTietoEdit : public THenkiloPerusTietoEdit {
 public:
  explicit THloPerusTietoEdit(TComponent* AOwner = nullptr);

  TResTiedotCtrl* LuoListaCtrl() override;
  bool TallennaSolu(TCustomRyhCtrl* Sender, TObject* EditOlio, TRyhSarake* Sarake, const QString& Data,
                    const QString& OrigData) override;
};

class THnePerusTietoEdit : public TResPerusTietoEdit {
 public:
  explicit THnePerusTietoEdit(TComponent* AOwner = nullptr);

  TResTiedotCtrl* LuoListaCtrl() override;
  void LuoMuokkausPaneeli() override;
  void Tallenna(TObject* Sender) override;
  bool TallennaSolu(TCustomRyhCtrl* Sender, TObject* EditOlio, TRyhSarake* Sarake, const QString& Data,
                    const QString& OrigData) override;

  TQuorEdit* HneLyhenneEdit() const { return HneLyhenne; }
  TQuorEdit* HneNimiEdit() const { return HneNimi; }
  const THuomautusInfo& Huomautus(int i) const { return HuomautusInfo[i & 1]; }

 private:
  void NaytaValittu(TObject* Sender) override;

  TQuorEdit* HneLyhenne = nullptr;
  TQuorEdit* HneNimi = nullptr;
  THuomautusInfo HuomautusInfo[2];
};

class TLkPerusTietoEdit : public TResPerusTietoEdit {
 public:
  explicit TLkPerusTietoEdit(TComponent* AOwner = nullptr);

  TResTiedotCtrl* LuoListaCtrl() override;
  void LuoMuokkausPaneeli() override;
  TSafeTList* LahdeLista() override;
  void Tallenna(TObject* Sender) override;
  bool TallennaSolu(TCustomRyhCtrl* Sender, TObject* EditOlio, TRyhSarake* Sarake, const QString& Data,
                    const QString& OrigData) override;

  TQuorEdit* LkTextEdit() const { return LkText; }
  TQuorEdit* LkSeliteEdit() const { return LkSelite; }
  TQuorEdit* LkAsteEdit() const { return LkAste; }

 private:
  void NaytaValittu(TObject* Sender) override;

  TQuorEdit* LkText = nullptr;
  TQuorEdit* LkSelite = nullptr;
  TQuorEdit* LkAste = nullptr;
};

class TMuuResPerusTietoEdit : public TResPerusTietoEdit {
 public:
  explicit TMuuResPerusTietoEdit(TComponent* AOwner = nullptr);

  TResTiedotCtrl* LuoListaCtrl() override;
  void LuoMuokkausPaneeli() override;
  TSafeTList* LahdeLista() override;
  void Tallenna(TObject* Sender) override;
  bool TallennaSolu(TCustomRyhCtrl* Sender, TObject* EditOlio, TRyhSarake* Sarake, const QString& Data,
                    const QString& OrigData) override;

  TQuorEdit* MuuResLyhEdit() const { return MuuResLyh; }
  TQuorEdit* MuuResNimiEdit() const { return MuuResNimi; }

 private:
  void NaytaValittu(TObject* Sender) override;

  TQuorEdit* MuuResLyh = nullptr;
  TQuorEdit* MuuResNimi = nullptr;
};
