#include "registry/invoicing/KirjastoLaskuttaja.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/skctrlsEdit.h"
#include "platform/Exceptions.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "registry/invoicing/LaskuApu.h"
#include "session/SkCliTalk.h"

namespace {

// Only loans of this type are billed.
constexpr int32_t kLaskutettavaLaina = 1;

TKanta* LainaajienRekisteri(const char* Nimi) {
  TClientKannat* kannat = ClientKannat();
  return kannat ? kannat->FindRekByName(QLatin1String(Nimi)) : nullptr;
}

}  // namespace

TKirjastoLaskuttaja::TKirjastoLaskuttaja() = default;
TKirjastoLaskuttaja::~TKirjastoLaskuttaja() = default;

void TKirjastoLaskuttaja::KalustaForm() {
  TYleinenLaskuttaja::KalustaForm();
  // Wide enough for its caption in the fonts here.
  FEditLaskuAlkuPvm = LuoPvmEdit(8, 220, 135, 0, LocText(4243, QStringLiteral("Laskutuskauden alkupvm.")));
  // The billing period has its first day only.
  for (TQuorPvmEdit* e : {FEditAlkuPvm, FEditLoppuPvm})
    if (e) e->SetVisible(false);
  FHintaKentasta = true;
  FKokoaHenkilot = true;
  SovitaPerustiedot();
}

bool TKirjastoLaskuttaja::HaeLaskutettavat() {
  FLaskuAlkuPvm = FEditLaskuAlkuPvm ? FEditLaskuAlkuPvm->GetDataPvm() : 0;
  FLeaveOpen = false;
  VapautaEsiTiedot();
  const std::vector<int32_t> kortit = LaskutettavatKortit();
  FCardLista.reserve(kortit.size());
  // The pre-check is given the library cards chosen.
  FKortitStr = Pakkaa(kortit);
  if (!EsiTarkistus()) {
    FCardLista.clear();
    return true;
  }
  FOppKanta = LainaajienRekisteri("OppHenk");
  FOpeKanta = LainaajienRekisteri("OptHenk");
  std::unique_ptr<TRekKortti> k = FLaskutusKanta ? FLaskutusKanta->RekKorttiCreate() : nullptr;
  if (!k) return true;
  for (int32_t n : kortit) k->AddPrefetch(n);
  for (int32_t n : kortit) {
    k->Clear();
    if (n <= 0 || !k->Read(n)) continue;
    if (!k->Get(200).isEmpty()) {
      KeraaRivit(*k, n);
      continue;
    }
    TLaina l;
    l.Kortti = n;
    l.Oppilas = k->GetLink(51);
    l.Opettaja = k->GetLink(50);
    // A date that is no date reads as empty.
    l.Alku = PvmRawToDate(k->Get(55), true);
    l.Laskutettu = PvmRawToDate(k->Get(58), true);
    TarjoaLaina(*k, l);
  }
  FCardLista.shrink_to_fit();
  return true;
}

void TKirjastoLaskuttaja::KeraaRivit(TRekKortti& Kortti, int32_t Numero) {
  TKirjastoLaskuData d;
  d.Init(&Kortti);
  std::vector<TLaina> lainat;
  try {
    for (int32_t r = d.LainaTypeMulti.Count(); r >= 1; --r) {
      if (d.LainaTypeMulti.GetRivi(r) != kLaskutettavaLaina) continue;
      const TDateTime laskutettu = d.LainaPvmMulti.GetRivi(r);
      const TDateTime palautettu = d.LainaPalMulti.GetRivi(r);
      const bool erapaiva = laskutettu == 0 || (laskutettu < FLaskuAlkuPvm && (palautettu == 0 || palautettu > FLaskuAlkuPvm));
      if (!erapaiva) continue;
      TLaina l;
      l.Kortti = Numero;
      l.Rivi = r;
      l.Oppilas = d.LainaajaOppMulti.GetRivi(r);
      l.Opettaja = d.LainaajaOpeMulti.GetRivi(r);
      l.Alku = d.LainaAlkuPvmMulti.GetRivi(r);
      l.Laskutettu = laskutettu;
      l.Hinta = d.LainaHintaMulti.GetRivi(r);
      lainat.push_back(l);
    }
  } catch (const EConvertError&) {
    // A card whose rows cannot be read bills nothing.
    return;
  }
  FLainaPvmt[Numero].SetData(Kortti.Get(210));
  for (const TLaina& l : lainat) TarjoaLaina(Kortti, l);
}

void TKirjastoLaskuttaja::TarjoaLaina(TRekKortti& Kortti, const TLaina& Laina) {
  if (Laina.Oppilas <= 0 && Laina.Opettaja <= 0) return;
  double hinta = Laina.Hinta;
  if (hinta == 0) hinta = laskuapu::Luku(Kortti.Get(28));
  if (Laina.Opettaja > 0 && hinta == 0) return;
  // Billed in this period already: billed on or after both the loan's start
  // and the period's first day.
  if (Laina.Laskutettu != 0 && !(Laina.Laskutettu < Laina.Alku) && !(Laina.Laskutettu < FLaskuAlkuPvm)) return;
  TKirjastoLainaaja* e = Laina.Oppilas > 0 ? Lainaaja(Laina.Oppilas, FOppKanta) : Lainaaja(Laina.Opettaja, FOpeKanta);
  if (!e) return;
  e->EritHinta.Add(hinta);
  e->EritSelite.Add(Kortti.GetText(2));
  e->EritTuote.Add(Kortti.GetLink(173));
  e->OrigKortit.Add(Laina.Kortti);
  e->LainaRivit.push_back(Laina.Rivi);
}

TKirjastoLainaaja* TKirjastoLaskuttaja::Lainaaja(int32_t Kortti, TKanta* Kanta) {
  // Without the borrower's register the invoice would name no one.
  if (!Kanta) return nullptr;
  for (const std::unique_ptr<TMaksuSuunnitelmaOppilas>& e : FCardLista)
    if (e->Kortti == Kortti && e->RekKanta == Kanta)
      if (auto* l = dynamic_cast<TKirjastoLainaaja*>(e.get())) return l;
  auto e = std::make_unique<TKirjastoLainaaja>();
  e->Kortti = Kortti;
  e->RekKanta = Kanta;
  TKirjastoLainaaja* p = e.get();
  FCardLista.push_back(std::move(e));
  return p;
}

bool TKirjastoLaskuttaja::KokoaRivit(TMaksuSuunnitelmaOppilas* Oppilas) {
  if (Oppilas->RivitKasitelty) return false;
  double summa = 0;
  for (int32_t r = 1; r <= Oppilas->EritHinta.Count(); ++r) summa += Oppilas->EritHinta.GetRivi(r);
  Oppilas->RiviHinta = summa;
  Oppilas->RivitKasitelty = true;
  return true;
}

void TKirjastoLaskuttaja::LisaaKorttiPala(int32_t Kentta, const QByteArray& Pala, bool) {
  // The piece is the field's whole new value; nothing is read first.
  LisaaKorttiMuutos(Kentta, Pala, true);
}

void TKirjastoLaskuttaja::MerkitseLaskutetut(TMaksuSuunnitelmaOppilas* Oppilas, int32_t) {
  // Only now, with the invoice saved, are its loans stamped billed; nothing
  // is written onto the borrower's card.
  auto* e = dynamic_cast<TKirjastoLainaaja*>(Oppilas);
  if (!e) return;
  FMuutosData.clear();
  std::vector<int32_t> kortit;
  const int32_t rivit = std::min<int32_t>(e->OrigKortit.Count(), static_cast<int32_t>(e->LainaRivit.size()));
  for (int32_t i = 1; i <= rivit; ++i)
    if (std::find(kortit.begin(), kortit.end(), e->OrigKortit.GetRivi(i)) == kortit.end())
      kortit.push_back(e->OrigKortit.GetRivi(i));
  const QByteArray tanaan = DateToPvmRaw(FPvmNyt);
  for (int32_t kortti : kortit) {
    bool rivilla = false, yksittainen = false;
    for (int32_t i = 1; i <= rivit; ++i) {
      if (e->OrigKortit.GetRivi(i) != kortti) continue;
      const int32_t rivi = e->LainaRivit[static_cast<size_t>(i - 1)];
      if (rivi > 0) {
        FLainaPvmt[kortti].AddToRivi(rivi, FPvmNyt);
        rivilla = true;
      } else {
        yksittainen = true;
      }
    }
    if (rivilla) LisaaKorttiMuutos(210, FLainaPvmt[kortti].Data(), true);
    // Every card the invoice billed is dated, a class set's too.
    if (rivilla || yksittainen) LisaaKorttiPala(58, tanaan, true);
    TallennaKorttiMuutokset(kortti);
  }
}

void TKirjastoLaskuttaja::VapautaEsiTiedot() {
  TYleinenLaskuttaja::VapautaEsiTiedot();
  FCardLista.clear();
  FLainaPvmt.clear();
}
