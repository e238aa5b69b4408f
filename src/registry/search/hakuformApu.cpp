// The aids of the search-line builder: history of accepted lines,
// clipboard copy and paste, the archive mode, the target pickers of the
// student and teacher registers and the field finder.
#include <algorithm>
#include <vector>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/QuorTree.h"
#include "controls/Tilakone.h"
#include "controls/hakuform.h"
#include "controls/kysyrivi.h"
#include "controls/skctrlsLink.h"
#include "platform/Clipboard.h"
#include "platform/ExtCtrls.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "record/kentat.h"
#include "registry/search/hakuform.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

// Upper limit of FRecentLista. AddRecentHaku drops the oldest line only when a new one would pass
// it.
constexpr int kHistoria = 10;

// Turns an archive mode, numbered as in ArkMoodi, into its condition. Mode 0 and unknown values
// give an empty string, which HakuRiviArk takes as no condition. Both conditions are seven
// characters long, a length LiitaLeikepoydalta counts on.
QString ArkistoEhto(int32_t Moodi) {
  if (Moodi == 1) return QStringLiteral("K1=%B0%");
  if (Moodi == 2) return QStringLiteral("K1=%B1%");
  return QString();
}

// The nodes in the order the tree shows them (each node, then its
// children), not in the order they were made: a group made early may get
// its nodes after those of a group made later.
std::vector<TQuorNode*> PuunJarjestys(TQuorNodes* Solmut) {
  std::vector<TQuorNode*> r;
  std::vector<TQuorNode*> pino;
  // Pushed last to first, as the children are below, because the stack gives back the latest push
  // first. Roots A and B with A1 under A: B and A are pushed, A is popped, A1 is pushed, and the
  // result is A, A1, B.
  for (TQuorNode* n = Solmut->Last; n; n = n->Prev)
    if (!n->Parent()) pino.push_back(n);
  while (!pino.empty()) {
    TQuorNode* n = pino.back();
    pino.pop_back();
    r.push_back(n);
    for (auto c = n->Children.rbegin(); c != n->Children.rend(); ++c) pino.push_back(*c);
  }
  return r;
}

}  // namespace

// ---------------------------------------------------------------------------
// History

void TCustomHakuruutu::AddRecentHaku(const QString& Rivi) {
  if (!FHistoriaEnabled || Rivi.isEmpty()) return;
  // A repeated line moves to the end instead of being stored twice. The count then stays the same,
  // so nothing old has to be dropped for it.
  const qsizetype i = FRecentLista.indexOf(Rivi);
  if (i >= 0)
    FRecentLista.removeAt(i);
  else if (FRecentLista.size() >= kHistoria)
    FRecentLista.removeFirst();
  FRecentLista.append(Rivi);
}

// FRecentPos is an index into FRecentLista, whose newest line is last. With three lines, position
// 2 allows only the step back and position 0 only the step forward. Both click handlers call this
// after moving.
void TCustomHakuruutu::HistoriaNapit() {
  const int32_t n = static_cast<int32_t>(FRecentLista.size());
  SeuraavaMnu->SetEnabled(FRecentPos < n - 1);
  EdellinenMnu->SetEnabled(n > 0 && FRecentPos > 0);
}

void TCustomHakuruutu::EdellinenMnuClick(TObject*) {
  if (FRecentPos > 0) {
    // With three lines and position 3, just past the end, the step lands on index 2. If that entry
    // equals the line on screen, one more step is taken, but not below index 0.
    --FRecentPos;
    // The line being edited is not a step back.
    if (FRecentPos > 0 && FRecentLista.at(FRecentPos) == HakuRivi()) --FRecentPos;
    SetHakuRivi(FRecentLista.at(FRecentPos));
  }
  HistoriaNapit();
  PaivitaNapit();
}

void TCustomHakuruutu::SeuraavaMnuClick(TObject*) {
  if (FRecentPos < FRecentLista.size() - 1) {
    ++FRecentPos;
    SetHakuRivi(FRecentLista.at(FRecentPos));
  }
  HistoriaNapit();
  PaivitaNapit();
}

// ---------------------------------------------------------------------------
// Clipboard

void TCustomHakuruutu::KopioiLeikepoydalle(TObject* Sender) {
  const auto* m = dynamic_cast<TComponent*>(Sender);
  // A sender with tag 2 copies the line in its HakuRiviAsText form; other senders copy the search
  // line itself.
  if (m && m->Tag() == 2) {
    Clipboard()->SetAsText(HakuRiviAsText());
    return;
  }
  QString rivi = HakuRivi();
  if (FRuutuTyyppi == rtHaku) LisaaArkistoEhto(ArkMoodi(), rivi);
  Clipboard()->SetAsText(rivi);
}

void TCustomHakuruutu::LiitaLeikepoydalta(TObject*) {
  QString teksti = Clipboard()->AsText().trimmed();
  teksti.remove(QStringLiteral("\r\n"));
  int32_t moodi = -1;
  if (teksti.startsWith(QStringLiteral("K1="))) {
    // Seven characters or fewer hold at most the bare condition, so there is no line to paste and
    // the builder stays as it was.
    if (teksti.size() <= 7) return;
    moodi = teksti.startsWith(QStringLiteral("K1=%B1%")) ? 2 : 1;
    // Thirteen is the condition (7) plus " AND (" (6), the form HakuRiviArk builds, and the chop
    // takes the closing parenthesis. "K1=%B1% AND (K2=5)" gives mode 2 and the line "K2=5".
    teksti = teksti.mid(13);
    teksti.chop(1);
  }
  // A refused text leaves the archive mode alone too.
  if (teksti.isEmpty() || !TarkistaHakurivi(teksti, 3, true)) return;
  if (moodi >= 0) SetArkMoodi(moodi);
  SetHakuRivi(teksti);
}

// ---------------------------------------------------------------------------
// Archive mode

int32_t TCustomHakuruutu::ArkMoodi() const {
  // A hidden panel reads as mode 0 whatever its buttons hold, so HakuRiviArk adds no condition
  // while the choice is not on show.
  if (!ArkistoPanel->Visible()) return 0;
  if (EiArk->Checked()) return 1;
  if (VainArk->Checked()) return 2;
  return 0;
}

// Does nothing while the panel is hidden, in step with ArkMoodi. A value other than 0 and 2
// selects EiArk, that is mode 1.
void TCustomHakuruutu::SetArkMoodi(int32_t Value) {
  if (!ArkistoPanel->Visible()) return;
  if (Value == 0)
    MyosArk->SetChecked(true);
  else if (Value == 2)
    VainArk->SetChecked(true);
  else
    EiArk->SetChecked(true);
}

void TCustomHakuruutu::ArkistoKentatVisible(bool Value) { ArkistoPanel->SetVisible(Value); }

// The parentheses keep an OR in the line inside the archive condition: mode 1 with "K2=5 OR K2=6"
// gives "K1=%B0% AND (K2=5 OR K2=6)". If one part is empty, the other is returned bare.
QString TCustomHakuruutu::HakuRiviArk() const {
  const QString ehto = ArkistoEhto(ArkMoodi());
  const QString rivi = HakuRivi();
  if (rivi.isEmpty()) return ehto;
  if (ehto.isEmpty()) return rivi;
  return ehto + QStringLiteral(" AND (") + rivi + QStringLiteral(")");
}

// ---------------------------------------------------------------------------
// Target pickers

int32_t TCustomHakuruutu::GetKoulu() const { return FKouluCombo ? FKouluCombo->GetDataLink() : 0; }

int32_t TCustomHakuruutu::GetOppLaji() const { return FOppLajiCombo ? FOppLajiCombo->GetDataLink() : 0; }

// Makes the pickers on first need and keeps them: the student kind for OppHenk only, the school
// for OppHenk and OptHenk. A picker that already exists is reset only when Tyhjenna is set, the
// kind to FDefaultOppLaji and the school to empty.
void TCustomHakuruutu::ShowValintaKentat(bool Tyhjenna) {
  if (!FOrigKanta) return;
  const QString nimi = FOrigKanta->Nimi();
  const bool opp = nimi.compare(QStringLiteral("OppHenk"), Qt::CaseInsensitive) == 0;
  const bool opt = nimi.compare(QStringLiteral("OptHenk"), Qt::CaseInsensitive) == 0;
  if (!opp && !opt) return;
  TVuDerovuTalk* talk = SelkarTalk();
  bool uusi = false;
  if (opp && !FOppLajiCombo) {
    uusi = true;
    FOppLajiCombo = std::make_unique<TQuorLinkBox>(nullptr);
    FOppLajiCombo->SetName(QStringLiteral("OppLajiCombo"));
    FOppLajiCombo->SetCaption(LocText(253, QStringLiteral("Opiskelijalaji")));
    FOppLajiCombo->SetParent(InputPanel);
    FOppLajiCombo->SetAnchors(TAnchors{akLeft, akBottom});
    FOppLajiCombo->SetLinkKanta(QStringLiteral("OppTyyppi"));
    FOppLajiCombo->SetLinkMuoto(QStringLiteral("L2"));
    FOppLajiCombo->SetOnGetList([talk](const QString& Filter, const QString& Kanta, const QString& Muoto,
                                       const QString&, int32_t Valittu, TPikaHakuOsumat& Lista) {
      if (talk)
        talk->HaeLinkCache(Kanta, Muoto, Filter + QStringLiteral("*"), Valittu, 20, false, Lista, false, 1, QString());
    });
    // Leaving the picker without a choice puts the default kind back, if there is a default above
    // 0.
    FOppLajiCombo->OnLineExit = [this](TObject*) {
      if (FOppLajiCombo->GetDataLink() <= 0 && FDefaultOppLaji > 0)
        FOppLajiCombo->SetData(IntToVarRaw(FDefaultOppLaji));
    };
    FOppLajiCombo->SetData(IntToVarRaw(FDefaultOppLaji));
  } else if (FOppLajiCombo && Tyhjenna) {
    FOppLajiCombo->SetData(IntToVarRaw(FDefaultOppLaji));
  }
  if (!FKouluCombo) {
    uusi = true;
    FKouluCombo = std::make_unique<TQuorLinkBox>(nullptr);
    FKouluCombo->SetName(QStringLiteral("KouluCombo"));
    FKouluCombo->SetCaption(LocText(5975, QStringLiteral("Haun kohde")));
    FKouluCombo->SetParent(InputPanel);
    FKouluCombo->SetAnchors(TAnchors{akLeft, akBottom});
    FKouluCombo->SetLinkKanta(QStringLiteral("KoulunTiedot"));
    FKouluCombo->SetLinkMuoto(QStringLiteral("K9+\"@^@\"+K2"));
    const QString haku = opp ? QStringLiteral("#KNT#K1=%B0% AND K506=%B1%") : QStringLiteral("#KNT#K1=%B0% AND K507=%B1%");
    // haku is captured by copy because the callback runs after this method has returned. The typed
    // filter is not used, so the list is the result of the fixed search.
    FKouluCombo->SetOnGetList([talk, haku](const QString&, const QString& Kanta, const QString& Muoto, const QString&,
                                           int32_t, TPikaHakuOsumat& Lista) {
      if (!talk) return;
      talk->HaeHaku(Kanta, haku, Muoto, Lista);
      // The part before the marker, or after it when the first is empty.
      for (TPikaHakuOsuma& o : Lista) {
        // "ABC@^@Long name" becomes "ABC". "@^@Long name" has the marker at 0 and becomes "Long
        // name".
        const qsizetype i = o.Nimi.indexOf(QStringLiteral("@^@"));
        if (i < 0) continue;
        o.Nimi = i > 0 ? o.Nimi.left(i) : o.Nimi.mid(3);
      }
    });
    FKouluCombo->SetEnabled(ValmOikeus(130));
  } else if (Tyhjenna) {
    FKouluCombo->SetData(QByteArray());
  }
  if (uusi) AsetaLinkkiPoimijat();
}

void TCustomHakuruutu::AsetaLinkkiPoimijat() {
  // Below the archive panel, the student kind first.
  const int alku = ArkistoPanel->Top() + ArkistoPanel->Height() + ScaleByDpi(2);
  // Heights are summed before anything is placed, so the window can grow first. At scale 1, a
  // start of 102 and two pickers of height 40 give 102 + 42 + 42 = 186.
  int loppu = alku;
  for (TQuorLinkBox* b : {FOppLajiCombo.get(), FKouluCombo.get()})
    if (b) loppu += b->Height() + ScaleByDpi(2);
  if (loppu == alku) return;
  // The reverse-order box in the same column goes below the pickers, the
  // window growing as much as they need.
  const bool kaanteinen = ReverseSort->Visible() && ReverseSort->Top() < loppu;
  if (kaanteinen) {
    // Continuing with 186, a box of height 17 needs 186 + 17 + 2 = 205; a panel of 180 is short by
    // 25. The new height also becomes the minimum, so the window cannot be shrunk below it.
    const int puuttuu = loppu + ReverseSort->Height() + ScaleByDpi(2) - InputPanel->ClientHeight();
    if (puuttuu > 0) {
      SetClientHeight(ClientHeight() + puuttuu);
      Constraints().SetMinHeight(Height());
    }
  }
  int top = alku;
  for (TQuorLinkBox* b : {FOppLajiCombo.get(), FKouluCombo.get()}) {
    if (!b) continue;
    b->SetBounds(ReverseSort->Left(), top, ArkistoPanel->Width(), b->Height());
    top += b->Height() + ScaleByDpi(2);
  }
  if (kaanteinen) ReverseSort->SetTop(loppu);
}

// ---------------------------------------------------------------------------
// Finding a field

void TCustomHakuruutu::EtsiMenuClick(TObject*) {
  EtsikenttaMnu->SetEnabled(FTilakone->TilaSallittu(2));
  EtsiSeuraavaKenttaMnu->SetEnabled(EtsikenttaMnu->Enabled() && FEtsiLahtienNode);
}

void TCustomHakuruutu::EtsikenttaMnuClick(TObject* Sender) {
  if (Sender == EtsikenttaMnu) {
    QString sana = FEtsittava;
    // The prompt edits a copy, so cancelling keeps the earlier word and start node for the
    // next-match search.
    if (!AskText(LocText(5950, QStringLiteral("Anna hakusana, jolla kenttää etsitään")), sana, this)) return;
    FEtsittava = sana;
    FEtsiLahtienNode = nullptr;
    EtsiKentta(true);
  } else {
    EtsiKentta(false);
  }
}

// Searches the visible tree in display order and returns whether a node was selected. A first
// search prefers a caption equal to the word and falls back to one containing it; later searches
// only test for containing. FEtsiLahtienNode holds the last hit and FExactMatch tells whether it
// was exact, and together they decide where the next call starts.
bool TCustomHakuruutu::EtsiKentta(bool First) {
  if (Visible() && KenttaLista->Visible()) KenttaLista->SetFocus();
  const QString sana = FEtsittava.trimmed().toUpper();
  TQuorTree* puu = NakyvaPuu();
  const std::vector<TQuorNode*> solmut = PuunJarjestys(puu->Items());
  TQuorNode* loydetty = nullptr;
  // Kept because a first search overwrites FExactMatch before the second pass needs the old value.
  const bool edellinenTarkka = FExactMatch;
  if (First) {
    for (TQuorNode* n : solmut)
      if (n->Data() > 0 && n->Caption().toUpper() == sana) {
        loydetty = n;
        break;
      }
    FExactMatch = loydetty != nullptr;
  }
  if (!loydetty) {
    // After an exact match from the top, else after the start node.
    auto alku = solmut.begin();
    // With captions Sukunimi, Nimi, Nimilaji and the word nimi, the first search selects Nimi; the
    // next one starts from the top and finds Sukunimi, which going on from Nimi would miss. A
    // start node not in this tree also means the top.
    if (!edellinenTarkka && FEtsiLahtienNode) {
      alku = std::find(solmut.begin(), solmut.end(), FEtsiLahtienNode);
      alku = alku == solmut.end() ? solmut.begin() : alku + 1;
    }
    for (auto it = alku; it != solmut.end(); ++it) {
      TQuorNode* n = *it;
      if (n->Data() <= 0) continue;
      if (edellinenTarkka && n == FEtsiLahtienNode) continue;
      if (n->Caption().toUpper().contains(sana)) {
        loydetty = n;
        break;
      }
    }
    if (loydetty) FExactMatch = false;
  }
  if (loydetty) {
    // Its branch opened (CollapseNode(true) shows the children) and laid
    // out before it is scrolled to.
    for (TQuorNode* p = loydetty->Parent(); p; p = p->Parent()) p->CollapseNode(true, false);
    puu->SetSelected(loydetty);
    puu->PaintNow();
    puu->ShowNode(loydetty);
    FEtsiLahtienNode = loydetty;
    EtsiSeuraavaKenttaMnu->SetEnabled(true);
    puu->Invalidate();
    return true;
  }
  EtsiSeuraavaKenttaMnu->SetEnabled(false);
  if (First || !FEtsiLahtienNode) {
    ShowMessageBox(LocText(5949, QStringLiteral("Hakusanalla ei löytynyt kenttiä.")),
                   LocText(5948, QStringLiteral("Hakutulos")), MB_OK | MB_ICONINFORMATION);
  } else if (ShowMessageBox(LocText(5942, QStringLiteral("Hakusanalla ei löytynyt enempää kenttiä. Jatketaanko alusta?")),
                            LocText(5880, QStringLiteral("Haku on lopussa")), MB_YESNO | MB_ICONQUESTION) == IDYES) {
    // A null start node also ends the recursion: if the repeated call finds nothing, it shows the
    // plain message instead of asking again.
    FEtsiLahtienNode = nullptr;
    FExactMatch = false;
    return EtsiKentta(false);
  }
  return false;
}
