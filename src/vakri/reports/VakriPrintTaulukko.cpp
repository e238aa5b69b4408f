/*
 * Runs two kinds of table printout: one that builds header, body and footer page by page inside
 * SivuSilmukka, and one that builds a single page. Both show the dialog and read its settings
 * before drawing, and subclasses fill the grids through TulostaSivunOtsikko, TulostaRunko and
 * TulostaAlatunniste. The chain comparisons give one order for display and another for lookup.
 */
#include "vakri/reports/VakriPrintTaulukko.h"

#include "Utils/Locale.h"
#include "platform/CheckLst.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"
#include "print/TulostusForm.h"
#include "print/TulostusTauluSelkar.h"
#include "vakri/reports/TulostusVakriSivu.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriUpdateTimer.h"

// The earlier state is kept in oli, so a timer that was off stays off. In a nested call the inner
// one finds it off and leaves it so; the outer one switches it back on. With no timer the work
// simply runs.
void IlmanPaivityksia(const std::function<void()>& Toiminto) {
  TVakriUpdateTimer* t = VakriUpdateTimer();
  const bool oli = t && t->Enabled();
  if (t) t->SetEnabled(false);
  try {
    Toiminto();
  } catch (...) {
    if (t && oli) t->SetEnabled(true);
    throw;
  }
  if (t && oli) t->SetEnabled(true);
}

// ---------------------------------------------------------------------------
// Table base

TVakriPerusTaulukkoTuloste::TVakriPerusTaulukkoTuloste() {
  SetHeaderHeightValue(1500);
  SetLeftMarg(700);
  SetRightMarg(700);
}

bool TVakriPerusTaulukkoTuloste::HakuPvmKaytossa() const {
  return FHakuPvmKaytossa && TulostettavaTyyppi() == vakrityyppi::Opettaja;
}

void TVakriPerusTaulukkoTuloste::LueValintaLomake() {
  TVakriCustomTuloste::LueValintaLomake();
  // Cleared before the checks below, so a date from an earlier reading does not linger when the
  // date field is hidden, disabled or not in use.
  FHakuPvm = 0;
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  if (HakuPvmKaytossa()) {
    TPanel* p = s->Paneeli(QStringLiteral("VakriVoimassaoloAsetukset"));
    if (p && p->Visible() && s->Pvm(QStringLiteral("VakriYleiset_VoimassaoloPvm"))->Enabled())
      FHakuPvm = static_cast<int32_t>(s->Pvm(QStringLiteral("VakriYleiset_VoimassaoloPvm"))->Date());
  }
  // With the panel hidden or absent both flags keep the values they had, unlike the date above.
  if (TPanel* p = s->Paneeli(QStringLiteral("VakriTyomaaraAsetukset")); p && p->Visible()) {
    TCheckBox* t = s->Chk(QStringLiteral("VakriYleiset_Tyosuhde"));
    TCheckBox* h = s->Chk(QStringLiteral("VakriYleiset_TASHuom"));
    FTulostaTyosuhde = t && t->Checked() && t->Enabled();
    FTulostaTASHuom = h && h->Checked() && h->Enabled();
  }
}

void TVakriPerusTaulukkoTuloste::RakennaRunkoJaAlatunniste() {
  IlmanPaivityksia([this] {
    TulostaRunko();
    TulostaAlatunniste();
  });
  TTulostusTauluSelkar* t = Taulu();
  if (!t || !t->MainGrid()) return;
  // The row count is final only once TulostaAlatunniste has run. The rules are changed in a copy,
  // which has to be set back to take effect.
  if (!t->FooterGrid() || t->FooterGrid()->RowCount() == 0) {
    TSpecialRules r = t->MainGrid()->SpecialRules();
    r.Exclude(RelativeFromFooter);
    r.Exclude(LiftFooter);
    t->MainGrid()->SetSpecialRules(r);
  }
}

void TVakriPerusTaulukkoTuloste::Tulosta() {
  if (!NaytaValintaLomake(true)) return;
  LueValintaLomake();
  LueRastitetut();
  KeraaTulostettavat();
  const bool elossa = SivuSilmukka([this] {
    LuoOtsikkoGrid();
    LuoPaaGrid(TSpecialRules{RelativeFromFooter, LiftFooter});
    LuoAlatunnisteGrid();
    TulostaSivunOtsikko();
    RakennaRunkoJaAlatunniste();
    // Pages before the last are collected and output with it.
    if (Taulu()) Taulu()->SetKetjuIdx(Taulu()->KetjuIdx() + 1);
    TulostaSivu(ViimeinenSivu());
  });
  if (elossa) IlmoitaTyhjatSivut();
}

int TVakriPerusTaulukkoTuloste::VertaaKetjuja(TPalkkiKetju* A, TPalkkiKetju* B) {
  const bool a = A->IsOpetusta(), b = B->IsOpetusta();
  if (a != b) return a ? -1 : 1;
  int t = A->Caption(true, false, false).toLower().compare(B->Caption(true, false, false).toLower());
  if (t != 0) return t < 0 ? -1 : 1;
  t = A->LkCaption(true, QStringLiteral("/")).toLower().compare(B->LkCaption(true, QStringLiteral("/")).toLower());
  return t < 0 ? -1 : (t > 0 ? 1 : 0);
}

// Teaching chains come last here, the reverse of VertaaKetjuja, so a list sorted by one cannot be
// searched with the other. The checksums are compared, not subtracted: 4000000000 minus 1 would
// not fit a signed int.
int TVakriPerusTaulukkoTuloste::VertaaKetjunCrc(TPalkkiKetju* A, TPalkkiKetju* B) const {
  const bool a = A->IsOpetusta(), b = B->IsOpetusta();
  if (a != b) return a ? 1 : -1;
  const uint32_t x = A->KetjuSimpleCrc(), y = B->KetjuSimpleCrc();
  return x < y ? -1 : (x > y ? 1 : 0);
}

// The sought chain is the left operand, and the list must be in VertaaKetjunCrc order. With no
// sought chain set the answer is -1 whatever the element.
int TVakriPerusTaulukkoTuloste::EtsiKetju(TPalkkiKetju* Element) const {
  if (!FEtsittavaKetju) return -1;
  return VertaaKetjunCrc(FEtsittavaKetju, Element);
}

// An empty value adds no line, not even its prefix. If just the employment caption X and the date
// caption Y are filled, Teksti gets "Työsuhde: X" and "Y" on two lines and the result is 2. An
// object that is no teacher gives an empty text and 0.
int TVakriPerusTaulukkoTuloste::OpettajanTiedot(TVakriBaseClass* Olio, QString& Teksti) const {
  Teksti.clear();
  auto* ope = dynamic_cast<TOpettaja*>(Olio);
  if (!ope || Olio->Tyyppi() != vakrityyppi::Opettaja) return 0;
  QStringList rivit;
  auto lisaa = [&rivit](const QString& Etuliite, const QString& Arvo) {
    if (!Arvo.isEmpty()) rivit << Etuliite + Arvo;
  };
  if (FTulostaTyosuhde) {
    if (Koulu() && Koulu()->GetSarInfo(318))
      lisaa(LocText(9322, QStringLiteral("Virka/toimi")) + QStringLiteral(": "), ope->VirkaNimi());
    lisaa(LocText(8859, QStringLiteral("Työsuhde")) + QStringLiteral(": "), ope->TyosuhdeCaption());
    lisaa(QString(), ope->TyosuhdePvmCaption());
    lisaa(QString(), ope->OpetustyoViikotCaption());
  }
  if (FTulostaTASHuom && !ope->TASHuomautus().isEmpty()) rivit << QStringLiteral(" ") + ope->TASHuomautus();
  Teksti = rivit.join(QStringLiteral("\r\n"));
  return static_cast<int>(rivit.size());
}

// ---------------------------------------------------------------------------
// List base

TVakriPerusListaTuloste::TVakriPerusListaTuloste() : FOmatValitutOliot(std::make_unique<TSafeTList>()) {
  FOmatValitutOliot->SetOnSortCompare(
      [this](void* a, void* b) { return VertaaRiveja(static_cast<TObject*>(a), static_cast<TObject*>(b)); });
  SetValitutOliot(FOmatValitutOliot.get());
}

// The list member is destroyed before the base class part, which would otherwise be left holding a
// pointer to a freed list.
TVakriPerusListaTuloste::~TVakriPerusListaTuloste() { SetValitutOliot(nullptr); }

void TVakriPerusListaTuloste::LueValintaLomake() {
  TVakriPerusTaulukkoTuloste::LueValintaLomake();
  TTulostusValintaForm* f = VakriTulostusValintaForm();
  if (!f) return;
  FTulostettavat.assign(static_cast<size_t>(f->Lista->Count()), false);
  for (int i = 0; i < f->Lista->Count(); ++i) FTulostettavat[static_cast<size_t>(i)] = f->Lista->Checked(i);
  if (!f->OtsikkoTxt->Text().isEmpty()) SetCaption(f->OtsikkoTxt->Text());
}

// One page without SivuSilmukka: the header is filled before the main grid is created, and
// TulostaSivu(true) outputs the page as the last one.
void TVakriPerusListaTuloste::Tulosta() {
  if (!NaytaValintaLomake(true)) return;
  LueValintaLomake();
  if (FTyomaaratTuloste) PaivitaTyomaaratHaku(nullptr);
  LuoOtsikkoGrid();
  TulostaSivunOtsikko();
  LuoPaaGrid(TSpecialRules{LiftFooter});
  LuoAlatunnisteGrid();
  TulostaRunko();
  TulostaAlatunniste();
  TulostaSivu(true);
}
