/*
 * Prices a run's invoices by family: the listed students are first grouped by guardian, and each
 * student is then priced from that group and the prices on the form. HaeEsiTiedot fills FHuoltajat
 * and LueForm copies the price edits to FZoderivHinnat, and VerotonSumma needs both. VerotonSumma
 * also leaves the family's names in FNykOppNimet for ErittelyTeksti, so the sum must be asked
 * before the text of the same student. FVanhaValinta carries the pricing type from the form to the
 * calculation.
 */
#include "registry/invoicing/LaskuApu.h"
#include "registry/invoicing/ZoderivLaskuttaja.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/skctrlsCheck.h"
#include "controls/skctrlsCombo.h"
#include "controls/skctrlsEdit.h"
#include "platform/ComCtrls.h"
#include "platform/StdCtrls.h"
#include "registry/invoicing/LaskuCliCommon.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"

// Defined here because the header only forward-declares TZoderivHuoltaja: destroying the
// unique_ptrs of FHuoltajat needs the complete type.
TZoderivLaskuttaja::TZoderivLaskuttaja() = default;
TZoderivLaskuttaja::~TZoderivLaskuttaja() = default;

void TZoderivLaskuttaja::KalustaForm() {
  TLaskuttaja::KalustaForm();
  for (TCheckBox* b : {FEditMaksuTaulu, FEditRivitTaulukosta})
    if (b) b->SetVisible(false);
  if (FLaskuForm) FLaskuForm->TabErittely->SetTabVisible(false);
  FEditTyyppi = LuoValintaBox(8, 220, 210, 0, LocText(4446, QStringLiteral("Tiedonsiirron tyyppi")));
  FEditTyyppi->SetRolString(laskuapu::Valinnat({LocText(4339, QStringLiteral("Kiinteä hinta")),
                                               LocText(4338, QStringLiteral("Hinta per lapsi")),
                                               LocText(4337, QStringLiteral("Porrastettu hinta"))}),
                            QString());
  FEditTyyppi->SetComboStyle(csDropDownList);
  FEditTyyppi->OnChange = [this](TObject*) { TyyppiChange(FEditTyyppi->GetDataLink()); };
  // No run before a pricing type is chosen.
  if (FLaskuForm) FLaskuForm->Ok->SetEnabled(false);
}

void TZoderivLaskuttaja::TyyppiChange(int32_t V) {
  // Choosing the same type again keeps the prices already typed.
  if (V == FVanhaValinta) return;
  for (TQuorNumEdit* e : FEditHinnat) delete e;
  FEditHinnat.clear();
  if (V == zhKiintea || V == zhPerLapsi) {
    FEditHinnat.push_back(LuoNumEdit(115, 260, 103, 0, LocText(4340, QStringLiteral("Veroton hinta"))));
  } else if (V == zhPorrastettu) {
    FEditHinnat.push_back(LuoNumEdit(8, 260, 67, 0, LocText(4336, QStringLiteral("1 lapsi"))));
    FEditHinnat.push_back(LuoNumEdit(78, 260, 67, 0, LocText(4335, QStringLiteral("2 lasta"))));
    FEditHinnat.push_back(LuoNumEdit(148, 260, 67, 0, LocText(4334, QStringLiteral("3-n lasta"))));
  }
  FVanhaValinta = V;
  SovitaPerustiedot();
  if (FLaskuForm) FLaskuForm->Ok->SetEnabled(true);
}

void TZoderivLaskuttaja::LueForm() {
  TLaskuttaja::LueForm();
  FZoderivHinnat.fill(0);
  // With a single price edit, slots 1 and 2 stay 0 from the fill.
  for (size_t i = 0; i < FEditHinnat.size() && i < FZoderivHinnat.size(); ++i)
    FZoderivHinnat[i] = laskuapu::Luku(FEditHinnat[i]->GetData());
}

void TZoderivLaskuttaja::HaeEsiTiedot() {
  FHuoltajat.clear();
  TVuDerovuTalk* talk = SelkarTalk();
  const QString opp = QStringLiteral("OppHenk");
  for (const auto& e : FCardLista) {
    FHenkilo = e->Kortti;
    const int32_t huoltaja = talk && FHenkilo > 0 ? VarRawToInt(talk->GetField(opp, FHenkilo, 105)) : 0;
    // Without a session huoltaja is 0 for every card, so each is counted in FVaroLkm and skipped
    // before the later use of talk.
    if (huoltaja <= 0) {
      ++FVaroLkm;
      continue;
    }
    auto it = std::find_if(FHuoltajat.begin(), FHuoltajat.end(),
                           [huoltaja](const auto& h) { return h->Kortti == huoltaja; });
    if (it == FHuoltajat.end()) {
      auto h = std::make_unique<TZoderivHuoltaja>();
      h->Kortti = huoltaja;
      // VerotonSumma finds the group by this card alone, so the order of FCardLista decides which
      // child carries the family's price.
      h->Oppilas = FHenkilo;
      it = FHuoltajat.insert(FHuoltajat.end(), std::move(h));
    }
    ++(*it)->Counter;
    (*it)->Info += QStringLiteral(", ") + talk->GetFieldText(opp, FHenkilo, 3);
  }
}

double TZoderivLaskuttaja::VerotonSumma(TMaksuSuunnitelmaOppilas*) {
  // A later child of a family gets no invoice and is no zero-sum warning.
  FVaroita = false;
  const auto it = std::find_if(FHuoltajat.begin(), FHuoltajat.end(),
                               [this](const auto& h) { return h->Oppilas == FHenkilo; });
  if (it == FHuoltajat.end()) return 0;
  const int32_t n = (*it)->Counter;
  double hinta = 0;
  switch (FVanhaValinta) {
    case zhKiintea: hinta = FZoderivHinnat[0]; break;
    case zhPerLapsi: hinta = FZoderivHinnat[0] * n; break;
    // The graduated price is the family's total, not a price per child: with prices 100, 180 and
    // 240, four children take index 2 and give 240, where 100 per child would give 400.
    case zhPorrastettu: hinta = FZoderivHinnat[n <= 1 ? 0 : n == 2 ? 1 : 2]; break;
    default: break;
  }
  FNykOppNimet = (*it)->Info;
  // FLaskutusLisa is added to a positive price only; a zero price stays 0.
  return hinta > 0 ? RoundToDecimals(FLaskutusLisa + hinta, 2) : 0;
}

QString TZoderivLaskuttaja::ErittelyTeksti() {
  QString t = TLaskuttaja::ErittelyTeksti();
  if (!t.isEmpty()) t += QStringLiteral("\r\n");
  // Names were gathered with a leading comma and space, so mid(2) turns ", A, B" into "A, B".
  if (FVanhaValinta == zhPerLapsi || FVanhaValinta == zhPorrastettu) t += FNykOppNimet.mid(2);
  return t;
}

void TZoderivLaskuttaja::VapautaEsiTiedot() { FHuoltajat.clear(); }
