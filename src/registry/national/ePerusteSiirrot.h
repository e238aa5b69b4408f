// Qualifications and their parts from the national curriculum service
// (ePerusteet), fetched page by page through the registry server and
// brought into the qualification and course registers by the import
// wizard: new cards, or changes to the cards the service's identifier
// finds.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "registry/transfers/CliToSelkar.h"
#include "registry/transfers/RestJsonLoader.h"
#include "registry/transfers/ToSelkar.h"

class TCustomForm;
class TKanta;
class TSingleColumnMessageList;
class TFromEPerusteForm;

// One line of an import's field table: the target expression ("K18",
// "K48^K18"; empty for the entry that names the row list), the value's
// path in the service's JSON ("nimi->fi") and the loader's handler
// ("ROW", "UNIX"; empty for a plain value).
struct TKenttaTieto {
  QString Haku;
  QString Data;
  QString Param;
};
using TKenttaTiedot = std::vector<TKenttaTieto>;

// The common part of the two imports: the service header, the field table
// made into incoming fields and the loader's definition, the rows read
// with their HTML made into text.
class TFromEPerusteSiirto : public TToSelkarSiirto {
 public:
  using TJson = TRestJsonLoader::TJson;

  TFromEPerusteSiirto();
  ~TFromEPerusteSiirto() override;

  // Adds the "Caller-id" header; the imports call it first.
  void LueTiedot() override;
  void InitSiirtoKentat() override;
  virtual TKenttaTiedot HaeKenttaTiedot() const = 0;

  // Every row the loader holds, each value made text separately.
  void LueRivit(TRestJsonLoader* Loader);
  // The organisation identifier of the current school with ".hoplo";
  // empty when the school has none.
  QString HaeCallerId() const;
  TRestJsonLoader* RestLoader() const;

  static QString HtmlTekstiksi(const QString& Text);
  // The text's non-empty lines, trimmed, as a JSON list; nullptr when the
  // text cannot be read.
  static std::unique_ptr<TJson> HtmlRiveiksi(const QString& Text);
  // The user-interface language is Swedish: the names by language take
  // the Swedish texts.
  static bool Ruotsiksi();

  // The wizard that owns the transfer.
  TFromEPerusteForm* Parent = nullptr;

 protected:
  // The loader's failures during one course fetch.
  std::unique_ptr<TSingleColumnMessageList> FErrorList;
};

// Qualifications into the qualification register, by type, by record
// number or all, each filter paged from page 0 on.
class TFromEPerusteTutkinnotSiirto : public TFromEPerusteSiirto {
 public:
  TKenttaTiedot HaeKenttaTiedot() const override;
  void LueTiedot() override;
  // "sivuja" of the fetched page when it is a number, else 0.
  int32_t SivujenMaara() const;
};

// The scopes of the parts of a qualification: (part id, scope) pairs.
using TKurssiLaajuudet = std::vector<std::pair<int32_t, double>>;

// The parts of the chosen qualifications into the course register, one
// card per part code, linked to its qualification.
class TFromEPerusteKurssitSiirto : public TFromEPerusteSiirto {
 public:
  void AddSiirtoTieto(int32_t Kentta, const QString& Tieto) override;
  void LueTiedot() override;
  TKenttaTiedot HaeKenttaTiedot() const override;

  // What the field table reads but the service does not give as such.
  void LisaaPerustekoodi(int32_t Peruste);
  void LisaaLaajuudet();
  void LisaaAmmattitaitovaatimukset();
  void LisaaKriteerit();
};

// The import wizard for the curriculum service: the course register
// imports the parts of qualifications, any other register qualifications.
class TFromEPerusteForm : public TToSelkarForm {
 public:
  explicit TFromEPerusteForm(TComponent* AOwner = nullptr);
  ~TFromEPerusteForm() override;

  void Aloita() override;
  void NaytaVaihe(bool Nayta) override;
  TKohdeKentta* TunnistusKentta() override;
  void VaihdaVaihe(int32_t Suunta) override;
  bool TarkistaVaihe(bool Eteenpain) override;
  void AlustaPalvelu() override;
  void AlustaKentat() override;
  void AlustaTunnistus() override;

  // The query filters of the qualification choice.
  QStringList HaeSuodattimet() const;
  bool MyosPoistuneet() const;
  // The service identifiers of the checked qualifications.
  std::vector<int32_t> ValitutPerusteet() const;
  void TaytaKoulutustyypit();
  bool KurssiTuonti() const;

  // Set by the list's check event: the click that follows does not toggle
  // the item a second time.
  bool FCheckListaCheckClick = false;

 private:
  void PaivitaSeuraava();
  void KentatValittu();
};

// Opens the wizard modally on the register, centred over Keskelle.
void AvaaFromEPerusteForm(TKanta* Kanta, TCustomForm* Keskelle);
