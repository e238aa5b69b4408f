// The study-record panel's curriculum: the student's definition as edited
// on the card, the courses completed outside it in the tree, the curriculum
// editor of the structure tab and the unit scopes are shown in.
#include <QString>
#include <algorithm>
#include <memory>
#include <vector>

#include "Utils/utils.h"
#include "controls/QuorTree.h"
#include "platform/DateTime.h"
#include "record/arvbase.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "record/kouluntiedot.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/gradescreens/KurssiTieto.h"
#include "registry/gradescreens/arvpohja.h"
#include "registry/grades/CliArv.h"
#include "registry/grades/CliCache.h"
#include "registry/grades/RekOpsiEdit.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

// ---------------------------------------------------------------------------
// The curriculum object

void TArvPohjaOpsi::SetOpsiNumero(int32_t Value) {
  // Sets the number and the definition that belongs to it. A positive number takes the definition
  // from the curriculum's card, 0 takes the student's own from field 1001 of the card editor, and
  // a negative number changes the number but leaves the definition alone.
  QByteArray d;
  if (Value != 0) {
    // Only a nonzero number can return early: with 0 the field on the card may have changed while
    // the number stayed the same.
    if (Value == OpsiNumero()) return;
    if (Value > 0 && OpsiRekKortti) {
      bool luettu = false;
      try {
        luettu = OpsiRekKortti->Read(Value);
      } catch (const Exception&) {
        luettu = false;
      }
      // A failed read, thrown or returned, must not leave the previous curriculum in the card; its
      // fields would otherwise be packed under the new number.
      if (!luettu) OpsiRekKortti->Clear();
      // Tree with its length, parent of the other completions, overrides with their length: the
      // layout KirjoitaHenkOpsi writes to field 1001, so both sources can go through SetMaaritys.
      d = PackLen32(OpsiRekKortti->Get(100)) + IntToRaw(VarRawToInt(OpsiRekKortti->Get(101))) +
          PackLen32(OpsiRekKortti->Get(102));
    }
  } else {
    // The base curriculum's card is read again only when another card is loaded; it is needed for
    // field 300 below, not for the definition.
    if (OpsiRekKortti && OpsiRekKortti->kortti() != FPohjaOpsi) {
      bool luettu = false;
      if (FPohjaOpsi > 0) {
          try {
          luettu = OpsiRekKortti->Read(FPohjaOpsi);
        } catch (const Exception&) {
          luettu = false;
        }
      }
      if (!luettu) OpsiRekKortti->Clear();
    }
    // What is being typed on the card, before it is saved.
    if (FHenkEdit) d = FHenkEdit->GetKorttiData(1001);
  }
  // Has to follow the reads above, as field 300 comes from the card they left loaded.
  AllwaysVertical = FPohjaOpsi > 0 && OpsiRekKortti && !OpsiRekKortti->Get(300).isEmpty();
  AsetaOpsiNumero(Value);
  if (Value >= 0 && (Maaritys().isEmpty() || Maaritys() != d)) {
    // Personal means number 0 with something in field 1001; an empty field leaves the flag off.
    AsetaHenkiloKohtainen(Value == 0 && !d.isEmpty());
    SetMaaritys(d);
  }
}

void TArvPohjaOpsi::AddMuutSuoritukset(TQuorTree* Puu) {
  if (!Puu) return;
  TQuorNodes* nodet = Puu->Items();
  TQuorNode* e = MuidenEmo() > 0 ? nodet->DataNode(MuidenEmo()) : nullptr;
  // Newer first, by whole days; on one day the higher course number first.
  auto ennen = [](TOpsiNode* A, TOpsiNode* B) {
    // FirstSuoritus moves the node to its first record, so both nodes are compared by the same
    // one. The cast drops the time of day: 45000.25 and 45000.75 both become 45000 and the course
    // number decides.
    A->FirstSuoritus();
    B->FirstSuoritus();
    const int32_t pa = static_cast<int32_t>(A->Suoritus() ? A->Suoritus()->Pvm() : 0);
    const int32_t pb = static_cast<int32_t>(B->Suoritus() ? B->Suoritus()->Pvm() : 0);
    if (pa != pb) return pa > pb;
    return A->Kurssi > B->Kurssi;
  };
  std::vector<TOpsiNode*> lista;
  for (TOpsiNode* n : OpsinKurssit(okKaikki))
    if (n->MuuSuoritus) lista.insert(std::upper_bound(lista.begin(), lista.end(), n, ennen), n);
  TClientKurssiCacheBase* kc = KurssiCache();
  auto nimi = [&](TOpsiNode* n) { return kc ? kc->KurssiNimi(n->Kurssi, n->Suoritus(), this, false) : QString(); };
  // A parent may itself be waiting in the list, so passes repeat until one adds nothing. If 20
  // belongs under 10 and is met first, it waits; 10 is added, and the next pass finds it and adds
  // 20.
  for (bool lisattiin = true; lisattiin;) {
    lisattiin = false;
    // Walking from the end lets an entry be erased without moving those still to be visited.
    for (size_t i = lista.size(); i-- > 0;) {
      TOpsiNode* n = lista[i];
      // Also drops the courses added on the previous pass. A pass that adds something is followed
      // by another, so what is left after the loop has not been placed.
      if (nodet->DataNode(n->Kurssi) || !n->Parent) {
        lista.erase(lista.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      TQuorNode* emo = n->Parent->Kurssi == MuidenEmo() ? e : nodet->DataNode(n->Parent->Kurssi);
      if (!emo) continue;
      nodet->AddNode(emo, nimi(n), Child)->SetData(n->Kurssi);
      lisattiin = true;
    }
  }
  // Courses whose parent is not in the tree end up under the common parent; if that is missing
  // too, they are not shown.
  if (e)
    for (size_t i = lista.size(); i-- > 0;) nodet->AddNode(e, nimi(lista[i]), Child)->SetData(lista[i]->Kurssi);
  HorizLastChildren(Puu);
}

void TArvPohjaOpsi::HorizLastChildren(TQuorTree* Puu) {
  if (!Puu || AllwaysVertical) return;
  TQuorNodes* nodet = Puu->Items();
  nodet->HorizLastChildren(true, 40, MuidenEmo() > 0 ? nodet->DataNode(MuidenEmo()) : nullptr);
}

// Takes the courses completed outside the curriculum off the tree. MaxNumero 0 means no limit,
// while 999999 spares the courses from 1000000 up. The curriculum's own node list is only read.
void TArvPohjaOpsi::PoistaMuutSuoritukset(TQuorTree* Puu, int32_t MaxNumero) {
  if (!Puu) return;
  for (TOpsiNode* n : OpsinKurssit(okKaikki)) {
    if (!n->MuuSuoritus || (MaxNumero != 0 && n->Kurssi > MaxNumero)) continue;
    if (TQuorNode* q = Puu->Items()->DataNode(n->Kurssi)) Puu->Items()->RemoveNode(q, true);
  }
}

// ---------------------------------------------------------------------------
// The panel's tree from its curriculum

void TArvPohja::RakennaPuu() {
  if (!FPuu) return;
  if (FOpsi && FPuuVisible && FIndex != 0) {
    if (FKurssiTulostaja) FKurssiTulostaja->Vertical = FOpsi->AllwaysVertical;
    TVuDerovuTalk* talk = SelkarTalk();
    TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
    // Limits the tree to one school when the user's rights are tied to it; it must be set before
    // BuildTree.
    if (o && o->KouluIdx() > 0 && !o->KaikkiSallittu() && KannanOikeus(136)) FOpsi->KouluIdx = o->KouluIdx();
    FOpsi->BuildTree(FPuu);
    FOpsi->HorizLastChildren(FPuu);
    FOpsi->DoRebuild = false;
    ShowModified();
  } else {
    FPuu->Items()->Clear();
  }
  // Both branches have replaced or dropped the nodes, so the menu's node pointers are looked up
  // again before anything uses them; after Clear they become null.
  PaivitaMenuSolmut();
  PaivitaPuu();
}

void TArvPohja::OpsiChanged(TObject* Sender) {
  if (!FOpsi) return;
  // The cache gets the structure's courses before the records and the tree are built from it.
  if (TClientKurssiCacheBase* kc = FOpsi->KurssiCache()) kc->HaeOpsinKurssit(FOpsi.get());
  // The study records on the new structure: loaded while a card is bound,
  // recalculated by the server otherwise.
  auto suoritukset = [this] {
    if (FIndex == -1)
      FOpsi->BuildSuoritukset();
    else
      FOpsi->PaivitaLasArvosanat();
  };
  if (FIndex < 0 && FOpsi->OpsiNumero() <= 0 && FOpsi->PohjaOpsi() <= 0) {
    FOpsiMuuttui = true;
    PaivitaSuodattimet();
    suoritukset();
    RakennaPuu();
  } else {
    // The change came from the editor itself, so it needs no update back.
    if (Sender && Sender == FOpsiEdit) FUpdateOpsiEdit = false;
    FOpsiMuuttui = true;
    if (FPuuVisible) {
      suoritukset();
      RakennaPuu();
    }
    // Field 1001 is written only for a change with a sender. Callers that pass nullptr, such as
    // ValintaKierros, refresh the view without touching the student's definition.
    if (FOpsiInitDone && Sender && FOpsiEdit && FHenkEdit) {
      if (FOpsiEdit->RakenneMuuttunut()) {
        FHenkEdit->ChangeFieldData(1001, FOpsiEdit->GetPuuMaaritys());
        FOpsiEdit->SetHenkOpsi(true);
      } else if (FOpsiEdit->HenkOpsi()) {
        // Back to the loaded structure: a numbered curriculum needs no copy
        // of its own; the flag follows what the field now holds.
        if (FOpsiEdit->OrigOpsiPublic()) {
          FHenkEdit->ChangeFieldData(1001, QByteArray());
          FOpsiEdit->SetHenkOpsi(false);
        } else {
          FHenkEdit->ChangeFieldData(1001, FOpsiEdit->GetPuuMaaritys());
        }
      } else {
        // The structure is unchanged and the student has no curriculum of their own, so the field
        // is kept empty.
        FHenkEdit->ChangeFieldData(1001, QByteArray());
      }
    }
  }
  FOpsi->DoRebuild = false;
}

void TArvPohja::InitOpsiEdit(bool Rebuild) {
  if (!FOpsiEdit || !FOpsi) return;
  if (Rebuild || (FOpsiEdit->Visible() && FOpsiEdit->Opsi() != FOpsi.get())) {
    // The editor is refilled when its courses are hidden or it was last filled for another card;
    // FOpsiEditIndex remembers which.
    if (!FOpsiEdit->KurssitVisible() || FOpsiEditIndex != FIndex) Rebuild = true;
    if (Rebuild) {
      FOpsiEdit->SetKurssitVisible(true);
      FOpsiEdit->SetOpsitVisible(true);
      FOpsiEdit->SetSuoritusKortti(dynamic_cast<TRekKortti*>(FOpsi->SuoritusKortti()));
      FOpsiEdit->SetHenkOpsi(FHenkEdit && !FHenkEdit->GetKorttiData(1001).isEmpty());
      // The editor sees the whole curriculum whatever the tree's filters.
      const TOpsiFilters suodattimet = FOpsi->OpsiFilters;
      FOpsi->OpsiFilters = TOpsiFilters();
      FOpsiEdit->SetOpsi(FOpsi.get());
      FOpsi->OpsiFilters = suodattimet;
      FOpsiEdit->HaeOpsit(QStringLiteral("K1=%B0% AND K2=\"*\""));
    }
  }
  FOpsiEdit->SetKurssihaku(QStringLiteral("K1=%B0% AND K3=\"*\""));
  FOpsiEditIndex = FIndex;
}

// ---------------------------------------------------------------------------
// The unit scopes are shown in

namespace {

TLaajuusTyyppi ArvPohjaYksikko(int32_t Koodi, bool& Annettu) {
  // Tells a given unit from the fallback: code 1 returns ltOv with Annettu true, while 0 or 7 also
  // returns ltOv but with Annettu false, and the caller goes on to its next source.
  Annettu = Koodi >= 1 && Koodi <= 6;
  switch (Koodi) {
    case 2: return ltOp;
    case 3: return ltTun;
    case 4: return ltTKI;
    case 5: return ltOsp;
    case 6: return ltHidden;
    default: return ltOv;
  }
}

}  // namespace

void TArvPohja::PaivitaNaytettavaLaajuus(TObject*) {
  bool annettu = false;
  TLaajuusTyyppi l = ltOv;
  if (FHenkEdit) l = ArvPohjaYksikko(VarRawToInt(FHenkEdit->GetKorttiData(2079)), annettu);
  if (!annettu) {
    const int32_t c = FHenkEdit && FHenkEdit->kortti() ? FHenkEdit->kortti()->GetLink(8) : 0;
    if (c > 0) {
      if (c == FEdLuokka) {
        // The class's unit was read already; what is shown stays.
        l = FNaytettavaLaajuus;
        annettu = true;
      } else if (TVuDerovuTalk* talk = SelkarTalk()) {
        l = ArvPohjaYksikko(VarRawToInt(talk->GetField(QStringLiteral("Lk"), c, 970)), annettu);
        FEdLuokka = c;
      }
    }
  }
  // The school's unit is the last source; if it names none either, ltOv is shown.
  if (!annettu) l = ArvPohjaYksikko(FKoulunLaajuus, annettu);
  if (l != FNaytettavaLaajuus) {
    FNaytettavaLaajuus = l;
    PaivitaPuu();
  }
  LaajuusClick(nullptr);
}
