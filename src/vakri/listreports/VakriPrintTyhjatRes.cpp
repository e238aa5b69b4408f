/*
 * Prints a table of lesson chains that lack a teacher or a room, with one titled section for each
 * period that has rows. The rows come from the selected objects or, when none are selected, from
 * an engine query made separately for each period. The sort comparison set in the constructor
 * looks at the order flag on every call, so changing the flag later is enough to change the order.
 * The dialog variant keeps three check boxes as option flags, turns them into a resource type and
 * an order, and then empties the selection, which sends the body to the query.
 */
#include "vakri/listreports/VakriPrintTyhjatRes.h"

#include "Utils/Collation.h"
#include "Utils/Locale.h"
#include "Utils/pvmutils.h"
#include "Utils/utils.h"
#include "platform/CheckLst.h"
#include "platform/StdCtrls.h"
#include "print/TulostusForm.h"
#include "print/TulostusTauluSelkar.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/engines/VakriHakijaSijVirheet.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/listreports/VakriPrintSijTuplat.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/reports/TulostusVakriSivu.h"
#include "vakri/reports/VakriPrintTarjotin.h"
#include "vakri/views/VakriVarit.h"

namespace {

constexpr TVirtualColor TyhjatVaalea = 0xFFEBCC;
constexpr TVirtualColor TyhjatValkoinen = 0xFFFFFF;

// List items are plain void pointers, so the cast returns to TObject first and only then goes down
// to the chain type.
TPalkkiKetju* TyhjatKetju(void* P) { return static_cast<TPalkkiKetju*>(static_cast<TObject*>(P)); }

// Runs in parallel with TyhjatPaikat: box i is stored at position i of that array.
// LueValintaLomake also picks the boxes by index (0 teacher, 1 room, 2 order), so a reorder must
// touch all three places.
const char* const TyhjatOptiot[3] = {"VakriTyhjatRes_OpePuuttuu", "VakriTyhjatRes_HnePuuttuu",
                                     "VakriTyhjatRes_SortByPvm"};
const int TyhjatPaikat[3] = {39, 40, 41};

// Whether some bar of the chain, from its head along the links, has no
// resource of the type in its own group.
bool TyhjatPuuttuu(TPalkkiKetju* K, uint8_t Tyyppi) {
  // A chain without an original bar counts as lacking nothing. The walk starts again from the
  // first bar, so a chain entered in the middle is still checked whole: with a teacher on bar one
  // but none on bar two, the second count is 0 and the answer is true.
  TPalkki* p = K->OrigPalkki();
  if (!p) return false;
  for (TPalkki* b = p->FirstPalkki(); b; b = b->KetjuNext)
    if (b->ResurssitCount(Tyyppi, b->Ryhma()) == 0) return true;
  return false;
}

}  // namespace

TVakriTyhjatResTuloste::TVakriTyhjatResTuloste() {
  SetCaption(LocText(3124, QStringLiteral("Resursseja puuttuu")));
  SetTunniste("tyhjatres");
  SetTulosteTyyppi(ttVakriTyhjatRes);
  SetTulostaTyhjatSivut(false);
  // The body copies the comparison of the selection list to its work list, so queried chains
  // follow the order set here.
  OmatValitutOliot()->SetOnSortCompare([this](void* a, void* b) {
    return FJarjestaAjallisesti ? VertaaAjalla(TyhjatKetju(a), TyhjatKetju(b))
                                : VertaaNimella(TyhjatKetju(a), TyhjatKetju(b));
  });
}

void TVakriTyhjatResTuloste::TaytaTulostettavat() { TaytaTulosteRivi(*this); }

// Empties the checked list instead of reading it, because the body takes its rows from the
// selection or the query.
void TVakriTyhjatResTuloste::LueRastitetut() { Rastitetut()->Clear(); }

// Compares the same caption, with the same arguments, that the group column prints, so the visible
// texts explain the order.
int TVakriTyhjatResTuloste::VertaaNimella(TPalkkiKetju* A, TPalkkiKetju* B) const {
  return CompareTextFi(A->Caption(true, true, false), B->Caption(true, true, false));
}

// The day index decides first, then the time caption as text, then the name. A chain without a
// placed bar gets day -1 and an empty time, so it comes before a chain on day 0 or later.
int TVakriTyhjatResTuloste::VertaaAjalla(TPalkkiKetju* A, TPalkkiKetju* B) const {
  auto paiva = [](TPalkkiKetju* K) { return K->SijPalkki() ? ViikonpaivaToIndex(K->SijPalkki()->Paiva()) : -1; };
  const int a = paiva(A), b = paiva(B);
  if (a != b) return a < b ? -1 : 1;
  auto aika = [](TPalkkiKetju* K) { return K->SijPalkki() ? SijoitusAikaCaption(K->SijPalkki(), 1) : QString(); };
  if (const int t = CompareTextFi(aika(A), aika(B))) return t;
  return VertaaNimella(A, B);
}

void TVakriTyhjatResTuloste::TulostaSivunOtsikko() {
  TVakriPerusListaTuloste::TulostaSivunOtsikko();
  TTulostusGrid* h = Taulu() ? Taulu()->HeaderGrid() : nullptr;
  if (!h) return;
  // The base header may already have made this cell; it is created only when missing, and its text
  // is replaced by the title for the chosen type.
  TTulostusCell* c = h->FindCell(0, 0, 0);
  if (!c) c = h->CreateCell(0, 0, 0);
  if (FTyhjatResTyyppi == vakrityyppi::Opettaja)
    c->SetText(LocText(226, QStringLiteral("Opettaja puuttuu")));
  else if (FTyhjatResTyyppi == vakrityyppi::Huone)
    c->SetText(LocText(225, QStringLiteral("Opetustila puuttuu")));
  else
    c->SetText(LocText(2839, QStringLiteral("Opettaja tai opetustila puuttuu")));
  if (TTulostusCell* j = h->FindCell(2, 0, 0)) j->SetText(QString());
}

void TVakriTyhjatResTuloste::TulostaRunko() {
  TTulostusGrid* g = MainGrid();
  if (!g || !Koulu()) return;
  TSafeTList tyo;
  tyo.SetOnSortCompare(ValitutOliot()->OnSortCompare());
  // Type 0 prints both resource columns, 5 + 2 + 1 = 8 headings; a chosen type drops its own
  // column and leaves 7. The grid is given one column more than that.
  g->SetColCount(FTyhjatResTyyppi == 0 ? 9 : 8);
  g->SetHorizMargin(125);
  int r = 0;
  TSafeTList jaksot;
  for (int i = 0; i < TulJaksot()->Count(); ++i) jaksot.Add(TulJaksot()->Items(i));
  // Without chosen periods the current one is used; if that is null too, the list stays empty and
  // nothing is printed.
  if (jaksot.Count() == 0 && Jakso()) jaksot.Add(Jakso());
  const TColor paall = VakriVarit().clRyhPaallekkaisyys;
  for (int j = 0; j < jaksot.Count(); ++j) {
    auto* P = static_cast<TJakso*>(jaksot.Items(j));
    if (!P) continue;
    tyo.Clear();
    TSijTyhjatResHaku* haku = nullptr;
    // Selected chains are taken in the order the selection holds them and are repeated under each
    // period. Only query results are sorted here.
    if (ValitutOliot()->Count() > 0) {
      for (int i = 0; i < ValitutOliot()->Count(); ++i) tyo.Add(ValitutOliot()->Items(i));
    } else if (TVakriHakija* hakija = VakriHakija()) {
      haku = hakija->AddSijoitusIlmanResHaku(this, Koulu(), static_cast<int32_t>(FTyhjatResTyyppi), P->Idx());
      if (haku) {
        for (int i = 0; i < haku->Tulokset()->Count(); ++i) tyo.Add(haku->Tulokset()->Items(i));
        tyo.SortAgain();
      }
    }
    if (tyo.Count() > 0) {
      TTulostusCell* o = g->CreateCell(r, 0, 0);
      o->SetText(P->Caption());
      o->SetBold(true);
      o->Font()->SetSize(g->DefaultFont()->Size() + 2);
      o->SetForcePageBreak(true);
      o->SetColspan(8);
      ++r;
      LisaaRivi(r, 300);
      QStringList otsikot{LocText(2845, QStringLiteral("Päivä")), LocText(85, QStringLiteral("Alkaa")),
                          LocText(3782, QStringLiteral("Loppuu")), LocText(42, QStringLiteral("Ryhmä")),
                          LocText(15, QStringLiteral("Luokat"))};
      // The column of the chosen missing resource is left out. The row texts below use the same
      // two conditions in the same order, which keeps each text under its heading.
      if (FTyhjatResTyyppi != vakrityyppi::Opettaja) otsikot << LocText(8, QStringLiteral("Opettaja"));
      if (FTyhjatResTyyppi != vakrityyppi::Huone) otsikot << LocText(127, QStringLiteral("Opetustila"));
      otsikot << LocText(3402, QStringLiteral("Ryhmäkoot"));
      for (int c = 0; c < otsikot.size(); ++c) {
        TTulostusCell* s = g->CreateCell(r, c, 0);
        s->SetText(otsikot[c]);
        s->SetBold(true);
        s->SetBorderBits(4);
        // Classes, teachers and rooms: at most 50 mm, longer texts cut.
        if (c >= 4 && c < otsikot.size() - 1) s->Col()->SetMaxWidth(5000);
      }
      ++r;
      for (int i = 0; i < tyo.Count(); ++i) {
        TPalkkiKetju* k = TyhjatKetju(tyo.Items(i));
        k->Jarjesta(nullptr, TulostavaHenkilo());
        // Shading follows the row number of the whole grid, not the place within the section, so a
        // section may begin with either colour.
        const bool varjo = Varjosta() && r % 2 == 1;
        const TVirtualColor vari = varjo ? TyhjatVaalea : TyhjatValkoinen;
        QStringList t;
        TPalkki* s = k->SijPalkki();
        if (s && s->IsSijoitus())
          t << WeekdayAbbr(s->Paiva(), -1) << MinutesToText(s->SijoitusAlkaa(), QStringLiteral(":"), true)
            << MinutesToText(s->SijoitusLoppuu(), QStringLiteral(":"), true);
        else
          t << QString() << QString() << QString();
        t << k->Caption(true, true, false) << k->LkCaption(true, QStringLiteral("/"));
        // -1 marks a column that is not printed. Otherwise the index is the number of texts so
        // far: with type 0, five texts come first, so teachers land in column 5 and rooms in
        // column 6.
        int opeSarake = -1, hneSarake = -1;
        if (FTyhjatResTyyppi != vakrityyppi::Opettaja) {
          opeSarake = static_cast<int>(t.size());
          t << k->ResCaption(vakrityyppi::Opettaja, true, nullptr, false);
        }
        if (FTyhjatResTyyppi != vakrityyppi::Huone) {
          hneSarake = static_cast<int>(t.size());
          t << k->ResCaption(vakrityyppi::Huone, true, nullptr, false);
        }
        t << k->RyhmaKootCaption(true, true);
        for (int c = 0; c < t.size(); ++c) {
          TTulostusCell* solu = g->CreateCell(r, c, 0);
          solu->SetText(t[c]);
          solu->SetBackColor(vari);
        }
        // Only type 0 leaves it open which resource is missing, so only then are the lacking cells
        // marked. This must follow the loop above, which creates the cells and gives them the row
        // colour that the mark replaces.
        if (FTyhjatResTyyppi == 0) {
          const TColor merkki = varjo ? SkaalaaVari(paall, 90) : paall;
          for (auto [sarake, tyyppi] : {std::pair{opeSarake, vakrityyppi::Opettaja}, std::pair{hneSarake, vakrityyppi::Huone}})
            if (sarake >= 0 && TyhjatPuuttuu(k, tyyppi)) {
              TTulostusCell* solu = g->FindCell(r, sarake, 0);
              solu->SetBackColor(static_cast<TVirtualColor>(merkki));
              solu->SetBorderBits(15);
            }
        }
        ++r;
      }
    }
    // The work list only borrows the query's chains, so the query is freed after the period's last
    // row is written.
    if (haku) VakriHakija()->FreeHaku(this, haku);
  }
}

TVakriTyhjatResDlgTuloste::TVakriTyhjatResDlgTuloste() { SetTulosteTyyppi(ttVakriTyhjatResDlg); }

void TVakriTyhjatResDlgTuloste::TallennaOptiot(QByteArray& Options) {
  TVakriTyhjatResTuloste::TallennaOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  for (int i = 0; i < 3; ++i)
    if (TCheckBox* c = s->Chk(QString::fromLatin1(TyhjatOptiot[i]))) KirjoitaOptioLippu(Options, TyhjatPaikat[i], c->Checked());
}

void TVakriTyhjatResDlgTuloste::LueOptiot(const QByteArray& Options) {
  TVakriTyhjatResTuloste::LueOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  // A position with no saved value leaves its box unchecked.
  for (int i = 0; i < 3; ++i)
    if (TCheckBox* c = s->Chk(QString::fromLatin1(TyhjatOptiot[i])))
      c->SetChecked(LueOptioLippu(Options, TyhjatPaikat[i], false));
}

void TVakriTyhjatResDlgTuloste::LueValintaLomake() {
  TVakriTyhjatResTuloste::LueValintaLomake();
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  auto paalla = [s](int i) {
    TCheckBox* c = s->Chk(QString::fromLatin1(TyhjatOptiot[i]));
    return c && c->Checked();
  };
  FJarjestaAjallisesti = paalla(2);
  const bool ope = paalla(0), hne = paalla(1);
  // Both boxes or neither give 0, a teacher or a room; a single checked box narrows the search to
  // its own type. Without a dialog page the method has already returned, and the type, order and
  // selection stay as they were.
  FTyhjatResTyyppi = ope == hne ? 0 : (ope ? vakrityyppi::Opettaja : vakrityyppi::Huone);
  ValitutOliot()->Clear();
}
