// The lesson marks of the student card ("OppHenk.poi"): absences and
// notices from the web service, one row per mark, columns by the user's
// rights. Entitled users add, change, remove, copy and paste marks; every
// edit is a field change in the list's own change set, saved with the card.
//
// A marks field is numbered day x 2048 + minute part (0 a whole-day notice,
// 1..23 a lesson number, 60..1439 a start time) and may hold several marks
// (records numbered from 1). A row's key is 8 bytes: field and record.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "controls/SiirtoListBox.h"
#include "record/kentat.h"

class TButton;
class TCustomForm;
class TCustomOpsi;
class TCustomMuutokset;
class TGetWithParseriCache;
class THenkEdit;
class TMenuItem;
class TMuutokset;
class TPanel;
class TPoissaPala;
class TPopupMenu;
class TQuorCheckBox;
class TQuorEdit;
class TQuorKloEdit;
class TQuorLinkBox;
class TQuorNumEdit;
class TQuorPvmEdit;
class TRekKortti;
class TScrollBox;
class TValitseKurssi;

class TPoissaoloEdit : public TSiirtoListBox {
 public:
  explicit TPoissaoloEdit(TComponent* AOwner);
  ~TPoissaoloEdit() override;

  void Init();
  int32_t Index() const { return FIndex; }
  // Loads the marks of a student card (0 or -1: none).
  void SetIndex(int32_t Value);
  // Re-reads which columns the user sees and edits.
  void EnabloiOikeudet();
  // Columns the rights show ("Tunti" brings "Kesto").
  int32_t SarakeLkm() const;
  // Refills the list and selects the rows of these keys.
  void ListaToGrid(const QList<QByteArray>& SelectedItems);
  void ClearLines() override;
  // Whether the page may be left (asks while a new mark is being typed).
  bool Clear();
  void ClearMuutokset();
  void GetChanges(TCustomMuutokset* MainMuutokset);
  bool IsChanged() const;
  void AnnounceChange();
  // Takes the lesson marks of another card over as changes.
  void KloonaaKortista(TRekKortti* RekKortti);
  // Replaces a course in every loaded mark.
  void RemapPolonKurssi(int32_t Vanha, int32_t Uusi);
  THenkEdit* HenkEdit() const { return FHenkEdit; }
  void SetHenkEdit(THenkEdit* Value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  TCustomOpsi* Opsi() const { return FOpsi; }
  void SetOpsi(TCustomOpsi* Value) { FOpsi = Value; }
  int32_t OletusTuntipituus() const { return FOletusTuntipituus; }
  void SetOletusTuntipituus(int32_t Value) { FOletusTuntipituus = Value; }
  TRekKortti* PoissaoloKortti() const { return FKortti.get(); }
  TMuutokset* Muutokset() const { return FMuutokset.get(); }
  bool Kursseittain() const { return FKursseittain; }

  bool SarakeNakyy(int32_t Koodi) const;
  bool SarakeMuokattava(int32_t Koodi) const;
  // Field and record of a display row; -1, -1 for a row without a key.
  std::pair<int32_t, int32_t> RivinAvain(int32_t Rivi) const;
  const QList<QByteArray>& TunLista() const { return FTunLista; }
  static QByteArray Avain(int32_t Kentta, int32_t Tietue);
  // The loaded piece of a field; nullptr when none.
  TPoissaPala* EtsiPala(int32_t Kentta) const;
  int32_t PalaLkm() const { return static_cast<int32_t>(FPoloLista.size()); }

  // ---- Editing
  TPopupMenu* Popup() const { return FPopup; }
  TMenuItem* MuutaMnu() const { return FMuutaMnu; }
  TMenuItem* LisaaMnu() const { return FLisaaMnu; }
  TMenuItem* PoistaMnu() const { return FPoistaMnu; }
  TMenuItem* ValitseListastaMnu() const { return FValitseListastaMnu; }
  TMenuItem* KopioiMnu() const { return FKopioiLeikepoydalleMenu; }
  TMenuItem* LiitaMnu() const { return FLiitaLeikepoydaltaMenu; }
  TPanel* LisaysPnl() const { return FLisaysPnl; }
  TQuorPvmEdit* PvmKentta() const { return FPvm; }
  TQuorKloEdit* AlkuaikaKentta() const { return FAlkuaika; }
  TQuorNumEdit* TuntiKentta() const { return FTunti; }
  TQuorNumEdit* KestoKentta() const { return FKesto; }
  TQuorLinkBox* TekijaOptKentta() const { return FTekijaOpt; }
  TQuorLinkBox* TekijaHloKentta() const { return FTekijaHlo; }
  TQuorLinkBox* KurssiKentta() const { return FKurssi; }
  TQuorEdit* HuomautusKentta() const { return FHuomautus; }
  TQuorCheckBox* TiedoksiKentta() const { return FTiedoksi; }
  TQuorLinkBox* LuokitusKentta() const { return FLuokitus; }
  TQuorLinkBox* SyyKentta() const { return FSyy; }
  TButton* TallennaBtn() const { return FTallennaBtn; }
  TButton* HylkaaBtn() const { return FHylkaaBtn; }

  void LuoLisaysPaneeli();
  void SuljeLisays();
  // The menu as it opens over Kohde (the list, the editor or the panel).
  void ValikkoAvautuu(TComponent* Kohde);
  void PaivitaMuutaValikko(int32_t Rivi, int32_t Sarake);
  void AvaaLisays(TObject* Sender);
  // A new mark from the panel's fields.
  std::unique_ptr<TPoissaPala> LisattavaMerkinta();
  bool TarkistaLisattava(TPoissaPala* Pala);
  void TallennaLisays(TObject* Sender);
  void HylkaaLisays(TObject* Sender);
  void PoistaValitut(TObject* Sender);
  // Sender is a change-menu item: its tag picks what changes.
  void MuutaValitut(TObject* Sender);
  void KopioiLeikepoydalle(TObject* Sender);
  void LiitaLeikepoydalta(TObject* Sender);
  void ValitseListasta(TObject* Sender);
  void TekijaMuuttui(TObject* Sender);

 private:
  void LuoSarakkeet();
  void LuoValikko();
  void TaytaRivi(int32_t Rivi, TPoissaPala* P);
  void KirjaaMuutetut(const std::vector<TPoissaPala*>& Muutetut);
  void LisaaPala(std::unique_ptr<TPoissaPala> P);
  void PoistaPala(TPoissaPala* P);
  void VapautaPalat();
  void RakennaAvaimet(const std::vector<int32_t>& Jarjestys);
  void NaytaVirhe(const QString& Otsikko, const QString& Viesti);
  bool LukuTilaViesti();
  void AsetteleLisays();
  void SijoitaHylkaa();
  QString SoluTeksti(int32_t Koodi, TPoissaPala* P);
  QString LinkkiTeksti(const QString& Kanta, const QString& Muoto, int32_t Kortti);
  QString HenkilokuntaMuoto() const;
  QString KantaMuoto(const QString& Kanta) const;
  TCustomForm* Ikkuna() const;
  bool Oikeus(int32_t Nro) const;
  // The question of a change-menu tag; false when cancelled.
  bool KysyMuutos(int32_t Tag, TPoissaPala* Fokus, QString& Arvo);
  // One selected mark changed by the tag; the new field number, or -1 when
  // refused.
  int32_t MuutaMerkinta(int32_t Tag, TPoissaPala* P, const QString& Arvo);
  void HaeLinkkiLista(TQuorLinkBox* Kentta, const QString& Filter, const QString& Kanta, const QString& Muoto,
                      const QString& Haku, TPikaHakuOsumat& Lista);

  int32_t FIndex = 0;
  std::unique_ptr<TRekKortti> FKortti;
  // Highest field number first.
  std::vector<std::unique_ptr<TPoissaPala>> FPoloLista;
  QList<QByteArray> FTunLista;
  std::unique_ptr<TMuutokset> FMuutokset;
  std::unique_ptr<TGetWithParseriCache> FCache;
  bool FKursseittain = false;
  TIntegerArray FHoploTunnukset;
  // Per column code 1..13: shown, editable.
  std::array<std::pair<bool, bool>, 14> FSarOikeudet{};
  bool FReadOnly = true;
  TCustomOpsi* FOpsi = nullptr;
  int32_t FOletusTuntipituus = 45;
  THenkEdit* FHenkEdit = nullptr;
  TCustomForm* FForm = nullptr;
  TComponent* FValikonKohde = nullptr;

  TPopupMenu* FPopup = nullptr;
  TMenuItem* FMuutaMnu = nullptr;
  TMenuItem* FLisaaMnu = nullptr;
  TMenuItem* FPoistaMnu = nullptr;
  TMenuItem* FValitseListastaMnu = nullptr;
  TMenuItem* FKopioiLeikepoydalleMenu = nullptr;
  TMenuItem* FLiitaLeikepoydaltaMenu = nullptr;
  TPanel* FLisaysPnl = nullptr;
  TScrollBox* FScrollBox = nullptr;
  TQuorPvmEdit* FPvm = nullptr;
  TQuorKloEdit* FAlkuaika = nullptr;
  TQuorNumEdit* FTunti = nullptr;
  TQuorNumEdit* FKesto = nullptr;
  TQuorLinkBox* FTekijaOpt = nullptr;
  TQuorLinkBox* FTekijaHlo = nullptr;
  TQuorLinkBox* FKurssi = nullptr;
  TQuorEdit* FHuomautus = nullptr;
  TQuorCheckBox* FTiedoksi = nullptr;
  TQuorLinkBox* FLuokitus = nullptr;
  TQuorLinkBox* FSyy = nullptr;
  TButton* FTallennaBtn = nullptr;
  TButton* FHylkaaBtn = nullptr;
  std::unique_ptr<TValitseKurssi> FSelectKurssiFrm;
};
