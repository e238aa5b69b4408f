// The transfer summary: the cards a transfer is about to change in a
// register, the new and the current value of every changed field side by
// side; the user may drop cards before the caller saves the rest. The
// dialog writes nothing; it reads field definitions and asks the server for
// each changed card's identifying text.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Forms.h"

class TButton;
class TGetWithParseriCache;
class TGroupBox;
class TKanta;
class TKenttaMaaritys;
class TLabel;
class TRekKortti;
class TSiirtoListBox;

// One changed field: current and new value, its column among the value
// columns and its definition (not owned; nil when the register has none).
class TMuutosData : public TObject {
 public:
  QByteArray VanhaArvo;
  QByteArray UusiArvo;
  int32_t SarakeIndeksi = 0;
  TKenttaMaaritys* KentanMaaritys = nullptr;
};

// One changed card and its changes in field order.
class TMuutosKortti : public TObject {
 public:
  int32_t KortinNumero = 0;
  QString TunnisteTeksti;
  std::vector<std::unique_ptr<TMuutosData>> MuutosRivit;
};

class TSiirtoYhteenvetoForm : public TForm {
 public:
  // Field number of a card's value that is no change: passed back as it is.
  static constexpr int32_t EiMuutos = 1000000;

  explicit TSiirtoYhteenvetoForm(TComponent* Owner = nullptr);
  ~TSiirtoYhteenvetoForm() override;

  TKanta* Kanta() const { return FKanta; }
  void SetKanta(TKanta* Value) { FKanta = Value; }
  // The identification column's title and expression.
  void SetTunniste(const QString& Nimi, const QString& Aakkostus);
  // Replaces the change data and rebuilds the list.
  void SetMuutosData(const QByteArray& Value);
  // The change data as it now stands (dropped cards left out after Tallenna).
  QByteArray GetMuutosData() const;

  const std::vector<std::unique_ptr<TMuutosKortti>>& MuutosKortit() const { return FKortit; }
  const std::vector<TKenttaMaaritys*>& Sarakkeet() const { return FSarakkeet; }
  // A value as the list shows it, formatted by the field's definition.
  QString Muotoile(TKenttaMaaritys* Maaritys, const QByteArray& Arvo);
  // The number of changing cards the list shows.
  int32_t Muuttuvia() const;

  TLabel* lblMuuttuvia = nullptr;
  TGroupBox* grpYhteenveto = nullptr;
  TSiirtoListBox* SiirtoLista = nullptr;
  TButton* btnTallenna = nullptr;
  TButton* btnHylkaa = nullptr;

  void btnTallennaClick(TObject* Sender);
  void btnHylkaaClick(TObject* Sender);
  void SiirtoListaDelete(TObject* Sender);

 protected:
  void DoShow() override;

 private:
  void Rakenna();
  void PaivitaLkm();
  // The main line of the card at Indeksi, and the card of a main line.
  int32_t PaaRivi(size_t Indeksi) const;
  int32_t KorttiRivilta(int32_t Rivi) const;
  QString MuotoileYksi(TKenttaMaaritys* Maaritys, const QByteArray& Arvo, bool MultiRivi);

  TKanta* FKanta = nullptr;
  std::unique_ptr<TRekKortti> FMuutosData;
  std::vector<std::unique_ptr<TMuutosKortti>> FKortit;
  std::vector<TKenttaMaaritys*> FSarakkeet;
  std::vector<int32_t> FSarakeKentat;
  bool FJarjestysNumerot = false;
  QString FTunnisteNimi;
  QString FTunnisteAakkostus;
  std::unique_ptr<TGetWithParseriCache> FCache;
};
