// The openers and choosers of the secondary list window.
#include <memory>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "platform/StdCtrls.h"
#include "vakri/grid/VakriRyhmittelyCtrlRuudukko.h"
#include "vakri/infogrids/VakriMuutRyhCtrlNayta.h"
#include "vakri/infogrids/VakriMuutRyhCtrlNaytaPalkit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPalkkiNaytot.h"
#include "vakri/infogrids/VakriMuutRyhCtrlTALajit.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/trays/VakriValintaRyhCtrl.h"
#include "vakri/trays/VakriValitseRyhCtrlForm.h"

namespace {

// Marks the modal choosers and the free-standing window of NaytaOpiskelijat. Windows made by
// AvaaIkkuna are left without it.
constexpr int ValitsinTag = 7;

// Gives nullptr when there is no Screen, so whoever uses the result as an owner or a parent has to
// cope with having none.
TCustomForm* AktiivinenForm() { return Screen ? Screen->ActiveForm() : nullptr; }

// A modal chooser: tag 7, no popup parent, a choice grid of the class
// owned by the window.
template <class T>
std::unique_ptr<TCustomRyhCtrlForm> UusiValitsin(TVakriKoulu* Koulu, TRyhMoodi Moodi, TPalkki* Kohde,
                                                 TNaytaFormilla Naytettava, TSafeTList* Kohteet, T*& Lista) {
  // Lista comes back as a bare pointer to a grid that belongs to the returned window. The caller
  // must read the choice from it while the unique_ptr is still alive.
  auto f = std::make_unique<TCustomRyhCtrlForm>(nullptr);
  f->SetTag(ValitsinTag);
  Lista = new T(f.get());
  Lista->SetKoulu(Koulu);
  Lista->SetMoodi(Moodi);
  Lista->SetSelectedAliOlio(Kohde);
  Lista->SetOwnerForm(f.get());
  // The split in two is the one mode that changes the sum row; the two detaching choosers keep the
  // grid's own setting.
  if (Moodi == ryhJaaKahteen) Lista->SetSummaRiviMode(srmValintaLkm);
  f->SetKoulu(Koulu);
  f->SetKohde(Kohde);
  f->AddKohteet(Kohteet);
  f->SetNaytettava(Naytettava);
  // The grid is handed over last, when school, mode and target are already in place on both the
  // grid and the window.
  f->SetLista(Lista);
  return f;
}

// The quiet object here covers just the modal loop. The choosers hold one of their own around this
// call, because they still have to read the choice after the return.
int NaytaModaalisti(TCustomRyhCtrlForm* Form) {
  TVakriHiljaa hiljaa;
  CenterForm(Form, AktiivinenForm());
  return Form->ShowModal();
}

// The display grid of a mode with the window as owner.
TCustomRyhCtrl* LuoNaytaGrid(TNaytaFormilla Naytettava, TForm* Omistaja, TVakriKoulu*) {
  // Several modes share one grid class, and what differs between them is set on the new grid
  // before it is returned. The window passed as owner takes over the grid, so callers don't delete
  // it separately.
  switch (Naytettava) {
    case naytaKetjunOpp:
    case naytaRyhmanOpp:
    case naytaPalkkienOpp:
    case naytaPalkinPuuttuvat:
    case naytaKetjunPuuttuvat:
    case naytaTarjPuuttuvat: {
      auto* g = new TNaytaOppTiedotCtrl(Omistaja);
      g->SetSelkarHakuEnabled(false);
      g->NaytaVvtSarakkeet = false;
      return g;
    }
    case naytaRyhmanPalkit:
    case naytaMuuTyoPalkit: {
      auto* g = new TNaytaRyhmanPalkitTiedotCtrl(Omistaja);
      // One class serves both modes of this branch, so the flag has to be derived from the mode.
      g->SetIsMuutaTyota(Naytettava == naytaMuuTyoPalkit);
      return g;
    }
    case naytaPalkinKaikkiTunnit:
    case naytaPalkinToistetut: return new TNaytaPalkitSijoitusTiedotCtrl(Omistaja);
    case naytaOpettajanTALajit: {
      auto* g = new TNaytaTALajiTiedotCtrl(Omistaja);
      g->SetSelkarHakuEnabled(false);
      return g;
    }
    // A mode without a display grid, such as the choosers' naytaKetjunRyh, ends here. The callers
    // test for nullptr and throw away the window they have just made.
    default: return nullptr;
  }
}

// A reused window or a new one in its place; nullptr when no grid is there.
TCustomRyhCtrlForm* AvaaIkkuna(TForm*& Form, bool Uusi, TVakriKoulu* Koulu, TVakriKoulu* GridinKoulu,
                               TNaytaFormilla Naytettava, int Korkeus, bool& Luotu) {
  // Reads Form but never writes it: each opener stores the result itself once its work is done.
  // Luotu tells the opener whether the window is fresh, in which case its mode is already set and
  // it cannot yet have the wanted target.
  Luotu = false;
  // A null Form and a form of some other class both give nullptr here, and both lead to a new
  // window even when Uusi is false.
  auto* vanha = dynamic_cast<TCustomRyhCtrlForm*>(Form);
  if (!Uusi && vanha) return vanha;
  // A window that replaces an old one takes its parent from the old one; the active form is used
  // just when there was none.
  TCustomForm* parent = vanha ? vanha->ChangeParentForm() : AktiivinenForm();
  auto* f = new TCustomRyhCtrlForm(nullptr);
  TCustomRyhCtrl* grid = LuoNaytaGrid(Naytettava, f, GridinKoulu);
  if (!grid) {
    // Nothing has been attached to the new window yet, so deleting it is the whole clean-up. Luotu
    // is still false and Form still holds what the caller gave.
    delete f;
    return nullptr;
  }
  // The grid works in the school of the object shown, while the window gets the caller's school.
  // The two can differ, so they must not be swapped.
  grid->SetKoulu(GridinKoulu);
  grid->SetMoodi(ryhNormaali);
  grid->SetOwnerForm(f);
  f->SetKoulu(Koulu);
  f->SetNaytettava(Naytettava);
  f->SetParentForm(parent);
  f->SetHeight(ScaleByDpi(Korkeus));
  f->SetLista(grid);
  Luotu = true;
  return f;
}

// The bar a student opener's argument gives: a bar, the first bar of a
// list, a tray (nullptr then, with Tarjotin set).
TVakriBaseClass* OpiskelijaKohde(TObject* Olio, TSafeTList*& Lista) {
  // Lista is filled for the list case alone and is nullptr otherwise, so callers can pass it on to
  // AddKohteet without knowing what Olio was. A tray is returned as the target itself.
  Lista = nullptr;
  if (auto* p = dynamic_cast<TPalkki*>(Olio)) return p;
  if (auto* t = dynamic_cast<TTarjotin*>(Olio)) return t;
  // An empty list fails this test and falls through to nullptr, like an object of an unknown
  // class. When the list has items, its first one stands for the whole list as the target.
  if (auto* l = dynamic_cast<TSafeTList*>(Olio); l && l->Count() > 0) {
    Lista = l;
    return dynamic_cast<TPalkki*>(VakriOlio(l->Items(0)));
  }
  return nullptr;
}

// Both settings sum in the same way; only the first field follows the flag. A missing grid is
// ignored, so callers may pass f->Lista() straight in.
void AsetaKestoMode(TCustomRyhCtrl* Lista, bool Lahiopetus) {
  if (!Lista) return;
  TKestoMoodi m;
  if (Lahiopetus)
    m = TKestoMoodi{Tuntimaarat, JaksottamattaSumma};
  else
    m = TKestoMoodi{Opetustuokiot, JaksottamattaSumma};
  Lista->SetKestoMode(m);
}

}  // namespace

// ===========================================================================
// Openers
// ===========================================================================

void NaytaOpiskelijat(TVakriKoulu* Koulu, TObject* Olio, TNaytaFormilla Naytettava) {
  // Opens a new window on every call and hands no pointer back, so later calls can't reuse it.
  // That is the difference from NaytaSijoituksenOpiskelijat, which keeps its window in the
  // caller's Form.
  if (!Olio) return;
  TSafeTList* lista = nullptr;
  TVakriBaseClass* kohde = OpiskelijaKohde(Olio, lista);
  if (!kohde) return;
  auto* f = new TCustomRyhCtrlForm(nullptr);
  // The school comes from the target and not from the Koulu argument, which goes to the window
  // alone.
  TCustomRyhCtrl* grid = LuoNaytaGrid(Naytettava, f, kohde->Koulu());
  if (!grid) {
    delete f;
    return;
  }
  grid->SetKoulu(kohde->Koulu());
  grid->SetMoodi(ryhNormaali);
  grid->SetOwnerForm(f);
  f->SetTag(ValitsinTag);
  f->SetKoulu(Koulu);
  f->SetNaytettava(Naytettava);
  f->SetKohde(kohde);
  f->AddKohteet(lista);
  f->SetHeight(ScaleByDpi(550));
  f->SetLista(grid);
  // The filter gets the original Olio and not the target worked out from it. For a list that means
  // the whole list, where kohde is just its first bar.
  if (Naytettava == naytaKetjunOpp || Naytettava == naytaPalkkienOpp) f->ShowFilter(Olio);
  f->Show();
}

void NaytaSijoituksenOpiskelijat(TForm*& Form, TVakriKoulu* Koulu, TObject* Olio, TNaytaFormilla Naytettava,
                                 bool Uusi) {
  // A null Olio leaves an open window exactly as it is. An object that yields no target is treated
  // differently below.
  if (!Olio) return;
  TSafeTList* lista = nullptr;
  TVakriBaseClass* kohde = OpiskelijaKohde(Olio, lista);
  auto* vanha = dynamic_cast<TCustomRyhCtrlForm*>(Form);
  if (!kohde) {
    // An empty list, for instance, gives no target. A reused window is then emptied and redrawn so
    // that it doesn't go on showing the previous students; with Uusi set, no window is opened.
    if (vanha && !Uusi) {
      vanha->TyhjaaKohteet();
      vanha->Paivita(true);
    }
    return;
  }
  bool luotu = false;
  TCustomRyhCtrlForm* f = AvaaIkkuna(Form, Uusi, Koulu, kohde->Koulu(), Naytettava, 550, luotu);
  if (!f) return;
  if (!luotu) {
    f->SetNaytettava(Naytettava);
    // With an unchanged target the list is still added again, since its other bars may have
    // changed, but the target and the filter are left alone.
    if (f->Kohde() == kohde) {
      f->AddKohteet(lista);
      f->Paivita(true);
      Form = f;
      return;
    }
  }
  f->SetKohde(kohde);
  f->AddKohteet(lista);
  if (Naytettava == naytaKetjunOpp || Naytettava == naytaPalkkienOpp) f->ShowFilter(Olio);
  // Uusi alone decides about showing. A window made because Form held none is filled here but not
  // shown.
  if (Uusi)
    f->Show();
  else
    f->Paivita(true);
  Form = f;
}

void NaytaTyoaikalajit(TForm*& Form, TVakriKoulu* Koulu, TVakriBaseClass* Kohde, bool Uusi) {
  // Kohde is not tested for null: it goes to the window as it is, and the grid uses Koulu because
  // no school is read from the target.
  bool luotu = false;
  TCustomRyhCtrlForm* f = AvaaIkkuna(Form, Uusi, Koulu, Koulu, naytaOpettajanTALajit, 450, luotu);
  if (!f) return;
  if (!luotu) {
    f->SetNaytettava(naytaOpettajanTALajit);
    // The comparison is by pointer, so asking again for the same object, or for nullptr twice,
    // only refreshes the rows.
    if (f->Kohde() == Kohde) {
      f->Paivita(true);
      Form = f;
      return;
    }
  }
  f->SetKohde(Kohde);
  if (Uusi)
    f->Show();
  else
    f->Paivita(true);
  Form = f;
}

void NaytaRyhmanTunnit(TForm*& Form, TVakriKoulu* Koulu, TRyhma* Ryhma, TNaytaFormilla Naytettava, bool Uusi) {
  // Without a group the grid falls back to the caller's school, and the window gets a null target.
  bool luotu = false;
  TCustomRyhCtrlForm* f =
      AvaaIkkuna(Form, Uusi, Koulu, Ryhma ? Ryhma->Koulu() : Koulu, Naytettava, 450, luotu);
  if (!f) return;
  if (!luotu && f->Kohde() == Ryhma) {
    f->Paivita(true);
    Form = f;
    return;
  }
  f->SetKohde(Ryhma);
  // The duration mode depends on the group, so it is set after the target changes and before the
  // rows are shown or refreshed. The early return above can skip it, since the same group was
  // handled when it became the target.
  if (Ryhma) AsetaKestoMode(f->Lista(), Ryhma->IsLahiopetus());
  if (Uusi) {
    f->NaytaInfoAlue();
    f->Show();
  } else {
    f->Paivita(true);
  }
  Form = f;
}

void NaytaRyhmanKaikkiTunnit(TForm*& Form, TVakriKoulu* Koulu, TPalkki* Palkki, const QByteArray& Valitut,
                             bool Uusi) {
  bool luotu = false;
  TCustomRyhCtrlForm* f =
      AvaaIkkuna(Form, Uusi, Koulu, Palkki ? Palkki->Koulu() : Koulu, naytaPalkinKaikkiTunnit, 450, luotu);
  if (!f) return;
  // Set ahead of all the branches below, because each of them ends in showing or refreshing with
  // this selection.
  f->SetValitutBuffer(Valitut);
  if (!luotu) {
    // Tested before SetKohde, so it looks at the rows the window had for the previous target. If
    // the bar is already one of them, a refresh is enough and the duration mode stays as it was.
    const bool rivina = Palkki && f->Oliot()->IndexOf(VakriItem(Palkki)) >= 0;
    f->SetKohde(Palkki);
    if (rivina) {
      f->Paivita(true);
      Form = f;
      return;
    }
  } else {
    f->SetKohde(Palkki);
  }
  if (Palkki) AsetaKestoMode(f->Lista(), Palkki->IsLahiopetus());
  if (Uusi)
    f->Show();
  else
    f->Paivita(true);
  Form = f;
}

void NaytaToistuvatSijoitukset(TForm*& Form, TVakriKoulu* Koulu, TPalkki* Palkki, const QByteArray& Valitut,
                               bool Uusi) {
  // There is no shortcut for an unchanged target here: selection and target are set on every call,
  // followed by a show or a refresh.
  bool luotu = false;
  TCustomRyhCtrlForm* f =
      AvaaIkkuna(Form, Uusi, Koulu, Palkki ? Palkki->Koulu() : Koulu, naytaPalkinToistetut, 350, luotu);
  if (!f) return;
  f->SetValitutBuffer(Valitut);
  f->SetKohde(Palkki);
  if (Uusi)
    f->Show();
  else
    f->Paivita(true);
  Form = f;
}

// ===========================================================================
// Choosers
// ===========================================================================

QByteArray NimetytRyhmatBuf(TRyhma* Ryhma) {
  // Each named group's index goes in twice in a row, so groups A and B give A A B B. A null group
  // gives an empty buffer.
  QByteArray b;
  if (!Ryhma) return b;
  for (int i = 0; i < Ryhma->NimettyRyhmaCount(); ++i) {
    const QByteArray idx = OlioIdxBuf(VakriOlio(Ryhma->NimetytRyhmat()->Items(i)));
    b += idx;
    b += idx;
  }
  return b;
}

// Asks up to two questions and needs a yes to each one asked. With 12 of 30 students chosen over 3
// bars, the first shows "18 / 12" and the second names 3 bars. Named groups skip the first
// question, and a single bar skips the second.
bool VarmistaRyhmaJako(int Valitsematta, int Valittu, int PalkkiLkm, bool Nimetty) {
  if (!Nimetty) {
    const QString kysymys =
        LocText(6908, QStringLiteral("Haluatko varmasti jakaa palkin oppilaat kahteen ryhmään?")) +
        QStringLiteral("\r\n\r\n") + LocText(3700, QStringLiteral("Ryhmäjako")) +
        QStringLiteral(": %1 / %2").arg(Valitsematta).arg(Valittu);
    if (AskYesNo(kysymys, LocText(3203, QStringLiteral("Ryhmien jakaminen")), nullptr, 0, false,
                 AktiivinenForm()) < 0)
      return false;
  }
  if (PalkkiLkm <= 1) return true;
  const QString kysymys =
      LocText(6611, QStringLiteral("Toiminto jakaa useamman palkin oppilaat kahteen ryhmään (%d kpl).#13#10Haluatko varmasti tallentaa?"));
  return AskYesNo(Format(kysymys, {PalkkiLkm}), LocText(6612, QStringLiteral("Usean ryhmän jakaminen")), nullptr, 0,
                  false, AktiivinenForm()) >= 0;
}

TRawStringList* KysyRyhmaJako(TSafeTList* Palkit, QString& RyhmaTun1, QString& RyhmaTun2) {
  // The caller owns the returned list, which is never null. Empty means that nothing is to be
  // split; otherwise it has one entry per bar, in the order of Palkit.
  auto* tulos = new TRawStringList;
  if (!Palkit || Palkit->Count() == 0) return tulos;
  // The first bar stands for all: its school, its group and its students are what the chooser
  // works with.
  TPalkki* eka = VakriOlioAs<TPalkki>(Palkit, 0);
  TVakriKoulu* koulu = eka->Koulu();
  // Quiet until the choice is read and the chooser gone: a change round at
  // the end of the modal loop would refill its list and drop the choice.
  TVakriHiljaa hiljaa;
  TOppValintaRyhCtrl* v = nullptr;
  std::unique_ptr<TCustomRyhCtrlForm> f = UusiValitsin(koulu, ryhJaaKahteen, eka, naytaKetjunOpp, Palkit, v);
  // Named groups are used only when the bar has no students of its own to choose from and its
  // group has such groups. The tick box is then ticked and locked, as the names are already fixed.
  const bool nimetty = eka->OppCount(false, true) == 0 && eka->Ryhma() && eka->Ryhma()->NimettyRyhmaCount() > 0;
  f->RyhmaJakoPanel->SetVisible(true);
  f->RyhmaJakoNumeroi->SetChecked(nimetty);
  f->RyhmaJakoNumeroi->SetEnabled(!nimetty);
  f->RyhmaJakoNumeroi->Font()->SetStyle(nimetty ? TFontStyles{fsBold} : TFontStyles{});
  if (NaytaModaalisti(f.get()) != mrYes) return tulos;
  if (f->RyhmaJakoNumeroi->Checked()) {
    RyhmaTun1 = f->RyhmaTunnus1->Text();
    RyhmaTun2 = f->RyhmaTunnus2->Text();
  } else {
    // The marker goes into both names when the box is unticked. The names are written before the
    // remaining checks, so they count only when the returned list has entries.
    RyhmaTun1 = RyhmaTun2 = QStringLiteral("SAMA");
  }
  const int valittu = v->ValitutOliot()->Count();
  const int rivit = v->Oliot()->Count();
  // Choosing every row would leave the other half empty: with 30 rows, 30 chosen stops here and 29
  // goes on. Named groups are exempt because their split doesn't come from the rows.
  if (!nimetty && valittu >= rivit) return tulos;
  if (!VarmistaRyhmaJako(rivit - valittu, valittu, Palkit->Count(), nimetty)) return tulos;
  const QByteArray valitut = OlioListaIdxBuf(v->ValitutOliot());
  for (int i = 0; i < Palkit->Count(); ++i) {
    TPalkki* p = VakriOlioAs<TPalkki>(Palkit, i);
    // Named groups differ from bar to bar, so each bar gets its own buffer. A choice of students
    // is the same for all the bars.
    tulos->Add(nimetty ? NimetytRyhmatBuf(p->Ryhma()) : valitut);
  }
  return tulos;
}

bool VarmistaRyhmienIrrotus(TSafeTList* Palkit) {
  const QString kysymys = LocText(6909, QStringLiteral("Haluatko varmasti irrottaa valitut ryhmät palkista?")) +
                          QStringLiteral("\r\n\r\n") + ListaLyhCaption(Palkit, QStringLiteral("/"), 0);
  return AskYesNo(kysymys, LocText(3281, QStringLiteral("Ryhmien irrottaminen")), nullptr, 0, false,
                  AktiivinenForm()) >= 0;
}

bool VarmistaLuokkienIrrotus(TSafeTList* Luokat) {
  const QString kysymys = LocText(6910, QStringLiteral("Haluatko varmasti irrottaa valitut luokat palkista?")) +
                          QStringLiteral("\r\n\r\n") + ListaLyhCaption(Luokat, QStringLiteral("/"), 0);
  return AskYesNo(kysymys, LocText(3261, QStringLiteral("Luokkien irrottaminen")), nullptr, 0, false,
                  AktiivinenForm()) >= 0;
}

QByteArray KysyIrrotettavatRyhmat(TPalkki* Palkki) {
  // A chain of one has nothing to detach from. Here and below an empty result means that nothing
  // is to be detached, whether by refusal, cancelling or lack of choice.
  if (!Palkki || Palkki->KetjuPituus() <= 1) return QByteArray();
  const QString otsikko = LocText(3281, QStringLiteral("Ryhmien irrottaminen"));
  // With two bars there is no need for a chooser. A yes detaches the bar that was passed in,
  // whichever of the two places it has in the chain.
  if (Palkki->KetjuPituus() == 2) {
    const QString kysymys = Format(LocText(3282, QStringLiteral("Irrotetaanko ryhmät %s ja %s?")),
                                   {Palkki->PosPalkki(0)->SingleCaption(), Palkki->PosPalkki(1)->SingleCaption()});
    return AskYesNo(kysymys, otsikko, nullptr, 0, false, AktiivinenForm()) >= 0 ? OlioIdxBuf(Palkki)
                                                                                    : QByteArray();
  }
  TVakriHiljaa hiljaa;  // as in KysyRyhmaJako
  TPalValintaRyhCtrl* v = nullptr;
  std::unique_ptr<TCustomRyhCtrlForm> f =
      UusiValitsin(Palkki->Koulu(), ryhErotaRyhmia, Palkki, naytaKetjunRyh, nullptr, v);
  if (NaytaModaalisti(f.get()) != mrYes) return QByteArray();
  TSafeTList* valitut = v->ValitutOliot();
  // At least one bar has to stay in the chain, so choosing all of them counts as no choice.
  if (valitut->Count() >= v->Oliot()->Count()) return QByteArray();
  if (!VarmistaRyhmienIrrotus(valitut)) return QByteArray();
  return OlioListaIdxBuf(valitut);
}

QByteArray KysyIrrotettavatLuokat(TPalkki* Palkki) {
  if (!Palkki) return QByteArray();
  // LkList hands over a list that this method owns, and both pointers taken from it below are used
  // before it goes out of scope.
  std::unique_ptr<TSafeTList> luokat = Palkki->LkList(false);
  if (!luokat || luokat->Count() < 2) return QByteArray();
  const QString otsikko = LocText(3261, QStringLiteral("Luokkien irrottaminen"));
  if (luokat->Count() == 2) {
    TVakriBaseClass* toinen = VakriOlio(luokat->Items(1));
    const QString kysymys = Format(LocText(3262, QStringLiteral("Irrotetaanko luokat %s ja %s?")),
                                   {VakriOlio(luokat->Items(0))->Caption(), toinen->Caption()});
    // Of two classes it is the second in the list that is detached; the first stays on the bar.
    return AskYesNo(kysymys, otsikko, nullptr, 0, false, AktiivinenForm()) >= 0 ? OlioIdxBuf(toinen)
                                                                                    : QByteArray();
  }
  TVakriHiljaa hiljaa;  // as in KysyRyhmaJako
  TLkValintaRyhCtrl* v = nullptr;
  std::unique_ptr<TCustomRyhCtrlForm> f =
      UusiValitsin(Palkki->Koulu(), ryhErotaLuokkia, Palkki, naytaKetjunLk, nullptr, v);
  if (NaytaModaalisti(f.get()) != mrYes) return QByteArray();
  TSafeTList* valitut = v->ValitutOliot();
  // As with groups, one class must remain: of 3 classes at most 2 can be chosen.
  if (valitut->Count() >= v->Oliot()->Count()) return QByteArray();
  if (!VarmistaLuokkienIrrotus(valitut)) return QByteArray();
  return OlioListaIdxBuf(valitut);
}
