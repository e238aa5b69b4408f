/*
 * Keeps course rows and their selection in plain vectors, with the panel's controls as a view of
 * them. A search fills the hit list, the filter leaves out courses already in use, and
 * PaivitaNakyma writes the rows to the controls; clicks go the other way, through
 * OtaListanValinnat and LuePuunValinta. List lines and tree nodes are matched to rows purely by
 * position, so rows and controls have to change together. Choosing a curriculum is only announced
 * through OnOpsiChange unless a derived class overrides LataaOpsi.
 */
#include "controls/OpsiEdit.h"

#include <QStringList>
#include <algorithm>
#include <limits>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/PickCodePalvelut.h"
#include "controls/QuorTree.h"
#include "controls/enhctrls.h"
#include "platform/ComCtrls.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "record/kentat.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"

void TOpsiKurssiValinta::SetMultiSelect(bool Value) {
  FMultiSelect = Value;
  if (Value) return;
  // First means first in row order, whatever Jarjestys says: with row 2 (Jarjestys 2) and row 5
  // (Jarjestys 1) chosen, row 2 stays.
  bool eka = true;
  for (auto& r : Rivit) {
    if (r.Valittu && !eka) r.Valittu = false;
    if (r.Valittu) eka = false;
  }
}

void TOpsiKurssiValinta::SetSelected(int Index, bool Value) {
  if (Index < 0 || Index >= static_cast<int>(Rivit.size())) return;
  if (Value && !FMultiSelect)
    for (auto& r : Rivit) {
      r.Valittu = false;
      r.Jarjestys = 0;
    }
  TOpsiKurssiRivi& rivi = Rivit[static_cast<size_t>(Index)];
  // Choosing a chosen row again under multiple selection keeps its number. In single selection the
  // loop above has just cleared it, so it is numbered 1 anew.
  if (Value && !rivi.Valittu) {
    int viimeinen = 0;
    // Only chosen rows count, so a number left in an unchosen row has no effect. Gaps are
    // harmless, since just the order matters: after 1 and 3 comes 4.
    for (const auto& r : Rivit)
      if (r.Valittu) viimeinen = std::max(viimeinen, r.Jarjestys);
    rivi.Jarjestys = viimeinen + 1;
  } else if (!Value) {
    rivi.Jarjestys = 0;
  }
  rivi.Valittu = Value;
}

std::vector<size_t> TOpsiKurssiValinta::ValitutRivit() const {
  std::vector<size_t> t;
  for (size_t i = 0; i < Rivit.size(); ++i)
    if (Rivit[i].Valittu) t.push_back(i);
  // Unnumbered rows get the largest key and so sort last, and the stable sort keeps them in row
  // order. Chosen rows 0 to 3 with Jarjestys 0, 2, 0, 1 come out as 3, 1, 0, 2.
  const auto avain = [this](size_t i) {
    const int j = Rivit[i].Jarjestys;
    return j > 0 ? j : std::numeric_limits<int>::max();
  };
  std::stable_sort(t.begin(), t.end(), [&](size_t a, size_t b) { return avain(a) < avain(b); });
  return t;
}

std::vector<int32_t> TOpsiKurssiValinta::ValitutNumerot() const {
  std::vector<int32_t> t;
  for (size_t i : ValitutRivit()) t.push_back(Rivit[i].Numero);
  return t;
}

QString TOpsiKurssiValinta::ValitutTekstit() const {
  QStringList t;
  for (size_t i : ValitutRivit()) t << Rivit[i].Teksti;
  return t.join(QStringLiteral(","));
}

TOpsiEdit::TOpsiEdit(TComponent* AOwner) : TPanel(AOwner) { SetName(QStringLiteral("OpsiEdit")); }

void TOpsiEdit::SetMaaritys(const QByteArray& Value) {
  FMaaritys = Value;
  // The structure starts out equal to the definition. SetRakenne later replaces the structure
  // alone, and that is what the base GetPuuMaaritys returns.
  FRakenne = Value;
}

bool TOpsiEdit::CheckOpsiMaaritys() { return OnCheckMaaritys ? OnCheckMaaritys() : true; }

int TOpsiEdit::EtsiKurssi(const QString& Teksti, int Alku, bool TarkkaEnsin) {
  const int n = static_cast<int>(Puu.Rivit.size());
  if (Teksti.isEmpty()) return -1;
  // Both passes start right after Alku and stop at the last row without wrapping, so passing the
  // previous result back in continues the search. An exact name further down beats an earlier
  // partial one: for "MAA1" in the rows MAA10, MAA1 the result is 1 with TarkkaEnsin and 0
  // without.
  auto etsi = [&](bool tarkka) {
    for (int i = std::max(Alku + 1, 0); i < n; ++i) {
      const QString& nimi = Puu.Rivit[static_cast<size_t>(i)].Teksti;
      if (tarkka ? nimi.compare(Teksti, Qt::CaseInsensitive) == 0 : nimi.contains(Teksti, Qt::CaseInsensitive))
        return i;
    }
    return -1;
  };
  int i = TarkkaEnsin ? etsi(true) : -1;
  if (i < 0) i = etsi(false);
  if (i >= 0) Puu.SetSelected(i, true);
  return i;
}

namespace {

// The rows of the branch of row Index: the row and every deeper row after it.
std::vector<int32_t> Haara(const TOpsiKurssiValinta& Puu, int Index) {
  std::vector<int32_t> t;
  if (Index < 0 || Index >= static_cast<int>(Puu.Rivit.size())) return t;
  const int taso = Puu.Rivit[static_cast<size_t>(Index)].Taso;
  t.push_back(Puu.Rivit[static_cast<size_t>(Index)].Numero);
  // Relies on pre-order: the branch ends at the first row that is not deeper than its top. With
  // depths 0, 1, 2, 1, 0 and Index 1 it holds rows 1 and 2. The result carries card numbers, not
  // positions.
  for (size_t i = static_cast<size_t>(Index) + 1; i < Puu.Rivit.size() && Puu.Rivit[i].Taso > taso; ++i)
    t.push_back(Puu.Rivit[i].Numero);
  return t;
}

}  // namespace

TKurssiOpsiPaneeli::TKurssiOpsiPaneeli(TComponent* AOwner) : TPanel(AOwner) {
  SetName(QStringLiteral("KurPaneeli"));
  SetBevelOuter(bvNone);
  SetCaption(QString());
  FSivut = new TPageControl(this);
  FSivut->SetParent(this);
  FSivut->SetAlign(alClient);
  // A click on a tab changes the page without SetActivePageIndex, so the index is read back here.
  // Valinta() depends on it to pick the list's or the tree's rows.
  FSivut->OnChange = [this](TObject*) {
    FActivePageIndex = FSivut->ActivePage() == FOpsiSivu ? 1 : 0;
  };

  // Neither page is put on FSivut here; PaivitaSivut attaches them once a visibility setter asks
  // for it.
  FKurssiSivu = new TTabSheet(this);
  FKurssiSivu->SetName(QStringLiteral("Kurssisivu"));
  FKurssiSivu->SetCaption(LocText(45, QStringLiteral("Kurssit")));
  FOpsiSivu = new TTabSheet(this);
  FOpsiSivu->SetName(QStringLiteral("OpsiSivu"));
  FOpsiSivu->SetCaption(LocText(142, QStringLiteral("Opsit")));

  FEdit = new TEdit(this);
  FEdit->SetParent(FKurssiSivu);
  FEdit->OnKeyDown = [this](TObject*, TVirtualKey& Key, TShiftState) {
    if (Key != VK_RETURN) return;
    Key = 0;
    Hae();
  };
  FHaeButton = new TButton(this);
  FHaeButton->SetParent(FKurssiSivu);
  FHaeButton->SetCaption(LocText(14, QStringLiteral("Hae")));
  FHaeButton->OnClick = [this](TObject*) { Hae(); };
  FKurssiListaBox = new TNumListBox(this);
  FKurssiListaBox->SetParent(FKurssiSivu);
  FKurssiListaBox->SetColor(clWhite);
  FKurssiListaBox->SetDragMode(dmAutomatic);
  FKurssiListaBox->OnClick = [this](TObject*) {
    // The rows must follow the box before anything else happens, because ValKurssi and
    // ValKurssiStr read KurssiLista and not the control.
    OtaListanValinnat();
    const int i = FKurssiListaBox->ItemIndex();
    if (FOpsiEdit && i >= 0 && i < static_cast<int>(KurssiLista.Rivit.size()))
      FOpsiEdit->SetKurssiTeksti(KurssiLista.Rivit[static_cast<size_t>(i)].Teksti);
  };
  FKurssiListaBox->OnDblClick = [this](TObject*) { ListDblClick(FKurssiListaBox->ItemIndex()); };
  FKurssiListaBox->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) {
    if (FKurssiListaBox->CanFocus()) FKurssiListaBox->SetFocus();
  };
  FKurssiListaBox->OnDragOver = [this](TObject*, TObject* Source, int, int, TDragState, bool& Accept) {
    SalliRaahaus(Source, Accept);
  };
  FKurssiListaBox->OnDragDrop = [this](TObject* Sender, TObject* Source, int, int) {
    KurssiListaDragDrop(Sender, Source);
  };

  FOpsiCombo = new TNumComboBox(this);
  FOpsiCombo->SetParent(FOpsiSivu);
  FOpsiCombo->SetStyle(csDropDownList);
  FOpsiCombo->OnChange = [this](TObject*) {
    // The line's position is the index into FOpsit; this holds because HaeOpsit fills the combo
    // from FOpsit in the same order.
    const int i = FOpsiCombo->ItemIndex();
    if (i >= 0 && i < static_cast<int>(FOpsit.size())) SetValOpsi(FOpsit[static_cast<size_t>(i)].first);
  };
  FSivuPuu = new TQuorTree(this);
  FSivuPuu->SetParent(FOpsiSivu);
  FSivuPuu->SetTaustavari(clWhite);
  FSivuPuu->SetAllowDragging(false);
  FSivuPuu->OnNodeClick = [this](TObject* Sender, TQuorNode* Node, TMouseButton Button) {
    // Read first, so that the editor and the OnNodeSelect handler already find the new choice in
    // OpsiPuu. A node without a row gives -1 and raises no OnNodeSelect.
    LuePuunValinta();
    if (FOpsiEdit) FOpsiEdit->PuuNodeClick(Sender, Node, Button);
    const int i = PuunRivi(Node);
    if (OnNodeSelect && i >= 0) OnNodeSelect(this, OpsiPuu.Rivit[static_cast<size_t>(i)].Numero);
  };
  FSivuPuu->OnDragOver = [this](TObject*, TObject* Source, int, int, TDragState, bool& Accept) {
    SalliRaahaus(Source, Accept);
  };
  FSivuPuu->OnDragDrop = [this](TObject* Sender, TObject* Source, int, int) {
    KurssiListaDragDrop(Sender, Source);
  };
  FSivuPuu->OnDblClick = [this](TObject*) {
    LuePuunValinta();
    if (OnListDblClick) OnListDblClick(this);
  };

  FPuuMenu = new TPopupMenu(this);
  auto kohta = [this](int32_t Nro, const char* Oletus, std::function<void()> Toiminto) {
    auto* m = new TMenuItem(this);
    m->SetCaption(LocText(Nro, QString::fromUtf8(Oletus)));
    // Toiminto is captured by copy, since the click comes after the constructor's locals are gone.
    m->OnClick = [Toiminto](TObject*) { Toiminto(); };
    FPuuMenu->Items()->Add(m);
    return m;
  };
  auto valittuRivi = [this]() { return PuunRivi(FSivuPuu->Selected()); };
  // As in the editor: closing keeps the node's own children in view.
  auto tasot = [this](bool Avaa) {
    TQuorNode* n = FSivuPuu->Selected();
    if (!n) return;
    if (Avaa) {
      n->CollapseNode(true, true);
    } else if (n->Collapsed()) {
      n->CollapseNode(false, true);
      n->CollapseNode(true, false);
    }
    FSivuPuu->Invalidate();
    FSivuPuu->ShowNode(n);
  };
  FAvaaMenu = kohta(5967, "Avaa alemmat tasot", [tasot] { tasot(true); });
  FSuljeMenu = kohta(5966, "Sulje alemmat tasot", [tasot] { tasot(false); });
  FValAlikurssitMenu = kohta(10391, "Valitse kurssi ja sen alikurssit", [this, valittuRivi] {
    ValitseAlikurssit(valittuRivi());
  });
  FPuuMenu->OnPopup = [this, valittuRivi](TObject*) {
    // Decided anew at each popup, because it depends on the node selected at that moment and on
    // what the dialog allows.
    FValAlikurssitMenu->SetVisible(AlikurssitTarjolla(valittuRivi()));
  };
  FSivuPuu->SetPopupMenu(FPuuMenu);

  // The register's sort order for the school; by name without one.
  TClientKannat* kannat = ClientKannat();
  TKanta* kurssit = kannat ? kannat->FindRekByName(QStringLiteral("Kurssit")) : nullptr;
  FKurssiAakk = kurssit ? kurssit->Aakkostus() : QString();
  if (FKurssiAakk.isEmpty()) FKurssiAakk = QStringLiteral("K2");
  SetVisible(false);
  Asettele();
}

TKurssiOpsiPaneeli::~TKurssiOpsiPaneeli() = default;

void TKurssiOpsiPaneeli::PaivitaSivut() {
  // A sheet's PageControl tells whether the page is attached. Acting only on a difference leaves
  // an attached page in its place when the same value is set again.
  if (FKurssitVisible != (FKurssiSivu->PageControl() != nullptr))
    FKurssiSivu->SetPageControl(FKurssitVisible ? FSivut : nullptr);
  if (FOpsitVisible != (FOpsiSivu->PageControl() != nullptr)) {
    FOpsiSivu->SetPageControl(FOpsitVisible ? FSivut : nullptr);
    // The curricula page stays after the courses page.
    if (FOpsitVisible) FOpsiSivu->SetPageIndex(FSivut->PageCount() - 1);
  }
  SetVisible(FKurssitVisible || FOpsitVisible);
  // Brings the remembered page forward again after the pages have changed. If that page is not
  // attached, only the index is kept.
  SetActivePageIndex(FActivePageIndex);
  Asettele();
}

void TKurssiOpsiPaneeli::SetKurssitVisible(bool Value) {
  FKurssitVisible = Value;
  PaivitaSivut();
}

void TKurssiOpsiPaneeli::SetOpsitVisible(bool Value) {
  FOpsitVisible = Value;
  PaivitaSivut();
}

void TKurssiOpsiPaneeli::Resize() {
  TPanel::Resize();
  Asettele();
}

void TKurssiOpsiPaneeli::Asettele() {
  // A Resize that arrives before the constructor has made the controls ends here; the constructor
  // lays them out itself as its last step.
  if (!FEdit) return;
  const int w = Width();
  const int h = Height();
  // At 96 pixels per inch a panel 300 wide gives an edit box of 248 and a button from 249 to 292,
  // in line with the list's right edge (300 - 8). The max calls keep a very small panel from
  // producing negative sizes.
  FEdit->SetBounds(0, 0, std::max(0, w - ScaleByDpi(52)), ScaleByDpi(21));
  FHaeButton->SetBounds(FEdit->Left() + FEdit->Width() + 1, 0, ScaleByDpi(43), ScaleByDpi(22));
  FKurssiListaBox->SetBounds(0, ScaleByDpi(23), std::max(0, w - ScaleByDpi(8)), std::max(0, h - ScaleByDpi(53)));
  FOpsiCombo->SetBounds(0, 0, std::max(0, w - ScaleByDpi(9)), ScaleByDpi(21));
  FSivuPuu->SetBounds(0, ScaleByDpi(23), std::max(0, w - ScaleByDpi(8)), std::max(0, h - ScaleByDpi(53)));
}

void TKurssiOpsiPaneeli::Hae() {
  KurssiTeksti(QString());
  // The search line has no escape inside quotes: a typed quote matches any
  // one character instead of ending the text.
  QString teksti = FEdit->Text();
  teksti.replace(QLatin1Char('"'), QLatin1Char('?'));
  // The search runs on the field the hits are sorted by, and the closing * lets any ending follow
  // the typed text. An empty box therefore searches for "*".
  SetKurssihaku(QStringLiteral("K1=%B0% AND ") + FieldListToExpression(FKurssiAakk) + QStringLiteral("=\"") + teksti +
                QStringLiteral("*\""));
}

void TKurssiOpsiPaneeli::SetKurssihaku(const QString& Value) {
  // While the panel is disabled or the course page is off, nothing changes: the old search line
  // and its hits stay.
  if (!Enabled() || !FKurssitVisible) return;
  FKurssihaku = Value;
  // The restriction becomes part of the stored line, so handing Kurssihaku() back in would append
  // it a second time. The brackets keep an OR inside the restriction from reaching the rest of the
  // line.
  if (!HakuRajoitus.isEmpty()) FKurssihaku += QStringLiteral(" AND (") + HakuRajoitus + QStringLiteral(")");
  FHakuLista.clear();
  // Without a connection the hits stay empty and the list is cleared below.
  if (TVuDerovuTalk* talk = SelkarTalk()) {
    TPikaHakuOsumat osumat;
    talk->HaeHaku(QStringLiteral("Kurssit"), FKurssihaku, FKurssiAakk, osumat);
    for (const auto& o : osumat) FHakuLista.emplace_back(o.Numero, o.Nimi);
  }
  FilterKurssiLista();
}

void TKurssiOpsiPaneeli::HaeOpsit(const QString& SearchLine) {
  FOpsiHaku = SearchLine;
  // The search line is remembered even when the page is off, but showing the page later does not
  // run it; HaeOpsit has to be called again then.
  if (!FOpsitVisible) return;
  FOpsit.clear();
  if (TVuDerovuTalk* talk = SelkarTalk()) {
    TPikaHakuOsumat osumat;
    talk->HaeHaku(QStringLiteral("Opsi"), SearchLine, QStringLiteral("K2"), osumat);
    for (const auto& o : osumat) FOpsit.emplace_back(o.Numero, o.Nimi);
  }
  FOpsiCombo->Clear();
  for (const auto& [nro, nimi] : FOpsit) FOpsiCombo->AddItem(nimi, nro);
  // Refilling the combo loses its selection, so the current curriculum is looked up again. When it
  // is not among the new ones, FValOpsi still keeps its number.
  for (int i = 0; i < static_cast<int>(FOpsit.size()); ++i)
    if (FOpsit[static_cast<size_t>(i)].first == FValOpsi) FOpsiCombo->SetItemIndex(i);
}

bool TKurssiOpsiPaneeli::FilterKurssit(const std::vector<int32_t>& Kurssit) {
  std::vector<int32_t> uusi = Kurssit;
  // The stored filter has to be sorted, as the binary searches here and in FilterKurssiLista rely
  // on it. The order of the argument does not matter: {5, 3} after {3, 5} is no change. The shown
  // list follows only when FilterKurssiLista is run.
  std::sort(uusi.begin(), uusi.end());
  bool muuttui = Kurssit.size() != FFilterKurssit.size();
  for (int32_t k : Kurssit)
    if (!std::binary_search(FFilterKurssit.begin(), FFilterKurssit.end(), k)) muuttui = true;
  if (muuttui) FFilterKurssit = std::move(uusi);
  return muuttui;
}

void TKurssiOpsiPaneeli::FilterKurssiLista() {
  if (!FKurssitVisible) return;
  FKurssiListaBox->SetEnabled(false);
  KurssiLista.Rivit.clear();
  // FHakuLista stays whole, so a hit that is no longer filtered out comes back without a new
  // search. The rows are built afresh as unchosen, which drops the list's selection.
  for (const auto& [nro, teksti] : FHakuLista) {
    // Courses already in the editor's tree, or without one those of the
    // filter, are left out of the hits.
    if (FQuorTree ? FQuorTree->Items()->DataNode(nro) != nullptr
                  : std::binary_search(FFilterKurssit.begin(), FFilterKurssit.end(), nro))
      continue;
    KurssiLista.Rivit.push_back({nro, teksti, false, 0});
  }
  PaivitaNakyma();
  FKurssiListaBox->SetEnabled(true);
}

void TKurssiOpsiPaneeli::SetActivePageIndex(int Value) {
  if (Value != 0 && Value != 1) return;
  // Kept even if the page is not attached, so Valinta() may refer to a page that is not on view.
  FActivePageIndex = Value;
  TTabSheet* sivu = Value == 1 ? FOpsiSivu : FKurssiSivu;
  if (sivu->PageControl()) FSivut->SetActivePage(sivu);
}

void TKurssiOpsiPaneeli::SetValOpsi(int32_t Value) {
  FValOpsi = Value;
  // The ItemIndex test leaves the combo alone when the call comes from its own OnChange. A number
  // that is not in FOpsit selects no line, yet it is stored and loaded all the same.
  for (int i = 0; i < static_cast<int>(FOpsit.size()); ++i)
    if (FOpsit[static_cast<size_t>(i)].first == Value && FOpsiCombo->ItemIndex() != i) FOpsiCombo->SetItemIndex(i);
  KurssiTeksti(QString());
  LataaOpsi(Value);
}

void TKurssiOpsiPaneeli::LataaOpsi(int32_t Opsi) {
  (void)Opsi;
  // The number is not passed along: a handler reads it from ValOpsi(), which SetValOpsi sets
  // before this call.
  if (OnOpsiChange) OnOpsiChange(this);
}

int32_t TKurssiOpsiPaneeli::ValKurssi() const {
  const auto t = Valinta().ValitutNumerot();
  return t.size() == 1 ? t.front() : -1;
}

void TKurssiOpsiPaneeli::SetValKurssi(int32_t Value) {
  // Chosen wherever it occurs, in the list and in the tree. Under multiple selection this adds to
  // the earlier choice instead of replacing it.
  for (int i = 0; i < static_cast<int>(KurssiLista.Rivit.size()); ++i)
    if (KurssiLista.Rivit[static_cast<size_t>(i)].Numero == Value) KurssiLista.SetSelected(i, true);
  bool puussa = false;
  for (int i = 0; i < static_cast<int>(OpsiPuu.Rivit.size()); ++i)
    if (OpsiPuu.Rivit[static_cast<size_t>(i)].Numero == Value) {
      OpsiPuu.SetSelected(i, true);
      puussa = true;
    }
  // A course missing from the tree brings the course page forward, even when the list lacks it
  // too. One found in the tree leaves the page as it is.
  if (!puussa && FKurssitVisible) SetActivePageIndex(0);
  PaivitaNakyma();
  if (!puussa) return;
  // Fetched only after PaivitaNakyma, which may have rebuilt the tree and so made earlier node
  // pointers invalid.
  const std::vector<TQuorNode*> solmut = PuunSolmut();
  for (size_t i = 0; i < solmut.size() && i < OpsiPuu.Rivit.size(); ++i)
    if (OpsiPuu.Rivit[i].Numero == Value) FSivuPuu->ShowNode(solmut[i]);
}

void TKurssiOpsiPaneeli::ListDblClick(int Index) {
  // A double click below the last line comes with -1, which SetSelected ignores; the event is
  // raised even so.
  KurssiLista.SetSelected(Index, true);
  if (OnListDblClick) OnListDblClick(this);
}

void TKurssiOpsiPaneeli::PaivitaNakyma() {
  FKurssiListaBox->SetMultiSelect(KurssiLista.MultiSelect());
  // The box is rebuilt from the rows, so a selection that OtaListanValinnat has not yet read is
  // lost here.
  FKurssiListaBox->Clear();
  for (const auto& r : KurssiLista.Rivit) FKurssiListaBox->AddItem(r.Teksti, r.Numero);
  for (int i = 0; i < static_cast<int>(KurssiLista.Rivit.size()); ++i)
    if (KurssiLista.Rivit[static_cast<size_t>(i)].Valittu) FKurssiListaBox->SetSelected(i, true);
  FSivuPuu->SetMultipleSelect(OpsiPuu.MultiSelect());
  // A tree that already shows the rows (built by the grade model) stays.
  if (!PuuNayttaaRivit()) {
    FSivuPuu->Clear();
    std::vector<TQuorNode*> polku;
    for (const TOpsiKurssiRivi& r : OpsiPuu.Rivit) {
      const size_t taso = static_cast<size_t>(std::max(0, r.Taso));
      // polku holds the nodes from the top down to the previous row. Cutting it to the row's depth
      // leaves the parent last: for depths 0, 1, 1 the third row cuts two entries to one and lands
      // under the first. A depth that skips a level hangs under the last node of the path.
      if (polku.size() > taso) polku.resize(taso);
      TQuorNode* emo = polku.empty() ? FSivuPuu->Items()->First : polku.back();
      TQuorNode* n = FSivuPuu->Items()->AddNode(emo, r.Teksti, Child);
      n->SetData(r.Numero);
      polku.push_back(n);
    }
  }
  const std::vector<TQuorNode*> solmut = PuunSolmut();
  for (size_t i = 0; i < solmut.size() && i < OpsiPuu.Rivit.size(); ++i)
    if (OpsiPuu.Rivit[i].Valittu) FSivuPuu->SetSelected(solmut[i]);
  FSivuPuu->Invalidate();
}

std::vector<TQuorNode*> TKurssiOpsiPaneeli::PuunSolmut() const {
  std::vector<TQuorNode*> t;
  std::vector<TQuorNode*> pino;
  TQuorNode* juuri = FSivuPuu->Items()->First;
  // The root itself is never listed. Siblings go onto the stack in reverse, so the first is popped
  // first: A with children B and C, then D, gives A, B, C, D.
  for (TQuorNode* c = juuri ? juuri->FirstChild() : nullptr; c; c = c->NextBrother()) pino.insert(pino.begin(), c);
  while (!pino.empty()) {
    TQuorNode* n = pino.back();
    pino.pop_back();
    t.push_back(n);
    std::vector<TQuorNode*> lapset;
    for (TQuorNode* c = n->FirstChild(); c; c = c->NextBrother()) lapset.push_back(c);
    for (auto it = lapset.rbegin(); it != lapset.rend(); ++it) pino.push_back(*it);
  }
  return t;
}

int TKurssiOpsiPaneeli::PuunRivi(TQuorNode* Node) const {
  if (!Node) return -1;
  // Walks the whole tree at each call. The root, and a node past the last row, give -1 just as
  // null does.
  const std::vector<TQuorNode*> solmut = PuunSolmut();
  for (size_t i = 0; i < solmut.size() && i < OpsiPuu.Rivit.size(); ++i)
    if (solmut[i] == Node) return static_cast<int>(i);
  return -1;
}

bool TKurssiOpsiPaneeli::PuuNayttaaRivit() const {
  const std::vector<TQuorNode*> solmut = PuunSolmut();
  // Compares number, text and depth but not the selection, which PaivitaNakyma sets separately. A
  // match spares the tree a rebuild that would replace all its nodes.
  if (solmut.size() != OpsiPuu.Rivit.size()) return false;
  for (size_t i = 0; i < solmut.size(); ++i) {
    const TOpsiKurssiRivi& r = OpsiPuu.Rivit[i];
    int taso = 0;
    for (TQuorNode* p = solmut[i]->Parent(); p && p != FSivuPuu->Items()->First; p = p->Parent()) ++taso;
    if (solmut[i]->Data() != r.Numero || solmut[i]->Caption() != r.Teksti || taso != r.Taso) return false;
  }
  return true;
}

void TKurssiOpsiPaneeli::RivitPuusta() {
  // The new rows are all unchosen, even where the tree has selected nodes; LuePuunValinta has to
  // run afterwards to bring the choice back.
  OpsiPuu.Rivit.clear();
  for (TQuorNode* n : PuunSolmut()) {
    int taso = 0;
    for (TQuorNode* p = n->Parent(); p && p != FSivuPuu->Items()->First; p = p->Parent()) ++taso;
    OpsiPuu.Rivit.push_back({n->Data(), n->Caption(), false, taso});
  }
}

void TKurssiOpsiPaneeli::LuePuunValinta() {
  for (auto& r : OpsiPuu.Rivit) {
    r.Valittu = false;
    r.Jarjestys = 0;
  }
  // The tree keeps its nodes in the order they were chosen; so do the rows.
  int j = 0;
  for (TQuorNode* n : FSivuPuu->SelectedNodes()) {
    const int i = PuunRivi(n);
    // A selected node without a row is passed over before j is raised, so it uses up no number.
    // The fields are written directly, leaving it to the tree how many nodes may be selected.
    if (i < 0) continue;
    TOpsiKurssiRivi& r = OpsiPuu.Rivit[static_cast<size_t>(i)];
    r.Valittu = true;
    r.Jarjestys = ++j;
  }
}

void TKurssiOpsiPaneeli::KurssiTeksti(const QString& Value) {
  if (FOpsiEdit) FOpsiEdit->SetKurssiTeksti(Value);
}

void TKurssiOpsiPaneeli::SalliRaahaus(TObject* Source, bool& Accept) const {
  // Wider than what a drop acts on: the picker's own tree and list are accepted here, but
  // KurssiListaDragDrop does nothing with them.
  Accept = dynamic_cast<TQuorTree*>(Source) != nullptr || Source == FKurssiListaBox;
}

void TKurssiOpsiPaneeli::SetOpsiEdit(TOpsiEdit* Value) {
  FOpsiEdit = Value;
  FSivuPuu->SetAllowDragging(Value != nullptr);
}

void TKurssiOpsiPaneeli::SetAllowDragging(bool Value) {
  FAllowDragging = Value;
  FKurssiListaBox->SetDragMode(Value ? dmAutomatic : dmManual);
  // SetOpsiEdit writes the same flag of the tree, so the later of the two calls decides.
  FSivuPuu->SetAllowDragging(Value);
}

void TKurssiOpsiPaneeli::KurssiListaDragDrop(TObject* Sender, TObject* Source) {
  (void)Sender;
  auto* puu = dynamic_cast<TQuorTree*>(Source);
  if (!puu || puu == FSivuPuu) return;
  TQuorNode* s = puu->Selected();
  if (!s) return;
  if (s->Data() == 1) {
    Beep();
    return;
  }
  // Deepest first: children become rows before their parent.
  for (TQuorNode* n : puu->Items()->RemoveNode(s, false)) {
    // The row copies the node's data before the node is freed. It does not enter FHakuLista, so
    // the next FilterKurssiLista removes it unless the last search also found the course.
    KurssiLista.Rivit.push_back({n->Data(), n->Caption(), false, 0});
    // These entries point at the node and must go before FreeNode, or they would be left dangling.
    std::erase_if(puu->Items()->PuuBitMaps, [n](const PuuBitMap& e) { return e.Node == n; });
    puu->Items()->FreeNode(n);
  }
  PaivitaNakyma();
  puu->Invalidate();
  // Comes last, so that the editor writes the curriculum from the tree without the removed branch.
  if (FOpsiEdit) FOpsiEdit->PuuOpsiin();
}

bool TKurssiOpsiPaneeli::AlikurssitTarjolla(int Index) const {
  const auto* ikkuna = dynamic_cast<const TKurssiValintaIkkuna*>(Owner());
  // The panel's owner must itself be the dialog; any other owner, or none, turns the command off.
  // A leaf has a branch of one and an invalid row an empty one, so neither is offered.
  return ikkuna && ikkuna->SallitaankoAlikurssit() && Haara(OpsiPuu, Index).size() > 1;
}

void TKurssiOpsiPaneeli::ValitseAlikurssit(int Index) {
  // Tested again because the method is public and can be called without the popup having run.
  if (!AlikurssitTarjolla(Index)) return;
  if (auto* ikkuna = dynamic_cast<TKurssiValintaIkkuna*>(Owner())) ikkuna->ValitseAlikurssit(Haara(OpsiPuu, Index));
}

TOpsiEdit* UusiOpsiEdit(TComponent* AOwner) {
  TPickCodePalvelut* p = PickCodePalvelut();
  TOpsiEdit* e = p ? p->LuoOpsiEdit(AOwner) : nullptr;
  // The plain class serves both when no services are installed and when they return nullptr, so a
  // caller never gets nullptr.
  return e ? e : new TOpsiEdit(AOwner);
}

TKurssiOpsiPaneeli* UusiKurssiOpsiPaneeli(TComponent* AOwner) {
  TPickCodePalvelut* p = PickCodePalvelut();
  TKurssiOpsiPaneeli* k = p ? p->LuoKurssiOpsiPaneeli(AOwner) : nullptr;
  return k ? k : new TKurssiOpsiPaneeli(AOwner);
}

void TKurssiOpsiPaneeli::OtaListanValinnat() {
  // Jarjestys is left alone: freshly listed rows have 0 there, so courses picked in the box come
  // out in list order and not in the order of the clicks.
  for (int i = 0; i < FKurssiListaBox->Count() && i < static_cast<int>(KurssiLista.Rivit.size()); ++i)
    KurssiLista.Rivit[static_cast<size_t>(i)].Valittu = FKurssiListaBox->Selected(i);
}
