// The placement window's "Tulosteet" menu: each item hands the window's
// school, period, grid template and shown object to its report through the
// factory table, F6 follows the printout chosen last, and the exports ask
// for their folder.
#include <memory>

#include "Utils/Locale.h"
#include "vakri/views/VakriPalvelut.h"
#include "Utils/SafeStringList.h"
#include "controls/DirDialog.h"
#include "platform/Menus.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/placement/VakriCliPalkkiLista.h"
#include "vakri/placement/VakriSijoitteluCtrl.h"
#include "vakri/placement/VakriSijoitteluForm.h"
#include "vakri/placement/VakriSijoitteluFormTulosteet.h"
#include "vakri/server/VakriGlobals.h"

namespace {

// One row ties a menu item's component name to its report kind and its click handler. Wiring and
// enabling walk the same table, so a new item needs a single row here; a row whose component is
// not found is skipped in both.
struct TSijTulosteKohta {
  const char* Nimi;
  TSijTuloste Laji;
  void (TSijForm::*Kasittelija)(TObject*);
};

// The two iCalendar rows share one handler, which tells them apart by the name of the clicked
// item. TyhjatResLista has no row, because Tulosta switches to that kind when the request does not
// come from the menu.
const TSijTulosteKohta SijTulosteKohdat[] = {
    {"TulostaLukkari", TSijTuloste::Lukkari, &TSijForm::TulostaLukkariClick},
    {"TulostaSeinataulu", TSijTuloste::Seinataulu, &TSijForm::TulostaSeinatauluClick},
    {"TulostaTuntiTaulukko", TSijTuloste::TuntiTaulukko, &TSijForm::TulostaTuntiTaulukkoClick},
    {"TulostaTuntiLista", TSijTuloste::TuntiLista, &TSijForm::TulostaTuntiListaClick},
    {"TulostaRuokailijat", TSijTuloste::Ruokailijat, &TSijForm::TulostaRuokailijatClick},
    {"TulostaTyhjatRes", TSijTuloste::TyhjatRes, &TSijForm::TulostaTyhjatResClick},
    {"TulostaPaallekkaisyydet", TSijTuloste::Paallekkaisyydet, &TSijForm::TulostaPaallekkaisyydetClick},
    {"TulostaVapaat", TSijTuloste::Vapaat, &TSijForm::TulostaVapaatClick},
    {"TulostaHenkilomaarat", TSijTuloste::Henkilomaarat, &TSijForm::TulostaHenkilomaaratClick},
    {"TulostaOppKapasiteetit", TSijTuloste::OppKapasiteetit, &TSijForm::TulostaOppKapasiteetitClick},
    {"HtmlLukkarit", TSijTuloste::HtmlLukkarit, &TSijForm::HtmlLukkaritClick},
    {"TeeIcalMnu", TSijTuloste::ICalendar, &TSijForm::TeeIcalMnuClick},
    {"TeeIcalRUZEMnu", TSijTuloste::ICalendarRUZE, &TSijForm::TeeIcalMnuClick},
};

bool SijTulosteTehdasOn(TSijTuloste Laji) { return VakriPalvelut().SijoitteluTulosteOn(Laji); }

}  // namespace

TMenuItem* TSijForm::TulosteetMenu() const {
  return dynamic_cast<TMenuItem*>(FindComponent(QStringLiteral("TulosteetMenu")));
}

void TSijForm::KytkeTulosteet() {
  TMenuItem* menu = TulosteetMenu();
  if (!menu) return;
  menu->OnClick = [this](TObject* S) { TulosteetMenuClick(S); };
  for (const TSijTulosteKohta& k : SijTulosteKohdat)
    if (auto* m = dynamic_cast<TMenuItem*>(FindComponent(QString::fromLatin1(k.Nimi)))) {
      // The member pointer is copied into the closure, which stays in the item after the loop
      // variable is gone.
      auto kasittelija = k.Kasittelija;
      m->OnClick = [this, kasittelija](TObject* S) { (this->*kasittelija)(S); };
    }
}

// A grid and a selected period are both required, and either of the two rights is enough. Tulosta
// repeats this test, so it holds for calls that did not pass through an opened menu.
bool TSijForm::TulosteetSallittu() const {
  return FGrid && SelectedJakso() && (VakriOikeus(3) || VakriOikeus(17));
}

void TSijForm::TulosteetMenuClick(TObject*) {
  TMenuItem* menu = TulosteetMenu();
  if (!menu) return;
  const bool sallittu = TulosteetSallittu();
  for (const TSijTulosteKohta& k : SijTulosteKohdat)
    if (auto* m = dynamic_cast<TMenuItem*>(FindComponent(QString::fromLatin1(k.Nimi))))
      // A report not built into this program has no factory.
      m->SetEnabled(sallittu && SijTulosteTehdasOn(k.Laji));
  // Visibility is set apart from enabling, and AsetaTulostePikanappain looks at visibility alone:
  // an item hidden here cannot hold F6, while a disabled but visible one can.
  if (auto* ruze = dynamic_cast<TMenuItem*>(FindComponent(QStringLiteral("TeeIcalRUZEMnu"))))
    ruze->SetVisible(VakriSettings().VakriRuzeEnabled);
  if (auto* ruoka = dynamic_cast<TMenuItem*>(FindComponent(QStringLiteral("TulostaRuokailijat"))))
    ruoka->SetVisible(FGrid && FGrid->IsVaihtoEhtoisiaTunteja());
}

// A null Item picks the first visible entry whose caption is not a separator's "-": with a hidden
// item, a separator and a visible item in that order, the third gets F6. Passing the menu itself
// matches none of its entries, so F6 is cleared everywhere.
void TSijForm::AsetaTulostePikanappain(TMenuItem* Item) {
  TMenuItem* menu = TulosteetMenu();
  if (!menu) return;
  TMenuItem* valittu = Item;
  if (!valittu)
    for (int i = 0; i < menu->Count() && !valittu; ++i) {
      TMenuItem* m = menu->Items(i);
      if (m->Visible() && m->Caption() != QStringLiteral("-")) valittu = m;
    }
  // Every entry is written, not just the chosen one, so the previous holder loses F6 and two items
  // never share it.
  for (int i = 0; i < menu->Count(); ++i) {
    TMenuItem* m = menu->Items(i);
    m->SetShortCut(m == valittu && m->Visible() ? ::ShortCut(VK_F6, {}) : TShortCut(0));
  }
}

uint32_t TSijForm::TulosteVarit() const {
  // The placement colour ticked in the view settings.
  static const std::pair<const char*, uint32_t> varit[] = {
      {"NaytaVariKur", stvKurVari}, {"NaytaVariSij", stvSijVari}, {"NaytaVariOpe", stvOpeVari},
      {"NaytaVariHne", stvHneVari}, {"NaytaVariHlo", stvHloVari}, {"NaytaVariMuu", stvMuuVari}};
  // The first ticked item in table order wins: with both NaytaVariSij and NaytaVariOpe ticked the
  // result is stvSijVari, which is 4. With none ticked it is stvEiVareja, which is 1 and not 0,
  // since 0 in the request would mean the report's own colours.
  for (const auto& [nimi, vari] : varit)
    if (auto* m = dynamic_cast<TMenuItem*>(FindComponent(QString::fromLatin1(nimi))); m && m->Checked()) return vari;
  return stvEiVareja;
}

// Kansio works both ways: a non-empty value preselects the folder, and it is overwritten only
// after the user confirms. A cancelled dialog returns false and leaves it as it was; a true result
// comes with a non-empty path.
bool TSijForm::KysyTallennusPolku(bool ICalendar, QString& Kansio) {
  TDirDialog d;
  d.SetSaveMode(true);
  d.SetCaption(ICalendar ? LocText(3129, QStringLiteral("iCalendar-tiedostojen tallennushakemisto"))
                         : LocText(3146, QStringLiteral("HTML-työjärjestysten tallennushakemisto")));
  if (!Kansio.isEmpty()) d.SetPath(Kansio);
  if (!d.Execute(this)) return false;
  Kansio = d.Path();
  return !Kansio.isEmpty();
}

// Fills one request with the fields common to all kinds, lets the switch add or clear what the
// kind needs, hands it to the factory and then moves F6. Sender matters beyond the click: it
// decides which item gets F6, and for the missing-resources report also the kind and the selected
// rows.
void TSijForm::Tulosta(int LajiNro, TObject* Sender) {
  const auto laji = static_cast<TSijTuloste>(LajiNro);
  TMenuItem* menu = TulosteetMenu();
  auto* item = dynamic_cast<TMenuItem*>(Sender);
  // True only for a direct child of the menu; a null Sender, another control or an item nested
  // deeper counts as coming from elsewhere.
  const bool menusta = item && menu && item->Parent() == menu;
  // F6 may reach an item whose state the menu has not refreshed.
  if (!TulosteetSallittu() || !SijTulosteTehdasOn(laji)) return;
  TSijTulostePyynto p;
  p.Laji = laji;
  p.Koulu = FKoulu;
  p.KutsuForm = this;
  p.Jakso = SelectedJakso();
  p.Rastitettava = FSijoittelu ? FSijoittelu->Naytettava() : nullptr;
  const int paivia = FGrid ? FGrid->Paivia() : 7;
  // Layout shared by Lukkari, Henkilomaarat and HtmlLukkarit. All the grid's days go side by side,
  // so a five-day grid gives 5 for both Paivia and PaiviaVierekkain. PaivaMargin 0 is a real
  // setting here, because only a negative value leaves the report's own.
  auto lukkari = [&](uint32_t Varit) {
    p.Grid = FGrid;
    p.Paivia = paivia;
    p.PaivaPositiot = QStringLiteral("11,12,13,14,15,16,17");
    p.PaivaMargin = 0;
    p.BottomMarg = 500;
    p.PaiviaVierekkain = paivia;
    p.PaiviaAlekkain = 2;
    p.Varit = Varit;
  };
  // Declared outside the switch because p.Tunnit only borrows the list: it has to live until
  // SijoitteluTuloste has returned.
  std::unique_ptr<TSafeTList> tunnit;
  switch (laji) {
    case TSijTuloste::Lukkari: {
      // The group colour item adds a bit instead of replacing the chosen colour: stvSijVari (4)
      // with stvOpeVari (8) gives 12.
      uint32_t v = TulosteVarit();
      if (auto* m = dynamic_cast<TMenuItem*>(FindComponent(QStringLiteral("NaytaRyhmaVariOpe"))); m && m->Checked())
        v |= stvOpeVari;
      lukkari(v);
      break;
    }
    // BottomMarg is not set for this layout, so it stays at -1 and the report keeps its own.
    case TSijTuloste::Seinataulu:
      p.PaivaPositiot = QStringLiteral("11,12,21,22,31,32,41");
      p.PaiviaVierekkain = 2;
      p.PaiviaAlekkain = 3;
      p.PaivaMargin = 200;
      p.OlioitaPaperille = 4;
      p.Grid = FGrid;
      p.Paivia = paivia;
      p.Varit = TulosteVarit();
      break;
    case TSijTuloste::TuntiTaulukko:
    case TSijTuloste::Vapaat:
      p.Grid = FGrid;
      break;
    case TSijTuloste::Ruokailijat:
      tunnit = FGrid ? FGrid->GetVaihtoEhtoisetTunnit() : nullptr;
      // With no such lessons nothing is printed, and F6 stays where it was because the return
      // comes before the shortcut is moved.
      if (!tunnit || tunnit->Count() == 0) return;
      p.Tunnit = tunnit.get();
      // The classes are preselected as a list here, so the single shown object is cleared.
      p.Rastitettava = nullptr;
      p.Rastitettavat = FKoulu ? FKoulu->Luokat() : nullptr;
      break;
    case TSijTuloste::TyhjatRes:
    case TSijTuloste::TyhjatResLista:
      // The menu handler asks for TyhjatRes in either case; the sender decides between the two
      // kinds. As p.Laji can now differ from the kind tested at the top, the factory is checked
      // again before the call.
      p.Laji = menusta ? TSijTuloste::TyhjatRes : TSijTuloste::TyhjatResLista;
      p.TyhjatResTyyppi = FTyhjatResTyyppi;
      p.Rastitettava = nullptr;
      // Printed from the list: its selected rows.
      if (auto* lista = dynamic_cast<TTyhjatResLista*>(Sender)) p.ValitutOliot = lista->ValitutOliot();
      break;
    case TSijTuloste::Henkilomaarat:
      lukkari(stvEiVareja);
      break;
    case TSijTuloste::OppKapasiteetit:
      // This kind is given the school's current JaksoJarj in place of the single period.
      p.Jakso = nullptr;
      p.JaksoJarj = FKoulu ? FKoulu->CurrentJaksoJarj() : nullptr;
      break;
    case TSijTuloste::HtmlLukkarit:
      lukkari(TulosteVarit());
      p.UpdateEnabled = false;
      p.Rastitettava = nullptr;
      // The callback holds this window's pointer, so the request must not be used after the window
      // is gone.
      p.KysyTallennusPolku = [this](bool ICal, QString& Kansio) { return KysyTallennusPolku(ICal, Kansio); };
      break;
    case TSijTuloste::ICalendar:
    case TSijTuloste::ICalendarRUZE:
      p.UpdateEnabled = false;
      p.KysyTallennusPolku = [this](bool ICal, QString& Kansio) { return KysyTallennusPolku(ICal, Kansio); };
      break;
    // TuntiLista and Paallekkaisyydet end up here: the common fields are all they are given.
    default:
      break;
  }
  // The menu itself is no item of the menu: then no item keeps F6.
  TMenuItem* f6 = menusta ? item : menu;
  // F6 is moved on the failure path too, before the exception goes on, so a report that throws
  // still counts as the last one chosen.
  try {
    if (SijTulosteTehdasOn(p.Laji)) VakriPalvelut().SijoitteluTuloste(p);
  } catch (...) {
    AsetaTulostePikanappain(f6);
    throw;
  }
  AsetaTulostePikanappain(f6);
}

// The click handlers add only their fixed kind and must pass Sender on unchanged, since Tulosta
// reads the origin of the request from it.
void TSijForm::TulostaLukkariClick(TObject* Sender) { Tulosta(static_cast<int>(TSijTuloste::Lukkari), Sender); }
void TSijForm::TulostaSeinatauluClick(TObject* Sender) { Tulosta(static_cast<int>(TSijTuloste::Seinataulu), Sender); }
void TSijForm::TulostaTuntiTaulukkoClick(TObject* Sender) {
  Tulosta(static_cast<int>(TSijTuloste::TuntiTaulukko), Sender);
}
void TSijForm::TulostaTuntiListaClick(TObject* Sender) { Tulosta(static_cast<int>(TSijTuloste::TuntiLista), Sender); }
void TSijForm::TulostaRuokailijatClick(TObject* Sender) {
  Tulosta(static_cast<int>(TSijTuloste::Ruokailijat), Sender);
}
void TSijForm::TulostaTyhjatResClick(TObject* Sender) { Tulosta(static_cast<int>(TSijTuloste::TyhjatRes), Sender); }
void TSijForm::TulostaPaallekkaisyydetClick(TObject* Sender) {
  Tulosta(static_cast<int>(TSijTuloste::Paallekkaisyydet), Sender);
}
void TSijForm::TulostaVapaatClick(TObject* Sender) { Tulosta(static_cast<int>(TSijTuloste::Vapaat), Sender); }
void TSijForm::TulostaHenkilomaaratClick(TObject* Sender) {
  Tulosta(static_cast<int>(TSijTuloste::Henkilomaarat), Sender);
}
void TSijForm::TulostaOppKapasiteetitClick(TObject* Sender) {
  Tulosta(static_cast<int>(TSijTuloste::OppKapasiteetit), Sender);
}
void TSijForm::HtmlLukkaritClick(TObject* Sender) { Tulosta(static_cast<int>(TSijTuloste::HtmlLukkarit), Sender); }
void TSijForm::TeeIcalMnuClick(TObject* Sender) {
  auto* m = dynamic_cast<TMenuItem*>(Sender);
  // A sender that is no menu item, or has another name, gives the plain ICalendar kind.
  const bool ruze = m && m->Name() == QStringLiteral("TeeIcalRUZEMnu");
  Tulosta(static_cast<int>(ruze ? TSijTuloste::ICalendarRUZE : TSijTuloste::ICalendar), Sender);
}
