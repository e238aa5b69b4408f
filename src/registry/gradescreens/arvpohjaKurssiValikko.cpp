// The course menu's actions on the clicked course as a whole: searches of
// the students who have something on it, the course register, its
// summaries and printout, and the student's own data and link cards of the
// course.
#include <QByteArray>
#include <QString>
#include <memory>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/PickCode.h"
#include "controls/QuorTree.h"
#include "platform/Format.h"
#include "platform/Menus.h"
#include "record/arvbase.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "record/muutokset.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/gradescreens/ArvSyottoPalvelut.h"
#include "registry/gradescreens/SuorLinkit.h"
#include "registry/gradescreens/arvpohja.h"
#include "registry/gradescreens/arvsyota.h"
#include "registry/grades/CliArv.h"
#include "registry/grades/RekOpsiEdit.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

// Hooks the course entries to their handlers and does nothing until FPopupMenu exists, since the
// entries come from LuoKurssiMenu. Entries that share a handler are told apart there by the Sender
// pointer or, for the three link entries, by their Tag, so an entry added to one of these lists
// also needs its own case in the handler. The handlers below take the course from FStartNode,
// which AvaaKurssiMenu sets before the menu opens.
void TArvPohja::LiitaKurssiToiminnot() {
  if (!FPopupMenu) return;
  FPopupMenu->OnPopup = [this](TObject* S) { PopupMenuPopup(S); };
  FSiirraValMenu->OnClick = [this](TObject* S) { SiirraArvKirjaanClick(S); };
  FPoistaArvKirjastaMenu->OnClick = [this](TObject* S) { PoistaArvKirjastaClick(S); };
  for (TMenuItem* m : {FHaeValinneetMenu, FHaeArvioidutMenu, FHaeArvosanaMenu, FHaeArvioidutTaiValinneetMenu,
                       FHaeEiValintaaMenu, FHaeHylatytMenu, FHaeMuutetutMenu, FHaeSisaltyvatMenu,
                       FHaeValinnallaSijaMenu})
    m->OnClick = [this](TObject* S) { HaeOpiskelijatClick(S); };
  for (TMenuItem* m : {FArvYhtVetoMenu, FValYhtVetoMenu, FPoissaYhtVetoMenu, FTilastoYhtVetoMenu})
    m->OnClick = [this](TObject* S) { YhtVetoClick(S); };
  FAvaaKurssiRekMenu->OnClick = [this](TObject* S) { AvaaKurssiRekClick(S); };
  FKurTiedotMenu->OnClick = [this](TObject* S) { KurTiedotClick(S); };
  for (TMenuItem* m : {FNaytotMenu, FTopMenu, FHyvLukuMenu}) m->OnClick = [this](TObject* S) { SuorLinkitClick(S); };
  FTulostaKurssiMenu->OnClick = [this](TObject* S) { TulostaKurssiClick(S); };
}

// Decides the parent entry of the summaries as the menu opens; AvaaKurssiMenu has by then set the
// entries inside it. Course 999999 can pass, 1000000 cannot, and without a host window the entry
// stays grey.
void TArvPohja::PopupMenuPopup(TObject*) {
  const int32_t k = FStartNode ? FStartNode->Data() : 0;
  THenkEditIsanta* isanta = FHenkEdit ? FHenkEdit->RekRuutu() : nullptr;
  FKoosteMenu->SetEnabled(k > 0 && k < 1000000 && isanta && isanta->IsantaKoosteetSallittu());
}

void TArvPohja::HaeOpiskelijatClick(TObject* Sender) {
  auto* m = dynamic_cast<TMenuItem*>(Sender);
  // Taken before the window lets the card go and the tree empties.
  const int32_t k = FStartNode ? FStartNode->Data() : 0;
  THenkEditIsanta* isanta = FHenkEdit ? FHenkEdit->RekRuutu() : nullptr;
  if (!m || !isanta || !isanta->IsantaTyhjenna() || k <= 1) return;
  const QString kurssi = QString::number(k);
  // Builds the field term of the search line: f(3) for course 1234 gives F3(1234).
  auto f = [&kurssi](int Kentta) { return QStringLiteral("F%1(").arg(Kentta) + kurssi + QLatin1Char(')'); };
  QString rivi;
  if (m == FHaeValinneetMenu) {
    rivi = f(3) + QStringLiteral("=%B1%");
  } else if (m == FHaeArvioidutMenu) {
    rivi = f(1) + QStringLiteral("^V1>0");
  } else if (m == FHaeArvioidutTaiValinneetMenu) {
    rivi = QLatin1Char('(') + f(3) + QStringLiteral("=%B1%) OR (") + f(1) + QStringLiteral("^V1>0)");
  } else if (m == FHaeEiValintaaMenu) {
    // Joins three tests: no grade, no choice, and the F61 test that the FHaeSisaltyvatMenu entry
    // uses alone. Without the last one the search would also return students who have nothing to
    // do with the course.
    rivi = QLatin1Char('(') + f(1) + QStringLiteral("^V1=0) AND (") + f(3) + QStringLiteral("=%B0%) AND (") + f(61) +
           QStringLiteral("=%B1%)");
  } else if (m == FHaeArvosanaMenu) {
    TLinkPicker valitsin;
    // This f is the picker's form and hides the lambda f only within this if; the search line
    // below uses the lambda again.
    if (TPickOne* f = valitsin.PickForm(); f && RekIkkuna()) CenterForm(f, RekIkkuna());
    valitsin.Caption = LocText(6156, QStringLiteral("Valitse etsittävä arvosana"));
    valitsin.KantaNimi = QStringLiteral("Arvosana");
    valitsin.HakuAakk = QStringLiteral("K7^L2&L2&L10");
    valitsin.Pick();
    // Nothing picked ends the action without a search, though the host has already been emptied by
    // then.
    if (valitsin.PickIndex() < 1) return;
    // Picking card 9 for course 1234 gives F1(1234)^V1=9.
    rivi = f(1) + QStringLiteral("^V1=") + QString::number(valitsin.PickIndex());
  } else if (m == FHaeHylatytMenu) {
    rivi = f(1) + QStringLiteral("^K6=%B1%");
  } else if (m == FHaeMuutetutMenu) {
    rivi = f(50) + QStringLiteral("=%B1%");
  } else if (m == FHaeSisaltyvatMenu) {
    rivi = f(61) + QStringLiteral("=%B1%");
  } else if (m == FHaeValinnallaSijaMenu) {
    rivi = f(84) + QStringLiteral(">0");
  }
  // A sender that matches no branch leaves the line empty, and no search is started.
  if (!rivi.isEmpty()) isanta->IsantaHae(rivi);
}

void TArvPohja::AvaaKurssiRekClick(TObject*) {
  const int32_t k = FStartNode ? FStartNode->Data() : 0;
  THenkEditIsanta* isanta = FHenkEdit ? FHenkEdit->RekRuutu() : nullptr;
  TClientKannat* kannat = ClientKannat();
  TKanta* kurssit = kannat ? kannat->Known(TKnownKanta::Kurssit) : nullptr;
  if (!isanta || !kurssit) return;
  isanta->IsantaAvaaRekisteri(QStringLiteral("Kurssit"), kurssit->RekisteriNimi(), QString::number(k));
}

// Maps the clicked entry to its summary kind by pointer. An unknown sender returns before laji
// could be read unset. Without a curriculum its number goes out as 0.
void TArvPohja::YhtVetoClick(TObject* Sender) {
  const int32_t k = FStartNode ? FStartNode->Data() : 0;
  TKurssiYhteenveto laji;
  if (Sender == FArvYhtVetoMenu)
    laji = TKurssiYhteenveto::Arviointi;
  else if (Sender == FValYhtVetoMenu)
    laji = TKurssiYhteenveto::Valinta;
  else if (Sender == FPoissaYhtVetoMenu)
    laji = TKurssiYhteenveto::Poissaolo;
  else if (Sender == FTilastoYhtVetoMenu)
    laji = TKurssiYhteenveto::Tilasto;
  else
    return;
  ArvSyottoPalvelut().NaytaKurssinYhteenveto(RekIkkuna(), laji, FOpsi ? FOpsi->OpsiNumero() : 0, k);
}

void TArvPohja::TulostaKurssiClick(TObject*) {
  if (!FStartNode) return;
  TEstaVapautusScope esto(FHenkEdit);
  THenkEditIsanta* isanta = FHenkEdit ? FHenkEdit->RekRuutu() : nullptr;
  QByteArray kortit;
  // The selected cards travel as raw integers one after another; without a host window the list
  // stays empty and the call is still made.
  if (isanta)
    for (int32_t v : isanta->IsantaValitut()) kortit += IntToRaw(v);
  ArvSyottoPalvelut().TulostaKorteille(RekIkkuna(), QStringLiteral("OppHenk"), kortit, FStartNode->Data(), true);
}

// Edits the student's own data of the course on a loaded copy and records it only if the copy's
// piece changed. Courses from 1000000 up (muu) skip both override refreshes, and can take their
// name from the edited card.
void TArvPohja::KurTiedotClick(TObject*) {
  const int32_t k = FStartNode ? FStartNode->Data() : 0;
  TClientKannat* kannat = ClientKannat();
  if (k <= 1 || !FOpsi || !kannat) return;
  const bool muu = k >= 1000000;
  TEstaVapautusScope esto(FHenkEdit);
  // The leading space belongs to the name, so the title closes up when there is none: OppilaanNimi
  // then gives nothing or a lone space, the loop chops it all, and the default text reads "Muuta
  // opiskelijan kurssitietoja".
  QString nimi = QLatin1Char(' ') + OppilaanNimi(true);
  while (!nimi.isEmpty() && nimi.back().isSpace()) nimi.chop(1);
  const QString otsikko = Format(LocText(6165, QStringLiteral("Muuta opiskelijan%s kurssitietoja")), {nimi}) +
                          QStringLiteral(" (") + FStartNode->Caption() + QLatin1Char(')');
  std::unique_ptr<TSuoritus> p = LataaSuoritus(k);
  // Taken before the editor touches the record: it is both the test for a real change and the old
  // value given to the change set.
  const QByteArray alku = p->ArvPala();
  if (!muu) FOpsi->RefreshOpsiOverride(k);
  std::unique_ptr<TRekKorttiBase> ohitus;
  std::unique_ptr<TRekKortti> tulos;
  if (!MuokkaaOmatKurssitiedot(kannat->Known(TKnownKanta::Kurssit), FOpsi.get(), k, !muu, *p, otsikko, RekIkkuna(),
                               ohitus, tulos))
    return;
  // Field 2 of the edited card becomes the name only where the record has none, so a name already
  // there is kept. It must come before the comparison below, or a change of name alone would be
  // missed.
  if (tulos && muu && p->GetKurssiNimi().isEmpty()) p->SetKurssiNimi(RawToStr(tulos->Get(2)));
  if (p->ArvPala() == alku) return;
  // The tree waits until the course is recorded.
  struct TPuuPois {
    // Puts the tree back to the state it had before, also when an exception leaves the method. Oli
    // is read before the tree is disabled, so a tree that was already disabled stays so.
    TQuorTree* Puu;
    bool Oli;
    ~TPuuPois() {
      if (Puu) Puu->SetEnabled(Oli);
    }
  } puuPois{FPuu, FPuu && FPuu->Enabled()};
  if (FPuu) FPuu->SetEnabled(false);
  FMuutokset->SetKanta(kannat->Known(TKnownKanta::OppSuor));
  FMuutokset->AddMuutos(k, p->ArvPala(), alku);
  AnnounceChange();
  if (!muu) FOpsi->RefreshOpsiOverride(k);
  FOpsi->AddSuoritus(k, p.get());
  FOpsi->RefreshKurssi(FPuu, k, false);
  // The node is looked up by number after the refresh instead of reusing FStartNode.
  if (TQuorNode* n = FPuu ? FPuu->Items()->DataNode(k) : nullptr) {
    // A change back to the saved value leaves the set and takes the mark.
    n->SetModified(FMuutokset->KenttaMuuttunut(k));
    FPuu->ShowNode(n);
  }
  if (FOpsiEdit) FOpsiEdit->RebuildTree(k);
  PaivitaSuoritusInfo();
}

void TArvPohja::SuorLinkitClick(TObject* Sender) {
  const int32_t k = FStartNode ? FStartNode->Data() : 0;
  auto* m = dynamic_cast<TMenuItem*>(Sender);
  TClientKannat* kannat = ClientKannat();
  if (k <= 1 || !m || !FOpsi || !kannat) return;
  TEstaVapautusScope esto(FHenkEdit);
  // The order must follow the Tags given in LuoKurssiMenu: Tag 2 picks index 1, the "suortopit"
  // row.
  const struct {
    TSuorLinkki Laji;
    int32_t Oikeus;
    const char* Kanta;
  } lajit[] = {{TSuorLinkki::Naytto, 79, "suornaytot"},
               {TSuorLinkki::Top, 80, "suortopit"},
               {TSuorLinkki::HyvLuku, 81, "suorhyvluvut"}};
  const int tag = static_cast<int>(m->Tag());
  if (tag < 1 || tag > 3) return;
  const auto& l = lajit[tag - 1];
  TVuDerovuTalk* talk = SelkarTalk();
  // Without a session or its rights, removal is not allowed.
  const bool poisto = talk && talk->Oikeudet() &&
                      talk->Oikeudet()->KannanOikeusSallittu(QStringLiteral("arvsyota"), l.Oikeus);
  TIntegerArray uudet;
  std::unique_ptr<TSuoritus> r = AvaaSuorituksenLinkki(l.Laji, FIndex, k, FOpsi.get(), RekIkkuna(), uudet, poisto);
  // The card seen may have changed the state its icon shows.
  PaivitaPuu();
  // No record back, or a piece equal to the one the curriculum holds, means there is nothing to
  // record.
  if (!r || r->ArvPala() == FOpsi->GetSuorArvPala(k)) return;
  if (!uudet.empty()) AddSuorLinkit(QString::fromLatin1(l.Kanta), uudet);
  FOpsi->AddSuoritus(k, r.get());
  if (TQuorNode* n = FPuu ? FPuu->Items()->DataNode(k) : nullptr) {
    // The piece is known to differ here, so the mark is set without asking the change set.
    n->SetModified(true);
    FPuu->ShowNode(n);
  }
  FMuutokset->SetKanta(kannat->Known(TKnownKanta::OppSuor));
  FMuutokset->AddMuutos(k, r->ArvPala(), MuutosIgnore);
  AnnounceChange();
  EnabloiOikeudet();
  PaivitaPuu();
  PaivitaSuoritusInfo();
}
