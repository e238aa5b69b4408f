#include "registry/summaries/KenttaPuu.h"

#include "controls/QuorTree.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/kenttamaar.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

// Links are followed while the depth stays below this; at the last depth
// link fields are left out altogether.
constexpr int kPuunSyvyysRaja = 5;
constexpr int kPuunViimeinenLinkkiSyvyys = 4;

// Field 60007 and the buttons (type 8) are no data to list.
constexpr int32_t kPuunOhitettuKentta = 60007;
constexpr int32_t kPuunPainike = 8;

bool PuuRajattu(TKanta* Juuri, TKanta* Kanta) {
  if (Kanta != Juuri) return false;
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
  if (!o) return true;
  return !o->KaikkiSallittu() && !o->KannanOikeusSallittu(Kanta, 40);
}

bool PuuLukuSallittu(const TKenttaMaaritys* K) {
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
  TAluKentta* alu = K->AluKentta();
  return o && o->KenttaSallittu(alu ? alu->ReadGroups() : QByteArray());
}

QString PuuOtsikko(const TKenttaMaaritys* K) {
  const QString nimi = K->Nimi();
  const TAluKentta* alu = K->AluKentta();
  // A field the school has renamed on its card shows both names.
  if (K->AllowRenaming() && alu && !alu->Nimi().isEmpty() && alu->Nimi() != nimi)
    return alu->Nimi() + QStringLiteral(" (") + nimi + QLatin1Char(')');
  return nimi;
}

}  // namespace

void TaytaKenttaPuu(TKanta* Juuri, TKanta* Kanta, TQuorTree* Puu, TQuorNode* Isa, int Syvyys) {
  if (!Puu) return;
  const bool rajattu = PuuRajattu(Juuri, Kanta);
  if (!Isa) {
    Puu->Items()->Clear();
    Puu->SetEnabled(false);
  }
  TSelkarKentat* kentat = SelkarKentat();
  TKenttaList* lista = Kanta && kentat && Syvyys < kPuunSyvyysRaja ? kentat->Kentat(Kanta) : nullptr;
  TQuorNode* sivu = nullptr;
  for (int i = 0; lista && i < lista->Count(); ++i) {
    TKenttaMaaritys* k = lista->Maaritys(i);
    if (!k || k->Tyyppi() == kPuunPainike || k->Numero() == kPuunOhitettuKentta || k->Numero() < 2) continue;
    if (k->Linkki() && Syvyys == kPuunViimeinenLinkkiSyvyys) continue;
    if (rajattu && !PuuLukuSallittu(k)) continue;
    TQuorNode* vanhempi = Isa;
    if (!Isa) {
      // The card's pages in the order the fields come: a new page node
      // whenever the page changes.
      if (const TAluKentta* alu = k->AluKentta(); alu && (!sivu || sivu->Caption() != alu->Sivu())) {
        sivu = Puu->Items()->AddNode(nullptr, alu->Sivu(), Child);
        sivu->SetData(0);
      }
      vanhempi = sivu;
    } else if (Isa->ChildCount() == 0) {
      Isa->CollapseNode(false, false);
    }
    TQuorNode* n = Puu->Items()->AddNode(vanhempi, PuuOtsikko(k), Child);
    n->SetData(k->Numero());
    if (k->Linkki())
      if (TKanta* linkki = k->LinkKantaOsoite()) TaytaKenttaPuu(Juuri, linkki, Puu, n, Syvyys + 1);
  }
  if (!Isa) Puu->SetEnabled(true);
}

void TaytaKenttaPuu(TKanta* Kanta, TQuorTree* Puu, TQuorNode* Isa, int Syvyys) {
  TaytaKenttaPuu(Kanta, Kanta, Puu, Isa, Syvyys);
}
