// The report archive of a register window: the printouts that earlier print
// runs saved for the chosen cards, listed at the top of a preview frame.
// Every selected printout is rebuilt from its archived drawing commands into
// a preview; from the list and the previews the user searches by word,
// renames printouts, changes their user group, deletes them, prints them and
// prints them to PDF files.
//
// How the register window opens it:
//   TTulostusArkistoViewer v;
//   v.SetKantaNimi(Rekisteri); v.SetAakkostus(Jarjestys); v.SetKorttiLista(Kortit);
//   v.CreateForm(); v.HaeArkisto(); v.Show();
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

#include "Utils/utils.h"
#include "platform/Object.h"
#include "print/TulostusGrid.h"
#include "registry/reporteditor/EsikatseluMDIForm.h"

class TEsikatseluForm;
class TGetWithParseriCache;
class TKanta;
class TMainMenu;
class TMenuItem;
class TMuutokset;
class TPanel;
class TPopupMenu;
class TSiirtoListBox;
class TSivutusGrid;
class TTulostaja;
class TTulostusSivu;
class TVirtualFont;

// One archived printout.
class TTulArkTuloste : public TObject {
 public:
  // The owner card.
  int32_t Kortti = 0;
  // The field of the owner's archive card, or the shared archive's card.
  int32_t Kentta = 0;
  // "dd.mm.yyyy".
  QString Pvm;
  // "hh:nn".
  QString Klo;
  QString TulNimi;
  // The drawing commands.
  QString TulData;
  QString TulRyhmaNimi;
  bool VainLuku = false;

  int32_t TulRyhma() const { return FTulRyhma; }
  // A positive group changed to another forgets its cached name.
  void SetTulRyhma(int32_t Value);
  // Name, date, time, text and group from the stored bytes; missing
  // trailing parts leave the defaults.
  void SetData(const QByteArray& Data);
  // The stored form of the per-register archive.
  QByteArray GetTallennusData() const;

 private:
  int32_t FTulRyhma = 0;
};

class TTulArkOmistaja : public TObject {
 public:
  int32_t Kortti = 0;
  QString Nimi;
  bool VainLuku = false;
};

// The printouts of one opening and their owners.
class TTulLista : public TObject {
 public:
  TTulLista();
  ~TTulLista() override;

  int Count() const { return static_cast<int>(FTulosteet.size()); }
  TTulArkTuloste* Items(int Index) const { return FTulosteet[static_cast<size_t>(Index)].get(); }
  // Inserted after the printouts it does not sort before.
  void Add(std::unique_ptr<TTulArkTuloste> Tuloste);
  // Frees the printouts; the order returns to owner card numbers.
  void InitListat();
  // 1-based.
  void DeleteTulRow(int Rivi);

  TTulArkOmistaja* Omistaja(int32_t Kortti) const;
  // False when the card is an owner already.
  bool AddOmistaja(int32_t Kortti, const QString& Nimi, bool VainLuku);
  int OmistajaCount() const { return static_cast<int>(FOmistajat.size()); }
  QString GetOmistajaNimi(int32_t Kortti) const;
  // The group's display name: a card of "groups" as "L2", "[Vakri7]" for a
  // timetabling printout, else empty.
  QString GetRyhmaNimi(TTulArkTuloste* Tuloste);

  void ChangeOrder() { FKaanteinen = !FKaanteinen; }
  bool Kaanteinen() const { return FKaanteinen; }
  int SortStyle() const { return FSortStyle; }
  // Sorts again by the style (-1 owner card, 0 owner name, 1 group name,
  // 2 date and time, 4 printout name; others keep the comparison).
  void SetSortStyle(int Value);

 private:
  bool Ennen(TTulArkTuloste* A, TTulArkTuloste* B);
  void Jarjesta();

  std::vector<std::unique_ptr<TTulArkTuloste>> FTulosteet;
  // Sorted by card number.
  std::vector<std::unique_ptr<TTulArkOmistaja>> FOmistajat;
  bool FKaanteinen = false;
  int FSortStyle = -1;
  int FVertailu = -1;
  std::unique_ptr<TGetWithParseriCache> FRyhmaNimet;
};

// A cell read at absolute coordinates (hundredths of a millimetre).
class TTulArkistoCell : public TTulostusCell {
 public:
  int MaxLev = 0;
  int CellHeight = 0;
  int CellWidth = 0;
  int Y = 0;
  int X = 0;
};

class TTulostusArkistoViewer : public TObject, public TEsikatseluMDIKayttaja {
 public:
  TTulostusArkistoViewer();
  ~TTulostusArkistoViewer() override;
  TTulostusArkistoViewer(const TTulostusArkistoViewer&) = delete;
  TTulostusArkistoViewer& operator=(const TTulostusArkistoViewer&) = delete;

  // The archive register's name in per-register mode, the owner register's
  // in shared mode, empty without an archive.
  QString KantaNimi() const;
  // Binds the archive register and the storage mode.
  void SetKantaNimi(const QString& Value);
  const QString& Aakkostus() const { return FAakkostus; }
  // The register window's sort order as the owner-name expression.
  void SetAakkostus(const QString& Value);
  const TIntegerArray& KorttiLista() const { return FKorttiLista; }
  void SetKorttiLista(const TIntegerArray& Value) { FKorttiLista = Value; }

  void CreateForm();
  void HaeArkisto();
  // Shows the frame modally.
  void Show();

  // True when the per-register archive is used.
  bool RekisterinArkisto() const { return FRekisterinArkisto; }
  TKanta* ArkistoKanta() const { return FArkisto; }
  TEsikatseluMDI* Form() const { return FForm; }
  TSiirtoListBox* Lista() const { return FLista; }
  TTulLista* TulLista() const { return FTulLista.get(); }
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  TMenuItem* MenuEtsi() const { return FMenuEtsi; }
  TMenuItem* MenuEtsiSeuraava() const { return FMenuEtsiSeuraava; }
  TMenuItem* MenuPoista() const { return FMenuPoista; }
  TMenuItem* MenuMuutaNimi() const { return FMenuMuutaNimi; }
  TMenuItem* MenuMuutaRyhma() const { return FMenuMuutaRyhma; }
  TMenuItem* MenuPoistaRyhma() const { return FMenuPoistaRyhma; }
  TMenuItem* MenuTulosta() const { return FMenuTulosta; }
  TMenuItem* MenuTulostaPdf() const { return FMenuTulostaPdf; }
  // The printout shown on a list line.
  TTulArkTuloste* RivinTuloste(int Rivi) const;
  // How many printouts were read into previews (a preview kept for a row
  // reads nothing).
  int LuetutTulosteet() const { return FLuetut; }

  // Rebuilds an archived printout's pages into a page driver.
  void LueTuloste(TTulArkTuloste* Tuloste, TTulostaja* Tulostaja);
  // Every field of an owner's per-register archive card as a printout.
  void LueArkistokortti(int32_t Omistaja, const QByteArray& KortinData);
  // The list's lines from the printouts, in their order.
  void TaytaLista();

  // --- the frame's user
  void CreateMenus(TEsikatseluForm* Form, TMainMenu* Menu) override;

  // --- actions
  void NaytaValitut();
  // Selects one row alone and shows it.
  void ValitseRivi(int Rivi);
  void EtsiClick(TObject* Sender);
  void EtsiSeuraavaClick(TObject* Sender);
  void MuutaNimiClick(TObject* Sender);
  void MuutaRyhmaClick(TObject* Sender);
  void PoistaRyhmaClick(TObject* Sender);
  // Sender: the acting item (a preview's "Kaikki valitut tulosteet" deletes
  // every selected printout).
  void PoistaClick(TObject* Sender);
  void TulostaPdfClick(TObject* Sender);
  void KeyUp(TObject* Sender, TVirtualKey& Key, TShiftState Shift);
  void PopupOpened(TObject* Sender);

 private:
  struct TLukija;
  void HaeOmistajat();
  void LisaaOmistaja(const QString& Teksti, bool VainLuku);
  void HaeTulosteet();
  void AddTuloste(int32_t Omistaja, int32_t Kentta, const QByteArray& Data);
  bool Nakyva(const TTulArkTuloste& T) const;
  void KirjoitaRivi(int Rivi);
  void UpdateEnabled();
  void PaivitaInfo();
  std::vector<int> ValitutRivit() const;
  void AsetaRyhma(int32_t Ryhma);
  bool Tallenna();
  // Refuses (with a message) when a selected printout is read-only.
  bool VainLukuEsto();
  void TulosteSuljettu(TObject* Sender);

  TEsikatseluMDI* FForm = nullptr;
  TPanel* FPaneeli = nullptr;
  TSiirtoListBox* FLista = nullptr;
  TIntegerArray FKorttiLista;
  std::unique_ptr<TTulLista> FTulLista;
  QByteArray FHakuKortit;
  TPopupMenu* FPopupMenu = nullptr;
  TKanta* FArkisto = nullptr;
  std::unique_ptr<TMuutokset> FMuutokset;
  QString FOmistajaKanta;
  bool FRekisterinArkisto = false;
  QString FAakkostus = QStringLiteral("K2&K3");
  TMenuItem* FMenuEtsi = nullptr;
  TMenuItem* FMenuEtsiSeuraava = nullptr;
  TMenuItem* FMenuPoista = nullptr;
  TMenuItem* FMenuMuutaNimi = nullptr;
  TMenuItem* FMenuMuutaRyhma = nullptr;
  TMenuItem* FMenuPoistaRyhma = nullptr;
  TMenuItem* FMenuTulosta = nullptr;
  TMenuItem* FMenuTulostaPdf = nullptr;
  bool FRyhmaSarake = false;
  QString FHakuSana;
  int FHakuKursori = 0;
  int FLuetut = 0;
  bool FSuuntaTallessa = false;
  int FSuunta = 0;
};
