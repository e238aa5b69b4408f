/*
 * Builds one report row around a lesson chain that it owns, and turns that chain into numbers and
 * column texts. Each constructor ends in Alusta, which fixes the caption, the study weeks and the
 * validity at once, while the more descriptive columns wait until a getter asks for them. Those go
 * through one helper that stores the text in the row, so later changes to the chain don't reach a
 * column that already has text. Add sums rows into totals, and Kloonaa makes an independent copy
 * with a chain of its own.
 */
#include "vakri/engines/VakriBaseTyomaaraRivit.h"

#include <functional>

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "Utils/utils.h"
#include "platform/Format.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriTuntimaara.h"

namespace {

// A kept column: computed again while it comes out empty.
QString TyomaaraRiviSarake(const TPalkkiKetju* Ketju, QString& Muisti, const std::function<QString()>& Laske) {
  // The callbacks dereference the chain without a test of their own, so this return must come
  // before Laske is called.
  if (!Ketju) return QString();
  if (Muisti.isEmpty()) Muisti = Laske();
  return Muisti;
}

}  // namespace

TKetjuTulostusRivi::TKetjuTulostusRivi(TOpettaja* AOpettaja, TObject* AKetju, const TSafeTList* AJaksot,
                                       const TTuntimaaraJako* ATuntimaara, int32_t HakuPvm) {
  Alusta(AOpettaja, AKetju, AJaksot, ATuntimaara, HakuPvm);
}

TKetjuTulostusRivi::TKetjuTulostusRivi(TObject* AKetju, const TSafeTList* AJaksot, const TTuntimaaraJako* ATuntimaara,
                                       int32_t HakuPvm) {
  Alusta(nullptr, AKetju, AJaksot, ATuntimaara, HakuPvm);
}

// Gives an empty row with zero study weeks that can still serve as the target of Add or Kloonaa,
// since Alusta creates the minutes object even without a chain.
TKetjuTulostusRivi::TKetjuTulostusRivi() { Alusta(nullptr, nullptr, nullptr, nullptr, 0); }

// Defined here because the header only forward-declares the chain and minutes classes, and
// unique_ptr needs the complete types to delete them.
TKetjuTulostusRivi::~TKetjuTulostusRivi() = default;

void TKetjuTulostusRivi::Alusta(TOpettaja* AOpettaja, TObject* AKetju, const TSafeTList* AJaksot,
                                const TTuntimaaraJako* ATuntimaara, int32_t HakuPvm) {
  FOpettaja = AOpettaja;
  // Ownership is taken whatever the object; only a lesson chain is kept.
  std::unique_ptr<TObject> otettu(AKetju);
  if (auto* k = dynamic_cast<TPalkkiKetju*>(otettu.get())) {
    // Without the release both pointers would own the chain and it would be deleted twice. An
    // object of another class stays in otettu and is deleted when Alusta ends.
    otettu.release();
    FKetju.reset(k);
  }
  // Must stay ahead of the early return below: Add and Kloonaa dereference this object without a
  // null test.
  FTuntimaara = std::make_unique<TTuntimaaraJako>();
  if (ATuntimaara) FTuntimaara->Kloonaa(ATuntimaara);
  FOv = 0;
  FVoimassaoleva = false;
  if (!FKetju) return;
  FCaption = FKetju->Caption(true, false, false);
  // A chain that is not teaching keeps 0, so its study week column is blank and it adds nothing to
  // a total.
  if (FKetju->IsOpetusta()) FOv = MurtoToFloat(FKetju->OvYhteensa(AJaksot));
  // Judged once against HakuPvm, which the row does not keep, so another date needs a new row.
  FVoimassaoleva = FKetju->IsVoimassaoleva(HakuPvm);
}

TObject* TKetjuTulostusRivi::Ketju() const { return FKetju.get(); }

QString TKetjuTulostusRivi::LkCaption() {
  return TyomaaraRiviSarake(FKetju.get(), FLkCaption, [this] { return FKetju->LkCaption(true, QStringLiteral("/")); });
}

QString TKetjuTulostusRivi::OpettajaCaption() {
  return TyomaaraRiviSarake(FKetju.get(), FOpettajaCaption,
                            [this] { return FKetju->ResCaption(vakrityyppi::Opettaja, true, nullptr, true); });
}

QString TKetjuTulostusRivi::HuoneCaption() {
  return TyomaaraRiviSarake(FKetju.get(), FHuoneCaption,
                            [this] { return FKetju->ResCaption(vakrityyppi::Huone, true, nullptr, true); });
}

QString TKetjuTulostusRivi::RyhmaKootCaption() {
  return TyomaaraRiviSarake(FKetju.get(), FRyhmaKootCaption, [this] { return FKetju->RyhmaKootCaption(true, false); });
}

QString TKetjuTulostusRivi::SijoitusTyyppiCaption() {
  return TyomaaraRiviSarake(FKetju.get(), FSijoitustyyppiCaption,
                            [this] { return FKetju->TyypitCaption(ktSijoitustyyppi, true); });
}

QString TKetjuTulostusRivi::KurssiTyyppiCaption() {
  return TyomaaraRiviSarake(FKetju.get(), FKurssityyppiCaption,
                            [this] { return FKetju->TyypitCaption(ktKurssityyppi, true); });
}

QString TKetjuTulostusRivi::VoimassaoloCaption() {
  return TyomaaraRiviSarake(FKetju.get(), FVoimassaoloCaption, [this] { return FKetju->VoimassaoloCaption(); });
}

QString TKetjuTulostusRivi::LaskutunnisteetCaption() {
  return TyomaaraRiviSarake(FKetju.get(), FLaskutunnisteetCaption, [this] {
    return FKetju->LaskutunnisteetCaption(TVakriLaskuTunnisteet{all}, true, QStringLiteral("\r\n"), true);
  });
}

// Unlike the columns above, this text is not stored but asked from the chain at each call.
QString TKetjuTulostusRivi::TALajiCaption() const { return FKetju ? FKetju->TALajiCaption() : QString(); }

QString TKetjuTulostusRivi::TAMoodiCaption() const { return FKetju ? FKetju->TAMoodiCaption() : QString(); }

QString TKetjuTulostusRivi::KouluCaption() const {
  return FKetju && FKetju->Koulu() ? FKetju->Koulu()->Kuvaus() : QString();
}

QString TKetjuTulostusRivi::OvCaption() const {
  // Depends on the sum and not on the chain, so a total row without a chain still shows its study
  // weeks. The negated test also turns NaN into an empty text.
  if (!(FOv > 0)) return QString();
  return FormatFloat(QStringLiteral("0.##"), RoundToDecimals(FOv, 2));
}

QString TKetjuTulostusRivi::JohtoNumero() const {
  return FKetju ? FKetju->KetjunJohtonumero(QStringLiteral(":")) : QString();
}

bool TKetjuTulostusRivi::IsOpetusta() const { return FKetju && FKetju->IsOpetusta(); }

bool TKetjuTulostusRivi::TALajiLoytyi() const {
  // With no chain or no teacher there is nothing to look up, and the row counts as found. Rows
  // made by the constructor without a teacher therefore never report a missing kind.
  if (!FKetju || !FOpettaja) return true;
  return FOpettaja->FindTALaji(FKetju->TALaji()) != nullptr;
}

void TKetjuTulostusRivi::Add(const TKetjuTulostusRivi* Rivi) {
  if (!Rivi) return;
  // Only the sums change; chain, captions and validity stay those of this row. For example, 2.5
  // plus 1.5 gives 4.
  FOv += Rivi->FOv;
  FTuntimaara->Add(Rivi->FTuntimaara.get());
}

void TKetjuTulostusRivi::Kloonaa(const TKetjuTulostusRivi* Rivi) {
  if (!Rivi || Rivi == this) return;
  // A copy of a row without a chain has none either.
  if (Rivi->FKetju) {
    if (!FKetju) FKetju = std::make_unique<TPalkkiKetju>();
    // Copies the contents into this row's own chain, as two rows holding the same pointer would
    // both delete it.
    FKetju->Kloonaa(Rivi->FKetju.get());
  } else {
    FKetju.reset();
  }
  // The teacher is a plain pointer shared by both rows and owned by neither.
  FOpettaja = Rivi->FOpettaja;
  FTuntimaara->Kloonaa(Rivi->FTuntimaara.get());
  FOv = Rivi->FOv;
  FCaption = Rivi->FCaption;
  // The stored texts must follow the chain: a text left from the earlier chain would never be
  // recomputed. One still empty in Rivi becomes empty here too and is computed from the copied
  // chain when asked for.
  FLkCaption = Rivi->FLkCaption;
  FRyhmaKootCaption = Rivi->FRyhmaKootCaption;
  FLaskutunnisteetCaption = Rivi->FLaskutunnisteetCaption;
  FOpettajaCaption = Rivi->FOpettajaCaption;
  FHuoneCaption = Rivi->FHuoneCaption;
  FKurssityyppiCaption = Rivi->FKurssityyppiCaption;
  FSijoitustyyppiCaption = Rivi->FSijoitustyyppiCaption;
  FVoimassaoloCaption = Rivi->FVoimassaoloCaption;
  FVoimassaoleva = Rivi->FVoimassaoleva;
}
