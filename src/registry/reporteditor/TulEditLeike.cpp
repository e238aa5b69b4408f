// The report editor's cell clipboard: cells as definition lines under a
// line naming the kind of grid, pasted where they fit.
#include <climits>

#include "Utils/Locale.h"
#include "controls/OptionReq.h"
#include "platform/Format.h"
#include "platform/Interaction.h"
#include "record/kanta.h"
#include "registry/reporteditor/TulEdit.h"
#include "registry/reporteditor/TulEditPaneeli.h"
#include "registry/reporteditor/tulfile.h"
#include "session/selkarfileutil.h"

namespace {

// Marks the line that opens a cell in the clip. It is seven characters long and SoluRivinPaikka
// cuts off exactly seven, so the two must change together.
const QString kSoluRivi = QStringLiteral("  Cell ");

// Both tests have to hold, so a cell that passes just one of them counts as filled and brings up
// the overwrite question.
bool TyhjaSolu(TTulEditCell* Solu) { return Solu->IsEmpty() && Solu->IsEmptyKehystys(); }

bool LeikeKysymys(const QString& Teksti, TCustomForm* Omistaja) {
  return OptionRequest(Teksti, LocText(5285, QStringLiteral("Haluatko jatkaa?")), nullptr, 0, rqYesNo, false,
                       IDI_QUESTION, Omistaja) >= 0;
}

// Row and column of a cell line; -1 for a part that is no number.
void SoluRivinPaikka(const QString& Rivi, int& R, int& C) {
  // "  Cell 2,3" leaves "2,3" and gives R 2 and C 3; "  Cell 4" has no comma and gives R 4 and C
  // -1.
  const QString loppu = Rivi.mid(7);
  const qsizetype pilkku = loppu.indexOf(QLatin1Char(','));
  bool ok = false;
  R = loppu.left(pilkku < 0 ? loppu.size() : pilkku).trimmed().toInt(&ok);
  if (!ok) R = -1;
  C = pilkku < 0 ? -1 : loppu.mid(pilkku + 1).trimmed().toInt(&ok);
  if (pilkku >= 0 && !ok) C = -1;
}

}  // namespace

// The result is written as the clip's first line and compared again on paste, so cells move only
// between grids that give the same string. A grid of none of the three classes goes by the name of
// Kanta().
QString TTulEditRuutu::LeikeLaji(TTulEditGrid* Grid) const {
  if (dynamic_cast<TTulSuoritusGrid*>(Grid)) return QStringLiteral("oppsuor");
  if (dynamic_cast<TTulPoissaoloGrid*>(Grid)) return QStringLiteral("opppoi");
  if (dynamic_cast<TTulOpsiKurssiGrid*>(Grid)) return QStringLiteral("opskurssit");
  return Kanta() ? Kanta()->Nimi() : QString();
}

// Without a selection the panel's cell is saved alone at position -1, -1. With one, every selected
// cell is saved with a position relative to the copied block.
void TTulEditRuutu::ClipCopyCutClick(TObject* Sender) {
  TTulEditCell* solu = FMaarPaneeli->Cell();
  if (!solu) return;
  const bool leikkaa = Sender == PopCut || Sender == ClipCut;
  TTulEditGrid* g = solu->Grid();
  FTulFile->BeforeClip();
  TClipLineFile leike;
  leike.SetMode(1);
  leike.Open();
  leike.WriteLn(LeikeLaji(g));
  const int n = g->SelectionCount();
  if (n == 0) {
    FTulFile->SaveCell(&leike, solu, false, -1, -1);
  } else {
    int rivi = 0, sarake = 0, edellinen = -1;
    for (int i = 0; i < n; ++i) {
      auto* c = static_cast<TTulEditCell*>(g->CellFromSelection(i));
      if (!c) continue;
      // Positions are packed: selected rows 4 and 6 become 0 and 1, and columns count from 0 again
      // on each new row. This relies on the selection giving its cells row by row.
      if (edellinen >= 0 && c->Row() > edellinen) {
        ++rivi;
        sarake = 0;
      }
      edellinen = c->Row();
      if (i > 0) FTulFile->BeforeClip();
      // Drawing is off while the cell is saved and perhaps cleared; the Invalidate() after the
      // loop repaints the grid once.
      c->SetAllowDraw(false);
      FTulFile->SaveCell(&leike, c, true, rivi, sarake);
      if (leikkaa) c->Clear();
      c->SetAllowDraw(true);
      ++sarake;
    }
    g->Invalidate();
  }
  if (leikkaa) {
    solu->Clear();
    FMaarPaneeli->SetCell(nullptr);
    TaulukkoMenut(false);
    g->Invalidate();
  }
  leike.Close();
  PaivitaOtsikko();
}

void TTulEditRuutu::ClipPasteClick(TObject*) {
  TTulEditCell* solu = FMaarPaneeli->Cell();
  if (!solu) return;
  TTulEditGrid* g = solu->Grid();
  const QString laji = LeikeLaji(g);
  TClipLineFile leike;
  leike.SetMode(0);
  leike.Open();
  if (leike.ReadLn() != laji) return;
  QStringList rivit;
  int riveja = 0, sarakkeita = 0, suurinRivi = INT_MIN, suurinSarake = INT_MIN;
  for (;;) {
    const QString r = leike.ReadLn();
    if (leike.Eof() || r.isEmpty()) break;
    rivit << r;
    if (!r.contains(kSoluRivi)) continue;
    int rr = -1, cc = -1;
    SoluRivinPaikka(r, rr, cc);
    // Each new maximum counts as one more row or column. Cells 0,0 0,1 1,0 1,1 give two of each,
    // while a lone cell at -1,-1 still gives one of each, since the maxima start at INT_MIN.
    if (rr > suurinRivi) {
      suurinRivi = rr;
      ++riveja;
    }
    if (cc > suurinSarake) {
      suurinSarake = cc;
      ++sarakkeita;
    }
  }
  leike.Close();
  FTulFile->SetLastGrid(g);
  FTulFile->SetLastCell(nullptr);
  if (riveja > 1 || sarakkeita > 1) {
    const bool valinta = g->SelectionCount() > 0;
    // The block starts at the selection's top left corner, or at the panel's cell when nothing is
    // selected.
    const int alkuRivi = valinta ? g->Selection().Top : solu->Row();
    const int alkuSarake = valinta ? g->Selection().Left : solu->Col();
    QString huomio;
    if (valinta) {
      if (g->SelectionRows() < riveja)
        huomio = Format(LocText(4954, QStringLiteral("Valitun alueen rivimäärä (%d) on pienempi kuin leikepöydällä (%d).")),
                        {g->SelectionRows(), riveja});
      if (g->SelectionColumns() < sarakkeita) {
        if (!huomio.isEmpty()) huomio += QStringLiteral("\r\n");
        huomio += Format(
            LocText(4953, QStringLiteral("Valitun alueen sarakemäärä (%d) on pienempi kuin leikepöydällä (%d).")),
            {g->SelectionColumns(), sarakkeita});
      }
    }
    // Tested before any question and before any cell is touched. In a grid of 10 rows, a start at
    // row 8 has room for two rows.
    if (g->RowCount() - alkuRivi < riveja || g->ColCount() - alkuSarake < sarakkeita) {
      OptionRequest(LocText(4952, QStringLiteral("Leikepöydän sisältö ei mahdu taulukkoon.")),
                    LocText(4951, QStringLiteral("Liittäminen ei onnistu!")), nullptr, 0, rqOk, false, IDI_ERROR, this);
      return;
    }
    if (!huomio.isEmpty() && !LeikeKysymys(huomio, this)) return;
    bool tyhjat = true;
    for (int r = alkuRivi; r < alkuRivi + riveja && tyhjat; ++r)
      for (int c = alkuSarake; c < alkuSarake + sarakkeita && tyhjat; ++c)
        if (TTulEditCell* kohde = g->EditCell(r, c); kohde && !TyhjaSolu(kohde)) tyhjat = false;
    if (!tyhjat &&
        !LeikeKysymys(
            LocText(4950, QStringLiteral("Kaikki solut, jotka korvataan leikepöydän tiedoilla, eivät ole tyhjiä.")),
            this))
      return;
    // The panel lets go of its cell before the paste, because SetCell() settles the kind of the
    // cell it leaves by the tab then showing, which must not happen to pasted data.
    FMaarPaneeli->SetCell(nullptr);
    TaulukkoMenut(false);
    TTulEditCell* kohde = nullptr;
    for (const QString& r : rivit) {
      if (!r.contains(kSoluRivi)) {
        FTulFile->ParsaaRivi(r);
        continue;
      }
      if (kohde) {
        // A copied empty cell leaves its target empty.
        if (TyhjaSolu(kohde)) kohde->Clear();
        kohde->SetAllowDraw(true);
      }
      int rr = -1, cc = -1;
      SoluRivinPaikka(r, rr, cc);
      kohde = rr >= 0 && cc >= 0 ? g->EditCell(alkuRivi + rr, alkuSarake + cc) : nullptr;
      if (kohde) kohde->SetAllowDraw(false);
      // ParsaaRivi() is handed just the line, so the target has to be set here before the
      // definition lines that follow are parsed.
      FTulFile->SetLastCell(kohde);
    }
    if (kohde) kohde->SetAllowDraw(true);
    FMaarPaneeli->SetCell(nullptr);
  } else {
    if (!TyhjaSolu(solu) &&
        !LeikeKysymys(LocText(4949, QStringLiteral("Solu, johon olet siirtämässä leikepöydän sisältöä, ei ole tyhjä. "
                                                   "Jatketaanko?")),
                      this))
      return;
    FMaarPaneeli->SetCell(nullptr);
    solu->Clear();
    FTulFile->SetLastCell(solu);
    // The position lines are skipped, since a single cell goes into the panel's cell wherever it
    // was copied from.
    for (const QString& r : rivit)
      if (!r.contains(kSoluRivi)) FTulFile->ParsaaRivi(r);
    solu->SetIndex(0);
    SoluValittu(solu);
  }
  FTulFile->SetLastCell(nullptr);
  g->Invalidate();
  PaivitaOtsikko();
}
