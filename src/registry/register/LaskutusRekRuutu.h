// The invoicing registers ("Laskutus" and the maker's own): the selected
// invoices exported to an accounting system or as Finvoice e-invoices, a
// bank's reference-payment file read, and an account summary printed.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

#include "registry/register/RekRuutu.h"

class TLaskuSiirto;
class TViiteMaksut;

class TLaskutusRekRuutu : public TRekRuutu {
 public:
  // The export items in menu order: text number, caption and the export
  // type handed to the export.
  struct TSiirtoKohde {
    int32_t TekstiNro;
    const char* Oletus;
    int32_t Tyyppi;
  };
  static const std::array<TSiirtoKohde, 7>& SiirtoKohteet();

  TLaskutusRekRuutu() = default;
  ~TLaskutusRekRuutu() override;
  static TLaskutusRekRuutu* Avaa(const QString& ARekNimi, const QString& ACaption, const QByteArray& AAvattavat,
                                 uint8_t AAvaaja) {
    return TRekRuutu::Avaa<TLaskutusRekRuutu>(ARekNimi, ACaption, AAvattavat, AAvaaja);
  }

  void CreateSpecialControls() override;

  // Shared by the seven export items (Sender: the clicked item).
  void LaskuSiirtoClick(TObject* Sender);
  void LueViitemaksutClick(TObject* Sender);
  void YleislaskutusSummaClick(TObject* Sender);

  // The seven export items in menu order; the third is FFinVoice.
  std::array<TMenuItem*, 7> FSiirtoMenut{};
  TMenuItem* FFinVoice = nullptr;
  TMenuItem* FLueViitemaksutMenu = nullptr;
  TMenuItem* FYleislaskutusSummaMenu = nullptr;

 protected:
  // The invoicing objects a command works with.
  virtual std::unique_ptr<TLaskuSiirto> LuoLaskuSiirto();
  virtual std::unique_ptr<TViiteMaksut> LuoViiteMaksut();
};
