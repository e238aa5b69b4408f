// The grouping window's commands: "Lisätoiminnot", search, selection,
// clipboard, colours, periods and printouts, and the grouping grid's and
// the tray panel's events wired to the routines that carry them out.
#include "vakri/trays/VakriRyhmittelyKomennot.h"

#include <memory>
#include <vector>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "controls/FormUtil.h"
#include "controls/kysyrivi.h"
#include "platform/ActnList.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Keys.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "vakri/editor/VakriEditoriForm.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/grid/VakriRyhmittelyCtrlRuudukko.h"
#include "vakri/grid/VakriRyhmittelyCtrlRyh.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/trays/VakriKiertoTuntiPositio.h"
#include "vakri/trays/VakriRyhmittelyForm.h"
#include "vakri/trays/VakriRyhmittelyKoneCtrl.h"
#include "vakri/trays/VakriRyhmittelyToiminnot.h"
#include "vakri/trays/VakriTarjotinCreateDlg.h"
#include "vakri/trays/VakriTarjotinTarkistukset.h"
#include "vakri/trays/VakriTarjotinTasoitus.h"
#include "vakri/trays/VakriValintaRyhCtrl.h"
#include "vakri/trays/VakriYhdistaRyhmat.h"
#include "vakri/views/VakriIkkunatCtrl.h"
#include "vakri/views/VakriVariForm.h"
#include "vakri/views/VakriPalvelut.h"

namespace {

// Either right 3 or right 16 is enough. KytkeKomennot applies the answer to the items of the
// printout menu alike.
bool KomentoTulostusOikeus() { return VakriOikeus(3) || VakriOikeus(16); }

// Gives null both for a null object and for one that is not a chain, so callers test the result
// instead of checking the type first.
TPalkkiKetju* KomentoKetju(TObject* Olio) { return dynamic_cast<TPalkkiKetju*>(Olio); }

// The selected chains of the grid, in selection order.
std::vector<TPalkkiKetju*> KomentoValitut(TCustomRyhCtrl* Ctrl) {
  // A null grid or a null selection list gives an empty vector. Selected objects that are not
  // chains drop out, so the result can be shorter than the selection.
  std::vector<TPalkkiKetju*> l;
  TSafeTList* v = Ctrl ? Ctrl->ValitutOliot() : nullptr;
  for (int i = 0; v && i < v->Count(); ++i)
    if (TPalkkiKetju* k = KomentoKetju(static_cast<TObject*>(v->Items(i)))) l.push_back(k);
  return l;
}

// The chains' unplaced bars of the period; chains without one are skipped.
std::vector<TPalkki*> KomentoJaksoPalkit(TCustomRyhCtrl* Ctrl, TJakso* Jakso) {
  // The order follows the selection, but positions do not match it: with three chains selected and
  // no bar in the second, the result holds the bars of the first and third.
  std::vector<TPalkki*> l;
  for (TPalkkiKetju* k : KomentoValitut(Ctrl))
    if (TPalkki* p = k->JaksoPalkki(Jakso, true)) l.push_back(p);
  return l;
}

// The caller owns the returned list and must keep it alive while a routine uses its raw pointer.
// Entries go in through VakriItem, the form in which the other lists here are also filled.
std::unique_ptr<TSafeTList> KomentoLista(const std::vector<TPalkki*>& Palkit) {
  auto l = std::make_unique<TSafeTList>();
  for (TPalkki* p : Palkit) l->Add(VakriItem(p));
  return l;
}

}  // namespace

// ---- "Lisätoiminnot"

void TRyhForm::TarjotinTasoittajaClick(TObject*) {
  // Without a tray panel the leveller still opens, with no tray chosen and a default duration
  // mode.
  AvaaTarjotinTasoitus(this, FKoulu, FJaksoJarj, FRyhKone ? FRyhKone->ValittuTarjotin() : nullptr,
                       FRyhKone ? FRyhKone->KestoMode() : TKestoMoodi{});
}

void TRyhForm::TarjotinAakkostaClick(TObject* Sender) {
  auto* m = dynamic_cast<TMenuItem*>(Sender);
  // Five menu items share this handler and only their Tag tells them apart; it is handed on as the
  // sort order. A sender that is not a menu item does nothing.
  if (m && FRyhKone) JarjestaTarjotin(FKoulu, FRyhKone->ValittuTarjotin(), static_cast<int>(m->Tag()));
}

void TRyhForm::YhdistaSamatClick(TObject*) {
  // The candidates are passed as a function, so the grid's rows and selected period are read when
  // it is called. It captures the form, which must therefore still exist at that moment. All rows
  // count here, not just the selected ones.
  YhdistaSamannimiset(FKoulu, [this]() {
    std::vector<TPalkki*> palkit;
    TSafeTList* rivit = FRyhCtrl ? FRyhCtrl->Rivit() : nullptr;
    TJakso* jakso = FRyhCtrl ? FRyhCtrl->SelectedJakso() : nullptr;
    for (int i = 0; rivit && i < rivit->Count(); ++i) {
      TPalkkiKetju* k = KomentoKetju(static_cast<TObject*>(rivit->Items(i)));
      TPalkki* p = k ? k->JaksoPalkki(jakso, true) : nullptr;
      // A chain with no unplaced bar in the period is left out, and so is a bar whose Vvt is zero.
      if (p && MurtoGreater(p->Vvt(), MurtoZero())) palkit.push_back(p);
    }
    return palkit;
  });
}

void TRyhForm::LisaToiminnotClick(TObject*) {
  // The states are worked out anew at each click, because they depend on the open tab and the
  // chosen tray. Tab index 1 is the tray tab. With right 19 and one tray in the school but another
  // tab open, the leveller is enabled while the sorting items are not.
  const bool tarjotinTab = RyhmittelyTab && RyhmittelyTab->TabIndex() == 1;
  const bool tarjottimia = FKoulu && FKoulu->Tarjottimet()->Count() > 0;
  YhdistaSamat->SetEnabled(VakriOikeus(18) && !tarjotinTab);
  TarjotinTasoittaja->SetEnabled(VakriOikeus(19) && tarjottimia);
  const bool aakkosta = VakriOikeus(19) && tarjotinTab && FRyhKone && FRyhKone->ValittuTarjotin();
  TarjotinAakkosta->SetEnabled(aakkosta);
  TarjotinAakkostaKetjut->SetEnabled(aakkosta);
}

// ---- search, selection, clipboard

void TRyhForm::MenuEtsiClick(TObject*) {
  // False without a grid, which is also what keeps the Etsittava call below from running on a null
  // pointer. Finding the next match needs an earlier search text as well.
  const bool voi = FRyhCtrl && !(RyhmittelyTab && RyhmittelyTab->TabIndex() == 1);
  AloitaEtsi->SetEnabled(voi);
  EtsiSeuraava->SetEnabled(voi && !FRyhCtrl->Etsittava().isEmpty());
}

void TRyhForm::EtsiClick(TObject* Sender) {
  if (!FRyhCtrl) return;
  // The sender picks between continuing and starting a search. The info fields are refreshed only
  // when the chosen call returns true.
  if (Sender == EtsiSeuraava ? FRyhCtrl->EtsiNext() : FRyhCtrl->Etsi()) PaivitaInfot();
}

// The shared condition of the select-all and Escape actions: a grid exists, it is in normal mode,
// and the tray tab is not open.
bool TRyhForm::RuudukkoKaytossa() const {
  return FRyhCtrl && FRyhCtrl->Moodi() == ryhNormaali && !(RyhmittelyTab && RyhmittelyTab->TabIndex() == 1);
}

void TRyhForm::ValitseKaikkiExecute(TObject*) {
  TEditori* e = Editori();
  // An editor blocks select-all only when its Identical is true. ESCExecute is stricter and gives
  // way to any editor.
  if (RuudukkoKaytossa() && !(e && e->Identical())) FRyhCtrl->ValitseKaikki();
}

void TRyhForm::ESCExecute(TObject*) {
  if (!RuudukkoKaytossa() || Editori()) return;
  // Object and column selections are cleared by separate calls, so both are needed to leave
  // nothing selected.
  FRyhCtrl->PoistaValinnat();
  FRyhCtrl->PoistaSarakeValinnat();
}

void TRyhForm::MenuLeikkaaKopioiLiitaClick(TObject* Sender) {
  auto* m = dynamic_cast<TMenuItem*>(Sender);
  if (!m) return;
  // The command goes to the control that has the focus, whichever it is. Edits and combo boxes are
  // handled in separate branches with the same tags: 1 cuts, 2 copies and 3 pastes. With the focus
  // anywhere else nothing happens.
  TWinControl* c = Screen ? Screen->ActiveControl() : nullptr;
  const auto tagi = m->Tag();
  if (auto* e = dynamic_cast<TCustomEdit*>(c)) {
    if (tagi == 1) e->CutToClipboard();
    if (tagi == 2) e->CopyToClipboard();
    if (tagi == 3) e->PasteFromClipboard();
  } else if (auto* cb = dynamic_cast<TCustomComboBox*>(c)) {
    if (tagi == 1) cb->CutToClipboard();
    if (tagi == 2) cb->CopyToClipboard();
    if (tagi == 3) cb->PasteFromClipboard();
  }
}

// ---- colours and periods

void TRyhForm::VaritMenuClick(TObject*) {
  // Created without an owner and shown without waiting, so its lifetime is not tied to this
  // window. The tag and the school are set before Show.
  auto* f = new TVariForm(nullptr);
  f->SetTag(7);
  f->SetKoulu(FKoulu);
  CenterForm(f, this);
  f->Show();
}

void TRyhForm::JaksotMenuClick(TObject*) { VakriPalvelut().RyhmittelyJaksoEditori(this, FKoulu); }

// ---- printouts

void TRyhForm::AnnaF6(TMenuItem* Kohde) {
  // Moves F6 to one item by clearing the shortcut of all the others, so two items of this menu
  // never share it. A null or foreign item leaves the whole menu without a shortcut.
  for (int i = 0; i < TulosteetMenu->Count(); ++i) {
    TMenuItem* m = TulosteetMenu->Items(i);
    m->SetShortCut(m == Kohde ? ShortCut(VK_F6, {}) : TShortCut(0));
  }
}

void TRyhForm::JaksotusTulostusClick(TObject* Sender) {
  auto* m = dynamic_cast<TMenuItem*>(Sender);
  // Two menu items share this handler; any sender other than the summary item prints the plain
  // version.
  TulostaRyhmittely(m, m == JaksotusKoosteTulostus ? TRyhTuloste::JaksotusKooste : TRyhTuloste::Jaksotus);
}

void TRyhForm::OpetusRyhmatTulosteClick(TObject* Sender) {
  TulostaRyhmittely(dynamic_cast<TMenuItem*>(Sender), TRyhTuloste::OpetusRyhmat);
}

void TRyhForm::KurssipaivakirjatTulosteClick(TObject* Sender) {
  TulostaRyhmittely(dynamic_cast<TMenuItem*>(Sender), TRyhTuloste::Paivakirjat);
}

void TRyhForm::KurssitarjotinTulostusClick(TObject* Sender) {
  TulostaRyhmittely(dynamic_cast<TMenuItem*>(Sender), TRyhTuloste::Tarjotin);
}

void TRyhForm::KurssitarjotinRyhmatTulostusClick(TObject* Sender) {
  TulostaRyhmittely(dynamic_cast<TMenuItem*>(Sender), TRyhTuloste::TarjotinRyhmat);
}

void TRyhForm::KurssitarjotinLukkariClick(TObject* Sender) {
  TulostaRyhmittely(dynamic_cast<TMenuItem*>(Sender), TRyhTuloste::TarjotinLukkari);
}

// Common end of all the printout handlers. It fills in only the request fields that the kind uses,
// leaves the rest at their defaults, and then gives F6 to the item just used so that the key
// repeats it.
void TRyhForm::TulostaRyhmittely(TMenuItem* Kohta, TRyhTuloste Laji) {
  TRyhTulostePyynto p;
  p.Laji = Laji;
  p.Koulu = FKoulu;
  p.KutsuForm = this;
  // The request may point to this list, so it is declared outside the switch and lives until the
  // printing call has returned.
  TSafeTList valittu;
  // Includes the check for the panel, so the next line can use it directly.
  const bool tarjotinTab = RyhmittelyTab && RyhmittelyTab->TabIndex() == 1 && FRyhKone;
  if (tarjotinTab && FRyhKone->ValittuTarjotin()) valittu.Add(VakriItem(FRyhKone->ValittuTarjotin()));
  switch (Laji) {
    case TRyhTuloste::Jaksotus:
    case TRyhTuloste::JaksotusKooste:
    case TRyhTuloste::TarjotinLukkari:
      // Only lent to the request; the form goes on owning the list.
      p.Rastitettavat = FLegoKohteet.get();
      p.JaksoJarj = FJaksoJarj;
      break;
    case TRyhTuloste::OpetusRyhmat:
    case TRyhTuloste::Paivakirjat:
      p.ValitutOliot = FRyhCtrl ? FRyhCtrl->ValitutOliot() : nullptr;
      p.Rastitettavat = FLegoKohteet.get();
      p.Jakso = FJakso;
      break;
    case TRyhTuloste::Tarjotin:
      // On the tray tab with no tray chosen the request gets an empty list, not a null pointer. On
      // the other tab the field keeps its default.
      if (tarjotinTab) p.Rastitettavat = &valittu;
      // The course type is tested first, so it wins if both menu items are checked.
      p.Varit = MenuNaytaKurType->Checked()   ? TRyhTulosteVarit::KurVari
                : MenuNaytaSijType->Checked() ? TRyhTulosteVarit::SijVari
                                              : TRyhTulosteVarit::EiVareja;
      break;
    case TRyhTuloste::TarjotinRyhmat:
      if (tarjotinTab) p.Rastitettavat = &valittu;
      break;
  }
  try {
    VakriPalvelut().RyhmittelyTuloste(p);
  } catch (...) {
    // A failed printout takes F6 too, so the key can try it again; the exception then goes on to
    // the caller. A hidden item never gets the key.
    if (Kohta && Kohta->Visible()) AnnaF6(Kohta);
    throw;
  }
  if (Kohta && Kohta->Visible()) AnnaF6(Kohta);
}

// Connects the handlers once the menus and actions exist, since those are used without a check.
// The grid and the tray panel are optional, but events of one that is missing at this point stay
// unconnected. The lambdas hold the form's pointer and read its fields when an event comes, so a
// later change of school or period is followed without wiring again.
void TRyhForm::KytkeKomennot() {
  // ---- "Lisätoiminnot"
  TarjotinTasoittaja->OnClick = [this](TObject* S) { TarjotinTasoittajaClick(S); };
  for (TMenuItem* m : {TarjotinAakkostaByNimi, TarjotinAakkostaByLyhenne, TarjotinAakkostaByKTyyppi,
                       TarjotinAakkostaBySTyyppi, TarjotinAakkostaKetjut})
    m->OnClick = [this](TObject* S) { TarjotinAakkostaClick(S); };
  YhdistaSamat->OnClick = [this](TObject* S) { YhdistaSamatClick(S); };
  LisaToiminnot->OnClick = [this](TObject* S) { LisaToiminnotClick(S); };
  // A starting state from the right alone; LisaToiminnotClick later takes the open tab into
  // account.
  YhdistaSamat->SetEnabled(VakriOikeus(18));
  MenuPaalllekkaisyydet->SetEnabled(VakriOikeus(18));

  // ---- search, selection, clipboard
  MenuEtsi->OnClick = [this](TObject* S) { MenuEtsiClick(S); };
  AloitaEtsi->OnClick = [this](TObject* S) { EtsiClick(S); };
  EtsiSeuraava->OnClick = [this](TObject* S) { EtsiClick(S); };
  ValitseKaikki->OnExecute = [this](TObject* S) { ValitseKaikkiExecute(S); };
  ESC->OnExecute = [this](TObject* S) { ESCExecute(S); };
  for (TMenuItem* m : {MenuLeikkaa, MenuKopioi, MenuLiita})
    m->OnClick = [this](TObject* S) { MenuLeikkaaKopioiLiitaClick(S); };

  // ---- colours and periods
  VaritMenu->OnClick = [this](TObject* S) { VaritMenuClick(S); };
  JaksotMenu->OnClick = [this](TObject* S) { JaksotMenuClick(S); };

  // ---- printouts
  for (int i = 0; i < TulosteetMenu->Count(); ++i) TulosteetMenu->Items(i)->SetEnabled(KomentoTulostusOikeus());
  // Before anything has been printed, F6 belongs to the first visible item that is not a
  // separator. If the menu begins with a hidden item and a separator, the third item gets it.
  for (int i = 0; i < TulosteetMenu->Count(); ++i) {
    TMenuItem* m = TulosteetMenu->Items(i);
    if (m->Visible() && m->Caption() != QStringLiteral("-")) {
      AnnaF6(m);
      break;
    }
  }
  TulosteetMenu->OnClick = [this](TObject* S) { TulosteetMenuClick(S); };
  JaksotusTulostus->OnClick = [this](TObject* S) { JaksotusTulostusClick(S); };
  JaksotusKoosteTulostus->OnClick = [this](TObject* S) { JaksotusTulostusClick(S); };
  OpetusRyhmatTuloste->OnClick = [this](TObject* S) { OpetusRyhmatTulosteClick(S); };
  KurssipaivakirjatTuloste->OnClick = [this](TObject* S) { KurssipaivakirjatTulosteClick(S); };
  KurssitarjotinTulostus->OnClick = [this](TObject* S) { KurssitarjotinTulostusClick(S); };
  KurssitarjotinRyhmatTulostus->OnClick = [this](TObject* S) { KurssitarjotinRyhmatTulostusClick(S); };
  KurssitarjotinLukkari->OnClick = [this](TObject* S) { KurssitarjotinLukkariClick(S); };

  // ---- the grouping grid's events
  if (FRyhCtrl) {
    // Bars are asked for with a null period here, unlike in the other handlers, which name one. If
    // no chain has such a bar, the removal routine is not called.
    FRyhCtrl->OnPoistaNegative = [this](TObject*) {
      TSafeTList palkit;
      for (TPalkkiKetju* k : KomentoValitut(FRyhCtrl))
        if (TPalkki* p = k->JaksoPalkki(nullptr, false)) palkit.Add(VakriItem(p));
      if (palkit.Count() > 0) PoistaJaksottamattomat(FKoulu, &palkit);
    };
    FRyhCtrl->OnAvaaRyhmittely = [this](TObject* Sender) {
      auto* m = dynamic_cast<TMenuItem*>(Sender);
      // The item names its object by index: found again, it may have gone.
      TVakriBaseClass* olio = m && FKoulu ? FKoulu->FindOlio(static_cast<uint32_t>(m->Tag()), 0) : nullptr;
      // Covers a sender that is not a menu item, a missing school and an object no longer found.
      if (!olio) return;
      TForm* ikkuna = this;
      AvaaRyhmittely(ikkuna, FKoulu, FJakso, olio, nullptr, false);
    };
    // Used by both the grid and the tray panel. The sender is the chain itself, not a menu item as
    // in the handler above.
    auto sijoittelu = [this](TObject* Sender) {
      TPalkkiKetju* k = KomentoKetju(Sender);
      if (!k) return;
      TForm* ikkuna = this;
      AvaaSijoittelu(ikkuna, FKoulu, FJakso, nullptr, k, false);
    };
    FRyhCtrl->OnAvaaSijoittelu = sijoittelu;
    if (FRyhKone) FRyhKone->OnAvaaSijoittelu = sijoittelu;

    // Fetches the helper list anew at each call, so a handler sees the selection control of that
    // moment and not the one present at wiring. The return type is spelled out as a reference, as
    // a plain deduced one would copy the list.
    auto apu = [this]() -> TRyhApuLista& { return FRyhCtrl->ApuLista(); };
    FRyhCtrl->OnErotaRyhmia = [this, apu](TObject* Sender) {
      TPalkkiKetju* k = KomentoKetju(FRyhCtrl->SelectedOlio());
      TPalkki* p = k ? k->JaksoPalkki(FRyhCtrl->SelectedJakso(), true) : nullptr;
      if (!p) return;
      TCustomRyhCtrl* v = apu().ValCtrl;
      // Null and empty mean different things to the routine below. Without a sender the list is
      // null; with a sender it is the helper's selection, or an empty list when there is no helper
      // control.
      const TSafeTList* valitut = Sender ? (v ? v->ValitutOliot() : nullptr) : nullptr;
      TSafeTList tyhja;
      // Kesken leaves the helper panel open for the user to go on; any other result closes it.
      if (ErotaRyhmat(FKoulu, p, Sender && !valitut ? &tyhja : valitut, OptioChk->Checked()) !=
          TRyhToimintoTulos::Kesken)
        SuljeApuPaneeli();
    };
    FRyhCtrl->OnErotaLuokkia = [this, apu](TObject* Sender) {
      TPalkkiKetju* k = KomentoKetju(FRyhCtrl->SelectedOlio());
      TPalkki* p = k ? k->JaksoPalkki(FRyhCtrl->SelectedJakso(), true) : nullptr;
      if (!p) return;
      TSafeTList luokat;
      // With a sender the classes come from the helper's selection. Without one, the original
      // bar's class list is used if it has at least two entries, and then only its second: of
      // three classes the one at index 1 is taken, of a single class none.
      if (Sender) {
        if (TCustomRyhCtrl* v = apu().ValCtrl)
          for (int i = 0; i < v->ValitutOliot()->Count(); ++i) luokat.Add(v->ValitutOliot()->Items(i));
      } else if (k->OrigPalkki()) {
        std::unique_ptr<TSafeTList> lk = k->OrigPalkki()->LkList(false);
        if (lk && lk->Count() > 1) luokat.Add(lk->Items(1));
      }
      if (ErotaLuokat(FKoulu, p, &luokat, OptioChk->Checked()) != TRyhToimintoTulos::Kesken) SuljeApuPaneeli();
    };
    FRyhCtrl->OnJaaKahteenRyhmaan = [this, apu](TObject*) {
      TCustomRyhCtrl* v = apu().ValCtrl;
      if (!v) return;
      // The helper's total object count goes along with its selection, so the routine can tell a
      // part from the whole.
      const TRyhToimintoTulos r =
          JaaKahteenRyhmaan(FKoulu, KomentoJaksoPalkit(FRyhCtrl, FRyhCtrl->SelectedJakso()), v->ValitutOliot(),
                            v->Oliot()->Count(), OptioChk->Checked(), Edit1->Text(), Edit2->Text());
      // The split waits for a name: the panel stays open and the second name field gets the focus
      // with its text selected, provided it can take the focus.
      if (r == TRyhToimintoTulos::NimeaEnsin) {
        if (Edit2->Visible() && Edit2->CanFocus()) {
          Edit2->SetFocus();
          Edit2->SelectAll();
        }
        return;
      }
      if (r != TRyhToimintoTulos::Kesken) SuljeApuPaneeli();
    };
    FRyhCtrl->OnJaaUseaanRyhmaan = [this, apu](TObject*) {
      // Splitting into several groups needs this particular helper control; with any other the
      // event is ignored and the panel is left as it is.
      auto* jako = dynamic_cast<TRyhmaJakoRyhCtrl*>(apu().ValCtrl);
      if (!jako) return;
      if (JaaUseaanRyhmaan(FKoulu, KomentoJaksoPalkit(FRyhCtrl, FRyhCtrl->SelectedJakso()), jako,
                           OptioChk->Checked()) != TRyhToimintoTulos::Kesken)
        SuljeApuPaneeli();
    };
    FRyhCtrl->OnMuutaValintoja = [this, apu](TObject*) {
      TCustomRyhCtrl* v = apu().ValCtrl;
      if (!v) return;
      // Works on whole chains instead of one period's bars. There is no result to wait on, so the
      // panel closes every time.
      MuutaValinnat(FKoulu, KomentoValitut(FRyhCtrl), v, OptioChk->Checked());
      SuljeApuPaneeli();
    };
    FRyhCtrl->OnTyhjennaRyhmia = [this, apu](TObject* Sender) {
      TPalkkiKetju* k = KomentoKetju(FRyhCtrl->SelectedOlio());
      TPalkki* p = k ? k->JaksoPalkki(FRyhCtrl->SelectedJakso(), false) : nullptr;
      if (!p) return;
      QByteArray buf;
      // The buffer joins the index buffers of the groups to clear. With a sender they come from
      // the bars selected in the helper, and they are collected before the panel is closed.
      // Without one it is the selected bar's own group.
      if (Sender) {
        if (TCustomRyhCtrl* v = apu().ValCtrl)
          for (int i = 0; i < v->ValitutOliot()->Count(); ++i)
            if (auto* q = dynamic_cast<TPalkki*>(VakriOlio(v->ValitutOliot()->Items(i))); q && q->Ryhma())
              buf += OlioIdxBuf(q->Ryhma());
        SuljeApuPaneeli();
      } else if (p->Ryhma()) {
        buf = OlioIdxBuf(p->Ryhma());
      }
      TyhjennaValinnat(FKoulu, buf);
    };
    FRyhCtrl->OnPuraPalkkeja = [this](TObject*) {
      std::vector<TPalkki*> palkit;
      for (TPalkkiKetju* k : KomentoValitut(FRyhCtrl)) palkit.push_back(k->JaksoPalkki(FJakso, true));
      PuraPalkit(FKoulu, palkit);
    };
    FRyhCtrl->OnYhdista = [this](TObject*) {
      TPalkkiKetju* valittu = KomentoKetju(FRyhCtrl->SelectedOlio());
      TPalkkiKetju* korostettu = KomentoKetju(FRyhCtrl->KorostettuOlio());
      // A merge needs two different chains; dropping a chain on itself does nothing.
      if (!valittu || !korostettu || valittu == korostettu) return;
      // The highlighted chain's bar goes first and the selected chain's second. Both must have an
      // unplaced bar in the selected period.
      TPalkki* p1 = korostettu->JaksoPalkki(FRyhCtrl->SelectedJakso(), true);
      TPalkki* p2 = valittu->JaksoPalkki(FRyhCtrl->SelectedJakso(), true);
      if (p1 && p2) YhdistaRyhmat(FKoulu, p1, p2, MenuPaallKysy->Checked(), FRyhCtrl->DragDropTila() == dragNimi);
    };
    FRyhCtrl->OnErotaTuntimaara = [this](TObject*) {
      std::unique_ptr<TSafeTList> l = KomentoLista(KomentoJaksoPalkit(FRyhCtrl, FRyhCtrl->SelectedJakso()));
      if (l->Count() > 0) IrrotaTunteja(FKoulu, l.get(), FJakso, FJaksoJarj, FRyhCtrl->KestoMode());
    };
    FRyhCtrl->OnMuutaKestoa = [this](TObject*) {
      // The bars are taken from the window's own period, the same one that is passed on, and not
      // from the grid's selected period.
      std::unique_ptr<TSafeTList> l = KomentoLista(KomentoJaksoPalkit(FRyhCtrl, FJakso));
      if (l->Count() > 0) MuutaRyhmanKesto(FKoulu, l.get(), FJakso, FJaksoJarj, FRyhCtrl->KestoMode());
    };
    FRyhCtrl->OnVaihdaJJarj = [this](TObject* Sender) {
      auto* m = dynamic_cast<TMenuItem*>(Sender);
      TPalkkiKetju* k = KomentoKetju(FRyhCtrl->KorostettuOlio());
      // The tag is checked before its conversion to unsigned, since -1 would turn into 4294967295
      // and be searched for as an index.
      if (!m || !k || !FKoulu || m->Tag() <= 0) return;
      auto* j = dynamic_cast<TJakso*>(FKoulu->FindOlio(static_cast<uint32_t>(m->Tag()), 61));
      if (!j) return;
      // Taken before the period changes and given back afterwards. An index buffer is used so that
      // the selection does not rely on a pointer across the change.
      const QByteArray valinta = k->OrigPalkki() ? OlioIdxBuf(k->OrigPalkki()) : QByteArray();
      AsetaJakso(j, j->JaksoJarj(), false);
      if (!valinta.isEmpty()) SetValitutOliot(valinta);
    };
    FRyhCtrl->OnVaihdaKoulu = [this](TObject* Sender) {
      auto* m = dynamic_cast<TMenuItem*>(Sender);
      TPalkkiKetju* k = KomentoKetju(FRyhCtrl->KorostettuOlio());
      if (!m || !k || !k->IsToisenKoulunKetju()) return;
      TPalkki* sijoitettu = nullptr;
      // The first piece that belongs to a school other than this window's decides where to go; the
      // loop stops there.
      for (int i = 0; i < k->Count() && !sijoitettu; ++i)
        if (TPalkki* p = k->Pala(i); p && p->Koulu() && p->Koulu() != FKoulu) sijoitettu = p;
      TVakriKoulu* kohde = sijoitettu ? sijoitettu->Koulu() : nullptr;
      if (!kohde) return;
      // The period is looked up in the target school, because the tag refers to an object there.
      // If none is found, the switch still goes ahead with a null period.
      auto* jakso = dynamic_cast<TJakso*>(kohde->FindOlio(static_cast<uint32_t>(m->Tag()), 61));
      VakriPalvelut().VaihdaKoulu(this, kohde, jakso, FindNaytettavaOlio(kohde, sijoitettu), k);
    };
  }

  // ---- the tray panel's events
  if (!FRyhKone) return;
  FRyhKone->OnJarjestaPalkki = [this](const std::vector<TPalkki*>& Palkit, int Param) {
    JarjestaTarjotinPalkit(FKoulu, Palkit, Param);
  };
  FRyhKone->OnLukitseTarjotinPalkkeja = [this](const std::vector<TPalkki*>& Palkit) {
    LukitseTarjotinPalkit(FKoulu, Palkit);
  };
  FRyhKone->OnNimeaPalkki = [this](TPalkki* Palkki) { NimeaTarjotinPalkki(FKoulu, Palkki); };
  FRyhKone->OnMuutaJohtoNro = [this](TPalkki* Palkki) { MuutaJohtoNumero(FKoulu, Palkki); };
  FRyhKone->OnMuutaJarj = [this](TPalkki* Palkki1, TPalkki* Palkki2) { VaihdaTarjotinPalkit(FKoulu, Palkki1, Palkki2); };
  FRyhKone->OnTyhjennaRyhmat = [this](const std::vector<TPalkki*>& Palkit) {
    // Bars without a group add nothing, and the routine is called even if the buffer stays empty.
    QByteArray buf;
    for (TPalkki* p : Palkit)
      if (p && p->Ryhma()) buf += OlioIdxBuf(p->Ryhma());
    TyhjennaValinnat(FKoulu, buf);
  };
  FRyhKone->OnPoistaTarjotin = [this](TObject*) {
    if (FRyhKone) PoistaTarjotin(FKoulu, FRyhKone->ValittuTarjotin());
  };
  FRyhKone->OnUusiTarjotin = [this](TObject*) {
    // Created on first use and then shared with the editing handler below. Each of them must
    // therefore set the caption and the tray again; the null tray here clears one left from an
    // earlier edit.
    if (!FTarjotinDlg) FTarjotinDlg = new TTarjotinCreateDlg(this);
    FTarjotinDlg->SetKoulu(FKoulu);
    FTarjotinDlg->SetTag(77);
    FTarjotinDlg->SetCaption(LocText(3246, QStringLiteral("Luo uusi tarjotin")));
    FTarjotinDlg->SetTarjotin(nullptr);
    CenterForm(FTarjotinDlg, this);
    if (FTarjotinDlg->ShowModal() != mrOk) return;
    // The new tray is made first, then chosen in the panel and announced, and only after that
    // given the dialog's properties. The name list is filled last, when the tray is complete. If
    // no tray is made, the panel keeps its earlier choice.
    TTarjotin* t = LuoTarjotin(FKoulu, *FTarjotinDlg, FJakso);
    if (!t) return;
    FRyhKone->SetValittuTarjotin(t);
    TarjotinChanged(nullptr);
    MuutaTarjotin(FKoulu, *FTarjotinDlg, t);
    TaytaNimiLista(nullptr);
  };
  FRyhKone->OnMuokkaaTarjotin = [this](TObject*) {
    // Fetched before the dialog opens, so the changes go to the tray that was shown in it even if
    // the panel's choice has moved meanwhile.
    TTarjotin* t = FRyhKone->ValittuTarjotin();
    if (!t) return;
    if (!FTarjotinDlg) FTarjotinDlg = new TTarjotinCreateDlg(this);
    FTarjotinDlg->SetKoulu(FKoulu);
    FTarjotinDlg->SetTag(77);
    FTarjotinDlg->SetCaption(LocText(3245, QStringLiteral("Tarjottimen ominaisuudet")));
    FTarjotinDlg->SetTarjotin(t);
    // Centred on the active form, which need not be this window.
    CenterForm(FTarjotinDlg, Screen ? Screen->ActiveForm() : this);
    if (FTarjotinDlg->ShowModal() == mrOk) MuutaTarjotin(FKoulu, *FTarjotinDlg, t);
  };
  FRyhKone->OnPoistaTarjotinPalkki = [this](TPalkki* Palkki, int PoistoTyyppi) {
    // Stored whatever the answer, so that later windows of the school know.
    const bool kysyttiin = FCheckTarjPalkinPoisto;
    PoistaTarjotinPalkki(FKoulu, Palkki, PoistoTyyppi, FCheckTarjPalkinPoisto);
    if (kysyttiin) TallennaAsetukset(false);
  };
  FRyhKone->OnIrrotaTunjeja = [this](TPalkki* Palkki) {
    if (!Palkki) return;
    // The routine takes a list, so the single bar is wrapped in one. The duration mode comes from
    // the grid, or is a default one without it.
    TSafeTList l;
    l.Add(VakriItem(Palkki));
    IrrotaTunteja(FKoulu, &l, FJakso, FJaksoJarj, FRyhCtrl ? FRyhCtrl->KestoMode() : TKestoMoodi{});
  };
  FRyhKone->OnYhdistaVarikkoPalkkeja = [this](TPalkki* Palkki1, TPalkki* Palkki2) {
    // The last argument is always true here, while the grid's merge sets it from its drag state.
    YhdistaRyhmat(FKoulu, Palkki1, Palkki2, MenuPaallKysy->Checked(), true);
  };
  FRyhKone->OnTarjotinDragDrop = [this](TObject*, TTarjotin* Tarjotin, TPalkki* Palkki, TPalkki* EmoPalkki,
                                        TPalkki* YhdKohta, int YhdLkm) {
    // The overlap question's menu item is read at the drop, so switching it takes effect at once.
    LisaaTarjotinPalkkiin(FKoulu, Tarjotin, Palkki, EmoPalkki, YhdKohta, YhdLkm, MenuPaallKysy->Checked(), nullptr);
  };
  FRyhKone->OnSiirraTarjottimeen = [this](TPalkki* Palkki, TTarjotin* Tarjotin) {
    SiirraToiseenTarjottimeen(FKoulu, Tarjotin, Palkki);
  };
  FRyhKone->OnKiertoTuntiPositioon = [this](TPalkki* Palkki, TKiertoTuntiPositio* Positio) {
    if (!Palkki) return;
    // The tray is read from the chain's first bar, not from the bar given.
    TPalkki* eka = Palkki->FirstPalkki();
    TTarjotin* t = eka ? eka->Tarjotin() : nullptr;
    TSafeTList ryhmat;
    // In this kind of tray only the given bar's group changes position. Otherwise, also when there
    // is no tray, the whole chain moves together: with three bars of which the middle one has no
    // group, two groups are passed on.
    if (t && t->OpintojaksoTarjotin()) {
      if (Palkki->Ryhma()) ryhmat.Add(VakriItem(Palkki->Ryhma()));
    } else {
      // Starts from the first bar, so bars before the given one are included too.
      for (TPalkki* p = eka; p; p = p->KetjuNext)
        if (p->Ryhma()) ryhmat.Add(VakriItem(p->Ryhma()));
    }
    VaihdaKiertoTuntiPositio(FKoulu, &ryhmat, Positio);
  };
}
