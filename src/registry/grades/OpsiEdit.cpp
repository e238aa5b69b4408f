/*
 * Runs the curriculum editor: the course tree being edited, a picker of courses and other
 * curricula beside it, and move buttons below. The user edits the tree on screen; PuuOpsiin then
 * copies its structure into FOpsi, keeps the other-completions parent and the overrides, sets the
 * buttons and fires OnChange. Course overrides sit in FOpsi's nodes and, when there is a
 * study-record card, as changes in that card's pieces too. SetMaaritys replaces FOpsi whole, and
 * until it is called there is none, so methods test for null first.
 */
#include "registry/grades/OpsiEdit.h"

#include <QtEndian>
#include <algorithm>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/PickCodePalvelut.h"
#include "controls/QuorTree.h"
#include "controls/enhctrls.h"
#include "platform/Buttons.h"
#include "platform/Dialogs.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "platform/StringList.h"
#include "platform/Zlib.h"
#include "record/kanta.h"
#include "registry/grades/CliArv.h"
#include "registry/grades/CliCache.h"
#include "registry/grades/KurssiOpsiPaneeli.h"
#include "registry/grades/OhjelmanCachet.h"
#include "session/muutos.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace opsiedit {

namespace {

// Little-endian whatever the machine: 5 becomes the bytes 5, 0, 0, 0.
QByteArray Int32Raw(int32_t v) {
  QByteArray b(4, '\0');
  qToLittleEndian<int32_t>(v, b.data());
  return b;
}

// A curriculum definition: the structure and the override cards each after
// its length, the other-completions parent between them.
QByteArray Maaritys(const QByteArray& Rakenne, int32_t MuidenEmo, const QByteArray& Overridet) {
  // A structure of 10 bytes with 6 bytes of overrides makes 4 + 10 + 4 + 4 + 6 = 28 bytes. Empty
  // parts still write their length, so the shortest definition has 12 bytes.
  return Int32Raw(static_cast<int32_t>(Rakenne.size())) + Rakenne + Int32Raw(MuidenEmo) +
         Int32Raw(static_cast<int32_t>(Overridet.size())) + Overridet;
}

// Side of a move button before DPI scaling. The 20 that Asettele keeps free under the tree is this
// 17 plus the gap of 3, so the two change together.
constexpr int kNappi = 17;

// The course nodes in tree order (pre-order), the hidden top left out.
void Esijarjestys(TQuorNode* Node, std::vector<TQuorNode*>& Out) {
  for (TQuorNode* c = Node->FirstChild(); c; c = c->NextBrother()) {
    Out.push_back(c);
    Esijarjestys(c, Out);
  }
}

std::vector<TQuorNode*> PuunJarjestys(TQuorTree* Puu) {
  std::vector<TQuorNode*> t;
  if (Puu->Items()->First) Esijarjestys(Puu->Items()->First, t);
  return t;
}

}  // namespace

TOpsiEdit::TOpsiEdit(TComponent* AOwner) : ::TOpsiEdit(AOwner) {
  SetCaption(QString());
  SetBevelOuter(bvNone);
  SetBounds(Left(), Top(), ScaleByDpi(100), ScaleByDpi(100));

  FQuorTree = new TQuorTree(this);
  FQuorTree->SetParent(this);
  FQuorTree->SetTaustavari(clWhite);
  FQuorTree->SetAllowDragging(true);
  FQuorTree->OnQueryNodeText = [this](TObject*, TQuorNode* Node) {
    QString t = Node->Caption();
    // MuidenEmo is 0 when no parent is chosen, so a node numbered 0 must not match it. The mark is
    // added to the returned text and not to the caption, so moving it to another course takes just
    // a repaint.
    if (FOpsi && Node->Data() != 0 && Node->Data() == FOpsi->MuidenEmo())
      t += LocText(5760, QStringLiteral(" (Muut suoritukset)"));
    return t;
  };
  FQuorTree->OnDragOver = [this](TObject* s, TObject* src, int x, int y, TDragState st, bool& a) {
    PuuDragOver(s, src, x, y, st, a);
  };
  FQuorTree->OnDragDrop = [this](TObject* s, TObject* src, int x, int y) { PuuDragDrop(s, src, x, y); };
  FQuorTree->OnKeyDown = [this](TObject* s, TVirtualKey& Key, TShiftState Shift) { PuuKeyDown(s, Key, Shift); };
  FQuorTree->OnNodeClick = [this](TObject* s, TQuorNode* Node, TMouseButton Button) {
    PuuNodeClick(s, Node, Button);
  };

  FTabi = new TKurssiOpsiPaneeli(this);
  FTabi->SetParent(this);
  FTabi->SetOpsiEdit(this);
  FTabi->SetQuorTree(FQuorTree);
  FTabi->KurssiLista.SetMultiSelect(true);

  auto kuva = [](const char* Nimi) {
    auto b = std::make_unique<TBitmap>();
    b->LoadFromResourceName(QString::fromLatin1(Nimi));
    b->SetTransparent(true);
    return b;
  };
  FUpBmp = kuva("MOVEUP");
  FDownBmp = kuva("MOVEDOWN");
  FRightBmp = kuva("MOVERIGHT");
  FLeftBmp = kuva("MOVELEFT");
  // The buttons start disabled and PaivitaSiirtoNapit enables them by the selected node. They
  // share one click handler, which tells them apart by its Sender.
  auto nappi = [this](const TBitmap& Kuva, int32_t Nro, const char* Vihje) {
    auto* b = new TBitBtn(this);
    b->SetParent(this);
    b->SetBounds(0, 0, ScaleByDpi(kNappi), ScaleByDpi(kNappi));
    b->SetAnchors(TAnchors{akLeft, akBottom});
    b->SetCaption(QString());
    b->SetGlyph(Kuva);
    b->SetLayout(blGlyphLeft);
    b->SetEnabled(false);
    b->SetHint(LocText(Nro, QString::fromUtf8(Vihje)));
    b->SetShowHint(true);
    b->OnClick = [this](TObject* s) { MoveBtnClick(s); };
    return b;
  };
  FMoveUpBtn = nappi(*FUpBmp, 5747, "Vaihda paikkaa edellisen kurssin kanssa");
  FMoveDownBtn = nappi(*FDownBmp, 5746, "Vaihda paikkaa seuraavan kurssin kanssa");
  FMoveToUncleBtn = nappi(*FLeftBmp, 5745, "Siirrä samalle tasolle emon kanssa");
  FMoveToNephewBtn = nappi(*FRightBmp, 5744, "Siirrä edellisen kurssin lapseksi");

  FKurssiStatic = new TStaticText(this);
  FKurssiStatic->SetParent(this);
  FKurssiStatic->SetBorderStyle(sbsSunken);
  FKurssiStatic->SetAutoSize(false);
  FKurssiStatic->SetAnchors(TAnchors{akLeft, akRight, akBottom});

  LuoPopupMenu();
  Asettele();
}

// FOpsi would delete the host's study-record card along with itself, so the card has to be
// detached before the members are destroyed.
TOpsiEdit::~TOpsiEdit() { VapautaOpsi(); }

void TOpsiEdit::Resize() {
  ::TOpsiEdit::Resize();
  Asettele();
}

void TOpsiEdit::Asettele() {
  // A resize during construction can come here before the controls exist. FKurssiStatic is created
  // last, so once it is set the tree, the picker and the buttons are there too.
  if (!FKurssiStatic) return;
  // The division comes first and drops the remainder: a width of 100 gives 33 * 2 = 66 for the
  // tree. Unscaled, the picker then starts at 68 and is 32 wide.
  const int leveys = Width() / 3 * 2;
  const int korkeus = std::max(0, Height() - ScaleByDpi(20));
  FQuorTree->SetBounds(0, 0, leveys, korkeus);
  FTabi->SetBounds(leveys + ScaleByDpi(2), 0, std::max(0, Width() - leveys - ScaleByDpi(2)), korkeus);
  int x = 0;
  const int y = korkeus + ScaleByDpi(3);
  for (TBitBtn* b : {FMoveUpBtn, FMoveDownBtn, FMoveToUncleBtn, FMoveToNephewBtn}) {
    b->SetBounds(x, y, ScaleByDpi(kNappi), ScaleByDpi(kNappi));
    x += b->Width() + ScaleByDpi(2);
  }
  FKurssiStatic->SetBounds(x, y, std::max(0, Width() - x), ScaleByDpi(kNappi));
}

void TOpsiEdit::LuoPopupMenu() {
  FPuuMenu = new TPopupMenu(this);
  // Nro 0 means that Oletus is used as it stands, without a translation, as for the separator "-".
  // An empty Toiminto leaves the item without a handler.
  auto kohta = [this](int32_t Nro, const char* Oletus, std::function<void()> Toiminto) {
    auto* m = new TMenuItem(this);
    m->SetCaption(Nro ? LocText(Nro, QString::fromUtf8(Oletus)) : QString::fromUtf8(Oletus));
    if (Toiminto) m->OnClick = [Toiminto](TObject*) { Toiminto(); };
    FPuuMenu->Items()->Add(m);
    return m;
  };
  FMuidenEmoMenu = kohta(5762, "Muiden suoritusten emo", [this] { VaihdaMuidenEmo(FMuidenEmoMenu); });
  FKurMenu1 = kohta(5761, "Muuta kurssin tietoja", [this] { MuutaKurssinTietoja(FKurMenu1); });
  FKurMenu2 = kohta(5756, "Poista kurssiin tehdyt muutokset", [this] { PalautaKurssinMuutokset(); });
  FAvaaKurssitRekMenu = kohta(6160, "Avaa Kurssit-rekisteri", [this] {
    if (FQuorTree->Focused()) {
      if (TQuorNode* n = Valittu()) AvaaKurssitRekisteri(n->Data());
    } else if (FTabi->ValKurssi() > 0) {
      AvaaKurssitRekisteri(FTabi->ValKurssi());
    }
  });
  kohta(0, "-", nullptr);
  FAvaaMenu = kohta(5967, "Avaa alemmat tasot", [this] { AvaaSuljeTasot(true); });
  FSuljeMenu = kohta(5966, "Sulje alemmat tasot", [this] { AvaaSuljeTasot(false); });
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
  // This item exists only if the right is held when the editor is created, while MenuPopup asks
  // the right for the register item above at each popup.
  if (o && o->KannanAvausSallittu(QStringLiteral("Kurssit"))) {
    kohta(0, "-", nullptr);
    FMuutaJarjMenu = kohta(9179, "Muuta luettelojärjestys", [this] { MuutaJarjestys(); });
  }
  FPuuMenu->OnPopup = [this](TObject* s) { MenuPopup(s); };
  FQuorTree->SetPopupMenu(FPuuMenu);
}

TQuorNode* TOpsiEdit::Valittu() const { return FQuorTree ? FQuorTree->Selected() : nullptr; }

void TOpsiEdit::MenuPopup(TObject*) {
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
  const bool saaAvata = o && o->KannanAvausSallittu(QStringLiteral("Kurssit"));
  TQuorNode* s = Valittu();
  if (FQuorTree->Focused() && s) {
    const int32_t k = s->Data();
    FMuidenEmoMenu->SetCaption(FOpsi && k == FOpsi->MuidenEmo()
                                   ? LocText(5758, QStringLiteral("Poista muiden suoritusten emo"))
                                   : LocText(5762, QStringLiteral("Muiden suoritusten emo")));
    FMuidenEmoMenu->SetEnabled(FAllowDragging);
    // Courses 2 to 999999 can be changed. Number 1 and numbers from 1000000 up cannot.
    const bool muutettava = FAllowKurssiChange && k > 1 && k < 1000000;
    FKurMenu1->SetEnabled(muutettava);
    // Whether a course has been changed is read from its caption, which then carries the
    // OverHuomautus mark. An empty mark is contained in any string, so without the isEmpty test
    // every course would look changed.
    FKurMenu2->SetEnabled(muutettava && FOpsi && !FOpsi->OverHuomautus.isEmpty() &&
                          s->Caption().contains(FOpsi->OverHuomautus));
    FAvaaKurssitRekMenu->SetEnabled(saaAvata);
    FAvaaMenu->SetEnabled(true);
    FSuljeMenu->SetEnabled(true);
    // Passed on as a left click because PuuNodeClick writes the course text only for that button.
    PuuNodeClick(FQuorTree, s, mbLeft);
  } else {
    FMuidenEmoMenu->SetEnabled(false);
    FKurMenu1->SetEnabled(false);
    FKurMenu2->SetEnabled(false);
    FAvaaMenu->SetEnabled(false);
    FSuljeMenu->SetEnabled(false);
    FAvaaKurssitRekMenu->SetEnabled(!FQuorTree->Focused() && FTabi->ValKurssi() > 0 && saaAvata);
  }
  PaivitaSiirtoNapit(s);
}

void TOpsiEdit::SetKurssiTeksti(const QString& Value) { FKurssiStatic->SetCaption(Value); }

void TOpsiEdit::PuuNodeClick(TObject*, TQuorNode* Node, TMouseButton Button) {
  if (!Node) {
    SetKurssiTeksti(QString());
  } else if (Button == mbLeft) {
    SetKurssiTeksti(Node->Caption() + QStringLiteral(" (") + LocText(5748, QStringLiteral("kortti")) +
                    QStringLiteral(": ") + QString::number(Node->Data()) + QStringLiteral(")"));
  }
  PaivitaSiirtoNapit(Node);
}

// Node 1 never moves, and the other tests keep courses inside it: nothing goes up past a brother
// numbered 1, and a course directly under node 1 cannot move to its parent's level. Moving under
// the previous brother needs just that brother to exist.
void TOpsiEdit::PaivitaSiirtoNapit(TQuorNode* S) {
  const bool ok = FAllowDragging && S && S->Data() > 1;
  TQuorNode* edellinen = S ? S->PreviousBrother() : nullptr;
  TQuorNode* seuraava = S ? S->NextBrother() : nullptr;
  TQuorNode* emo = S ? S->Parent() : nullptr;
  FMoveUpBtn->SetEnabled(ok && edellinen && edellinen->Data() > 1);
  FMoveDownBtn->SetEnabled(ok && seuraava);
  FMoveToUncleBtn->SetEnabled(ok && emo && emo->Data() > 1);
  FMoveToNephewBtn->SetEnabled(ok && edellinen);
}

// BigBrother puts the node before the target and KidBrother after it. With A, B, C, moving C up
// asks for the place before B and gives A, C, B; moving A down asks for the place after B and
// gives B, A, C.
void TOpsiEdit::MoveBtnClick(TObject* Sender) {
  TQuorNode* s = Valittu();
  if (s && s->Data() > 1) {
    TQuorNodes* nodet = FQuorTree->Items();
    if (Sender == FMoveUpBtn) {
      if (TQuorNode* e = s->PreviousBrother()) nodet->MoveNode(s, e, BigBrother);
    } else if (Sender == FMoveDownBtn) {
      if (TQuorNode* n = s->NextBrother()) nodet->MoveNode(s, n, KidBrother);
    } else if (Sender == FMoveToUncleBtn) {
      if (TQuorNode* emo = s->Parent()) {
        emo->CollapseNode(true, false);
        nodet->MoveNode(s, emo, KidBrother);
      }
    } else if (Sender == FMoveToNephewBtn) {
      if (TQuorNode* e = s->PreviousBrother()) {
        // Opened before the move, so that the course does not vanish among the children of a
        // closed node.
        e->CollapseNode(true, false);
        nodet->MoveNode(s, e, Child);
      }
    }
    FQuorTree->Invalidate();
    FQuorTree->ShowNode(s);
  }
  PuuOpsiin();
}

void TOpsiEdit::PuuDragOver(TObject*, TObject* Source, int, int, TDragState, bool& Accept) {
  // PuuDragDrop has a branch for each of these three sources, so a source added here needs one
  // there as well.
  Accept = Source && (Source == FQuorTree || Source == FTabi->SivuPuu() || Source == FTabi->KurssiListaBox());
}

void TOpsiEdit::PuuDragDrop(TObject*, TObject* Source, int X, int Y) {
  TQuorNodes* nodet = FQuorTree->Items();
  TQuorNode* kohde = FQuorTree->NodeAtXY(X, Y);
  // A drop on a node puts the courses before it as brothers. A drop on empty space makes them
  // children of the node NodeAfterXY gives, or of node 1 when it gives none.
  QuorNodeTypes tapa = BigBrother;
  if (kohde) {
    // Courses belong under node 1, so a drop right on it, which would make them its brothers, is
    // refused.
    if (kohde->Data() == 1) {
      Beep();
      return;
    }
  } else {
    tapa = Child;
    kohde = FQuorTree->NodeAfterXY(X, Y);
    if (!kohde) kohde = nodet->DataNode(1);
  }
  if (!kohde) return;

  if (Source == FTabi->KurssiListaBox()) {
    // A press that starts the drag gives the list no click.
    FTabi->OtaListanValinnat();
    auto& rivit = FTabi->KurssiLista.Rivit;
    bool muuttui = false;
    // Erasing moves the next row into place i, so i grows only when a row stays. Take rows 7, 8
    // and 9 with 7 and 8 selected and 7 already in the tree: 7 is skipped, 8 goes to the tree, and
    // 7 and 9 are left in the list. The DataNode test keeps a course from being added twice.
    for (size_t i = 0; i < rivit.size();) {
      if (!rivit[i].Valittu || nodet->DataNode(rivit[i].Numero)) {
        ++i;
        continue;
      }
      TQuorNode* n = nodet->AddNode(kohde, rivit[i].Teksti, tapa);
      n->SetData(rivit[i].Numero);
      rivit.erase(rivit.begin() + static_cast<std::ptrdiff_t>(i));
      muuttui = true;
    }
    if (muuttui) FTabi->PaivitaNakyma();
  } else if (Source == FQuorTree) {
    TQuorNode* s = Valittu();
    if (s && s->Data() > 1 && !kohde->Related(s)) nodet->MoveNode(s, kohde, tapa);
  } else if (Source == FTabi->SivuPuu()) {
    if (TQuorNode* s = FTabi->SivuPuu()->Selected()) {
      // TuoOpsiKohtaiset may open a question while kopioidut holds bare pointers to tree nodes, so
      // the tree takes no input until they have been dealt with.
      FQuorTree->SetEnabled(false);
      std::vector<TQuorNode*> kopioidut;
      kohde->Copy(s, tapa, &kopioidut);
      TuoOpsiKohtaiset(kopioidut);
      FQuorTree->SetEnabled(true);
    }
  }
  FQuorTree->Invalidate();
  // PuuOpsiin fires OnChange only when there is a curriculum. This line covers the other case, so
  // the event comes once either way.
  if (!FOpsi && OnChange) OnChange(this);
  PuuOpsiin();
}

bool TOpsiEdit::KysyTuodaanko() {
  if (!FOpsKohtMuutoksistaVarmistus) return FOpsKohtMuutoksetTuodaan;
  TStringList ruutu;
  ruutu.Add(LocText(8217, QStringLiteral("Älä näytä tätä kysymystä enää jatkossa")));
  const int v = OptionRequest(LocText(10399, QStringLiteral("Tuodaanko opsikohtaisilla tiedoilla?")),
                              LocText(9674, QStringLiteral("Opsikohtaisista muutoksista")), &ruutu, 0, rqYesNo, false,
                              IDI_QUESTION, FindParentForm(this), 0, true);
  // Results 0 and 1 are a yes. With 1 and -3 the box was ticked as well, so the answer is kept and
  // later calls return it without asking; after -3 the next call gives false at once. Other
  // results are a no for this time only.
  if (v == 1) {
    FOpsKohtMuutoksetTuodaan = true;
    FOpsKohtMuutoksistaVarmistus = false;
  } else if (v == -3) {
    FOpsKohtMuutoksetTuodaan = false;
    FOpsKohtMuutoksistaVarmistus = false;
  }
  return v == 0 || v == 1;
}

void TOpsiEdit::TuoOpsiKohtaiset(const std::vector<TQuorNode*>& Kopioidut) {
  if (!FOpsi) return;
  bool kysytty = false;
  bool tuodaan = false;
  for (TQuorNode* n : Kopioidut) {
    const int32_t k = n->Data();
    TRekKorttiBase* lahde = FTabi->LahdeOverrideKortti(k);
    if (!lahde) continue;
    // Asked at the first copied course that has an override in the source, and at most once per
    // drop. A copy without overrides asks nothing.
    if (!kysytty) {
      tuodaan = KysyTuodaanko();
      kysytty = true;
    }
    if (!tuodaan) {
      // The copied caption comes from the source tree and may carry its name and mark for the
      // changed course, so it is replaced with this curriculum's own.
      n->SetCaption(FOpsi->GetKurssinLyhenneNimi(k));
      continue;
    }
    if (FOpsi->SuoritusKortti()) {
      std::unique_ptr<TSuoritus> suoritus = FOpsi->LuoSuoritus();
      // A just-copied course has no node yet: its record is on the card.
      suoritus->SetArvPala(FOpsi->SuoritusKortti()->Get(k));
      suoritus->SetOpsiMuutos(lahde->Data());
      FOpsi->AddSuoritus(k, suoritus.get());
      if (FOppSuorMuutokset) {
        FOppSuorMuutokset->SetKanta(TOpsi::OhjelmanKanta(TKnownKanta::OppSuor));
        FOppSuorMuutokset->AddMuutos(k, suoritus->Pala(), QByteArrayLiteral("IGNORE"));
      }
      FOpsi->BuildSuoritukset();
    } else {
      // The source card belongs to the picker's curriculum and AddOverride takes ownership, so it
      // gets a copy.
      auto kopio = std::make_unique<TRekKorttiBase>();
      kopio->SetData(lahde->Data());
      kopio->Setkortti(k);
      // The override needs the course's node in the curriculum.
      if (!FOpsi->GetNode(k)) FOpsi->SetMaaritys(GetPuuMaaritys());
      FOpsi->AddOverride(std::move(kopio));
      FOpsi->SetMaaritys(GetPuuMaaritys());
    }
    FOpsi->RefreshKurssi(FQuorTree, k, false);
  }
  FQuorTree->Invalidate();
}

void TOpsiEdit::PuuKeyDown(TObject*, TVirtualKey& Key, TShiftState) {
  if (Key != VK_DELETE) return;
  // Delete takes the same path as dragging the node from the tree to the picker's course list. The
  // key is used up even when nothing is removed.
  if (FAllowDragging && Valittu()) FTabi->KurssiListaDragDrop(FTabi->KurssiListaBox(), FQuorTree);
  Key = 0;
}

// CollapseNode opens a node when its first argument is true and closes it when false; the second
// extends this to the whole branch. Closing the lower levels therefore shuts the branch and then
// opens the node itself again, which leaves its direct children in view.
void TOpsiEdit::AvaaSuljeTasot(bool Avaa) {
  TQuorNode* s = Valittu();
  if (!s) return;
  if (Avaa) {
    s->CollapseNode(true, true);
  } else if (s->Collapsed()) {
    s->CollapseNode(false, true);
    s->CollapseNode(true, false);
  }
  FQuorTree->Invalidate();
  FQuorTree->ShowNode(s);
}

void TOpsiEdit::SetMaaritys(const QByteArray& Value) {
  PaivitaSiirtoNapit(nullptr);
  SetKurssiTeksti(QString());
  VapautaOpsi();
  // TOpsi takes the card in a unique_ptr although the host goes on owning it, and VapautaOpsi
  // takes it back out before FOpsi is destroyed. The old FOpsi must be released first, since it
  // may hold this same card.
  FOpsi = std::make_unique<TOpsi>(std::unique_ptr<TCustomRekKortti>(FSuoritusKortti));
  FOpsi->SetMaaritys(Value);
  FOpsi->BuildSuoritukset();
  if (TClientKurssiCacheBase* k = FOpsi->KurssiCache()) k->HaeOpsinKurssit(FOpsi.get());
  if (Enabled()) {
    FOpsi->OverHuomautus = QStringLiteral(" ") + LocText(5755, QStringLiteral("(muutettu)"));
    FOpsi->BuildTree(FQuorTree);
  } else {
    FQuorTree->Clear();
  }
  Asettele();
  PuuOpsiin();
}

void TOpsiEdit::VapautaOpsi() {
  if (!FOpsi) return;
  // The study-record card is the host's.
  FOpsi->IrrotaSuoritusKortti();
  FOpsi.reset();
}

void TOpsiEdit::PuuOpsiin() {
  if (FOpsi) {
    // Both are read before SetRakenne and written back after it, so that a new structure does not
    // lose them. The overrides have to come after the structure because each one needs its
    // course's node.
    const int32_t emo = FOpsi->MuidenEmo();
    const QByteArray overridet = FOpsi->OverrideKortit();
    FOpsi->SetRakenne(FQuorTree->Items()->ReturnDataTree());
    FOpsi->SetMuidenEmo(emo);
    FOpsi->SetOverrideKortit(overridet);
    if (FOpsi->SuoritusKortti()) FOpsi->BuildSuoritukset();
    if (OnChange) OnChange(this);
  }
  PaivitaSiirtoNapit(Valittu());
}

QByteArray TOpsiEdit::Maaritys() const {
  if (!FOpsi) return {};
  return opsiedit::Maaritys(FOpsi->Rakenne(), FOpsi->MuidenEmo(), FOpsi->OverrideKortit());
}

QByteArray TOpsiEdit::Rakenne() const { return FOpsi ? FOpsi->Rakenne() : QByteArray(); }

// Takes the structure from the tree on screen, while Maaritys takes the one last stored in FOpsi.
// The two differ between a change in the tree and the next PuuOpsiin, as when a drop is still
// being handled.
QByteArray TOpsiEdit::GetPuuMaaritys() const {
  return opsiedit::Maaritys(FQuorTree->Items()->ReturnDataTree(), MuidenEmo(),
                            FOpsi ? FOpsi->OverrideKortit() : QByteArray());
}

int32_t TOpsiEdit::MuidenEmo() const { return FOpsi ? FOpsi->MuidenEmo() : 0; }

void TOpsiEdit::SetMuidenEmo(int32_t Value) {
  // Setting the same parent again stops here and raises no OnChange.
  if (!FOpsi || Value == FOpsi->MuidenEmo()) return;
  FOpsi->SetMuidenEmo(Value);
  FQuorTree->Invalidate();
  PuuOpsiin();
}

void TOpsiEdit::VaihdaMuidenEmo(TObject*) {
  TQuorNode* s = Valittu();
  if (!s || !FOpsi) return;
  // Works as a switch: with parent 5, choosing course 5 clears it to 0 and choosing course 7 makes
  // it 7.
  FOpsi->SetMuidenEmo(s->Data() == FOpsi->MuidenEmo() ? 0 : s->Data());
  FQuorTree->Invalidate();
  PuuOpsiin();
}

bool TOpsiEdit::CheckOpsiMaaritys() {
  const int32_t emo = MuidenEmo();
  // A parent whose course has been removed from the tree counts as not set. The user can still
  // accept that, and a yes returns true.
  if (emo > 0 && FQuorTree->Items()->DataNode(emo)) return true;
  return ShowMessageBox(LocText(5759, QStringLiteral("Tallennetaanko muutokset, vaikka muiden suoritusten emokurssia ei "
                                                 "ole määritetty?")),
                    LocText(5763, QStringLiteral("Muiden suoritusten emokurssia ei ole määritetty!")),
                    MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Returns the course number of a partial match, 0 for an exact one and -1 for none. A returned
// number can be passed back as Lahtien to find the next match. With 4 "Math 1", 7 "Art" and 9
// "Math 2", a search for "math" gives 4 from 0 and 9 from 4; from 9 it asks whether to start over,
// and a yes gives 4. The exact search ignores Lahtien and goes through the whole list.
int EtsiKurssiSolmuista(const std::vector<TQuorNode*>& Nodet, TQuorNodes* Items, const QString& Kurssi,
                        int Lahtien, bool ExactNimi, const std::function<void(TQuorNode*)>& Nayta) {
  const QString haettava = Kurssi.toLower();
  if (ExactNimi)
    for (TQuorNode* n : Nodet)
      if (n->Data() > 0 && n->Caption().toLower() == haettava) {
        Nayta(n);
        return 0;
      }
  TQuorNode* alku = Lahtien > 0 && Items ? Items->DataNode(Lahtien) : nullptr;
  auto i = alku ? std::find(Nodet.begin(), Nodet.end(), alku) : Nodet.begin();
  // Steps past the starting node, or the same match would be found again and again.
  if (alku && i != Nodet.end()) ++i;
  for (; i != Nodet.end(); ++i)
    if ((*i)->Data() > 0 && (*i)->Caption().toLower().contains(haettava)) {
      Nayta(*i);
      return (*i)->Data();
    }
  // The restart passes -1, which leaves alku null, so a second miss ends in the plain message and
  // the function calls itself at most once.
  if (alku) {
    if (ShowMessageBox(LocText(5743, QStringLiteral("Hakusanalla ei löytynyt enempää kursseja. Jatketaanko alusta?")),
                       LocText(5880, QStringLiteral("Haku on lopussa")), MB_YESNO | MB_ICONQUESTION) == IDYES)
      return EtsiKurssiSolmuista(Nodet, Items, Kurssi, -1, false, Nayta);
  } else {
    ShowMessageBox(LocText(5757, QStringLiteral("Hakusanalla ei löytynyt kursseja.")),
                   LocText(5880, QStringLiteral("Haku on lopussa")), MB_OK | MB_ICONINFORMATION);
  }
  return -1;
}

int TOpsiEdit::EtsiKurssi(const QString& Kurssi, int Lahtien, bool ExactNimi) {
  if (Kurssi.isEmpty() || !FOpsi) return -1;
  return EtsiKurssiSolmuista(PuunJarjestys(FQuorTree), FQuorTree->Items(), Kurssi, Lahtien, ExactNimi,
                             [this](TQuorNode* n) {
                               // The match may lie under closed nodes, so its ancestors are opened
                               // before ShowNode brings it into view.
                               for (TQuorNode* e = n->Parent(); e; e = e->Parent()) e->CollapseNode(true, false);
                               FQuorTree->Invalidate();
                               FQuorTree->SetSelected(n);
                               FQuorTree->ShowNode(n);
                             });
}

// Acts only when the checksum of the structure has changed; otherwise Value is not even stored.
// The first structure after a sum of 0 leaves the picker's course list alone, and a later,
// different one empties it. Without a curriculum the sum goes back to 0, so the next one counts as
// first again. A hidden editor keeps the old sum and notices the change once it is visible.
void TOpsiEdit::SetKurssihaku(const QString& Value) {
  if (!FOpsi) {
    FOldCrc = 0;
    return;
  }
  if (!Visible()) return;
  const uint32_t crc = ZCrc32(FOpsi->Rakenne());
  if (crc == FOldCrc) return;
  FKurssiHaku = Value;
  if (FOldCrc != 0) {
    FTabi->KurssiLista.Rivit.clear();
    FTabi->PaivitaNakyma();
  }
  FOldCrc = crc;
}

void TOpsiEdit::HaeOpsit(const QString& SearchLine) {
  ::TOpsiEdit::HaeOpsit(SearchLine);
  FTabi->HaeOpsit(SearchLine);
}

void TOpsiEdit::SetKurssitVisible(bool Value) {
  ::TOpsiEdit::SetKurssitVisible(Value);
  FTabi->SetKurssitVisible(Value);
}

void TOpsiEdit::SetOpsitVisible(bool Value) {
  ::TOpsiEdit::SetOpsitVisible(Value);
  FTabi->SetOpsitVisible(Value);
}

void TOpsiEdit::SetAllowDragging(bool Value) {
  ::TOpsiEdit::SetAllowDragging(Value);
  FQuorTree->SetAllowDragging(Value);
  FTabi->SetAllowDragging(Value);
  FMuidenEmoMenu->SetEnabled(Value);
}

void TOpsiEdit::MuutaKurssinTietoja(TObject*) {
  TQuorNode* s = Valittu();
  if (!s || !FOpsi) return;
  const int32_t k = s->Data();
  if (!FOpsi->GetNode(k)) {
    ShowMessageBox(LocText(5750, QStringLiteral("Tallenna muuttunut opsirakenne ennen kurssiin tehtäviä muutoksia.")),
                   LocText(5749, QStringLiteral("Muutoksia opsin rakenteessa")), MB_OK);
    return;
  }
  TCustomRekKortti* suorKortti = FOpsi->SuoritusKortti();
  std::unique_ptr<TSuoritus> suoritus;
  if (suorKortti) {
    suoritus = FOpsi->LuoSuoritus();
    suoritus->SetArvPala(FOpsi->GetSuorArvPala(k));
  }
  TKanta* kurssit = TOpsi::OhjelmanKanta(TKnownKanta::Kurssit);
  if (!kurssit) return;
  std::unique_ptr<TRekKortti> kortti = kurssit->RekKorttiCreate();
  // The dialog starts from the override in the curriculum if there is one, otherwise from the
  // change stored in the study record. With neither it starts from a newly created card.
  if (TRekKorttiBase* o = FOpsi->KurssinOverrideKortti(k)) {
    kortti->SetData(o->Data());
  } else if (suoritus) {
    kortti->SetData(suoritus->GetOpsiMuutos());
  }
  kortti->Setkortti(k);
  // Taken before the dialog and before SetOpsiMuutos changes the piece, because the change list
  // below gets both the new and the old one.
  const QByteArray vanha = suoritus ? suoritus->Pala() : FOpsi->GetSuorArvPala(k);

  QString otsikko;
  if (suorKortti) {
    QString nimi;
    if (TVuDerovuTalk* talk = SelkarTalk())
      nimi = talk->GetWithParseri(QStringLiteral("opphenk"), QStringLiteral("K2&K4"), suorKortti->kortti(), nullptr, 0);
    while (!nimi.isEmpty() && nimi.back().isSpace()) nimi.chop(1);
    otsikko = LocText(6165, QStringLiteral("Muuta opiskelijan%s kurssitietoja")).replace(QStringLiteral("%s"),
                                                                                       QStringLiteral(" ") + nimi);
  } else {
    otsikko = LocText(5754, QStringLiteral("Muokkaa ops-kohtaisia kurssitietoja"));
  }
  otsikko += QStringLiteral(" (") + s->Caption() + QStringLiteral(")");

  TPickCodePalvelut* palvelut = PickCodePalvelut();
  if (!palvelut) return;
  const int tulos = palvelut->MuokkaaKurssinOverride(FOpsi.get(), k, otsikko, kortti, nullptr, FindParentForm(this));
  // Up to here this method has changed only its local copies, so leaving now keeps the curriculum
  // and the change list as they were.
  if (tulos != mrOk && tulos != mrYes && tulos != mrAll && tulos != mrYesToAll) return;

  s->SetModified(true);
  // Read after the dialog, which gets the unique_ptr itself and may hand it back empty. A null
  // card then removes the override from the node.
  TRekKortti* r = kortti.get();
  QByteArray uusi;
  if (suoritus) {
    suoritus->SetOpsiMuutos(r && !r->Empty() ? r->Data() : QByteArray());
    uusi = suoritus->Pala();
  } else if (r && !r->Empty()) {
    uusi = r->Data();
  }
  TOpsiNode* node = FOpsi->GetNode(k);
  if (r) {
    if (!node->OverrideKortti) node->OverrideKortti = std::make_unique<TRekKorttiBase>();
    node->OverrideKortti->SetData(r->Data());
  } else {
    node->OverrideKortti.reset();
  }
  if (suoritus) {
    FOpsi->AddSuoritus(k, suoritus.get());
  } else {
    FOpsi->BuildSuoritukset();
  }
  if (FOppSuorMuutokset) {
    FOppSuorMuutokset->SetKanta(TOpsi::OhjelmanKanta(TKnownKanta::OppSuor));
    FOppSuorMuutokset->AddMuutos(k, uusi, vanha);
  }
  FOpsi->RefreshKurssi(FQuorTree, k, true);
  FQuorTree->Invalidate();
  PuuOpsiin();
}

// Every course-override window is shown modally and handled where it is
// opened, so no window calls this on closing; it only re-enables and
// repaints, and takes no override card of its own.
void TOpsiEdit::KurssiOverrideSuljettu(TObject*, bool Ok) {
  if (TCustomForm* f = FindParentForm(this)) f->SetEnabled(true);
  if (!Ok) return;
  FQuorTree->Invalidate();
  PuuOpsiin();
}

void TOpsiEdit::PalautaKurssinMuutokset() {
  TQuorNode* s = Valittu();
  if (!s || !FOpsi) return;
  if (ShowMessageBox(LocText(5752, QStringLiteral("Haluatko palauttaa kurssiin tehdyt muutokset vastaamaan yleisiä "
                                                  "määrityksiä?")),
                     LocText(5751, QStringLiteral("Muutosten palautus")), MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  const int32_t k = s->Data();
  TOpsiNode* node = FOpsi->GetNode(k);
  if (!node) return;
  if (FOppSuorMuutokset && FOpsi->SuoritusKortti()) {
    std::unique_ptr<TSuoritus> suoritus = FOpsi->LuoSuoritus();
    suoritus->SetArvPala(FOpsi->GetSuorArvPala(k));
    // Only the change is taken out of the piece; its other contents go to the change list as they
    // are.
    suoritus->SetOpsiMuutos(QByteArray());
    FOppSuorMuutokset->SetKanta(TOpsi::OhjelmanKanta(TKnownKanta::OppSuor));
    FOppSuorMuutokset->AddMuutos(k, suoritus->Pala(), QByteArrayLiteral("IGNORE"));
  }
  // Has to come before PuuOpsiin, which reads the override cards out of the nodes and writes them
  // back. A card still there would be kept.
  node->OverrideKortti.reset();
  s->SetModified(true);
  FOpsi->RefreshKurssi(FQuorTree, k, true);
  FQuorTree->Invalidate();
  PuuOpsiin();
}

void TOpsiEdit::MuutaJarjestys() {
  TPickCodePalvelut* palvelut = PickCodePalvelut();
  if (!palvelut) return;
  QString jarjestys = FTabi->KurssiAakkostus();
  QString oletus;
  const bool ok = palvelut->KysyLuettelojarjestys(QStringLiteral("Kurssit"),
                                                  LocText(5154, QStringLiteral("Luettelojärjestys")), jarjestys,
                                                  oletus, FindParentForm(this));
  // A default marked or unmarked in the dialog counts even when cancelled;
  // "-" clears it.
  if (!oletus.isEmpty())
    if (TKanta* kurssit = TOpsi::OhjelmanKanta(TKnownKanta::Kurssit))
      kurssit->SaveAakkostus(oletus == QLatin1String("-") ? QString() : oletus);
  if (!ok) return;
  // The picker and the shared course cache get the new order first, because the steps after them
  // draw from it. Setting the same search text again refills the list, and setting the same
  // curriculum again redraws the picker's tree.
  FTabi->SetKurssiAakkostus(jarjestys);
  TOhjelmanCachet* c = OhjelmanCachet();
  if (TClientKurssiCacheBase* k = c ? c->KurssiCache() : nullptr) k->SetAakkostusTapa(jarjestys);
  if (!FTabi->KurssiLista.Rivit.empty()) FTabi->SetKurssihaku(FTabi->Kurssihaku());
  // The picker's curriculum tree in the new order.
  if (FTabi->ValOpsi() > 0) FTabi->SetValOpsi(FTabi->ValOpsi());
  // PuuOpsiin keeps FOpsi in step with the tree, so building the tree anew from it loses no edits.
  // A disabled editor shows no tree, as in SetMaaritys.
  if (FOpsi && Enabled()) FOpsi->BuildTree(FQuorTree);
}

void TOpsiEdit::AvaaKurssitRekisteri(int32_t Kurssi) {
  if (TPickCodePalvelut* p = PickCodePalvelut()) p->AvaaRekisteri(QStringLiteral("Kurssit"), QString::number(Kurssi));
}

}  // namespace opsiedit
