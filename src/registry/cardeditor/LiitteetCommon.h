// The attachments of a record card: one listed attachment, the sorted list
// of a card's attachments, and the client that lists, uploads and deletes
// them through the registry session.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "Utils/SafeStringList.h"
#include "platform/Object.h"

class TCustomKenttaMaaritys;

class TLiiteItem : public TObject {
 public:
  // The signature field's definition (not owned; may be nil).
  explicit TLiiteItem(TCustomKenttaMaaritys* AllekirjoitusKenttaMaar);
  ~TLiiteItem() override;

  void Clear();
  // Fills the item from one listing row; a row too short for its required
  // parts raises ERangeError.
  void Init(int32_t Omistaja, const QByteArray& Rivi);

  int32_t Omistaja() const { return FOmistaja; }
  const QString& Pvm() const { return FPvm; }
  const QString& Klo() const { return FKlo; }
  const QString& LocalFile() const { return FLocalFile; }
  const QString& ServerFile() const { return FServerFile; }
  int32_t Koko() const { return FKoko; }
  int32_t LiiteKortti() const { return FLiiteKortti; }
  bool NakyyHoplossa() const { return FNakyyHoplossa; }
  void SetNakyyHoplossa(bool Value) { FNakyyHoplossa = Value; }
  const QString& AllekirjoitusTila() const { return FAllekirjoitusTila; }
  void SetAllekirjoitusTila(const QString& Value) { FAllekirjoitusTila = Value; }

  // The order the item was added in: equal rows keep it.
  uint64_t Jarjestys() const { return FJarjestys; }
  void SetJarjestys(uint64_t Value) { FJarjestys = Value; }

 private:
  TCustomKenttaMaaritys* FAllekirjoitusKenttaMaar = nullptr;
  int32_t FOmistaja = 0;
  QString FPvm;
  QString FKlo;
  QString FLocalFile;
  QString FServerFile;
  int32_t FKoko = 0;
  int32_t FLiiteKortti = 0;
  bool FNakyyHoplossa = false;
  QString FAllekirjoitusTila;
  uint64_t FJarjestys = 0;
};

// The attachment rows of one client, kept sorted; owns its items.
class TLiiteLista : public TSafeTList {
 public:
  TLiiteLista();
  ~TLiiteLista() override;

  TLiiteItem* Item(int Index) const { return static_cast<TLiiteItem*>(Items(Index)); }
  // 0 date and time, 2 source file name, 3 size.
  int32_t SortStyle() const { return FSortStyle; }
  void SetSortStyle(int32_t Value) { FSortStyle = Value; }
  bool ReverseOrder() const { return !FDescending; }
  // Toggles the direction; does not sort.
  void ChangeOrder() { FDescending = !FDescending; }
  void ClearRows();
  // Inserts at the sorted place.
  int LisaaJarjestykseen(TLiiteItem* Item);
  // Sorts again by the current style and direction.
  void Jarjesta();

  int32_t Vertaa(const TLiiteItem* A, const TLiiteItem* B) const;

 private:
  int32_t FSortStyle = 0;
  bool FDescending = true;
  uint64_t FSeuraava = 0;
};

// Lists, uploads and deletes the attachments of one card.
class TAttachmentClient : public TObject {
 public:
  TAttachmentClient();
  ~TAttachmentClient() override;

  TLiiteLista* LiiteList() const { return FLiiteList.get(); }
  const QString& KantaNimi() const { return FKantaNimi; }
  void SetKantaNimi(const QString& Value) { FKantaNimi = Value; }
  int32_t Kortti() const { return FKortti; }
  void SetKortti(int32_t Value) { FKortti = Value; }

  // The attachments of the card and, on the student person registers, of
  // the same person's other cards.
  void HaeLiitteet();
  int32_t LiiteCount() const { return FLiiteList->Count(); }
  // The server's name of the stored file; empty when it failed.
  virtual QString UploadAttachment(const QString& CliFilename);
  // Deletes row Idx on the server; the row goes only when that succeeded.
  bool DeleteAttachment(int32_t Idx);
  // 0 date, 2 file name, 3 size; anything else is ignored.
  void SetSortOrder(int32_t NewOrder);

 private:
  // Adds the rows of one "DOCS" listing; unreadable rows are skipped.
  void LisaaRivit(const QByteArray& Vastaus, TCustomKenttaMaaritys* Allekirjoitus);
  // The person's other cards whose attachments are shown with these.
  std::vector<int32_t> MuutKortit();

  std::unique_ptr<TLiiteLista> FLiiteList;
  QString FKantaNimi;
  int32_t FKortti = 0;
};
