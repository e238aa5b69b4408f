/*
 * Lets the user tick the teachers, rooms, staff, other resources, students, classes and groups of
 * one or more groups on tabbed check lists, and saves the changed tabs. Init builds the grids once
 * and takes the groups' present resources as start lists. PaivitaNakyvatListat fills the
 * candidates again on showing, on a filter click and after an update round. ListClickCheck
 * compares ticks with start lists, and its change flags decide what Tallenna asks and
 * TallennaResurssit sends. Closing drops the start lists, so Init has to run before the next
 * showing.
 */
#include "vakri/basedata/VakriRyhmaResForm.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/SpeechBubbleCtrl.h"
#include "controls/TabCtrls.h"
#include "platform/ActnList.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Format.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "platform/SystemMetrics.h"
#include "session/muutos.h"
#include "vakri/basedata/VakriPerustietoLista.h"
#include "vakri/infogrids/VakriMuutRyhCtrlHlo.h"
#include "vakri/infogrids/VakriMuutRyhCtrlNayta.h"
#include "vakri/infogrids/VakriMuutRyhCtrlNaytaRyhmat.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriMuutokset.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/views/VakriMenuUtils.h"
#include "vakri/views/VakriPiirto.h"
#include "vakri/views/VakriTarkistukset.h"
#include "vakri/views/VakriVarit.h"
#include "vakri/views/VakriZuzoderuzidRajaus.h"

namespace {

constexpr int RrIkoniKysymys = 32514;
constexpr int RrIkoniVaroitus = 32515;
constexpr int RrIkoniInfo = 32516;

// Per tab: the object type of its resources (0 for none) and the bar item
// the first four are saved as.
constexpr int RrTyyppi[TRyhmaResForm::rtLkm] = {vakrityyppi::Opettaja, vakrityyppi::Huone, vakrityyppi::Henkilokunta,
                                                vakrityyppi::MuuResurssi, vakrityyppi::Oppilas, 0, 0};
// Indexed by tab number like RrTyyppi above, so both tables have to keep the same order: entry 1
// is the room type there and item 57 here.
constexpr uint8_t RrKentta[4] = {56, 57, 54, 58};
// The column-chooser letters of the tabs (none for groups).
const char* const RrKirjain[TRyhmaResForm::rtLkm] = {"O", "H", "E", "M", "S", "L", ""};

// The tab whose candidates a resource of that type is.
int RrTabiTyypista(int Tyyppi) {
  // The search ends at the students because the last two tabs hold 0 in RrTyyppi, which is no type
  // to match. Classes therefore give -1, and PaivitaNakyvatListat maps them to their tab itself.
  for (int t = 0; t <= TRyhmaResForm::rtOppilaat; ++t)
    if (RrTyyppi[t] == Tyyppi) return t;
  return -1;
}

// In object index order: the order the grids keep their checks in, so that
// lists compare as sets.
void RrIdxJarjestys(TSafeTList* Lista) {
  // The pointers are moved to a vector first, since the list is emptied before it is filled again.
  // Every entry is dereferenced for its index, so the list must not hold empty ones.
  std::vector<void*> v;
  for (int i = 0; i < Lista->Count(); ++i) v.push_back(Lista->Items(i));
  std::stable_sort(v.begin(), v.end(), [](void* a, void* b) { return VakriOlio(a)->Idx() < VakriOlio(b)->Idx(); });
  Lista->Clear();
  for (void* p : v) Lista->Add(p);
}

// An empty object and one already listed are skipped. IndexOf walks the whole list, which suits
// short lists; the long candidate lists are handled with sets instead.
void RrLisaaUniikki(TSafeTList* Lista, TVakriBaseClass* Olio) {
  if (Olio && Lista->IndexOf(VakriItem(Olio)) < 0) Lista->Add(VakriItem(Olio));
}

}  // namespace

// Collects into Tunnisteet the identifiers of the candidates that are taken at the bar's time,
// first from this school and then from the others. The candidate list is handed on to the filter
// as it is, so a caller that still needs its own list passes a copy, as PaivitaNakyvatListat does.
// If an argument other than RyhmaFilter is missing, nothing is collected.
void RyhmaResVaratut(TVakriKoulu* Koulu, TPalkki* Palkki, TSafeTList* Ehdokkaat, TRyhma* RyhmaFilter,
                     TSafeStringList* Tunnisteet) {
  if (!Koulu || !Palkki || !Ehdokkaat || !Tunnisteet) return;
  // Duplicates are only ignored in a sorted list, so both settings are needed: a resource taken in
  // two schools then gives one identifier.
  Tunnisteet->SetSorted(true);
  Tunnisteet->SetDuplicates(dupIgnore);
  Koulu->FilterVaratutResurssit(Palkki, Ehdokkaat, Tunnisteet, RyhmaFilter);
  // With no candidates there is nothing to ask the other schools about. Without a connection the
  // result of the own school stands alone.
  if (Ehdokkaat->Count() == 0) return;
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk) return;
  TToistenKoulujenResurssit muut;
  talk->FindResurssienKoulut(Ehdokkaat, muut, TPvmArray());
  // The group filter belongs to this school's groups, so the other schools are searched without
  // one.
  for (const auto& m : muut)
    if (m && m->Koulu && m->Resurssit) m->Koulu->FilterVaratutResurssit(Palkki, m->Resurssit.get(), Tunnisteet, nullptr);
}

// ---------------------------------------------------------------------------

TRyhmaResForm::TRyhmaResForm(TComponent* AOwner) : TForm(AOwner) {
  // Only the frame is built here: the grids need the school and the choice of tabs, which Init has
  // at hand. The captions are starting texts that FormShow replaces with the localized ones.
  SetBorderIcons({biSystemMenu});
  Constraints().SetMinWidth(350);
  Constraints().SetMinHeight(200);
  Font()->SetName(QStringLiteral("Tahoma"));
  Font()->SetSize(8);
  SetClientWidth(ScaleByDpi(560));
  SetClientHeight(ScaleByDpi(520));

  BottomPanel = new TPanel(this);
  BottomPanel->SetParent(this);
  BottomPanel->SetHeight(33);
  BottomPanel->SetAlign(alBottom);
  BottomPanel->SetBevelOuter(bvNone);
  BottomPanel->SetCaption(QString());
  btnTallenna = new TButton(this);
  btnTallenna->SetParent(BottomPanel);
  btnTallenna->SetCaption(QStringLiteral("Tallenna"));
  // The enabled state of this button doubles as the mark of unsaved changes: ListClickCheck sets
  // it, FormClose reads it to decide whether to ask, and the menu item copies it.
  btnTallenna->SetEnabled(false);
  btnTallenna->OnClick = [this](TObject* S) { btnTallennajaClick(S); };
  btnPeruuta = new TButton(this);
  btnPeruuta->SetParent(BottomPanel);
  btnPeruuta->SetCaption(QStringLiteral("Sulje"));
  btnPeruuta->SetModalResult(mrCancel);
  btnPeruuta->OnClick = [this](TObject* S) { btnPeruutaClick(S); };
  btnPeruuta->SetCancel(true);
  const int bw = 90;
  // Both buttons are placed from the right edge and anchored there. In a panel 560 wide, the close
  // button starts at 560 - 90 - 6 = 464 and the save button at 560 - 180 - 12 = 368.
  btnPeruuta->SetBounds(BottomPanel->Width() - bw - 6, 4, bw, 25);
  btnPeruuta->SetAnchors({akRight, akTop});
  btnTallenna->SetBounds(BottomPanel->Width() - 2 * bw - 12, 4, bw, 25);
  btnTallenna->SetAnchors({akRight, akTop});

  PageResurssit = new TQuorPageControl(this);
  PageResurssit->SetParent(this);
  PageResurssit->SetBounds(0, 0, ClientWidth(), BottomPanel->Top() - 3);
  PageResurssit->SetAnchors({akLeft, akTop, akRight, akBottom});
  PageResurssit->OnChange = [this](TObject* S) { PageResurssitChange(S); };
  const char* const nimet[rtLkm] = {"Opettajat", "Opetustilat", "Henkilökunta", "Muut resurssit",
                                    "Opiskelijat", "Luokat",      "Ryhmat"};
  const char* const tabiNimet[rtLkm] = {"TabOpettajat", "TabHuoneet", "TabHenkilot", "TabMuut",
                                        "TabOppilaat",  "TabLuokat",  "TabRyhmat"};
  const char* const infoNimet[rtOppilaat + 1] = {"OpeInfo", "HneInfo", "HloInfo", "MuuInfo", "OppInfo"};
  for (int t = 0; t < rtLkm; ++t) {
    auto* s = new TTabSheet(PageResurssit);
    s->SetName(QString::fromLatin1(tabiNimet[t]));
    s->SetPageControl(PageResurssit);
    s->SetCaption(QString::fromUtf8(nimet[t]));
    Tabit[static_cast<size_t>(t)] = s;
    // The class and group tabs have no information panel, so Ohje gives nullptr for them and
    // NaytaOhje does nothing.
    if (t > rtOppilaat) continue;
    auto* p = new TPanel(this);
    p->SetName(QString::fromLatin1(infoNimet[t]));
    p->SetParent(s);
    p->SetHeight(45);
    p->SetAlign(alTop);
    p->SetBevelOuter(bvNone);
    p->SetCaption(QString());
    p->SetVisible(false);
    InfoPaneelit[static_cast<size_t>(t)] = p;
  }

  // The tick is set before the handler is attached, so that building a box cannot start a refresh
  // while the form is half made. The top is left at 0 because AsetaAlaosa stacks the visible
  // boxes.
  auto luoRasti = [this](const QString& Teksti) {
    auto* c = new TCheckBox(this);
    c->SetParent(this);
    c->SetBounds(8, 0, ClientWidth() - 16, 17);
    c->SetAnchors({akLeft, akBottom, akRight});
    c->SetCaption(Teksti);
    c->SetChecked(true);
    c->OnClick = [this](TObject* S) { chkVainVapaatClick(S); };
    return c;
  };
  chkVainVapaat = luoRasti(QStringLiteral("Näytä vain vapaat resurssit"));
  chkVainJosTilaa = luoRasti(QStringLiteral("Näytä vain opetustilat, joissa tarpeeksi paikkoja"));
  chkVainLuokatIlmanRyhmaa = luoRasti(QStringLiteral("Näytä vain luokat, joista ei ole muodostettu ryhmää kurssille"));
  SelkarHakuLbl = new TLabel(this);
  SelkarHakuLbl->SetParent(this);
  SelkarHakuLbl->SetLeft(8);
  SelkarHakuLbl->SetAnchors({akLeft, akBottom});
  SelkarHakuLbl->SetCaption(QStringLiteral("Rajaa Selkarin haulla..."));
  SelkarHakuLbl->Font()->SetColor(clBlue);
  SelkarHakuLbl->Font()->SetStyle({fsUnderline});
  SelkarHakuLbl->SetCursor(crHandPoint);
  SelkarHakuLbl->OnClick = [this](TObject*) {
    if (FAktCtrl) FAktCtrl->HaeZuzoderuzid();
  };

  ActionList1 = new TActionList(this);
  SaveAction = new TAction(this);
  SaveAction->SetCaption(QStringLiteral("Save"));
  SaveAction->SetShortCut(::ShortCut('S', {ssCtrl}));
  SaveAction->SetActionList(ActionList1);
  SaveAction->OnExecute = [this](TObject* S) { btnTallennajaClick(S); };

  auto valikko = [this](TMenuItem* Isanta, const QString& Teksti, TNotifyEvent OnClick, TShortCut Pika = 0) {
    auto* m = new TMenuItem(this);
    m->SetCaption(Teksti);
    if (Pika) m->SetShortCut(Pika);
    m->OnClick = std::move(OnClick);
    if (Isanta) Isanta->Add(m);
    return m;
  };
  MainMenu1 = new TMainMenu(this);
  // The item's state is brought up to date as the menu opens, so ListClickCheck only has to look
  // after the button.
  MenuToiminnot = valikko(nullptr, QStringLiteral("Toiminnot"),
                          [this](TObject*) { MenuTallenna->SetEnabled(btnTallenna->Enabled()); });
  MainMenu1->Items()->Add(MenuToiminnot);
  MenuTallenna = valikko(MenuToiminnot, QStringLiteral("Tallenna"), [this](TObject* S) { btnTallennajaClick(S); });
  valikko(MenuToiminnot, QStringLiteral("-"), nullptr);
  MenuPeruuta = valikko(MenuToiminnot, QStringLiteral("Sulje"), [this](TObject* S) { btnPeruutaClick(S); });
  MenuEtsi = valikko(nullptr, QStringLiteral("Etsi"), [this](TObject*) {
    EtsiSeuraava->SetEnabled(FAktCtrl && !FAktCtrl->Etsittava().isEmpty());
  });
  MainMenu1->Items()->Add(MenuEtsi);
  AloitaEtsi = valikko(MenuEtsi, QStringLiteral("Etsi hakusanalla..."),
                       [this](TObject*) {
                         if (FAktCtrl) FAktCtrl->Etsi();
                       },
                       ::ShortCut('F', {ssCtrl}));
  EtsiSeuraava = valikko(MenuEtsi, QStringLiteral("Etsi seuraava"),
                         [this](TObject*) {
                           if (FAktCtrl) FAktCtrl->EtsiNext();
                         },
                         ::ShortCut('N', {ssCtrl}));
  SetMenu(MainMenu1);

  // FormCreate
  FResList = std::make_unique<TSafeTList>();
  // The candidate lists live as long as the form and are emptied and refilled in place. The start
  // lists are different: Init makes them and FormClose frees them.
  for (auto& l : FListat) l = std::make_unique<TSafeTList>();
  PageResurssit->SetOnGetTabFont([this](TColor&, TFontStyles& Tyyli, int Index) {
    Tyyli = TabiLihava(Index) ? TFontStyles{fsBold} : TFontStyles{};
  });
  // The default shows the first four tabs. The choice has to be changed before Init, which reads
  // it when it loads the start lists and sets which tabs are visible.
  SetNaytaTabit(QStringLiteral("1111000"));
  FOtsikko = LocText(3305, QStringLiteral("Ryhmän resurssit"));
  for (int t = 0; t <= rtOppilaat; ++t) {
    TPanel* p = InfoPaneelit[static_cast<size_t>(t)];
    auto* b = new TSpeechBubbleControl(this);
    b->SetParent(p);
    b->SetBubbleDirection(bdBottom);
    b->SetIcon(RrIkoniInfo);
    b->SetAnchors({akLeft, akTop});
    b->SetBounds(2, 1, p->Width() - ScaleByDpi(4), b->Height());
    b->SetAutoHeight(true);
    FOhjeet[static_cast<size_t>(t)] = b;
  }
  SetHeight(ScaleByDpi(550));
  OnShow = [this](TObject*) { FormShow(); };
  OnClose = [this](TObject*, TCloseAction& A) { FormClose(A); };
  OnResize = [this](TObject*) { FormResize(); };
}

TRyhmaResForm::~TRyhmaResForm() {
  // Covers a form destroyed without passing through FormClose: the timer would otherwise keep a
  // callback into a freed form. After a normal close the flag is already down and nothing is freed
  // twice.
  if (FRekisteroity && VakriUpdateTimer()) VakriUpdateTimer()->FreeUpdateOlio(this);
}

void TRyhmaResForm::SetNaytaTabit(const QString& Value) {
  // A short string is filled up with zeros and characters past the last tab are ignored. \"11\"
  // becomes \"1100000\": teachers and rooms shown, the rest hidden.
  FNaytaTabit = Value;
  while (FNaytaTabit.size() < rtLkm) FNaytaTabit += QLatin1Char('0');
  for (int t = 0; t < rtLkm; ++t) FNayta[static_cast<size_t>(t)] = FNaytaTabit[t] == QLatin1Char('1');
}

TNaytaTiedotCtrl* TRyhmaResForm::Grid(int Tabi) const {
  // Gives nullptr for a number outside the tabs, such as -1 when no page is active, and also
  // before Init has made the grids.
  return Tabi >= 0 && Tabi < rtLkm ? FCtrl[static_cast<size_t>(Tabi)] : nullptr;
}

TSafeTList* TRyhmaResForm::Ehdokkaat(int Tabi) const {
  return Tabi >= 0 && Tabi < rtLkm ? FListat[static_cast<size_t>(Tabi)].get() : nullptr;
}

TSafeTList* TRyhmaResForm::AlkuLista(int Tabi) const {
  // Also nullptr between FormClose and the next Init, when the start lists do not exist.
  return Tabi >= 0 && Tabi < rtLkm ? FAlkuListat[static_cast<size_t>(Tabi)].get() : nullptr;
}

TSpeechBubbleControl* TRyhmaResForm::Ohje(int Tabi) const {
  return Tabi >= 0 && Tabi <= rtOppilaat ? FOhjeet[static_cast<size_t>(Tabi)] : nullptr;
}

int TRyhmaResForm::RyhmaCount() const { return FRyhmat ? FRyhmat->Count() : 0; }

TRyhma* TRyhmaResForm::RyhmaAt(int Index) const {
  // An index out of range or an entry that is not a group gives nullptr, which is why the loops
  // over the groups test each one before use.
  return FRyhmat && Index >= 0 && Index < FRyhmat->Count() ? dynamic_cast<TRyhma*>(VakriOlio(FRyhmat->Items(Index)))
                                                           : nullptr;
}

std::unique_ptr<TSafeTList> TRyhmaResForm::RyhmanLista(TRyhma* Ryhma, int Tabi) const {
  std::unique_ptr<TSafeTList> l;
  // The caller owns the list in every branch. The first four tabs gather the resources over all
  // the group's bars, the student list is taken over from GetOppilaat, and the class and group
  // tabs both start from the group's named groups.
  if (!Ryhma) {
    l = std::make_unique<TSafeTList>();
  } else if (Tabi < rtOppilaat) {
    l = Ryhma->ResListKaikkiPalkit(RrTyyppi[Tabi], nullptr);
  } else if (Tabi == rtOppilaat) {
    l.reset(Ryhma->GetOppilaat());
  } else {
    l = std::make_unique<TSafeTList>();
    // Copied because the sort below would otherwise reorder the group's own list.
    l->CopyFrom(*Ryhma->NimetytRyhmat());
  }
  RrIdxJarjestys(l.get());
  return l;
}

// ---- loading

void TRyhmaResForm::Init() {
  // 1.
  FRyhma = RyhmaAt(0);
  // 2.
  if (!FInit) {
    // Grids are made for the hidden tabs as well, since the loop after this block uses every one
    // without a test. They are made once; on later calls only the school is set anew.
    for (int t = 0; t < rtLkm; ++t) {
      TNaytaTiedotCtrl* g = nullptr;
      switch (t) {
        case rtOpettajat: g = new TNaytaOptTiedotCtrl(this); break;
        case rtHuoneet: {
          auto* h = new TNaytaHneTiedotCtrl(this);
          // The room grid asks the form for the student count because it depends on the ticks and
          // on the chosen groups.
          h->OnGetOppilasLkm = [this](TObject* O) { return OppilasLkm(O); };
          g = h;
          break;
        }
        case rtHenkilot: g = new TNaytaHloTiedotCtrl(this); break;
        case rtMuut: g = new TNaytaMuutTiedotCtrl(this); break;
        case rtOppilaat: {
          auto* o = new TNaytaOppTiedotCtrl(this);
          o->NaytaVvtSarakkeet = false;
          g = o;
          break;
        }
        case rtLuokat: g = new TNaytaLkTiedotCtrl(this); break;
        default: g = new TNaytaRyhmaTiedotCtrl(this); break;
      }
      g->SetParent(Tabit[static_cast<size_t>(t)]);
      g->SetAlign(alClient);
      g->SetOwnerForm(this);
      g->SetKoulu(FKoulu);
      g->SetCheckEnabled(true);
      g->SetMultiSelect(true);
      g->OnCheckClick = [this](TObject* S) { ListClickCheck(S); };
      if (t <= rtOppilaat) g->OnSelkarHaku = [this](TObject*) { AsetaHakuLabel(); };
      if (THeaderControl* h = g->Header()) {
        h->SetImages(CreateSortImageList(g));
        QString kirjaimet;
        // The letters of the shown tabs, in tab order: with the default choice \"OHEM\". The
        // groups have an empty letter and their grid gets no column menu.
        for (int k = 0; k < rtLkm; ++k)
          if (Nayta(k)) kirjaimet += QString::fromLatin1(RrKirjain[k]);
        if (t != rtRyhmat && !kirjaimet.isEmpty()) {
          auto& menu = FSarakeMenut[static_cast<size_t>(t)];
          // FSarakeMenut owns the menu; the header is handed a plain pointer to it.
          menu.reset(LuoSarakeMenu([this](TObject* S) { ValitseSarakkeetMenuClick(S); }, nullptr, nullptr, nullptr,
                                   t == rtOpettajat ? MainMenu1 : nullptr));
          h->SetPopupMenu(menu.get());
        }
      }
      FCtrl[static_cast<size_t>(t)] = g;
    }
    // Done on the first call only, so that a window shown again keeps the tab the user left. If
    // that tab has since been hidden, step 7 picks another.
    for (int t = 0; t < rtLkm; ++t)
      if (Nayta(t)) {
        PageResurssit->SetActivePage(Tabit[static_cast<size_t>(t)]);
        break;
      }
  }
  for (int t = 0; t < rtLkm; ++t) FCtrl[static_cast<size_t>(t)]->SetKoulu(FKoulu);
  // 3.
  AsetaSarakkeet();
  // 4.
  FMuutokset.fill(false);
  // 5.
  PiilotaOhjeet();
  // The first group sets the start lists and the others are compared with it below. A hidden tab
  // gets an empty list rather than none.
  for (int t = 0; t < rtLkm; ++t)
    FAlkuListat[static_cast<size_t>(t)] = Nayta(t) ? RyhmanLista(FRyhma, t) : std::make_unique<TSafeTList>();
  // 6. Several groups: a resource list that differs between them starts empty.
  const QString nollaa = LocText(9333, QStringLiteral("Tallennus nollaa valittujen ryhmien ryhmä- ja tuntikohtaiset "
                                                      "resurssimuutokset."));
  if (RyhmaCount() > 1) {
    const QString teksti = LocText(3298, QStringLiteral("Listassa ei näytetä ryhmien resursseja, koska valituilla "
                                                        "ryhmillä on useita eri resursseja.")) +
                           QStringLiteral(" ") + nollaa;
    const int ikoni = VakriVarit().clRyhTuplaValinta == clBlack ? RrIkoniInfo : RrIkoniVaroitus;
    for (int i = 1; i < RyhmaCount(); ++i)
      for (int t = 0; t <= rtOppilaat; ++t) {
        if (!Nayta(t)) continue;
        std::unique_ptr<TSafeTList> oma = RyhmanLista(RyhmaAt(i), t);
        TSafeTList* alku = FAlkuListat[static_cast<size_t>(t)].get();
        // Once a tab has its bubble it is not compared again, because its start list has been
        // emptied. With groups holding A, B and A, the second one differs, so the list is cleared
        // and the text shown; the third is passed over.
        if (oma->SameList(*alku) || FOhjeNakyvissa[static_cast<size_t>(t)]) continue;
        alku->Clear();
        NaytaOhje(t, teksti, VakriVarit().clRyhTuplaValinta, ikoni);
      }
  }
  // The bars of a group with differing resources.
  {
    const QString teksti = LocText(3300, QStringLiteral("Ryhmällä on useita eri resursseja.")) + QStringLiteral(" ") + nollaa;
    // Runs after the comparison between groups, because a list emptied there is skipped here and
    // so keeps its own bubble text. What remains is a list that is the same for every group
    // although the bars within a group differ. Each tab is told of this once, for the first such
    // group.
    std::array<bool, rtOppilaat + 1> naytetty{};
    for (int i = 0; i < RyhmaCount(); ++i)
      for (int t = 0; t <= rtOppilaat; ++t) {
        TRyhma* r = RyhmaAt(i);
        if (!r || !Nayta(t) || FAlkuListat[static_cast<size_t>(t)]->Count() == 0 || naytetty[static_cast<size_t>(t)])
          continue;
        if (r->ResCaptionKaikkiPalkit(RrTyyppi[t], nullptr, QString()) != VakriUseitaText()) continue;
        NaytaOhje(t, teksti, clBlack, RrIkoniInfo);
        naytetty[static_cast<size_t>(t)] = true;
      }
  }
  // 7.
  for (int t = 0; t < rtLkm; ++t) {
    // The start list is given to the grid as its ticks, so a freshly loaded tab has no difference
    // to save.
    TTabSheet* s = Tabit[static_cast<size_t>(t)];
    if (!Nayta(t)) {
      s->SetTabVisible(false);
      continue;
    }
    s->SetTabVisible(true);
    FCtrl[static_cast<size_t>(t)]->SetCheckLista(FAlkuListat[static_cast<size_t>(t)].get());
    FCtrl[static_cast<size_t>(t)]->Sort();
  }
  // The tab left active by an earlier showing may not be among the shown ones this time.
  if (PageResurssit->ActivePage() && !PageResurssit->ActivePage()->TabVisible())
    for (int t = 0; t < rtLkm; ++t)
      if (Nayta(t)) {
        PageResurssit->SetActivePage(Tabit[static_cast<size_t>(t)]);
        break;
      }
  // 8.
  PageResurssitChange(nullptr);
  // From here on a further Init keeps the grids, their column menus and the active tab.
  FInit = true;
  PageResurssit->SetDefaultFontStyle({fsBold});
  PageResurssit->Invalidate();
}

void TRyhmaResForm::NaytaOhje(int Tabi, const QString& Teksti, TColor Vari, int Ikoni) {
  // The flag set below tells Init that the tab already has its text. The layout is redone at the
  // end because a new text can change the height of the bubble, and the panel has to follow it.
  TSpeechBubbleControl* b = Ohje(Tabi);
  if (!b) return;
  InfoPaneelit[static_cast<size_t>(Tabi)]->SetVisible(true);
  b->SetText(Teksti);
  b->Font()->SetColor(Vari);
  b->SetIcon(Ikoni);
  FOhjeNakyvissa[static_cast<size_t>(Tabi)] = true;
  FormResize();
}

void TRyhmaResForm::PiilotaOhjeet() {
  // Init runs this before it compares the groups: a flag left from an earlier showing would make
  // it skip the tab.
  for (int t = 0; t <= rtOppilaat; ++t) {
    InfoPaneelit[static_cast<size_t>(t)]->SetVisible(false);
    FOhjeet[static_cast<size_t>(t)]->SetText(QString());
    FOhjeNakyvissa[static_cast<size_t>(t)] = false;
  }
}

void TRyhmaResForm::AsetaSarakkeet() {
  // The window takes the width of its widest shown grid, held between 400 and 800 before scaling:
  // 320 gives 400 and 950 gives 800. The columns have to be created before they can be measured,
  // and they are fitted only after the window has its new width.
  int leveys = 0;
  for (int t = 0; t < rtLkm; ++t) {
    if (!Nayta(t)) continue;
    FCtrl[static_cast<size_t>(t)]->CreateNaytaSarakkeet();
    leveys = std::max(leveys, FCtrl[static_cast<size_t>(t)]->SarakeWidth());
  }
  SetCursor(crDefault);
  leveys = std::clamp(leveys, ScaleByDpi(400), ScaleByDpi(800));
  SetClientWidth(leveys + GetSystemMetrics(SM_CYHSCROLL) + ScaleByDpi(8));
  for (int t = 0; t < rtLkm; ++t)
    if (Nayta(t)) FCtrl[static_cast<size_t>(t)]->OptimoiSarakeLeveys();
  if (FAktCtrl) FAktCtrl->Invalidate();
}

// ---- showing and closing

void TRyhmaResForm::FormShow() {
  // 1.
  SetCaption(FOtsikko + QStringLiteral(":"));
  const QString otsikot[rtLkm] = {LocText(6, QStringLiteral("Opettajat")),       LocText(19, QStringLiteral("Opetustilat")),
                                  LocText(41, QStringLiteral("Henkilökunta")),   LocText(40, QStringLiteral("Muut resurssit")),
                                  LocText(9, QStringLiteral("Opiskelijat")),     LocText(15, QStringLiteral("Luokat")),
                                  LocText(3379, QStringLiteral("Opetusryhmät"))};
  for (int t = 0; t < rtLkm; ++t) Tabit[static_cast<size_t>(t)]->SetCaption(otsikot[t]);
  btnTallenna->SetCaption(LocText(1, QStringLiteral("Tallenna")));
  btnPeruuta->SetCaption(LocText(4, QStringLiteral("Sulje")));
  chkVainVapaat->SetCaption(LocText(3810, QStringLiteral("Näytä vain vapaat resurssit")));
  chkVainJosTilaa->SetCaption(LocText(6977, QStringLiteral("Näytä vain opetustilat, joissa tarpeeksi paikkoja")));
  chkVainLuokatIlmanRyhmaa->SetCaption(LocText(7289, QStringLiteral("Näytä vain luokat, joilla ei ole vielä ryhmää")));
  MenuEtsi->SetCaption(LocText(37, QStringLiteral("Etsi")));
  AloitaEtsi->SetCaption(LocText(184, QStringLiteral("Etsi hakusanalla")) + QStringLiteral("..."));
  EtsiSeuraava->SetCaption(LocText(63, QStringLiteral("Etsi seuraava")));
  MenuToiminnot->SetCaption(LocText(12, QStringLiteral("Toiminnot")));
  MenuTallenna->SetCaption(LocText(1, QStringLiteral("Tallenna")));
  MenuPeruuta->SetCaption(LocText(4, QStringLiteral("Sulje")));
  // 2.
  btnTallenna->SetEnabled(false);
  // The candidates are first loaded here and not in Init. The refresh relies on what Init has set:
  // the group, the grids and the visibility of the filter boxes.
  chkVainVapaatClick(nullptr);
  // 3.
  SetCaption(Caption() + QStringLiteral(" ") +
             (RyhmaCount() == 1 && FRyhma ? FRyhma->Caption() : LocText(3306, QStringLiteral("(useita ryhmiä)"))));
  // 4.
  if (VakriUpdateTimer() && !FRekisteroity) {
    // After a round of changes the candidates are collected again, as resources may have been
    // taken or freed. The flag keeps the form registered once per showing, and FormClose takes the
    // registration away.
    TUpdateOlio* u = VakriUpdateTimer()->AddUpdateOlio(this);
    u->OnAfterChange = [this](TObject*) { chkVainVapaatClick(nullptr); };
    FRekisteroity = true;
  }
  CenterForm(this, Screen->ActiveForm());
}

void TRyhmaResForm::FormClose(TCloseAction& Action) {
  if (btnTallenna->Enabled()) {
    // A negative answer other than -2 closes without saving. The save is called with no sender, so
    // it leaves the modal result alone and only its return value decides whether the window may
    // close.
    const int vastaus = OptionRequest(LocText(3349, QStringLiteral("Tallennetaanko muutokset?")),
                                      LocText(4457, QStringLiteral("Tallennus")), nullptr, 0, rqYesNoCancel, false,
                                      RrIkoniKysymys, this);
    // Cancel, or a Yes whose save did not go through, keeps the checks.
    if (vastaus == -2 || (vastaus >= 0 && !Tallenna(nullptr))) {
      Action = caNone;
      return;
    }
  }
  for (TNaytaTiedotCtrl* g : FCtrl)
    if (g) g->TyhjaaHaku();
  // Later code can tell a closed window by the missing start lists; ListClickCheck tests for them
  // before comparing.
  for (auto& l : FAlkuListat) l.reset();
  PiilotaOhjeet();
  if (FRekisteroity && VakriUpdateTimer()) VakriUpdateTimer()->FreeUpdateOlio(this);
  FRekisteroity = false;
  // Hidden, not freed: the grids stay in place for the next Init.
  Action = caHide;
}

void TRyhmaResForm::btnPeruutaClick(TObject*) {
  // The button is disabled before Close so that FormClose finds nothing pending and asks no
  // question. This button and the Esc key thus drop the changes, while closing from the window
  // frame asks first.
  btnTallenna->SetEnabled(false);
  SetModalResult(mrCancel);
  Close();
}

void TRyhmaResForm::FormResize() {
  // The width is set before the height is read, because the bubble sets its height by the width
  // its text has to fit. A bubble at top 1 with height 40 gives a panel of 43.
  for (int t = 0; t <= rtOppilaat; ++t) {
    TPanel* p = InfoPaneelit[static_cast<size_t>(t)];
    TSpeechBubbleControl* b = FOhjeet[static_cast<size_t>(t)];
    b->SetWidth(std::max(10, p->Width() - ScaleByDpi(4)));
    b->Invalidate();
    p->SetHeight(b->Top() + b->Height() + 2);
  }
}

// ---- tabs

bool TRyhmaResForm::TabiLihava(int NakyvaIndex) const {
  // The tab control numbers only the visible tabs, while FMuutokset goes by tab number. With
  // \"1011000\" the visible index 1 is tab 2, since the hidden tab 1 is not counted.
  int n = -1;
  for (int t = 0; t < rtLkm; ++t) {
    if (!Tabit[static_cast<size_t>(t)]->TabVisible()) continue;
    if (++n == NakyvaIndex) return FMuutokset[static_cast<size_t>(t)];
  }
  return false;
}

void TRyhmaResForm::PageResurssitChange(TObject*) {
  // The visibility of chkVainVapaat set here is more than looks: PaivitaNakyvatListat treats a
  // hidden box as not ticked.
  const int sivu = PageResurssit->ActivePageIndex();
  FAktCtrl = Grid(sivu);
  chkVainVapaat->SetVisible(sivu != rtLuokat && sivu != rtRyhmat);
  chkVainJosTilaa->SetVisible(sivu == rtHuoneet);
  chkVainLuokatIlmanRyhmaa->SetVisible(sivu == rtLuokat);
  AsetaHakuLabel();
  AsetaAlaosa();
  FormResize();
}

void TRyhmaResForm::AsetaHakuLabel() {
  if (!FAktCtrl) {
    SelkarHakuLbl->SetVisible(false);
  } else {
    ::AsetaHakuLabel(SelkarHakuLbl, FAktCtrl->SelkarHakuAsText(), FAktCtrl->SelkarHakuTarkenne(),
                     FAktCtrl->SelkarHakuEnabled());
  }
  // The label may have appeared or gone, so the rows under the page are stacked again.
  AsetaAlaosa();
}

void TRyhmaResForm::AsetaAlaosa() {
  // Stacks the visible controls upwards from the button panel and gives the page what is left.
  // With the panel at 400 on the room tab, the boxes go to 382 and 365, the search label to 346,
  // and the page becomes 343 high.
  int y = BottomPanel->Top() - 1;
  for (TControl* c : {static_cast<TControl*>(chkVainLuokatIlmanRyhmaa), static_cast<TControl*>(chkVainVapaat),
                      static_cast<TControl*>(chkVainJosTilaa), static_cast<TControl*>(SelkarHakuLbl)}) {
    if (!c->Visible()) continue;
    y -= c == SelkarHakuLbl ? 19 : 17;
    c->SetTop(y);
  }
  PageResurssit->SetHeight(y - 3);
}

void TRyhmaResForm::ValitseSarakkeetMenuClick(TObject*) {
  QString kirjaimet;
  for (int t = 0; t < rtLkm; ++t)
    if (Nayta(t)) kirjaimet += QString::fromLatin1(RrKirjain[t]);
  if (kirjaimet.isEmpty() || !FAktCtrl) return;
  // The column chooser wants the position among the shown tabs. With \"1011000\" the letters are
  // \"OEM\" and tab 2 counts as position 1, the letter E. The grids are laid out again only when
  // the chooser reports a change.
  int nakyva = -1;
  for (int t = 0; t < rtLkm; ++t) {
    if (Tabit[static_cast<size_t>(t)]->TabVisible()) ++nakyva;
    if (t == PageResurssit->ActivePageIndex()) break;
  }
  if (FAktCtrl->ValitseNakyvat(nakyva, kirjaimet)) AsetaSarakkeet();
}

// ---- checks

void TRyhmaResForm::ListClickCheck(TObject*) {
  // Only the active tab is compared again; the others keep their flags. As the comparison is with
  // the start list and not with the last click, ticking a row and unticking it again leaves
  // nothing to save.
  const int sivu = PageResurssit->ActivePageIndex();
  if (FAktCtrl && sivu >= 0 && sivu < rtLkm && FAlkuListat[static_cast<size_t>(sivu)])
    FMuutokset[static_cast<size_t>(sivu)] = !FAktCtrl->CheckLista()->SameList(*FAlkuListat[static_cast<size_t>(sivu)]);
  btnTallenna->SetEnabled(std::any_of(FMuutokset.begin(), FMuutokset.end(), [](bool b) { return b; }));
  PageResurssit->Invalidate();
}

// ---- candidates

void TRyhmaResForm::chkVainVapaatClick(TObject*) {
  // Shared by the three filter boxes, FormShow and the update timer, so the sender is not used.
  PaivitaNakyvatListat();
}

void TRyhmaResForm::PaivitaNakyvatListat() {
  // 1.
  for (int t = 0; t <= rtOppilaat; ++t)
    if (FCtrl[static_cast<size_t>(t)]) FCtrl[static_cast<size_t>(t)]->DisabledLista()->Clear();
  // All is emptied first and built up from the school's present lists, so nothing carries over
  // from the previous round. Without a school the lists stay empty.
  FResList->Clear();
  for (auto& l : FListat) l->Clear();
  if (!FKoulu) return;
  // 2.
  for (int t = 0; t < rtOppilaat; ++t) {
    // The first four types go into one list, so that each bar needs a single search for all of
    // them; step 6 divides them by type again. The students have their own list and are filtered
    // apart.
    if (!Nayta(t)) continue;
    TSafeTList* lahde = t == rtOpettajat ? FKoulu->Opettajat()
                        : t == rtHuoneet ? FKoulu->Huoneet()
                        : t == rtHenkilot ? FKoulu->Henkilokunta()
                                          : FKoulu->MuutResurssit();
    for (int i = 0; i < lahde->Count(); ++i) FResList->Add(lahde->Items(i));
  }
  TSafeTList* oppilaat = FListat[rtOppilaat].get();
  if (Nayta(rtOppilaat)) oppilaat->CopyFrom(*FKoulu->Oppilaat());
  TSafeTList* luokat = FListat[rtLuokat].get();
  for (int i = 0; i < FKoulu->Luokat()->Count(); ++i)
    if (TVakriBaseClass* o = VakriOlio(FKoulu->Luokat()->Items(i)); o && o->Tyyppi() == vakrityyppi::Luokka)
      luokat->Add(FKoulu->Luokat()->Items(i));
  // 3.
  if (Nayta(rtRyhmat)) {
    // The groups tab makes sense for a single group with a course or with groups already named. It
    // is therefore hidden for several groups even when the opener has asked for it.
    const bool nakyy = RyhmaCount() == 1 && FRyhma && (FRyhma->Kurssi() || FRyhma->NimettyRyhmaCount() > 0);
    Tabit[rtRyhmat]->SetTabVisible(nakyy);
    if (nakyy) {
      TSafeTList* r = FListat[rtRyhmat].get();
      // The groups already named come first and then those of the course; one that is in both is
      // listed once.
      for (int i = 0; i < FRyhma->NimettyRyhmaCount(); ++i) RrLisaaUniikki(r, FRyhma->GetNimettyRyhma(i));
      if (TKurssi* k = FRyhma->Kurssi())
        for (int i = 0; i < k->Ryhmat()->Count(); ++i) RrLisaaUniikki(r, VakriOlio(k->Ryhmat()->Items(i)));
    }
  }
  // 4.
  TSafeTList nykyiset;
  // The resources now on the groups' bars. They have to stay on the lists even when taken, or the
  // user could not see and untick them.
  for (int i = 0; i < RyhmaCount(); ++i)
    if (TRyhma* r = RyhmaAt(i))
      for (int b = 0; b < r->Palkit()->Count(); ++b) {
        TPalkki* p = VakriOlioAs<TPalkki>(r->Palkit(), b);
        for (int k = 0; k < p->MuutResurssit()->Count(); ++k) RrLisaaUniikki(&nykyiset, VakriOlio(p->MuutResurssit()->Items(k)));
      }
  // 5.
  TSafeTList lisattavat;
  TSafeTList poistettavat;
  const bool vainVapaat = chkVainVapaat->Checked() && chkVainVapaat->Visible();
  // Sets beside the lists: the student lists run to tens of thousands.
  std::unordered_set<const void*> nykyisetJoukko;
  for (int i = 0; i < nykyiset.Count(); ++i) nykyisetJoukko.insert(nykyiset.Items(i));
  std::array<std::unordered_set<const void*>, rtOppilaat + 1> estetyt;
  auto esta = [&](int Tabi, TResurssi* Res) {
    // The set tells whether the resource is already disabled, as several bars can report the same
    // one. Types without a tab come in as -1 and are dropped.
    if (Tabi < 0 || !Nayta(Tabi) || !estetyt[static_cast<size_t>(Tabi)].insert(Res).second) return;
    FCtrl[static_cast<size_t>(Tabi)]->DisabledLista()->Add(VakriItem(Res));
  };
  // Applies one bar's reservations to a list. A taken resource that is on none of the groups' bars
  // is disabled, and also removed when only free ones are wanted. One that is already on their
  // bars stays listed, and is disabled only when ResurssiExists finds it on this very bar.
  auto varatut = [&](TPalkki* Palkki, TRyhma* Ryhma, TSafeTList* Lista) {
    if (Lista->Count() == 0) return;
    TSafeTList kopio;
    kopio.CopyFrom(*Lista);
    TSafeStringList tunnisteet;
    RyhmaResVaratut(FKoulu, Palkki, &kopio, Ryhma, &tunnisteet);
    std::unordered_set<const void*> pois;
    for (int i = 0; i < tunnisteet.Count(); ++i) {
      // The identifiers may come from other schools' data, so one that matches no resource here is
      // passed over.
      TResurssi* res = FKoulu->FindResurssi(tunnisteet.Strings(i), 0);
      if (!res) continue;
      const int tabi = RrTabiTyypista(res->Tyyppi());
      if (!nykyisetJoukko.count(VakriItem(res))) {
        if (vainVapaat) pois.insert(VakriItem(res));
        esta(tabi, res);
      } else if (Palkki->ResurssiExists(res, false, thVakriUser)) {
        esta(tabi, res);
      }
    }
    if (pois.empty()) return;
    // The list is rebuilt in one pass, keeping its order, instead of removing the entries one at a
    // time, which would search a long list over and over.
    std::vector<void*> jaa;
    jaa.reserve(static_cast<size_t>(Lista->Count()));
    for (int i = 0; i < Lista->Count(); ++i)
      if (!pois.count(Lista->Items(i))) jaa.push_back(Lista->Items(i));
    Lista->Clear();
    for (void* o : jaa) Lista->Add(o);
  };
  for (int i = 0; i < RyhmaCount(); ++i) {
    TRyhma* r = RyhmaAt(i);
    if (!r) continue;
    for (int b = 0; b < r->Palkit()->Count(); ++b) {
      // The bars are taken in turn against the same lists, so with the free-only box on, a
      // resource taken at any single bar drops out and what is left is free for them all.
      TPalkki* p = VakriOlioAs<TPalkki>(r->Palkit(), b);
      varatut(p, r, FResList.get());
      varatut(p, r, oppilaat);
      if (Nayta(rtHuoneet) && chkVainJosTilaa->Checked()) FKoulu->FilterTaydetHuoneet(p, FResList.get());
    }
    if (Nayta(rtLuokat) && chkVainLuokatIlmanRyhmaa->Checked() && r->Kurssi()) {
      // Classes the course has outside this group are marked for removal and the group's own for
      // adding. With a course of A and B and two chosen groups holding one each, both classes are
      // marked for removal and both for adding, so both end up listed.
      std::unique_ptr<TSafeTList> kurssin(r->Kurssi()->LkList());
      std::unique_ptr<TSafeTList> omat(r->LkList());
      for (int k = 0; kurssin && k < kurssin->Count(); ++k)
        if (!omat || omat->IndexOf(kurssin->Items(k)) < 0) RrLisaaUniikki(&poistettavat, VakriOlio(kurssin->Items(k)));
      for (int k = 0; omat && k < omat->Count(); ++k) RrLisaaUniikki(&lisattavat, VakriOlio(omat->Items(k)));
    }
  }
  // 6.
  for (int i = 0; i < FResList->Count(); ++i) {
    // Here the common list is divided over the tabs; a type with no tab among the first four is
    // left out.
    const int tabi = RrTabiTyypista(VakriOlio(FResList->Items(i))->Tyyppi());
    if (tabi >= 0 && tabi < rtOppilaat) FListat[static_cast<size_t>(tabi)]->Add(FResList->Items(i));
  }
  // 7.
  for (int i = 0; i < poistettavat.Count(); ++i) luokat->Remove(poistettavat.Items(i));
  // Adding comes after all the filtering and removing, so that the present resources and the
  // groups' own classes win over every filter. Classes need their own branch because
  // RrTabiTyypista does not know them.
  for (TSafeTList* l : {&nykyiset, &lisattavat})
    for (int i = 0; i < l->Count(); ++i) {
      TVakriBaseClass* o = VakriOlio(l->Items(i));
      const int tabi = o->Tyyppi() == vakrityyppi::Luokka ? static_cast<int>(rtLuokat) : RrTabiTyypista(o->Tyyppi());
      if (tabi >= 0 && Nayta(tabi)) RrLisaaUniikki(FListat[static_cast<size_t>(tabi)].get(), o);
    }
  // 8.
  for (int t = 0; t < rtLkm; ++t)
    if (Nayta(t) && FCtrl[static_cast<size_t>(t)]) FCtrl[static_cast<size_t>(t)]->SetNakyvaLista(FListat[static_cast<size_t>(t)].get());
}

int TRyhmaResForm::OppilasLkm(TObject* Olio) {
  // Gives the largest number of students the room would hold at any one of the groups' bars, with
  // the present ticks counted as if saved. Anything but a room gives 0.
  auto* huone = dynamic_cast<THuone*>(Olio);
  if (!huone) return 0;
  TNaytaTiedotCtrl* hneGrid = FCtrl[rtHuoneet];
  const bool rastitettu = hneGrid && hneGrid->CheckLista()->IndexOf(VakriItem(huone)) >= 0;
  int suurin = 0;
  for (int i = 0; i < RyhmaCount(); ++i) {
    TRyhma* r = RyhmaAt(i);
    if (!r) continue;
    for (int b = 0; b < r->Palkit()->Count(); ++b) {
      TPalkki* p = VakriOlioAs<TPalkki>(r->Palkit(), b);
      int summa = 0;
      for (TPalkki* m = p->FirstPalkki(); m; m = m->KetjuNext) {
        // Bars of the chosen groups follow the tick and the others in the chain follow their saved
        // resources. With 20 students in a chosen group and 12 in another already in the room, a
        // ticked room gets 32 and an unticked one 12. The largest sum over the bars is returned,
        // not the total.
        const bool oma = m->Ryhma() && FRyhmat->IndexOf(VakriItem(m->Ryhma())) >= 0;
        const bool huoneessa = oma ? rastitettu : m->MuutResurssit()->IndexOf(VakriItem(huone)) >= 0;
        if (huoneessa) summa += m->OppCount(false, true);
      }
      suurin = std::max(suurin, summa);
    }
  }
  return suurin;
}

// ---- saving

void TRyhmaResForm::btnTallennajaClick(TObject* Sender) { Tallenna(Sender); }

bool TRyhmaResForm::Tallenna(TObject* Sender) {
  // The destructor disables the save button on every way out of the block, the early returns
  // included. The next tick sets its state again.
  struct TLopuksi {
    TButton* Nappi;
    ~TLopuksi() { Nappi->SetEnabled(false); }
  };
  bool valmis = false;
  {
    TLopuksi lopuksi{btnTallenna};
    // 1.
    if (RyhmaCount() > 1 &&
        AskYesNo(LocText(3308, QStringLiteral("Tiedot tallentuvat useammalle kuin yhdelle ryhmälle. Haluatko varmasti "
                                              "tallentaa?")),
                 LocText(3307, QStringLiteral("Varmista usean ryhmän muutos")), nullptr, 0, false, this) < 0) {
      return false;
    }
    // 2.
    bool kysytty = false;
    // Asked at most once, at the first changed tab of a group whose bars differ, because the save
    // writes the same resources to all the group's bars.
    for (int i = 0; i < RyhmaCount() && !kysytty; ++i)
      for (int t = 0; t <= rtOppilaat && !kysytty; ++t) {
        TRyhma* r = RyhmaAt(i);
        if (!r || !Nayta(t) || !FMuutokset[static_cast<size_t>(t)]) continue;
        if (r->ResCaptionKaikkiPalkit(RrTyyppi[t], nullptr, QString()) != VakriUseitaText()) continue;
        kysytty = true;
        if (OptionRequest(LocText(3304, QStringLiteral("Ryhmän tunneille on merkitty vaihtelevia opettaja- tai "
                                                       "huonetietoja.#13#10Toiminto muuttaa samat resurssit ryhmän "
                                                       "kaikille tunneille.#13#10Haluatko varmasti tallentaa?")),
                          LocText(3303, QStringLiteral("Varmista usean ryhmän muutos")), nullptr, 0, rqYesNo, false,
                          RrIkoniVaroitus, this) < 0) {
          return false;
        }
      }
    // 3.
    std::vector<TRyhma*> ryhmat;
    for (int i = 0; i < RyhmaCount(); ++i)
      if (TRyhma* r = RyhmaAt(i)) ryhmat.push_back(r);
    // These four tabs are saved on the bars, so only they can overwrite changes made for single
    // lessons; a change to students or classes alone skips the check.
    const bool resurssit = FMuutokset[0] || FMuutokset[1] || FMuutokset[2] || FMuutokset[3];
    if (resurssit && !VarmistaRyhmienTuntikohtaisetMuutokset(ryhmat)) {
      return false;
    }
    // 4.
    if (FMuutokset[rtOppilaat] || FMuutokset[rtLuokat] || FMuutokset[rtRyhmat]) {
      // A lock concerns the students, classes and groups, so changes to the bar resources alone
      // pass. When such a change is included, one locked group stops the whole save, also for the
      // other groups and tabs.
      QStringList lukitut;
      for (TRyhma* r : ryhmat)
        if (r->Lukittu()) lukitut << r->Caption();
      if (!lukitut.isEmpty()) {
        ShowOptionMessage(Format(LocText(6863, QStringLiteral("Seuraavien ryhmien valintoja ei voida tallentaa, koska "
                                                              "ryhmät on lukittu.#13#10#13#10%s")),
                                 {lukitut.join(QStringLiteral(", "))}),
                          LocText(82, QStringLiteral("Valintojen tallennus")), nullptr, 0, false, RrIkoniVaroitus, this);
        return false;
      }
    }
    // 5.
    valmis = TallennaResurssit();
  }
  // The dialog closes only after a save that went through (the menu item
  // keeps it open): a stopped or refused one leaves the checks on show.
  if (valmis && (Sender == btnTallenna || Sender == SaveAction)) SetModalResult(mrOk);
  return valmis;
}

bool TRyhmaResForm::TallennaResurssit() {
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk || !FKoulu) return false;
  // 1.
  std::array<QByteArray, rtLkm> idx;
  // The ticks are turned into index buffers once, before anything is sent, so every group is saved
  // from the same selection.
  for (int t = 0; t < rtLkm; ++t)
    if (Nayta(t)) idx[static_cast<size_t>(t)] = OlioListaIdxBuf(FCtrl[static_cast<size_t>(t)]->CheckLista());
  bool ok = true;
  bool lahetetty = false;
  {
    TVakriHiljaa hiljaa;
    // 2.
    TVakriMuutos m;
    bool oppilaatLuokista = false;
    for (int i = 0; i < RyhmaCount(); ++i) {
      TRyhma* r = RyhmaAt(i);
      if (!r) continue;
      for (int b = 0; b < r->Palkit()->Count(); ++b) {
        TPalkki* p = VakriOlioAs<TPalkki>(r->Palkit(), b);
        // The index set here is the target of the AddMuutos calls after it. Each changed tab
        // writes its whole tick list to every bar, which is how differences between the bars
        // disappear.
        m.SetMuutosIdx(p->Idx());
        for (int t = 0; t < rtOppilaat; ++t)
          if (Nayta(t) && FMuutokset[static_cast<size_t>(t)]) m.AddMuutos(RrKentta[t], idx[static_cast<size_t>(t)]);
      }
      // 3.
      for (int t : {static_cast<int>(rtLuokat), static_cast<int>(rtRyhmat)}) {
        if (!Nayta(t) || !FMuutokset[static_cast<size_t>(t)]) continue;
        // Classes and groups belong to the group and not to its bars, so the target changes to the
        // group's index. Both tabs are saved under the same item.
        m.SetMuutosIdx(r->Idx());
        m.AddMuutos(107, idx[static_cast<size_t>(t)]);
        if (!idx[static_cast<size_t>(t)].isEmpty()) oppilaatLuokista = true;
      }
      // 4.
      if (oppilaatLuokista || !Nayta(rtOppilaat) || !FMuutokset[rtOppilaat]) continue;
      std::unique_ptr<TSafeTList> omat = RyhmanLista(r, rtOppilaat);
      // With several groups, one whose students already match the ticks is left alone. A refused
      // confirmation skips that group only; the loop goes on and the result stays successful.
      if (OlioListaIdxBuf(omat.get()) == idx[rtOppilaat] || !VahvistaLuokittaisenRyhmanMuutos(r)) continue;
      TSafeTList* rastit = FCtrl[rtOppilaat]->CheckLista();
      // Only the differences are sent: with students 1, 2 and 3 in the group and 2, 3 and 5
      // ticked, 1 is removed and 5 added.
      TSafeTList pois;
      for (int k = 0; k < r->OppCount(false); ++k)
        if (TOppilas* o = r->GetOppilas(k); o && rastit->IndexOf(VakriItem(o)) < 0) RrLisaaUniikki(&pois, o);
      TSafeTList lisaa;
      for (int k = 0; k < rastit->Count(); ++k)
        if (!r->OppilasExists(VakriOlio(rastit->Items(k)))) lisaa.Add(rastit->Items(k));
      if (pois.Count() > 0) {
        lahetetty = true;
        // Student changes go out at once, group by group, while the bar and class changes gather
        // in one packet that is sent after the loop. A refusal is shown and remembered, but the
        // rest is still sent.
        if (!talk->DelRyhmaValintoja(FKoulu->KouluId(), r->Idx(), OlioListaIdxBuf(&pois), false, 0)) {
          ok = false;
          TCustomPerusTietoEdit::IlmoitaHylatty(talk->ViimeisinVastaus());
        }
      }
      if (lisaa.Count() > 0) {
        lahetetty = true;
        if (!talk->AddRyhmaValintoja(FKoulu->KouluId(), r->Idx(), OlioListaIdxBuf(&lisaa), 0)) {
          ok = false;
          TCustomPerusTietoEdit::IlmoitaHylatty(talk->ViimeisinVastaus());
        }
      }
    }
    // 5.
    if (!m.MuutosBuf().isEmpty()) {
      // The update is requested separately only when student changes were sent and there is no
      // packet to follow them.
      lahetetty = true;
      if (!TCustomPerusTietoEdit::LahetaMuutokset(FKoulu, m.MuutosBuf())) ok = false;
    } else if (lahetetty) {
      VakriUpdateNow();
    }
  }
  btnTallenna->SetEnabled(false);
  // False means that at least one part was refused, not that nothing was saved: what went through
  // is not taken back here.
  return ok;
}
