// The attachments window: the attached files of one record card in a grid,
// opened, saved, added and deleted here, and their visibility in the web
// service switched in the grid's check column.
#pragma once

#include <QString>
#include <cstdint>

#include "platform/Forms.h"
#include "registry/cardeditor/CustomGridCtrl.h"

class TButton;
class TPanel;
class TAttachmentClient;
class TLiiteItem;
class THenkEditIsanta;

// The columns of the window's grid; each reads the row's TLiiteItem.
class TLiiteGridSarakePvm : public customgridctrl::TCustomSarake {
 public:
  TLiiteGridSarakePvm();
  int IntValue(TObject* Olio) override;
  QString TextValue(TObject* Olio) override;
};

class TLiiteGridSarakeKlo : public customgridctrl::TCustomSarake {
 public:
  TLiiteGridSarakeKlo();
  int IntValue(TObject* Olio) override;
  QString TextValue(TObject* Olio) override;
};

class TLiiteGridSarakeTied : public customgridctrl::TCustomSarake {
 public:
  QString TextValue(TObject* Olio) override;
};

class TLiiteGridSarakeAllekirjoitus : public customgridctrl::TCustomSarake {
 public:
  QString TextValue(TObject* Olio) override;
};

class TLiiteGridSarakeHoplo : public customgridctrl::TCustomRastiSarake {
 public:
  TLiiteGridSarakeHoplo();
  int IntValue(TObject* Olio) override;
};

class TLiiteGridSarakeKoko : public customgridctrl::TCustomIntegerSarake {
 public:
  TLiiteGridSarakeKoko();
  int IntValue(TObject* Olio) override;
};

class TLiiteForm : public TForm {
 public:
  explicit TLiiteForm(TComponent* AOwner = nullptr);
  ~TLiiteForm() override;

  TPanel* NappiPanel = nullptr;
  TButton* AvaaBtn = nullptr;
  TButton* TallennaBtn = nullptr;
  TButton* LisaaBtn = nullptr;
  TButton* PoistaBtn = nullptr;
  TButton* SuljeBtn = nullptr;

  customgridctrl::TCustomGridCtrl* Grid() const { return FGrid; }
  TAttachmentClient* LiiteClient() const { return FLiiteClient; }
  TLiiteGridSarakeHoplo* HoploSarake() const { return FHoploSarake; }

  // The window the attachments belong to; only its read-only state is used.
  THenkEditIsanta* RekRuutu() const { return FRekRuutu; }
  void SetRekRuutu(THenkEditIsanta* Value) { FRekRuutu = Value; }
  const QString& KantaNimi() const { return FKantaNimi; }
  // Set before Kortti: the rights of this register decide what is allowed.
  void SetKantaNimi(const QString& Value);
  int32_t Kortti() const;
  // Lists the card's attachments.
  void SetKortti(int32_t Value);
  const QString& Otsikko() const { return FOtsikko; }
  // A card description after the base title.
  void SetOtsikko(const QString& Value);

  // Recomputes the buttons; also the grid's click handler.
  void EnabloiOikeudet(TObject* Sender);
  // Opens (AvaaBtn, a double click) or saves (TallennaBtn) the last
  // selected attachment.
  void AvaaBtnClick(TObject* Sender);
  void LisaaBtnClick(TObject* Sender);
  void PoistaBtnClick(TObject* Sender);
  void SuljeBtnClick(TObject* Sender);

 protected:
  void DoShow() override;
  void Resize() override;

 private:
  void FormCreate();
  void FormResize();
  // Lists again from the server and refills.
  void Reload();
  // The client's rows into the grid, in list order.
  void Tayta();
  bool HoploEdit(TObject* Sender, TObject* EditOlio, customgridctrl::TCustomSarake* Sarake, const QString& Data,
                 const QString& OrigData);
  bool Oikeus(int32_t Nro) const;
  // Downloads the attachment into Kohde; false when it failed.
  bool Lataa(const TLiiteItem* Item, const QString& Kohde);
  // Programs and scripts are only saved: the user may save it instead.
  void TarjoaTallennus(TLiiteItem* Item);
  void Tallenna(TLiiteItem* Item);
  void Avaa(TLiiteItem* Item);
  void LatausVirhe(const TLiiteItem* Item);

  customgridctrl::TCustomGridCtrl* FGrid = nullptr;
  TAttachmentClient* FLiiteClient = nullptr;
  TLiiteGridSarakeHoplo* FHoploSarake = nullptr;
  THenkEditIsanta* FRekRuutu = nullptr;
  QString FOtsikko;
  QString FKantaNimi;
};
