// Answers to the questions of the base-data windows in tests: the next
// question or message titled Otsikko is answered with a button ('Y' Yes,
// 'N' No, 'C' Cancel, 'O' OK) after ticking the given check boxes; its text
// and icon can be read back. The button is clicked as a person clicks it.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <initializer_list>
#include <memory>

#include "controls/OptionReq.h"
#include "platform/Buttons.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "support/RealInput.h"
#include "vakri/model/VakriBase.h"

namespace perustiedottest {

struct TKysymys {
  QString Teksti;
  int Ikoni = 0;
  bool Kysytty = false;
};

inline std::shared_ptr<TKysymys> Vastaa(TInteractionScript& Script, const QString& Otsikko, char Nappi,
                                        std::initializer_list<int> Rastit = {}) {
  auto k = std::make_shared<TKysymys>();
  std::vector<int> rastit(Rastit);
  Script.ExpectModal(Otsikko, [k, Nappi, rastit](TCustomForm& F) {
    auto* r = dynamic_cast<TOptionRequForm*>(&F);
    EXPECT_NE(r, nullptr);
    if (!r) return static_cast<int>(mrCancel);
    k->Kysytty = true;
    k->Teksti = r->Viesti->Text();
    k->Ikoni = r->Icon();
    for (int i : rastit)
      if (auto* c = dynamic_cast<TCheckBox*>(r->Box(i))) c->SetChecked(true);
    TButton* b = Nappi == 'Y' ? r->Yes : Nappi == 'N' ? r->No : Nappi == 'C' ? r->Cancel : r->Ok;
    EXPECT_NE(b, nullptr);
    if (b) realinput::Click(b->Widget(), QPoint(b->Width() / 2, b->Height() / 2));
    return r->ModalResult();
  });
  return k;
}

// A teaching group with a bar placed on dates, and a teacher the group does
// not have made busy at that bar's time (another group's bar is moved
// there). False when the school has no such pair.
inline bool VarattuOpettaja(TVakriKoulu* Koulu, TRyhma*& Ryhma, TResurssi*& Varattu) {
  Ryhma = nullptr;
  Varattu = nullptr;
  TPalkki* p = nullptr;
  for (int i = 0; i < Koulu->Ryhmat()->Count() && !p; ++i) {
    auto* r = dynamic_cast<TRyhma*>(VakriOlio(Koulu->Ryhmat()->Items(i)));
    for (int b = 0; r && r->Tyyppi() == vakrityyppi::Ryhma && b < r->Palkit()->Count() && !p; ++b)
      if (VakriOlioAs<TPalkki>(r->Palkit(), b)->IsSijoitus() && !VakriOlioAs<TPalkki>(r->Palkit(), b)->Paivat.empty()) {
        Ryhma = r;
        p = VakriOlioAs<TPalkki>(r->Palkit(), b);
      }
  }
  if (!p) return false;
  std::unique_ptr<TSafeTList> omat = Ryhma->ResListKaikkiPalkit(vakrityyppi::Opettaja, nullptr);
  for (int i = 0; i < Koulu->Palkit()->Count() && !Varattu; ++i) {
    auto* c = dynamic_cast<TPalkki*>(VakriOlio(Koulu->Palkit()->Items(i)));
    if (!c || !c->IsSijoitus() || !c->Ryhma() || c->Ryhma() == Ryhma) continue;
    for (int k = 0; k < c->MuutResurssit()->Count() && !Varattu; ++k) {
      auto* o = dynamic_cast<TResurssi*>(VakriOlio(c->MuutResurssit()->Items(k)));
      if (o && o->Tyyppi() == vakrityyppi::Opettaja && omat->IndexOf(VakriItem(o)) < 0) {
        Varattu = o;
        c->SetPaiva(static_cast<uint16_t>(p->Paiva()));
        c->SetAlkaa(static_cast<uint16_t>(p->SijoitusAlkaa()));
        c->SetMinuutteja(p->SijoitusMinuutteja());
        c->GridTunnit()->Clear();
        c->Paivat = p->Paivat;
      }
    }
  }
  return Varattu != nullptr;
}

}  // namespace perustiedottest
