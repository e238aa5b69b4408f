// Another user deletes what the open timetabling windows show, kind by
// kind, down to an empty school: every window lets go of what it held,
// paints and closes without reaching a freed object. (The sanitizer build
// is what sees a freed object read; here the windows must also stay up.)
#include <gtest/gtest.h>

#include <QThread>
#include <vector>

#include "mainscreen/VaihtoTestSupport.h"
#include "platform/Graphics.h"
#include "vakri/basedata/VakriPerustiedotForm.h"
#include "vakri/model/VakriBase.h"
#include "vakri/placement/VakriCliPalkkiLista.h"
#include "vakri/placement/VakriSijoitteluCtrl.h"
#include "vakri/placement/VakriSijoitteluForm.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/trays/VakriRyhmittelyForm.h"

namespace {

using namespace vaihtotest;

// The kinds of objects in the order another user might delete them.
enum TPoistoLaji { plPalkit, plRyhmat, plResurssit, plJaksot, plMuut, plLajeja };

TPoistoLaji PoistonLaji(const TVakriBaseClass* O) {
  const uint8_t t = O->Tyyppi();
  if (t == vakrityyppi::Palkki || t == vakrityyppi::Varaus || t == vakrityyppi::VirtuaaliPalkki ||
      t == vakrityyppi::MuuTyoPalkki || t == vakrityyppi::PalkinResurssinTieto)
    return plPalkit;
  if (t == vakrityyppi::Ryhma || t == vakrityyppi::Luokka || t == vakrityyppi::MuuTehtava ||
      t == vakrityyppi::Kurssi || t == vakrityyppi::Tarjotin)
    return plRyhmat;
  if (vakrityyppi::IsResurssi(t) || t == vakrityyppi::TALaji) return plResurssit;
  if (t == vakrityyppi::Jakso || t == vakrityyppi::JaksoJarj) return plJaksot;
  return plMuut;
}

class VakriPoistotTest : public VakriTiedostoFixture {
 protected:
  // Every window painted, and the events their paints and timers queued.
  static void Piirra() {
    for (TVakriPaaForm* w : VtIkkunat()) {
      TBitmap kuva;
      w->PaintTo(kuva);
    }
    Application->ProcessMessages();
  }
};

TEST_F(VakriPoistotTest, EveryOpenWindowLetsGoOfWhatAnotherUserDeletes) {
  TIsoPaaruutu& f = Avaa();
  TVakriKoulu* k = f.VakriKoulu();
  ASSERT_NE(k, nullptr);
  for (int32_t nro : {-10, -11, -12, -13}) ASSERT_TRUE(Klikkaa(f, nro)) << nro;
  ASSERT_EQ(VtIkkunat().size(), 4u);

  // The placement window on the second period and a teacher, with the
  // overlaps of one of the teacher's bars and a row of the list chosen.
  TSijForm* sij = nullptr;
  for (TVakriPaaForm* w : VtIkkunat())
    if (auto* s = dynamic_cast<TSijForm*>(w)) sij = s;
  ASSERT_NE(sij, nullptr);
  ASSERT_GE(k->Jaksot()->Count(), 2);
  sij->VaihdaJakso(VakriOlioAs<TJakso>(k->Jaksot(), 1));
  ASSERT_GT(k->Opettajat()->Count(), 0);
  sij->OpenFromMini(VakriOlioAs<TResurssi>(k->Opettajat(), 0));
  for (int i = 0; i < k->Palkit()->Count(); ++i)
    if (auto* p = VakriOlioAs<TPalkki>(k->Palkit(), i); p->Tyyppi() == vakrityyppi::Palkki && p->Ryhma()) {
      sij->Sijoittelu()->SetPaallekkaisPalkki(p);
      break;
    }
  if (TCustomPalkkiLista* l = sij->PalkkiLista(); l && l->Rivit()->Count() > 0) {
    l->SetSelectedOlio(static_cast<TObject*>(l->Rivit()->Items(0)));
    if (l->OnSelect) l->OnSelect(l);
  }
  Piirra();

  for (int laji = plPalkit; laji < plLajeja; ++laji) {
    SCOPED_TRACE(laji);
    std::vector<uint32_t> poistettavat;
    for (int i = 0; i < k->Oliot()->Count(); ++i) {
      TVakriBaseClass* o = VakriOlio(k->Oliot()->Items(i));
      if (o != k && o->Idx() != 0 && PoistonLaji(o) == laji) poistettavat.push_back(o->Idx());
    }
    if (poistettavat.empty()) continue;
    FVakri.PushDeletions(k->KouluId(), poistettavat);
    const auto poissa = [&] {
      for (uint32_t i : poistettavat)
        if (k->FindOlio(i, 0)) return false;
      return true;
    };
    for (int i = 0; i < 300 && !poissa(); ++i) {
      QThread::msleep(10);
      Application->ProcessMessages();
      if (VakriUpdateTimer()) VakriUpdateTimer()->UpdateNow();
    }
    ASSERT_TRUE(poissa());
    ASSERT_EQ(VtIkkunat().size(), 4u);
    Piirra();
  }
  // Closed, the windows free what they built without reading the model.
  for (TVakriPaaForm* w : VtIkkunat()) w->Close();
  Application->ProcessMessages();
}

}  // namespace
