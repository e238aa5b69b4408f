// The picture register "Kuvat": each card holds a JPEG picture in field
// 1000, its name in field 2 and a button in field 3 that loads a picture.
// The picture is shown below the card editor; its edits are saved with the
// card as changes of field 1000.
#pragma once

#include <QString>
#include <cstdint>

#include "registry/register/RekRuutu.h"

class TKuvaPohja;
class TQuorButton;

class TKuvaRuutu : public TRekRuutu {
 public:
  // The card editor takes this share of the window (percent).
  static constexpr int32_t KorttiEditorinKorkeus = 20;

  TKuvaRuutu();
  static TKuvaRuutu* Avaa(const QString& ARekNimi, const QString& ACaption, const QByteArray& AAvattavat,
                          uint8_t AAvaaja) {
    return TRekRuutu::Avaa<TKuvaRuutu>(ARekNimi, ACaption, AAvattavat, AAvaaja);
  }

  void KloonaaLisatiedot(int32_t Vanha, TRekKortti* VanhaKortti) override;
  void SetIndex(int32_t Value) override;
  bool CheckSpecialMuutettu() override;
  void ClearMuutokset() override;
  void CreateSpecialControls() override;
  void EnabloiOikeudet(TObject* Sender) override;
  void GetChanges() override;
  void ResizeSpecialControls() override;

  void KuvaNappiClick(TObject* Sender);
  void KorjaaKuvaClick(TObject* Sender);
  void TiedostoonClick(TObject* Sender);

  TKuvaPohja* FKuvaPohja = nullptr;
  TQuorButton* FKuvaNappi = nullptr;
  TMenuItem* FKorjaaKuvaMenu = nullptr;
  TMenuItem* FTiedostoonMenu = nullptr;
};
