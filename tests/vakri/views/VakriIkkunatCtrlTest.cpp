/*
 * Drives the timetabling windows through their real menus: a test opens a window from the factory
 * on a prepared school, clicks items or sends keys, and then looks up what the application object
 * now holds. The current user, the session object and the menu services are global, so the fixture
 * installs them before a test and puts them back afterwards, and a test that swaps one changes
 * what later clicks see. Windows closed or replaced from a menu are looked up after the message
 * queue has run, because a pointer to such a window may no longer be valid. Questions and error
 * dialogs are answered by scripts set up before the click that raises them.
 */
#include "vakri/views/VakriIkkunatCtrl.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QMenu>
#include <QRect>
#include <QWidget>
#include <set>

#include "mainscreen/UusiPaaRuutu.h"
#include "platform/ComCtrls.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "support/TestSupport.h"
#include "vakri/basedata/VakriPerustiedotForm.h"
#include "vakri/engines/KetjuKoulu.h"
#include "vakri/mainwin/VakriIkkunaTehdas.h"
#include "vakri/model/SijoitusKoulu.h"
#include "vakri/model/VakriUser.h"
#include "vakri/placement/MiniForm.h"
#include "vakri/placement/VakriSijoitteluCtrl.h"
#include "vakri/placement/VakriSijoitteluForm.h"
#include "vakri/selections/VakriValintaForm.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/trays/VakriRyhmittelyForm.h"
#include "vakri/trays/VakriToistokaavaTarkistusDlg.h"
#include "vakri/editor/VakriEditoriForm.h"

namespace {

// Takes a fresh snapshot in the application's component order, so a later window comes after an
// earlier one of its kind. The dynamic_cast also matches derived classes: asking for TVakriPaaForm
// counts the mini strip along with the full windows. Pointers kept from an earlier call may dangle
// once a window has closed.
template <class T>
std::vector<T*> Ikkunat() {
  std::vector<T*> r;
  for (int i = 0; i < Application->ComponentCount(); ++i)
    if (auto* f = dynamic_cast<T*>(Application->Components(i))) r.push_back(f);
  return r;
}

// Separators come out as "-". A hidden item is left out while its separators stay, so two "-" in a
// row in an expected list mean that something between them is hidden.
QStringList Kuvatekstit(const TMenuItem* Item, bool VainNakyvat = true) {
  QStringList r;
  for (int i = 0; i < Item->Count(); ++i)
    if (!VainNakyvat || Item->Items(i)->Visible()) r << Item->Items(i)->Caption();
  return r;
}

// The menus' services of a program with a main screen, recorded.
class TValikkoPalvelut final : public TVakriIkkunaPalvelut {
 public:
  // Filled in call order, so one list comparison checks which services ran, how often and in what
  // sequence.
  QStringList Kutsut;
  // May stay empty: KysyVaihdaTyojarjestys tests it first, as calling an empty std::function would
  // throw.
  std::function<void(TForm*, TVakriKoulu*)> Vaihda;
  bool PaaRuutuOn() override { return true; }
  void KysyVaihdaTyojarjestys(TForm* f, TVakriKoulu* k) override {
    if (Vaihda) Vaihda(f, k);
  }
  void OtaVarmuuskopio(TForm*, TVakriKoulu*) override { Kutsut << QStringLiteral("varmuuskopio"); }
  void NaytaVersiotiedot(TForm*) override { Kutsut << QStringLiteral("versio"); }
  void OpenHelpPage(TForm*) override { Kutsut << QStringLiteral("sivu"); }
  void OpenHelpVideos() override { Kutsut << QStringLiteral("videot"); }
  void OpenCommunityPage() override { Kutsut << QStringLiteral("community"); }
  bool HelpExtrasEnabled() override { return true; }
};

class VakriIkkunatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The main screen stand-in, so that no timetabling window is the main form.
    Application->CreateForm([](TComponent* o) { return new TForm(o); });
    // The version the captions show comes with the session's settings.
    FTalk.Settings().VakriVersionText = QStringLiteral("4.65.2.1");
    FVanhaTalk = SetVakriTalk(&FTalk);
    Oikeudet({2, 7});
  }
  // The application is reset first, while the user, the session object and the school are still in
  // place for windows that are going away. The school is a fixture member and is destroyed after
  // this has run.
  void TearDown() override {
    Application.Reset();
    SetVakriUser(nullptr);
    SetVakriTalk(FVanhaTalk);
  }
  TVakriKoulutManagerClient FTalk;
  TVakriKoulutManagerClient* FVanhaTalk = nullptr;
  TVakriIkkunaPalvelut FPalvelut;
  // Holds a reference to FPalvelut, so it must be declared after it: members are built in
  // declaration order and destroyed in reverse. A test may open a scope of its own on top of this
  // one.
  TVakriPalvelutScope FPalvelutScope{FPalvelut};

  // Replaces the current user as a whole, so rights given earlier do not add up with the new ones.
  // The callback keeps its own copy of the set, since the user outlives this call.
  static void Oikeudet(std::set<int32_t> Sallitut) {
    auto user = std::make_unique<TVakriUser>();
    user->SetOnVakriSallittu([Sallitut](int32_t Id) { return Sallitut.count(Id) > 0; });
    SetVakriUser(std::move(user));
  }

  // T must be the class the factory makes for Laji, because the static_cast checks nothing. R
  // holds edges and not sizes: the default of 40, 50, 840, 650 is a window of 800 x 600. The
  // school is set before Show, so the window has it when it starts.
  template <class T>
  T* Avaa(TVakriWindows Laji, TRect R = TRect(40, 50, 840, 650)) {
    auto* f = static_cast<T*>(LuoVakriIkkuna(Laji));
    // The placement window opens maximised on a small screen.
    f->SetWindowState(wsNormal);
    f->SetKoulu(S.K);
    f->SetTag(VakriIkkunaTag);
    f->SetBounds(R.Left, R.Top, R.Width(), R.Height());
    f->Show();
    return f;
  }

  SijoitusKoulu S;
};

// The caption is built from the school's description, the version number and the mode. A number is
// joined with a dot, so "Lukio 2025" with "3" gives "Lukio 2025.3"; an empty number adds no dot,
// and a draft gets a suffix.
TEST_F(VakriIkkunatTest, TitleShowsKindVersionAndFile) {
  struct {
    QString Kuvaus, Numero;
    TVakriFileVersionMode Moodi;
    QString Odotettu;
  } const tapaukset[] = {
      {QStringLiteral("Lukio 2025"), QString(), vmActive, QStringLiteral("Sijoittelu Orvex Vakri 4.65.2 / Lukio 2025")},
      {QStringLiteral("Lukio 2025"), QStringLiteral("3"), vmActive,
       QStringLiteral("Sijoittelu Orvex Vakri 4.65.2 / Lukio 2025.3")},
      {QStringLiteral("Lukio 2025"), QStringLiteral("4"), vmDraft,
       QStringLiteral("Sijoittelu Orvex Vakri 4.65.2 / Lukio 2025.4  -  luonnos")},
  };
  auto* sij = static_cast<TSijForm*>(LuoVakriIkkuna(kwSijoittelu));
  // With no school the caption keeps its fixed part and ends after the slash.
  sij->SetKoulu(nullptr);
  EXPECT_EQ(sij->Caption(), QStringLiteral("Sijoittelu Orvex Vakri 4.65.2 / "));
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Odotettu.toStdString());
    S.K->SetKuvaus(t.Kuvaus);
    TVakriFileVersion v;
    v.Number = t.Numero;
    v.Mode = t.Moodi;
    S.K->SetVersion(v);
    // The window may already hold this very school from the previous case. Setting the same
    // pointer again must still rebuild the caption, since the description and version have changed
    // behind it.
    sij->SetKoulu(S.K);
    EXPECT_EQ(sij->Caption(), t.Odotettu);
    EXPECT_EQ(sij->Koulu(), S.K);
  }

  // The mini strip keeps its own caption; every window follows a new file name.
  TMiniForm* mini = LuoMiniForm();
  // Read before the school is handed out, to be compared with the caption afterwards.
  const QString oma = mini->Caption();
  auto* ryh = static_cast<TRyhForm*>(LuoVakriIkkuna(kwRyhmittely));
  S.K->SetKuvaus(QStringLiteral("Uusi nimi"));
  S.K->SetVersion(TVakriFileVersion());
  SetKouluAllWindows(S.K);
  EXPECT_EQ(mini->Caption(), oma);
  EXPECT_EQ(mini->Koulu(), S.K);
  EXPECT_EQ(ryh->Caption(), QStringLiteral("Ryhmittely Orvex Vakri 4.65.2 / Uusi nimi"));
  EXPECT_EQ(sij->Caption(), QStringLiteral("Sijoittelu Orvex Vakri 4.65.2 / Uusi nimi"));
  // Null is no way to detach the windows: they keep the school they had.
  SetKouluAllWindows(nullptr);
  EXPECT_EQ(ryh->Koulu(), S.K);
}

// Right 2 alone offers the four kinds, while 241 with 244 and 242 with 243 offer two each. The
// window's own kind stays in the go-to menu but is disabled. The new-window menu leaves its own
// kind enabled, as a second window of it may be opened.
TEST_F(VakriIkkunatTest, GoToMenuFollowsRightsAndHostKind) {
  struct {
    std::set<int32_t> Oikeudet;
    TVakriWindows Laji;
    QStringList Siirry;
    QString Pois;  // disabled item
    QStringList Uudet;
  } const tapaukset[] = {
      {{2}, kwSijoittelu, {"Perustiedot", "Valinnat", "Ryhmittely", "Sijoittelu"}, "Sijoittelu",
       {"Perustiedot", "Valinnat", "Ryhmittely", "Sijoittelu", "-", "Pienoistyöjärjestykset"}},
      {{241, 244}, kwPerustiedot, {"Perustiedot", "Sijoittelu"}, "Perustiedot", {"Perustiedot", "Sijoittelu"}},
      {{242, 243}, kwRyhmittely, {"Valinnat", "Ryhmittely"}, "Ryhmittely", {"Valinnat", "Ryhmittely"}},
      {{}, kwValinnat, {}, QString(), {}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Siirry.join(',').toStdString());
    Oikeudet(t.Oikeudet);
    TVakriPaaForm* f = LuoVakriIkkuna(t.Laji);
    f->SetKoulu(S.K);
    f->Show();
    TMainMenu* menu = f->Menu();
    ASSERT_NE(menu, nullptr);
    // The base-data, grouping and placement windows have their own menus
    // beside the window's item.
    ASSERT_EQ(menu->Items()->Count(),
              t.Laji == kwPerustiedot || t.Laji == kwRyhmittely || t.Laji == kwValinnat || t.Laji == kwSijoittelu ? 8 : 3);
    TMenuItem* siirry = menu->Items()->Find(QStringLiteral("Siirry"));
    ASSERT_NE(siirry, nullptr);
    EXPECT_EQ(siirry->Caption(), QStringLiteral("Siirry"));
    EXPECT_EQ(Kuvatekstit(siirry), t.Siirry);
    // With no rights the menu has no items and this loop does nothing, so the empty Pois of that
    // case is never compared.
    for (int i = 0; i < siirry->Count(); ++i)
      EXPECT_EQ(siirry->Items(i)->Enabled(), siirry->Items(i)->Caption() != t.Pois);
    // Reached by position: the new-window submenu is the first item of the window's first menu.
    TMenuItem* uusi = menu->Items()->Items(0)->Items(0);
    EXPECT_EQ(uusi->Caption(), QStringLiteral("Uusi ikkuna"));
    QStringList uudet = Kuvatekstit(uusi);
    // A separator divides the window kinds from the mini strip item, so it is compared just where
    // that item is expected. Elsewhere it is dropped from the actual list. The isEmpty test comes
    // first because last() needs a non-empty list.
    if (t.Uudet.isEmpty() || t.Uudet.last() != QStringLiteral("Pienoistyöjärjestykset")) uudet.removeAll("-");
    if (t.Laji == kwSijoittelu) {
      EXPECT_EQ(uudet, t.Uudet);
    } else {
      // removeAll returns how many entries it removed, so 0 proves that the mini strip item is not
      // visible here.
      EXPECT_EQ(uudet.removeAll(QStringLiteral("Pienoistyöjärjestykset")), 0);
      EXPECT_EQ(uudet, t.Uudet);
    }
    // Frees the window and its menu before the next case sets other rights.
    delete f;
  }
}

// The same four function keys serve both menus: plain F9 to F12 replace the window, and with Ctrl
// they open another one beside it.
TEST_F(VakriIkkunatTest, GoToShortcutsAndNewWindowLayout) {
  auto* sij = Avaa<TSijForm>(kwSijoittelu);
  TMenuItem* siirry = sij->IkkunatMenu()->SiirryItem();
  const TShortCut fkeys[] = {ShortCut(VK_F9, {}), ShortCut(VK_F10, {}), ShortCut(VK_F11, {}), ShortCut(VK_F12, {})};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(siirry->Items(i)->ShortCut(), fkeys[i]);

  TMenuItem* isanta = sij->IkkunaItem();
  EXPECT_EQ(Kuvatekstit(isanta), QStringList({"Uusi ikkuna", "-", "Vaihda työjärjestystä...", "-",
                                             "Ota varmuuskopio...", "-", "Sulje", "Sulje kaikki ikkunat"}));
  EXPECT_EQ(isanta->Items(2)->Name(), QStringLiteral("UusiKou"));
  EXPECT_EQ(isanta->Items(2)->ShortCut(), ShortCut('K', {ssCtrl}));
  EXPECT_EQ(isanta->Items(4)->ShortCut(), ShortCut('B', {ssCtrl}));
  TMenuItem* uusi = isanta->Items(0);
  const char* nimet[] = {"UusiPer", "UusiVal", "UusiRyh", "UusiSij"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(uusi->Items(i)->Name(), QString::fromLatin1(nimet[i]));
    // Relies on the key codes of F9 to F12 being consecutive.
    EXPECT_EQ(uusi->Items(i)->ShortCut(), ShortCut(VK_F9 + i, {ssCtrl}));
  }
  // Index 5, because the four window kinds take 0 to 3 and the separator takes 4.
  EXPECT_EQ(sij->UusiMenu()->PienoisItem(), uusi->Items(5));
  sij->UusiMenu()->PienoisJarjEnabled(false);
  EXPECT_FALSE(uusi->Items(5)->Enabled());

  // Without right 7 the backup item is hidden; the other windows have no mini item.
  Oikeudet({2});
  // Opened after the rights were cut. The hidden backup item shows as two separators in a row in
  // the expected list.
  auto* ryh = Avaa<TRyhForm>(kwRyhmittely);
  EXPECT_EQ(Kuvatekstit(ryh->IkkunaItem()),
            QStringList(
                {"Uusi ikkuna", "-", "Vaihda työjärjestystä...", "-", "-", "Sulje", "Sulje kaikki ikkunat"}));
  EXPECT_EQ(ryh->UusiMenu()->PienoisItem(), nullptr);
  EXPECT_EQ(ryh->UusiMenu()->UusiItem()->Count(), 4);

  // The keys work through the window's menu.
  EXPECT_TRUE(ryh->IsShortCut(VK_F9, {ssCtrl}));
  // Ctrl+F9 opens the base-data window beside this one, so ryh is still there to take the next
  // key.
  EXPECT_EQ(Ikkunat<TPerustietoForm>().size(), 1u);
  // Plain F10 replaces the hosting window, so ryh must not be used after the messages have been
  // processed.
  EXPECT_TRUE(ryh->IsShortCut(VK_F10, {}));
  Application->ProcessMessages();
  EXPECT_EQ(Ikkunat<TValForm>().size(), 1u);
  EXPECT_TRUE(Ikkunat<TRyhForm>().empty());
}

// Going to another kind swaps the window but keeps the school, the tag, the place and the
// maximised state. The edges 100, 120, 900, 620 must come back as 800 x 500 at 100, 120.
TEST_F(VakriIkkunatTest, GoToReplacesWindowWithRestoredBoundsAndState) {
  auto* sij = Avaa<TSijForm>(kwSijoittelu, TRect(100, 120, 900, 620));
  // The placement window carries what it shows.
  sij->VaihdaJakso(S.J1);
  // Room H1 is what should travel. It turns up in the grouping window as kind 2 in the type
  // chooser and "H1" in the name field.
  sij->OpenFromMini(S.Huone[1]);
  ASSERT_EQ(sij->NimiCombo->Text(), QStringLiteral("H1"));
  sij->SetWindowState(wsMaximized);
  Application->ProcessMessages();

  sij->IkkunatMenu()->SiirryItem()->Items(2)->Click();  // Ryhmittely
  Application->ProcessMessages();
  EXPECT_TRUE(Ikkunat<TSijForm>().empty());
  ASSERT_EQ(Ikkunat<TRyhForm>().size(), 1u);
  TRyhForm* ryh = Ikkunat<TRyhForm>()[0];
  EXPECT_EQ(ryh->Tag(), VakriIkkunaTag);
  EXPECT_EQ(ryh->Koulu(), S.K);
  EXPECT_TRUE(ryh->Visible());
  EXPECT_EQ(ryh->WindowState(), wsMaximized);
  // The window is maximised, so its current size says nothing about what was handed on. The normal
  // bounds are those it would return to when restored.
  const TRect r = ryh->NormalBounds();
  EXPECT_EQ(r.Left, 100);
  EXPECT_EQ(r.Top, 120);
  EXPECT_EQ(r.Width(), 800);
  EXPECT_EQ(r.Height(), 500);
  // The grouping window takes what it was given to show when it starts.
  EXPECT_EQ(ryh->LajiCombo->ItemIndex(), 2);
  EXPECT_EQ(ryh->NimiCombo->Text(), QStringLiteral("H1"));
  EXPECT_EQ(ryh->Jakso(), S.J1);

  // Only the grouping window gets the object.
  ryh->IkkunatMenu()->SiirryItem()->Items(0)->Click();  // Perustiedot
  Application->ProcessMessages();
  ASSERT_EQ(Ikkunat<TPerustietoForm>().size(), 1u);
  EXPECT_TRUE(Ikkunat<TRyhForm>().empty());
  EXPECT_EQ(Ikkunat<TPerustietoForm>()[0]->NaytettavaOlio(), 0u);
  // The caption travels on although the object index arrives as 0.
  EXPECT_EQ(Ikkunat<TPerustietoForm>()[0]->NaytettavaTxt(), QStringLiteral("H1"));
}

// The selections window works on classes, so what the placement window shows is adapted on the
// way. A student is turned into kind 0 with the text of the student's class, a teacher stays kind
// 1, and kind 4 without an object carries no text.
TEST_F(VakriIkkunatTest, GoToSelectionsAdjustsWhatItCarries) {
  // The school lists its students by base class, while LkLongCaption needs the student type.
  auto* opp = dynamic_cast<TOppilas*>(S.Opp[3]);
  ASSERT_NE(opp, nullptr);
  struct {
    int32_t Tyyppi;
    TVakriBaseClass* Olio;
    QString Teksti;
    int32_t OdTyyppi;
    QString OdTeksti;
  } const tapaukset[] = {
      {4, nullptr, QStringLiteral("MUU"), 0, QString()},
      {5, opp, QStringLiteral("S03"), 0, opp->LkLongCaption()},
      {1, S.Ope[0], QStringLiteral("OPE0"), 1, QStringLiteral("OPE0")},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Tyyppi);
    auto* sij = Avaa<TSijForm>(kwSijoittelu);
    // The placement window carries what it shows.
    if (t.Olio) {
      sij->OpenFromMini(t.Olio);
    } else {
      sij->LajiCombo->SetItemIndex(t.Tyyppi);
      // The handler is called by hand after the index is set in code, so that the window goes
      // through the same step as when a user picks the kind.
      sij->LajiComboClick(nullptr);
    }
    ASSERT_EQ(sij->LajiCombo->ItemIndex(), t.Tyyppi);
    sij->IkkunatMenu()->SiirryItem()->Items(1)->Click();  // Valinnat
    Application->ProcessMessages();
    ASSERT_EQ(Ikkunat<TValForm>().size(), 1u);
    TValForm* val = Ikkunat<TValForm>()[0];
    // The selections window takes a carried text of kind 0 into its name
    // field and starts on the first class otherwise; the hand-over is used up.
    const QString ensimmainen =
        S.K->Luokat()->Count() > 0 ? VakriOlioAs<TVakriBaseClass>(S.K->Luokat(), 0)->Caption() : QString();
    // Only the student case has kind 0 with a text, so it alone expects a carried name. The
    // teacher's kind 1 and the empty text of kind 4 both fall back to the first class, or to an
    // empty string if the school has none.
    EXPECT_EQ(val->NimiCombo->Text(), t.OdTyyppi == 0 && !t.OdTeksti.isEmpty() ? t.OdTeksti : ensimmainen);
    EXPECT_TRUE(val->NaytettavaTxt().isEmpty());
    EXPECT_EQ(val->NaytettavaOlio(), 0u);
    // The next case expects exactly one selections window again.
    delete val;
  }
}

// A new window keeps the size of the one it was opened from and is shifted by the cascade offset
// d. From 50, 60, 750, 460 it must be 700 x 400 at 50 + d, 60 + d.
TEST_F(VakriIkkunatTest, NewWindowOpensBesideWithSameSize) {
  auto* per = Avaa<TPerustietoForm>(kwPerustiedot, TRect(50, 60, 750, 460));
  // What to show is written straight into the hand-over fields, as kind, caption and object index,
  // so the three targets start from the same known values.
  per->SetNaytettavaTyyppi(1);
  per->SetNaytettavaTxt(QStringLiteral("OPE1"));
  per->SetNaytettavaOlio(OlioIdx(S.Ope[1]));
  const int d = WindowCascadeOffset(false);
  EXPECT_EQ(d, Screen->CaptionHeight() + 3);
  // A replacing window takes the old one's place, so its offset is zero.
  EXPECT_EQ(WindowCascadeOffset(true), 0);

  struct {
    int Kohta;
    TVakriWindows Laji;
    bool Olio;
  } const tapaukset[] = {{3, kwSijoittelu, true}, {2, kwRyhmittely, true}, {1, kwValinnat, false}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Kohta);
    // The clicks come from the same base-data window each time, so the offset does not add up from
    // case to case.
    per->UusiMenu()->UusiItem()->Items(t.Kohta)->Click();
    TVakriPaaForm* uusi = nullptr;
    // Windows of earlier cases are still open, so the new one is picked out by its kind.
    for (TVakriPaaForm* f : Ikkunat<TVakriPaaForm>())
      if (VakriIkkunanLaji(f) == t.Laji) uusi = f;
    ASSERT_NE(uusi, nullptr);
    EXPECT_TRUE(uusi->Visible());
    EXPECT_EQ(uusi->Tag(), VakriIkkunaTag);
    EXPECT_EQ(uusi->Koulu(), S.K);
    EXPECT_EQ(uusi->Left(), 50 + d);
    EXPECT_EQ(uusi->Top(), 60 + d);
    EXPECT_EQ(uusi->Width(), 700);
    EXPECT_EQ(uusi->Height(), 400);
    if (auto* ryh = dynamic_cast<TRyhForm*>(uusi)) {
      // The grouping window takes them when it starts.
      EXPECT_EQ(ryh->NimiCombo->Text(), QStringLiteral("OPE1"));
      EXPECT_EQ(ryh->LajiCombo->ItemIndex(), 1);
    } else {
      // The placement window takes the caption in at its first show and
      // shows that object.
      if (t.Laji == kwSijoittelu) {
        EXPECT_EQ(uusi->NaytettavaTxt(), QString());
        EXPECT_EQ(static_cast<TSijForm*>(uusi)->Sijoittelu()->Naytettava(), S.Ope[1]);
      } else if (t.Laji == kwValinnat) {
        // The selections window uses up what it was handed when it starts.
        EXPECT_EQ(uusi->NaytettavaTxt(), QString());
      } else {
        EXPECT_EQ(uusi->NaytettavaTxt(), QStringLiteral("OPE1"));
      }
      // The object index stays readable in the placement window after its first show, though the
      // caption has been used up. The selections window is left with 0.
      EXPECT_EQ(uusi->NaytettavaOlio(), t.Olio ? OlioIdx(S.Ope[1]) : 0u);
    }
  }
  Application->ProcessMessages();
  EXPECT_EQ(Ikkunat<TPerustietoForm>().size(), 1u);
}

// Closing the rest asks first when several windows are open. Answering no leaves them as they are,
// and answering yes closes the full windows but spares the mini strip.
TEST_F(VakriIkkunatTest, CloseAndCloseAll) {
  // Only the hosting window: closed without a question.
  auto* sij = Avaa<TSijForm>(kwSijoittelu);
  // Index 7 is the item that closes all windows. With one window open there is nothing to ask
  // about, so no script is set up.
  sij->IkkunaItem()->Items(7)->Click();
  Application->ProcessMessages();
  EXPECT_TRUE(Ikkunat<TVakriPaaForm>().empty());

  auto* per = Avaa<TPerustietoForm>(kwPerustiedot);
  Avaa<TRyhForm>(kwRyhmittely);
  Avaa<TValForm>(kwValinnat);
  TMiniForm* mini = LuoMiniForm();
  mini->Show();
  {
    // The script lives in its own block and is set up before the click, because the question comes
    // up during the click. The expected text here is the body of the message; the title is checked
    // separately below.
    TInteractionScript script;
    script.ExpectMessage(QStringLiteral("Haluatko varmasti sulkea kaikki avoimet Vakri ikkunat?"), IDNO);
    per->IkkunaItem()->Find(QStringLiteral("Sulje kaikki ikkunat"))->Click();
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    EXPECT_EQ(script.LastMessage().Caption, QStringLiteral("Suljetaanko?"));
  }
  Application->ProcessMessages();
  // Three full windows and the mini strip, which counts as a TVakriPaaForm too.
  EXPECT_EQ(Ikkunat<TVakriPaaForm>().size(), 4u);
  {
    TInteractionScript script;
    // This time the question is recognised by its title instead of its body.
    script.ExpectMessage(QStringLiteral("Suljetaanko?"), IDYES);
    per->IkkunaItem()->Find(QStringLiteral("Sulje kaikki ikkunat"))->Click();
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  }
  Application->ProcessMessages();
  ASSERT_EQ(Ikkunat<TVakriPaaForm>().size(), 1u);
  EXPECT_EQ(Ikkunat<TVakriPaaForm>()[0], mini);

  // "Sulje" releases the hosting window only.
  auto* ryh = Avaa<TRyhForm>(kwRyhmittely);
  Avaa<TValForm>(kwValinnat);
  // Index 6 closes the hosting window alone; the item after it closes the rest as well.
  ryh->IkkunaItem()->Items(6)->Click();
  Application->ProcessMessages();
  EXPECT_TRUE(Ikkunat<TRyhForm>().empty());
  EXPECT_EQ(Ikkunat<TValForm>().size(), 1u);
}

// The same menu is looked at under two sets of services: first the fixture's, which report no main
// screen, then a recording set that has one.
TEST_F(VakriIkkunatTest, ServicesOfTheMenus) {
  auto* ryhEnnen = Avaa<TRyhForm>(kwRyhmittely);
  // Without a main screen: no file switch and no help menu; the backup is
  // the windows' own.
  EXPECT_FALSE(ryhEnnen->IkkunaItem()->Items(2)->Enabled());
  EXPECT_TRUE(ryhEnnen->IkkunaItem()->Items(4)->Enabled());
  EXPECT_FALSE(ryhEnnen->IkkunatMenu()->OhjeItem()->Visible());

  TValikkoPalvelut p;
  // Takes over from the fixture's services until the test ends. The window whose menus are clicked
  // is opened after this point.
  TVakriPalvelutScope scope(p);
  QStringList& kutsut = p.Kutsut;
  // The older grouping window is still open, so back() names the newest one. Both comparisons are
  // logged as numbers: "vaihda 1 1" means that the right window and the right school were passed.
  p.Vaihda = [&](TForm* f, TVakriKoulu* k) {
    kutsut << QStringLiteral("vaihda %1 %2").arg(f == Ikkunat<TRyhForm>().back()).arg(k == S.K);
  };
  auto* ryh = Avaa<TRyhForm>(kwRyhmittely);
  TMenuItem* ohje = ryh->IkkunatMenu()->OhjeItem();
  EXPECT_TRUE(ohje->Visible());
  EXPECT_EQ(Kuvatekstit(ohje),
            QStringList({"Orvexin www-sivut", "Ohjevideot", "-", "Orvex Community", "-", "Versiotiedot..."}));
  // Skips 2 and 4, which are separators.
  for (int i : {0, 1, 3, 5}) {
    EXPECT_TRUE(ohje->Items(i)->HasBitmap());
    ohje->Items(i)->Click();
  }
  ryh->IkkunaItem()->Items(2)->Click();
  ryh->IkkunaItem()->Items(4)->Click();
  // The backup right is asked again at the click.
  Oikeudet({2});
  ryh->IkkunaItem()->Items(4)->Click();
  // The backup item was clicked twice but appears once: the second click came after right 7 was
  // withdrawn and must not reach the service.
  EXPECT_EQ(kutsut, QStringList({"sivu", "videot", "community", "versio", "vaihda 1 1", "varmuuskopio"}));
}

// The strip is opened from the placement window's menu, spans the work area's width at its bottom
// edge and pushes the placement window out of its way.
TEST_F(VakriIkkunatTest, MiniStripFromPlacementMenu) {
  // A strip closed earlier in the program's run would reopen where it was.
  UnohdaMiniIkkunanPaikka();
  const TRect ruutu = Screen->WorkAreaRect();
  // Without a period the window offers no strip.
  S.K->SetCurrentJakso(S.J1);
  // Placed over the lowest 300 pixels of the work area, so it is bound to overlap a strip 270
  // pixels high and has to move.
  auto* sij = Avaa<TSijForm>(kwSijoittelu, TRect(ruutu.Left, ruutu.Bottom - 300, ruutu.Left + 500, ruutu.Bottom));
  // The placement window is on the screen, framed, before the user clicks.
  Application->ProcessMessages();
  TMenuItem* pie = sij->UusiMenu()->PienoisItem();
  ASSERT_NE(pie, nullptr);
  TPalkki* palkki = S.Ketju({S.Ryhmat[0]}, SkMurto(1));
  S.K->HandleChanges();
  // The menu asks its host what to open through these reference parameters. Period J2 is given on
  // purpose although J1 is the current one, so the checks can tell that the strip follows the
  // answer.
  sij->UusiMenu()->OnAvaaPienoisJarj = [&](TForm*& Formi, TJakso*& Jakso, TPalkki*& Paal, bool& Nayta) {
    Formi = sij;
    Jakso = S.J2;
    Paal = palkki;
    Nayta = true;
  };
  pie->Click();
  ASSERT_EQ(Ikkunat<TMiniForm>().size(), 1u);
  TMiniForm* mini = FindMiniForm();
  ASSERT_NE(mini, nullptr);
  const TRect alue = Screen->MonitorFromWindow(sij).WorkareaRect;
  EXPECT_EQ(mini->Tag(), VakriIkkunaTag);
  EXPECT_EQ(mini->Koulu(), S.K);
  EXPECT_EQ(mini->Jakso(), S.J2);
  EXPECT_EQ(mini->PaalPalkki(), palkki);
  EXPECT_TRUE(mini->NaytaTuntikaavio());
  // The whole strip, title bar and menu included, along the bottom.
  Application->ProcessMessages();
  const QRect kehys = mini->Widget()->frameGeometry();
  EXPECT_EQ(kehys.left(), alue.Left);
  EXPECT_EQ(kehys.width(), alue.Width());
  EXPECT_EQ(kehys.height(), 270);
  // Top plus height is used because QRect::bottom() is one less than the edge, while the work
  // area's Bottom is the edge itself.
  EXPECT_EQ(kehys.top() + kehys.height(), alue.Bottom);
  EXPECT_TRUE(sij->IsMiniRuutuOpen());
  // The placement window moved up out of the strip's way.
  EXPECT_LE(sij->Top() + sij->Height(), mini->Top());

  // One strip per school.
  pie->Click();
  // The second click finds the strip already open and adds no other.
  EXPECT_EQ(Ikkunat<TMiniForm>().size(), 1u);
}

// The strip covers x 0 to 1000 and y 500 to 700. In the first case the bottom edge 700 overlaps by
// 200, so the top goes from 300 to 100. In the second the overlap of 150 would put the top at -50,
// so it stops at 0 and the height shrinks from 550 to 500. A window reaching past x 1000 stays
// where it is.
TEST_F(VakriIkkunatTest, KeepWindowsAboveForm) {
  TMiniForm* mini = LuoMiniForm();
  mini->SetBounds(0, 500, 1000, 200);
  struct {
    TRect Alku;
    bool Maksimoitu;
    TRect Odotettu;
  } const tapaukset[] = {
      // Sizes above the window's minimum of 600 x 350.
      {TRect(100, 300, 800, 700), false, TRect(100, 100, 800, 500)},   // moved up by the overlap
      {TRect(100, 100, 800, 650), false, TRect(100, 0, 800, 500)},     // top would be negative: shortened
      {TRect(100, 50, 800, 450), false, TRect(100, 50, 800, 450)},     // clear of the strip
      {TRect(700, 300, 1400, 700), false, TRect(700, 300, 1400, 700)},  // partly outside the span
      {TRect(100, 300, 800, 700), true, TRect(100, 300, 800, 700)},    // maximised
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Alku.Top);
    auto* f = static_cast<TVakriPaaForm*>(LuoVakriIkkuna(kwSijoittelu));
    // The offscreen screen is small enough for the window to open maximised.
    f->SetWindowState(wsNormal);
    f->SetBounds(t.Alku.Left, t.Alku.Top, t.Alku.Width(), t.Alku.Height());
    // Maximised after the bounds are set, so that BoundsRect can be compared with the same normal
    // bounds.
    if (t.Maksimoitu) f->SetWindowState(wsMaximized);
    KeepWindowsAboveForm(mini, f);
    EXPECT_EQ(f->BoundsRect(), t.Odotettu);
    delete f;
  }
  // A null strip has to be accepted; the test passes here if the call returns.
  KeepWindowsAboveForm(nullptr);
}

// The opener needs something to show: the given object, or else a resource found from the bar. Its
// last argument chooses between opening beside the current window and replacing it.
TEST_F(VakriIkkunatTest, AvaaSijoitteluForAnObjectOrBar) {
  TPalkki* ketju = S.Ketju({S.Ryhmat[0], S.Ryhmat[1]}, SkMurto(1), S.J1);
  S.K->HandleChanges();
  // An index of 0 stands for no object in these windows, so the bar must have a real one before
  // selections are compared.
  ASSERT_NE(OlioIdx(ketju), 0u);
  TForm* nykyinen = nullptr;

  // A bar without resources and no object: the message, nothing opens.
  {
    TInteractionScript script;
    script.ExpectModal(QStringLiteral("Virhe"), mrOk);
    AvaaSijoittelu(nykyinen, S.K, nullptr, nullptr, ketju->KetjuNext, false);
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  }
  EXPECT_TRUE(Ikkunat<TSijForm>().empty());
  // Anything but a bar: nothing at all.
  AvaaSijoittelu(nykyinen, S.K, nullptr, S.Ope[0], S.Ope[1], false);
  EXPECT_TRUE(Ikkunat<TSijForm>().empty());

  struct {
    TVakriBaseClass* Olio;
    int32_t Tyyppi;
  } const tapaukset[] = {{S.Opp[0], 5}, {S.Ope[2], 1}, {S.Huone[0], 2}, {S.Ryhmat[0], 0}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Tyyppi);
    TForm* ikkuna = nullptr;
    AvaaSijoittelu(ikkuna, S.K, S.J2, t.Olio, ketju->KetjuNext, false);
    ASSERT_EQ(Ikkunat<TSijForm>().size(), 1u);
    TSijForm* sij = Ikkunat<TSijForm>()[0];
    // When opening beside, the caller's pointer is left alone, so the new window has to be looked
    // up.
    EXPECT_EQ(ikkuna, nullptr);
    EXPECT_TRUE(sij->Visible());
    EXPECT_EQ(sij->Tag(), VakriIkkunaTag);
    EXPECT_EQ(sij->NaytettavaJakso(), OlioIdx(S.J2));
    EXPECT_EQ(sij->NaytettavaOlio(), OlioIdx(t.Olio));
    // The window took the kind and caption in at its first show.
    EXPECT_EQ(sij->LajiCombo->ItemIndex(), t.Tyyppi);
    // A group is no class: the chooser keeps to its list.
    if (vakrityyppi::IsResurssi(t.Olio->Tyyppi())) {
      EXPECT_EQ(sij->Sijoittelu()->Naytettava(), t.Olio);
    }
    // The bar after the head was passed in, but the selection holds the head: the opener goes from
    // any part given here to the whole unit.
    EXPECT_EQ(sij->ValitutOliot(), OlioIdxBuf(ketju));
    delete sij;
  }

  // Replacing with no object: an empty window in the current one's place.
  TForm* ikkuna = Avaa<TSijForm>(kwSijoittelu, TRect(30, 40, 630, 440));
  // Kept for comparing addresses alone, as the window it points to is replaced by the next call.
  TForm* vanha = ikkuna;
  AvaaSijoittelu(ikkuna, S.K, nullptr, nullptr, nullptr, true);
  // The old window is already gone from the application's list, with no message processing in
  // between.
  ASSERT_EQ(Ikkunat<TSijForm>().size(), 1u);
  // When replacing, the caller's pointer is moved to the new window.
  EXPECT_NE(ikkuna, vanha);
  EXPECT_EQ(ikkuna, Ikkunat<TSijForm>()[0]);
  EXPECT_EQ(ikkuna->BoundsRect(), TRect(30, 40, 630, 440));
  EXPECT_EQ(static_cast<TSijForm*>(ikkuna)->NaytettavaOlio(), 0u);
}

// Adds a second school with material for bar chains. It is destroyed before the base fixture's
// members, but after TearDown has reset the application.
class VakriIkkunatKetjuTest : public VakriIkkunatTest {
 protected:
  KetjuKoulu KK;
};

// Both openers take a whole chain in place of a single bar. The placement window selects tray
// placements along with the period bars, while the grouping window selects the period bars alone.
TEST_F(VakriIkkunatKetjuTest, OpenersTakeABarChain) {
  // One teaching unit in both periods; the first period's bar has a tray
  // placement.
  TPalkki* a = KK.Ketju({KK.Ryhmat[0], KK.Ryhmat[1]}, SkMurto(1), KK.J1);
  TPalkki* b = KK.Ketju({KK.Ryhmat[0], KK.Ryhmat[1]}, SkMurto(1), KK.J2);
  TPalkki* v = KK.K->CreatePalkki(nullptr);
  v->SetTyyppi(vakrityyppi::VirtuaaliPalkki);
  v->AddVirtualLink(a);
  // Gives the teacher to the first unit before HandleChanges, so that a chain can later be ordered
  // for that teacher.
  a->KetjuNext->AddResurssi(KK.Ope[1]);
  KK.K->HandleChanges();
  std::unique_ptr<TPalkkiKetju> ketju = UusiKetju(a);
  ASSERT_TRUE(ketju->AddPalkki(b));
  ASSERT_EQ(ketju->JaksoPalkkiPalat()->Count(), 2);
  // Holds a and b without the tray bar v, as the grouping window is expected to select them.
  const QByteArray jaksoPalkit = OlioIdxBuf(a) + OlioIdxBuf(b);

  // Without an object the chain's first resource shows: the first bar's class.
  TForm* ikkuna = nullptr;
  AvaaSijoittelu(ikkuna, KK.K, nullptr, nullptr, ketju.get(), false);
  ASSERT_EQ(Ikkunat<TSijForm>().size(), 1u);
  TSijForm* sij = Ikkunat<TSijForm>()[0];
  EXPECT_EQ(sij->NaytettavaOlio(), OlioIdx(KK.Lk7A));
  EXPECT_EQ(sij->LajiCombo->ItemIndex(), 0);
  EXPECT_EQ(sij->Sijoittelu()->Naytettava(), KK.Lk7A);
  // No period was given, so the current one is used.
  EXPECT_EQ(sij->NaytettavaJakso(), OlioIdx(KK.K->CurrentJakso()));
  // Each period bar, followed by its tray placements.
  EXPECT_EQ(sij->ValitutOliot(), OlioIdxBuf(a) + OlioIdxBuf(v) + OlioIdxBuf(b));
  // The caller's chain is its own; the copy is gone.
  EXPECT_EQ(ketju->JaksoPalkkiPalat()->Count(), 2);
  delete sij;

  AvaaRyhmittely(ikkuna, KK.K, KK.J2, nullptr, ketju.get(), false);
  ASSERT_EQ(Ikkunat<TRyhForm>().size(), 1u);
  TRyhForm* ryh = Ikkunat<TRyhForm>()[0];
  // The grouping window starts on the period and the class.
  EXPECT_EQ(ryh->Jakso(), KK.J2);
  ASSERT_EQ(ryh->Kohteet()->Count(), 1);
  // The cast gives both sides the same pointer type for the comparison.
  EXPECT_EQ(ryh->Kohteet()->Items(0), static_cast<TVakriBaseClass*>(KK.Lk7A));
  EXPECT_EQ(ryh->ValitutOliot(), jaksoPalkit);
  delete ryh;

  // A chain ordered for a resource shows that resource.
  std::unique_ptr<TPalkkiKetju> opeKetju = UusiKetju(a, KK.Ope[1]);
  // A chain that found nothing for the teacher would be unordered, and the check below would then
  // prove nothing.
  ASSERT_GT(opeKetju->JarjLkm(), 0);
  AvaaSijoittelu(ikkuna, KK.K, nullptr, nullptr, opeKetju.get(), false);
  ASSERT_EQ(Ikkunat<TSijForm>().size(), 1u);
  EXPECT_EQ(Ikkunat<TSijForm>()[0]->NaytettavaOlio(), OlioIdx(KK.Ope[1]));
  EXPECT_EQ(Ikkunat<TSijForm>()[0]->LajiCombo->ItemIndex(), 1);
  delete Ikkunat<TSijForm>()[0];
}

// The search for something to show has to get past bars without resources, and must give up with
// null when the chain has none at all.
TEST_F(VakriIkkunatKetjuTest, FirstResourceOfAChain) {
  // A placed virtual bar of a tray chain whose first bar has no resource:
  // the walk goes on from the tray bar to the next bar of its chain.
  TPalkki* tarj = KK.Ketju({nullptr, KK.Ryhmat[3]}, SkMurto(1), KK.J1);
  TPalkki* v = KK.K->CreatePalkki(nullptr);
  v->SetTyyppi(vakrityyppi::VirtuaaliPalkki);
  v->AddVirtualLink(tarj);
  KetjuKoulu::Aseta(v, KK.J1, 1, 480, 75);
  KK.K->HandleChanges();
  // The walk through the tray chain is tested from a placed virtual bar, so the placement must
  // have taken effect first.
  ASSERT_TRUE(v->IsVirtSijoitus());
  std::unique_ptr<TSafeTList> luokat = tarj->KetjuNext->LkList(true);
  ASSERT_GT(luokat->Count(), 0);
  // The expected answer is the first class of the second bar, read from the school itself and not
  // written out as a name.
  TVakriBaseClass* odotettu = VakriOlio(luokat->Items(0));

  std::unique_ptr<TPalkkiKetju> ketju = UusiKetju(v);
  EXPECT_EQ(EnsimmainenResurssi(ketju.get()), odotettu);
  // A bar passed directly must give the same answer as the chain made from it.
  EXPECT_EQ(EnsimmainenResurssi(v), odotettu);

  // A chain of bars without resources: the message, nothing opens.
  std::unique_ptr<TPalkkiKetju> tyhja = UusiKetju(KK.Ketju({nullptr, nullptr}, SkMurto(1), KK.J1));
  EXPECT_EQ(EnsimmainenResurssi(tyhja.get()), nullptr);
  TForm* ikkuna = nullptr;
  {
    TInteractionScript script;
    script.ExpectModal(QStringLiteral("Virhe"), mrOk);
    AvaaRyhmittely(ikkuna, KK.K, nullptr, nullptr, tyhja.get(), false);
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  }
  EXPECT_TRUE(Ikkunat<TRyhForm>().empty());
}

// The active tab is passed on both when a window is replaced and when one is opened beside it.
TEST_F(VakriIkkunatTest, OpenersKeepTheActiveTab) {
  TForm* ikkuna = Avaa<TRyhForm>(kwRyhmittely);
  static_cast<TRyhForm*>(ikkuna)->RyhmittelyTab->SetTabIndex(1);
  // The change handler is called by hand after the index is set in code, so the window takes the
  // new tab into use.
  static_cast<TRyhForm*>(ikkuna)->RyhmittelyTabChange();
  AvaaRyhmittely(ikkuna, S.K, nullptr, S.Ope[0], nullptr, true);
  auto* ryh = static_cast<TRyhForm*>(ikkuna);
  EXPECT_EQ(ryh->GetActiveTab(), 1);
  // A null period falls back to the school's current one.
  EXPECT_EQ(ryh->JaksoJarj(), S.K->CurrentJaksoJarj());
  EXPECT_EQ(Ikkunat<TRyhForm>().size(), 1u);

  TForm* per = Avaa<TPerustietoForm>(kwPerustiedot, TRect(0, 0, 500, 400));
  ASSERT_TRUE(static_cast<TPerustietoForm*>(per)->ValitseTabi(3));
  TForm* vanhaPer = per;
  AvaaPerustietoForm(per, S.K, false);
  // Opening beside leaves the caller's pointer on the old window, so the new one is found as the
  // second in creation order.
  EXPECT_EQ(per, vanhaPer);
  ASSERT_EQ(Ikkunat<TPerustietoForm>().size(), 2u);
  EXPECT_EQ(Ikkunat<TPerustietoForm>()[1]->GetActiveTab(), 3);
  EXPECT_EQ(Ikkunat<TPerustietoForm>()[1]->Left(), WindowCascadeOffset(false));

  TForm* val = nullptr;
  AvaaValForm(val, S.K, false);
  // val is still null here, because the call before it opened its window beside. The strip must
  // open without a host window.
  AvaaMiniForm(val, S.K, S.J1, false);
  ASSERT_NE(FindMiniForm(), nullptr);
  EXPECT_EQ(FindMiniForm()->Jakso(), S.J1);
  EXPECT_EQ(Ikkunat<TValForm>().size(), 1u);
}

// Closing through the Qt widget stands in for the window system. The frozen window must ignore it
// and stay visible with painting off, while an ordinary window still gets its close event.
TEST_F(VakriIkkunatTest, FrozenWindowIgnoresTheWindowSystem) {
  auto* sij = Avaa<TSijForm>(kwSijoittelu);
  auto* ryh = Avaa<TRyhForm>(kwRyhmittely);
  int suljettu = 0;
  // Hiding in place of freeing keeps sij valid, and the counter shows that its close went through
  // once.
  sij->OnClose = [&](TObject*, TCloseAction& Action) {
    ++suljettu;
    Action = caHide;
  };
  ryh->FreezeForm();
  EXPECT_TRUE(ryh->Freeze());
  ryh->Widget()->close();
  sij->Widget()->close();
  Application->ProcessMessages();
  EXPECT_EQ(suljettu, 1);
  ASSERT_EQ(Ikkunat<TRyhForm>().size(), 1u);
  EXPECT_TRUE(ryh->Widget()->isVisible());
  EXPECT_FALSE(ryh->Widget()->updatesEnabled());
  delete ryh;  // the file switch frees what it froze
}

// Writes pictures of the window and four of its menus, and checks sizes just roughly, since exact
// heights depend on fonts and style.
TEST_F(VakriIkkunatTest, RendersWithItsMenus) {
  TValikkoPalvelut p;
  TVakriPalvelutScope scope(p);
  S.K->SetKuvaus(QStringLiteral("Demolukio"));
  auto* sij = Avaa<TSijForm>(kwSijoittelu, TRect(0, 0, 640, 240));
  Application->ProcessMessages();
  const QImage img = sij->Widget()->grab().toImage();
  EXPECT_TRUE(img.save(testsupport::RenderPath(QStringLiteral("vakripaaform.png"))));
  EXPECT_EQ(sij->Widget()->windowTitle(), QStringLiteral("Sijoittelu Orvex Vakri 4.65.2 / Demolukio"));
  // The bounds asked for were 240 high, so a taller picture shows that the menu bar was added on
  // top and did not eat into the client area.
  EXPECT_GT(img.height(), 240);  // the menu bar above the client area
  // The two drop-down menus as they open.
  const std::pair<TMenuItem*, const char*> menut[] = {{sij->IkkunaItem(), "vakripaaform-tiedosto.png"},
                                                      {sij->UusiMenu()->UusiItem(), "vakripaaform-uusi.png"},
                                                      {sij->IkkunatMenu()->SiirryItem(), "vakripaaform-siirry.png"},
                                                      {sij->IkkunatMenu()->OhjeItem(), "vakripaaform-ohje.png"}};
  for (const auto& [item, nimi] : menut) {
    QMenu menu;
    // Fills a plain QMenu from the item, so the drop-down can be drawn without being popped up on
    // the screen.
    TMenu::BuildQMenu(&menu, item);
    menu.adjustSize();
    const QImage kuva = menu.grab().toImage();
    EXPECT_TRUE(kuva.save(testsupport::RenderPath(QString::fromLatin1(nimi))));
    // A menu without entries would come out lower than this.
    EXPECT_GT(kuva.height(), 60);
  }
}

}  // namespace

namespace {

// The editor gets its question through the services, and this checks that the default services
// supply the real dialog with its first choice preselected.
TEST_F(VakriIkkunatTest, TheEditorsRecurringPlacementQuestionIsTheScopeDialog) {
  // The caller owns the question object, hence the unique_ptr.
  std::unique_ptr<TToistokaavaKysely> k(VakriPalvelut().LuoToistokaavaKysely(nullptr));
  ASSERT_NE(k, nullptr);
  // Nothing ticked yet: the question is asked; its Ok is Yes (6).
  EXPECT_TRUE(k->ShowDialog());
  TInteractionScript script;
  SetInteractionService(&script);
  // Runs while the dialog is up and returns its result as the answer. EXPECT is used with a null
  // test because ASSERT cannot be used in a function that returns a value.
  script.ExpectModal(QString(), [](TCustomForm& F) {
    auto* d = dynamic_cast<TVakriToistokaavaTarkistusDlg*>(&F);
    EXPECT_NE(d, nullptr);
    if (d) d->Ok->Click();
    return F.ModalResult();
  });
  EXPECT_EQ(k->ShowModal(), 6);
  EXPECT_TRUE(k->Params().isEmpty()) << "the first choice: only this placement";
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  // The script is a local object, so it is taken out of service before it goes out of scope.
  SetInteractionService(nullptr);
}

}  // namespace
