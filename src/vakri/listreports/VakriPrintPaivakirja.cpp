/*
 * Draws a fixed form of 26 columns for each teaching group: a heading row, numbered student lines
 * filled up with blank ones, and a row for date and signature. The groups, their order and the
 * page heading come from TVakriOpetusRyhmatTuloste; just the body is drawn here and the footer is
 * left empty. The column widths and row height are worked out first, since the cells and the
 * cutting of names depend on them.
 */
#include "vakri/listreports/VakriPrintPaivakirja.h"

#include <memory>
#include <vector>

#include "Utils/Locale.h"
#include "print/TulostusSkaalaa.h"
#include "print/TulostusTauluSelkar.h"
#include "print/VirtPrinter.h"
#include "vakri/model/VakriBase.h"

namespace {

constexpr TVirtualColor PaivakirjaVaalea = 16772044;

}  // namespace

TVakriPaivakirjaTuloste::TVakriPaivakirjaTuloste() {
  SetLeftMarg(600);
  SetCaption(LocText(2885, QStringLiteral("Kurssipäiväkirja")));
  SetTulosteTyyppi(ttVakriPaivakirjat);
  SetTunniste("paivakirja");
}

int TVakriPaivakirjaTuloste::Rivimaara(int Opiskelijoita) {
  // 40 students fit one form, 41 give 80 lines, and an empty group still gets 40.
  int n = 40;
  while (n < Opiskelijoita) n += 40;
  return n;
}

QString TVakriPaivakirjaTuloste::RiviNumero(int Numero) {
  const QString n = QString::number(Numero);
  return Numero < 100 ? QStringLiteral(" ") + n + QStringLiteral(" ") : n;
}

void TVakriPaivakirjaTuloste::TulostaRunko() {
  TTulostusGrid* g = MainGrid();
  TRyhma* r = SivunRyhma();
  TTulostusTauluSelkar* t = Taulu();
  if (!g || !r || !t) return;
  std::unique_ptr<TSafeTList> opp = OpiskelijaLista(r);
  // The form is drawn in Arial 9 whatever the dialog chose.
  // The dialog's font comes back on every way out.
  struct Palauta {
    TTulostusTauluSelkar* T;
    QString Nimi;
    int Koko;
    ~Palauta() {
      T->Font()->SetName(Nimi);
      T->Font()->SetSize(Koko);
    }
  } palauta{t, t->Font()->Name(), t->Font()->Size()};
  // palauta has already copied the old name and size, so these changes have to stay below it.
  t->Font()->SetName(QStringLiteral("Arial"));
  t->Font()->SetSize(9);
  // The page's grid was made in the dialog's font: its cells take the form's.
  g->DefaultFont()->SetName(QStringLiteral("Arial"));
  g->DefaultFont()->SetSize(9);

  g->SetColCount(26);
  g->SetHorizMargin(30);
  g->SetVertMargin(30);
  g->SetLineWidth(1);
  // Seven widths, fifteen for absences and three more take 16725, and the last column gets a share
  // of the rest: a heading width of 21000 with a right margin of 500 leaves it 3300.
  std::vector<int> leveydet = {500, 5000, 5, 500, 500, 1100, 5};
  for (int i = 7; i <= 21; ++i) leveydet.push_back(500);
  leveydet.insert(leveydet.end(), {5, 510, 1100});
  const int otsikkoLeveys = t->HeaderGrid() ? t->HeaderGrid()->Width() : g->Width();
  leveydet.push_back(otsikkoLeveys - RightMarg() - 17200);
  g->SetColWidths(leveydet);
  TVirtualPrinter* vp = VPrinter();
  const int nimiTila = vp ? vp->Convertmm2PrtPix(5000) - 50 : 0;
  const bool monta = r->LkCount() > 1;
  // The height is shared by 41 after 3000 is held back; the spacer and signature rows at the end
  // use 2400 of that. A grid height of 26000 gives (26000 - 3000) / 41 = 560, rounded down.
  const int rivinKorkeus = (g->Height() - 3000) / 41;

  auto otsikko = [g](int c, int Nro, const char* Teksti, int Yli = 1) {
    TTulostusCell* s = g->CreateCell(0, c, 0);
    s->SetText(LocText(Nro, QString::fromUtf8(Teksti)));
    s->Font()->SetSize(9);
    if (c != 1) s->SetHorizAlign(haCenter);
    if (Yli > 1) s->SetColspan(Yli);
    return s;
  };
  otsikko(1, 7, "Nimi");
  otsikko(3, 2884, "S");
  otsikko(4, 2883, "U");
  otsikko(5, 2882, "Koe");
  otsikko(7, 4948, "Poissaolot", 15);
  otsikko(24, 35, "Pvm");
  otsikko(25, 8, "Opettaja");
  if (TTulostusRow* rw = g->FindRow(0)) rw->SetHeight(40);

  TTulostusSkaalaaja skaalaaja;
  skaalaaja.SetTulostusTaulu(t);
  if (vp) skaalaaja.SetVPrinter(vp);
  int numeroKoko = 9;
  const int n = Rivimaara(opp->Count());
  for (int i = 0; i < n; ++i) {
    const int rivi = i + 1;
    for (int c = 0; c < 26; ++c) {
      TTulostusCell* s = g->CreateCell(rivi, c, 0);
      s->SetVertAlign(vaCenter);
      s->Font()->SetSize(9);
      if (Varjosta() && i % 2 == 1) s->SetBackColor(PaivakirjaVaalea);
      switch (c) {
        case 0:
          s->SetBorderBits(1 | 2 | 4);
          s->SetText(RiviNumero(rivi));
          s->SetHorizAlign(haRight);
          if (TTulostusRow* rw = g->FindRow(rivi)) {
            rw->SetAutoHeight(false);
            rw->SetHeight(rivinKorkeus);
          }
          // The size is fitted once, to the first number, and reused for numbers and names. It
          // works because column 0 comes first in the row and its height has just been set.
          if (i == 0) {
            skaalaaja.SkaalaaSoluFont(s, false, 9);
            numeroKoko = s->Font()->Size();
          }
          s->Font()->SetSize(numeroKoko);
          break;
        case 1: {
          s->SetBorderBits(15);
          s->Font()->SetSize(numeroKoko);
          if (i >= opp->Count()) break;
          auto* o = static_cast<TOppilas*>(opp->Items(i));
          QString alku, loppu;
          if (!monta) {
            alku = QStringLiteral(" ") + o->Caption();
          } else if (JarjestaLuokittain()) {
            alku = QStringLiteral(" ") + o->LkCaption() + QStringLiteral(" ") + o->Caption();
          } else {
            alku = QStringLiteral(" ") + o->Caption();
            loppu = QStringLiteral(" (") + o->LkCaption() + QStringLiteral(")");
          }
          // The name is cut, the class suffix kept whole.
          if (vp) {
            // The class suffix is measured first and its width taken from the name's: with room
            // for 400 pixels and a suffix of 60, the name is cut to 340.
            const int tila = nimiTila - (loppu.isEmpty() ? 0 : vp->TextWidth(loppu));
            alku = vp->CheckTextWidth(alku, tila);
          }
          s->SetText(alku + loppu);
          break;
        }
        // These 5-wide columns are gaps between the blocks, so they have no frame and are
        // transparent even on shaded lines.
        case 2:
        case 6:
        case 22:
          s->SetBorderBits(0);
          s->SetTransparent(true);
          break;
        case 23:
          s->SetBorderBits(15);
          s->SetText(QString::number(rivi));
          s->SetHorizAlign(haCenter);
          s->Font()->SetSize(numeroKoko);
          break;
        case 25: s->SetBorderBits(1 | 4 | 8); break;
        default: s->SetBorderBits(15); break;
      }
    }
  }
  int valiRivi = n + 1;
  LisaaRivi(valiRivi, 1700);
  // Counted from n and not from valiRivi, so it does not hang on what LisaaRivi does with its
  // argument: 40 lines put the spacer on row 41 and the signature on row 42.
  const int alaRivi = n + 2;
  TTulostusCell* pvm = g->CreateCell(alaRivi, 1, 0);
  pvm->SetText(LocText(2881, QStringLiteral("Päiväys")));
  pvm->SetBorderBits(1);
  pvm->SetHorizAlign(haCenter);
  if (TTulostusRow* rw = g->FindRow(alaRivi)) {
    rw->SetAutoHeight(false);
    rw->SetHeight(700);
  }
  skaalaaja.SkaalaaSoluFont(pvm, false, 9);
  TTulostusCell* nimi = g->CreateCell(alaRivi, 7, 0);
  nimi->SetText(LocText(2880, QStringLiteral("Allekirjoitus")));
  nimi->SetColspan(15);
  nimi->SetBorderBits(1);
  nimi->SetHorizAlign(haCenter);
  skaalaaja.SkaalaaSoluFont(nimi, false, 9);
}
