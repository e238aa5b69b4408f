#include "registry/summaries/KenttaPuu.h"

#include <QMap>

#include "Utils/Locale.h"
#include "controls/QuorTree.h"
#include "record/kanta.h"
#include "record/SelkarKentat.h"
#include "record/kenttamaar.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

constexpr int kPuunSyvyysEnintaan = 5;

bool PuuKenttaNakyy(TKanta* Kanta, const TKenttaMaaritys* K) {
  if (K->Tyyppi() == 8) return false;
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
  if (!o || o->KaikkiSallittu() || o->KannanOikeusSallittu(Kanta, 40)) return true;
  TAluKentta* alu = K->AluKentta();
  return o->KenttaSallittu(alu ? alu->ReadGroups() : QByteArray());
}

void PuuKentat(TKanta* Kanta, TQuorTree* Puu, TQuorNode* Isa, int Syvyys, bool Ryhmittain) {
  TSelkarKentat* kentat = SelkarKentat();
  TKenttaList* lista = Kanta && kentat ? kentat->Kentat(Kanta) : nullptr;
  if (!lista) return;
  const QString muut = LocText(5896, QStringLiteral("Muut kentät"));
  QMap<QString, TQuorNode*> ryhmat;
  for (int i = 0; i < lista->Count(); ++i) {
    TKenttaMaaritys* k = lista->Maaritys(i);
    if (!k || k->Numero() < 1 || !PuuKenttaNakyy(Kanta, k)) continue;
    TQuorNode* vanhempi = Isa;
    if (Ryhmittain) {
      // The card's page the field is on, as the search dialogs group them.
      TAluKentta* alu = k->AluKentta();
      QString aihe = alu ? alu->Sivu() : QString();
      if (aihe.isEmpty()) aihe = k->LocaleAihe();
      if (aihe.isEmpty()) aihe = muut;
      TQuorNode*& r = ryhmat[aihe];
      if (!r) {
        r = Puu->Items()->AddNode(Isa, aihe, Child);
        r->SetData(0);
      }
      vanhempi = r;
    }
    TQuorNode* n = Puu->Items()->AddNode(vanhempi, k->Nimi(), Child);
    n->SetData(k->Numero());
    if (k->Linkki() && Syvyys > 1)
      if (TKanta* linkki = k->LinkKantaOsoite()) {
        PuuKentat(linkki, Puu, n, Syvyys - 1, false);
        n->CollapseNode(true, false);
      }
  }
  for (TQuorNode* r : ryhmat) r->CollapseNode(true, false);
}

}  // namespace

void TaytaKenttaPuu(TKanta* Kanta, TQuorTree* Puu, TQuorNode* Isa, int Syvyys) {
  if (!Puu) return;
  PuuKentat(Kanta, Puu, Isa, std::min(Syvyys, kPuunSyvyysEnintaan), true);
}
