/*
 * Builds the menus shared by the timetabling windows and carries out their commands, leaving the
 * making of windows and the work on files to the object behind VakriPalvelut(). A window builds
 * its menus when first shown; a menu click first copies the window's shown values into the menu,
 * then creates the new window, gives it the school and those values, and only then shows it. That
 * order matters, because showing is what builds the new window's own menus. Going to another kind
 * ends by closing the old window, whereas opening a new one leaves it in place.
 */
#include "vakri/views/VakriIkkunatCtrl.h"

#include <memory>
#include <vector>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/versiotieto.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/model/VakriVersionControl.h"
#include "session/ClientSettings.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/views/VakriHost.h"

namespace {

// Without a user every right is refused.
bool VakriIkkunatSallittu(int32_t Id) {
  TVakriUser* user = VakriUser();
  return user && user->Sallittu(Id);
}

// Serves both as menu caption and as window title; the empty name for other kinds makes SetKoulu
// leave the title alone.
QString VakriIkkunanLajiNimi(TVakriWindows Laji) {
  switch (Laji) {
    case kwPerustiedot: return LocText(102, QStringLiteral("Perustiedot"));
    case kwValinnat: return LocText(26, QStringLiteral("Valinnat"));
    case kwRyhmittely: return LocText(69, QStringLiteral("Ryhmittely"));
    case kwSijoittelu: return LocText(103, QStringLiteral("Sijoittelu"));
    default: return QString();
  }
}

// Read rights of the window kinds.
int32_t VakriIkkunanLajiOikeus(TVakriWindows Laji) {
  // Asked only when the user lacks right 2, which covers all four kinds in both menus.
  switch (Laji) {
    case kwPerustiedot: return 241;
    case kwValinnat: return 242;
    case kwRyhmittely: return 243;
    case kwSijoittelu: return 244;
    default: return 0;
  }
}

// Both Build methods read this array by the same index as their key arrays, and TUusiMenu::Build
// also its item names, so a change of order must be made in all of them.
constexpr TVakriWindows VakriIkkunatJarjestys[] = {kwPerustiedot, kwValinnat, kwRyhmittely, kwSijoittelu};

TMenuItem* VakriIkkunatUusiItem(TComponent* Owner, const QString& Caption, TShortCut Pikanappain = 0) {
  auto* item = new TMenuItem(Owner);
  item->SetCaption(Caption);
  item->SetShortCut(Pikanappain);
  return item;
}

TMenuItem* VakriIkkunatViiva(TComponent* Owner) { return VakriIkkunatUusiItem(Owner, QStringLiteral("-")); }

// The base windows of the application, in component order.
std::vector<TVakriPaaForm*> VakriIkkunatKaikki() {
  // The result is a copy of the pointers, so a caller may close windows while walking it. It is
  // empty when there is no application object.
  std::vector<TVakriPaaForm*> lista;
  TApplication* app = TApplication::Current();
  if (!app) return lista;
  for (int i = 0; i < app->ComponentCount(); ++i)
    if (auto* f = dynamic_cast<TVakriPaaForm*>(app->Components(i))) lista.push_back(f);
  return lista;
}

// Placement, grouping, selections and base-data windows.
std::vector<TVakriPaaForm*> VakriIkkunatTyoIkkunat() {
  std::vector<TVakriPaaForm*> lista;
  // Forms the services give no kind for, kwTyhja, are left out.
  for (TVakriPaaForm* f : VakriIkkunatKaikki())
    if (VakriIkkunanLaji(f) != kwTyhja) lista.push_back(f);
  return lista;
}

// The first class, else the first other resource, of one bar.
TVakriBaseClass* VakriIkkunatPalkinResurssi(TPalkki* Palkki) {
  // The class list is owned here and freed on return, while the list of other resources is only
  // borrowed from the bar.
  std::unique_ptr<TSafeTList> luokat = Palkki->LkList(true);
  if (luokat && luokat->Count() > 0) return VakriOlio(luokat->Items(0));
  if (TSafeTList* muut = Palkki->MuutResurssit(); muut && muut->Count() > 0) return VakriOlio(muut->Items(0));
  return nullptr;
}

// Walks a chain from Alku until a bar gives a resource. A chain is finite,
// but a broken link must not hang the window.
TVakriBaseClass* VakriIkkunatKetjunResurssi(TPalkki* Alku) {
  int askeleet = 0;
  for (TPalkki* p = Alku; p && askeleet < 100000; p = p->KetjuNext, ++askeleet)
    if (TVakriBaseClass* res = VakriIkkunatPalkinResurssi(p)) return res;
  return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// TVakriPaaForm

TVakriPaaForm::TVakriPaaForm(TComponent* AOwner) : TForm(AOwner) {}

TVakriPaaForm::~TVakriPaaForm() = default;

void TVakriPaaForm::SetKoulu(TVakriKoulu* Value) {
  // Stored before the title is looked at, so that a window without a kind name still gets its
  // school. A null school leaves the title ending after the slash.
  FKoulu = Value;
  const QString nimi = IkkunanNimi();
  if (nimi.isEmpty()) return;
  QString kuvaus;
  if (FKoulu) {
    kuvaus = FKoulu->KuvausWithVersion();
    if (FKoulu->Version().Mode == vmDraft)
      kuvaus += QStringLiteral("  -  ") + LocText(30986, QStringLiteral("luonnos"));
  }
  SetCaption(nimi + QStringLiteral(" Orvex Vakri ") + ShortVersionText(VakriHostVersionText()) + QStringLiteral(" / ") +
             kuvaus);
}

void TVakriPaaForm::FreezeForm() { SetFreeze(true); }

void TVakriPaaForm::SetFreeze(bool Value) {
  // The flag and the blocking of messages change together; passing false lets messages through
  // again.
  FFreeze = Value;
  SetMessagesBlocked(Value);
}

// ---------------------------------------------------------------------------
// Menus

void TVakriMainMenu::SetNaytettava(int32_t Tyyppi, const QString& Text, uint32_t JaksoIdx, uint32_t OlioIdx) {
  FNaytettavaTyyppi = Tyyppi;
  FNaytettavaTxt = Text;
  FNaytettavaJakso = JaksoIdx;
  FNaytettavaOlio = OlioIdx;
}

void TVakriMainMenu::AnnaNaytettavat(TVakriPaaForm* Uusi, bool MyosOlio) const {
  // The school is not handed over here: callers set it with SetKoulu beforehand. When MyosOlio is
  // false the new window keeps its own object index, 0 unless something has set it.
  Uusi->SetNaytettavaTxt(FNaytettavaTxt);
  Uusi->SetNaytettavaTyyppi(FNaytettavaTyyppi);
  Uusi->SetNaytettavaJakso(FNaytettavaJakso);
  if (MyosOlio) Uusi->SetNaytettavaOlio(FNaytettavaOlio);
}

void TIkkunatMenu::Build(TVakriWindows ActiveForm) {
  // SetMainMenu must have been called first, as the items are owned by and added to FMainMenu.
  FActiveForm = ActiveForm;
  const bool r = VakriIkkunatSallittu(2);
  FSiirryItem = VakriIkkunatUusiItem(FMainMenu, LocText(3743, QStringLiteral("Siirry")));
  const TVirtualKey fkey[] = {VK_F9, VK_F10, VK_F11, VK_F12};
  for (int i = 0; i < 4; ++i) {
    const TVakriWindows laji = VakriIkkunatJarjestys[i];
    // A kind without read rights gets no item at all here, while TUusiMenu makes the item and
    // hides it.
    if (!r && !VakriIkkunatSallittu(VakriIkkunanLajiOikeus(laji))) continue;
    TMenuItem* item = VakriIkkunatUusiItem(FMainMenu, VakriIkkunanLajiNimi(laji), ::ShortCut(fkey[i], {}));
    // The window's own kind stays visible but disabled, since going there would only replace the
    // window by one like it.
    item->SetEnabled(laji != FActiveForm);
    // laji is captured by value, so each item keeps the kind of its own round of the loop.
    item->OnClick = [this, laji](TObject*) { Siirry(laji); };
    FSiirryItem->Add(item);
  }
  FMainMenu->Items()->Add(FSiirryItem);

  FOhjeItem = VakriIkkunatUusiItem(FMainMenu, LocText(5821, QStringLiteral("Ohje")));
  {
    TBitmap ohje, orvex, community;
    for (auto [bmp, nimi] :
         {std::pair{&ohje, "OHJE"}, std::pair{&orvex, "ORVEX"}, std::pair{&community, "COMMUNITY"}}) {
      bmp->LoadFromResourceName(HInstance, QString::fromLatin1(nimi));
      bmp->SetTransparent(true);
    }
    TVakriPalvelut& p = VakriPalvelut();
    const bool paaRuutu = p.PaaRuutuOn();
    // One row per item. A null Kuva marks a separator, whose other fields are not read; Tag must
    // agree with the cases in OhjeClick.
    struct {
      int32_t Teksti;
      const char* Oletus;
      int Tag;
      TBitmap* Kuva;
      bool Palvelu;
    } const webit[] = {{5734, "Orvexin www-sivut", 1, &ohje, paaRuutu},
                       {12288, "Ohjevideot", 2, &ohje, paaRuutu},
                       {0, "-", 0, nullptr, true},
                       {23920, "Orvex Community", 3, &community, paaRuutu},
                       {0, "-", 0, nullptr, true}};
    for (const auto& w : webit) {
      if (!w.Kuva) {
        FOhjeItem->Add(VakriIkkunatViiva(FMainMenu));
        continue;
      }
      TMenuItem* item = VakriIkkunatUusiItem(FMainMenu, LocText(w.Teksti, QString::fromUtf8(w.Oletus)));
      item->SetTag(w.Tag);
      item->Bitmap()->Assign(*w.Kuva);
      item->SetEnabled(w.Palvelu);
      item->OnClick = [this](TObject* Sender) { OhjeClick(Sender); };
      FOhjeItem->Add(item);
    }
    TMenuItem* versio =
        VakriIkkunatUusiItem(FMainMenu, LocText(5675, QStringLiteral("Versiotiedot")) + QStringLiteral("..."));
    versio->Bitmap()->Assign(orvex);
    versio->SetEnabled(paaRuutu);
    // FParent is read at the click, not when the menu is built.
    versio->OnClick = [this](TObject*) { VakriPalvelut().NaytaVersiotiedot(FParent); };
    FOhjeItem->Add(versio);
  }
  FMainMenu->Items()->Add(FOhjeItem);
  // The help menu is built in full either way and only hidden when the extras are off.
  FOhjeItem->SetVisible(VakriPalvelut().HelpExtrasEnabled());
}

void TIkkunatMenu::OhjeClick(TObject* Sender) {
  auto* item = dynamic_cast<TMenuItem*>(Sender);
  if (!item) return;
  TVakriPalvelut& p = VakriPalvelut();
  // Tags come from the table in Build; a tag without a case does nothing.
  switch (item->Tag()) {
    case 1:
      p.OpenHelpPage(FParent);
      break;
    case 2:
      p.OpenHelpVideos();
      break;
    case 3:
      p.OpenCommunityPage();
      break;
    default: break;
  }
}

void TIkkunatMenu::ValinnoilleSopivat() {
  // The selections window shows a class by the carried text (kind 0); a
  // carried student becomes the student's class-qualified caption.
  if (FNaytettavaTyyppi == 4) FNaytettavaTyyppi = 0;
  // Index 0 means no object is carried, so a text left from the window must not be taken for a
  // class.
  if (FNaytettavaOlio == 0) {
    FNaytettavaTxt.clear();
    return;
  }
  // Without a school the student cannot be looked up, and the text stays as it was carried.
  if (!FKoulu) return;
  // Any object other than a student fails the cast and keeps its text and kind.
  if (auto* opp = dynamic_cast<TOppilas*>(FKoulu->FindOlio(FNaytettavaOlio, 0))) {
    FNaytettavaTxt = opp->LkLongCaption();
    FNaytettavaTyyppi = 0;
  }
}

void TIkkunatMenu::Siirry(TVakriWindows Laji) {
  // Must come first: the handler set in Luo fills the Naytettava fields that are used below.
  if (OnBeforeIkkunatChange) OnBeforeIkkunatChange(this);
  TVakriPaaForm* uusi = LuoVakriIkkuna(Laji);
  // If no window was made, the old one stays open, because the closing handler is not reached.
  if (!uusi) return;
  uusi->SetKoulu(FKoulu);
  // Changes the menu's own fields, so it has to run before AnnaNaytettavat copies them to the new
  // window.
  if (Laji == kwValinnat) ValinnoilleSopivat();
  AnnaNaytettavat(uusi, Laji == kwRyhmittely);
  if (FParent) {
    // The unmaximised bounds are set before the state, so a window taking over from a maximised
    // one still has the old size to return to.
    const TRect r = FParent->NormalBounds();
    uusi->SetBounds(r.Left, r.Top, r.Width(), r.Height());
    uusi->SetWindowState(FParent->WindowState());
  }
  uusi->SetTag(VakriIkkunaTag);
  uusi->Show();
  // Comes last because it closes the window that owns this menu; the new window is already on
  // screen by then.
  if (OnAfterIkkunatChange) OnAfterIkkunatChange(this);
}

void TUusiMenu::Build(bool Pienois) {
  const bool r = VakriIkkunatSallittu(2);
  TVakriPalvelut& p = VakriPalvelut();
  // The new items get the same owner as the host item, so SetMenuItem must have been called first.
  TComponent* omistaja = FMenuItem->Owner();
  FUusiItem = VakriIkkunatUusiItem(omistaja, LocText(3742, QStringLiteral("Uusi ikkuna")));

  FMenuItem->Add(VakriIkkunatViiva(omistaja));
  TMenuItem* vaihda = VakriIkkunatUusiItem(omistaja, LocText(9945, QStringLiteral("Vaihda työjärjestystä...")),
                                           ::ShortCut('K', {ssCtrl}));
  vaihda->SetName(QStringLiteral("UusiKou"));
  vaihda->SetEnabled(p.PaaRuutuOn());
  vaihda->OnClick = [this](TObject*) { VaihdaClick(); };
  FMenuItem->Add(vaihda);

  // These names are what UusiClick tells the items apart by. Index 2, for example, gives
  // kwRyhmittely, Ctrl+F11 and "UusiRyh"; the same key without Ctrl is the go-to item.
  const char* nimet[] = {"UusiPer", "UusiVal", "UusiRyh", "UusiSij"};
  const TVirtualKey fkey[] = {VK_F9, VK_F10, VK_F11, VK_F12};
  for (int i = 0; i < 4; ++i) {
    const TVakriWindows laji = VakriIkkunatJarjestys[i];
    TMenuItem* item =
        VakriIkkunatUusiItem(omistaja, VakriIkkunanLajiNimi(laji), ::ShortCut(fkey[i], {ssCtrl}));
    item->SetName(QString::fromLatin1(nimet[i]));
    item->SetVisible(r || VakriIkkunatSallittu(VakriIkkunanLajiOikeus(laji)));
    item->OnClick = [this](TObject* Sender) { UusiClick(Sender); };
    FUusiItem->Add(item);
  }
  if (Pienois) {
    FUusiItem->Add(VakriIkkunatViiva(omistaja));
    FPienoisItem = VakriIkkunatUusiItem(omistaja, LocText(3741, QStringLiteral("Pienoistyöjärjestykset")));
    FPienoisItem->SetName(QStringLiteral("UusiPie"));
    // The strip asks for the same right, 244, as the placement window.
    FPienoisItem->SetVisible(r || VakriIkkunatSallittu(244));
    FPienoisItem->OnClick = [this](TObject* Sender) { UusiClick(Sender); };
    FUusiItem->Add(FPienoisItem);
  }
  // Put in front of whatever the host item already held, while the other commands go after it.
  FMenuItem->Insert(0, FUusiItem);

  FMenuItem->Add(VakriIkkunatViiva(omistaja));
  TMenuItem* varmuus = VakriIkkunatUusiItem(
      omistaja, LocText(2961, QStringLiteral("Ota varmuuskopio")) + QStringLiteral("..."), ::ShortCut('B', {ssCtrl}));
  varmuus->SetVisible(VakriIkkunatSallittu(7));
  varmuus->SetEnabled(p.VarmuuskopioOn());
  varmuus->OnClick = [this](TObject*) { VarmuuskopioClick(); };
  FMenuItem->Add(varmuus);

  FMenuItem->Add(VakriIkkunatViiva(omistaja));
  TMenuItem* sulje = VakriIkkunatUusiItem(omistaja, LocText(4, QStringLiteral("Sulje")));
  sulje->OnClick = [this](TObject*) { SuljeClick(); };
  FMenuItem->Add(sulje);
  TMenuItem* kaikki = VakriIkkunatUusiItem(omistaja, LocText(3740, QStringLiteral("Sulje kaikki ikkunat")));
  kaikki->OnClick = [this](TObject*) { SuljeKaikkiClick(); };
  FMenuItem->Add(kaikki);
}

void TUusiMenu::PienoisJarjEnabled(bool Enabled) {
  // There is no such item when Build was called with Pienois false, or not yet called.
  if (FPienoisItem) FPienoisItem->SetEnabled(Enabled);
}

void TUusiMenu::UusiClick(TObject* Sender) {
  auto* item = dynamic_cast<TMenuItem*>(Sender);
  if (!item) return;
  // A name not listed here opens nothing.
  const QString nimi = item->Name();
  if (nimi == QLatin1String("UusiPer")) {
    UusiIkkuna(kwPerustiedot);
  } else if (nimi == QLatin1String("UusiVal")) {
    UusiIkkuna(kwValinnat);
  } else if (nimi == QLatin1String("UusiRyh")) {
    UusiIkkuna(kwRyhmittely);
  } else if (nimi == QLatin1String("UusiSij")) {
    UusiIkkuna(kwSijoittelu);
  } else if (nimi == QLatin1String("UusiPie")) {
    UusiPienois();
  }
}

void TUusiMenu::UusiIkkuna(TVakriWindows Laji) {
  if (OnBeforeIkkunatNew) OnBeforeIkkunatNew(this);
  TVakriPaaForm* uusi = LuoVakriIkkuna(Laji);
  if (!uusi) return;
  uusi->SetKoulu(FKoulu);
  // The carried object goes to placement windows too, unlike in Siirry, and the text and kind are
  // passed unadjusted even to a selections window.
  AnnaNaytettavat(uusi, Laji == kwSijoittelu || Laji == kwRyhmittely);
  uusi->SetTag(VakriIkkunaTag);
  if (FParent) {
    // Shifted right and down by the same amount so that the title bar of the old window stays in
    // sight; with a caption height of 23 the shift is 26 pixels.
    const int d = WindowCascadeOffset(false);
    uusi->SetBounds(FParent->Left() + d, FParent->Top() + d, FParent->Width(), FParent->Height());
  }
  uusi->Show();
}

void TUusiMenu::UusiPienois() {
  if (OnBeforeIkkunatNew) OnBeforeIkkunatNew(this);
  // The strip is opened by the services, which get the school and the callback but none of the
  // Naytettava values.
  VakriPalvelut().AvaaPienois(FKoulu, OnAvaaPienoisJarj);
}

void TUusiMenu::VaihdaClick() {
  VakriPalvelut().KysyVaihdaTyojarjestys(FParent, FKoulu);
}

void TUusiMenu::VarmuuskopioClick() {
  // The right is asked again at the click, since Build only used it to hide the item.
  if (!VakriIkkunatSallittu(7)) return;
  VakriPalvelut().OtaVarmuuskopio(FParent, FKoulu);
}

void TUusiMenu::SuljeClick() {
  // Release rather than delete, because this handler runs from a menu of the very window being
  // freed.
  if (FParent) FParent->Release();
}

void TUusiMenu::SuljeKaikkiClick() {
  std::vector<TVakriPaaForm*> ikkunat = VakriIkkunatTyoIkkunat();
  // A single open window is closed without a question; from two up, any answer but yes leaves them
  // all open.
  if (ikkunat.size() > 1 &&
      Application->MessageBox(
          LocText(3739, QStringLiteral("Haluatko varmasti sulkea kaikki avoimet Vakri ikkunat?")),
          LocText(3738, QStringLiteral("Suljetaanko?")), MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  // Closing frees through Release, so the hosting window, whose menu runs
  // this, goes only after the handler has returned.
  for (TVakriPaaForm* f : ikkunat) {
    f->Close();
    if (f == FParent) {
      f->Release();
    } else if (Screen->HasForm(f)) {
      // Close may already have destroyed the window, so the pointer is first looked up in the
      // screen's list and deleted only while it is still there.
      delete f;
    }
  }
}

TIkkunatMenu* CreateIkkunatMenu(TMainMenu* MainMenu, TForm* Parent, TVakriKoulu* Koulu, TVakriWindows ActiveForm) {
  // The caller owns the returned menu object. Its setters run before Build, which needs them, and
  // the parent is told of the change once the items are in place.
  auto* menu = new TIkkunatMenu;
  menu->SetMainMenu(MainMenu);
  menu->SetParent(Parent);
  menu->SetKoulu(Koulu);
  menu->Build(ActiveForm);
  if (Parent) Parent->MenuChanged();
  return menu;
}

TUusiMenu* CreateUusiMenu(TMenuItem* MenuItem, TForm* Parent, TVakriKoulu* Koulu, bool Pienois) {
  auto* menu = new TUusiMenu;
  menu->SetMenuItem(MenuItem);
  menu->SetParent(Parent);
  menu->SetKoulu(Koulu);
  menu->Build(Pienois);
  if (Parent) Parent->MenuChanged();
  return menu;
}

TVakriIkkunanValikot::TVakriIkkunanValikot() = default;
TVakriIkkunanValikot::~TVakriIkkunanValikot() = default;

void TVakriIkkunanValikot::Luo(TVakriPaaForm* Ikkuna, TMainMenu* Menu, TMenuItem* Isanta, TVakriWindows Laji,
                               bool Pienois) {
  // Luo is called on every show, and a second build would add all the items again.
  if (Ikkunat) return;
  // Both menus take the school the window has at this moment, so SetKoulu belongs before the first
  // show.
  Ikkunat.reset(CreateIkkunatMenu(Menu, Ikkuna, Ikkuna->Koulu(), Laji));
  Uusi.reset(CreateUusiMenu(Isanta, Ikkuna, Ikkuna->Koulu(), Pienois));
  // The window is captured as a plain pointer, so the menus must not outlive it; TVakriIkkuna
  // ensures this by holding them as a member.
  TNotifyEvent kerro = [Ikkuna](TObject* Sender) {
    if (auto* menu = dynamic_cast<TVakriMainMenu*>(Sender))
      menu->SetNaytettava(Ikkuna->NaytettavaTyyppi(), Ikkuna->NaytettavaTxt(), Ikkuna->NaytettavaJakso(),
                          Ikkuna->NaytettavaOlio());
  };
  Ikkunat->OnBeforeIkkunatChange = kerro;
  Uusi->OnBeforeIkkunatNew = kerro;
  Ikkunat->OnAfterIkkunatChange = [Ikkuna](TObject*) { Ikkuna->Close(); };
  // With no strip open EtsiMini has nothing to give, and a null Form makes the call return at
  // once.
  KeepWindowsAboveForm(VakriPalvelut().EtsiMini(), Ikkuna);
}

TVakriIkkuna::TVakriIkkuna(TComponent* AOwner, TVakriWindows Laji, bool Pienois)
    : TVakriPaaForm(AOwner), FLaji(Laji), FPienois(Pienois) {
  SetBounds(0, 0, 1000, 700);
  FMainMenu = new TMainMenu(this);
  FIkkunaItem = new TMenuItem(this);
  // Called from the constructor, this uses TVakriIkkuna's own name even if a derived class
  // overrides IkkunanNimi.
  FIkkunaItem->SetCaption(IkkunanNimi());
  FMainMenu->Items()->Add(FIkkunaItem);
  SetMenu(FMainMenu);
  // Luo acts on the first show only, Naytetaan runs on each. A derived class that assigns OnShow
  // itself loses both.
  OnShow = [this](TObject*) {
    FValikot.Luo(this, FMainMenu, FIkkunaItem, FLaji, FPienois);
    Naytetaan();
  };
  // Closing frees the window, so no pointer to it may be used afterwards.
  OnClose = [](TObject*, TCloseAction& Action) { Action = caFree; };
}

TVakriIkkuna::~TVakriIkkuna() = default;

QString TVakriIkkuna::IkkunanNimi() const { return VakriIkkunanLajiNimi(FLaji); }

namespace {
int& NimiPaneelinLeveysArvo() {
  // Zero stands for not yet set, which puts off the scaling until the width is first asked for.
  static int leveys = 0;
  return leveys;
}
}  // namespace

int NimiPaneelinLeveys() {
  int& l = NimiPaneelinLeveysArvo();
  // Setting a width of zero or less therefore brings the default back at the next read.
  if (l <= 0) l = ScaleByDpi(250);
  return l;
}

void SetNimiPaneelinLeveys(int Value) { NimiPaneelinLeveysArvo() = Value; }

// ---------------------------------------------------------------------------
// Creating and opening windows (through the installed factory)

TVakriPaaForm* LuoVakriIkkuna(TVakriWindows Laji) {
  return Laji != kwTyhja ? VakriPalvelut().LuoIkkuna(Laji) : nullptr;
}

TMiniForm* LuoMiniForm() { return VakriPalvelut().LuoMini(); }

TVakriWindows VakriIkkunanLaji(const TCustomForm* Form) {
  return Form ? VakriPalvelut().IkkunanLaji(Form) : kwTyhja;
}

// A replacing window takes the old one's place exactly, so it gets no offset.
int WindowCascadeOffset(bool Korvaa) { return Korvaa ? 0 : Screen->CaptionHeight() + 3; }

TVakriBaseClass* EnsimmainenResurssi(TObject* PalkkiTaiKetju) {
  if (auto* ketju = dynamic_cast<TPalkkiKetju*>(PalkkiTaiKetju)) {
    // An object the chain is arranged under wins over the resources of its bars.
    if (ketju->JarjLkm() > 0 && ketju->JarjKohde()) return ketju->JarjKohde();
    TPalkki* alku = ketju->SijPalkki();
    // A virtual placement has its resources on the bar it links to, so the walk starts there.
    if (alku && alku->IsVirtSijoitus()) alku = alku->VirtualLink;
    return VakriIkkunatKetjunResurssi(alku);
  }
  auto* palkki = dynamic_cast<TPalkki*>(PalkkiTaiKetju);
  if (!palkki) return nullptr;
  // A real bar answers for itself alone, without looking along its chain; a virtual one walks the
  // chain of its link.
  if (!palkki->IsVirtSijoitus()) return VakriIkkunatPalkinResurssi(palkki);
  return VakriIkkunatKetjunResurssi(palkki->VirtualLink);
}

void AvaaSijoittelu(TForm*& Ikkuna, TVakriKoulu* Koulu, TJakso* Jakso, TVakriBaseClass* Olio, TObject* Palkki,
                    bool Korvaa) {
  // Ikkuna is passed on by reference, here and in the functions below, so the services can put a
  // new window in the caller's variable.
  VakriPalvelut().AvaaSijoittelu(Ikkuna, Koulu, Jakso, Olio, Palkki, Korvaa);
}

void AvaaRyhmittely(TForm*& Ikkuna, TVakriKoulu* Koulu, TVakriBaseClass* Jakso, TVakriBaseClass* Olio,
                    TObject* Palkki, bool Korvaa) {
  VakriPalvelut().AvaaRyhmittely(Ikkuna, Koulu, Jakso, Olio, Palkki, Korvaa);
}

void AvaaPerustietoForm(TForm*& Ikkuna, TVakriKoulu* Koulu, bool Korvaa) {
  VakriPalvelut().AvaaPerustiedot(Ikkuna, Koulu, Korvaa);
}

void AvaaValForm(TForm*& Ikkuna, TVakriKoulu* Koulu, bool Korvaa) {
  VakriPalvelut().AvaaValinnat(Ikkuna, Koulu, Korvaa);
}

void AvaaMiniForm(TForm*& Ikkuna, TVakriKoulu* Koulu, TJakso* Jakso, bool Korvaa) {
  VakriPalvelut().AvaaMini(Ikkuna, Koulu, Jakso, Korvaa);
}

// ---------------------------------------------------------------------------
// Window routines

void KeepWindowsAboveForm(TForm* Form, TForm* W) {
  if (!Form) return;
  std::vector<TForm*> ikkunat;
  if (W) {
    ikkunat.push_back(W);
  } else {
    for (TVakriPaaForm* f : VakriIkkunatTyoIkkunat()) ikkunat.push_back(f);
  }
  // Windows on another monitor are left where they are.
  const int naytto = Screen->MonitorFromWindow(Form).MonitorNum;
  for (TForm* w : ikkunat) {
    if (w == Form || w->WindowState() == wsMaximized) continue;
    if (Screen->MonitorFromWindow(w).MonitorNum != naytto) continue;
    // Only a window lying wholly within Form's width is moved; one reaching past either side
    // stays.
    if (w->Left() < Form->Left() || w->Left() + w->Width() > Form->Left() + Form->Width()) continue;
    const int ylitys = w->Top() + w->Height() - Form->Top();
    if (ylitys <= 0) continue;
    // With Form's top at 800, a window at 100 of height 750 overlaps by 50 and moves to 50. One at
    // 30 of height 820 would land at -20, so it goes to 0 and shrinks to 800; both then end at
    // Form's top.
    const int ylin = w->Top() - ylitys;
    if (ylin >= 0) {
      w->SetTop(ylin);
    } else {
      w->SetBounds(w->Left(), 0, w->Width(), w->Height() + ylin);
    }
  }
}

void RepaintAllForms() {
  TScreen* screen = TScreen::Current();
  if (!screen) return;
  for (int i = 0; i < screen->FormCount(); ++i) screen->Forms(i)->Repaint();
}

void SetKouluAllWindows(TVakriKoulu* Koulu) {
  // A null school is ignored, so this cannot be used to detach the windows from their school.
  if (!Koulu) return;
  for (TVakriPaaForm* f : VakriIkkunatKaikki()) f->SetKoulu(Koulu);
}
