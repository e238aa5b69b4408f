// The field tree of the search-line builder: what may be put into the line,
// rebuilt after changes, and how a click becomes pieces.
#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/QuorTree.h"
#include "controls/Tilakone.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "record/kanta.h"
#include "record/kenttamaar.h"
#include "record/multi.h"
#include "registry/search/hakuform.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

// Data tells what kind a node is: RakennaPuu gives fields their own number, 1 and up, pages 0, row
// choices -1 to -10, and groups these large negative values. The click handler relies on that, so
// a new group needs a value clear of the row choices.
constexpr int32_t kKentat = -1000;
constexpr int32_t kFunktiot = -2000;
constexpr int32_t kVakiot = -3000;
constexpr int32_t kKieliKentat = -4000;
constexpr int32_t kSummat = -5000;
constexpr int32_t kSolut = -6000;

// The finder's start node goes with the tree that is emptied: its nodes are
// freed, and the next find must not step on from one of them.
void UnohdaPuusta(TQuorTree* Puu, TQuorNode*& Alku) {
  if (!Alku) return;
  // Only pointers are compared, so the start node itself is never read. A start that belongs to
  // the other tree is not found here and stays as it is.
  for (TQuorNode* n = Puu->Items()->First; n; n = n->Next)
    if (n == Alku) {
      Alku = nullptr;
      return;
    }
}

// Null when there is no session or the session holds no rights. RakennaPuu then leaves nothing out
// for lack of rights.
TClientOikeudet* PuuOikeudet() {
  TVuDerovuTalk* talk = SelkarTalk();
  return talk ? talk->Oikeudet() : nullptr;
}

// Function numbers left out of the tree for every register: single ones in the table, the runs 131
// to 136 and 155 to 160 in the return line. 151 passes here and is dropped later for some
// registers only.
bool PiilotettuAina(int32_t n) {
  static const int32_t piilo[] = {4,  12, 28, 29, 30, 41, 42, 47, 53, 54, 56, 63, 71,
                                  80, 81, 82, 83, 87, 88, 94, 95, 146};
  if (std::find(std::begin(piilo), std::end(piilo), n) != std::end(piilo)) return true;
  return (n >= 131 && n <= 136) || (n >= 155 && n <= 160);
}

// Types whose nodes get row choices from LisaaRiviValinnat. VakioKoodiksi reads 11 and 13 to 16
// like 1 and 3 to 6, and -2 like -1.
bool MonirivinenKentta(int32_t Tyyppi) { return Tyyppi == -2 || (Tyyppi >= 10 && Tyyppi <= 19); }

// A field node: its parent is a page node (Data 0) under the fields root.
bool KenttaSolmu(const TQuorNode* n) {
  const TQuorNode* p = n ? n->Parent() : nullptr;
  if (!p) return false;
  // A register built without pages has its fields right under the root. Copies in the language
  // group fail both tests, because their parent carries kKieliKentat, and so reach their own
  // branch in the click handler.
  if (p->Data() == kKentat) return true;
  return p->Data() == 0 && p->Parent() && p->Parent()->Data() == kKentat;
}

}  // namespace

// The register at the cursor decides: the own register, or none set yet, gives KenttaLista, and
// one reached through a link gives LinkkiLista. HaeKentat makes the same test; the two must agree,
// or the popup would work on a tree other than the one being filled.
TQuorTree* TCustomHakuruutu::NakyvaPuu() const {
  TKanta* nyk = FTilakone->GetNykKanta();
  return (nyk == FOrigKanta || !FKanta) ? KenttaLista : LinkkiLista;
}

bool TCustomHakuruutu::KenttaSallittu(const TKenttaMaaritys* Kentta) const {
  if (Kentta->Tyyppi() == 8) return false;
  if (Kentta->Numero() == 60007 && (FRuutuTyyppi == rtAakk || FRuutuTyyppi == rtMuu || FRuutuTyyppi == rtVainKentta ||
                                    FRuutuTyyppi == rtFunktioMaar))
    return false;
  return true;
}

bool TCustomHakuruutu::VakioSallittu(int32_t N, bool Oma) const {
  // Constants 19 to 23 and 50 to 56 must be in FVakiot even for the own register. The others pass
  // there at once: 30 shows without being in the set, 21 does not.
  if ((N >= 19 && N <= 23) || (N >= 50 && N <= 56)) return FVakiot.Contains(N);
  return Oma || FVakiot.Contains(N);
}

void TCustomHakuruutu::LisaaRiviValinnat(TQuorTree* Puu, TQuorNode* Node, int32_t Tyyppi, bool Funktio) {
  if (!FMultiNodet || FRuutuTyyppi == rtVainKentta) return;
  // The sum row is offered for fields of type 11 and 15, but for functions of type 11 only.
  const bool summa = Funktio ? Tyyppi == 11 : (Tyyppi == 11 || Tyyppi == 15);
  const int viimeinen = summa ? 9 : 8;
  for (int i = FRuutuTyyppi == rtFunktioMaar ? 1 : 0; i <= viimeinen; ++i) {
    QString teksti;
    if (i == 0)
      teksti = LocText(256, QStringLiteral("Kaikki rivit"));
    else if (i <= 5)
      teksti = LocText(5994, QStringLiteral("Rivi")) + QStringLiteral(" ") + QString::number(i);
    else if (i == 6)
      teksti = LocText(5995, QStringLiteral("Valitse rivi"));
    else if (i == 7)
      teksti = LocText(255, QStringLiteral("Viimeinen rivi"));
    else if (i == 8)
      teksti = LocText(5977, QStringLiteral("Rivilukumäärä"));
    else
      teksti = LocText(254, QStringLiteral("Summa"));
    TQuorNode* r = Puu->Items()->AddNode(Node, teksti, Child);
    // A negative number cannot be taken for a field or a page: all rows is -1, row 3 is -4, the
    // sum is -10. MaaritaMultiRivi gets this value when the row is clicked.
    r->SetData(-(i + 1));
  }
  // The row choices start hidden: a long field list stays readable.
  Node->CollapseNode(false, false);
}

// Runs after changes to the line and after cursor moves. The linked tree is emptied on each call
// and refilled when the cursor is behind a link; the own tree is kept until FForceHaeKentat is set
// or it is empty.
void TCustomHakuruutu::HaeKentat() {
  TKanta* nyk = FTilakone->GetNykKanta();
  const bool oma = nyk == FOrigKanta || !FKanta;
  TQuorTree* puu = oma ? KenttaLista : LinkkiLista;
  puu->BringToFront();

  if (oma) {
    // Rights are worked out for the own tree only.
    TClientOikeudet* o = PuuOikeudet();
    // The flags start from nothing restricted, since the register may have changed after the last
    // call. With no rights object, or a user who is allowed everything, they stay that way.
    FTarkistaKenttaOikeudet = false;
    FPiilotaSuoritukset = false;
    FPiilotaValinnat = false;
    if (o && FOrigKanta && !o->KaikkiSallittu()) {
      FTarkistaKenttaOikeudet = !o->KannanOikeusSallittu(FOrigKanta, 40);
      if (FOrigKanta->Nimi().compare(QStringLiteral("OppHenk"), Qt::CaseInsensitive) == 0) {
        const bool opsi = o->KannanOikeusSallittu(FOrigKanta, 100);
        // Without right 100 both flags are set, whatever rights 105 and 106 say. RakennaPuu reads
        // them when it picks the functions.
        FPiilotaSuoritukset = !o->KannanOikeusSallittu(FOrigKanta, 106) || !opsi;
        FPiilotaValinnat = !o->KannanOikeusSallittu(FOrigKanta, 105) || !opsi;
      }
    }
  }
  PaivitaNapit();
  if (!oma) puu->SetScrollbarPosition(0);
  FKanta = nyk ? nyk : FKanta;
  // The start node must be let go before Clear, while the nodes can still be walked.
  UnohdaPuusta(LinkkiLista, FEtsiLahtienNode);
  LinkkiLista->Items()->Clear();
  // No field may stand here (right after a field): the emptied tree in
  // front says so until the line takes a field again.
  if (!FTilakone->TilaSallittu(2)) {
    LinkkiLista->BringToFront();
    return;
  }
  if (oma) {
    // This test comes after the early return above, so a rebuild asked for while no field fits is
    // kept and done on the first call where one does.
    if (!FForceHaeKentat && KenttaLista->Items()->NodeCount() > 0) return;
    FForceHaeKentat = false;
  }
  RakennaPuu(puu, FKanta, oma);
}

void TCustomHakuruutu::RakennaPuu(TQuorTree* Puu, TKanta* Kanta, bool OmaPuu) {
  TSelkarKentat* kentat = SelkarKentat();
  // The tree is disabled while its nodes are replaced. Both ways out enable it again, and a new
  // early return has to do the same.
  Puu->SetEnabled(false);
  UnohdaPuusta(Puu, FEtsiLahtienNode);
  Puu->Items()->Clear();
  if (!Kanta || !kentat) {
    Puu->SetEnabled(true);
    return;
  }
  TClientOikeudet* o = PuuOikeudet();
  const bool sivuittain = Kanta->Nimi().toLower() != QStringLiteral("arvsyota");
  // The lowest field number shown. It is 2, which drops field 1, only in the own tree of a
  // register with pages when FShowArk is off.
  const int32_t alin = (FShowArk || !sivuittain || !OmaPuu) ? 1 : 2;
  // rtVainVakio leaves the fields out of the own tree only; behind a link they are still shown.
  const bool kentatMukaan = FRuutuTyyppi != rtVainVakio || !OmaPuu;
  const bool vainKentat = FRuutuTyyppi == rtVainKentta;
  const bool vainVakiot = FRuutuTyyppi == rtVainVakio;
  const bool summatMukaan = FRuutuTyyppi == rtMuu || FRuutuTyyppi == rtAakk;
  const bool oikeudet = OmaPuu && FTarkistaKenttaOikeudet;

  if (kentatMukaan) {
    TQuorNode* juuri = Puu->Items()->AddNode(nullptr, LocText(6008, QStringLiteral("Kentät")), Child);
    juuri->SetData(kKentat);
    TQuorNode* sivu = nullptr;
    TQuorNode* kieliRyhma = nullptr;
    if (TKenttaList* lista = kentat->Kentat(Kanta)) {
      for (int i = 0; i < lista->Count(); ++i) {
        TKenttaMaaritys* k = lista->Maaritys(i);
        if (!k || !KenttaSallittu(k) || k->Numero() < alin) continue;
        TAluKentta* alu = k->AluKentta();
        // A field without a TAluKentta is tested with empty groups, not let through unasked.
        if (oikeudet && o && !o->KenttaSallittu(alu ? alu->ReadGroups() : QByteArray())) continue;
        TQuorNode* vanhempi = juuri;
        if (sivuittain) {
          const QString sivuNimi = alu ? alu->Sivu() : QString();
          // The last page is reused while the name stays the same. Otherwise the pages already
          // made are searched first, so fields on pages A, B, A give two page nodes, not three.
          if (!sivu || sivu->Caption() != sivuNimi) {
            sivu = nullptr;
            for (TQuorNode* c = juuri->FirstChild(); c; c = c->NextBrother())
              if (c->Caption() == sivuNimi) {
                sivu = c;
                break;
              }
            if (!sivu) {
              sivu = Puu->Items()->AddNode(juuri, sivuNimi, Child);
              // Data 0 marks a page; KenttaSolmu, KenttaPuussa and ValitseKentat know pages by it.
              sivu->SetData(0);
            }
          }
          vanhempi = sivu;
        }
        QString teksti = k->Nimi();
        // A renamed field shows both names: A with the original name B becomes "A (B)".
        if (k->AllowRenaming() && alu && !alu->Nimi().isEmpty())
          teksti = alu->Nimi() == k->Nimi() ? alu->Nimi()
                                            : QStringLiteral("%1 (%2)").arg(alu->Nimi(), k->Nimi());
        TQuorNode* n = Puu->Items()->AddNode(vanhempi, teksti, Child);
        n->SetData(k->Numero());
        if (MonirivinenKentta(k->Tyyppi())) LisaaRiviValinnat(Puu, n, k->Tyyppi(), false);
        if (!k->LocaleMaar().isEmpty()) {
          if (!kieliRyhma) {
            kieliRyhma = Puu->Items()->AddNode(
                nullptr, LocText(5998, QStringLiteral("Käyttäjän kielen huomioivat kentät")), Child);
            kieliRyhma->SetData(kKieliKentat);
            kieliRyhma->CollapseNode(true, false);
          }
          // The same number now stands in the tree twice. The click handler tells the copies apart
          // by their group: under a page the field is added with "K", here with "L".
          TQuorNode* kn = Puu->Items()->AddNode(
              kieliRyhma, k->Nimi() + LocText(5997, QStringLiteral(" kieli huomioiden")), Child);
          kn->SetData(k->Numero());
        }
      }
    }
    for (TQuorNode* c = juuri->FirstChild(); c; c = c->NextBrother()) c->CollapseNode(true, false);
  }

  bool pidaVakioFunktiot[2] = {false, false};
  if (!vainKentat && !vainVakiot) {
    if (TKenttaList* lista = kentat->Funktiot(Kanta)) {
      const QString nimi = Kanta->Nimi().toLower();
      const QString omaNimi = FOrigKanta ? FOrigKanta->Nimi().toLower() : QString();
      const bool tulostus = FMode == hkTulostus;
      for (int i = 0; i < lista->Count(); ++i) {
        TKenttaMaaritys* f = lista->Maaritys(i);
        if (!f) continue;
        const int32_t n = f->Numero();
        if (n == 99 || n == 1010) {
          // Functions 99 and 1010 are only noted here and are added under the constants at the end
          // of this method.
          pidaVakioFunktiot[n == 99 ? 0 : 1] = true;
          continue;
        }
        if (PiilotettuAina(n)) continue;
        const QString param = f->Parametrit();
        if (nimi == QStringLiteral("opphenk")) {
          if (tulostus && n == 13) continue;
          // In this register a function that has 'K' in its parameters or links to Kurssit, and
          // has no '<', depends on the flags from HaeKentat: number 3 on FPiilotaValinnat, the
          // others on FPiilotaSuoritukset.
          if ((param.contains('K') || f->LinkKanta().compare(QStringLiteral("Kurssit"), Qt::CaseInsensitive) == 0) &&
              !param.contains('<')) {
            if (n == 3 ? FPiilotaValinnat : FPiilotaSuoritukset) continue;
          }
          if (n == 257) {
            TClientOikeudet* oo = PuuOikeudet();
            if (oo && !oo->KannanAvausSallittu(QStringLiteral("arviointikeskustelut"))) continue;
          }
        } else if (nimi == QStringLiteral("pkhenk") && omaNimi == QStringLiteral("pksuor")) {
          if (n == 37 || param.contains('O')) continue;
        } else if (nimi == QStringLiteral("opsi")) {
          // With FOpsiKurssiTaulu on, function 2 is the only one kept; with it off, function 2 is
          // the one dropped.
          if (FOpsiKurssiTaulu ? n != 2 : n == 2) continue;
        } else if (nimi == QStringLiteral("suornaytot") || nimi == QStringLiteral("suorhyvluvut") ||
                   nimi == QStringLiteral("suortopit")) {
          if ((tulostus || !OmaPuu) && (n == 2 || n == 151)) continue;
        }
        const QString aihe = f->AiheLoc() < 1 ? LocText(9897, QStringLiteral("Muut funktiot"))
                                              : LocText(f->AiheLoc(), QStringLiteral("Muut funktiot"));
        TQuorNode* ryhma = nullptr;
        for (TQuorNode* c = Puu->Items()->First ? Puu->Items()->First->FirstChild() : nullptr; c; c = c->NextBrother())
          if (c->Data() == kFunktiot && c->Caption() == aihe) {
            ryhma = c;
            break;
          }
        if (!ryhma) {
          ryhma = Puu->Items()->AddNode(nullptr, aihe, Child);
          ryhma->SetData(kFunktiot);
          ryhma->CollapseNode(true, false);
        }
        TQuorNode* fn = Puu->Items()->AddNode(ryhma, f->Nimi(), Child);
        fn->SetData(n);
        if (MonirivinenKentta(f->Tyyppi())) LisaaRiviValinnat(Puu, fn, f->Tyyppi(), true);
      }
    }
  }

  if (summatMukaan) {
    if (TSafeObjectList* summat = kentat->Summat(Kanta)) {
      TQuorNode* ryhma = nullptr;
      const bool kaikki = o && FOrigKanta && o->KannanOikeusSallittu(FOrigKanta, 40);
      for (int i = 0; i < summat->Count(); ++i) {
        auto* sk = dynamic_cast<TSummaKentta*>(summat->Items(i));
        if (!sk || sk->Tyyppi().compare(QStringLiteral("summa"), Qt::CaseInsensitive) != 0) continue;
        // A sum shows when there is no rights object, when the user is allowed everything or when
        // right 40 to the own register is held. Failing these, its read groups must allow it while
        // field rights are being checked.
        if (o && !o->KaikkiSallittu() && !kaikki && !(FTarkistaKenttaOikeudet && o->KenttaSallittu(sk->ReadGroups())))
          continue;
        // The group is made with the first sum that passes, so an empty group never shows.
        if (!ryhma) {
          ryhma = Puu->Items()->AddNode(nullptr, LocText(5888, QStringLiteral("Infokentät")), Child);
          ryhma->SetData(kSummat);
          ryhma->CollapseNode(true, false);
        }
        TQuorNode* n = Puu->Items()->AddNode(ryhma, sk->Nimi(), Child);
        n->SetData(sk->Numero());
      }
    }
  }

  if (!vainKentat) {
    TQuorNode* ryhma = Puu->Items()->AddNode(nullptr, LocText(6006, QStringLiteral("Vakiot")), Child);
    ryhma->SetData(kVakiot);
    ryhma->CollapseNode(true, false);
    std::unique_ptr<TKenttaList> vakiot = kentat->Vakiot(Kanta, FMode);
    if (vakiot) {
      for (int i = 0; i < vakiot->Count(); ++i) {
        TKenttaMaaritys* v = vakiot->Maaritys(i);
        if (!v || !VakioSallittu(v->Numero(), Kanta == FOrigKanta)) continue;
        if (v->Numero() == 60007 && FRuutuTyyppi != rtHaku && FRuutuTyyppi != rtVainVakio) continue;
        TQuorNode* n = Puu->Items()->AddNode(ryhma, v->Nimi(), Child);
        n->SetData(v->Numero());
      }
      TKenttaList::Vapauta(vakiot);
    }
    for (int i = 0; i < 2; ++i) {
      if (!pidaVakioFunktiot[i]) continue;
      TKenttaMaaritys* f = kentat->Funktio(Kanta, i == 0 ? 99 : 1010);
      if (!f) continue;
      TQuorNode* n = Puu->Items()->AddNode(ryhma, f->Nimi(), Child);
      n->SetData(f->Numero());
      // Param marks the node as a function although it stands under the constants. The click
      // handler takes Param ahead of the parent's Data, and KenttaPuussa accepts it too.
      n->SetParam(kFunktiot);
      if (MonirivinenKentta(f->Tyyppi())) LisaaRiviValinnat(Puu, n, f->Tyyppi(), true);
    }
  }
  Puu->SetEnabled(true);
  Puu->Invalidate();
}

bool TCustomHakuruutu::KenttaPuussa(int32_t Numero, bool Funktio) const {
  // A field under a page node, a function anywhere but under the fields
  // root.
  for (TQuorNode* n = KenttaLista->Items()->First; n; n = n->Next) {
    // TarkistaHakurivi uses this as its rights test: the tree holds what RakennaPuu let through,
    // so a number not found is unknown or not allowed. The number alone does not tell a field from
    // a function, so the parent is looked at as well.
    if (n->Data() != Numero || !n->Parent()) continue;
    const TQuorNode* p = n->Parent();
    if (Funktio) {
      if ((n->Param() == kFunktiot || p->Data() == kFunktiot)) return true;
    } else if (p->Data() == 0 && p->Parent() && p->Parent()->Data() == kKentat) {
      return true;
    }
  }
  return false;
}

void TCustomHakuruutu::KenttaListaNodeClick(TObject* Sender, TQuorNode* Node, TMouseButton Button) {
  if (!Node || Button != mbLeft) return;
  // Any click forgets where the find was, also one that ends early below.
  FEtsiLahtienNode = nullptr;
  auto* puu = dynamic_cast<TQuorTree*>(Sender);
  if (puu) puu->SetSelected(nullptr);
  int32_t rivi = -1;
  TQuorNode* n = Node;
  // A row choice is known by a parent with positive Data. It is turned into a row number and n
  // moves up to the field or function; -1 ends the click with nothing added.
  if (n->Parent() && n->Parent()->Data() > 0) {
    rivi = MaaritaMultiRivi(n->Data());
    if (rivi == -1) {
      if (puu) puu->Invalidate();
      return;
    }
    n = n->Parent();
  }
  if (n->Data() <= 0 && FRuutuTyyppi != rtRistiviittaus) {
    // Group and page nodes add nothing.
    if (Application->Terminated()) return;
    // HaeKentat may free the clicked node, so nothing here uses n or Node after it.
    HaeKentat();
    KenttaLista->SetSelected(nullptr);
    return;
  }
  if (FRuutuTyyppi == rtVainKentta) {
    FTilakone->AddKentta(n->Data(), rivi, QStringLiteral("K"));
    KenttaLista->SetSelected(nullptr);
    HaeKentat();
    return;
  }
  const int32_t ryhma = n->Param() != 0 ? n->Param() : (n->Parent() ? n->Parent()->Data() : 0);
  bool lisaa = true;
  if (KenttaSolmu(n) && ryhma != kKieliKentat) {
    // The field and its row are remembered because a sum picked later behind the link is added
    // with them.
    FLnkKnt = n->Data();
    // The row is asked for only when FKysyMultiRivi is set, the field has row choices and the
    // click named no definite row. An answer of 0 or less adds nothing.
    if ((rivi == -1 || rivi == 0) && FKysyMultiRivi && n->ChildCount() > 0 && n->Parent()->Data() == 0) {
      const int32_t r = MaaritaMultiRivi(-1);
      if (r <= 0) {
        if (puu) puu->Invalidate();
        lisaa = false;
      } else {
        FLnkKntRivi = r;
        FTilakone->AddKentta(n->Data(), r, QStringLiteral("K"));
      }
    } else {
      FLnkKntRivi = rivi > 0 ? rivi : 0;
      FTilakone->AddKentta(n->Data(), rivi < 0 ? 0 : rivi, QStringLiteral("K"));
    }
  } else if (ryhma == kSolut) {
    // One number carries both parts: 30012 gives 3 and 12.
    FTilakone->AddRistiviittaus(n->Data() / 10000, n->Data() % 10000);
  } else if (ryhma == kSummat) {
    if (NakyvaPuu() == KenttaLista)
      FTilakone->AddSumma(n->Data(), nullptr, 0, 0);
    else
      FTilakone->AddSumma(n->Data(), FKanta, FLnkKnt, FLnkKntRivi);
  } else if (ryhma == kKieliKentat) {
    FTilakone->AddKentta(n->Data(), 0, QStringLiteral("L"));
  } else if (ryhma == kVakiot) {
    if (FMode == hkTulostus && n->Data() == 7) rivi = MaaritaMultiRivi(-11);
    FTilakone->AddVakio(n->Data(), rivi < 0 ? 0 : rivi);
  } else if (ryhma == kFunktiot) {
    static const int32_t viite[] = {13, 24, 40, 43, 73, 165};
    if (FMode == hkTulostus && std::find(std::begin(viite), std::end(viite), n->Data()) != std::end(viite))
      rivi = MaaritaMultiRivi(-11);
    QStringList params;
    // The parameters are asked for before anything is added, so a refusal leaves the line
    // untouched.
    if (KysyParametrit(n->Data(), params)) {
      FTilakone->AddFunktio(n->Data(), rivi < 0 ? 0 : rivi);
      FTilakone->Add(QStringLiteral("("), 12);
      FTilakone->AddParametrit(params);
      FTilakone->Add(QStringLiteral(")"), 13);
    }
  }
  (void)lisaa;
  if (Application->Terminated()) return;
  HaeKentat();
  KenttaLista->SetSelected(nullptr);
}

// Cells from FCustomKentat take the place of the fields and are refilled on each call;
// FForceHaeKentat plays no part here.
void TRistiviittausHakuruutu::HaeKentat() {
  FKanta = FTilakone->GetNykKanta() ? FTilakone->GetNykKanta() : FKanta;
  KenttaLista->SetEnabled(false);
  UnohdaPuusta(KenttaLista, FEtsiLahtienNode);
  KenttaLista->Items()->Clear();
  TQuorNode* juuri = KenttaLista->Items()->AddNode(nullptr, LocText(9876, QStringLiteral("Solut")), Child);
  // This is the value of kSolut, by which the click handler knows a cell number.
  juuri->SetData(-6000);
  for (const auto& [numero, teksti] : FCustomKentat) {
    TQuorNode* n = KenttaLista->Items()->AddNode(juuri, teksti, Child);
    n->SetData(numero);
  }
  KenttaLista->SetEnabled(true);
  KenttaLista->BringToFront();
  PaivitaNapit();
  if (!FTilakone->TilaSallittu(2)) {
    UnohdaPuusta(LinkkiLista, FEtsiLahtienNode);
    LinkkiLista->Items()->Clear();
    LinkkiLista->BringToFront();
  }
}

// ---------------------------------------------------------------------------
// The tree popup and the field selection

void TCustomHakuruutu::KenttaPuuPopup(TObject*) {
  TQuorTree* puu = NakyvaPuu();
  TQuorNode* n = puu->Selected();
  const bool lapsia = n && n->ChildCount() > 0;
  FAvaaMenu->SetEnabled(lapsia);
  FSuljeMenu->SetEnabled(lapsia);
  if (FValitseOksaMenu) {
    TQuorNode* valittu = KenttaLista->Selected();
    FValitseOksaMenu->SetEnabled(puu == KenttaLista && valittu && valittu->Parent() &&
                                 valittu->Parent()->Data() == kKentat);
  }
}

void TCustomHakuruutu::AvaaSuljeTasot(TObject* Sender) {
  TQuorTree* puu = NakyvaPuu();
  TQuorNode* n = puu->Selected();
  if (!n) return;
  // CollapseNode(true) shows a node's children. Either way the node's own
  // children stay in view.
  if (Sender == FAvaaMenu) {
    n->CollapseNode(true, true);
  } else if (n->Collapsed()) {
    for (TQuorNode* c = n->FirstChild(); c; c = c->NextBrother()) c->CollapseNode(false, true);
  }
  n->CollapseNode(true, false);
  puu->Invalidate();
  puu->ShowNode(n);
}

void TCustomHakuruutu::LuoKenttaPuuPopup() {
  // Runs from FormCreate and again from SetKenttavalintaVisible. The two guards make each part
  // once, so the selection items can join a popup that already exists.
  if (!FPuuPopup) {
    FPuuPopup = new TPopupMenu(this);
    FPuuPopup->SetName(QStringLiteral("KenttaPuuPopup"));
    FPuuPopup->OnPopup = [this](TObject* Sender) { KenttaPuuPopup(Sender); };
    auto tasot = [this](TObject* Sender) { AvaaSuljeTasot(Sender); };
    FAvaaMenu = new TMenuItem(this);
    FAvaaMenu->SetCaption(LocText(5967, QStringLiteral("Avaa alemmat tasot")));
    FAvaaMenu->OnClick = tasot;
    FPuuPopup->Items()->Add(FAvaaMenu);
    FSuljeMenu = new TMenuItem(this);
    FSuljeMenu->SetCaption(LocText(5966, QStringLiteral("Sulje alemmat tasot")));
    FSuljeMenu->OnClick = tasot;
    FPuuPopup->Items()->Add(FSuljeMenu);
    if (KenttaLista) KenttaLista->SetPopupMenu(FPuuPopup);
    if (LinkkiLista) LinkkiLista->SetPopupMenu(FPuuPopup);
  }
  if (FKenttavalintaVisible && !FValitseOksaMenu) {
    auto valitse = [this](TObject* Sender) { ValitseKentat(Sender); };
    FValitseOksaMenu = new TMenuItem(this);
    FValitseOksaMenu->SetCaption(LocText(6469, QStringLiteral("Valitse haaran kentät")));
    FValitseOksaMenu->OnClick = valitse;
    FPuuPopup->Items()->Add(FValitseOksaMenu);
    FValitseKaikkiMenu = new TMenuItem(this);
    FValitseKaikkiMenu->SetCaption(LocText(6470, QStringLiteral("Valitse kaikki kentät")));
    FValitseKaikkiMenu->OnClick = valitse;
    FPuuPopup->Items()->Add(FValitseKaikkiMenu);
  }
}

void TCustomHakuruutu::SetKenttavalintaVisible(bool Value) {
  FKenttavalintaVisible = Value;
  LuoKenttaPuuPopup();
  if (FValitseOksaMenu) {
    FValitseOksaMenu->SetVisible(Value);
    FValitseKaikkiMenu->SetVisible(Value);
  }
  FMultiKenttaHaku.clear();
}

// Makes one packed line for each field of the chosen pages and closes the dialog as accepted. The
// dialog's own machine is the workbench, so the line built so far is lost even when no field is
// found.
void TCustomHakuruutu::ValitseKentat(TObject* Sender) {
  if (NakyvaPuu() != KenttaLista) return;
  std::vector<TQuorNode*> sivut;
  if (Sender == FValitseOksaMenu) {
    if (TQuorNode* s = KenttaLista->Selected()) sivut.push_back(s);
  } else {
    TQuorNode* juuri = KenttaLista->Items()->DataNode(kKentat);
    for (TQuorNode* c = juuri ? juuri->FirstChild() : nullptr; c; c = c->NextBrother())
      if (c->Data() == 0) sivut.push_back(c);
  }
  TSelkarKentat* kentat = SelkarKentat();
  TCustomMulti multi;
  for (TQuorNode* sivu : sivut) {
    for (TQuorNode* n = sivu->FirstChild(); n && n->Data() > 0; n = n->NextBrother()) {
      FTilakone->Clear();
      FTilakone->AddKentta(n->Data(), 0, QStringLiteral("K"));
      TKenttaMaaritys* k = kentat ? kentat->Kentta(FOrigKanta, n->Data()) : nullptr;
      const QString kentta = QStringLiteral("K") + QString::number(n->Data());
      if (!k) {
        FTilakone->AddVakio(1, 0);
      } else if (k->Linkki()) {
        QString muoto = k->AluKentta() ? k->AluKentta()->LinkMuoto() : k->LinkMuoto();
        // With field 12 and the format K1&K2 the line becomes K12^K1&K12^K2: each part joined by &
        // has to go through the link itself.
        muoto.replace(QStringLiteral("&"), QStringLiteral("&") + kentta + QStringLiteral("^"));
        FTilakone->SetHakurivi(kentta + QStringLiteral("^") + muoto);
        // A format the machine refuses is dropped, and the field is added plainly with constant 1.
        if (!FTilakone->TarkistaRivi(Pieni, true)) {
          FTilakone->Clear();
          FTilakone->AddKentta(n->Data(), 0, QStringLiteral("K"));
          FTilakone->AddVakio(1, 0);
        }
      }
      // The line comes first, then its readable text. MultiKenttaHaku packs a single line in the
      // same order, so its caller meets one format.
      QByteArray rivi = PackText16(FTilakone->Hakurivi());
      rivi += PackText16(FTilakone->HakuriviAsText());
      multi.Add(rivi);
    }
  }
  FTilakone->Clear();
  if (multi.Count() > 0) {
    FMultiKenttaHaku = multi.Data();
    FClickOk = true;
    SetModalResult(mrOk);
    if (!Modal()) Close();
  }
}

QByteArray TCustomHakuruutu::MultiKenttaHaku() const {
  // Without a multiple choice the current line is returned as a list of one.
  if (!FMultiKenttaHaku.isEmpty()) return FMultiKenttaHaku;
  TCustomMulti multi;
  multi.Add(PackText16(HakuRivi()) + PackText16(HakuRiviAsText()));
  return multi.Data();
}
